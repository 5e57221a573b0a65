#pragma once

#include <string>

#include "core/units/unit_enums.h"
#include "platform/base/json_fwd.h"

namespace Pelloran::Core::Units {

struct UltimateDefinition {
    std::string id;
    std::string displayName;
    std::string description;
    UltimateEffectKind effectKind = UltimateEffectKind::MeteorFall;
    float cooldownSeconds = 40.0f;
    float magnitude = 1.0f;
    float durationSeconds = 0.0f;
    float secondaryMagnitude = 0.0f;

    void Configure(std::string abilityId, std::string label, std::string detail, UltimateEffectKind kind,
                   float cooldown, float primary, float duration, float secondary);

    const std::string& Id() const { return id; }
    const std::string& DisplayName() const { return displayName; }
    const std::string& Description() const { return description; }
    UltimateEffectKind EffectKind() const { return effectKind; }
    float CooldownSeconds() const { return cooldownSeconds; }
    float Magnitude() const { return magnitude; }
    float DurationSeconds() const { return durationSeconds; }
    float SecondaryMagnitude() const { return secondaryMagnitude; }
};

void FromJson(const Platform::Json::json& j, UltimateDefinition& value);

} // namespace Pelloran::Core::Units
