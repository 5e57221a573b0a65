#pragma once

#include <cstdint>
#include <string>

#include "ui/kit/astrolabe_graphic.h"

namespace Pelloran::Visuals {

// Gold-and-enamel ornaments in a wardrobe theme's colours: the board's inlay grid, a glitter of stars, a
// gate crown, a ring trim and a pennant.
class SkyEnamel final : public UI::AstrolabeGraphic {
public:
    enum class Part : int32_t { Grid = 0, Glitter = 1, Gate = 2, Trim = 3, Flag = 4 };

    static SkyEnamel& On(Platform::Canvas::Node& parent, int32_t theme, Part part, std::string name);
    void Configure(int32_t style, Part decoration);
    Part GetPart() const { return part; }
    int32_t Theme() const { return theme; }

protected:
    void Draw(const Platform::Rect& rect) override;

private:
    friend class Platform::Canvas::Node;
    SkyEnamel() { SetRaycastTarget(false); }
    void Grid(const Platform::Rect& rect, Platform::Color accent, Platform::Color sky);
    void Trace(Platform::Vector2 p, Platform::Vector2 d, bool outer, float u, Platform::Color accent,
               Platform::Color sky, Platform::Color enamel);

    Part part = Part::Grid;
    int32_t theme = 1;
};

} // namespace Pelloran::Visuals
