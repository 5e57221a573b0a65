#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/records/lane_snapshot.h"
#include "core/records/match_snapshot.h"

namespace Pelloran::Core::Match {

// A retired PvP frame, handed to the next capture so that a frame refills its lists and texts in
// place instead of allocating. A retired frame must not be read again.
class ArenaFrameBuffers {
public:
    // The retired frame whole, its held lanes in their slots, for a capture to refill; a fresh frame
    // when none is held. Leaves nothing held.
    Records::MatchSnapshot TakeFrame();
    // Moves the retired lists of slot `lane` into `target`; an empty slot leaves it untouched.
    // Throws ArgumentOutOfRangeError "lane" outside 0..1.
    void Take(int32_t lane, Records::LaneSnapshot& target);
    // Keeps a frame of exactly two lanes; any other frame changes nothing.
    void Retire(Records::MatchSnapshot* previous);
    bool Holds(int32_t lane) const { return lane >= 0 && lane < 2 && idle_[static_cast<size_t>(lane)].has_value(); }

private:
    std::array<std::optional<Records::LaneSnapshot>, 2> idle_;
    // The rest of the retired frame, its lanes moved out into idle_.
    std::optional<Records::MatchSnapshot> frame_;
};

} // namespace Pelloran::Core::Match
