#pragma once

#include <cstdint>
#include <string>

#include "platform/base/color.h"
#include "platform/base/rect.h"
#include "platform/base/vector2.h"
#include "platform/canvas/node.h"
#include "ui/kit/astrolabe_graphic.h"

namespace Pelloran::Visuals {

// The brush-and-ink emblems of the Taiji formation, drawn into the graphic's rectangle. A seal has no
// motion of its own: its owners move, turn, scale and fade the rectangle.
class TaijiSealGraphic final : public UI::AstrolabeGraphic {
public:
    enum class Kind : int32_t {
        Whip = 0,
        Crane = 1,
        Clouds = 2,
        Dial = 3,
        Lightning = 4,
        Feather = 5,
        Tide = 6,
        Frame = 7,
        Waves = 8,
        Wash = 9,
        Arcs = 10,
    };

    static const Platform::Color Ink;
    static const Platform::Color Jade;
    static const Platform::Color Pearl;
    static const Platform::Color Amber;

    // A rectangle of that name stretched over the parent, holding a seal of the kind that takes no
    // pointer hits and is skipped while fully transparent.
    static Platform::Canvas::Node& Make(Platform::Canvas::Node& parent, std::string name, Kind style);

    Kind GetKind() const { return kind; }

protected:
    void Draw(const Platform::Rect& rect) override;

private:
    friend class Platform::Canvas::Node;
    TaijiSealGraphic() = default;

    void Stroke(Platform::Vector2 p, float s, float angle, float sweep, float start, float end, float width,
                Platform::Color c);
    void Feather(Platform::Vector2 root, Platform::Vector2 tip, float width, Platform::Color c);
    void Crane(Platform::Vector2 p, float s);
    void DrawCurrents(const Platform::Rect& r, float s, Platform::Color hue, bool storm);
    void DrawMeridians(const Platform::Rect& r, float s);
    void Corners(const Platform::Rect& r, float s, Platform::Color c);

    Kind kind = Kind::Whip;
};

} // namespace Pelloran::Visuals
