/*
 * Turns single combat events into short bursts of particles, rings and sounds on a
 * CombatParticleSystem that the caller passes in. The public methods decide whether and where an
 * effect may run, then hand a checked point to a private figure function, which spawns its pieces
 * in one go and keeps no handle on them. Nothing is stored here: the accent budget of the current
 * frame lives in the layer, and the layer carries the spawned pieces from then on. The two cue
 * lookups also act as the filter for mechanics, so a kind without a cue gets neither sound nor
 * picture. Where a method has a sound, it is started before the point is checked, so a missing or
 * broken point silences nothing.
 */
#include "visuals/effects/skill_impacts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "audio/service/game_audio_service.h"
#include "platform/base/numbers.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "visuals/effects/combat_visual_random.h"
#include "visuals/effects/hero_accents.h"
#include "visuals/effects/hero_visual_traits.h"
#include "visuals/effects/projectile_flights.h"
#include "visuals/effects/shot_impacts.h"

namespace Pelloran::Visuals {

using Audio::GameSfx;
using Core::Units::UnitMechanicKind;
using Platform::Color;
using Platform::Vector2;

namespace {

using Platform::Numbers::Pi;
constexpr float ToDegrees = 180.0f / Pi;
// Y grows upwards here, so figures that add a positive y place or push a piece above the point.
constexpr Vector2 Up{0, 1};
constexpr Vector2 Down{0, -1};
constexpr Vector2 Left{-1, 0};
constexpr Vector2 Right{1, 0};
constexpr Color White = Color::White();

// False for NaN and for both infinities. The public methods test their points with this first,
// because one bad coordinate would spread through every position and angle computed from it.
bool Finite(Vector2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }
// The angle runs counter-clockwise from the positive x axis, in the range -180 to 180. A zero
// vector gives 0 instead of failing, so a ray of no length still gets a valid rotation.
float Degrees(Vector2 v) { return std::atan2(v.y, v.x) * ToDegrees; }
// (cos, sin) of an angle in degrees.
Vector2 Unit(float degrees) {
    const float r = degrees * Pi / 180.0f;
    return {std::cos(r), std::sin(r)};
}
float F(int32_t i) { return static_cast<float>(i); }

void Cue(GameSfx cue) { Audio::GameAudioService::PlayRuntimeSound(cue); }

// A plain outward particle.
void Mote(CombatParticleSystem& layer, ProjectileShape shape, Vector2 at, Vector2 velocity, Color color, float size,
          float life, float rotation = 0.0f) {
    layer.SpawnParticle(at, velocity, color, size, life, false, shape, rotation);
}

// The outfit engraving of the local player, through the accents the shot road hands its own to; a
// layer that has fired no shot yet engraves with the hero accents directly.
void Engrave(CombatParticleSystem& layer, Vector2 at) {
    // The cast yields null both for an empty step and for a step of another type. Those cases, and
    // flights without accents, end in the HeroAccents branch.
    auto* flights = dynamic_cast<ProjectileFlights*>(layer.Installed(CombatFrameStep::Projectiles));
    if (IShotAccents* accents = flights ? flights->Accents() : nullptr)
        accents->Engrave(layer, at, layer.Regalia(), true);
    else
        HeroAccents::Of(layer).Engrave(at, true);
}

// Skill impacts.

void StunStamp(CombatParticleSystem& layer, Vector2 t) {
    constexpr Color Clay = Color::FromRgb24(0xc99353);
    constexpr Color Sand = Color::FromRgb24(0xf5cf90);
    const float y0 = t.y - 25.0f;
    // The sign m mirrors one side into the other. Diamonds and shards start outside the target and
    // head for its centre line, since their x velocity has the opposite sign to their offset,
    // while the chips fly outwards.
    for (const float m : {-1.0f, 1.0f}) {
        Mote(layer, ProjectileShape::Diamond, {t.x + 34.0f * m, y0}, {-92.0f * m, 34.0f}, Clay, 44.0f, 0.42f,
             -22.0f * m);
        Mote(layer, ProjectileShape::Shard, {t.x + 42.0f * m, y0 + 6.0f}, {-56.0f * m, 23.0f}, Sand, 23.0f, 0.35f,
             -32.0f * m);
        Mote(layer, ProjectileShape::EmberChip, {t.x + 34.0f * m, y0 - 5.0f}, {70.0f * m, 57.0f}, Clay, 12.0f, 0.30f,
             30.0f * m);
    }
    layer.SpawnRing({t.x, t.y - 26.0f}, Sand, 70.0f, 29.0f, 0.32f);
}

// Expects dir and n as perpendicular directions of about unit length and d as the distance from p
// to t, all worked out by PlaySkillImpact.
void PiercingBeam(CombatParticleSystem& layer, Vector2 p, Vector2 t, float d, Vector2 dir, Vector2 n) {
    constexpr Color Amber = Color::FromRgb24(0xf9b549);
    constexpr Color Cream = Color::FromRgb24(0xfff7d1);
    // With source and target within 2 units the beam would have almost no length, so it starts 34
    // units before the target instead. Together with the 33 units beyond it, such a beam still
    // spans 67.
    const Vector2 s = d > 2.0f ? p : t - dir * 34.0f;
    const Vector2 end = t + dir * 33.0f;
    CombatSkillImpacts::SpawnSkillRay(layer, s, end, 10.0f, Amber, 0.27f);
    // The narrow core begins 14 percent of the way to the target and dies 0.04 sooner than the
    // wide ray, which leaves the amber tail bare at the start and at the end of the effect.
    CombatSkillImpacts::SpawnSkillRay(layer, s + (t - s) * 0.14f, end, 3.5f, Cream, 0.23f);
    const Vector2 m = s + (t - s) * 0.58f;
    const float theta = Degrees(dir);
    Mote(layer, ProjectileShape::FlareStar, m, dir * 148.0f, Cream, 30.0f, 0.27f, theta);
    // A short barb that crosses the beam slantwise, from 10 units on the n side to 3 units on the
    // other.
    CombatSkillImpacts::SpawnSkillRay(layer, m - dir * 23.0f + n * 10.0f, m - n * 3.0f, 4.5f, Amber, 0.19f);
    Mote(layer, ProjectileShape::Shard, t + dir * 14.0f, dir * 166.0f, Cream, 26.0f, 0.25f, theta - 90.0f);
    // T - 8n first, each drifting away from the beam.
    for (const float sign : {-1.0f, 1.0f})
        Mote(layer, ProjectileShape::Diamond, t + n * (8.0f * sign), n * (74.0f * sign), Amber, 15.0f, 0.24f,
             theta - 90.0f);
}

void ForkedArc(CombatParticleSystem& layer, Vector2 p, Vector2 t, float d, Vector2 dir, Vector2 n) {
    constexpr Color Violet = Color::FromRgb24(0xae60ff);
    constexpr Color Lilac = Color::FromRgb24(0xdab3ff);
    // Without a real distance there is no bolt to bend, so only the flare and the diamond at the
    // target are drawn.
    if (d > 2.0f) {
        // The sideways kink grows with the distance but stops at 25. At d = 50 it is 11, so the
        // bolt bends 11 to one side and 7.48 to the other; at d = 200 the raw value 44 is cut to
        // 25 and the second bend is 17.
        const float k = std::min(0.22f * d, 25.0f);
        const Vector2 k1 = p + (t - p) * 0.34f + n * k;
        const Vector2 k2 = p + (t - p) * 0.64f - n * (0.68f * k);
        CombatSkillImpacts::SpawnSkillRay(layer, p, k1, 11.0f, Violet, 0.25f);
        CombatSkillImpacts::SpawnSkillRay(layer, k1, k2, 10.0f, Lilac, 0.25f);
        CombatSkillImpacts::SpawnSkillRay(layer, k2, t, 12.0f, Violet, 0.25f);
        // The side branch leaves the first bend on the side the bolt has already swung to. It
        // lives 0.12 against 0.25 for the main segments, so it is gone while the bolt still shows.
        CombatSkillImpacts::SpawnSkillRay(layer, k1, k1 + (dir * 0.36f + n) * k, 6.0f, Lilac, 0.12f);
    }
    Mote(layer, ProjectileShape::FlareStar, t, {}, Lilac, 36.0f, 0.19f);
    Mote(layer, ProjectileShape::Diamond, t + n * 9.0f, n * 65.0f, Violet, 13.0f, 0.24f);
}

// Legendary passive figures, one per kind.

void ArmorCrackFigure(CombatParticleSystem& layer, Vector2 p) {
    // The odd decimals are one direction, (0.84, 0.54), scaled by distance and speed: shards start
    // 31 units out and fly in at 195, chips start 9 units out and fly away at 138. Change x and y
    // by the same factor, or the shards no longer pass through p.
    for (const float m : {-1.0f, 1.0f}) {
        Mote(layer, ProjectileShape::Shard, p + Vector2{26.04f * m, 16.74f}, {-163.8f * m, -105.3f},
             {1.0f, 0.72f, 0.39f, 1.0f}, 32.0f, 0.22f, -55.0f * m);
        Mote(layer, ProjectileShape::EmberChip, p + Vector2{7.56f * m, 4.86f}, {115.92f * m, 74.52f},
             {1.0f, 0.39f, 0.29f, 1.0f}, 17.0f, 0.32f, 32.0f * m);
    }
    Mote(layer, ProjectileShape::FlareStar, p, {}, {1.0f, 0.91f, 0.72f, 1.0f}, 25.0f, 0.18f);
}

void WeaknessMarkFigure(CombatParticleSystem& layer, Vector2 p) {
    constexpr Color Mist{0.8f, 0.61f, 1.0f, 0.92f};
    constexpr Color Plum{0.7f, 0.34f, 0.84f, 1.0f};
    layer.SpawnRing(p, Mist, 72.0f, 24.0f, 0.27f);
    for (int32_t i = 0; i < 6; ++i) {
        // Six places 60 degrees apart, beginning at 30. The velocity below adds 54 along the
        // circle to 36 towards the centre: at i = 0, where u is about (0.87, 0.5), it comes to
        // about (-58, 29).
        const Vector2 u = Unit(30.0f + 60.0f * F(i));
        const bool even = i % 2 == 0;
        // Circling inwards.
        Mote(layer, ProjectileShape::SpiritWisp, p + u * 31.0f, {-54.0f * u.y - 36.0f * u.x, 54.0f * u.x - 36.0f * u.y},
             even ? Mist : Plum, even ? 20.0f : 12.0f, 0.4f, 60.0f * F(i));
    }
}

void CadenceBurstFigure(CombatParticleSystem& layer, Vector2 p) {
    static constexpr Color Colours[3] = {
        {1.0f, 0.46f, 0.79f, 1.0f}, {0.42f, 0.86f, 1.0f, 1.0f}, {1.0f, 0.82f, 0.36f, 1.0f}};
    layer.SpawnRing(p, Colours[0], 21.0f, 100.0f, 0.27f);
    // The index picks the colour as well as the angle, so the loop count must not exceed the size
    // of Colours.
    for (int32_t i = 0; i < 3; ++i) {
        // Angles turn from up: (-s, c) is up at 0.
        const Vector2 u = Unit(120.0f * F(i));
        const float c = u.x;
        const float s = u.y;
        // The velocity joins 131 outwards with 83 a quarter turn counter-clockwise, which makes
        // the crescents swirl. For i = 0 the piece starts at (0, 13) from p and moves with (-83,
        // 131).
        Mote(layer, ProjectileShape::Crescent, p + Vector2{-s, c} * 13.0f,
             {-131.0f * s - 83.0f * c, 131.0f * c - 83.0f * s}, Colours[i], 27.0f, 0.32f, 120.0f * F(i));
        Mote(layer, ProjectileShape::FlareStar, p + Vector2{-s, c} * 26.0f,
             {-120.0f * s - 50.0f * c, 120.0f * c - 50.0f * s}, Colours[i], 15.0f, 0.3f);
    }
}

void SplashPulseFigure(CombatParticleSystem& layer, Vector2 p) {
    constexpr Color Sea{0.22f, 0.91f, 0.83f, 1.0f};
    layer.SpawnRing(p, Sea, 18.0f, 96.0f, 0.32f);
    layer.SpawnRing(p, {0.75f, 1.0f, 0.94f, 1.0f}, 8.0f, 57.0f, 0.23f);
    for (const float m : {-1.0f, 1.0f}) {
        Mote(layer, ProjectileShape::Crescent, p + Vector2{16.0f * m, 4.0f}, {104.0f * m, 26.0f}, Sea, 23.0f, 0.34f,
             -56.0f * m);
        Mote(layer, ProjectileShape::Diamond, p + Vector2{18.0f * m, 8.0f}, {74.0f * m, 92.0f}, White, 10.0f, 0.27f);
    }
}

void EclipseCorrosionFigure(CombatParticleSystem& layer, Vector2 p) {
    constexpr Color Rose{1.0f, 0.34f, 0.77f, 0.95f};
    layer.SpawnRing(p, Rose, 76.0f, 14.0f, 0.26f);
    for (int32_t i = 0; i < 5; ++i) {
        // Turning u by a quarter gives the velocity, so the crescents set off along the circle,
        // not away from it. The first one is gold and marks where the circle begins.
        const Vector2 u = Unit(72.0f * F(i));
        // Circling.
        Mote(layer, ProjectileShape::Crescent, p + u * 25.0f, Vector2{-u.y, u.x} * 66.0f,
             i == 0 ? Color{1.0f, 0.81f, 0.38f, 1.0f} : Rose, 13.0f, 0.25f, 72.0f * F(i));
    }
}

void BossJudgementFigure(CombatParticleSystem& layer, Vector2 p) {
    constexpr Color Gold{1.0f, 0.78f, 0.29f, 0.96f};
    layer.SpawnRing(p, Gold, 24.0f, 92.0f, 0.28f);
    Mote(layer, ProjectileShape::FlareStar, p, Up * 12.0f, White, 37.0f, 0.21f);
    // The diamonds start 34 units above p. At an unchanged 175 for 0.25 they cover about 44 units,
    // so they strike through the point before they go.
    for (int32_t i = -1; i <= 1; ++i)
        Mote(layer, ProjectileShape::Diamond, p + Vector2{22.0f * F(i), 34.0f}, Down * 175.0f, Gold,
             i == 0 ? 25.0f : 17.0f, 0.25f);
}

void MirrorEchoFigure(CombatParticleSystem& layer, Vector2 p) {
    for (const float m : {-1.0f, 1.0f}) {
        const bool left = m < 0.0f;
        const Vector2 q = p + Right * (10.0f * m);
        const Color colour = left ? Color{0.64f, 0.9f, 1.0f, 0.96f} : Color{0.95f, 0.64f, 1.0f, 0.96f};
        // The left ring ends at 0.18 and the right at 0.32, so the right half lingers after the
        // left.
        layer.SpawnRing(q, colour, 12.0f, 54.0f, left ? 0.18f : 0.32f);
        Mote(layer, ProjectileShape::Diamond, q, {65.0f * m, 54.0f}, colour, 22.0f, 0.34f, 28.0f * m);
    }
}

void NightAmbushFigure(CombatParticleSystem& layer, Vector2 p) {
    constexpr Color Dusk{0.72f, 0.48f, 1.0f, 0.97f};
    layer.SpawnRing(p, Dusk, 95.0f, 8.0f, 0.235f);
    for (int32_t i = 0; i < 4; ++i) {
        const Vector2 u = Unit(45.0f + 90.0f * F(i));
        // Converging.
        Mote(layer, ProjectileShape::Shard, p + u * 39.0f, u * -207.0f,
             i % 2 == 0 ? Dusk : Color{0.9f, 0.82f, 1.0f, 1.0f}, 24.0f, 0.26f, 90.0f * F(i) - 45.0f);
    }
    Mote(layer, ProjectileShape::FlareStar, p, {}, White, 32.0f, 0.21f);
}

void TidalPulseFigure(CombatParticleSystem& layer, Vector2 p) {
    constexpr Color Tide{0.3f, 0.94f, 1.0f, 0.9f};
    layer.SpawnRing(p, Tide, 16.0f, 144.0f, 0.43f);
    layer.SpawnRing(p, {0.83f, 1.0f, 1.0f, 0.8f}, 8.0f, 94.0f, 0.37f);
    // The order is clockwise from up, and the rotation of -90 degrees per index below relies on
    // it. Reordering the array would leave the crescents facing the wrong way.
    static constexpr Vector2 Directions[4] = {Up, Right, Down, Left};
    for (int32_t i = 0; i < 4; ++i) {
        const Vector2 d = Directions[i];
        Mote(layer, ProjectileShape::Crescent, p + d * 16.0f, d * 119.0f, Tide, 25.0f, 0.4f, -90.0f * F(i));
        Mote(layer, ProjectileShape::Orb, p + d * 24.0f, d * 145.0f, White, 9.0f, 0.34f);
    }
}

void AnchorGuardFigure(CombatParticleSystem& layer, Vector2 p) {
    constexpr Color Brass{1.0f, 0.75f, 0.27f, 1.0f};
    // The whole figure hangs from a point 14 units below the hero position, with the diamonds
    // stacked 18, 30 and 42 units above it and falling together.
    const Vector2 q = p + Down * 14.0f;
    layer.SpawnRing(q, Brass, 16.0f, 94.0f, 0.37f);
    for (int32_t i = 0; i < 3; ++i)
        Mote(layer, ProjectileShape::Diamond, q + Up * (18.0f + 12.0f * F(i)), Down * 148.0f, i == 1 ? White : Brass,
             13.0f, 0.31f);
    for (const float m : {-1.0f, 1.0f})
        Mote(layer, ProjectileShape::Crescent, q + Right * (13.0f * m), {68.0f * m, -48.0f}, Brass, 29.0f, 0.37f,
             -35.0f * m);
}

} // namespace

// Hit accents.

void CombatSkillImpacts::PlayDamageAccent(CombatParticleSystem& layer, Vector2 position, Color hue, bool killed) {
    if (!Finite(position)) return;
    const int64_t frame = layer.GetScene().GetEngine().FrameCount();
    // The first accent of a new engine frame clears the count left by an earlier one; the frame
    // number stored beside it is what tells them apart.
    if (frame != layer.AccentFrame()) layer.SetAccentCount(frame, 0);
    const int32_t accents = layer.Accents();
    // The weave is not counted, so a kill may bloom even when its accent finds no room.
    if (killed && accents <= 3) layer.Burst(Visuals::StarBurstWeave::Kind::Dismiss, position, hue, position, false);
    // Hits stop at two, kills at four, on one shared count. In the order hit, hit, hit, kill,
    // kill, kill the third hit and the last kill are refused, and the last kill gets no weave
    // either, because the count is then 4.
    if (accents >= (killed ? 4 : 2) || layer.LiveParticles() > 239) return;
    // The place is taken before the ring pool is looked at, so an accent that draws no ring still
    // uses up its share of the frame.
    layer.SetAccentCount(frame, accents + 1);
    // Moves each channel 32 percent of the way to 1, so 0.5 becomes 0.66. Alpha is raised too,
    // which makes the ring denser than the hue itself.
    const Color light{hue.r + (1.0f - hue.r) * 0.32f, hue.g + (1.0f - hue.g) * 0.32f, hue.b + (1.0f - hue.b) * 0.32f,
                      hue.a + (1.0f - hue.a) * 0.32f};
    if (layer.LiveRings() <= 23) {
        if (killed)
            layer.SpawnRing(position, light, 58.0f, 10.0f, 0.18f);
        else
            layer.SpawnRing(position, light, 17.0f, 62.0f, 0.13f);
    }
    if (!killed || layer.OrnamentPressure() != 0) return;
    static constexpr float Angles[3] = {18.0f, 90.0f, 162.0f};
    for (int32_t i = 0; i < 3; ++i) {
        // The angles fan over the upper half. The two side shards would fly almost flat, so the
        // extra upward 42 lifts them: at 18 degrees the velocity is about (91, 72), while the
        // middle one rises at 138.
        const Vector2 u = Unit(Angles[i]);
        Mote(layer, ProjectileShape::Shard, position + u * 8.0f, u * 96.0f + Up * 42.0f, i == 1 ? light : hue,
             i == 0 ? 12.0f : 8.0f, 0.24f, Angles[i] - 90.0f);
    }
}

void CombatSkillImpacts::PlayEliteShieldBreak(CombatParticleSystem& layer, Vector2 position) {
    if (!Finite(position)) return;
    layer.Burst(Visuals::StarBurstWeave::Kind::Shield, position, {0.58f, 0.94f, 1.0f, 1.0f}, position, false);
    // Any ornament pressure halves the shards. They still cover the full circle because the step
    // is 360 / n: 30 degrees with twelve, 60 with six. The jitter of 9 each way keeps neighbours
    // at least 12 degrees apart.
    const int32_t n = layer.OrnamentPressure() == 0 ? 12 : 6;
    for (int32_t i = 0; i < n; ++i) {
        // Drawn in this order: offset, speed, size, life.
        const float angle = 360.0f * F(i) / F(n) + CombatVisualRandom::Range(-9.0f, 9.0f);
        // Named locals fix the sequence of draws. Written as arguments of one call, the draws
        // could run in another order, since C++ does not set the order in which arguments are
        // evaluated.
        const float speed = CombatVisualRandom::Range(100.0f, 185.0f);
        const float size = CombatVisualRandom::Range(7.0f, 13.0f);
        const float life = CombatVisualRandom::Range(0.19f, 0.36f);
        const Vector2 u = Unit(angle);
        Mote(layer, ProjectileShape::Shard, position + u * 6.0f, u * speed,
             i % 3 == 0 ? White : Color{0.53f, 0.93f, 1.0f, 1.0f}, size, life, angle - 90.0f);
    }
}

void CombatSkillImpacts::PlayMoonfanConstellation(CombatParticleSystem& layer, Vector2 position,
                                                  std::string_view abilityId) {
    if (!Finite(position)) return;
    // The match is exact and case sensitive, and any other id falls through both branches without
    // effect. The second constellation is the larger, with two rings instead of one.
    if (abilityId == "moonfan.c1") {
        layer.SpawnRing(position, {0.1f, 0.78f, 1.0f, 0.76f}, 9.0f, 50.0f, 0.18f);
        static constexpr ProjectileVisualProfile Look{{0.16f, 0.92f, 1.0f, 1.0f},
                                                      {0.78f, 1.0f, 0.96f, 1.0f},
                                                      ProjectileShape::Crescent,
                                                      14.0f,
                                                      1.0f,
                                                      0.0f,
                                                      0,
                                                      8,
                                                      false,
                                                      false,
                                                      true,
                                                      false};
        CombatImpacts::SpawnImpact(layer, position, Look, 2, false, std::nullopt);
    } else if (abilityId == "moonfan.c2") {
        layer.SpawnRing(position, {0.86f, 0.56f, 1.0f, 0.86f}, 16.0f, 78.0f, 0.22f);
        layer.SpawnRing(position, {1.0f, 0.8f, 0.34f, 0.72f}, 26.0f, 102.0f, 0.28f);
        static constexpr ProjectileVisualProfile Look{{0.62f, 0.32f, 1.0f, 1.0f},
                                                      {1.0f, 0.72f, 0.92f, 1.0f},
                                                      ProjectileShape::Crescent,
                                                      18.0f,
                                                      1.0f,
                                                      0.0f,
                                                      0,
                                                      14,
                                                      false,
                                                      false,
                                                      true,
                                                      false};
        CombatImpacts::SpawnImpact(layer, position, Look, 6, false, std::nullopt);
    }
}

void CombatSkillImpacts::PlayGrowthCompletion(CombatParticleSystem& layer, std::string_view previousId, Vector2 at,
                                              float cellSize, bool audible) {
    const GrowthBloom bloom = HeroVisualTraits::For(previousId).Growth;
    if (bloom == GrowthBloom::None) return;
    const bool mint = bloom == GrowthBloom::Mint;
    // The sound depends only on the previous hero and on audible; it plays even when the point
    // turns out to be unusable.
    if (audible) Cue(mint ? GameSfx::MintBloom : GameSfx::GrowthComplete);
    if (!Finite(at)) return;
    // A cell side that is not a number takes the smallest.
    const float c = std::isnan(cellSize) ? 70.0f : std::clamp(cellSize, 70.0f, 168.0f);
    const Color c1 = mint ? Color{1.0f, 0.64f, 0.13f, 1.0f} : Color{0.22f, 1.0f, 0.48f, 1.0f};
    const Color c2 = mint ? Color{1.0f, 0.96f, 0.57f, 1.0f} : Color{0.88f, 1.0f, 0.55f, 1.0f};
    // Distances, speeds and sizes below are all multiples of c, so the bloom keeps its proportions
    // in any cell while its lifetimes stay fixed. With c = 100 this ring gets the sizes 52 and
    // 143.
    layer.SpawnRing(at, c1, 0.52f * c, 1.43f * c, 0.46f);
    layer.SpawnRing(at, c2, 0.73f * c, 1.18f * c, 0.28f);
    const ProjectileShape chip = mint ? ProjectileShape::Diamond : ProjectileShape::Shard;
    for (const float s : {-1.0f, 1.0f}) {
        const Vector2 v = mint ? Vector2{0.97f * s, 0.29f} : Vector2{0.49f * s, 0.96f};
        Mote(layer, ProjectileShape::Crescent, at + Vector2{0.31f * s, 0.18f} * c, v * c, c1, 0.35f * c, 0.56f,
             (mint ? -90.0f : -48.0f) * s);
        // From j = 0 to 2 the chips start nearer the middle and higher, climb more steeply, grow
        // and live longer. For c = 100 on the right side, the first sits at (42, -8) with velocity
        // (86, 40) and size 9, the last at (25, 22) with (36, 124) and size 16.
        for (int32_t j = 0; j < 3; ++j) {
            const float fj = F(j);
            Mote(layer, chip, at + Vector2{(0.42f - 0.085f * fj) * s, 0.15f * fj - 0.08f} * c,
                 Vector2{(0.86f - 0.25f * fj) * s, 0.4f + 0.42f * fj} * c, j == 1 ? c2 : c1, c * (0.09f + 0.035f * fj),
                 0.45f + 0.1f * fj, -(54.0f - 13.0f * fj) * s);
        }
        if (mint)
            Mote(layer, ProjectileShape::FlareStar, at + Vector2{0.18f * s, 0.34f} * c, Vector2{0.24f * s, 0.82f} * c,
                 c2, 0.23f * c, 0.57f);
    }
    // Mint has already spawned a star on either side in the loop; the other bloom gets one in the
    // middle, which outlives its other pieces.
    if (!mint)
        Mote(layer, ProjectileShape::FlareStar, at + Up * (0.36f * c), Up * (1.06f * c), {1.0f, 0.94f, 0.39f, 1.0f},
             0.38f * c, 0.78f);
}

// Skill impacts.

std::optional<GameSfx> CombatSkillImpacts::SkillImpactCue(UnitMechanicKind kind) {
    // This list also decides what PlaySkillImpact draws. It tests for the stun and the piercing
    // kind and treats whatever is left as a chain, so a new kind added here alone would show the
    // forked arc.
    switch (kind) {
    case UnitMechanicKind::ChainReach: return GameSfx::ArcRelay;
    case UnitMechanicKind::PiercingWave: return GameSfx::StarPierce;
    case UnitMechanicKind::StunPulse: return GameSfx::StoneBind;
    default: return std::nullopt;
    }
}

void CombatSkillImpacts::PlaySkillImpact(CombatParticleSystem& layer, UnitMechanicKind kind,
                                         std::optional<Vector2> previous, std::optional<Vector2> target, bool audible) {
    const std::optional<GameSfx> cue = SkillImpactCue(kind);
    // Only the three skill mechanics have an impact; the others are silent and draw nothing.
    if (!cue) return;
    const bool at = target && Finite(*target);
    // The cue needs no target, the engraving does. Both belong to the audible case, so a silent
    // impact draws its figure without an engraving.
    if (audible) {
        Cue(*cue);
        if (at) Engrave(layer, *target);
    }
    if (!at) return;
    const Vector2 t = *target;
    if (kind == UnitMechanicKind::StunPulse) {
        StunStamp(layer, t);
        return;
    }
    const Vector2 p = previous && Finite(*previous) ? *previous : t;
    const float d = Vector2::Distance(t, p);
    // Below one unit the division would be unstable, and at zero undefined, so a fixed slanted
    // direction of about unit length stands in. This is the usual case when no previous point was
    // given, as p is then t itself.
    const Vector2 dir = d > 1.0f ? (t - p) / d : Vector2{0.83f, 0.557f};
    // The direction turned a quarter counter-clockwise; the figures use it for offsets to the side
    // of the line.
    const Vector2 n{-dir.y, dir.x};
    if (kind == UnitMechanicKind::PiercingWave)
        PiercingBeam(layer, p, t, d, dir, n);
    else
        ForkedArc(layer, p, t, d, dir, n);
}

void CombatSkillImpacts::SpawnSkillRay(CombatParticleSystem& layer, Vector2 start, Vector2 end, float width,
                                       Color color, float life) {
    if (!Finite(start) || !Finite(end)) return;
    const Vector2 d = end - start;
    // The ribbon is placed by its middle, with its length passed as the size and the width last.
    // Two extra units make joined segments overlap slightly at the bends. From (0, 0) to (30, 40)
    // the centre is (15, 20), the size 52 and the rotation about -37 degrees, as the ribbon runs
    // upwards when unrotated.
    layer.SpawnParticle((start + end) * 0.5f, {}, color, d.Magnitude() + 2.0f, life, false,
                        ProjectileShape::SkillRibbon, Degrees(d) - 90.0f, width);
}

// Legendary passives.

std::optional<GameSfx> CombatSkillImpacts::LegendaryPassiveCue(UnitMechanicKind kind) {
    // Must be kept in step with the switch in PlayLegendaryPassive: a kind listed only here would
    // sound without a figure, and one listed only there would be turned away before it is reached.
    switch (kind) {
    case UnitMechanicKind::ArmorCrack: return GameSfx::IronThorn;
    case UnitMechanicKind::WeaknessMark: return GameSfx::HexMist;
    case UnitMechanicKind::CadenceBurst: return GameSfx::TriplePulse;
    case UnitMechanicKind::SplashPulse: return GameSfx::BurstWave;
    case UnitMechanicKind::EclipseCorrosion: return GameSfx::EclipseCorrosion;
    case UnitMechanicKind::BossJudgement: return GameSfx::BossJudgement;
    case UnitMechanicKind::MirrorEcho: return GameSfx::MirrorEcho;
    case UnitMechanicKind::NightAmbush: return GameSfx::NightAmbush;
    case UnitMechanicKind::TidalPulse: return GameSfx::TidalPulse;
    case UnitMechanicKind::AnchorGuard: return GameSfx::AnchorGuard;
    default: return std::nullopt;
    }
}

void CombatSkillImpacts::PlayLegendaryPassive(CombatParticleSystem& layer, UnitMechanicKind kind,
                                              std::optional<Vector2> point, bool audible) {
    const std::optional<GameSfx> cue = LegendaryPassiveCue(kind);
    if (!cue) return;
    if (audible) Cue(*cue);
    // The test for presence must come first, since reading an empty optional is undefined.
    if (!point || !Finite(*point)) return;
    const Vector2 p = *point;
    switch (kind) {
    case UnitMechanicKind::ArmorCrack: ArmorCrackFigure(layer, p); break;
    case UnitMechanicKind::WeaknessMark: WeaknessMarkFigure(layer, p); break;
    case UnitMechanicKind::CadenceBurst: CadenceBurstFigure(layer, p); break;
    case UnitMechanicKind::SplashPulse: SplashPulseFigure(layer, p); break;
    case UnitMechanicKind::EclipseCorrosion: EclipseCorrosionFigure(layer, p); break;
    case UnitMechanicKind::BossJudgement: BossJudgementFigure(layer, p); break;
    case UnitMechanicKind::MirrorEcho: MirrorEchoFigure(layer, p); break;
    case UnitMechanicKind::NightAmbush: NightAmbushFigure(layer, p); break;
    case UnitMechanicKind::TidalPulse: TidalPulseFigure(layer, p); break;
    case UnitMechanicKind::AnchorGuard: AnchorGuardFigure(layer, p); break;
    default: break;
    }
}

} // namespace Pelloran::Visuals
