#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/maps/battlefield_path_definition.h"
#include "core/maps/lane_orientation.h"
#include "platform/base/vector2.h"

namespace Pelloran::Core::Maps {

// One point of a path in fixed-point progress.
struct BattlePathSample {
    int64_t PathProgressFixed = 0;
    int32_t SegmentIndex = 0;
    int64_t SegmentProgressFixed = 0;
    Platform::Vector2 Position;
    Platform::Vector2 Tangent;

    constexpr BattlePathSample() = default;
    constexpr BattlePathSample(int64_t pathProgressFixed, int32_t segmentIndex, int64_t segmentProgressFixed,
                               Platform::Vector2 position, Platform::Vector2 tangent)
        : PathProgressFixed(pathProgressFixed), SegmentIndex(segmentIndex), SegmentProgressFixed(segmentProgressFixed),
          Position(position), Tangent(tangent) {}

    constexpr bool operator==(const BattlePathSample&) const = default;
};

// Positions and directions along a lane path. Float progress (0..1, by arc length) serves solo and
// co-op lanes; fixed-point progress (0..10000) serves typed paths and every PvP computation, where
// both lanes, the server and the snapshot checks must agree bit for bit. Immutable once built.
class BattlePathEvaluator {
public:
    static constexpr int64_t ProgressFixedScale = 10000;

    // Validates the definition first; an invalid one is refused with its validation message.
    explicit BattlePathEvaluator(std::shared_ptr<const Maps::BattlefieldPathDefinition> definition);
    // Raw waypoints: untyped, no definition, no normalized-space check.
    explicit BattlePathEvaluator(const std::vector<Platform::Vector2>& waypoints);

    const std::shared_ptr<const Maps::BattlefieldPathDefinition>& Definition() const { return definition_; }
    const std::vector<Platform::Vector2>& Waypoints() const { return points_; }
    const std::vector<float>& CumulativeDistances() const { return cumulativeDistances_; }
    const std::vector<int64_t>& CumulativeProgressFixed() const { return cumulativeProgressFixed_; }
    bool UsesFixedProgress() const { return typedFixedPath_; }
    float TotalLength() const { return totalLength_; }

    const std::string& PathId() const;
    int32_t PathVersion() const;
    Platform::Vector2 SpawnPoint() const { return points_.front(); }
    Platform::Vector2 EndPoint() const { return points_.back(); }
    // Re-runs the canonical check on every read.
    bool IsCanonicalPvpV2() const;

    Platform::Vector2 Evaluate(float normalizedProgress) const;
    Platform::Vector2 Tangent(float normalizedProgress) const;

    BattlePathSample ResolveFixed(int64_t pathProgressFixed) const;
    bool TryResolveFixed(int64_t pathProgressFixed, BattlePathSample& sample) const;
    Platform::Vector2 EvaluateFixed(int64_t pathProgressFixed) const {
        return ResolveFixed(pathProgressFixed).Position;
    }
    Platform::Vector2 TangentFixed(int64_t pathProgressFixed) const { return ResolveFixed(pathProgressFixed).Tangent; }

    // A step from previous to proposed progress that reaches the goal for the first time.
    bool TryGetGoalCrossing(int64_t previousProgressFixed, int64_t proposedProgressFixed,
                            BattlePathSample& crossing) const;
    // The goal-gate test in fixed lane coordinates (10000 per normalized unit) of a mirrored or
    // unmirrored canonical lane.
    bool TryGetGoalPlaneCrossingFixed(int64_t previousXFixed, int64_t previousYFixed, int64_t currentXFixed,
                                      int64_t currentYFixed, LaneOrientation orientation,
                                      Platform::Vector2Int& crossingCenterFixed) const;

    static int64_t ToProgressFixed(float normalizedProgress);
    static float ToNormalizedProgress(int64_t pathProgressFixed);
    static float ToLegacyProgress(int64_t pathProgressFixed);
    static bool TryFromLegacyProgress(float legacyProgress, int64_t& pathProgressFixed);
    // |numerator| / denominator rounded up whenever there is a remainder, with the sign of numerator.
    static int64_t RoundDivAwayFromZero(int64_t numerator, int64_t denominator);

private:
    void BuildTables(const char* paramName);
    int32_t FindFixedSegment(int64_t pathProgressFixed) const;
    int32_t FindLegacySegment(float distance) const;
    static void RequireFixedRange(int64_t pathProgressFixed);

    std::shared_ptr<const Maps::BattlefieldPathDefinition> definition_;
    std::vector<Platform::Vector2> points_;
    std::vector<float> cumulativeDistances_;
    std::vector<int64_t> cumulativeProgressFixed_;
    bool typedFixedPath_ = false;
    bool canonicalThresholds_ = false;
    float totalLength_ = 0.0f;
};

} // namespace Pelloran::Core::Maps
