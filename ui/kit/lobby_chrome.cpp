/*
 * Paints the lobby's icons, guild tool atlas and panel art in code, and assembles images, panels,
 * buttons and labels from them. An icon kind or tool is clamped to a valid index, which then picks
 * its painter and its name from parallel tables. Icons become one sprite each, while the tools
 * share one atlas and are cut out of it by UV rectangle. Panels combine a tinted plate with a
 * separate rim layer, and a button is such a panel with a click handler.
 */
#include "ui/kit/lobby_chrome.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "audio/service/game_audio_service.h"
#include "platform/base/numbers.h"
#include "platform/canvas/layout.h"
#include "platform/render/texture.h"
#include "ui/kit/icon_canvas.h"
#include "ui/kit/painted_sprite.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::UI {

using namespace Platform::Canvas;
using Platform::Color;
using Platform::Vector2;
using Shape = IconShape;
using C = IconCanvas;

namespace {

// The shared inks of the icon set: one dark rim, one gold, one silver, so the set reads as one family.
constexpr Color Rim = Color::FromRgb24(0x1b1236);
// Each pair is passed on as top colour, then bottom colour; the lighter one comes first, so metal
// parts look lit from above.
constexpr Color GoldTop = Color::FromRgb24(0xfff0a8), GoldBottom = Color::FromRgb24(0xd98a1c);
constexpr Color SilverTop = Color::FromRgb24(0xffffff), SilverBottom = Color::FromRgb24(0x8fa4c4);

Shape Rotated(Shape shape, Vector2 centre, float degrees) {
    return C::Rotate(std::move(shape), centre, degrees * Platform::Numbers::Pi / 180.0f);
}

// One blade: a tapered point, a fuller, a guard and a pommel, laid along +y before rotation.
void Sword(IconCanvas& c, float degrees) {
    // Blade, fuller and hilt turn about this same point, so they stay in line at any angle. The y
    // ranges given to Emblem are not rotated with them.
    const Vector2 o{64, 64};
    Shape blade = C::Polygon({{60, 40}, {68, 40}, {68, 98}, {64, 112}, {60, 98}});
    Shape guard = C::Capsule({48, 40}, {80, 40}, 5);
    Shape grip = C::Capsule({64, 22}, {64, 38}, 4);
    Shape pommel = C::Circle({64, 17}, 6);
    Shape hilt = C::Union(C::Union(guard, grip), pommel);
    blade = Rotated(blade, o, degrees);
    hilt = Rotated(hilt, o, degrees);
    c.Emblem(blade, SilverTop, SilverBottom, Rim, 20, 108, 3);
    c.Fill(Rotated(C::Capsule({64, 46}, {64, 96}, 1.1f), o, degrees), Color{1, 1, 1, 0.8f});
    // Painted after the blade, so the guard covers the blade's square lower end at y = 40.
    c.Emblem(hilt, GoldTop, GoldBottom, Rim, 10, 48, 3);
}

void PaintShield(IconCanvas& c) {
    Shape shield = C::Polygon({{22, 98}, {64, 112}, {106, 98}, {102, 58}, {64, 14}, {26, 58}}, 3);
    c.Emblem(shield, Color::FromRgb24(0x6fb2ff), Color::FromRgb24(0x1d3fa8), Rim, 16, 112, 4);
    c.Stroke(C::Grow(shield, 7), 3.5f, Color{1, 0.86f, 0.45f, 0.95f});
    // The last two coordinates are the span of the colour gradient, here the star's centre 66 plus
    // and minus its radius 24. Moving or resizing a shape means adjusting its span as well.
    c.Emblem(C::Star({64, 66}, 24, 10, 5, 0), GoldTop, GoldBottom, Rim, 42, 90, 2.5f);
}

void PaintCoin(IconCanvas& c) {
    c.Emblem(C::Circle({64, 64}, 46), GoldTop, GoldBottom, Rim, 18, 110, 4);
    c.Stroke(C::Circle({64, 64}, 37), 3, Color::FromRgb24(0xb86c10, 0.8f));
    c.Fill(C::Star({64, 62}, 22, 9, 5, 0), Color::FromRgb24(0xfff6c9), Color::FromRgb24(0xe9a531), 40, 86);
    // The bevel repeats the star of the fill above; the two shapes must stay equal or the shading
    // leaves the star's edges.
    c.Bevel(C::Star({64, 62}, 22, 9, 5, 0), 3, 0.6f);
    c.Glow({44, 88}, 16, Color{1, 1, 1, 0.55f});
}

void PaintGem(IconCanvas& c) {
    // The facets below reuse these corner points, so a change to the outline has to be carried
    // into them. The middle facet between x = 56 and 72 gets no overlay and shows the base colour.
    Shape gem = C::Polygon({{30, 80}, {46, 100}, {82, 100}, {98, 80}, {64, 24}});
    c.Emblem(gem, Color::FromRgb24(0xb6f4ff), Color::FromRgb24(0x2a5fe0), Rim, 24, 100, 4);
    // The facets: a lighter table and crown, darker pavilion halves.
    c.Fill(C::Polygon({{46, 100}, {82, 100}, {72, 80}, {56, 80}}), Color{1, 1, 1, 0.45f});
    c.Fill(C::Polygon({{30, 80}, {56, 80}, {64, 24}}), Color{0.1f, 0.2f, 0.6f, 0.25f});
    c.Fill(C::Polygon({{72, 80}, {98, 80}, {64, 24}}), Color{1, 1, 1, 0.18f});
    // A polygon of two points serves as a plain line here, drawn across the gem's widest level.
    c.Stroke(C::Polygon({{30, 80}, {98, 80}}), 1.5f, Color{1, 1, 1, 0.6f});
    c.Glow({52, 92}, 12, Color{1, 1, 1, 0.8f});
}

void PaintTrophy(IconCanvas& c) {
    // The box cuts the circle off below y = 58, which flattens the underside of the bowl. The stem
    // reaches up to 60, so the two overlap and leave no gap.
    Shape bowl = C::Intersect(C::Circle({64, 82}, 32), C::Box({64, 86}, {32, 28}, 0));
    bowl = C::Union(bowl, C::Box({64, 110}, {33, 4}, 2));
    Shape handles = C::Union(C::Ring({30, 88}, 12, 6), C::Ring({98, 88}, 12, 6));
    Shape stem = C::Polygon({{57, 60}, {71, 60}, {75, 34}, {53, 34}});
    Shape base = C::Box({64, 26}, {26, 8}, 3);
    // All the parts are joined before painting, so one rim runs around the whole cup instead of
    // crossing it at each joint.
    Shape cup = C::Union(C::Union(bowl, handles), C::Union(stem, base));
    c.Emblem(cup, GoldTop, GoldBottom, Rim, 18, 112, 4);
    c.Fill(C::Box({64, 26}, {16, 3}, 1.5f), Color::FromRgb24(0x7a3f0c, 0.7f));
    c.Emblem(C::Star({64, 86}, 14, 6, 5, 0), Color::FromRgb24(0xffffff), Color::FromRgb24(0xffd66b),
             Color{0.5f, 0.26f, 0.05f, 1}, 72, 100, 1.5f);
}

void PaintPass(IconCanvas& c) {
    // The notches are centred on the ticket's short edges, x = 64 - 46 = 18 and 64 + 46 = 110, so
    // half of each circle bites into the ticket.
    Shape ticket = C::Cut(C::Box({64, 64}, {46, 32}, 8), C::Union(C::Circle({18, 64}, 9), C::Circle({110, 64}, 9)));
    ticket = Rotated(ticket, {64, 64}, 12);
    c.Emblem(ticket, Color::FromRgb24(0xc58bff), Color::FromRgb24(0x5a25b8), Rim, 28, 100, 4);
    // The capsule has no radius, so the stroke alone gives the tear line its width. It is turned
    // by the same 12 degrees about the same centre as the ticket and the star.
    c.Stroke(Rotated(C::Capsule({84, 40}, {84, 88}, 0), {64, 64}, 12), 2.5f, Color{1, 1, 1, 0.45f});
    c.Emblem(Rotated(C::Star({54, 64}, 20, 8, 5, 0), {64, 64}, 12), GoldTop, GoldBottom, Rim, 44, 84, 2.5f);
}

void PaintMission(IconCanvas& c) {
    Shape board = C::Box({62, 60}, {36, 44}, 8);
    c.Emblem(board, Color::FromRgb24(0xfff8e6), Color::FromRgb24(0xe3cfa3), Rim, 16, 104, 4);
    c.Emblem(C::Box({62, 104}, {18, 8}, 4), GoldTop, GoldBottom, Rim, 96, 112, 3);
    for (int32_t row = 0; row < 3; ++row) {
        // The three rows lie at y = 82, 64 and 46, from the top down.
        const float y = 82 - static_cast<float>(row) * 18;
        c.Fill(C::Capsule({52, y}, {84, y}, 3), Color::FromRgb24(0x9d8a6a, 0.8f));
        c.Fill(C::Circle({40, y}, 4.5f), Color::FromRgb24(0x5bbf62));
    }
    // Both strokes share the point (82, 22), where their round ends form the bend. Joining them
    // first gives the tick a single rim.
    Shape tick = C::Union(C::Capsule({70, 36}, {82, 22}, 6), C::Capsule({82, 22}, {110, 56}, 6));
    c.Emblem(tick, Color::FromRgb24(0x9ff27a), Color::FromRgb24(0x22a03b), Rim, 16, 58, 3);
}

void PaintStar(IconCanvas& c) {
    c.Glow({64, 64}, 58, Color::FromRgb24(0xffe27a, 0.45f));
    Shape star = C::Star({64, 62}, 50, 22, 5, 0);
    // The glow comes first so that it shows only around the star, and the small pale star last as
    // a highlight in the middle.
    c.Emblem(C::Grow(star, 3), GoldTop, GoldBottom, Rim, 14, 112, 4);
    c.Fill(C::Star({64, 64}, 20, 9, 5, 0), Color{1, 1, 0.9f, 0.55f});
}

void PaintSwords(IconCanvas& c) {
    // The second sword is painted over the first where they cross.
    Sword(c, 38);
    Sword(c, -38);
}

void PaintCoop(IconCanvas& c) {
    const auto person = [&](float x, Color top, Color bottom) {
        // The box keeps the circle only from y = 18 up, which makes round shoulders on a flat
        // base.
        Shape body = C::Intersect(C::Circle({x, 30}, 30), C::Box({x, 40}, {30, 22}, 0));
        c.Emblem(body, top, bottom, Rim, 10, 56, 4);
        c.Emblem(C::Circle({x, 78}, 17), top, bottom, Rim, 60, 96, 4);
    };
    // The right-hand figure is painted first, so the left one stands in front where their bodies
    // overlap, between x = 54 and 76.
    person(84, Color::FromRgb24(0x8ff0d8), Color::FromRgb24(0x1f9c8a));
    person(46, Color::FromRgb24(0x8fc4ff), Color::FromRgb24(0x2a5bd6));
    c.Emblem(C::Star({66, 110}, 12, 5, 5, 0), GoldTop, GoldBottom, Rim, 98, 122, 2);
}

void PaintStore(IconCanvas& c) {
    // The box keeps the upper half of the ring as a handle. It reaches down to y = 82, just below
    // the bag's top at 84, and the bag is painted afterwards over its ends.
    c.Stroke(C::Intersect(C::Ring({64, 84}, 20, 7), C::Box({64, 100}, {30, 18}, 0)), 2, Rim);
    c.Fill(C::Intersect(C::Ring({64, 84}, 20, 6), C::Box({64, 100}, {30, 18}, 0)), Color::FromRgb24(0xf5c56b));
    Shape bag = C::Polygon({{26, 84}, {102, 84}, {108, 18}, {20, 18}}, 4);
    c.Emblem(bag, Color::FromRgb24(0xff8a8a), Color::FromRgb24(0xc22a4a), Rim, 16, 88, 4);
    c.Fill(C::Box({64, 80}, {40, 4}, 2), Color{1, 1, 1, 0.35f});
    c.Emblem(C::Circle({64, 48}, 17), GoldTop, GoldBottom, Rim, 30, 66, 3);
    c.Fill(C::Star({64, 47}, 9, 4, 5, 0), Color::FromRgb24(0xfff8d8));
}

void PaintCollection(IconCanvas& c) {
    const auto card = [&](float degrees, Color top, Color bottom) {
        // The pivot lies low in the cell at (64, 30), so turning the cards spreads their tops like
        // a hand of cards. The upright card is painted last and lies in front.
        Shape frame = Rotated(C::Box({64, 62}, {28, 40}, 7), {64, 30}, degrees);
        c.Emblem(frame, top, bottom, Rim, 18, 108, 4);
        c.Stroke(Rotated(C::Box({64, 62}, {21, 33}, 4), {64, 30}, degrees), 2, Color{1, 0.9f, 0.6f, 0.8f});
    };
    card(-20, Color::FromRgb24(0x9ad0ff), Color::FromRgb24(0x3359c9));
    card(18, Color::FromRgb24(0xd3a6ff), Color::FromRgb24(0x6a34c2));
    card(0, Color::FromRgb24(0xffe6a1), Color::FromRgb24(0xe08a2a));
    c.Emblem(C::Star({64, 64}, 16, 7, 5, 0), Color::FromRgb24(0xffffff), Color::FromRgb24(0xffd66b),
             Color{0.55f, 0.3f, 0.05f, 1}, 48, 80, 2);
}

void PaintChest(IconCanvas& c) {
    Shape body = C::Box({64, 42}, {44, 24}, 6);
    Shape lid = C::Intersect(C::Box({64, 72}, {44, 18}, 10), C::Box({64, 68}, {44, 22}, 0));
    // The lid reaches down to y = 54 and the body up to 66, so painting the body second hides the
    // lid's lower edge. The bands and the lock follow because they lie across both.
    c.Emblem(lid, Color::FromRgb24(0xd98a4c), Color::FromRgb24(0x8d4a1e), Rim, 56, 90, 4);
    c.Emblem(body, Color::FromRgb24(0xb86a34), Color::FromRgb24(0x6e3412), Rim, 18, 66, 4);
    for (float x : {34.0f, 94.0f}) c.Emblem(C::Box({x, 56}, {6, 36}, 2), GoldTop, GoldBottom, Rim, 20, 92, 2);
    c.Emblem(C::Box({64, 58}, {44, 4}, 2), GoldTop, GoldBottom, Rim, 54, 62, 2);
    c.Emblem(C::Box({64, 54}, {10, 12}, 3), GoldTop, GoldBottom, Rim, 42, 66, 2.5f);
    c.Fill(C::Union(C::Circle({64, 56}, 3), C::Capsule({64, 56}, {64, 48}, 1.6f)), Color::FromRgb24(0x4a2608));
    c.Glow({64, 86}, 26, Color::FromRgb24(0xfff1a8, 0.35f));
}

void PaintMenu(IconCanvas& c) {
    c.Emblem(C::Box({64, 64}, {48, 48}, 16), Color::FromRgb24(0x7fb0ff), Color::FromRgb24(0x2847b0), Rim, 16, 112, 4);
    for (int32_t row = 0; row < 3; ++row) {
        const float y = 84 - static_cast<float>(row) * 20;
        // The gradient follows each bar, from y - 6 to y + 6, so the three bars at 84, 64 and 44
        // are shaded alike.
        c.Emblem(C::Capsule({40, y}, {88, y}, 5.5f), Color::FromRgb24(0xffffff), Color::FromRgb24(0xcfdcf5),
                 Color{0.1f, 0.12f, 0.35f, 1}, y - 6, y + 6, 1.5f);
    }
}

using IconPainter = void (*)(IconCanvas&);
// Indexed by the value of LobbyIcon, as are the names below. A new icon needs an entry at the same
// place in both tables, along with the counts and the upper clamp in LobbyChrome::Symbol.
constexpr std::array<IconPainter, 13> Painters = {PaintShield,     PaintCoin,  PaintGem,    PaintTrophy, PaintPass,
                                                  PaintMission,    PaintStar,  PaintSwords, PaintCoop,   PaintStore,
                                                  PaintCollection, PaintChest, PaintMenu};
constexpr std::array<const char*, 13> IconNames = {
    "LobbyIconShield",     "LobbyIconCoin",  "LobbyIconGem",    "LobbyIconTrophy", "LobbyIconPass",
    "LobbyIconMission",    "LobbyIconStar",  "LobbyIconSwords", "LobbyIconCoop",   "LobbyIconStore",
    "LobbyIconCollection", "LobbyIconChest", "LobbyIconMenu"};

// The guild tools, each in its own 128 pixel cell.
void ToolSound(IconCanvas& c) {
    Shape speaker = C::Polygon({{22, 50}, {42, 50}, {68, 28}, {68, 100}, {42, 78}, {22, 78}}, 3);
    c.Emblem(speaker, Color::FromRgb24(0xc9e4ff), Color::FromRgb24(0x4a78c8), Rim, 28, 100, 4);
    for (int32_t w = 0; w < 2; ++w) {
        // The box starts at x = 70, so only the right-hand arcs of the rings with radii 20 and 34
        // remain.
        Shape wave =
            C::Intersect(C::Ring({66, 64}, 20 + 14 * static_cast<float>(w), 6), C::Box({100, 64}, {30, 40}, 0));
        c.Emblem(wave, Color::FromRgb24(0xffffff), Color::FromRgb24(0x9fc4ff), Rim, 30, 98, 2.5f);
    }
}
void ToolDamage(IconCanvas& c) {
    c.Glow({64, 64}, 56, Color::FromRgb24(0xff7a3a, 0.5f));
    // Both bursts have eight points and the same turn of 0.2, so the rays of the inner one line up
    // with the outer.
    c.Emblem(C::Star({64, 64}, 50, 24, 8, 0.2f), Color::FromRgb24(0xffd36b), Color::FromRgb24(0xe0322a), Rim, 14, 114,
             4);
    c.Emblem(C::Star({64, 64}, 22, 11, 8, 0.2f), Color::FromRgb24(0xffffff), Color::FromRgb24(0xffe08a),
             Color{0.6f, 0.15f, 0.05f, 1}, 42, 86, 2);
}
void ToolSpeed(IconCanvas& c) {
    c.Emblem(C::Box({64, 108}, {10, 6}, 3), GoldTop, GoldBottom, Rim, 100, 114, 3);
    c.Emblem(C::Circle({64, 58}, 42), Color::FromRgb24(0xffffff), Color::FromRgb24(0xb7cbe8), Rim, 16, 100, 4);
    c.Stroke(C::Circle({64, 58}, 34), 4, Color::FromRgb24(0xf2a93b));
    for (int32_t t = 0; t < 12; ++t) {
        const float a = static_cast<float>(t) * Platform::Numbers::Pi / 6;
        // A mark every 30 degrees, drawn from 26 to 29 units from the dial's centre, so it stays
        // inside the coloured ring at 34.
        const Vector2 d{std::cos(a), std::sin(a)};
        c.Fill(C::Capsule(Vector2{64, 58} + d * 26, Vector2{64, 58} + d * 29, 1.4f), Color::FromRgb24(0x3b3560));
    }
    c.Fill(C::Capsule({64, 58}, {64, 82}, 3), Color::FromRgb24(0x2b2450));
    c.Fill(C::Capsule({64, 58}, {80, 50}, 3), Color::FromRgb24(0xe0322a));
    c.Fill(C::Circle({64, 58}, 5), Color::FromRgb24(0x2b2450));
}
void ToolAccount(IconCanvas& c) {
    c.Emblem(C::Circle({64, 64}, 48), Color::FromRgb24(0x9fd2ff), Color::FromRgb24(0x2f5fc4), Rim, 16, 112, 4);
    // The shoulders are clipped to a circle of radius 44, which keeps them 4 units inside the edge
    // of the disc.
    Shape body = C::Intersect(C::Circle({64, 24}, 32), C::Circle({64, 64}, 44));
    c.Fill(body, Color::FromRgb24(0xffffff), Color::FromRgb24(0xd6e4ff), 20, 56);
    c.Fill(C::Circle({64, 72}, 17), Color::FromRgb24(0xffffff), Color::FromRgb24(0xd6e4ff), 56, 90);
}
void ToolGuide(IconCanvas& c) {
    Shape left = C::Polygon({{14, 38}, {62, 30}, {62, 96}, {14, 102}}, 3);
    // The right page mirrors the left about x = 64: 14 becomes 114 and 62 becomes 66. The text
    // lines below are mirrored the same way.
    Shape right = C::Polygon({{66, 30}, {114, 38}, {114, 102}, {66, 96}}, 3);
    c.Emblem(C::Box({64, 32}, {50, 8}, 4), Color::FromRgb24(0x6a3db8), Color::FromRgb24(0x3b1c80), Rim, 24, 40, 3);
    c.Emblem(left, Color::FromRgb24(0xfffaf0), Color::FromRgb24(0xe8d6b0), Rim, 30, 102, 3);
    c.Emblem(right, Color::FromRgb24(0xfffaf0), Color::FromRgb24(0xe8d6b0), Rim, 30, 102, 3);
    for (int32_t l = 0; l < 3; ++l) {
        const float y = 82 - 14 * static_cast<float>(l);
        c.Fill(C::Capsule({24, y + 1}, {52, y - 2}, 2), Color::FromRgb24(0xa08e70));
        c.Fill(C::Capsule({76, y - 2}, {104, y + 1}, 2), Color::FromRgb24(0xa08e70));
    }
    c.Emblem(C::Star({96, 100}, 14, 6, 5, 0), GoldTop, GoldBottom, Rim, 86, 114, 2);
}
void ToolTeam(IconCanvas& c) {
    Shape pole = C::Capsule({32, 16}, {32, 110}, 4);
    Shape flag = C::Polygon({{36, 108}, {104, 96}, {88, 80}, {104, 62}, {36, 70}}, 2);
    c.Emblem(flag, Color::FromRgb24(0x7ff0c8), Color::FromRgb24(0x168e7a), Rim, 62, 108, 4);
    // The flag begins at x = 36, where the pole's right side ends (32 + 4). The pole is painted
    // second so that its rim covers the joint.
    c.Emblem(pole, GoldTop, GoldBottom, Rim, 16, 110, 3);
    c.Emblem(C::Circle({32, 112}, 7), GoldTop, GoldBottom, Rim, 104, 120, 2);
    c.Emblem(C::Star({62, 88}, 11, 5, 5, 0), Color::FromRgb24(0xffffff), Color::FromRgb24(0xfff0b0), Rim, 78, 98, 1.5f);
}
void ToolBag(IconCanvas& c) {
    // The same build as the handle in PaintStore: a slightly thicker dark ring behind the coloured
    // one, both ending beneath the bag, which is painted next.
    c.Stroke(C::Intersect(C::Ring({64, 80}, 22, 8), C::Box({64, 96}, {30, 18}, 0)), 2, Rim);
    c.Fill(C::Intersect(C::Ring({64, 80}, 22, 7), C::Box({64, 96}, {30, 18}, 0)), Color::FromRgb24(0x8d4a1e));
    Shape bag = C::Box({64, 50}, {42, 34}, 14);
    c.Emblem(bag, Color::FromRgb24(0xe3a060), Color::FromRgb24(0x9a5424), Rim, 16, 84, 4);
    c.Emblem(C::Box({64, 62}, {42, 12}, 6), Color::FromRgb24(0xc07a40), Color::FromRgb24(0x8d4a1e), Rim, 50, 74, 3);
    c.Emblem(C::Box({64, 56}, {8, 9}, 3), GoldTop, GoldBottom, Rim, 46, 66, 2);
}
void ToolSettings(IconCanvas& c) {
    Shape gear = C::Union(C::Circle({64, 64}, 34), C::Star({64, 64}, 48, 40, 8, 0));
    // The hole is cut out of the shape before it is painted, so the metal fill leaves the middle
    // open.
    gear = C::Cut(C::Grow(gear, 0), C::Circle({64, 64}, 14));
    c.Emblem(gear, SilverTop, SilverBottom, Rim, 16, 112, 4);
    c.Stroke(C::Circle({64, 64}, 24), 3, Color::FromRgb24(0x5f7396, 0.7f));
}

// The order follows the values of GuildTool and must match ToolNames, since one index serves both
// and the atlas cell too.
constexpr std::array<IconPainter, 8> ToolPainters = {ToolSound, ToolDamage, ToolSpeed, ToolAccount,
                                                     ToolGuide, ToolTeam,   ToolBag,   ToolSettings};

void PaintGuildTools(IconCanvas& canvas) {
    constexpr float cell = LobbyChrome::GuildToolCell;
    for (int32_t tool = 0; tool < 8; ++tool) {
        // Tools 0 to 3 fill the upper row and 4 to 7 the lower, with y upward. SetCell lets each
        // painter go on using coordinates local to its cell. Tool 5 lands at x = one cell, y = 0,
        // the cell that ToolUv cuts out for it.
        const float x = static_cast<float>(tool % 4) * cell, y = tool < 4 ? cell : 0;
        canvas.SetCell({x, y, cell, cell});
        ToolPainters[static_cast<size_t>(tool)](canvas);
    }
}

// The panel art: a white rounded plate, lit at the top and shaded at the bottom, so the tint reads true;
// and its rim, a thin light band strongest along the top edge.
constexpr int32_t PanelSize = 96;
// The border is wider than the radius plus the 2-pixel margin around the plate (34 against 28), so
// the rounded corners lie wholly in the corner slices and do not distort when a panel is
// stretched. Between the borders 96 - 68 = 28 pixels are left to stretch.
constexpr float PanelRadius = 26, PanelBorder = 34;

SpriteRef PanelSprite(bool rim) {
    // Plate and rim each have their own holder, because the two differ in pixels and in name.
    static PaintedSprite plate, band;
    return (rim ? band : plate)
        .Get([rim](Platform::Render::IGraphicsDevice& device, std::shared_ptr<Platform::Render::Texture2D>& texture) {
            IconCanvas canvas(PanelSize, PanelSize);
            const float h = PanelSize / 2.0f;
            Shape body = C::Box({h, h}, {h - 2, h - 2}, PanelRadius);
            if (rim) {
                // A shape is a function giving the signed distance to its edge, negative inside.
                // This one is negative where the body's distance lies between -4 and -1, so the
                // band is 3 pixels wide and starts 1 pixel in from the edge.
                Shape band = [body](Vector2 p) { return std::abs(body(p) + 2.5f) - 1.5f; };
                canvas.Fill(band, Color{1, 1, 1, 1}, Color{1, 1, 1, 0.35f}, PanelBorder * 0.6f,
                            PanelSize - PanelBorder * 0.4f);
            } else {
                canvas.Fill(body, Color{1, 1, 1, 1}, Color{0.8f, 0.82f, 0.88f, 1}, PanelBorder * 0.5f,
                            PanelSize - PanelBorder * 0.5f);
                canvas.Gloss(body, PanelSize - PanelBorder, PanelSize - 4, 0.18f);
            }
            texture = canvas.Upload(device, rim ? "LobbyPanelRim" : "LobbyPanel");
            return Platform::Render::CreateSprite(*texture, {0, 0, PanelSize, PanelSize}, {0.5f, 0.5f}, 100.0f,
                                                  {PanelBorder, PanelBorder, PanelBorder, PanelBorder},
                                                  rim ? "LobbyPanelRim" : "LobbyPanel");
        });
}

constexpr std::array<std::string_view, 8> ToolNames = {"Sound", "Damage", "Speed", "Account",
                                                       "Guide", "Team",   "Bag",   "Settings"};

} // namespace

SpriteRef LobbyChrome::Symbol(LobbyIcon kind) {
    static std::array<PaintedSprite, 13> sprites;
    // Values outside the enum take the nearest end: -1 gives the shield and 20 the menu icon. The
    // bound keeps the lookups into the sprites, painters and names within their 13 entries.
    const size_t index = static_cast<size_t>(std::clamp(static_cast<int32_t>(kind), 0, 12));
    return sprites[index].Get(
        [index](Platform::Render::IGraphicsDevice& device, std::shared_ptr<Platform::Render::Texture2D>& texture) {
            IconCanvas canvas(SymbolSize, SymbolSize);
            Painters[index](canvas);
            texture = canvas.Upload(device, IconNames[index]);
            return Platform::Render::CreateSprite(*texture, {0, 0, SymbolSize, SymbolSize}, {0.5f, 0.5f}, 100.0f, {},
                                                  IconNames[index]);
        });
}

Image& LobbyChrome::Icon(Node& parent, LobbyIcon kind, Vector2 anchorMin, Vector2 anchorMax) {
    Image& image = UiFactory::Panel("Icon", parent, Color::White(), anchorMin, anchorMax);
    image.SetSprite(Symbol(kind));
    // The anchors need not form a square, so the aspect is kept to stop the icon from stretching.
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    return image;
}

std::string_view LobbyChrome::ToolName(GuildTool tool) {
    return ToolNames[static_cast<size_t>(std::clamp(static_cast<int32_t>(tool), 0, 7))];
}

Platform::Rect LobbyChrome::ToolUv(GuildTool tool) {
    const int32_t index = std::clamp(static_cast<int32_t>(tool), 0, 7);
    // The rectangle is in fractions of a grid of 4 columns by 2 rows, with v counted from the
    // bottom. Tool 2 gives u = 0.5 and v = 0.5, the third cell of the upper row.
    return {static_cast<float>(index % 4) * 0.25f, index < 4 ? 0.5f : 0.0f, 0.25f, 0.5f};
}

RawImage& LobbyChrome::ToolIcon(Node& parent, GuildTool tool, Vector2 anchorMin, Vector2 anchorMax) {
    Node& slot = UiFactory::Rect(std::string(ToolName(tool)) + "IconSlot", parent, anchorMin, anchorMax);
    // The slot holds the caller's anchors, while the fitter resizes only this inner node to a
    // square.
    Node& square = UiFactory::Rect("Illustration", slot, {0, 0}, {1, 1});
    auto& fit = square.AddComponent<AspectRatioFitter>();
    fit.SetAspectMode(AspectRatioFitter::AspectMode::FitInParent);
    fit.SetAspectRatio(1.0f);
    RawImage& image = square.AddComponent<RawImage>();
    // Whichever tool is asked for, the whole atlas is requested under one name; only the UV
    // rectangle differs. A texture under that name must keep the 4 x 2 grid.
    image.SetTexture(KitTextures::Get(GuildToolsAtlas, GuildToolCell * 4, GuildToolCell * 2, PaintGuildTools));
    image.SetUvRect(ToolUv(tool));
    image.SetRaycastTarget(false);
    return image;
}

Image& LobbyChrome::Panel(std::string name, Node& parent, Color color, Vector2 anchorMin, Vector2 anchorMax,
                          std::optional<Color> border) {
    Image& panel = UiFactory::Panel(std::move(name), parent, color, anchorMin, anchorMax);
    // The plate is nearly white so that the panel's colour tints it, while the rim is a separate
    // image with a colour of its own. Without a border colour the rim takes RimLight.
    panel.SetSprite(PanelSprite(false));
    panel.SetType(ImageType::Sliced);
    auto& shadow = panel.GetNode().AddComponent<Shadow>();
    shadow.SetEffectColor(PanelShadow);
    shadow.SetEffectDistance(PanelShadowDistance);
    Image& rim = UiFactory::Panel("RimLight", panel.GetNode(), border.value_or(RimLight), {0, 0}, {1, 1});
    rim.SetSprite(PanelSprite(true));
    rim.SetType(ImageType::Sliced);
    rim.SetRaycastTarget(false);
    // The rim is a child of the panel, so without this a layout group on the panel would place it
    // among the contents.
    rim.GetNode().AddComponent<LayoutElement>().SetIgnoreLayout(true);
    return panel;
}

Platform::Canvas::Button& LobbyChrome::Button(std::string name, Node& parent, Color color, Vector2 anchorMin,
                                              Vector2 anchorMax, std::function<void()> action,
                                              std::optional<Color> border) {
    Image& panel = Panel(std::move(name), parent, color, anchorMin, anchorMax, border);
    // The qualified name is needed because inside this class plain Button means this method, not
    // the component type.
    auto& button = panel.GetNode().AddComponent<Platform::Canvas::Button>();
    button.SetTargetGraphic(&panel);
    button.SetTransition(Selectable::Transition::ColorTint);
    ColorBlock colors = button.Colors();
    // The state colours are shades relative to white, so the normal state leaves the panel's own
    // colour as it was given.
    colors.normalColor = Color::White();
    colors.highlightedColor = {HighlightShade, HighlightShade, HighlightShade, 1};
    colors.selectedColor = colors.highlightedColor;
    colors.pressedColor = {PressedShade, PressedShade, PressedShade, 1};
    colors.disabledColor = {0.62f, 0.62f, 0.66f, 0.6f};
    button.SetColors(colors);
    button.AddClickListener([action = std::move(action)] {
        Audio::GameAudioService::PlayUiClick();
        // The click sounds before the action runs. An empty action is allowed, and such a button
        // only makes the sound.
        if (action) action();
    });
    return button;
}

Text& LobbyChrome::Label(std::string name, Node& parent, std::string_view value, float size, Color color,
                         Vector2 anchorMin, Vector2 anchorMax, TextAnchor alignment) {
    Text& text = UiFactory::Text(std::move(name), parent, value, size, color, alignment, anchorMin, anchorMax);
    // Markup in the value is shown as plain characters, so text with angle brackets appears as
    // written.
    text.SetRichText(false);
    text.SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    // Text wraps at the box's width, and whatever passes its height is cut off instead of running
    // over neighbouring controls.
    text.SetVerticalOverflow(VerticalWrapMode::Truncate);
    text.SetRaycastTarget(false);
    return text;
}

} // namespace Pelloran::UI
