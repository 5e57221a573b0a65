// Impacts, merges and ranger arrows: how many pieces each burst plays and how large, how loads thin
// them, and an arrow's fall, landing, miss and age-out.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "visuals/effects/combat_cadence.h"
#include "visuals/effects/combat_particle_system.h"
#include "visuals/effects/combat_visual_random.h"
#include "visuals/effects/projectile_flights.h"
#include "visuals/effects/shot_impacts.h"

namespace Pelloran::Visuals {
namespace {

using namespace Platform::Canvas;
using Core::Records::HitResolutionKind;
using Platform::Color;
using Platform::Vector2;

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// Pins the load level so that a test decides how far bursts are thinned, instead of depending on
// measured load.
class FixedCadence final : public ICombatCadence {
public:
    explicit FixedCadence(int32_t level) : level_(level) {}
    int32_t Level() const override { return level_; }
    bool Economy() const override { return false; }

private:
    int32_t level_;
};

// Colour, accent, shape and sizes are fixed, so tests vary only what changes a burst: the number
// of pieces, whether they converge, and the moon variant.
ProjectileVisualProfile Look(int32_t impactCount, bool inward = false, bool lunar = false) {
    return {{0.2f, 0.4f, 0.8f, 1.0f},
            {1.0f, 0.9f, 0.3f, 1.0f},
            ProjectileShape::Diamond,
            20.0f,
            1.0f,
            8.0f,
            3,
            impactCount,
            inward,
            false,
            lunar,
            false};
}

// As the scene is built from the engine and the root from the scene, the members must stay
// declared in that order.
class ImpactsTest : public ::testing::Test {
protected:
    ImpactsTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(1080, 1920);
        root.AddComponent<Canvas>();
        Node& battle = root.CreateChild("Battle");
        battle.Transform().Stretch();
        layer = &CombatParticleSystem::GetOrCreate(battle);
        // A fixed seed makes the scattered sizes, places and speeds the same on each run.
        CombatVisualRandom::Seed(11);
    }
    // An ASSERT that fails leaves a test early and skips its own reset, so the override is cleared
    // here too; otherwise the next test would use a pointer to a local that no longer exists.
    ~ImpactsTest() override { CombatCadence::Use(nullptr); }

    // Particles spawned by the call, in pool order (a fresh layer fills its pool in spawn order).
    template <class F>
    int32_t Spawned(F&& play) {
        // The difference equals the number of spawned pieces only while nothing expires in
        // between, so the call passed in must not advance the layer.
        const int32_t before = layer->LiveParticles();
        play();
        return layer->LiveParticles() - before;
    }
    const CombatParticleSystem::ParticleView& P(int32_t i) { return layer->Particle(i); }
    static Vector2 At(const CombatParticleSystem::ParticleView& p) { return p.Rect->Transform().AnchoredPosition(); }
    // Reads only the height, the side that the size formulas in these tests describe.
    static float Side(const CombatParticleSystem::ParticleView& p) { return p.Rect->Transform().SizeDelta().y; }
    // Shapes are told apart by their sprite, which works because GetSprite hands back an equal
    // reference for the same shape.
    static bool Is(const CombatParticleSystem::ParticleView& p, ProjectileShape shape) {
        return p.Image->GetSprite() == CombatParticleSystem::GetSprite(shape);
    }
    RangerRain& Rain() { return RangerRain::Of(*layer); }
    const RangerRain::RangerStrikeView& Arrow(int32_t index = 0) { return Rain().Arrows()[static_cast<size_t>(index)]; }
    static Vector2 Position(const RangerRain::RangerStrikeView& a) { return a.Image->Transform().AnchoredPosition(); }
    // A finished arrow is hidden but its view stays in the list for reuse, so visibility has to be
    // read from the node and not from the list's size.
    static bool Shown(const RangerRain::RangerStrikeView& a) { return a.Image->GetNode().ActiveSelf(); }
    // Steps the layer in frames of 1/60 s, rounded to whole frames: 3 s is 180 steps. Calling
    // Advance directly makes one single step instead.
    void Run(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds * 60.0f));
        for (int i = 0; i < frames; ++i) layer->Advance(1.0f / 60.0f);
    }

    Platform::Engine engine;
    Scene scene;
    Node& root;
    CombatParticleSystem* layer = nullptr;
};

// The tolerance applies to x and y separately, not to the distance between the points.
void ExpectNear(Vector2 actual, Vector2 expected, float tolerance, const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

TEST_F(ImpactsTest, StandardImpactCountsAreCappedAndThinnedByLiveParticlesAndLoad) {
    // The live field is how many particles are put on the layer beforehand, level is the cadence's
    // load level, and shards is the number of pieces the impact must then add.
    struct Case {
        const char* name;
        int32_t impactCount, rank;
        bool critical;
        int32_t live, level, shards;
    };
    // The unthinned counts fit the impact count plus 5 for a critical hit plus half the rank
    // rounded down: 10 + 5 + 3 = 18 in the first case. With 30 the sum would be 38, so the cap of
    // 26 applies.
    const Case cases[] = {
        {"critical rank 7", 10, 7, true, 0, 0, 18}, {"170 live particles", 10, 7, true, 170, 0, 7},
        {"load level 2", 10, 7, true, 0, 2, 5},     {"load level 2, not critical", 10, 7, false, 0, 2, 2},
        {"load level 1", 10, 2, false, 0, 1, 4},    {"load level 1, critical", 10, 2, true, 0, 1, 9},
        {"capped at 26", 30, 7, true, 0, 0, 26},    {"many live, not critical", 10, 2, false, 170, 0, 3},
    };
    for (const Case& c : cases) {
        // Each case gets a layer of its own, so neither particles nor rings from an earlier case
        // count towards the load of the next.
        CombatParticleSystem& lane = CombatParticleSystem::GetOrCreate(root.CreateChild(c.name));
        FixedCadence cadence(c.level);
        CombatCadence::Use(&cadence);
        for (int32_t i = 0; i < c.live; ++i)
            lane.SpawnParticle({0, 0}, {}, Color::White(), 4, 10, false, ProjectileShape::Orb);
        const int32_t before = lane.LiveParticles();
        CombatImpacts::SpawnImpact(lane, {10, 20}, Look(c.impactCount), c.rank, c.critical, std::nullopt);
        EXPECT_EQ(lane.LiveParticles() - before, c.shards) << c.name;
        ASSERT_EQ(lane.LiveRings(), 1) << c.name;
        EXPECT_FLOAT_EQ(lane.Ring(0).StartSize, 12.0f) << c.name;
        // The ring grows with the rank alone, 83 at rank 7 and 58 at rank 2; thinning the shards
        // leaves it unchanged.
        EXPECT_FLOAT_EQ(lane.Ring(0).EndSize, static_cast<float>(c.rank) * 5.0f + 48.0f) << c.name;
        EXPECT_FLOAT_EQ(lane.Ring(0).Duration, 0.22f) << c.name;
        EXPECT_EQ(lane.Ring(0).Color, Look(0).Accent()) << c.name;
        // The cadence is a local of this loop pass, so it has to be unhooked before it goes out of
        // scope.
        CombatCadence::Use(nullptr);
    }
}

TEST_F(ImpactsTest, ShardsTakeTheLookShapeOnlyWithAnImpactColourAndInwardShardsConverge) {
    const Vector2 at{100, -40};
    // Rank 4 adds 2 to the impact count of 6, hence 8. Without an impact colour the shards are
    // orbs even though the look asks for diamonds.
    ASSERT_EQ(Spawned([&] { CombatImpacts::SpawnImpact(*layer, at, Look(6), 4, false, std::nullopt); }), 8);
    for (int32_t i = 0; i < 8; ++i) {
        EXPECT_TRUE(Is(P(i), ProjectileShape::Orb));
        ExpectNear(At(P(i)), at, 1e-4f);
        // At rank 4 the side lies between 5.4 and 10.4, the upper end excluded.
        EXPECT_GE(Side(P(i)), 4 * 0.35f + 4.0f);
        EXPECT_LT(Side(P(i)), 4 * 0.35f + 9.0f);
        EXPECT_FALSE(P(i).Inward);
    }
    ASSERT_EQ(Spawned([&] { CombatImpacts::SpawnImpact(*layer, at, Look(6, true), 4, false, Color{1, 0, 0, 1}); }), 8);
    // The second burst starts at index 8, right after the first, as nothing has expired.
    for (int32_t i = 8; i < 16; ++i) {
        EXPECT_TRUE(Is(P(i), ProjectileShape::Diamond));
        EXPECT_TRUE(P(i).Inward);
        // The offset from the point of impact. Its dot product with the velocity is negative when
        // the shard heads back inwards, whatever its angle.
        const Vector2 out = At(P(i)) - at;
        EXPECT_GE(out.Magnitude(), 35.0f - 1e-3f);
        EXPECT_LT(out.Magnitude(), 72.0f + 1e-3f);
        // Moving back towards the point of impact.
        EXPECT_LT(out.x * P(i).Velocity.x + out.y * P(i).Velocity.y, 0.0f);
    }
}

TEST_F(ImpactsTest, MoonImpactPlaysACrescentSparksAndTwoRings) {
    const ProjectileVisualProfile moon = Look(14, false, true);
    // One crescent and 16 sparks, the latter again the impact count of 14 plus half of rank 4.
    ASSERT_EQ(Spawned([&] { CombatImpacts::SpawnImpact(*layer, {0, 0}, moon, 4, false, std::nullopt); }), 17);
    EXPECT_TRUE(Is(P(0), ProjectileShape::Crescent));
    EXPECT_FLOAT_EQ(Side(P(0)), 4 * 1.2f + 20.0f);
    EXPECT_EQ(P(0).Color, (Color{1.0f, 0.9f, 0.3f, 0.92f}));
    // The crescent takes index 0, so spark i is particle i + 1. Stars fall on i = 0, 4, 8, 12 and
    // the brighter alpha on i = 0, 3, 6 and so on, two patterns that run independently.
    for (int32_t i = 0; i < 16; ++i) {
        const auto& spark = P(i + 1);
        EXPECT_EQ(Is(spark, ProjectileShape::Star), i % 4 == 0) << i;
        EXPECT_EQ(spark.Color.a, i % 3 == 0 ? 0.74f : 0.56f) << i;
    }
    ASSERT_EQ(layer->LiveRings(), 2);
    EXPECT_FLOAT_EQ(layer->Ring(0).EndSize, 4 * 3 + 64.0f);
    EXPECT_FLOAT_EQ(layer->Ring(1).EndSize, 4 * 4 + 92.0f);
    // Under load a moon impact keeps 4 sparks (8 critical).
    for (int32_t i = 0; i < 170; ++i)
        layer->SpawnParticle({0, 0}, {}, Color::White(), 4, 10, false, ProjectileShape::Orb);
    // The crescent is kept under load, so the totals are 1 + 4 = 5 here and 1 + 8 = 9 for the
    // critical hit.
    EXPECT_EQ(Spawned([&] { CombatImpacts::SpawnImpact(*layer, {0, 0}, moon, 4, false, std::nullopt); }), 5);
    EXPECT_EQ(Spawned([&] { CombatImpacts::SpawnImpact(*layer, {0, 0}, moon, 4, true, std::nullopt); }), 9);
}

TEST_F(ImpactsTest, TaijiFlareAndBorrowForceBurstsHaveTheirSizes) {
    struct Taiji {
        TaijiProjectileMode mode;
        bool critical;
        int32_t shards;
        float wisp, ring;
    };
    // A critical hit adds 2 shards in either mode, 4 to 6 and 7 to 9, but leaves the wisp and ring
    // sizes as they are; those depend on the mode.
    const Taiji taiji[] = {{TaijiProjectileMode::Balanced, false, 4, 26, 38},
                           {TaijiProjectileMode::CloudHands, false, 7, 34, 52},
                           {TaijiProjectileMode::CloudHands, true, 9, 34, 52},
                           {TaijiProjectileMode::Balanced, true, 6, 26, 38}};
    for (const Taiji& t : taiji) {
        CombatParticleSystem& lane = CombatParticleSystem::GetOrCreate(root.CreateChild("taiji"));
        CombatImpacts::SpawnTaijiImpact(lane, {0, 0}, t.mode, 3, t.critical);
        // The two wisps come first, at indices 0 and 1 and turned half a circle from each other,
        // and the shards follow.
        EXPECT_EQ(lane.LiveParticles(), 2 + t.shards);
        EXPECT_FLOAT_EQ(lane.Particle(0).Rect->Transform().SizeDelta().y, t.wisp);
        EXPECT_FLOAT_EQ(lane.Particle(0).Rect->Transform().Rotation(), -40.0f);
        EXPECT_FLOAT_EQ(lane.Particle(1).Rect->Transform().Rotation(), 140.0f);
        // Index 5 is the last piece of the smallest burst, 2 wisps and 4 shards, so it exists in
        // all four cases.
        EXPECT_EQ(lane.Particle(5).Color, (Color{0.025f, 0.03f, 0.045f, 0.78f}));
        EXPECT_FLOAT_EQ(lane.Ring(0).EndSize, t.ring);
    }

    // The view is filled by hand rather than launched. Start and LastTarget set the direction of
    // travel, here straight down.
    ProjectileView view;
    view.Start = {0, 0};
    view.LastTarget = {0, -100};
    view.StarRank = 3;
    view.ImpactColor = {1, 0, 0, 1};
    view.Profile = Look(0);
    const float a = 3 * 1.5f + 50.0f;
    ASSERT_EQ(Spawned([&] { CombatImpacts::SpawnFlareImpact(*layer, view); }), 5);
    // The index of the first piece of this burst, from which the others are counted.
    const int32_t f = layer->LiveParticles() - 5;
    EXPECT_FLOAT_EQ(Side(P(f)), a);
    EXPECT_FLOAT_EQ(Side(P(f + 1)), 0.62f * a);
    EXPECT_FLOAT_EQ(Side(P(f + 3)), 12.0f);
    // Travelling down, the streaks turn by atan2(0, -1) - 90 degrees.
    EXPECT_NEAR(P(f).Rect->Transform().Rotation(), -180.0f, 1e-3f);
    ExpectNear(P(f + 3).Velocity, {0, -138}, 1e-3f);
    view.Critical = true;
    ASSERT_EQ(Spawned([&] { CombatImpacts::SpawnFlareImpact(*layer, view); }), 7);
    // The second burst begins at f + 5, and its two extra critical pieces come last, at f + 10 and
    // f + 11. With a = 54.5 they measure about 97 and 73.6.
    EXPECT_FLOAT_EQ(Side(P(f + 10)), 1.78f * a);
    EXPECT_FLOAT_EQ(Side(P(f + 11)), 1.35f * a);

    CombatParticleSystem& strike = CombatParticleSystem::GetOrCreate(root.CreateChild("strike"));
    CombatImpacts::PlayBorrowForceStrike(strike, {0, 0});
    EXPECT_EQ(strike.LiveParticles(), 4);
    ASSERT_EQ(strike.LiveRings(), 2);
    // This ring closes in, from 86 down to 19, where the impact rings above grow.
    EXPECT_FLOAT_EQ(strike.Ring(0).StartSize, 86.0f);
    EXPECT_FLOAT_EQ(strike.Ring(0).EndSize, 19.0f);
    ExpectNear(strike.Particle(0).Rect->Transform().AnchoredPosition(), {0.82f * 22, 0.57f * 22}, 1e-4f);
}

// One call plays the burst, rings and crown at the destination at once and also launches a flight,
// whose own impact follows when it arrives.
TEST_F(ImpactsTest, ARankSevenMergeBurstsFliesRingsImpactsCrownsAndImpactsAgainOnArrival) {
    const Color c{0.3f, 0.6f, 0.9f, 1.0f};
    CombatImpacts::PlayBoardMerge(*layer, {0, -200}, {0, 0}, c, 7, false, false);
    ProjectileFlights& flights = ProjectileFlights::Of(*layer);
    ASSERT_EQ(flights.ActiveCount(), 1);
    const ProjectileView& flight = flights.View(0);
    // Id 0 is never tracked, so no verdict can end this flight; it finishes by itself as the layer
    // advances.
    EXPECT_EQ(flight.RuntimeId, 0);
    EXPECT_FALSE(flight.StraightLine);
    EXPECT_FLOAT_EQ(flight.Duration, 0.24f);
    EXPECT_FLOAT_EQ(flight.Rect->Transform().SizeDelta().x, 7 * 1.2f + 25.0f);
    EXPECT_EQ(flight.Image->GetColor(), c);
    EXPECT_NE(layer->Weave(), nullptr);
    // The critical standard impact of the merge look (14 + 5 + 3) and a crown of 7 diamonds of 14.4.
    ASSERT_EQ(layer->LiveParticles(), 22 + 7);
    // The crown is spawned after the 22 impact pieces. The merge ends at the origin, so a positive
    // y means above the point of impact.
    for (int32_t i = 22; i < 29; ++i) {
        EXPECT_TRUE(Is(P(i), ProjectileShape::Diamond));
        EXPECT_FLOAT_EQ(Side(P(i)), 14.4f);
        EXPECT_GT(At(P(i)).y, 0.0f) << "an upper half circle";
    }
    ASSERT_EQ(layer->LiveRings(), 2);
    EXPECT_FLOAT_EQ(layer->Ring(0).EndSize, 7 * 7 + 104.0f);
    layer->Advance(0.1f);
    EXPECT_EQ(flights.ActiveCount(), 1);
    // That makes 0.25 s in total, just past the flight's 0.24 s.
    layer->Advance(0.15f);
    EXPECT_EQ(flights.ActiveCount(), 0);
    // The merge's own impact ring (0.22 s) is over; this one is the flight's impact, white as the look's accent.
    bool fresh = false;
    // Walks the whole pool, because an active ring can sit in any slot after others have ended.
    // The wanted end size, 7 * 5 + 48 = 83, is a whole number, so comparing it exactly works.
    for (int32_t i = 0; i < layer->RingPoolSize(); ++i) {
        const auto& r = layer->Ring(i);
        if (r.Active && r.EndSize == 7 * 5 + 48.0f && r.Color == Color::White()) fresh = true;
    }
    EXPECT_TRUE(fresh);
}

TEST_F(ImpactsTest, TaijiMergeLookFollowsTheRankParityAndCrownsNeedARank) {
    CombatImpacts::PlayBoardMerge(*layer, {0, -200}, {0, 0}, Color::White(), 6, true, false);
    CombatImpacts::PlayBoardMerge(*layer, {0, -200}, {0, 0}, Color::White(), 5, true, false);
    ProjectileFlights& flights = ProjectileFlights::Of(*layer);
    ASSERT_EQ(flights.ActiveCount(), 2);
    // An even rank bends the flight one way and an odd rank the other, by the same amount.
    EXPECT_FLOAT_EQ(flights.View(0).Profile.Arc(), 10.0f);
    EXPECT_FLOAT_EQ(flights.View(1).Profile.Arc(), -10.0f);
    for (int32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(flights.View(i).TaijiMode, TaijiProjectileMode::Balanced);
        EXPECT_EQ(flights.View(i).Image->GetColor(), Color::White());
        EXPECT_FLOAT_EQ(flights.View(i).Duration, 0.34f);
    }
    // Slot 0 holds the first ring of the rank 6 merge: 42 + 96 = 138. The base is 96 here and 104
    // in the rank 7 merge above.
    EXPECT_FLOAT_EQ(layer->Ring(0).EndSize, 6 * 7 + 96.0f);

    CombatParticleSystem& lane = CombatParticleSystem::GetOrCreate(root.CreateChild("crowns"));
    // A crown has one piece per rank, so rank 0 must add none.
    CombatImpacts::SpawnMergeCrown(lane, {0, 0}, Color::White(), 0, 90);
    EXPECT_EQ(lane.LiveParticles(), 0);
    CombatImpacts::SpawnMergeCrown(lane, {0, 0}, {1, 0, 0, 1}, 5, 90);
    ASSERT_EQ(lane.LiveParticles(), 5);
    EXPECT_FLOAT_EQ(lane.Particle(0).Rect->Transform().SizeDelta().y, 10.8f);
    // Neighbouring pieces differ in colour: the second has the given red unchanged, while the
    // first is lightened, its green raised from 0 to 0.54.
    EXPECT_EQ(lane.Particle(1).Color, (Color{1, 0, 0, 1}));
    EXPECT_NEAR(lane.Particle(0).Color.g, 0.54f, 1e-6f);
}

TEST_F(ImpactsTest, AnArrowFallsByBattleTimeAndHangsJustAboveItsTarget) {
    const Vector2 target{40, 300};
    ASSERT_TRUE(Rain().PlayRangerRain(0, 5, target, nullptr, 0.6f, std::nullopt, false));
    const auto& a = Arrow();
    // The 0.6 s already elapsed is cut to the fall time of 0.52 s, so a late start shows a fully
    // fallen arrow at once.
    EXPECT_FLOAT_EQ(a.Age, 0.52f);
    // The fall follows 1 - t * t with t held at 0.985, so the arrow stops about 3 % short of the
    // target: some 1.6 to the side and 6.6 above it.
    ExpectNear(Position(a), target + Vector2{55, 220} * (1.0f - 0.985f * 0.985f), 1e-3f, "fully fallen");
    EXPECT_EQ(a.ImpactColor, (Color{0.36f, 1, 0.77f, 1}));
    EXPECT_EQ(a.Image->GetNode().Name(), std::string("RangerPixelStrike"));
    EXPECT_FLOAT_EQ(a.Image->Transform().SizeDelta().y, 156.0f);
    EXPECT_FLOAT_EQ(a.Image->Transform().Rotation(), -12.0f);

    layer->SetProjectileTimeScale(2.0f);
    ASSERT_TRUE(Rain().PlayRangerRain(0, 6, target, nullptr, 0.0f, std::nullopt, false));
    const auto& b = Arrow(1);
    ExpectNear(Position(b), target + Vector2{55, 220}, 1e-3f, "at the top");
    layer->Advance(0.13f); // 0.26 s of battle time: half the fall
    // Half the fall time gives t = 0.5, and 1 - 0.25 leaves three quarters of the offset, since
    // the arrow starts slowly and speeds up.
    ExpectNear(Position(b), target + Vector2{55, 220} * 0.75f, 1e-3f, "half way");
    Run(3.0f);
    // Long after the fall the arrow still hangs there and counts as playing: only a verdict, its
    // age or the cap ends it.
    EXPECT_TRUE(Shown(b));
    EXPECT_TRUE(layer->IsPlaying(6));
}

TEST_F(ImpactsTest, ArrowVerdictsLandOnTheFollowedEnemyOrScatterWhereTheArrowHangs) {
    Vector2 enemy{0, 100};
    ProjectileFlights& flights = ProjectileFlights::Of(*layer);
    // The callback captures the enemy by reference, so moving the enemy later also moves the place
    // where the arrow lands.
    ASSERT_TRUE(Rain().PlayRangerRain(
        0, 7, enemy, [&] { return std::optional<Vector2>(enemy); }, 0.6f, Color{1, 0, 0, 1}, true));
    EXPECT_FALSE(Rain().PlayRangerRain(0, 7, {9, 9}, nullptr, 0.0f, std::nullopt, false)) << "already falling";
    EXPECT_EQ(Rain().Arrows().size(), 1u);
    enemy = {30, 90};
    const int32_t before = layer->LiveParticles();
    // Verdicts go through the flights, not the rain, and still reach an arrow by its id.
    ASSERT_TRUE(flights.ResolveProjectile(7, HitResolutionKind::Confirmed, std::nullopt, nullptr));
    const auto& a = Arrow();
    // The id is released as soon as the verdict is in, although the landed arrow stays visible
    // while it squashes.
    EXPECT_FALSE(layer->IsPlaying(7));
    EXPECT_TRUE(a.Landed);
    ExpectNear(Position(a), enemy, 1e-4f, "landed on the enemy");
    // The contact flash's two pieces and 8 sparks.
    ASSERT_EQ(layer->LiveParticles() - before, 2 + 8);
    // Skips the two flash pieces, then takes the second spark. Sparks at even places measure 16
    // and at odd ones 11.
    const auto& odd = P(before + 2 + 1);
    EXPECT_FLOAT_EQ(Side(P(before + 2)), 16.0f);
    EXPECT_FLOAT_EQ(Side(odd), 11.0f);
    EXPECT_NEAR(odd.Color.g, 0.45f * 0.92156863f, 1e-5f);
    // Eight sparks spread evenly are 45 degrees apart, so the second flies along the diagonal at
    // speed 115, about 81.3 on each axis.
    ExpectNear(odd.Velocity, Vector2{1, 1} * (115.0f / std::sqrt(2.0f)), 1e-3f);
    // Until it has squashed away the arrow is not free; the id may start a new one meanwhile.
    layer->Advance(0.33f);
    EXPECT_NEAR(a.Image->Transform().LocalScale().y, 1.0f - 0.64f * 0.5f, 1e-4f);
    EXPECT_NEAR(a.Image->Transform().LocalScale().x, 1.24f, 1e-4f);
    ASSERT_TRUE(Rain().PlayRangerRain(0, 7, {0, 0}, nullptr, 0.0f, std::nullopt, false));
    // The first arrow is still squashing, so its view cannot be taken and the new arrow needs a
    // second one.
    ASSERT_EQ(Rain().Arrows().size(), 2u);
    // 0.67 s after landing the squash is over; at 0.33 s it was half done, so it lasts about 0.66
    // s.
    layer->Advance(0.34f);
    EXPECT_FALSE(Shown(Arrow(0)));

    // A miss scatters at the arrow's place; the hidden arrow is reused.
    const Vector2 hang = Position(Arrow(1));
    const int32_t live = layer->LiveParticles();
    ASSERT_TRUE(flights.ResolveProjectile(7, HitResolutionKind::Missed, std::nullopt, nullptr));
    // A missed arrow vanishes at once, without the squash of a landed one.
    EXPECT_FALSE(Shown(Arrow(1)));
    EXPECT_GT(layer->LiveParticles(), live);
    ExpectNear(P(live).Rect->Transform().AnchoredPosition(), hang, 60.0f, "scattered near the arrow");
    ASSERT_TRUE(Rain().PlayRangerRain(0, 8, {0, 0}, nullptr, 0.0f, std::nullopt, false));
    EXPECT_EQ(Rain().Arrows().size(), 2u);
    EXPECT_FALSE(flights.ResolveProjectile(9, HitResolutionKind::Confirmed, std::nullopt, nullptr));
}

TEST_F(ImpactsTest, AnArrowWhoseVerdictNeverComesAgesOutOrGivesWayAtTheCap) {
    ASSERT_TRUE(Rain().PlayRangerRain(0, 1, {0, 0}, nullptr, 0.0f, std::nullopt, false));
    // The extra 0.1 s carries the run clearly past the limit, whatever the rounding of the frame
    // steps.
    Run(TrackedEffects::MaxAgeSeconds + 0.1f);
    EXPECT_FALSE(Shown(Arrow()));
    EXPECT_FALSE(layer->IsPlaying(1));
    EXPECT_EQ(Rain().Find(0, 1), nullptr);

    // One more arrow than the cap allows. Each start still succeeds, because the oldest arrow is
    // dropped to make room.
    for (int32_t id = 1; id <= TrackedEffects::MaxPerKind + 1; ++id)
        ASSERT_TRUE(Rain().PlayRangerRain(2, id, {0, 0}, nullptr, 0.0f, std::nullopt, false));
    EXPECT_EQ(layer->Tracked().Count(TrackedEffectKind::RangerStrike), TrackedEffects::MaxPerKind);
    EXPECT_EQ(Rain().Find(2, 1), nullptr) << "the oldest gave way";
    EXPECT_NE(Rain().Find(2, TrackedEffects::MaxPerKind + 1), nullptr);
    // One view per arrow visible at once: the aged-out and the evicted arrows' views were taken again.
    EXPECT_EQ(Rain().Arrows().size(), static_cast<size_t>(TrackedEffects::MaxPerKind));
    // The cap is shared across the first argument: an arrow under 3 pushes out the oldest one
    // under 2, which by now is id 2.
    ASSERT_TRUE(Rain().PlayRangerRain(3, 1, {0, 0}, nullptr, 0.0f, std::nullopt, false));
    EXPECT_EQ(Rain().Arrows().size(), static_cast<size_t>(TrackedEffects::MaxPerKind));
    EXPECT_EQ(Rain().Find(2, 2), nullptr);
}

TEST_F(ImpactsTest, PointsThatAreNotNumbersPlayNothingOrKeepTheLastPlace) {
    const ProjectileVisualProfile look = Look(10);
    // Each call is given one point with a NaN in it. The merge must drop its burst at the valid
    // destination too when only its start is bad.
    EXPECT_EQ(Spawned([&] {
                  CombatImpacts::SpawnImpact(*layer, {NaN, 0}, look, 3, true, std::nullopt);
                  CombatImpacts::SpawnTaijiImpact(*layer, {0, NaN}, TaijiProjectileMode::Balanced, 3, true);
                  CombatImpacts::PlayBorrowForceStrike(*layer, {NaN, NaN});
                  CombatImpacts::SpawnMergeCrown(*layer, {NaN, 0}, Color::White(), 7, 90);
                  CombatImpacts::PlayBoardMerge(*layer, {NaN, 0}, {0, 0}, Color::White(), 7, false, false);
              }),
              0);
    EXPECT_EQ(layer->LiveRings(), 0);
    // A crown of no size still places finite diamonds.
    CombatImpacts::SpawnMergeCrown(*layer, {0, 0}, Color::White(), 3, 0);
    EXPECT_TRUE(std::isfinite(At(P(0)).x));

    // The refusal comes without leaving the id marked as playing, so it stays free for a later
    // start.
    EXPECT_FALSE(Rain().PlayRangerRain(0, 3, {NaN, 0}, nullptr, 0.0f, std::nullopt, false));
    EXPECT_FALSE(layer->IsPlaying(3));
    EXPECT_FALSE(Rain().PlayRangerRain(0, 0, {0, 0}, nullptr, 0.0f, std::nullopt, false)) << "id 0 is never tracked";
    const Vector2 target{5, 5};
    // Here the target is valid, but the followed place and the elapsed time are NaN. The arrow
    // must still start, with age 0 and the stored target.
    ASSERT_TRUE(Rain().PlayRangerRain(
        0, 4, target,
        [] {
            return std::optional<Vector2>(Vector2{NaN, 1});
        },
        NaN, std::nullopt, false));
    layer->SetProjectileTimeScale(NaN);
    layer->Advance(0.1f);
    // A time scale that is NaN lets no battle time pass, so the age is still exactly 0 after the
    // step.
    EXPECT_EQ(Arrow().Age, 0.0f);
    EXPECT_TRUE(std::isfinite(Position(Arrow()).x));
    // Neither the verdict's place nor the followed one is usable, so the arrow lands on the target
    // it was started with.
    ASSERT_TRUE(
        ProjectileFlights::Of(*layer).ResolveProjectile(4, HitResolutionKind::Confirmed, Vector2{NaN, NaN}, nullptr));
    ExpectNear(Position(Arrow()), target, 1e-4f, "the stored target");
}

TEST(RangerArrowSprite, IsFifteenByTwentyThreePixelsPivotedAtItsPoint) {
    const SpriteRef sprite = RangerRain::RangerArrow();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite, RangerRain::RangerArrow()) << "painted once";
    EXPECT_FLOAT_EQ(sprite->rect.width, 15.0f);
    EXPECT_FLOAT_EQ(sprite->rect.height, 23.0f);
    // The pivot is the middle of the bottom edge, so the arrow's position is that of its point,
    // and it squashes and turns about that point.
    EXPECT_EQ(sprite->pivot, (Vector2{0.5f, 0.0f}));
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit, 100.0f);
    // The last of the 23 rows holds the point: rows run from top to bottom, 15 characters each,
    // one per pixel.
    EXPECT_STREQ(RangerRain::ArrowRows()[22], "      dd       ");
    EXPECT_EQ(RangerRain::PixelColor('d'), Color::FromBytes(0x12, 0x2b, 0x43));
    EXPECT_EQ(RangerRain::PixelColor('w'), Color::White());
    // A blank stands for a fully transparent pixel.
    EXPECT_EQ(RangerRain::PixelColor(' ').a, 0.0f);
}

} // namespace
} // namespace Pelloran::Visuals
