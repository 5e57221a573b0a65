#pragma once

#include <vector>

#include "core/maps/battle_lane_coordinate_mapper.h"
#include "core/maps/battle_path_evaluator.h"
#include "platform/base/rect.h"
#include "platform/base/vector2.h"

namespace Pelloran::Screens::Battle {

// One straight piece of a lane path, between two consecutive waypoints.
struct PvpPathSegmentGeometry {
    static constexpr float RadiansToDegrees = 57.29578f;

    Platform::Vector2 Start;
    Platform::Vector2 End;
    Platform::Vector2 Center;
    Platform::Vector2 Direction;
    float Length = 0.0f;
    float AngleDegrees = 0.0f;

    constexpr PvpPathSegmentGeometry() = default;
    PvpPathSegmentGeometry(Platform::Vector2 start, Platform::Vector2 end);
};

// The pieces of a lane path in lane-normalized space (mirrored for a Top lane) and the step from
// normalized points into a rectangle's local space.
class PvpPathGeometry {
public:
    PvpPathGeometry() = delete;

    // One segment per pair of consecutive waypoints, in path order, both ends mapped.
    static std::vector<PvpPathSegmentGeometry> BuildSegments(const Core::Maps::BattlePathEvaluator* path,
                                                             Core::Maps::BattleLaneCoordinateMapper mapper);
    static Platform::Vector2 ToLocalPoint(const Platform::Rect& rect, Platform::Vector2 normalizedPoint);
    // A normalized segment laid into the rectangle: the piece as it is drawn on screen.
    static PvpPathSegmentGeometry ToLocalSegment(const Platform::Rect& rect, const PvpPathSegmentGeometry& segment);
};

} // namespace Pelloran::Screens::Battle
