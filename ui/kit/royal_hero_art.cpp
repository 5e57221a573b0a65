/*
 * Paints seven kinds of ornament with one component, all from vector shapes tinted by an accent
 * colour. Add creates the node and stores the part, accent and role; Draw then branches on the
 * part and hands over either a centre and radius or the whole box. Shapes are laid down back to
 * front, usually shadow, body, gilt and highlight, so the order of calls within a painter is part
 * of the picture. Sizes are mostly fractions of the box, with floors on some thin lines to keep
 * them visible when small.
 */
#include "ui/kit/royal_hero_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/base/numbers.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::UI {

using Platform::Color;
using Platform::Vector2;

namespace {

constexpr float Tau = 2 * Platform::Numbers::Pi;
// PartName indexes this by the part's number, so the entries must keep the enum's order, and a new
// part needs both a name here and a higher clamp limit there.
constexpr std::array<std::string_view, 7> Names = {"Dial", "Rule", "Level", "Crest", "Role", "Shard", "Track"};

// Blends alpha along with the colours: t = 0 gives a, t = 1 gives b. t isn't clamped, so callers
// keep it between the two.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace

std::string_view RoyalHeroArt::PartName(Part part) {
    // A value out of range is clamped to the nearest end, so the index stays inside the table; 9
    // would give "Track".
    return Names[static_cast<size_t>(std::clamp(static_cast<int32_t>(part), 0, 6))];
}

RoyalHeroArt& RoyalHeroArt::Add(Platform::Canvas::Node& parent, Part part, Vector2 anchorMin, Vector2 anchorMax,
                                Color accent, Core::Units::UnitRole role) {
    Platform::Canvas::Node& rect = UiFactory::Rect("Royal" + std::string(PartName(part)), parent, anchorMin, anchorMax);
    RoyalHeroArt& art = rect.AddComponent<RoyalHeroArt>();
    art.part_ = part;
    art.accent_ = accent;
    art.role_ = role;
    // The fields are filled in after the component exists, so the redraw is requested once all
    // three are set.
    art.SetVerticesDirty();
    return art;
}

void RoyalHeroArt::Draw(const Platform::Rect& rect) {
    const Vector2 c{rect.x + rect.width / 2, rect.y + rect.height / 2};
    // Round parts use half the shorter side and so stay centred and undistorted in an oblong box.
    const float r = std::min(rect.width, rect.height) / 2;
    switch (part_) {
    case Part::Dial: DrawDial(c, r); break;
    case Part::Rule: DrawRule(rect); break;
    case Part::Level: DrawLevel(rect); break;
    case Part::Crest: DrawCrest(c, r); break;
    case Part::Role:
        // A wide box is a plate with the roundel at its left end, leaving the rest for the role's name.
        if (rect.width > rect.height * 1.6f) {
            // These are half sizes. In a box 200 by 50, h is 25 and the roundel at rect.x + h
            // covers the first 50 units, leaving 150 for the name. A box 75 by 50 has a ratio of
            // 1.5, below 1.6, and shows the roundel alone.
            const float w = rect.width / 2, h = rect.height / 2, cut = h * 0.7f;
            Plate(c + Vector2{0, -h * 0.08f}, w, h, cut, Fade(ShadowInk, 0.2f), Fade(ShadowInk, 0.45f), 0);
            Plate(c, w * 0.98f, h * 0.9f, cut, Mix(accent_, Color::Black(), 0.38f), Mix(accent_, Color::Black(), 0.62f),
                  0);
            // Same outline as the enamel just painted, now as a rim. The 1.5 floor takes over once
            // h is below 18.75.
            Plate(c, w * 0.98f, h * 0.9f, cut, Light, Gold, std::max(1.5f, h * 0.08f));
            DrawRole({rect.x + h, c.y}, h);
        } else {
            DrawRole(c, r);
        }
        break;
    case Part::Shard: DrawShard(c, r); break;
    case Part::Track: DrawTrack(rect); break;
    }
}

// A gilt dial: a shaded face, an outer ring with 36 ticks, an inner ring and a needle to the upper right.
void RoyalHeroArt::DrawDial(Vector2 c, float r) {
    Glow(c + Vector2{0, -r * 0.05f}, r, Fade(ShadowInk, 0.5f), Fade(ShadowInk, 0));
    Glow(c, r * 0.9f, Mix(accent_, Color::White(), 0.25f), Mix(accent_, Color::Black(), 0.35f));
    Ring(c, r * 0.88f, r * 0.07f, Gold, 72);
    Ring(c, r * 0.93f, r * 0.015f, Light, 72);
    // Every third tick is longer and thicker, which makes 12 major ones 30 degrees apart. All
    // ticks end at 0.8r, so the difference in length points inward.
    for (int32_t k = 0; k < 36; ++k) {
        const Vector2 a = Axis(Tau * static_cast<float>(k) / 36);
        Line(c + a * (r * (k % 3 == 0 ? 0.66f : 0.72f)), c + a * (r * 0.8f), r * (k % 3 == 0 ? 0.03f : 0.014f),
             Fade(Light, 0.85f));
    }
    Ring(c, r * 0.42f, r * 0.03f, Fade(Gold, 0.9f), 48);
    // The needle stands at 0.9 radians, about 52 degrees. The gem after it covers its root.
    Line(c, c + Axis(0.9f) * (r * 0.7f), r * 0.05f, Gold);
    Gem(c, r * 0.14f, accent_);
}

// A horizontal rule: a gilt line fading at both ends, a diamond in the middle and a dot either side.
void RoyalHeroArt::DrawRule(const Platform::Rect& rect) {
    const float y = rect.y + rect.height / 2, h = std::clamp(rect.height * 0.12f, 1.0f, 3.0f);
    const float x0 = rect.x, x1 = rect.x + rect.width, mid = (x0 + x1) / 2;
    const Vector2 a{x0, y}, b{mid, y}, e{x1, y};
    // Six vertices make two quads that share the middle pair, v2 and v3. Gold is opaque there and
    // transparent at the outer pairs, so interpolation alone makes the fade.
    const uint32_t v0 = Vertex(a + Vector2{0, h}, Fade(Gold, 0)), v1 = Vertex(a - Vector2{0, h}, Fade(Gold, 0));
    const uint32_t v2 = Vertex(b + Vector2{0, h}, Gold), v3 = Vertex(b - Vector2{0, h}, Gold);
    const uint32_t v4 = Vertex(e + Vector2{0, h}, Fade(Gold, 0)), v5 = Vertex(e - Vector2{0, h}, Fade(Gold, 0));
    Triangle(v0, v2, v3);
    Triangle(v0, v3, v1);
    Triangle(v2, v4, v5);
    Triangle(v2, v5, v3);
    // The tighter of the two limits wins: a box 300 by 40 gives min(18, 15) = 15, which puts the
    // dots 36 units from the middle.
    const float d = std::min(rect.height * 0.45f, rect.width * 0.05f);
    Gem(b, d, accent_);
    for (const float side : {-1.0f, 1.0f}) Glow(b + Vector2{side * d * 2.4f, 0}, d * 0.32f, Light, Fade(Gold, 0.6f));
}

// A level plaque: a shadowed enamel banner with gilt edges and a light top line.
void RoyalHeroArt::DrawLevel(const Platform::Rect& rect) {
    const Vector2 c{rect.x + rect.width / 2, rect.y + rect.height / 2};
    // The corner cut follows the shorter half side, so a long banner gets the same corners as a
    // short one of equal height.
    const float w = rect.width / 2, h = rect.height / 2, cut = std::min(w, h) * 0.6f;
    Plate(c + Vector2{0, -h * 0.08f}, w, h, cut, Fade(ShadowInk, 0.2f), Fade(ShadowInk, 0.45f), 0);
    Plate(c, w * 0.97f, h * 0.92f, cut, Mix(accent_, Color::White(), 0.2f), Mix(accent_, Color::Black(), 0.3f), 0);
    Plate(c, w * 0.97f, h * 0.92f, cut, Light, Gold, std::max(1.5f, h * 0.1f));
    // Sits at 0.62h, under the upper edge at 0.92h, and spans only the middle 60% so it stays
    // clear of the cut corners.
    Line(c + Vector2{-w * 0.6f, h * 0.62f}, c + Vector2{w * 0.6f, h * 0.62f}, std::max(1.0f, h * 0.05f),
         Fade(Color::White(), 0.5f));
}

// A crest: a pointed shield in the accent with a gilt rim, a chevron and a gem.
void RoyalHeroArt::DrawCrest(Vector2 c, float r) {
    // Six points scaled by s about c: a shallow peak, a straight body and a tip. Points shared by
    // neighbouring triangles get the same colour in both, the half blend at the lower shoulders
    // included, so no seam shows in the gradient.
    const auto shield = [&](float s, Color top, Color bottom) {
        const Vector2 tl = c + Vector2{-0.72f, 0.8f} * (r * s), tr = c + Vector2{0.72f, 0.8f} * (r * s);
        const Vector2 ml = c + Vector2{-0.72f, -0.1f} * (r * s), mr = c + Vector2{0.72f, -0.1f} * (r * s);
        const Vector2 tip = c + Vector2{0, -0.95f} * (r * s), top0 = c + Vector2{0, 0.92f} * (r * s);
        Tri(tl, top0, tr, top, top, top);
        Tri(tl, tr, mr, top, top, Mix(top, bottom, 0.5f));
        Tri(tl, mr, ml, top, Mix(top, bottom, 0.5f), Mix(top, bottom, 0.5f));
        Tri(ml, mr, tip, Mix(top, bottom, 0.5f), Mix(top, bottom, 0.5f), bottom);
    };
    shield(1.04f, Fade(ShadowInk, 0.45f), Fade(ShadowInk, 0.2f));
    // The gilt is a full shield, and the smaller accent shield covers all but its border, about
    // 0.09r wide at the sides (0.72r * 0.12).
    shield(0.98f, Light, Gold);
    shield(0.86f, Mix(accent_, Color::White(), 0.22f), Mix(accent_, Color::Black(), 0.35f));
    // The two strokes meet at 0.28r below the centre, forming a V under the gem.
    Line(c + Vector2{-r * 0.5f, r * 0.1f}, c + Vector2{0, -r * 0.28f}, r * 0.09f, Fade(Gold, 0.95f));
    Line(c + Vector2{0, -r * 0.28f}, c + Vector2{r * 0.5f, r * 0.1f}, r * 0.09f, Fade(Gold, 0.95f));
    Gem(c + Vector2{0, r * 0.38f}, r * 0.2f, Mix(accent_, Color::White(), 0.35f));
}

// The role's emblem on a gilt roundel: attack a blade, support a cross, control a spiral of rings,
// summon a star, defence a shield, automatic a jewel.
void RoyalHeroArt::DrawRole(Vector2 c, float r) {
    Glow(c + Vector2{0, -r * 0.06f}, r, Fade(ShadowInk, 0.5f), Fade(ShadowInk, 0));
    Glow(c, r * 0.86f, Mix(accent_, Color::White(), 0.2f), Mix(accent_, Color::Black(), 0.4f));
    Ring(c, r * 0.84f, r * 0.09f, Gold, 56);
    Ring(c, r * 0.9f, r * 0.02f, Light, 56);
    const Color ink = Light;
    // The emblem is painted over the finished roundel. A role without a case of its own gets the
    // jewel from default.
    switch (role_) {
    case Core::Units::UnitRole::Attack:
        Tri(c + Vector2{-r * 0.1f, -r * 0.25f}, c + Vector2{r * 0.1f, -r * 0.25f}, c + Vector2{0, r * 0.6f}, ink, ink,
            Color::White());
        // The guard lies over the blade's base at -0.25r, hiding the joint, and the grip continues
        // below it.
        Line(c + Vector2{-r * 0.3f, -r * 0.25f}, c + Vector2{r * 0.3f, -r * 0.25f}, r * 0.09f, Gold);
        Line(c + Vector2{0, -r * 0.28f}, c + Vector2{0, -r * 0.55f}, r * 0.08f, Gold);
        break;
    case Core::Units::UnitRole::Support:
        Line(c + Vector2{0, -r * 0.45f}, c + Vector2{0, r * 0.45f}, r * 0.2f, ink);
        Line(c + Vector2{-r * 0.45f, 0}, c + Vector2{r * 0.45f, 0}, r * 0.2f, ink);
        break;
    case Core::Units::UnitRole::Control:
        // The radii are 0.16r, 0.31r and 0.46r, with opacity falling from 1 to 0.8 and 0.6.
        for (int32_t k = 0; k < 3; ++k)
            Ring(c, r * (0.16f + 0.15f * static_cast<float>(k)), r * 0.06f, Fade(ink, 1 - 0.2f * k), 40);
        break;
    case Core::Units::UnitRole::Summon:
        Star(c, r * 0.58f, ink);
        // The smaller gold star must follow the larger one, or it would be hidden.
        Star(c, r * 0.32f, Gold);
        break;
    case Core::Units::UnitRole::Defense:
        Plate(c + Vector2{0, r * 0.08f}, r * 0.36f, r * 0.4f, r * 0.28f, ink, Fade(ink, 0.8f), 0);
        // Repeats the plate's exact measures with a width of 0.07r, which edges the fill.
        Plate(c + Vector2{0, r * 0.08f}, r * 0.36f, r * 0.4f, r * 0.28f, Gold, Gold, r * 0.07f);
        break;
    default: Gem(c, r * 0.42f, Mix(accent_, Color::White(), 0.4f)); break;
    }
}

// A crystal shard: a tall faceted gem with a glow and a glint.
void RoyalHeroArt::DrawShard(Vector2 c, float r) {
    Glow(c, r, Fade(Mix(accent_, Color::White(), 0.3f), 0.55f), Fade(accent_, 0));
    const Vector2 top = c + Vector2{0, r * 0.92f}, bottom = c + Vector2{0, -r * 0.92f};
    const Vector2 left = c + Vector2{-r * 0.42f, r * 0.12f}, right = c + Vector2{r * 0.42f, r * 0.12f};
    const Color lit = Mix(accent_, Color::White(), 0.55f), dark = Mix(accent_, Color::Black(), 0.35f);
    // Four facets meet at c. White at the top and dark towards the bottom right make the light
    // seem to come from the upper left, so swapping colours between facets would break the cut-gem
    // look.
    Tri(left, top, c, lit, Color::White(), accent_);
    Tri(c, top, right, accent_, lit, accent_);
    Tri(left, c, bottom, accent_, accent_, dark);
    Tri(c, right, bottom, accent_, dark, dark);
    // Edge lines keep at least one unit of width, which applies when r is below about 33.
    Line(left, top, std::max(1.0f, r * 0.03f), Fade(Light, 0.8f));
    Line(top, right, std::max(1.0f, r * 0.03f), Fade(Gold, 0.8f));
    Star(c + Vector2{-r * 0.12f, r * 0.4f}, r * 0.22f, Fade(Color::White(), 0.9f));
}

// A progress track: a recessed groove with gilt end caps and five gilt stations.
void RoyalHeroArt::DrawTrack(const Platform::Rect& rect) {
    const float y = rect.y + rect.height / 2, h = std::max(2.0f, rect.height * 0.22f);
    // Both ends are pulled in by h, so the end stations, with a radius of 0.95h, stay within the
    // box.
    const float x0 = rect.x + h, x1 = rect.x + rect.width - h;
    // The shadow is wider than the groove and set lower, so it shows mainly beneath it; the thin
    // light line then marks the upper lip.
    Line({x0, y - h * 0.25f}, {x1, y - h * 0.25f}, h * 1.3f, Fade(ShadowInk, 0.45f));
    Line({x0, y}, {x1, y}, h, Mix(accent_, Color::Black(), 0.45f));
    Line({x0, y + h * 0.3f}, {x1, y + h * 0.3f}, h * 0.2f, Fade(Light, 0.35f));
    // Dividing by 4 puts the first and last of the five stations exactly on the ends. In a box 220
    // by 50, h is 11 and they stand 49.5 units apart, from 11 to 209 past the left edge.
    for (int32_t k = 0; k < 5; ++k) {
        const float x = x0 + (x1 - x0) * static_cast<float>(k) / 4;
        Glow({x, y}, h * 0.95f, Light, Gold);
        Ring({x, y}, h * 0.95f, std::max(1.0f, h * 0.18f), Bronze, 24);
    }
}

} // namespace Pelloran::UI
