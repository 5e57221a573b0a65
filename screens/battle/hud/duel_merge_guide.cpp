/*
 * Draws the three merge-drag marks as vector shapes scaled to the cell. Show stores the mark and
 * requests new vertices, and Draw later picks the shapes from that stored mark. Shapes are layered
 * by call order, dark backing first and bright detail last, so reordering the calls would hide the
 * detail.
 */
#include "screens/battle/hud/duel_merge_guide.h"

#include <algorithm>
#include <cmath>

namespace Pelloran::Screens::Battle {

using Platform::Color;
using Platform::Vector2;

const Color DuelMergeGuide::Jade = Color::FromBytes(83, 255, 212, 255);
const Color DuelMergeGuide::Deep = Color::FromBytes(0, 48, 60, 225);

namespace {

// Fading multiplies a colour's alpha, so Deep keeps its own translucency under a fade.
constexpr Color Faded(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }
constexpr float DegreesToRadians = 0.017453292519943295f;

} // namespace

DuelMergeGuide& DuelMergeGuide::Create(Platform::Canvas::Node& parent) {
    Platform::Canvas::Node& node = parent.CreateChild("DuelMergeGuide");
    node.Transform().Stretch();
    DuelMergeGuide& guide = node.AddComponent<DuelMergeGuide>();
    guide.SetRaycastTarget(false);
    return guide;
}

void DuelMergeGuide::Show(Mark value) {
    if (mark != value) {
        mark = value;
        SetVerticesDirty();
    }
    Platform::Canvas::Node& node = GetNode();
    if (!node.ActiveSelf()) node.SetActive(true);
    node.SetAsLastSibling();
}

void DuelMergeGuide::Hide() { GetNode().SetActive(false); }

void DuelMergeGuide::Draw(const Platform::Rect& r) {
    const Vector2 c{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    // Half the shorter side, so the mark stays round in an oblong cell: 120 by 100 gives R = 50.
    // Every size below is a fraction of R.
    const float R = 0.5f * std::min(r.width, r.height);
    if (mark == Mark::Origin) {
        Glow(c, 0.84f * R, Faded(Deep, 0.66f), Faded(Deep, 0.15f));
        Ring(c, 0.76f * R, 0.042f * R, Faded(Jade, 0.55f), 32);
        Star(c, 0.24f * R, Faded(Light, 0.65f));
        return;
    }
    const bool focus = mark == Mark::Focus;
    const float radius = (focus ? 0.92f : 0.86f) * R;
    // The dark ring is thicker than the bright one drawn over it at the same radius (6.3 against
    // 3.85 at R = 50), so its surplus shows as an outline.
    Ring(c, radius, 0.126f * R, Deep, 40);
    Ring(c, radius, 0.077f * R, focus ? Light : Jade, 40);
    Ring(c, radius - 0.07f * R, 0.025f * R, focus ? Jade : Gold, 40);
    if (focus) {
        Brackets(c, R);
        return;
    }
    for (const float degrees : {45.0f, 135.0f, 225.0f, 315.0f})
        Gem(c + Axis(degrees * DegreesToRadians) * radius, 0.115f * R, Light);
}

void DuelMergeGuide::Brackets(Vector2 c, float R) {
    for (const float sy : {-1.0f, 1.0f}) {
        for (const float sx : {-1.0f, 1.0f}) {
            // The signs sx and sy pick the corner, and subtracting along them turns both arms
            // inward. At R = 50 a corner lies 44.5 from the centre on each axis and its arms are
            // 17 long.
            const Vector2 corner = c + Vector2{sx * 0.89f * R, sy * 0.89f * R};
            const Vector2 across = corner - Vector2{sx * 0.34f * R, 0.0f};
            const Vector2 down = corner - Vector2{0.0f, sy * 0.34f * R};
            Line(corner, across, 0.15f * R, Deep);
            Line(corner, down, 0.15f * R, Deep);
            Line(corner, across, 0.083f * R, Jade);
            Line(corner, down, 0.083f * R, Jade);
            Gem(corner, 0.113f * R, Light);
        }
    }
    const Vector2 base = c - Vector2{0.0f, 0.96f * R};
    const float half = 0.22f * R;
    Tri(base - Vector2{half, 0}, base + Vector2{half, 0}, base + Vector2{0, 0.22f * R}, Deep, Deep, Deep);
    // The bright triangle shares the dark one's base line but is narrower and lower, leaving a
    // dark edge along both slanted sides.
    const float inner = 0.74f * half;
    Tri(base - Vector2{inner, 0}, base + Vector2{inner, 0}, base + Vector2{0, 0.8f * 0.22f * R}, Gold, Gold, Light);
}

} // namespace Pelloran::Screens::Battle
