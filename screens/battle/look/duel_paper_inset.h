#pragma once

#include "platform/canvas/graphic.h"

namespace Pelloran::Screens::Battle {

// The white chamfered panel behind a result card's paper inset; its mesh is always opaque white.
class DuelPaperInset final : public Platform::Canvas::Graphic {
public:
    // The corner cut of a rect: at most 17, a quarter of the shorter side on small rects.
    static float CornerCut(float width, float height);

protected:
    void OnPopulateMesh(Platform::Canvas::Mesh& mesh) override;
};

} // namespace Pelloran::Screens::Battle
