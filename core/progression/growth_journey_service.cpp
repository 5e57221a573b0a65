/*
 * Runs a seven-day login programme, a daily gold supply and two kinds of choice redemption on the
 * player's profile. Visit counts login days, which open the days that Claim pays out; claimed
 * rewards can include a legendary token or shard choices, which RedeemLegendary and RedeemShards
 * later turn into heroes or shards. The query methods let a screen show what is possible, but each
 * change tests its conditions again inside its transaction. Day limits rest on UTC day keys
 * compared as text.
 */
#include "core/progression/growth_journey_service.h"

#include <algorithm>
#include <limits>

#include "core/profile/transaction_service.h"
#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Progression {

using Profile::TransactionResult;
using Rewards::RewardDefinition;
using Rewards::RewardType;
using Units::UnitRarity;

namespace {

constexpr std::string_view ShardChoiceItem = "unit_shard_choice";
constexpr std::string_view LegendaryShardItem = "legendary_shard";
// Caps both the login counter and the days that can be claimed; RewardsFor needs a case for each
// day up to it.
constexpr int32_t JourneyLength = 7;

bool Contains(const std::vector<std::string>& list, std::string_view value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

GrowthJourneyService::GrowthJourneyService(Profile::PlayerService* playerService,
                                           Rewards::IRewardApplier* rewardService,
                                           const Profile::UnitDefinitionList& definitions,
                                           Platform::Time::UtcNow serverUtcNow)
    : players_(*Platform::RequireNotNull(playerService, "playerService")),
      rewards_(*Platform::RequireNotNull(rewardService, "rewardService")),
      utcNow_(serverUtcNow ? std::move(serverUtcNow) : Platform::Time::UtcNow(&Platform::Time::Now)) {
    for (const auto& definition : definitions) {
        if (!definition) continue;
        if (definition->Id().empty()) throw Platform::ArgumentError("A hero definition has no id.", "definitions");
        // emplace does not overwrite, so the first definition stays. Skipping the rest of the loop
        // also keeps a repeated legendary out of the choices.
        if (!units_.emplace(definition->Id(), definition).second) {
            // Authored data with a repeated id must not take the journey screen down.
            Platform::Log::Warning("Growth journey: hero id '" + definition->Id() +
                                   "' is defined more than once; the first definition is used.");
            continue;
        }
        if (definition->Rarity() == UnitRarity::Legendary) choices_.push_back(definition);
    }
    // Ordinal comparison gives the same order under any device language, and the stable sort keeps
    // authored order between equal names.
    std::stable_sort(choices_.begin(), choices_.end(), [](const auto& a, const auto& b) {
        return Platform::Text::CompareOrdinalUtf16(a->DisplayName(), b->DisplayName()) < 0;
    });
}

std::string GrowthJourneyService::Today() const {
    return Platform::Time::FormatDate(Platform::Time::UtcDate(utcNow_()));
}

int32_t GrowthJourneyService::Days() const { return std::max(0, players_.Profile().GrowthLoginDays); }

// Counts at most one login per UTC day. Days need not be consecutive: a gap does not reset the
// counter, which stops at 7 (6 becomes 7, and 7 stays 7).
TransactionResult GrowthJourneyService::Visit() {
    const std::string today = Today();
    const std::string id = "growth-visit:" + today;
    // A day already counted, or a clock set back to an earlier one, is answered as accepted
    // without starting a transaction.
    if (!IsLaterDay(today, players_.Profile().LastGrowthLoginDayUtc)) return TransactionResult::Accepted(id, true);
    return players_.Transactions().Execute(id, "growth-visit", [today](Profile::PlayerProfile& profile) {
        // Tested again on the profile being changed, since the check above read it outside the
        // transaction.
        if (!IsLaterDay(today, profile.LastGrowthLoginDayUtc)) return false;
        profile.LastGrowthLoginDayUtc = today;
        profile.GrowthLoginDays = std::min(JourneyLength, std::max(0, profile.GrowthLoginDays) + 1);
        return true;
    });
}

bool GrowthJourneyService::IsClaimed(int32_t day) const {
    const std::vector<int32_t>& claimed = players_.Profile().ClaimedGrowthDays;
    return std::find(claimed.begin(), claimed.end(), day) != claimed.end();
}

// For display only; Claim does not call this and makes its own check in the transaction.
bool GrowthJourneyService::CanClaim(int32_t day) const {
    return day >= 1 && day <= JourneyLength && Days() >= day && !IsClaimed(day);
}

std::vector<RewardDefinition> GrowthJourneyService::RewardsFor(int32_t day) const {
    switch (day) {
    case 1: return {{RewardType::Gold, 5000}, {RewardType::GachaTicket, 2}};
    case 2: return {{RewardType::Diamond, 100}};
    // The item id here is the one RedeemShards spends, so both must use the same constant.
    case 3: return {{RewardType::UnitShardChoice, 10, std::string(ShardChoiceItem)}};
    case 4: return {{RewardType::GachaTicket, 3}, {RewardType::Gold, 5000}};
    case 5: return {{RewardType::Diamond, 150}};
    case 6: return {{RewardType::UnitShardChoice, 15, std::string(ShardChoiceItem)}};
    // The token is what RedeemLegendary takes in exchange for a hero.
    case 7: return {{RewardType::Item, 1, std::string(LegendaryChoiceToken)}, {RewardType::Gold, 10000}};
    default: return {};
    }
}

TransactionResult GrowthJourneyService::Claim(int32_t day, std::string_view requestId) {
    if (day < 1 || day > JourneyLength)
        return TransactionResult::Rejected(std::string(requestId), "growth-day-invalid", "補給日數無效。");
    const std::vector<RewardDefinition> rewards = RewardsFor(day);
    // The mutation holds a reference to the local rewards, so it has to run before Execute
    // returns. The other transactions here that capture locals by reference rely on the same.
    return players_.Transactions().Execute(
        requestId, "growth-claim:" + std::to_string(day), [this, day, &rewards](Profile::PlayerProfile& profile) {
            std::vector<int32_t>& claimed = profile.ClaimedGrowthDays;
            if (profile.GrowthLoginDays < day || std::find(claimed.begin(), claimed.end(), day) != claimed.end())
                return false;
            for (const RewardDefinition& reward : rewards) rewards_.Apply(profile, reward);
            // Recorded in the same transaction as the rewards, so a day cannot be paid without
            // being marked as claimed.
            profile.ClaimedGrowthDays.push_back(day);
            return true;
        });
}

bool GrowthJourneyService::CanClaimDailySupply() const {
    return IsLaterDay(Today(), players_.Profile().LastFreeSupplyClaimDayUtc);
}

TransactionResult GrowthJourneyService::ClaimDailySupply(std::string_view requestId) {
    // The clock is read once, so the operation name, the check and the stored day agree even if
    // midnight passes meanwhile.
    const std::string today = Today();
    return players_.Transactions().Execute(
        requestId, "free-supply:" + today, [this, &today](Profile::PlayerProfile& profile) {
            if (!IsLaterDay(today, profile.LastFreeSupplyClaimDayUtc)) return false;
            rewards_.Apply(profile, RewardDefinition(RewardType::Gold, DailySupplyGold));
            profile.LastFreeSupplyClaimDayUtc = today;
            return true;
        });
}

TransactionResult GrowthJourneyService::RedeemLegendary(std::string_view unitId, std::string_view requestId) {
    const Units::UnitDefinition* unit = FindUnit(unitId);
    // Refused before the transaction, so an unknown or non-legendary hero never costs a token.
    if (!unit || unit->Rarity() != UnitRarity::Legendary)
        return TransactionResult::Rejected(std::string(requestId), "legendary-choice-invalid",
                                           "請選擇有效的傳奇英雄。");
    const std::string id(unitId);
    return players_.Transactions().Execute(
        requestId, "legendary-choice:" + id, [this, &id](Profile::PlayerProfile& profile) {
            Profile::InventoryEntry& token = profile.InventoryFor(LegendaryChoiceToken);
            if (token.Amount <= 0) return false;
            // Taken before the reward is applied, so the reference is not used after a call that
            // may change the inventory.
            token.Amount -= 1;
            // A hero the player already has is paid out as 20 of its shards instead of a second
            // unlock.
            if (Contains(profile.UnlockedUnits, id))
                rewards_.Apply(profile, RewardDefinition(RewardType::UnitShard, DuplicateLegendaryShards, id));
            else
                rewards_.Apply(profile, RewardDefinition(RewardType::Unit, 1, id));
            return true;
        });
}

// Upper bound for RedeemShards: with 10 choice shards and 3 legendary shards, a legendary hero
// shows 13 and any other hero 10. Whether the hero is unlocked is not looked at here, though
// RedeemShards requires it.
int32_t GrowthJourneyService::AvailableShardChoices(std::string_view unitId) const {
    const Units::UnitDefinition* unit = FindUnit(unitId);
    if (!unit) return 0;
    const Profile::PlayerProfile& profile = players_.Profile();
    // Summed in 64 bits because two int32 amounts can pass the int32 limit; the result is then
    // capped to it.
    int64_t total = InventoryAmount(profile, ShardChoiceItem);
    if (unit->Rarity() == UnitRarity::Legendary) total += InventoryAmount(profile, LegendaryShardItem);
    return static_cast<int32_t>(std::min<int64_t>(total, std::numeric_limits<int32_t>::max()));
}

TransactionResult GrowthJourneyService::RedeemShards(std::string_view unitId, int32_t amount,
                                                     std::string_view requestId) {
    const Units::UnitDefinition* unit = FindUnit(unitId);
    if (amount <= 0 || !unit)
        return TransactionResult::Rejected(std::string(requestId), "shard-choice-invalid",
                                           "請選擇英雄與有效碎片數量。");
    const std::string id(unitId);
    const bool legendary = unit->Rarity() == UnitRarity::Legendary;
    return players_.Transactions().Execute(
        requestId, "shard-choice:" + id, [this, &id, amount, legendary](Profile::PlayerProfile& profile) {
            if (!Contains(profile.UnlockedUnits, id)) return false;
            int32_t owed = amount;
            // Legendary shards go first because they fit only legendary heroes, which saves the
            // general ones. For 12 shards with 5 legendary and 10 general held, owed goes from 12
            // to 7 to 0 and 3 general shards remain.
            if (legendary) owed = SpendInventory(profile, LegendaryShardItem, owed);
            // A remainder means both stocks together were too small. What was taken up to here is
            // already off the profile, so the refusal has to discard it.
            if (SpendInventory(profile, ShardChoiceItem, owed) >= 1) return false;
            rewards_.Apply(profile, RewardDefinition(RewardType::UnitShard, amount, id));
            return true;
        });
}

bool GrowthJourneyService::IsLaterDay(std::string_view today, std::string_view previous) {
    // Text order matches calendar order only because the keys are "yyyy-MM-dd" with fixed widths.
    return previous.empty() || today > previous;
}

int32_t GrowthJourneyService::InventoryAmount(const Profile::PlayerProfile& profile, std::string_view id) {
    for (const Profile::InventoryEntry& entry : profile.Inventory)
        if (entry.ItemId == id) return std::max(0, entry.Amount);
    return 0;
}

int32_t GrowthJourneyService::SpendInventory(Profile::PlayerProfile& profile, std::string_view id, int32_t amount) {
    // Lets RedeemShards pass on a remainder of 0 without touching the second item.
    if (amount < 1) return 0;
    Profile::InventoryEntry& entry = profile.InventoryFor(id);
    // A negative stored amount counts as 0, so it is never lowered further and gives nothing.
    const int32_t taken = std::min(std::max(0, entry.Amount), amount);
    entry.Amount -= taken;
    return amount - taken;
}

// The pointer belongs to units_, which is filled only in the constructor, so it stays valid as
// long as the service does.
const Units::UnitDefinition* GrowthJourneyService::FindUnit(std::string_view unitId) const {
    const auto found = units_.find(unitId);
    return found == units_.end() ? nullptr : found->second.get();
}

} // namespace Pelloran::Core::Progression
