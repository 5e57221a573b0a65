/*
 * Stores growth parameters with negatives cut to 0 and the minimum attack interval kept at 0.01 or
 * more. The two Configure methods set separate groups of fields, so they can be called in either
 * order or alone. FromJson applies no limits itself, which is why the getters repeat them.
 */
#include "core/units/unit_progression_definition.h"
#include "platform/base/json_fields.h"

#include <algorithm>

namespace Pelloran::Core::Units {

using Platform::Json::Read;

// Percentages are fractions: 0.07 means 7 percent.
void UnitProgressionDefinition::Configure(float permanentFlat, float permanentPercent, UnitStarProgressionMode stars,
                                          float starAttackPercent, float starAttackRatePercent) {
    permanentAttackFlat = std::max(0.0f, permanentFlat);
    permanentAttackPercent = std::max(0.0f, permanentPercent);
    starMode = stars;
    attackPercentPerStar = std::max(0.0f, starAttackPercent);
    attackRatePercentPerStar = std::max(0.0f, starAttackRatePercent);
}

void UnitProgressionDefinition::ConfigureFlatStarGrowth(float attack, float interval, float minimum) {
    attackFlatPerStar = std::max(0.0f, attack);
    intervalReductionPerStar = std::max(0.0f, interval);
    // The floor keeps the minimum above zero, so passing 0 stores 0.01.
    minimumAttackInterval = std::max(0.01f, minimum);
}

// These getters limit the returned value and leave the field as it was, so a negative asset value
// reads as 0 but stays negative in the field.
float UnitProgressionDefinition::PermanentAttackFlat() const { return std::max(0.0f, permanentAttackFlat); }
float UnitProgressionDefinition::PermanentAttackPercent() const { return std::max(0.0f, permanentAttackPercent); }
float UnitProgressionDefinition::AttackPercentPerStar() const { return std::max(0.0f, attackPercentPerStar); }
float UnitProgressionDefinition::AttackRatePercentPerStar() const { return std::max(0.0f, attackRatePercentPerStar); }
float UnitProgressionDefinition::AttackFlatPerStar() const { return std::max(0.0f, attackFlatPerStar); }
float UnitProgressionDefinition::IntervalReductionPerStar() const { return std::max(0.0f, intervalReductionPerStar); }
float UnitProgressionDefinition::MinimumAttackInterval() const { return std::max(0.01f, minimumAttackInterval); }

// starMode is handed out later as stored; the numeric fields get their limits in the getters.
void FromJson(const Platform::Json::json& j, UnitProgressionDefinition& value) {
    Read(j, "permanentAttackFlat", value.permanentAttackFlat);
    Read(j, "permanentAttackPercent", value.permanentAttackPercent);
    Read(j, "starMode", value.starMode);
    Read(j, "attackPercentPerStar", value.attackPercentPerStar);
    Read(j, "attackRatePercentPerStar", value.attackRatePercentPerStar);
    Read(j, "attackFlatPerStar", value.attackFlatPerStar);
    Read(j, "intervalReductionPerStar", value.intervalReductionPerStar);
    Read(j, "minimumAttackInterval", value.minimumAttackInterval);
}

} // namespace Pelloran::Core::Units
