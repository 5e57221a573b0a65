/*
 * Draws and serves the nine icons of one sheet. The glyph functions return signed distances,
 * negative inside the shape, so taking the max cuts one shape out of another and taking the min
 * joins two. Sheet holds the texture and the sprites cut so far for the current UI kit generation.
 * Icon cuts a sprite on demand, and MoonArt and DrawMoonSeal put it on an image. Painting and
 * cutting both take their cells from CellRect, so the two must keep using it together.
 */
#include "visuals/effects/moonfan_emblems.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/base/numbers.h"
#include "ui/kit/style_kit_paint.h"
#include "ui/kit/ui_kit.h"
#include "visuals/effects/fate_relief.h"

namespace Pelloran::Visuals {

using Platform::Color;
using Platform::Vector2;
using Platform::Numbers::Pi;
using F = FateRelief;

namespace {

// A folding fan hinged low in the medal, `ribs` ribs over a half-span of `span` radians.
float Fan(Vector2 p, int32_t ribs, float span) {
    // Everything below is measured from the hinge. atan2 gets x first, so phi is the angle from
    // straight up, and abs folds both halves into one.
    const Vector2 q = p - Vector2{0, -0.42f};
    const float r = q.Magnitude();
    const float phi = std::abs(std::atan2(q.x, q.y));
    // The blade runs from radius 0.16 to a scalloped rim that waves between 0.635 and 0.685.
    const float radial = std::max(r - 0.66f - 0.025f * std::cos(static_cast<float>(ribs) * 2.0f * phi), 0.16f - r);
    // Clamping at a right angle keeps the distance from shrinking again for points behind the
    // hinge.
    const float side = r * std::sin(std::min(std::max(phi - span, -0.5f * Pi), 0.5f * Pi));
    float d = std::max(radial, side);
    // Engraved ribs, and a rivet at the hinge.
    float lines = 1.0f;
    // The two outer edges get no groove: 5 ribs give 4 lines.
    for (int32_t i = 1; i < ribs; ++i) {
        const float a = -span + 2.0f * span * static_cast<float>(i) / static_cast<float>(ribs);
        lines = std::min(lines, F::Segment(q, Vector2{std::sin(a), std::cos(a)} * 0.24f,
                                           Vector2{std::sin(a), std::cos(a)} * 0.6f, 0.011f));
    }
    d = std::max(d, -lines);
    // Joined after the grooves are cut; at radius 0.09 it sits apart from the blade.
    return std::min(d, F::Circle(q, {}, 0.09f));
}

// A disc with a smaller disc, shifted up and right, bitten out. Shift and bite scale with r, so
// the shape is the same at any size.
float Crescent(Vector2 p, Vector2 c, float r) {
    return std::max(F::Circle(p, c, r), -F::Circle(p, c + Vector2{0.42f, 0.3f} * r, 0.84f * r));
}

// The fan opens with the rank: rank 1 has 5 ribs over 0.62 radians each side, rank 5 has 13 over
// 1.1. As a template parameter the rank leaves a function of p alone, which fits the glyph table.
template <int32_t Rank>
float RankGlyph(Vector2 p) {
    float d = Fan(p, 3 + 2 * Rank, 0.5f + 0.12f * static_cast<float>(Rank));
    // The moon rises over the fan, set off from it by a thin gap.
    const Vector2 moon{-0.02f, 0.44f};
    // Subtracting 0.04 grows the crescent before it is cut out. The cut must come before the join,
    // or it would remove the moon itself.
    d = std::max(d, -(Crescent(p, moon, 0.27f) - 0.04f));
    d = std::min(d, Crescent(p, moon, 0.27f));
    // One star per rank in a row under the hinge.
    for (int32_t i = 0; i < Rank; ++i) {
        // Centres the row: rank 3 gives -0.17, 0 and 0.17.
        const float x = 0.17f * (static_cast<float>(i) - 0.5f * static_cast<float>(Rank - 1));
        d = std::min(d, F::Star(p - Vector2{x, -0.68f}, 4, 0.08f, 0.022f, 0.5f * Pi));
    }
    return d;
}

// The craters are cut first, then a ring 0.04 wide at radius 0.58 is joined round the disc.
float FullMoonGlyph(Vector2 p) {
    float d = F::Circle(p, {0, 0.06f}, 0.46f);
    d = std::max(d, -F::Circle(p, {-0.14f, 0.2f}, 0.08f));
    d = std::max(d, -F::Circle(p, {0.16f, -0.08f}, 0.11f));
    d = std::max(d, -F::Circle(p, {0.02f, 0.34f}, 0.05f));
    return std::min(d, std::abs(F::Circle(p, {0, 0.06f}, 0.58f)) - 0.02f);
}
float FanGlyph(Vector2 p) { return Fan(p * 0.82f + Vector2{0, 0.02f}, 9, 1.0f); }
float CrescentGlyph(Vector2 p) {
    return std::min(Crescent(p, {-0.06f, 0}, 0.58f), F::Star(p - Vector2{0.3f, 0.16f}, 4, 0.16f, 0.04f, 0.0f));
}
float SparkGlyph(Vector2 p) {
    float d = F::Star(p, 4, 0.56f, 0.1f, 0.5f * Pi);
    d = std::min(d, F::Star(p - Vector2{0.42f, 0.4f}, 4, 0.18f, 0.04f, 0.5f * Pi));
    return std::min(d, F::Star(p - Vector2{-0.4f, -0.38f}, 4, 0.14f, 0.035f, 0.5f * Pi));
}

// The index is the cell number, so reordering changes which emblem a rank shows.
constexpr std::array<F::Field, MoonfanEmblems::Cells> Glyphs{RankGlyph<1>, RankGlyph<2>,  RankGlyph<3>,
                                                             RankGlyph<4>, RankGlyph<5>,  FullMoonGlyph,
                                                             FanGlyph,     CrescentGlyph, SparkGlyph};

// Matte enamel: a pale pearl rim round a night-violet face, the glyph in lilac.
constexpr F::Look Matte{{0.9f, 0.85f, 0.98f, 1}, Color::FromBytes(93, 45, 151), Color::FromBytes(244, 213, 255), 0.0f};

void PaintSheet(UI::IconCanvas& canvas) {
    const float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
    for (int32_t n = 0; n < MoonfanEmblems::Cells; ++n) {
        const Platform::Rect cell = MoonfanEmblems::CellRect(n, w, h);
        // The first six keep their round disc; the last three are the glyph alone.
        F::Paint(canvas, cell.center(), 0.46f * std::min(cell.width, cell.height),
                 n < 6 ? F::Frame::Round : F::Frame::None, Glyphs[static_cast<size_t>(n)], Matte);
    }
}

struct Atlas {
    uint64_t generation = 0;
    std::shared_ptr<Platform::Render::Texture2D> texture;
    std::array<Platform::Canvas::SpriteRef, MoonfanEmblems::Cells> icons{};
};

Atlas& Sheet() {
    static Atlas atlas;
    if (atlas.texture && atlas.generation == UI::UiKit::Generation()) return atlas;
    // Icon fills empty slots only, so a slot kept here would go on showing a cut from the previous
    // sheet.
    atlas.icons = {};
    atlas.texture = UI::StyleKitPaint::AuthoredOrPainted(MoonfanEmblems::AtlasPath, MoonfanEmblems::PaintedWidth,
                                                         MoonfanEmblems::PaintedHeight, PaintSheet);
    atlas.generation = UI::UiKit::Generation();
    return atlas;
}

} // namespace

// On a 1200 x 1254 sheet cell 4 is at x 400, y 1254 - 400 - 400 = 454, and cell 8 is at x 800, y
// 54.
Platform::Rect MoonfanEmblems::CellRect(int32_t cell, float w, float h) {
    const int32_t n = std::clamp(cell, 0, Cells - 1);
    const float c = static_cast<float>(n % 3), r = static_cast<float>(n / 3);
    const float height = n / 3 < 2 ? RowShare * h : w / 3.0f;
    return {c * w / 3.0f, h - RowShare * h * r - height, w / 3.0f, height};
}

bool MoonfanEmblems::Loaded() { return Sheet().texture != nullptr; }

Platform::Canvas::SpriteRef MoonfanEmblems::Icon(int32_t cell) {
    // Refused here because CellRect would clamp the number and return a neighbouring cell.
    if (cell < 0 || cell >= Cells) return nullptr;
    Atlas& atlas = Sheet();
    if (!atlas.texture) return nullptr;
    Platform::Canvas::SpriteRef& slot = atlas.icons[static_cast<size_t>(cell)];
    if (!slot) {
        const float w = static_cast<float>(atlas.texture->Width()), h = static_cast<float>(atlas.texture->Height());
        Platform::Rect rect = CellRect(cell, w, h);
        // An authored sheet of another size must not cut past its edge.
        rect.x = std::max(0.0f, rect.x);
        // On a 1200 x 1000 sheet the lowest row would start near -38; it starts at 0.
        rect.y = std::max(0.0f, rect.y);
        rect.width = std::min(rect.width, w - rect.x);
        rect.height = std::min(rect.height, h - rect.y);
        slot = Platform::Render::CreateSprite(*atlas.texture, rect, {0.5f, 0.5f}, 100.0f, {},
                                              "MoonfanConstellationIcon_" + std::to_string(cell));
    }
    return slot;
}

void MoonfanEmblems::MoonArt(Platform::Canvas::Image& image, int32_t cell) {
    // The sheet is painted matte already: no material is needed over it.
    image.SetSprite(Icon(cell));
    image.SetColor(Color::White());
    image.SetRaycastTarget(false);
    image.SetPreserveAspect(true);
}

void MoonfanEmblems::DrawMoonSeal(Platform::Canvas::Image& image, int32_t rank) {
    if (!Loaded()) return;
    // Rank 3 shows cell 2, rank 0 cell 0 and rank 9 cell 4.
    MoonArt(image, rank < 2 ? 0 : std::min(rank, 5) - 1);
}

} // namespace Pelloran::Visuals
