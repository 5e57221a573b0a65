/*
 * Computes a soft shape as a grid of vertices whose alpha falls to zero along the outer edges,
 * which hides the hard outline. OnPopulateMesh empties the mesh, checks the rectangle and passes
 * it to the beam or the radial builder. Both builders add their vertices column by column, Rows to
 * a column, and ConnectGrid then joins them purely by index, so the order in which they are added
 * must not change.
 */
#include "visuals/effects/combat_soft_graphic.h"

#include <algorithm>
#include <cmath>

#include "platform/base/numbers.h"

namespace Pelloran::Visuals {

using Platform::Color;
using Platform::Rect;
using Platform::Canvas::Mesh;
using Platform::Numbers::DoublePi;

namespace {

void AddSoftVertex(Mesh& mesh, double x, double y, const Color& tint, double factor) {
    const Color c{tint.r, tint.g, tint.b, static_cast<float>(tint.a * factor)};
    mesh.AddVertex({static_cast<float>(x), static_cast<float>(y)}, Platform::Canvas::ToColor32(c));
}

} // namespace

CombatSoftGraphic& CombatSoftGraphic::Create(std::string name, Platform::Canvas::Node& parent, Shape geometry,
                                             Color tint) {
    Platform::Canvas::Node& node = parent.CreateChild(std::move(name));
    CombatSoftGraphic& graphic = node.AddComponent<CombatSoftGraphic>(geometry);
    graphic.SetColor(tint);
    graphic.SetRaycastTarget(false);
    return graphic;
}

void CombatSoftGraphic::OnPopulateMesh(Mesh& mesh) {
    mesh.Clear();
    const Rect rect = GetPixelAdjustedRect();
    // Written as negated tests so that a NaN size is rejected too; the mesh then stays empty.
    if (!(rect.width > 0.0f) || !(rect.height > 0.0f)) return;
    if (shape_ == Shape::Beam)
        BuildBeam(mesh, rect, GetColor());
    else
        BuildRadial(mesh, rect, GetColor(), shape_);
}

void CombatSoftGraphic::BuildBeam(Mesh& mesh, const Rect& rect, Color tint) {
    const double x = rect.x, y = rect.y, w = rect.width, h = rect.height;
    for (int i = 0; i <= BeamColumns; ++i) {
        const double t = static_cast<double>(i) / BeamColumns;
        // Pinches to a point at both ends.
        const double d = std::pow(std::max(0.0, std::sin(DoublePi * t)), 0.7);
        for (int j = 0; j < Rows; ++j) {
            const double px = x + w * t;
            const double py = y + h / 2 + d * h * (j / 4.0 - 0.5);
            const bool inside = i > 0 && i < BeamColumns && j > 0 && j < Rows - 1;
            // In the middle column d is 1, so row 2 keeps the full tint alpha and rows 1 and 3 get
            // sin(pi/4)^1.8, about 0.54. The floor at zero keeps pow from giving NaN on a negative
            // base.
            const double f = inside ? d * std::pow(std::max(0.0, std::sin(DoublePi * j / 4.0)), 1.8) : 0.0;
            AddSoftVertex(mesh, px, py, tint, f);
        }
    }
    ConnectGrid(mesh, BeamColumns);
}

void CombatSoftGraphic::BuildRadial(Mesh& mesh, const Rect& rect, Color tint, Shape shape) {
    const double x = rect.x, y = rect.y, w = rect.width, h = rect.height;
    const bool arc = shape == Shape::Arc;
    for (int i = 0; i <= RadialSpokes; ++i) {
        const double u = static_cast<double>(i) / RadialSpokes;
        // The arc runs from -0.35 to about 4.87 radians and leaves a gap. The closed shapes turn
        // fully, so their last spoke lands on the first with vertices of its own and ConnectGrid
        // needs no wrap-around.
        const double theta = arc ? 5.2194686 * u - 0.35 : 2.0 * DoublePi * u;
        const double c = arc ? std::pow(std::max(0.0, std::sin(DoublePi * u)), 0.7) : 1.0;
        const double cosT = std::cos(theta), sinT = std::sin(theta);
        for (int j = 0; j < Rows; ++j) {
            const double r = j / 4.0;
            double rho = 0.0, f = 0.0;
            if (shape == Shape::Glow) {
                // Row 0 puts every spoke's vertex at the centre; halfway out the alpha is 0.5^2.6,
                // about 0.165.
                rho = r;
                f = std::pow(1.0 - r, 2.6);
            } else {
                // The band covers the outer fifth of the radius: row 2 sits at 0.9 with the
                // highest alpha, rows 0 and 4 are clear.
                rho = 0.8 + 0.2 * r;
                const bool edge = j == 0 || j == Rows - 1 || (arc && (i == 0 || i == RadialSpokes));
                f = edge ? 0.0 : c * std::sin(DoublePi * r);
            }
            AddSoftVertex(mesh, x + w / 2 + (w / 2) * cosT * rho, y + h / 2 + (h / 2) * sinT * rho, tint, f);
        }
    }
    ConnectGrid(mesh, RadialSpokes);
}

void CombatSoftGraphic::ConnectGrid(Mesh& mesh, int columns) {
    // Column 2, row 3 is vertex 2 * 5 + 3 = 13.
    const auto v = [](int i, int j) { return static_cast<uint32_t>(i * Rows + j); };
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < Rows - 1; ++j) {
            mesh.AddTriangle(v(i, j), v(i, j + 1), v(i + 1, j + 1));
            mesh.AddTriangle(v(i, j), v(i + 1, j + 1), v(i + 1, j));
        }
    }
}

} // namespace Pelloran::Visuals
