#pragma once

#include "platform/base/rect.h"
#include "platform/canvas/node.h"
#include "ui/kit/kit_drawn_graphic.h"

namespace Pelloran::UI {

// The light over a chest that can be claimed: slow turning rays, a warm bloom and four sparkles, on a
// canvas layer of its own just above the icon so it never falls under the icon's neighbours, and never
// hit by touches. Reduced effects hold it still.
class AvailableChestLight final : public KitDrawnGraphic {
public:
    static constexpr int32_t Rays = 12;
    static constexpr float DegreesPerSecond = 18.0f;
    static constexpr float PulseSeconds = 1.6f;
    // How far the light reaches past the icon, as a fraction of the icon on each side.
    static constexpr float Reach = 0.38f;

    // The light over the icon, added on first use.
    static AvailableChestLight& Attach(Platform::Canvas::Node& icon);

    void Update(float unscaledDeltaTime) override;

protected:
    void Draw(const Platform::Rect& rect) override;

private:
    friend class Platform::Canvas::Node;
    AvailableChestLight() = default;

    float clock_ = 0.0f;
};

} // namespace Pelloran::UI
