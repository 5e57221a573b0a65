/*
 * Checks a list of rewards and writes it into the player profile. GrantTable looks a table up and
 * hands its rewards to Grant, which drops empty amounts and runs the rest in one transaction;
 * inside it each reward goes through Apply to ApplyTo, where its kind decides which part of the
 * profile changes. Countable things end in AddInventory, the wallet or the battle pass, while
 * heroes, cosmetics and frames are lists of owned ids.
 */
#include "core/rewards/service/reward_service.h"

#include <algorithm>

#include "core/battlepass/battle_pass_experience.h"
#include "core/profile/player_service.h"
#include "core/profile/transaction_service.h"
#include "core/profile/wallet_service.h"
#include "platform/base/errors.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Rewards {

using Economy::CurrencyKind;
using Profile::PlayerProfile;
using Profile::TransactionResult;
namespace Text = Platform::Text;

namespace {

// Owning is yes or no, so a second grant of the same id leaves the list as it was and raises no
// error.
void AppendOnce(std::vector<std::string>& list, const std::string& id) {
    if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
}

} // namespace

// The player service is kept by reference and must outlive this object.
RewardService::RewardService(Profile::PlayerService* playerService, std::shared_ptr<const RewardCatalog> rewardCatalog)
    : players_(*Platform::RequireNotNull(playerService, "playerService")), catalog_(std::move(rewardCatalog)) {}

const RewardTableEntry* RewardService::FindTable(std::string_view tableId) const {
    return catalog_ ? catalog_->Find(tableId) : nullptr;
}

RewardGrantResult RewardService::GrantTable(std::string_view tableId, std::string_view requestId,
                                            std::string_view source) {
    if (const RewardTableEntry* table = FindTable(tableId)) return Grant(table->Rewards, requestId, source);
    return {TransactionResult::Rejected(std::string(requestId), "reward-table-missing",
                                        "找不到獎勵表：" + std::string(tableId)),
            {}};
}

RewardGrantResult RewardService::Grant(std::span<const RewardDefinition> definitions, std::string_view requestId,
                                       std::string_view source) {
    std::vector<RewardDefinition> rewards;
    for (const RewardDefinition& reward : definitions)
        if (reward.Amount > 0) rewards.push_back(reward);
    // An empty list is refused before Execute, so no transaction is started for this request id.
    if (rewards.empty())
        return {TransactionResult::Rejected(std::string(requestId), "empty-reward", "獎勵內容為空。 "), {}};
    // The mutation reads rewards by reference, so the list may be moved into the result only after
    // Execute has returned.
    TransactionResult result = players_.Transactions().Execute(requestId, "reward:" + std::string(source),
                                                               [this, &rewards](PlayerProfile& profile) {
                                                                   for (const RewardDefinition& reward : rewards)
                                                                       Apply(profile, reward);
                                                                   return true;
                                                               });
    // The rewards are returned even when the transaction failed, so a caller must check Success()
    // before showing them as received.
    return {std::move(result), std::move(rewards)};
}

void RewardService::Apply(PlayerProfile& profile, const RewardDefinition& reward) const { ApplyTo(profile, reward); }

void RewardService::ApplyTo(PlayerProfile& profile, const RewardDefinition& reward) {
    switch (reward.Type) {
    case RewardType::Gold: Profile::WalletService::Credit(&profile, CurrencyKind::Gold, reward.Amount); break;
    case RewardType::Diamond: Profile::WalletService::Credit(&profile, CurrencyKind::Diamond, reward.Amount); break;
    case RewardType::GachaTicket: AddInventory(profile, "gacha_ticket", reward.Amount); break;
    case RewardType::Unit: AppendOnce(profile.UnlockedUnits, reward.TargetId); break;
    // Shards are kept per hero: 10 shards for TargetId "a" add 10 to the item "unit_shard:a".
    case RewardType::UnitShard: AddInventory(profile, "unit_shard:" + reward.TargetId, reward.Amount); break;
    case RewardType::UnitShardChoice:
        // A choice without a target goes to the shared item; otherwise the target itself is used
        // as the item id.
        AddInventory(profile, Text::IsBlank(reward.TargetId) ? std::string("unit_shard_choice") : reward.TargetId,
                     reward.Amount);
        break;
    case RewardType::Cosmetic: AppendOnce(profile.OwnedCosmetics, reward.TargetId); break;
    case RewardType::ProfileFrame: AppendOnce(profile.OwnedProfileFrames, reward.TargetId); break;
    case RewardType::BattlePassXP: BattlePass::BattlePassExperience::Add(&profile.BattlePass, reward.Amount); break;
    case RewardType::Item: AddInventory(profile, reward.TargetId, reward.Amount); break;
    }
}

void RewardService::AddInventory(PlayerProfile& profile, std::string_view itemId, int32_t amount) {
    if (amount < 1 || Text::IsBlank(itemId)) return;
    Profile::InventoryEntry& entry = profile.InventoryFor(itemId);
    // CheckedAdd throws before the assignment: with 2147483640 held, adding 10 leaves the entry
    // unchanged.
    entry.Amount = Platform::Numbers::CheckedAdd(entry.Amount, amount);
}

} // namespace Pelloran::Core::Rewards
