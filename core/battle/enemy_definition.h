/*
 * Describes a monster type as data: its kind, its stats, its resistances and how it looks. An
 * object starts with usable defaults and is then filled either from an asset or by the configure
 * methods, after which callers read it through the getters. Some getters return the stored field
 * and others limit it or choose between fields, so code should not assume a getter equals what was
 * authored.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/battle/damage_pipeline.h"
#include "core/records/enemy_element_resistance.h"
#include "platform/base/color.h"
#include "platform/base/json_fwd.h"

namespace Pelloran::Platform {
class AssetDatabase;
}

namespace Pelloran::Core::Battle {

// The numbers are explicit, so reordering the lines does not change the value of a kind. A new
// kind also needs a name in ToString and a higher limit in IsDefined.
enum class EnemyKind : int32_t {
    Normal = 0,
    Fast = 1,
    Armored = 2,
    Boss = 3,
    Tank = 4,
    Shield = 5,
    Regeneration = 6,
    Elite = 7,
    Flying = 8,
    Summoned = 9,
    Lightning = 10,
    Sprinter = 11,
    Resistant = 12,
    SplitElite = 13,
    HitShieldElite = 14,
};

// The kind's name as written ("Normal", "HitShieldElite"); empty for an undefined value.
const char* ToString(EnemyKind kind);
// A plain range test, which works only while the values run from 0 to 14 without gaps: 14 passes,
// 15 and -1 do not.
constexpr bool IsDefined(EnemyKind kind) { return static_cast<int32_t>(kind) >= 0 && static_cast<int32_t>(kind) <= 14; }

// One monster as authored. Values are never rejected on read: the getters clamp.
class EnemyDefinition {
public:
    static constexpr std::string_view AssetType = "EnemyDefinition";
    static constexpr std::string_view VersusResourceFolder = "PvpEnemies";
    // Solo and co-op enemies sit directly in this folder.
    static constexpr std::string_view SoloResourceFolder = "Definitions";

    static std::shared_ptr<EnemyDefinition> FromAsset(const Platform::Json::json& j, Platform::AssetDatabase& db,
                                                      std::string_view path);

    const std::string& Id() const { return id; }
    const std::string& DisplayName() const { return displayName; }
    EnemyKind Kind() const { return kind; }
    float BaseHp() const { return baseHp; }
    // Same field as BaseHp; no multiplier for the kind is applied here.
    float BaseMaxHp() const { return baseHp; }
    float Speed() const { return speed; }
    float BaseMoveSpeed() const { return speed; }
    float Defense() const { return defense; }
    // The shared value as stored. For a hit, ResistanceFor picks the value that fits the element.
    float Resistance() const { return resistance; }
    float PhysicalResistance() const;
    float MagicResistance() const;
    float HitRadius() const;
    float StatusResistance() const;
    float SpawnSpacing() const;
    // The reference points into this object, and a later ConfigureRuntimeStats call replaces the
    // contents.
    const std::vector<std::string>& EnemyTags() const { return enemyTags; }
    const std::vector<Records::EnemyElementResistanceDefinition>& ElementResistances() const {
        return elementResistances;
    }
    const std::string& VisualDefinitionId() const { return visualDefinitionId; }
    int32_t Reward() const { return reward; }
    Platform::Color DisplayColor() const { return displayColor; }
    // Sprites are resource paths of the two animation frames; empty when none.
    const std::string& StandingSprite() const { return standingSprite; }
    const std::string& StrideSprite() const { return strideSprite; }
    // True for the Boss kind alone; the elite kinds do not count.
    bool IsBoss() const { return kind == EnemyKind::Boss; }

    // Sets the basic stats and leaves hit radius, tags, element entries and sprites as they were.
    // It overwrites all three resistances, so call it before ConfigureRuntimeStats, not after.
    void Configure(std::string enemyId, std::string label, EnemyKind enemyKind, float hp, float movementSpeed,
                   float armor, float resist, int32_t goldReward, Platform::Color color);
    // Radius, status resistance and spacing are limited before they are stored, while the
    // resistances are kept as given.
    void ConfigureRuntimeStats(float physicalResist, float magicResist, float radius, float statusResist,
                               float minimumSpawnSpacing, const std::vector<std::string>& tags,
                               const std::vector<Records::EnemyElementResistanceDefinition>& elements,
                               std::string visualId);
    void ConfigureVisualSprites(std::string standing, std::string stride);

    // Falls back to the physical resistance for Neutral and to the magic one for other elements
    // when no entry matches.
    float ResistanceFor(Records::DamageElement element) const;

    friend void FromJson(const Platform::Json::json& j, EnemyDefinition& value);
    friend Platform::Json::json ToJson(const EnemyDefinition& value);

private:
    std::string id;
    std::string displayName;
    EnemyKind kind = EnemyKind::Normal;
    float baseHp = 130.0f;
    float speed = 0.62f;
    float defense = 0.0f;
    float resistance = 0.0f;
    // With both specific values at 0, their getters return the shared resistance instead.
    float physicalResistance = 0.0f;
    float magicResistance = 0.0f;
    float hitRadius = 0.03f;
    float statusResistance = 0.0f;
    // The getter limits this to 0..0.1, so an authored 0.5 reads as 0.1.
    float spawnSpacing = 0.0f;
    std::vector<std::string> enemyTags;
    std::vector<Records::EnemyElementResistanceDefinition> elementResistances;
    std::string visualDefinitionId;
    int32_t reward = 22;
    Platform::Color displayColor = Platform::Color::White();
    std::string standingSprite;
    std::string strideSprite;
};

} // namespace Pelloran::Core::Battle
