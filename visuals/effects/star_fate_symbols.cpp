/*
 * Chooses a hero's symbol for a rank and shows it by cutting one cell out of a shared sheet. Cell
 * turns an id and tier into a number 0..17, and Set turns that number into a texture, a uv
 * rectangle and a tint on an image made by Create. When a sheet has to be painted, PaintSheet
 * strikes nine medals, each from a glyph function that returns a signed distance, negative inside
 * the shape. Centre supplies the cell positions to both the painting and the uv lookup, which
 * keeps the two aligned.
 */
#include "visuals/effects/star_fate_symbols.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "platform/base/numbers.h"
#include "platform/render/texture.h"
#include "ui/kit/style_kit_paint.h"
#include "visuals/effects/fate_relief.h"

namespace Pelloran::Visuals {

using Platform::Color;
using Platform::Rect;
using Platform::Vector2;
using namespace Platform::Canvas;
using Platform::Numbers::Pi;

namespace {

// One hero's symbols, indexed by rank minus one. The lookup is a binary search, so a new row has
// to go in at its sorted place, and the array size has to match the row count: spare rows would
// have empty ids at the end and break the order.
struct Row {
    std::string_view id;
    std::array<int8_t, 5> cells;
};

// Sorted by id for the lookup.
constexpr std::array<Row, 58> Table{{
    {"arc", {6, 13, 4, 3, 12}},          {"ascender", {7, 14, 13, 5, 17}},    {"bloom", {7, 16, 15, 1, 17}},
    {"breaker", {5, 13, 3, 6, 14}},      {"burstwave", {10, 8, 6, 5, 12}},    {"chaos", {2, 1, 10, 3, 8}},
    {"chorus", {2, 16, 1, 6, 14}},       {"dawnray", {0, 14, 13, 1, 12}},     {"dawnwarden", {0, 14, 11, 5, 13}},
    {"dragonvein", {2, 16, 3, 1, 13}},   {"eclipse", {3, 11, 5, 2, 14}},      {"emberseed", {7, 3, 12, 14, 10}},
    {"equalizer", {2, 16, 7, 1, 14}},    {"firefly", {7, 1, 2, 10, 14}},      {"flare", {3, 5, 12, 1, 14}},
    {"forge", {5, 3, 13, 6, 14}},        {"frost", {4, 8, 1, 2, 5}},          {"frostqueen", {15, 4, 17, 13, 6}},
    {"gravity", {8, 16, 4, 6, 10}},      {"growth", {7, 13, 15, 8, 14}},      {"guardian", {5, 4, 13, 6, 14}},
    {"hexmist", {5, 8, 2, 11, 10}},      {"hourglass", {8, 10, 2, 5, 11}},    {"hunter", {17, 2, 13, 0, 5}},
    {"hunter-x", {13, 11, 1, 2, 6}},     {"iriscrown", {2, 14, 16, 17, 10}},  {"ironthorn", {5, 2, 16, 1, 6}},
    {"judicator", {5, 17, 6, 3, 13}},    {"lens", {2, 1, 0, 5, 14}},          {"mint", {16, 7, 2, 15, 14}},
    {"mirrorchant", {2, 16, 1, 11, 12}}, {"moonfan", {11, 2, 0, 1, 12}},      {"needle", {13, 5, 14, 6, 12}},
    {"nightveil", {8, 11, 2, 5, 13}},    {"nova", {14, 12, 1, 6, 0}},         {"prism", {2, 5, 1, 14, 10}},
    {"pursue", {16, 13, 3, 8, 1}},       {"rankcatalyst", {0, 4, 13, 1, 14}}, {"reaper", {11, 5, 0, 3, 6}},
    {"ruzezire", {3, 14, 8, 12, 4}},     {"sentinel", {0, 1, 8, 2, 6}},       {"shock", {6, 4, 8, 5, 14}},
    {"snowbell", {4, 2, 16, 13, 15}},    {"soulpact", {7, 16, 2, 1, 17}},     {"staranchor", {8, 5, 0, 4, 10}},
    {"starfall", {12, 2, 0, 1, 14}},     {"stone", {5, 8, 4, 0, 2}},          {"stormcrown", {17, 6, 4, 14, 10}},
    {"swift", {1, 12, 13, 7, 14}},       {"syl", {5, 16, 3, 13, 0}},          {"taiji", {9, 16, 7, 10, 0}},
    {"tempo", {8, 16, 1, 6, 14}},        {"tidecaller", {4, 10, 1, 6, 11}},   {"tripulse", {6, 8, 2, 0, 3}},
    {"twin", {1, 16, 2, 0, 13}},         {"void", {2, 11, 10, 12, 17}},       {"volt", {6, 1, 5, 0, 10}},
    {"xuanwu", {5, 4, 13, 1, 10}},
}};
// Used for ids that have no row. Ranks 1 to 4 give seals and rank 5 gives emblem 17.
constexpr std::array<int8_t, 5> Fallback{0, 1, 2, 6, 17};

// Measured centres of the columns and rows, not an even grid: thirds of a 1254-pixel sheet would
// be centred at 209, 627 and 1045. Changing a number moves the painted medal and its uv rectangle
// together, but not the picture in an authored sheet.
constexpr std::array<float, 3> SealX{230, 628, 1030}, SealY{219, 615, 1004};
constexpr std::array<float, 3> EmblemX{229, 613, 1028}, EmblemY{218, 610, 1001};

// Cell centres in sheet pixels, y from the top.
Vector2 Centre(int32_t cell) {
    const bool emblem = cell >= 9;
    // Nine is a multiple of three, so the column needs no offset for emblems. Cell 13 gives column
    // 1 and row (13 % 9) / 3 = 1, hence (613, 610). The cell must not be negative, as the cast
    // would turn it into a huge index.
    const auto col = static_cast<size_t>(cell % 3), row = static_cast<size_t>((cell % 9) / 3);
    return emblem ? Vector2{EmblemX[col], EmblemY[row]} : Vector2{SealX[col], SealY[row]};
}

// The glyphs, in medal units (the face reaches about 0.8).
using F = FateRelief;

// In all the glyphs std::min joins shapes, std::max intersects them, and std::max with a negated
// shape cuts that shape away. Taking std::abs of a circle and subtracting 0.018 leaves a thin
// ring: at radius 0.67 the value is 0.01 - 0.018, which is inside.
float StarGlyph(Vector2 p) {
    return std::min(F::Star(p, 5, 0.58f, 0.24f, 0.5f * Pi), std::abs(F::Circle(p, {}, 0.66f)) - 0.018f);
}
float CrescentGlyph(Vector2 p) {
    // The second circle sits to the right and above, so the bite leaves the limb thickest at the
    // lower left. The star is joined after the bite, otherwise it would be cut away with it.
    const float moon = std::max(F::Circle(p, {-0.04f, 0}, 0.52f), -F::Circle(p, {0.2f, 0.13f}, 0.44f));
    return std::min(moon, F::Star(p - Vector2{0.24f, -0.06f}, 4, 0.17f, 0.045f, 0.0f));
}
float SunGlyph(Vector2 p) {
    float d = F::Circle(p, {}, 0.25f);
    for (int32_t i = 0; i < 8; ++i) {
        const Vector2 a{std::cos(Pi * 0.25f * static_cast<float>(i)), std::sin(Pi * 0.25f * static_cast<float>(i))};
        // Even rays are longer and thicker than odd ones. All start at 0.36, clear of the 0.25
        // disc, so a gap separates them from it.
        d = std::min(d, F::Segment(p, a * 0.36f, a * (i % 2 == 0 ? 0.6f : 0.5f), i % 2 == 0 ? 0.055f : 0.04f));
    }
    return std::max(d, -F::Circle(p, {}, 0.14f)) - 0.0f;
}
float FlameGlyph(Vector2 p) {
    // A tall tongue with two side licks, and its hot heart raised inside it.
    static constexpr Vector2 tongue[] = {
        {-0.3f, -0.22f}, {0.3f, -0.22f}, {0.16f, 0.22f}, {0.02f, 0.62f}, {-0.12f, 0.3f}};
    static constexpr Vector2 left[] = {{-0.36f, -0.2f}, {-0.14f, -0.05f}, {-0.38f, 0.26f}};
    static constexpr Vector2 right[] = {{0.36f, -0.2f}, {0.4f, 0.2f}, {0.14f, -0.02f}};
    // The parts are merged one after another with a smooth union, so the tongue and licks flow out
    // of the round base without a hard crease; the licks use a tighter blend, 0.06 against 0.12.
    float body = F::SmoothUnion(F::Circle(p, {0, -0.22f}, 0.33f), F::Polygon(p, tongue, 5), 0.12f);
    body = F::SmoothUnion(body, F::Polygon(p, left, 3), 0.06f);
    body = F::SmoothUnion(body, F::Polygon(p, right, 3), 0.06f);
    static constexpr Vector2 inner[] = {{-0.14f, -0.26f}, {0.14f, -0.26f}, {0.03f, 0.2f}};
    const float heart = F::SmoothUnion(F::Circle(p, {0, -0.3f}, 0.14f), F::Polygon(p, inner, 3), 0.06f);
    return std::min(std::max(body, -(heart + 0.035f)), heart);
}
float SnowGlyph(Vector2 p) {
    float d = F::Circle(p, {}, 0.1f);
    for (int32_t i = 0; i < 6; ++i) {
        const float a = Pi / 2 + Pi / 3 * static_cast<float>(i);
        // The vector n is the arm's direction turned by a quarter. Each barb goes 0.13 outward and
        // 0.13 sideways, so it leaves the arm at 45 degrees.
        const Vector2 u{std::cos(a), std::sin(a)}, n{-u.y, u.x};
        d = std::min(d, F::Segment(p, {}, u * 0.58f, 0.04f));
        d = std::min(d, F::Segment(p, u * 0.32f, u * 0.45f + n * 0.13f, 0.03f));
        d = std::min(d, F::Segment(p, u * 0.32f, u * 0.45f - n * 0.13f, 0.03f));
    }
    return d;
}
float ShieldGlyph(Vector2 p) {
    static constexpr Vector2 shield[] = {{-0.44f, 0.46f}, {0, 0.56f},  {0.44f, 0.46f},
                                         {0.4f, 0.0f},    {0, -0.58f}, {-0.4f, 0.0f}};
    const float cross =
        std::min(F::Segment(p, {0, 0.34f}, {0, -0.34f}, 0.04f), F::Segment(p, {-0.24f, 0.14f}, {0.24f, 0.14f}, 0.04f));
    // Subtracting 0.02 from a distance grows the outline by that much and softens its corners. The
    // cross is cut afterwards and keeps its own width.
    return std::max(F::Polygon(p, shield, 6) - 0.02f, -cross);
}
float BoltGlyph(Vector2 p) {
    static constexpr Vector2 bolt[] = {{0.14f, 0.6f},   {-0.32f, 0.0f}, {-0.04f, 0.0f},
                                       {-0.18f, -0.6f}, {0.32f, 0.08f}, {0.05f, 0.08f}};
    return F::Polygon(p, bolt, 6) - 0.015f;
}
float LeafGlyph(Vector2 p) {
    const Vector2 q = F::Turn(p, -0.25f * Pi);
    // Two circles of radius 0.62, set 0.36 to either side of the axis, overlap in a lens: 0.62 -
    // 0.36 = 0.26 is its half width, and its tips lie about 0.505 along the axis.
    const float leaf = std::max(F::Circle(q, {0, -0.36f}, 0.62f), F::Circle(q, {0, 0.36f}, 0.62f));
    float veins = F::Segment(q, {-0.5f, 0}, {0.48f, 0}, 0.025f);
    for (int32_t i = 0; i < 3; ++i) {
        const float x = -0.25f + 0.22f * static_cast<float>(i);
        veins = std::min(veins, F::Segment(q, {x, 0}, {x + 0.14f, 0.15f}, 0.018f));
        veins = std::min(veins, F::Segment(q, {x, 0}, {x + 0.14f, -0.15f}, 0.018f));
    }
    // The stem joins after the veins are cut, because the midrib overlaps it and would otherwise
    // split it.
    return std::min(std::max(leaf, -veins), F::Segment(q, {-0.6f, 0}, {-0.42f, 0}, 0.035f));
}
float HourglassGlyph(Vector2 p) {
    // The bulbs stop at 0.02 and -0.02, which leaves a narrow slit at the waist instead of one
    // joined shape.
    static constexpr Vector2 top[] = {{-0.3f, 0.42f}, {0.3f, 0.42f}, {0.04f, 0.02f}, {-0.04f, 0.02f}};
    static constexpr Vector2 low[] = {{-0.04f, -0.02f}, {0.04f, -0.02f}, {0.3f, -0.42f}, {-0.3f, -0.42f}};
    float d = std::min(F::Polygon(p, top, 4), F::Polygon(p, low, 4));
    d = std::min(d, F::Segment(p, {-0.4f, 0.5f}, {0.4f, 0.5f}, 0.05f));
    d = std::min(d, F::Segment(p, {-0.4f, -0.5f}, {0.4f, -0.5f}, 0.05f));
    d = std::min(d, F::Segment(p, {-0.36f, 0.46f}, {-0.36f, -0.46f}, 0.025f));
    return std::min(d, F::Segment(p, {0.36f, 0.46f}, {0.36f, -0.46f}, 0.025f));
}
float TaijiGlyph(Vector2 p) {
    const float big = F::Circle(p, {}, 0.52f);
    const float top = F::Circle(p, {0, 0.26f}, 0.26f), low = F::Circle(p, {0, -0.26f}, 0.26f);
    // Here p.x serves as the distance to the left half plane. The upper circle is taken out of
    // that half, the lower one added, and the result kept within the disc. The point (-0.3, 0) is
    // inside at -0.137, while (0.3, 0) is outside at 0.137.
    float dark = std::max(std::min(std::max(p.x, -top), low), big);
    // The eyes have to follow the body: one is a hole in the lower lobe, the other a dot in the
    // upper gap.
    dark = std::max(dark, -F::Circle(p, {0, -0.26f}, 0.08f));
    dark = std::min(dark, F::Circle(p, {0, 0.26f}, 0.08f));
    return std::min(dark, std::abs(big - 0.06f) - 0.025f);
}
float CrownGlyph(Vector2 p) {
    static constexpr Vector2 crown[] = {{-0.5f, -0.26f}, {0.5f, -0.26f},  {0.56f, 0.3f}, {0.28f, 0.06f},
                                        {0, 0.42f},      {-0.28f, 0.06f}, {-0.56f, 0.3f}};
    float d = F::Polygon(p, crown, 7);
    d = std::min(d, F::Circle(p, {-0.56f, 0.34f}, 0.07f));
    d = std::min(d, F::Circle(p, {0.56f, 0.34f}, 0.07f));
    d = std::min(d, F::Circle(p, {0, 0.47f}, 0.08f));
    // This groove is cut before the foot bar is added below, so the bar stays whole.
    d = std::max(d, -F::Segment(p, {-0.46f, -0.14f}, {0.46f, -0.14f}, 0.022f));
    return std::min(d, F::Segment(p, {-0.5f, -0.38f}, {0.5f, -0.38f}, 0.05f));
}
float SwordGlyph(Vector2 p) {
    const Vector2 q = F::Turn(p, -0.22f * Pi);
    static constexpr Vector2 blade[] = {{-0.08f, -0.16f}, {0.08f, -0.16f}, {0.07f, 0.46f}, {0, 0.64f}, {-0.07f, 0.46f}};
    float d = F::Polygon(q, blade, 5);
    // The groove is cut while d holds only the blade; guard, grip and pommel are added whole
    // afterwards.
    d = std::max(d, -F::Segment(q, {0, -0.1f}, {0, 0.44f}, 0.012f));
    d = std::min(d, F::Segment(q, {-0.28f, -0.2f}, {0.28f, -0.2f}, 0.05f));
    d = std::min(d, F::Segment(q, {0, -0.22f}, {0, -0.5f}, 0.045f));
    return std::min(d, F::Circle(q, {0, -0.57f}, 0.075f));
}
float CometGlyph(Vector2 p) {
    // A falling star with three trails behind it.
    const Vector2 head{0.2f, 0.2f};
    float d = F::Star(p - head, 5, 0.3f, 0.13f, 0.5f * Pi + 0.3f);
    const Vector2 back = Vector2{-0.7071f, -0.7071f};
    const Vector2 across{-back.y, back.x};
    for (int32_t i = -1; i <= 1; ++i) {
        const Vector2 from = head + back * 0.26f + across * (0.13f * static_cast<float>(i));
        const float len = i == 0 ? 0.62f : 0.44f;
        for (int32_t k = 0; k < 4; ++k) {
            const float a = static_cast<float>(k) / 4.0f, b = static_cast<float>(k + 1) / 4.0f;
            // A segment has one thickness, so the taper is made of four pieces that shrink in
            // steps from 0.05 through 0.04 and 0.03 to 0.02.
            d = std::min(d, F::Segment(p, from + back * (len * a), from + back * (len * b), 0.05f * (1.0f - 0.8f * a)));
        }
    }
    return d;
}
float GemGlyph(Vector2 p) {
    static constexpr Vector2 gem[] = {{-0.5f, 0.16f}, {-0.26f, 0.42f}, {0.26f, 0.42f}, {0.5f, 0.16f}, {0, -0.56f}};
    float facets = F::Segment(p, {-0.5f, 0.16f}, {0.5f, 0.16f}, 0.016f);
    facets = std::min(facets, F::Segment(p, {-0.12f, 0.42f}, {-0.2f, 0.16f}, 0.014f));
    facets = std::min(facets, F::Segment(p, {0.12f, 0.42f}, {0.2f, 0.16f}, 0.014f));
    facets = std::min(facets, F::Segment(p, {-0.2f, 0.16f}, {0, -0.56f}, 0.014f));
    facets = std::min(facets, F::Segment(p, {0.2f, 0.16f}, {0, -0.56f}, 0.014f));
    // The facet lines are gathered first and cut out together, so they show as grooves in a single
    // stone.
    return std::max(F::Polygon(p, gem, 5), -facets);
}
float CompassGlyph(Vector2 p) {
    float d = F::Star(p, 4, 0.62f, 0.13f, 0.5f * Pi);
    d = std::min(d, F::Star(p, 4, 0.36f, 0.1f, 0.25f * Pi));
    // The centre hole is cut from the two stars before the ring joins them. The ring at 0.44
    // crosses the long points, which reach 0.62, and passes outside the short ones at 0.36.
    return std::min(std::max(d, -F::Circle(p, {}, 0.06f)), std::abs(F::Circle(p, {}, 0.44f)) - 0.022f);
}
float FlowerGlyph(Vector2 p) {
    float d = 1.0f;
    for (int32_t i = 0; i < 6; ++i) {
        const float a = Pi / 2 + Pi / 3 * static_cast<float>(i);
        const Vector2 q = F::Turn(p, a);
        // Each petal is the lens where two circles overlap, reaching from about 0.075 to 0.485
        // along its axis. The inner ends therefore fall within the 0.16 hole cut below, and the
        // 0.1 disc stands free in it.
        d = std::min(d, std::max(F::Circle(q, {0.28f, 0.16f}, 0.26f), F::Circle(q, {0.28f, -0.16f}, 0.26f)));
    }
    return std::min(std::max(d, -F::Circle(p, {}, 0.16f)), F::Circle(p, {}, 0.1f));
}
float TridentGlyph(Vector2 p) {
    float d = F::Segment(p, {0, -0.6f}, {0, 0.34f}, 0.045f);
    d = std::min(d, F::Segment(p, {-0.3f, 0.02f}, {0.3f, 0.02f}, 0.045f));
    d = std::min(d, F::Segment(p, {-0.3f, 0.02f}, {-0.3f, 0.32f}, 0.04f));
    d = std::min(d, F::Segment(p, {0.3f, 0.02f}, {0.3f, 0.32f}, 0.04f));
    static constexpr Vector2 mid[] = {{-0.09f, 0.3f}, {0.09f, 0.3f}, {0, 0.6f}};
    static constexpr Vector2 left[] = {{-0.39f, 0.28f}, {-0.21f, 0.28f}, {-0.3f, 0.52f}};
    static constexpr Vector2 right[] = {{0.21f, 0.28f}, {0.39f, 0.28f}, {0.3f, 0.52f}};
    // The heads begin 0.04 below the ends of their prongs, and that overlap prevents a seam.
    d = std::min({d, F::Polygon(p, mid, 3), F::Polygon(p, left, 3), F::Polygon(p, right, 3)});
    return std::min(d, F::Circle(p, {0, -0.6f}, 0.07f));
}
float EyeGlyph(Vector2 p) {
    const float lid = std::max(F::Circle(p, {0, -0.42f}, 0.66f), F::Circle(p, {0, 0.42f}, 0.66f));
    const float iris = F::Circle(p, {}, 0.2f);
    // Growing the iris by 0.05 cuts a hole of radius 0.25, so a groove surrounds the 0.2 iris. The
    // lids are only 0.24 high at the middle, so the hole divides them into two corners.
    float d = std::min(std::max(lid, -(iris - 0.05f)), std::max(iris, -F::Circle(p, {0.06f, 0.06f}, 0.06f)));
    for (int32_t i = -2; i <= 2; ++i) {
        const float a = Pi / 2 + 0.3f * static_cast<float>(i);
        d = std::min(d, F::Segment(p, Vector2{std::cos(a), std::sin(a)} * 0.34f,
                                   Vector2{std::cos(a), std::sin(a)} * 0.5f, 0.025f));
    }
    return d;
}

// Cells 0..8 are struck seals, 9..17 scalloped emblems.
constexpr std::array<FateRelief::Field, 18> Glyphs{StarGlyph,   CrescentGlyph, SunGlyph,   FlameGlyph,     SnowGlyph,
                                                   ShieldGlyph, BoltGlyph,     LeafGlyph,  HourglassGlyph, TaijiGlyph,
                                                   CrownGlyph,  SwordGlyph,    CometGlyph, GemGlyph,       CompassGlyph,
                                                   FlowerGlyph, TridentGlyph,  EyeGlyph};

// Silver, so that the tint of an image reads as the hero's own colour.
constexpr FateRelief::Look SealLook{{0.97f, 0.96f, 0.93f, 1}, {0.58f, 0.58f, 0.6f, 1}, {1, 1, 0.98f, 1}, 0.2f};
constexpr FateRelief::Look EmblemLook{{0.95f, 0.95f, 0.97f, 1}, {0.5f, 0.51f, 0.55f, 1}, {1, 1, 1, 1}, 0.24f};

void PaintSheet(UI::IconCanvas& canvas, bool emblems) {
    const float side = static_cast<float>(StarFateSymbols::SheetPixels);
    for (int32_t k = 0; k < 9; ++k) {
        // The glyph order is the cell numbering: moving an entry in Glyphs changes what the
        // table's numbers show on a painted sheet, while an authored sheet stays as it is.
        const int32_t cell = emblems ? 9 + k : k;
        const Vector2 c = Centre(cell);
        // Centre counts y from the top and the canvas from the bottom, hence the flip: row 0 of
        // the seals lands at 1254 - 219 = 1035. The size, 0.46 * 388 = 178.5 pixels, stays below
        // the half cell of 194.
        FateRelief::Paint(canvas, {c.x, side - c.y}, 0.46f * static_cast<float>(StarFateSymbols::CellPixels),
                          emblems ? FateRelief::Frame::Rosette : FateRelief::Frame::Round,
                          Glyphs[static_cast<size_t>(cell)], emblems ? EmblemLook : SealLook);
    }
}

} // namespace

int32_t StarFateSymbols::Cell(std::string_view id, int32_t tier) {
    // Tier 0 is treated as rank 1 and tier 9 as rank 5, so the index stays within 0..4.
    const auto rank = static_cast<size_t>(std::clamp(tier, 1, 5) - 1);
    const auto row =
        std::lower_bound(Table.begin(), Table.end(), id, [](const Row& r, std::string_view v) { return r.id < v; });
    // The search returns the first id that is not smaller, which need not be a match: "foo" would
    // land on "forge". An id beyond the last row gives end, which must be ruled out before the row
    // is read.
    if (row != Table.end() && row->id == id) return row->cells[rank];
    return Fallback[rank];
}

Rect StarFateSymbols::CellUv(int32_t cell) {
    const Vector2 c = Centre(std::clamp(cell, 0, 17));
    const float side = static_cast<float>(SheetPixels), half = 0.5f * static_cast<float>(CellPixels);
    // The rectangle starts at its lower left corner, with v growing upward. Cell 0 spans 36 to 424
    // pixels across and 25 to 413 down, which gives x = 0.0287, y = 1 - 413 / 1254 = 0.6707 and
    // sides of 0.3094.
    return {(c.x - half) / side, 1.0f - (c.y + half) / side, static_cast<float>(CellPixels) / side,
            static_cast<float>(CellPixels) / side};
}

std::shared_ptr<Platform::Render::Texture2D> StarFateSymbols::Sheet(bool emblems) {
    // The size is the one the centres are measured in, so CellUv also fits a painted sheet. The
    // flag is captured by value and does not depend on this call's parameter staying alive.
    return UI::StyleKitPaint::AuthoredOrPainted(emblems ? EmblemsResource : SealsResource, SheetPixels, SheetPixels,
                                                [emblems](UI::IconCanvas& canvas) { PaintSheet(canvas, emblems); });
}

RawImage& StarFateSymbols::Create(Node& holder) {
    // Every call adds another child, so call this once per symbol and then change the picture
    // through Set.
    Node& node = holder.CreateChild("Symbol");
    node.Transform().Stretch();
    RawImage& image = node.AddComponent<RawImage>();
    image.SetRaycastTarget(false);
    return image;
}

void StarFateSymbols::Set(RawImage& icon, int32_t cell, Color color) {
    // Clamped before the sheet is chosen, so that texture and rectangle belong to the same cell:
    // -3 shows seal 0 and 20 shows emblem 17.
    const int32_t c = std::clamp(cell, 0, 17);
    icon.SetTexture(Sheet(c >= 9)->Handle());
    icon.SetUvRect(CellUv(c));
    icon.SetColor(color);
}

} // namespace Pelloran::Visuals
