#pragma once

#include <functional>

#include "core/maps/lane_orientation.h"
#include "platform/canvas/node.h"

namespace Pelloran::Screens::Battle {

// Re-fits a PvP lane's board region, or the two co-op boards, whenever the screen area changes size.
// The lane's board and path views live above this component: the lane hands in the board's layout
// region and a call that re-lays its path out.
class MultiplayerBoardLayout final : public Platform::Canvas::Component {
public:
    void ConfigureLane(Platform::Canvas::Node* viewport, Platform::Canvas::Node* boardLayoutRegion,
                       std::function<void()> bindPath, Core::Maps::LaneOrientation side);
    void ConfigureCoop(Platform::Canvas::Node* viewport, Platform::Canvas::Node* local,
                       Platform::Canvas::Node* partner);
    void Fit();

protected:
    void OnRectChanged() override { Fit(); }

private:
    Platform::Canvas::Ref<Platform::Canvas::Node> screen_;
    Platform::Canvas::Ref<Platform::Canvas::Node> lower_;
    Platform::Canvas::Ref<Platform::Canvas::Node> upper_;
    Platform::Canvas::Ref<Platform::Canvas::Node> region_;
    std::function<void()> bindPath_;
    Core::Maps::LaneOrientation orientation_ = Core::Maps::LaneOrientation::Bottom;
    bool lane_ = false;
};

} // namespace Pelloran::Screens::Battle
