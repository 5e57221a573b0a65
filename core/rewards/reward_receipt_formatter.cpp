/*
 * Builds a claim's receipt by asking each reward for its own display text.
 */
#include "core/rewards/reward_receipt_formatter.h"

#include "platform/base/text.h"

namespace Pelloran::Core::Rewards {

std::string RewardReceiptFormatter::Format(std::span<const RewardDefinition> rewards) {
    std::string receipt;
    for (const RewardDefinition& reward : rewards) {
        if (reward.Amount <= 0) continue;
        const std::string text = reward.DisplayText();
        if (Platform::Text::IsBlank(text)) continue;
        // The leading line break puts the first bullet below the heading and leaves no blank line
        // at the end.
        receipt += "\n• " + text;
    }
    return receipt.empty() ? std::string("領取成功。") : "本次獲得：" + receipt;
}

} // namespace Pelloran::Core::Rewards
