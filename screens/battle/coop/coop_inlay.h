#pragma once

#include <array>

#include "platform/base/color.h"
#include "platform/base/vector2.h"
#include "ui/kit/astrolabe_graphic.h"

namespace Pelloran::Screens::Battle {

// An enamelled brass frame of nested cut-corner octagons with corner jewels; lights can run around its
// border while the team's power burst runs.
class CoopInlay final : public UI::AstrolabeGraphic {
public:
    static constexpr Platform::Color Bronze = Platform::Color::FromBytes(67, 35, 21);
    static constexpr Platform::Color Gold = Platform::Color::FromBytes(210, 148, 67);
    static constexpr Platform::Color Glint = Platform::Color::FromBytes(255, 231, 161);
    static constexpr Platform::Color Deep = Platform::Color::FromBytes(6, 23, 35, 251);

    bool Hollow = false;
    bool Seal = false;
    Platform::Color Enamel = Gold;

    // A negative phase switches the lights off; redraws only on change.
    void PowerPhase(float value);
    float Phase() const { return phase; }
    // Where a light head at fraction f of the border path sits in a rect of w x h centred at the origin.
    static Platform::Vector2 PathPoint(float f, float w, float h);

protected:
    void Draw(const Platform::Rect& rect) override;

private:
    friend class Platform::Canvas::Node;
    CoopInlay() { SetRaycastTarget(false); }

    void Band(Platform::Vector2 c, float w, float h, float inset, Platform::Color top, Platform::Color bottom,
              bool solid, bool first);
    void SoftLight(Platform::Vector2 c, float radius, Platform::Color color);
    void Jewel(Platform::Vector2 c, float size, Platform::Color fill);

    std::array<uint32_t, 8> points{};
    float phase = -1.0f;
};

} // namespace Pelloran::Screens::Battle
