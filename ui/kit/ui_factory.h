#pragma once

#include <string>
#include <string_view>

#include "platform/base/color.h"
#include "platform/base/vector2.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/handles.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "ui/language/game_typography.h"

namespace Pelloran::UI {

// Builders of code-made screens.
struct UiFactory {
    // A new named rectangle under the parent, keeping its local placement, with the anchors, the offsets
    // and a centred pivot.
    static Platform::Ui::Node& Rect(std::string name, Platform::Ui::Node& parent, Platform::Vector2 anchorMin,
                                    Platform::Vector2 anchorMax, Platform::Vector2 offsetMin = {},
                                    Platform::Vector2 offsetMax = {});
    // Rect plus an image of the colour showing the generated circle sprite, aspect preserved (callers may
    // replace the sprite).
    static Platform::Ui::Node& CirclePanel(std::string name, Platform::Ui::Node& parent, Platform::Color color,
                                           Platform::Vector2 anchorMin, Platform::Vector2 anchorMax,
                                           Platform::Vector2 offsetMin = {}, Platform::Vector2 offsetMax = {});
    // Gives the graphic an outline of that colour and offset, adding one when it has none.
    static Platform::Ui::Outline& AddOutline(Platform::Ui::Graphic& graphic, Platform::Color color,
                                             Platform::Vector2 distance);
    // The kit's text: the body font (the bold font above size 23), line spacing 1.04, wrapping, not a
    // raycast target. Its value is a source text shown through the translation service unless made
    // literal (VexmoorText::Literal).
    static Platform::Ui::Text& Text(std::string name, Platform::Ui::Node& parent, std::string_view value, float size,
                                    Platform::Color color, Platform::Ui::TextAnchor alignment,
                                    Platform::Vector2 anchorMin, Platform::Vector2 anchorMax,
                                    Platform::Vector2 offsetMin = {}, Platform::Vector2 offsetMax = {});
    // Text in the typography role its name and size call for (DisplayRole).
    static Platform::Ui::Text& DisplayText(std::string name, Platform::Ui::Node& parent, std::string_view value,
                                           float size, Platform::Color color, Platform::Ui::TextAnchor alignment,
                                           Platform::Vector2 anchorMin, Platform::Vector2 anchorMax,
                                           Platform::Vector2 offsetMin = {}, Platform::Vector2 offsetMax = {});
    // A name ending in "Title" or a size of 40 and more is a display title, above 23 an emphasised
    // label, else body text.
    static TypographyRole DisplayRole(std::string_view name, float size);

    // The game's body font, used when a dedicated font asset is missing.
    static Platform::Ui::FontHandle Font();

    // The white disc every circle panel shows, made once per graphics device.
    static Platform::Ui::SpriteRef CircleSprite();
    static constexpr int32_t CircleSpriteSize = 128;
};

} // namespace Pelloran::UI
