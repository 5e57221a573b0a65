#pragma once

#include <memory>

#include "platform/canvas/handles.h"
#include "platform/render/texture.h"

namespace Pelloran::Screens::Pass {

// The trophy road's pictures, painted in code while the authored ones do not ship: the portrait
// crystal backdrop and the sheet of the two milestone badges.
struct TrophyRoadArt {
    // The backdrop texture, portrait, kept per kit generation.
    static std::shared_ptr<Platform::Render::Texture2D> Backdrop();
    // The badge sheet, the authored one when it ships.
    static std::shared_ptr<Platform::Render::Texture2D> BadgeSheet();
    // The badge sprite cut from the sheet once: 0 reached, 1 unreached.
    static Platform::Canvas::SpriteRef Badge(int index);

    static constexpr int32_t BackdropWidth = 540;
    static constexpr int32_t BackdropHeight = 960;
};

} // namespace Pelloran::Screens::Pass
