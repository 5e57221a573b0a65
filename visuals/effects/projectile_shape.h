#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/base/color.h"
#include "platform/base/vector2.h"
#include "platform/canvas/ui_math.h"

namespace Pelloran::Visuals {

// The small sprites the effects paint themselves, one per shape.
enum class ProjectileShape : int32_t {
    Orb = 0,
    Diamond = 1,
    Star = 2,
    Shard = 3,
    Ring = 4,
    Crescent = 5,
    Flame = 6,
    Sword = 7,
    SpiritWisp = 8,
    EmberChip = 9,
    FlareStreak = 10,
    FlareStar = 11,
    SkillRibbon = 12,
    Facet = 13,
    Filament = 14,
    Glimmer = 15,
    Wing = 16,
    Seed = 17,
    Snow = 18,
    Coiled = 19,
    Sun = 20,
    Pearl = 21,
    Knot = 22,
    Barb = 23,
    Chord = 24,
    Ray = 25,
    Hour = 26,
    ArcBolt = 27,
};

constexpr int32_t ProjectileShapeCount = 28;
constexpr int32_t FirstSilhouette = 16;
constexpr int32_t LastSilhouette = 27;

// The pure pixel functions of the painted sprites. A point runs over -0.984..0.984 on both axes, y up.
struct ShapePainter {
    static constexpr int32_t Size = 64;
    using Pixels = std::array<Platform::Canvas::Color32, Size * Size>;

    static std::string_view Name(ProjectileShape shape);
    static float StarAlpha(Platform::Vector2 p);
    static float CrescentAlpha(Platform::Vector2 p);
    static float FlameAlpha(Platform::Vector2 p);
    static float SwordAlpha(Platform::Vector2 p);
    static Platform::Color SignaturePixel(ProjectileShape kind, Platform::Vector2 p, float r);
    static Platform::Color Constellation(ProjectileShape kind, Platform::Vector2 p, float r);
    // The colour of one point of a shape; values outside 0..27 paint the orb.
    static Platform::Color Pixel(ProjectileShape shape, Platform::Vector2 p);
    // All 64 x 64 pixels, rows bottom first.
    static void Paint(ProjectileShape shape, Pixels& out);
};

} // namespace Pelloran::Visuals
