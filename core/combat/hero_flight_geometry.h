#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/maps/battle_path_evaluator.h"
#include "core/records/match_mode.h"
#include "platform/base/vector2.h"

namespace Pelloran::Core::Battle {
class BattleSession;
}

namespace Pelloran::Core::Combat {

// The battle screen's layout in reference pixels (y upward) for one lane: where each board slot sits
// and where each path progress lies, so that distance-based shots fly longer to far targets.
class HeroFlightGeometry {
public:
    HeroFlightGeometry(const Battle::BattleSession& battle, Records::MatchMode mode, bool coop,
                       const Maps::BattlePathEvaluator* pvp);

    // Distance from the slot to the path point, over the reference distance.
    float DistanceRatio(int32_t slot, float progress) const;
    Platform::Vector2 Project(Platform::Vector2 point) const;
    float ReferenceDistance() const { return 1.0f / inverseDiagonal_; }
    Platform::Vector2 SlotPosition(int32_t slot) const { return slots_[static_cast<size_t>(slot)]; }

    static void MeasureTrial(Platform::Vector2 area, Platform::Vector2& board, Platform::Vector2& route, float& gap);
    static Platform::Vector2 FitGrid(Platform::Vector2 area);

private:
    const Maps::BattlePathEvaluator* path_ = nullptr;
    std::shared_ptr<const Maps::BattlePathEvaluator> ownedPath_;
    Platform::Vector2 pathSize_;
    Platform::Vector2 pathCenter_;
    std::vector<Platform::Vector2> slots_;
    float inverseDiagonal_ = 1.0f;
};

} // namespace Pelloran::Core::Combat
