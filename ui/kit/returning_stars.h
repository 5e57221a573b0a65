#pragma once

#include "platform/base/rect.h"
#include "ui/kit/kit_drawn_graphic.h"

namespace Pelloran::UI {

// Concentric rings, 24 spokes and two comet stars circling: the "stars come home" dial. It redraws on
// its own cadence rather than every frame, and holds a still frame when effects are reduced or the
// device runs the economy cadence.
class ReturningStars final : public KitDrawnGraphic {
public:
    static constexpr int32_t Spokes = 24;
    static constexpr float RadiansPerSecond = 2.45f;
    static constexpr float RedrawSeconds = 0.032f;
    static constexpr float StillAngle = 0.37f;
    static constexpr float StillCheckSeconds = 0.5f;

    float Angle() const { return angle_; }
    bool Still() const { return still_; }

    void Update(float unscaledDeltaTime) override;

protected:
    void Awake() override;
    void Draw(const Platform::Rect& rect) override;

private:
    friend class Platform::Canvas::Node;
    ReturningStars() = default;

    // Whether the still frame is due: reduced effects or the economy cadence.
    static bool Quiet();
    void Show(float angle);

    float angle_ = StillAngle;
    float clock_ = 0.0f;
    float wait_ = 0.0f;
    bool still_ = false;
};

} // namespace Pelloran::UI
