#pragma once

#include "platform/base/color.h"
#include "platform/base/rect.h"
#include "platform/base/vector2.h"
#include "platform/canvas/node.h"
#include "ui/kit/astrolabe_graphic.h"

namespace Pelloran::Screens::Lobby {

// The engraved ornament over the lobby's pass card: a title plate, a sun medallion and two winged
// emblems down the left edge, the lower one crowned for a collector track owner and padlocked
// otherwise. One mesh, no input, no motion.
class PassEngraving final : public UI::AstrolabeGraphic {
public:
    static constexpr Platform::Color Verdigris{0.15686275f, 0.38431373f, 0.3372549f, 1};

    // A full box "PassEngraving" on the panel carrying the ornament.
    static PassEngraving& Place(Platform::Canvas::Node& panel, bool owned);

    bool Premium() const { return premium_; }
    // The stroke of the engraving for a drawing rectangle of that size.
    static float Stroke(float width, float height);
    // The sun medallion's radius for a drawing rectangle of that size.
    static float MedallionRadius(float width, float height);

protected:
    void Draw(const Platform::Rect& rect) override;

private:
    friend class Platform::Canvas::Node;
    PassEngraving() = default;
    void Wings(Platform::Vector2 p, float s, Platform::Color ink, bool gold);

    bool premium_ = false;
};

} // namespace Pelloran::Screens::Lobby
