#include "ui/kit/star_court_medal.h"

#include <algorithm>
#include <cmath>

#include "platform/base/numbers.h"

namespace Pelloran::UI {

using Platform::Color;
using Platform::Vector2;

namespace {

constexpr float Tau = 2 * Platform::Numbers::Pi;

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Color Lit(Color c, float t) { return Mix(c, Color{1, 1, 1, c.a}, t); }
Color Dim(Color c, float t) { return Mix(c, Color{0, 0, 0, c.a}, t); }

} // namespace

void StarCourtMedal::DrawAs(Cut cut, Color tint, int32_t level) {
    cut_ = cut;
    tint_ = tint;
    level_ = std::clamp(level, 1, MaxLevel);
    SetVerticesDirty();
}

int32_t StarCourtMedal::Rims() const { return std::min(level_ - 1, MaxRims); }
int32_t StarCourtMedal::Sparks() const { return level_ >= 4 ? level_ : 0; }

// A filled disc shaded from the centre colour to the rim colour.
void StarCourtMedal::Disc(Vector2 centre, float radius, Color inner, Color outer) {
    Glow(centre, radius, inner, outer);
}

void StarCourtMedal::Draw(const Platform::Rect& rect) {
    const Vector2 c{rect.x + rect.width / 2, rect.y + rect.height / 2};
    const float r = std::min(rect.width, rect.height) / 2;
    switch (cut_) {
    case Cut::Frame: DrawFrame(rect); return; // a card frame carries no grade
    case Cut::Atlas: DrawAtlas(c, r); break;
    case Cut::Jewel: DrawJewel(c, r); break;
    case Cut::Halo: DrawHalo(c, r); break;
    case Cut::Spark: DrawSpark(c, r); break;
    case Cut::Seal: DrawSeal(c, r); break;
    case Cut::Horizon: DrawHorizon(c, r); break;
    }
    DrawGrade(c, r);
}

// A card: a soft shadow, the enamel plate lit from the top, a gilt inner frame, a light top edge and
// jewel studs at the corners.
void StarCourtMedal::DrawFrame(const Platform::Rect& rect) {
    const Vector2 c{rect.x + rect.width / 2, rect.y + rect.height / 2};
    const float w = rect.width / 2, h = rect.height / 2, m = std::min(w, h);
    const float cut = std::min(18.0f, m * 0.22f), lip = std::clamp(m * 0.05f, 2.0f, 6.0f);
    Plate(c + Vector2{0, -lip * 0.9f}, w, h - lip * 0.4f, cut, Fade(ShadowInk, 0.22f), Fade(ShadowInk, 0.42f), 0);
    Plate(c, w - lip * 0.5f, h - lip * 0.5f, cut, Lit(tint_, 0.16f), Dim(tint_, 0.22f), 0);
    Plate(c, w - lip * 0.5f, h - lip * 0.5f, cut, Gold, Bronze, lip);
    Plate(c, w - lip * 2.1f, h - lip * 2.1f, cut * 0.7f, Fade(Light, 0.85f), Fade(Gold, 0.7f),
          std::max(1.0f, lip * 0.35f));
    Line(c + Vector2{-w + cut, h - lip * 0.9f}, c + Vector2{w - cut, h - lip * 0.9f}, std::max(1.0f, lip * 0.3f),
         Fade(Light, 0.8f));
    const float stud = std::clamp(m * 0.07f, 3.0f, 9.0f);
    for (const Vector2 corner : {Vector2{-1, -1}, Vector2{1, -1}, Vector2{-1, 1}, Vector2{1, 1}})
        Gem(c + Vector2{corner.x * (w - lip * 2.1f), corner.y * (h - lip * 2.1f)}, stud, Lit(tint_, 0.35f));
}

// An astrolabe: a glowing face, a gilt outer ring, a dial of ticks, crossed pointers and a jewel hub.
void StarCourtMedal::DrawAtlas(Vector2 c, float r) {
    Disc(c + Vector2{0, -r * 0.05f}, r * 0.98f, Fade(ShadowInk, 0.5f), Fade(ShadowInk, 0));
    Disc(c, r * 0.86f, Lit(tint_, 0.25f), Dim(tint_, 0.35f));
    Ring(c, r * 0.84f, r * 0.09f, Gold, 64);
    Ring(c, r * 0.88f, r * 0.02f, Light, 64);
    Ring(c, r * 0.58f, r * 0.025f, Fade(Light, 0.7f), 48);
    for (int32_t k = 0; k < 24; ++k) {
        const Vector2 a = Axis(Tau * static_cast<float>(k) / 24);
        const float inner = k % 6 == 0 ? 0.6f : 0.68f;
        Line(c + a * (r * inner), c + a * (r * 0.76f), k % 6 == 0 ? r * 0.035f : r * 0.018f, Fade(Light, 0.85f));
    }
    Line(c + Axis(0.75f) * (r * -0.5f), c + Axis(0.75f) * (r * 0.66f), r * 0.04f, Gold);
    Line(c + Axis(2.3f) * (r * -0.4f), c + Axis(2.3f) * (r * 0.5f), r * 0.03f, Fade(Light, 0.9f));
    Gem(c, r * 0.18f, Lit(tint_, 0.3f));
}

// A cut jewel in a gilt bezel with its own light.
void StarCourtMedal::DrawJewel(Vector2 c, float r) {
    Glow(c, r * 0.98f, Fade(Lit(tint_, 0.3f), 0.55f), Fade(tint_, 0));
    Ring(c, r * 0.74f, r * 0.1f, Gold, 48);
    Ring(c, r * 0.79f, r * 0.025f, Light, 48);
    Disc(c, r * 0.68f, Dim(tint_, 0.15f), Dim(tint_, 0.5f));
    Gem(c, r * 0.56f, tint_);
    Star(c + Vector2{-r * 0.18f, r * 0.26f}, r * 0.2f, Fade(Color::White(), 0.9f));
}

// A halo: a soft light, a broad enamel ring between two fine gilt ones and twelve sparkles.
void StarCourtMedal::DrawHalo(Vector2 c, float r) {
    Glow(c, r, Fade(Lit(tint_, 0.4f), 0.6f), Fade(tint_, 0));
    Ring(c, r * 0.66f, r * 0.16f, Fade(tint_, 0.95f), 64);
    Ring(c, r * 0.74f, r * 0.03f, Gold, 64);
    Ring(c, r * 0.58f, r * 0.03f, Light, 64);
    for (int32_t k = 0; k < 12; ++k)
        Star(c + Axis(Tau * static_cast<float>(k) / 12 + 0.26f) * (r * 0.86f), r * (k % 3 == 0 ? 0.13f : 0.08f),
             Fade(Light, 0.9f));
    Glow(c, r * 0.3f, Fade(Color::White(), 0.5f), Fade(Color::White(), 0));
}

// A spark: a glow, a long four-point star and a small turned one over it.
void StarCourtMedal::DrawSpark(Vector2 c, float r) {
    Glow(c, r * 0.7f, Fade(tint_, 0.6f), Fade(tint_, 0));
    Star(c, r, tint_);
    Star(c, r * 0.62f, Lit(tint_, 0.55f));
    Glow(c, r * 0.22f, Fade(Color::White(), 0.95f), Fade(Color::White(), 0));
}

// A wax seal: a scalloped disc, an inset gilt ring and a star pressed in the middle.
void StarCourtMedal::DrawSeal(Vector2 c, float r) {
    Disc(c + Vector2{0, -r * 0.06f}, r, Fade(ShadowInk, 0.55f), Fade(ShadowInk, 0));
    for (int32_t k = 0; k < 14; ++k)
        Disc(c + Axis(Tau * static_cast<float>(k) / 14) * (r * 0.76f), r * 0.16f, Dim(tint_, 0.15f), Dim(tint_, 0.3f));
    Disc(c, r * 0.8f, Lit(tint_, 0.18f), Dim(tint_, 0.28f));
    Ring(c, r * 0.6f, r * 0.06f, Gold, 48);
    Ring(c, r * 0.64f, r * 0.015f, Fade(Light, 0.8f), 48);
    Disc(c, r * 0.52f, Dim(tint_, 0.1f), Dim(tint_, 0.35f));
    Star(c, r * 0.42f, Gold);
    Star(c, r * 0.3f, Light);
    Glow(c + Vector2{-r * 0.3f, r * 0.34f}, r * 0.26f, Fade(Color::White(), 0.35f), Fade(Color::White(), 0));
}

// A horizon: a rising sun half over a gilt horizon line, rays fanned above it and a band of dusk below.
void StarCourtMedal::DrawHorizon(Vector2 c, float r) {
    const Vector2 base = c + Vector2{0, -r * 0.22f};
    Glow(base, r, Fade(Lit(tint_, 0.45f), 0.5f), Fade(tint_, 0));
    for (int32_t k = 0; k < 9; ++k) {
        const Vector2 a = Axis(Platform::Numbers::Pi * (0.1f + 0.8f * static_cast<float>(k) / 8));
        Line(base + a * (r * 0.52f), base + a * (r * (k % 2 == 0 ? 0.95f : 0.78f)), r * 0.05f, Fade(Gold, 0.9f));
    }
    const int32_t steps = 24;
    for (int32_t k = 0; k < steps; ++k) {
        const Vector2 a = Axis(Platform::Numbers::Pi * static_cast<float>(k) / steps);
        const Vector2 b = Axis(Platform::Numbers::Pi * static_cast<float>(k + 1) / steps);
        Tri(base, base + a * (r * 0.46f), base + b * (r * 0.46f), Light, Lit(tint_, 0.5f), Lit(tint_, 0.5f));
    }
    Plate(base + Vector2{0, -r * 0.2f}, r * 0.86f, r * 0.2f, r * 0.12f, Dim(tint_, 0.2f), Dim(tint_, 0.55f), 0);
    Line(base + Vector2{-r * 0.9f, 0}, base + Vector2{r * 0.9f, 0}, r * 0.05f, Gold);
    Line(base + Vector2{-r * 0.6f, -r * 0.14f}, base + Vector2{r * 0.6f, -r * 0.14f}, r * 0.02f, Fade(Light, 0.6f));
}

// The grade: gilt rims outside the medal and, from level 4, a crown of sparks.
void StarCourtMedal::DrawGrade(Vector2 c, float r) {
    for (int32_t rim = 0; rim < Rims(); ++rim)
        Ring(c, r * (0.9f + 0.045f * static_cast<float>(rim)), std::max(1.0f, r * 0.022f),
             Fade(rim % 2 == 0 ? Gold : Light, 0.9f), 64);
    const int32_t sparks = Sparks();
    for (int32_t k = 0; k < sparks; ++k) {
        const float a = Platform::Numbers::Pi / 2 + (static_cast<float>(k) - (sparks - 1) / 2.0f) * 0.42f;
        Star(c + Axis(a) * (r * 1.0f), r * 0.12f, Light);
    }
}

} // namespace Pelloran::UI
