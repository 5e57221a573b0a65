/*
 * Describes the expansion monsters as plain records and offers lookups over them, a way to load
 * one into an EnemyDefinition, and builders for solo and versus wave profiles. Everything is
 * static and the monster table is handed out read-only.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/battle/battle_rules_definition.h"
#include "core/battle/enemy_definition.h"
#include "platform/base/color.h"
#include "platform/base/vector2.h"

namespace Pelloran::Core::Battle {

// The table in the source file fills this by position, so the order of the fields is part of the
// contract.
struct MonsterExpansionEntry {
    std::string Id;
    std::string Name;
    std::string SpriteSourceId;
    std::string Counterplay;
    EnemyKind Kind = EnemyKind::Normal;
    float Hp = 0.0f;
    float Speed = 0.0f;
    float Armor = 0.0f;
    float PhysicalResistance = 0.0f;
    float MagicResistance = 0.0f;
    int32_t Reward = 0;
    Platform::Color Tint;
    Platform::Vector2 Scale;
};

// The six expansion monsters and the default spawn-weight tables, built in code.
struct MonsterExpansionCatalog {
    // The 2% a second quoted in bloom-mender's counterplay text; that text is a fixed string, so
    // change both together.
    static constexpr float RegenerationPerSecond = 0.02f;

    static const std::vector<MonsterExpansionEntry>& All();
    // Null for an unknown id.
    static const MonsterExpansionEntry* Find(std::string_view id);
    // Tint and scale lookups fall back to white and 1 by 1 for an unknown id.
    static Platform::Color PresentationTint(std::string_view id);
    static Platform::Vector2 PresentationScale(std::string_view id);
    static void Configure(EnemyDefinition& definition, const MonsterExpansionEntry& entry);

    static std::vector<EnemyWaveSpawnProfile> SoloProfiles();
    static std::vector<EnemyWaveSpawnProfile> VersusProfiles();

    // The weights are all floats in a fixed order, so a swapped pair compiles unnoticed. From wave
    // 3 the elite weight is shared with the split and hit-shield elites.
    static EnemyWaveSpawnProfile Profile(int32_t wave, float normal, float fast, float shield, float elite,
                                         float lightning, float sprinter, float armor, float resist,
                                         float regeneration);
    static EnemyWaveSpawnProfile ProfileWithBoss(int32_t wave, float normal, float fast, float shield, float elite,
                                                 float lightning, float sprinter, float armor, float resist,
                                                 float regeneration, float boss);
};

} // namespace Pelloran::Core::Battle
