/*
 * Keeps the storage of the last retired two-lane frame for reuse, with the lanes held apart from
 * the rest so they can be taken singly or with the whole frame.
 */
#include "core/match/arena_frame_buffers.h"

#include <utility>

#include "platform/base/errors.h"

namespace Pelloran::Core::Match {

void ArenaFrameBuffers::Take(int32_t lane, Records::LaneSnapshot& target) {
    if (lane < 0 || lane > 1) throw Platform::ArgumentOutOfRangeError("lane", "Lane index must be 0 or 1.");
    auto& slot = idle_[static_cast<size_t>(lane)];
    if (!slot) return;
    Records::LaneSnapshot retired = std::move(*slot);
    slot.reset();
    // Clearing empties the list but keeps its capacity. The other three lists go over with their
    // old entries, which the capture has to overwrite.
    retired.RecentDamageEvents.clear();
    target.RecentDamageEvents = std::move(retired.RecentDamageEvents);
    target.RecentProjectileResolutions = std::move(retired.RecentProjectileResolutions);
    target.ProjectileStates = std::move(retired.ProjectileStates);
    target.EnemyStates = std::move(retired.EnemyStates);
}

Records::MatchSnapshot ArenaFrameBuffers::TakeFrame() {
    Records::MatchSnapshot frame;
    if (frame_) {
        frame = std::move(*frame_);
        frame_.reset();
    }
    // Gives a fresh frame its two lanes too, so the loop can index them.
    frame.Lanes.resize(idle_.size());
    for (size_t i = 0; i < idle_.size(); ++i) {
        if (!idle_[i]) continue;
        frame.Lanes[i] = std::move(*idle_[i]);
        idle_[i].reset();
    }
    return frame;
}

void ArenaFrameBuffers::Retire(Records::MatchSnapshot* previous) {
    if (previous == nullptr || previous->Lanes.size() != 2) return;
    // Lanes go first: moving the whole frame beforehand would carry them off with it.
    for (size_t i = 0; i < 2; ++i) idle_[i] = std::move(previous->Lanes[i]);
    frame_ = std::move(*previous);
}

} // namespace Pelloran::Core::Match
