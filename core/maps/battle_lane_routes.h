#pragma once

#include <vector>

#include "core/records/match_mode.h"
#include "platform/base/vector2.h"

namespace Pelloran::Core::Maps {

// The built-in routes of the solo and co-op battlefields (not authored assets), in lane-normalized
// space, and the progress (0..100) at which each route turns its first corner. Monsters are timed
// to reach the first corner, so their base speed is first-corner progress over a time.
struct BattleLaneRoutes {
    // The PvP path's first corner, 3167 in fixed units.
    static constexpr float VersusCorner = 31.67f;

    static const std::vector<Platform::Vector2>& LegacyWaypoints();
    static const std::vector<Platform::Vector2>& ChallengePath();
    // A closed loop: its last point is its first.
    static const std::vector<Platform::Vector2>& EndlessPath();
    static const std::vector<Platform::Vector2>& CoopPath();

    static float ChallengeCorner();
    static float EndlessCorner();
    // The junction of the two co-op players' routes.
    static float CoopCorner();

    // Versus has no shared route: it is refused with an argument-out-of-range error.
    static const std::vector<Platform::Vector2>& PathFor(Records::MatchMode mode);

    // First segment length x 100 over the whole route length, in single precision.
    static float CornerProgress(const std::vector<Platform::Vector2>& route);
};

} // namespace Pelloran::Core::Maps
