#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "platform/base/color.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/handles.h"
#include "platform/canvas/node.h"

namespace Pelloran::Platform::Render {
class Texture2D;
}

namespace Pelloran::Screens::Battle {

// The ocean skin of the battle HUD: four sliced crystal panels cut from one texture replace the kit's
// crystal card surfaces in one pass, their buttons get opaque states and their texts a readable ink.
// Styles 0 and 1 are dark (white text), 2 and 3 light (ink text). Main thread only.
class OceanBattleUi {
public:
    static constexpr std::string_view PanelsResource = "Battlefields/OceanCrystalPanels";
    static constexpr Platform::Color Ink{0.025f, 0.19f, 0.25f, 1.0f};
    static constexpr Platform::Color Mint{0.46f, 1.0f, 0.81f, 1.0f};
    static constexpr Platform::Color White{0.88f, 0.98f, 1.0f, 1.0f};
    static constexpr std::string_view SurfacePrefix = "OceanBattleSurface_";

    // The sliced panel of a style (clamped to 0..3), or none without the texture.
    static Platform::Canvas::SpriteRef Sprite(int style);
    // Puts the style's panel on the image in white, sliced, default material, `density` pixels per unit
    // multiplier; a new sprite also switches its shadow and outline off. Without the texture the image
    // keeps its own sprite and colour, so a missing art file never turns the HUD into white blocks.
    static void Surface(Platform::Canvas::Image* image, int style, float density);
    // Reskins everything under the root, inactive parts included.
    static void ApplyHud(Platform::Canvas::Node* root);

    // The ocean style an image shows, or -1.
    static int SurfaceStyle(const Platform::Canvas::Image& image);

    // Forgets the cut panels; a given texture then stands in for the resource (tests, preloading).
    static void ResetCaches(std::shared_ptr<Platform::Render::Texture2D> panels = nullptr);

private:
    struct Cache;
    static Cache& Panels();
};

} // namespace Pelloran::Screens::Battle
