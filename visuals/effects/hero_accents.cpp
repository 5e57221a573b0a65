/*
 * Draws short bursts of particles, rings and filaments for hero accents, outfit engravings, shot
 * trails and star-fate lights. Calls reach the component that Of attaches to a layer's node,
 * directly or through the stateless shot hooks. An accent looks up its table row, passes the cue
 * and window limits, then draws the hero's own figure or, failing that, a motif shaped by the
 * row's variant. Star fates keep one channel per side and slot, whose memory decides whether a
 * call is dropped, joined to the running light or played anew. Accents, star fates and shots share
 * one engraving cooldown.
 */
#include "visuals/effects/hero_accents.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/service/game_audio_service.h"
#include "core/units/hero_ids.h"
#include "platform/base/numbers.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "visuals/balls/sky_style.h"
#include "visuals/effects/combat_cadence.h"
#include "visuals/effects/hero_visual_traits.h"

namespace Pelloran::Visuals {

namespace HeroIds = Core::Units::HeroIds;
using Audio::GameSfx;
using Core::Units::UnitDefinition;
using Platform::Color;
using Platform::Vector2;
using namespace Platform::Canvas;

namespace {

using Platform::Numbers::Pi;
// Particles take their angle in degrees while the trigonometry here works in radians.
constexpr float Degrees = 180.0f / Pi;
constexpr Vector2 Up{0, 1};
constexpr Vector2 Right{1, 0};

// The cue is not stored, because Signature derives it from the row's position in the table.
struct SignatureRow {
    std::string_view Id;
    Motif Figure;
    int32_t Variant;
};

// In the order of the accent cues, which follow the ids alphabetically.
constexpr SignatureRow Signatures[] = {
    {HeroIds::Ascender, Motif::Comet, 0},     {HeroIds::Bloom, Motif::Orbit, 0},
    {HeroIds::Breaker, Motif::Shatter, 0},    {HeroIds::Chaos, Motif::Fork, 3},
    {HeroIds::Chorus, Motif::Orbit, 1},       {HeroIds::Dawnray, Motif::Comet, 3},
    {HeroIds::Dawnwarden, Motif::Mark, 2},    {HeroIds::Dragonvein, Motif::Petal, 2},
    {HeroIds::Emberseed, Motif::Petal, 0},    {HeroIds::Equalizer, Motif::Prism, 3},
    {HeroIds::Firefly, Motif::Orbit, 2},      {HeroIds::Flare, Motif::Petal, 1},
    {HeroIds::Forge, Motif::Shatter, 1},      {HeroIds::Frost, Motif::Prism, 4},
    {HeroIds::Frostqueen, Motif::Shatter, 2}, {HeroIds::Gravity, Motif::Funnel, 0},
    {HeroIds::Guardian, Motif::Mark, 1},      {HeroIds::Hourglass, Motif::Funnel, 2},
    {HeroIds::Hunter, Motif::Mark, 0},        {HeroIds::Iriscrown, Motif::Prism, 0},
    {HeroIds::Lens, Motif::Prism, 2},         {HeroIds::Moonfan, Motif::Chime, 3},
    {HeroIds::Nova, Motif::Shatter, 3},       {HeroIds::Prism, Motif::Prism, 1},
    {HeroIds::Pursue, Motif::Comet, 2},       {HeroIds::Rankcatalyst, Motif::Comet, 4},
    {HeroIds::Reaper, Motif::Shatter, 4},     {HeroIds::Sentinel, Motif::Mark, 3},
    {HeroIds::Shock, Motif::Fork, 1},         {HeroIds::Snowbell, Motif::Chime, 2},
    {HeroIds::Soulpact, Motif::Orbit, 3},     {HeroIds::Starfall, Motif::Orbit, 4},
    {HeroIds::Stormcrown, Motif::Fork, 2},    {HeroIds::Swift, Motif::Comet, 1},
    {HeroIds::Ranger, Motif::Comet, 5},       {HeroIds::Tempo, Motif::Chime, 0},
    {HeroIds::Twin, Motif::Chime, 1},         {HeroIds::Void, Motif::Funnel, 1},
    {HeroIds::Volt, Motif::Fork, 0},          {HeroIds::Xuanwu, Motif::Funnel, 3},
};
// A row added without its cue stops the build here; otherwise later heroes would play a
// neighbour's cue. Just the count is checked, so two swapped rows still compile.
static_assert(std::size(Signatures) == static_cast<size_t>(static_cast<int32_t>(Audio::LastAccent) -
                                                           static_cast<int32_t>(Audio::FirstAccent) + 1));

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
// Moves the colour channels the fraction n towards x, but sets alpha outright: 0.2 towards 1 with
// n = 0.69 gives 0.2 + 0.8 * 0.69 = 0.752.
Color MoveRgb(Color c, Color x, float n, float alpha) {
    return {c.r + (x.r - c.r) * n, c.g + (x.g - c.g) * n, c.b + (x.b - c.b) * n, alpha};
}
// A unit vector counterclockwise from Right, with y upwards, so Pi / 2 points Up.
Vector2 Polar(float angle) { return {std::cos(angle), std::sin(angle)}; }

// The shot road's accents: the layer's own.
class LayerShotAccents final : public IShotAccents {
public:
    void EnamelTrail(CombatParticleSystem& layer, const ProjectileView& view, Vector2 at, Vector2 along,
                     int32_t load) override {
        HeroAccents::Of(layer).EnamelTrail(view, at, along, load);
    }
    void Engrave(CombatParticleSystem& layer, Vector2 at, int32_t outfit, bool full) override {
        // The hook passes the outfit before the flag, while Engrave takes the flag first. Both
        // convert silently between bool and int32_t, so a swap would still compile.
        HeroAccents::Of(layer).Engrave(at, full, outfit);
    }
};

// One instance can serve all layers, as it holds no state and gets the layer with each call.
LayerShotAccents layerAccents;

} // namespace

// Binds layer_ on each call, not just on creation: the constructor leaves it null and the drawing
// methods dereference it, so the component has to be fetched through here before use.
HeroAccents& HeroAccents::Of(CombatParticleSystem& layer) {
    HeroAccents& accents = layer.GetNode().GetOrAddComponent<HeroAccents>();
    accents.layer_ = &layer;
    return accents;
}

IShotAccents& HeroAccents::ShotHooks() { return layerAccents; }

// Turns the index of the matching row into a cue, so the third row, Breaker, gets FirstAccent + 2.
HeroSignature HeroAccents::Signature(std::string_view id) {
    for (size_t i = 0; i < std::size(Signatures); ++i)
        if (Signatures[i].Id == id)
            return {static_cast<GameSfx>(static_cast<int32_t>(Audio::FirstAccent) + static_cast<int32_t>(i)),
                    Signatures[i].Figure, Signatures[i].Variant};
    return {};
}

// Engrave switches on the same item numbers for its velocities, so a new item needs a case in both
// places.
ProjectileShape HeroAccents::Flourish(int32_t theme) {
    switch (theme) {
    case 1: return ProjectileShape::Facet;
    case 2: return ProjectileShape::EmberChip;
    case 3: return ProjectileShape::Crescent;
    default: return ProjectileShape::FlareStar;
    }
}

float HeroAccents::Now() const { return GetScene().GetEngine().UnscaledTime(); }

// Null until the slot's first star fate passes its checks. The pointer survives later insertions,
// since a std::map does not move its elements.
const FateChannel* HeroAccents::Channel(bool own, int32_t slot) const {
    const auto found = starLights_.find({own, slot});
    return found == starLights_.end() ? nullptr : &found->second;
}

// The accent.

void HeroAccents::HeroAccent(const UnitDefinition* source, Vector2 at, bool audible) {
    if (!source) return;
    const HeroSignature signature = Signature(source->Id());
    // Heroes without a table row stop here, even when their visual traits name a figure.
    if (signature.Motif == Motif::None) return;
    const float now = Now();
    AccentBudget& budget = audible ? ownAccents_ : otherAccents_;
    const auto cue = static_cast<size_t>(signature.Cue);
    // The cue's own gap is tested before the window, so a quick repeat takes none of the window's
    // three places.
    if (now < budget.Times[cue]) return;
    // The window does not slide: opened by an accent at 10.00, it admits three in all until 10.12,
    // and a fourth is dropped, not queued.
    if (now >= budget.Window) {
        budget.Count = 0;
        budget.Window = now + WindowSeconds;
    } else if (budget.Count >= AccentsPerWindow) {
        return;
    }
    // Reached by accepted accents alone. One refused by a full window has not started its cue's
    // gap, so it may try again once the window ends.
    ++budget.Count;
    layer_->SetPresentedAccents(layer_->PresentedAccents() + 1);
    budget.Times[cue] = now + CueGap;
    if (audible) {
        // Comes before DrawFigure, so the particle limit in Engrave is tested before this accent's
        // own figure is spawned.
        Engrave(at, true);
        Audio::GameAudioService::PlayConfirmedAccent(layer_, signature.Cue);
    }
    DrawFigure(*source, signature, at);
}

// The glimmer and white star are common to all accepted accents; the variant just turns them. The
// motif is a fallback and is never drawn on top of a hero's own figure.
void HeroAccents::DrawFigure(const UnitDefinition& source, HeroSignature signature, Vector2 at) {
    const Color c = source.DisplayColor();
    const Color hero = WithAlpha(c, 0.91f);
    const Color light = MoveRgb(c, Color::White(), 0.69f, 0.9721f);
    const auto v = static_cast<float>(signature.Variant);
    layer_->SpawnParticle(at, {}, hero, 88, 0.24f, false, ProjectileShape::Glimmer, v * 9.6f);
    layer_->SpawnParticle(at, {}, Color::White(), 28, 0.135f, false, ProjectileShape::FlareStar, v * 4.32f);
    if (!DrawOwnFigure(source.Id(), at, hero, light)) DrawMotif(signature, at, hero, light);
}

// Returns true once a figure is drawn, which keeps DrawFigure from adding the motif. A figure
// value without a branch here returns false and so gets the motif.
bool HeroAccents::DrawOwnFigure(std::string_view id, Vector2 at, Color hero, Color light) {
    CombatParticleSystem& l = *layer_;
    const HeroFigure figure = HeroVisualTraits::For(id).Figure;
    if (figure == HeroFigure::CrossWisps || figure == HeroFigure::CrossStars) {
        const ProjectileShape shape =
            figure == HeroFigure::CrossWisps ? ProjectileShape::SpiritWisp : ProjectileShape::FlareStar;
        for (int32_t i = 0; i < 4; ++i) {
            // Quarter turns give right, up, left and down. The particle starts at 44, inside the
            // arm's span of 24 to 54, and flies outwards.
            const Vector2 d = Polar(0.5f * Pi * static_cast<float>(i));
            l.Filament(at + d * 24.0f, at + d * 54.0f, 6, hero, 0.26f);
            l.SpawnParticle(at + d * 44.0f, d * 108.0f, light, 18, 0.35f, false, shape, 90.0f * static_cast<float>(i));
        }
        return true;
    }
    if (figure == HeroFigure::Scythes) {
        for (const float k : {-34.0f, 34.0f}) {
            // The sign of k mirrors the stroke: 34 runs from lower left to upper right, -34 from
            // lower right to upper left, so the two cross at the centre.
            const Vector2 end{at.x + k, at.y + 25};
            l.Filament({at.x - k, at.y - 25}, end, 8, hero, 0.21f);
            l.SpawnParticle(end, {1.6f * k, 40}, light, 25, 0.29f, false, ProjectileShape::Crescent,
                            k < 0 ? 42.0f : -42.0f);
        }
        return true;
    }
    if (figure == HeroFigure::Fan) {
        for (int32_t i = 0; i < 5; ++i) {
            // The angles run from -1 to 1 radian and are measured from Up, hence sine for x and
            // cosine for y. Blade i = 2 has angle 0, points straight up and takes the light
            // colour.
            const float a = -1.0f + 0.5f * static_cast<float>(i);
            const Vector2 d{std::sin(a), std::cos(a)};
            l.Filament(at - Up * 8.0f, at + d * 42.0f, 6, hero, 0.2f);
            l.SpawnParticle(at + d * 39.0f, d * 64.0f, i == 2 ? light : hero, 22, 0.29f, false,
                            ProjectileShape::Crescent, 60.0f - 30.0f * static_cast<float>(i));
        }
        return true;
    }
    if (figure == HeroFigure::Ascent) {
        l.SpawnRing(at, hero, 25, 90, 0.32f);
        for (const float lift : {22.0f, 41.0f}) {
            // Two arms, starting 20 to either side and 13 below, meet at each apex and form two
            // stacked chevrons.
            const Vector2 apex = at + Up * lift;
            const bool lower = lift < 30.0f;
            for (const float side : {-20.0f, 20.0f})
                l.Filament(apex + Vector2{side, -13}, apex, 8, lower ? hero : light, lower ? 0.21f : 0.27f);
        }
        l.SpawnParticle(at + Up * 45.0f, Up * 91.0f, light, 34, 0.33f, false, ProjectileShape::Star);
        return true;
    }
    if (figure == HeroFigure::Hourglass) {
        for (const float h : {-29.0f, 29.0f}) {
            // Each level gets a bar and two lines running to the centre, so the upper and lower
            // triangles meet tip to tip at the accent's point.
            const Vector2 level = at + Up * h;
            l.Filament(level - Right * 19.0f, level + Right * 19.0f, 6, light, 0.27f);
            for (const float side : {-18.0f, 18.0f}) l.Filament(level + Right * side, at, 6, hero, 0.29f);
        }
        l.SpawnParticle(at, {0, -60}, light, 17, 0.31f, false, ProjectileShape::Facet);
        return true;
    }
    if (figure == HeroFigure::DragonRow) {
        for (const float m : {-1.0f, 1.0f}) {
            l.Filament(at, at + Right * (54.0f * m), 8, hero, 0.21f);
            // Flames further out rise more slowly, 110 at a reach of 12 but 42 at 38, so the row
            // peaks towards the middle. The factor m mirrors reach, drift and tilt.
            const float rises[] = {110, 76, 42};
            const float reaches[] = {12, 25, 38};
            for (int32_t i = 0; i < 3; ++i)
                l.SpawnParticle(at + Right * (reaches[i] * m), Right * (74.0f * m) + Up * rises[i],
                                i == 0 ? light : hero, 20, 0.32f, false, ProjectileShape::Flame, -36.0f * m);
        }
        return true;
    }
    if (figure == HeroFigure::IceCrown) {
        l.SpawnRing(at, hero, 68, 18, 0.19f);
        for (int32_t i = 0; i < 6; ++i) {
            const Vector2 d = Polar(Pi / 3.0f * static_cast<float>(i));
            l.Filament(at + d * 7.0f, at + d * 36.0f, 6, hero, 0.22f);
            l.SpawnParticle(at + d * 25.0f, d * 97.0f, light, 17, 0.31f, false, ProjectileShape::Facet,
                            60.0f * static_cast<float>(i));
        }
        return true;
    }
    return false;
}

// The variant sets the shared measures: variant 4 gives n = 7 parts, r = 34 and a starting angle j
// = 1.92 radians. Comet and Chime ignore n and draw three streaks and one pair.
void HeroAccents::DrawMotif(HeroSignature signature, Vector2 at, Color hero, Color light) {
    CombatParticleSystem& l = *layer_;
    const int32_t variant = signature.Variant;
    const auto v = static_cast<float>(variant);
    const float j = 0.48f * v;
    const int32_t n = variant + 3;
    const float r = 26.0f + 2.0f * v;
    const auto angle = [&](int32_t i) { return j + 2.0f * Pi * static_cast<float>(i) / static_cast<float>(n); };
    const auto spin = [&](int32_t i) { return 360.0f * static_cast<float>(i) / static_cast<float>(n); };
    switch (signature.Motif) {
    case Motif::Comet:
        for (int32_t m = -1; m <= 1; ++m) {
            const auto fm = static_cast<float>(m);
            const Vector2 start{at.x + 15.0f * fm, at.y - 8.0f - 9.0f * std::abs(fm)};
            // The outer streaks mirror each other and turn inwards as the variant grows: the left
            // one's x step is -12 for variant 0 but 3 for variant 3.
            const Vector2 step = m == 0  ? Vector2{0, 42}
                                 : m < 0 ? Vector2{5.0f * v - 12.0f, r}
                                         : Vector2{12.0f - 5.0f * v, r};
            l.Filament(start, start + step, 5, hero, 0.19f);
            l.SpawnParticle(start + step, step * 1.7f, m == 0 ? light : hero, 18, 0.27f, false, ProjectileShape::Star);
        }
        break;
    case Motif::Orbit:
    case Motif::Funnel: {
        const bool orbit = signature.Motif == Motif::Orbit;
        l.SpawnRing(at, hero, orbit ? 18.0f : 86.0f, orbit ? 83.0f : 8.0f, 0.27f);
        for (int32_t i = 0; i < n; ++i) {
            const float c = std::cos(angle(i)), s = std::sin(angle(i));
            // Both circle counterclockwise at 52; an orbit adds 60 outwards, a funnel 113 inwards.
            // At constant speed that inward part covers about 32.8 in a life of 0.29, nearly the
            // starting distance of 33, so a funnel closes in without bursting out the other side.
            const Vector2 velocity = orbit ? Vector2{-52.0f * s + 60.0f * c, 52.0f * c + 60.0f * s}
                                           : Vector2{-52.0f * s - 113.0f * c, 52.0f * c - 113.0f * s};
            l.SpawnParticle(at + Vector2{c, s} * (orbit ? 12.0f : 33.0f), velocity, i % 2 == 0 ? light : hero, 15,
                            0.29f, false, orbit ? ProjectileShape::SpiritWisp : ProjectileShape::Crescent, spin(i));
        }
        break;
    }
    case Motif::Shatter:
        l.SpawnParticle(at, {}, light, 48, 0.13f, false, ProjectileShape::FlareStar);
        for (int32_t i = 0; i < n; ++i) {
            const Vector2 d = Polar(angle(i));
            // Each shard is 11 faster than the one before, so the burst breaks up unevenly instead
            // of spreading as a ring.
            l.SpawnParticle(at + d * 8.0f, d * (126.0f + 11.0f * static_cast<float>(i)), i == 0 ? light : hero, 19,
                            0.24f, false, ProjectileShape::Shard, 27.36f * v + spin(i));
        }
        break;
    case Motif::Prism:
    case Motif::Mark: {
        const bool ticks = signature.Motif == Motif::Mark;
        for (int32_t i = 0; i < n; ++i) {
            const Vector2 from = at + Polar(angle(i)) * r;
            // For the last i, angle(n) is a full turn past the first corner, which closes the
            // outline. Prism draws whole sides, a triangle for variant 0, and Mark the first 43
            // percent of each.
            const Vector2 to = at + Polar(angle(i + 1)) * r;
            l.Filament(from, ticks ? from + (to - from) * 0.43f : to, 6, hero, 0.2f);
        }
        l.SpawnParticle(at, Up * 28.0f, light, 25, 0.25f, false,
                        ticks ? ProjectileShape::Star : ProjectileShape::Facet);
        break;
    }
    case Motif::Fork:
        for (int32_t i = 0; i < n; ++i) {
            const float c = std::cos(angle(i)), s = std::sin(angle(i));
            // The knee lies 17 along the arm and 9 to its left, which gives the bolt its kink. For
            // variant 3, six arms end 32 + 19 = 51 from the centre.
            const Vector2 knee = at + Vector2{17.0f * c - 9.0f * s, 17.0f * s + 9.0f * c};
            l.Filament(at, knee, 7, light, 0.12f);
            l.Filament(knee, at + Vector2{c, s} * (r + 19.0f), 5, hero, 0.21f);
        }
        break;
    case Motif::Petal:
        for (int32_t i = 0; i < n; ++i) {
            // (v + 2) / 2 is the middle index of the n petals, so the speeds balance: variant 0
            // gives -50, 0 and 50. Offset and tilt follow the speed, so a petal leans the way it
            // drifts.
            const float speed = 50.0f * (static_cast<float>(i) - (v + 2.0f) / 2.0f);
            l.SpawnParticle(at + Right * (0.16f * speed), {speed, i % 2 == 1 ? 131.0f : 95.0f}, i == 1 ? light : hero,
                            25, 0.34f, false, ProjectileShape::Flame, -0.22f * speed);
        }
        break;
    case Motif::Chime: {
        // Lifts both sides alike and grows with the variant; at variant 0 it is 0 and the pair
        // stays level.
        const float q = 0.23f * j;
        for (const float m : {-1.0f, 1.0f}) {
            l.SpawnRing({at.x + 12.0f * m, at.y + 12.0f * q}, hero, 12, 44.0f + 9.0f * v, 0.23f);
            l.SpawnParticle({at.x + 18.0f * m, at.y + 18.0f * q}, {62.0f * m, 62.0f * q}, light, 24, 0.32f, false,
                            ProjectileShape::Crescent, 90.0f * m);
        }
        break;
    }
    case Motif::None: break;
    }
}

// The outfit.

void HeroAccents::Engrave(Vector2 at, bool full, int32_t item) {
    // Calls refused here or by the cooldown below change neither the burst count nor the next
    // allowed time.
    if (item == 0 || layer_->LiveParticles() > EngraveParticleLimit) return;
    const float now = Now();
    const int32_t level = CombatCadence::Level();
    if (now < nextSignature_ || (level > 1 && !full)) return;
    const int32_t bursts = layer_->OutfitBursts() + 1;
    layer_->SetOutfitBursts(bursts);
    // A higher level stretches the wait: a full engraving blocks the next for 0.094 s at level 0
    // and 0.188 s at level 2.
    nextSignature_ = now + (full ? 0.094f : 0.13f) * (1.0f + 0.5f * static_cast<float>(level));
    const Color tint = Visuals::SkyStyle::Tint(item);
    const Color pearl = Visuals::SkyStyle::Pearl(item);
    const ProjectileShape shape = Flourish(item);
    const float size = full ? 17.0f : 11.0f;
    const float life = full ? 0.34f : 0.23f;
    const int32_t k = full && level == 0 ? 6 : 3;
    for (int32_t i = 0; i < k; ++i) {
        // A golden-ratio turn between bursts, so following engravings never line up.
        const float a =
            0.618034f * static_cast<float>(bursts) + 2.0f * Pi * static_cast<float>(i) / static_cast<float>(k);
        const Vector2 d = Polar(a);
        const bool even = i % 2 == 0;
        Vector2 velocity;
        // Item 1 flies straight out; 2 mostly rises, as the added 0.83 nearly cancels a downward
        // ray; 3 moves along the tangent; others alternate fast and slow rays.
        switch (item) {
        case 1: velocity = d * 105.0f; break;
        case 2: velocity = (d + Up * 0.83f) * 124.0f; break;
        case 3: velocity = {-107.0f * d.y, 107.0f * d.x}; break;
        default: velocity = d * (even ? 146.0f : 72.0f); break;
        }
        layer_->SpawnParticle(at + d * (full ? 32.0f : 16.0f), velocity, even ? tint : pearl, size, life, false, shape,
                              a * Degrees);
    }
    if (full && level <= 1) layer_->SpawnRing(at, tint, 30, 97, 0.21f);
}

void HeroAccents::EnamelTrail(const ProjectileView& p, Vector2 at, Vector2 forward, int32_t load) {
    // Trails give way sooner than engravings, above 105 live particles instead of 159, and at load
    // 1 just critical shots keep theirs.
    if (load > 1 || p.Outfit == 0 || layer_->LiveParticles() > TrailParticleLimit || (load == 1 && !p.Critical)) return;
    // A direction too short to normalise becomes Up, which avoids dividing by a length near zero.
    const Vector2 d = forward.SqrMagnitude() <= 0.001f ? Up : forward * (1.0f / forward.Magnitude());
    const float w = std::sin(35.0f * p.Elapsed);
    const float t = p.TrailSize();
    // Swings across the flight path by at most 0.32 of the trail size.
    const Vector2 sway = Vector2{-d.y, d.x} * (0.32f * t * w);
    const Color color = MoveRgb(Visuals::SkyStyle::Tint(p.Outfit), p.ImpactColor, 0.28f, 0.86f);
    // A C++ remainder keeps the sign of the dividend, so the added 60 brings negative ids into
    // 0..59: -7 gives 53.
    const int32_t turn = ((p.RuntimeId % 60) + 60) % 60;
    layer_->SpawnParticle(at - d * 7.0f + sway, sway * 3.0f - d * 26.0f, color, std::max(7.0f, 0.79f * t), 0.165f,
                          false, Flourish(p.Outfit), 460.0f * p.Elapsed + static_cast<float>(turn));
}

// The star-fate lights.

void HeroAccents::PlayStarFate(int32_t slot, bool own, const UnitDefinition* hero, int32_t mask, Vector2 position,
                               float side) {
    // Written as a negated comparison, the size test also turns away NaN.
    if (slot < 0 || !(side >= 1.0f) || mask < 1 || !hero) return;
    // Only ranks 1..5 exist: a mask without any of their bits has nothing to show.
    mask &= 31;
    if (mask == 0) return;
    // Leaves an existing channel untouched, so the node and light are built once per side and slot
    // and reused by later plays.
    auto [entry, created] = starLights_.try_emplace({own, slot});
    FateChannel& channel = entry->second;
    if (created) {
        channel.Anchor = &GetNode().CreateChild((own ? "StarFate_Home_" : "StarFate_Away_") + std::to_string(slot));
        channel.Light = &Visuals::StarFateLight::Create(*channel.Anchor);
    }
    const float now = Now();
    const bool same = channel.Hero == hero->Id();
    // Infinite for a new channel, so neither the memory test nor the join test can pass on its
    // first play.
    const float since = now - channel.Time;
    if (same) {
        // Drops a repeat that brings no new rank: with Recent 6, ranks 2 and 3, mask 4 is dropped,
        // while mask 5 goes on because of rank 1.
        if (since < FateMemory && (mask & ~channel.Recent) == 0) return;
        if (since < FateJoin && channel.Light->InFlight()) {
            // 1 << Cursor is the bit just above the rank in flight. With rank 3 showing the limit
            // is 8, so masks up to 7 join the running light. Time is left alone, so joining does
            // not extend the join span.
            if (mask < (1 << channel.Cursor)) {
                channel.Light->Include(mask);
                channel.Recent |= mask;
                return;
            }
            // A higher rank restarts from the top and keeps what the running light had gathered:
            // mask 16 over contributions of 4 becomes 20 and shows rank 5.
            channel.Cursor = 0;
            mask |= channel.Light->Contributions() & 31;
        }
    } else {
        channel.Cursor = 0;
    }
    // The highest rank when starting afresh, else the next one below the last shown, wrapping round.
    int32_t rank = 0;
    for (int32_t i = 1; i <= 5 && rank == 0; ++i) {
        // After rank 3 the order is 2, 1, 5, 4, 3. Adding 10 keeps the dividend positive, and the
        // mask has at least one of the five bits, so a rank is always found.
        const int32_t r = channel.Cursor == 0 ? 6 - i : ((channel.Cursor - 1 - i + 10) % 5) + 1;
        if (mask & (1 << (r - 1))) rank = r;
    }
    // Ranks add up while the same hero plays again within the memory span; another hero or a
    // longer pause starts over from this mask.
    channel.Recent = same && since < FateMemory ? mask | channel.Recent : mask;
    channel.Hero = hero->Id();
    channel.Cursor = rank;
    channel.Time = now;
    RectTransform& box = channel.Anchor->Transform();
    box.SetSizeDelta({0.96f * side, 0.96f * side});
    box.SetAnchoredPosition(position);
    channel.Light->Play(hero->Id(), hero->DisplayColor(), rank, false, mask);
    layer_->SetStarLightPlays(layer_->StarLightPlays() + 1);
    // Engrave applies its own limits, so the light may play without an engraving.
    if (own) Engrave(position, true);
}

} // namespace Pelloran::Visuals
