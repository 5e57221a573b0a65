#pragma once

#include <cstdint>

#include "platform/canvas/graphic.h"
#include "platform/canvas/node.h"

namespace Pelloran::Screens::Battle {

// The countdown of a dark-blade mark on the marked hero's cell: a dark track with a golden arc that
// closes clockwise over the mark's last 2.5 s, led by a small head.
class HunterMarkRing final : public Platform::Canvas::Component {
public:
    static constexpr float CountdownSeconds = 2.5f;

    // A new ring filling the cell, hidden until bound.
    static HunterMarkRing& Create(Platform::Canvas::Node& cell);
    // Shows the mark of `runtimeId` with `remaining` seconds left; the same mark bound again changes nothing.
    void Bind(int32_t runtimeId, float remaining);

    float Progress() const { return progress; }
    void SetProgress(float value);
    int32_t TargetId() const { return targetId; }
    Platform::Canvas::Image* Arc() const { return arc.Get(); }
    Platform::Canvas::Node* Tip() const { return tip.Get(); }

    void Update(float unscaledDeltaTime) override;

protected:
    void Awake() override;

private:
    friend class Platform::Canvas::Node;
    HunterMarkRing() = default;

    float Now() const;
    void Refresh();
    void PlaceTip();

    Platform::Canvas::Ref<Platform::Canvas::Image> arc;
    Platform::Canvas::Ref<Platform::Canvas::Node> tip;
    float receivedAt = 0.0f;
    float receivedRemaining = 0.0f;
    int32_t targetId = 0;
    float progress = 0.0f;
};

} // namespace Pelloran::Screens::Battle
