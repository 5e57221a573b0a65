/*
 * Builds a road of rating milestones with two card lanes derived from it, then reports and pays
 * out what a player's PvP rating has reached. The constructor fixes both milestone lists for the
 * life of the object, and later calls compare them with the live profile. Claims are kept in the
 * profile as milestone ids under one stored season, so listing and claiming both go through
 * ApplySeason when a newer season has begun. Payouts run inside a transaction that applies the
 * rewards and records the id together.
 */
#include "core/progression/trophy_road_service.h"

#include <algorithm>
#include <set>

#include "core/profile/transaction_service.h"
#include "core/store/billing_identity.h"
#include "platform/base/errors.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Progression {

using Profile::TransactionResult;
using Rewards::RewardDefinition;
using Rewards::RewardType;

namespace {

// Trophies between two card rewards. The step decides which thresholds, and so which ids, the card
// lanes have; with another value, ids already stored as claimed may no longer match an entry.
constexpr int32_t CardStep = 300;

// Builds a card lane entry with a single reward. Milestone fills in the free lane, so the lane is
// overwritten afterwards; without that the entry would be open to everyone.
TrophyRoadMilestoneDefinition Card(std::string id, int32_t trophies, std::string title, int32_t lane,
                                   RewardDefinition reward) {
    TrophyRoadMilestoneDefinition milestone =
        TrophyRoadService::Milestone(std::move(id), trophies, std::move(title), false, {std::move(reward)});
    milestone.Lane = lane;
    return milestone;
}

} // namespace

// The table is built on the first call and shared from then on, so the returned reference stays
// valid and callers that want to change entries must copy them.
const std::vector<TrophyRoadMilestoneDefinition>& TrophyRoadService::DefaultMilestones() {
    static const std::vector<TrophyRoadMilestoneDefinition> table = [] {
        struct Row {
            const char* Id;
            int32_t Trophies;
            const char* Title;
            bool Major;
            RewardType Type;
            int32_t Amount;
        };
        // The ids end up in the profile's claimed list. Renaming one makes the milestone look
        // unclaimed to players who already took it in the running season.
        static constexpr Row rows[] = {
            {"road-0100", 100, "初入星途", false, RewardType::Gold, 1000},
            {"road-0300", 300, "青銅戰線", false, RewardType::Diamond, 30},
            {"road-0500", 500, "星核補給", true, RewardType::GachaTicket, 3},
            {"road-0800", 800, "白銀前哨", false, RewardType::Gold, 4000},
            {"road-1000", 1000, "競技新星", true, RewardType::Diamond, 100},
            {"road-1300", 1300, "黃金航道", false, RewardType::GachaTicket, 5},
            {"road-1600", 1600, "星界先鋒", true, RewardType::UnitShardChoice, 20},
            {"road-2000", 2000, "傳奇里程碑", true, RewardType::Diamond, 300},
            {"road-2500", 2500, "王者補給", false, RewardType::Gold, 12000},
            {"road-3000", 3000, "星輝宗師", true, RewardType::UnitShardChoice, 30},
            {"road-3500", 3500, "天穹遠征", false, RewardType::Gold, 20000},
            {"road-4000", 4000, "榮耀領主", true, RewardType::Diamond, 400},
            {"road-4500", 4500, "星門補給", false, RewardType::GachaTicket, 8},
            {"road-5000", 5000, "冠軍殿堂", true, RewardType::UnitShardChoice, 40},
            {"road-5500", 5500, "蒼穹寶庫", false, RewardType::Gold, 30000},
            {"road-6000", 6000, "神話征途", true, RewardType::Diamond, 500},
            {"road-6500", 6500, "星核寶藏", false, RewardType::GachaTicket, 10},
            {"road-7000", 7000, "傳奇王座", true, RewardType::UnitShardChoice, 50},
            {"road-7500", 7500, "榮光寶庫", false, RewardType::Gold, 45000},
            {"road-8000", 8000, "永恆領主", true, RewardType::Diamond, 650},
            {"road-8500", 8500, "星界寶藏", false, RewardType::GachaTicket, 12},
            {"road-9000", 9000, "巔峰王者", true, RewardType::UnitShardChoice, 60},
            {"road-9500", 9500, "天域寶庫", false, RewardType::Gold, 60000},
            {"road-10000", 10000, "萬杯傳說", true, RewardType::Diamond, 1000},
        };
        std::vector<TrophyRoadMilestoneDefinition> milestones;
        for (const Row& row : rows)
            milestones.push_back(Milestone(row.Id, row.Trophies, row.Title, row.Major, {{row.Type, row.Amount}}));
        return milestones;
    }();
    return table;
}

TrophyRoadService::TrophyRoadService(Profile::PlayerService* playerService, Rewards::IRewardApplier* rewardService,
                                     std::optional<std::vector<TrophyRoadMilestoneDefinition>> milestoneDefinitions,
                                     const Profile::UnitDefinitionList& units, Platform::Time::UtcNow utcNow)
    : players_(*Platform::RequireNotNull(playerService, "playerService")),
      rewards_(*Platform::RequireNotNull(rewardService, "rewardService")),
      clock_(utcNow ? std::move(utcNow) : Platform::Time::UtcNow(&Platform::Time::Now)) {
    // Either branch of the conditional yields a temporary copy that lives for the whole loop, so
    // moving entries out of it leaves the shared default table intact. Entries with a blank id are
    // dropped, since a claim is recorded by id.
    for (TrophyRoadMilestoneDefinition& definition :
         milestoneDefinitions ? *milestoneDefinitions : std::vector<TrophyRoadMilestoneDefinition>(DefaultMilestones()))
        if (!Platform::Text::IsBlank(definition.Id)) definitions_.push_back(std::move(definition));
    // NextMilestone and the highest threshold below both rely on ascending order. The stable sort
    // keeps entries with equal thresholds in the order they were given.
    std::stable_sort(definitions_.begin(), definitions_.end(),
                     [](const auto& a, const auto& b) { return a.RequiredTrophies < b.RequiredTrophies; });

    // The set removes duplicate ids and sorts them, so the hero chosen for each collector step
    // does not depend on the order of the unit list. Null units are skipped.
    std::set<std::string> legendaryIds;
    for (const auto& unit : units)
        if (unit && unit->Rarity() == Units::UnitRarity::Legendary) legendaryIds.insert(unit->Id());
    const std::vector<std::string> legendary(legendaryIds.begin(), legendaryIds.end());

    if (definitions_.empty()) return;
    // Sorted order makes the last entry the highest. The division drops the remainder: 10000 / 300
    // gives 33 steps, from 300 up to 9900, and a highest threshold below 300 gives none.
    const int32_t highest = definitions_.back().RequiredTrophies;
    for (int32_t i = 0; i < highest / CardStep; ++i) {
        const int32_t t = CardStep * (i + 1);
        paidDefinitions_.push_back(
            Card("road-lifetime-" + std::to_string(t), t, "永久卡加贈", LifetimeLane, {RewardType::Diamond, 70}));
        // Legendary heroes take turns by step: with two of them, 300 gives the first, 600 the
        // second and 900 the first again. Without any, the collector lane stays empty, which also
        // keeps the modulo from dividing by zero.
        if (!legendary.empty())
            paidDefinitions_.push_back(
                Card("road-collector-" + std::to_string(t), t, "典藏加贈", CollectorLane,
                     {RewardType::UnitShard, 1, legendary[static_cast<size_t>(i) % legendary.size()]}));
    }
    // Free thresholds that fall between the steps get a lifetime card of their own, such as 500 or
    // 10000. These are appended after the steps, so the paid list as a whole is not in threshold
    // order.
    std::set<int32_t> seen;
    for (const TrophyRoadMilestoneDefinition& definition : definitions_) {
        const int32_t t = definition.RequiredTrophies;
        // A multiple of the step, such as 3000, already has its lifetime card from the loop above.
        // The set lets two free milestones with the same threshold share one card, which keeps the
        // generated id unique.
        if (t % CardStep == 0 || !seen.insert(t).second) continue;
        paidDefinitions_.push_back(
            Card("road-lifetime-" + std::to_string(t), t, "永久卡加贈", LifetimeLane, {RewardType::GachaTicket, 1}));
    }
}

Platform::Time::TimePoint TrophyRoadService::SeasonEnd() const { return Store::BillingIdentity::SeasonEnd(clock_()); }

std::string TrophyRoadService::CurrentSeason() const { return Store::BillingIdentity::SeasonId(clock_()); }

// Season ids are compared as strings, so they have to sort in time order. The check comes first so
// that a call within the same season opens no transaction, and a clock set back to an earlier
// season changes nothing.
void TrophyRoadService::RefreshSeason() {
    const std::string season = CurrentSeason();
    if (!(players_.Profile().TrophyRoadSeasonId < season)) return;
    // A failed rollover is tried again, with a new id, by the next refresh.
    players_.Transactions().Execute(Profile::TransactionService::NewId("road-season"), "trophy-road-season",
                                    [&season](Profile::PlayerProfile& profile) {
                                        ApplySeason(profile, season);
                                        return true;
                                    });
}

bool TrophyRoadService::HasCard(int32_t lane) const { return HasCard(lane, CurrentSeason()); }

bool TrophyRoadService::HasCard(int32_t lane, std::string_view season) const {
    return IsOpen(players_.Profile(), lane, season);
}

// The lifetime card depends only on the purchase list and carries over between seasons, while the
// collector lane needs premium ownership for exactly the given season. An unknown lane is closed.
bool TrophyRoadService::IsOpen(const Profile::PlayerProfile& profile, int32_t lane, std::string_view season) {
    switch (lane) {
    case FreeLane: return true;
    case LifetimeLane: {
        const auto& products = profile.PurchasedProductIds;
        return std::find(products.begin(), products.end(), LifetimeProductId) != products.end();
    }
    case CollectorLane: return profile.BattlePass.PremiumOwned && profile.BattlePass.SeasonId == season;
    default: return false;
    }
}

bool TrophyRoadService::IsClaimed(const Profile::PlayerProfile& profile, std::string_view id) {
    const auto& claimed = profile.ClaimedTrophyMilestones;
    return std::find(claimed.begin(), claimed.end(), id) != claimed.end();
}

// The profile is read after the refresh, so claims of a finished season are not reported once the
// rollover has succeeded. Card lanes are tested against the stored season, the one the claims
// belong to.
std::vector<TrophyRoadMilestoneState> TrophyRoadService::States(bool includeCards) {
    RefreshSeason();
    const Profile::PlayerProfile& profile = players_.Profile();
    std::vector<TrophyRoadMilestoneState> states;
    const auto add = [&](const TrophyRoadMilestoneDefinition& definition) {
        states.push_back({definition, IsClaimed(profile, definition.Id),
                          IsOpen(profile, definition.Lane, profile.TrophyRoadSeasonId) &&
                              profile.PvPRating >= definition.RequiredTrophies});
    };
    for (const auto& definition : definitions_) add(definition);
    if (includeCards)
        for (const auto& definition : paidDefinitions_) add(definition);
    return states;
}

// The comparison is strict and ignores claims: with the default table a rating of 500 returns the
// milestone at 800, and 10000 or more returns the last one.
std::optional<TrophyRoadMilestoneDefinition> TrophyRoadService::NextMilestone() const {
    if (definitions_.empty()) return std::nullopt;
    const int32_t rating = players_.Profile().PvPRating;
    for (const auto& definition : definitions_)
        if (definition.RequiredTrophies > rating) return definition;
    return definitions_.back();
}

// The result points into lists that only the constructor fills, so it stays valid while the
// service lives. The free list is searched first and wins if an id occurs in both.
const TrophyRoadMilestoneDefinition* TrophyRoadService::Find(std::string_view id) const {
    for (const auto& definition : definitions_)
        if (definition.Id == id) return &definition;
    for (const auto& definition : paidDefinitions_)
        if (definition.Id == id) return &definition;
    return nullptr;
}

// An unknown id is rejected before a transaction starts. Everything else is checked inside it,
// against the profile being changed.
TransactionResult TrophyRoadService::Claim(std::string_view milestoneId, std::string_view requestId) {
    const TrophyRoadMilestoneDefinition* milestone = Find(milestoneId);
    if (!milestone)
        return TransactionResult::Rejected(std::string(requestId), "milestone-missing", "找不到獎盃里程碑。");
    const std::string season = CurrentSeason();
    return players_.Transactions().Execute(
        requestId, "trophy-road-claim", [this, milestone, &season](Profile::PlayerProfile& profile) {
            // A stored season later than the clock's refuses the claim, so a clock set back cannot
            // pay out under the wrong season.
            if (profile.TrophyRoadSeasonId > season) return false;
            // This has to come before the claim check: a rollover empties the list, and without it
            // last season's claim would block this season's.
            ApplySeason(profile, season);
            if (!IsOpen(profile, milestone->Lane, profile.TrophyRoadSeasonId) ||
                profile.PvPRating < milestone->RequiredTrophies || IsClaimed(profile, milestone->Id))
                return false;
            for (const RewardDefinition& reward : milestone->Rewards) rewards_.Apply(profile, reward);
            profile.ClaimedTrophyMilestones.push_back(milestone->Id);
            return true;
        });
}

// Pays everything due in one transaction, free lane first, and refuses when nothing is due.
TransactionResult TrophyRoadService::ClaimAll(std::string_view requestId) {
    const std::string season = CurrentSeason();
    return players_.Transactions().Execute(
        requestId, "trophy-road-claim-all", [this, &season](Profile::PlayerProfile& profile) {
            if (profile.TrophyRoadSeasonId > season) return false;
            ApplySeason(profile, season);
            // What is due is settled before any reward is applied, so a reward that changes the
            // profile cannot alter the selection halfway.
            std::vector<const TrophyRoadMilestoneDefinition*> due;
            const auto collect = [&](const std::vector<TrophyRoadMilestoneDefinition>& list) {
                for (const auto& definition : list)
                    if (IsOpen(profile, definition.Lane, profile.TrophyRoadSeasonId) &&
                        profile.PvPRating >= definition.RequiredTrophies && !IsClaimed(profile, definition.Id))
                        due.push_back(&definition);
            };
            collect(definitions_);
            collect(paidDefinitions_);
            if (due.empty()) return false;
            for (const TrophyRoadMilestoneDefinition* milestone : due) {
                for (const RewardDefinition& reward : milestone->Rewards) rewards_.Apply(profile, reward);
                profile.ClaimedTrophyMilestones.push_back(milestone->Id);
            }
            return true;
        });
}

// Moves the profile forward only; an equal or older season leaves it alone. A profile with no
// season yet is just stamped and keeps its claims, while a real change of season clears them.
void TrophyRoadService::ApplySeason(Profile::PlayerProfile& profile, std::string_view season) {
    if (profile.TrophyRoadSeasonId >= season) return;
    if (!profile.TrophyRoadSeasonId.empty()) profile.ClaimedTrophyMilestones.clear();
    profile.TrophyRoadSeasonId = std::string(season);
}

TrophyRoadMilestoneDefinition TrophyRoadService::Milestone(std::string id, int32_t trophies, std::string title,
                                                           bool major, std::vector<RewardDefinition> rewards) {
    return {std::move(id), trophies, std::move(title), major, FreeLane, std::move(rewards)};
}

} // namespace Pelloran::Core::Progression
