#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/base/color.h"
#include "platform/base/vector2.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"

namespace Pelloran::UI {

// The crystal style of the kit: cards, buttons and surfaces. Their authored frames are absent, so a
// surface is a flat sprite painted in its style's colour; the image colour stays white so a tint reads
// true.
struct CrystalUi {
    // Style 0 is the plain card, 1 the cyan one, 2 the gold one.
    static Platform::Color StyleColor(int style);
    // The theme palette's primary and muted text colours.
    static Platform::Color Ink();
    static Platform::Color MutedInk();
    static Platform::Ui::Image& Card(std::string name, Platform::Ui::Node& parent, Platform::Vector2 anchorMin,
                                     Platform::Vector2 anchorMax, int style);
    // A card made a button with opaque states and a centred, best-fit "Label"; a click plays the UI
    // click, then the action.
    static Platform::Ui::Button& Button(std::string name, Platform::Ui::Node& parent, std::string_view title,
                                        Platform::Vector2 anchorMin, Platform::Vector2 anchorMax,
                                        std::function<void()> action, int style, float textSize);
    // Gives an image the sliced crystal surface of the style, tinted white.
    static void Surface(Platform::Ui::Image& image, int style);
    // Every state colour white, no transition, the target graphic's colour reset, the kit's press
    // feedback attached when missing.
    static void OpaqueStates(Platform::Ui::Button& button);
    static Platform::Ui::Text& Label(Platform::Ui::Button& button);
};

} // namespace Pelloran::UI
