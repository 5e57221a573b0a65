/*
 * Builds vector primitives out of coloured triangles and appends them to a canvas mesh. A rebuild
 * enters through OnPopulateMesh, which clears the mesh, keeps it in drawing_ while Draw runs and
 * then lets it go; the protected helpers reach it through Builder, so they work only during Draw.
 * Ring, Glow and CoverArc also attach a MeshShape to triangles already added, which lets a
 * renderer treat them as a true curve.
 */
#include "ui/kit/astrolabe_graphic.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/base/errors.h"
#include "platform/base/numbers.h"
#include "platform/canvas/ui_math.h"

namespace Pelloran::UI {

using Platform::Color;
using Platform::Vector2;

const Color AstrolabeGraphic::Bronze = Color::FromBytes(94, 52, 29);
const Color AstrolabeGraphic::Gold = Color::FromBytes(222, 161, 68);
const Color AstrolabeGraphic::Light = Color::FromBytes(255, 238, 167);
const Color AstrolabeGraphic::ShadowInk = Color::FromBytes(65, 32, 15, 75);

namespace {

bool Finite(Vector2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }
// True for a finite size above zero (NaN fails both tests).
bool Positive(float v) { return v > 0.0f && std::isfinite(v); }

constexpr float DegreesToRadians = 0.017453292519943295f;

// How far a band's straight segments may stray inside its true circle for the circle to stand in
// for them, in local units (a canvas unit is about a pixel).
constexpr float ShapeTolerance = 0.25f;

} // namespace

// Measures the gap between the middle of a straight segment and the circle it cuts across. With 48
// segments the half step is 3.75 degrees, so radius 100 strays about 0.21 and passes, while radius
// 120 strays about 0.26 and does not.
bool AstrolabeMesh::RoundEnough(float radius, float stepRadians) {
    return radius * (1.0f - std::cos(stepRadians * 0.5f)) <= ShapeTolerance;
}

void AstrolabeMesh::CoverArc(uint32_t firstIndex, Vector2 centre, float inner, float outer, float from, float to,
                             Color a, Color b, int32_t steps) {
    const float sweep = to - from;
    // The negated comparisons also turn away NaN, which a plain opposite test would let through.
    // The sweep is in degrees, so the angle of one step is converted before the roundness test.
    if (!(sweep > 0.0f) || sweep > 360.0f || steps < 1 || !(outer > inner) || !(inner >= 0.0f) ||
        !RoundEnough(outer, sweep / static_cast<float>(steps) * DegreesToRadians))
        return;
    Platform::Canvas::MeshShape shape;
    shape.kind = Platform::Canvas::MeshShapeKind::Arc;
    shape.centre = centre;
    shape.inner = inner;
    shape.outer = outer;
    shape.from = from;
    shape.sweep = sweep;
    shape.steps = steps;
    shape.colorA = Platform::Canvas::ToColor32(a);
    shape.colorB = Platform::Canvas::ToColor32(b);
    shape.bounds = {centre.x - outer, centre.y - outer, 2.0f * outer, 2.0f * outer};
    // The mark starts at firstIndex, so the caller has to take IndexMark before adding the band's
    // triangles and call this after them.
    mesh_->CoverWithShape(firstIndex, shape);
}

Vector2 AstrolabeGraphic::Axis(float angle) { return {std::cos(angle), std::sin(angle)}; }

uint32_t AstrolabeMesh::Vertex(Vector2 p, Color c) { return mesh_->AddVertex(p, Platform::Canvas::ToColor32(c)); }

void AstrolabeMesh::Tri(Vector2 a, Vector2 b, Vector2 c, Color ca, Color cb, Color cc) {
    if (!Finite(a) || !Finite(b) || !Finite(c)) return;
    const uint32_t i = Vertex(a, ca);
    Vertex(b, cb);
    Vertex(c, cc);
    mesh_->AddTriangle(i, i + 1, i + 2);
}

void AstrolabeMesh::Line(Vector2 a, Vector2 b, float width, Color color) {
    if (!Finite(a) || !Finite(b) || !Positive(width)) return;
    const Vector2 d = b - a;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Coinciding ends have no direction, and the division below would be by zero.
    if (!Positive(length)) return;
    // The normal is scaled to half the width in one step. From (0, 0) to (10, 0) with width 2, d
    // is (10, 0) and n becomes (0, 1).
    const Vector2 n = Vector2{-d.y, d.x} * (width * 0.5f / length);
    const uint32_t i = Vertex(a - n, color);
    Vertex(a + n, color);
    Vertex(b + n, color);
    Vertex(b - n, color);
    mesh_->AddTriangle(i, i + 1, i + 2);
    mesh_->AddTriangle(i + 2, i + 3, i);
}

void AstrolabeMesh::Ring(Vector2 centre, float radius, float width, Color color, int32_t segments) {
    if (!Finite(centre) || !Positive(radius) || !Positive(width) || segments < 3) return;
    segments = std::min(segments, MaxRingSegments);
    // A band wider than its diameter closes into a disc instead of turning inside out: radius 2
    // and width 6 give inner 0 and outer 5.
    const float inner = std::max(0.0f, radius - width * 0.5f);
    const float outer = radius + width * 0.5f;
    // Two finite inputs can still overflow when added, so the sum is tested before anything is
    // appended.
    if (!std::isfinite(outer)) return;
    // Both counts are read before appending: the first offsets the triangle indices into a mesh
    // that may already hold other primitives, the second tells the shape where this ring begins.
    const uint32_t first = mesh_->VertexCount();
    const uint32_t firstIndex = mesh_->IndexCount();
    const Platform::Canvas::Color32 c = Platform::Canvas::ToColor32(color);
    // The loop runs one past the last segment, repeating the first direction, so the closing quad
    // can use the next pair without wrapping its index.
    for (int32_t k = 0; k <= segments; ++k) {
        const float angle = 360.0f * static_cast<float>(k) / static_cast<float>(segments) * DegreesToRadians;
        const Vector2 d = AstrolabeGraphic::Axis(angle);
        mesh_->AddVertex(centre + d * inner, c);
        mesh_->AddVertex(centre + d * outer, c);
    }
    for (int32_t k = 0; k < segments; ++k) {
        const uint32_t i = first + static_cast<uint32_t>(2 * k);
        mesh_->AddTriangle(i, i + 1, i + 3);
        mesh_->AddTriangle(i + 3, i + 2, i);
    }
    // Few segments are a polygon on purpose; many are a circle.
    if (!RoundEnough(outer, 2.0f * Platform::Numbers::Pi / static_cast<float>(segments))) return;
    Platform::Canvas::MeshShape shape;
    shape.kind = Platform::Canvas::MeshShapeKind::Ring;
    shape.centre = centre;
    shape.inner = inner;
    shape.outer = outer;
    shape.colorA = c;
    shape.bounds = {centre.x - outer, centre.y - outer, 2.0f * outer, 2.0f * outer};
    mesh_->CoverWithShape(firstIndex, shape);
}

void AstrolabeMesh::Glow(Vector2 centre, float radius, Color centreColor, Color edgeColor) {
    if (!Finite(centre) || !Positive(radius)) return;
    // The rim directions never change: worked out once.
    static const std::array<Vector2, 49> rim = [] {
        // 48 steps of 7.5 degrees make the full turn, and the 49th entry repeats the first. That
        // is why the fan below reaches c + 2 + k for k = 47 without a modulo.
        std::array<Vector2, 49> r;
        for (size_t k = 0; k < r.size(); ++k)
            r[k] = AstrolabeGraphic::Axis(7.5f * static_cast<float>(k) * DegreesToRadians);
        return r;
    }();
    const uint32_t firstIndex = mesh_->IndexCount();
    const uint32_t c = Vertex(centre, centreColor);
    const Platform::Canvas::Color32 edge = Platform::Canvas::ToColor32(edgeColor);
    for (const Vector2 d : rim) mesh_->AddVertex(centre + d * radius, edge);
    for (uint32_t k = 0; k < 48; ++k) mesh_->AddTriangle(c, c + 1 + k, c + 2 + k);
    Platform::Canvas::MeshShape shape;
    shape.kind = Platform::Canvas::MeshShapeKind::Glow;
    shape.centre = centre;
    shape.outer = radius;
    shape.colorA = Platform::Canvas::ToColor32(centreColor);
    shape.colorB = edge;
    shape.bounds = {centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius};
    mesh_->CoverWithShape(firstIndex, shape);
}

void AstrolabeMesh::Gem(Vector2 p, float size, Color c) {
    if (!Finite(p) || !Positive(size)) return;
    const Color& bronze = AstrolabeGraphic::Bronze;
    const Color& gold = AstrolabeGraphic::Gold;
    const Color& light = AstrolabeGraphic::Light;
    auto diamond = [&](float s, Vector2& top, Vector2& bottom, Vector2& left, Vector2& right) {
        top = {p.x, p.y + s};
        bottom = {p.x, p.y - s};
        left = {p.x - 0.78f * s, p.y};
        right = {p.x + 0.78f * s, p.y};
    };
    Vector2 top, bottom, left, right;
    diamond(size, top, bottom, left, right);
    // The two metal halves give their shared top and bottom corners the same colours, so the
    // shading meets without a seam along the middle.
    Tri(bottom, left, top, bronze, gold, light);
    Tri(top, right, bottom, light, gold, bronze);
    // Mixed 0.46 toward opaque black.
    const Color dark{c.r * 0.54f, c.g * 0.54f, c.b * 0.54f, c.a + (1.0f - c.a) * 0.46f};
    diamond(size * 0.66f, top, bottom, left, right);
    // The inner diamond comes after the metal one to lie on top of it. Here the halves differ on
    // purpose at the shared corners, white against c at the top and dark against c at the bottom,
    // which makes a visible facet edge.
    Tri(top, left, bottom, Color::White(), c, dark);
    Tri(top, right, bottom, c, dark, c);
}

void AstrolabeMesh::Star(Vector2 centre, float radius, Color color) {
    if (!Finite(centre) || !Positive(radius)) return;
    static constexpr std::array<Vector2, 4> directions{Vector2{1, 0}, Vector2{0, 1}, Vector2{-1, 0}, Vector2{0, -1}};
    for (const Vector2 d : directions) {
        // Each point's base passes through the centre and is 0.34 of the radius wide, so the four
        // triangles overlap in the middle and leave no hole.
        const Vector2 across = Vector2{-d.y, d.x} * (0.17f * radius);
        Tri(centre + across, centre + d * radius, centre - across, color, color, color);
    }
}

void AstrolabeMesh::Plate(Vector2 p, float w, float h, float cut, Color top, Color bottom, float inset) {
    if (!Finite(p) || !Positive(w) || !Positive(h)) return;
    // A NaN cut or inset counts as none.
    if (!(cut > 0.0f)) cut = 0.0f;
    if (!(inset > 0.0f)) inset = 0.0f;
    const float lower = p.y - h;
    // The blend runs from 0 at the lower edge to 1 at the upper edge of the outer plate. The inner
    // outline uses the same scale, so the gradient does not shift across the band.
    auto shade = [&](float y) { return Platform::Canvas::Lerp(bottom, top, (y - lower) / (2.0f * h)); };
    // Counter-clockwise from the left end of the bottom edge.
    auto octagon = [&](float hw, float hh, float c, std::array<Vector2, 8>& out) {
        // Keeping the cut below the smaller half extent leaves every straight edge some length.
        // Half extents 50 and 10 with a cut of 20 give 9.2.
        c = std::min(c, 0.92f * std::min(hw, hh));
        out = {Vector2{p.x - hw + c, p.y - hh}, Vector2{p.x + hw - c, p.y - hh}, Vector2{p.x + hw, p.y - hh + c},
               Vector2{p.x + hw, p.y + hh - c}, Vector2{p.x + hw - c, p.y + hh}, Vector2{p.x - hw + c, p.y + hh},
               Vector2{p.x - hw, p.y + hh - c}, Vector2{p.x - hw, p.y - hh + c}};
    };
    std::array<Vector2, 8> outer;
    octagon(w, h, cut, outer);
    if (inset <= 0.0f) {
        const uint32_t c = Vertex(p, shade(p.y));
        for (const Vector2 v : outer) Vertex(v, shade(v.y));
        // The modulo joins the last corner back to the first, since the eight corners are stored
        // without a repeat.
        for (uint32_t k = 0; k < 8; ++k) mesh_->AddTriangle(c, c + 1 + k, c + 1 + (k + 1) % 8);
        return;
    }
    std::array<Vector2, 8> inner;
    // Moving a 45 degree corner edge inward by the inset shortens its cut by about 0.586 of the
    // inset, so 0.58 keeps the band nearly even there: cut 10 and inset 5 leave 7.1. An inset
    // beyond a half extent stops at 0, and the band then fills the plate.
    octagon(std::max(0.0f, w - inset), std::max(0.0f, h - inset), std::max(0.0f, cut - 0.58f * inset), inner);
    const uint32_t first = mesh_->VertexCount();
    for (size_t k = 0; k < 8; ++k) {
        Vertex(outer[k], shade(outer[k].y));
        Vertex(inner[k], shade(inner[k].y));
    }
    for (uint32_t k = 0; k < 8; ++k) {
        // Vertices were added in outer, inner pairs, so corner k has its outer vertex at first +
        // 2k and its inner one right after.
        const uint32_t o0 = first + 2 * k, i0 = o0 + 1;
        const uint32_t o1 = first + 2 * ((k + 1) % 8), i1 = o1 + 1;
        mesh_->AddTriangle(o0, o1, i1);
        mesh_->AddTriangle(i1, i0, o0);
    }
}

AstrolabeMesh AstrolabeGraphic::Builder() {
    // drawing_ is set only while OnPopulateMesh runs Draw, so a helper called at any other time
    // throws instead of writing through a null pointer.
    if (!drawing_) throw Platform::InvalidOperationError("Drawn primitives are added only from Draw.");
    return AstrolabeMesh(*drawing_);
}

void AstrolabeGraphic::OnPopulateMesh(Platform::Canvas::Mesh& mesh) {
    mesh.Clear();
    const Platform::Rect rect = GetPixelAdjustedRect();
    // Written as a negated test so that a NaN size also stops here. The mesh has been cleared by
    // now, so a rectangle that is too small shows nothing rather than its old content.
    if (!(rect.width >= 1.0f && rect.height >= 1.0f)) return;
    drawing_ = &mesh;
    try {
        Draw(rect);
    } catch (...) {
        // The pointer is dropped on failure too; otherwise a later helper call would pass
        // Builder's check and write to the mesh outside a rebuild.
        drawing_ = nullptr;
        throw;
    }
    drawing_ = nullptr;
}

} // namespace Pelloran::UI
