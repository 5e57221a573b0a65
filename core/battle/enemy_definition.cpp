/*
 * Implements a monster's authored data: loading from JSON, setting it from code, and reading it
 * back through getters that correct bad values. Loading fills the fields as they are, so the
 * limits are enforced on reading as well as in the runtime setter. Resistance lookup goes from an
 * entry for the element to the physical or magic value, and from there to the shared resistance
 * when neither specific value is set.
 */
#include "core/battle/enemy_definition.h"

#include <algorithm>

#include "core/battle/battle_math.h"
#include "platform/base/json_fields.h"
#include "platform/base/numbers.h"

namespace Pelloran::Core::Battle {

using Platform::Json::json;

const char* ToString(EnemyKind kind) {
    switch (kind) {
    case EnemyKind::Normal: return "Normal";
    case EnemyKind::Fast: return "Fast";
    case EnemyKind::Armored: return "Armored";
    case EnemyKind::Boss: return "Boss";
    case EnemyKind::Tank: return "Tank";
    case EnemyKind::Shield: return "Shield";
    case EnemyKind::Regeneration: return "Regeneration";
    case EnemyKind::Elite: return "Elite";
    case EnemyKind::Flying: return "Flying";
    case EnemyKind::Summoned: return "Summoned";
    case EnemyKind::Lightning: return "Lightning";
    case EnemyKind::Sprinter: return "Sprinter";
    case EnemyKind::Resistant: return "Resistant";
    case EnemyKind::SplitElite: return "SplitElite";
    case EnemyKind::HitShieldElite: return "HitShieldElite";
    }
    // Reached for a number outside the enum, which a cast can produce. The switch has no default,
    // so a compiler can warn when a new kind lacks a name.
    return "";
}

namespace {

// Zero in both fields means "not set". The test is approximate, so tiny rounding remains count as
// zero too.
bool BothSpecificResistancesZero(float physical, float magic) {
    return Platform::Numbers::Approximately(physical, 0.0f) && Platform::Numbers::Approximately(magic, 0.0f);
}

} // namespace

// The list covers every stored field; a new one must be added here to be part of the JSON.
PELLORAN_JSON_RECORD(EnemyDefinition, id, displayName, kind, baseHp, speed, defense, resistance, physicalResistance,
                     magicResistance, hitRadius, statusResistance, spawnSpacing, enemyTags, elementResistances,
                     visualDefinitionId, reward, displayColor, standingSprite, strideSprite)

std::shared_ptr<EnemyDefinition> EnemyDefinition::FromAsset(const json& j, Platform::AssetDatabase&, std::string_view) {
    auto definition = std::make_shared<EnemyDefinition>();
    FromJson(j, *definition);
    return definition;
}

float EnemyDefinition::PhysicalResistance() const {
    // The shared value is used only if both specific ones are zero. With physical 0, magic 0.3 and
    // shared 0.5 the physical resistance is 0, not 0.5.
    return BothSpecificResistancesZero(physicalResistance, magicResistance) ? resistance : physicalResistance;
}

float EnemyDefinition::MagicResistance() const {
    return BothSpecificResistancesZero(physicalResistance, magicResistance) ? resistance : magicResistance;
}

// The floor keeps a radius of zero or less from leaving a monster without any extent.
float EnemyDefinition::HitRadius() const { return MaxF(0.001f, hitRadius); }
float EnemyDefinition::StatusResistance() const { return ClampF(statusResistance, 0.0f, 1.0f); }
float EnemyDefinition::SpawnSpacing() const { return ClampF(spawnSpacing, 0.0f, 0.1f); }

void EnemyDefinition::Configure(std::string enemyId, std::string label, EnemyKind enemyKind, float hp,
                                float movementSpeed, float armor, float resist, int32_t goldReward,
                                Platform::Color color) {
    id = std::move(enemyId);
    displayName = std::move(label);
    kind = enemyKind;
    baseHp = hp;
    speed = movementSpeed;
    defense = armor;
    resistance = resist;
    // All three resistances get the same value, so the fallback and the specific getters agree.
    physicalResistance = resist;
    magicResistance = resist;
    reward = goldReward;
    displayColor = color;
}

void EnemyDefinition::ConfigureRuntimeStats(float physicalResist, float magicResist, float radius, float statusResist,
                                            float minimumSpawnSpacing, const std::vector<std::string>& tags,
                                            const std::vector<Records::EnemyElementResistanceDefinition>& elements,
                                            std::string visualId) {
    // The shared value becomes the larger of the two: 0.2 and 0.5 give 0.5.
    resistance = MaxF(physicalResist, magicResist);
    physicalResistance = physicalResist;
    magicResistance = magicResist;
    hitRadius = MaxF(0.001f, radius);
    statusResistance = ClampF(statusResist, 0.0f, 1.0f);
    spawnSpacing = ClampF(minimumSpawnSpacing, 0.0f, 0.1f);
    enemyTags = tags;
    // Replaces the earlier entries instead of adding to them, so a repeated call does not pile up
    // duplicates.
    elementResistances.clear();
    for (const auto& e : elements) elementResistances.push_back(e.Clone());
    visualDefinitionId = std::move(visualId);
}

void EnemyDefinition::ConfigureVisualSprites(std::string standing, std::string stride) {
    standingSprite = std::move(standing);
    strideSprite = std::move(stride);
}

float EnemyDefinition::ResistanceFor(Records::DamageElement element) const {
    for (const auto& e : elementResistances) {
        // The first entry for an element wins and later duplicates are ignored. An entry for
        // Neutral also overrides the physical resistance.
        if (e.Element() == element) return e.Resistance();
    }
    return element == Records::DamageElement::Neutral ? PhysicalResistance() : MagicResistance();
}

} // namespace Pelloran::Core::Battle
