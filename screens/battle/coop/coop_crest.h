#pragma once

#include <cstdint>

#include "platform/base/color.h"
#include "platform/base/vector2.h"
#include "ui/kit/astrolabe_graphic.h"

namespace Pelloran::Screens::Battle {

// The four small emblems of the co-op HUD, drawn from triangles.
class CoopCrest final : public UI::AstrolabeGraphic {
public:
    enum class Kind : int32_t { Lantern = 0, Ward = 1, Wings = 2, Mark = 3 };

    static constexpr Platform::Color Edge = Platform::Color::FromBytes(62, 36, 15);
    static constexpr Platform::Color Brass = Platform::Color::FromBytes(187, 111, 39);
    static constexpr Platform::Color Gold = Platform::Color::FromBytes(255, 215, 126);
    static constexpr Platform::Color Light = Platform::Color::FromBytes(255, 251, 198);
    static constexpr Platform::Color Deep = Platform::Color::FromBytes(7, 60, 65);
    static constexpr Platform::Color Sky = Platform::Color::FromBytes(116, 243, 247);
    static constexpr Platform::Color Jade = Platform::Color::FromBytes(30, 177, 165);

    Kind Motif = Kind::Lantern;

protected:
    void Draw(const Platform::Rect& rect) override;

private:
    friend class Platform::Canvas::Node;
    CoopCrest() { SetRaycastTarget(false); }

    void StarShape(Platform::Vector2 p, float r, Platform::Color l, Platform::Color d);
    void Shell(Platform::Vector2 p, float r, Platform::Color l, Platform::Color d);
};

} // namespace Pelloran::Screens::Battle
