#pragma once

#include <cstdint>
#include <string_view>

namespace Pelloran::Platform {

// Four floats 0..1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

    // Channels given as bytes 0..255 ("RGB 94, 52, 29").
    static constexpr Color FromBytes(int red, int green, int blue, int alpha = 255) {
        return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
    }
    // A web-style 0xRRGGBB, as art notes give colours.
    static constexpr Color FromRgb24(uint32_t rgb, float alpha = 1.0f) {
        return {static_cast<float>((rgb >> 16) & 0xffu) / 255.0f, static_cast<float>((rgb >> 8) & 0xffu) / 255.0f,
                static_cast<float>(rgb & 0xffu) / 255.0f, alpha};
    }
    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    constexpr bool operator==(const Color&) const = default;
};

// "#RRGGBB" (alpha 1) or "#RRGGBBAA"; anything else gives (0, 0, 0, 0).
Color ParseHtmlColor(std::string_view text);
// True and the colour when the text is "#RRGGBB" or "#RRGGBBAA".
bool TryParseHtmlColor(std::string_view text, Color& color);

} // namespace Pelloran::Platform
