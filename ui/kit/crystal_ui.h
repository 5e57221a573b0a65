#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/base/color.h"
#include "platform/base/vector2.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/handles.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"

namespace Pelloran::UI {

// The crystal style of the kit: cards, buttons and surfaces. The sliced card sprites are painted in
// code in the style's colours (a lit top, a dimmed foot, a rim and a corner glint around a flat face of
// the style colour); the image colour stays white so a tint reads true.
struct CrystalUi {
    // Style 0 is the plain card, 1 the violet one, 2 the gold one: the colour of each card's face.
    static Platform::Color StyleColor(int style);
    // The style an accent colour calls for: gold for warm golds, violet for blue-leaning purples, else
    // plain.
    static int Style(Platform::Color accent);
    // The theme palette's primary and muted text colours.
    static Platform::Color Ink();
    static Platform::Color MutedInk();
    // The text colour that reads on a style's face: the theme's ink, the page's deep blue on gold.
    static Platform::Color InkOn(int style);
    // A panel of the style's surface with a drop shadow in the theme's shadow colour at (0, -4).
    static Platform::Canvas::Image& Card(std::string name, Platform::Canvas::Node& parent, Platform::Vector2 anchorMin,
                                         Platform::Vector2 anchorMax, int style);
    // A full-stretch backdrop of the texture at the resource, cover-fitted, not a raycast target, first
    // among its siblings. Without the authored picture a night-sky gradient of the theme is painted.
    static Platform::Canvas::RawImage& Background(Platform::Canvas::Node& root, std::string name,
                                                  std::string_view resource);
    // A card made a button with opaque states and a centred, best-fit "Label"; a click plays the UI
    // click, then the action.
    static Platform::Canvas::Button& Button(std::string name, Platform::Canvas::Node& parent, std::string_view title,
                                            Platform::Vector2 anchorMin, Platform::Vector2 anchorMax,
                                            std::function<void()> action, int style, float textSize);
    // Gives an image the sliced crystal surface of the style, tinted white.
    static void Surface(Platform::Canvas::Image& image, int style);
    // Every state colour white, no transition, the target graphic's colour reset, the kit's press
    // feedback attached when missing.
    static void OpaqueStates(Platform::Canvas::Button& button);
    static Platform::Canvas::Text& Label(Platform::Canvas::Button& button);
    // The sliced card sprite of the style.
    static Platform::Canvas::SpriteRef StyleSprite(int style);

    static constexpr Platform::Vector2 ShadowDistance{0, -4};
    // The sprite's side and slice border, in pixels.
    static constexpr int32_t SpriteSize = 96;
    static constexpr float SpriteBorder = 34;
};

} // namespace Pelloran::UI
