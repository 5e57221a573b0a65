#pragma once

#include "platform/canvas/graphic.h"
#include "platform/canvas/handles.h"
#include "platform/canvas/node.h"

namespace Pelloran::UI {

// Shared looks of the collection cards.
struct UnitCollectionVisualAssets {
    // Gives the image the generated rounded card sprite, sliced.
    static void ApplyRounded(Platform::Canvas::Image& image);
    // Turns off every shadow and outline on the texts under the root.
    static void DisableTextEffects(Platform::Canvas::Node& root);
    // The font of level and rank numbers.
    static Platform::Canvas::FontHandle LevelFont();

    // The white rounded rectangle behind cards, made once per graphics device: a 64-pixel square
    // with a 22-pixel corner radius, sliced at the radius.
    static Platform::Canvas::SpriteRef RoundedSprite();
    static constexpr int32_t RoundedSpriteSize = 64;
    static constexpr float RoundedRadius = 22.0f;
};

} // namespace Pelloran::UI
