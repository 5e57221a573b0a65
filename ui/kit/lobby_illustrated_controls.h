#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/base/rect.h"
#include "platform/base/vector2.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/handles.h"
#include "platform/canvas/node.h"

namespace Pelloran::UI {

// The lobby's illustrated battle controls: painted plates cut from one atlas. The atlas is painted in
// code at the authored atlas's size (735 x 1070) with its plates at the authored uv rectangles.
struct LobbyIllustratedControls {
    static constexpr std::string_view BattleControlsAtlas = "UI/LobbyRefresh/PaintedBattleControls";
    static constexpr int32_t AtlasWidth = 735;
    static constexpr int32_t AtlasHeight = 1070;

    // The uv rectangle (x, y, width, height) of battle control `index`: 0 the versus plate, 1 the co-op
    // plate, 2 the plain action plate, any other the wide banner plate.
    static Platform::Rect BattleControlUv(int32_t index);
    // The part of a plate's artwork a sweeping sheen may cross: its slab, short of the rounded ends.
    static void SheenBounds(Platform::Rect uv, Platform::Vector2& min, Platform::Vector2& max);

    // A transparent clickable rect with an aspect-fitted "Artwork" raw image of `resource` cut to `uv`
    // (kept above artworkBottom when that is positive) and an "EmblemBounds" box above artworkBottom; no
    // colour transition. A click plays the UI click, then the action.
    static Platform::Canvas::Button& Button(std::string name, Platform::Canvas::Node& parent, std::string_view resource,
                                            Platform::Rect uv, float aspect, Platform::Vector2 anchorMin,
                                            Platform::Vector2 anchorMax, std::function<void()> action,
                                            float artworkBottom);

    // The texture of a resource: the painted battle controls for their atlas, else the authored texture
    // (empty when it does not ship).
    static Platform::Canvas::TextureHandle Texture(std::string_view resource);
};

} // namespace Pelloran::UI
