#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/units/ball_visual_definition.h"
#include "core/units/constellation_definition.h"
#include "core/units/hero_combat_traits.h"
#include "core/units/ultimate_definition.h"
#include "core/units/unit_enums.h"
#include "core/units/unit_mechanic_definition.h"
#include "core/units/unit_progression_definition.h"
#include "platform/base/color.h"
#include "platform/base/json_fwd.h"

namespace Pelloran::Platform {
class AssetDatabase;
}

namespace Pelloran::Core::Units {
class BattleUpgradeDefinition;
}

namespace Pelloran::Core::Units {

// One hero's authored definition. Once loaded a definition is read-only: the loader hands it out as
// const, and the fields are reached through the getters. The Configure operations (and the non-const
// sub-record getters) are for the builders and authoring tools, on a definition they made themselves.
class UnitDefinition {
public:
    static constexpr std::string_view AssetType = "UnitDefinition";
    static constexpr float HeroDiagonalSeconds = 0.45f;

    const std::string& Id() const { return id; }
    const std::string& DisplayName() const { return displayName; }
    float BaseAttack() const { return baseAttack; }
    float AttackRate() const { return attackRate; }
    UnitRarity Rarity() const { return rarity; }
    const Units::BallVisualDefinition* DefaultVisual() const { return defaultVisual.get(); }
    // The authored role, or the derived one when it is Automatic.
    UnitRole Role() const;
    UnitMergeKind MergeKind() const { return mergeKind; }
    // The authored description, or the generated role summary when it is blank.
    std::string Description() const;
    bool ShowProfileDescription() const { return showProfileDescription; }
    UnitCombatStyle CombatStyle() const { return combatStyle; }
    int32_t TargetCount() const { return targetCount; }
    float SecondaryDamageMultiplier() const { return secondaryDamageMultiplier; }
    float SlowMultiplier() const { return slowMultiplier; }
    float SlowDuration() const { return slowDuration; }
    float BossDamageMultiplier() const { return bossDamageMultiplier; }
    float AuraDamagePerStar() const { return auraDamagePerStar; }
    float ProjectileTravelSeconds() const { return projectileTravelSeconds; }
    bool DistanceBasedFlight() const { return distanceBasedFlight; }
    Platform::Color DisplayColor() const { return displayColor; }
    Platform::Color ImpactColor() const;
    UnitPassiveKind PassiveKind() const { return passiveKind; }
    float PassiveMagnitude() const { return passiveMagnitude; }
    float PassiveSecondaryMagnitude() const { return passiveSecondaryMagnitude; }
    float PassiveDuration() const { return passiveDuration; }
    float PassiveInterval() const { return passiveInterval; }
    float PassiveChance() const { return passiveChance; }
    const Units::BattleUpgradeDefinition* BattleUpgrade() const { return battleUpgrade.get(); }
    const UltimateDefinition* Ultimate() const { return ultimate ? &*ultimate : nullptr; }
    const UnitProgressionDefinition& Progression() const { return progression; }
    UnitProgressionDefinition& Progression() { return progression; }
    const UnitMechanicDefinition& Mechanic() const { return mechanic; }
    UnitMechanicDefinition& Mechanic() { return mechanic; }
    const ConstellationDefinition& Constellation() const { return constellation; }
    ConstellationDefinition& Constellation() { return constellation; }
    // The hero's special rules, resolved from its id when the id is set.
    const HeroCombatTraits& CombatTraits() const { return *combatTraits; }

    void Configure(std::string unitId, std::string label, float attack, float rate, UnitRarity unitRarity,
                   std::shared_ptr<const Units::BallVisualDefinition> visual);
    void ConfigurePresentation(UnitRole unitRole, std::string unitDescription, bool showDescription = true);
    void ConfigureMergeKind(UnitMergeKind kind) { mergeKind = kind; }
    void ConfigureBattleUpgrade(std::shared_ptr<const Units::BattleUpgradeDefinition> definition) {
        battleUpgrade = std::move(definition);
    }
    void ConfigureCombat(UnitCombatStyle style, int32_t targets, float secondaryMultiplier, float slow,
                         float slowSeconds, float bossMultiplier, float auraPerStar, float travelSeconds,
                         Platform::Color color, bool scaleByDistance = false);
    void ConfigurePassive(UnitPassiveKind kind, float magnitude, float duration = 0.0f, float chance = 1.0f,
                          float secondaryMagnitude = 0.0f, float interval = 0.0f);
    void ConfigureMechanic(UnitMechanicKind kind, std::string label, std::string detail, float magnitude,
                           float secondaryMagnitude = 0.0f, float duration = 0.0f, float chance = 1.0f,
                           int32_t cadence = 0, float threshold = 0.0f, float permanentAttackGain = 0.0f,
                           float permanentIntervalReduction = 0.0f, float minimumIntervalSeconds = 0.1f);
    void ConfigureUltimate(std::string abilityId, std::string label, std::string detail, UltimateEffectKind kind,
                           float cooldown, float magnitude, float duration, float secondaryMagnitude);

    // The resource path of a hero id, or empty when the id may not be joined into a path.
    static std::string ResourcePathFor(std::string_view unitId);
    // The hero's asset, or nullptr when the id is unsafe or the asset is missing (the caller's
    // fallback applies).
    static std::shared_ptr<const UnitDefinition> Load(Platform::AssetDatabase& db, std::string_view unitId);
    // Every hero: the hero folder's, then those kept beside the other definitions (the purple sword),
    // each id once. The battle and the server must see the same list.
    static std::vector<std::shared_ptr<const UnitDefinition>> LoadEveryHero(Platform::AssetDatabase& db);

    // Read-only once loaded: the database hands the one shared instance to every user.
    static std::shared_ptr<const UnitDefinition> FromAsset(const Platform::Json::json& j, Platform::AssetDatabase& db,
                                                           std::string_view path);

private:
    // The serialised fields, in the asset's order.
    std::string id;
    std::string displayName;
    float baseAttack = 24.0f;
    float attackRate = 1.0f;
    UnitRarity rarity = UnitRarity::Legendary;
    std::shared_ptr<const Units::BallVisualDefinition> defaultVisual;
    UnitRole role = UnitRole::Automatic;
    UnitMergeKind mergeKind = UnitMergeKind::Standard;
    std::string description;
    bool showProfileDescription = true;
    UnitCombatStyle combatStyle = UnitCombatStyle::Single;
    int32_t targetCount = 1;
    float secondaryDamageMultiplier = 1.0f;
    float slowMultiplier = 1.0f;
    float slowDuration = 0.0f;
    float bossDamageMultiplier = 1.0f;
    float auraDamagePerStar = 0.0f;
    float projectileTravelSeconds = 0.45f;
    bool distanceBasedFlight = false;
    Platform::Color displayColor = Platform::Color::White();
    UnitPassiveKind passiveKind = UnitPassiveKind::None;
    float passiveMagnitude = 0.0f;
    float passiveSecondaryMagnitude = 0.0f;
    float passiveDuration = 0.0f;
    float passiveInterval = 0.0f;
    float passiveChance = 1.0f;
    std::shared_ptr<const Units::BattleUpgradeDefinition> battleUpgrade;
    UnitProgressionDefinition progression;
    UnitMechanicDefinition mechanic;
    // May be none in an asset; ConfigureUltimate creates it.
    std::optional<UltimateDefinition> ultimate = UltimateDefinition{};
    ConstellationDefinition constellation;
    // Not serialised: follows the id.
    const HeroCombatTraits* combatTraits = &HeroCombatTraits::For({});
};

} // namespace Pelloran::Core::Units
