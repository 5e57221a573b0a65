#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/color.h"
#include "platform/base/vector2.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/handles.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"

namespace Pelloran::UI {

// The main-screen kit: accent-bordered cards, labels and buttons in the theme palette's colours.
struct OrluneUi {
    // The main screens' backdrop violet.
    static constexpr Platform::Color Background() { return {0.22f, 0.13f, 0.45f, 1}; }
    static Platform::Color Success();
    static Platform::Color Gold();
    static Platform::Color Ice();
    static Platform::Color Text();
    static Platform::Color Muted();
    static Platform::Color Border();
    static Platform::Color Blue();
    static Platform::Color Navy();
    static Platform::Color Surface();
    static Platform::Color Inset();
    static Platform::Color Disabled();

    // A rounded panel of the surface (the kit's Surface when none) with an outline in the accent
    // (Border when none) and a faint "RimLight" along its top, outside layout; returns its anchored
    // rectangle.
    static Platform::Canvas::Node& Card(std::string name, Platform::Canvas::Node& parent, Platform::Vector2 anchorMin,
                                        Platform::Vector2 anchorMax,
                                        std::optional<Platform::Color> accent = std::nullopt,
                                        std::optional<Platform::Color> surface = std::nullopt);
    // A localising text in the colour (the kit's Text when none), line spacing 1.06, truncated vertically.
    static Platform::Canvas::Text&
    Label(std::string name, Platform::Canvas::Node& parent, std::string_view value, float size,
          Platform::Vector2 anchorMin, Platform::Vector2 anchorMax, std::optional<Platform::Color> color = std::nullopt,
          Platform::Canvas::TextAnchor alignment = Platform::Canvas::TextAnchor::MiddleCenter);
    // Primary in Gold, secondary in Blue, with a child text "Label" over a "Shine" gloss; a click
    // plays the UI click, then the action.
    static Platform::Canvas::Button& Button(std::string name, Platform::Canvas::Node& parent, std::string_view title,
                                            Platform::Vector2 anchorMin, Platform::Vector2 anchorMax,
                                            std::function<void()> action, bool primary, float size);

    // A rounded pill with a centred "Label" in the accent (Ice when none) over a dark face tinted
    // toward it; returns the pill's rectangle.
    static Platform::Canvas::Node& Pill(std::string name, Platform::Canvas::Node& parent, std::string_view label,
                                        Platform::Vector2 anchorMin, Platform::Vector2 anchorMax,
                                        std::optional<Platform::Color> accent = std::nullopt, float size = 24);

    // Dresses a back button as a round night plate "BackPlate" of the side, rimmed in gold with a drawn
    // chevron, centred on the button's place: a header slot is wider than a thumb needs. The button
    // keeps its name, place and action; its own face, gloss and caption give way to the plate (the
    // caption stays, inactive, for whoever reads the button). Returns the plate.
    static Platform::Canvas::Image& BackPlate(Platform::Canvas::Button& button, float side = BackPlateSide);
    static constexpr float BackPlateSide = 92;
    static Platform::Canvas::SpriteRef BackPlateSprite();

    // The painted sprites: the rim light's soft capsule and the pill's shaded capsule, both white.
    static Platform::Canvas::SpriteRef RimSprite();
    static Platform::Canvas::SpriteRef PillSprite();
    static Platform::Canvas::SpriteRef GlossSprite();

    static constexpr float LineSpacing = 1.06f;
    // The rim light's white at the top of a card.
    static constexpr Platform::Color RimLightColor{1, 1, 1, 0.16f};
};

} // namespace Pelloran::UI
