/*
 * Paints a dial whose two comets circle with time. Update gathers elapsed time, and once the wait
 * runs out it picks either the moving angle or the still one; Show passes it on and asks for a
 * redraw only if it changed. Draw works from that stored angle alone, so the same angle and box
 * give the same picture.
 */
#include "ui/kit/returning_stars.h"

#include <algorithm>
#include <cmath>

#include "platform/base/numbers.h"
#include "ui/kit/ui_motion_policy.h"

namespace Pelloran::UI {

using Platform::Color;
using Platform::Vector2;
using Platform::Numbers::Pi;

bool ReturningStars::Quiet() { return UiMotionPolicy::ReducedEffects() || UiMotionPolicy::EconomyCadence(); }

void ReturningStars::Awake() {
    ReceiveUpdates(true, false);
    // Settles the mode before the first Update, so a quiet device doesn't start on a moving frame.
    still_ = Quiet();
    Show(still_ ? StillAngle : 0.0f);
}

void ReturningStars::Update(float unscaledDeltaTime) {
    const float dt = std::max(unscaledDeltaTime, 0.0f);
    // The clock also runs while the dial is still, so when motion resumes the comets appear where
    // they would have been by then.
    clock_ += dt;
    wait_ -= dt;
    if (wait_ > 0.0f) return;
    still_ = Quiet();
    if (still_) {
        // Policy is looked up only when the wait ends, so leaving the still frame can take half a
        // second.
        wait_ = StillCheckSeconds;
        Show(StillAngle);
        return;
    }
    // At 60 frames a second this redraws every second frame.
    wait_ = RedrawSeconds;
    // One turn takes about 2.56 seconds. At clock 3 the raw angle is 7.35, which wraps to about
    // 1.07.
    Show(std::fmod(clock_ * RadiansPerSecond, 2 * Pi));
}

void ReturningStars::Show(float angle) {
    // This is what makes the repeated still checks free of redraws.
    if (angle == angle_) return;
    angle_ = angle;
    SetVerticesDirty();
}

void ReturningStars::Draw(const Platform::Rect& rect) {
    const Vector2 c{rect.x + 0.5f * rect.width, rect.y + 0.5f * rect.height};
    const float r = 0.5f * std::min(rect.width, rect.height);
    if (r < 4.0f) return;
    // Night disc with a cyan bloom, inside a gold bezel.
    Glow(c, r, Fade(Cyan, 0.2f), Fade(Cyan, 0));
    Disc(c, r * 0.86f, Mix(Dusk, Night, 0.3f), Night);
    Arc(c, r * 0.88f, r * 0.07f, 0, 2 * Pi, Bronze, Gold, 64);
    Ring(c, r * 0.915f, r * 0.016f, Light, 64);
    // Three concentric rings, fainter inward.
    Ring(c, r * 0.7f, r * 0.018f, Fade(Light, 0.75f), 56);
    Ring(c, r * 0.5f, r * 0.014f, Fade(Cyan, 0.6f), 48);
    Ring(c, r * 0.3f, r * 0.012f, Fade(Cyan, 0.45f), 40);
    // 24 spokes from the inner ring to the outer one, every sixth one long and gold.
    for (int32_t i = 0; i < Spokes; ++i) {
        const Vector2 d = Axis(2 * Pi * static_cast<float>(i) / Spokes);
        // Spokes 0, 6, 12 and 18 are major, a quarter turn apart, and reach past the rings they
        // join.
        const bool major = i % 6 == 0;
        Line(c + d * (r * (major ? 0.22f : 0.32f)), c + d * (r * (major ? 0.8f : 0.7f)), r * (major ? 0.018f : 0.008f),
             major ? Fade(Gold, 0.9f) : Fade(Light, 0.4f));
    }
    // The hub.
    Disc(c, r * 0.11f, Light, Gold);
    Star(c, r * 0.2f, Fade(Light, 0.9f));
    // Two comets on the middle ring, opposite each other, each trailing a fading tail.
    for (int32_t k = 0; k < 2; ++k) {
        // The second comet runs half a turn ahead and on the smaller ring, at 0.5r against 0.7r.
        const float head = angle_ + Pi * static_cast<float>(k);
        const float orbit = r * (k == 0 ? 0.7f : 0.5f);
        // Painted from the tail's end to the head, so brighter beads lie on top. Bead 10 sits 0.75
        // radians back at fade 0.09, bead 1 at fade 0.91.
        for (int32_t t = 10; t >= 1; --t) {
            const float a = head - 0.075f * static_cast<float>(t);
            const float fade = 1.0f - static_cast<float>(t) / 11.0f;
            Glow(c + Axis(a) * orbit, r * (0.02f + 0.035f * fade), Fade(k == 0 ? Light : Cyan, 0.55f * fade),
                 Fade(k == 0 ? Gold : Cyan, 0));
        }
        const Vector2 p = c + Axis(head) * orbit;
        Glow(p, r * 0.14f, Fade(Light, 0.7f), Fade(Gold, 0));
        Star(p, r * 0.13f, Light);
        Disc(p, r * 0.035f, {1, 1, 1, 1}, Light);
    }
}

} // namespace Pelloran::UI
