#pragma once

#include <functional>

#include "platform/base/color.h"
#include "platform/base/vector2.h"
#include "ui/kit/astrolabe_graphic.h"

namespace Pelloran::Platform::Canvas {
class RectTransform;
}

namespace Pelloran::Screens::Battle {

// A short real-time animation: two glowing arcs joining the partners' linked cells, or a ward burst
// around one point.
class CoopThreads final : public UI::AstrolabeGraphic {
public:
    static constexpr float Seconds = 0.92f;
    static constexpr Platform::Color Mint = Platform::Color::FromBytes(89, 255, 226);
    static constexpr Platform::Color Gold = Platform::Color::FromBytes(255, 208, 91);

    // Real seconds; the engine's real time unless a test hands in its own.
    void SetClock(std::function<double()> clock) { clock_ = std::move(clock); }

    // Both cells must exist, else the running animation is left alone.
    void Link(const Platform::Canvas::RectTransform* bottom, const Platform::Canvas::RectTransform* top);
    void Guard(const Platform::Canvas::RectTransform& junction);
    void Play(bool shield);

    float Phase() const { return phase; }
    bool Ward() const { return ward; }
    Platform::Vector2 A() const { return a; }
    Platform::Vector2 B() const { return b; }
    Platform::Vector2 Center() const { return center; }

    void LateUpdate(float unscaledDeltaTime) override;

protected:
    void Draw(const Platform::Rect& rect) override;
    void Awake() override;

private:
    friend class Platform::Canvas::Node;
    CoopThreads() { SetRaycastTarget(false); }

    double Now() const;
    Platform::Vector2 LocalCentre(const Platform::Canvas::RectTransform& cell) const;
    void Restart();
    void Stroke(Platform::Vector2 p, Platform::Vector2 q, float half, Platform::Color c, Platform::Color e);
    void Rays(Platform::Vector2 o, int n, float length, float turn, Platform::Color color);
    void Circle(Platform::Vector2 o, float radius, Platform::Color color);
    void Arc(Platform::Vector2 from, float side, Platform::Color color);

    Platform::Vector2 a{}, b{}, center{};
    double start = -2.0;
    float phase = 2.0f;
    bool ward = false;
    std::function<double()> clock_;
};

} // namespace Pelloran::Screens::Battle
