/*
 * Builds paths, boards, lanes and a complete two-lane map in code, so that map tests can start
 * from consistent data and vary one detail. The builders stack: a path and a board go into a lane,
 * and two lanes go into the map. They hand back shared pointers to mutable objects, so a test can
 * adjust the result before using it.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/maps/battle_lane_definition.h"
#include "core/maps/battle_map_definition.h"
#include "core/maps/battlefield_path_definition.h"
#include "core/maps/board_definition.h"

namespace MapsTest {

using Pelloran::Core::Maps::BattlefieldPathDefinition;
using Pelloran::Platform::Rect;
using Pelloran::Platform::Vector2;
using namespace Pelloran::Core::Maps;

// Makes a fresh object on each call, so a test may alter its path without touching one that
// another test holds.
inline std::shared_ptr<BattlefieldPathDefinition> CanonicalPath() {
    auto path = std::make_shared<BattlefieldPathDefinition>();
    path->ConfigurePvpDualLaneV2();
    return path;
}

// A typed (version 2) path through the points with consistent metadata: waypoints "w0".., segments
// "s0"...
inline std::shared_ptr<BattlefieldPathDefinition> TypedPath(const std::string& id, const std::vector<Vector2>& points) {
    using namespace Pelloran::Core::Maps;
    // Needs at least two points. The goal names its segment through size() - 2, which is unsigned
    // and wraps for a single point, and back() is undefined on an empty list.
    auto path = std::make_shared<BattlefieldPathDefinition>();
    path->id = id;
    path->pathVersion = 2;
    path->coordinateSpace = BattlefieldPathCoordinateSpace::LaneNormalized;
    path->normalizedWaypoints = points;
    for (size_t i = 0; i < points.size(); ++i) {
        path->waypointMetadata.push_back(
            BattlefieldPathWaypointMetadata("w" + std::to_string(i), points[i], BattlefieldPathWaypointFlags::None));
    }
    // One segment fewer than waypoints: three points give s0 from w0 to w1 and s1 from w1 to w2,
    // and the goal then names w2 and s1. Writing i + 1 < size() avoids size() - 1, which would
    // wrap for an empty list.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        path->segmentMetadata.push_back(BattlefieldPathSegmentMetadata(
            "s" + std::to_string(i), static_cast<int32_t>(i), "w" + std::to_string(i), "w" + std::to_string(i + 1),
            BattlefieldPathSegmentType::Straight, false, 0.05f));
    }
    path->totalLength = BattlefieldPathDefinition::CalculateLength(points);
    path->spawn = BattlefieldPathSpawnMetadata("spawn", "w0", Vector2(1.0f, 0.0f), 0.05f);
    path->goal = BattlefieldPathGoalMetadata("goal", "w" + std::to_string(points.size() - 1),
                                             "s" + std::to_string(points.size() - 2), points.back(),
                                             Vector2(1.0f, 0.0f), 0.05f, 0.0001f);
    return path;
}

inline std::shared_ptr<BoardDefinition> Board(int32_t rows = 3, int32_t columns = 5, const std::string& id = "board") {
    auto board = std::make_shared<BoardDefinition>();
    board->ConfigureRectangle(id, rows, columns);
    return board;
}

// The rectangle and both points are the same for every slot, so lanes made here differ only in the
// arguments.
inline std::shared_ptr<BattleLaneDefinition> Lane(const std::string& id, int32_t slot, LaneOrientation orientation,
                                                  std::shared_ptr<BoardDefinition> board,
                                                  std::shared_ptr<BattlefieldPathDefinition> path) {
    auto lane = std::make_shared<BattleLaneDefinition>();
    lane->Configure(id, slot, orientation, std::move(board), std::move(path), Rect(0.0f, 0.0f, 1.0f, 0.5f),
                    Vector2(0.5f, 0.05f), Vector2(0.94f, 0.06f), BattleLaneKind::Player);
    return lane;
}

// The formal PvP arena built in code: two lanes sharing one canonical path and one 5 x 3 board.
inline std::shared_ptr<BattleMapDefinition> PvpMap() {
    // Built once and passed to both lanes; calling the builders inside each Lane call would give
    // every lane its own path and board.
    auto path = CanonicalPath();
    auto board = Board();
    auto map = std::make_shared<BattleMapDefinition>();
    map->Configure("pvp_dual_lane_arena_01", 3, {"pvp"},
                   {Lane("lane_bottom", 0, LaneOrientation::Bottom, board, path),
                    Lane("lane_top", 1, LaneOrientation::Top, board, path)},
                   "battlefield_default_cosmic", "arena", "music", {});
    return map;
}

} // namespace MapsTest
