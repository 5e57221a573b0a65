/*
 * Spawns the particles and rings for impacts, merges and strikes, and runs the pool of falling
 * ranger arrows. The CombatImpacts functions keep no state: each checks its points, works out
 * counts, colours and directions, and passes them to the layer; the merge functions also start a
 * projectile and reuse the impact functions. RangerRain does keep state. PlayRangerRain registers
 * a key and takes a view, UpdateRangerRain moves it each frame, and ResolveRangerRain or
 * EndUnresolved ends the fall. An arrow's image being inactive is what marks its view as free for
 * the next call.
 */
#include "visuals/effects/shot_impacts.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "audio/service/game_audio_service.h"
#include "platform/base/numbers.h"
#include "platform/render/graphics_device.h"
#include "ui/kit/painted_sprite.h"
#include "ui/kit/ui_kit.h"
#include "visuals/effects/combat_visual_random.h"
#include "visuals/effects/projectile_flights.h"

namespace Pelloran::Visuals {

using Core::Records::HitResolutionKind;
using Platform::Color;
using Platform::Vector2;
using namespace Platform::Canvas;

namespace {

using Platform::Numbers::Pi;
constexpr float ToDegrees = 180.0f / Pi;

// Gate for positions: a single NaN or infinite coordinate makes the whole point unusable.
bool Finite(Vector2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }
using Platform::Numbers::Clamp01;
float Degrees(Vector2 v) { return std::atan2(v.y, v.x) * ToDegrees; }
Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
// Blends by the share n rather than by a fixed step: 0 gives c, 1 gives x, and alpha is blended
// too. Nothing clamps n, so callers keep it within 0 to 1.
Color MoveTowards(Color c, Color x, float n) {
    return {c.r + (x.r - c.r) * n, c.g + (x.g - c.g) * n, c.b + (x.b - c.b) * n, c.a + (x.a - c.a) * n};
}
// A random direction; straight up when the disc gives its centre.
Vector2 DiscDirection() {
    const Vector2 u = CombatVisualRandom::insideUnitCircle();
    const float sq = u.SqrMagnitude();
    return sq > 1e-12f ? u * (1.0f / std::sqrt(sq)) : Vector2{0, 1};
}

constexpr Color Yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};

} // namespace

// Impacts.

void CombatImpacts::SpawnImpact(CombatParticleSystem& layer, Vector2 position, const ProjectileVisualProfile& look,
                                int32_t rank, bool critical, std::optional<Color> impactColor) {
    if (!Finite(position)) return;
    const Color b = impactColor ? *impactColor : look.Color();
    // An impact colour replaces the base colour outright but keeps a trace of the look: the second
    // colour is 65% impact colour and 35% accent.
    const Color t = impactColor ? MoveTowards(*impactColor, look.Accent(), 0.35f) : look.Accent();
    const int32_t r2 = rank / 2;
    const float rk = static_cast<float>(rank);
    // Read once before anything is spawned, so this impact's own particles do not lower its count.
    const int32_t live = layer.LiveParticles();
    if (look.LunarImpact()) {
        int32_t n = std::min(look.ImpactCount() + (critical ? 4 : 0) + r2, 26);
        // A crowded layer cuts the burst hard, yet a critical hit still gets twice as many
        // particles as a normal one.
        if (live >= 161) n = std::min(n, critical ? 8 : 4);
        layer.SpawnParticle(position, {}, WithAlpha(t, 0.92f), rk * 1.2f + 20.0f, 0.19f, false,
                            ProjectileShape::Crescent);
        // The base colour moved 22% of the way to white, at a fixed alpha of 0.56.
        const Color pale =
            WithAlpha({b.r + (1.0f - b.r) * 0.22f, b.g + (1.0f - b.g) * 0.22f, b.b + (1.0f - b.b) * 0.22f, b.a}, 0.56f);
        for (int32_t i = 0; i < n; ++i) {
            const Vector2 u = DiscDirection();
            const Vector2 at = position + u * CombatVisualRandom::Range(2.0f, 10.0f);
            const Vector2 v = u * CombatVisualRandom::Range(68.0f, 142.0f);
            const float size = rk * 0.18f + CombatVisualRandom::Range(3.5f, 7.5f);
            const float life = CombatVisualRandom::Range(0.14f, 0.28f);
            // Colour repeats every third particle and shape every fourth, so the mix repeats after
            // twelve. With n = 4, particle 0 is an accent star, 1 and 2 are pale orbs and 3 is an
            // accent orb.
            layer.SpawnParticle(at, v, i % 3 == 0 ? WithAlpha(t, 0.74f) : pale, size, life, false,
                                i % 4 == 0 ? ProjectileShape::Star : ProjectileShape::Orb);
        }
        layer.SpawnRing(position, WithAlpha(t, 0.78f), 10.0f, rk * 3.0f + 64.0f, 0.2f);
        layer.SpawnRing(position, WithAlpha(b, 0.48f), 18.0f, rk * 4.0f + 92.0f, 0.3f);
        return;
    }
    // The limits below can only lower n. With an ImpactCount of 14, rank 6 and a critical hit, n
    // starts at 14 + 5 + 3 = 22; a crowded layer makes it 7, and an ornament pressure of 2 makes
    // it 5.
    int32_t n = std::min(look.ImpactCount() + (critical ? 5 : 0) + r2, 26);
    if (live >= 161) n = std::min(n, critical ? 7 : 3);
    const int32_t level = layer.OrnamentPressure();
    if (level == 1) n = std::min(n, critical ? 9 : 4);
    if (level >= 2) n = std::min(n, critical ? 5 : 2);
    const bool inward = look.InwardImpact();
    // The look's own shape appears just with an impact colour; without one the burst is made of
    // plain orbs.
    const ProjectileShape shape = impactColor ? look.Shape() : ProjectileShape::Orb;
    for (int32_t i = 0; i < n; ++i) {
        const Vector2 u = DiscDirection();
        const float s = CombatVisualRandom::Range(55.0f, 145.0f) * (critical ? 1.22f : 1.0f);
        Vector2 at = position;
        Vector2 v = u * s;
        // Inward particles start 35 to 72 units out and fly back towards the centre. This branch
        // draws one more random number per particle than the outward case.
        if (inward) {
            at = position + u * CombatVisualRandom::Range(35.0f, 72.0f);
            v = u * -s;
        }
        // Colour, size and life are drawn in separate statements because C++ does not fix the
        // order in which call arguments are evaluated. Drawn inside the call, the same random
        // sequence could give different particles on another compiler.
        const Color colour = MoveTowards(b, t, CombatVisualRandom::value());
        const float size = rk * 0.35f + CombatVisualRandom::Range(4.0f, 9.0f);
        const float life = CombatVisualRandom::Range(0.22f, 0.48f);
        // The turn is counted from straight up: u = (0, 1) gives 90 - 90 = 0. It follows u even
        // when v is reversed.
        layer.SpawnParticle(at, v, colour, size, life, inward, shape, Degrees(u) - 90.0f);
    }
    layer.SpawnRing(position, t, 12.0f, rk * 5.0f + 48.0f, 0.22f);
}

void CombatImpacts::SpawnFlareImpact(CombatParticleSystem& layer, const ProjectileView& view) {
    const Vector2 p = view.LastTarget;
    if (!Finite(p)) return;
    const Vector2 d = view.LastTarget - view.Start;
    const float sq = d.SqrMagnitude();
    // Start is not checked for being finite, and a very long shot can overflow sq. Those cases,
    // and a shot of 0.1 units or less, fall back to straight up instead of dividing by a useless
    // length.
    const Vector2 u = sq > 0.01f && std::isfinite(sq) ? d * (1.0f / std::sqrt(sq)) : Vector2{0, 1};
    const float theta = Degrees(u) - 90.0f;
    // Base size of the streaks and stars: rank 4 gives 4 * 1.5 + 50 = 56.
    const float a = static_cast<float>(view.StarRank) * 1.5f + 50.0f;
    constexpr Color Cream{1.0f, 0.95f, 0.74f, 1.0f};
    layer.SpawnParticle(p, u * 45.0f, view.ImpactColor, a, 0.2f, false, ProjectileShape::FlareStreak, theta);
    // A smaller, shorter-lived cream streak on the same axis, so the coloured one outlasts it.
    layer.SpawnParticle(p, u * 57.0f, Cream, 0.62f * a, 0.13f, false, ProjectileShape::FlareStreak, theta);
    const Vector2 side{-u.y, u.x};
    // Three sparks fan out around the flight direction. A side share of 0.72 turns the outer two
    // by about 36 degrees, and the middle one is the fastest.
    for (int32_t i = -1; i <= 1; ++i) {
        const Vector2 w = (u + side * (static_cast<float>(i) * 0.72f)).Normalized();
        layer.SpawnParticle(p + w * 5.0f, w * (i == 0 ? 138.0f : 105.0f), view.Profile.Accent(), 12.0f, 0.24f, false,
                            ProjectileShape::FlareStreak, Degrees(w) - 90.0f);
    }
    if (view.Critical) {
        layer.SpawnParticle(p, {}, view.ImpactColor, 1.78f * a, 0.26f, false, ProjectileShape::FlareStar, 15.0f);
        layer.SpawnParticle(p, {}, Cream, 1.35f * a, 0.2f, false, ProjectileShape::FlareStar, 15.0f);
    }
}

void CombatImpacts::SpawnTaijiImpact(CombatParticleSystem& layer, Vector2 position, TaijiProjectileMode mode,
                                     int32_t /*rank*/, bool critical) {
    if (!Finite(position)) return;
    // Cloud Hands uses the same pattern with larger wisps, more and faster shards and a wider
    // ring. The rank parameter has no effect on the result.
    const bool ch = mode == TaijiProjectileMode::CloudHands;
    layer.SpawnParticle(position + Vector2{-5, 0}, {}, {0.98f, 0.99f, 1.0f, 0.72f}, ch ? 34.0f : 26.0f, 0.16f, false,
                        ProjectileShape::SpiritWisp, -40.0f);
    // Turned 180 degrees from the first wisp and set 10 units to its right, so the two face each
    // other around the centre.
    layer.SpawnParticle(position + Vector2{5, 0}, {}, {0.64f, 0.8f, 1.0f, 0.48f}, ch ? 32.0f : 24.0f, 0.18f, false,
                        ProjectileShape::SpiritWisp, 140.0f);
    static constexpr Color Shards[4] = {{1.0f, 0.82f, 0.24f, 0.9f},
                                        {0.3f, 0.9f, 1.0f, 0.8f},
                                        {0.98f, 0.99f, 1.0f, 0.84f},
                                        {0.025f, 0.03f, 0.045f, 0.78f}};
    // Between 4 and 9 shards. Since there are at least four and the colours go round by i % 4,
    // each colour shows at least once.
    const int32_t n = 4 + (ch ? 3 : 0) + (critical ? 2 : 0);
    for (int32_t i = 0; i < n; ++i) {
        const Vector2 u = DiscDirection();
        const Vector2 at = position + u * CombatVisualRandom::Range(1.0f, 7.0f);
        const Vector2 v = u * CombatVisualRandom::Range(58.0f, ch ? 150.0f : 112.0f);
        const float size = CombatVisualRandom::Range(3.5f, ch ? 8.5f : 7.0f);
        const float life = CombatVisualRandom::Range(0.18f, 0.34f);
        layer.SpawnParticle(at, v, Shards[i % 4], size, life, false, ProjectileShape::Shard);
    }
    layer.SpawnRing(position, {0.45f, 0.86f, 1.0f, 0.32f}, 8.0f, ch ? 52.0f : 38.0f, 0.16f);
}

// Merges.

void CombatImpacts::PlayBoardMerge(CombatParticleSystem& layer, Vector2 source, Vector2 target, Color color,
                                   int32_t stars, bool taiji, bool audible) {
    // The taiji merge does not take the caller's colour; it uses its own fixed gold and balanced
    // profile.
    if (taiji)
        PlayTaijiMerge(layer, source, target, stars, audible);
    else
        PlayMerge(layer, source, target, color, stars, audible);
}

void CombatImpacts::PlayMerge(CombatParticleSystem& layer, Vector2 source, Vector2 target, Color c, int32_t k,
                              bool audible) {
    // Both points are checked before anything happens, so a bad point gives no sound either.
    if (!Finite(source) || !Finite(target)) return;
    if (k == 7) layer.Burst(Visuals::StarBurstWeave::Kind::Ascend, target, c, source, false);
    if (audible) Audio::GameAudioService::PlayMergeSound(k);
    const ProjectileVisualProfile look(c, Color::White(), ProjectileShape::Diamond, 25.0f, 1.1f, 16.0f, 5, 14, false,
                                       false, false, false);
    ProjectileFlights::Of(layer).PlaySyntheticProjectile(source, target, look, k, 0.24f, TaijiProjectileMode::None);
    layer.SpawnRing(target, MoveTowards(c, Color::White(), 0.42f), 24.0f, static_cast<float>(k) * 7.0f + 104.0f, 0.38f);
    // The ring and the impact are spawned in this same call, without waiting for the projectile.
    // Ranks above 5 burst as critical hits, while the crown already starts at rank 5.
    SpawnImpact(layer, target, look, k, k > 5, std::nullopt);
    if (k >= 5) SpawnMergeCrown(layer, target, c, k, 90.0f);
}

void CombatImpacts::PlayTaijiMerge(CombatParticleSystem& layer, Vector2 source, Vector2 target, int32_t k,
                                   bool audible) {
    if (!Finite(source) || !Finite(target)) return;
    if (k == 7) layer.Burst(Visuals::StarBurstWeave::Kind::Ascend, target, {1.0f, 0.72f, 0.19f, 1.0f}, source, true);
    if (audible) Audio::GameAudioService::PlayMergeSound(k);
    ProjectileFlights::Of(layer).PlaySyntheticProjectile(
        source, target, CombatParticleSystem::ResolveTaijiBalancedProfile(k), k, 0.34f, TaijiProjectileMode::Balanced);
    layer.SpawnRing(target, {1.0f, 0.78f, 0.22f, 0.86f}, 18.0f, static_cast<float>(k) * 7.0f + 96.0f, 0.42f);
    // Only ranks above 6 count as critical here, one rank later than in PlayMerge, and no crown
    // follows.
    SpawnTaijiImpact(layer, target, TaijiProjectileMode::Balanced, k, k > 6);
}

void CombatImpacts::SpawnMergeCrown(CombatParticleSystem& layer, Vector2 point, Color tint, int32_t k, float s) {
    // Besides bad points, this keeps the division by k below away from zero.
    if (k < 1 || !Finite(point)) return;
    constexpr Color Warm{1.0f, 0.9f, 0.5f, 1.0f};
    // With s = 90 a diamond measures 10.8, or 14.4 at rank 7.
    const float size = s * (k == 7 ? 0.16f : 0.12f);
    for (int32_t i = 0; i < k; ++i) {
        // Splits the half circle into k equal slices and aims at the middle of each, which keeps
        // the fan symmetric. For k = 5 the angles are 18, 54, 90, 126 and 162 degrees; a single
        // diamond goes straight up.
        const float alpha = (static_cast<float>(i) + 0.5f) * Pi / static_cast<float>(k);
        const Vector2 dir{std::cos(alpha), std::sin(alpha)};
        layer.SpawnParticle(point + dir * (0.36f * s), dir * (0.66f * s),
                            i % 2 == 1 ? tint : MoveTowards(tint, Warm, 0.6f), size, 0.34f, false,
                            ProjectileShape::Diamond, alpha * ToDegrees);
    }
}

void CombatImpacts::PlayBorrowForceStrike(CombatParticleSystem& layer, Vector2 p) {
    if (!Finite(p)) return;
    constexpr Color G{1.0f, 0.84f, 0.38f, 0.89f};
    constexpr Color C{0.53f, 0.95f, 1.0f, 0.94f};
    // Nearly a unit vector, pointing about 35 degrees above the horizontal. The wisp angles 35 and
    // 215 below match it, so a new direction needs new angles as well.
    constexpr Vector2 e{0.82f, 0.57f};
    // The two rings are given their sizes in opposite order, 86 then 19 against 15 then 78.
    layer.SpawnRing(p, G, 86.0f, 19.0f, 0.21f);
    layer.SpawnRing(p, C, 15.0f, 78.0f, 0.32f);
    // The four particles form two mirrored pairs. Each starts on one side of p and heads towards
    // the other, so the two colours cross at the centre.
    layer.SpawnParticle(p + e * 22.0f, e * -90.0f, C, 40.0f, 0.29f, false, ProjectileShape::SpiritWisp, 35.0f);
    layer.SpawnParticle(p - e * 5.0f, e * 72.0f, G, 14.0f, 0.32f, false, ProjectileShape::Star);
    layer.SpawnParticle(p - e * 22.0f, e * 90.0f, G, 40.0f, 0.29f, false, ProjectileShape::SpiritWisp, 215.0f);
    layer.SpawnParticle(p + e * 5.0f, e * -72.0f, C, 14.0f, 0.32f, false, ProjectileShape::Star);
}

// Ranger rain.

namespace {

// One string per pixel row, top row first, with PixelColor giving the meaning of each letter. The
// number of strings has to match ArrowHeight: a missing one would be a null pointer, which
// RangerArrow passes to strlen.
constexpr const char* Rows[RangerRain::ArrowHeight] = {
    "   m       m   ", "   hm     mh   ", "   hhm   mhh   ", "    hmm mmh    ", "  m hmhmhmh m  ", "  hm hmhmh mh  ",
    "   hm hmh mh   ", "   dhhmgmhhd   ", " m  dhmgmhd  m ", " hm  dmgmd  mh ", " dhhmhgghmhhhd ", "  dhhgwgghhhd  ",
    "   dhgwgghhd   ", "  dmmgwggmmd   ", " dmhmgwgghhmd  ", " dmhdgwggdhmd  ", " dd  gwgg  dd  ", "    dgwggd     ",
    "    dgwggd     ", "     gwgg      ", "     dggd      ", "      gg       ", "      dd       "};

// Members are destroyed in reverse order, so the sprite and the texture go before the fallback
// device. Keep fallback declared ahead of them.
struct ArrowCache {
    uint64_t generation = 0;
    std::unique_ptr<Platform::Render::NullGraphicsDevice> fallback;
    std::shared_ptr<Platform::Render::Texture2D> texture;
    SpriteRef sprite;
};

} // namespace

const char* const* RangerRain::ArrowRows() { return Rows; }

Color RangerRain::PixelColor(char c) {
    switch (c) {
    case 'd': return Color::FromBytes(0x12, 0x2b, 0x43);
    case 'g': return Color::FromBytes(0xff, 0xc0, 0x3d);
    case 'h': return Color::FromBytes(0x9e, 0xff, 0xd9);
    case 'm': return Color::FromBytes(0x24, 0xb8, 0x9c);
    case 'w': return Color::White();
    default: return Color::Clear();
    }
}

SpriteRef RangerRain::RangerArrow() {
    static ArrowCache cache;
    if (cache.generation != UI::UiKit::Generation()) {
        // A new graphics device: the old texture went with the old one.
        cache.texture.reset();
        cache.sprite.reset();
        cache.generation = UI::UiKit::Generation();
    }
    // Painting happens only while there is no sprite: on the first call and after the generation
    // changes.
    if (cache.sprite) return cache.sprite;
    Platform::Render::IGraphicsDevice* device = &UI::PaintedSprite::DeviceOr(cache.fallback);
    auto texture = device->CreateTexture(ArrowWidth, ArrowHeight, Platform::Render::TextureFormat::RGBA32,
                                         "RangerPixelStrike", Platform::Render::FilterMode::Point);
    std::vector<uint8_t>& raw = texture->RawData();
    // Starts fully clear, so any pixel beyond the end of a shorter row stays transparent.
    std::fill(raw.begin(), raw.end(), uint8_t{0});
    for (int32_t row = 0; row < ArrowHeight; ++row) {
        const size_t length = std::strlen(Rows[row]);
        // Memory rows run bottom first.
        const int32_t y = ArrowHeight - 1 - row;
        for (int32_t x = 0; x < ArrowWidth && static_cast<size_t>(x) < length; ++x) {
            const Color c = PixelColor(Rows[row][x]);
            // Four bytes per pixel. The top row, row 0, lands at y = 22, so its pixel at x = 3
            // starts at byte (22 * 15 + 3) * 4 = 1332.
            uint8_t* px = raw.data() + (static_cast<size_t>(y) * ArrowWidth + static_cast<size_t>(x)) * 4;
            // Rounded rather than truncated, so a product such as 157.9999 does not lose a colour
            // step.
            px[0] = static_cast<uint8_t>(std::lround(c.r * 255.0f));
            px[1] = static_cast<uint8_t>(std::lround(c.g * 255.0f));
            px[2] = static_cast<uint8_t>(std::lround(c.b * 255.0f));
            px[3] = static_cast<uint8_t>(std::lround(c.a * 255.0f));
        }
    }
    texture->Apply(true);
    cache.texture = texture;
    cache.sprite = Platform::Render::CreateSprite(
        *texture, {0, 0, static_cast<float>(ArrowWidth), static_cast<float>(ArrowHeight)}, {0.5f, 0.0f}, 100.0f, {},
        "RangerPixelStrikeSprite");
    return cache.sprite;
}

RangerRain& RangerRain::Of(CombatParticleSystem& layer) {
    if (auto* installed = dynamic_cast<RangerRain*>(layer.Installed(CombatFrameStep::RangerRain))) return *installed;
    auto pool = std::make_unique<RangerRain>(layer);
    // Taken before the move, which leaves pool empty. The object itself stays at the same address,
    // so the reference remains good.
    RangerRain& rain = *pool;
    layer.Install(CombatFrameStep::RangerRain, std::move(pool));
    return rain;
}

RangerRain::RangerRain(CombatParticleSystem& layer) : layer_(layer) {
    // Makes this pool the owner of ranger strikes in the tracked set; EndUnresolved is the owner's
    // side of that link. The destructor clears it so that no pointer to a dead pool is left
    // behind.
    layer_.Tracked().SetOwner(TrackedEffectKind::RangerStrike, this);
}

RangerRain::~RangerRain() { layer_.Tracked().SetOwner(TrackedEffectKind::RangerStrike, nullptr); }

// Matches falling arrows only. A landed arrow keeps its old key while it squashes, so a new arrow
// may use that key without the two being confused.
const RangerRain::RangerStrikeView* RangerRain::Find(int32_t laneKey, int32_t id) const {
    for (const RangerStrikeView& arrow : rangerRain_)
        if (arrow.Falling && arrow.Id == id && arrow.Lane == laneKey) return &arrow;
    return nullptr;
}

bool RangerRain::PlayRangerRain(int32_t laneKey, int32_t id, Vector2 target, Follower follow, float elapsed,
                                std::optional<Color> impactColor, bool critical) {
    // An arrow bound for nowhere could never be placed.
    if (!Finite(target)) return false;
    // Registration comes after the target check, so a rejected target never leaves a key behind in
    // the tracked set.
    if (layer_.Tracked().Register(TrackedEffectKind::RangerStrike, laneKey, id) !=
        TrackedEffects::Registration::Registered)
        return false;
    RangerStrikeView* taken = nullptr;
    // Reuses the first view whose image is inactive; the pool grows only when all of them are in
    // use, and it does not shrink.
    for (RangerStrikeView& arrow : rangerRain_)
        if (!arrow.Image->GetNode().ActiveSelf()) {
            taken = &arrow;
            break;
        }
    if (!taken) {
        RangerStrikeView arrow;
        arrow.Image = &layer_.CreateImage("RangerPixelStrike", RangerArrow(), &layer_.Root());
        rangerRain_.push_back(std::move(arrow));
        // Taken after push_back, which may move the whole vector and leave older pointers to its
        // elements dangling.
        taken = &rangerRain_.back();
    }
    RangerStrikeView& arrow = *taken;
    arrow.Lane = laneKey;
    arrow.Id = id;
    arrow.Falling = true;
    // Lets an arrow join partway through its fall: elapsed 0.26 starts it at half time. A value
    // that is not finite counts as 0.
    arrow.Age = std::clamp(std::isfinite(elapsed) ? elapsed : 0.0f, 0.0f, FallSeconds);
    arrow.Landed = false;
    arrow.ImpactColor = impactColor.value_or(Color{0.36f, 1.0f, 0.77f, 1.0f});
    arrow.Follow = std::move(follow);
    arrow.Critical = critical;
    arrow.Target = target;
    RectTransform& rect = arrow.Image->Transform();
    // With the pivot at the bottom centre, the position is where the arrow's lower end sits, and
    // the landing squash shrinks it towards that point.
    rect.SetPivot({0.5f, 0.0f});
    rect.SetSizeDelta({102.0f, 156.0f});
    rect.SetRotation(-12.0f);
    // Scale and colour are changed by the landing, so a reused image has to be reset here.
    rect.SetLocalScale({1, 1, 1});
    arrow.Image->SetColor(Color::White());
    // Placed before it is activated, so a reused image does not show at its old spot.
    PositionFallingRanger(arrow);
    arrow.Image->SetEnabled(true);
    arrow.Image->GetNode().SetActive(true);
    return true;
}

void RangerRain::PositionFallingRanger(RangerStrikeView& arrow) {
    // Capped just short of 1, so an arrow without a verdict hangs about (1.6, 6.6) from its target
    // instead of touching it.
    const float a = std::clamp(arrow.Age / FallSeconds, 0.0f, 0.985f);
    // Squaring a makes the fall speed up. It starts (55, 220) away from the target, and at half
    // time 75% of that offset, (41.25, 165), is still left.
    arrow.Image->Transform().SetAnchoredPosition(arrow.Target + Vector2{55.0f, 220.0f} * (1.0f - a * a));
}

// Drops the callback along with whatever it captured and frees the view for reuse. It does not
// release the tracked key; that has to be done by then.
void RangerRain::Hide(RangerStrikeView& arrow) {
    arrow.Follow = nullptr;
    arrow.Falling = false;
    arrow.Image->GetNode().SetActive(false);
}

void RangerRain::UpdateRangerRain(float dt) {
    // A time scale that is not a number holds the fall, as a negative one does.
    const float scale = layer_.ProjectileTimeScale() > 0.0f ? layer_.ProjectileTimeScale() : 0.0f;
    // Follow callbacks run inside this loop, so they must not start another arrow in this pool:
    // push_back could move the vector under the loop.
    for (RangerStrikeView& arrow : rangerRain_) {
        if (!arrow.Image->GetNode().ActiveSelf()) continue;
        // Landed arrows follow their target too. An empty or non-finite answer keeps the last good
        // position.
        if (arrow.Follow)
            if (const std::optional<Vector2> at = arrow.Follow(); at && Finite(*at)) arrow.Target = *at;
        if (!arrow.Landed) {
            // Age stops at FallSeconds and the arrow waits there until ResolveRangerRain or
            // EndUnresolved ends it.
            arrow.Age = std::min(arrow.Age + scale * dt, FallSeconds);
            arrow.Image->SetEnabled(true);
            PositionFallingRanger(arrow);
            continue;
        }
        // Landing runs on plain dt; the projectile time scale slows only the fall.
        arrow.Age += dt;
        const float b = Clamp01(arrow.Age / LandSeconds);
        RectTransform& rect = arrow.Image->Transform();
        rect.SetAnchoredPosition(arrow.Target);
        // Bulges sideways and returns while flattening steadily. Halfway through, the scale is
        // 1.24 by 0.68 with alpha 0.75; at the end it is 1 by 0.36 with alpha 0.
        rect.SetLocalScale({1.0f + 0.24f * std::sin(Pi * b), 1.0f - 0.64f * b, 1.0f});
        arrow.Image->SetColor(WithAlpha(Color::White(), 1.0f - b * b));
        if (b >= 1.0f) Hide(arrow);
    }
}

bool RangerRain::ResolveRangerRain(int32_t laneKey, int32_t id, HitResolutionKind kind,
                                   std::optional<Vector2> impactPoint) {
    // A pending verdict changes nothing, so the arrow goes on falling and can be resolved later.
    if (kind == HitResolutionKind::Pending) return false;
    RangerStrikeView* found = FindMutable(laneKey, id);
    if (!found) return false;
    RangerStrikeView& arrow = *found;
    // Cleared before the release, so from here on EndUnresolved finds no arrow under this key.
    arrow.Falling = false;
    layer_.Tracked().Release(laneKey, id);
    if (kind != HitResolutionKind::Confirmed) {
        // A miss scatters from where the arrow is now, not from its target, so the position has to
        // be read before Hide. The result is still true, because the key was resolved.
        if (arrow.Image->GetNode().ActiveSelf())
            layer_.ScatterMiss(arrow.Image->Transform().AnchoredPosition(), {0, -1}, 38.0f, {0.22f, 0.8f, 0.62f, 1.0f},
                               Yellow);
        Hide(arrow);
        return true;
    }
    Vector2 at = arrow.Target;
    // Order of choice: a finite impact point, then a finite answer from Follow, then the last
    // known target.
    if (impactPoint && Finite(*impactPoint)) {
        at = *impactPoint;
    } else if (arrow.Follow) {
        if (const std::optional<Vector2> followed = arrow.Follow(); followed && Finite(*followed)) at = *followed;
    }
    // Stored as well as applied, because UpdateRangerRain places a landed arrow from Target.
    arrow.Target = at;
    arrow.Image->Transform().SetAnchoredPosition(at);
    layer_.SpawnContactFlash(at, {0, -1}, arrow.ImpactColor, arrow.Critical);
    // From here Age counts the landing, so it has to restart at zero or the squash would begin
    // partway through.
    arrow.Age = 0.0f;
    arrow.Landed = true;
    const Color odd = MoveTowards(arrow.ImpactColor, Yellow, 0.45f);
    for (int32_t i = 0; i < 8; ++i) {
        // Eight diamonds, 45 degrees apart; dividing by ToDegrees turns the angle into radians.
        // Even ones are larger and keep the impact colour, odd ones are smaller and tinted yellow.
        const float angle = static_cast<float>(i) * 45.0f / ToDegrees;
        const Vector2 dir{std::cos(angle), std::sin(angle)};
        const bool even = i % 2 == 0;
        layer_.SpawnParticle(at, dir * 115.0f, even ? arrow.ImpactColor : odd, even ? 16.0f : 11.0f, 0.58f, false,
                             ProjectileShape::Diamond, 45.0f);
    }
    return true;
}

// Passes the frame time on unscaled, since UpdateRangerRain applies the projectile time scale
// itself.
void RangerRain::Advance(CombatParticleSystem&, const CombatFrame& frame) { UpdateRangerRain(frame.Seconds); }

// Because the lookup sees falling arrows only, one that has already landed finishes its squash
// undisturbed.
void RangerRain::EndUnresolved(int32_t laneKey, int32_t id) {
    // The id is gone already; the arrow vanishes without a verdict.
    if (RangerStrikeView* arrow = FindMutable(laneKey, id)) Hide(*arrow);
}

} // namespace Pelloran::Visuals
