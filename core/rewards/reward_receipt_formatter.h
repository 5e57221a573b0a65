#pragma once

#include <span>
#include <string>

#include "core/rewards/reward_definition.h"

namespace Pelloran::Core::Rewards {

// The receipt a screen shows after a claim.
struct RewardReceiptFormatter {
    // "本次獲得：" and one bullet line per reward with an amount above 0, or "領取成功。" when none.
    static std::string Format(std::span<const RewardDefinition> rewards);
};

} // namespace Pelloran::Core::Rewards
