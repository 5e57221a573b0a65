// Lane path pieces in normalized space, their mirroring on a Top lane and their step into a rectangle.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/maps/battle_lane_coordinate_mapper.h"
#include "core/maps/battle_path_evaluator.h"
#include "platform/base/errors.h"
#include "screens/battle/look/pvp_path_geometry.h"

namespace Pelloran::Screens::Battle {
namespace {

using Core::Maps::BattleLaneCoordinateMapper;
using Core::Maps::BattlePathEvaluator;
using Core::Maps::LaneOrientation;
using Platform::Rect;
using Platform::Vector2;

// Tolerance for normalized values, where the full range is 1. Angles in degrees and lengths in
// local units use the wider 1e-3 below.
constexpr float Tol = 1e-5f;

// An S route: right, up, left.
const std::vector<Vector2> Route{{0.1f, 0.2f}, {0.9f, 0.2f}, {0.9f, 0.6f}, {0.3f, 0.6f}};

void ExpectPoint(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, Tol);
    EXPECT_NEAR(actual.y, expected.y, Tol);
}

// Expected values as parallel lists: entry i of each list describes piece i, so they need one
// entry per piece, three for this route.
struct SegmentCase {
    LaneOrientation orientation;
    std::vector<Vector2> starts;
    std::vector<Vector2> ends;
    std::vector<float> lengths;
    std::vector<float> angles;
};

class PvpPathSegments : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(PvpPathSegments, OnePiecePerPairOfWaypointsInPathOrder) {
    const SegmentCase& c = GetParam();
    const BattlePathEvaluator path(Route);
    const auto segments = PvpPathGeometry::BuildSegments(&path, BattleLaneCoordinateMapper(c.orientation));
    ASSERT_EQ(segments.size(), 3u);
    for (size_t i = 0; i < segments.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectPoint(segments[i].Start, c.starts[i]);
        ExpectPoint(segments[i].End, c.ends[i]);
        ExpectPoint(segments[i].Center, (c.starts[i] + c.ends[i]) * 0.5f);
        // Direction is the plain difference between end and start, not a unit vector: for the
        // first piece it is (0.8, 0). Code that steps along it must divide by Length itself.
        ExpectPoint(segments[i].Direction, c.ends[i] - c.starts[i]);
        EXPECT_NEAR(segments[i].Length, c.lengths[i], Tol);
        // Compared without wrapping, so the leftward piece has to be reported as 180; -180 points
        // the same way but would fail.
        EXPECT_NEAR(segments[i].AngleDegrees, c.angles[i], 1e-3f);
    }
}

// Bottom and Normal leave the route alone. Top maps y to 1 - y, so 0.2 becomes 0.8 and 0.6 becomes
// 0.4; x, the lengths and the order of the pieces stay, and only the vertical piece changes its
// angle, from 90 to -90.
INSTANTIATE_TEST_SUITE_P(
    Orientations, PvpPathSegments,
    ::testing::Values(SegmentCase{LaneOrientation::Bottom,
                                  {{0.1f, 0.2f}, {0.9f, 0.2f}, {0.9f, 0.6f}},
                                  {{0.9f, 0.2f}, {0.9f, 0.6f}, {0.3f, 0.6f}},
                                  {0.8f, 0.4f, 0.6f},
                                  {0.0f, 90.0f, 180.0f}},
                      // A Top lane is the same route mirrored vertically: its vertical piece points down.
                      SegmentCase{LaneOrientation::Top,
                                  {{0.1f, 0.8f}, {0.9f, 0.8f}, {0.9f, 0.4f}},
                                  {{0.9f, 0.8f}, {0.9f, 0.4f}, {0.3f, 0.4f}},
                                  {0.8f, 0.4f, 0.6f},
                                  {0.0f, -90.0f, 180.0f}},
                      SegmentCase{LaneOrientation::Normal,
                                  {{0.1f, 0.2f}, {0.9f, 0.2f}, {0.9f, 0.6f}},
                                  {{0.9f, 0.2f}, {0.9f, 0.6f}, {0.3f, 0.6f}},
                                  {0.8f, 0.4f, 0.6f},
                                  {0.0f, 90.0f, 180.0f}}));

TEST(PvpPathGeometry, TwoWaypointsGiveOnePiece) {
    const BattlePathEvaluator path(std::vector<Vector2>{{0.0f, 0.0f}, {0.3f, 0.4f}});
    const auto segments = PvpPathGeometry::BuildSegments(&path, BattleLaneCoordinateMapper(LaneOrientation::Bottom));
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_NEAR(segments[0].Length, 0.5f, Tol);
    EXPECT_NEAR(segments[0].AngleDegrees, 53.130f, 1e-3f);
}

TEST(PvpPathGeometry, AMissingPathIsRefusedByName) {
    // Caught by hand because the parameter name is part of the check; FAIL ends the test if
    // nothing is thrown.
    try {
        PvpPathGeometry::BuildSegments(nullptr, BattleLaneCoordinateMapper(LaneOrientation::Top));
        FAIL() << "a missing path was accepted";
    } catch (const Platform::ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "path");
    }
}

// Each axis is corner + share x size: -100 + 0.25 x 200 = -50 and -200 + 0.75 x 400 = 100. The
// rectangle is centred on zero, so a version that ignored its corner would miss every expected
// point here.
TEST(PvpPathGeometry, NormalizedPointsLandInTheRectangleFromItsLowerLeftCorner) {
    const Rect rect{-100.0f, -200.0f, 200.0f, 400.0f};
    ExpectPoint(PvpPathGeometry::ToLocalPoint(rect, {0.0f, 0.0f}), {-100.0f, -200.0f});
    ExpectPoint(PvpPathGeometry::ToLocalPoint(rect, {1.0f, 1.0f}), {100.0f, 200.0f});
    ExpectPoint(PvpPathGeometry::ToLocalPoint(rect, {0.25f, 0.75f}), {-50.0f, 100.0f});
}

// The end points are converted first and the rest is measured from them. The piece across runs
// from -270 + 0.1 x 540 = -216 and is 0.8 x 540 = 432 long, the one going up 0.4 x 160 = 64. No
// single factor turns the normalized lengths 0.8 and 0.4 into 432 and 64, so scaling Length
// afterwards would be wrong.
TEST(PvpPathGeometry, ALocalPieceIsMeasuredOnScreenNotInNormalizedSpace) {
    // A wide lane stretches horizontal pieces and leaves vertical ones short.
    const Rect rect{-270.0f, -80.0f, 540.0f, 160.0f};
    // A piece can be built from two points alone; centre, length and angle follow from them.
    const PvpPathSegmentGeometry across({0.1f, 0.2f}, {0.9f, 0.2f});
    const PvpPathSegmentGeometry up({0.9f, 0.2f}, {0.9f, 0.6f});
    const PvpPathSegmentGeometry diagonal({0.0f, 0.0f}, {1.0f, 1.0f});
    const auto a = PvpPathGeometry::ToLocalSegment(rect, across);
    const auto u = PvpPathGeometry::ToLocalSegment(rect, up);
    const auto d = PvpPathGeometry::ToLocalSegment(rect, diagonal);
    ExpectPoint(a.Start, {-216.0f, -48.0f});
    ExpectPoint(a.Center, {0.0f, -48.0f});
    EXPECT_NEAR(a.Length, 432.0f, 1e-3f);
    EXPECT_NEAR(u.Length, 64.0f, 1e-3f);
    EXPECT_NEAR(u.AngleDegrees, 90.0f, 1e-3f);
    // atan2(160, 540) in degrees: not the 45 of the unit square.
    EXPECT_NEAR(d.AngleDegrees, 16.504f, 1e-3f);
}

} // namespace
} // namespace Pelloran::Screens::Battle
