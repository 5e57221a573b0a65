#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/profile/player_profile.h"
#include "core/units/ball_visual_definition.h"
#include "core/units/unit_definition.h"
#include "platform/base/color.h"
#include "platform/canvas/node.h"

namespace Pelloran::Platform::Canvas {
class Image;
class Outline;
class Text;
} // namespace Pelloran::Platform::Canvas

namespace Pelloran::Visuals {
class BallVisualView;
class HeroBallPortrait;
} // namespace Pelloran::Visuals

namespace Pelloran::Screens::Collection {

class TeamFormationDragController;

// The look to show for a hero (its cosmetics); null for the hero's default.
using UnitVisualResolver = std::function<const Core::Units::BallVisualDefinition*(const Core::Units::UnitDefinition&)>;

// One of the five team slots: the hero's ball, level and constellation rank, the drop highlights.
class TeamSlotView final : public Platform::Canvas::Component {
public:
    static TeamSlotView& Create(Platform::Canvas::Node& parent, int32_t slotIndex, TeamFormationDragController* drag,
                                std::function<void(std::string_view unitId)> openDetail, UnitVisualResolver resolve);
    // A null unit empties the slot.
    void Bind(const Core::Units::UnitDefinition* unit, const Core::Profile::UnitProgressionEntry& entry, bool animate);
    void SetDropState(bool visible, bool dim);
    int32_t SlotIndex() const { return slotIndex_; }
    Platform::Canvas::Node& Rect() const { return GetNode(); }
    const Core::Units::UnitDefinition* Unit() const { return unit_; }
    // 1 when settled.
    float BindProgress() const { return progress_; }
    // The bind animation's scale at a progress (0.92 rising to 1.035, settling to 1).
    static float BindScale(float progress);
    void Update(float unscaledDeltaTime) override;
    ~TeamSlotView() override;

private:
    friend class Platform::Canvas::Node;
    TeamSlotView();
    void Click();

    Platform::Canvas::Ref<Platform::Canvas::Image> background_;
    Platform::Canvas::Ref<Platform::Canvas::Outline> outline_;
    Platform::Canvas::Ref<Platform::Canvas::Node> portrait_;
    Platform::Canvas::Ref<Visuals::BallVisualView> ball_;
    // The ball with the glass and the hero's motif, as every hero shows off the board.
    std::unique_ptr<Visuals::HeroBallPortrait> art_;
    std::string artUnitId_;
    Platform::Canvas::Ref<Platform::Canvas::Text> constellation_;
    Platform::Canvas::Ref<Platform::Canvas::Text> level_;
    const Core::Units::UnitDefinition* unit_ = nullptr;
    Platform::Color normal_;
    std::function<void(std::string_view)> openDetail_;
    Platform::Canvas::Ref<TeamFormationDragController> drag_;
    UnitVisualResolver resolve_;
    float progress_ = 1;
    int32_t slotIndex_ = 0;
};

} // namespace Pelloran::Screens::Collection
