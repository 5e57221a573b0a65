#pragma once

#include <string>

#include "core/records/match_snapshot.h"

namespace Pelloran::Core::Match {

// A digest of what the ticks so far decided: two ends that play the same commands from the same
// seed write the same one, so a frame can carry it and the other end compare. The descriptor is
// left out, since it only names the match and its players. 16 lower-case hex digits.
std::string MatchStateCheck(const Records::MatchSnapshot& snapshot);

} // namespace Pelloran::Core::Match
