#include "core/battle/enemy_definition.h"

#include <algorithm>

#include "core/battle/battle_math.h"
#include "platform/base/numbers.h"

namespace Pelloran::Core::Battle {

using Platform::Json::json;
using Platform::Json::Read;
using Platform::Json::Write;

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
    return "";
}

void FromJson(const json& j, EnemyElementResistanceDefinition& value) {
    Read(j, "element", value.element);
    Read(j, "resistance", value.resistance);
}

json ToJson(const EnemyElementResistanceDefinition& value) {
    json j = json::object();
    Write(j, "element", value.element);
    Write(j, "resistance", value.resistance);
    return j;
}

namespace {

bool BothSpecificResistancesZero(float physical, float magic) {
    return Platform::Numbers::Approximately(physical, 0.0f) && Platform::Numbers::Approximately(magic, 0.0f);
}

} // namespace

void FromJson(const json& j, EnemyDefinition& value) {
    Read(j, "id", value.id);
    Read(j, "displayName", value.displayName);
    Read(j, "kind", value.kind);
    Read(j, "baseHp", value.baseHp);
    Read(j, "speed", value.speed);
    Read(j, "defense", value.defense);
    Read(j, "resistance", value.resistance);
    Read(j, "physicalResistance", value.physicalResistance);
    Read(j, "magicResistance", value.magicResistance);
    Read(j, "hitRadius", value.hitRadius);
    Read(j, "statusResistance", value.statusResistance);
    Read(j, "spawnSpacing", value.spawnSpacing);
    Read(j, "enemyTags", value.enemyTags);
    Read(j, "elementResistances", value.elementResistances);
    Read(j, "visualDefinitionId", value.visualDefinitionId);
    Read(j, "reward", value.reward);
    Read(j, "displayColor", value.displayColor);
    Read(j, "standingSprite", value.standingSprite);
    Read(j, "strideSprite", value.strideSprite);
}

json ToJson(const EnemyDefinition& value) {
    json j = json::object();
    Write(j, "id", value.id);
    Write(j, "displayName", value.displayName);
    Write(j, "kind", value.kind);
    Write(j, "baseHp", value.baseHp);
    Write(j, "speed", value.speed);
    Write(j, "defense", value.defense);
    Write(j, "resistance", value.resistance);
    Write(j, "physicalResistance", value.physicalResistance);
    Write(j, "magicResistance", value.magicResistance);
    Write(j, "hitRadius", value.hitRadius);
    Write(j, "statusResistance", value.statusResistance);
    Write(j, "spawnSpacing", value.spawnSpacing);
    Write(j, "enemyTags", value.enemyTags);
    Write(j, "elementResistances", value.elementResistances);
    Write(j, "visualDefinitionId", value.visualDefinitionId);
    Write(j, "reward", value.reward);
    Write(j, "displayColor", value.displayColor);
    Write(j, "standingSprite", value.standingSprite);
    Write(j, "strideSprite", value.strideSprite);
    return j;
}

std::shared_ptr<EnemyDefinition> EnemyDefinition::FromAsset(const json& j, Platform::AssetDatabase&,
                                                            std::string_view) {
    auto definition = std::make_shared<EnemyDefinition>();
    FromJson(j, *definition);
    return definition;
}

float EnemyDefinition::PhysicalResistance() const {
    return BothSpecificResistancesZero(physicalResistance, magicResistance) ? resistance : physicalResistance;
}

float EnemyDefinition::MagicResistance() const {
    return BothSpecificResistancesZero(physicalResistance, magicResistance) ? resistance : magicResistance;
}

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
    physicalResistance = resist;
    magicResistance = resist;
    reward = goldReward;
    displayColor = color;
}

void EnemyDefinition::ConfigureRuntimeStats(float physicalResist, float magicResist, float radius,
                                            float statusResist, float minimumSpawnSpacing,
                                            const std::vector<std::string>& tags,
                                            const std::vector<EnemyElementResistanceDefinition>& elements,
                                            std::string visualId) {
    resistance = MaxF(physicalResist, magicResist);
    physicalResistance = physicalResist;
    magicResistance = magicResist;
    hitRadius = MaxF(0.001f, radius);
    statusResistance = ClampF(statusResist, 0.0f, 1.0f);
    spawnSpacing = ClampF(minimumSpawnSpacing, 0.0f, 0.1f);
    enemyTags = tags;
    elementResistances.clear();
    for (const auto& e : elements) elementResistances.push_back(e.Clone());
    visualDefinitionId = std::move(visualId);
}

void EnemyDefinition::ConfigureVisualSprites(std::string standing, std::string stride) {
    standingSprite = std::move(standing);
    strideSprite = std::move(stride);
}

float EnemyDefinition::ResistanceFor(DamageElement element) const {
    for (const auto& e : elementResistances) {
        if (e.Element() == element) return e.Resistance();
    }
    return element == DamageElement::Neutral ? PhysicalResistance() : MagicResistance();
}

} // namespace Pelloran::Core::Battle
