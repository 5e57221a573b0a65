#pragma once

#include <array>
#include <cstdint>

#include "platform/base/color.h"
#include "platform/base/vector2.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/mesh.h"

namespace Pelloran::Screens::Battle {

// Replaces a pip's, the flash's or the rank-7 crown's quad with a round star core: a disc with a shaded
// rim and a soft outer glow, or an eight-pointed crown. The outline colour is the rim's edge colour.
class BoardDoroVori final : public Platform::Canvas::Shadow {
public:
    static constexpr int32_t Segments = 16;
    static const std::array<Platform::Vector2, Segments> Directions;
    static const Platform::Color WarmWhite;
    static const Platform::Color Honey;
    static const Platform::Color Bronze;

    void SetFlashShape(bool star);
    void SetCrown(Platform::Color face);
    void ModifyMesh(Platform::Canvas::Mesh& mesh) override;

    bool Flash() const { return flash; }
    bool Crown() const { return crown; }

private:
    friend class Platform::Canvas::Node;
    BoardDoroVori() = default;

    bool flash = false;
    bool crown = false;
};

} // namespace Pelloran::Screens::Battle
