#pragma once

#include <cstdint>

#include "core/maps/battle_path_evaluator.h"
#include "core/maps/lane_orientation.h"
#include "platform/base/rect.h"
#include "platform/base/vector2.h"

namespace Pelloran::Core::Maps {

// Maps lane-normalized coordinates into map space for a lane's orientation: a Top lane is the
// bottom lane mirrored vertically, Normal and Bottom lanes are unchanged. The mirror is applied
// after evaluation, so both lanes of a match share one unmirrored geometry.
class BattleLaneCoordinateMapper {
public:
    explicit constexpr BattleLaneCoordinateMapper(LaneOrientation orientation) : orientation_(orientation) {}

    constexpr LaneOrientation Orientation() const { return orientation_; }
    constexpr bool MirrorsVertically() const { return orientation_ == LaneOrientation::Top; }
    // Mirroring is done by mapping coordinates, never by negative scales.
    static constexpr Platform::Vector2 VisualScale() { return {1.0f, 1.0f}; }

    Platform::Vector2 MapPoint(Platform::Vector2 point) const;
    Platform::Rect MapRect(Platform::Rect rect) const;
    Platform::Vector2 MapDirection(Platform::Vector2 direction) const;

    Platform::Vector2 Evaluate(const BattlePathEvaluator* path, float normalizedProgress) const;
    Platform::Vector2 EvaluateFixed(const BattlePathEvaluator* path, int64_t pathProgressFixed) const;
    Platform::Vector2 Tangent(const BattlePathEvaluator* path, float normalizedProgress) const;
    Platform::Vector2 TangentFixed(const BattlePathEvaluator* path, int64_t pathProgressFixed) const;
    BattlePathSample MapSample(const BattlePathEvaluator* path, int64_t pathProgressFixed) const;

    constexpr bool operator==(const BattleLaneCoordinateMapper&) const = default;

private:
    Platform::Vector2 MapTangent(Platform::Vector2 tangent) const;

    LaneOrientation orientation_;
};

} // namespace Pelloran::Core::Maps
