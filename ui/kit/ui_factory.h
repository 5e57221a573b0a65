#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/color.h"
#include "platform/base/vector2.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/handles.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "ui/kit/ui_surface_style.h"
#include "ui/kit/ui_theme_definition.h"
#include "ui/language/game_typography.h"

namespace Pelloran::UI {

// Builders of code-made screens.
struct UiFactory {
    // A new named rectangle under the parent, keeping its local placement, with the anchors, the offsets
    // and a centred pivot.
    static Platform::Canvas::Node& Rect(std::string name, Platform::Canvas::Node& parent, Platform::Vector2 anchorMin,
                                        Platform::Vector2 anchorMax, Platform::Vector2 offsetMin = {},
                                        Platform::Vector2 offsetMax = {});
    // Rect plus an image of the colour showing the generated circle sprite, aspect preserved (callers may
    // replace the sprite).
    static Platform::Canvas::Node& CirclePanel(std::string name, Platform::Canvas::Node& parent, Platform::Color color,
                                               Platform::Vector2 anchorMin, Platform::Vector2 anchorMax,
                                               Platform::Vector2 offsetMin = {}, Platform::Vector2 offsetMax = {});
    // Gives the graphic an outline of that colour and offset, adding one when it has none.
    static Platform::Canvas::Outline& AddOutline(Platform::Canvas::Graphic& graphic, Platform::Color color,
                                                 Platform::Vector2 distance);
    // The kit's text: the body font (the bold font above size 23), line spacing 1.04, wrapping, not a
    // raycast target. Its value is a source text shown through the translation service unless made
    // literal (VexmoorText::Literal).
    static Platform::Canvas::Text& Text(std::string name, Platform::Canvas::Node& parent, std::string_view value,
                                        float size, Platform::Color color, Platform::Canvas::TextAnchor alignment,
                                        Platform::Vector2 anchorMin, Platform::Vector2 anchorMax,
                                        Platform::Vector2 offsetMin = {}, Platform::Vector2 offsetMax = {});
    // Text in the typography role its name and size call for (DisplayRole).
    static Platform::Canvas::Text& DisplayText(std::string name, Platform::Canvas::Node& parent, std::string_view value,
                                               float size, Platform::Color color,
                                               Platform::Canvas::TextAnchor alignment, Platform::Vector2 anchorMin,
                                               Platform::Vector2 anchorMax, Platform::Vector2 offsetMin = {},
                                               Platform::Vector2 offsetMax = {});
    // A name ending in "Title" or a size of 40 and more is a display title, above 23 an emphasised
    // label, else body text.
    static TypographyRole DisplayRole(std::string_view name, float size);

    // Rect plus an image of the colour (a raycast target, as images are by default).
    static Platform::Canvas::Image& Panel(std::string name, Platform::Canvas::Node& parent, Platform::Color color,
                                          Platform::Vector2 anchorMin, Platform::Vector2 anchorMax,
                                          Platform::Vector2 offsetMin = {}, Platform::Vector2 offsetMax = {});
    // A rounded panel of the fill. A visible fill (alpha above 0.05) casts the kit's drop shadow; the
    // outline is always the pale rim, whatever the border.
    static Platform::Canvas::Image& FramedPanel(std::string name, Platform::Canvas::Node& parent, Platform::Color fill,
                                                Platform::Color border, Platform::Vector2 anchorMin,
                                                Platform::Vector2 anchorMax, Platform::Vector2 offsetMin = {},
                                                Platform::Vector2 offsetMax = {},
                                                UiSurfaceStyle surfaceStyle = UiSurfaceStyle::LegacyFramed);
    static constexpr Platform::Color FrameShadow{0.3f, 0.12f, 0.63f, 0.24f};
    static constexpr Platform::Vector2 FrameShadowDistance{0, -3};
    static constexpr Platform::Color FrameOutline{0.8f, 0.94f, 1.0f, 0.25f};
    static constexpr Platform::Vector2 FrameOutlineDistance{1, -1};

    // A framed panel of the background made a button with opaque states and press feedback, with a
    // centred "Label" (white without a label colour). A click plays the UI click, then the action.
    static Platform::Canvas::Button&
    FlatButton(std::string name, Platform::Canvas::Node& parent, std::string_view label, Platform::Color background,
               Platform::Color border, std::function<void()> action, Platform::Vector2 anchorMin,
               Platform::Vector2 anchorMax, Platform::Vector2 offsetMin = {}, Platform::Vector2 offsetMax = {},
               float fontSize = 30, UiSurfaceStyle surfaceStyle = UiSurfaceStyle::LegacyFramed,
               std::optional<Platform::Color> labelColor = std::nullopt);
    // Keeps a button's caption off the button's rim: on top of its anchors, it stays CaptionInset of its
    // size inside each side, so a long caption shrinks or wraps before it touches the edges.
    static Platform::Canvas::Text& InsetCaption(Platform::Canvas::Text& caption, float fontSize);
    static float CaptionInset(float fontSize) { return 0.35f * fontSize; }
    // The premium command button: in the rounded style a flat button; framed, it adds a top shine.
    static Platform::Canvas::Button&
    RoyalButton(std::string name, Platform::Canvas::Node& parent, std::string_view label, Platform::Color background,
                Platform::Color border, std::function<void()> action, Platform::Vector2 anchorMin,
                Platform::Vector2 anchorMax, Platform::Vector2 offsetMin = {}, Platform::Vector2 offsetMax = {},
                float fontSize = 30, UiSurfaceStyle surfaceStyle = UiSurfaceStyle::LegacyFramed,
                std::optional<Platform::Color> labelColor = std::nullopt);
    // Rounded: a framed panel of the fill. Framed: a deep panel holding an "InnerFrame" of the fill and a
    // "TopShine", both outside layout and not hit.
    static Platform::Canvas::Image& RoyalCard(std::string name, Platform::Canvas::Node& parent, Platform::Color fill,
                                              Platform::Color accent, Platform::Vector2 anchorMin,
                                              Platform::Vector2 anchorMax, Platform::Vector2 offsetMin = {},
                                              Platform::Vector2 offsetMax = {},
                                              UiSurfaceStyle surfaceStyle = UiSurfaceStyle::LegacyFramed);
    // A square turned on its corner, with a centred white "Label".
    static Platform::Canvas::Node& DiamondBadge(std::string name, Platform::Canvas::Node& parent,
                                                std::string_view label, Platform::Color fill, Platform::Color border,
                                                Platform::Vector2 anchorMin, Platform::Vector2 anchorMax,
                                                float fontSize);
    // A tinted button of the colour with a centred "Label".
    static Platform::Canvas::Button& Button(std::string name, Platform::Canvas::Node& parent, std::string_view label,
                                            std::function<void()> action, Platform::Color color,
                                            Platform::Vector2 anchorMin, Platform::Vector2 anchorMax);
    // A dark round badge in the parent's top-left corner with the rank (1..7) as outlined text in "Label".
    static Platform::Canvas::Node& NumericCornerRankBadge(std::string name, Platform::Canvas::Node& parent,
                                                          int32_t rank, Platform::Color border, float fontSize);

    // A star-rank badge centred over a ball: dice pips for ranks 1 to 6, a golden crown carrying the
    // number at 7, with the rank text in its "Label". Styled by StyleCenteredStarRankBadge.
    static Platform::Canvas::Node& CenteredStarRankBadge(std::string name, Platform::Canvas::Node& parent, int32_t rank,
                                                         Platform::Color fill, Platform::Color border, float fontSize);
    // Restyles a centred star-rank badge for a rank (clamped 1..7), and hands its pips to the installed
    // attack-pip binder.
    static void StyleCenteredStarRankBadge(Platform::Canvas::Node& badge, int32_t rank, Platform::Color fill,
                                           Platform::Color border, float fontSize);

    // The shared theme.
    static UIThemeDefinition& SharedTheme();

    // The game's body font, used when a dedicated font asset is missing.
    static Platform::Canvas::FontHandle Font();

    // The white disc every circle panel shows, made once per graphics device.
    static Platform::Canvas::SpriteRef CircleSprite();
    static constexpr int32_t CircleSpriteSize = 128;
};

} // namespace Pelloran::UI
