#pragma once

#include "platform/canvas/node.h"

namespace Pelloran::Screens::Battle {

// Makes a control breathe: its scale swings gently about the scale it had when the pulse was added.
class PvpSummonPulse final : public Platform::Canvas::Component {
public:
    Platform::Canvas::Vector3 BaseScale() const { return baseScale; }
    float Phase() const { return phase; }

    void Update(float unscaledDeltaTime) override;

protected:
    void Awake() override;

private:
    friend class Platform::Canvas::Node;
    PvpSummonPulse() = default;

    Platform::Canvas::Vector3 baseScale{1.0f, 1.0f, 1.0f};
    float phase = 0.0f;
};

} // namespace Pelloran::Screens::Battle
