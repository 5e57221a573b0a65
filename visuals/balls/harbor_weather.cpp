/*
 * Draws a fixed number of drifting motes whose places, sizes and turns are computed afresh from
 * the mote's index and one shared time, so no mote keeps state. Update advances that time and
 * marks the mesh dirty at limited intervals; Draw turns the time into shapes for the chosen theme.
 */
#include "visuals/balls/harbor_weather.h"

#include <algorithm>
#include <cmath>

#include "platform/base/numbers.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "ui/kit/ui_motion_policy.h"
#include "visuals/balls/sky_style.h"

namespace Pelloran::Visuals {

using Platform::Color;
using Platform::Vector2;
using Platform::Numbers::Pi;

namespace {

// Floor rather than truncation keeps negative input in range: -0.25 gives 0.75.
float Frac(float v) { return v - std::floor(v); }

} // namespace

void HarborWeather::Awake() { ReceiveUpdates(true, false); }

void HarborWeather::Initialize(int32_t item) {
    theme_ = item;
    SetRaycastTarget(false);
    SetVerticesDirty();
}

void HarborWeather::Update(float unscaledDeltaTime) {
    UI::AstrolabeGraphic::Update(unscaledDeltaTime);
    // Leaves moment_ where it is, so the motes freeze in place instead of vanishing.
    if (UI::UiMotionPolicy::ReducedEffects()) return;
    const float now = GetScene().GetEngine().UnscaledTime();
    moment_ = now;
    if (now < after_) return;
    after_ = now + Interval;
    SetVerticesDirty();
}

void HarborWeather::Draw(const Platform::Rect& rect) {
    if (theme_ < 1 || theme_ > 4) return;
    const float w = rect.width;
    const float h = rect.height;
    const float m = std::min(w, h);
    const float T = moment_;
    const Color pearl = SkyStyle::Pearl(theme_);
    for (int32_t i = 0; i < Motes; ++i) {
        const float n = static_cast<float>(i);
        // Progress along the drift, wrapping from 1 to 0. Speed depends on i % 4: mote 0 needs
        // about 11.9 s for a pass, mote 3 about 7.4 s.
        const float p = Frac(0.618033f * n + (0.084f + 0.017f * static_cast<float>(i % 4)) * T);
        const float q = Frac(0.3471f * n + 0.035f * std::sin(0.57f * T + n));
        // Size and opacity swell from 0 at either end to 1 halfway, which hides the jump when p
        // wraps.
        const float g = std::sin(Pi * p);
        const float e = m * (0.0062f + 0.005f * static_cast<float>(i % 3)) * g;
        if (!(e > 0.0f)) continue; // a mote at the end of its drift has no size
        // Snow runs the drift backwards and falls; the other themes climb.
        const float rise = theme_ == 1 ? 1.0f - p : p;
        const Vector2 at{rect.x + w * (0.061f + 0.875f * q), rect.y + h * (0.049f + 0.91f * rise)};
        switch (theme_) {
        case 1: // snow
            for (int32_t j = 0; j < 3; ++j) {
                const Vector2 arm = Axis(0.57f * T + n + static_cast<float>(j) * Pi / 3.0f) * e;
                Line(at - arm, at + arm, 0.25f * e, Fade(pearl, g));
            }
            break;
        case 2: // embers
            Line(at, {at.x, at.y - 2.6f * e}, 0.34f * e, Fade(Gold, 0.6f * g));
            Gem(at, e, Fade(pearl, g));
            break;
        case 3: { // petals
            const Vector2 along = Axis(0.72f * T + n);
            const Vector2 side{-along.y, along.x};
            Tri(at - side * e, at + side * (0.46f * e), at + along * (1.72f * e), Fade(pearl, g), Fade(Light, g),
                Fade(Gold, g));
            break;
        }
        default: // sparkles
            Star(at, 1.38f * e, Fade(Light, g));
            break;
        }
    }
}

} // namespace Pelloran::Visuals
