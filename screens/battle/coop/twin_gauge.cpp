#include "screens/battle/coop/twin_gauge.h"

#include <algorithm>
#include <cmath>

#include "platform/base/numbers.h"
#include "platform/canvas/node.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"

namespace Pelloran::Screens::Battle {

using Platform::Color;
using Platform::Rect;
using Platform::Vector2;

namespace {

using Platform::Numbers::Pi;

using Platform::Numbers::SmoothStep;

} // namespace

void TwinGauge::Paint(int32_t mine, int32_t other, bool ready) {
    if (mine == near && other == far && ready == charged) return;
    near = mine;
    far = other;
    charged = ready;
    SetVerticesDirty();
}

void TwinGauge::Draw(const Rect& rect) {
    const Vector2 c{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
    const float R = 0.47f * std::min(rect.width, rect.height);
    Ring(c, 0.88f * R, 0.058f * R, Color::FromBytes(5, 28, 32, 244), 40);
    Ring(c, 0.72f * R, 0.039f * R, charged ? Light : Gold, 40);
    const float radius = 0.905f * R;
    for (int side = 0; side < 2; ++side) {
        const int32_t energy = side == 0 ? near : far;
        const Color lit = side == 0 ? Color::FromBytes(99, 255, 190) : Color::FromBytes(99, 214, 255);
        for (int j = 0; j < Notches; ++j) {
            const float step = (static_cast<float>(j) + 0.5f) * Pi / 10.0f;
            const float angle = side == 0 ? -Pi * 0.5f - step : -Pi * 0.5f + step;
            const Vector2 from = c + Axis(angle - 0.114f) * radius;
            const Vector2 to = c + Axis(angle + 0.114f) * radius;
            if (j < energy) {
                Line(from, to, 0.172f * R, lit);
                Line(from, to, 0.042f * R, Light);
            } else {
                Line(from, to, 0.172f * R, Color::FromBytes(38, 84, 85, 250));
            }
        }
    }
}

void TwinPulse::Pose(float remaining) {
    int32_t frame = -1;
    if (remaining > 0.0f) {
        frame = GetScene().GetEngine().QualityLevel() == 0
                    ? StillFrame
                    : static_cast<int32_t>(std::floor((Burst - remaining) * 30.0f));
    }
    if (frame == phase) return;
    phase = frame;
    GetNode().SetActive(frame >= 0);
    SetVerticesDirty();
}

void TwinPulse::FourStar(Vector2 p, float r, Color color, float alpha, float turn) {
    for (int i = 0; i < 4; ++i) {
        const Vector2 v = Axis(static_cast<float>(i) * Pi * 0.5f + turn);
        const Vector2 side{v.y * 0.16f * r, -v.x * 0.16f * r};
        Tri(p + side, p - side, p + v * r, Fade(Light, alpha), Fade(color, alpha), Fade(color, 0.08f * alpha));
    }
}

void TwinPulse::Draw(const Rect& rect) {
    if (phase < 0) return;
    const float t = static_cast<float>(phase) / 30.0f;
    const float w = rect.width, h = rect.height, m = std::min(w, h);
    const Vector2 c{rect.x + w * 0.5f, rect.y + h * 0.5f};
    const float g = 1.0f - SmoothStep(std::clamp((t - 5.36f) / 0.64f, 0.0f, 1.0f));
    const float lift = 1.0f - std::pow(std::max(0.0f, 1.0f - 1.67f * t), 3.0f);
    const float s = g * (0.19f + 0.81f * (1.0f - std::clamp((t - 0.55f) * 1.4f, 0.0f, 1.0f)));
    const Color colours[2] = {Color::FromBytes(255, 204, 112), Color::FromBytes(168, 240, 255)};
    for (int side = 0; side < 2; ++side) {
        const Color colour = colours[side];
        const auto at = [&](float d) {
            const float theta = 4.56f * t - d + (side == 1 ? Pi : 0.0f);
            return c + Vector2{0.402f * w * lift * std::sin(2.0f * theta), 0.44f * h * lift * std::sin(theta)};
        };
        Vector2 previous = at(0.0f);
        for (int k = 1; k <= 38; ++k) {
            const Vector2 next = at(0.056f * static_cast<float>(k));
            const float u = s * (1.0f - static_cast<float>(k) / 39.0f);
            Line(previous, next, m * (0.017f * u + 0.008f), Fade(colour, 0.22f * u));
            Line(previous, next, m * (0.005f * u + 0.002f), Fade(colour, 0.95f * u));
            previous = next;
        }
        FourStar(at(0.0f), m * (0.028f * s + 0.022f), colour, 0.91f * g, side == 0 ? 3.0f * t : -3.0f * t);
        const float below = side == 0 ? -0.247f * h : 0.247f * h;
        for (int k = 0; k < 6; ++k) {
            const float angle = static_cast<float>(k) * Pi / 3.0f + 0.89f * t;
            const Vector2 p =
                c + Vector2{0.0f, below} + Vector2{0.401f * w * std::cos(angle), 0.214f * h * std::sin(angle)};
            FourStar(p, 0.013f * m, colour, 0.85f * g, angle);
        }
    }
    if (t < 0.97f) {
        const float x = t / 0.97f, k = SmoothStep(x);
        const float rho = m * (0.41f * k + 0.018f * (1.0f - k)), f = 1.0f - x;
        Ring(c, rho, 0.02f * m * f, Fade(Gold, 0.6f * f), 48);
        Ring(c, 0.82f * rho, 0.004f * m, Fade(Light, 0.88f * f), 48);
        FourStar(c, 0.115f * m * f, Light, f, t);
    }
}

} // namespace Pelloran::Screens::Battle
