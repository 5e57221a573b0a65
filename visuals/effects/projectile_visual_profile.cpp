/*
 * Picks the look of a shot and returns it as a plain value. Resolve handles an absent definition,
 * then asks Painted, which checks the unit's traits and the Gems table, and finally walks a chain
 * of keyword, passive, trait and style tests where the first match wins. The Taiji looks can also
 * be had directly by runtime id, through ProjectileVisualProfiles or the CombatParticleSystem
 * functions that forward to it. The tables are constant, so no call affects a later one.
 */
#include "visuals/effects/projectile_visual_profile.h"

#include <array>
#include <string>
#include <string_view>

#include "core/units/hero_ids.h"
#include "visuals/effects/combat_particle_system.h"
#include "visuals/effects/hero_visual_traits.h"

namespace Pelloran::Visuals {

namespace HeroIds = Core::Units::HeroIds;
using Core::Units::UnitCombatStyle;
using Core::Units::UnitDefinition;
using Core::Units::UnitPassiveKind;
using Platform::Color;
using S = ProjectileShape;

namespace {

// The values index Tints, so both must keep the same order.
enum class Tint : uint8_t { Pale, Gold, Cyan, Violet };

struct TintTarget {
    // weight is the share of the way the accent moves from the unit's colour to this one: 0 would
    // keep the unit's colour, 1 would replace it.
    float r, g, b, weight;
};
constexpr std::array<TintTarget, 4> Tints{{
    {0.95f, 1.0f, 0.94f, 0.47f},
    {1.0f, 0.8f, 0.33f, 0.54f},
    {0.62f, 0.97f, 1.0f, 0.59f},
    {0.84f, 0.67f, 1.0f, 0.46f},
}};

struct GemRow {
    std::string_view id;
    Tint tint;
    ProjectileShape shape;
    float size;
    // Becomes the profile's impact count; inward and spark below become its inward impact and
    // jitter switches.
    int32_t scatter;
    bool inward;
    bool spark;
};

constexpr Tint P = Tint::Pale, G = Tint::Gold, C = Tint::Cyan, V = Tint::Violet;
// Painted scans from the top and stops at the first equal id, so a second row for the same id
// would never be reached. The row order has no other effect.
constexpr std::array<GemRow, 44> Gems{{
    {HeroIds::Ascender, G, S::Wing, 22, 9, false, false},     {HeroIds::Bloom, P, S::Seed, 20, 8, false, false},
    {HeroIds::Breaker, G, S::Knot, 24, 14, false, false},     {HeroIds::Burstwave, C, S::Pearl, 23, 13, false, false},
    {HeroIds::Chaos, V, S::Coiled, 24, 11, true, false},      {HeroIds::Chorus, P, S::Chord, 23, 9, false, false},
    {HeroIds::Dawnray, G, S::Ray, 24, 11, false, false},      {HeroIds::Dawnwarden, G, S::Sun, 27, 15, false, false},
    {HeroIds::Dragonvein, G, S::Knot, 25, 13, false, true},   {HeroIds::Emberseed, G, S::Seed, 22, 11, false, false},
    {HeroIds::Equalizer, C, S::Chord, 22, 9, true, false},    {HeroIds::Firefly, G, S::Wing, 21, 9, false, false},
    {HeroIds::Forge, G, S::Ray, 22, 12, false, false},        {HeroIds::Frost, C, S::Snow, 24, 12, false, false},
    {HeroIds::Frostqueen, P, S::Snow, 29, 16, false, true},   {HeroIds::Gravity, C, S::Coiled, 21, 10, true, false},
    {HeroIds::Growth, P, S::Seed, 20, 9, false, false},       {HeroIds::Guardian, C, S::Knot, 22, 10, false, false},
    {HeroIds::Hexmist, P, S::Coiled, 22, 9, true, false},     {HeroIds::Hourglass, G, S::Hour, 25, 9, true, false},
    {HeroIds::Hunter, P, S::Ray, 23, 12, false, false},       {HeroIds::HunterX, V, S::Barb, 24, 12, false, false},
    {HeroIds::Iriscrown, V, S::Chord, 26, 13, false, true},   {HeroIds::Ironthorn, C, S::Barb, 21, 11, false, false},
    {HeroIds::Judicator, P, S::Sun, 26, 14, false, false},    {HeroIds::Lens, P, S::Pearl, 21, 9, true, false},
    {HeroIds::Mint, G, S::Seed, 22, 10, false, false},        {HeroIds::Mirrorchant, V, S::Pearl, 24, 10, true, false},
    {HeroIds::Nightveil, V, S::Barb, 25, 14, true, false},    {HeroIds::Pursue, P, S::Wing, 23, 11, false, false},
    {HeroIds::Rankcatalyst, G, S::Sun, 22, 12, false, false}, {HeroIds::Reaper, P, S::Barb, 24, 9, true, false},
    {HeroIds::Sentinel, C, S::Hour, 23, 9, false, false},     {HeroIds::Shock, P, S::ArcBolt, 23, 10, false, true},
    {HeroIds::Snowbell, V, S::Snow, 23, 9, false, false},     {HeroIds::Soulpact, V, S::Coiled, 25, 11, true, false},
    {HeroIds::Staranchor, C, S::Knot, 25, 13, false, false},  {HeroIds::Stormcrown, C, S::ArcBolt, 26, 16, false, true},
    {HeroIds::Swift, C, S::Wing, 21, 8, false, false},        {HeroIds::Ranger, G, S::Wing, 25, 12, false, false},
    {HeroIds::Tidecaller, C, S::Pearl, 25, 13, false, false}, {HeroIds::Tripulse, G, S::Chord, 22, 10, false, false},
    {HeroIds::Twin, V, S::Hour, 22, 8, false, false},         {HeroIds::Xuanwu, C, S::Coiled, 28, 15, true, false},
}};

ProjectileVisualProfile Gem(const GemRow& row, Color c) {
    const TintTarget& t = Tints[static_cast<size_t>(row.tint)];
    // Blends each channel separately. A grey of 0.5 with the Gold tint gives about 0.77, 0.66 and
    // 0.41. The accent is opaque whatever alpha c has.
    const Color accent{c.r + (t.r - c.r) * t.weight, c.g + (t.g - c.g) * t.weight, c.b + (t.b - c.b) * t.weight, 1.0f};
    // Table looks share a speed scale of 1, a straight flight and a trail of 4; the rows vary only
    // the other values.
    return {c, accent, row.shape, row.size, 1.0f, 0.0f, 4, row.scatter, row.inward, row.spark, false, false};
}

// Even ids get a light body, dark accent and the given arc; odd ids swap the colours and negate
// the arc, so shots with consecutive ids alternate and bulge to opposite sides.
ProjectileVisualProfile Taiji(int32_t runtimeId, Color dark, float size, float speed, float arc, int32_t trail,
                              int32_t impact, bool jitter) {
    constexpr Color light{0.98f, 0.99f, 1.0f, 0.98f};
    // The low bit of the unsigned value also works for negative ids: -1 turns into 0xFFFFFFFF and
    // counts as odd, where % 2 would give -1.
    const bool odd = (static_cast<uint32_t>(runtimeId) & 1u) != 0;
    return {odd ? dark : light,
            odd ? light : dark,
            S::SpiritWisp,
            size,
            speed,
            odd ? -arc : arc,
            trail,
            impact,
            false,
            jitter,
            false,
            false};
}

// Matches anywhere in the text and is case-sensitive, which is why Resolve lowers the id before
// using it.
bool Contains(std::string_view text, std::string_view word) { return text.find(word) != std::string_view::npos; }

} // namespace

ProjectileVisualProfile ProjectileVisualProfiles::TaijiBalanced(int32_t runtimeId) {
    return Taiji(runtimeId, {0.018f, 0.024f, 0.038f, 0.98f}, 31, 1.08f, 10, 2, 6, false);
}

// Compared with the balanced look, these shots are larger, bulge further, leave more trail and
// impact particles, and jitter.
ProjectileVisualProfile ProjectileVisualProfiles::TaijiCloudHands(int32_t runtimeId) {
    return Taiji(runtimeId, {0.025f, 0.03f, 0.045f, 0.98f}, 39, 1.16f, 18, 3, 9, true);
}

// Forwards, so that the values live in one place and both entry points agree.
ProjectileVisualProfile CombatParticleSystem::ResolveTaijiBalancedProfile(int32_t runtimeId) {
    return ProjectileVisualProfiles::TaijiBalanced(runtimeId);
}

ProjectileVisualProfile CombatParticleSystem::ResolveTaijiCloudHandsProfile(int32_t runtimeId) {
    return ProjectileVisualProfiles::TaijiCloudHands(runtimeId);
}

bool ProjectileVisualProfiles::Painted(const UnitDefinition& unit, ProjectileVisualProfile& profile) {
    const std::string_view id = unit.Id();
    // Tested before the table, so this trait overrides a row with the same id.
    if (HeroVisualTraits::For(id).Shot == PaintedShot::TaijiBalanced) {
        // The fixed id 0 yields the light, positive-arc variant. A caller that wants alternating
        // shots has to call TaijiBalanced with the real runtime id.
        profile = TaijiBalanced(0);
        return true;
    }
    for (const GemRow& row : Gems) {
        if (row.id != id) continue;
        Color c = unit.ImpactColor();
        // The impact colour becomes the body colour, and any transparency it carries is dropped
        // here.
        c.a = 1.0f;
        profile = Gem(row, c);
        // Size doubles as the sign of a usable look. The rows hold sizes from 20 to 29, so a
        // matching id returns true.
        return profile.Size() > 0.0f;
    }
    // Clears whatever the caller passed in, so an old look can't survive a failed lookup.
    profile = {};
    return false;
}

// The order of the tests is part of the result, since ids can contain several keywords: one with
// both "star" and "frost" gets the Star look because that test comes first. Moving a test changes
// such units.
ProjectileVisualProfile ProjectileVisualProfiles::Resolve(const UnitDefinition* definition) {
    // Not the same as the last fallback: this one is white with a pale blue accent, size 16 and no
    // arc, as there is no unit to take a colour from.
    if (!definition) return {Color::White(), {0.65f, 0.8f, 1, 1}, S::Orb, 16, 1, 0, 2, 6, false, false, false, false};
    ProjectileVisualProfile painted;
    if (Painted(*definition, painted)) return painted;
    // A copy, because the loop below rewrites it. Painted has already compared the id in its
    // original case.
    std::string id = definition->Id();
    // Lowers ASCII letters only, so the result doesn't depend on the locale; other bytes stay as
    // they are.
    for (char& ch : id)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    const Color display = definition->DisplayColor();
    const HeroVisualTraits& looks = HeroVisualTraits::For(id);
    // The Burn passive alone is enough, so a burning unit gets this look even if its id holds a
    // later keyword such as "frost". The unit's FlameTrail trait decides the flare impact.
    if (Contains(id, "flare") || definition->PassiveKind() == UnitPassiveKind::Burn)
        return {{1, 0.26f, 0.05f, 1}, {1, 0.78f, 0.12f, 1}, S::Shard, 18, 0.95f, 15, 5, 12, false, false, false,
                looks.FlameTrail};
    if (Contains(id, "volt") || Contains(id, "thunder"))
        return {{0.35f, 0.78f, 1, 1}, Color::White(), S::Shard, 14, 1.45f, 5, 4, 14, false, true, false, false};
    // The two trait tests sit inside the keyword chain: "volt" and "thunder" beat them, while they
    // beat "stone" and everything after it. Both keep the unit's display colour as the body.
    if (looks.Shot == PaintedShot::ArcDiamond)
        return {display, {0.94f, 0.86f, 1, 1}, S::Diamond, 16, 1.06f, 9, 3, 8, false, true, false, false};
    if (looks.Shot == PaintedShot::NeedleShard)
        return {display, {1, 0.97f, 0.82f, 1}, S::Shard, 19, 1.25f, 0, 3, 7, false, false, false, false};
    if (Contains(id, "stone"))
        return {{0.72f, 0.42f, 0.12f, 1},
                {1, 0.76f, 0.28f, 1},
                S::Diamond,
                25,
                0.72f,
                26,
                2,
                11,
                false,
                false,
                false,
                false};
    if (Contains(id, "prism"))
        return {
            {0.86f, 0.92f, 1, 1}, {0.78f, 0.35f, 1, 1}, S::Diamond, 17, 1.12f, -18, 5, 15, false, false, false, false};
    if (Contains(id, "tempo"))
        return {{1, 0.72f, 0.17f, 1}, {1, 0.94f, 0.58f, 1}, S::Ring, 21, 0.9f, 9, 3, 12, false, false, false, false};
    // The one keyword look whose impact runs inwards.
    if (Contains(id, "void") || Contains(id, "abyss") || Contains(id, "eclipse"))
        return {{0.38f, 0.04f, 0.68f, 1}, {0.9f, 0.2f, 1, 1}, S::Orb, 22, 0.82f, -24, 6, 16, true, false, false, false};
    if (Contains(id, "nova") || Contains(id, "star"))
        return {{1, 0.9f, 0.28f, 1}, Color::White(), S::Star, 20, 1.2f, 13, 6, 18, false, false, false, false};
    if (Contains(id, "frost"))
        return {{0.45f, 0.92f, 1, 1}, {0.82f, 1, 1, 1}, S::Diamond, 20, 0.9f, 21, 4, 13, false, false, false, false};
    // The only look here that sets the lunar impact, and by far the largest at 54. Both colours
    // are slightly transparent, unlike the other keyword looks.
    if (Contains(id, "moonfan"))
        return {{1, 0.92f, 0.54f, 0.96f},
                {0.72f, 0.42f, 1, 0.84f},
                S::Crescent,
                54,
                1.0f,
                -30,
                7,
                14,
                false,
                false,
                true,
                false};
    // The combat style counts only if no earlier test matched, so a ReversePath unit with "nova"
    // in its id still gets the Star look.
    if (Contains(id, "ruzezire") || definition->CombatStyle() == UnitCombatStyle::ReversePath)
        return {{1, 0.68f, 0.12f, 1}, {1, 0.96f, 0.7f, 1}, S::Shard, 30, 1.65f, 0, 8, 22, false, false, false, false};
    if (Contains(id, "bloom"))
        return {{0.25f, 1, 0.52f, 1}, {0.78f, 1, 0.7f, 1}, S::Star, 17, 0.95f, 28, 5, 13, false, false, false, false};
    if (Contains(id, "crimson"))
        return {
            {1, 0.15f, 0.32f, 1}, {1, 0.64f, 0.32f, 1}, S::Shard, 19, 1.28f, -13, 5, 15, false, false, false, false};
    // Reached when nothing matched; the display colour is then what tells such units apart.
    return {display, Color::White(), S::Orb, 17, 1.0f, 10, 3, 10, false, false, false, false};
}

} // namespace Pelloran::Visuals
