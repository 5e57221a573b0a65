/*
 * Turns a coverage bitmap into a distance field by marking every cell of the padded grid as inside
 * or outside and running an exact squared distance transform over both markings. Transform2D does
 * this in two passes, columns and then rows, and hands each line to Transform1D. FromCoverage
 * subtracts half a cell, refines cells on the outline from their coverage, and maps the distance
 * to a byte.
 */
#include "platform/text/signed_distance.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Pelloran::Platform::Text {

namespace {

constexpr float Infinity = 1e20f;

// Exact squared Euclidean distance transform of one row or column (Felzenszwalb and Huttenlocher).
void Transform1D(const float* f, float* d, int32_t n, std::vector<int32_t>& v, std::vector<float>& z) {
    // v[0..k] are the positions of the parabolas forming the lower envelope so far, and parabola
    // v[i] is lowest between z[i] and z[i + 1]. This is why z needs n + 1 entries. With f = {0,
    // Infinity, Infinity} only position 0 matters, and d becomes {0, 1, 4}.
    int32_t k = 0;
    v[0] = 0;
    z[0] = -Infinity;
    z[1] = Infinity;
    auto intersection = [&](int32_t q, int32_t p) {
        return ((f[q] + static_cast<float>(q) * q) - (f[p] + static_cast<float>(p) * p)) / (2.0f * (q - p));
    };
    for (int32_t q = 1; q < n; ++q) {
        // "Infinity" is finite, so z[0] stays below every intersection and k never drops below 0.
        float s = intersection(q, v[k]);
        while (s <= z[k]) {
            --k;
            s = intersection(q, v[k]);
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = Infinity;
    }
    k = 0;
    for (int32_t q = 0; q < n; ++q) {
        while (z[k + 1] < static_cast<float>(q)) ++k;
        const float dq = static_cast<float>(q - v[k]);
        d[q] = dq * dq + f[v[k]];
    }
}

// Squared distance of each cell to the nearest cell where `grid` is 0.
void Transform2D(std::vector<float>& grid, int32_t w, int32_t h) {
    const int32_t n = std::max(w, h);
    std::vector<float> f(n), d(n), z(n + 1);
    std::vector<int32_t> v(n);
    for (int32_t x = 0; x < w; ++x) {
        for (int32_t y = 0; y < h; ++y) f[y] = grid[y * w + x];
        Transform1D(f.data(), d.data(), h, v, z);
        for (int32_t y = 0; y < h; ++y) grid[y * w + x] = d[y];
    }
    for (int32_t y = 0; y < h; ++y) {
        // The row is read in place but written to d first, because Transform1D still reads f while
        // it fills d.
        Transform1D(&grid[y * w], d.data(), w, v, z);
        std::copy(d.begin(), d.begin() + w, grid.begin() + y * w);
    }
}

} // namespace

std::vector<uint8_t> SignedDistance::FromCoverage(const uint8_t* coverage, int32_t width, int32_t height, int32_t pitch,
                                                  int32_t spread) {
    const int32_t w = width + 2 * spread;
    const int32_t h = height + 2 * spread;
    std::vector<uint8_t> out(static_cast<size_t>(w) * h, 0);
    if (w <= 0 || h <= 0) return out;
    auto alpha = [&](int32_t x, int32_t y) -> int32_t {
        // Field coordinates include the margin, so cells in it map outside the bitmap and count as
        // empty.
        x -= spread;
        y -= spread;
        if (x < 0 || y < 0 || x >= width || y >= height) return 0;
        return coverage[y * pitch + x];
    };
    std::vector<float> toInside(static_cast<size_t>(w) * h);
    std::vector<float> toOutside(static_cast<size_t>(w) * h);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const bool inside = alpha(x, y) >= 128;
            toInside[y * w + x] = inside ? 0.0f : Infinity;
            toOutside[y * w + x] = inside ? Infinity : 0.0f;
        }
    }
    Transform2D(toInside, w, h);
    Transform2D(toOutside, w, h);
    const float scale = 127.0f / static_cast<float>(spread);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const int32_t a = alpha(x, y);
            // Distances run between cell centres and the outline lies halfway, hence the 0.5: a
            // cell beside the edge gets 0.5 inside and -0.5 outside. With a spread of 4 these
            // become bytes 144 and 112.
            float d = a >= 128 ? std::sqrt(toOutside[y * w + x]) - 0.5f : 0.5f - std::sqrt(toInside[y * w + x]);
            // On the outline the coverage places the edge better than the pixel grid.
            if (a > 0 && a < 255 && std::fabs(d) <= 1.0f) d = static_cast<float>(a) / 255.0f - 0.5f;
            const float value = static_cast<float>(EdgeValue) +
                                std::clamp(d, -static_cast<float>(spread), static_cast<float>(spread)) * scale;
            out[y * w + x] = static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
        }
    }
    return out;
}

} // namespace Pelloran::Platform::Text
