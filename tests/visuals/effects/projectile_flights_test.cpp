// Hero shots from launch to impact: flight paths, waiting for the verdict, resolving by id, replays of
// shots resolved unseen, the pool cap, the tracked-id cap and age-out, and the comet etching.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "audio/service/game_audio_service.h"
#include "audio/service/game_audio_timing.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "tests/audio/service/recording_audio_device.h"
#include "tests/visuals/effects/hero_fixture.h"
#include "visuals/balls/sky_style.h"
#include "visuals/effects/combat_cadence.h"
#include "visuals/effects/combat_visual_random.h"
#include "visuals/effects/projectile_flights.h"

namespace Pelloran::Visuals {
namespace {

using Core::Records::HitResolutionKind;
using Core::Records::ProjectileResolutionSnapshot;
using namespace Platform::Canvas;
using Platform::Color;
using Platform::Vector2;
using Testing::ShotHero;

// Reports one fixed load level and no economy mode, so a test can pick the amount of detail
// itself. It is handed to CombatCadence::Use as a bare pointer, so the object has to live until
// another cadence, or nullptr, takes its place.
class FixedCadence final : public ICombatCadence {
public:
    explicit FixedCadence(int32_t level) : level_(level) {}
    int32_t Level() const override { return level_; }
    bool Economy() const override { return false; }

private:
    int32_t level_;
};

// Records what the shot road hands to the effects that other parts of the layer draw.
class RecordingHooks final : public IStarfallShots, public IShotImpacts, public IShotAccents {
public:
    // Holds one entry per hook call, in call order, so a comparison with the whole list checks
    // which effects ran, their order and that nothing else was called.
    std::vector<std::string> Calls;
    // Written by the flash, the scatter, the Taiji impact and the standard impact. The flare,
    // engrave, star and ranger hooks leave it as it was, so after those it still shows an earlier
    // point.
    Vector2 LastAt;
    std::optional<Color> LastImpactColor;

    void SpawnContactFlash(CombatParticleSystem&, Vector2 at, Vector2, Color, bool critical) override {
        Calls.push_back(critical ? "flash critical" : "flash");
        LastAt = at;
    }
    void ScatterMiss(CombatParticleSystem&, Vector2 at, Vector2, float, Color, Color) override {
        Calls.push_back("scatter");
        LastAt = at;
    }
    // The entry carries lane and id, for example "star 0:30", but neither the verdict nor the
    // point, so a test of the list proves the routing and not those two arguments.
    void ResolveStarfall(CombatParticleSystem&, int32_t lane, int32_t id, HitResolutionKind,
                         std::optional<Vector2>) override {
        Calls.push_back("star " + std::to_string(lane) + ":" + std::to_string(id));
    }
    void FlareImpact(CombatParticleSystem&, const ProjectileView&) override { Calls.push_back("flare"); }
    void TaijiImpact(CombatParticleSystem&, Vector2 at, TaijiProjectileMode, bool) override {
        Calls.push_back("taiji impact");
        LastAt = at;
    }
    void StandardImpact(CombatParticleSystem&, Vector2 at, const ProjectileVisualProfile&, int32_t, bool,
                        std::optional<Color> impactColor) override {
        Calls.push_back("impact");
        LastAt = at;
        LastImpactColor = impactColor;
    }
    void ResolveRangerStrike(CombatParticleSystem&, int32_t lane, int32_t id, HitResolutionKind,
                             std::optional<Vector2>) override {
        Calls.push_back("ranger " + std::to_string(lane) + ":" + std::to_string(id));
    }
    // Trails are counted instead of listed in Calls. A flying shot emits them while it moves, and
    // entries for them would break the exact comparisons of the impact sequence.
    void EnamelTrail(CombatParticleSystem&, const ProjectileView&, Vector2, Vector2, int32_t) override { ++Trails; }
    void Engrave(CombatParticleSystem&, Vector2, int32_t outfit, bool full) override {
        Calls.push_back("engrave " + std::to_string(outfit) + (full ? " full" : ""));
    }
    int32_t Trails = 0;
};

// Builds a canvas with one battle node and leaves the particle layer out until a test asks for it.
// The member order matters: scene is constructed from engine and root from scene, so engine has to
// be declared first, then scene, then root. The fixed random seed makes the random choices of the
// effects repeat from run to run.
class FlightTest : public ::testing::Test {
protected:
    FlightTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(1080, 1920);
        root.AddComponent<Canvas>();
        battle = &root.CreateChild("Battle");
        battle->Transform().Stretch();
        CombatVisualRandom::Seed(7);
    }
    // The cadence is shared beyond this fixture, so it is reset here. Otherwise the next test
    // would start with a pointer to a FixedCadence that no longer exists.
    ~FlightTest() override { CombatCadence::Use(nullptr); }
    // Creates the layer on the first call and connects the recording hooks at the same time, so no
    // shot launched through Flights() can miss them. The delay lets a test change the root first,
    // as the outfit test does, and later calls return the same layer.
    CombatParticleSystem& Layer() {
        if (!layer) {
            layer = &CombatParticleSystem::GetOrCreate(*battle);
            flights = &ProjectileFlights::Of(*layer);
            flights->SetStarfall(&hooks);
            flights->SetImpacts(&hooks);
            flights->SetAccents(&hooks);
        }
        return *layer;
    }
    ProjectileFlights& Flights() {
        Layer();
        return *flights;
    }
    // A plain shot (no definition: the default orb look) of one second from (0, 0) to (100, 0).
    void Shoot(int32_t id, bool wait = false, bool critical = false, int32_t lane = 0) {
        Flights().PlayAimedShot(id, nullptr, 1, {0, 0}, {100, 0}, 1.0f, critical, wait, 0.0f, true, lane);
    }
    // Searches active views and returns the first with this id, without comparing lanes. Id 0
    // finds the first untracked shot, which is how replays that gave up their id are reached. It
    // reads flights directly, so Layer() or Flights() must have run before.
    const ProjectileView* ViewOf(int32_t id) const {
        for (int32_t i = 0; i < flights->PoolSize(); ++i)
            if (flights->View(i).Active && flights->View(i).RuntimeId == id) return &flights->View(i);
        return nullptr;
    }
    static Vector2 At(const ProjectileView& view) { return view.Rect->Transform().AnchoredPosition(); }
    // The contact brush may not exist before the first hit, so a missing brush counts as zero
    // strokes.
    int32_t Strokes() const { return flights->ContactBrush() ? flights->ContactBrush()->Count() : 0; }
    // Rebuilds before reading, so the mesh shows the shots as they are now. At least one shot with
    // a comet must have been launched, because the wake is missing until then. Copy a number out
    // before the next call if old and new are to be compared, since both calls work on the same
    // wake.
    const Mesh& Comets() {
        flights->EnamelWake()->Rebuild();
        return flights->EnamelWake()->GetMesh();
    }

    Platform::Engine engine;
    Scene scene;
    Node& root;
    Node* battle = nullptr;
    CombatParticleSystem* layer = nullptr;
    ProjectileFlights* flights = nullptr;
    RecordingHooks hooks;
};

TEST_F(FlightTest, TheLayerHasOneProjectilePoolThatCreatesViewsOnDemand) {
    ProjectileFlights& pool = Flights();
    EXPECT_EQ(&ProjectileFlights::Of(Layer()), &pool);
    // Asking for the pool creates no view; the first launch does.
    EXPECT_EQ(pool.PoolSize(), 0);
    Shoot(1);
    ASSERT_EQ(pool.PoolSize(), 1);
    const ProjectileView& view = pool.View(0);
    EXPECT_EQ(view.Rect->Name(), "PooledProjectile");
    EXPECT_EQ(view.Rect->Parent(), &Layer().Root());
    EXPECT_EQ(view.CounterpartRect->Name(), "TaijiCounterpart");
    EXPECT_EQ(view.CounterpartRect->Parent(), view.Rect);
    EXPECT_FALSE(view.Outline->Enabled());
    EXPECT_FALSE(view.CounterpartRect->ActiveSelf());
    EXPECT_TRUE(view.Rect->ActiveSelf());
    EXPECT_TRUE(Layer().IsPlaying(1));
    // The comet etching lies over the shots, stretched over the layer.
    ASSERT_NE(pool.EnamelWake(), nullptr);
    Node& wake = pool.EnamelWake()->GetNode();
    EXPECT_EQ(wake.Name(), "EnamelWake");
    EXPECT_EQ(wake.Parent(), &Layer().Root());
    EXPECT_EQ(wake.SiblingIndex(), static_cast<int>(Layer().Root().ChildCount()) - 1);
    // The etching covers the whole layer, so as a raycast target it would catch pointer input
    // meant for what lies below it.
    EXPECT_FALSE(pool.EnamelWake()->RaycastTarget());
}

// One row of a flight table. steps and expectX are read with the same index and need the same
// length. A negative x can serve as the end mark because the path runs from 0 to 100.
struct PathCase {
    const char* name;
    float seconds, elapsed, timeScale;
    std::vector<float> steps;   // frame seconds
    std::vector<float> expectX; // x after each step; a negative value: the shot has ended
};

// The first row adds up to 0.95 s after four steps, which gives x = 95, and the fifth step passes
// 1 s and ends the shot. At double speed two steps of 0.25 s make exactly 1 s, so reaching the
// duration is already enough to end. A negative time scale acts as zero: the shot stays at its
// start and stays active. Flight times of zero or not a number end at the first step.
TEST_F(FlightTest, StraightShotsFlyAtConstantSpeedScaledByTheProjectileTimeScale) {
    const PathCase cases[] = {
        {"one second", 1.0f, 0.0f, 1.0f, {0.25f, 0.25f, 0.25f, 0.2f, 0.1f}, {25, 50, 75, 95, -1}},
        {"started half way", 1.0f, 0.5f, 1.0f, {0.25f, 0.3f}, {75, -1}},
        {"elapsed beyond the flight", 1.0f, 9.0f, 1.0f, {0.01f}, {-1}},
        {"double speed", 1.0f, 0.0f, 2.0f, {0.25f, 0.25f}, {50, -1}},
        {"frozen by a negative scale", 1.0f, 0.0f, -1.0f, {0.5f, 0.5f}, {0, 0}},
        {"no flight time", 0.0f, 0.0f, 1.0f, {0.001f}, {-1}},
        {"times that are not numbers", std::nanf(""), std::nanf(""), 1.0f, {0.001f}, {-1}},
    };
    for (const PathCase& c : cases) {
        Layer().SetProjectileTimeScale(c.timeScale);
        Flights().PlayAimedShot(3, nullptr, 1, {0, 0}, {100, 0}, c.seconds, false, false, c.elapsed, true);
        // The pointer is kept through all steps, because ViewOf no longer finds a shot that has
        // ended, while its view stays in the pool and can still be asked for Active.
        const ProjectileView* view = ViewOf(3);
        ASSERT_NE(view, nullptr) << c.name;
        // An elapsed time beyond the flight is cut to its end, so 9 s of a 1 s flight puts the
        // body at x = 100, still active until the next step. The comparison with zero is false for
        // a value that is not a number, so that row expects the start point.
        EXPECT_NEAR(At(*view).x, c.elapsed > 0 ? 100 * std::min(c.elapsed, 1.0f) : 0.0f, 1e-3f) << c.name;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            Layer().Advance(c.steps[i]);
            if (c.expectX[i] < 0) {
                EXPECT_FALSE(view->Active) << c.name << " step " << i;
                EXPECT_FALSE(Layer().IsPlaying(3)) << c.name;
            } else {
                ASSERT_TRUE(view->Active) << c.name << " step " << i;
                EXPECT_NEAR(At(*view).x, c.expectX[i], 1e-3f) << c.name << " step " << i;
                EXPECT_EQ(At(*view).y, 0.0f) << c.name;
            }
        }
        // The frozen row leaves its shot in flight. It must go before the next row, because a
        // launch with an id that is still tracked is ignored. For rows that have ended there is
        // nothing left to resolve, so the result is not checked.
        Flights().ResolveProjectile(3, HitResolutionKind::Missed, std::nullopt, nullptr);
    }
}

TEST_F(FlightTest, ALaunchSizesTurnsAndColoursTheBody) {
    const auto hero = ShotHero("frost", {0.2f, 0.6f, 1, 1});
    Flights().PlayAimedShot(4, &hero, 3, {0, 0}, {0, 100}, 1, false, false, 0, false);
    const ProjectileView& view = *ViewOf(4);
    // Size grows by 6.5 percent for each rank above the first. Rank 3 gives 1.13, so the body of
    // 24 becomes 24 * 1.44 * 1.13, about 39.05.
    const float k = 1 + 2 * 0.065f;
    EXPECT_FLOAT_EQ(view.Rect->Transform().SizeDelta().x, 24 * 1.44f * k);
    EXPECT_FLOAT_EQ(view.Rect->Transform().Rotation(), 0.0f); // straight up: no turn
    EXPECT_EQ(view.Image->GetColor(), Color(0.2f, 0.6f, 1, 1));
    EXPECT_EQ(view.Image->GetSprite(), CombatParticleSystem::GetSprite(ProjectileShape::Snow));
    EXPECT_EQ(view.Outfit, 0); // the other side
    EXPECT_FLOAT_EQ(view.FlightScale(), 1.2f);
    EXPECT_FLOAT_EQ(view.TrailSize(), 24 * 1.2f);

    Flights().PlayAimedShot(5, &hero, 9, {0, 0}, {100, 0}, 1, true, false, 0, false);
    const ProjectileView& critical = *ViewOf(5);
    // Rank 9 is cut to 7, so the growth factor stops at 1 + 6 * 0.065 = 1.39. The critical factor
    // of 1.25 comes on top and gives a body of about 60.05.
    EXPECT_EQ(critical.StarRank, 7);
    EXPECT_FLOAT_EQ(critical.Rect->Transform().SizeDelta().x, 24 * 1.44f * (1 + 6 * 0.065f) * 1.25f);
    // Rotation is measured from straight up and counts clockwise as negative, so a flight to the
    // right is -90 degrees.
    EXPECT_FLOAT_EQ(critical.Rect->Transform().Rotation(), -90.0f);
    const Color c = critical.Image->GetColor();
    // A critical body moves 55 percent of the way to white in each channel: red goes from 0.2 to
    // 0.64 and green from 0.6 to 0.82.
    EXPECT_NEAR(c.r, 0.2f + 0.8f * 0.55f, 1e-6f);
    EXPECT_NEAR(c.g, 0.6f + 0.4f * 0.55f, 1e-6f);

    // A shot whose source is its target is not turned.
    Flights().PlayAimedShot(6, &hero, 1, {5, 5}, {5, 5}, 1, false, false, 0, false);
    Layer().Advance(0.5f);
    // With no distance there is no direction to turn to. The shot still runs through its time, and
    // half way along it is active at the same point.
    EXPECT_EQ(ViewOf(6)->Rect->Transform().Rotation(), 0.0f);
    EXPECT_EQ(At(*ViewOf(6)), Vector2(5, 5));
}

TEST_F(FlightTest, ARepeatedIdIsIgnoredAndIdZeroIsNeverTracked) {
    Shoot(7);
    // Starts from a different point on purpose: if the second launch replaced the first, Start
    // would read (50, 50) instead of (0, 0).
    Flights().PlayAimedShot(7, nullptr, 1, {50, 50}, {0, 0}, 1, false, false, 0, true);
    EXPECT_EQ(Flights().ActiveCount(), 1);
    EXPECT_EQ(ViewOf(7)->Start, Vector2(0, 0));
    // Both shots fly, since id 0 is not checked for repeats, but neither enters the registry:
    // three views are active and one id is tracked. That is also why a verdict for id 0 finds
    // nothing.
    Shoot(0);
    Shoot(0);
    EXPECT_EQ(Flights().ActiveCount(), 3);
    EXPECT_EQ(Layer().Tracked().Count(), 1);
    EXPECT_FALSE(Flights().ResolveProjectile(0, HitResolutionKind::Confirmed, std::nullopt, nullptr));
    // The same id in another lane is another shot.
    Shoot(7, false, false, 2);
    EXPECT_EQ(Flights().ActiveCount(), 4);
    // A shot is known by lane and id together. ResolveProjectile takes the lane as its last
    // argument and uses lane 0 without it, while the two-argument IsPlaying takes the lane first.
    EXPECT_TRUE(Flights().ResolveProjectile(7, HitResolutionKind::Missed, std::nullopt, nullptr, 2));
    EXPECT_TRUE(Layer().IsPlaying(7));
    EXPECT_FALSE(Layer().IsPlaying(2, 7));
}

TEST_F(FlightTest, AShotArrivingOnItsOwnImpactsAndACriticalOneAddsARing) {
    Shoot(8, false, true);
    Layer().Advance(0.99f);
    // Counted one frame before arrival, so the difference afterwards holds just the ring made by
    // the frame that passes 1 s, at 0.99 + 0.02 = 1.01.
    const int32_t ringsBefore = Layer().LiveRings();
    Layer().Advance(0.02f); // the ring outlives this frame's ageing
    EXPECT_FALSE(Layer().IsPlaying(8));
    EXPECT_EQ(Flights().ActiveCount(), 0);
    EXPECT_EQ(Strokes(), 1);
    EXPECT_EQ(Flights().ContactBrush()->StrokeAt(0).Origin, Vector2(100, 0));
    EXPECT_EQ(Flights().ContactBrush()->GetNode().Name(), "StarContact");
    // The flash comes before the impact. Both are given the target, although the last step
    // overshoots the flight time by 0.01 s.
    EXPECT_EQ(hooks.Calls, (std::vector<std::string>{"flash critical", "impact"}));
    EXPECT_EQ(hooks.LastAt, Vector2(100, 0));
    EXPECT_EQ(Layer().LiveRings(), ringsBefore + 1);
    // The brush ages with the layer.
    Layer().Advance(0.3f);
    EXPECT_EQ(Strokes(), 0);
}

TEST_F(FlightTest, AWaitingShotHoldsAtItsTargetWithoutTrailOrPulseUntilItsVerdict) {
    Shoot(9, true);
    Layer().Advance(1.2f);
    const ProjectileView* view = ViewOf(9);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(At(*view), Vector2(100, 0));
    // Sampled after the shot has reached its target. The five steps that follow add 0.35 s, time
    // in which a moving shot would emit trails and change its scale.
    const int32_t trails = hooks.Trails;
    const Vector3 scale = view->Rect->Transform().LocalScale();
    for (int i = 0; i < 5; ++i) Layer().Advance(0.07f);
    EXPECT_EQ(hooks.Trails, trails);
    EXPECT_EQ(view->Rect->Transform().LocalScale().x, scale.x);
    EXPECT_EQ(At(*view), Vector2(100, 0));
    EXPECT_TRUE(Layer().IsPlaying(9));

    // Pending is not a verdict: the call returns false and leaves the shot waiting, so the
    // Confirmed that follows still finds it. That one uses up the id, and a repeat returns false.
    EXPECT_FALSE(Flights().ResolveProjectile(9, HitResolutionKind::Pending, std::nullopt, nullptr));
    EXPECT_TRUE(Flights().ResolveProjectile(9, HitResolutionKind::Confirmed, std::nullopt, nullptr));
    EXPECT_EQ(Strokes(), 1);
    EXPECT_EQ(hooks.LastAt, Vector2(100, 0));
    EXPECT_FALSE(Layer().IsPlaying(9));
    EXPECT_FALSE(Flights().ResolveProjectile(9, HitResolutionKind::Confirmed, std::nullopt, nullptr));
}

// At 0.4 s of a 1 s flight the body is at x = 40. The scatter starts there and not at the target,
// because a shot that was lost has no contact point.
TEST_F(FlightTest, AMissScattersWhereTheShotIsWithoutAStroke) {
    Shoot(10, true);
    Layer().Advance(0.4f);
    const int32_t particles = Layer().LiveParticles();
    EXPECT_TRUE(Flights().ResolveProjectile(10, HitResolutionKind::TargetInvalid, std::nullopt, nullptr));
    EXPECT_EQ(hooks.Calls, (std::vector<std::string>{"scatter"}));
    EXPECT_NEAR(hooks.LastAt.x, 40, 1e-3f);
    // The scatter hook only records its call and creates nothing, so the one new particle comes
    // from the flight code itself.
    EXPECT_EQ(Layer().LiveParticles(), particles + 1); // the inward puff of the body
    EXPECT_EQ(Strokes(), 0);
    EXPECT_EQ(Flights().ActiveCount(), 0);
}

TEST_F(FlightTest, AShotResolvedBeforeItFlewIsReplayedToWhereTheSimulationLostIt) {
    // The layer is created before the frame number is read, so the shot and the AdvanceFrame call
    // below share that frame. The shot therefore keeps an elapsed time of 0 and counts as not yet
    // seen.
    Layer();
    const int64_t frame = engine.FrameCount();
    Shoot(11, true);
    // The launch frame itself does not move a waiting shot.
    Layer().AdvanceFrame(0.1f, frame);
    ASSERT_EQ(ViewOf(11)->Elapsed, 0.0f);
    // The record says the shot was lost half way and lived 0.1 s. The replay takes both from it:
    // the target becomes (50, 0) and the duration 3.1 - 3.0 = 0.1.
    ProjectileResolutionSnapshot unseen;
    unseen.Kind = HitResolutionKind::Missed;
    unseen.FlightFraction = 0.5f;
    unseen.SpawnAt = 3.0f;
    unseen.ResolvedAt = 3.1f;
    // Fetched before the verdict, since the replay gives up the id and ViewOf(11) would then find
    // nothing.
    const ProjectileView* view = ViewOf(11);
    EXPECT_TRUE(Flights().ResolveProjectile(11, HitResolutionKind::Missed, std::nullopt, &unseen));
    EXPECT_FALSE(Layer().IsPlaying(11));
    // The id is released at once while the body goes on flying. To the rest of the game the shot
    // is settled, and what remains is a picture that no later verdict can reach.
    EXPECT_EQ(view->RuntimeId, 0);
    EXPECT_TRUE(view->Active);
    EXPECT_EQ(view->LastTarget, Vector2(50, 0));
    EXPECT_NEAR(view->Duration, 0.1f, 1e-6f);
    Layer().Advance(0.05f);
    // After 0.05 s, half of the 0.1 s replay, the body has covered half of the shortened path of
    // 50 units.
    EXPECT_NEAR(At(*view).x, 25, 1e-3f);
    Layer().Advance(0.06f);
    EXPECT_FALSE(view->Active);
    EXPECT_EQ(hooks.Calls, (std::vector<std::string>{"scatter"}));

    // A confirmed one flies the whole way, at least 0.06 s, and impacts; a record without numbers too.
    Shoot(12, true);
    // FlightFraction is still 0.5 here, but a confirmed shot ignores it and flies to the full
    // target. Equal times would give a duration of 0, which is raised to 0.06.
    unseen.Kind = HitResolutionKind::Confirmed;
    unseen.ResolvedAt = unseen.SpawnAt;
    EXPECT_TRUE(Flights().ResolveProjectile(12, HitResolutionKind::Confirmed, std::nullopt, &unseen));
    EXPECT_NEAR(ViewOf(0)->Duration, 0.06f, 1e-6f);
    EXPECT_EQ(ViewOf(0)->LastTarget, Vector2(100, 0));
    Shoot(13, true);
    unseen.Kind = HitResolutionKind::Missed;
    // A fraction and a time that are not numbers must not reach the position or the duration. The
    // replay still ends within 0.07 s, and as a miss it adds no stroke, so the single stroke
    // belongs to shot 12.
    unseen.FlightFraction = std::nanf("");
    unseen.ResolvedAt = std::nanf("");
    EXPECT_TRUE(Flights().ResolveProjectile(13, HitResolutionKind::Missed, std::nullopt, &unseen));
    Layer().Advance(0.07f);
    EXPECT_EQ(Flights().ActiveCount(), 0);
    EXPECT_EQ(Strokes(), 1);
}

// A quarter of 200 units puts the end of the lost shot at (0, 50), and the 4 s in the record are
// cut to 0.2 s. Unlike a waiting shot replayed by its verdict, this one keeps its id until it
// arrives. It waits for nothing, because the record already holds the result.
TEST_F(FlightTest, ReplayedShotsFlyShortAndEndAsTheirRecordSays) {
    ProjectileResolutionSnapshot hit;
    hit.Kind = HitResolutionKind::Missed;
    hit.FlightFraction = 0.25f;
    hit.SpawnAt = 1.0f;
    hit.ResolvedAt = 5.0f; // long ago: the replay still takes at most 0.2 s
    const auto hero = ShotHero("frost");
    Flights().ReplayResolvedShot(14, &hero, 2, {0, 0}, {0, 200}, hit, TaijiProjectileMode::None, true);
    const ProjectileView* view = ViewOf(14);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->LastTarget, Vector2(0, 50));
    EXPECT_NEAR(view->Duration, 0.2f, 1e-6f);
    EXPECT_TRUE(view->ScatterOnArrival);
    EXPECT_FALSE(view->WaitForResolution);
    Layer().Advance(0.21f);
    EXPECT_FALSE(Layer().IsPlaying(14));
    EXPECT_EQ(hooks.Calls, (std::vector<std::string>{"scatter"}));

    hit.Kind = HitResolutionKind::Confirmed;
    // ReplayResolvedShot has no argument for a critical hit, so the flag comes from the record.
    hit.Critical = true;
    Flights().ReplayResolvedShot(15, nullptr, 2, {0, 0}, {0, 200}, hit, TaijiProjectileMode::CloudHands, true);
    ASSERT_NE(ViewOf(15), nullptr);
    EXPECT_EQ(ViewOf(15)->Profile, CombatParticleSystem::ResolveTaijiCloudHandsProfile(15));
    EXPECT_TRUE(ViewOf(15)->Critical);
    Layer().Advance(0.21f);
    // A Taiji mode leads to the Taiji impact even without a hero definition, and the confirmed
    // record sends it to the full target despite the fraction of 0.25.
    EXPECT_EQ(hooks.Calls.back(), "taiji impact");
    EXPECT_EQ(hooks.LastAt, Vector2(0, 200));
}

// Taking over a view also drops the old id from the registry. Otherwise shot 1 would still count
// as playing with no body, and the registry would hold 97 projectiles. A late verdict for it
// returns false and plays nothing.
TEST_F(FlightTest, The97thShotTakesTheOldestViewWhichVanishesWithoutImpact) {
    for (int32_t id = 1; id <= 96; ++id) Shoot(id, true);
    EXPECT_EQ(Flights().PoolSize(), 96);
    Shoot(97, true);
    EXPECT_EQ(Flights().PoolSize(), 96);
    EXPECT_EQ(Flights().ActiveCount(), 96);
    EXPECT_FALSE(Layer().IsPlaying(1));
    EXPECT_FALSE(Flights().ResolveProjectile(1, HitResolutionKind::Confirmed, std::nullopt, nullptr));
    EXPECT_TRUE(Layer().IsPlaying(97));
    // Shot 1 was the first launched and held view 0, so finding 97 there shows that the oldest was
    // taken.
    EXPECT_EQ(Flights().View(0).RuntimeId, 97);
    EXPECT_TRUE(hooks.Calls.empty());
    EXPECT_EQ(Layer().Tracked().Count(TrackedEffectKind::Projectile), 96);
}

TEST_F(FlightTest, AVerdictThatNeverComesLetsTheShotGoWhenItsIdAgesOut) {
    Shoot(20, true);
    // The id is still tracked after 11 s and gone after 12.5 s, so the age limit lies between the
    // two. When the id goes, the view has to go with it, or a waiting body would hang at its
    // target for good.
    for (int i = 0; i < 11; ++i) Layer().Advance(1.0f);
    EXPECT_TRUE(Layer().IsPlaying(20));
    EXPECT_NE(ViewOf(20), nullptr);
    Layer().Advance(1.5f);
    EXPECT_FALSE(Layer().IsPlaying(20));
    EXPECT_EQ(Flights().ActiveCount(), 0);
    EXPECT_TRUE(hooks.Calls.empty()); // no impact, no scatter
    EXPECT_FALSE(Flights().ResolveProjectile(20, HitResolutionKind::Confirmed, std::nullopt, nullptr));
}

TEST_F(FlightTest, AShotRetiredByTheTrackedCapVanishes) {
    // Falling stars and ranger strikes share the registry; each kind keeps its own cap.
    for (int32_t id = 1; id <= TrackedEffects::MaxPerKind; ++id) Shoot(id, true);
    // The registry already holds the maximum of projectiles. A falling star does not push one out,
    // since it counts against its own kind.
    Layer().Tracked().Register(TrackedEffectKind::FallingStar, 0, 500);
    EXPECT_EQ(Flights().ActiveCount(), 96);
    // A registration of a projectile id that the pool did not launch retires the oldest shot.
    Layer().Tracked().Register(TrackedEffectKind::Projectile, 3, 1);
    EXPECT_EQ(Flights().ActiveCount(), 95);
    EXPECT_EQ(ViewOf(1), nullptr);
    EXPECT_FALSE(Layer().IsPlaying(1));
    EXPECT_TRUE(hooks.Calls.empty());
}

// Neither effect has a view in this pool. ResolveProjectile finds the kind in the registry by lane
// and id and passes the verdict to the matching hook. The last call names a lane that holds no
// such id, so it returns false and adds no entry.
TEST_F(FlightTest, FallingStarsAndRangerStrikesAreResolvedThroughTheirOwners) {
    Layer().Tracked().Register(TrackedEffectKind::FallingStar, 0, 30);
    Layer().Tracked().Register(TrackedEffectKind::RangerStrike, 1, 31);
    EXPECT_TRUE(Flights().ResolveProjectile(30, HitResolutionKind::Confirmed, Vector2(1, 2), nullptr));
    EXPECT_TRUE(Flights().ResolveProjectile(31, HitResolutionKind::Missed, std::nullopt, nullptr, 1));
    EXPECT_FALSE(Flights().ResolveProjectile(31, HitResolutionKind::Missed, std::nullopt, nullptr, 0));
    EXPECT_EQ(hooks.Calls, (std::vector<std::string>{"star 0:30", "ranger 1:31"}));
}

TEST_F(FlightTest, ACriticalTableShotWithAnOutfitPlaysEveryPieceOfItsHit) {
    // Put on the root before the first Layer() call, so the layer comes into being with the outfit
    // in place.
    Visuals::SkyStyle::Apply(&root, 3);
    ASSERT_NE(Layer().Regalia(), 0);
    const auto hero = ShotHero("frost", {0.2f, 0.6f, 1, 1});
    Flights().PlayAimedShot(21, &hero, 4, {0, 0}, {0, 120}, 0.5f, true, false, 0, true);
    const ProjectileView& view = *ViewOf(21);
    EXPECT_EQ(view.Outfit, Layer().Regalia());
    const Color pearl = Visuals::SkyStyle::Pearl(view.Outfit);
    // The tints follow one another: the critical lift takes red from 0.2 to 0.64, and then the
    // outfit's pearl pulls it 14 percent further. In the other order the result would differ.
    const float bright = 0.2f + 0.8f * 0.55f;
    EXPECT_NEAR(view.Image->GetColor().r, bright + (pearl.r - bright) * 0.14f, 1e-6f);
    Layer().Advance(0.49f);
    const int32_t rings = Layer().LiveRings();
    Layer().Advance(0.02f);
    EXPECT_EQ(hooks.Calls,
              (std::vector<std::string>{"engrave " + std::to_string(view.Outfit), "flash critical", "impact"}));
    ASSERT_TRUE(hooks.LastImpactColor.has_value());
    EXPECT_EQ(*hooks.LastImpactColor, hero.ImpactColor());
    EXPECT_EQ(Strokes(), 1);
    EXPECT_EQ(Layer().LiveRings(), rings + 1);
}

TEST_F(FlightTest, AFlareShotPlaysOnlyTheFlareImpactAfterItsStroke) {
    const auto hero = ShotHero("flare");
    Flights().PlayAimedShot(22, &hero, 1, {0, 0}, {0, 100}, 0.2f, true, false, 0, true);
    Layer().Advance(0.25f);
    // The flare replaces the flash and the standard impact even for a critical shot, while the
    // contact stroke is still drawn.
    EXPECT_EQ(hooks.Calls, (std::vector<std::string>{"flare"}));
    EXPECT_EQ(Strokes(), 1);
}

TEST_F(FlightTest, AMoonFanShotIsWhiteHasNoCometAndStartsWithAFlash) {
    const auto hero = ShotHero("moonfan");
    Flights().PlayAimedShot(23, &hero, 1, {0, 0}, {0, 300}, 1, false, false, 0, true);
    const ProjectileView& view = *ViewOf(23);
    EXPECT_EQ(view.Image->GetColor(), Color::White());
    // The wake is created by a shot that has a comet. None has been launched in this test, so the
    // pointer is still null.
    EXPECT_EQ(Flights().EnamelWake(), nullptr);
    EXPECT_EQ(Layer().LiveRings(), 1);
    ASSERT_EQ(Layer().LiveParticles(), 1);
    // The opening flash is sized from the body: 54 * 0.34 = 18.36.
    EXPECT_EQ(Layer().Particle(0).StartSize, 54 * 0.34f);
    Layer().Advance(0.02f);
    // A crescent wake and a star spark.
    EXPECT_EQ(Layer().LiveParticles(), 3);
    EXPECT_EQ(Layer().Particle(1).Image->GetSprite(), CombatParticleSystem::GetSprite(ProjectileShape::Crescent));
    EXPECT_EQ(Layer().Particle(2).Image->GetSprite(), CombatParticleSystem::GetSprite(ProjectileShape::Star));
}

TEST_F(FlightTest, TaijiShotsShowTheirCounterpartAndFlourish) {
    Flights().PlayAimedTaiji(24, 1, {0, 0}, {0, 100}, 1, false, TaijiProjectileMode::None, false, 0, std::nullopt,
                             true);
    const ProjectileView& view = *ViewOf(24);
    // Launched with mode None, yet the view is Balanced: PlayAimedTaiji replaces the missing mode,
    // so the shot does not lose its Taiji look and impact.
    EXPECT_EQ(view.TaijiMode, TaijiProjectileMode::Balanced);
    EXPECT_EQ(view.Profile, CombatParticleSystem::ResolveTaijiBalancedProfile(24));
    EXPECT_EQ(view.Image->GetColor(), Color::White());
    EXPECT_TRUE(view.CounterpartRect->ActiveSelf());
    // The counterpart is 94 percent of the body, 31 * 1.44 * 0.94 or about 41.96, and is turned
    // half round to face it.
    EXPECT_FLOAT_EQ(view.CounterpartRect->Transform().SizeDelta().x, 31 * 1.44f * 0.94f);
    EXPECT_EQ(view.CounterpartRect->Transform().Rotation(), 180.0f);
    EXPECT_EQ(Layer().LiveParticles(), 3); // a wisp and two shards
    EXPECT_EQ(Flights().EnamelWake(), nullptr);
    // The target is passed as a function here, and LastTarget already holds its answer right after
    // launch.
    Flights().PlayTaijiCloudHandsProjectile(
        25, 1, {0, 0}, [] { return Vector2(50, 50); }, 1, false);
    EXPECT_EQ(ViewOf(25)->LastTarget, Vector2(50, 50));
    EXPECT_EQ(ViewOf(25)->TaijiMode, TaijiProjectileMode::CloudHands);
    EXPECT_EQ(Layer().LiveParticles(), 3 + 4);
    // The counterpart of a plain shot in the same view is hidden again.
    Flights().ResolveProjectile(24, HitResolutionKind::Missed, std::nullopt, nullptr);
    Shoot(26);
    EXPECT_FALSE(ViewOf(26)->CounterpartRect->ActiveSelf());
    EXPECT_EQ(ViewOf(26)->CounterpartRect->Transform().AnchoredPosition(), Vector2(0, 0));
}

TEST_F(FlightTest, TrailsThinToOneSparkUnderLoad) {
    const auto hero = ShotHero("thundervolt"); // four trails at rank 5: two sparks per emission
    for (const auto& [level, sparks] : {std::pair{0, 2}, std::pair{1, 1}}) {
        // Lives for one round of the loop, so the cadence is set back to nullptr at the end of the
        // round, before this object goes out of scope.
        FixedCadence cadence(level);
        CombatCadence::Use(&cadence);
        Flights().PlayAimedShot(27, &hero, 5, {0, 0}, {0, 300}, 1, false, false, 0, true);
        // Counted after the launch, so the difference holds what one step emits. Load thins the
        // sparks from two to one, while the trail hook is called once at both levels.
        const int32_t before = Layer().LiveParticles();
        const int32_t trails = hooks.Trails;
        Layer().Advance(0.01f);
        EXPECT_EQ(Layer().LiveParticles() - before, sparks) << level;
        EXPECT_EQ(hooks.Trails, trails + 1) << level;
        Flights().ResolveProjectile(27, HitResolutionKind::Missed, std::nullopt, nullptr);
        CombatCadence::Use(nullptr);
    }
}

TEST_F(FlightTest, TheBasicVolleyIsHeardOncePerSourceAndSpawnTime) {
    auto recording = std::make_unique<Audio::Testing::RecordingAudioDevice>();
    // Taken before the unique_ptr is moved into the service, because recording is empty
    // afterwards.
    auto* device = recording.get();
    // The audio clock of its own, so no layer update runs the sprite warm-up.
    Platform::Engine audioClock;
    Audio::GameAudioService::Install(
        {&audioClock, std::move(recording), std::make_shared<Audio::DefaultGameAudioSettings>(), {}});
    Flights().PlayBasicVolley(4, 1.5f);
    Flights().PlayBasicVolley(4, 1.5f);
    Flights().PlayBasicVolley(0, 2.0f); // no source
    EXPECT_EQ(device->Plays.size(), 1u);
    // Moves the clock past the volley gap, so the next call cannot be held back by the spacing of
    // sounds. The time after it is the next float above 1.5, which shows that spawn times are
    // compared exactly.
    audioClock.Frame(Audio::GameAudioTiming::VolleyGap * 2);
    Flights().PlayBasicVolley(4, std::nextafter(1.5f, 2.0f));
    EXPECT_EQ(device->Plays.size(), 2u);
    // Removes the installed service so later tests do not play into it. The device belongs to the
    // service, so its plays are read before this.
    Audio::GameAudioService::Uninstall();
}

// The comet etching.

class CometTest : public FlightTest {
protected:
    // The member keeps the cadence alive for the rest of the test, since CombatCadence::Use is
    // given a bare pointer.
    void Level(int32_t level) {
        cadence = std::make_unique<FixedCadence>(level);
        CombatCadence::Use(cadence.get());
    }
    // A shot of one second from (0, 0) to (0, 300), elapsed as given.
    void Comet(int32_t id, bool critical, float elapsed, const Core::Units::UnitDefinition* hero = nullptr) {
        // Launched as a waiting shot, so it stays until the test resolves it. Half a second puts
        // the body at (0, 150).
        Flights().PlayAimedShot(id, hero, 1, {0, 0}, {0, 300}, 1, critical, true, elapsed, true);
    }
    std::unique_ptr<FixedCadence> cadence;
};

// The fixed vertex cost of one plume and one petal. Tests turn a number of pieces into a mesh size
// with these, so they have to match what CometEtching writes.
constexpr uint32_t PlumeVertices = 5, PetalVertices = 9;

struct CometCase {
    const char* name;
    int32_t level;
    bool critical;
    float elapsed;
    uint32_t plumes, petals;
};

// At level 0 a plain shot has two plumes and three petals: 2 * 5 + 3 * 9 = 37 vertices and 2 * 4 +
// 3 * 8 = 32 triangles. After 3 units of flight the plumes are still missing. A critical shot
// keeps all its pieces at level 1 and one petal at level 2, where a plain one draws nothing.
TEST_F(CometTest, EachShotDrawsItsPiecesByLoadLevel) {
    const CometCase cases[] = {
        {"level 0", 0, false, 0.5f, 2, 3},         {"level 0 critical", 0, true, 0.5f, 3, 3},
        {"3 units flown", 0, false, 0.01f, 0, 3},  {"level 1", 1, false, 0.5f, 1, 1},
        {"level 1 critical", 1, true, 0.5f, 3, 3}, {"level 2", 2, false, 0.5f, 0, 0},
        {"level 2 critical", 2, true, 0.5f, 0, 1},
    };
    for (const CometCase& c : cases) {
        Level(c.level);
        Comet(40, c.critical, c.elapsed);
        const Mesh& mesh = Comets();
        EXPECT_EQ(mesh.VertexCount(), c.plumes * PlumeVertices + c.petals * PetalVertices) << c.name;
        EXPECT_EQ(mesh.TriangleCount(), c.plumes * 4u + c.petals * 8u) << c.name;
        // Everything lies around the body: at most the longest plume (2.3 g) plus a petal behind it.
        const Vector2 body = At(*ViewOf(40));
        // The body's width is the unit for the limits below, so they hold for critical shots too,
        // whose bodies are larger.
        const float g = ViewOf(40)->Rect->Transform().SizeDelta().x;
        for (const UiVertex& v : mesh.vertices) {
            EXPECT_LE(std::hypot(v.position.x - body.x, v.position.y - body.y), 2.4f * g) << c.name;
            EXPECT_LE(v.position.y, body.y + 1.1f * g) << c.name; // nothing far ahead of the head
        }
        Flights().ResolveProjectile(40, HitResolutionKind::Missed, std::nullopt, nullptr);
    }
}

TEST_F(CometTest, OnlyAPlainOrbShotGetsTheSparkAndOnlyFullDetailSways) {
    Level(1);
    Comet(41, false, 0.5f);
    const Mesh& plain = Comets();
    ASSERT_EQ(plain.VertexCount(), PlumeVertices + PetalVertices);
    // Vertex 2 is the middle of the first plume, the point that sway pushes sideways. The flight
    // runs along x = 0, so any other value would be sway.
    EXPECT_NEAR(plain.vertices[2].position.x, 0.0f, 1e-4f); // the plume's middle lies on the flight line
    Flights().ResolveProjectile(41, HitResolutionKind::Missed, std::nullopt, nullptr);

    Comet(42, true, 0.5f);
    const Mesh& critical = Comets();
    // The load level is still 1, but a critical shot is drawn in full detail there, and that
    // includes the sway.
    EXPECT_GT(std::abs(critical.vertices[2].position.x), 1e-3f); // swayed
    Flights().ResolveProjectile(42, HitResolutionKind::Missed, std::nullopt, nullptr);

    Level(0);
    const auto frost = ShotHero("frost"); // a snow shape, no spark
    Comet(43, false, 0.5f, &frost);
    // One petal fewer than the plain orb at the same level, 28 vertices instead of 37: the missing
    // petal is the spark.
    EXPECT_EQ(Comets().VertexCount(), 2 * PlumeVertices + 2 * PetalVertices);
}

TEST_F(CometTest, ShotsThatAreTaijiLunarUnmovedOrEndedAddNothing) {
    Level(0);
    Comet(44, false, 0.5f);
    // Copied as a number before the other shots are launched, so it can be compared with the next
    // rebuild of the same wake.
    const uint32_t one = Comets().VertexCount();
    ASSERT_GT(one, 0u);
    const auto moon = ShotHero("moonfan");
    Flights().PlayAimedShot(45, &moon, 1, {0, 0}, {0, 300}, 1, false, true, 0.5f, true);
    Flights().PlayAimedTaiji(46, 1, {0, 0}, {0, 300}, 1, false, TaijiProjectileMode::Balanced, true, 0.5f, std::nullopt,
                             true);
    Flights().PlayAimedShot(47, nullptr, 1, {10, 10}, {10.5f, 10}, 1, false, true, 0.5f, true); // under 1 unit
    EXPECT_EQ(Comets().VertexCount(), one);
    // A shot that ends marks the etching, which then forgets it.
    Flights().ResolveProjectile(44, HitResolutionKind::Confirmed, std::nullopt, nullptr);
    EXPECT_TRUE(Flights().EnamelWake()->VerticesDirty());
    // Shots 45 to 47 are still waiting at this point, so an empty mesh also proves that none of
    // them contributes anything.
    EXPECT_EQ(Comets().VertexCount(), 0u);
}

// Id 0 is not in the registry, so the etching has to find its shots through the views. One tenth
// of a 300 unit flight moves the first vertex by 30, the same as the body.
TEST_F(CometTest, TheCometOfAnUntrackedShotFollowsIt) {
    Level(0);
    Flights().PlayAimedShot(0, nullptr, 1, {0, 0}, {0, 300}, 1, false, false, 0.5f, true);
    const float before = Comets().vertices[0].position.y;
    Layer().Advance(0.1f);
    EXPECT_TRUE(Flights().EnamelWake()->VerticesDirty());
    EXPECT_NEAR(Comets().vertices[0].position.y, before + 30, 1e-3f);
}

TEST(CometEtchingPrimitives, APetalIsAnEightTriangleFanAndAPlumeAFourTriangleKite) {
    Mesh mesh;
    // Vertex 0 is the centre and takes the first colour; the eight rim vertices take the second.
    // The rim starts at the tip of the first axis, 10 + 4 = 14, and reaches the second axis two
    // vertices later at 10 + 2 = 12.
    CometEtching::Petal(mesh, {10, 10}, {0, 4}, {2, 0}, {1, 1, 1, 1}, {1, 0, 0, 0});
    ASSERT_EQ(mesh.VertexCount(), 9u);
    EXPECT_EQ(mesh.vertices[1].position.y, 14.0f);
    EXPECT_EQ(mesh.vertices[3].position.x, 12.0f);
    EXPECT_EQ(mesh.vertices[5].position.y, 6.0f);
    EXPECT_EQ(mesh.vertices[0].color, ToColor32({1, 1, 1, 1}));
    EXPECT_EQ(mesh.vertices[8].color, ToColor32({1, 0, 0, 0}));
    EXPECT_EQ(mesh.TriangleCount(), 8u);
    EXPECT_EQ(mesh.indices[21], 0u);
    EXPECT_EQ(mesh.indices[22], 8u);
    EXPECT_EQ(mesh.indices[23], 1u); // the last triangle closes on the first rim vertex

    Mesh plume;
    // The middle vertex sits 34 percent along the way to the tail, at y = -34. A sway of 1 shifts
    // it by one full side vector to x = 5, and the two flanks lie one side vector either way, at
    // 10 and 0.
    CometEtching::Plume(plume, {0, 0}, {0, -100}, {5, 0}, {1, 1, 1, 1}, {0, 0, 1, 0.5f}, 1);
    ASSERT_EQ(plume.VertexCount(), 5u);
    EXPECT_EQ(plume.vertices[2].position.x, 5.0f);
    EXPECT_EQ(plume.vertices[2].position.y, -34.0f);
    EXPECT_EQ(plume.vertices[1].position.x, 10.0f);
    EXPECT_EQ(plume.vertices[3].position.x, 0.0f);
    EXPECT_EQ(plume.vertices[4].position.y, -100.0f);
    // The flanks keep 13 percent of the tail colour's alpha and the tip none, so the plume fades
    // out sideways and backwards.
    EXPECT_EQ(plume.vertices[1].color, ToColor32({0, 0, 1, 0.5f * 0.13f}));
    EXPECT_EQ(plume.vertices[4].color.a, 0);
    // The four triangles share the middle vertex: two join it to the head and two to the tail.
    const std::vector<uint32_t> triangles{0, 1, 2, 0, 2, 3, 2, 1, 4, 2, 4, 3};
    EXPECT_EQ(plume.indices, triangles);
}

} // namespace
} // namespace Pelloran::Visuals
