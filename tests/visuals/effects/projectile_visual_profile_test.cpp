// The looks of hero shots: the hand-tuned table, the keyword fallbacks, the default and the Taiji looks.
#include <gtest/gtest.h>

#include <string>

#include "tests/visuals/effects/hero_fixture.h"
#include "visuals/effects/combat_particle_system.h"
#include "visuals/effects/projectile_visual_profile.h"

namespace Pelloran::Visuals {
namespace {

using Core::Units::UnitCombatStyle;
using Core::Units::UnitPassiveKind;
using Platform::Color;
using S = ProjectileShape;
using Testing::ShotHero;

// Compares with a small tolerance, because tints are mixed in float and may differ in the last
// digits. The text names the table row, without which a failure inside a loop could not be traced
// to its hero.
void ExpectColor(Color actual, Color expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
}

// A tint colour and the weight w with which the accent moves from the hero's own colour towards
// it. There is no alpha, because the accents of the table are expected to be opaque.
struct TintCase {
    float r, g, b, w;
};
// The four tints shared by the rows of the gem table. Changing one of them changes the expected
// accent of each hero that names it.
constexpr TintCase Pale{0.95f, 1.0f, 0.94f, 0.47f}, Gold{1.0f, 0.8f, 0.33f, 0.54f}, Cyan{0.62f, 0.97f, 1.0f, 0.59f},
    Violet{0.84f, 0.67f, 1.0f, 0.46f};

// Holds just what differs from hero to hero. Speed, arc, trail count and the lunar and flare flags
// are the same throughout the table and are checked as constants in the test.
struct GemCase {
    const char* id;
    TintCase tint;
    ProjectileShape shape;
    float size;
    int32_t impacts;
    bool inward;
    bool jitter;
};

// Every row of the hero table.
const GemCase Gems[] = {
    {"ascender", Gold, S::Wing, 22, 9, false, false},     {"bloom", Pale, S::Seed, 20, 8, false, false},
    {"breaker", Gold, S::Knot, 24, 14, false, false},     {"burstwave", Cyan, S::Pearl, 23, 13, false, false},
    {"chaos", Violet, S::Coiled, 24, 11, true, false},    {"chorus", Pale, S::Chord, 23, 9, false, false},
    {"dawnray", Gold, S::Ray, 24, 11, false, false},      {"dawnwarden", Gold, S::Sun, 27, 15, false, false},
    {"dragonvein", Gold, S::Knot, 25, 13, false, true},   {"emberseed", Gold, S::Seed, 22, 11, false, false},
    {"equalizer", Cyan, S::Chord, 22, 9, true, false},    {"firefly", Gold, S::Wing, 21, 9, false, false},
    {"forge", Gold, S::Ray, 22, 12, false, false},        {"frost", Cyan, S::Snow, 24, 12, false, false},
    {"frostqueen", Pale, S::Snow, 29, 16, false, true},   {"gravity", Cyan, S::Coiled, 21, 10, true, false},
    {"growth", Pale, S::Seed, 20, 9, false, false},       {"guardian", Cyan, S::Knot, 22, 10, false, false},
    {"hexmist", Pale, S::Coiled, 22, 9, true, false},     {"hourglass", Gold, S::Hour, 25, 9, true, false},
    {"hunter", Pale, S::Ray, 23, 12, false, false},       {"hunter-x", Violet, S::Barb, 24, 12, false, false},
    {"iriscrown", Violet, S::Chord, 26, 13, false, true}, {"ironthorn", Cyan, S::Barb, 21, 11, false, false},
    {"judicator", Pale, S::Sun, 26, 14, false, false},    {"lens", Pale, S::Pearl, 21, 9, true, false},
    {"mint", Gold, S::Seed, 22, 10, false, false},        {"mirrorchant", Violet, S::Pearl, 24, 10, true, false},
    {"nightveil", Violet, S::Barb, 25, 14, true, false},  {"pursue", Pale, S::Wing, 23, 11, false, false},
    {"rankcatalyst", Gold, S::Sun, 22, 12, false, false}, {"reaper", Pale, S::Barb, 24, 9, true, false},
    {"sentinel", Cyan, S::Hour, 23, 9, false, false},     {"shock", Pale, S::ArcBolt, 23, 10, false, true},
    {"snowbell", Violet, S::Snow, 23, 9, false, false},   {"soulpact", Violet, S::Coiled, 25, 11, true, false},
    {"staranchor", Cyan, S::Knot, 25, 13, false, false},  {"stormcrown", Cyan, S::ArcBolt, 26, 16, false, true},
    {"swift", Cyan, S::Wing, 21, 8, false, false},        {"syl", Gold, S::Wing, 25, 12, false, false},
    {"tidecaller", Cyan, S::Pearl, 25, 13, false, false}, {"tripulse", Gold, S::Chord, 22, 10, false, false},
    {"twin", Violet, S::Hour, 22, 8, false, false},       {"xuanwu", Cyan, S::Coiled, 28, 15, true, false},
};

TEST(ProjectileVisualProfiles, EveryTableHeroGetsItsGemLookInItsOpaqueImpactColour) {
    // The alpha of 0.4 is there to be dropped: both colours of a table look must come out with
    // alpha 1.
    const Color translucent{0.3f, 0.5f, 0.7f, 0.4f};
    for (const GemCase& row : Gems) {
        const auto hero = ShotHero(row.id, translucent);
        ProjectileVisualProfile look;
        // Painted returns whether the id is in the table and writes the look to its second
        // argument. Resolve has to return that same look, which shows that the table is consulted
        // before the keyword rows: "frost" gets its snow shape and not the diamond that "Frost"
        // gets from a keyword.
        ASSERT_TRUE(ProjectileVisualProfiles::Painted(hero, look)) << row.id;
        EXPECT_EQ(ProjectileVisualProfiles::Resolve(&hero), look) << row.id;
        ExpectColor(look.Color(), {0.3f, 0.5f, 0.7f, 1}, row.id);
        const TintCase t = row.tint;
        // Mixes by weight in each channel. For a Cyan hero red is 0.3 + (0.62 - 0.3) * 0.59 =
        // 0.4888 and green is 0.5 + (0.97 - 0.5) * 0.59 = 0.7773.
        ExpectColor(look.Accent(), {0.3f + (t.r - 0.3f) * t.w, 0.5f + (t.g - 0.5f) * t.w, 0.7f + (t.b - 0.7f) * t.w, 1},
                    row.id);
        EXPECT_EQ(look.Shape(), row.shape) << row.id;
        EXPECT_EQ(look.Size(), row.size) << row.id;
        EXPECT_EQ(look.SpeedScale(), 1.0f) << row.id;
        EXPECT_EQ(look.Arc(), 0.0f) << row.id;
        EXPECT_EQ(look.TrailCount(), 4) << row.id;
        EXPECT_EQ(look.ImpactCount(), row.impacts) << row.id;
        EXPECT_EQ(look.InwardImpact(), row.inward) << row.id;
        EXPECT_EQ(look.Jitter(), row.jitter) << row.id;
        EXPECT_FALSE(look.LunarImpact() || look.FlareImpact()) << row.id;
    }
}

TEST(ProjectileVisualProfiles, AnIdOutsideTheTableIsNotPaintedAndGivesAnAllZeroLook) {
    // Table ids match as a whole and by case: a capital letter, a trailing space or a missing last
    // letter is enough to miss. "moonfan" has a look too, but it comes from the keyword rows and
    // so does not count as painted.
    for (const char* id : {"Frost", "frost ", "", "moonfan", "taij"}) {
        // Starts with a filled look on purpose. Painted has to clear it on a miss, and with an
        // empty one at the start the comparison below would pass even if nothing were written.
        ProjectileVisualProfile look = ProjectileVisualProfiles::TaijiBalanced(1);
        EXPECT_FALSE(ProjectileVisualProfiles::Painted(ShotHero(id), look)) << id;
        EXPECT_EQ(look, ProjectileVisualProfile{}) << id;
        EXPECT_EQ(look.Size(), 0.0f);
    }
}

// Even ids are a light body with a dark accent and a positive arc; odd ids swap the two colours
// and bend the other way, so neighbouring shots form a pair. The hero "taiji" has no runtime id at
// this point and gets the look of id 0.
TEST(ProjectileVisualProfiles, TaijiLooksAlternateWithTheParityOfTheRuntimeId) {
    const Color light{0.98f, 0.99f, 1, 0.98f};
    const auto taiji = ShotHero("taiji");
    const ProjectileVisualProfile table = ProjectileVisualProfiles::Resolve(&taiji);
    EXPECT_EQ(table, CombatParticleSystem::ResolveTaijiBalancedProfile(0));
    ExpectColor(table.Color(), light, "taiji");
    ExpectColor(table.Accent(), {0.018f, 0.024f, 0.038f, 0.98f}, "taiji");
    EXPECT_EQ(table.Arc(), 10.0f);
    EXPECT_EQ(table.Shape(), S::SpiritWisp);
    EXPECT_EQ(table.Size(), 31.0f);
    EXPECT_EQ(table.SpeedScale(), 1.08f);
    EXPECT_EQ(table.TrailCount(), 2);
    EXPECT_EQ(table.ImpactCount(), 6);
    EXPECT_FALSE(table.Jitter());

    const ProjectileVisualProfile seven = CombatParticleSystem::ResolveTaijiBalancedProfile(7);
    ExpectColor(seven.Color(), {0.018f, 0.024f, 0.038f, 0.98f}, "7");
    ExpectColor(seven.Accent(), light, "7");
    EXPECT_EQ(seven.Arc(), -10.0f);
    // Negative ids by their low bit.
    EXPECT_EQ(CombatParticleSystem::ResolveTaijiBalancedProfile(-3), seven);
    EXPECT_EQ(CombatParticleSystem::ResolveTaijiBalancedProfile(-4), table);

    const ProjectileVisualProfile cloud = CombatParticleSystem::ResolveTaijiCloudHandsProfile(2);
    // The light body has the same colour as the balanced look, but the dark accent is a slightly
    // different shade, so the two modes cannot share one pair of colours.
    ExpectColor(cloud.Color(), light, "cloud");
    ExpectColor(cloud.Accent(), {0.025f, 0.03f, 0.045f, 0.98f}, "cloud");
    EXPECT_EQ(cloud.Size(), 39.0f);
    EXPECT_EQ(cloud.SpeedScale(), 1.16f);
    EXPECT_EQ(cloud.Arc(), 18.0f);
    EXPECT_EQ(cloud.TrailCount(), 3);
    EXPECT_EQ(cloud.ImpactCount(), 9);
    EXPECT_TRUE(cloud.Jitter());
    // The arc changes sign with parity here as well: 18 for id 2 and -18 for id 3.
    EXPECT_EQ(CombatParticleSystem::ResolveTaijiCloudHandsProfile(3).Arc(), -18.0f);
}

// One hero and the complete look expected for it. Besides the id, the passive and the combat style
// can choose the row, so both are part of the input. The four flags at the end are easy to mix up:
// inward, jitter, lunar, flare.
struct FallbackCase {
    const char* id;
    UnitPassiveKind passive;
    UnitCombatStyle style;
    Color color; // a negative red: the hero's display colour
    Color accent;
    ProjectileShape shape;
    float size, speed, arc;
    int32_t trail, impacts;
    bool inward, jitter, lunar, flare;
};

// Marks rows whose body keeps the hero's own colour. The test looks at nothing but the negative
// red, which no real colour in the table has.
constexpr Color Display{-1, 0, 0, 0};
constexpr auto N = UnitPassiveKind::None;
constexpr auto Single = UnitCombatStyle::Single;

// Several rows are here for the edges of the matching. "VOLTA" shows that keywords ignore case.
// "Solarflare" has the colours of "flare" but not its flare impact, and "cinder" gets them through
// its Burn passive. "starfrost" contains "frost" yet does not look like "Frost", because an
// earlier row claims it. "backrunner" gets the look of "ruzezire" through its ReversePath style.
// "moonstone" does not get the crescent of "moonfan", and an empty id looks like any unknown one.
const FallbackCase Fallbacks[] = {
    {"flare",
     N,
     Single,
     {1, 0.26f, 0.05f, 1},
     {1, 0.78f, 0.12f, 1},
     S::Shard,
     18,
     0.95f,
     15,
     5,
     12,
     false,
     false,
     false,
     true},
    {"Solarflare",
     N,
     Single,
     {1, 0.26f, 0.05f, 1},
     {1, 0.78f, 0.12f, 1},
     S::Shard,
     18,
     0.95f,
     15,
     5,
     12,
     false,
     false,
     false,
     false},
    {"cinder",
     UnitPassiveKind::Burn,
     Single,
     {1, 0.26f, 0.05f, 1},
     {1, 0.78f, 0.12f, 1},
     S::Shard,
     18,
     0.95f,
     15,
     5,
     12,
     false,
     false,
     false,
     false},
    {"thundercall",
     N,
     Single,
     {0.35f, 0.78f, 1, 1},
     {1, 1, 1, 1},
     S::Shard,
     14,
     1.45f,
     5,
     4,
     14,
     false,
     true,
     false,
     false},
    {"VOLTA", N, Single, {0.35f, 0.78f, 1, 1}, {1, 1, 1, 1}, S::Shard, 14, 1.45f, 5, 4, 14, false, true, false, false},
    {"arc", N, Single, Display, {0.94f, 0.86f, 1, 1}, S::Diamond, 16, 1.06f, 9, 3, 8, false, true, false, false},
    {"needle", N, Single, Display, {1, 0.97f, 0.82f, 1}, S::Shard, 19, 1.25f, 0, 3, 7, false, false, false, false},
    {"moonstone",
     N,
     Single,
     {0.72f, 0.42f, 0.12f, 1},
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
     false},
    {"prismatic",
     N,
     Single,
     {0.86f, 0.92f, 1, 1},
     {0.78f, 0.35f, 1, 1},
     S::Diamond,
     17,
     1.12f,
     -18,
     5,
     15,
     false,
     false,
     false,
     false},
    {"tempo",
     N,
     Single,
     {1, 0.72f, 0.17f, 1},
     {1, 0.94f, 0.58f, 1},
     S::Ring,
     21,
     0.9f,
     9,
     3,
     12,
     false,
     false,
     false,
     false},
    {"eclipse",
     N,
     Single,
     {0.38f, 0.04f, 0.68f, 1},
     {0.9f, 0.2f, 1, 1},
     S::Orb,
     22,
     0.82f,
     -24,
     6,
     16,
     true,
     false,
     false,
     false},
    {"starfrost",
     N,
     Single,
     {1, 0.9f, 0.28f, 1},
     {1, 1, 1, 1},
     S::Star,
     20,
     1.2f,
     13,
     6,
     18,
     false,
     false,
     false,
     false},
    {"Frost",
     N,
     Single,
     {0.45f, 0.92f, 1, 1},
     {0.82f, 1, 1, 1},
     S::Diamond,
     20,
     0.9f,
     21,
     4,
     13,
     false,
     false,
     false,
     false},
    {"moonfan",
     N,
     Single,
     {1, 0.92f, 0.54f, 0.96f},
     {0.72f, 0.42f, 1, 0.84f},
     S::Crescent,
     54,
     1,
     -30,
     7,
     14,
     false,
     false,
     true,
     false},
    {"ruzezire",
     N,
     Single,
     {1, 0.68f, 0.12f, 1},
     {1, 0.96f, 0.7f, 1},
     S::Shard,
     30,
     1.65f,
     0,
     8,
     22,
     false,
     false,
     false,
     false},
    {"backrunner",
     N,
     UnitCombatStyle::ReversePath,
     {1, 0.68f, 0.12f, 1},
     {1, 0.96f, 0.7f, 1},
     S::Shard,
     30,
     1.65f,
     0,
     8,
     22,
     false,
     false,
     false,
     false},
    {"Bloom",
     N,
     Single,
     {0.25f, 1, 0.52f, 1},
     {0.78f, 1, 0.7f, 1},
     S::Star,
     17,
     0.95f,
     28,
     5,
     13,
     false,
     false,
     false,
     false},
    {"crimsonfang",
     N,
     Single,
     {1, 0.15f, 0.32f, 1},
     {1, 0.64f, 0.32f, 1},
     S::Shard,
     19,
     1.28f,
     -13,
     5,
     15,
     false,
     false,
     false,
     false},
    {"newcomer", N, Single, Display, {1, 1, 1, 1}, S::Orb, 17, 1, 10, 3, 10, false, false, false, false},
    {"", N, Single, Display, {1, 1, 1, 1}, S::Orb, 17, 1, 10, 3, 10, false, false, false, false},
};

TEST(ProjectileVisualProfiles, IdsOutsideTheTableTakeTheFirstMatchingKeywordRow) {
    // The alpha of 0.5 tells the two paths apart: a table look would make it 1, while a row that
    // uses the display colour passes it on unchanged.
    const Color display{0.2f, 0.4f, 0.6f, 0.5f}; // the display colour is kept with its alpha
    for (const FallbackCase& row : Fallbacks) {
        const auto hero = ShotHero(row.id, display, row.passive, row.style);
        const ProjectileVisualProfile look = ProjectileVisualProfiles::Resolve(&hero);
        // For "newcomer" the marker is set, so the expected body is (0.2, 0.4, 0.6, 0.5). For
        // "tempo" it is the row's own colour, and the display colour plays no part.
        ExpectColor(look.Color(), row.color.r < 0 ? display : row.color, row.id);
        ExpectColor(look.Accent(), row.accent, row.id);
        EXPECT_EQ(look.Shape(), row.shape) << row.id;
        EXPECT_EQ(look.Size(), row.size) << row.id;
        EXPECT_EQ(look.SpeedScale(), row.speed) << row.id;
        EXPECT_EQ(look.Arc(), row.arc) << row.id;
        EXPECT_EQ(look.TrailCount(), row.trail) << row.id;
        EXPECT_EQ(look.ImpactCount(), row.impacts) << row.id;
        EXPECT_EQ(look.InwardImpact(), row.inward) << row.id;
        EXPECT_EQ(look.Jitter(), row.jitter) << row.id;
        EXPECT_EQ(look.LunarImpact(), row.lunar) << row.id;
        EXPECT_EQ(look.FlareImpact(), row.flare) << row.id;
    }
}

// Without a definition the look differs from that of an unknown id: size 16 instead of 17, no arc
// instead of 10, two trails instead of three, six impact pieces instead of ten and a bluish accent
// instead of white. With no hero there is no display colour either, so the body is white. The
// whole look is compared at once, so a field added to the profile and its comparison is covered
// here too.
TEST(ProjectileVisualProfiles, AnAbsentDefinitionGivesTheDefaultLook) {
    const ProjectileVisualProfile look = ProjectileVisualProfiles::Resolve(nullptr);
    EXPECT_EQ(look, ProjectileVisualProfile(Color::White(), {0.65f, 0.8f, 1, 1}, S::Orb, 16, 1, 0, 2, 6, false, false,
                                            false, false));
}

} // namespace
} // namespace Pelloran::Visuals
