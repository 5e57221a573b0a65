#pragma once

#include <cstdint>

namespace Pelloran::Core::Units {
class BattleUpgradeRule;
}

namespace Pelloran::Core::Units {

class UnitDefinition;

// Permanent attack, the star-fate bonus to base attack, and the star multipliers used in battle.
// A missing unit gives 0 (attack) or +infinity (interval).
struct UnitProgressionCalculator {
    static double PermanentAttackPerLevel(const UnitDefinition* unit);
    static double PermanentAttack(const UnitDefinition* unit, int32_t level);
    static double StarFateBaseAttackBonus(const UnitDefinition* unit, int32_t level, int32_t starFate);
    static float StarAttackMultiplier(const UnitDefinition* unit, int32_t stars);
    static float StarAttackRateMultiplier(const UnitDefinition* unit, int32_t stars);
    static float StarAttackInterval(const UnitDefinition* unit, int32_t stars);
    static float ResolveAttack(const UnitDefinition* unit, int32_t permanentLevel,
                               const Units::BattleUpgradeRule& upgrades, int32_t upgradeLevel, int32_t stars = 1);
};

} // namespace Pelloran::Core::Units
