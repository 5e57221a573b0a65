// Falling stars: when and where a comet dives, how it follows its target, what its verdict shows, the
// registry's cap and age-out, and the meshes of the tail and the burst.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "core/records/projectile_snapshot.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "visuals/effects/combat_particle_system.h"
#include "visuals/effects/combat_visual_random.h"
#include "visuals/effects/projectile_flights.h"
#include "visuals/effects/starfall_graphic.h"
#include "visuals/effects/starfall_pool.h"

namespace Pelloran::Visuals {
namespace {

using namespace Platform::Canvas;
using Core::Records::HitResolutionKind;
using Platform::Color;
using Platform::Vector2;

// Length of a dive in battle seconds. At a projectile time scale of 2 it takes 0.21 s of real
// time.
constexpr float Dive = 0.42f;

// What the battle glue hands over for a stone: the dive is the last 0.42 s of its flight.
float ElapsedOf(const Core::Records::ProjectileSnapshot& stone, float now) {
    // Time since the dive began, negative while the stone still has to wait. With 1.2 s of travel
    // and 0.48 s flown it is 0.48 - 0.78 = -0.3, so the comet stays hidden for another 0.3 s.
    return (now - stone.SpawnAt) - (stone.TravelSeconds - Dive);
}

// Sets up a particle layer stretched over a battle node and advances it by hand, so no engine
// frames are needed. Tests that compare several cases make a layer per case on a child node of its
// own, which keeps particle counts, pools and time scales apart.
class StarfallTest : public ::testing::Test {
protected:
    StarfallTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(1080, 1920);
        root.AddComponent<Canvas>();
        Node& battle = root.CreateChild("Battle");
        battle.Transform().Stretch();
        layer = &CombatParticleSystem::GetOrCreate(battle);
        // A fixed seed makes the random parts of the effects the same on every run.
        CombatVisualRandom::Seed(7);
    }
    StarfallPool& Pool() { return *layer->Starfall(); }
    // Looks up a comet that must be in flight, as the result is dereferenced whatever the check
    // says. To test that one is gone, call Pool().Find and compare with null.
    const StarfallPool::CometView& Comet(int32_t id, int32_t lane = 0) {
        const StarfallPool::CometView* c = Pool().Find(lane, id);
        EXPECT_NE(c, nullptr) << id;
        return *c;
    }
    static Vector2 Position(const StarfallPool::CometView& c) { return c.Root->Transform().AnchoredPosition(); }
    // Frames of 1/60 s until the given real time has passed.
    void Run(float seconds) {
        // Time is rounded to whole frames, so 0.5 s is 30 steps. Callers leave a margin around a
        // limit instead of aiming at it exactly.
        const int frames = static_cast<int>(std::lround(seconds * 60.0f));
        for (int i = 0; i < frames; ++i) layer->Advance(1.0f / 60.0f);
    }

    Platform::Engine engine;
    Scene scene;
    Node& root;
    CombatParticleSystem* layer = nullptr;
};

// The tolerance applies to each axis by itself, not to the distance between the points.
void ExpectNear(Vector2 actual, Vector2 expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

TEST_F(StarfallTest, AStoneWaitsHiddenThenDivesOntoItsTargetInTheLastPartOfItsFlight) {
    struct Stone {
        const char* name;
        int32_t id;
        float travel;     // the stone's flight seconds
        float flown;      // how long it has flown when the comet starts
        float timeScale;  // ProjectileTimeScale
        float hiddenReal; // real seconds before the comet shows
        float diveReal;   // real seconds of the dive
    };
    // Waiting and diving both run on the scaled clock. The second and third stones each have 0.3
    // battle seconds to wait; at double speed that is 0.15 s of real time, and the dive shrinks
    // from 0.42 to 0.21 s. The last stone joins in mid-dive, so only 0.21 s is left.
    const Stone stones[] = {
        {"starts diving", 5, 0.42f, 0.0f, 1, 0.0f, 0.42f},
        {"late in a long flight", 6, 1.2f, 0.48f, 1, 0.3f, 0.42f},
        {"at double speed", 7, 1.2f, 0.48f, 2, 0.15f, 0.21f},
        {"already half way down", 8, 0.42f, 0.21f, 1, 0.0f, 0.21f},
    };
    for (const Stone& s : stones) {
        CombatParticleSystem& lane = CombatParticleSystem::GetOrCreate(root.CreateChild(s.name));
        lane.SetProjectileTimeScale(s.timeScale);
        Core::Records::ProjectileSnapshot stone;
        stone.IsStarfall = true;
        stone.RuntimeId = s.id;
        // A start other than zero, so that using the current time without subtracting the spawn
        // time would show up.
        stone.SpawnAt = 10.0f;
        stone.TravelSeconds = s.travel;
        const Vector2 target{-50, 200};
        lane.PlayStarfall(stone.RuntimeId, target, nullptr, ElapsedOf(stone, 10.0f + s.flown), std::nullopt, false);
        const StarfallPool::CometView& c = *lane.Starfall()->Find(0, s.id);
        const Vector2 approach = StarfallPool::ApproachOf(StarfallPool::PhaseOf(s.id));
        if (s.hiddenReal > 0.0f) {
            EXPECT_FALSE(c.Root->ActiveSelf()) << s.name;
            // The two steps stop 0.01 s before the moment of showing and then go 0.001 s past it,
            // which pins that moment closely.
            lane.Advance(s.hiddenReal - 0.01f);
            EXPECT_FALSE(c.Root->ActiveSelf()) << s.name;
            lane.Advance(0.011f);
        }
        ASSERT_TRUE(c.Root->ActiveSelf()) << s.name;
        // Progress is taken from the comet's own age, because a stone that waited is already
        // slightly into its dive here.
        const float t0 = std::clamp(c.Age / Dive, 0.0f, 1.0f);
        // The share of the approach still ahead is 1 - t(0.72t + 0.28): all of it at t = 0, 0.68
        // at t = 0.5 and nothing at t = 1. The t squared term makes the star speed up as it falls.
        ExpectNear(Position(c), target + approach * (1.0f - t0 * (0.72f * t0 + 0.28f)), 0.05f, s.name);
        // The angle is measured from the +y axis, along which the tail mesh trails, and is negated
        // because positive rotation turns counter-clockwise. The tail therefore points back the
        // way the star came. 57.29578 converts radians to degrees.
        EXPECT_NEAR(c.Root->Transform().Rotation(), -std::atan2(approach.x, approach.y) * 57.29578f, 1e-3f) << s.name;
        if (s.id == 8) { // half way through the dive, 0.68 of the approach is still ahead
            EXPECT_FLOAT_EQ(t0, 0.5f);
            ExpectNear(Position(c), target + approach * 0.68f, 0.01f, s.name);
        }
        lane.Advance(s.diveReal);
        ExpectNear(Position(c), target, 0.05f, s.name);
        // The core grows during the dive, from 0.68 of its 36 x 40 size to 1.08 of it, here 38.9 x
        // 43.2.
        EXPECT_NEAR(c.Core->Transform().SizeDelta().x, 36.0f * 1.08f, 1e-3f) << s.name;
        EXPECT_NEAR(c.Core->Transform().SizeDelta().y, 40.0f * 1.08f, 1e-3f) << s.name;
        // It rests on the target until resolved.
        lane.Advance(1.0f);
        // Landing does not release the comet. It stays reserved until a verdict comes or it is
        // dropped by age or by the cap.
        EXPECT_TRUE(c.Reserved) << s.name;
        ExpectNear(Position(c), target, 0.01f, s.name);
    }
}

TEST_F(StarfallTest, IdsEqualModuloElevenShareTheirPhaseAndApproach) {
    layer->PlayStarfall(3, {0, 0}, nullptr, 0.0f, std::nullopt, false);
    layer->PlayStarfall(14, {0, 0}, nullptr, 0.0f, std::nullopt, false);
    // 3 and 14 both leave 3 when divided by 11, so both have the phase 3 * 0.57 = 1.71.
    const float phase = 3 * 0.57f;
    EXPECT_FLOAT_EQ(Comet(3).Phase, phase);
    EXPECT_FLOAT_EQ(Comet(14).Phase, phase);
    // With sin(1.71) = 0.990 and cos(1.71) = -0.139 the comet starts about 172 to the right of its
    // target and 236 above it.
    ExpectNear(Comet(14).Approach, {134.0f + 38.0f * std::sin(1.71f), 238.0f + 18.0f * std::cos(1.71f)}, 1e-4f,
               "approach");
    EXPECT_EQ(Comet(3).Approach, Comet(14).Approach);
    // Read as an unsigned number: -1 is 4294967295, which is 3 modulo 11.
    EXPECT_FLOAT_EQ(StarfallPool::PhaseOf(-1), 3 * 0.57f);
    // A comet at the start of its dive shows at the top of its approach, core at 0.68 of its size.
    ExpectNear(Position(Comet(3)), Comet(3).Approach, 1e-3f, "start");
    EXPECT_NEAR(Comet(3).Core->Transform().SizeDelta().x, 36.0f * 0.68f, 1e-4f);
    // No impact colour was given, yet the core has its colour. In these tests the impact colour
    // shows on the first ring of the burst.
    EXPECT_EQ(Comet(3).Core->GetColor(), StarfallGraphic::Ice);
    EXPECT_EQ(Comet(3).Core->GetSprite(), CombatParticleSystem::GetSprite(ProjectileShape::Star));
}

TEST_F(StarfallTest, ACometLockedOnAMovingMonsterFollowsItAndKeepsItsLastPlaceWhenItIsGone) {
    Vector2 monster{0, 100};
    bool alive = true;
    // The locator captures local variables by reference and is called while the layer advances, so
    // the layer must not be advanced with this comet in flight once those variables are gone.
    layer->PlayStarfall(
        9, {0, 100},
        [&]() -> std::optional<Vector2> {
            if (!alive) return std::nullopt;
            return monster;
        },
        0.0f, Color{1, 0, 0, 1}, false);
    // 30 frames make 0.5 s, longer than the 0.42 s dive. The comet has therefore landed by the end
    // and must go on following the monster, 120 units from where it started.
    for (int i = 0; i < 30; ++i) {
        monster.x += 4.0f; // the monster walks while the star dives
        layer->Advance(1.0f / 60.0f);
    }
    ExpectNear(Comet(9).Target, monster, 1e-4f, "following");
    monster.x += 4.0f;
    layer->Advance(1.0f / 60.0f);
    ExpectNear(Position(Comet(9)), monster, 1e-3f, "arrived");
    const Vector2 last = monster;
    alive = false;
    // The position jumps while the locator returns nothing, so a comet that still read the
    // monster's place would end up at (500, 500).
    monster = {500, 500};
    layer->Advance(0.1f);
    ExpectNear(Position(Comet(9)), last, 1e-3f, "last known place");
    // Resolved without a point: the burst lands on that last target.
    EXPECT_TRUE(layer->ResolveStarfall(9, HitResolutionKind::Confirmed));
    ASSERT_EQ(Pool().Bursts().size(), 1u);
    ExpectNear(Pool().Bursts()[0]->Transform().AnchoredPosition(), last, 1e-3f, "burst");
    EXPECT_EQ(layer->Ring(0).Color, (Color{1, 0, 0, 1})); // the impact colour
}

// Plays one comet per case, resolves it and counts what is left on the layer. Lane 4 and id 2 are
// passed in that order throughout.
TEST_F(StarfallTest, EachVerdictShowsItsOwnEnding) {
    struct Case {
        const char* name;
        HitResolutionKind kind;
        bool critical;
        bool shown;
        // Live particles right after the verdict. The 2 + 9 of a confirmed hit are the two flashes
        // checked below and nine more.
        int32_t particles;
        int32_t rings;
        float burstStrength; // 0: no burst
        float flashSize;     // 0: no flash
    };
    const Case cases[] = {
        {"confirmed", HitResolutionKind::Confirmed, false, true, 2 + 9, 2, 1.0f, 44.0f},
        {"confirmed critical", HitResolutionKind::Confirmed, true, true, 2 + 9, 2, 1.0f, 74.0f},
        {"missed", HitResolutionKind::Missed, false, true, 4, 1, 0.54f, 0.0f},
        {"target invalid while shown", HitResolutionKind::TargetInvalid, false, true, 10, 0, 0.0f, 0.0f},
        {"target invalid while hidden", HitResolutionKind::TargetInvalid, false, false, 0, 0, 0.0f, 0.0f},
        {"pending", HitResolutionKind::Pending, false, true, 0, 0, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        CombatParticleSystem& lane = CombatParticleSystem::GetOrCreate(root.CreateChild(c.name));
        // An elapsed time of -1 puts the dive one second ahead, so the comet is still hidden when
        // the verdict arrives. An invalid target then shows nothing, as there was no star to break
        // up.
        lane.PlayStarfall(4, 2, {10, 20}, nullptr, c.shown ? 0.0f : -1.0f, std::nullopt, c.critical);
        EXPECT_TRUE(lane.IsPlaying(4, 2)) << c.name;
        EXPECT_TRUE(lane.ResolveStarfall(4, 2, c.kind, Vector2{30, 40})) << c.name;
        EXPECT_FALSE(lane.IsPlaying(4, 2)) << c.name;
        EXPECT_FALSE(lane.Starfall()->Comets()[0].Reserved) << c.name;
        // The view stays in the pool after the verdict, released and switched off, ready for the
        // next star.
        EXPECT_FALSE(lane.Starfall()->Comets()[0].Root->ActiveSelf()) << c.name;
        // The first verdict removes the star from the registry. A repeated one finds nothing,
        // returns false and must not add a second burst.
        EXPECT_FALSE(lane.ResolveStarfall(4, 2, c.kind)) << c.name; // once only
        EXPECT_EQ(lane.LiveParticles(), c.particles) << c.name;
        EXPECT_EQ(lane.LiveRings(), c.rings) << c.name;
        if (c.burstStrength > 0.0f) {
            ASSERT_EQ(lane.Starfall()->Bursts().size(), 1u) << c.name;
            const StarfallGraphic& burst = *lane.Starfall()->Bursts()[0];
            EXPECT_TRUE(burst.Burst()) << c.name;
            EXPECT_FLOAT_EQ(burst.Intensity(), c.burstStrength) << c.name;
            EXPECT_EQ(burst.GetNode().Name(), "StarfallImpact") << c.name;
            // The strength scales the ring as well as the burst: a miss at 0.54 runs from 11.9 to
            // 85.3 instead of 22 to 158.
            EXPECT_EQ(lane.Ring(0).StartSize, 22.0f * c.burstStrength) << c.name;
            EXPECT_EQ(lane.Ring(0).EndSize, 158.0f * c.burstStrength) << c.name;
            EXPECT_EQ(lane.Ring(0).Color, StarfallGraphic::Gold) << c.name;
        } else {
            EXPECT_TRUE(lane.Starfall()->Bursts().empty()) << c.name;
        }
        // Particles 0 and 1 are the flashes only after a confirmed hit, so the indices below mean
        // nothing for the other verdicts.
        if (c.flashSize > 0.0f) {
            const auto shape = c.critical ? ProjectileShape::FlareStar : ProjectileShape::FlareStreak;
            EXPECT_EQ(lane.Particle(0).StartSize, c.flashSize) << c.name;
            EXPECT_EQ(lane.Particle(0).Image->GetSprite(), CombatParticleSystem::GetSprite(shape)) << c.name;
            // The second flash is 0.49 of the first: 21.6 for an ordinary hit of 44 and 36.3 for a
            // critical one of 74.
            EXPECT_FLOAT_EQ(lane.Particle(1).StartSize, c.flashSize * 0.49f) << c.name;
            EXPECT_EQ(lane.Ring(1).Color, StarfallGraphic::Ice) << c.name;
            // The flash sits at the point given with the verdict, not at the comet's target of
            // (10, 20).
            ExpectNear(lane.Particle(0).Origin, {30, 40}, 0, c.name);
        }
    }
}

TEST_F(StarfallTest, TheShotRoadEndsAFallingStarOnTheLayerItself) {
    layer->PlayStarfall(3, 9, {10, 20}, nullptr, 0.0f, std::nullopt, false);
    ProjectileFlights& flights = ProjectileFlights::Of(*layer);
    // The arguments change places: this call takes the id 9 first and the lane 3 last, while
    // PlayStarfall takes the lane first.
    EXPECT_TRUE(flights.ResolveProjectile(9, HitResolutionKind::Confirmed, Vector2{30, 40}, nullptr, 3));
    EXPECT_FALSE(layer->IsPlaying(3, 9));
    ASSERT_EQ(Pool().Bursts().size(), 1u);
}

TEST_F(StarfallTest, TheMissScatterKeepsItsSpreadBetweenFourAndTwelve) {
    // The spread is 0.22 of the size, held between 4 and 12: size 10 would give 2.2 and is raised
    // to 4, size 40 gives 8.8, and size 100 would give 22 and is cut to 12.
    for (const auto& [size, spread] : {std::pair{10.0f, 4.0f}, std::pair{40.0f, 8.8f}, std::pair{100.0f, 12.0f}}) {
        CombatParticleSystem& lane = CombatParticleSystem::GetOrCreate(root.CreateChild("Miss"));
        lane.ScatterMiss({100, 100}, {0, -1}, size, StarfallGraphic::Cobalt, StarfallGraphic::Ice);
        ASSERT_EQ(lane.LiveParticles(), 10);
        for (int32_t i = 0; i < 10; ++i) {
            const Vector2 d = lane.Particle(i).Origin - Vector2{100, 100};
            EXPECT_NEAR(std::sqrt(d.x * d.x + d.y * d.y), spread, 1e-3f) << size;
            // Every third particle, those at 0, 3, 6 and 9, is larger and more opaque than the
            // rest.
            EXPECT_EQ(lane.Particle(i).StartSize, i % 3 == 0 ? 10.0f : 6.0f);
            EXPECT_FLOAT_EQ(lane.Particle(i).Color.a, i % 3 == 0 ? 0.98f : 0.82f);
        }
        lane.GetNode().Parent()->SetActive(false);
    }
}

TEST_F(StarfallTest, TheImpactBurstRunsOnRealTimeWhateverTheBattleSpeed) {
    // The double speed halves the dive to 0.21 s but must leave the burst alone. The burst ends
    // between 0.37 and 0.381 s of real time; on the battle clock it would be over in half of that.
    layer->SetProjectileTimeScale(2);
    layer->PlayStarfall(1, {0, 0}, nullptr, 0.0f, std::nullopt, false);
    layer->Advance(0.21f);
    ExpectNear(Position(Comet(1)), {0, 0}, 1e-3f, "dived in 0.21 s");
    layer->ResolveStarfall(1, HitResolutionKind::Confirmed);
    StarfallGraphic& burst = *Pool().Bursts()[0];
    layer->Advance(0.37f);
    EXPECT_TRUE(burst.GetNode().ActiveSelf());
    layer->Advance(0.011f);
    EXPECT_FALSE(burst.GetNode().ActiveSelf());
}

TEST_F(StarfallTest, CometsAndBurstsAreReusedAndARepeatedIdIsIgnored) {
    layer->PlayStarfall(1, {0, 0}, nullptr, 0.0f, std::nullopt, false);
    layer->PlayStarfall(1, {500, 500}, nullptr, 0.0f, std::nullopt, false); // in flight: ignored
    EXPECT_EQ(Pool().Comets().size(), 1u);
    // The second call named another target, so the unchanged one shows that the star in flight was
    // left as it was.
    EXPECT_EQ(Comet(1).Target, Vector2(0, 0));
    layer->PlayStarfall(2, {0, 0}, nullptr, 0.0f, std::nullopt, false);
    layer->PlayStarfall(0, {0, 0}, nullptr, 0.0f, std::nullopt, false); // ids are positive
    EXPECT_EQ(Pool().Comets().size(), 2u);
    // Two lanes may use the same id.
    layer->PlayStarfall(1, 1, {0, 0}, nullptr, 0.0f, std::nullopt, false);
    // Lane 0 has ids 1 and 2 and lane 1 has id 1. A star is known by lane and id together, so
    // resolving id 1 without a lane ends only the one in lane 0.
    EXPECT_EQ(Pool().Flying(), 3);
    layer->ResolveStarfall(1, HitResolutionKind::Confirmed);
    EXPECT_TRUE(layer->IsPlaying(1, 1));
    layer->PlayStarfall(3, {0, 0}, nullptr, 0.0f, std::nullopt, false);
    EXPECT_EQ(Pool().Comets().size(), 3u); // took the freed comet
    Run(0.5f);                             // the burst is over
    layer->ResolveStarfall(2, HitResolutionKind::Missed);
    // The burst from the first hit has finished, so the miss takes it over and the pool does not
    // grow.
    EXPECT_EQ(Pool().Bursts().size(), 1u);
    layer->ResolveStarfall(3, HitResolutionKind::Missed); // the first burst still plays: a second one
    EXPECT_EQ(Pool().Bursts().size(), 2u);
    const Node* comet = Pool().Comets()[0].Root;
    EXPECT_EQ(comet->Name(), "StarfallComet");
    // Children are drawn in order, so the tail has to stay the first child for the core to appear
    // on top.
    ASSERT_EQ(comet->ChildCount(), 2u);
    EXPECT_EQ(comet->Child(0).Name(), "StarfallTail"); // the core draws above the tail
    EXPECT_EQ(comet->Child(1).Name(), "StarfallCore");
}

TEST_F(StarfallTest, StonesThatAreNeverResolvedAgeOutAndTheOldestGiveWayAtTheCap) {
    // Never resolved: let go after the registry's age limit of real time.
    layer->PlayStarfall(1, {0, 0}, nullptr, 0.0f, std::nullopt, false);
    // Stops half a second before the age limit, and the next run ends half a second after it, so
    // summing many small frames cannot tip the result.
    Run(TrackedEffects::MaxAgeSeconds - 0.5f);
    EXPECT_TRUE(Comet(1).Reserved);
    Run(1.0f);
    EXPECT_FALSE(layer->IsPlaying(1));
    // Ageing out clears both the registry entry and the comet. A verdict arriving later is refused
    // and draws no burst.
    EXPECT_EQ(Pool().Find(0, 1), nullptr);
    EXPECT_FALSE(Pool().Comets()[0].Root->ActiveSelf());
    EXPECT_FALSE(layer->ResolveStarfall(1, HitResolutionKind::Confirmed));
    EXPECT_TRUE(Pool().Bursts().empty());
    // At the cap the oldest star gives way; its comet is taken by the newcomer.
    for (int32_t id = 1; id <= TrackedEffects::MaxPerKind + 1; ++id)
        layer->PlayStarfall(id + 100, {0, 0}, nullptr, 0.0f, std::nullopt, false);
    // One star more than the cap was started, with ids from 101 upwards. The registry drops 101,
    // the oldest, to make room.
    EXPECT_EQ(layer->Tracked().Count(TrackedEffectKind::FallingStar), TrackedEffects::MaxPerKind);
    EXPECT_EQ(Pool().Flying(), TrackedEffects::MaxPerKind);
    // The pool is no larger than the cap, so the dropped star's comet was freed before the
    // newcomer asked for one. The reverse order would have created an extra comet.
    EXPECT_EQ(Pool().Comets().size(), static_cast<size_t>(TrackedEffects::MaxPerKind));
    EXPECT_FALSE(layer->IsPlaying(101));
    EXPECT_EQ(Pool().Find(0, 101), nullptr);
    // This is the id of the last star started, 101 + MaxPerKind.
    EXPECT_NE(Pool().Find(0, 102 + TrackedEffects::MaxPerKind - 1), nullptr);
}

TEST_F(StarfallTest, InputThatIsNotANumberNeverPlacesAStarNowhere) {
    // Comparisons with this value are false, so an ordinary range check can let it through, and
    // once it is in a position or an age, further sums keep it there.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    layer->PlayStarfall(1, {nan, 0}, nullptr, 0.0f, std::nullopt, false); // refused: nowhere to fall
    EXPECT_FALSE(layer->IsPlaying(1));
    // An elapsed time that is not a number starts the dive now; a target that stops being a number
    // leaves the comet on its last real one.
    bool broken = false;
    // The locator gives a real point when the star starts, (20, 20), and this takes the place of
    // the (10, 10) passed in.
    layer->PlayStarfall(
        2, {10, 10},
        [&]() -> std::optional<Vector2> {
            if (broken) return Vector2{nan, nan};
            return Vector2{20, 20};
        },
        nan, std::nullopt, false);
    EXPECT_EQ(Comet(2).Age, 0.0f);
    broken = true;
    // One second is more than the whole dive, so the comet has landed, and it did so while its
    // locator returned no usable point.
    layer->Advance(1.0f);
    ExpectNear(Position(Comet(2)), {20, 20}, 1e-3f, "last real target");
    // A scatter of a size that is not a number keeps the smallest spread.
    CombatParticleSystem& miss = CombatParticleSystem::GetOrCreate(root.CreateChild("Miss"));
    // A clamp built on comparisons could pass this size straight through, so the lower limit of 4
    // has to be reached explicitly.
    miss.ScatterMiss({0, 0}, {0, 1}, nan, StarfallGraphic::Cobalt, StarfallGraphic::Ice);
    const Vector2 d = miss.Particle(0).Origin;
    EXPECT_NEAR(std::sqrt(d.x * d.x + d.y * d.y), 4.0f, 1e-4f);
}

TEST_F(StarfallTest, TheTailAndTheBurstHaveTheirFixedMeshes) {
    Node& holder = root.CreateChild("Holder");
    StarfallGraphic& g = CombatParticleSystem::CreateStarfallGraphic("Graphic", holder);
    EXPECT_EQ(g.Transform().SizeDelta(), Vector2(480, 480));
    EXPECT_FALSE(g.RaycastTarget());
    g.Draw(false, 0.5f, 1.0f, 1.0f);
    // Rebuild is called directly, so the mesh can be read without a canvas update.
    g.Rebuild();
    // Four ribbons of six triangles, five sparks of eight.
    EXPECT_EQ(g.GetMesh().VertexCount(), (4u * 6u + 5u * 8u) * 3u);
    for (const UiVertex& v : g.GetMesh().vertices) {
        EXPECT_GE(v.position.y, 0.0f); // the tail trails along +y from the head
        // 240 is half of the graphic's 480, so the tail stays inside its own box.
        EXPECT_LE(std::abs(v.position.x), 240.0f);
        EXPECT_LE(v.position.y, 240.0f);
    }
    const int64_t built = g.RebuildCount();
    // Equal arguments must not mark the mesh dirty, or a comet at rest on its target would be
    // rebuilt every frame.
    g.Draw(false, 0.5f, 1.0f, 1.0f); // unchanged: nothing to rebuild
    EXPECT_FALSE(g.VerticesDirty());
    g.Draw(true, 0.0f, 1.0f, 1.0f);
    g.Rebuild();
    EXPECT_GT(g.RebuildCount(), built);
    // Nine rays of two triangles and, in the first 42 % of the life, two sparks of eight.
    EXPECT_EQ(g.GetMesh().VertexCount(), (9u * 2u + 2u * 8u) * 3u);
    float reach = 0.0f;
    for (const UiVertex& v : g.GetMesh().vertices)
        reach = std::max(reach, std::sqrt(v.position.x * v.position.x + v.position.y * v.position.y));
    EXPECT_NEAR(reach, 69.0f, 1e-3f); // the longest ray at the start
    // The step is a share of the burst's life, not seconds. At 0.42 the sparks are gone and only
    // the 54 vertices of the rays remain.
    g.AdvanceBurst(0.42f);
    g.Rebuild();
    EXPECT_EQ(g.GetMesh().VertexCount(), 9u * 2u * 3u);
    // Steps add up: 0.42 + 0.6 = 1.02 passes the end of the life, and the graphic switches off its
    // own node.
    g.AdvanceBurst(0.6f);
    EXPECT_FALSE(g.GetNode().ActiveSelf());
}

} // namespace
} // namespace Pelloran::Visuals
