#include "core/units/ultimate_definition.h"
#include "platform/base/json_fields.h"

#include <algorithm>

namespace Pelloran::Core::Units {

using Platform::Json::Read;

void UltimateDefinition::Configure(std::string abilityId, std::string label, std::string detail,
                                   UltimateEffectKind kind, float cooldown, float primary, float duration,
                                   float secondary) {
    id = std::move(abilityId);
    displayName = std::move(label);
    description = std::move(detail);
    effectKind = kind;
    cooldownSeconds = std::max(1.0f, cooldown);
    magnitude = std::max(0.0f, primary);
    durationSeconds = std::max(0.0f, duration);
    secondaryMagnitude = std::max(0.0f, secondary);
}

void FromJson(const Platform::Json::json& j, UltimateDefinition& value) {
    Read(j, "id", value.id);
    Read(j, "displayName", value.displayName);
    Read(j, "description", value.description);
    Read(j, "effectKind", value.effectKind);
    Read(j, "cooldownSeconds", value.cooldownSeconds);
    Read(j, "magnitude", value.magnitude);
    Read(j, "durationSeconds", value.durationSeconds);
    Read(j, "secondaryMagnitude", value.secondaryMagnitude);
}

} // namespace Pelloran::Core::Units
