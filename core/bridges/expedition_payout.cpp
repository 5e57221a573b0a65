/*
 * Turns the seals a finished route reports into entries of the player's star journal, by one path
 * for exhibitions and another for expeditions. Each builds a request id from the result to be
 * reached, answers at once when the journal already holds it, and otherwise writes through a
 * transaction. Stored results only grow.
 */
#include "core/bridges/expedition_payout.h"

#include <algorithm>
#include <string>

#include "core/battle/star_expedition.h"
#include "core/profile/player_service.h"
#include "core/profile/transaction_service.h"
#include "core/records/lane_snapshot.h"
#include "core/units/hero_combat_traits.h"

namespace Pelloran::Core::Bridges {

using Profile::PlayerProfile;
using Profile::PlayerService;
using Profile::TransactionResult;
using Records::MatchOutcome;

TransactionResult FinishExhibition(PlayerService& players, const Battle::StarExpedition* route, MatchOutcome outcome,
                                   const Records::LaneSnapshot* lane, int32_t witnessed) {
    const auto& units = players.Units();
    const PlayerProfile& profile = players.Profile();
    const bool featuredDefined = route != nullptr && std::any_of(units.begin(), units.end(), [&](const auto& unit) {
                                     return unit && unit->Id() == route->FeaturedHero();
                                 });
    // The null test on the route comes first because the later tests use it. The lane must belong
    // to this player, and the featured hero must be among the defined units.
    if (route == nullptr || !route->Exhibition() || lane == nullptr || lane->PlayerId != profile.PlayerId ||
        !featuredDefined)
        return TransactionResult::Rejected({}, "invalid-exhibition", "演武紀錄無效");
    const int32_t count = route->Seals(outcome, lane);
    if (count < 1) return TransactionResult::Rejected({}, "exhibition-unfinished", "演武未通關");
    const std::string hero = route->FeaturedHero();
    // One bit for each of five stars, so 0 to 31 is valid. Any other value, or a featured rank
    // below 1, counts as no stars seen, yet the medal can still be paid.
    int32_t observed = witnessed >= 0 && witnessed <= 31 && route->FeaturedRank() >= 1 ? witnessed : 0;
    // 30 masks out the lowest bit: 31 becomes 30, so the first star is not recorded for such a
    // hero here.
    if (Units::HeroCombatTraits::For(hero).FirstFateOnlyInDuels) observed &= 30;
    const int32_t seen = profile.Journal.SeenStars(hero);
    const int32_t medals = profile.Journal.MedalCount(hero);
    // The id names the merged result. With 1 medal and stars 3 stored, a count of 2 and stars 4
    // end in "-2-7", so further progress gets a new id.
    const std::string id =
        "exhibition-" + hero + "-" + std::to_string(std::max(medals, count)) + "-" + std::to_string(seen | observed);
    // Nothing new to add: enough medals, and every observed bit already set.
    if (medals >= count && (seen & observed) == observed) return TransactionResult::Accepted(id, true);
    return players.Transactions().Execute(id, "exhibition", [hero, count, observed](PlayerProfile& stored) {
        const int32_t nowSeen = stored.Journal.SeenStars(hero);
        const int32_t nowMedals = stored.Journal.MedalCount(hero);
        if (nowMedals >= count && (nowSeen & observed) == observed) return false;
        // The old entry is replaced by a merged one, keeping one per hero. The stored values were
        // read above, before this erases them.
        std::erase_if(stored.Journal.Exhibition,
                      [&](const Profile::ExhibitionMedal& medal) { return medal.Hero == hero; });
        stored.Journal.Exhibition.push_back({hero, std::max(nowMedals, count), nowSeen | observed});
        return true;
    });
}

TransactionResult CompleteExpedition(PlayerService& players, const Battle::StarExpedition* route, MatchOutcome outcome,
                                     const Records::LaneSnapshot* lane) {
    // A missing route or an exhibition counts as 0 seals, so neither can enter the daily record.
    const int32_t count = route == nullptr || route->Exhibition() ? 0 : route->Seals(outcome, lane);
    if (count < 1) return TransactionResult::Rejected({}, "expedition-unfinished", "挑戰未通關。");
    const std::string date = route->Date();
    // Date and count together, so a better result on the same day is a new request.
    const std::string id = "expedition-" + date + "-" + std::to_string(count);
    if (players.Profile().Journal.Best(date) >= count) return TransactionResult::Accepted(id, true);
    return players.Transactions().Execute(
        id, "expedition", [date, count](PlayerProfile& stored) { return stored.Journal.Improve(date, count); });
}

} // namespace Pelloran::Core::Bridges
