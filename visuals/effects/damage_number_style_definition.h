/*
 * Defines the rule that ties a kind of hit to the look of its damage number, with the keys that
 * name the built-in looks. A rule has two halves: conditions, which Matches tests, and appearance
 * values, which are only stored here and handed out by getters. Fields are private and change
 * through Configure or FromJson, both of which apply the limits; the defaults already lie within
 * them.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/records/damage_applied_event.h"
#include "core/records/damage_kinds.h"
#include "platform/base/color.h"
#include "platform/base/json_fwd.h"

namespace Pelloran::Visuals {

// What a rule demands of the hit's critical flag; unlike the other conditions, it holds even for a
// hit that names the style by key.
enum class DamageCriticalRequirement : int32_t { Any = 0, Required = 1, Forbidden = 2 };

// Style keys are compared without regard to case. Normal has two further roles: it replaces a
// blank key, and the catalogue looks it up when no rule matches.
struct DamageNumberStyleKeys {
    static constexpr std::string_view Normal = "damage.normal";
    static constexpr std::string_view Critical = "damage.critical";
    static constexpr std::string_view Skill = "damage.skill";
    static constexpr std::string_view Ultimate = "damage.ultimate";
    static constexpr std::string_view Burn = "damage.burn";
    static constexpr std::string_view Poison = "damage.poison";
    static constexpr std::string_view Frost = "damage.frost";
    static constexpr std::string_view Lightning = "damage.lightning";
    static constexpr std::string_view TrueDamage = "damage.true";
    static constexpr std::string_view RuzezireSword = "damage.ruzezire.sword";
    static constexpr std::string_view RuzezireMingjian = "damage.ruzezire.mingjian";
    static constexpr std::string_view RuzezireMingjianCritical = "damage.ruzezire.mingjian.critical";
    // Ability ids two of the built-in styles match on.
    static constexpr std::string_view RuzezireBasicAbility = "ruzezire.basic";
    // Shared by two built-in styles, one that forbids a critical hit and one that requires it.
    static constexpr std::string_view RuzezireMingjianAbility = "ruzezire.mingjian";
};

// One rule of the damage-number look: which hits it claims and how their number looks.
class DamageNumberStyleDefinition {
public:
    using DamageAppliedEvent = Core::Records::DamageAppliedEvent;
    using DamageSourceKind = Core::Records::DamageSourceKind;
    using DamageElement = Core::Records::DamageElement;

    // Overwrites every field, so nothing from an earlier call remains, and returns this object for
    // chaining.
    DamageNumberStyleDefinition& Configure(std::string_view key, int32_t rulePriority, Platform::Color textColor,
                                           Platform::Color textOutline, int32_t size, float seconds, float rise,
                                           float initialScale, float maximumScale, bool requireSourceKind,
                                           DamageSourceKind requiredSourceKind, bool requireElement,
                                           DamageElement requiredElement, std::string_view requiredAbilityId,
                                           DamageCriticalRequirement critical, float stationaryRadius);

    // Priority plays no part here; the catalogue weighs it among the rules that match.
    bool Matches(const DamageAppliedEvent& value) const;
    bool CriticalMatches(bool critical) const;

    const std::string& StyleKey() const { return styleKey; }
    int32_t Priority() const { return priority; }
    bool MatchSourceKind() const { return matchSourceKind; }
    DamageSourceKind SourceKind() const { return sourceKind; }
    bool MatchElement() const { return matchElement; }
    DamageElement Element() const { return element; }
    const std::string& AbilityId() const { return abilityId; }
    DamageCriticalRequirement CriticalRequirement() const { return criticalRequirement; }
    Platform::Color Color() const { return color; }
    Platform::Color OutlineColor() const { return outlineColor; }
    int32_t FontSize() const { return fontSize; }
    float Duration() const { return duration; }
    float RiseDistance() const { return riseDistance; }
    float StartScale() const { return startScale; }
    float PunchScale() const { return punchScale; }
    float StationaryOffsetRadius() const { return stationaryOffsetRadius; }

    // Compares every field, including a source kind or element whose match flag is off.
    bool operator==(const DamageNumberStyleDefinition&) const = default;

private:
    friend void FromJson(const Platform::Json::json& j, DamageNumberStyleDefinition& value);
    friend Platform::Json::json ToJson(const DamageNumberStyleDefinition& value);
    // The clamps of Configure, applied to the fields as they stand.
    void Normalize();

    std::string styleKey{DamageNumberStyleKeys::Normal};
    // Higher wins; it is not clamped, so negative priorities are allowed.
    int32_t priority = 0;
    // While this is false, sourceKind has no effect on matching; matchElement governs element in
    // the same way.
    bool matchSourceKind = false;
    DamageSourceKind sourceKind = DamageSourceKind::Basic;
    bool matchElement = false;
    DamageElement element = DamageElement::Neutral;
    // Empty means any ability; there is no separate flag for this condition.
    std::string abilityId;
    DamageCriticalRequirement criticalRequirement = DamageCriticalRequirement::Any;
    Platform::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    Platform::Color outlineColor{0.02f, 0.025f, 0.08f, 0.95f};
    // Never below 12 once normalised.
    int32_t fontSize = 38;
    // In seconds, at least 0.1 once normalised; the two scales below have the same minimum.
    float duration = 0.58f;
    float riseDistance = 54.0f;
    float startScale = 0.72f;
    float punchScale = 1.18f;
    // Zero is allowed, as it is for riseDistance; negative and NaN values become zero.
    float stationaryOffsetRadius = 9.0f;
};

// The authored entry: the fields under their own names. Reading normalises as Configure does.
void FromJson(const Platform::Json::json& j, DamageNumberStyleDefinition& value);
Platform::Json::json ToJson(const DamageNumberStyleDefinition& value);

} // namespace Pelloran::Visuals
