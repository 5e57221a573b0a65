/*
 * Pairs one damage element with one resistance value. The fields are private and have no setters,
 * so a value changes only by assigning a whole object or by reading it from JSON.
 */
#pragma once

#include "core/records/damage_kinds.h"
#include "platform/base/json_fwd.h"

namespace Pelloran::Core::Records {

class EnemyElementResistanceDefinition {
public:
    EnemyElementResistanceDefinition() = default;
    // Stores the value as given, with no clamping or range check.
    EnemyElementResistanceDefinition(DamageElement damageElement, float value)
        : element(damageElement), resistance(value) {}

    DamageElement Element() const { return element; }
    float Resistance() const { return resistance; }
    EnemyElementResistanceDefinition Clone() const { return *this; }
    bool operator==(const EnemyElementResistanceDefinition&) const = default;

    // Friends because the JSON pair touches private fields. Declared only inside the class, they
    // are found through the argument's type, not by ordinary name lookup.
    friend void FromJson(const Platform::Json::json& j, EnemyElementResistanceDefinition& value);
    friend Platform::Json::json ToJson(const EnemyElementResistanceDefinition& value);

private:
    DamageElement element = DamageElement::Neutral;
    float resistance = 0.0f;
};

} // namespace Pelloran::Core::Records
