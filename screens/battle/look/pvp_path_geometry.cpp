/*
 * Converts path waypoints into straight segments with centre, length and angle, first in the
 * lane's normalised space and then, on request, in a local rect.
 */
#include "screens/battle/look/pvp_path_geometry.h"

#include <cmath>

#include "platform/base/errors.h"

namespace Pelloran::Screens::Battle {

using Core::Maps::BattleLaneCoordinateMapper;
using Core::Maps::BattlePathEvaluator;
using Platform::Rect;
using Platform::Vector2;

// Two equal points give length 0 and, since atan2(0, 0) is 0, angle 0.
PvpPathSegmentGeometry::PvpPathSegmentGeometry(Vector2 start, Vector2 end)
    : Start(start), End(end), Center((start + end) * 0.5f), Direction(end - start), Length(Direction.Magnitude()),
      AngleDegrees(std::atan2(Direction.y, Direction.x) * RadiansToDegrees) {}

std::vector<PvpPathSegmentGeometry> PvpPathGeometry::BuildSegments(const BattlePathEvaluator* path,
                                                                   BattleLaneCoordinateMapper mapper) {
    if (!path) throw Platform::ArgumentNullError("path");
    const std::vector<Vector2>& points = path->Waypoints();
    std::vector<PvpPathSegmentGeometry> segments;
    // One point makes no segment; four points make three.
    if (points.size() < 2) return segments;
    segments.reserve(points.size() - 1);
    for (size_t i = 1; i < points.size(); ++i)
        segments.emplace_back(mapper.MapPoint(points[i - 1]), mapper.MapPoint(points[i]));
    return segments;
}

Vector2 PvpPathGeometry::ToLocalPoint(const Rect& rect, Vector2 normalizedPoint) {
    return {rect.x + normalizedPoint.x * rect.width, rect.y + normalizedPoint.y * rect.height};
}

PvpPathSegmentGeometry PvpPathGeometry::ToLocalSegment(const Rect& rect, const PvpPathSegmentGeometry& segment) {
    // Rebuilt from the end points because a rect that is not square changes length and angle: a 45
    // degree diagonal becomes about 26.6 degrees in a 200 by 100 rect.
    return {ToLocalPoint(rect, segment.Start), ToLocalPoint(rect, segment.End)};
}

} // namespace Pelloran::Screens::Battle
