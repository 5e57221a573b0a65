/*
 * Holds everything needed to draw one hero ball, without loading any of it. An object is filled
 * either from an asset or by one of three Configure methods, and is then read through the
 * accessors. Which sprites count depends on the source mode: one composite picture, or separate
 * frame, body and chroma layers. Values from an asset may lie outside the ranges that the
 * Configure methods enforce, so code that reads scale or offset cannot rely on them.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/color.h"
#include "platform/base/json_fwd.h"
#include "platform/base/vector2.h"

// The look of one hero ball as pure data: sprites, materials, clips and effect objects are named
// by their resource names and resolved by the drawing code.
namespace Pelloran::Platform {
// A forward declaration is enough, because the class is only named as a reference here.
class AssetDatabase;
}

namespace Pelloran::Core::Units {

// The numbers are written out, so reordering the entries does not change the value behind a mode.
enum class BallVisualSourceMode : int32_t { Composite = 0, Layered = 1 };

// Authored animation clips; carried, never played.
struct BallAnimationSlots {
    std::string Idle;
    std::string Spawn;
    std::string Merge;
    std::string Attack;
    std::string Upgrade;
    std::string ChromaLoop;
};

void FromJson(const Platform::Json::json& j, BallAnimationSlots& value);

class BallVisualDefinition {
public:
    static constexpr std::string_view AssetType = "BallVisualDefinition";

    // The fields are public, and FromAsset writes them directly. Changing one by hand also goes
    // past the clamps.
    std::string id;
    std::string displayName;
    std::string unitId;
    BallVisualSourceMode sourceMode = BallVisualSourceMode::Composite;
    std::string frameSprite;
    std::string bodySprite;
    std::string compositeSprite;
    std::string chromaSprite;
    std::string frameMaterial;
    std::string bodyMaterial;
    std::string chromaMaterial;
    std::string passiveVfx;
    std::string spawnVfx;
    std::string mergeVfx;
    BallAnimationSlots animations;
    float scale = 1.0f;
    // Between 0.5 and 1.5 after a Configure call, but as authored when read from an asset.
    float bodyScale = 1.0f;
    // At most 0.25 long after a Configure call; an asset can hold a longer one.
    Platform::Vector2 bodyOffset;
    // Both fallback colours start opaque. ConfigureFallback always replaces them, ConfigureLayered
    // only when it is given an override.
    Platform::Color fallbackBodyColor{0.36f, 0.14f, 0.72f, 1.0f};
    Platform::Color fallbackFrameColor{1.0f, 0.72f, 0.18f, 1.0f};
    // Hit colour override; unset while its alpha is 0.
    Platform::Color impactColor{0.0f, 0.0f, 0.0f, 0.0f};

    // The text accessors return references into this object, so they must not outlive it, and a
    // later Configure call changes what they show.
    const std::string& Id() const { return id; }
    const std::string& DisplayName() const { return displayName; }
    const std::string& UnitId() const { return unitId; }
    BallVisualSourceMode SourceMode() const { return sourceMode; }
    const std::string& FrameSprite() const { return frameSprite; }
    const std::string& BodySprite() const { return bodySprite; }
    const std::string& CompositeSprite() const { return compositeSprite; }
    const std::string& ChromaSprite() const { return chromaSprite; }
    const std::string& FrameMaterial() const { return frameMaterial; }
    const std::string& BodyMaterial() const { return bodyMaterial; }
    const std::string& ChromaMaterial() const { return chromaMaterial; }
    const std::string& PassiveVfx() const { return passiveVfx; }
    const std::string& SpawnVfx() const { return spawnVfx; }
    const std::string& MergeVfx() const { return mergeVfx; }
    const BallAnimationSlots& Animations() const { return animations; }
    // Returned as stored. Only ConfigureLayered applies a lower limit, so an asset may deliver 0
    // or a negative scale.
    float Scale() const { return scale; }
    float BodyScale() const { return bodyScale; }
    Platform::Vector2 BodyOffset() const { return bodyOffset; }
    Platform::Color FallbackBodyColor() const { return fallbackBodyColor; }
    Platform::Color FallbackFrameColor() const { return fallbackFrameColor; }

    // The own impact colour when its alpha is above 0, else unitColor unchanged.
    Platform::Color ResolveImpactColor(Platform::Color unitColor) const;

    // Takes the body scale and offset as wishes: 2.0 is stored as 1.5, and an offset that is too
    // long is shortened.
    void ConfigureComposite(std::string visualId, std::string label, std::string mappedUnitId, std::string composite,
                            float resolvedBodyScale, Platform::Vector2 resolvedBodyOffset,
                            std::string resolvedFrameSprite);
    // For a ball without its own body art: the colours are stored as given, and scale and offset
    // are not parameters because they return to neutral.
    void ConfigureFallback(std::string visualId, std::string label, std::string mappedUnitId, Platform::Color bodyColor,
                           Platform::Color frameColor, std::string resolvedFrameSprite);
    // The only setup that takes an overall scale, materials and a chroma layer. Leaving out a
    // colour override keeps the present colour and does not reset it to the default.
    void ConfigureLayered(std::string visualId, std::string label, std::string mappedUnitId,
                          std::string layerFrameSprite, std::string layerBodySprite, std::string layerChromaSprite,
                          std::string layerFrameMaterial, float resolvedScale, float resolvedBodyScale,
                          Platform::Vector2 resolvedBodyOffset, std::string layerBodyMaterial,
                          std::string layerChromaMaterial,
                          std::optional<Platform::Color> fallbackBodyColorOverride = std::nullopt,
                          std::optional<Platform::Color> fallbackFrameColorOverride = std::nullopt);

    // Authored assets are read as they are, without the configure clamps, and shared read-only.
    static std::shared_ptr<const BallVisualDefinition> FromAsset(const Platform::Json::json& j,
                                                                 Platform::AssetDatabase& db, std::string_view path);

    // Both clamps are static and change nothing, so they can also be applied to raw values that
    // came from an asset.
    static float ClampBodyScale(float value);
    static Platform::Vector2 ClampBodyOffset(Platform::Vector2 value);
};

} // namespace Pelloran::Core::Units
