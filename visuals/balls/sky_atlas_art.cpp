/*
 * Paints two sheets of two by two cells, one with four landscapes and one with four round portrait
 * frames. Provinces and Jewels walk items 1 to 4, select the item's cell on the canvas and call a
 * painter that works in coordinates local to that cell, with y pointing up. The painters layer
 * shapes from back to front, so the order of their calls decides what covers what. Nothing is
 * random, and only the frames take their colours from the item.
 */
#include "visuals/balls/sky_atlas_art.h"

#include <cmath>
#include <vector>

#include "platform/base/numbers.h"
#include "platform/canvas/ui_math.h"
#include "visuals/balls/sky_style.h"

namespace Pelloran::Visuals {

using Platform::Color;
using Platform::Vector2;
using Platform::Numbers::Pi;

namespace {

// The painters mix fractions of this with plain pixel numbers, so a change of sheet size would
// move some shapes and leave others where they are.
constexpr float Cell = SkyAtlasArt::Size / 2.0f;

// Channels are 0 to 255, but alpha is already 0 to 1.
Color Rgb(int r, int g, int b, float a = 1.0f) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

// Cell of item 1..4 in sheet pixels, rows bottom first: items 1 and 2 on the upper row.
Platform::Rect CellOf(int32_t item) {
    // Item 2 gives i = 1, the right column of the upper row; item 3 gives i = 2, the left column
    // of the lower row, at the sheet's origin.
    const int32_t i = item - 1;
    return {static_cast<float>(i % 2) * Cell, i < 2 ? Cell : 0.0f, Cell, Cell};
}

// A whole-cell shape, for gradients over the cell.
float Everywhere(Vector2) { return -1000.0f; }

// A ridge line across the cell: the polygon under the heights, closed along the bottom.
UI::IconShape Ridge(const std::vector<float>& heights) {
    // The outline overhangs the cell by 2 pixels at the left, right and bottom, which keeps those
    // edges out of the picture.
    std::vector<Vector2> points{{-2, -2}};
    // Nine heights make eight steps, and the last one lands on Cell + 2. At least two heights are
    // needed, or the divisor is zero.
    const float step = (Cell + 4) / static_cast<float>(heights.size() - 1);
    for (size_t i = 0; i < heights.size(); ++i) points.push_back({-2 + step * static_cast<float>(i), heights[i]});
    points.push_back({Cell + 2, -2});
    return UI::IconCanvas::Polygon(std::move(points));
}

void Sky(UI::IconCanvas& canvas, Color top, Color horizon) { canvas.Fill(Everywhere, top, horizon, Cell * 0.3f, Cell); }

// Paints a small shape with the canvas confined to the square around it, sparing the rest of the cell.
template <typename Paint>
void Small(UI::IconCanvas& canvas, Vector2 at, float reach, Paint&& paint) {
    // The 3 extra pixels leave room for the shape's edge inside the clip.
    const float r = reach + 3.0f;
    canvas.SetClip({at.x - r, at.y - r, 2 * r, 2 * r});
    paint();
    canvas.ClearClip();
}

// A scatter of small glints; a fixed walk so the sheet is the same every time it is painted.
void Glints(UI::IconCanvas& canvas, int32_t count, float below, Color color, float size) {
    for (int32_t n = 0; n < count; ++n) {
        // Both coordinates advance by a fixed stride and wrap. Despite its name, `below` is the
        // lowest height a glint's centre can have, and it must be less than Cell. The radius
        // cycles through 0.6, 1.0 and 1.4 times `size`.
        const float x = std::fmod(37.0f + 71.3f * static_cast<float>(n), Cell);
        const float y = below + std::fmod(19.0f + 43.7f * static_cast<float>(n), Cell - below);
        const float r = size * (0.6f + 0.4f * static_cast<float>(n % 3));
        Small(canvas, {x, y}, r, [&] { canvas.Fill(UI::IconCanvas::Star({x, y}, r, r * 0.28f, 4, 0), color); });
    }
}

void SnowCourt(UI::IconCanvas& canvas) {
    Sky(canvas, Rgb(38, 92, 140), Rgb(176, 222, 240));
    canvas.Glow({Cell * 0.72f, Cell * 0.8f}, Cell * 0.22f, Rgb(255, 255, 255, 0.55f));
    canvas.Fill(UI::IconCanvas::Circle({Cell * 0.72f, Cell * 0.8f}, Cell * 0.06f), Rgb(250, 252, 255));
    // In this and the other ridge fills, the gradient's upper end equals the tallest height in the
    // list, here 204, so the first colour falls on the highest peak.
    canvas.Fill(Ridge({120, 150, 188, 160, 132, 176, 204, 168, 128}), Rgb(214, 236, 248), Rgb(120, 168, 200), 90, 204);
    canvas.Fill(Ridge({96, 118, 104, 130, 112, 98, 122, 108, 94}), Rgb(236, 246, 252), Rgb(160, 196, 220), 60, 130);
    for (int32_t n = 0; n < 7; ++n) { // a row of snowed pines
        const float x = 18.0f + 36.0f * static_cast<float>(n);
        // Tree heights cycle through 34, 44 and 54 above the common foot line at 52.
        const float h = 34.0f + 10.0f * static_cast<float>(n % 3);
        canvas.Fill(UI::IconCanvas::Polygon({{x - 11, 52}, {x + 11, 52}, {x, 52 + h}}), Rgb(36, 84, 96),
                    Rgb(20, 56, 66), 52, 52 + h);
        // The snow cap starts at 62% of the height, where the tree's half width is 11 * 0.38 =
        // 4.18; the cap's 5 makes it overhang slightly.
        canvas.Fill(UI::IconCanvas::Polygon({{x - 5, 52 + h * 0.62f}, {x + 5, 52 + h * 0.62f}, {x, 52 + h}}),
                    Rgb(240, 250, 255));
    }
    // Painted after the pines so that it covers their feet wherever it rises above 52.
    canvas.Fill(Ridge({58, 52, 56, 50, 54, 49, 55, 51, 57}), Rgb(246, 251, 255), Rgb(196, 222, 238), 0, 58);
    Glints(canvas, 24, 70, Rgb(255, 255, 255, 0.85f), 3.5f);
}

void Lava(UI::IconCanvas& canvas) {
    Sky(canvas, Rgb(44, 16, 30), Rgb(222, 96, 40));
    canvas.Glow({Cell * 0.5f, Cell * 0.34f}, Cell * 0.5f, Rgb(255, 150, 60, 0.55f));
    canvas.Fill(Ridge({90, 118, 150, 196, 184, 150, 128, 104, 92}), Rgb(70, 28, 30), Rgb(32, 14, 18), 60, 196);
    // The crater's glow and the flows down its flank.
    canvas.Fill(UI::IconCanvas::Box({Cell * 0.47f, 190}, {16, 4}, 3), Rgb(255, 200, 90));
    // Both flows start inside the crater's glow, which spans heights 186 to 194, so no gap shows
    // at the top.
    canvas.Fill(UI::IconCanvas::Capsule({Cell * 0.46f, 188}, {Cell * 0.36f, 110}, 3.0f), Rgb(255, 170, 60),
                Rgb(220, 70, 24), 110, 188);
    canvas.Fill(UI::IconCanvas::Capsule({Cell * 0.5f, 186}, {Cell * 0.62f, 96}, 2.5f), Rgb(255, 170, 60),
                Rgb(220, 70, 24), 96, 186);
    canvas.Fill(Ridge({70, 84, 66, 80, 92, 74, 62, 78, 68}), Rgb(44, 18, 20), Rgb(20, 8, 10), 0, 92);
    // The ends lie 4 pixels outside the cell, so the stream's rounded caps stay out of view and it
    // seems to run on past both sides.
    canvas.Fill(UI::IconCanvas::Capsule({-4, 30}, {Cell + 4, 38}, 5.0f), Rgb(255, 140, 50), Rgb(240, 80, 30), 24, 44);
    Glints(canvas, 20, 90, Rgb(255, 196, 96, 0.8f), 3.0f);
}

void SkyCity(UI::IconCanvas& canvas) {
    Sky(canvas, Rgb(34, 118, 150), Rgb(190, 236, 226));
    // The two circles of a cloud are joined before filling; filled one by one, their translucent
    // white would add up where they overlap.
    for (const Vector2 c : {Vector2{40, 70}, Vector2{90, 60}, Vector2{150, 72}, Vector2{210, 58}})
        canvas.Fill(
            UI::IconCanvas::Union(UI::IconCanvas::Circle(c, 30), UI::IconCanvas::Circle(c + Vector2{28, -6}, 24)),
            Rgb(255, 255, 255, 0.92f), Rgb(206, 236, 236, 0.92f), c.y - 30, c.y + 30);
    // A floating island with its towers and a smaller one beside it.
    const UI::IconShape island = UI::IconCanvas::Polygon({{70, 140}, {190, 140}, {160, 112}, {132, 92}, {104, 112}});
    canvas.Fill(island, Rgb(110, 86, 64), Rgb(64, 50, 40), 92, 140);
    // Box takes a centre and half extents: this turf spans x 68 to 192 and covers the island's
    // flat top at 140.
    canvas.Fill(UI::IconCanvas::Box({130, 144}, {62, 5}, 4), Rgb(86, 190, 120));
    for (const float x : {96.0f, 130.0f, 162.0f}) {
        // The middle tower's walls end at 146 + 58 = 204 and its roof at 224; the outer two end at
        // 184 and 204. The exact comparison works because x comes straight from the list above.
        const float h = x == 130.0f ? 58.0f : 38.0f;
        canvas.Fill(UI::IconCanvas::Box({x, 146 + h / 2}, {8, h / 2}, 1), Rgb(250, 244, 224), Rgb(214, 200, 170), 146,
                    146 + h);
        canvas.Fill(UI::IconCanvas::Polygon({{x - 11, 146 + h}, {x + 11, 146 + h}, {x, 166 + h}}), Rgb(60, 190, 160),
                    Rgb(30, 130, 116), 146 + h, 166 + h);
    }
    canvas.Fill(UI::IconCanvas::Polygon({{196, 176}, {236, 176}, {222, 160}}), Rgb(110, 86, 64), Rgb(64, 50, 40), 160,
                176);
    canvas.Fill(UI::IconCanvas::Box({216, 178}, {20, 3}, 2), Rgb(86, 190, 120));
    Glints(canvas, 10, 120, Rgb(255, 255, 240, 0.8f), 3.0f);
}

void StarryNight(UI::IconCanvas& canvas) {
    Sky(canvas, Rgb(20, 14, 54), Rgb(88, 60, 150));
    canvas.Glow({Cell * 0.5f, Cell * 0.62f}, Cell * 0.45f, Rgb(150, 110, 230, 0.35f));
    // Glints may sit as low as 80, but the hills painted later reach 84 to 110 and hide the lowest
    // ones.
    Glints(canvas, 40, 80, Rgb(255, 246, 220, 0.95f), 3.8f);
    canvas.Glow({Cell * 0.24f, Cell * 0.8f}, Cell * 0.14f, Rgb(255, 236, 200, 0.45f));
    // Cutting a circle of radius 18, shifted right and up, out of one of radius 20 leaves a
    // crescent thickest at the lower left. It comes after the glints, so no star shines through
    // it.
    canvas.Fill(UI::IconCanvas::Cut(UI::IconCanvas::Circle({Cell * 0.24f, Cell * 0.8f}, 20),
                                    UI::IconCanvas::Circle({Cell * 0.24f + 9, Cell * 0.8f + 6}, 18)),
                Rgb(255, 240, 196));
    canvas.Fill(Ridge({84, 100, 92, 110, 98, 86, 104, 96, 88}), Rgb(52, 36, 104), Rgb(28, 20, 64), 40, 110);
    canvas.Fill(Ridge({54, 60, 50, 62, 56, 48, 58, 52, 60}), Rgb(30, 22, 70), Rgb(16, 12, 40), 0, 62);
}

// A round filigree frame: a gilt ring with an enamel band, four gems on the compass points and
// small beads between them; the inside stays clear for the portrait.
void Jewel(UI::IconCanvas& canvas, int32_t item) {
    const Vector2 c{Cell / 2, Cell / 2};
    // The gilt rims lie 0.03 of a cell to either side of this radius, so the outer one is at 0.475
    // and leaves a narrow margin before the cell's edge at 0.5.
    const float r = Cell * 0.445f;
    const Color tint = SkyStyle::Tint(item);
    const Color pearl = SkyStyle::Pearl(item);
    const Color gold = Rgb(222, 161, 68);
    const Color deep = Rgb(94, 52, 29);
    canvas.Shadow(UI::IconCanvas::Ring(c, r, Cell * 0.06f), {0, -2}, 4, Rgb(0, 0, 0, 0.45f));
    canvas.Fill(UI::IconCanvas::Ring(c, r, Cell * 0.06f), Rgb(255, 230, 150), deep, c.y - r, c.y + r);
    canvas.Fill(UI::IconCanvas::Ring(c, r, Cell * 0.026f), Platform::Canvas::Lerp(tint, pearl, 0.2f),
                Platform::Canvas::Lerp(tint, Rgb(0, 0, 0), 0.35f), c.y - r, c.y + r);
    canvas.Stroke(UI::IconCanvas::Circle(c, r + Cell * 0.03f), 1.6f, gold);
    canvas.Stroke(UI::IconCanvas::Circle(c, r - Cell * 0.03f), 1.6f, gold);
    // Sixteen steps of 22.5 degrees, counted from the right: n = 0, 4, 8 and 12 get gems, n = 2,
    // 6, 10 and 14 get beads, and odd steps stay bare.
    for (int32_t n = 0; n < 16; ++n) {
        const float a = Pi * 2.0f * static_cast<float>(n) / 16.0f;
        const Vector2 at = c + Vector2{std::cos(a), std::sin(a)} * r;
        if (n % 4 == 0) {
            const UI::IconShape gem =
                UI::IconCanvas::Rotate(UI::IconCanvas::Star(at, Cell * 0.05f, Cell * 0.032f, 4, 0), at, a);
            Small(canvas, at, Cell * 0.05f + 4,
                  [&] { canvas.Emblem(gem, pearl, tint, deep, at.y - Cell * 0.05f, at.y + Cell * 0.05f, 1.5f); });
        } else if (n % 2 == 0) {
            Small(canvas, at, Cell * 0.018f + 4, [&] {
                canvas.Emblem(UI::IconCanvas::Circle(at, Cell * 0.018f), Rgb(255, 240, 190), gold, deep, at.y - 5,
                              at.y + 5, 1.0f);
            });
        }
    }
    // The crest at the top: a small crown of three points in the item's colour.
    const Vector2 crest{c.x, c.y + r - Cell * 0.01f};
    // Drawn after the loop because it shares the top of the ring with the gem at n = 4 and has to
    // lie over it.
    canvas.Emblem(UI::IconCanvas::Polygon({{crest.x - 16, crest.y - 6},
                                           {crest.x + 16, crest.y - 6},
                                           {crest.x + 14, crest.y + 10},
                                           {crest.x + 7, crest.y + 3},
                                           {crest.x, crest.y + 14},
                                           {crest.x - 7, crest.y + 3},
                                           {crest.x - 14, crest.y + 10}}),
                  pearl, gold, deep, crest.y - 6, crest.y + 14, 1.5f);
}

} // namespace

void SkyAtlasArt::Provinces(UI::IconCanvas& canvas) {
    // The table's order fixes which scene belongs to which item: snow upper left, lava upper
    // right, sky city lower left, starry night lower right.
    void (*const painters[])(UI::IconCanvas&) = {SnowCourt, Lava, SkyCity, StarryNight};
    for (int32_t item = 1; item <= 4; ++item) {
        canvas.SetCell(CellOf(item));
        painters[item - 1](canvas);
    }
}

void SkyAtlasArt::Jewels(UI::IconCanvas& canvas) {
    for (int32_t item = 1; item <= 4; ++item) {
        // Uses the same cell layout as the landscapes, so an item number finds the matching cell
        // on either sheet.
        canvas.SetCell(CellOf(item));
        Jewel(canvas, item);
    }
}

} // namespace Pelloran::Visuals
