/*
 * Hands out newly built definitions on each call, so two callers share an object only if they pass
 * the same pointer on themselves. The functions are inline because more than one benchmark source
 * includes them.
 */
#pragma once

// Rules, heroes and monsters the combat benchmarks build their lanes from.

#include <cstdint>
#include <memory>

#include "core/battle/battle_rules_definition.h"
#include "core/battle/battle_session.h"
#include "core/battle/enemy_definition.h"
#include "core/units/unit_definition.h"
#include "platform/base/json_fields.h"

namespace Pelloran::Core::Battle::BenchFixtures {

inline std::shared_ptr<const BattleRulesDefinition> Rules() {
    auto rules = std::make_shared<BattleRulesDefinition>();
    FromJson(Platform::Json::json::object(), *rules);
    return rules;
}

// A hero with the default combat fields but for its target count, slow and flight scaling.
inline std::shared_ptr<Units::UnitDefinition> Hero(const char* id, float attack, float rate, int32_t targets,
                                                   float slow = 1.0f, float slowSeconds = 0.0f,
                                                   bool byDistance = false) {
    auto unit = std::make_shared<Units::UnitDefinition>();
    unit->Configure(id, "", attack, rate, Units::UnitRarity::Legendary, nullptr);
    // ConfigureCombat takes the combat fields as one set, so those meant to keep their defaults
    // are read back from the unit and passed in again.
    unit->ConfigureCombat(unit->CombatStyle(), targets, unit->SecondaryDamageMultiplier(), slow, slowSeconds,
                          unit->BossDamageMultiplier(), unit->AuraDamagePerStar(), unit->ProjectileTravelSeconds(),
                          unit->DisplayColor(), byDistance);
    return unit;
}

inline std::shared_ptr<EnemyDefinition> Enemy(const char* id, EnemyKind kind, float hp, float speed) {
    auto e = std::make_shared<EnemyDefinition>();
    e->Configure(id, id, kind, hp, speed, 5.0f, 0.1f, 10, Platform::Color::White());
    return e;
}

// One roster brings together single and double targets, a slow to 0.6 for 1.5 s, a scorch and
// flight scaled by distance, so a lane filled from it can exercise all of them at once.
inline BattleSession::UnitRoster Roster() {
    auto ember = Hero("ember", 40.0f, 1.0f, 1);
    ember->ConfigureMechanic(Units::UnitMechanicKind::Scorch, "scorch", "", 0.2f, 0.5f, 3.0f);
    return {Hero("nova", 45.0f, 1.2f, 2), ember, Hero("frost", 30.0f, 0.9f, 1, 0.6f, 1.5f),
            Hero("far", 35.0f, 1.1f, 2, 1.0f, 0.0f, true)};
}

} // namespace Pelloran::Core::Battle::BenchFixtures
