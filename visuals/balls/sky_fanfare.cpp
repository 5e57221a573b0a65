/*
 * Plays a mirrored particle show that is computed afresh from the clock, with no stored particles.
 * Play creates the graphic and stamps its start time; Update turns elapsed time into step_, from 0
 * to 1 over a pass, and requests a rebuild at a limited rate. Draw derives every position, size
 * and colour from step_ and the particle's index, so a skipped frame loses nothing. A step_ of 1
 * means an empty mesh, which is how a looping fanfare rests.
 */
#include "visuals/balls/sky_fanfare.h"

#include <algorithm>
#include <cmath>

#include "core/bridges/mobile_cadence.h"
#include "platform/base/numbers.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_motion_policy.h"
#include "visuals/balls/sky_style.h"

namespace Pelloran::Visuals {

using Platform::Color;
using Platform::Vector2;
using Platform::Numbers::Clamp01;
using Platform::Numbers::Pi;

namespace {

bool Economy() { return Core::Bridges::MobileCadence::Level() >= 1; }

Color Toward(Color from, Color to, float t, float alpha) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t, alpha};
}

} // namespace

void SkyFanfare::Awake() { ReceiveUpdates(true, false); }

float SkyFanfare::Now() const { return GetScene().GetEngine().UnscaledTime(); }

// Returns null when nothing is to be played, so callers must test the result before using it.
SkyFanfare* SkyFanfare::Play(Platform::Canvas::Node& overlay, int32_t item, bool loop) {
    if (item < 1 || item > 5 || UI::UiMotionPolicy::ReducedEffects()) return nullptr;
    Platform::Canvas::Node& node = UI::UiFactory::Rect(ObjectName, overlay, {0, 0}, {1, 1});
    SkyFanfare& fanfare = node.AddComponent<SkyFanfare>();
    fanfare.SetRaycastTarget(false);
    fanfare.style_ = item;
    fanfare.repeat_ = loop;
    fanfare.started_ = fanfare.Now();
    // Setting the next rebuild time to the start lets the first Update through without waiting an
    // interval.
    fanfare.next_ = fanfare.started_;
    // The field starts at 1, which draws nothing, so it has to be reset before the first mesh is
    // built.
    fanfare.step_ = 0.0f;
    fanfare.SetVerticesDirty();
    return &fanfare;
}

void SkyFanfare::Update(float unscaledDeltaTime) {
    UI::AstrolabeGraphic::Update(unscaledDeltaTime);
    const float now = Now();
    if (now < next_) return;
    // The interval counts from the current time and not from the previous deadline, so a long
    // frame is not followed by a burst of catch-up rebuilds.
    next_ = now + (Economy() ? EconomyInterval : FullInterval);
    float t = now - started_;
    // A loop started at 10 s and seen at 13 s has t = 3, wrapped to 0.65, which gives a step of
    // about 0.36.
    if (repeat_) t = std::fmod(t, Period);
    if (t <= Pass) {
        step_ = std::max(t, 0.0f) / Pass;
        SetVerticesDirty();
        return;
    }
    if (!repeat_) {
        // A single fanfare only deactivates its node when the pass is over; the node is not
        // destroyed here.
        GetNode().SetActive(false);
    } else if (step_ < 1.0f) {
        // One last rebuild at step 1 clears the mesh for the rest. The test above keeps later
        // updates in the same rest from rebuilding it again.
        step_ = 1.0f;
        SetVerticesDirty();
    }
}

void SkyFanfare::Draw(const Platform::Rect& rect) {
    if (!(step_ < 1.0f)) return;
    const int32_t count = Economy() ? 8 : 15;
    const Color tint = SkyStyle::Tint(style_);
    const Color pearl = SkyStyle::Pearl(style_);
    for (const float s : {-1.0f, 1.0f}) {
        if (style_ == 5) Comet(rect, s);
        for (int32_t i = 0; i < count; ++i) Particle(rect, s, i, count, tint, pearl);
    }
}

// The golden-wake comet sweeping in from each edge along a shallow arc.
void SkyFanfare::Comet(const Platform::Rect& rect, float s) {
    const float w = rect.width;
    const float h = rect.height;
    const float m = std::min(w, h);
    const float centre = rect.x + w * 0.5f;
    const float top = rect.y + h;
    // Eases out, so the head is already at 0.75 of its path when half the pass is gone.
    const float e = 1.0f - (1.0f - step_) * (1.0f - step_);
    const float glow = std::sin(Pi * step_);
    auto at = [&](float u) {
        // The path starts 0.455 w from the centre and ends 0.055 w from it. It begins 0.22 h below
        // the top, climbs to 0.044 h below it near u = 0.63, then sinks to about 0.11 h.
        return Vector2{centre + s * w * (0.455f - 0.4f * u), top - h * (0.22f + 0.176f * std::sin(-2.49f * u))};
    };
    constexpr int32_t Segments = 22;
    // The brightest segment is drawn last so the head's end sits on top.
    for (int32_t k = Segments - 1; k >= 0; --k) {
        // The tail always reaches back to the start of the path, so its segments lengthen as e
        // grows. Width and opacity both fall with k, thinning it toward the edge.
        const float from = e * (1.0f - static_cast<float>(k) / Segments);
        const float to = e * (1.0f - static_cast<float>(k + 1) / Segments);
        const float b = glow * (1.0f - static_cast<float>(k) / Segments);
        const Vector2 a = at(from);
        const Vector2 z = at(to);
        Line(a, z, 0.022f * m * b, Fade(Bronze, 0.93f * b));
        Line(a, z, 0.016f * m * b, Fade(Gold, b));
        Line(a, z, 0.006f * m * b, Fade(Light, b));
    }
    const Vector2 head = at(e);
    Star(head, 0.057f * m * glow, Gold);
    Star(head, 0.038f * m * glow, Light);
}

void SkyFanfare::Particle(const Platform::Rect& rect, float s, int32_t i, int32_t count, Color tint, Color pearl) {
    const float w = rect.width;
    const float h = rect.height;
    const float m = std::min(w, h);
    const float centre = rect.x + w * 0.5f;
    const float top = rect.y + h;
    const float bottom = rect.y;
    const float d = static_cast<float>(i) / static_cast<float>(count);
    // Each particle has its own life c, delayed by its index. With 15 particles the first lives
    // from step 0 to 0.68 and the last from about 0.27 to 0.95. As d stays below 1, every life
    // ends before step 1, so none is cut off; raising 0.43 to 0.47 or more would lose that margin.
    const float c = 1.47f * step_ - 0.43f * d;
    if (!(c > 0.0f && c < 1.0f)) return;
    const float b = std::sin(Pi * c);
    // The factor above 1 holds full opacity through the middle of the life, while the size still
    // follows the plain sine.
    const float a = Clamp01(1.52f * b);
    const Color colour = Toward(tint, Gold, Clamp01(0.39f * static_cast<float>(i % 3)), 0.95f * a);
    const Color shine = Fade(pearl, a);
    const float r = m * (0.0075f + 0.009f * static_cast<float>(i % 4)) * b;
    const float inner = 0.61f * r;
    const float q = 26.0f * d + 4.0f * c;
    const float lift = h * (0.55f + 0.275f * std::cos(12.5f * d));
    // The sway keeps p between 0.389 w and 0.483 w from the centre, so these particles stay near
    // the side edges and out of the middle.
    Vector2 p{centre + s * w * (0.436f + 0.047f * std::sin(q)),
              bottom + 0.18f * h + lift * (1.0f - (1.0f - c) * (1.0f - c))};

    switch (style_) {
    case 1: { // snow: flakes drift down from under the top
        // Replaces the rising height computed above with a steady fall; the sideways sway stays.
        p.y = top - 0.1f * h - lift * c;
        for (int32_t j = 0; j < 3; ++j) {
            // Three full strokes 60 degrees apart give the six points of a flake.
            const Vector2 arm = Axis(q + static_cast<float>(j) * Pi / 3.0f) * r;
            Line(p - arm, p + arm, 0.13f * r, colour);
            Gem(p + arm * 0.77f, 0.25f * r, shine);
            Gem(p - arm * 0.77f, 0.25f * r, shine);
        }
        Star(p, inner, shine);
        break;
    }
    case 2: { // ember: a flame licking downward, its tip swaying with the turn
        const Vector2 tip{p.x - 1.4f * r * std::cos(q), p.y - 3.1f * r};
        Tri({p.x - 0.52f * r, p.y}, {p.x + 0.52f * r, p.y}, tip, colour, colour, Fade(colour, 0.0f));
        Gem(p, 0.67f * r, shine);
        break;
    }
    case 3: { // feather: a quill leaning outward with three barbs
        const Vector2 along = Vector2{-0.78f * s, 1.0f}.Normalized();
        const Vector2 side{along.y, -along.x};
        Line(p - along * r, p + along * r, 0.13f * r, colour);
        const float at[] = {-0.7f, -0.16f, 0.38f};
        const float length[] = {1.1f, 0.92f, 0.74f};
        for (int32_t j = 0; j < 3; ++j) {
            const Vector2 root = p + along * (at[j] * r);
            const float flip = j % 2 == 0 ? 1.0f : -1.0f;
            // Normalising after the forward lean makes each barb exactly length[j] times r, on
            // alternating sides of the quill.
            const Vector2 barb = (side * flip + along * 0.55f).Normalized() * (length[j] * r);
            Tri(root, root + along * (0.3f * r), root + barb, colour, colour, shine);
        }
        break;
    }
    case 4: { // shooting star: a streak trailing from the turn
        const Vector2 start = p + Axis(q) * (1.49f * r);
        Line(start, p, 0.082f * r, colour);
        Star(start, 0.38f * r, shine);
        Star(p, r, colour);
        Star(p, inner, shine);
        break;
    }
    default: { // streamer: ribbons fanning in under the top toward the centre
        const float eased = 1.0f - (1.0f - c) * (1.0f - c);
        // Style 5 ignores the shared position: the ribbon travels from 0.464 w to 0.124 w from the
        // centre and bulges upward in mid-life, when b peaks.
        p = {centre + s * w * (0.464f - 0.34f * eased), top - h * (0.21f + 0.06f * d - 0.134f * b)};
        const Vector2 tail{p.x + 0.123f * s * w, p.y + 0.061f * h * (0.45f - eased)};
        Tri({p.x, p.y + 0.36f * r}, {p.x, p.y - 0.36f * r}, tail, shine, colour, Fade(colour, 0.0f));
        Star(p, r, colour);
        Star(p, inner, shine);
        break;
    }
    }
}

} // namespace Pelloran::Visuals
