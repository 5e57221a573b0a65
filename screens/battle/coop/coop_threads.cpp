#include "screens/battle/coop/coop_threads.h"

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

void CoopThreads::Awake() { ReceiveUpdates(false, true); }

double CoopThreads::Now() const {
    if (clock_) return clock_();
    return GetScene().GetEngine().RealtimeSinceStartupAsDouble();
}

Vector2 CoopThreads::LocalCentre(const Platform::Canvas::RectTransform& cell) const {
    const Rect r = cell.GetRect();
    const Vector2 world = cell.TransformPoint({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    Vector2 local{};
    if (!Transform().InverseTransformPoint(world, local)) return world;
    return local;
}

void CoopThreads::Restart() {
    start = Now();
    phase = 0.0f;
    SetVerticesDirty();
}

void CoopThreads::Link(const Platform::Canvas::RectTransform* bottom, const Platform::Canvas::RectTransform* top) {
    if (!bottom || !top) return;
    a = LocalCentre(*bottom);
    b = LocalCentre(*top);
    center = (a + b) * 0.5f;
    ward = false;
    Restart();
}

void CoopThreads::Guard(const Platform::Canvas::RectTransform& junction) {
    center = LocalCentre(junction);
    ward = true;
    Restart();
}

void CoopThreads::Play(bool shield) {
    ward = shield;
    Restart();
}

void CoopThreads::LateUpdate(float) {
    if (phase >= 1.0f) return;
    phase = static_cast<float>((Now() - start) / Seconds);
    // The last step past the end redraws once more to clear the mesh.
    SetVerticesDirty();
}

void CoopThreads::Stroke(Vector2 p, Vector2 q, float half, Color c, Color e) {
    const Vector2 d = q - p;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    if (!(len > 0.0f) || !(half > 0.0f)) return;
    const Vector2 n{-d.y / len * half, d.x / len * half};
    const uint32_t i0 = Vertex(p - n, c), i1 = Vertex(p + n, c), i2 = Vertex(q + n, e), i3 = Vertex(q - n, e);
    Triangle(i0, i1, i2);
    Triangle(i2, i3, i0);
}

void CoopThreads::Rays(Vector2 o, int n, float length, float turn, Color color) {
    for (int i = 0; i < n; ++i) {
        const Vector2 tip = o + Axis(2.0f * Pi * static_cast<float>(i) / static_cast<float>(n) + turn) * length;
        const float half = 0.101f * length * (i % 2 == 1 ? 0.58f : 1.0f);
        Stroke(o, tip, half, color, Fade(color, 0));
    }
}

void CoopThreads::Circle(Vector2 o, float radius, Color color) {
    for (int i = 0; i < 36; ++i) {
        const Vector2 p = o + Axis(2.0f * Pi * static_cast<float>(i) / 36.0f) * radius;
        const Vector2 q = o + Axis(2.0f * Pi * static_cast<float>(i + 1) / 36.0f) * radius;
        Stroke(p, q, 2.75f, color, color);
    }
}

void CoopThreads::Arc(Vector2 from, float side, Color color) {
    const float g = std::clamp(1.8f * phase, 0.0f, 1.0f);
    const float fade = SmoothStep(std::clamp((phase - 0.36f) * 2.65f, 0.0f, 1.0f));
    Vector2 pts[25];
    for (int k = 0; k < 25; ++k) {
        const float d = std::clamp(g * static_cast<float>(k) / 24.0f, 0.0f, 1.0f);
        pts[k] = from + (center - from) * d + Vector2{side * 91.0f * std::sin(Pi * d), 0.0f};
    }
    for (int k = 0; k < 24; ++k) {
        const float r = (0.2f + 0.033f * static_cast<float>(k)) * (1.0f - fade);
        Stroke(pts[k], pts[k + 1], 9.0f, Fade(color, 0.12f * r), Fade(color, 0.22f * r));
        Stroke(pts[k], pts[k + 1], 2.5f, Fade(color, r), Fade(Color::White(), r));
    }
    const float burst = 1.0f - SmoothStep(std::clamp((phase - 0.45f) * 4.0f, 0.0f, 1.0f));
    Rays(pts[24], 8, 42.0f, 3.14f * phase, Fade(color, burst));
    Circle(from, 48.0f + 60.0f * phase, Fade(color, std::clamp(1.0f - 2.0f * phase, 0.0f, 1.0f)));
}

void CoopThreads::Draw(const Rect&) {
    if (phase >= 1.0f || phase < 0.0f) return;
    if (!ward) {
        Arc(a, 1.0f, Mint);
        Arc(b, -1.0f, Gold);
    }
    const float u = ward ? phase : (phase - 0.45f) / 0.55f;
    const float base = ward ? 42.0f : 65.0f;
    if (u <= 0.0f) return;
    const float alpha = 1.0f - u;
    Circle(center, base * (u + 0.65f), Fade(Gold, alpha));
    Circle(center, base * (u + 0.54f), Fade(Mint, alpha));
    Rays(center, 12, base * (u + 0.85f), u, Fade(Color::White(), alpha));
}

} // namespace Pelloran::Screens::Battle
