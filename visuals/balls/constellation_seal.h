#pragma once

#include <cstdint>

#include "platform/base/color.h"
#include "platform/base/rect.h"
#include "platform/canvas/node.h"
#include "ui/kit/astrolabe_graphic.h"

namespace Pelloran::Visuals {

// The short flourish over a board cell when a merge promotes its ball: a chain of gems swings into an arc
// above the ball, draws together, flashes a ring and a star at its centre and fades, in 0.56 s of
// unscaled time. Its mesh is rebuilt every frame only while it plays; then it deactivates itself.
class ConstellationSeal final : public UI::AstrolabeGraphic {
public:
    static constexpr float Duration = 0.56f;
    static constexpr const char* ObjectName = "ConstellationSeal";

    // Starts (or restarts) the seal of the cell, creating it on first use; drawn over the cell's other children.
    static ConstellationSeal& Play(Platform::Canvas::Node& cell, Platform::Color hue, int32_t rank);

    int32_t Stars() const { return stars; }
    float Started() const { return started; }
    float Progress() const { return progress; }
    Platform::Color Tint() const { return tint; }

    void Update(float unscaledDeltaTime) override;

protected:
    void Awake() override;
    void Draw(const Platform::Rect& rect) override;

private:
    friend class Platform::Canvas::Node;
    ConstellationSeal() = default;

    float Now() const;

    int32_t stars = 2;
    float started = 0.0f;
    float progress = 0.0f;
    Platform::Color tint = Platform::Color::White();
};

} // namespace Pelloran::Visuals
