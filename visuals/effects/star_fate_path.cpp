/*
 * Builds a star chart's mesh from a stored colour, level and time, so a redraw never depends on
 * earlier frames. Set jumps to the finished chart and Step moves it to another moment; both mark
 * the vertices dirty. Draw derives the fades, turns and growth from that time and asks LegProgress
 * and LegColor how far each leg has come and how it is tinted. A reveal calls Set before its
 * Steps, because Set overwrites the time.
 */
#include "visuals/effects/star_fate_path.h"

#include <algorithm>
#include <cmath>

#include "platform/base/numbers.h"

namespace Pelloran::Visuals {

using Platform::Color;
using Platform::Rect;
using Platform::Vector2;
using Platform::Numbers::Clamp01;
using Platform::Numbers::Pi;

namespace {

constexpr int32_t Legs = 6;
constexpr int32_t Steps = 16;

} // namespace

float StarFatePath::Ease(float v) {
    const float k = 1.0f - Clamp01(v);
    return 1.0f - k * k * k;
}

void StarFatePath::Awake() { SetRaycastTarget(false); }

void StarFatePath::Set(Color color, int32_t level) {
    enamel_ = {color.r + (1 - color.r) * 0.16f, color.g + (1 - color.g) * 0.16f, color.b + (1 - color.b) * 0.16f,
               color.a + (1 - color.a) * 0.16f};
    // Not clamped, because it is only compared with leg indices: 0 or less enamels no leg, 6 or
    // more all six.
    activeCount_ = level;
    SetRaycastTarget(false);
    // Late enough for every movement to be over: the last leg completes at about 0.86 s, and Draw
    // omits the blooms from 1.6 s on.
    time_ = 2.0f;
    SetVerticesDirty();
}

void StarFatePath::Step(float seconds) {
    time_ = seconds;
    SetVerticesDirty();
}

Color StarFatePath::LegColor(int32_t leg, float s) const {
    const float m = Clamp01(4.2f * time_);
    if (s > LegProgress(leg)) return Fade(Gold, 0.45f * m);
    return leg < activeCount_ ? enamel_ : Gold;
}

float StarFatePath::LegProgress(int32_t leg) const {
    // A leg takes 1 / 6.9, about 0.145 s, and starts 0.119 s after the one before, so neighbours
    // overlap briefly. Leg 2 runs from 0.355 s to about 0.5 s.
    return Clamp01((time_ - 0.117f - 0.119f * static_cast<float>(leg)) * 6.9f);
}

void StarFatePath::Draw(const Rect& rect) {
    const float u = std::min(rect.width / 1.29f, rect.height);
    // Positions stretch with both sides of the rectangle, while radii and stroke widths scale with
    // u and so keep their proportions.
    const auto at = [&](Vector2 v) { return Vector2{rect.x + v.x * rect.width, rect.y + v.y * rect.height}; };
    const float m = Clamp01(4.2f * time_);
    const Vector2 heart = at(Heart);

    // The heart and its dial.
    const float r = u * (0.06f + 0.36f * Ease(1.94f * time_));
    Glow(heart, r, Fade(enamel_, 0.52f * m), Fade(enamel_, 0.0f));
    Ring(heart, r, 0.0023f * u, Fade(Gold, 0.52f * m), 72);
    Ring(heart, 0.85f * r, 0.0037f * u, Fade(Light, 0.44f * m), 72);
    const float dialTurn = 0.464f * Clamp01(1.2f * time_);
    for (int32_t i = 0; i < 48; ++i) {
        const float a = 2.0f * Pi * static_cast<float>(i) / 48.0f - dialTurn;
        const float outer = i % 6 == 0 ? 1.015f : i % 2 == 0 ? 0.94f : 0.9f;
        Line(heart + Axis(a) * (0.86f * r), heart + Axis(a) * (outer * r), 0.0023f * u, Fade(Light, 0.79f * m));
        if (i % 6 == 0) Star(heart + Axis(a) * r, 0.013f * u, Fade(Light, 0.9f * m));
    }

    // The legs: heart, the five stations in turn, and home again.
    Vector2 from = heart;
    for (int32_t j = 0; j < Legs; ++j) {
        const Vector2 to = j < 5 ? at(Stations[static_cast<size_t>(j)]) : heart;
        const float g = LegProgress(j);
        const bool active = j < activeCount_;
        if (j >= 1 && j <= 4) {
            Line(heart, to, 0.0023f * u, Fade(Gold, 0.34f * m));
            Star(heart + (to - heart) * 0.67f, 0.011f * u, Fade(Light, 0.85f * m));
        }
        const Vector2 d = to - from;
        const float len = d.Magnitude();
        // Coinciding ends, as in an empty rectangle, would divide by zero; a zero normal collapses
        // the arc to a point instead.
        const Vector2 left = len > 0 ? Vector2{-d.y, d.x} * (1.0f / len) : Vector2{};
        const float bow = u * (j == 0 || j == 5 ? 0.022f : 0.052f);
        // The sine is 0 at both ends, so bowed legs still meet exactly at the stations.
        const auto point = [&](float s) { return from + d * s + left * (std::sin(Pi * s) * bow); };
        Vector2 last = point(0);
        for (int32_t k = 1; k <= Steps; ++k) {
            const float s0 = static_cast<float>(k - 1) / Steps, s = static_cast<float>(k) / Steps;
            const Vector2 next = point(s);
            const bool reached = s <= g;
            Line(last, next, 0.017f * u, Fade(Bronze, 0.77f * m));
            Line(last, next, 0.009f * u, LegColor(j, s));
            if (reached) Line(last, next, 0.003f * u, Fade(Light, active ? 1.0f : 0.78f));
            // The pen: where the leg is being drawn right now.
            if (g < 1.0f && s0 <= g && g < s) {
                Glow(point(g), 0.105f * u, Light, Fade(enamel_, 0.0f));
                Star(point(g), 0.061f * u, Color::White());
            }
            last = next;
        }
        if (j >= 1 && j <= 4) {
            const Vector2 middle = point(0.5f);
            Gem(middle, 0.024f * u, active ? enamel_ : Bronze);
            Star(middle, 0.015f * u, Fade(Light, 0.86f * m));
        }
        // Must come last, since point reads from by reference and the gem above still needs this
        // leg's start.
        from = to;
    }

    // The stations bloom as the path reaches them.
    if (time_ < 1.6f)
        for (int32_t j = 0; j < 5; ++j) {
            const float b = Clamp01((time_ - 0.188f - 0.119f * static_cast<float>(j)) * 2.44f);
            // Zero at both ends of the bloom, so the nine stars swell from nothing and vanish
            // again.
            const float bright = std::sin(Pi * b);
            const Vector2 station = at(Stations[static_cast<size_t>(j)]);
            const float ring = u * (0.097f + 0.086f * b);
            Ring(station, ring, 0.006f * u, Light, 72);
            for (int32_t l = 0; l < 9; ++l)
                Star(station + Axis(0.58f * b + 2.4f * static_cast<float>(l)) *
                                   ((0.6f + 0.21f * static_cast<float>(l % 3)) * ring),
                     0.024f * u * bright, Light);
        }
}

} // namespace Pelloran::Visuals
