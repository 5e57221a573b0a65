/*
 * Draws one route tile from its port bits and its powered, marked and collector flags, and
 * animates its pulse and quarter turn. Bind stores the flags and asks for a redraw; Update moves
 * the pulse and rotation on the unscaled clock; Draw turns the stored state into shapes, later
 * ones over earlier ones. Spin and Update must read the same clock, since the turn is measured
 * from the time Spin stored.
 */
#include "ui/kit/wish_tile_graphic.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "ui/kit/star_court_art.h"

namespace Pelloran::UI {

using Platform::Color;
using Platform::Vector2;

namespace {

constexpr Color Amber = Color::FromBytes(255, 194, 88, 255);
constexpr Color TileInk = Color::FromBytes(6, 32, 40, 255);
constexpr Color LitTop = Color::FromBytes(21, 118, 112, 255);
constexpr Color DimTop = Color::FromBytes(47, 78, 80, 255);

struct Side {
    int32_t bit;
    Vector2 direction;
};
// Directions have y pointing up. A mask of 5, for example, opens the up and down sides.
constexpr Side Sides[4] = {{WishTileGraphic::Up, {0, 1}},
                           {WishTileGraphic::Right, {1, 0}},
                           {WishTileGraphic::Down, {0, -1}},
                           {WishTileGraphic::Left, {-1, 0}}};

} // namespace

void WishTileGraphic::Awake() {
    SetRaycastTarget(false);
    ReceiveUpdates(true, false);
}

double WishTileGraphic::Now() const { return GetScene().GetEngine().UnscaledTimeAsDouble(); }

void WishTileGraphic::Bind(int32_t ports, bool powered, bool marked, bool collector) {
    if (!powered)
        beam_ = 0;
    else if (!active_)
        beam_ = 1;
    mask_ = ports;
    active_ = powered;
    guide_ = marked;
    premium_ = collector;
    SetVerticesDirty();
}

void WishTileGraphic::Spin() {
    spun_ = Now();
    // The tile is turned back at once, so it doesn't show its new orientation before the first
    // Update.
    Transform().SetRotation(90);
}

void WishTileGraphic::Preview(int32_t index) { sample_ = index; }

float WishTileGraphic::PulseAt(double phase) {
    // Using floor also wraps negative phases, so -1 becomes 3. The pulse peaks at 0.54 and is gone
    // about 0.58 away from it; the rest of the cycle is dark.
    const double b = phase - 4 * std::floor(phase / 4);
    return std::clamp(1.0f - 1.73f * static_cast<float>(std::abs(b - 0.54)), 0.0f, 1.0f);
}

void WishTileGraphic::Update(float) {
    const double t = Now();
    if (sample_ >= 0) {
        // Each next lamp peaks 1 / 2.4, about 0.42 seconds, after the one before it, so the light
        // runs along the strip. A preview takes precedence over the collector pulse.
        beam_ = PulseAt(2.4 * t - sample_);
        SetVerticesDirty();
    } else if (active_ && premium_) {
        beam_ = PulseAt(1.6 * t + 0.317 * GetNode().SiblingIndex());
        SetVerticesDirty();
    }
    if (spun_ >= 0) {
        const float p = std::clamp(1.0f - static_cast<float>(t - spun_) / TurnSeconds, 0.0f, 1.0f);
        // The square makes the turn fast at first and gentle at the end: halfway through the time,
        // p is 0.5 and the angle 22.5 degrees.
        Transform().SetRotation(90 * p * p);
        if (p <= 0) spun_ = -1;
    }
}

void WishTileGraphic::Draw(const Platform::Rect& rect) {
    const float u = rect.width / 2;
    const Vector2 c{rect.x + rect.width / 2, rect.y + rect.height / 2};
    const Color accent = premium_ ? Amber : StarCourtArt::Aqua;

    Plate(c, 0.98f * u, 0.98f * u, 0.165f * u, active_ ? LitTop : DimTop, TileInk, 0);
    if (guide_)
        Plate(c, 0.942f * u, 0.942f * u, 0.15f * u, Light, Gold, 0.075f * u);
    else
        Plate(c, 0.942f * u, 0.942f * u, 0.15f * u, Fade(Gold, 0.69f), Fade(Bronze, 0.8f), 0.018f * u);
    Ring(c, 0.76f * u, 0.018f * u, Fade(Gold, 0.39f), 40);
    Ring(c, 0.707f * u, 0.008f * u, Fade(Gold, 0.52f), 40);
    if (guide_) Glow(c, u, Fade(Gold, 0.75f), Fade(Gold, 0));

    for (const Side& side : Sides) {
        const Vector2 d = side.direction;
        if ((mask_ & side.bit) == 0) {
            Star(c + 0.608f * u * d, 0.073f * u, Fade(Gold, 0.76f));
            continue;
        }
        // The route runs to the tile's edge in narrowing layers, so the wider ones below stay
        // visible as rims.
        const Vector2 e = c + u * d;
        Line(c, e, 0.222f * u, Bronze);
        Line(c, e, 0.18f * u, Gold);
        Line(c, e, 0.127f * u, active_ ? accent : TileInk);
        if (active_) Line(c, e, 0.047f * u, Light);
        const Vector2 across = Vector2{-d.y, d.x} * (0.142f * u);
        Gem(c + 0.8f * u * d - across, 0.062f * u, Gold);
        Gem(c + 0.8f * u * d + across, 0.062f * u, Gold);
    }

    Glow(c, 0.292f * u, active_ ? accent : StarCourtArt::Jade, TileInk);
    Ring(c, 0.26f * u, 0.052f * u, Gold, 24);
    if (!active_) {
        Gem(c, 0.152f * u, guide_ ? Light : StarCourtArt::Jade);
        return;
    }
    Glow(c, 0.53f * u, Fade(accent, 0.65f), Fade(accent, 0));
    if (premium_) {
        const auto t = static_cast<float>(Now());
        // Three motes sit 2.0944 radians, a third of a circle, apart and turn at 1.5 radians a
        // second. The pulse pushes them from 0.47 to 0.63 of the half width and enlarges them.
        for (int32_t k = 0; k < 3; ++k)
            Star(c + Axis(static_cast<float>(k) * 2.0944f + 1.5f * t) * ((0.47f + 0.16f * beam_) * u),
                 (0.031f + 0.043f * beam_) * u, Light);
    }
    // An ordinary powered tile keeps a steady centre star, even though Bind set its beam_ to 1.
    const bool pulsing = sample_ >= 0 || premium_;
    Star(c, (0.227f + (pulsing ? 0.19f * beam_ : 0)) * u, Color::White());
}

} // namespace Pelloran::UI
