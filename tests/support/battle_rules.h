#pragma once

#include <memory>

#include "core/battle/battle_rules_definition.h"
#include "platform/base/json_fields.h"

namespace Pelloran::Testing {

// The default rule set (5 x 3, 160 gold, 3 free summons, price 10 + 2 per paid summon, upgrades from
// 90 plus 75 a level) with overrides, as the battle session and combat tests build on it.
inline std::shared_ptr<Core::Battle::BattleRulesDefinition>
DefaultRules(const Platform::Json::json& overrides = Platform::Json::json::object()) {
    Platform::Json::json j = {{"boardColumns", 5}, {"boardRows", 3},          {"initialGold", 160},
                              {"freeSummons", 3},  {"initialSummonCost", 10}, {"summonCostGrowth", 2},
                              {"maxStarRank", 7},  {"baseUpgradeCost", 90},   {"upgradeCostGrowth", 75}};
    for (const auto& [key, value] : overrides.items()) j[key] = value;
    auto rules = std::make_shared<Core::Battle::BattleRulesDefinition>();
    FromJson(j, *rules);
    return rules;
}

} // namespace Pelloran::Testing
