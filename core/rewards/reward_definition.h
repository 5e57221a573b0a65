#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/json_fwd.h"

namespace Pelloran::Core::Units {
class UnitDefinition;
}

namespace Pelloran::Core::Rewards {

// The numbers are what the authored assets store: never renumber.
enum class RewardType : int32_t {
    Gold = 0,
    Diamond = 1,
    GachaTicket = 2,
    Unit = 3,
    UnitShard = 4,
    UnitShardChoice = 5,
    Cosmetic = 6,
    ProfileFrame = 7,
    BattlePassXP = 8,
    Item = 9,
};

// One thing a grant gives: a kind, the hero, cosmetic, frame or item it names, and how many.
struct RewardDefinition {
    RewardType Type = RewardType::Gold;
    // Not read for gold, diamonds, summon tickets and battle pass experience.
    std::string TargetId;
    int32_t Amount = 1;

    // Hero display names found so far, for the whole process; only names that resolved are kept.
    inline static std::map<std::string, std::string, std::less<>> UnitNames;

    RewardDefinition() = default;
    RewardDefinition(RewardType type, int32_t amount, std::string targetId = {})
        : Type(type), TargetId(std::move(targetId)), Amount(amount) {}
    bool operator==(const RewardDefinition&) const = default;

    // The reward as a player reads it, in the source language; never a raw id.
    std::string DisplayText() const;
    // An item's shown name: a named item, a module or chest ticket by its prize name, else "道具".
    static std::string ItemName(std::string_view id);

    // The hero's display name, its legendary roster name, or "未知英雄".
    static std::string ResolveUnitName(std::string_view id);
    // The hero's authored definition; none for a blank, unsafe or unknown id.
    static std::shared_ptr<const Units::UnitDefinition> ResolveUnit(std::string_view id);
};

void FromJson(const Platform::Json::json& j, RewardDefinition& value);
Platform::Json::json ToJson(const RewardDefinition& value);

} // namespace Pelloran::Core::Rewards
