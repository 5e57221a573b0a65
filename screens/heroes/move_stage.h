#pragma once

#include <cstdint>

#include "platform/base/vector2.h"
#include "platform/canvas/node.h"
#include "screens/heroes/move_sample.h"
#include "screens/heroes/unit_detail_tabs_context.h"

namespace Pelloran::Screens::Heroes {

// The practice stage of the skill showcase: the hero at the left on a glowing floor, a training dummy
// at the right, and one demonstration at a time played with the battle's own effects on the unscaled
// clock. For the taiji hero its trait shows the four formations on a 5 x 3 practice board.
class MoveStage final : public Platform::Ui::Component {
public:
    static constexpr float Flight = 0.45f;

    static MoveStage& Create(Platform::Ui::Node& area, const UnitDetailTabsContext& data);
    // Deactivates and destroys the node; nothing for none.
    static void Retire(Platform::Ui::Node* rect);

    // Queues a new demonstration; replaces the current one.
    void Prepare(MoveSample next, int32_t stars, int32_t tier, int32_t style);

    bool HasShot() const;
    bool IsPattern() const;
    int32_t Hits() const { return resolved_; }
    bool InProgress() const { return queued_ || playing_; }
    int32_t Casts() const { return casts_; }
    void SetCasts(int32_t casts) { casts_ = casts; }
    MoveSample Mode() const { return mode_; }
    int32_t Rank() const { return rank_; }
    int32_t FateIndex() const { return node_; }
    int32_t Pattern() const { return pattern_; }

    // The centre of a node's rectangle in the stage's local coordinates.
    Platform::Vector2 At(const Platform::Ui::Node& item) const;

private:
    friend class Platform::Ui::Node;
    MoveStage() = default;

    MoveSample mode_ = MoveSample::Trait;
    int32_t rank_ = 1;
    int32_t node_ = 1;
    int32_t pattern_ = 0;
    int32_t resolved_ = 0;
    int32_t casts_ = 0;
    bool queued_ = false;
    bool playing_ = false;
    UnitDetailTabsContext data_;
};

} // namespace Pelloran::Screens::Heroes
