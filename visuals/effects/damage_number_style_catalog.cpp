/*
 * Chooses the look of a damage number by testing a hit against a list of style rules. Resolve asks
 * each rule whether it matches and keeps the one with the highest priority, then falls back to the
 * normal style and at last to a fixed one, so it can return a reference in every case. The rules
 * come either from an authored JSON entry or from the table in RuntimeDefaults. References and
 * pointers to a catalogue's styles last only until it is reconfigured or destroyed.
 */
#include "visuals/effects/damage_number_style_catalog.h"

#include <limits>

#include "platform/base/json_fields.h"
#include "platform/base/text.h"

namespace Pelloran::Visuals {

using Core::Records::DamageElement;
using Core::Records::DamageSourceKind;
using Platform::Color;

// With the built-in styles, a critical skill hit matches Normal (0), Skill (30) and Critical (50),
// so Critical wins; a critical ultimate goes to Ultimate (70). A style key on the hit lifts the
// conditions of the style it names, but that style must still win on priority.
const DamageNumberStyleDefinition& DamageNumberStyleCatalog::Resolve(const DamageAppliedEvent& value) const {
    const DamageNumberStyleDefinition* best = nullptr;
    int32_t bestPriority = std::numeric_limits<int32_t>::min();
    // Equal priorities go to the later rule.
    for (const DamageNumberStyleDefinition& style : styles) {
        // The strict comparison lets an equal priority through to replace the earlier match.
        // Testing priority first also spares the text comparisons in Matches for rules that cannot
        // win.
        if (style.Priority() < bestPriority || !style.Matches(value)) continue;
        best = &style;
        bestPriority = style.Priority();
    }
    if (best) return *best;
    // Taken by key alone, so this style is used even if its own conditions reject the hit.
    if (const DamageNumberStyleDefinition* normal = Find(DamageNumberStyleKeys::Normal)) return *normal;
    return EmergencyFallback();
}

const DamageNumberStyleDefinition* DamageNumberStyleCatalog::Find(std::string_view styleKey) const {
    if (Platform::Text::IsBlank(styleKey)) return nullptr;
    // With duplicate keys the first entry is returned, whereas Resolve prefers the later of two
    // matching rules with equal priority.
    for (const DamageNumberStyleDefinition& style : styles)
        if (Platform::Text::EqualsOrdinalIgnoreCase(style.StyleKey(), styleKey)) return &style;
    return nullptr;
}

// Does not depend on any catalogue, so the reference stays valid after the catalogue that returned
// it is gone. Its font size is 37, against 29 for the built-in normal style.
const DamageNumberStyleDefinition& DamageNumberStyleCatalog::EmergencyFallback() {
    static const DamageNumberStyleDefinition fallback = [] {
        DamageNumberStyleDefinition style;
        style.Configure(DamageNumberStyleKeys::Normal, 0, {1, 1, 1, 1}, {0.015f, 0.02f, 0.065f, 0.96f}, 37, 0.52f, 48,
                        0.74f, 1.12f, false, DamageSourceKind::Basic, false, DamageElement::Neutral, "",
                        DamageCriticalRequirement::Any, 9);
        return style;
    }();
    return fallback;
}

std::shared_ptr<DamageNumberStyleCatalog> DamageNumberStyleCatalog::CreateRuntimeDefault() {
    auto catalog = std::make_shared<DamageNumberStyleCatalog>();
    catalog->name_ = std::string(RuntimeDefaultName);
    catalog->hidden_ = true;
    catalog->Configure(RuntimeDefaults());
    return catalog;
}

DamageNumberStyleDefinition
DamageNumberStyleCatalog::Style(std::string_view key, int32_t priority, Color color, Color outline, int32_t fontSize,
                                float duration, float rise, float startScale, float punchScale,
                                std::optional<DamageSourceKind> source, std::optional<DamageElement> element,
                                std::string_view ability, DamageCriticalRequirement critical) {
    DamageNumberStyleDefinition style;
    // An absent source or element becomes a cleared flag plus a placeholder value. Matches ignores
    // the placeholder, but the equality operator still compares it.
    style.Configure(key, priority, color, outline, fontSize, duration, rise, startScale, punchScale, source.has_value(),
                    source.value_or(DamageSourceKind::Basic), element.has_value(),
                    element.value_or(DamageElement::Neutral), ability, critical, 9);
    return style;
}

// Order matters only between equal priorities, here Burn and Poison at 40. Their elements exclude
// each other, so both match only when the hit's style key names one and its source and element fit
// the other; Poison, being later, then wins. The two styles on the same ability split it by
// critical: an ordinary hit takes the one at 90, a critical one the one at 110.
std::vector<DamageNumberStyleDefinition> DamageNumberStyleCatalog::RuntimeDefaults() {
    using Keys = DamageNumberStyleKeys;
    using enum DamageCriticalRequirement;
    constexpr std::nullopt_t none = std::nullopt;
    return {
        Style(Keys::Normal, 0, {1, 1, 1, 1}, {0.015f, 0.02f, 0.065f, 0.96f}, 29, 0.48f, 40, 0.78f, 1.08f, none, none,
              "", Any),
        Style(Keys::Critical, 50, {1, 0.8f, 0.16f, 1}, {0.24f, 0.095f, 0.015f, 0.98f}, 55, 0.68f, 74, 0.55f, 1.52f,
              none, none, "", Required),
        Style(Keys::Skill, 30, {0.28f, 0.9f, 1, 1}, {0.02f, 0.16f, 0.28f, 0.98f}, 41, 0.58f, 55, 0.68f, 1.2f,
              DamageSourceKind::Skill, none, "", Any),
        Style(Keys::Ultimate, 70, {1, 0.96f, 0.72f, 1}, {0.43f, 0.19f, 0.015f, 0.98f}, 50, 0.72f, 76, 0.52f, 1.48f,
              DamageSourceKind::Ultimate, none, "", Any),
        Style(Keys::Burn, 40, {1, 0.29f, 0.08f, 1}, {0.29f, 0.025f, 0.01f, 0.98f}, 39, 0.55f, 46, 0.72f, 1.15f,
              DamageSourceKind::Status, DamageElement::Fire, "", Any),
        Style(Keys::Poison, 40, {0.35f, 1, 0.28f, 1}, {0.025f, 0.24f, 0.04f, 0.98f}, 39, 0.55f, 46, 0.72f, 1.15f,
              DamageSourceKind::Status, DamageElement::Poison, "", Any),
        Style(Keys::Frost, 42, {0.52f, 0.91f, 1, 1}, {0.025f, 0.19f, 0.32f, 0.98f}, 40, 0.57f, 50, 0.68f, 1.18f, none,
              DamageElement::Frost, "", Any),
        Style(Keys::Lightning, 44, {0.61f, 0.48f, 1, 1}, {0.1f, 0.035f, 0.32f, 0.98f}, 42, 0.57f, 54, 0.65f, 1.22f,
              none, DamageElement::Lightning, "", Any),
        Style(Keys::TrueDamage, 80, {0.92f, 0.73f, 1, 1}, {0.25f, 0.025f, 0.42f, 0.98f}, 48, 0.68f, 72, 0.55f, 1.42f,
              none, DamageElement::True, "", Any),
        Style(Keys::RuzezireSword, 65, {1, 0.67f, 0.15f, 1}, {0.24f, 0.095f, 0.015f, 0.98f}, 43, 0.62f, 61, 0.62f,
              1.28f, none, none, Keys::RuzezireBasicAbility, Any),
        Style(Keys::RuzezireMingjian, 90, {1, 0.94f, 0.6f, 1}, {0.48f, 0.22f, 0.015f, 0.98f}, 51, 0.72f, 78, 0.5f, 1.5f,
              none, none, Keys::RuzezireMingjianAbility, Forbidden),
        Style(Keys::RuzezireMingjianCritical, 110, {1, 1, 1, 1}, {1, 0.57f, 0.05f, 1}, 57, 0.82f, 90, 0.42f, 1.68f,
              none, none, Keys::RuzezireMingjianAbility, Required),
    };
}

std::shared_ptr<const DamageNumberStyleCatalog>
DamageNumberStyleCatalog::FromAsset(const Platform::Json::json& j, Platform::AssetDatabase&, std::string_view path) {
    auto catalog = std::make_shared<DamageNumberStyleCatalog>();
    // Entries that are not records (a null among them) are skipped.
    Platform::Json::Read(j, "styles", catalog->styles);
    // Only the last path segment becomes the name: "Combat/DamageNumberStyles_Default" gives
    // "DamageNumberStyles_Default". A path without a slash is used whole.
    const size_t slash = path.rfind('/');
    catalog->name_ = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
    return catalog;
}

} // namespace Pelloran::Visuals
