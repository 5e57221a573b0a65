#pragma once

#include <array>

#include "platform/base/color.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"

namespace Pelloran::Screens::Battle {

// Rolls the number of the label it sits on towards Target, shimmering through four inks while it moves.
class RangerCounter final : public Platform::Canvas::Component {
public:
    static const std::array<Platform::Color, 4> Ink;

    float Target = 0.0f;

    float Displayed() const { return displayed; }

    void LateUpdate(float unscaledDeltaTime) override;

protected:
    void Awake() override;

private:
    friend class Platform::Canvas::Node;
    RangerCounter() = default;

    float displayed = 0.0f;
    double lastWhole = -1.0;
    Platform::Canvas::Ref<Platform::Canvas::Text> label;
};

} // namespace Pelloran::Screens::Battle
