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

// The crystal card and button look of the battle HUD. Their authored frames are absent, so a card is
// a flat sprite painted in its style's colour; the image colour stays white so a tint reads true.
struct CrystalUi {
    // Style 0 is the plain card, 2 the gold one.
    static Platform::Color StyleColor(int style);
    static Platform::Color Ink();
    static Platform::Ui::Image& Card(std::string name, Platform::Ui::Node& parent, int style,
                                     Platform::Vector2 anchorMin, Platform::Vector2 anchorMax);
    // A card made a button with a centred "Label"; a click plays the UI click, then the action.
    static Platform::Ui::Button& Button(std::string name, Platform::Ui::Node& parent, std::string_view title, int style,
                                        float textSize, std::function<void()> action, Platform::Vector2 anchorMin,
                                        Platform::Vector2 anchorMax);
    static Platform::Ui::Text& Label(Platform::Ui::Button& button);
};

} // namespace Pelloran::UI
