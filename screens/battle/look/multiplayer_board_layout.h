#pragma once

#include <functional>

#include "core/maps/lane_orientation.h"
#include "platform/canvas/node.h"

namespace Pelloran::Screens::Battle {

// Re-fits a PvP lane's board region, or the two co-op boards, whenever the screen area changes size.
// The lane's board and path views live above this component: the lane hands in the board's layout
// region and a call that re-lays its path out.
class MultiplayerBoardLayout final : public Platform::Ui::Component {
public:
    void ConfigureLane(Platform::Ui::Node* viewport, Platform::Ui::Node* boardLayoutRegion,
                       std::function<void()> bindPath, Core::Battle::Maps::LaneOrientation side);
    void ConfigureCoop(Platform::Ui::Node* viewport, Platform::Ui::Node* local, Platform::Ui::Node* partner);
    void Fit();

protected:
    void OnRectChanged() override { Fit(); }

private:
    Platform::Ui::Ref<Platform::Ui::Node> screen_;
    Platform::Ui::Ref<Platform::Ui::Node> lower_;
    Platform::Ui::Ref<Platform::Ui::Node> upper_;
    Platform::Ui::Ref<Platform::Ui::Node> region_;
    std::function<void()> bindPath_;
    Core::Battle::Maps::LaneOrientation orientation_ = Core::Battle::Maps::LaneOrientation::Bottom;
    bool lane_ = false;
};

} // namespace Pelloran::Screens::Battle
