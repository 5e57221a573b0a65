/*
 * Draws animated light effects on a layer stretched over a frame or a picture. Illuminate and
 * LightUp create the layer and choose its scene by number or by key. Update then sets time_ at a
 * limited rate and marks the vertices dirty, and Draw rebuilds the scene from that time. Positions
 * and brightness are computed from time_ afresh at each draw, with no particle state, so skipped
 * updates do no harm.
 */
#include "ui/kit/star_festival_motion.h"

#include <algorithm>
#include <cmath>

#include "platform/base/numbers.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_motion_policy.h"

namespace Pelloran::UI {

using Platform::Color;
using Platform::Vector2;
using Platform::Numbers::Pi;

namespace {

// Rounding down rather than towards zero keeps negative input in the loop: -0.25 gives 0.75.
// WishFlight needs this when its trailing points fall below 0.
float Fraction(float x) { return x - std::floor(x); }

} // namespace

StarFestivalMotion& StarFestivalMotion::Illuminate(Platform::Canvas::Node& frame, int32_t index) {
    Platform::Canvas::Node& box = UiFactory::Rect("HarborLight", frame, {0, 0}, {1, 1});
    auto& light = box.AddComponent<StarFestivalMotion>();
    light.festival_ = index;
    light.ReceiveUpdates(true, false);
    light.SetVerticesDirty();
    return light;
}

StarFestivalMotion& StarFestivalMotion::LightUp(Platform::Canvas::Node& art, std::string_view key) {
    Platform::Canvas::Node& box = UiFactory::Rect("PaintedLight", art, {0, 0}, {1, 1});
    auto& light = box.AddComponent<StarFestivalMotion>();
    // The key is copied, so the caller's text need not outlive the call.
    light.illustration_ = std::string(key);
    light.ReceiveUpdates(true, false);
    light.SetVerticesDirty();
    return light;
}

void StarFestivalMotion::Update(float) {
    // Leaving before next_ is touched means a layer that comes back into view can redraw on its
    // first update once the old deadline has passed.
    if (Culled()) return;
    // The deadline is compared in double, so short intervals are not lost after a long run; only
    // the drawn time is narrowed to float.
    const double now = GetScene().GetEngine().UnscaledTimeAsDouble();
    if (now < next_) return;
    // The first resting pass falls through and draws the still picture once. Later passes only
    // move the deadline, so no vertices are rebuilt. A change of policy is noticed when the
    // current deadline runs out, and the motion then picks up at the present clock time, not where
    // it stopped.
    if (UiMotionPolicy::ReducedEffects() || UiMotionPolicy::EconomyCadence()) {
        next_ = now + RestSeconds;
        if (resting_) return;
        resting_ = true;
        time_ = StillTime;
    } else {
        resting_ = false;
        next_ = now + FrameSeconds;
        time_ = static_cast<float>(now);
    }
    SetVerticesDirty();
}

void StarFestivalMotion::Point(Vector2 p, float size, float brightness, Color tint) {
    // For size 10 the halo reaches 16.1, the star 10 and the white core 5.2. The core goes last so
    // that it stays on top.
    Glow(p, 1.61f * size, Fade(tint, 0.79f * brightness), Fade(tint, 0));
    Star(p, size, Fade(tint, brightness));
    Star(p, 0.52f * size, Fade(Color::White(), brightness));
}

// The ellipse has half axes a and b, turned by tilt in radians; a negative speed runs it
// backwards.
void StarFestivalMotion::Orbit(Vector2 p, float a, float b, float tilt, float speed, Color tint) {
    const Vector2 u{std::cos(tilt), std::sin(tilt)}, v{-std::sin(tilt), std::cos(tilt)};
    const auto at = [&](float t) {
        const float theta = speed * t;
        return p + u * (a * std::cos(theta)) + v * (b * std::sin(theta));
    };
    const Vector2 head = at(time_);
    Vector2 previous = head;
    // The tail is recomputed from earlier times instead of being stored: 15 steps of 0.03 s reach
    // 0.45 s back. Fade falls from 0.9375 to 0.0625, thinning and dimming the segments together.
    for (int32_t k = 1; k <= 15; ++k) {
        const float fade = 1 - 0.0625f * static_cast<float>(k);
        const Vector2 point = at(time_ - 0.03f * static_cast<float>(k));
        Line(previous, point, (0.028f * fade + 0.012f) * b, Fade(tint, 0.89f * fade));
        previous = point;
    }
    // Drawn after the tail so that the head covers the place where the tail begins.
    Point(head, 0.178f * b, 0.96f, tint);
}

void StarFestivalMotion::Glint(const Platform::Rect& r, float x, float y, float shift, float size) {
    // Cutting off the negative half keeps the glint dark for at least half of its 2.28 s cycle,
    // and the fourth power sharpens the peak: a sine of 0.5 gives only 0.0625. A more negative
    // shift makes the flash come later.
    const float brightness = std::pow(std::max(std::sin(2.75f * time_ + shift), 0.0f), 4.0f);
    if (brightness <= 0.01f) return;
    Point({r.x + x * r.width, r.y + y * r.height}, (0.048f * brightness + 0.022f) * r.height * size, brightness, Light);
}

void StarFestivalMotion::Drift(const Platform::Rect& r, float x, float y, float width, float rise, int32_t count,
                               Color colour) {
    for (int32_t i = 0; i < count; ++i) {
        const float fi = static_cast<float>(i);
        // A star lives about 4.6 s, and the multiples of i scatter the stars in phase and across
        // the width. Since c is 0 at both ends of u, the jump back to the start is not seen.
        const float u = Fraction(0.3567f * fi + 0.217f * time_), c = std::sin(Pi * u), d = Fraction(0.612f * fi);
        const Vector2 p{r.x + r.width * (x + width * (d + 0.07f * std::sin(6.28f * u + fi))),
                        r.y + r.height * (y + rise * u)};
        Star(p, (0.016f * c + 0.006f) * r.height, Fade(colour, c));
    }
}

void StarFestivalMotion::Draw(const Platform::Rect& rect) {
    // LightUp does not set festival_, so reaching the illustrations depends on its initial value
    // being below 0.
    if (festival_ >= 0)
        DrawFestival(rect);
    else
        DrawIllustration(rect);
}

void StarFestivalMotion::DrawFestival(const Platform::Rect& r) {
    const float w = r.width, h = r.height, t = time_;
    // Scene positions are fractions of the frame. Sizes mostly use the height alone, so a wider
    // frame spreads the lights without stretching them.
    const auto at = [&](float x, float y) { return Vector2{r.x + x * w, r.y + y * h}; };
    const Color white = Color::White();
    switch (festival_) {
    case 0:
        Point(at(0.67f, 0.402f), h * (0.102f + 0.018f * std::sin(3 * t)), 0.55f, Light);
        for (int32_t k = 0; k < 7; ++k) {
            const float kf = static_cast<float>(k);
            // Each step of -0.64 delays the flash by about 0.23 s, so the glints run from left to
            // right along the arc.
            Glint(r, 0.56f + 0.04f * kf, 0.71f + 0.118f * std::sin(0.52f * kf), -0.64f * kf, 1);
        }
        Drift(r, 0.581f, 0.43f, 0.169f, 0.386f, 11, white);
        break;
    case 1:
        Orbit(at(0.695f, 0.554f), 0.127f * w, 0.115f * h, 0.196f, 1.58f, {1, 0.75f, 0.9f, 1});
        Glint(r, 0.631f, 0.653f, 0, 1);
        Glint(r, 0.697f, 0.34f, -1.7f, 1);
        Glint(r, 0.762f, 0.66f, -3.4f, 1);
        break;
    case 2: {
        const Vector2 c = at(0.547f, 0.411f);
        for (int32_t k = 0; k < 3; ++k) {
            // Three blades stand 2.094 rad apart, a third of a turn, and go round in about 0.79 s.
            const Vector2 d = Axis(2.094f * static_cast<float>(k) + 8 * t);
            // Scaling x by 0.39 squeezes the circle of the tips into a narrow upright ellipse.
            const Vector2 q = c + Vector2{0.39f * d.x, d.y} * (0.067f * h);
            const Vector2 s = q + Vector2{0.018f * h, 0};
            Tri(c, q, s, Gold, Fade(Light, 0.5f), Fade(Light, 0));
            Line(c, q, 2.5f, Fade(Light, 0.84f));
        }
        Glint(r, 0.666f, 0.435f, 0.81f, 1);
        Glint(r, 0.767f, 0.72f, -0.82f, 1);
        Drift(r, 0.475f, 0.116f, 0.218f, 0.26f, 8, Light);
        break;
    }
    case 3:
        for (const float side : {-1.0f, 1.0f})
            for (int32_t k = 0; k < 4; ++k) {
                const float kf = static_cast<float>(k);
                // The two sides mirror each other about x = 0.718 and share their shifts, so pairs
                // flash together, the outer and higher ones later.
                Glint(r, 0.718f + side * (0.055f + 0.028f * kf), 0.585f + 0.066f * kf, -0.58f * kf, 0.8f);
            }
        Point(at(0.718f, 0.479f), 0.099f * h, 0.49f + 0.37f * std::sin(3 * t), {1, 0.37f, 0.18f, 1});
        break;
    case 4:
        Orbit(at(0.734f, 0.54f), 0.098f * w, 0.212f * h, -0.51f, -1.42f, StarCourtArt::Aqua);
        Glint(r, 0.734f, 0.523f, 0, 1.42f);
        Drift(r, 0.61f, 0.075f, 0.229f, 0.764f, 9, Light);
        break;
    case 5:
        Glint(r, 0.788f, 0.749f, 0, 1);
        Glint(r, 0.695f, 0.54f, -0.96f, 1);
        Glint(r, 0.589f, 0.297f, -1.92f, 1);
        Orbit(at(0.698f, 0.5f), 0.182f * w, 0.19f * h, 0.073f, 1.09f, Light);
        break;
    case 6: {
        // The 36th power leaves a brief flash: a sine of 0.9 is already down to about 0.02. The
        // bolt therefore shows for roughly half a second in each 3.7 s cycle.
        const float f = std::pow(std::clamp(std::sin(1.68f * t), 0.0f, 1.0f), 36.0f);
        if (f > 0.02f) {
            Vector2 previous = at(0.434f, 0.892f);
            for (int32_t k = 1; k <= 6; ++k) {
                const float kf = static_cast<float>(k);
                // Odd points are pushed right by 0.034, which makes the zigzag: x is 0.4775 at k =
                // 1 and 0.458 at k = 2, while y drops by 0.077 a step.
                const Vector2 p = at(0.429f + 0.0145f * kf + (k % 2 == 1 ? 0.034f : 0.0f), 0.902f - 0.077f * kf);
                // The wide faint stroke goes under the narrow white one and reads as its glow.
                Line(previous, p, 0.027f * h, Fade(StarCourtArt::Aqua, 0.23f * f));
                Line(previous, p, 0.007f * h, Fade(white, 0.95f * f));
                previous = p;
            }
        }
        Glint(r, 0.676f, 0.58f, 1.41f, 1);
        Glint(r, 0.775f, 0.736f, 0, 1);
        Drift(r, 0.628f, 0.071f, 0.307f, 0.239f, 11, StarCourtArt::Aqua);
        break;
    }
    case 7:
        Glint(r, 0.706f, 0.411f, 0.1f, 1.35f);
        for (int32_t k = 0; k < 6; ++k) {
            const float kf = static_cast<float>(k);
            const float u = std::clamp(Fraction(0.1538f * kf + 0.223f * t), 0.0f, 1.0f);
            // A feather crosses from x = 0.52 to 0.924 while sinking from about 0.68 to 0.225,
            // with the sine adding flutter.
            const Vector2 p = at(0.52f + 0.404f * u, 0.68f - 0.455f * u + 0.098f * std::sin(10 * u + kf));
            const Vector2 d = Axis(1.38f * kf + 8.6f * u);
            const Color feather = Fade(StarCourtArt::Ivory, 0.91f * std::sin(Pi * u));
            // The corner at p is transparent and the other two carry the colour, which is itself 0
            // at both ends of the path.
            Tri(p, p + d * (0.029f * h) + Vector2{-d.y, d.x} * (0.014f * h), p + d * (0.056f * h), Fade(Light, 0),
                feather, feather);
        }
        break;
    case 8:
        Drift(r, 0.46f, 0.974f, 0.478f, -0.933f, 24, {0.81f, 0.941f, 1, 1});
        Glint(r, 0.704f, 0.685f, 0, 1.61f);
        Orbit(at(0.701f, 0.49f), 0.161f * w, 0.163f * h, 0.349f, 1.24f, Light);
        break;
    case 9:
        Orbit(at(0.711f, 0.718f), 0.143f * w, 0.095f * h, 0.93f, 0.92f, {1, 0.42f, 0.85f, 1});
        Glint(r, 0.714f, 0.727f, 0.3f, 1.55f);
        Glint(r, 0.539f, 0.486f, 2.14f, 1);
        Drift(r, 0.46f, 0.115f, 0.47f, 0.241f, 10, Light);
        break;
    case 10:
        Glint(r, 0.621f, 0.467f, 1.24f, 1.6f);
        Glint(r, 0.836f, 0.72f, 3.4f, 1);
        Drift(r, 0.431f, 0.112f, 0.465f, 0.479f, 13, StarCourtArt::Ivory);
        break;
    case 11:
        Glint(r, 0.562f, 0.591f, 1.5f, 1);
        Glint(r, 0.758f, 0.497f, 3.54f, 1.4f);
        Drift(r, 0.439f, 0.046f, 0.49f, 0.312f, 12, Light);
        break;
    // A number above 11 draws nothing.
    default: break;
    }
}

void StarFestivalMotion::DrawIllustration(const Platform::Rect& rect) {
    const float w = rect.width, h = rect.height, t = time_;
    const auto at = [&](float x, float y) { return Vector2{rect.x + x * w, rect.y + y * h}; };
    const std::string& key = illustration_;
    // Keys are compared exactly, and any other key, an empty one included, gets the two orbits of
    // the last branch.
    if (key == "WishFlight") {
        for (const float side : {-1.0f, 1.0f})
            for (int32_t k = 0; k < 3; ++k) {
                const float kf = static_cast<float>(k);
                // Points 1 and 2 follow the first on the same path, each 0.038 of a loop later,
                // smaller and dimmer. The factor g is 0 at both ends and hides the restart.
                const float u = Fraction(0.28f * t - 0.038f * kf), g = std::sin(Pi * u);
                Point(at(0.718f + side * (0.222f - 0.14f * u), 0.701f - 0.252f * u - 0.047f * g),
                      (0.032f - 0.006f * kf) * h, (0.9f - 0.19f * kf) * g, Light);
            }
        Point(at(0.718f, 0.509f), 0.059f * h, 0.47f + 0.32f * std::cos(2.1f * t), Color::White());
    } else if (key == "WishMarket") {
        for (int32_t k = 0; k < 9; ++k) {
            const float kf = static_cast<float>(k), lane = static_cast<float>(k % 4);
            // The lane sets both speed and climb: lane 0 rises 0.196 of the height at 0.24 loops a
            // second, lane 3 rises 0.397 at 0.33.
            const float u = Fraction(0.382f * kf + (0.24f + 0.03f * lane) * t);
            Point(at(0.755f + std::cos(1.66f * kf) * (0.112f + 0.042f * u), 0.451f + (0.196f + 0.067f * lane) * u),
                  (0.016f + 0.012f * static_cast<float>(k % 3)) * h, std::sin(Pi * u),
                  k % 2 == 1 ? Light : StarCourtArt::Aqua);
        }
    } else if (key == "WishLedger") {
        const Vector2 c = at(0.7f, 0.519f);
        const float u = Fraction(0.31f * t);
        // The ring widens from 0.09 to 0.184 of the height in about 3.2 s and is invisible at both
        // ends of the loop.
        Ring(c, (0.09f + 0.094f * u) * h, 0.005f * h, Fade(Light, 0.69f * std::sin(Pi * u)), 32);
        Point(c + Axis(1.35f * t) * (0.101f * h), 0.037f * h, 0.94f, Light);
    } else if (key == "WishRift") {
        // The two rings are half a loop apart, so one is at its brightest while the other restarts
        // unseen.
        for (const float shift : {0.0f, 0.5f}) {
            const float u = Fraction(shift + 0.345f * t);
            Ring(at(0.714f, 0.55f), (0.078f + 0.169f * u) * h, 0.008f * h,
                 Fade(StarCourtArt::Aqua, 0.63f * std::sin(Pi * u)), 40);
        }
        Orbit(at(0.718f, 0.55f), 0.099f * w, 0.22f * h, -0.28f, 2, StarCourtArt::Aqua);
    } else {
        // Opposite signs of speed and tilt make the two lights cross and circle against each
        // other.
        Orbit(at(0.714f, 0.548f), 0.163f * w, 0.206f * h, 0.374f, 1.42f, Light);
        Orbit(at(0.714f, 0.548f), 0.144f * w, 0.195f * h, -0.37f, -1.18f, StarCourtArt::Aqua);
    }
}

} // namespace Pelloran::UI
