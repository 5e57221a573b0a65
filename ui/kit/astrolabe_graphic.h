#pragma once

#include <cstdint>

#include "platform/base/color.h"
#include "platform/base/rect.h"
#include "platform/base/vector2.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/mesh.h"

namespace Pelloran::UI {

// The primitives of drawn art, appending to a mesh in call order (later triangles draw over earlier
// ones). Vertices carry the position, the colour as 8-bit RGBA and uv (0, 0). A primitive whose size
// is zero, negative or not a number, or whose points are not finite, appends nothing.
class AstrolabeMesh {
public:
    explicit AstrolabeMesh(Platform::Canvas::Mesh& mesh) : mesh_(&mesh) {}

    // More ring segments than this are drawn as this many.
    static constexpr int32_t MaxRingSegments = 1024;

    // One vertex, answering its index for Triangle.
    uint32_t Vertex(Platform::Vector2 p, Platform::Color c);
    void Triangle(uint32_t a, uint32_t b, uint32_t c) { mesh_->AddTriangle(a, b, c); }
    // Three vertices with their colours and one triangle over them.
    void Tri(Platform::Vector2 a, Platform::Vector2 b, Platform::Vector2 c, Platform::Color ca, Platform::Color cb,
             Platform::Color cc);
    // A one-colour quad: both ends moved by +-width/2 along the unit normal.
    void Line(Platform::Vector2 a, Platform::Vector2 b, float width, Platform::Color color);
    // segments + 1 vertex pairs on radius -+ width/2 from +x counter-clockwise: a closed band. Fewer than
    // three segments draw nothing.
    void Ring(Platform::Vector2 centre, float radius, float width, Platform::Color color, int32_t segments);
    // A centre vertex, 49 rim vertices at 7.5 degree steps and 48 fan triangles.
    void Glow(Platform::Vector2 centre, float radius, Platform::Color centreColor, Platform::Color edgeColor);
    // A vertical diamond of half height size and half width 0.78 size, shaded in the kit's metals, with
    // an inner diamond scaled 0.66 in the colour.
    void Gem(Platform::Vector2 centre, float size, Platform::Color color);
    // Four thin one-colour triangles with their tips on the axes.
    void Star(Platform::Vector2 centre, float radius, Platform::Color color);
    // An octagon of half extents w and h with its corners cut, shaded from the bottom colour to the top
    // colour; inset > 0 draws only the band that wide inside its edge.
    void Plate(Platform::Vector2 centre, float w, float h, float cut, Platform::Color top, Platform::Color bottom,
               float inset);

    // Where the next triangle's indices start, for CoverArc.
    uint32_t IndexMark() const { return mesh_->IndexCount(); }
    // Marks the triangles added since `firstIndex` as an arc band a renderer may draw per pixel: from
    // `inner` (colour a) to `outer` (colour b) between the angles from and to (degrees), its alpha rising
    // from 0 at both ends to full over the first and last quarter as `steps` straight segments carry it.
    // Nothing is marked when the segments are too coarse to pass for the curve.
    void CoverArc(uint32_t firstIndex, Platform::Vector2 centre, float inner, float outer, float from, float to,
                  Platform::Color a, Platform::Color b, int32_t steps);

private:
    // Whether straight steps of that angle on the radius pass for a circle.
    static bool RoundEnough(float radius, float stepRadians);
    Platform::Canvas::Mesh* mesh_;
};

// A drawn graphic: a maskable canvas graphic on the plain white texture whose mesh is cleared on every
// rebuild and refilled by Draw with the local rectangle, when that is at least 1 x 1. The mesh is
// rebuilt only when marked dirty; motion goes through the transform and the renderer alpha.
class AstrolabeGraphic : public Platform::Canvas::Graphic {
public:
    static const Platform::Color Bronze;
    static const Platform::Color Gold;
    static const Platform::Color Light;
    static const Platform::Color ShadowInk;

    static constexpr Platform::Color Fade(Platform::Color c, float a) { return {c.r, c.g, c.b, a}; }
    // (cos, sin) of an angle in radians.
    static Platform::Vector2 Axis(float angle);

protected:
    AstrolabeGraphic() = default;

    // x, y, width, height of the local rectangle.
    virtual void Draw(const Platform::Rect& rect) = 0;

    uint32_t Vertex(Platform::Vector2 p, Platform::Color c) { return Builder().Vertex(p, c); }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) { Builder().Triangle(a, b, c); }
    void Tri(Platform::Vector2 a, Platform::Vector2 b, Platform::Vector2 c, Platform::Color ca, Platform::Color cb,
             Platform::Color cc) {
        Builder().Tri(a, b, c, ca, cb, cc);
    }
    void Line(Platform::Vector2 a, Platform::Vector2 b, float width, Platform::Color color) {
        Builder().Line(a, b, width, color);
    }
    void Ring(Platform::Vector2 centre, float radius, float width, Platform::Color color, int32_t segments) {
        Builder().Ring(centre, radius, width, color, segments);
    }
    void Glow(Platform::Vector2 centre, float radius, Platform::Color centreColor, Platform::Color edgeColor) {
        Builder().Glow(centre, radius, centreColor, edgeColor);
    }
    void Gem(Platform::Vector2 centre, float size, Platform::Color color) { Builder().Gem(centre, size, color); }
    void Star(Platform::Vector2 centre, float radius, Platform::Color color) { Builder().Star(centre, radius, color); }
    void Plate(Platform::Vector2 centre, float w, float h, float cut, Platform::Color top, Platform::Color bottom,
               float inset) {
        Builder().Plate(centre, w, h, cut, top, bottom, inset);
    }

    uint32_t IndexMark() { return Builder().IndexMark(); }
    void CoverArc(uint32_t firstIndex, Platform::Vector2 centre, float inner, float outer, float from, float to,
                  Platform::Color a, Platform::Color b, int32_t steps) {
        Builder().CoverArc(firstIndex, centre, inner, outer, from, to, a, b, steps);
    }

    void OnPopulateMesh(Platform::Canvas::Mesh& mesh) final;

private:
    AstrolabeMesh Builder();
    Platform::Canvas::Mesh* drawing_ = nullptr;
};

} // namespace Pelloran::UI
