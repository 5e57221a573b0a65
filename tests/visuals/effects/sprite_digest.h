#pragma once

#include <cstdint>
#include <string>

#include "visuals/effects/projectile_shape.h"

namespace Pelloran::Visuals::Testing {

// A painted sprite reduced to what a golden can hold and a renderer cannot upset: the mean alpha of each
// 8 x 8 block (64 values, rows bottom first) and the alpha-weighted mean colour, as hex bytes.
inline std::string Digest(const ShapePainter::Pixels& pixels) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    double r = 0, g = 0, b = 0, w = 0;
    for (int by = 0; by < 8; ++by) {
        for (int bx = 0; bx < 8; ++bx) {
            int sum = 0;
            for (int y = 0; y < 8; ++y) {
                for (int x = 0; x < 8; ++x) {
                    const auto& p = pixels[static_cast<size_t>((by * 8 + y) * 64 + bx * 8 + x)];
                    sum += p.a;
                    r += p.r * p.a;
                    g += p.g * p.a;
                    b += p.b * p.a;
                    w += p.a;
                }
            }
            const int mean = (sum + 32) / 64;
            out += hex[mean >> 4];
            out += hex[mean & 15];
        }
    }
    for (double c : {r, g, b}) {
        const int mean = w > 0 ? static_cast<int>(c / w + 0.5) : 0;
        out += hex[mean >> 4];
        out += hex[mean & 15];
    }
    return out;
}

// Whether two digests agree byte by byte within the tolerance.
inline bool Near(const std::string& a, const std::string& b, int tolerance, std::string& why) {
    if (a.size() != b.size()) {
        why = "length differs";
        return false;
    }
    for (size_t i = 0; i + 1 < a.size(); i += 2) {
        const int va = std::stoi(a.substr(i, 2), nullptr, 16), vb = std::stoi(b.substr(i, 2), nullptr, 16);
        if (va - vb > tolerance || vb - va > tolerance) {
            why = "byte " + std::to_string(i / 2) + ": " + std::to_string(va) + " vs " + std::to_string(vb);
            return false;
        }
    }
    return true;
}

} // namespace Pelloran::Visuals::Testing
