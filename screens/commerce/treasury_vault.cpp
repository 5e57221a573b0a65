/*
 * Fills the room left under the gold exchange or the diamond packs with a painted treasury card
 * that shows what the player holds. A page method builds its store section first, works out that
 * section's height from the catalog, and gives the rest of the viewport to Build. Build stacks the
 * frame, the painting, the captions, the best rate and the holdings, in that order. The paintings
 * are drawn in code from back to front, with y growing upwards and nearly all sizes taken as
 * fractions of the canvas. The painters share one clip on the canvas, which each helper sets for
 * itself and clears when it is done.
 */
#include "screens/commerce/treasury_vault.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/iap/mobile_store_iap_service.h"
#include "platform/base/color.h"
#include "platform/base/number_format.h"
#include "platform/base/numbers.h"
#include "platform/base/vector2.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/text.h"
#include "screens/commerce/store_screen_view.h"
#include "screens/commerce/store_section_parts.h"
#include "screens/commerce_kit/commerce_ui.h"
#include "ui/kit/artwork_uv_cover.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/icon_canvas.h"
#include "ui/kit/shop_style_ui.h"
#include "ui/kit/style_kit_paint.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Commerce {

namespace Ui = Platform::Canvas;
using Platform::Color;
using Platform::Vector2;
using UI::IconCanvas;
using UI::StyleKitPaint;

namespace {

constexpr Color Pale{0.9f, 0.93f, 1, 1};

// A small fixed scatter, so each painting is the same picture on every device.
float Hash(int i, int salt) {
    // Only the fraction of the scaled sine is kept, and taking off the floor brings negative
    // values into 0 to 1 as well: -2.25 gives 0.75. A different salt gives the same index an
    // unrelated value, so place, size and brightness can vary independently.
    const float v = std::sin(static_cast<float>(i) * 12.9898f + static_cast<float>(salt) * 78.233f) * 43758.547f;
    return v - std::floor(v);
}

// Spares the painter the pixels a shape around c within r cannot reach.
void Near(IconCanvas& canvas, Vector2 c, float r) { canvas.SetClip({c.x - r, c.y - r, 2 * r, 2 * r}); }

// The band from low to high is given in fractions of the canvas height, measured from the foot.
void Sparkles(IconCanvas& canvas, int count, float low, float high, Color tint) {
    const float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
    for (int i = 0; i < count; ++i) {
        const Vector2 p{w * (0.04f + 0.92f * Hash(i, 11)), h * (low + (high - low) * Hash(i, 12))};
        // Squaring the hash favours small sparks: 0.5 gives 3 + 9 * 0.25 = 5.25. A radius above 7
        // needs a hash above two thirds, so about a third of the sparks become stars and the
        // others plain dots.
        const float r = 3 + 9 * Hash(i, 13) * Hash(i, 13);
        // The clip reaches a little past the star's size of r * 3, so its points are not cut off.
        Near(canvas, p, r * 3.4f);
        if (r > 7)
            StyleKitPaint::Sparkle(canvas, p, r * 3, tint);
        else
            canvas.Fill(IconCanvas::Circle(p, r * 0.45f), Color{tint.r, tint.g, tint.b, 0.4f + 0.5f * Hash(i, 14)});
    }
    canvas.ClearClip();
}

// The caption and the holdings sit over the top and the foot: both fall into shade so their words read.
void ShadeEnds(IconCanvas& canvas, const UI::IconShape& frame) {
    const float h = static_cast<float>(canvas.Height());
    canvas.Fill(frame, [h](Vector2 p) {
        // The shade starts at 62% of the height and grows with the square: at 81% top is 0.5 and
        // the alpha 0.62 * 0.25 = 0.155. The foot's shade is linear and ends at 24%, so the two
        // bands never overlap and the alpha stays at 0.62 or less.
        const float top = std::clamp((p.y - h * 0.62f) / (h * 0.38f), 0.0f, 1.0f);
        const float foot = std::clamp((h * 0.24f - p.y) / (h * 0.24f), 0.0f, 1.0f);
        return Color{0.02f, 0.01f, 0.07f, 0.62f * top * top + 0.5f * foot};
    });
}

void Coin(IconCanvas& canvas, Vector2 c, float r) {
    // The coin takes over the canvas clip and clears it at the end, so a clip set by the caller
    // does not outlast the first coin.
    Near(canvas, c, r * 1.6f);
    // The outline scales with the coin but is kept at 1.5 or more: a radius of 10 would give 1.2
    // and gets 1.5.
    canvas.Emblem(IconCanvas::Circle(c, r), Color::FromBytes(255, 226, 128), Color::FromBytes(196, 120, 30),
                  Color::FromBytes(92, 48, 12), c.y - r, c.y + r, std::max(1.5f, r * 0.12f));
    canvas.Stroke(IconCanvas::Circle(c, r * 0.68f), std::max(1.0f, r * 0.08f), Color{0.62f, 0.36f, 0.08f, 0.7f});
    canvas.Fill(IconCanvas::Star(c, r * 0.42f, r * 0.18f, 5, 0), Color{1, 0.96f, 0.78f, 0.85f});
    canvas.ClearClip();
}

// A heap of coins around the foot point, widest at the bottom.
void CoinHeap(IconCanvas& canvas, Vector2 foot, float r, int rows, int salt) {
    for (int row = 0; row < rows; ++row) {
        // Each row has one coin fewer than the row below, and the top row still has two: 4 rows
        // hold 5, 4, 3 and 2 coins.
        const int count = rows - row + 1;
        for (int i = 0; i < count; ++i) {
            // Coins stand 1.45 radii apart, less than their width, so neighbours overlap; the hash
            // moves each by up to 0.2 radii either way. The factor 7 keeps the hash index of every
            // coin distinct while a row has at most 7 coins, which means up to 6 rows.
            const float x = foot.x + (static_cast<float>(i) - (count - 1) / 2.0f) * r * 1.45f +
                            (Hash(row * 7 + i, salt) - 0.5f) * r * 0.4f;
            Coin(canvas, {x, foot.y + static_cast<float>(row) * r * 1.05f + Hash(i, salt + 1) * r * 0.2f}, r);
        }
    }
}

// A stack of coins seen from the side.
void CoinStack(IconCanvas& canvas, Vector2 foot, float half, int count) {
    // A coin's edge is 2 * 0.46 = 0.92 of a step thick, which leaves a thin gap to the next one. A
    // half width of 50 gives a step of 17 and an edge of about 15.6.
    const float step = half * 0.34f;
    canvas.SetClip({foot.x - half * 1.4f, foot.y - half, half * 2.8f, step * static_cast<float>(count) + half * 2});
    for (int i = 0; i < count; ++i) {
        // The sideways wobble depends on the coin's index alone, so stacks of equal width share
        // one pattern from the bottom up.
        const Vector2 c{foot.x + (Hash(i, 5) - 0.5f) * half * 0.18f, foot.y + step * static_cast<float>(i)};
        canvas.Emblem(IconCanvas::Box(c, {half, step * 0.46f}, step * 0.4f), Color::FromBytes(255, 218, 110),
                      Color::FromBytes(176, 104, 26), Color::FromBytes(92, 48, 12), c.y - step, c.y + step, 1.5f);
    }
    canvas.ClearClip();
}

// The gold treasury: a round vault door in a stone arch, lit from behind, coin heaps and stacks on
// the floor before it.
void PaintVault(IconCanvas& canvas) {
    const float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
    const Platform::Rect whole{0, 0, w, h};
    // Full bleed: the card's frame rounds the corners.
    const auto frame = [whole](Vector2 p) { return StyleKitPaint::RoundedBoxDistance(p, whole, 2); };
    canvas.Fill(frame, Color::FromBytes(26, 24, 70), Color::FromBytes(58, 30, 40), 0, h);
    // The arch and the wall it stands in.
    const Vector2 door{w * 0.5f, h * 0.52f};
    // The door's radius sets the scale of the arch, the stone joints, the rivets and the wheel, so
    // changing it resizes them together.
    const float R = w * 0.24f;
    // The arch is a box for the legs joined to a circle of the same half width, 1.45 R, so the
    // sides run into the curve without a step.
    const UI::IconShape arch = IconCanvas::Union(IconCanvas::Box({door.x, h * 0.34f}, {R * 1.45f, h * 0.18f}, 8),
                                                 IconCanvas::Circle({door.x, door.y + R * 0.1f}, R * 1.45f));
    canvas.Fill(arch, Color::FromBytes(74, 52, 96), Color::FromBytes(40, 28, 58), h * 0.16f, door.y + R * 1.6f);
    canvas.Stroke(arch, 5, Color{0.98f, 0.78f, 0.4f, 0.5f});
    // Stone courses along the arch.
    for (int k = 0; k < 13; ++k) {
        // Thirteen joints, 15 degrees apart, cover the upper half circle with both ends included:
        // k = 0 points right, 6 straight up and 12 left.
        const float a = Platform::Numbers::Pi * static_cast<float>(k) / 12;
        const Vector2 dir{std::cos(a), std::sin(a)};
        const Vector2 from = Vector2{door.x, door.y + R * 0.1f} + dir * (R * 1.22f);
        const Vector2 to = Vector2{door.x, door.y + R * 0.1f} + dir * (R * 1.43f);
        // The margin of 6 is needed for more than the line's thickness: the joint at k = 0 is
        // horizontal, and its bare bounds would have no height at all.
        canvas.SetClip({std::min(from.x, to.x) - 6, std::min(from.y, to.y) - 6, std::abs(to.x - from.x) + 12,
                        std::abs(to.y - from.y) + 12});
        canvas.Fill(IconCanvas::Capsule(from, to, 2.5f), Color{0.1f, 0.06f, 0.16f, 0.6f});
    }
    canvas.ClearClip();
    Near(canvas, door, R * 2.2f);
    // The glow comes before the door, which covers its centre and leaves the light showing as a
    // halo round the rim.
    canvas.Glow(door, R * 2.1f, Color{1, 0.76f, 0.34f, 0.55f});
    // The door: a gilt rim of rivets round a bronze face and its wheel.
    canvas.Emblem(IconCanvas::Circle(door, R), Color::FromBytes(250, 208, 116), Color::FromBytes(146, 86, 34),
                  Color::FromBytes(58, 30, 16), door.y - R, door.y + R, 7);
    // The face is shaded the other way round from the rim, darker above and lighter below, so it
    // looks set back into the door.
    canvas.Emblem(IconCanvas::Circle(door, R * 0.8f), Color::FromBytes(178, 112, 48), Color::FromBytes(226, 168, 82),
                  Color::FromBytes(96, 54, 20), door.y - R, door.y + R, 4);
    canvas.ClearClip();
    for (int k = 0; k < 18; ++k) {
        const float a = 2 * Platform::Numbers::Pi * static_cast<float>(k) / 18;
        // The 18 rivets stand 20 degrees apart at 0.9 R, midway between the face's edge at 0.8 R
        // and the rim's at R.
        const Vector2 p = door + Vector2{std::cos(a), std::sin(a)} * (R * 0.9f);
        StyleKitPaint::Ball(canvas, p, R * 0.045f, Color::FromBytes(255, 238, 170), Color::FromBytes(150, 90, 30));
    }
    Near(canvas, door, R * 0.8f);
    for (int k = 0; k < 3; ++k) {
        // Three bars at 90, 150 and 210 degrees, each running through the centre to both sides,
        // make six evenly spaced spokes. With their end balls they reach 0.58 + 0.09 = 0.67 R,
        // inside the clip of 0.8 R.
        const float a = Platform::Numbers::Pi * (0.5f + static_cast<float>(k) / 3);
        const Vector2 d = Vector2{std::cos(a), std::sin(a)} * (R * 0.58f);
        canvas.Emblem(IconCanvas::Capsule(door - d, door + d, R * 0.055f), Color::FromBytes(255, 234, 160),
                      Color::FromBytes(186, 118, 40), Color::FromBytes(80, 40, 14), door.y - R * 0.6f,
                      door.y + R * 0.6f, 2.5f);
        for (const float end : {-1.0f, 1.0f})
            StyleKitPaint::Ball(canvas, door + d * end, R * 0.09f, Color::FromBytes(255, 240, 180),
                                Color::FromBytes(170, 100, 30));
    }
    canvas.Emblem(IconCanvas::Circle(door, R * 0.2f), Color::FromBytes(255, 236, 170), Color::FromBytes(190, 120, 40),
                  Color::FromBytes(80, 40, 14), door.y - R * 0.2f, door.y + R * 0.2f, 3);
    canvas.ClearClip();
    // The floor, a step lighter where the door's light falls.
    canvas.SetClip({0, 0, w, h * 0.22f});
    // The larger of two distances is negative only where both are, so this fills the part of the
    // frame below 18% of the height. The clip stands a little higher, at 22%, to leave room for
    // the floor's upper edge.
    canvas.Fill([&](Vector2 p) { return std::max(frame(p), p.y - h * 0.18f); },
                [&](Vector2 p) {
                    // The light is full below the door's centre and gone 45% of the width to
                    // either side. A quarter of the width away lit is about 0.44, and its square
                    // 0.2, so the bright patch stays narrow.
                    const float lit = std::clamp(1 - std::abs(p.x - door.x) / (w * 0.45f), 0.0f, 1.0f);
                    return StyleKitPaint::Mix(Color::FromBytes(34, 20, 30), Color::FromBytes(92, 58, 44), lit * lit);
                });
    canvas.Fill(IconCanvas::Capsule({w * 0.06f, h * 0.18f}, {w * 0.94f, h * 0.18f}, 1.5f),
                Color{1, 0.82f, 0.5f, 0.45f});
    canvas.ClearClip();
    // The heaps and stacks come after the floor, since their feet lie around its edge and the
    // floor would otherwise cover them.
    CoinHeap(canvas, {w * 0.17f, h * 0.2f}, w * 0.036f, 4, 3);
    CoinHeap(canvas, {w * 0.83f, h * 0.19f}, w * 0.036f, 4, 8);
    CoinStack(canvas, {w * 0.34f, h * 0.17f}, w * 0.04f, 7);
    CoinStack(canvas, {w * 0.66f, h * 0.17f}, w * 0.04f, 5);
    CoinStack(canvas, {w * 0.71f, h * 0.16f}, w * 0.036f, 3);
    Sparkles(canvas, 28, 0.2f, 0.74f, Color{1, 0.95f, 0.8f, 0.95f});
    // The shade goes on last so that it also darkens the coins and sparkles behind the words.
    ShadeEnds(canvas, frame);
}

void Crystal(IconCanvas& canvas, Vector2 foot, float half, float height, float lean, Color top, Color bottom) {
    // The lean shifts the tip sideways in pixels. The shoulders, at 78% of the height, take 80% of
    // it: a half width of 20, a height of 100 and a lean of 10 put the tip at x 10 and the
    // shoulders at -10 and 26 from the foot.
    const Vector2 tip{foot.x + lean, foot.y + height};
    const std::vector<Vector2> outline{{foot.x - half, foot.y},
                                       {foot.x + half, foot.y},
                                       {foot.x + half * 0.9f + lean * 0.8f, foot.y + height * 0.78f},
                                       tip,
                                       {foot.x - half * 0.9f + lean * 0.8f, foot.y + height * 0.78f}};
    // The clip starts from whichever is further left, the base or the tip, and is widened by the
    // lean, so a crystal tilted to either side fits with a margin of 12.
    canvas.SetClip({std::min(foot.x - half, tip.x) - 12, foot.y - 12, half * 2 + std::abs(lean) + 24, height + 24});
    canvas.Emblem(IconCanvas::Polygon(outline, 1.5f), top, bottom, Color::FromBytes(16, 20, 58), foot.y,
                  foot.y + height, 3);
    // The lit facet down one side and the ridge to the tip.
    canvas.Fill(IconCanvas::Polygon({{foot.x - half * 0.75f, foot.y + 4},
                                     {foot.x - half * 0.1f, foot.y + 4},
                                     {tip.x - 2, tip.y - height * 0.06f},
                                     {foot.x - half * 0.8f + lean * 0.8f, foot.y + height * 0.74f}}),
                Color{1, 1, 1, 0.22f});
    canvas.Fill(IconCanvas::Capsule({foot.x + lean * 0.05f, foot.y + 6}, tip, 1.4f), Color{1, 1, 1, 0.4f});
    canvas.ClearClip();
}

void Gem(IconCanvas& canvas, Vector2 c, float s, Color top, Color bottom) {
    // The cut stone has a flat top at 0.8 s, its widest line at 0.35 s above the centre and its
    // point 0.95 s below. The facet lines further down repeat these fractions and must change with
    // them.
    const std::vector<Vector2> outline{{c.x - s, c.y + s * 0.35f},
                                       {c.x - s * 0.55f, c.y + s * 0.8f},
                                       {c.x + s * 0.55f, c.y + s * 0.8f},
                                       {c.x + s, c.y + s * 0.35f},
                                       {c.x, c.y - s * 0.95f}};
    Near(canvas, c, s * 1.6f);
    canvas.Emblem(IconCanvas::Polygon(outline, 1.5f), top, bottom, Color::FromBytes(20, 40, 70), c.y - s, c.y + s,
                  std::max(2.0f, s * 0.05f));
    const Color facet{1, 1, 1, 0.35f};
    const float line = std::max(1.0f, s * 0.025f);
    canvas.Fill(IconCanvas::Capsule({c.x - s * 0.55f, c.y + s * 0.35f}, {c.x + s * 0.55f, c.y + s * 0.35f}, line),
                facet);
    canvas.Fill(IconCanvas::Capsule({c.x - s * 0.25f, c.y + s * 0.35f}, {c.x, c.y - s * 0.9f}, line), facet);
    canvas.Fill(IconCanvas::Capsule({c.x + s * 0.25f, c.y + s * 0.35f}, {c.x, c.y - s * 0.9f}, line), facet);
    canvas.ClearClip();
}

// The diamond treasury: a crystal cavern, its walls grown with spires of ice and rose crystal round a
// great cut stone that lights the hall.
void PaintCavern(IconCanvas& canvas) {
    const float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
    const Platform::Rect whole{0, 0, w, h};
    // Full bleed: the card's frame rounds the corners.
    const auto frame = [whole](Vector2 p) { return StyleKitPaint::RoundedBoxDistance(p, whole, 2); };
    canvas.Fill(frame, Color::FromBytes(16, 14, 50), Color::FromBytes(20, 44, 92), 0, h);
    const Vector2 heart{w * 0.5f, h * 0.5f};
    // The glows are painted before the rock, so the walls stand dark against the light.
    canvas.Glow(heart, w * 0.55f, Color{0.42f, 0.82f, 1, 0.5f});
    canvas.Glow({w * 0.2f, h * 0.35f}, w * 0.3f, Color{0.86f, 0.45f, 1, 0.25f});
    canvas.Glow({w * 0.82f, h * 0.4f}, w * 0.3f, Color{0.5f, 0.5f, 1, 0.25f});
    // The cavern's walls close in from both sides.
    const Color rock = Color::FromBytes(12, 12, 40, 240);
    for (const float side : {0.0f, 1.0f}) {
        std::vector<Vector2> wall;
        const float edge = side * w;
        // The outline begins and ends on the canvas edge, so the polygon closes along that side
        // and only its inner line is jagged.
        wall.push_back({edge, 0});
        for (int k = 0; k <= 8; ++k) {
            const float y = h * static_cast<float>(k) / 8;
            // Each point reaches 8% to 18% of the width inwards, scaled by a factor that peaks
            // near 45% of the height: 0.75 at the foot and 1.15 halfway up. The most it can give
            // is 0.18 * 1.2, about 22%, which stays within the 30% clip. The salt differs by side,
            // so the walls are not mirror images.
            const float reach = w * (0.08f + 0.1f * Hash(k, 21 + static_cast<int>(side))) *
                                (1.2f - std::abs(static_cast<float>(k) / 8 - 0.45f));
            wall.push_back({side > 0 ? w - reach : reach, y});
        }
        wall.push_back({edge, h});
        canvas.SetClip({side > 0 ? w * 0.7f : 0, 0, w * 0.3f, h});
        canvas.Fill(IconCanvas::Intersect(IconCanvas::Polygon(wall), frame), rock);
    }
    canvas.ClearClip();
    const Color ice = Color::FromBytes(186, 246, 255), sea = Color::FromBytes(36, 128, 214);
    const Color rose = Color::FromBytes(255, 200, 240), plum = Color::FromBytes(150, 60, 170);
    const Color lilac = Color::FromBytes(214, 196, 255), indigo = Color::FromBytes(80, 70, 200);
    // Back spires, then the nearer ones.
    struct Spire {
        float x, half, height, lean;
        int tone;
    };
    // Position, half width and height are fractions of the canvas, but lean is in pixels and does
    // not scale with it. The array is painted in order, so later entries cover earlier ones.
    constexpr std::array<Spire, 11> spires{{{0.12f, 0.05f, 0.46f, 10, 2},
                                            {0.22f, 0.04f, 0.3f, -6, 1},
                                            {0.8f, 0.05f, 0.5f, -12, 0},
                                            {0.9f, 0.035f, 0.3f, 8, 1},
                                            {0.3f, 0.035f, 0.22f, 8, 0},
                                            {0.7f, 0.04f, 0.26f, -4, 2},
                                            {0.06f, 0.06f, 0.26f, 12, 0},
                                            {0.95f, 0.05f, 0.2f, -10, 2},
                                            {0.38f, 0.03f, 0.14f, -4, 1},
                                            {0.62f, 0.03f, 0.16f, 6, 0},
                                            {0.17f, 0.045f, 0.18f, -8, 1}}};
    for (const Spire& s : spires) {
        const Color top = s.tone == 0 ? ice : s.tone == 1 ? rose : lilac;
        const Color bottom = s.tone == 0 ? sea : s.tone == 1 ? plum : indigo;
        // The spires stand at 14% of the height, below the floor's edge at 16%. The floor is
        // painted after them and hides their flat bases, so they seem to grow out of it.
        Crystal(canvas, {w * s.x, h * 0.14f}, w * s.half, h * s.height, s.lean, top, bottom);
    }
    // The floor of the hall.
    canvas.SetClip({0, 0, w, h * 0.2f});
    canvas.Fill([&](Vector2 p) { return std::max(frame(p), p.y - h * 0.16f); }, Color::FromBytes(22, 26, 70),
                Color::FromBytes(10, 10, 34), 0, h * 0.16f);
    canvas.ClearClip();
    Near(canvas, heart, w * 0.3f);
    // This second glow comes after the spires and the floor, so its light falls over them, and
    // before the great stone, which stays crisp on top.
    canvas.Glow(heart, w * 0.28f, Color{0.7f, 0.95f, 1, 0.7f});
    canvas.ClearClip();
    Gem(canvas, heart, w * 0.17f, ice, sea);
    Gem(canvas, {w * 0.3f, h * 0.2f}, w * 0.06f, rose, plum);
    Gem(canvas, {w * 0.68f, h * 0.19f}, w * 0.07f, ice, sea);
    Gem(canvas, {w * 0.42f, h * 0.17f}, w * 0.045f, Color::FromBytes(255, 236, 160), Color::FromBytes(214, 140, 40));
    Gem(canvas, {w * 0.56f, h * 0.16f}, w * 0.05f, lilac, indigo);
    Sparkles(canvas, 30, 0.22f, 0.64f, Color{0.9f, 0.98f, 1, 0.95f});
    ShadeEnds(canvas, frame);
}

Ui::Text& Caption(std::string name, Ui::Node& parent, std::string_view text, float size, Vector2 min, Vector2 max,
                  Color color, int32_t fitMinimum) {
    Ui::Text& label = Parts::Label(std::move(name), parent, text, size, min, max, color, Ui::TextAnchor::MiddleCenter);
    // The text may shrink from size down to fitMinimum, so a longer translation has room to fit
    // its box.
    label.SetBestFit(true, fitMinimum, static_cast<int32_t>(size));
    label.SetRaycastTarget(false);
    return label;
}

// One currency the player holds: its icon and the amount beside it.
void Holding(Ui::Node& plate, std::string name, int kind, int32_t amount, float left, float right) {
    // The left and right ends are fractions of the plate's width. The amount is written once, when
    // the card is built, and nothing here updates it afterwards.
    Ui::Node& chip = UI::UiFactory::Rect(std::move(name), plate, {left, 0.12f}, {right, 0.88f});
    UI::ShopStyleUi::RewardIcon(chip, kind, {0, 0}, {0.3f, 1});
    Parts::Label("Amount", chip, UI::GameLanguage::Number(amount, "N0"), 36, {0.32f, 0}, {1, 1}, Color::White(),
                 Ui::TextAnchor::MiddleLeft)
        .SetBestFit(true, 22, 36);
}

// The most gold one diamond buys among the enabled exchanges; 0 without any.
int32_t BestRate(const StoreScreenContext& context) {
    int32_t best = 0;
    if (!context.Catalog) return best;
    for (const Core::Store::CurrencyExchangeDefinition& exchange : context.Catalog->Exchanges)
        if (exchange.Enabled && exchange.DiamondCost > 0)
            best = std::max(best, exchange.GoldAmount / exchange.DiamondCost);
    return best;
}

float ViewportHeight(const Ui::Node& scroll) {
    const Ui::Node* viewport = scroll.Parent();
    const float height = viewport ? viewport->Transform().GetRect().height : 0;
    // A missing parent, or a viewport no taller than MinimumHeight, gives the reference height
    // instead, so the card still gets a usable size when no real one can be read.
    return height > TreasuryVault::MinimumHeight ? height : TreasuryVault::ReferenceViewport;
}

} // namespace

float TreasuryVault::FillHeight(float viewportHeight, float sectionHeight) {
    // The scroll's top and bottom padding and the gap between the section and the treasury.
    const float used = 12 + 48 + CommerceKit::CommerceUi::Spacing + sectionHeight;
    // A viewport of 1500 over a section of 700 leaves 740 less the spacing. When less than
    // MinimumHeight remains, the minimum wins and the page becomes longer than the viewport.
    return std::max(MinimumHeight, viewportHeight - used);
}

Ui::TextureHandle TreasuryVault::Scene(bool diamonds) {
    // Both scenes are painted at one fixed size whatever the card's height; fitting the picture to
    // the card is left to the ArtworkUvCover added in Build.
    return StyleKitPaint::Painted(diamonds ? "TreasuryCavern" : "TreasuryVault", SceneWidth, SceneHeight,
                                  diamonds ? PaintCavern : PaintVault)
        ->Handle();
}

void TreasuryVault::BuildGoldExchangePage(Ui::Node& scroll, const StoreScreenContext& context) {
    // The section is built first so that it comes before the treasury in the scroll. Without a
    // catalog the page ends there and gets no treasury.
    GoldExchangeStoreSection::Build(scroll, context);
    if (!context.Catalog) return;
    const auto count = std::count_if(context.Catalog->Exchanges.begin(), context.Catalog->Exchanges.end(),
                                     [](const auto& exchange) { return exchange.Enabled; });
    // With no enabled exchange the section counts as having no height, and the treasury takes that
    // room as well.
    const float section = count > 0 ? GoldExchangeStoreSection::Height(static_cast<int>(count)) : 0;
    Build(scroll, context, false, FillHeight(ViewportHeight(scroll), section));
}

void TreasuryVault::BuildDiamondPage(Ui::Node& scroll, const StoreScreenContext& context) {
    DiamondStoreSection::Build(scroll, context);
    if (!context.Catalog) return;
    const auto count =
        std::count_if(context.Catalog->Products.begin(), context.Catalog->Products.end(), [](const auto& product) {
            // This test must pick the same packs that the section shows as cards; otherwise the
            // height worked out from the count is wrong and the treasury no longer ends at the
            // foot of the viewport.
            return product.Enabled && product.Kind == Core::Store::StoreProductKind::DiamondPack;
        });
    float section = count > 0 ? DiamondStoreSection::Height(static_cast<int>(count)) : 0;
    // The price status card stands over the packs while the mobile store's prices are out.
    auto* mobile = dynamic_cast<Core::Iap::MobileStoreIapService*>(context.Iap);
    if (count > 0 && mobile && mobile->State() != Core::Iap::IapServiceState::Ready)
        section += 150 + CommerceKit::CommerceUi::Spacing;
    Build(scroll, context, true, FillHeight(ViewportHeight(scroll), section));
}

Ui::Node& TreasuryVault::Build(Ui::Node& scroll, const StoreScreenContext& context, bool diamonds, float height) {
    Ui::Node& card = UI::UiFactory::Rect(diamonds ? "DiamondTreasury" : "GoldTreasury", scroll, {0, 1}, {1, 1});
    auto& element = card.AddComponent<Ui::LayoutElement>();
    element.SetPreferredHeight(height);
    // The minimum equals the preferred height, so a layout short of room has no slack to squeeze
    // the card.
    element.SetMinHeight(height);

    Ui::Image& frame = UI::ShopStyleUi::Card("TreasuryFrame", card, 0, 0, 1, 1, !diamonds);
    frame.SetRaycastTarget(false);
    // The scene lies over the frame but is set in by 10 on every side, which leaves the frame
    // visible as a border.
    Ui::Node& sceneBox = UI::UiFactory::Rect("TreasuryScene", card, {0, 0}, {1, 1}, {10, 10}, {-10, -10});
    auto& scene = sceneBox.AddComponent<Ui::RawImage>();
    scene.SetTexture(Scene(diamonds));
    scene.SetRaycastTarget(false);
    sceneBox.AddComponent<UI::ArtworkUvCover>().Initialize({0, 0, 1, 1}, 1.0f);

    // The caption over the shaded top of the painting.
    Caption("TreasuryTitle", sceneBox, diamonds ? "鑽石寶庫" : "黃金寶庫", 48, {0.05f, 0.86f}, {0.95f, 0.96f},
            diamonds ? Color::FromBytes(196, 240, 255) : Color::FromBytes(255, 222, 140), 30)
        .GetNode()
        .AddComponent<Ui::Shadow>()
        .SetEffectColor({0, 0, 0, 0.7f});
    Caption("TreasuryDetail", sceneBox, diamonds ? "鑽石可用於召喚英雄與模組補給" : "以鑽石兌換金幣，立即入帳", 27,
            {0.05f, 0.78f}, {0.95f, 0.86f}, Pale, 18);

    // The best rate of the exchanges, on a gold plate over the floor of the vault.
    const int32_t rate = diamonds ? 0 : BestRate(context);
    if (rate > 0) {
        // The plate's foot at 0.205 clears the holdings below, which end at 0.175. Its style 2 is
        // the gold one that InkOn(true) is meant for.
        Ui::Node& badge = UI::CrystalUi::Card("BestRate", sceneBox, {0.22f, 0.205f}, {0.78f, 0.335f}, 2).GetNode();
        const Color ink = Parts::InkOn(true);
        Caption("Label", badge, "最高匯率", 24, {0.05f, 0.56f}, {0.95f, 0.94f}, ink, 16);
        // The rate is captured by value because the text is made again after this call has
        // returned.
        Parts::Formatted(
            "Rate", badge, [rate] { return UI::GameLanguage::Format("1 鑽石 = {0} 金幣", rate); }, 32, {0.05f, 0.06f},
            {0.95f, 0.58f}, ink, Ui::TextAnchor::MiddleCenter)
            .SetBestFit(true, 20, 32);
    }

    // What the player holds now, on a dark plate along the foot.
    Ui::Image& plate = UI::UiFactory::FramedPanel("Holdings", sceneBox, Color{0.03f, 0.03f, 0.12f, 0.82f},
                                                  Color{1, 1, 1, 0.3f}, {0.04f, 0.035f}, {0.96f, 0.175f});
    plate.SetRaycastTarget(false);
    Ui::Node& holdings = plate.GetNode();
    Parts::Label("HoldingsLabel", holdings, "目前持有", 28, {0.04f, 0.1f}, {0.3f, 0.9f}, Pale,
                 Ui::TextAnchor::MiddleLeft)
        .SetBestFit(true, 18, 28);
    // Without a profile both amounts read 0, and the plate is still shown.
    const int32_t gold = context.Profile ? context.Profile->Currencies.Gold : 0;
    const int32_t gems = context.Profile ? context.Profile->Currencies.Diamonds : 0;
    if (diamonds) {
        Holding(holdings, "HeldDiamonds", 1, gems, 0.42f, 0.96f);
    } else {
        // An exchange spends diamonds and pays gold, so this page shows both balances; the diamond
        // page gives its single balance the wider space.
        Holding(holdings, "HeldGold", 0, gold, 0.32f, 0.65f);
        Holding(holdings, "HeldDiamonds", 1, gems, 0.67f, 0.98f);
    }
    return card;
}

} // namespace Pelloran::Screens::Commerce
