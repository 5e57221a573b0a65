#pragma once

#include "ui/kit/astrolabe_graphic.h"

namespace Pelloran::Screens::Opening {

// The maker's opening artwork, drawn in code where its authored texture is absent: a deep night sky
// with a nebula glow, scattered stars and the maker's ringed star emblem at its heart.
class BrandArtwork final : public UI::AstrolabeGraphic {
public:
    // The authored texture's shape, kept inside the parent.
    static constexpr float AspectRatio = 0.5625f;

protected:
    void Draw(const Platform::Rect& rect) override;
};

} // namespace Pelloran::Screens::Opening
