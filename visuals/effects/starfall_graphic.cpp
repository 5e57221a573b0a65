/*
 * Draws a comet's tail or its impact burst as vertex-coloured triangles, without a texture. Draw
 * stores the mode and its three parameters, and OnPopulateMesh rebuilds the whole mesh from those
 * stored values, choosing DrawTail or DrawBurst. A burst can also run by itself: after one Draw
 * with impact set, AdvanceBurst moves the stored progress on and deactivates the node at 1. Ribbon
 * and Spark are the shared shapes, and both end in Triangle.
 */
#include "visuals/effects/starfall_graphic.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/canvas/ui_math.h"

namespace Pelloran::Visuals {

using Platform::Color;
using Platform::Vector2;
using Platform::Canvas::Mesh;

const Color StarfallGraphic::Gold = Color::FromBytes(0xFF, 0xCA, 0x5B);
const Color StarfallGraphic::Ice = Color::FromBytes(0xA3, 0xEF, 0xFF);
const Color StarfallGraphic::Cobalt = Color::FromBytes(0x43, 0x71, 0xEB);
const Color StarfallGraphic::Ember = Color::FromBytes(0xEF, 0x66, 0x22);
const Color StarfallGraphic::Pearl = Color::FromBytes(0xFF, 0xFA, 0xE0);

StarfallGraphic& StarfallGraphic::Create(const char* name, Platform::Canvas::Node& parent) {
    Platform::Canvas::Node& node = parent.CreateChild(name);
    Platform::Canvas::RectTransform& rect = node.Transform();
    // With both anchors on one point the size delta is the full size, and the centred pivot puts
    // the mesh origin in the middle, where the burst is drawn.
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({480, 480});
    StarfallGraphic& graphic = node.AddComponent<StarfallGraphic>();
    graphic.SetRaycastTarget(false);
    return graphic;
}

void StarfallGraphic::Draw(bool impact, float time, float variation, float scale) {
    // A resting comet is drawn with the same values every frame: no rebuild for those.
    if (drawn_ && impact == burst_ && time == progress_ && variation == phase_ && scale == intensity_) return;
    // Lets the first call through even when its values equal the initial ones. Draw does not
    // reactivate a node that AdvanceBurst switched off; the caller has to do that.
    drawn_ = true;
    burst_ = impact;
    progress_ = time;
    phase_ = variation;
    intensity_ = scale;
    SetVerticesDirty();
}

void StarfallGraphic::AdvanceBurst(float delta) {
    progress_ += delta;
    // The finishing step returns without marking the mesh dirty, because the node is no longer
    // shown.
    if (progress_ >= 1.0f) {
        GetNode().SetActive(false);
        return;
    }
    SetVerticesDirty();
}

void StarfallGraphic::OnPopulateMesh(Mesh& mesh) {
    mesh.Clear();
    if (burst_)
        DrawBurst(mesh, progress_, phase_, intensity_);
    else
        DrawTail(mesh, progress_, phase_, intensity_);
}

void StarfallGraphic::Triangle(Mesh& mesh, Vector2 a, Vector2 b, Vector2 c, Color ca, Color cb, Color cc) {
    // Corners are not shared between triangles, so each keeps its own colours; the other two
    // indices follow from the first.
    const uint32_t i = mesh.AddVertex(a, Platform::Canvas::ToColor32(ca));
    mesh.AddVertex(b, Platform::Canvas::ToColor32(cb));
    mesh.AddVertex(c, Platform::Canvas::ToColor32(cc));
    mesh.AddTriangle(i, i + 1, i + 2);
}

void StarfallGraphic::Ribbon(Mesh& mesh, float shift, float halfWidth, float start, float height, float bend,
                             Color baseTint, Color tipTint) {
    const float d = height - start;
    // The shoulder colour lies 38 % of the way from base to tip.
    const Color mid{baseTint.r + 0.38f * (tipTint.r - baseTint.r), baseTint.g + 0.38f * (tipTint.g - baseTint.g),
                    baseTint.b + 0.38f * (tipTint.b - baseTint.b), baseTint.a + 0.38f * (tipTint.a - baseTint.a)};
    const Vector2 A{shift, 0.4f * start};
    const Vector2 L{shift - halfWidth, start}, R{shift + halfWidth, start};
    const Vector2 M{shift + 0.24f * bend + 0.1f * halfWidth, start + 0.37f * d};
    // P and Q sit at 55 % and 58 % of the length and follow only part of the bend, so the ribbon
    // curves and narrows unevenly towards T. Below the base it fades to the clear point A.
    const Vector2 P{shift + 0.4f * bend - 0.42f * halfWidth, start + 0.55f * d};
    const Vector2 Q{shift + 0.48f * bend + 0.4f * halfWidth, start + 0.58f * d};
    const Vector2 T{shift + bend, height};
    const Color clear = WithAlpha(baseTint, 0.0f);
    Triangle(mesh, A, R, L, clear, baseTint, baseTint);
    Triangle(mesh, L, R, M, baseTint, baseTint, baseTint);
    Triangle(mesh, L, M, P, baseTint, baseTint, mid);
    Triangle(mesh, M, R, Q, baseTint, baseTint, mid);
    Triangle(mesh, P, M, T, mid, baseTint, tipTint);
    Triangle(mesh, M, Q, T, baseTint, mid, tipTint);
}

void StarfallGraphic::Spark(Mesh& mesh, Vector2 center, float x, float y, Color tint) {
    const Vector2 arms[4] = {{0, y}, {x, 0}, {0, -y}, {-x, 0}};
    for (int k = 0; k < 4; ++k) {
        const Vector2 first = arms[k], second = arms[(k + 1) % 4];
        // The midpoint between two arm tips would be at 0.5; 0.22 pulls the corner inward and
        // makes the sides concave. Arms of 10 give a corner at (2.2, 2.2).
        const Vector2 inner = center + (first + second) * 0.22f;
        Triangle(mesh, center, center + first, inner, tint, tint, tint);
        Triangle(mesh, center, inner, center + second, tint, tint, tint);
    }
}

void StarfallGraphic::DrawTail(Mesh& mesh, float progress, float phase, float intensity) {
    const float a = std::sin(10.0f * progress + phase);
    // Only the length uses the clamped value: it grows from 102 to 173, give or take 6 for the
    // sway. Sway and sparks keep moving beyond progress 1.
    const float t = std::clamp(progress, 0.0f, 1.0f);
    const float s = intensity;
    const float w = 16.0f * s;
    const float h = 102.0f + 71.0f * t + 6.0f * a;
    Ribbon(mesh, 0, w, 32 * s, h, 6 + 8 * a, WithAlpha(Ember, 0.63f), WithAlpha(Gold, 0.06f));
    Ribbon(mesh, 2, 0.52f * w, 37 * s, 0.94f * h, 7 + 7 * a, WithAlpha(Gold, 0.85f), WithAlpha(Pearl, 0.12f));
    Ribbon(mesh, -0.9f * w, 0.2f * w, 29 * s, 0.82f * h, 5 * a - 14, WithAlpha(Ice, 0.79f), WithAlpha(Cobalt, 0.12f));
    Ribbon(mesh, w, 0.12f * w, 35 * s, 0.69f * h, 11 - 5 * a, WithAlpha(Gold, 0.71f), WithAlpha(Ember, 0.09f));
    for (int i = 0; i < 5; ++i) {
        const float fi = static_cast<float>(i);
        const float raw = 0.21f * fi + 0.92f * progress + 0.12f * phase;
        // Keeps the fractional part, so each spark climbs and starts over: i = 2 at progress 1 and
        // phase 0 gives 1.34, hence 0.34. Its size and alpha g are 0 at both ends, which hides the
        // jump.
        const float e = std::clamp(raw - std::floor(raw), 0.0f, 1.0f);
        const float g = std::sin(std::numbers::pi_v<float> * e);
        float x = w * (1.7f - 0.48f * e) + 6.0f * std::sin(4.0f * e + fi);
        if (i % 2 == 0) x = -x;
        const Vector2 at{x, h * e + 24.0f};
        if (i % 2 == 0)
            Spark(mesh, at, 4 * g, 5 * g, WithAlpha(Ice, g));
        else
            Spark(mesh, at, 3 * g, 9 * g, WithAlpha(Gold, g));
    }
}

void StarfallGraphic::DrawBurst(Mesh& mesh, float progress, float phase, float intensity) {
    const float a = 1.0f - progress;
    // Fast at first, then slowing: progress 0.5 gives 0.75.
    const float q = 1.0f - a * a;
    const float s = intensity;
    for (int i = 0; i < 9; ++i) {
        const float theta = 40.0f * static_cast<float>(i) * std::numbers::pi_v<float> / 180.0f + 0.18f * phase;
        const Vector2 u{std::cos(theta), std::sin(theta)};
        const Vector2 v{-u.y, u.x};
        const bool even = i % 2 == 0;
        const float length = even ? 69.0f : 49.0f;
        const float factor = even ? 9.0f : 6.0f;
        const Color X = even ? Gold : Ice, Y = even ? Ember : Cobalt;
        const float R = (28.0f * q + length) * s;
        const float o = a * factor * s;
        // The inner end chases the tip, so the shard shortens as it flies. At progress 0.5 and
        // scale 1 an even shard has R = 90 and r = 54.
        const float r = 0.8f * q * R;
        const Vector2 B = u * (r + 4.0f);
        const Vector2 S = B + u * (0.28f * (R - r));
        const Vector2 T = u * R;
        Triangle(mesh, B, S - v * o, T, WithAlpha(Pearl, a), WithAlpha(X, a), WithAlpha(X, 0.09f * a));
        Triangle(mesh, B, T, S + v * o, WithAlpha(X, a), WithAlpha(X, 0.12f * a), WithAlpha(Y, a));
    }
    // The central flash is gone by progress 0.42, well before the shards have faded.
    const float f = std::min(1.0f - 2.4f * progress, 1.0f);
    if (f > 0.0f) {
        Spark(mesh, {0, 0}, 47 * f * s, 52 * f * s, WithAlpha(Ice, f));
        Spark(mesh, {0, 0}, 23 * f * s, 36 * f * s, WithAlpha(Pearl, f));
    }
}

} // namespace Pelloran::Visuals
