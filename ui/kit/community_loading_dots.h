#pragma once

#include <array>
#include <cstdint>

#include "platform/base/rect.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/node.h"
#include "ui/kit/kit_drawn_graphic.h"

namespace Pelloran::UI {

// One ink dot of the loading row: a glossy ink bead.
class InkDot final : public KitDrawnGraphic {
protected:
    void Draw(const Platform::Rect& rect) override;

private:
    friend class Platform::Canvas::Node;
    InkDot() = default;
};

// Three ink dots that bob in a wave while a community list loads. A quick answer never flashes them:
// they appear only after a short wait. Reduced effects show them still.
class CommunityLoadingDots final : public Platform::Canvas::Component {
public:
    static constexpr Platform::Vector2 Size{104, 32};
    static constexpr float Spacing = 34.0f;
    static constexpr float DotSide = 20.0f;
    static constexpr float ShowAfterSeconds = 0.4f;
    static constexpr float WaveSeconds = 1.05f;

    // Adds the row "LoadingDots" centred in the parent and returns it.
    static Platform::Canvas::Node& Show(Platform::Canvas::Node& parent);

    bool Visible() const;
    void Update(float unscaledDeltaTime) override;

private:
    friend class Platform::Canvas::Node;
    CommunityLoadingDots() = default;

    void Pose();

    std::array<Platform::Canvas::Ref<Platform::Canvas::Node>, 3> dots_{};
    Platform::Canvas::Ref<Platform::Canvas::CanvasGroup> group_;
    float clock_ = 0.0f;
};

} // namespace Pelloran::UI
