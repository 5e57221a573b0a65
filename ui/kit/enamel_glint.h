#pragma once

#include "platform/canvas/graphic.h"
#include "platform/canvas/node.h"

namespace Pelloran::UI {

// A white sheen that sweeps once across a rectangle and removes itself; decoration only, so it never
// takes touches and quiet effects skip it.
class EnamelGlint final : public Platform::Ui::Component {
public:
    static constexpr float Seconds = 0.6f;
    static constexpr float PeakAlpha = 0.42f;

    // The glint playing over the parent, or none when effects are quiet.
    static EnamelGlint* Appear(Platform::Ui::Node& parent);

    float Age() const { return age; }

    void Update(float unscaledDeltaTime) override;

private:
    void Show();

    Platform::Ui::Image* band = nullptr;
    float age = 0.0f;
};

} // namespace Pelloran::UI
