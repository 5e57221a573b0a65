/*
 * Fills ball visuals in two ways: the Configure methods build one from code and bring scale and
 * offset into range, while FromAsset copies the authored values unchanged. Each Configure method
 * sets the source mode together with the sprites that mode needs, and it can be called again on
 * the same object. The clamps are shared by the composite and layered setups.
 */
#include "core/units/ball_visual_definition.h"
#include "platform/assets/asset_database.h"

#include <algorithm>
#include <cmath>

namespace Pelloran::Core::Units {

using Platform::Color;
using Platform::Vector2;
using Platform::Json::Read;

// These keys start with a capital, unlike the ones FromAsset reads for the visual itself.
void FromJson(const Platform::Json::json& j, BallAnimationSlots& value) {
    Read(j, "Idle", value.Idle);
    Read(j, "Spawn", value.Spawn);
    Read(j, "Merge", value.Merge);
    Read(j, "Attack", value.Attack);
    Read(j, "Upgrade", value.Upgrade);
    Read(j, "ChromaLoop", value.ChromaLoop);
}

// Alpha works as the switch, so even a faint override of alpha 0.01 replaces the unit colour, and
// it is returned with that alpha.
Color BallVisualDefinition::ResolveImpactColor(Color unitColor) const {
    return impactColor.a > 0.0f ? impactColor : unitColor;
}

float BallVisualDefinition::ClampBodyScale(float value) { return std::clamp(value, 0.5f, 1.5f); }

// Limits the offset to a length of 0.25 and keeps its direction; 0.0625 is 0.25 squared, so the
// root is taken only when needed. For (0.3, 0.4) the square is 0.25 and the length 0.5, which
// gives (0.15, 0.2). A zero vector never reaches the division.
Vector2 BallVisualDefinition::ClampBodyOffset(Vector2 value) {
    const float squared = value.x * value.x + value.y * value.y;
    if (squared > 0.0625f) {
        const float length = std::sqrt(squared);
        return {value.x / length * 0.25f, value.y / length * 0.25f};
    }
    return value;
}

void BallVisualDefinition::ConfigureComposite(std::string visualId, std::string label, std::string mappedUnitId,
                                              std::string composite, float resolvedBodyScale,
                                              Vector2 resolvedBodyOffset, std::string resolvedFrameSprite) {
    id = std::move(visualId);
    displayName = std::move(label);
    unitId = std::move(mappedUnitId);
    sourceMode = BallVisualSourceMode::Composite;
    compositeSprite = std::move(composite);
    frameSprite = std::move(resolvedFrameSprite);
    frameMaterial.clear();
    // The composite setup takes no overall scale, so a value from an earlier layered setup is
    // reset here.
    scale = 1.0f;
    bodyScale = ClampBodyScale(resolvedBodyScale);
    bodyOffset = ClampBodyOffset(resolvedBodyOffset);
}

// Uses the layered mode with an empty body sprite and carries two plain colours instead. Scale and
// offset go back to neutral, so nothing from an earlier setup shifts or resizes the ball.
void BallVisualDefinition::ConfigureFallback(std::string visualId, std::string label, std::string mappedUnitId,
                                             Color bodyColor, Color frameColor, std::string resolvedFrameSprite) {
    id = std::move(visualId);
    displayName = std::move(label);
    unitId = std::move(mappedUnitId);
    sourceMode = BallVisualSourceMode::Layered;
    frameSprite = std::move(resolvedFrameSprite);
    compositeSprite.clear();
    bodySprite.clear();
    frameMaterial.clear();
    fallbackBodyColor = bodyColor;
    fallbackFrameColor = frameColor;
    scale = 1.0f;
    bodyScale = 1.0f;
    bodyOffset = Vector2::Zero();
}

void BallVisualDefinition::ConfigureLayered(std::string visualId, std::string label, std::string mappedUnitId,
                                            std::string layerFrameSprite, std::string layerBodySprite,
                                            std::string layerChromaSprite, std::string layerFrameMaterial,
                                            float resolvedScale, float resolvedBodyScale, Vector2 resolvedBodyOffset,
                                            std::string layerBodyMaterial, std::string layerChromaMaterial,
                                            std::optional<Color> fallbackBodyColorOverride,
                                            std::optional<Color> fallbackFrameColorOverride) {
    id = std::move(visualId);
    displayName = std::move(label);
    unitId = std::move(mappedUnitId);
    sourceMode = BallVisualSourceMode::Layered;
    frameSprite = std::move(layerFrameSprite);
    bodySprite = std::move(layerBodySprite);
    chromaSprite = std::move(layerChromaSprite);
    frameMaterial = std::move(layerFrameMaterial);
    bodyMaterial = std::move(layerBodyMaterial);
    chromaMaterial = std::move(layerChromaMaterial);
    compositeSprite.clear();
    // Without an override the colour stays as it was, which is the class default or whatever an
    // earlier call set.
    if (fallbackBodyColorOverride) fallbackBodyColor = *fallbackBodyColorOverride;
    if (fallbackFrameColorOverride) fallbackFrameColor = *fallbackFrameColorOverride;
    // Keeps the scale above zero: 0 or -1 becomes 0.0001. There is no upper limit, unlike for the
    // body scale.
    scale = std::max(0.0001f, resolvedScale);
    bodyScale = ClampBodyScale(resolvedBodyScale);
    bodyOffset = ClampBodyOffset(resolvedBodyOffset);
}

std::shared_ptr<const BallVisualDefinition>
BallVisualDefinition::FromAsset(const Platform::Json::json& j, Platform::AssetDatabase&, std::string_view) {
    // Starts from an object with the class defaults and fills it while it is still mutable; the
    // caller receives it as const, so the Configure methods can no longer be called through that
    // pointer.
    auto v = std::make_shared<BallVisualDefinition>();
    Read(j, "id", v->id);
    Read(j, "displayName", v->displayName);
    Read(j, "unitId", v->unitId);
    Read(j, "sourceMode", v->sourceMode);
    Read(j, "frameSprite", v->frameSprite);
    Read(j, "bodySprite", v->bodySprite);
    Read(j, "compositeSprite", v->compositeSprite);
    Read(j, "chromaSprite", v->chromaSprite);
    Read(j, "frameMaterial", v->frameMaterial);
    Read(j, "bodyMaterial", v->bodyMaterial);
    Read(j, "chromaMaterial", v->chromaMaterial);
    Read(j, "passiveVfx", v->passiveVfx);
    Read(j, "spawnVfx", v->spawnVfx);
    Read(j, "mergeVfx", v->mergeVfx);
    Read(j, "animations", v->animations);
    Read(j, "scale", v->scale);
    Read(j, "bodyScale", v->bodyScale);
    Platform::Json::Read(j, "bodyOffset", v->bodyOffset);
    Platform::Json::Read(j, "fallbackBodyColor", v->fallbackBodyColor);
    Platform::Json::Read(j, "fallbackFrameColor", v->fallbackFrameColor);
    Platform::Json::Read(j, "impactColor", v->impactColor);
    return v;
}

} // namespace Pelloran::Core::Units
