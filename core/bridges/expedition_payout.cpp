// The seals of a star expedition or a hero exhibition, paid into the player's star journal: the
// player service's two operations that read a battle route, kept here so that the profile does not
// depend on the battle rules.
#include <algorithm>
#include <string>

#include "core/battle/star_expedition.h"
#include "core/profile/player_service.h"
#include "core/profile/transaction_service.h"
#include "core/records/lane_snapshot.h"
#include "core/units/hero_combat_traits.h"

namespace Pelloran::Core::Profile {

using Profile::TransactionResult;
using Records::MatchOutcome;

TransactionResult PlayerService::FinishExhibition(const Battle::StarExpedition* route, MatchOutcome outcome,
                                                  const Records::LaneSnapshot* lane, int32_t witnessed) {
    const bool featuredDefined = route != nullptr && std::any_of(units_.begin(), units_.end(), [&](const auto& unit) {
                                     return unit && unit->Id() == route->FeaturedHero();
                                 });
    if (route == nullptr || !route->Exhibition() || lane == nullptr || lane->PlayerId != profile_->PlayerId ||
        !featuredDefined)
        return TransactionResult::Rejected({}, "invalid-exhibition", "演武紀錄無效");
    const int32_t count = route->Seals(outcome, lane);
    if (count < 1) return TransactionResult::Rejected({}, "exhibition-unfinished", "演武未通關");
    const std::string hero = route->FeaturedHero();
    int32_t observed = witnessed >= 0 && witnessed <= 31 && route->FeaturedRank() >= 1 ? witnessed : 0;
    if (Units::HeroCombatTraits::For(hero).FirstFateOnlyInDuels) observed &= 30;
    const int32_t seen = profile_->Journal.SeenStars(hero);
    const int32_t medals = profile_->Journal.MedalCount(hero);
    const std::string id =
        "exhibition-" + hero + "-" + std::to_string(std::max(medals, count)) + "-" + std::to_string(seen | observed);
    if (medals >= count && (seen & observed) == observed) return TransactionResult::Accepted(id, true);
    return transactions_->Execute(id, "exhibition", [hero, count, observed](PlayerProfile& profile) {
        const int32_t nowSeen = profile.Journal.SeenStars(hero);
        const int32_t nowMedals = profile.Journal.MedalCount(hero);
        if (nowMedals >= count && (nowSeen & observed) == observed) return false;
        std::erase_if(profile.Journal.Exhibition, [&](const ExhibitionMedal& medal) { return medal.Hero == hero; });
        profile.Journal.Exhibition.push_back({hero, std::max(nowMedals, count), nowSeen | observed});
        return true;
    });
}

TransactionResult PlayerService::CompleteExpedition(const Battle::StarExpedition* route, MatchOutcome outcome,
                                                    const Records::LaneSnapshot* lane) {
    const int32_t count = route == nullptr || route->Exhibition() ? 0 : route->Seals(outcome, lane);
    if (count < 1) return TransactionResult::Rejected({}, "expedition-unfinished", "挑戰未通關。");
    const std::string date = route->Date();
    const std::string id = "expedition-" + date + "-" + std::to_string(count);
    if (profile_->Journal.Best(date) >= count) return TransactionResult::Accepted(id, true);
    return transactions_->Execute(
        id, "expedition", [date, count](PlayerProfile& profile) { return profile.Journal.Improve(date, count); });
}

} // namespace Pelloran::Core::Profile
