#include "core/units/unit_definition.h"

#include <algorithm>
#include <map>

#include "core/units/battle_upgrade_definition.h"
#include "core/units/hero_ids.h"
#include "core/units/unit_role_resolver.h"
#include "platform/assets/asset_database.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Units {

using Platform::Json::Read;

namespace {

// Heroes authored before the hero folder existed keep their asset beside the other definitions.
const std::map<std::string_view, std::string_view, std::less<>>& KeptBesideDefinitions() {
    static const std::map<std::string_view, std::string_view, std::less<>> kept{
        {HeroIds::Ruzezire, "Definitions/Unit_Ruzezire"}};
    return kept;
}

} // namespace

UnitRole UnitDefinition::Role() const { return role != UnitRole::Automatic ? role : UnitRoleResolver::Resolve(this); }

std::string UnitDefinition::Description() const {
    if (Platform::Text::IsNullOrWhiteSpace(description)) return UnitRoleResolver::Summary(this);
    return description;
}

Platform::Color UnitDefinition::ImpactColor() const {
    return defaultVisual ? defaultVisual->ResolveImpactColor(displayColor) : displayColor;
}

void UnitDefinition::Configure(std::string unitId, std::string label, float attack, float rate, UnitRarity unitRarity,
                               std::shared_ptr<const Units::BallVisualDefinition> visual) {
    id = std::move(unitId);
    combatTraits = &HeroCombatTraits::For(id);
    displayName = std::move(label);
    baseAttack = attack;
    attackRate = rate;
    rarity = unitRarity;
    defaultVisual = std::move(visual);
}

void UnitDefinition::ConfigurePresentation(UnitRole unitRole, std::string unitDescription, bool showDescription) {
    role = unitRole;
    description = std::move(unitDescription);
    showProfileDescription = showDescription;
}

void UnitDefinition::ConfigureCombat(UnitCombatStyle style, int32_t targets, float secondaryMultiplier, float slow,
                                     float slowSeconds, float bossMultiplier, float auraPerStar, float travelSeconds,
                                     Platform::Color color, bool scaleByDistance) {
    combatStyle = style;
    targetCount = targets < 2 ? 1 : targets;
    secondaryDamageMultiplier = std::max(0.0f, secondaryMultiplier);
    slowMultiplier = std::clamp(slow, 0.05f, 1.0f);
    slowDuration = std::max(0.0f, slowSeconds);
    bossDamageMultiplier = std::max(1.0f, bossMultiplier);
    auraDamagePerStar = std::max(0.0f, auraPerStar);
    projectileTravelSeconds = std::max(0.01f, travelSeconds);
    displayColor = color;
    distanceBasedFlight = scaleByDistance;
}

void UnitDefinition::ConfigurePassive(UnitPassiveKind kind, float magnitude, float duration, float chance,
                                      float secondaryMagnitude, float interval) {
    const auto nonNegative = [](float v) { return v < 0.0f ? 0.0f : v; };
    passiveKind = kind;
    passiveMagnitude = nonNegative(magnitude);
    passiveSecondaryMagnitude = nonNegative(secondaryMagnitude);
    passiveDuration = nonNegative(duration);
    passiveInterval = nonNegative(interval);
    passiveChance = std::clamp(chance, 0.0f, 1.0f);
}

void UnitDefinition::ConfigureMechanic(UnitMechanicKind kind, std::string label, std::string detail, float magnitude,
                                       float secondaryMagnitude, float duration, float chance, int32_t cadence,
                                       float threshold, float permanentAttackGain, float permanentIntervalReduction,
                                       float minimumIntervalSeconds) {
    mechanic.Configure(kind, std::move(label), std::move(detail), magnitude, secondaryMagnitude, duration, chance,
                       cadence, threshold, permanentAttackGain, permanentIntervalReduction, minimumIntervalSeconds);
}

void UnitDefinition::ConfigureUltimate(std::string abilityId, std::string label, std::string detail,
                                       UltimateEffectKind kind, float cooldown, float magnitude, float duration,
                                       float secondaryMagnitude) {
    if (!ultimate) ultimate.emplace();
    ultimate->Configure(std::move(abilityId), std::move(label), std::move(detail), kind, cooldown, magnitude, duration,
                        secondaryMagnitude);
}

std::string UnitDefinition::ResourcePathFor(std::string_view unitId) {
    // Ids come from profiles and the server: only the loader's safe form may reach a resource path.
    if (!Platform::AssetDatabase::IsSafeId(unitId)) return {};
    if (const auto kept = KeptBesideDefinitions().find(unitId); kept != KeptBesideDefinitions().end())
        return std::string(kept->second);
    return "Definitions/Units/Unit_" + std::string(unitId);
}

std::vector<std::shared_ptr<const UnitDefinition>> UnitDefinition::LoadEveryHero(Platform::AssetDatabase& db) {
    std::vector<std::shared_ptr<const UnitDefinition>> heroes;
    for (std::string_view folder : {"Definitions/Units", "Definitions"})
        for (auto& unit : db.LoadAll<UnitDefinition>(folder)) {
            if (!unit ||
                std::any_of(heroes.begin(), heroes.end(), [&](const auto& hero) { return hero->Id() == unit->Id(); }))
                continue;
            heroes.push_back(std::move(unit));
        }
    return heroes;
}

std::shared_ptr<const UnitDefinition> UnitDefinition::Load(Platform::AssetDatabase& db, std::string_view unitId) {
    const std::string path = ResourcePathFor(unitId);
    if (path.empty()) return nullptr;
    return db.Load<UnitDefinition>(path);
}

std::shared_ptr<const UnitDefinition> UnitDefinition::FromAsset(const Platform::Json::json& j,
                                                                Platform::AssetDatabase& db, std::string_view) {
    auto unit = std::make_shared<UnitDefinition>();
    Read(j, "id", unit->id);
    Read(j, "displayName", unit->displayName);
    Read(j, "baseAttack", unit->baseAttack);
    Read(j, "attackRate", unit->attackRate);
    Read(j, "rarity", unit->rarity);
    std::string visualPath;
    if (Read(j, "defaultVisual", visualPath) && !visualPath.empty()) {
        unit->defaultVisual = db.Load<Units::BallVisualDefinition>(visualPath);
    }
    Read(j, "role", unit->role);
    Read(j, "mergeKind", unit->mergeKind);
    Read(j, "description", unit->description);
    Read(j, "showProfileDescription", unit->showProfileDescription);
    Read(j, "combatStyle", unit->combatStyle);
    Read(j, "targetCount", unit->targetCount);
    Read(j, "secondaryDamageMultiplier", unit->secondaryDamageMultiplier);
    Read(j, "slowMultiplier", unit->slowMultiplier);
    Read(j, "slowDuration", unit->slowDuration);
    Read(j, "bossDamageMultiplier", unit->bossDamageMultiplier);
    Read(j, "auraDamagePerStar", unit->auraDamagePerStar);
    Read(j, "projectileTravelSeconds", unit->projectileTravelSeconds);
    Read(j, "distanceBasedFlight", unit->distanceBasedFlight);
    Platform::Json::Read(j, "displayColor", unit->displayColor);
    Read(j, "passiveKind", unit->passiveKind);
    Read(j, "passiveMagnitude", unit->passiveMagnitude);
    Read(j, "passiveSecondaryMagnitude", unit->passiveSecondaryMagnitude);
    Read(j, "passiveDuration", unit->passiveDuration);
    Read(j, "passiveInterval", unit->passiveInterval);
    Read(j, "passiveChance", unit->passiveChance);
    std::string upgradePath;
    if (Read(j, "battleUpgrade", upgradePath) && !upgradePath.empty()) {
        unit->battleUpgrade = db.Load<Units::BattleUpgradeDefinition>(upgradePath);
    }
    Read(j, "progression", unit->progression);
    Read(j, "mechanic", unit->mechanic);
    if (const auto it = j.find("ultimate"); it != j.end() && it->is_null()) {
        unit->ultimate.reset();
    } else {
        Read(j, "ultimate", *unit->ultimate);
    }
    Read(j, "constellation", unit->constellation);
    unit->combatTraits = &HeroCombatTraits::For(unit->id);
    return unit;
}

} // namespace Pelloran::Core::Units
