/*
 * Holds the fixed waypoint lists and the first-corner progress worked out from them. Everything
 * sits in one table built on first use; the accessors hand out references into it, and PathFor
 * picks a list by match mode.
 */
#include "core/maps/battle_lane_routes.h"

#include "platform/base/errors.h"

namespace Pelloran::Core::Maps {

using Platform::Vector2;

namespace {

// Members are initialized in declaration order, so the waypoint lists must stay above the corner
// values computed from them.
struct Routes {
    std::vector<Vector2> legacy{{0.04f, 0.18f}, {0.22f, 0.18f}, {0.22f, 0.72f}, {0.5f, 0.72f},
                                {0.5f, 0.32f},  {0.78f, 0.32f}, {0.78f, 0.82f}, {0.96f, 0.82f}};
    std::vector<Vector2> challenge{{0.07f, 0.045f}, {0.93f, 0.045f}, {0.93f, 0.5f},
                                   {0.07f, 0.5f},   {0.07f, 0.955f}, {0.93f, 0.955f}};
    std::vector<Vector2> endless{{0.08f, 0.1f}, {0.92f, 0.1f}, {0.92f, 0.9f}, {0.08f, 0.9f}, {0.08f, 0.1f}};
    std::vector<Vector2> coop{{0.94f, 0.045f}, {0.94f, 0.5f}, {0.06f, 0.5f}};
    float challengeCorner = BattleLaneRoutes::CornerProgress(challenge);
    float endlessCorner = BattleLaneRoutes::CornerProgress(endless);
    float coopCorner = BattleLaneRoutes::CornerProgress(coop);
};

const Routes& Tables() {
    // Built once, on the first call, and kept until program exit, so the returned references stay
    // valid. The language makes this first initialization thread-safe.
    static const Routes routes;
    return routes;
}

} // namespace

const std::vector<Vector2>& BattleLaneRoutes::LegacyWaypoints() { return Tables().legacy; }
const std::vector<Vector2>& BattleLaneRoutes::ChallengePath() { return Tables().challenge; }
const std::vector<Vector2>& BattleLaneRoutes::EndlessPath() { return Tables().endless; }
const std::vector<Vector2>& BattleLaneRoutes::CoopPath() { return Tables().coop; }
float BattleLaneRoutes::ChallengeCorner() { return Tables().challengeCorner; }
float BattleLaneRoutes::EndlessCorner() { return Tables().endlessCorner; }
float BattleLaneRoutes::CoopCorner() { return Tables().coopCorner; }

const std::vector<Vector2>& BattleLaneRoutes::PathFor(Records::MatchMode mode) {
    switch (mode) {
    case Records::MatchMode::Challenge: return ChallengePath();
    case Records::MatchMode::Endless: return EndlessPath();
    case Records::MatchMode::Coop: return CoopPath();
    default:
        // Falling back to another mode's route would hide a wrong call, so each mode not listed
        // above ends here.
        throw Platform::ArgumentOutOfRangeError(
            "mode", "The shared battlefield path supports Challenge, Coop and Endless only.");
    }
}

// For the co-op route the segments are 0.455 and 0.88 long, so the corner lies at 45.5 / 1.335,
// about 34.08. A closed route counts its closing segment too: endless gives 84 / 3.28, about
// 25.61.
float BattleLaneRoutes::CornerProgress(const std::vector<Vector2>& route) {
    if (route.size() < 2) return 0.0f;
    float total = 0.0f;
    for (size_t i = 1; i < route.size(); ++i) total += Vector2::Distance(route[i - 1], route[i]);
    // Points that all coincide give a total of zero; returning here avoids dividing by it. The
    // negated test catches a NaN total as well.
    if (!(total > 0.0f)) return 0.0f;
    const float first = Vector2::Distance(route[0], route[1]);
    return first * 100.0f / total;
}

} // namespace Pelloran::Core::Maps
