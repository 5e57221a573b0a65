#pragma once

#include <cstdint>

#include "platform/base/color.h"
#include "platform/base/rect.h"
#include "platform/base/vector2.h"
#include "platform/canvas/node.h"
#include "ui/kit/astrolabe_graphic.h"

namespace Pelloran::UI {

// A medal of the meta pages, drawn in code. The cut picks the shape, the tint its enamel, and the level
// its grade: each level above the first adds a gilt rim (up to three), and from level 4 a crown of
// sparks rings the medal, one a level (up to seven).
class StarCourtMedal final : public AstrolabeGraphic {
public:
    enum class Cut : int32_t { Frame = 0, Atlas = 1, Jewel = 2, Halo = 3, Spark = 4, Seal = 5, Horizon = 6 };

    static constexpr int32_t MaxLevel = 7;
    static constexpr int32_t MaxRims = 3;

    void DrawAs(Cut cut, Platform::Color tint, int32_t level);
    Cut Shape() const { return cut_; }
    Platform::Color Enamel() const { return tint_; }
    int32_t Level() const { return level_; }
    int32_t Rims() const;
    int32_t Sparks() const;

protected:
    void Draw(const Platform::Rect& rect) override;

private:
    friend class Platform::Canvas::Node;
    StarCourtMedal() { SetRaycastTarget(false); }

    void Disc(Platform::Vector2 centre, float radius, Platform::Color inner, Platform::Color outer);
    void DrawFrame(const Platform::Rect& rect);
    void DrawAtlas(Platform::Vector2 c, float r);
    void DrawJewel(Platform::Vector2 c, float r);
    void DrawHalo(Platform::Vector2 c, float r);
    void DrawSpark(Platform::Vector2 c, float r);
    void DrawSeal(Platform::Vector2 c, float r);
    void DrawHorizon(Platform::Vector2 c, float r);
    void DrawGrade(Platform::Vector2 c, float r);

    Cut cut_ = Cut::Frame;
    Platform::Color tint_{1, 1, 1, 1};
    int32_t level_ = 1;
};

} // namespace Pelloran::UI
