/*
 * Keeps the battle pass stored in the player's profile in step with an optional season definition,
 * turns game events into experience, and pays tier rewards. Reads of level and experience call
 * RefreshSeason first, and the claims do so before they open their transaction, so they work on
 * the current season's progress. Season changes and claims write through the profile's
 * transactions, while OnGameEvent edits the profile directly and then commits. A tier counts only
 * if the definition's lookup by level returns that very entry, which keeps the counts and ClaimAll
 * in agreement with Claim.
 */
#include "core/battlepass/service/battle_pass_service.h"

#include <algorithm>
#include <vector>

#include "core/profile/player_profile.h"
#include "core/profile/player_service.h"
#include "core/profile/transaction_service.h"
#include "core/rewards/reward_catalog.h"
#include "core/store/billing_identity.h"
#include "platform/base/errors.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"

namespace Pelloran::Core::BattlePass {

using Missions::GameEvent;
using Missions::GameEventType;
using Profile::BattlePassProgressData;
using Profile::PlayerProfile;
using Profile::TransactionResult;
using Rewards::RewardDefinition;

namespace {

bool Contains(const std::vector<int32_t>& levels, int32_t level) {
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

// Equal rewards summed, in the order they were first paid.
std::vector<RewardDefinition> Aggregate(const std::vector<RewardDefinition>& paid) {
    std::vector<RewardDefinition> sums;
    for (const RewardDefinition& reward : paid) {
        // Rewards are equal when both type and target match; amounts do not matter. Paid as 100
        // gold, 5 diamonds, 50 gold, the result is 150 gold then 5 diamonds. The sum saturates
        // rather than overflowing.
        auto same = std::find_if(sums.begin(), sums.end(), [&](const RewardDefinition& sum) {
            return sum.Type == reward.Type && sum.TargetId == reward.TargetId;
        });
        if (same == sums.end())
            sums.push_back(reward);
        else
            same->Amount = Platform::Numbers::SaturatingAdd(same->Amount, reward.Amount);
    }
    return sums;
}

} // namespace

BattlePassService::BattlePassService(Profile::PlayerService* playerService,
                                     std::shared_ptr<const BattlePassDefinition> definition,
                                     Rewards::RewardService* rewardService, Missions::GameEventHub* gameEvents,
                                     Platform::Time::UtcNow clock)
    : players_(*Platform::RequireNotNull(playerService, "playerService")), definition_(std::move(definition)),
      rewards_(*Platform::RequireNotNull(rewardService, "rewardService")), clock_(std::move(clock)) {
    // The hub is optional; without it no event reaches the service and experience is never added
    // here. The handler captures this, so the subscription must not outlive the object, which is
    // why the destructor goes through Dispose.
    if (gameEvents) subscription_ = gameEvents->Subscribe([this](const GameEvent& event) { OnGameEvent(event); });
}

BattlePassService::~BattlePassService() { Dispose(); }

void BattlePassService::Dispose() { subscription_.Reset(); }

Platform::Time::TimePoint BattlePassService::Now() const { return clock_ ? clock_() : Platform::Time::Now(); }

// Compares the stored season id and level cap with the definition and opens a transaction only
// when one of them differs, so the frequent calls from the getters normally cost one comparison.
void BattlePassService::RefreshSeason() {
    if (!definition_) return;
    const std::string season = definition_->SeasonIdAt(Now());
    const int32_t cap = definition_->MaxLevel;
    const BattlePassProgressData& stored = players_.Profile().BattlePass;
    if (stored.SeasonId == season && stored.LevelCap == cap) return;
    // A fresh id for each run: the same season can need a second write when only its cap changes,
    // and that must not look like a repeat of the earlier request.
    players_.Transactions().Execute(Profile::TransactionService::NewId("battle-pass-season"),
                                    "battle-pass-season:" + season, [&](PlayerProfile& profile) {
                                        BattlePassProgressData& pass = profile.BattlePass;
                                        if (pass.SeasonId != season) {
                                            // The whole record is replaced, so level, experience,
                                            // claimed levels and collector ownership all go
                                            // together. The season id has to be set after this, or
                                            // the reset would wipe it.
                                            pass = BattlePassProgressData{};
                                            pass.SeasonId = season;
                                        }
                                        pass.LevelCap = cap;
                                        // Reached after a reset as well as after a cap change
                                        // alone. With a cap lowered from 30 to 20, a player at
                                        // level 24 is put at level 20 with no experience; claimed
                                        // levels stay as they were.
                                        if (pass.UnlockedLevel >= cap) {
                                            pass.UnlockedLevel = std::max(0, cap);
                                            pass.ExperienceInLevel = 0;
                                        }
                                        return true;
                                    });
}

bool BattlePassService::IsSeasonActive() {
    if (!definition_) return false;
    const bool active = definition_->IsActiveAt(Now());
    // Refreshes only inside the season's window, so asking about a season that is not running
    // leaves the profile untouched.
    if (active) RefreshSeason();
    return active;
}

int32_t BattlePassService::ReachedLevel(const BattlePassProgressData& pass) const {
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires. A
    // stored level of 35 under a maximum of 30 counts as 30.
    return definition_ ? std::clamp(pass.UnlockedLevel, 0, std::max(0, definition_->MaxLevel)) : 0;
}

int32_t BattlePassService::CurrentLevel() {
    RefreshSeason();
    return ReachedLevel(players_.Profile().BattlePass);
}

int32_t BattlePassService::ExperienceInLevel() {
    if (!definition_) return 0;
    // CurrentLevel must run before the profile is read below, because it may move the pass to a
    // new season and reset the experience.
    const int32_t level = CurrentLevel();
    if (level >= definition_->MaxLevel) return 0;
    // Held to 0..99, so a stored value outside that range never shows as a full or negative bar.
    return std::clamp(players_.Profile().BattlePass.ExperienceInLevel, 0, ExperiencePerLevel - 1);
}

int32_t BattlePassService::ExperienceToNextLevel() {
    if (!definition_ || CurrentLevel() >= definition_->MaxLevel) return 0;
    // Between 1 and 100 below the cap: 35 experience leaves 65. At the cap the check above gives 0
    // instead.
    return ExperiencePerLevel - ExperienceInLevel();
}

const Rewards::RewardTableEntry* BattlePassService::Table(const BattlePassTierDefinition& tier, bool premium) const {
    const std::string& id = premium ? tier.PremiumRewardTableId : tier.FreeRewardTableId;
    // Null for a blank id or a table the reward service does not find; the callers treat both as a
    // track with nothing to claim.
    return Platform::Text::IsBlank(id) ? nullptr : rewards_.FindTable(id);
}

// One loop serves both counts. With three levels reached, nothing claimed and a table on both
// tracks of each, a collector owner has 6 claimable and 0 pending; a player without the collector
// track has 3 and 3.
int32_t BattlePassService::CountTracks(bool claimable) {
    if (!IsSeasonActive()) return 0;
    const BattlePassProgressData& pass = players_.Profile().BattlePass;
    const int32_t reached = ReachedLevel(pass);
    int32_t count = 0;
    for (const BattlePassTierDefinition& tier : definition_->Tiers) {
        // When two entries share a level, only the one the lookup returns is counted, since it is
        // the one Claim would pay.
        if (tier.Level < 1 || tier.Level > reached || definition_->Tier(tier.Level) != &tier) continue;
        if (claimable && Table(tier, false) && !Contains(pass.ClaimedFreeLevels, tier.Level)) ++count;
        // The equality picks the case: the claimable count takes collector tracks when the track
        // is owned, the pending count takes them when it is not. Free tracks enter only the
        // claimable count.
        if (pass.PremiumOwned == claimable && Table(tier, true) && !Contains(pass.ClaimedPremiumLevels, tier.Level))
            ++count;
    }
    return count;
}

int32_t BattlePassService::ClaimableCount() { return CountTracks(true); }

int32_t BattlePassService::PendingPremiumCount() { return CountTracks(false); }

std::optional<std::string> BattlePassService::SeasonEndAtUtc() const {
    if (!definition_) return std::nullopt;
    if (!definition_->Monthly) return definition_->EndsAtUtc;
    return Platform::Time::FormatRoundTrip(Store::BillingIdentity::SeasonEnd(Now()),
                                           Store::BillingIdentity::SeasonOffsetMinutes);
}

// Wrong levels and missing tables are refused before the season refresh, so those calls do not
// touch the profile. Everything that depends on the player's progress is decided inside the
// transaction, on the profile it passes in.
TransactionResult BattlePassService::Claim(int32_t level, bool premium, std::string_view requestId) {
    if (!definition_ || level < 1 || level > definition_->MaxLevel)
        return TransactionResult::Rejected(std::string(requestId), "invalid-tier", "通行證階級不存在。 ");
    const BattlePassTierDefinition* tier = definition_->Tier(level);
    const Rewards::RewardTableEntry* table = tier ? Table(*tier, premium) : nullptr;
    if (!table)
        return TransactionResult::Rejected(std::string(requestId), "reward-table-missing", "通行證獎勵尚未設定。 ");
    RefreshSeason();
    const bool active = definition_->IsActiveAt(Now());
    return players_.Transactions().Execute(requestId, "battle-pass-claim", [&](PlayerProfile& profile) {
        BattlePassProgressData& pass = profile.BattlePass;
        // The season must be running, the level reached and, for the collector track, the track
        // owned. Any failure refuses the claim before anything is changed.
        if (!active || level > ReachedLevel(pass) || (premium && !pass.PremiumOwned)) return false;
        std::vector<int32_t>& claimed = premium ? pass.ClaimedPremiumLevels : pass.ClaimedFreeLevels;
        if (Contains(claimed, level)) return false;
        // The level is recorded in the list of its own track, so the free and collector rewards of
        // one level are claimed separately.
        claimed.push_back(level);
        for (const RewardDefinition& reward : table->Rewards)
            if (reward.Amount > 0) rewards_.Apply(profile, reward);
        return true;
    });
}

Rewards::RewardGrantResult BattlePassService::ClaimAll(std::string_view requestId) {
    if (!definition_)
        return {TransactionResult::Rejected(std::string(requestId), "invalid-tier", "通行證階級不存在。 "), {}};
    RefreshSeason();
    const bool active = definition_->IsActiveAt(Now());
    // Pointers into the definition's own tier list, which the service keeps alive and const.
    // Sorting them pays low levels first without reordering the definition.
    std::vector<const BattlePassTierDefinition*> tiers;
    for (const BattlePassTierDefinition& tier : definition_->Tiers)
        if (definition_->Tier(tier.Level) == &tier) tiers.push_back(&tier);
    std::stable_sort(
        tiers.begin(), tiers.end(),
        [](const BattlePassTierDefinition* a, const BattlePassTierDefinition* b) { return a->Level < b->Level; });
    std::vector<RewardDefinition> paid;
    TransactionResult result =
        players_.Transactions().Execute(requestId, "battle-pass-claim-all", [&](PlayerProfile& profile) {
            // Filled by the action and read after the transaction, so each run starts it empty and
            // the sums cover one run only.
            paid.clear();
            if (!active) return false;
            BattlePassProgressData& pass = profile.BattlePass;
            // Fixed before paying: experience inside a reward does not open further tiers in the same claim.
            const int32_t reached = ReachedLevel(pass);
            const auto pay = [&](const BattlePassTierDefinition& tier, bool premium) {
                std::vector<int32_t>& claimed = premium ? pass.ClaimedPremiumLevels : pass.ClaimedFreeLevels;
                const Rewards::RewardTableEntry* table = Table(tier, premium);
                if (!table || Contains(claimed, tier.Level)) return;
                claimed.push_back(tier.Level);
                for (const RewardDefinition& reward : table->Rewards) {
                    if (reward.Amount <= 0) continue;
                    rewards_.Apply(profile, reward);
                    paid.push_back(reward);
                }
            };
            for (const BattlePassTierDefinition* tier : tiers) {
                if (tier->Level < 1 || tier->Level > reached) continue;
                pay(*tier, false);
                if (pass.PremiumOwned) pay(*tier, true);
            }
            // Finding no reward to pay reports false, so a claim-all with nothing open does not
            // count as a success.
            return !paid.empty();
        });
    Rewards::RewardGrantResult grant{std::move(result), {}};
    if (grant.Transaction.Success && !grant.Transaction.Duplicate) grant.Rewards = Aggregate(paid);
    return grant;
}

// Experience is the value of the event type times the event's amount: a completed battle with an
// amount of 3 gives 30. Surrendered or invalid battles give nothing.
void BattlePassService::OnGameEvent(const GameEvent& event) {
    if (!definition_ || event.Amount <= 0) return;
    PlayerProfile& profile = players_.Profile();
    // A blank player id is taken as this player; any other id has to match the profile.
    if (!Platform::Text::IsBlank(event.PlayerId) && event.PlayerId != profile.PlayerId) return;
    int32_t each = 0;
    if (event.Type == GameEventType::BattleCompleted && event.ValidCompletedBattle && !event.Surrendered)
        each = BattleExperience;
    else if (event.Type == GameEventType::VersusVictory)
        each = VersusVictoryExperience;
    // The type is tested first, so events worth nothing do not trigger a season refresh. The
    // refresh in IsSeasonActive must come before the experience is added, or it would land on the
    // old season and be wiped.
    if (each == 0 || !IsSeasonActive()) return;
    BattlePassProgressData& pass = profile.BattlePass;
    if (ReachedLevel(pass) >= definition_->MaxLevel) return;
    BattlePassExperience::Add(&pass, Platform::Numbers::SaturatingMultiply(each, event.Amount));
    players_.Commit();
}

} // namespace Pelloran::Core::BattlePass
