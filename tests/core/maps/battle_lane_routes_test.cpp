/*
 * Pins the fixed routes of the modes with a shared battlefield, and the mapper that turns path
 * coordinates into those of a lane with a given orientation. Route tests read static data; mapper
 * tests send points, rectangles, directions and path samples through a mapper and compare them
 * with the evaluator's own results. A Top lane flips y inside the unit square, while Normal and
 * Bottom lanes leave positions alone. Many comparisons are exact, so expected values follow the
 * same float arithmetic as the code.
 */
#include <gtest/gtest.h>

#include "core/maps/battle_lane_coordinate_mapper.h"
#include "core/maps/battle_lane_routes.h"
#include "maps_test_support.h"
#include "platform/base/errors.h"

using namespace MapsTest;
using Pelloran::Core::Records::MatchMode;
using Pelloran::Platform::ArgumentNullError;
using Pelloran::Platform::ArgumentOutOfRangeError;

TEST(BattleLaneRoutes, EachSharedModeHasItsRoute) {
    EXPECT_EQ(BattleLaneRoutes::PathFor(MatchMode::Challenge).size(), 6u);
    EXPECT_EQ(BattleLaneRoutes::PathFor(MatchMode::Endless).size(), 5u);
    EXPECT_EQ(BattleLaneRoutes::PathFor(MatchMode::Coop).size(), 3u);
    // Compares addresses: PathFor must hand out the stored route by reference, not a copy.
    EXPECT_EQ(&BattleLaneRoutes::PathFor(MatchMode::Challenge), &BattleLaneRoutes::ChallengePath());
    EXPECT_EQ(BattleLaneRoutes::LegacyWaypoints().size(), 8u);
    EXPECT_EQ(BattleLaneRoutes::CoopPath().front(), Vector2(0.94f, 0.045f));
}

TEST(BattleLaneRoutes, VersusHasNoSharedRoute) {
    try {
        BattleLaneRoutes::PathFor(MatchMode::Versus);
        // Reached only if the call above did not throw.
        ADD_FAILURE();
    } catch (const ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.ParamName(), "mode");
        EXPECT_EQ(std::string(e.what()), "The shared battlefield path supports Challenge, Coop and Endless only.");
    }
    // A number with no route gets the same error as Versus instead of a default path.
    EXPECT_THROW(BattleLaneRoutes::PathFor(static_cast<MatchMode>(9)), ArgumentOutOfRangeError);
}

TEST(BattleLaneRoutes, EndlessRouteIsAClosedLoop) {
    const auto& route = BattleLaneRoutes::EndlessPath();
    // Exact equality, so a lap ends on the very point where the next one begins.
    EXPECT_EQ(route.back(), route.front());
}

TEST(BattleLaneRoutes, FirstCornerProgress) {
    EXPECT_FLOAT_EQ(BattleLaneRoutes::ChallengeCorner(), 24.641832f);
    EXPECT_FLOAT_EQ(BattleLaneRoutes::EndlessCorner(), 25.609756f);
    EXPECT_FLOAT_EQ(BattleLaneRoutes::CoopCorner(), 34.082397f);
    EXPECT_EQ(BattleLaneRoutes::VersusCorner, 31.67f);
    // Legacy progress runs to 100 where fixed progress runs to 10000, so 3167 becomes 31.67.
    EXPECT_EQ(BattleLaneRoutes::VersusCorner, BattlePathEvaluator::ToLegacyProgress(3167));
}

TEST(BattleLaneCoordinateMapper, TopLaneMirrorsVertically) {
    const BattleLaneCoordinateMapper top(LaneOrientation::Top);
    EXPECT_TRUE(top.MirrorsVertically());
    EXPECT_EQ(top.VisualScale(), Vector2(1.0f, 1.0f));
    EXPECT_EQ(top.MapPoint({0.06f, 0.12f}), Vector2(0.06f, 0.88f));
    // A rectangle keeps its origin at the low edge, so its height is taken off too: y = 1 - 0.25 -
    // 0.25 = 0.5.
    EXPECT_EQ(top.MapRect(Rect(0.25f, 0.25f, 0.5f, 0.25f)), Rect(0.25f, 0.5f, 0.5f, 0.25f));
    // A direction only changes the sign of y; the offset used for points must not be applied.
    EXPECT_EQ(top.MapDirection({0.6f, 0.8f}), Vector2(0.6f, -0.8f));

    const BattlePathEvaluator path(CanonicalPath());
    EXPECT_EQ(top.Tangent(&path, 0.0f), Vector2(0.0f, -1.0f));
    EXPECT_EQ(top.TangentFixed(&path, 0), Vector2(0.0f, -1.0f));
    EXPECT_EQ(top.Evaluate(&path, 0.0f), Vector2(0.06f, 0.88f));
    // Written as a subtraction because 1.0f - 0.88f need not be the same float as 0.12f.
    EXPECT_EQ(top.EvaluateFixed(&path, 3167), Vector2(0.06f, 1.0f - 0.88f));

    const BattlePathSample sample = top.MapSample(&path, 6833);
    EXPECT_EQ(sample.PathProgressFixed, 6833);
    // A position right on a corner belongs to the segment that starts there, hence index 2 with
    // progress 0.
    EXPECT_EQ(sample.SegmentIndex, 2);
    EXPECT_EQ(sample.SegmentProgressFixed, 0);
    EXPECT_EQ(sample.Position, Vector2(0.94f, 1.0f - 0.88f));
    EXPECT_EQ(sample.Tangent, Vector2(0.0f, 1.0f));
}

TEST(BattleLaneCoordinateMapper, NormalAndBottomLanesAreUnchanged) {
    const BattlePathEvaluator path(CanonicalPath());
    // A 3-4-5 slope, so its tangent (0.6, 0.8) tests the mapper with a direction that is not along
    // an axis.
    const BattlePathEvaluator slanted(std::vector<Vector2>{{0.0f, 0.0f}, {0.3f, 0.4f}});
    for (LaneOrientation orientation : {LaneOrientation::Normal, LaneOrientation::Bottom}) {
        const BattleLaneCoordinateMapper mapper(orientation);
        EXPECT_FALSE(mapper.MirrorsVertically());
        EXPECT_EQ(mapper.MapPoint({0.06f, 0.12f}), Vector2(0.06f, 0.12f));
        EXPECT_EQ(mapper.MapRect(Rect(0.25f, 0.25f, 0.5f, 0.25f)), Rect(0.25f, 0.25f, 0.5f, 0.25f));
        EXPECT_EQ(mapper.MapDirection({0.6f, 0.8f}), Vector2(0.6f, 0.8f));
        for (int64_t p : {0, 1, 3166, 3167, 5000, 10000}) {
            const BattlePathSample expected = path.ResolveFixed(p);
            const BattlePathSample mapped = mapper.MapSample(&path, p);
            EXPECT_EQ(mapped.Position, expected.Position);
            // The mapper returns unit tangents even when it does not mirror, so the expected value
            // is normalized as well.
            EXPECT_EQ(mapped.Tangent, expected.Tangent.Normalized());
            EXPECT_EQ(mapped.SegmentProgressFixed, expected.SegmentProgressFixed);
        }
        EXPECT_EQ(mapper.Tangent(&slanted, 0.5f), slanted.Tangent(0.5f).Normalized());
        EXPECT_EQ(mapper.Evaluate(&slanted, 0.5f), slanted.Evaluate(0.5f));
    }
}

TEST(BattleLaneCoordinateMapper, PathIsRequiredAndRangeErrorsPassThrough) {
    const BattleLaneCoordinateMapper mapper(LaneOrientation::Top);
    const auto expectNull = [](auto&& f) {
        try {
            f();
            ADD_FAILURE();
        } catch (const ArgumentNullError& e) {
            EXPECT_EQ(e.ParamName(), "path");
        }
    };
    expectNull([&] { mapper.Evaluate(nullptr, 0.5f); });
    expectNull([&] { mapper.EvaluateFixed(nullptr, 5); });
    expectNull([&] { mapper.Tangent(nullptr, 0.5f); });
    expectNull([&] { mapper.TangentFixed(nullptr, 5); });
    expectNull([&] { mapper.MapSample(nullptr, 5); });

    const BattlePathEvaluator path(CanonicalPath());
    // 10001 and -1 lie one step outside the range, and the evaluator's error must come through the
    // mapper unchanged.
    EXPECT_THROW(mapper.MapSample(&path, 10001), ArgumentOutOfRangeError);
    EXPECT_THROW(mapper.EvaluateFixed(&path, -1), ArgumentOutOfRangeError);
}
