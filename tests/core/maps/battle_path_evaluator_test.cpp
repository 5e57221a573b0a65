/*
 * Exercises BattlePathEvaluator, which maps progress along a lane path to a segment, a position
 * and a tangent. Progress is either a whole number from 0 to 10000 or a float from 0 to 1, and a
 * path comes either from a shared definition or from a bare list of points. Tables pair inputs
 * with worked results, edge values included. Several outputs of Try-style calls are filled with
 * other values beforehand, so that a reset on failure shows up. Goal-crossing queries are answered
 * for the canonical path and refused for the other paths tried here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/maps/battle_path_evaluator.h"
#include "maps_test_support.h"
#include "platform/base/errors.h"

using namespace MapsTest;
using Pelloran::Platform::ArgumentError;
using Pelloran::Platform::ArgumentNullError;
using Pelloran::Platform::ArgumentOutOfRangeError;
using Pelloran::Platform::OverflowError;
using Pelloran::Platform::Vector2Int;

namespace {

constexpr float Nan = std::numeric_limits<float>::quiet_NaN();

BattlePathEvaluator Canonical() { return BattlePathEvaluator(CanonicalPath()); }

// Catches the base ArgumentError, so the null and out-of-range variants pass through here as well.
// The exact type is therefore not checked, and tests that care about it add an EXPECT_THROW. An
// exception outside that family escapes the helper and fails the test through gtest.
template <class F>
void ExpectArgumentError(F&& f, const std::string& param, const std::string& message) {
    try {
        f();
        ADD_FAILURE() << "no error for " << message;
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.ParamName(), param);
        EXPECT_EQ(std::string(e.what()), message);
    }
}

} // namespace

// A progress value equal to a threshold belongs to the segment that starts there, so 3167 is
// segment 1 at 0 and not segment 0 at 10000. The end of the path has no following segment, so
// 10000 stays in segment 2 at 10000.
TEST(BattlePathEvaluator, CanonicalSamplesAtTheCorners) {
    struct Case {
        int64_t progress;
        int32_t segment;
        int64_t segmentProgress;
        Vector2 position;
        Vector2 tangent;
    };
    // At 10000 the single-precision sum 0.88 + (-0.76 x 1) is one float step above the stored 0.12.
    const float goalY = std::nextafter(0.12f, 1.0f);
    // Progress inside a segment is rescaled to 0..10000 and rounded up. The first segment spans
    // 3167 units, so progress 1 gives 10000 / 3167 = 3.16, hence 4, and 3166 gives 31660000 / 3167
    // = 9996.84, hence 9997.
    const Case cases[] = {
        {0, 0, 0, {0.06f, 0.12f}, {0.0f, 1.0f}},
        {1, 0, 4, {0.06f, 0.12f + (0.88f - 0.12f) * 0.0004f}, {0.0f, 1.0f}},
        {3166, 0, 9997, {0.06f, 0.12f + (0.88f - 0.12f) * 0.9997f}, {0.0f, 1.0f}},
        {3167, 1, 0, {0.06f, 0.88f}, {1.0f, 0.0f}},
        {6833, 2, 0, {0.94f, 0.88f}, {0.0f, -1.0f}},
        {10000, 2, 10000, {0.94f, goalY}, {0.0f, -1.0f}},
    };
    const BattlePathEvaluator path = Canonical();
    for (const Case& c : cases) {
        const BattlePathSample s = path.ResolveFixed(c.progress);
        EXPECT_EQ(s.PathProgressFixed, c.progress);
        EXPECT_EQ(s.SegmentIndex, c.segment) << c.progress;
        EXPECT_EQ(s.SegmentProgressFixed, c.segmentProgress) << c.progress;
        EXPECT_EQ(s.Position, c.position) << c.progress;
        EXPECT_EQ(s.Tangent, c.tangent) << c.progress;
        // The two shortcuts have to agree with the matching fields of the full sample.
        EXPECT_EQ(path.EvaluateFixed(c.progress), c.position);
        EXPECT_EQ(path.TangentFixed(c.progress), c.tangent);
    }
    EXPECT_EQ(goalY, 0.120000005f);
}

TEST(BattlePathEvaluator, CanonicalTablesArePinned) {
    const BattlePathEvaluator path = Canonical();
    // The segments measure 0.76, 0.88 and 0.76 out of 2.4. The corners thus lie at 3166.67 and
    // 6833.33 on the 0..10000 scale, which go to the nearest whole number, unlike the rounding up
    // used inside a segment.
    EXPECT_EQ(path.CumulativeProgressFixed(), (std::vector<int64_t>{0, 3167, 6833, 10000}));
    EXPECT_TRUE(path.UsesFixedProgress());
    EXPECT_TRUE(path.IsCanonicalPvpV2());
    EXPECT_EQ(path.PathId(), "path_pvp_dual_lane_01");
    EXPECT_EQ(path.PathVersion(), 2);
    EXPECT_EQ(path.SpawnPoint(), Vector2(0.06f, 0.12f));
    EXPECT_EQ(path.EndPoint(), Vector2(0.94f, 0.12f));
    EXPECT_NEAR(path.TotalLength(), 2.4f, 1e-6f);
}

TEST(BattlePathEvaluator, FixedProgressOutsideTheRangeIsRefused) {
    const BattlePathEvaluator path = Canonical();
    // Both ends of the range are valid, so -1 and 10001 are the nearest refused values. The int64
    // minimum would overflow if it were scaled by 10000, so the range check has to come before
    // such arithmetic.
    for (int64_t p : {int64_t{-1}, int64_t{10001}, std::numeric_limits<int64_t>::min()}) {
        ExpectArgumentError([&] { path.ResolveFixed(p); }, "pathProgressFixed",
                            "Canonical path progress must be in [0,10000].");
        EXPECT_THROW(path.EvaluateFixed(p), ArgumentOutOfRangeError);
        EXPECT_THROW(path.TangentFixed(p), ArgumentOutOfRangeError);
        EXPECT_THROW(BattlePathEvaluator::ToNormalizedProgress(p), ArgumentOutOfRangeError);
        EXPECT_THROW(BattlePathEvaluator::ToLegacyProgress(p), ArgumentOutOfRangeError);
        // Starts with non-default contents, because a failed TryResolveFixed must clear its output
        // and not merely leave it alone.
        BattlePathSample sample(5, 1, 5, {1.0f, 1.0f}, {1.0f, 0.0f});
        EXPECT_FALSE(path.TryResolveFixed(p, sample));
        EXPECT_EQ(sample, BattlePathSample());
    }
    BattlePathSample sample;
    EXPECT_TRUE(path.TryResolveFixed(3167, sample));
    EXPECT_EQ(sample, path.ResolveFixed(3167));
}

// The float 0.31665 becomes 3166.5 and rounds to 3167, the first corner, where the tangent already
// points right. Measured directly by length it would be 0.31665 x 2.4 = 0.75996, just short of the
// 0.76 corner and still heading up, so this shows that float input is rounded to fixed progress
// first.
TEST(BattlePathEvaluator, TypedPathEvaluatesThroughFixedProgress) {
    const BattlePathEvaluator path = Canonical();
    EXPECT_EQ(path.Evaluate(0.31665f), path.ResolveFixed(3167).Position);
    EXPECT_EQ(path.Tangent(0.31665f), Vector2(1.0f, 0.0f));
    EXPECT_EQ(path.Evaluate(-2.0f), Vector2(0.06f, 0.12f));
}

TEST(BattlePathEvaluator, TypedNonCanonicalThresholdsFollowArcLength) {
    // The segments are 0.25 and 0.75 long, which puts the inner threshold at 2500. Progress 6250
    // is then (6250 - 2500) / 7500 = half of segment 1, at x = 0.25 + 0.75 x 0.5 = 0.625.
    const BattlePathEvaluator path(TypedPath("typed", {{0.0f, 0.0f}, {0.25f, 0.0f}, {1.0f, 0.0f}}));
    EXPECT_TRUE(path.UsesFixedProgress());
    EXPECT_FALSE(path.IsCanonicalPvpV2());
    EXPECT_EQ(path.CumulativeProgressFixed(), (std::vector<int64_t>{0, 2500, 10000}));
    const BattlePathSample s = path.ResolveFixed(6250);
    EXPECT_EQ(s.SegmentIndex, 1);
    EXPECT_EQ(s.SegmentProgressFixed, 5000);
    EXPECT_FLOAT_EQ(s.Position.x, 0.625f);
}

// A path made from bare points has no definition behind it, so its id is empty, its version reads
// 1 and Definition() is null. The fixed threshold table is still built, although float evaluation
// does not go through it.
TEST(BattlePathEvaluator, UntypedTwoPointPathInterpolatesAndClamps) {
    const BattlePathEvaluator path(std::vector<Vector2>{{0.0f, 0.0f}, {1.0f, 0.5f}});
    EXPECT_FALSE(path.UsesFixedProgress());
    EXPECT_EQ(path.CumulativeProgressFixed(), (std::vector<int64_t>{0, 10000}));
    EXPECT_FLOAT_EQ(path.Evaluate(0.25f).x, 0.25f);
    EXPECT_FLOAT_EQ(path.Evaluate(0.25f).y, 0.125f);
    // Progress below 0 or above 1 lands on the nearest end point and does not extrapolate along
    // the line.
    EXPECT_EQ(path.Evaluate(-3.0f), Vector2(0.0f, 0.0f));
    EXPECT_EQ(path.Evaluate(7.0f), Vector2(1.0f, 0.5f));
    EXPECT_EQ(path.Tangent(0.5f), Vector2(1.0f, 0.5f).Normalized());
    EXPECT_EQ(path.PathId(), "");
    EXPECT_EQ(path.PathVersion(), 1);
    EXPECT_EQ(path.Definition(), nullptr);
    EXPECT_FALSE(path.IsCanonicalPvpV2());
}

TEST(BattlePathEvaluator, UntypedPathWalksByArcLengthAcrossSegments) {
    // Segments of length 0.5 and 0.25 (total 0.75): 60 % of the way is 0.45, inside the first.
    const BattlePathEvaluator path(std::vector<Vector2>{{0.0f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.25f}});
    EXPECT_FLOAT_EQ(path.Evaluate(0.6f).x, 0.45f);
    EXPECT_EQ(path.Tangent(0.6f), Vector2(1.0f, 0.0f));
    // 80 % of 0.75 is 0.6, which is 0.1 past the corner at 0.5, so the point has moved up the
    // second segment.
    const Vector2 late = path.Evaluate(0.8f);
    EXPECT_FLOAT_EQ(late.x, 0.5f);
    EXPECT_FLOAT_EQ(late.y, 0.1f);
    EXPECT_EQ(path.Tangent(0.8f), Vector2(0.0f, 1.0f));
    // The corner lies at 0.5 / 0.75 = 0.66667 of the way, rounded to 6667.
    EXPECT_EQ(path.CumulativeProgressFixed(), (std::vector<int64_t>{0, 6667, 10000}));
}

// The first two points coincide, so segment 0 has no length and no direction. Float lookup at 0
// stops in that segment and reports a zero tangent, while fixed lookup passes on to segment 1,
// which starts at the same threshold and has a real direction.
TEST(BattlePathEvaluator, DegenerateSegmentsGiveZeroTangents) {
    const BattlePathEvaluator path(std::vector<Vector2>{{0.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}});
    EXPECT_EQ(path.Evaluate(0.0f), Vector2(0.0f, 0.0f));
    EXPECT_EQ(path.Tangent(0.0f), Vector2(0.0f, 0.0f));
    EXPECT_EQ(path.ResolveFixed(0).SegmentIndex, 1);
    EXPECT_EQ(path.TangentFixed(0), Vector2(1.0f, 0.0f));
}

TEST(BattlePathEvaluator, ConstructionErrors) {
    const std::shared_ptr<const Pelloran::Core::Maps::BattlefieldPathDefinition> none;
    // The braces matter: with parentheses the statement would declare a new variable called none
    // and would not build an evaluator from the pointer.
    ExpectArgumentError([&] { BattlePathEvaluator{none}; }, "definition", "Value cannot be null.");
    EXPECT_THROW(BattlePathEvaluator{none}, ArgumentNullError);

    auto invalid = CanonicalPath();
    // Without a goal the definition fails its own validation, and the constructor passes that
    // message on under the parameter name definition.
    invalid->goal.reset();
    ExpectArgumentError([&] { BattlePathEvaluator{invalid}; }, "definition",
                        "Typed path 'path_pvp_dual_lane_01' requires spawn and goal metadata.");

    const std::vector<Vector2> one{{0.1f, 0.1f}};
    const std::vector<Vector2> empty;
    // Two points satisfy the count check, so this one gets as far as the length check. A total
    // length of zero would leave nothing to divide by when progress is worked out.
    const std::vector<Vector2> still{{0.3f, 0.3f}, {0.3f, 0.3f}};
    ExpectArgumentError([&] { BattlePathEvaluator{one}; }, "waypoints",
                        "A battle path requires at least two waypoints.");
    ExpectArgumentError([&] { BattlePathEvaluator{empty}; }, "waypoints",
                        "A battle path requires at least two waypoints.");
    ExpectArgumentError([&] { BattlePathEvaluator{still}; }, "waypoints",
                        "A battle path must have positive total length.");
    // The same fault in a definition is reported against definition, not waypoints. The points lie
    // inside normalized space, so the definition itself validates and the length check is what
    // refuses it.
    auto stillPath = std::make_shared<Pelloran::Core::Maps::BattlefieldPathDefinition>();
    stillPath->Configure("still", {{0.5f, 0.5f}, {0.5f, 0.5f}});
    ExpectArgumentError([&] { BattlePathEvaluator{stillPath}; }, "definition",
                        "A battle path must have positive total length.");
}

TEST(BattlePathEvaluator, RawWaypointsSkipTheNormalizedSpaceCheck) {
    // Points like these would make a definition invalid, but the constructor for bare points
    // accepts them. The line runs from -2 to 2, so halfway is the origin.
    const BattlePathEvaluator path(std::vector<Vector2>{{-2.0f, 0.0f}, {2.0f, 0.0f}});
    EXPECT_EQ(path.Evaluate(0.5f), Vector2(0.0f, 0.0f));
}

TEST(BattlePathEvaluator, CanonicalIdOnAnotherShapeIsRefusedNotReadOutOfRange) {
    // A typed path that carries the canonical id but three waypoints: valid as a typed path, yet the
    // four canonical thresholds do not fit it.
    const auto path = TypedPath("path_pvp_dual_lane_01", {{0.06f, 0.12f}, {0.06f, 0.88f}, {0.94f, 0.88f}});
    std::string error;
    // Shows that the definition passes general validation, so the error below can only come from
    // the evaluator's own check of the waypoint count.
    ASSERT_TRUE(path->Validate(error)) << error;
    ExpectArgumentError([&] { BattlePathEvaluator{path}; }, "definition",
                        "Typed path 'path_pvp_dual_lane_01' uses the canonical PvP path id but has 3 waypoints instead "
                        "of four.");

    // Too many points are refused as well as too few. This is the canonical outline with an extra
    // point along its top run.
    const auto five = TypedPath("path_pvp_dual_lane_01",
                                {{0.06f, 0.12f}, {0.06f, 0.88f}, {0.5f, 0.88f}, {0.94f, 0.88f}, {0.94f, 0.12f}});
    EXPECT_THROW(BattlePathEvaluator{five}, ArgumentError);
}

// The evaluator shares the definition and does not keep a verdict from construction. Turning the
// goal normal afterwards changes the answer of an existing evaluator, and the step from 9999 to
// 10000, which otherwise crosses the goal, is then refused.
TEST(BattlePathEvaluator, CanonicalCheckIsReadAnew) {
    auto definition = CanonicalPath();
    const BattlePathEvaluator path(definition);
    EXPECT_TRUE(path.IsCanonicalPvpV2());
    definition->goal->normal = Vector2(0.0f, 1.0f);
    EXPECT_FALSE(path.IsCanonicalPvpV2());
    BattlePathSample crossing;
    EXPECT_FALSE(path.TryGetGoalCrossing(9999, 10000, crossing));
}

TEST(BattlePathEvaluator, ToProgressFixedClampsAndRoundsHalvesAwayFromZero) {
    // The single-precision product of 0.31665 and 10000 is exactly 3166.5.
    EXPECT_EQ(0.31665f * 10000.0f, 3166.5f);
    // NaN reads as 0 and infinity as 10000. Converting either to an integer directly is undefined
    // in C++, so they have to be dealt with before the cast.
    const std::pair<float, int64_t> cases[] = {
        {0.5f, 5000}, {1.2f, 10000}, {-0.1f, 0}, {0.31665f, 3167},
        {0.0f, 0},    {1.0f, 10000}, {Nan, 0},   {std::numeric_limits<float>::infinity(), 10000},
    };
    for (const auto& [q, p] : cases) EXPECT_EQ(BattlePathEvaluator::ToProgressFixed(q), p) << q;
}

// The normalized scale runs from 0 to 1 and the legacy scale from 0 to 100, so 3167 reads as
// 0.3167 on one and 31.67 on the other.
TEST(BattlePathEvaluator, FixedToFloatConversions) {
    EXPECT_EQ(BattlePathEvaluator::ToNormalizedProgress(3167), 0.3167f);
    EXPECT_EQ(BattlePathEvaluator::ToLegacyProgress(3167), 31.67f);
    EXPECT_EQ(BattlePathEvaluator::ToNormalizedProgress(10000), 1.0f);
    EXPECT_EQ(BattlePathEvaluator::ToLegacyProgress(0), 0.0f);
}

TEST(BattlePathEvaluator, TryFromLegacyProgressOnlyAcceptsWholeFixedUnits) {
    struct Case {
        float legacy;
        bool ok;
        int64_t fixed;
    };
    // One legacy unit is 100 fixed units. 12.345 would be 1234.5 and is refused rather than
    // rounded, while 100.5 and -0.01 would be 10050 and -1, outside the range. 31.67 has no exact
    // binary form but must still read as 3167.
    const Case cases[] = {
        {31.67f, true, 3167}, {100.0f, true, 10000},
        {0.0f, true, 0},      {12.345f, false, 0},
        {100.5f, false, 0},   {-0.01f, false, 0},
        {Nan, false, 0},      {std::numeric_limits<float>::infinity(), false, 0},
    };
    for (const Case& c : cases) {
        // A refused value must set the output to 0, so it starts at 77 to make a missing write
        // visible.
        int64_t p = 77;
        EXPECT_EQ(BattlePathEvaluator::TryFromLegacyProgress(c.legacy, p), c.ok) << c.legacy;
        EXPECT_EQ(p, c.fixed) << c.legacy;
    }
}

TEST(BattlePathEvaluator, RoundDivAwayFromZeroRoundsTheMagnitudeUp) {
    struct Case {
        int64_t n;
        int64_t d;
        int64_t q;
    };
    // Any remainder moves the result away from zero, so 1 / 3 gives 1 and -1 / 3 gives -1. The
    // rows with 3167 are the divisions behind segment progress 4 and 9997 in the canonical
    // samples.
    const Case cases[] = {{7, 2, 4},
                          {-7, 2, -4},
                          {6, 2, 3},
                          {1, 3, 1},
                          {-1, 3, -1},
                          {0, 5, 0},
                          {10000, 3167, 4},
                          {31660000, 3167, 9997},
                          {std::numeric_limits<int64_t>::max(), 1, std::numeric_limits<int64_t>::max()}};
    for (const Case& c : cases)
        EXPECT_EQ(BattlePathEvaluator::RoundDivAwayFromZero(c.n, c.d), c.q) << c.n << "/" << c.d;
    for (int64_t d : {int64_t{0}, int64_t{-1}}) {
        try {
            BattlePathEvaluator::RoundDivAwayFromZero(5, d);
            ADD_FAILURE();
        } catch (const ArgumentOutOfRangeError& e) {
            EXPECT_EQ(e.ParamName(), "denominator");
        }
    }
    // The magnitude of the int64 minimum does not fit in an int64, so it is refused even though
    // the quotient itself would fit.
    EXPECT_THROW(BattlePathEvaluator::RoundDivAwayFromZero(std::numeric_limits<int64_t>::min(), 2), OverflowError);
}

TEST(BattlePathEvaluator, GoalCrossingIsTheFirstStepThatReachesTheGoal) {
    struct Case {
        int64_t previous;
        int64_t proposed;
        bool crosses;
    };
    // A crossing needs a previous value from 0 to 9999 and a proposed value of at least 10000. A
    // step that starts at 10000 has already arrived, so the goal is not reported twice.
    const Case cases[] = {
        {9999, 10000, true},   {9990, 10450, true},
        {0, 10000, true},      {10000, 10010, false},
        {9000, 9999, false},   {-1, 10000, false},
        {12000, 13000, false}, {9999, std::numeric_limits<int64_t>::max(), true},
    };
    const BattlePathEvaluator canonical = Canonical();
    const BattlePathEvaluator other(TypedPath("typed", {{0.0f, 0.0f}, {0.25f, 0.0f}, {1.0f, 0.0f}}));
    const BattlePathEvaluator raw(std::vector<Vector2>{{0.0f, 0.0f}, {1.0f, 0.0f}});
    for (const Case& c : cases) {
        BattlePathSample crossing(1, 1, 1, {1.0f, 1.0f}, {1.0f, 1.0f});
        EXPECT_EQ(canonical.TryGetGoalCrossing(c.previous, c.proposed, crossing), c.crosses)
            << c.previous << "->" << c.proposed;
        // An overshoot such as 9990 to 10450 still yields the sample at exactly 10000.
        EXPECT_EQ(crossing, c.crosses ? canonical.ResolveFixed(10000) : BattlePathSample());
        // This path also ends at 10000 but is not canonical, so it never reports a crossing. After
        // a successful row the output still holds the goal sample, which makes the reset visible.
        EXPECT_FALSE(other.TryGetGoalCrossing(c.previous, c.proposed, crossing));
        EXPECT_EQ(crossing, BattlePathSample());
        EXPECT_FALSE(raw.TryGetGoalCrossing(c.previous, c.proposed, crossing));
    }
    BattlePathSample crossing;
    ASSERT_TRUE(canonical.TryGetGoalCrossing(9999, 10000, crossing));
    EXPECT_EQ(crossing.SegmentIndex, 2);
    EXPECT_EQ(crossing.SegmentProgressFixed, 10000);
    EXPECT_EQ(crossing.Tangent, Vector2(0.0f, -1.0f));
}

TEST(BattlePathEvaluator, GoalPlaneCrossingInFixedLaneCoordinates) {
    struct Case {
        const char* name;
        // The step runs from px, py to cx, cy in units of 1/10000 of the lane, so the goal at
        // (0.94, 0.12) is (9400, 1200).
        int64_t px, py, cx, cy;
        LaneOrientation orientation;
        bool crosses;
        Vector2Int center;
    };
    // The plane has a margin of one unit: a step must start more than one unit before it, and
    // ending at 1201 counts while 1202 does not. The gate reaches 600 units to each side, edge
    // included, so x = 8800 passes and 8700 does not. For the top lane the goal is mirrored to y =
    // 10000 - 1200 = 8800 and is crossed upwards.
    const Case cases[] = {
        {"straight down", 9400, 1300, 9400, 1100, LaneOrientation::Bottom, true, {9400, 1200}},
        {"slanted, t = 99/200", 9400, 1300, 9600, 1100, LaneOrientation::Bottom, true, {9400, 1200}},
        {"starts on the plane", 9400, 1200, 9400, 1100, LaneOrientation::Bottom, false, {}},
        {"starts within epsilon", 9400, 1201, 9400, 1100, LaneOrientation::Bottom, false, {}},
        {"ends within epsilon", 9400, 1300, 9400, 1201, LaneOrientation::Bottom, true, {9400, 1200}},
        {"stops short", 9400, 1300, 9400, 1202, LaneOrientation::Bottom, false, {}},
        {"moves away", 9400, 1100, 9400, 1300, LaneOrientation::Bottom, false, {}},
        {"outside the gate", 8700, 1300, 8700, 1100, LaneOrientation::Bottom, false, {}},
        {"gate edge", 8800, 1300, 8800, 1100, LaneOrientation::Bottom, true, {9400, 1200}},
        {"top lane walks up", 9400, 8700, 9400, 8900, LaneOrientation::Top, true, {9400, 8800}},
        {"top lane walking down", 9400, 8900, 9400, 8700, LaneOrientation::Top, false, {}},
        {"normal lane", 9400, 1300, 9400, 1100, LaneOrientation::Normal, false, {}},
    };
    const BattlePathEvaluator path = Canonical();
    for (const Case& c : cases) {
        Vector2Int center(5, 5);
        EXPECT_EQ(path.TryGetGoalPlaneCrossingFixed(c.px, c.py, c.cx, c.cy, c.orientation, center), c.crosses)
            << c.name;
        // On success the output is the centre of the gate, not the point where the step met the
        // plane, so a hit at the edge still gives 9400.
        EXPECT_EQ(center, c.center) << c.name;
    }
    // x = 9400 + round(99/200 x 200) = 9499, inside the gate; a wider slant leaves it.
    Vector2Int center;
    // The meeting point is taken at y = 1201, or 99/200 of the step. Here x = 9400 + 594 = 9994,
    // within 600 of the centre, while the next step drifts by about 644 and misses.
    EXPECT_TRUE(path.TryGetGoalPlaneCrossingFixed(9400, 1300, 10600, 1100, LaneOrientation::Bottom, center));
    EXPECT_FALSE(path.TryGetGoalPlaneCrossingFixed(9400, 1300, 10700, 1100, LaneOrientation::Bottom, center));

    const BattlePathEvaluator other(TypedPath("typed", {{0.0f, 0.0f}, {0.25f, 0.0f}, {1.0f, 0.0f}}));
    // The same step crosses on the canonical path, so the refusal comes from the path and not from
    // the geometry.
    EXPECT_FALSE(other.TryGetGoalPlaneCrossingFixed(9400, 1300, 9400, 1100, LaneOrientation::Bottom, center));
}
