// The painted effect sprites: pixel goldens per shape, spot checks of the formulas, and the cache.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/visuals/effects/sprite_digest.h"
#include "visuals/effects/combat_particle_system.h"
#include "visuals/effects/projectile_shape.h"

namespace Pelloran::Visuals {
namespace {

using Platform::Vector2;

// Written once from a run checked against the formulas (the spot checks below); each byte may move by 2
// where a maths library rounds differently.
struct Golden {
    // A row carries its own shape, so the loop below paints what the row names and the order of
    // rows doesn't matter. A new shape needs a new row, and each shape should be listed once,
    // because the size check compares only the counts.
    ProjectileShape shape;
    // The expected result of Testing::Digest for the painted sprite, as text. After an intended
    // change to a formula, the failing test prints the new value to put here.
    const char* digest;
} const Goldens[] = {
    {ProjectileShape::Orb, "00024891914802000293fdfffffd930248fdfffffffffd4891ffffffffffff9191ffffffffffff9148fdfffffff"
                           "ffd480293fdfffffd93020002489191480200ffffff"},
    {ProjectileShape::Diamond, "0000005252000000000052f9f95200000052f9fffff9520052f9fffffffff95252f9fffffffff9520052f9f"
                               "ffff95200000052f9f95200000000005252000000ffffff"},
    {ProjectileShape::Star, "000000004334000003531c13f48d000007e8f5afff5c00000034e0ffffddc8530034e0ffffddc85307e8f5afff"
                            "5c000003531c13f48d00000000000043340000ffffff"},
    {ProjectileShape::Shard, "0000007070000000000000b2b2000000000004efef040000000036ffff360000000036ffff360000000004efe"
                             "f040000000000b2b20000000000007070000000ffffff"},
    {ProjectileShape::Ring, "0002549e9e54020002a4d67373d6a40254d60d00000dd6549e7300000000739e9e7300000000739e54d60d0000"
                            "0dd65402a4d67373d6a4020002549e9e540200ffffff"},
    {ProjectileShape::Crescent, "0001448f8f4401000191fefbaf8c5c0144fefc4c000002048fffb600000000008fff98000000000044fed6"
                                "05000000000191fe9f130001000001448f88300100ffffff"},
    {ProjectileShape::Flame, "000377acac770300004cfefffffe4c00008fffffffff8f000086ffffffff86000057fffffff933000051fffff"
                             "25c00000023fbfdae00000000005f8228000000ffffff"},
    {ProjectileShape::Sword, "000000707000000007aa58646458aa070395e2ffffe2950300000394940300000000006767000000000000494"
                             "90000000000002b2b0000000000000c0c000000ffffff"},
    {ProjectileShape::SpiritWisp, "00024891914802000293fdfffffd930248fdfffffffffd4891ffffffffffff9191ffffffffffff9148fd"
                                  "fffffffffd480293fdfffffd93020002489191480200ffffff"},
    {ProjectileShape::EmberChip, "134141414141411341ffffffffffff4141ffffffffffff4141ffffffffffff4141ffffffffffff4141fff"
                                 "fffffffff4141ffffffffffff411341414141414113ffffff"},
    {ProjectileShape::FlareStreak, "00000018180000000000004f4f00000000000073730000000000008b8b0000000000007a7a000000000"
                                   "0004d4d00000000000028280000000000000808000000ffffff"},
    {ProjectileShape::FlareStar, "000000000000000000000022220000000000008484000000002284fcfc842200002284fcfc84220000000"
                                 "0848400000000000022220000000000000000000000ffffff"},
    {ProjectileShape::SkillRibbon, "47cfeeeeeeeecf474dddffffffffdd4d4dddffffffffdd4d4dddffffffffdd4d4dddffffffffdd4d4dd"
                                   "dffffffffdd4d4dddffffffffdd4d47cfeeeeeeeecf47ffffff"},
    {ProjectileShape::Facet, "0000002e2e000000000010dada1000000002b0ffffb00200007affffffff7a00007affffffff7a000002b0fff"
                             "fb00200000010dada1000000000002e2e000000cccce1"},
    {ProjectileShape::Filament, "020f286565280f0203173fcece3f1703031745f9f9451703031759ffff591703031759ffff591703031745"
                                "f9f945170303173fcece3f1703020f286565280f02e5eeff"},
    {ProjectileShape::Glimmer, "0000010505010000000410212110040001102f5b5b2f100105215bc0c05b210505215bc0c05b210501102f5"
                               "b5b2f100100041021211004000000010505010000ffffff"},
    {ProjectileShape::Wing, "01000020200000014815009b9b0015485dbc24fafa24bc5d07c8e5ffffe5c807001eeaffffea1e00000043fcfc"
                            "4300000000009b9b0000000000002020000000dcdbe2"},
    {ProjectileShape::Seed, "0000007a7a00000000000adcdc0a0000000090ffff900000002efdfffffd2e000009e3ffffe3090000006affff"
                            "6a0000000007d8d80700000000002d2d000000e7e7eb"},
    {ProjectileShape::Snow, "0000024747020000080f21c0c0210f0833b9aa7d7daab933057cadfbfbad7c05057cadfbfbad7c0533b9aa7d7d"
                            "aab933080f21c0c0210f080000024747020000dad9e0"},
    {ProjectileShape::Coiled, "0000000f463802000000458327262e020b00a320926f03004000beeef2647e00600c71f3fe3386000b893649"
                              "ca0f76000006556918255100000000000e3b0000dad9df"},
    {ProjectileShape::Sun, "00000030300000000061339a9a3361000033ffe9e9ff3300309ae9ffffe99a30309ae9ffffe99a300033ffe9e9f"
                           "f33000061339a9a3361000000003030000000e8e7ec"},
    {ProjectileShape::Pearl, "00003b86863b00000085c56161c585003bc51b96961bc53b866196ffff966186866196ffff9661863bc51b969"
                             "61bc53b0085c56161c5850000003b86863b0000dddce2"},
    {ProjectileShape::Knot, "00024244444202000055eac7c7ea55000add4e49494edd0a7cb94af7f74ab97c7cb94af7f74ab97c0add4e4949"
                            "4edd0a0055eac7c7ea55000002424444420200dddce2"},
    {ProjectileShape::Barb, "0001004848000100006707d7d70767000090ccffffcc9000001bfbfffffb1b000018f1fffff11800000073ffff"
                            "730000000005d7d70500000000004848000000e6e5ea"},
    {ProjectileShape::Chord, "0000002a2a000000001c128989121c0001b9a5e5e5a5b90148ffffffffffff4805cadeffffdeca0500291fe5e"
                             "51f290000000089890000000000002a2a000000e2e1e7"},
    {ProjectileShape::Ray, "00000029290000000000008d8d000000000007ebeb070000000057ffff57000000045affff5a040000dcf1fefef"
                           "1dc00000e0e91910e0e000000002929000000e7e6ea"},
    {ProjectileShape::Hour, "022b2c2c2c2c2b020076ffffffff760000019bffff9b010000000df6f60d000000000df6f60d000000019bffff"
                            "9b01000076ffffffff7600022b2c2c2c2c2b02d9d8df"},
    {ProjectileShape::ArcBolt, "0000340c00000000000089b9060000000000bcffa7103a000005edfffffac80000c8faffffed0500003a10a"
                               "7ffbc000000000006b9890000000000000c340000e1e0e6"},
};

TEST(ShapePainter, EveryShapeMatchesItsGolden) {
    // Stops the test at once when a shape is added without a row or a row is left over: the
    // table's 28 rows have to equal ProjectileShapeCount.
    ASSERT_EQ(std::size(Goldens), static_cast<size_t>(ProjectileShapeCount));
    // One buffer serves the whole loop, so the digests also rely on Paint writing the full sprite:
    // a pixel it skipped would keep the previous shape's value and spoil the next digest.
    static ShapePainter::Pixels pixels;
    for (const Golden& g : Goldens) {
        ShapePainter::Paint(g.shape, pixels);
        std::string why;
        // EXPECT rather than ASSERT lets the loop go on, so one run reports each shape that
        // differs. The condition is evaluated before the message is built, so the reason is filled
        // in by the time it is printed, and the second Digest call runs only on a failure.
        EXPECT_TRUE(Testing::Near(Testing::Digest(pixels), g.digest, 2, why))
            << ShapePainter::Name(g.shape) << ": " << why << "\n  got " << Testing::Digest(pixels);
    }
}

// Paints on each call into a single static buffer and returns a reference to it. A later call
// overwrites what earlier references see, so a test comparing two shapes has to copy the first one
// before asking for the second.
ShapePainter::Pixels& Painted(ProjectileShape shape) {
    static ShapePainter::Pixels pixels;
    ShapePainter::Paint(shape, pixels);
    return pixels;
}
// The sprite is stored row by row, 64 pixels to a row: i is the column and j the row, so (31, 7)
// is element 7 * 64 + 31 = 479. Both must stay within 0 to 63, as the index isn't checked here.
uint8_t AlphaAt(const ShapePainter::Pixels& p, int i, int j) { return p[static_cast<size_t>(j * 64 + i)].a; }
// The pixel nearest a point of the painter's plane.
int Column(float x) { return static_cast<int>(std::lround(x * 32 + 31.5f)); }

TEST(ShapePainter, RingIsClearInTheMiddleAndAtTheCornersAndOpaqueOnItsBand) {
    const auto& p = Painted(ProjectileShape::Ring);
    // No pixel is centred on the origin, which falls between 31 and 32; this one sits half a pixel
    // off, at (31 - 31.5) / 32, about -0.016 on both axes, well inside the hole.
    EXPECT_EQ(AlphaAt(p, 31, 31), 0);
    EXPECT_EQ(AlphaAt(p, 0, 0), 0);
    EXPECT_EQ(AlphaAt(p, 63, 63), 0);
    // 0.78 * 32 + 31.5 = 56.46 rounds to column 56, whose centre is about 0.766 from the middle.
    // The band has to be fully opaque there, not just on its soft edge.
    EXPECT_EQ(AlphaAt(p, Column(0.78f), 31), 255);
    // The same distance on the other axis: -0.78 gives 6.54, which rounds to row 7, at about
    // -0.766.
    EXPECT_EQ(AlphaAt(p, 31, Column(-0.78f)), 255);
}

// These checks call the alpha formulas directly, without the pixel grid or the rounding to bytes,
// so they can ask for exactly 0 and 1.
TEST(ShapePainter, StarPointsAlongPlusXAndSwordAlongPlusY) {
    EXPECT_FLOAT_EQ(ShapePainter::StarAlpha({0.8f, 0}), 1.0f);  // a point: reaches 0.96
    // Nearer the centre than the opaque sample at 0.8, yet clear. The two together fix the star's
    // direction: turned half round, it would be clear at +0.8.
    EXPECT_FLOAT_EQ(ShapePainter::StarAlpha({-0.6f, 0}), 0.0f); // a valley at 0.42
    EXPECT_FLOAT_EQ(ShapePainter::StarAlpha({0, 0}), 1.0f);
    EXPECT_FLOAT_EQ(ShapePainter::SwordAlpha({0, 0.8f}), 1.0f);   // the blade near its tip
    EXPECT_FLOAT_EQ(ShapePainter::SwordAlpha({0, -0.82f}), 1.0f); // the pommel
    // Level with the blade but well to its side, so the sword has to stay narrow here.
    EXPECT_FLOAT_EQ(ShapePainter::SwordAlpha({0.5f, 0.5f}), 0.0f);
    EXPECT_FLOAT_EQ(ShapePainter::CrescentAlpha({0.34f, 0.08f}), 0.0f); // bitten out
    // The body lies on the minus X side, opposite the bite, so the pair fixes which way the
    // crescent opens.
    EXPECT_FLOAT_EQ(ShapePainter::CrescentAlpha({-0.7f, 0}), 1.0f);
}

// The last argument of SignaturePixel and Constellation is the point's distance from the centre,
// passed along with the point: {0.6, 0} goes with 0.6. Keep the two in step when adding samples.
TEST(ShapePainter, SignatureAndSilhouetteColours) {
    // The filament's core is white, its fringe pale blue.
    const auto core = ShapePainter::SignaturePixel(ProjectileShape::Filament, {0, 0}, 0);
    EXPECT_FLOAT_EQ(core.r, 1.0f);
    EXPECT_FLOAT_EQ(core.a, 1.0f);
    const auto fringe = ShapePainter::SignaturePixel(ProjectileShape::Filament, {0.6f, 0}, 0.6f);
    // Red falls from 1 in the core to 0.75 here while blue stays at 1, which is what makes the
    // fringe pale blue.
    EXPECT_FLOAT_EQ(fringe.r, 0.75f);
    EXPECT_FLOAT_EQ(fringe.b, 1.0f);
    // A silhouette's centre is lit to near white; far outside it is clear.
    const auto pearl = ShapePainter::Constellation(ProjectileShape::Pearl, {0, 0}, 0);
    EXPECT_FLOAT_EQ(pearl.a, 1.0f);
    // The tolerance is a little wider than that of EXPECT_FLOAT_EQ, which allows four float steps,
    // about 5e-7 just above 1.
    EXPECT_NEAR(pearl.r, 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(ShapePainter::Constellation(ProjectileShape::Pearl, {0.6f, 0}, 0.6f).a, 0.0f);
    // Outside the enumeration: the orb.
    EXPECT_EQ(ShapePainter::Pixel(static_cast<ProjectileShape>(40), {0.2f, 0.1f}),
              ShapePainter::Pixel(ProjectileShape::Orb, {0.2f, 0.1f}));
    // The wisp is painted as the orb, which is why their two rows in the golden table hold the
    // same digest; a change to the orb's formula needs both rows updated.
    EXPECT_EQ(ShapePainter::Pixel(ProjectileShape::SpiritWisp, {0.5f, 0.5f}),
              ShapePainter::Pixel(ProjectileShape::Orb, {0.5f, 0.5f}));
}

TEST(CombatParticleSystemSprites, PaintOnceAndNameTheirTextures) {
    auto star = CombatParticleSystem::GetSprite(ProjectileShape::Star);
    // The checks below dereference the sprite, so a null one has to end the test here.
    ASSERT_TRUE(star);
    // Compares the handles, not the pictures: the second request must return the same sprite
    // instead of painting another.
    EXPECT_EQ(CombatParticleSystem::GetSprite(ProjectileShape::Star), star);
    EXPECT_EQ(star->name, "RuntimeProjectile_StarSprite");
    // The rect is the shape's own cell within the shared texture, not the size of that texture. At
    // 64 pixels per unit, a 64 pixel cell is one unit wide.
    EXPECT_FLOAT_EQ(star->rect.width, 64.0f);
    EXPECT_FLOAT_EQ(star->rect.height, 64.0f);
    EXPECT_FLOAT_EQ(star->pixelsPerUnit, 64.0f);
    // The shapes share one texture, so mixed particles draw together.
    EXPECT_EQ(CombatParticleSystem::GetSprite(ProjectileShape::Diamond)->texture.id, star->texture.id);
    // Sharing a texture is only right if the cells differ. This compares x alone, so a layout that
    // put these two shapes in one column would fail here even with separate cells.
    EXPECT_NE(CombatParticleSystem::GetSprite(ProjectileShape::Diamond)->rect.x, star->rect.x);
    // The crescent has no authored moon slash here: the painted one, cached.
    auto crescent = CombatParticleSystem::GetSprite(ProjectileShape::Crescent);
    EXPECT_EQ(crescent->name, "RuntimeProjectile_CrescentSprite");
    // Asked after GetSprite has returned the crescent, so the check also holds if the sprite is
    // painted only on first request.
    EXPECT_TRUE(CombatParticleSystem::HasPaintedSprite(ProjectileShape::Crescent));
    auto stray = CombatParticleSystem::GetSprite(static_cast<ProjectileShape>(99));
    // A value outside the enumeration is cached too: asking again gives the same sprite.
    EXPECT_EQ(CombatParticleSystem::GetSprite(static_cast<ProjectileShape>(99)), stray);
    // The painter falls back to the orb's pixels for such values, but the sprite handed out is a
    // separate object, so code must not detect the fallback by comparing with the orb's sprite.
    EXPECT_NE(stray, CombatParticleSystem::GetSprite(ProjectileShape::Orb));
}

} // namespace
} // namespace Pelloran::Visuals
