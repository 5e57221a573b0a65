#include "ui/kit/star_festival_motion.h"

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

float Fraction(float x) { return x - std::floor(x); }

} // namespace

StarFestivalMotion& StarFestivalMotion::Illuminate(Platform::Ui::Node& frame, int32_t index) {
    Platform::Ui::Node& box = UiFactory::Rect("HarborLight", frame, {0, 0}, {1, 1});
    auto& light = box.AddComponent<StarFestivalMotion>();
    light.festival_ = index;
    light.ReceiveUpdates(true, false);
    light.SetVerticesDirty();
    return light;
}

StarFestivalMotion& StarFestivalMotion::LightUp(Platform::Ui::Node& art, std::string_view key) {
    Platform::Ui::Node& box = UiFactory::Rect("PaintedLight", art, {0, 0}, {1, 1});
    auto& light = box.AddComponent<StarFestivalMotion>();
    light.illustration_ = std::string(key);
    light.ReceiveUpdates(true, false);
    light.SetVerticesDirty();
    return light;
}

void StarFestivalMotion::Update(float) {
    if (Culled()) return;
    const double now = GetScene().GetEngine().UnscaledTimeAsDouble();
    if (now < next_) return;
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
    Glow(p, 1.61f * size, Fade(tint, 0.79f * brightness), Fade(tint, 0));
    Star(p, size, Fade(tint, brightness));
    Star(p, 0.52f * size, Fade(Color::White(), brightness));
}

void StarFestivalMotion::Orbit(Vector2 p, float a, float b, float tilt, float speed, Color tint) {
    const Vector2 u{std::cos(tilt), std::sin(tilt)}, v{-std::sin(tilt), std::cos(tilt)};
    const auto at = [&](float t) {
        const float theta = speed * t;
        return p + u * (a * std::cos(theta)) + v * (b * std::sin(theta));
    };
    const Vector2 head = at(time_);
    Vector2 previous = head;
    for (int32_t k = 1; k <= 15; ++k) {
        const float fade = 1 - 0.0625f * static_cast<float>(k);
        const Vector2 point = at(time_ - 0.03f * static_cast<float>(k));
        Line(previous, point, (0.028f * fade + 0.012f) * b, Fade(tint, 0.89f * fade));
        previous = point;
    }
    Point(head, 0.178f * b, 0.96f, tint);
}

void StarFestivalMotion::Draw(const Platform::Rect& rect) {
    const float w = rect.width, h = rect.height, t = time_;
    const auto at = [&](float x, float y) { return Vector2{rect.x + x * w, rect.y + y * h}; };
    const std::string& key = illustration_;
    if (key == "WishFlight") {
        for (const float side : {-1.0f, 1.0f})
            for (int32_t k = 0; k < 3; ++k) {
                const float kf = static_cast<float>(k);
                const float u = Fraction(0.28f * t - 0.038f * kf), g = std::sin(Pi * u);
                Point(at(0.718f + side * (0.222f - 0.14f * u), 0.701f - 0.252f * u - 0.047f * g),
                      (0.032f - 0.006f * kf) * h, (0.9f - 0.19f * kf) * g, Light);
            }
        Point(at(0.718f, 0.509f), 0.059f * h, 0.47f + 0.32f * std::cos(2.1f * t), Color::White());
    } else if (key == "WishMarket") {
        for (int32_t k = 0; k < 9; ++k) {
            const float kf = static_cast<float>(k), lane = static_cast<float>(k % 4);
            const float u = Fraction(0.382f * kf + (0.24f + 0.03f * lane) * t);
            Point(at(0.755f + std::cos(1.66f * kf) * (0.112f + 0.042f * u), 0.451f + (0.196f + 0.067f * lane) * u),
                  (0.016f + 0.012f * static_cast<float>(k % 3)) * h, std::sin(Pi * u),
                  k % 2 == 1 ? Light : StarCourtArt::Aqua);
        }
    } else if (key == "WishLedger") {
        const Vector2 c = at(0.7f, 0.519f);
        const float u = Fraction(0.31f * t);
        Ring(c, (0.09f + 0.094f * u) * h, 0.005f * h, Fade(Light, 0.69f * std::sin(Pi * u)), 32);
        Point(c + Axis(1.35f * t) * (0.101f * h), 0.037f * h, 0.94f, Light);
    } else if (key == "WishRift") {
        for (const float shift : {0.0f, 0.5f}) {
            const float u = Fraction(shift + 0.345f * t);
            Ring(at(0.714f, 0.55f), (0.078f + 0.169f * u) * h, 0.008f * h,
                 Fade(StarCourtArt::Aqua, 0.63f * std::sin(Pi * u)), 40);
        }
        Orbit(at(0.718f, 0.55f), 0.099f * w, 0.22f * h, -0.28f, 2, StarCourtArt::Aqua);
    } else {
        Orbit(at(0.714f, 0.548f), 0.163f * w, 0.206f * h, 0.374f, 1.42f, Light);
        Orbit(at(0.714f, 0.548f), 0.144f * w, 0.195f * h, -0.37f, -1.18f, StarCourtArt::Aqua);
    }
}

} // namespace Pelloran::UI
