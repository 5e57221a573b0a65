#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/json_fwd.h"
#include "visuals/effects/damage_number_style_definition.h"

namespace Pelloran::Platform {
class AssetDatabase;
}

namespace Pelloran::Visuals {

// The ordered style rules of the damage numbers; the highest-priority rule that claims a hit gives its
// look. The authored catalogue is loaded by the shell; without one the numbers build the built-in one.
class DamageNumberStyleCatalog {
public:
    static constexpr std::string_view AssetType = "DamageNumberStyleCatalog";
    static constexpr std::string_view DefaultPath = "Combat/DamageNumberStyles_Default";
    static constexpr std::string_view RuntimeDefaultName = "DamageNumberStyles_RuntimeDefault";

    using DamageAppliedEvent = Core::Records::DamageAppliedEvent;

    const std::vector<DamageNumberStyleDefinition>& Styles() const { return styles; }
    const std::string& Name() const { return name_; }
    // A catalogue made at run time: hidden, and never saved with the scene.
    bool Hidden() const { return hidden_; }

    // The style of a hit; never none.
    const DamageNumberStyleDefinition& Resolve(const DamageAppliedEvent& value) const;
    // The first style of that key (ordinal, ignoring case); none for a blank key.
    const DamageNumberStyleDefinition* Find(std::string_view styleKey) const;
    void Configure(std::vector<DamageNumberStyleDefinition> definitions) { styles = std::move(definitions); }

    // What a catalogue that can resolve nothing answers; made on first use, kept for the run.
    static const DamageNumberStyleDefinition& EmergencyFallback();
    // A new catalogue of the built-in styles, owned by the caller.
    static std::shared_ptr<DamageNumberStyleCatalog> CreateRuntimeDefault();
    // The twelve built-in styles, in their order.
    static std::vector<DamageNumberStyleDefinition> RuntimeDefaults();
    // One style with the scatter radius 9; a source kind or element given is a condition.
    static DamageNumberStyleDefinition Style(std::string_view key, int32_t priority, Platform::Color color,
                                             Platform::Color outline, int32_t fontSize, float duration, float rise,
                                             float startScale, float punchScale,
                                             std::optional<Core::Records::DamageSourceKind> source,
                                             std::optional<Core::Records::DamageElement> element,
                                             std::string_view ability, DamageCriticalRequirement critical);

    static std::shared_ptr<const DamageNumberStyleCatalog>
    FromAsset(const Platform::Json::json& j, Platform::AssetDatabase& db, std::string_view path);

private:
    std::vector<DamageNumberStyleDefinition> styles;
    std::string name_;
    bool hidden_ = false;
};

} // namespace Pelloran::Visuals
