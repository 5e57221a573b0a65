#pragma once

#include <cmath>
#include <cstdint>

#include "platform/base/color.h"
#include "platform/base/rect.h"
#include "platform/base/vector2.h"

namespace Pelloran::Platform::Canvas {

struct Vector3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    constexpr Vector3() = default;
    constexpr Vector3(float xv, float yv, float zv = 0.0f) : x(xv), y(yv), z(zv) {}
    constexpr Vector2 XY() const { return {x, y}; }
    constexpr bool operator==(const Vector3&) const = default;
};

struct Vector4 {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;
    constexpr bool operator==(const Vector4&) const = default;
};

// 8-bit RGBA vertex colour.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color32&) const = default;
};

// Clamped to [0, 1], multiplied by 255, rounded to nearest with halves to even.
inline uint8_t ToByte(float channel) {
    const float c = channel != channel ? 0.0f : (channel < 0.0f ? 0.0f : (channel > 1.0f ? 1.0f : channel));
    return static_cast<uint8_t>(std::nearbyint(c * 255.0f));
}
inline Color32 ToColor32(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }
inline Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
inline Color Lerp(const Color& a, const Color& b, float t) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Matrix2D {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static Matrix2D Identity() { return {}; }
    static Matrix2D Translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    // Translate, then rotate by `degrees` about z, then scale.
    static Matrix2D TRS(Vector2 t, float degrees, Vector2 s) {
        const float r = degrees * 0.017453292519943295f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    Matrix2D operator*(const Matrix2D& m) const {
        return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
                b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
    }
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    float Determinant() const { return a * d - b * c; }
    // False when the transform is degenerate (a zero scale).
    bool TryInvert(Matrix2D& out) const {
        const float det = Determinant();
        if (std::fabs(det) < 1e-12f) return false;
        const float inv = 1.0f / det;
        out = {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
        return true;
    }
    bool operator==(const Matrix2D&) const = default;
};

// Where content sits in a box: rows upper, middle, lower; columns left, centre, right.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8
};
// 0 left, 0.5 centre, 1 right.
inline float HorizontalFraction(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
// 0 upper, 0.5 middle, 1 lower.
inline float VerticalFractionFromTop(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

} // namespace Pelloran::Platform::Canvas
