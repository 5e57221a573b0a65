/*
 * Turns path positions, tangents, points and rects of a lane into map space, flipping y when the
 * lane is mirrored. The path queries share one course: the pointer is checked, the evaluator
 * answers in unmirrored space, and its answer goes through MapPoint or MapTangent. No state
 * changes on the way, so calls may come in any order.
 */
#include "core/maps/battle_lane_coordinate_mapper.h"

#include "platform/base/errors.h"

namespace Pelloran::Core::Maps {

using Platform::Rect;
using Platform::Vector2;

namespace {

const BattlePathEvaluator& RequirePath(const BattlePathEvaluator* path) {
    if (path == nullptr) throw Platform::ArgumentNullError("path");
    return *path;
}

} // namespace

// The flip is about y = 0.5 and x is kept: (0.2, 0.1) becomes (0.2, 0.9). Mapping twice gives the
// first point back, apart from rounding.
Vector2 BattleLaneCoordinateMapper::MapPoint(Vector2 point) const {
    return MirrorsVertically() ? Vector2(point.x, 1.0f - point.y) : point;
}

Rect BattleLaneCoordinateMapper::MapRect(Rect rect) const {
    if (!MirrorsVertically()) return rect;
    // The flip swaps the lower and upper y edges, so the new origin comes from the old far edge: y
    // 0.1 with height 0.3 becomes y 0.6, and the height stays positive.
    return Rect(rect.x, 1.0f - (rect.y + rect.height), rect.width, rect.height);
}

// A direction has no position, so only its sign turns; the 1 - y of MapPoint would add an offset
// to it.
Vector2 BattleLaneCoordinateMapper::MapDirection(Vector2 direction) const {
    return MirrorsVertically() ? Vector2(direction.x, -direction.y) : direction;
}

Vector2 BattleLaneCoordinateMapper::MapTangent(Vector2 tangent) const { return MapDirection(tangent).Normalized(); }

Vector2 BattleLaneCoordinateMapper::Evaluate(const BattlePathEvaluator* path, float normalizedProgress) const {
    return MapPoint(RequirePath(path).Evaluate(normalizedProgress));
}

Vector2 BattleLaneCoordinateMapper::EvaluateFixed(const BattlePathEvaluator* path, int64_t pathProgressFixed) const {
    return MapPoint(RequirePath(path).EvaluateFixed(pathProgressFixed));
}

Vector2 BattleLaneCoordinateMapper::Tangent(const BattlePathEvaluator* path, float normalizedProgress) const {
    return MapTangent(RequirePath(path).Tangent(normalizedProgress));
}

Vector2 BattleLaneCoordinateMapper::TangentFixed(const BattlePathEvaluator* path, int64_t pathProgressFixed) const {
    return MapTangent(RequirePath(path).TangentFixed(pathProgressFixed));
}

BattlePathSample BattleLaneCoordinateMapper::MapSample(const BattlePathEvaluator* path,
                                                       int64_t pathProgressFixed) const {
    // One evaluator call supplies both position and tangent, so they belong to the same progress.
    // Progress and segment values are passed on unmapped, since mirroring changes neither distance
    // nor segment order.
    const BattlePathSample sample = RequirePath(path).ResolveFixed(pathProgressFixed);
    return BattlePathSample(sample.PathProgressFixed, sample.SegmentIndex, sample.SegmentProgressFixed,
                            MapPoint(sample.Position), MapTangent(sample.Tangent));
}

} // namespace Pelloran::Core::Maps
