#pragma once

#include <cstdint>
#include <string>

#include "platform/base/color.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/node.h"

namespace Pelloran::Visuals {

// A textureless soft shape that fills its rectangle: all the softness lives in vertex alpha, so any
// number of them can be made and tinted at run time. Animate by transform and tint; a tint or size
// change rebuilds the mesh with the same vertex and triangle counts.
class CombatSoftGraphic final : public Platform::Canvas::Graphic {
public:
    enum class Shape : int32_t { Glow = 0, Halo = 1, Beam = 2, Arc = 3 };

    static constexpr int BeamColumns = 16;
    static constexpr int RadialSpokes = 64;
    static constexpr int Rows = 5;

    // A child of the parent with the default rectangle placement, tinted, never a raycast target.
    static CombatSoftGraphic& Create(std::string name, Platform::Canvas::Node& parent, Shape geometry,
                                     Platform::Color tint);

    Shape Geometry() const { return shape_; }

protected:
    void OnPopulateMesh(Platform::Canvas::Mesh& mesh) override;

private:
    friend class Platform::Canvas::Node;
    explicit CombatSoftGraphic(Shape shape) : shape_(shape) {}

    static void BuildBeam(Platform::Canvas::Mesh& mesh, const Platform::Rect& rect, Platform::Color tint);
    static void BuildRadial(Platform::Canvas::Mesh& mesh, const Platform::Rect& rect, Platform::Color tint,
                            Shape shape);
    static void ConnectGrid(Platform::Canvas::Mesh& mesh, int columns);

    Shape shape_;
};

} // namespace Pelloran::Visuals
