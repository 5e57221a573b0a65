#pragma once

#include <cstdint>

#include "ui/kit/astrolabe_graphic.h"

namespace Pelloran::Screens::Battle {

// The twin strike dial: both sides' ten energy notches around two rings.
class TwinGauge final : public UI::AstrolabeGraphic {
public:
    static constexpr int32_t Notches = 10;

    // Redraws only when a value changed.
    void Paint(int32_t mine, int32_t other, bool ready);

    int32_t Near() const { return near; }
    int32_t Far() const { return far; }
    bool Charged() const { return charged; }

protected:
    void Draw(const Platform::Rect& rect) override;

private:
    friend class Platform::Canvas::Node;
    TwinGauge() { SetRaycastTarget(false); }

    int32_t near = -1;
    int32_t far = -1;
    bool charged = false;
};

// The two spirits that circle the arena while the twin strike's burst runs, stepped at 30 frames a second.
class TwinPulse final : public UI::AstrolabeGraphic {
public:
    static constexpr float Burst = 6.0f;
    static constexpr int32_t StillFrame = 26;

    // Seconds left of the burst; none or less hides the animation.
    void Pose(float remaining);
    int32_t Frame() const { return phase; }

protected:
    void Draw(const Platform::Rect& rect) override;

private:
    friend class Platform::Canvas::Node;
    TwinPulse() { SetRaycastTarget(false); }

    void FourStar(Platform::Vector2 p, float r, Platform::Color color, float alpha, float turn);

    int32_t phase = -1;
};

} // namespace Pelloran::Screens::Battle
