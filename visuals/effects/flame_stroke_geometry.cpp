/*
 * Turns a line of points into a ribbon with a centre, a sideways offset and a varying half width
 * at each point. Configure must come first, as it stores the points and their running distances;
 * ResolveWidths then works out joins and widths, and Evaluate reads both by distance along the
 * line. Widths are limited in how fast they may change and are cut back wherever the ribbon would
 * fold over itself. A line whose ends meet is treated as a loop, and its two end widths are kept
 * equal.
 */
#include "visuals/effects/flame_stroke_geometry.h"

#include <algorithm>
#include <cmath>

namespace Pelloran::Visuals {

using Platform::Vector2;

namespace {

constexpr float SpreadPerUnit = 0.16f;
constexpr float MaxMiter = 1.42f;
constexpr float FoldShrink = 0.65f;
constexpr int32_t MaxFoldPasses = 12;
constexpr float WindingEpsilon = -0.00001f;

// A vector shorter than 0.00001 has no direction.
Vector2 Normalise(Vector2 v) {
    const float m = v.Magnitude();
    if (m < 0.00001f) return Vector2::Zero();
    return {v.x / m, v.y / m};
}

float MiterTerm(float x) { return std::min(MaxMiter, 1.0f / std::max(0.2f, std::fabs(x))); }

// Rounds up to a power of two, at least 4: 5 points give 8.
size_t GrownCapacity(int32_t count) {
    size_t capacity = 1;
    const auto wanted = static_cast<size_t>(std::max(count, 4));
    while (capacity < wanted) capacity <<= 1;
    return capacity;
}

} // namespace

void FlameStrokeGeometry::Configure(std::span<const Vector2> points) {
    count_ = static_cast<int32_t>(points.size());
    // The arrays only grow, so a shorter line reuses them and leaves old values past count_.
    // Nothing is copied over, because the loop below rewrites centres and distances, and
    // ResolveWidths the rest.
    if (centres_.size() < points.size()) {
        const size_t capacity = GrownCapacity(count_);
        centres_ = std::vector<Vector2>(capacity);
        joins_ = std::vector<Vector2>(capacity);
        distances_ = std::vector<float>(capacity);
        widths_ = std::vector<float>(capacity);
    }
    for (size_t i = 0; i < points.size(); ++i) {
        centres_[i] = points[i];
        distances_[i] = i == 0 ? 0.0f : distances_[i - 1] + Vector2::Distance(points[i - 1], points[i]);
    }
    // Ends less than one unit apart make a loop, whose last point stands for the first one again.
    closed_ = count_ >= 3 && Vector2::SqrDistance(points.front(), points.back()) < 1.0f;
}

// Binary search for the first point more than 0.001 beyond the distance, or the last point if
// there is none. With distances 0, 10, 20, 30, a distance of 10 gives 2, so the segment from point
// 1 to point 2 is read at its start.
int32_t FlameStrokeGeometry::FirstPointAfter(float distance) const {
    int32_t hi = count_ - 1;
    if (hi < 2) return 1;
    int32_t lo = 1;
    while (lo < hi) {
        const int32_t mid = (lo + hi) / 2;
        if (distances_[Slot(mid)] > distance + 0.001f) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    return lo;
}

float FlameStrokeGeometry::Interpolation(int32_t k, float distance) const {
    const float from = distances_[Slot(k - 1)];
    const float to = distances_[Slot(k)];
    // Repeated points share a distance; this avoids dividing by zero.
    if (to == from) return 0.0f;
    return std::clamp((distance - from) / (to - from), 0.0f, 1.0f);
}

Vector2 FlameStrokeGeometry::EvaluateCentre(float distance) const {
    const float length = Length();
    // On a loop the distance wraps: with length 100, -5 becomes 95. An open line stops at its ends
    // instead.
    if (closed_ && length > 0.001f && (distance < 0.0f || distance > length)) {
        distance = std::clamp(distance - length * std::floor(distance / length), 0.0f, length);
    }
    if (distance <= 0.0f) return centres_[0];
    if (distance >= length) return centres_[Slot(count_ - 1)];
    const int32_t k = FirstPointAfter(distance);
    const Vector2 from = centres_[Slot(k - 1)];
    return from + (centres_[Slot(k)] - from) * Interpolation(k, distance);
}

void FlameStrokeGeometry::Evaluate(float distance, Vector2& centre, Vector2& offset) const {
    const float length = Length();
    if (distance <= 0.0f) {
        centre = centres_[0];
        offset = Offset(0);
        return;
    }
    if (distance >= length) {
        centre = centres_[Slot(count_ - 1)];
        offset = Offset(count_ - 1);
        return;
    }
    const int32_t k = FirstPointAfter(distance);
    const float u = Interpolation(k, distance);
    const Vector2 from = centres_[Slot(k - 1)];
    centre = from + (centres_[Slot(k)] - from) * u;
    const Vector2 offsetFrom = Offset(k - 1);
    offset = offsetFrom + (Offset(k) - offsetFrom) * u;
}

void FlameStrokeGeometry::SpreadConstraints() {
    const int32_t n = count_;
    if (n < 1) return;
    const size_t last = Slot(n - 1);
    // The first and last points of a loop are the same place, so both take the smaller width.
    const auto tieEnds = [&] {
        const float low = std::min(widths_[0], widths_[last]);
        widths_[0] = low;
        widths_[last] = low;
    };
    // A loop needs a second pass to carry a narrow spot across the seam to the other end.
    const int32_t passes = closed_ ? 2 : 1;
    for (int32_t pass = 0; pass < passes; ++pass) {
        if (closed_) tieEnds();
        for (size_t i = 1; i <= last; ++i) {
            // Half width may grow by at most 0.16 per unit of length. After a point of 2, one 10
            // units on is held to 3.6. The backward sweep does the same from the other side.
            widths_[i] = std::min(widths_[i], widths_[i - 1] + (distances_[i] - distances_[i - 1]) * SpreadPerUnit);
        }
        for (size_t i = last; i-- > 0;) {
            widths_[i] = std::min(widths_[i], widths_[i + 1] + (distances_[i + 1] - distances_[i]) * SpreadPerUnit);
        }
    }
    if (closed_) tieEnds();
}

void FlameStrokeGeometry::ResolveWidths(float nominalHalfWidth, float time, float phase, float sway) {
    const int32_t n = count_;
    // The tangent is taken across a stretch on both sides of the point, so small kinks do not
    // twist the ribbon.
    const float reach = std::max(1.0f, 2.2f * nominalHalfWidth);
    for (int32_t i = 0; i < n; ++i) {
        const size_t at = Slot(i);
        const float d = distances_[at];
        const Vector2 c = centres_[at];
        const Vector2 tangent = Normalise(EvaluateCentre(d + reach) - EvaluateCentre(d - reach));
        Vector2 incoming = tangent;
        if (i > 0) {
            incoming = Normalise(c - centres_[at - 1]);
        } else if (closed_) {
            // The point before the seam is the last but one, as the last coincides with the first.
            // For the same reason the last point's outgoing neighbour below is point 1.
            incoming = Normalise(c - centres_[Slot(n - 2)]);
        }
        Vector2 outgoing = tangent;
        if (i < n - 1) {
            outgoing = Normalise(centres_[at + 1] - c);
        } else if (closed_) {
            outgoing = Normalise(centres_[1] - c);
        }
        const Vector2 bisector = Normalise(incoming + outgoing);
        const float miter = std::min(MaxMiter, MiterTerm(Vector2::Dot(tangent, bisector)) *
                                                   MiterTerm(Vector2::Dot(outgoing, bisector)));
        joins_[at] = Vector2(-tangent.y, tangent.x) * miter;
        // The two weights add up to 1, so the width stays within sway of nominal: 8 to 12 for a
        // half width of 10 and a sway of 0.2.
        widths_[at] = nominalHalfWidth * (1.0f + sway * (0.64f * std::sin(0.012f * d + time + phase) +
                                                         0.36f * std::sin(2.13f * phase + 0.63f * time - 0.029f * d)));
    }

    SpreadConstraints();

    if (n < 2) return;
    for (int32_t pass = 0; pass < MaxFoldPasses; ++pass) {
        bool shrunk = false;
        for (int32_t i = 0; i + 1 < n; ++i) {
            const Vector2 left = centres_[Slot(i)] + Offset(i);
            const Vector2 right = centres_[Slot(i)] - Offset(i);
            const Vector2 nextLeft = centres_[Slot(i + 1)] + Offset(i + 1);
            const Vector2 nextRight = centres_[Slot(i + 1)] - Offset(i + 1);
            // The strip between two points is split into two triangles, and both must wind the
            // same way. A flipped or flat one means that the edges cross or touch, so both widths
            // are cut to 0.65. The pass limit ends the loop even if a pair never comes right.
            const bool sound = Cross(nextLeft - left, right - left) < WindingEpsilon &&
                               Cross(nextRight - nextLeft, right - nextLeft) < WindingEpsilon;
            if (!sound) {
                widths_[Slot(i)] *= FoldShrink;
                widths_[Slot(i + 1)] *= FoldShrink;
                shrunk = true;
            }
        }
        if (!shrunk) break;
        // Shrinking a pair can leave its neighbours spreading too fast; the limit holds after every pass.
        SpreadConstraints();
    }
}

} // namespace Pelloran::Visuals
