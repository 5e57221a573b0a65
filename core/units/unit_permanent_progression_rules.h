#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "core/units/unit_enums.h"

namespace Pelloran::Core::Units {

class UnitDefinition;

// Level bounds, level and star-fate prices, the legacy refund, and the plain attack multiplier.
struct UnitPermanentProgressionRules {
    static constexpr double AttackGainPerLevel = 0.07;
    static constexpr int32_t MaximumLevel = 20;
    static constexpr int32_t MaximumStarFate = 5;

    // Gold from level L to L + 1 is entry L - 1.
    static constexpr std::array<int32_t, 19> UpgradeGoldCosts = {
        200, 300, 450, 650, 900, 1200, 1600, 2100, 2700, 3400, 4200, 5100, 6100, 7200, 8400, 9700, 11100, 12600, 14200};
    // (gold, shards) of a legendary hero from level L to L + 1 is entry L - 1.
    static constexpr std::array<std::pair<int32_t, int32_t>, 19> LegendaryUpgradeCosts = {{
        {1500, 0},    {3000, 0},    {6000, 0},    {10000, 0},   {15000, 0},     {22000, 0},  {35000, 0},
        {50000, 0},   {100000, 0},  {10000, 1},   {20000, 1},   {40000, 5},     {80000, 10}, {100000, 10},
        {150000, 10}, {200000, 20}, {300000, 40}, {500000, 80}, {1000000, 100},
    }};
    // Shards that unlock rank r are entry r - 1.
    static constexpr std::array<int32_t, 5> StarFateCosts = {20, 30, 50, 70, 100};

    static int32_t ClampLevel(int32_t level);
    static int32_t UpgradeGoldCost(int32_t currentLevel);
    // (gold, shards)
    static std::pair<int32_t, int32_t> UpgradeCost(UnitRarity rarity, int32_t currentLevel);
    static int32_t TotalUpgradeGold(int32_t fromLevel = 1, int32_t toLevel = MaximumLevel);
    // Gold for a stored level above 20 from earlier versions; throws OverflowError on 32-bit overflow.
    static int32_t LegacyExcessLevelRefund(int32_t previousLevel);
    // Ranks 1 to 5; any other rank throws ArgumentOutOfRangeError.
    static int32_t StarFateShardCost(int32_t rank);
    static double AttackMultiplier(int32_t level);
    static double ResolveAttack(double baseAttack, int32_t level);
    static double ResolveAttack(const UnitDefinition* unit, int32_t level);
};

} // namespace Pelloran::Core::Units
