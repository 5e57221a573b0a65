/*
 * Turns a solved wish puzzle into a stored best result and lets the player put on or take off a
 * wish frame. Record checks the puzzle against the current profile and day, and starts a
 * transaction only for a better result. Wear makes its checks inside the transaction, on the
 * profile handed to it. Both write to the journal only within a transaction, and a chapter opens
 * only once the one before it is recorded.
 */
#include "core/profile/star_wish_service.h"

#include "core/profile/player_service.h"
#include "core/profile/star_wish_puzzle.h"
#include "core/profile/transaction_service.h"
#include "platform/base/errors.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Profile {

using Profile::TransactionResult;
using Profile::TransactionService;

namespace {

// The highest chapter a hero's record lets the player play.
int32_t OpenChapter(const StarWishRecord* record) {
    if (record == nullptr || record->First <= 0) return 1;
    if (record->Second <= 0) return 2;
    return 3;
}

} // namespace

StarWishService::StarWishService(PlayerService* players, HeroCheck validHero)
    : players_(*Platform::RequireNotNull(players, "players")), known_(std::move(validHero)) {
    // validHero has been moved from by now, so the test has to look at known_.
    if (!known_) throw Platform::ArgumentNullError("validHero");
}

TransactionResult StarWishService::Record(const StarWishPuzzle* puzzle, Platform::Time::TimePoint now) {
    const PlayerProfile& profile = players_.Profile();
    // The null test comes first because the others read the puzzle. The day is compared with now,
    // so a board opened before midnight UTC+8 and finished after it is rejected.
    if (puzzle == nullptr || !puzzle->Complete() || puzzle->Steps() == 0 || puzzle->Owner() != profile.PlayerId ||
        !known_(puzzle->Hero()) || puzzle->Day() != StarWishPuzzle::DateKey(now))
        return TransactionResult::Rejected("", "invalid-voyage", "航線已更新");
    const std::string hero = puzzle->Hero();
    const int32_t chapter = puzzle->Chapter();
    const int32_t steps = puzzle->Steps();
    const StarWishRecord* record = profile.Journal.Wish(hero);
    if (chapter > OpenChapter(record)) return TransactionResult::Rejected("", "locked-voyage", "先完成上一關");
    // An equal or worse result is accepted without a transaction: with a best of 7, solving in 7
    // writes nothing, while 6 goes on. A stored 0 is unsolved and never blocks.
    if (record != nullptr && record->Best(chapter) > 0 && steps >= record->Best(chapter))
        return TransactionResult::Accepted("voyage", true);
    return players_.Transactions().Execute(TransactionService::NewId("voyage"), "star-wish",
                                           [hero, chapter, steps](PlayerProfile& live) {
                                               // The record is looked up again because the change
                                               // must go into the live profile, not through the
                                               // pointer read earlier.
                                               StarWishRecord* wish = live.Journal.Wish(hero);
                                               if (wish == nullptr) {
                                                   StarWishRecord created;
                                                   created.Hero = hero;
                                                   // The pointer is taken after the list has grown, so
                                                   // it stays valid for the write below.
                                                   wish = &live.Journal.Wishes.emplace_back(std::move(created));
                                               }
                                               // Set overwrites without comparing; the check before
                                               // the transaction is what keeps a worse result out.
                                               wish->Set(chapter, steps);
                                               return true;
                                           });
}

// An empty id takes the wish frame off; otherwise the id is a hero whose first chapter must be
// solved.
TransactionResult StarWishService::Wear(std::string_view id) {
    const std::string hero(id);
    return players_.Transactions().Execute(TransactionService::NewId("wish-frame"), "wish-frame",
                                           [this, hero](PlayerProfile& live) {
                                               StarJournal& journal = live.Journal;
                                               if (hero.empty()) {
                                                   // Taking off applies to wish frames only, so a worn
                                                   // season halo stays on and nothing changes.
                                                   if (!Platform::Text::StartsWith(journal.EquippedHalo, Prefix))
                                                       return false;
                                                   journal.EquippedHalo.clear();
                                               } else {
                                                   const StarWishRecord* wish = journal.Wish(hero);
                                                   if (!known_(hero) || wish == nullptr || wish->First <= 0)
                                                       return false;
                                                   journal.EquippedHalo = std::string(Prefix) + hero;
                                               }
                                               // Reached only after EquippedHalo was written, so a
                                               // refused request leaves the flag alone. Putting on
                                               // the frame already worn sets it too.
                                               journal.HaloChangePending = true;
                                               return true;
                                           });
}

} // namespace Pelloran::Core::Profile
