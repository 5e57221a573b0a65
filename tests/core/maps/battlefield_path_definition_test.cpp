/*
 * Checks BattlefieldPathDefinition, the data behind a lane path, and its two levels of validation.
 * Validate covers the rules for paths in general and applies the metadata rules when a path counts
 * as typed, while ValidatePvpDualLaneV2 goes on to compare a path with one fixed set of canonical
 * values. The failure tests start from a valid path, change it through its public fields and
 * compare the exact message, so they also pin which check speaks first. When an edit would trip an
 * earlier check, the related fields are changed along with it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "maps_test_support.h"

using namespace MapsTest;
using namespace Pelloran::Core::Maps;

namespace {

// The text starts as stale so that a failure which leaves the message unwritten is caught by the
// caller's comparison. A path that unexpectedly validates is recorded as a failure here, and the
// caller's comparison still runs.
std::string ValidateMessage(const BattlefieldPathDefinition& path) {
    std::string error = "stale";
    EXPECT_FALSE(path.Validate(error));
    return error;
}

// Does the same for the canonical check, whose message may come from the general validation that
// runs before it.
std::string PvpMessage(const BattlefieldPathDefinition& path) {
    std::string error = "stale";
    EXPECT_FALSE(path.ValidatePvpDualLaneV2(error));
    return error;
}

} // namespace

TEST(BattlefieldPathDefinition, NewDefinitionIsEmptyLegacyPath) {
    const BattlefieldPathDefinition path;
    EXPECT_EQ(path.Id(), "");
    EXPECT_EQ(path.PathVersion(), 1);
    EXPECT_EQ(path.CoordinateSpace(), BattlefieldPathCoordinateSpace::LegacyNormalized);
    EXPECT_EQ(path.OrientationPolicy(), BattlefieldPathOrientationPolicy::None);
    EXPECT_TRUE(path.NormalizedWaypoints().empty());
    EXPECT_FALSE(path.Spawn().has_value());
    EXPECT_FALSE(path.IsTypedV2());
    // The path has no waypoints either, so this also shows that the id is checked before the
    // waypoint count.
    EXPECT_EQ(ValidateMessage(path), "Path id is required.");
}

TEST(BattlefieldPathDefinition, PathVersionReadsOneBelowTwo) {
    BattlefieldPathDefinition path;
    for (const auto& [stored, read] :
         std::vector<std::pair<int32_t, int32_t>>{{-5, 1}, {0, 1}, {1, 1}, {2, 2}, {7, 7}}) {
        // The field keeps whatever is stored, and the lower limit of 1 is applied when the getter
        // reads it.
        path.pathVersion = stored;
        EXPECT_EQ(path.PathVersion(), read) << stored;
    }
}

// A path counts as typed through its metadata and not through its version number alone. With two
// points and no metadata, even version 2 or 9 gets just the basic checks.
TEST(BattlefieldPathDefinition, TwoPointsWithoutMetadataValidateAsUntypedInAnyVersion) {
    for (int32_t version : {1, 2, 9}) {
        BattlefieldPathDefinition path;
        path.Configure("  lane  ", {{0.0f, 0.0f}, {1.0f, 1.0f}});
        // Set after Configure, because Configure puts the version back to 1.
        path.pathVersion = version;
        std::string error = "stale";
        EXPECT_TRUE(path.Validate(error)) << version;
        EXPECT_EQ(error, "");
        EXPECT_FALSE(path.IsTypedV2());
    }
}

TEST(BattlefieldPathDefinition, ConfigureMakesALegacyPathAndMeasuresIt) {
    // Starts from the canonical path so that there is metadata, a spawn and a goal for Configure
    // to clear. On a new definition those checks would pass without any clearing.
    auto path = CanonicalPath();
    path->Configure(" route ", {{0.0f, 0.0f}, {0.3f, 0.4f}, {0.3f, 1.0f}});
    EXPECT_EQ(path->Id(), "route");
    EXPECT_EQ(path->PathVersion(), 1);
    EXPECT_EQ(path->CoordinateSpace(), BattlefieldPathCoordinateSpace::LegacyNormalized);
    EXPECT_EQ(path->OrientationPolicy(), BattlefieldPathOrientationPolicy::None);
    EXPECT_TRUE(path->WaypointMetadata().empty());
    EXPECT_TRUE(path->SegmentMetadata().empty());
    EXPECT_FALSE(path->Spawn().has_value());
    EXPECT_FALSE(path->Goal().has_value());
    // Configure measures the length itself: 0.5 for the 3-4-5 diagonal plus 0.6 straight up.
    EXPECT_FLOAT_EQ(path->DeclaredTotalLength(), 1.1f);
}

TEST(BattlefieldPathDefinition, CalculateLengthSumsConsecutivePairs) {
    // Fewer than two points make no pair, so the length is 0. The empty list deserves its own
    // check, because an unsigned size minus one would wrap around.
    EXPECT_EQ(BattlefieldPathDefinition::CalculateLength({}), 0.0f);
    EXPECT_EQ(BattlefieldPathDefinition::CalculateLength({{0.5f, 0.5f}}), 0.0f);
    // The legs are 5 and 4 long. The path is not closed, so the way back to the start does not
    // count.
    EXPECT_FLOAT_EQ(BattlefieldPathDefinition::CalculateLength({{0.0f, 0.0f}, {3.0f, 4.0f}, {3.0f, 0.0f}}), 9.0f);
}

// Segments, spawn and goal refer to waypoints and segments by id text, so stray spaces, tabs or
// line breaks on one side would break the match. Values written straight into the fields
// afterwards do not pass through these constructors.
TEST(BattlefieldPathDefinition, MetadataConstructorsTrimTheirIds) {
    const BattlefieldPathWaypointMetadata waypoint(" a ", {0.1f, 0.2f}, BattlefieldPathWaypointFlags::Corner);
    EXPECT_EQ(waypoint.WaypointId(), "a");
    const BattlefieldPathSegmentMetadata segment(" s ", 0, " a ", "\tb\n", BattlefieldPathSegmentType::Straight, true,
                                                 0.1f);
    EXPECT_EQ(segment.SegmentId(), "s");
    EXPECT_EQ(segment.FromWaypointId(), "a");
    EXPECT_EQ(segment.ToWaypointId(), "b");
    const BattlefieldPathSpawnMetadata spawn(" g ", " a ", {0.0f, 1.0f}, 0.1f);
    EXPECT_EQ(spawn.SpawnGateId(), "g");
    EXPECT_EQ(spawn.WaypointId(), "a");
    const BattlefieldPathGoalMetadata goal(" g ", " b ", " s ", {}, {}, 0.1f, 0.1f);
    EXPECT_EQ(goal.GoalGateId(), "g");
    EXPECT_EQ(goal.WaypointId(), "b");
    EXPECT_EQ(goal.TerminalSegmentId(), "s");
}

TEST(BattlefieldPathDefinition, NormalizedSpaceIncludesItsBounds) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Vector2 point;
        bool valid;
    };
    // The literal 1.0000001f is the first float above 1, so the bounds hold without tolerance. NaN
    // compares false with everything, so it is refused only if the check asks whether a point is
    // inside, not whether it is outside.
    const Case cases[] = {
        {{0.0f, 0.0f}, true},         {{1.0f, 1.0f}, true},        {{0.0f, 1.0f}, true},
        {{1.0000001f, 0.5f}, false},  {{0.5f, 1.0000001f}, false}, {{-0.0000001f, 0.5f}, false},
        {{0.5f, -0.0000001f}, false}, {{nan, 0.5f}, false},        {{0.5f, nan}, false},
    };
    for (const Case& c : cases) {
        BattlefieldPathDefinition path;
        // The tested point comes second, so the check has to look beyond the first waypoint.
        path.Configure("p", {{0.5f, 0.5f}, c.point});
        std::string error;
        EXPECT_EQ(path.Validate(error), c.valid) << c.point.x << "," << c.point.y;
        if (!c.valid) {
            EXPECT_EQ(error, "Path 'p' contains a waypoint outside normalized space.");
        }
    }
}

// Some edits break more than one rule, and the expected message then shows which check comes
// first. Cutting the list to one waypoint also upsets the metadata counts, but the waypoint count
// is reported.
TEST(BattlefieldPathDefinition, GeneralValidationMessagesInOrder) {
    struct Case {
        const char* name;
        std::function<void(BattlefieldPathDefinition&)> change;
        std::string message;
    };
    const std::string typed = "Typed path 'path_pvp_dual_lane_01' ";
    // Renaming waypoint 2 to p0_spawn also breaks the segment that ends there, yet the duplicate
    // is reported because ids are compared before segments. A single null entry is no duplicate
    // and is reported by its index instead. A declared length of 2.4 x 1.000002 is already
    // refused, so the tolerance is below two parts per million.
    const Case cases[] = {
        {"blank id", [](auto& p) { p.id = " \t"; }, "Path id is required."},
        {"one waypoint", [](auto& p) { p.normalizedWaypoints.resize(1); },
         "Path 'path_pvp_dual_lane_01' requires at least two waypoints."},
        {"legacy coordinates", [](auto& p) { p.coordinateSpace = BattlefieldPathCoordinateSpace::LegacyNormalized; },
         typed + "must use LaneNormalized coordinates."},
        {"waypoint count", [](auto& p) { p.waypointMetadata.pop_back(); },
         typed + "metadata does not match its waypoint/segment count."},
        {"segment count", [](auto& p) { p.segmentMetadata.pop_back(); },
         typed + "metadata does not match its waypoint/segment count."},
        {"duplicate waypoint id", [](auto& p) { p.waypointMetadata[2]->waypointId = "p0_spawn"; },
         typed + "contains duplicate or null metadata ids."},
        {"duplicate segment id", [](auto& p) { p.segmentMetadata[1]->segmentId = "segment_00"; },
         typed + "contains duplicate or null metadata ids."},
        {"null waypoint entry", [](auto& p) { p.waypointMetadata[1].reset(); },
         typed + "waypoint metadata diverges at index 1."},
        {"diverging position", [](auto& p) { p.waypointMetadata[2]->normalizedPosition.x += 0.00001f; },
         typed + "waypoint metadata diverges at index 2."},
        {"null segment entry", [](auto& p) { p.segmentMetadata[0].reset(); },
         typed + "segment metadata is invalid at index 0."},
        {"segment order", [](auto& p) { p.segmentMetadata[1]->order = 2; },
         typed + "segment metadata is invalid at index 1."},
        {"segment width", [](auto& p) { p.segmentMetadata[2]->gameplayWidth = 0.0f; },
         typed + "segment metadata is invalid at index 2."},
        {"segment type",
         [](auto& p) { p.segmentMetadata[2]->segmentType = static_cast<BattlefieldPathSegmentType>(1); },
         typed + "segment metadata is invalid at index 2."},
        {"segment start", [](auto& p) { p.segmentMetadata[1]->fromWaypointId = "p0_spawn"; },
         typed + "segment metadata is invalid at index 1."},
        {"segment end", [](auto& p) { p.segmentMetadata[0]->toWaypointId = "p2_goal_approach"; },
         typed + "segment metadata is invalid at index 0."},
        {"zero length", [](auto& p) { p.totalLength = 0.0f; }, typed + "declared total length is invalid."},
        {"two parts per million", [](auto& p) { p.totalLength = 2.4f * 1.000002f; },
         typed + "declared total length is invalid."},
        {"no spawn", [](auto& p) { p.spawn.reset(); }, typed + "requires spawn and goal metadata."},
        {"no goal", [](auto& p) { p.goal.reset(); }, typed + "requires spawn and goal metadata."},
    };
    for (const Case& c : cases) {
        // Each case gets its own path, so one edit cannot carry over into the next.
        auto path = CanonicalPath();
        c.change(*path);
        EXPECT_EQ(ValidateMessage(*path), c.message) << c.name;
    }
}

TEST(BattlefieldPathDefinition, TerminalFlagPlaysNoPartInGeneralValidation) {
    auto path = CanonicalPath();
    // Segment 0 is not the last one, yet general validation accepts the flag. The canonical check
    // is the one that compares it.
    path->segmentMetadata[0]->terminal = true;
    std::string error;
    EXPECT_TRUE(path->Validate(error)) << error;
}

TEST(BattlefieldPathDefinition, DuplicateIdsCompareEmptyAndNullEntries) {
    // Two empty ids are duplicates; a single empty id is not reported by the duplicate check.
    auto twoEmpty = CanonicalPath();
    twoEmpty->waypointMetadata[0]->waypointId = "";
    twoEmpty->waypointMetadata[1]->waypointId = "";
    EXPECT_EQ(ValidateMessage(*twoEmpty),
              "Typed path 'path_pvp_dual_lane_01' contains duplicate or null metadata ids.");

    auto oneEmpty = CanonicalPath();
    oneEmpty->waypointMetadata[0]->waypointId = "";
    // Segment 0 names its starting waypoint by id, so it has to be emptied as well. Otherwise the
    // path would fail on the segment and say nothing about empty ids.
    oneEmpty->segmentMetadata[0]->fromWaypointId = "";
    std::string error;
    EXPECT_TRUE(oneEmpty->Validate(error)) << error;

    auto twoNull = CanonicalPath();
    // Two null entries count as duplicates of each other, even with a valid one between them. One
    // null entry alone would be reported as invalid at its index.
    twoNull->segmentMetadata[0].reset();
    twoNull->segmentMetadata[2].reset();
    EXPECT_EQ(ValidateMessage(*twoNull), "Typed path 'path_pvp_dual_lane_01' contains duplicate or null metadata ids.");
}

// Repeats the duplicate check on 14 waypoints and 13 segments, where the canonical path has 4 and
// 3, with the matching entries far apart.
TEST(BattlefieldPathDefinition, LongMetadataListsFindDuplicatesToo) {
    std::vector<Vector2> points;
    // x runs evenly from 0 to 13 / 13 = 1 while y alternates between 0 and 0.5, so the points stay
    // inside normalized space and no two neighbours coincide.
    for (int i = 0; i < 14; ++i) points.push_back({i / 13.0f, (i % 2) * 0.5f});
    auto path = TypedPath("long", points);
    std::string error;
    EXPECT_TRUE(path->Validate(error)) << error;

    path->waypointMetadata[13]->waypointId = "w2";
    // The last segment follows the renamed waypoint, which leaves the repeated id as the one fault
    // in the path.
    path->segmentMetadata[12]->toWaypointId = "w2";
    EXPECT_EQ(ValidateMessage(*path), "Typed path 'long' contains duplicate or null metadata ids.");

    auto nulls = TypedPath("long", points);
    nulls->segmentMetadata[3].reset();
    nulls->segmentMetadata[9].reset();
    EXPECT_EQ(ValidateMessage(*nulls), "Typed path 'long' contains duplicate or null metadata ids.");
}

TEST(BattlefieldPathDefinition, CanonicalPathPassesBothChecks) {
    const auto path = CanonicalPath();
    std::string error = "stale";
    EXPECT_TRUE(path->Validate(error));
    EXPECT_EQ(error, "");
    // Set again because the first call has just cleared the text, and the second must be seen to
    // clear it too.
    error = "stale";
    EXPECT_TRUE(path->ValidatePvpDualLaneV2(error));
    EXPECT_EQ(error, "");
    EXPECT_TRUE(path->IsValidPvpDualLaneV2());
    EXPECT_TRUE(path->IsTypedV2());
    EXPECT_EQ(path->NormalizedWaypoints().size(), 4u);
    EXPECT_EQ(path->DeclaredTotalLength(), 2.4f);
}

// Without metadata the path is untyped, so general validation accepts it despite its canonical id
// and version. The canonical check then fails because there are no segments left to count.
TEST(BattlefieldPathDefinition, CanonicalIdentityWithoutMetadataIsUntypedAndFailsThePvpCount) {
    auto path = CanonicalPath();
    path->waypointMetadata.clear();
    path->segmentMetadata.clear();
    EXPECT_FALSE(path->IsTypedV2());
    std::string error;
    EXPECT_TRUE(path->Validate(error)) << error;
    EXPECT_EQ(PvpMessage(*path), "PvP path must contain exactly four points, three segments and total length 2.40.");
}

TEST(BattlefieldPathDefinition, SegmentsWithoutWaypointMetadataFailThePvpCheckWithoutReadingPastTheList) {
    // Untyped (no waypoint metadata), so the general validation never looked at the segments.
    auto path = CanonicalPath();
    // The four points and three segments remain, so the count check passes and the comparison of
    // waypoint 0 finds an empty metadata list. The list size has to be tested before indexing,
    // since reading an empty vector is undefined behaviour.
    path->waypointMetadata.clear();
    EXPECT_FALSE(path->IsTypedV2());
    EXPECT_EQ(PvpMessage(*path), "PvP waypoint 0 does not match the canonical definition.");
    EXPECT_FALSE(path->IsValidPvpDualLaneV2());
}

// Each case departs from the canonical values in one respect while still passing general
// validation, so the message comes from the canonical comparison.
TEST(BattlefieldPathDefinition, EverySinglePinnedValueIsChecked) {
    struct Case {
        const char* name;
        std::function<void(BattlefieldPathDefinition&)> change;
        std::string message;
    };
    // Four properties share this message. The table has no row for the coordinate space, because a
    // typed path with another space is already stopped by general validation.
    const std::string identity = "PvP path identity, version, coordinate space or orientation policy mismatch.";
    const std::string gates = "PvP spawn or goal metadata mismatch.";
    const Case cases[] = {
        {"id", [](auto& p) { p.id = "path_pvp_dual_lane_02"; }, identity},
        {"version", [](auto& p) { p.pathVersion = 3; }, identity},
        {"orientation", [](auto& p) { p.orientationPolicy = BattlefieldPathOrientationPolicy::None; }, identity},
        {"point moved by 0.001",
         [](auto& p) {
             // The point and its metadata move together, or general validation would report a
             // divergence. The sideways shift lengthens the first segment by less than a
             // millionth, so the declared length of 2.4 still passes.
             p.normalizedWaypoints[0].x += 0.001f;
             p.waypointMetadata[0]->normalizedPosition.x += 0.001f;
         },
         "PvP waypoint 0 does not match the canonical definition."},
        {"waypoint id",
         [](auto& p) {
             // Segment 1 ends at this waypoint and segment 2 starts there, so both references
             // change with it. With just the waypoint renamed, the segments would fail first.
             p.waypointMetadata[2]->waypointId = "p2_corner";
             p.segmentMetadata[1]->toWaypointId = "p2_corner";
             p.segmentMetadata[2]->fromWaypointId = "p2_corner";
         },
         "PvP waypoint 2 does not match the canonical definition."},
        {"flag", [](auto& p) { p.waypointMetadata[3]->flags = BattlefieldPathWaypointFlags::Goal; },
         "PvP waypoint 3 does not match the canonical definition."},
        {"segment id", [](auto& p) { p.segmentMetadata[0]->segmentId = "segment_a"; },
         "PvP segment 0 does not match the canonical definition."},
        {"width", [](auto& p) { p.segmentMetadata[1]->gameplayWidth = 0.07f; },
         "PvP segment 1 does not match the canonical definition."},
        {"terminal flag of segment 1", [](auto& p) { p.segmentMetadata[1]->terminal = true; },
         "PvP segment 1 does not match the canonical definition."},
        {"terminal flag of segment 2", [](auto& p) { p.segmentMetadata[2]->terminal = false; },
         "PvP segment 2 does not match the canonical definition."},
        {"spawn gate", [](auto& p) { p.spawn->spawnGateId = "spawn_right"; }, gates},
        {"spawn facing", [](auto& p) { p.spawn->facing = Vector2(1.0f, 0.0f); }, gates},
        {"queue spacing", [](auto& p) { p.spawn->queueSpacing = 0.05f; }, gates},
        {"goal waypoint", [](auto& p) { p.goal->waypointId = "p2_goal_approach"; }, gates},
        {"goal segment", [](auto& p) { p.goal->terminalSegmentId = "segment_01"; }, gates},
        {"goal centre", [](auto& p) { p.goal->center = Vector2(0.94f, 0.121f); }, gates},
        {"goal normal", [](auto& p) { p.goal->normal = Vector2(0.0f, 1.0f); }, gates},
        {"goal half width", [](auto& p) { p.goal->halfWidth = 0.061f; }, gates},
        {"goal epsilon", [](auto& p) { p.goal->epsilon = 0.0002f; }, gates},
    };
    for (const Case& c : cases) {
        auto path = CanonicalPath();
        c.change(*path);
        EXPECT_EQ(PvpMessage(*path), c.message) << c.name;
        // The yes-or-no form must reach the same verdict as the form with a message.
        EXPECT_FALSE(path->IsValidPvpDualLaneV2()) << c.name;
    }
}

// A missing goal breaks the canonical comparison too, but general validation runs first and its
// message is returned unchanged. This also means the canonical comparison does not get to read a
// goal that is absent.
TEST(BattlefieldPathDefinition, PvpCheckReturnsTheGeneralMessageFirst) {
    auto path = CanonicalPath();
    path->goal.reset();
    EXPECT_EQ(PvpMessage(*path), "Typed path 'path_pvp_dual_lane_01' requires spawn and goal metadata.");
}
