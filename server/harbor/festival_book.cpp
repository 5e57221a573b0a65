/*
 * Rolls a player's festival book to a given day, copies in freshly counted match totals and judges
 * one requested action against them. The caller runs RollFestivalBook, then CountFestivalBook,
 * then ApplyFestivalAction, because the conditions read the day, week and counters that the first
 * two set. Inside the last, EventOf finds the activity's switch, Carry tests the condition and
 * marks the claim as taken, and Pay writes the reward into the book's ledger. Everything works on
 * the book in memory; loading, saving and locking are left to the caller.
 */
#include "server/harbor/festival_book.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "core/festival/festival_rules.h"

namespace Pelloran::Server::Harbor {

namespace {

using Core::Festival::FestivalBook;
using Core::Festival::FestivalRequest;
using Core::Festival::FestivalRules;
using Core::Festival::FestivalWindow;
using Core::Festival::HarborEvent;
using Core::Profile::FestivalLedger;

constexpr int32_t GoldenWake = 8;
constexpr int32_t Pennant = 4;
constexpr int32_t ReturnWeekDays = 7;

// Adds in 64 bits and clamps to 0..2147483647, so a full balance stays full instead of wrapping:
// Plus(2147483647, 1) is 2147483647, and a sum below zero gives 0.
int32_t Plus(int32_t a, int64_t b) {
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{a} + b, 0, std::numeric_limits<int32_t>::max()));
}

// One payment: a ledger serial of its own, and the crystals only while the snow season runs.
struct Payment {
    int32_t Gold = 0;
    int32_t Crystals = 0;
    int32_t Keepsakes = 0;
    std::string Hero;
    int32_t Shards = 0;
};

// Needs book.Paid to hold a ledger, which ApplyFestivalAction sees to before Carry runs. Serial
// goes up once per payment, even one that brings no gold.
void Pay(FestivalBook& book, const FestivalWindow& window, int64_t nowUnix, const Payment& payment) {
    FestivalLedger& ledger = *book.Paid;
    ++ledger.Serial;
    ledger.Gold = Plus(ledger.Gold, payment.Gold);
    // Keepsakes are bits, so paying the same one again changes nothing.
    ledger.Keepsakes |= payment.Keepsakes;
    if (payment.Shards > 0) {
        auto shard = std::find_if(ledger.Shards.begin(), ledger.Shards.end(),
                                  [&](const auto& entry) { return entry.Hero == payment.Hero; });
        // The first shards for a hero open an entry at 0, so each hero has one entry that later
        // payments add to.
        if (shard == ledger.Shards.end()) shard = ledger.Shards.insert(ledger.Shards.end(), {payment.Hero, 0});
        shard->Count = Plus(shard->Count, payment.Shards);
    }
    if (window.Snow(nowUnix)) book.Frost = Plus(book.Frost, payment.Crystals);
}

// Several actions share a switch: choosing a route and claiming the port both hang on Voyage. An
// action missing here answers "invalid" even if Carry has a branch for it, so a new action goes
// into both.
std::optional<HarborEvent> EventOf(std::string_view action) {
    if (action == "check") return HarborEvent::CheckIn;
    if (action == "route" || action == "port") return HarborEvent::Voyage;
    if (action == "victory") return HarborEvent::FirstWin;
    if (action == "wish" || action == "shards") return HarborEvent::Wish;
    if (action == "bingo") return HarborEvent::Bingo;
    if (action == "whale") return HarborEvent::SkyWhale;
    if (action == "home") return HarborEvent::Return;
    if (action == "exchange") return HarborEvent::Winter;
    return std::nullopt;
}

// Carries out the action when its condition holds; false leaves the book as it was.
bool Carry(FestivalBook& book, const FestivalRequest& request, const FestivalWindow& window, int64_t now,
           int32_t sharedDamage) {
    const std::string& action = request.Action;
    const int32_t option = request.Option;
    if (action == "check") {
        if (book.LastCheckIn == book.Day) return false;
        // NextCheckIn is asked while LastCheckIn still holds the earlier day, so the assignment
        // below must stay after it.
        book.Streak = book.NextCheckIn();
        book.LastCheckIn = book.Day;
        // Streak 7 pays 4 crystals and the GoldenWake bit; any other streak pays 1 crystal and no
        // keepsake.
        const bool seventh = book.Streak == 7;
        Pay(book, window, now,
            {FestivalRules::ChestGold(book.Streak), seventh ? 4 : 1, seventh ? GoldenWake : 0, {}, 0});
        return true;
    }
    if (action == "route") {
        if (book.Route != 0 || option < 1 || option > 3) return false;
        book.Route = option;
        // RouteGoal keeps the step count at the moment of choosing, not a target. With 4 steps
        // then and a VoyageTarget of 3, the port opens once Step reaches 7.
        book.RouteGoal = book.Step(option);
        return true;
    }
    if (action == "port") {
        if (book.Route < 1 || book.VoyageClaimed || book.Step(book.Route) - book.RouteGoal < book.VoyageTarget())
            return false;
        book.VoyageClaimed = true;
        Pay(book, window, now, {FestivalRules::VoyageGold(book.Route), 2, 0, {}, 0});
        return true;
    }
    if (action == "victory") {
        if (book.TodayWins < 1 || book.WonChest) return false;
        book.WonChest = true;
        Pay(book, window, now, {500, 2, 0, {}, 0});
        return true;
    }
    if (action == "wish") {
        // The hero can be changed until the first tier is claimed. Naming the current one again is
        // refused, so it raises no revision.
        if (book.WishTier != 0 || request.Hero == book.Wish || !FestivalRules::IsHero(request.Hero)) return false;
        book.Wish = request.Hero;
        return true;
    }
    if (action == "shards") {
        const int32_t tier = book.WishTier;
        // The request names the tier it claims, which must be the next one open. After tier 0 is
        // paid WishTier is 1, so a repeat with option 0 is refused; at 3 nothing is left to claim.
        if (option != tier || tier > 2 || book.Matches < FestivalRules::WishGoal(tier) || book.Wish.empty() ||
            request.Hero != book.Wish)
            return false;
        book.WishTier = tier + 1;
        Pay(book, window, now, {0, 1, 0, book.Wish, FestivalRules::WishShards(tier)});
        return true;
    }
    if (action == "bingo") {
        if (option != book.BingoTiers || option > 2 || book.LinesLit() < FestivalRules::BingoGoal(option)) return false;
        book.BingoTiers = option + 1;
        // Options 0, 1 and 2 pay 400, 800 and 1200 gold with 2, 3 and 4 crystals.
        Pay(book, window, now, {400 * (option + 1), option + 2, 0, {}, 0});
        return true;
    }
    if (action == "whale") {
        // The players' shared damage must cover the whale's life, and this player must have dealt
        // some of the week's damage.
        if (book.WhaleClaimed || book.WhaleDamage <= 0 || sharedDamage < window.WhaleLife) return false;
        book.WhaleClaimed = true;
        Pay(book, window, now, {1500, 4, 0, {}, 0});
        return true;
    }
    if (action == "home") {
        if (option < 0 || option > 2 || !book.Returning() || (book.HomeMask & (1 << option)) != 0 ||
            book.HomeStep(option) < book.HomeTarget(option))
            return false;
        // The steps may be claimed in any order. The bit is set before Pay so that the claim
        // completing the mask sees 7: options 0 and 2 give 1 | 4 = 5, then option 1 makes 7 and
        // adds the Pennant.
        book.HomeMask |= 1 << option;
        Pay(book, window, now, {400 + 200 * option, 1, book.HomeMask == 7 ? Pennant : 0, {}, 0});
        return true;
    }
    if (action == "exchange") {
        if (!window.Snow(now) || book.Season != window.Key || option < 0 || option > 2 ||
            book.Frost < FestivalRules::ExchangeCost(option))
            return false;
        // Options 0 and 1 are the keepsakes with bits 1 and 2, refused once the ledger has them;
        // option 2 is 750 gold, once a day.
        const bool onOffer = option == 2 ? !book.ShopToday : !book.Paid->Has(option == 0 ? 1 : 2);
        if (!onOffer) return false;
        book.Frost -= FestivalRules::ExchangeCost(option);
        if (option == 2) book.ShopToday = true;
        // The crystals were spent above; the goods bring none.
        Pay(book, window, now, {option == 2 ? 750 : 0, 0, option == 2 ? 0 : (option == 0 ? 1 : 2), {}, 0});
        return true;
    }
    return false;
}

} // namespace

// Day 3 begins at unix second 0, a Thursday. That makes day 0 a Monday, and day / 7 a week from
// Monday to Sunday.
int64_t FestivalDayStart(int32_t day) { return (int64_t{day} - 3) * 86400; }

void RollFestivalBook(FestivalBook& book, int32_t day, const FestivalWindow& window) {
    if (!book.Paid) book.Paid.emplace();
    const int32_t week = day / 7;
    // Compares with the stored day and week, so this and the daily reset must run before both are
    // overwritten below.
    if (book.Week != week || book.Day / 7 != week) {
        book.Wish.clear();
        book.WishTier = 0;
        book.BingoTiers = 0;
        book.WhaleClaimed = false;
        book.WhaleDamage = 0;
        book.VisitedThisWeek = 0;
        book.Matches = book.Wins = book.Kills = book.Coop = book.Ranked = book.Longest = 0;
    }
    if (book.Day != day) {
        book.Route = 0;
        book.RouteGoal = 0;
        book.VoyageClaimed = false;
        book.WonChest = false;
        book.ShopToday = false;
        book.TodayMatches = book.TodayKills = book.TodayWins = book.TodayCoop = book.TodayRanked = 0;
    }
    if (book.Season != window.Key) {
        book.Season = window.Key;
        book.Frost = 0;
    }
    book.Day = day;
    book.Week = week;
    // Counts a day once, however many calls it brings. A player last seen on day 100 opens a
    // returning week on day 107 but not on day 106. Returning is asked after HomeSince is set, so
    // it judges the new values.
    if (book.LastVisit != day) {
        // A first visit is no return.
        if (book.LastVisit > 0 && day - book.LastVisit >= ReturnWeekDays) {
            book.HomeSince = day;
            book.HomeMask = 0;
            book.HomeDays = book.HomeMatches = book.HomeWins = 0;
        }
        book.VisitedThisWeek = Plus(book.VisitedThisWeek, 1);
        if (book.Returning()) book.HomeDays = Plus(book.HomeDays, 1);
        book.LastVisit = day;
    }
}

// Overwrites rather than adds, so counting the same records again gives the same numbers. While
// Returning is false the returning week's counters keep their last values.
void CountFestivalBook(FestivalBook& book, const FestivalTally& tally) {
    book.Sails = tally.Sails;
    book.Matches = tally.Matches;
    book.Wins = tally.Wins;
    book.Coop = tally.Coop;
    book.Kills = tally.Kills;
    book.Ranked = tally.Ranked;
    book.Longest = tally.Longest;
    book.TodayMatches = tally.TodayMatches;
    book.TodayWins = tally.TodayWins;
    book.TodayCoop = tally.TodayCoop;
    book.TodayKills = tally.TodayKills;
    book.TodayRanked = tally.TodayRanked;
    book.WhaleDamage = tally.WhaleDamage;
    if (book.Returning()) {
        book.HomeMatches = tally.HomeMatches;
        book.HomeWins = tally.HomeWins;
    }
}

std::string ApplyFestivalAction(FestivalBook& book, const FestivalRequest& request, const FestivalWindow& window,
                                int64_t nowUnix, int32_t sharedDamage) {
    if (request.Action == "visit") return "ok";
    const auto event = EventOf(request.Action);
    if (!event) return "invalid";
    // An applied action raises Revision, so the same request sent again no longer matches and
    // answers "refresh" instead of paying twice.
    if (request.Revision != book.Revision || request.Day != book.Day || request.Season != window.Key) return "refresh";
    if (!window.Enabled(*event)) return "disabled";
    if (!book.Paid) book.Paid.emplace();
    if (!Carry(book, request, window, nowUnix, sharedDamage)) return "locked";
    ++book.Revision;
    return "applied";
}

} // namespace Pelloran::Server::Harbor
