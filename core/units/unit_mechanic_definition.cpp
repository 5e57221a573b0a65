/*
 * Clamps a mechanic's numbers twice: Configure limits what is passed in, and the getters limit
 * what is read out. FromJson hands the raw fields to the reader without a clamp of its own, so for
 * loaded data the getters are the guard. A new numeric field needs its limit in both places to
 * keep that rule.
 */
#include "core/units/unit_mechanic_definition.h"
#include "platform/base/json_fields.h"

#include <algorithm>

namespace Pelloran::Core::Units {

using Platform::Json::Read;

// Overwrites each field except details, so a second call with fewer arguments resets the omitted
// ones to their defaults.
void UnitMechanicDefinition::Configure(UnitMechanicKind mechanicKind, std::string label, std::string detail,
                                       float primary, float secondary, float seconds, float probability, int32_t every,
                                       float healthThreshold, float permanentAttackGain,
                                       float permanentIntervalReduction, float minimumIntervalSeconds) {
    kind = mechanicKind;
    title = std::move(label);
    description = std::move(detail);
    magnitude = std::max(0.0f, primary);
    secondaryMagnitude = std::max(0.0f, secondary);
    duration = std::max(0.0f, seconds);
    // Held to 0 to 1 as a probability: 1.5 becomes 1 and -0.2 becomes 0.
    chance = std::clamp(probability, 0.0f, 1.0f);
    cadence = std::max(0, every);
    threshold = std::clamp(healthThreshold, 0.0f, 1.0f);
    // The floor keeps the stored minimum above zero; 0.05 becomes 0.1.
    minimumInterval = minimumIntervalSeconds < 0.1f ? 0.1f : minimumIntervalSeconds;
    attackPerPermanentLevel = std::max(0.0f, permanentAttackGain);
    intervalReductionPerPermanentLevel = std::max(0.0f, permanentIntervalReduction);
}

// With the constant as first argument, std::max also returns it when the stored value is NaN, so
// the argument order matters in the std::max getters.
float UnitMechanicDefinition::Magnitude() const { return std::max(0.0f, magnitude); }
float UnitMechanicDefinition::SecondaryMagnitude() const { return std::max(0.0f, secondaryMagnitude); }
float UnitMechanicDefinition::Duration() const { return std::max(0.0f, duration); }
float UnitMechanicDefinition::Chance() const { return std::clamp(chance, 0.0f, 1.0f); }
int32_t UnitMechanicDefinition::Cadence() const { return std::max(0, cadence); }
float UnitMechanicDefinition::Threshold() const { return std::clamp(threshold, 0.0f, 1.0f); }
float UnitMechanicDefinition::AttackPerPermanentLevel() const { return std::max(0.0f, attackPerPermanentLevel); }
float UnitMechanicDefinition::IntervalReductionPerPermanentLevel() const {
    return std::max(0.0f, intervalReductionPerPermanentLevel);
}
float UnitMechanicDefinition::MinimumInterval() const { return std::max(0.1f, minimumInterval); }

void FromJson(const Platform::Json::json& j, UnitMechanicDetailDefinition& value) {
    Read(j, "id", value.id);
    Read(j, "displayName", value.displayName);
    Read(j, "summary", value.summary);
    Read(j, "description", value.description);
}

// The key strings are the asset's names: a C++ field can be renamed freely, but a key cannot
// without changing the assets too.
void FromJson(const Platform::Json::json& j, UnitMechanicDefinition& value) {
    Read(j, "kind", value.kind);
    Read(j, "title", value.title);
    Read(j, "description", value.description);
    Read(j, "magnitude", value.magnitude);
    Read(j, "secondaryMagnitude", value.secondaryMagnitude);
    Read(j, "duration", value.duration);
    Read(j, "chance", value.chance);
    Read(j, "cadence", value.cadence);
    Read(j, "threshold", value.threshold);
    Read(j, "attackPerPermanentLevel", value.attackPerPermanentLevel);
    Read(j, "intervalReductionPerPermanentLevel", value.intervalReductionPerPermanentLevel);
    Read(j, "minimumInterval", value.minimumInterval);
    Read(j, "details", value.details);
}

} // namespace Pelloran::Core::Units
