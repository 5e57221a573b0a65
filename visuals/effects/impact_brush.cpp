/*
 * Keeps a small pool of short-lived hit strokes and draws them together as one mesh. Confirm adds,
 * upgrades, replaces or ignores a hit, Advance ages the strokes and drops finished ones, and both
 * mark the mesh for OnPopulateMesh to rebuild. Live strokes fill the first count_ slots of the
 * array in no fixed order, and the methods depend on that packing.
 */
#include "visuals/effects/impact_brush.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/ui_math.h"

namespace Pelloran::Visuals {

using Platform::Color;
using Platform::Vector2;
using namespace Platform::Canvas;

namespace {

// Blends by the fraction n, not by a fixed step. The resulting alpha has no effect on the mesh, as
// Add sets its own.
Color MoveTowards(Color c, Color x, float n) {
    return {c.r + (x.r - c.r) * n, c.g + (x.g - c.g) * n, c.b + (x.b - c.b) * n, c.a + (x.a - c.a) * n};
}

uint32_t Add(Mesh& mesh, Vector2 p, Color rgb, float alpha) {
    return mesh.AddVertex(p, ToColor32({rgb.r, rgb.g, rgb.b, alpha}));
}

} // namespace

ImpactBrush& ImpactBrush::Create(Node& parent) {
    Node& node = parent.CreateChild("StarContact");
    node.Transform().Stretch();
    ImpactBrush& brush = node.AddComponent<ImpactBrush>();
    brush.SetRaycastTarget(false);
    return brush;
}

// Lowering the budget does not remove live strokes; they run out, and new ones wait until the
// count is below it.
void ImpactBrush::SetBudget(int32_t budget) { budget_ = std::clamp(budget, 0, MaxStrokes); }

void ImpactBrush::Fill(Stroke& s, Vector2 p, Vector2 travel, Color impactColor, const ProjectileVisualProfile& style,
                       int32_t stars, bool critical) const {
    const float sq = travel.x * travel.x + travel.y * travel.y;
    // A missing, tiny or non-finite travel gives no direction, so the stroke points up.
    s.Direction = std::isfinite(sq) && sq > 0.001f ? travel * (1.0f / std::sqrt(sq)) : Vector2{0, 1};
    s.Origin = p;
    s.Body = impactColor;
    s.Age = 0.0f;
    s.Critical = critical;
    s.Inward = style.InwardImpact();
    // Four stars give a span of 47, or 74 on a critical hit.
    s.Span = static_cast<float>(stars) * 1.75f + (critical ? 67.0f : 40.0f);
    s.Duration = critical ? 0.26f : 0.165f;
    s.Facets = (style.Shape() == ProjectileShape::Diamond || style.Shape() == ProjectileShape::Shard) ? 3
               : style.Jitter()                                                                       ? 4
                                                                                                      : 2;
    const Color edge = critical ? Color{1, 0.86f, 0.46f, 1} : style.Accent();
    s.Edge = MoveTowards(impactColor, edge, 0.62f);
}

void ImpactBrush::Confirm(Vector2 p, Vector2 travel, Color impactColor, const ProjectileVisualProfile& style,
                          int32_t stars, bool critical) {
    // A hit point that is not a number would draw nothing but garbage.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    for (int32_t i = 0; i < count_; ++i) {
        Stroke& s = strokes_[static_cast<size_t>(i)];
        const Vector2 d = s.Origin - p;
        // Merges hits within 24 units (576 is 24 squared) of a stroke no older than 0.055 s.
        if (s.Age > 0.055f || d.x * d.x + d.y * d.y > 576.0f) continue;
        // Near-simultaneous hits on one spot make one stroke; only a critical one upgrades it.
        if (s.Critical || !critical) return;
        Fill(s, p, travel, impactColor, style, stars, critical);
        SetVerticesDirty();
        return;
    }
    if (count_ < budget_) {
        Fill(strokes_[static_cast<size_t>(count_++)], p, travel, impactColor, style, stars, critical);
        SetVerticesDirty();
        return;
    }
    // When full, a plain hit is dropped. A critical one takes the oldest plain stroke, or is
    // dropped too if there is none.
    if (!critical) return;
    int32_t oldest = -1;
    for (int32_t i = 0; i < count_; ++i) {
        const Stroke& s = strokes_[static_cast<size_t>(i)];
        if (!s.Critical && (oldest < 0 || s.Age > strokes_[static_cast<size_t>(oldest)].Age)) oldest = i;
    }
    if (oldest < 0) return;
    Fill(strokes_[static_cast<size_t>(oldest)], p, travel, impactColor, style, stars, critical);
    SetVerticesDirty();
}

void ImpactBrush::Advance(float dt) {
    if (count_ == 0) return;
    for (int32_t i = count_ - 1; i >= 0; --i) {
        Stroke& s = strokes_[static_cast<size_t>(i)];
        s.Age += dt;
        // The last stroke fills the gap. Walking backwards means it has already been aged, so none
        // is skipped or aged twice.
        if (s.Age >= s.Duration) strokes_[static_cast<size_t>(i)] = strokes_[static_cast<size_t>(--count_)];
    }
    SetVerticesDirty();
}

void ImpactBrush::StrokeTip(Mesh& mesh, Vector2 p, Vector2 d, float length, float width, Color body, Color edge,
                            float alpha) {
    // Builds a kite from four triangles around a bright centre a quarter of the way along. The far
    // tip is almost transparent, so the stroke tapers out. The length of d scales both dimensions.
    const Vector2 m = p + d * (length * 0.25f);
    const Vector2 q = Vector2{-d.y, d.x} * width;
    const uint32_t i0 = Add(mesh, p, edge, alpha);
    Add(mesh, m + q, body, alpha * 0.9f);
    Add(mesh, p + d * length, edge, alpha * 0.06f);
    Add(mesh, m - q, edge, alpha);
    Add(mesh, m, MoveTowards(edge, Color::White(), 0.84f), alpha);
    mesh.AddTriangle(i0, i0 + 1, i0 + 4);
    mesh.AddTriangle(i0 + 1, i0 + 2, i0 + 4);
    mesh.AddTriangle(i0 + 2, i0 + 3, i0 + 4);
    mesh.AddTriangle(i0 + 3, i0, i0 + 4);
}

void ImpactBrush::OnPopulateMesh(Mesh& mesh) {
    mesh.Clear();
    for (int32_t i = 0; i < count_; ++i) {
        const Stroke& s = strokes_[static_cast<size_t>(i)];
        const float c = s.Duration > 0.0f ? std::clamp(s.Age / s.Duration, 0.0f, 1.0f) : 1.0f;
        const float o = 1.0f - c;
        // Outward strokes travel from 0.13 to 0.79 of the span, quickly at first; inward ones run
        // the same path in reverse.
        const float reach = (s.Inward ? o * o : 1.0f - o * o) * 0.66f + 0.13f;
        const float alpha = o * (s.Critical ? 1.0f : 0.84f);
        const Vector2 d = s.Direction;
        for (const float side : {-1.0f, 1.0f}) {
            for (int32_t j = 0; j < s.Facets; ++j) {
                // Facets fan out on both sides of the travel direction at 0.46, 0.99, 1.52 and
                // 2.05 radians, each shorter and closer in than the one before.
                const float a = 0.46f + 0.53f * static_cast<float>(j);
                const float falloff = 1.0f - 0.148f * static_cast<float>(j);
                const float ca = std::cos(a), sa = std::sin(a);
                const Vector2 r{d.x * ca + side * d.y * sa, d.y * ca - side * d.x * sa};
                const Vector2 tip = s.Origin + r * (reach * s.Span * falloff);
                // Inward tips are flipped to point back towards the hit.
                const Vector2 t = s.Inward ? (r - d * 0.4f) * -1.0f : r + d * 0.16f;
                StrokeTip(mesh, tip, t, o * s.Span * falloff * 0.61f, o * (s.Critical ? 7.0f : 5.0f), s.Body, s.Edge,
                          alpha);
            }
        }
        if (!s.Critical) continue;
        // Critical hits add a four-armed flash, longest across the travel direction, which is gone
        // after about 60% of the duration.
        const float f = std::max(0.0f, 1.0f - 1.67f * c);
        for (const float k : {-1.0f, 1.0f}) {
            StrokeTip(mesh, s.Origin, Vector2{d.y, -d.x} * k, s.Span * (1.13f - 0.37f * f), 9.0f * f, s.Edge,
                      Color::White(), f);
            StrokeTip(mesh, s.Origin, d * k, s.Span * 0.62f, 7.0f * f, s.Body, s.Edge, f);
        }
    }
}

} // namespace Pelloran::Visuals
