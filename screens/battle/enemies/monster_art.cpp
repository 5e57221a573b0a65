/*
 * Supplies enemy sprites, using a shipped picture where one loads and otherwise painting the
 * figures from shapes. Four painters fill the quarters of one atlas, once standing and once in
 * mid-stride, and Quarter gives the same rectangles to the painting and the cutting, so the two
 * agree. A separate painter makes a whole picture for the winged trial monster. Sprites are made
 * on first request and kept in one static cache, which is emptied when the UI kit's generation
 * changes. A caller can hand a standing sprite back to get its stride, which exists only where the
 * standing art was painted by code.
 */
#include "screens/battle/enemies/monster_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/assets/asset_database.h"
#include "platform/base/color.h"
#include "platform/base/vector2.h"
#include "platform/render/graphics_device.h"
#include "platform/render/texture.h"
#include "ui/kit/icon_canvas.h"
#include "ui/kit/ui_kit.h"
#include "visuals/balls/ball_sprites.h"

namespace Pelloran::Screens::Battle {

using Core::Battle::EnemyKind;
using Platform::Color;
using Platform::Vector2;
using C = UI::IconCanvas;

namespace {

// Sizes the array of cuts, which is indexed directly by the enum value, so it must stay greater
// than the value of every defined EnemyKind.
constexpr int32_t KindCount = 15;
// Side of one figure's square. The painters place things from its middle or by plain numbers, with
// y growing upward from the feet. Those numbers do not follow AtlasSize, so changing the size
// would move the centres without resizing the figures.
constexpr float Cell = static_cast<float>(MonsterArt::AtlasSize) / 2.0f;
constexpr float Rim = 5.0f;

// Drawn light and cool so that the kind's colour, multiplied in, carries the figure.
constexpr Color Ink = Color::FromBytes(29, 25, 40);
// Under multiplication white shows the kind's colour unchanged, and the lower skin tone darkens
// it: 0xa3 is 163 of 255, so red falls to about 64 percent at the feet while blue, at 0xc4, keeps
// about 77.
constexpr Color SkinTop = Color::FromRgb24(0xffffff);
constexpr Color SkinBottom = Color::FromRgb24(0xa3acc4);
constexpr Color Shade = Color::FromRgb24(0x7d86a3);
constexpr Color Belly = Color::FromRgb24(0xffffff, 0.6f);
constexpr Color HornTop = Color::FromRgb24(0xfff6dc);
constexpr Color HornBottom = Color::FromRgb24(0xc9a066);
constexpr Color GoldTop = Color::FromRgb24(0xfff0a0);
constexpr Color GoldBottom = Color::FromRgb24(0xd9901e);
constexpr Color EyeWhite = Color::FromRgb24(0xffffff);
constexpr Color EyeShade = Color::FromRgb24(0xd9e1f2);
constexpr Color Iris = Color::FromRgb24(0x2a1d48);
constexpr Color Mouth = Color::FromRgb24(0x3a1232);
constexpr Color Tongue = Color::FromRgb24(0xff8ea8);
constexpr Color Cheek = Color::FromRgb24(0xff94b2, 0.45f);
constexpr Color Gem = Color::FromRgb24(0xff4f74);
constexpr Color Visor = Color::FromRgb24(0x1d2340);
constexpr Color Glare = Color::FromRgb24(0xc8f6ff);
constexpr Color Ground{0.02f, 0.02f, 0.08f, 0.35f};

// Zero on the outline, negative inside, and a true distance only along the shorter axis. Along the
// longer one it reads low: with radii 26 and 17, a point 7.6 beyond the side end gives about 5, so
// a grown rim comes out thicker there. Both radii must be above zero because they divide. The
// lambda copies its inputs since it outlives this call.
UI::IconShape Ellipse(Vector2 c, Vector2 r) {
    return [c, r](Vector2 p) {
        const Vector2 q{(p.x - c.x) / r.x, (p.y - c.y) / r.y};
        return (q.Magnitude() - 1.0f) * std::min(r.x, r.y);
    };
}

// A piece of the figure: an ink rim, then the shaded skin over it.
void Part(C& c, const UI::IconShape& shape, float y0, float y1, Color top = SkinTop, Color bottom = SkinBottom) {
    // The ink has to go down first, as the skin then covers all of it but the outer band. Parts
    // painted later hide the rims of earlier ones, so the call order in each painter is also the
    // depth order, from back to front.
    c.Fill(UI::IconCanvas::Grow(shape, Rim), Ink);
    c.Fill(shape, top, bottom, y0, y1);
}

// The main mass: a part with a lit rim, a belly patch and a sheen.
void Body(C& c, const UI::IconShape& shape, float y0, float y1) {
    // The shadow goes under everything and the bevel and gloss over the finished skin. The gloss
    // starts 62 percent of the way up: for a body from 38 to 198 that is 38 + 160 * 0.62, about
    // 137.
    c.Shadow(shape, {0, -4}, 6, Color{0.03f, 0.02f, 0.1f, 0.35f});
    Part(c, shape, y0, y1);
    c.Bevel(shape, 12, 0.5f);
    c.Gloss(shape, y0 + (y1 - y0) * 0.62f, y1, 0.35f);
}

void GroundShadow(C& c, Vector2 at, Vector2 r) { c.Shadow(Ellipse(at, r), {0, 0}, 8, Ground); }

// A round eye looking along `look`; `brow` > 0 lowers an angry lid from the inner corner.
void Eye(C& c, Vector2 at, float r, Vector2 look, float brow, float inner) {
    c.Fill(C::Circle(at, r + 3.5f), Ink);
    c.Fill(C::Circle(at, r), EyeWhite, EyeShade, at.y - r, at.y + r);
    // The pupil's radius is 0.56 of the eye's and it shifts by 0.32 of it per unit of look, so a
    // look of length 1 reaches 0.88 of the radius. It would cross the edge of the white only past
    // a length of about 1.37.
    const Vector2 pupil = at + look * (r * 0.32f);
    c.Fill(C::Circle(pupil, r * 0.56f), Iris);
    // The large highlight sits up and to the left and the small one down and to the right in both
    // eyes. They ignore `inner`, so a pair of eyes seems lit from one side instead of mirrored.
    c.Fill(C::Circle(pupil + Vector2{-r * 0.2f, r * 0.22f}, r * 0.2f), EyeWhite);
    c.Fill(C::Circle(pupil + Vector2{r * 0.22f, -r * 0.2f}, r * 0.09f), EyeWhite);
    if (brow > 0) {
        // An angry lid kept inside the eye's rim, under a brow that slopes down to the inner corner.
        const float t = r + 6;
        // `inner` is 1 when the nose lies to the right of the eye and -1 when it lies to the left,
        // which mirrors the lid. With r 19 and brow 9, t is 25, so the lid's lower edge runs from
        // 17.75 above the centre at the outer corner to 5.25 below it at the inner one.
        const UI::IconShape lid =
            C::Polygon({at + Vector2{inner * -t, t * 0.35f + brow}, at + Vector2{inner * t, t * 0.15f - brow},
                        at + Vector2{inner * t, t + 8}, at + Vector2{inner * -t, t + 8}},
                       1);
        // The lid polygon is wider than the eye, so it is clipped to the ink circle drawn at the
        // start. Without that its square corners would show on the face.
        c.Fill(C::Intersect(lid, C::Circle(at, r + 3.5f)), Ink);
        c.Fill(C::Capsule(at + Vector2{inner * -r * 0.9f, r + 8 + brow * 0.6f},
                          at + Vector2{inner * r * 0.8f, r + 4 - brow * 0.4f}, 4.5f),
               Ink);
    }
}

// Places a mirrored pair about the cell's middle. Both eyes share one look, so they point the same
// way, while the opposite `inner` signs bring both brows down toward the nose.
void Eyes(C& c, float y, float spread, float r, Vector2 look, float brow) {
    Eye(c, {Cell / 2 - spread, y}, r, look, brow, 1.0f);
    Eye(c, {Cell / 2 + spread, y}, r, look, brow, -1.0f);
}

// Imp: a round little devil with nubby horns, big eyes and a fanged grin (the common kinds).
void PaintImp(C& c, bool stride) {
    const float m = Cell / 2;
    GroundShadow(c, {m, 26}, {74, 13});
    const float lift = stride ? 8.0f : 0.0f;
    // In stride the feet move 10 outward and only the right one rises. The hands swing against
    // each other: 104 + side * 14 puts the left at 90 and the right at 118, where both rest at 98
    // when standing.
    for (const float side : {-1.0f, 1.0f}) {
        const float step = stride ? side * 10.0f : 0.0f;
        Part(c, Ellipse({m + side * 34 + step, 36 + (side > 0 ? lift : 0)}, {26, 17}), 18, 54);
        const Vector2 hand{m + side * 86, stride ? 104 + side * 14 : 98};
        Part(c, C::Capsule({m + side * 66, 118}, hand, 13), hand.y - 14, 132);
    }
    // Horns come before the body so that it hides their bases. At 44 from the middle the body
    // reaches about y 187, above the base at 176.
    for (const float side : {-1.0f, 1.0f}) {
        const Vector2 base{m + side * 44, 176};
        Part(c,
             C::Polygon({base + Vector2{-side * 14, -6}, base + Vector2{side * 6, 52}, base + Vector2{side * 22, -2}},
                        3),
             170, 228, HornTop, HornBottom);
    }
    const UI::IconShape body = Ellipse({m, 118 + lift * 0.4f}, {86, 80});
    Body(c, body, 38, 198);
    c.Fill(Ellipse({m, 92}, {54, 38}), Belly);
    c.Fill(C::Circle({m - 70, 112}, 11), Cheek);
    c.Fill(C::Circle({m + 70, 112}, 11), Cheek);
    Eyes(c, 136 + lift * 0.4f, 30, 21, {0.35f, -0.15f}, 0);
    // A crescent made by taking a higher, slightly larger circle out of a lower one. At the middle
    // it runs from 104 - 22 = 82 up to 118 - 24 = 94, and the tongue is clipped to the same shape
    // so it cannot spill over the lip.
    const UI::IconShape grin = C::Cut(C::Circle({m, 104}, 22), C::Circle({m, 118}, 24));
    c.Fill(UI::IconCanvas::Grow(grin, 2), Ink);
    c.Fill(grin, Mouth);
    c.Fill(C::Intersect(grin, C::Circle({m + 4, 82}, 9)), Tongue);
    c.Fill(C::Polygon({{m + 6, 94}, {m + 16, 93}, {m + 11, 82}}, 1), EyeWhite);
}

// Fox: a lean runner with tall ears, a brush tail and speed streaks (the fast kinds), facing right.
void PaintFox(C& c, bool stride) {
    GroundShadow(c, {Cell / 2, 24}, {84, 12});
    // The streaks sit at y 84, 110 and 136. Standing they grow evenly, 30, 38 and 46 long, while
    // in stride they alternate 40, 56 and 40, so swapping the two pictures makes them flicker.
    for (int k = 0; k < 3; ++k) {
        const float y = 84 + static_cast<float>(k) * 26;
        const float len = stride ? 40.0f + static_cast<float>(k % 2) * 16 : 30.0f + static_cast<float>(k) * 8;
        c.Fill(C::Capsule({16, y}, {16 + len, y}, 4.5f), Glare);
    }
    const float tail = stride ? 22.0f : 0.0f;
    const UI::IconShape brush = C::Union(C::Capsule({86, 96}, {44, 138 + tail}, 24), C::Circle({40, 160 + tail}, 26));
    Part(c, brush, 70, 190);
    c.Fill(C::Intersect(brush, C::Circle({36, 172 + tail}, 22)), EyeWhite);
    const std::array<float, 4> legX{88, 114, 148, 174};
    for (size_t i = 0; i < legX.size(); ++i) {
        // In stride neighbouring legs swing 14 in opposite directions. Standing, the first two
        // lean 4 back and the last two 4 forward, which gives a planted stance.
        const float swing = stride ? (i % 2 == 0 ? -14.0f : 14.0f) : (i < 2 ? -4.0f : 4.0f);
        Part(c, C::Capsule({legX[i], 70}, {legX[i] + swing, 32}, 11), 20, 80);
    }
    for (const Vector2 ear : {Vector2{96, 160}, Vector2{166, 160}}) {
        const UI::IconShape e = C::Polygon({ear + Vector2{-22, 0}, ear + Vector2{4, 70}, ear + Vector2{24, 4}}, 4);
        Part(c, e, 160, 232);
        c.Fill(C::Polygon({ear + Vector2{-10, 8}, ear + Vector2{4, 52}, ear + Vector2{13, 10}}, 1), Tongue);
    }
    const UI::IconShape body = C::Union(Ellipse({132, 106}, {76, 62}), Ellipse({186, 98}, {32, 24}));
    Body(c, body, 44, 170);
    c.Fill(Ellipse({140, 82}, {50, 24}), Belly);
    c.Fill(C::Polygon({{118, 162}, {134, 150}, {128, 146}, {142, 134}, {122, 144}, {128, 150}}, 1.5f), GoldBottom);
    // The eyes are placed one by one since the fox's face is off the cell's middle, which Eyes
    // assumes. Both look right, the way it runs.
    Eye(c, {112, 120}, 17, {0.6f, 0}, 6, 1.0f);
    Eye(c, {160, 120}, 17, {0.6f, 0}, 6, -1.0f);
    c.Fill(C::Circle({212, 104}, 8), Ink);
    c.Fill(C::Capsule({182, 84}, {204, 88}, 3), Ink);
    c.Fill(C::Circle({186, 96}, 7), Cheek);
}

// Beetle: a riveted dome shell over a dark visor with glowing eyes (the armoured kinds).
void PaintBeetle(C& c, bool stride) {
    const float m = Cell / 2;
    GroundShadow(c, {m, 24}, {92, 13});
    for (int i = 0; i < 3; ++i) {
        for (const float side : {-1.0f, 1.0f}) {
            const float x = m + side * (38.0f + static_cast<float>(i) * 24);
            // True for the first and third legs on the right and the second on the left, so three
            // legs step while the other three push. The reach is not multiplied by side: stepping
            // legs shift 12 to the right and the rest 8 to the left on both flanks.
            const bool forward = (i % 2 == 0) == (side > 0);
            const float reach = stride ? (forward ? 12.0f : -8.0f) : 0.0f;
            Part(c, C::Capsule({x, 62}, {x + side * 12 + reach, 30.0f + (stride && forward ? 6.0f : 0.0f)}, 9), 20, 70,
                 SkinBottom, Shade);
        }
    }
    Part(c, C::Polygon({{m - 16, 182}, {m, 236}, {m + 16, 182}}, 4), 180, 236, HornTop, HornBottom);
    const UI::IconShape shell = C::Box({m, 116}, {96, 70}, 64);
    Body(c, shell, 46, 186);
    c.Fill(C::Capsule({m, 86}, {m, 180}, 3), Ink);
    for (const float side : {-1.0f, 1.0f}) {
        c.Fill(Ellipse({m + side * 46, 150}, {26, 18}), Color{1, 1, 1, 0.45f});
        for (int k = 0; k < 4; ++k) {
            // Rivets follow an ellipse of radii 78 and 56 around y 112, at angles from 0.35 to
            // 1.37 radians. The first lands about 73 out at y 131 and the last about 16 out at y
            // 167, close to the centre seam.
            const float a = 0.35f + static_cast<float>(k) * 0.34f;
            const Vector2 at{m + side * 78 * std::cos(a), 112 + 56 * std::sin(a)};
            c.Fill(C::Circle(at, 6), Ink);
            c.Fill(C::Circle(at, 4), GoldTop, GoldBottom, at.y - 4, at.y + 4);
        }
    }
    const UI::IconShape visor = C::Box({m, 86}, {70, 26}, 22);
    c.Fill(UI::IconCanvas::Grow(visor, 3), Ink);
    c.Fill(visor, Visor, Color::FromRgb24(0x0c0f22), 60, 112);
    for (const float side : {-1.0f, 1.0f}) {
        const Vector2 eye{m + side * 32, 88};
        c.Glow(eye, 26, Color{0.7f, 0.95f, 1, 0.55f});
        c.Fill(C::Polygon({eye + Vector2{-side * 16, 8}, eye + Vector2{side * 16, 2}, eye + Vector2{side * 12, -8},
                           eye + Vector2{-side * 14, -6}},
                          3),
               EyeWhite, Glare, eye.y - 8, eye.y + 8);
        c.Fill(C::Circle(eye + Vector2{side * 2, -1}, 4), Iris);
    }
    c.Fill(C::Box({m, 66}, {22, 4}, 3), Glare);
}

// Boss: a crowned, horned brute with a toothed maw and a gem on its brow.
void PaintBoss(C& c, bool stride) {
    const float m = Cell / 2;
    GroundShadow(c, {m, 22}, {100, 14});
    const float lift = stride ? 10.0f : 0.0f;
    // The left foot is the one that rises here. The fists move apart in height, 78 - side * 10
    // giving 88 on the left and 68 on the right, and the claws are placed from the fist so they
    // follow it.
    for (const float side : {-1.0f, 1.0f}) {
        const float step = stride ? side * 12.0f : 0.0f;
        Part(c, C::Box({m + side * 46 + step, 36 + (side < 0 ? lift : 0)}, {30, 18}, 14), 16, 56, SkinBottom, Shade);
        Part(c, C::Capsule({m + side * 86, 168}, {m + side * 112, 214 + (stride ? side * 6 : 0)}, 12), 160, 228,
             HornTop, HornBottom);
        const Vector2 fist{m + side * 104, stride ? 78 - side * 10 : 72};
        Part(c, C::Capsule({m + side * 86, 120}, fist, 18), fist.y - 18, 136);
        for (int k = -1; k <= 1; ++k)
            c.Fill(C::Polygon({fist + Vector2{static_cast<float>(k) * 9 - 4, -12},
                               fist + Vector2{static_cast<float>(k) * 9 + 4, -12},
                               fist + Vector2{static_cast<float>(k) * 10, -26}},
                              1),
                   EyeWhite);
    }
    const UI::IconShape body = C::Box({m, 114 + lift * 0.3f}, {98, 82}, 66);
    Body(c, body, 32, 196);
    c.Fill(Ellipse({m, 84}, {62, 36}), Belly);
    // Drawn after the body, whose top is at 196, so the band from 182 lies over the head. The
    // crown, gems and maw keep their place in stride while the body and eyes rise by 3.
    const UI::IconShape crown = C::Polygon(
        {{m - 50, 182}, {m - 56, 232}, {m - 26, 206}, {m, 240}, {m + 26, 206}, {m + 56, 232}, {m + 50, 182}}, 3);
    c.Fill(UI::IconCanvas::Grow(crown, Rim), Ink);
    c.Fill(crown, GoldTop, GoldBottom, 182, 240);
    c.Bevel(crown, 5, 0.6f);
    for (const float x : {-26.0f, 26.0f}) c.Fill(C::Circle({m + x, 196}, 6), Gem);
    c.Fill(C::Polygon({{m, 164}, {m + 12, 176}, {m, 190}, {m - 12, 176}}, 2), Gem);
    Eyes(c, 140 + lift * 0.3f, 38, 19, {0, -0.3f}, 9);
    const UI::IconShape maw = C::Box({m, 90}, {50, 20}, 16);
    c.Fill(UI::IconCanvas::Grow(maw, 3), Ink);
    c.Fill(maw, Mouth);
    c.Fill(C::Intersect(maw, Ellipse({m, 74}, {30, 12})), Tongue);
    // Five upper teeth hang from the maw's top edge at 110, spaced 18 apart from -36 to 36. The
    // two lower ones stand on its bottom edge at 70, so a change to the maw's box needs matching
    // changes here.
    for (int k = 0; k < 5; ++k) {
        const float x = m - 36 + static_cast<float>(k) * 18;
        c.Fill(C::Polygon({{x - 7, 110}, {x + 7, 110}, {x, 96}}, 1), EyeWhite);
    }
    for (const float x : {-24.0f, 24.0f})
        c.Fill(C::Polygon({{m + x - 7, 70}, {m + x + 7, 70}, {m + x, 84}}, 1), EyeWhite);
}

// Bat: a fuzzy round flier with wide scalloped wings and tall ears (the winged kinds on trial pages);
// mid-stride the wings beat up.
void PaintBat(C& c, bool stride) {
    const float m = Cell / 2;
    GroundShadow(c, {m, 22}, {60, 10});
    const float lift = stride ? 12.0f : 0.0f;
    for (const float side : {-1.0f, 1.0f}) {
        // In stride the wing tips and trailing edge rise by 32 while the body rises by only 12,
        // which turns the wing about the shoulder. The ground shadow stays put, so the gap beneath
        // the bat widens.
        const float tipY = stride ? 228.0f : 196.0f, edgeY = stride ? 128.0f : 96.0f;
        const Vector2 shoulder{m + side * 40, 138 + lift};
        const UI::IconShape membrane = C::Polygon({shoulder + Vector2{0, 22},
                                                   {m + side * 114, tipY},
                                                   {m + side * 110, edgeY},
                                                   {m + side * 92, edgeY - 8},
                                                   {m + side * 66, edgeY + 4},
                                                   shoulder + Vector2{0, -30}},
                                                  4);
        UI::IconShape wing = membrane;
        // Bites two round scallops out of the trailing edge. Each circle's top is at edgeY + 3,
        // and the ink fingers drawn next end at 92 and 66, on the points beside the scallops, so
        // these offsets belong together.
        for (const float x : {105.0f, 79.0f}) wing = C::Cut(wing, C::Circle({m + side * x, edgeY - 10}, 13));
        Part(c, wing, edgeY - 10, tipY, SkinBottom, Shade);
        for (const float x : {92.0f, 66.0f}) c.Fill(C::Capsule(shoulder, {m + side * x, edgeY + 2}, 2.5f), Ink);
        Part(c, C::Capsule({m + side * 22, 60 + lift}, {m + side * 26, 40 + lift * 0.5f}, 8), 30, 70);
        const Vector2 ear{m + side * 38, 178 + lift};
        Part(c,
             C::Polygon({ear + Vector2{-side * 24, 0}, ear + Vector2{side * 10, 56}, ear + Vector2{side * 20, -4}}, 4),
             ear.y, ear.y + 56);
        c.Fill(C::Polygon({ear + Vector2{-side * 10, 8}, ear + Vector2{side * 8, 40}, ear + Vector2{side * 11, 6}}, 1),
               Tongue);
    }
    const UI::IconShape body = Ellipse({m, 124 + lift}, {64, 62});
    Body(c, body, 62 + lift, 186 + lift);
    c.Fill(Ellipse({m, 104 + lift}, {38, 28}), Belly);
    for (int k = -2; k <= 2; ++k)
        c.Fill(C::Polygon({{m + static_cast<float>(k) * 16 - 7, 182 + lift},
                           {m + static_cast<float>(k) * 16, 194 + lift},
                           {m + static_cast<float>(k) * 16 + 7, 182 + lift}},
                          1),
               Shade);
    Eyes(c, 136 + lift, 24, 17, {0.2f, -0.2f}, 0);
    c.Fill(C::Circle({m - 48, 116 + lift}, 9), Cheek);
    c.Fill(C::Circle({m + 48, 116 + lift}, 9), Cheek);
    const UI::IconShape smile = C::Cut(C::Circle({m, 110 + lift}, 14), C::Circle({m, 120 + lift}, 15));
    c.Fill(UI::IconCanvas::Grow(smile, 2), Ink);
    c.Fill(smile, Mouth);
    for (const float x : {-7.0f, 7.0f})
        c.Fill(C::Polygon({{m + x - 4, 100 + lift}, {m + x + 4, 100 + lift}, {m + x, 90 + lift}}, 1), EyeWhite);
}

// The two poses of one figure. Stride stays empty when the standing picture was shipped, so code
// that shows it must accept an empty sprite.
struct Cut {
    Platform::Canvas::SpriteRef Standing;
    Platform::Canvas::SpriteRef Stride;
};

// Everything made for one UI kit generation. The two painted flags are separate because the atlas
// and the bat are loaded separately, and one may ship while the other is painted.
struct ArtCache {
    uint64_t generation = 0;
    std::shared_ptr<Platform::Render::Texture2D> atlas;
    std::shared_ptr<Platform::Render::Texture2D> stride;
    bool painted = false;
    std::array<Cut, KindCount> cuts;
    // The winged trial monster, painted with its stride when its picture does not ship.
    Cut bat;
    bool batPainted = false;
    // Authored whole pictures by path; a missing one is remembered so it is asked for once.
    std::unordered_map<std::string, Platform::Canvas::SpriteRef> pictures;
};

ArtCache& Cache() {
    static ArtCache cache;
    // Old textures and sprites are dropped together, before anything new is made. A sprite a
    // caller kept from an earlier generation no longer matches an entry, so StrideOf gives nothing
    // for it and Painted says false.
    if (cache.generation != UI::UiKit::Generation()) {
        cache = {};
        cache.generation = UI::UiKit::Generation();
    }
    return cache;
}

// PaintAtlas does not clear, so this must. The clear colour is white at zero alpha, which keeps
// dark colour from bleeding into soft edges when the texture is filtered.
void Paint(C& canvas, bool stride) {
    canvas.ClearTo(Color{1, 1, 1, 0});
    MonsterArt::PaintAtlas(canvas, stride);
}

// Cuts the kind's pictures on first use; an undefined kind draws as a common one.
const Cut& CutFor(EnemyKind kind) {
    if (!Core::Battle::IsDefined(kind)) kind = EnemyKind::Normal;
    ArtCache& cache = Cache();
    if (!cache.atlas) {
        const int32_t size = MonsterArt::AtlasSize;
        cache.atlas =
            UI::KitTextures::Texture(MonsterArt::AtlasResource, size, size, [](C& canvas) { Paint(canvas, false); });
        cache.painted = UI::KitTextures::Painted(MonsterArt::AtlasResource) != nullptr;
        // A painted stride is made only to go with a painted standing pose. Beside shipped art it
        // would show a different drawing on every other step.
        if (cache.painted)
            cache.stride = UI::KitTextures::CodeOnly(MonsterArt::StrideAtlasName, size, size,
                                                     [](C& canvas) { Paint(canvas, true); });
    }
    Cut& cut = cache.cuts[static_cast<size_t>(kind)];
    // Each kind gets its own sprite even where several share a quarter. If no atlas came back the
    // entry stays empty, and the next call tries again.
    if (!cut.Standing && cache.atlas) {
        const std::string name = std::string("Enemy_") + Core::Battle::ToString(kind);
        const auto& atlas = *cache.atlas;
        // The cut uses the texture's real size, not AtlasSize, so a shipped atlas at another
        // resolution still divides properly. A 1024 by 1024 one gives the fox the rectangle
        // starting at 512, 512, with sides of 512.
        cut.Standing = Platform::Render::CreateSprite(
            atlas, MonsterArt::Quarter(kind, static_cast<float>(atlas.Width()), static_cast<float>(atlas.Height())),
            {0.5f, 0.5f}, 100.0f, {}, name);
        if (cache.stride) {
            const float w = static_cast<float>(cache.stride->Width()), h = static_cast<float>(cache.stride->Height());
            cut.Stride = Platform::Render::CreateSprite(*cache.stride, MonsterArt::Quarter(kind, w, h), {0.5f, 0.5f},
                                                        100.0f, {}, name + "_Stride");
        }
    }
    return cut;
}

const Cut& Bat() {
    ArtCache& cache = Cache();
    if (cache.bat.Standing) return cache.bat;
    const std::string path = "Enemies/" + std::string(MonsterArt::TrialMonsterName(EnemyKind::Flying));
    // One quarter of the atlas, which equals Cell, so PaintBat's coordinates fit the whole canvas
    // and no cell has to be set.
    const int32_t size = MonsterArt::AtlasSize / 2;
    const auto paint = [](bool stride) {
        // The inner lambda copies `stride`, as it outlives the call that made it.
        return [stride](C& canvas) {
            canvas.ClearTo(Color{1, 1, 1, 0});
            PaintBat(canvas, stride);
        };
    };
    const auto standing = UI::KitTextures::Texture(path, size, size, paint(false));
    const auto whole = [](const Platform::Render::Texture2D& texture, std::string name) {
        return Platform::Render::CreateSprite(
            texture, {0, 0, static_cast<float>(texture.Width()), static_cast<float>(texture.Height())}, {0.5f, 0.5f},
            100.0f, {}, std::move(name));
    };
    cache.bat.Standing = whole(*standing, std::string(MonsterArt::TrialMonsterName(EnemyKind::Flying)));
    cache.batPainted = UI::KitTextures::Painted(path) != nullptr;
    if (cache.batPainted)
        cache.bat.Stride =
            whole(*UI::KitTextures::CodeOnly("TrialDuskBat_Stride", size, size, paint(true)), "TrialDuskBat_Stride");
    return cache.bat;
}

// An authored picture, whole, named after its file; none when it does not ship.
Platform::Canvas::SpriteRef Picture(const std::string& path) {
    ArtCache& cache = Cache();
    if (auto found = cache.pictures.find(path); found != cache.pictures.end()) return found->second;
    Platform::Canvas::SpriteRef sprite;
    if (Platform::Render::IGraphicsDevice* device = UI::UiKit::Host().Device)
        if (auto texture = device->LoadTexture(Platform::AssetDatabase::Default(), path)) {
            const size_t slash = path.rfind('/');
            sprite = Platform::Render::CreateSprite(
                *texture, {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())},
                {0.5f, 0.5f}, 100.0f, {}, slash == std::string::npos ? path : path.substr(slash + 1));
        }
    // An empty sprite is stored as well, whether the file was missing or there was no device, and
    // the path is not tried again until the generation changes.
    cache.pictures.emplace(path, sprite);
    return sprite;
}

} // namespace

// Battle figures and trial monsters are grouped differently. Elite is a beetle here but a bat in
// TrialMonsterName, and Tank is an imp here but a beetle there, so a new kind should be considered
// in both switches.
MonsterArt::Figure MonsterArt::FigureOf(EnemyKind kind) {
    switch (kind) {
    case EnemyKind::Fast:
    case EnemyKind::Lightning: return Figure::Fox;
    case EnemyKind::Armored:
    case EnemyKind::Shield:
    case EnemyKind::Elite: return Figure::Beetle;
    case EnemyKind::Boss: return Figure::Boss;
    default: return Figure::Imp;
    }
}

// Works in the caller's units with y upward: imp top left, fox top right, beetle bottom left, boss
// bottom right. For 512 by 512 the boss gets {256, 0, 256, 256}. Moving a figure here moves it in
// painting and cutting alike, but a shipped atlas must have the same layout.
Platform::Rect MonsterArt::Quarter(EnemyKind kind, float width, float height) {
    const float w = width / 2, h = height / 2;
    switch (FigureOf(kind)) {
    case Figure::Fox: return {w, h, w, h};
    case Figure::Beetle: return {0, 0, w, h};
    case Figure::Boss: return {w, 0, w, h};
    default: return {0, h, w, h};
    }
}

Platform::Canvas::SpriteRef MonsterArt::Standing(EnemyKind kind) {
    // This sprite is not among the cuts, so StrideOf finds no stride for it and Painted reports
    // false, even when the atlas itself was painted.
    if (kind == EnemyKind::Normal)
        if (auto own = Picture(std::string(NormalPicture))) return own;
    return CutFor(kind).Standing;
}

std::string_view MonsterArt::TrialMonsterName(EnemyKind kind) {
    switch (kind) {
    case EnemyKind::Fast:
    case EnemyKind::Lightning:
    case EnemyKind::Sprinter: return "TrialEmberFox";
    case EnemyKind::Armored:
    case EnemyKind::Tank:
    case EnemyKind::Shield:
    case EnemyKind::Resistant: return "TrialCrystalBeetle";
    case EnemyKind::Elite:
    case EnemyKind::Flying:
    case EnemyKind::Summoned: return "TrialDuskBat";
    default: return "TrialDewImp";
    }
}

Platform::Canvas::SpriteRef MonsterArt::TrialMonster(EnemyKind kind) {
    // The one trial monster with no figure of its own in the atlas is painted whole.
    if (TrialMonsterName(kind) == TrialMonsterName(EnemyKind::Flying)) return Bat().Standing;
    if (auto own = Picture("Enemies/" + std::string(TrialMonsterName(kind)))) return own;
    // Falls back to the battle figure, which may be another animal: Sprinter asks for the fox
    // picture but gets the imp when it is absent.
    return Standing(kind);
}

Platform::Canvas::SpriteRef MonsterArt::TrialPortrait(const Core::Battle::EnemyDefinition& enemy) {
    // A boss whose own sprite is not found goes on to TrialMonster, where its kind has no case and
    // takes the default name.
    if (enemy.IsBoss())
        if (auto own = Visuals::BallSprites::Find(enemy.StandingSprite())) return own;
    return TrialMonster(enemy.Kind());
}

Platform::Canvas::SpriteRef MonsterArt::Stride(EnemyKind kind) { return CutFor(kind).Stride; }

Platform::Canvas::SpriteRef MonsterArt::StrideOf(const Platform::Canvas::SpriteRef& standing) {
    // Entries not cut yet hold empty sprites, so an empty argument would match the first of them.
    // The search makes nothing new; it only knows sprites already handed out in this generation.
    if (!standing) return nullptr;
    const ArtCache& cache = Cache();
    if (cache.bat.Standing == standing) return cache.bat.Stride;
    for (const Cut& cut : cache.cuts)
        if (cut.Standing == standing) return cut.Stride;
    return nullptr;
}

bool MonsterArt::Painted(const Platform::Canvas::SpriteRef& sprite) {
    if (!sprite) return false;
    const ArtCache& cache = Cache();
    // Tested before the atlas flag, since the bat can be painted while the atlas was shipped. The
    // empty check above also keeps an unset Stride from counting as a match.
    if (cache.batPainted && (cache.bat.Standing == sprite || cache.bat.Stride == sprite)) return true;
    if (!cache.painted) return false;
    for (const Cut& cut : cache.cuts)
        if (cut.Standing == sprite || cut.Stride == sprite) return true;
    return false;
}

void MonsterArt::PaintAtlas(UI::IconCanvas& canvas, bool stride) {
    const float w = static_cast<float>(canvas.Width()) / 2, h = static_cast<float>(canvas.Height()) / 2;
    // One kind stands for each figure, and FigureOf must map these four to four different
    // quarters, or one painting would land on another and leave a quarter blank.
    const std::array<std::pair<EnemyKind, void (*)(C&, bool)>, 4> figures{{{EnemyKind::Normal, PaintImp},
                                                                           {EnemyKind::Fast, PaintFox},
                                                                           {EnemyKind::Armored, PaintBeetle},
                                                                           {EnemyKind::Boss, PaintBoss}}};
    for (const auto& [kind, paint] : figures) {
        const Platform::Rect cell = Quarter(kind, 2 * w, 2 * h);
        canvas.SetCell(cell);
        paint(canvas, stride);
    }
    // Gives the canvas back its full area, so later drawing is not confined to the boss's quarter.
    canvas.SetCell({0, 0, static_cast<float>(canvas.Width()), static_cast<float>(canvas.Height())});
}

} // namespace Pelloran::Screens::Battle
