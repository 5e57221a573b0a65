#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/base/vector2.h"

namespace Pelloran::Visuals {

// A polyline in layer units with arc lengths, swaying half widths and miter joins, from which a fire
// ribbon takes its edges: the left edge at point i is Centre(i) + Offset(i), the right Centre(i) - Offset(i).
// Its arrays keep their capacity between calls and grow by powers of two, so a burning path allocates
// nothing per frame.
class FlameStrokeGeometry final {
public:
    // Rebuilds the centres, arc lengths, count and loop flag; joins and widths wait for ResolveWidths.
    void Configure(std::span<const Platform::Vector2> points);
    void ResolveWidths(float nominalHalfWidth, float time, float phase, float sway);

    int32_t Count() const { return count_; }
    float Length() const { return count_ < 1 ? 0.0f : distances_[static_cast<size_t>(count_ - 1)]; }
    bool Closed() const { return closed_; }
    // Length of the arrays, kept between configurations.
    int32_t Capacity() const { return static_cast<int32_t>(centres_.size()); }

    Platform::Vector2 Offset(int32_t index) const { return joins_[Slot(index)] * widths_[Slot(index)]; }
    Platform::Vector2 Centre(int32_t index) const { return centres_[Slot(index)]; }
    float Distance(int32_t index) const { return distances_[Slot(index)]; }
    float Width(int32_t index) const { return widths_[Slot(index)]; }
    Platform::Vector2 Join(int32_t index) const { return joins_[Slot(index)]; }

    // The centre at an arc length; wraps around a loop, clamps at the ends of an open path.
    Platform::Vector2 EvaluateCentre(float distance) const;
    // Centre and offset at an arc length, clamped at both ends (no wrapping).
    void Evaluate(float distance, Platform::Vector2& centre, Platform::Vector2& offset) const;
    // The first segment end in 1..Count-1 whose arc length exceeds the distance by more than 0.001.
    int32_t FirstPointAfter(float distance) const;
    // Half widths grow by at most 0.16 layer units per unit of path.
    void SpreadConstraints();

    static float Cross(Platform::Vector2 a, Platform::Vector2 b) { return a.x * b.y - a.y * b.x; }

private:
    static size_t Slot(int32_t index) { return static_cast<size_t>(index); }
    float Interpolation(int32_t k, float distance) const;

    std::vector<Platform::Vector2> centres_;
    std::vector<Platform::Vector2> joins_;
    std::vector<float> distances_;
    std::vector<float> widths_;
    bool closed_ = false;
    int32_t count_ = 0;
};

} // namespace Pelloran::Visuals
