/*
 * Prices hero levels and star-fate ranks from fixed tables and scales attack by level. Levels
 * outside 1 to 20 are clamped, whereas a star-fate rank out of range throws. The methods keep no
 * state.
 */
#include "core/units/unit_permanent_progression_rules.h"

#include <algorithm>

#include "core/units/unit_progression_calculator.h"
#include "platform/base/errors.h"
#include "platform/base/numbers.h"

namespace Pelloran::Core::Units {

namespace Numbers = Platform::Numbers;

int32_t UnitPermanentProgressionRules::ClampLevel(int32_t level) { return std::max(1, std::min(MaximumLevel, level)); }

int32_t UnitPermanentProgressionRules::UpgradeGoldCost(int32_t currentLevel) {
    // There is no next level at the cap, and the table has 19 entries for 20 levels, so this test
    // also keeps the index in range. Level 19 reads entry 18, 14200; level 0 is clamped and costs
    // 200, like level 1.
    if (currentLevel >= MaximumLevel) return 0;
    return UpgradeGoldCosts[static_cast<size_t>(ClampLevel(currentLevel) - 1)];
}

std::pair<int32_t, int32_t> UnitPermanentProgressionRules::UpgradeCost(UnitRarity rarity, int32_t currentLevel) {
    if (currentLevel >= MaximumLevel) return {0, 0};
    if (rarity != UnitRarity::Legendary) return {UpgradeGoldCost(currentLevel), 0};
    // Level 10 is the first legendary step that needs shards: entry 9 is 10000 gold and 1 shard.
    return LegendaryUpgradeCosts[static_cast<size_t>(ClampLevel(currentLevel) - 1)];
}

int32_t UnitPermanentProgressionRules::TotalUpgradeGold(int32_t fromLevel, int32_t toLevel) {
    const int32_t from = ClampLevel(fromLevel);
    const int32_t to = ClampLevel(toLevel);
    int32_t total = 0;
    // The target level's own upgrade is not counted: 1 to 4 costs 200 + 300 + 450 = 950, and a
    // target at or below the start costs 0.
    for (int32_t i = from; i < to; ++i) total += UpgradeGoldCost(i);
    return total;
}

int32_t UnitPermanentProgressionRules::LegacyExcessLevelRefund(int32_t previousLevel) {
    int32_t total = 0;
    const int32_t last = std::min(60, previousLevel);
    // A stored level of 21 refunds the step from 20 alone, 150 * 1.18^19 or about 3482. Level 20
    // or less gives 0, and levels past 60 count as 60.
    for (int32_t i = MaximumLevel; i < last; ++i) {
        const float a = 150.0f * Numbers::Pow(1.18f, i - 1);
        const double rounded = Numbers::RoundHalfToEven(static_cast<double>(a));
        total = Numbers::CheckedAdd(total, static_cast<int32_t>(rounded));
    }
    return total;
}

int32_t UnitPermanentProgressionRules::StarFateShardCost(int32_t rank) {
    // Checked before indexing, since rank 0 would become index -1.
    if (rank < 1 || rank > MaximumStarFate) {
        throw Platform::ArgumentOutOfRangeError(
            "rank", "Index was out of range. Must be non-negative and less than the size of the collection.");
    }
    return StarFateCosts[static_cast<size_t>(rank - 1)];
}

double UnitPermanentProgressionRules::AttackMultiplier(int32_t level) {
    return 1.0 + AttackGainPerLevel * static_cast<double>(ClampLevel(level) - 1);
}

double UnitPermanentProgressionRules::ResolveAttack(double baseAttack, int32_t level) {
    return std::max(0.0, baseAttack) * AttackMultiplier(level);
}

// Uses the hero's own percent and flat gain, where the overload above applies the fixed 0.07.
double UnitPermanentProgressionRules::ResolveAttack(const UnitDefinition* unit, int32_t level) {
    return UnitProgressionCalculator::PermanentAttack(unit, level);
}

} // namespace Pelloran::Core::Units
