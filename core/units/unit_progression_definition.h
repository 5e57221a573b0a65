/*
 * Bundles one hero's growth numbers, with defaults that give 7 percent of base attack per
 * permanent level. UnitProgressionCalculator reads the permanent attack values and the minimum
 * interval through the getters.
 */
#pragma once

#include "core/units/unit_enums.h"
#include "platform/base/json_fwd.h"

namespace Pelloran::Core::Units {

// Progression parameters of a hero. The star-growth percentages are kept for authoring only.
struct UnitProgressionDefinition {
    float permanentAttackFlat = 0.0f;
    float permanentAttackPercent = 0.07f;
    UnitStarProgressionMode starMode = UnitStarProgressionMode::LegacyCurve;
    float attackPercentPerStar = 0.1f;
    float attackRatePercentPerStar = 0.0f;
    float attackFlatPerStar = 0.0f;
    float intervalReductionPerStar = 0.0f;
    float minimumAttackInterval = 0.01f;

    void Configure(float permanentFlat, float permanentPercent, UnitStarProgressionMode stars,
                   float starAttackPercent = 0.1f, float starAttackRatePercent = 0.0f);
    // Leaving out minimum sets 0.1, which is stricter than the field's own default of 0.01 on a
    // hero that skips this call.
    void ConfigureFlatStarGrowth(float attack, float interval, float minimum = 0.1f);

    float PermanentAttackFlat() const;
    float PermanentAttackPercent() const;
    UnitStarProgressionMode StarMode() const { return starMode; }
    float AttackPercentPerStar() const;
    float AttackRatePercentPerStar() const;
    float AttackFlatPerStar() const;
    float IntervalReductionPerStar() const;
    float MinimumAttackInterval() const;
};

void FromJson(const Platform::Json::json& j, UnitProgressionDefinition& value);

} // namespace Pelloran::Core::Units
