/*
 * Fills, cleans and tests a single style rule, and converts it to and from JSON. Configure and
 * FromJson both write the raw fields first and finish with Normalize, so Matches and the getters
 * see trimmed text and sizes within their limits. A new field has to be added to Configure,
 * FromJson and ToJson alike, or it is lost on one of those routes.
 */
#include "visuals/effects/damage_number_style_definition.h"

#include <algorithm>

#include "platform/base/json_fields.h"
#include "platform/base/text.h"

namespace Pelloran::Visuals {

using Platform::Text::EqualsOrdinalIgnoreCase;
using Platform::Text::IsBlank;

namespace {

// std::max with the floor first, so a NaN gives the floor.
float AtLeast(float floor, float value) { return std::max(floor, value); }

} // namespace

// Several neighbouring parameters share a type, such as the two colours and the run of floats, so
// swapped arguments still compile. A size of 8 with 0 seconds is stored as 12 and 0.1.
DamageNumberStyleDefinition& DamageNumberStyleDefinition::Configure(
    std::string_view key, int32_t rulePriority, Platform::Color textColor, Platform::Color textOutline, int32_t size,
    float seconds, float rise, float initialScale, float maximumScale, bool requireSourceKind,
    DamageSourceKind requiredSourceKind, bool requireElement, DamageElement requiredElement,
    std::string_view requiredAbilityId, DamageCriticalRequirement critical, float stationaryRadius) {
    styleKey = std::string(key);
    priority = rulePriority;
    color = textColor;
    outlineColor = textOutline;
    fontSize = size;
    duration = seconds;
    riseDistance = rise;
    startScale = initialScale;
    punchScale = maximumScale;
    matchSourceKind = requireSourceKind;
    sourceKind = requiredSourceKind;
    matchElement = requireElement;
    element = requiredElement;
    abilityId = std::string(requiredAbilityId);
    criticalRequirement = critical;
    stationaryOffsetRadius = stationaryRadius;
    Normalize();
    return *this;
}

void DamageNumberStyleDefinition::Normalize() {
    styleKey = Platform::Text::Trim(styleKey);
    // Checked after the trim, so a key made only of spaces becomes the normal key as well.
    if (styleKey.empty()) styleKey = std::string(DamageNumberStyleKeys::Normal);
    fontSize = std::max(12, fontSize);
    duration = AtLeast(0.1f, duration);
    startScale = AtLeast(0.1f, startScale);
    punchScale = AtLeast(0.1f, punchScale);
    riseDistance = AtLeast(0.0f, riseDistance);
    // An ability id left empty by the trim sets no condition in Matches.
    abilityId = Platform::Text::Trim(abilityId);
    stationaryOffsetRadius = AtLeast(0.0f, stationaryOffsetRadius);
}

bool DamageNumberStyleDefinition::Matches(const DamageAppliedEvent& value) const {
    // A hit that carries this style's key skips the source, element and ability conditions. The
    // critical condition below still applies: a critical hit keyed to a style that forbids
    // criticals is refused.
    const bool keyed = !IsBlank(value.StyleKey) && EqualsOrdinalIgnoreCase(value.StyleKey, styleKey);
    if (!keyed) {
        if (matchSourceKind && value.SourceKind != sourceKind) return false;
        if (matchElement && value.Element != element) return false;
        // Conditions combine with "and"; a rule that sets none of them accepts any source, element
        // and ability.
        if (!IsBlank(abilityId) && !EqualsOrdinalIgnoreCase(value.AbilityId, abilityId)) return false;
    }
    return CriticalMatches(value.Critical);
}

bool DamageNumberStyleDefinition::CriticalMatches(bool critical) const {
    switch (criticalRequirement) {
    case DamageCriticalRequirement::Required: return critical;
    case DamageCriticalRequirement::Forbidden: return !critical;
    case DamageCriticalRequirement::Any: return true;
    }
    // Reached only by a value outside the three enumerators, which then counts as Any.
    return true;
}

void FromJson(const Platform::Json::json& j, DamageNumberStyleDefinition& value) {
    using Platform::Json::Read;
    Read(j, "styleKey", value.styleKey);
    Read(j, "priority", value.priority);
    Read(j, "matchSourceKind", value.matchSourceKind);
    Read(j, "sourceKind", value.sourceKind);
    Read(j, "matchElement", value.matchElement);
    Read(j, "element", value.element);
    Read(j, "abilityId", value.abilityId);
    Read(j, "criticalRequirement", value.criticalRequirement);
    Read(j, "color", value.color);
    Read(j, "outlineColor", value.outlineColor);
    Read(j, "fontSize", value.fontSize);
    Read(j, "duration", value.duration);
    Read(j, "riseDistance", value.riseDistance);
    Read(j, "startScale", value.startScale);
    Read(j, "punchScale", value.punchScale);
    Read(j, "stationaryOffsetRadius", value.stationaryOffsetRadius);
    // The reads above bypass Configure, so the limits must be applied here, after the last field
    // is in.
    value.Normalize();
}

// The names must stay the same as in FromJson, or a written style would not read back equal.
Platform::Json::json ToJson(const DamageNumberStyleDefinition& value) {
    using Platform::Json::Write;
    Platform::Json::json j = Platform::Json::json::object();
    Write(j, "styleKey", value.styleKey);
    Write(j, "priority", value.priority);
    Write(j, "matchSourceKind", value.matchSourceKind);
    Write(j, "sourceKind", value.sourceKind);
    Write(j, "matchElement", value.matchElement);
    Write(j, "element", value.element);
    Write(j, "abilityId", value.abilityId);
    Write(j, "criticalRequirement", value.criticalRequirement);
    Write(j, "color", value.color);
    Write(j, "outlineColor", value.outlineColor);
    Write(j, "fontSize", value.fontSize);
    Write(j, "duration", value.duration);
    Write(j, "riseDistance", value.riseDistance);
    Write(j, "startScale", value.startScale);
    Write(j, "punchScale", value.punchScale);
    Write(j, "stationaryOffsetRadius", value.stationaryOffsetRadius);
    return j;
}

} // namespace Pelloran::Visuals
