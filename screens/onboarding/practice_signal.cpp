/*
 * Draws an animated pointer over one or two target nodes: pulsing corner brackets with a chevron
 * for one, two rings joined by moving dashes and a gliding arrowhead for a pair. Target sets what
 * to point at and restarts the clock. LateUpdate then advances time_ at a limited rate and marks
 * the mesh dirty, and Draw measures the targets afresh and picks the shape. Either target can
 * vanish between frames, so both are looked up again on each draw.
 */
#include "screens/onboarding/practice_signal.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "ui/kit/ui_motion_policy.h"

namespace Pelloran::Screens::Onboarding {

using Platform::Color;
using Platform::Rect;
using Platform::Vector2;

namespace {

float Frac(float v) { return v - std::floor(v); }

Color Blend(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Vector2 Scaled(Vector2 v, float k) { return {v.x * k, v.y * k}; }

} // namespace

PracticeSignal& PracticeSignal::AddTo(Platform::Canvas::Node& parent) {
    Platform::Canvas::Node& box = parent.CreateChild("PracticeSignal");
    box.Transform().Stretch();
    PracticeSignal& signal = box.AddComponent<PracticeSignal>();
    // The pointer stretches over its whole parent, so it must let taps through to the targets
    // beneath it.
    signal.SetRaycastTarget(false);
    return signal;
}

void PracticeSignal::Awake() { ReceiveUpdates(false, true); }

float PracticeSignal::Now() const { return GetScene().GetEngine().UnscaledTime(); }

// A second target is dropped when there is no first. Setting next_ to the current time lets the
// next LateUpdate redraw without waiting out an old interval.
void PracticeSignal::Target(Platform::Canvas::Node* first, Platform::Canvas::Node* second, bool chosen) {
    first_ = first;
    second_ = first ? second : nullptr;
    choose_ = chosen;
    start_ = next_ = Now();
    time_ = 0;
    SetVerticesDirty();
}

void PracticeSignal::LateUpdate(float) {
    if (!first_.Get()) {
        // A target destroyed under the pointer takes the pointer with it.
        if (GetMesh().VertexCount() > 0) SetVerticesDirty();
        return;
    }
    const float now = Now();
    if (now < next_) return;
    // Reduced effects freeze the animation at time 0 but keep redrawing, so the pointer still
    // follows a target that moves.
    const bool still = UI::UiMotionPolicy::ReducedEffects();
    next_ = now + (still ? ReducedStep : Step);
    time_ = still ? 0.0f : now - start_;
    SetVerticesDirty();
}

// Gives the target's axis-aligned box in this node's own space. False means nothing should be
// drawn: the target is null, inactive, cannot be projected, or is under one unit wide or high.
bool PracticeSignal::Bounds(const Platform::Canvas::Node* target, Rect& bounds) {
    if (!target || !target->ActiveInHierarchy()) return false;
    const auto world = target->Transform().GetWorldCorners();
    Vector2 lo{0, 0}, hi{0, 0};
    for (size_t i = 0; i < world.size(); ++i) {
        if (!Transform().InverseTransformPoint(world[i], corners_[i])) return false;
        const Vector2 p = corners_[i];
        // The first corner seeds both extremes; otherwise the zero start values would stretch the
        // box to the origin.
        lo = i == 0 ? p : Vector2{std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = i == 0 ? p : Vector2{std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    bounds = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    return bounds.width >= 1 && bounds.height >= 1;
}

// The wider dark line goes first so that it shows as an outline around the coloured one.
void PracticeSignal::Trace(Vector2 a, Vector2 b, float width, Color color) {
    Line(a, b, width * 2.4f, Fade(ShadowInk, 0.92f));
    Line(a, b, width, color);
}

void PracticeSignal::Draw(const Rect& rect) {
    Rect first;
    if (!Bounds(first_.Get(), first)) return;
    const float s = rect.width / 1080.0f;
    Rect second;
    // A second target that exists but has no usable bounds draws nothing, rather than falling back
    // to the single pointer.
    if (second_.Get()) {
        if (Bounds(second_.Get(), second)) DrawPair(first, second, s);
        return;
    }
    DrawSingle(rect, first, s);
}

void PracticeSignal::DrawPair(const Rect& first, const Rect& second, float s) {
    const Vector2 c1 = first.center(), c2 = second.center();
    const Vector2 span = c2 - c1;
    const float distance = std::sqrt(span.x * span.x + span.y * span.y);
    // Two targets on one spot still get a track, pointing up the screen.
    const Vector2 d = distance > 1e-4f ? Scaled(span, 1.0f / distance) : Vector2{0, 1};
    const float radius = 0.47f * std::min(first.width, first.height);

    Ring(c1, radius, 6 * s, Fade(ShadowInk, 0.8f), 72);
    Ring(c1, radius, 3 * s, choose_ ? Mint : Light, 72);
    Ring(c2, radius, 5 * s, Fade(ShadowInk, 0.8f), 72);
    Ring(c2, radius, 3 * s, Light, 72);

    const Vector2 a = c1 + Scaled(d, radius / 2), b = c2 - Scaled(d, radius / 2);
    const Vector2 track = b - a;
    const float length = std::sqrt(track.x * track.x + track.y * track.y);
    // At s = 1 a track of 260 gives 10 dashes; a track of 40 would give 1 and is raised to 3.
    const int dashes = std::max(3, static_cast<int>(std::floor(length / (26 * s))));
    const float shift = Frac(1.9f * time_);
    for (int i = 0; i < dashes; ++i) {
        const Vector2 from = a + Scaled(track, (shift + static_cast<float>(i)) / static_cast<float>(dashes));
        Trace(from, from + Scaled(d, 10 * s), 3 * s, i % 2 == 0 ? Mint : Light);
    }

    // The glider eases between 0.34 and 0.96 of the track. The 0.36 offset sets its frozen pose:
    // at time 0 eased is about 0.295, which puts it about 52% of the way along.
    const float u = Frac(0.77f * time_ + 0.36f);
    const float eased = 3 * u * u - 2 * u * u * u;
    const Vector2 glider = a + Scaled(track, 0.34f + 0.62f * eased);
    Glow(glider, 23 * s, Fade(Gold, 0.86f), Fade(Gold, 0));
    const Vector2 across{-d.y, d.x};
    const Vector2 back = glider - Scaled(d, 18 * s);
    Trace(back + Scaled(across, 14 * s), glider, 6 * s, Light);
    Trace(back - Scaled(across, 14 * s), glider, 6 * s, Light);
}

void PracticeSignal::DrawSingle(const Rect& rect, const Rect& target, float s) {
    // p swings between 0 and 1 and is 1 at time 0, so the frozen pose has the Light tint, the
    // deepest inset and the widest gap.
    const float p = 0.5f + 0.5f * std::cos(4.7f * time_);
    const Color tint = Blend(Gold, Light, p);
    const float inset = (2 + 4 * p) * s;
    const float left = target.xMin() + inset, right = target.xMax() - inset;
    const float bottom = target.yMin() + inset, top = target.yMax() - inset;
    for (const float x : {left, right})
        for (const float y : {bottom, top}) {
            const float inwardX = x == left ? 1.0f : -1.0f, inwardY = y == bottom ? 1.0f : -1.0f;
            Trace({x, y}, {x + inwardX * 29 * s, y}, 4 * s, tint);
            Trace({x, y}, {x, y + inwardY * 24 * s}, 4 * s, tint);
        }

    // Above the target unless it sits too close to the top to leave the chevron room.
    const bool above = rect.yMax() - target.yMax() >= 48 * s;
    const float away = above ? 1.0f : -1.0f;
    // The gap peaks at 24 and the chevron's arms add 18, so its 42 units fit the 48 tested above.
    const float gap = (12 + 12 * p) * s;
    const Vector2 tip{target.center().x, above ? target.yMax() + gap : target.yMin() - gap};
    Trace({tip.x - 18 * s, tip.y + away * 18 * s}, tip, 7 * s, tint);
    Trace({tip.x + 18 * s, tip.y + away * 18 * s}, tip, 7 * s, tint);
}

} // namespace Pelloran::Screens::Onboarding
