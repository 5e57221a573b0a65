#pragma once

#include <cstdint>
#include <vector>

namespace Pelloran::Platform::Text {

// Signed-distance field of an anti-aliased coverage bitmap.
struct SignedDistance {
    // The byte of a point on the outline; inside is above it, outside below.
    static constexpr uint8_t EdgeValue = 128;

    // A (width + 2 spread) x (height + 2 spread) field, rows top first: 128 + d * 127 / spread, where d
    // is the distance in pixels to the outline (positive inside), clamped to +-spread.
    static std::vector<uint8_t> FromCoverage(const uint8_t* coverage, int32_t width, int32_t height, int32_t pitch,
                                             int32_t spread);
};

} // namespace Pelloran::Platform::Text
