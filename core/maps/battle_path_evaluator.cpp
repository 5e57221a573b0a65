/*
 * Turns progress along a polyline into positions and directions, and decides when a step reaches
 * the goal. Both constructors fill points_ and then call BuildTables, which derives the cumulative
 * distance and fixed-point progress tables that the lookups search. Typed paths send float queries
 * through ToProgressFixed and ResolveFixed, so both kinds of query share one result; other paths
 * interpolate by float distance. The goal tests answer only for a definition that passes the
 * canonical PvP check.
 */
#include "core/maps/battle_path_evaluator.h"

#include <algorithm>
#include <cmath>

#include "platform/base/errors.h"
#include "platform/base/numbers.h"

namespace Pelloran::Core::Maps {

using Maps::BattlefieldPathDefinition;
using Platform::Vector2;
using Platform::Vector2Int;
namespace Numbers = Platform::Numbers;

namespace {

// PathId() returns a reference, so the empty result needs an object that outlives the call.
const std::string EmptyId;
constexpr const char* ProgressRangeMessage = "Canonical path progress must be in [0,10000].";

} // namespace

BattlePathEvaluator::BattlePathEvaluator(std::shared_ptr<const BattlefieldPathDefinition> definition)
    : definition_(std::move(definition)) {
    if (!definition_) throw Platform::ArgumentNullError("definition");
    std::string error;
    // Validation comes before the tables because it guarantees at least two waypoints, which
    // BuildTables relies on when it reads the last entry.
    if (!definition_->Validate(error)) throw Platform::ArgumentError(error, "definition");
    points_ = definition_->NormalizedWaypoints();
    typedFixedPath_ = definition_->IsTypedV2();
    canonicalThresholds_ = typedFixedPath_ && definition_->Id() == BattlefieldPathDefinition::PvpDualLanePathId;
    // The canonical thresholds describe exactly three segments; on any other shape they would be
    // read past the end of the waypoints.
    if (canonicalThresholds_ && points_.size() != 4) {
        throw Platform::ArgumentError("Typed path '" + definition_->Id() + "' uses the canonical PvP path id but has " +
                                          std::to_string(points_.size()) + " waypoints instead of four.",
                                      "definition");
    }
    BuildTables("definition");
}

// Leaves definition_ null and both path flags false, so Evaluate and Tangent take the float
// branch, PathVersion() is 1 and the goal tests return false.
BattlePathEvaluator::BattlePathEvaluator(const std::vector<Vector2>& waypoints) {
    if (waypoints.size() < 2) {
        throw Platform::ArgumentError("A battle path requires at least two waypoints.", "waypoints");
    }
    points_ = waypoints;
    BuildTables("waypoints");
}

// Needs at least two entries in points_ and a settled canonicalThresholds_, so it runs last in
// both constructors.
void BattlePathEvaluator::BuildTables(const char* paramName) {
    const size_t n = points_.size();
    cumulativeDistances_.assign(n, 0.0f);
    for (size_t i = 1; i < n; ++i) {
        cumulativeDistances_[i] = cumulativeDistances_[i - 1] + Vector2::Distance(points_[i - 1], points_[i]);
    }
    // The negated comparison also refuses a NaN length, which a plain "less or equal" test would
    // let through.
    if (!(cumulativeDistances_[n - 1] > Numbers::FloatEpsilon)) {
        throw Platform::ArgumentError("A battle path must have positive total length.", paramName);
    }
    totalLength_ = cumulativeDistances_[n - 1];

    // The canonical path takes its corner thresholds from named integer constants, so float
    // rounding of the distances cannot move them.
    if (canonicalThresholds_) {
        cumulativeProgressFixed_ = {0, BattlefieldPathDefinition::PvpCornerOneProgressFixed,
                                    BattlefieldPathDefinition::PvpCornerTwoProgressFixed, ProgressFixedScale};
        return;
    }
    cumulativeProgressFixed_.assign(n, 0);
    // The end is set to exactly 10000 and not computed. With segment lengths 1 and 3 the table is
    // 0, 2500, 10000.
    cumulativeProgressFixed_[n - 1] = ProgressFixedScale;
    for (size_t i = 1; i + 1 < n; ++i) {
        // The single-precision ratio, widened only for the rounding.
        const float scaled = cumulativeDistances_[i] / totalLength_ * static_cast<float>(ProgressFixedScale);
        cumulativeProgressFixed_[i] = static_cast<int64_t>(std::round(static_cast<double>(scaled)));
    }
}

const std::string& BattlePathEvaluator::PathId() const { return definition_ ? definition_->Id() : EmptyId; }

int32_t BattlePathEvaluator::PathVersion() const { return definition_ ? definition_->PathVersion() : 1; }

bool BattlePathEvaluator::IsCanonicalPvpV2() const { return definition_ && definition_->IsValidPvpDualLaneV2(); }

int32_t BattlePathEvaluator::FindFixedSegment(int64_t p) const {
    // Signed on purpose of the loop bound: with two points n - 3 is -1 and the loop is skipped,
    // where an unsigned value would wrap.
    const int32_t n = static_cast<int32_t>(points_.size());
    for (int32_t i = 0; i <= n - 3; ++i) {
        // The strict comparison gives a corner to the segment that starts there. With thresholds
        // 0, 2500, 10000, progress 2499 is in segment 0 and 2500 in segment 1. Segments of zero
        // span are passed over.
        if (p < cumulativeProgressFixed_[i + 1]) return i;
    }
    return n - 2;
}

int32_t BattlePathEvaluator::FindLegacySegment(float distance) const {
    const int32_t n = static_cast<int32_t>(points_.size());
    for (int32_t i = 0; i <= n - 3; ++i) {
        // Here a corner belongs to the segment that ends there, the opposite of FindFixedSegment.
        // With distances 0, 1, 4, a distance of 1 gives segment 0.
        if (cumulativeDistances_[i + 1] >= distance) return i;
    }
    return n - 2;
}

void BattlePathEvaluator::RequireFixedRange(int64_t p) {
    if (p < 0 || p > ProgressFixedScale) {
        throw Platform::ArgumentOutOfRangeError("pathProgressFixed", ProgressRangeMessage);
    }
}

// With thresholds 0, 2500, 10000 and p = 4000, the segment is 1, its start 2500 and its span 7500;
// 1500 * 10000 / 7500 gives s = 2000, so the position lies 0.2 of the way along that segment.
BattlePathSample BattlePathEvaluator::ResolveFixed(int64_t p) const {
    RequireFixedRange(p);
    const int32_t n = static_cast<int32_t>(points_.size());
    const int32_t i = FindFixedSegment(p);
    int64_t s;
    // The end is handled apart because the last segment may have zero span after rounding. For any
    // smaller p, FindFixedSegment picks a segment whose start is at or below p and whose end is
    // above it, so the divisor is positive.
    if (p == ProgressFixedScale && i == n - 2) {
        s = ProgressFixedScale;
    } else {
        const int64_t start = cumulativeProgressFixed_[i];
        const int64_t span = Numbers::CheckedSubtract(cumulativeProgressFixed_[i + 1], start);
        const int64_t numerator = Numbers::CheckedMultiply(Numbers::CheckedSubtract(p, start), ProgressFixedScale);
        s = std::clamp<int64_t>(RoundDivAwayFromZero(numerator, span), 0, ProgressFixedScale);
    }
    const Vector2 from = points_[i];
    const Vector2 to = points_[i + 1];
    const float f = static_cast<float>(s) / static_cast<float>(ProgressFixedScale);
    const Vector2 position = from + (to - from) * f;
    const Vector2 tangent = (to - from).Normalized();
    return BattlePathSample(p, i, s, position, tangent);
}

bool BattlePathEvaluator::TryResolveFixed(int64_t p, BattlePathSample& sample) const {
    // Tests the range before calling ResolveFixed, which would throw, and resets the sample so
    // that no earlier result stays in it.
    if (p < 0 || p > ProgressFixedScale) {
        sample = BattlePathSample();
        return false;
    }
    sample = ResolveFixed(p);
    return true;
}

Vector2 BattlePathEvaluator::Evaluate(float q) const {
    if (typedFixedPath_) return ResolveFixed(ToProgressFixed(q)).Position;
    q = std::clamp(q, 0.0f, 1.0f);
    const float distance = totalLength_ * q;
    const int32_t i = FindLegacySegment(distance);
    const float segmentLength = cumulativeDistances_[i + 1] - cumulativeDistances_[i];
    // A segment of almost no length uses its start point and avoids dividing by zero. With
    // distances 0, 1, 4 and q = 0.5, the distance is 2, the segment 1 and t = 1/3.
    const float t = segmentLength > Numbers::FloatEpsilon ? (distance - cumulativeDistances_[i]) / segmentLength : 0.0f;
    return points_[i] + (points_[i + 1] - points_[i]) * t;
}

Vector2 BattlePathEvaluator::Tangent(float q) const {
    if (typedFixedPath_) return ResolveFixed(ToProgressFixed(q)).Tangent;
    q = std::clamp(q, 0.0f, 1.0f);
    // Exactly on a corner this gives the incoming direction, while a typed path gives the outgoing
    // one.
    const int32_t i = FindLegacySegment(totalLength_ * q);
    const float segmentLength = cumulativeDistances_[i + 1] - cumulativeDistances_[i];
    if (!(segmentLength > Numbers::FloatEpsilon)) return Vector2::Zero();
    return (points_[i + 1] - points_[i]).Normalized();
}

bool BattlePathEvaluator::TryGetGoalCrossing(int64_t previous, int64_t proposed, BattlePathSample& crossing) const {
    crossing = BattlePathSample();
    // Moving from 9990 to 10050 crosses, but 10000 to 10050 does not, so a goal already reached is
    // not reported again. The canonical check follows because it repeats the whole path
    // validation.
    if (proposed < ProgressFixedScale || previous < 0 || previous >= ProgressFixedScale) return false;
    if (!IsCanonicalPvpV2()) return false;
    crossing = ResolveFixed(ProgressFixedScale);
    return true;
}

bool BattlePathEvaluator::TryGetGoalPlaneCrossingFixed(int64_t previousX, int64_t previousY, int64_t currentX,
                                                       int64_t currentY, LaneOrientation orientation,
                                                       Vector2Int& center) const {
    center = Vector2Int(0, 0);
    if (orientation != LaneOrientation::Top && orientation != LaneOrientation::Bottom) return false;
    if (!IsCanonicalPvpV2()) return false;

    // The mirrored (Top) lane walks upward into its gate; the Bottom lane walks downward.
    const bool top = orientation == LaneOrientation::Top;
    const int64_t plane = top ? 8800 : 1200;
    const int64_t sign = top ? 1 : -1;
    constexpr int64_t epsilon = BattlefieldPathDefinition::PvpGoalEpsilonFixed;
    constexpr int64_t gateX = 9400;

    // The sign makes both lanes approach from negative to positive. On the Bottom lane, moving
    // from y 1300 to 1190 gives d = -100 and e = 10.
    const int64_t d = Numbers::CheckedMultiply(Numbers::CheckedSubtract(previousY, plane), sign);
    const int64_t e = Numbers::CheckedMultiply(Numbers::CheckedSubtract(currentY, plane), sign);
    // The step must start strictly before the epsilon band and end in it or beyond, so one that
    // starts inside the band does not count.
    if (!(e > d && d < -epsilon && e >= -epsilon)) return false;

    // Fraction of the step at which the band is reached. The test above makes the divisor positive
    // and keeps t above 0 and at most 1.
    const double t = static_cast<double>(Numbers::CheckedSubtract(-epsilon, d)) /
                     static_cast<double>(Numbers::CheckedSubtract(e, d));
    const double dx = static_cast<double>(Numbers::CheckedSubtract(currentX, previousX));
    const int64_t crossingX = Numbers::CheckedAdd(previousX, Numbers::RoundToInt64AwayFromZero(t * dx));
    const int64_t offset = Numbers::CheckedSubtract(crossingX, gateX);
    // Both edges of the gate count as inside.
    if (offset > BattlefieldPathDefinition::PvpGoalHalfWidthFixed ||
        offset < -BattlefieldPathDefinition::PvpGoalHalfWidthFixed) {
        return false;
    }
    // Reports the centre of the gate, not the point where the step crossed it.
    center = Vector2Int(static_cast<int32_t>(gateX), static_cast<int32_t>(plane));
    return true;
}

int64_t BattlePathEvaluator::ToProgressFixed(float q) {
    // NaN reads as the start of the path rather than an undefined conversion.
    if (std::isnan(q)) return 0;
    q = std::clamp(q, 0.0f, 1.0f);
    const float scaled = q * static_cast<float>(ProgressFixedScale);
    return static_cast<int64_t>(std::round(static_cast<double>(scaled)));
}

float BattlePathEvaluator::ToNormalizedProgress(int64_t p) {
    RequireFixedRange(p);
    return static_cast<float>(p) / static_cast<float>(ProgressFixedScale);
}

// Legacy progress runs from 0 to 100, so 2550 becomes 25.5.
float BattlePathEvaluator::ToLegacyProgress(int64_t p) {
    RequireFixedRange(p);
    return static_cast<float>(p) / 100.0f;
}

bool BattlePathEvaluator::TryFromLegacyProgress(float v, int64_t& p) {
    p = 0;
    // The finite test is needed because NaN would pass both range comparisons.
    if (!std::isfinite(v) || v > 100.0f || v < 0.0f) return false;
    const double a = static_cast<double>(v * 100.0f);
    const double r = std::round(a);
    // Accepts a value only if it lands on a whole fixed step: 25.5 gives 2550, while 25.505 falls
    // between two steps and is refused with p left at 0.
    if (std::fabs(a - r) > 1e-6) return false;
    p = static_cast<int64_t>(r);
    return true;
}

int64_t BattlePathEvaluator::RoundDivAwayFromZero(int64_t numerator, int64_t denominator) {
    if (denominator <= 0) {
        throw Platform::ArgumentOutOfRangeError("denominator",
                                                "Specified argument was out of the range of valid values.");
    }
    if (numerator == 0) return 0;
    // The smallest 64-bit value has no positive counterpart, so negating it on the next line would
    // overflow.
    if (numerator == Numbers::Int64Min) throw Platform::OverflowError();
    const int64_t magnitude = numerator < 0 ? -numerator : numerator;
    int64_t quotient = magnitude / denominator;
    // Any remainder rounds up, not just half or more: 7 / 2 gives 4, -7 / 2 gives -4 and 1 / 1000
    // gives 1.
    if (magnitude % denominator != 0) ++quotient;
    return numerator < 0 ? -quotient : quotient;
}

} // namespace Pelloran::Core::Maps
