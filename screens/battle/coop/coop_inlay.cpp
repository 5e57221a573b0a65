#include "screens/battle/coop/coop_inlay.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/ui_math.h"

namespace Pelloran::Screens::Battle {

using Platform::Color;
using Platform::Rect;
using Platform::Vector2;
using Platform::Canvas::Lerp;

void CoopInlay::PowerPhase(float value) {
    if (value < 0.0f) value = -1.0f;
    if (value == phase) return;
    phase = value;
    SetVerticesDirty();
}

Vector2 CoopInlay::PathPoint(float f, float w, float h) {
    const float W = w - 12.0f, H = h - 12.0f;
    f -= std::floor(f);
    if (f >= 1.0f) f = 0.0f;
    float d = 2.0f * (W + H) * f;
    const float left = -W * 0.5f, right = W * 0.5f, top = H * 0.5f, bottom = -H * 0.5f;
    if (d < W) return {left + d, top};
    d -= W;
    if (d < H) return {right, top - d};
    d -= H;
    if (d < W) return {right - d, bottom};
    d -= W;
    return {left, bottom + d};
}

void CoopInlay::Band(Vector2 c, float w, float h, float inset, Color top, Color bottom, bool solid, bool first) {
    const float hw = w * 0.5f - inset, hh = h * 0.5f - inset;
    if (hw <= 0.0f || hh <= 0.0f) return;
    const float m = std::min(hw, hh);
    const float k = Seal ? 0.59f * m : std::min(0.55f * m, 22.0f - 0.3f * inset);
    const Vector2 v[8] = {{k - hw, hh},  {hw - k, hh},  {hw, hh - k},  {hw, k - hh},
                          {hw - k, -hh}, {k - hw, -hh}, {-hw, k - hh}, {-hw, hh - k}};
    std::array<uint32_t, 8> next{};
    for (int i = 0; i < 8; ++i) {
        const float t = std::clamp(v[i].y / (2.0f * hh) + 0.5f, 0.0f, 1.0f);
        next[i] = Vertex({c.x + v[i].x, c.y + v[i].y}, Lerp(bottom, top, t));
    }
    if (!first) {
        for (int i = 0; i < 8; ++i) {
            const int j = (i + 1) % 8;
            Triangle(points[i], points[j], next[j]);
            Triangle(points[i], next[j], next[i]);
        }
    }
    if (solid)
        for (int i = 1; i < 7; ++i) Triangle(next[0], next[i], next[i + 1]);
    points = next;
}

void CoopInlay::SoftLight(Vector2 c, float radius, Color color) {
    const uint32_t centre = Vertex(c, color);
    uint32_t rim[8];
    for (int i = 0; i < 8; ++i)
        rim[i] = Vertex(c + Axis(static_cast<float>(i) * 0.785398163f) * radius, Fade(color, 0));
    for (int i = 0; i < 8; ++i) Triangle(centre, rim[i], rim[(i + 1) % 8]);
}

void CoopInlay::Jewel(Vector2 c, float s, Color fill) {
    const uint32_t centre = Vertex(c, Lerp(fill, Color::White(), 0.42f));
    const uint32_t top = Vertex({c.x, c.y + s}, Glint);
    const uint32_t right = Vertex({c.x + 0.8f * s, c.y}, fill);
    const uint32_t bottom = Vertex({c.x, c.y - s}, Deep);
    const uint32_t left = Vertex({c.x - 0.8f * s, c.y}, fill);
    Triangle(centre, top, right);
    Triangle(centre, right, bottom);
    Triangle(centre, bottom, left);
    Triangle(centre, left, top);
}

void CoopInlay::Draw(const Rect& rect) {
    const float w = rect.width, h = rect.height;
    if (std::min(w, h) < 28.0f) return;
    const Vector2 c{rect.x + w * 0.5f, rect.y + h * 0.5f};
    const Color dimmed{Enamel.r * 0.72f, Enamel.g * 0.72f, Enamel.b * 0.72f, Enamel.a * 0.72f + 0.28f};
    Band(c, w, h, 0, Bronze, Deep, false, true);
    Band(c, w, h, 3, Glint, Gold, false, false);
    Band(c, w, h, 7, Gold, Bronze, false, false);
    Band(c, w, h, 9, Deep, Deep, false, false);
    Band(c, w, h, 11, Enamel, dimmed, false, false);
    Band(c, w, h, 13, Color::FromBytes(33, 78, 65), Color::FromBytes(12, 40, 37), !Hollow, false);

    if (phase >= 0.0f) {
        for (int head = 0; head < 4; ++head) {
            const float f = 0.25f * static_cast<float>(head) + phase;
            for (int n = 6; n >= 0; --n) {
                const float fn = static_cast<float>(n);
                SoftLight(c + PathPoint(f - 0.006f * fn, w, h), 14.0f + 3.0f * (6.0f - fn),
                          {1.0f, 0.75f, 0.18f, 0.8f - 0.11f * fn});
            }
            const Vector2 at = c + PathPoint(f, w, h);
            SoftLight(at, 16.0f, Color::White());
            Jewel(at, 9.0f, Glint);
        }
    }

    if (Seal) {
        Jewel(c, 0.32f * w, Enamel);
        return;
    }
    const float dx = w * 0.5f - 14.0f, dy = h * 0.5f - 14.0f;
    const Vector2 corners[4] = {{-dx, dy}, {dx, dy}, {dx, -dy}, {-dx, -dy}};
    for (const Vector2& k : corners) {
        Jewel(c + k, 11.0f, Gold);
        Jewel(c + k, 7.0f, Enamel);
    }
}

} // namespace Pelloran::Screens::Battle
