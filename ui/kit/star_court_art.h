#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/color.h"
#include "platform/base/rect.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "ui/kit/astrolabe_graphic.h"
#include "ui/kit/star_court_medal.h"

namespace Pelloran::Platform::Canvas {
class Button;
}

namespace Pelloran::Core::Units {
class UnitDefinition;
}

namespace Pelloran::UI {

// What a portrait shows while no ball thumbnail is to be had: a drawn glass ball in the court's teal
// with a gilt ring and a star, so the page never shows an empty square.
class StarCourtPortraitPlaceholder final : public AstrolabeGraphic {
protected:
    void Draw(const Platform::Rect& rect) override;

private:
    friend class Platform::Canvas::Node;
    StarCourtPortraitPlaceholder() { SetRaycastTarget(false); }
};

// The anchor-box kit of the meta pages: boxes on anchors (left, bottom, right, top) with zero offsets.
struct StarCourtArt {
    static constexpr Platform::Color Ink = Platform::Color::FromBytes(34, 53, 49, 255);
    static constexpr Platform::Color Ivory = Platform::Color::FromBytes(255, 244, 207, 255);
    static constexpr Platform::Color Gilt = Platform::Color::FromBytes(253, 207, 114, 255);
    static constexpr Platform::Color Jade = Platform::Color::FromBytes(37, 126, 109, 255);
    static constexpr Platform::Color Deep = Platform::Color::FromBytes(15, 54, 57, 250);
    static constexpr Platform::Color Aqua = Platform::Color::FromBytes(115, 239, 207, 255);

    // A named rectangle under the parent on the anchors with zero offsets.
    static Platform::Canvas::Node& Box(Platform::Canvas::Node& parent, std::string name, float left, float bottom,
                                       float right, float top);
    // A box id + "Bounds" on the anchors holding the full box `id`, kept square inside it; answers the inner box.
    static Platform::Canvas::Node& Square(Platform::Canvas::Node& parent, std::string id, float left, float bottom,
                                          float right, float top);
    // Keeps the box at width : height = aspect, fitted inside its parent; answers the box.
    static Platform::Canvas::Node& Fit(Platform::Canvas::Node& box, float aspect);
    // A raw image of the texture "UI/" + path on the anchors (blank when the texture is missing), taking
    // no input; the caller may set its uv rectangle.
    static Platform::Canvas::RawImage& Art(Platform::Canvas::Node& parent, std::string id, std::string_view path,
                                           float left, float bottom, float right, float top);
    // A kit text styled by Style.
    static Platform::Canvas::Text& Label(Platform::Canvas::Node& parent, std::string id, std::string_view text,
                                         float size, float left, float bottom, float right, float top,
                                         Platform::Canvas::TextAnchor alignment, std::optional<Platform::Color> colour,
                                         bool wrap);
    // The colour (white when none), no rich text, best fit from min(18, size) to size, wrapped or on one
    // line, truncated vertically; without a colour also the outlined caption look.
    static Platform::Canvas::Text& Style(Platform::Canvas::Text& label, float size, bool wrap,
                                         std::optional<Platform::Color> colour = std::nullopt);
    // A flat rounded button in the main kit's gold (main) or inset colour with a "Label" styled like an
    // uncoloured, unwrapped Label. The click sound plays, then `click`.
    static Platform::Canvas::Button& Action(Platform::Canvas::Node& parent, std::string name, std::string_view title,
                                            std::function<void()> click, float left, float bottom, float right,
                                            float top, float fontSize, bool main);
    // Makes the rectangle pressable without a press transition (a transparent image when it has no
    // graphic); a press plays the UI click, then the callback.
    static Platform::Canvas::Button& Touch(Platform::Canvas::Node& rect, std::function<void()> click);
    // A Square showing the look `visual` (or, when empty, the hero's default look) as a static ball
    // thumbnail from the installed source, or the drawn placeholder when there is none. Nothing under it
    // takes input. Answers the square.
    static Platform::Canvas::Node& Portrait(Platform::Canvas::Node& parent, std::string name,
                                            const Core::Units::UnitDefinition* hero, std::string_view visual,
                                            float left, float bottom, float right, float top);
    // A box holding a drawn medal of the cut, tint and level, ignoring input.
    static StarCourtMedal& Medal(Platform::Canvas::Node& parent, std::string name, StarCourtMedal::Cut cut,
                                 Platform::Color tint, float left, float bottom, float right, float top, int32_t level);
    // A drawn card frame: a medal of the Frame cut.
    static StarCourtMedal& Card(Platform::Canvas::Node& parent, std::string name, Platform::Color tint, float left,
                                float bottom, float right, float top);
    // `count` drawn motes "GoldMote" + n of the Spark cut around the normalised point (x, y), at angle
    // steps of 2.4 rad and up to `radius` away, each with a decorative motion. Nothing for a count below 1.
    static void Motions(Platform::Canvas::Node& parent, float x, float y, float radius, Platform::Color tint,
                        int32_t count);

    static constexpr float MoteAngleStep = 2.4f;
    static constexpr float MoteSize = 30.0f;
};

} // namespace Pelloran::UI
