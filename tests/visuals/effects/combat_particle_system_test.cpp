// The effects layer: finding it, the particle and ring pools, the frame order, the load level and the
// tracked effect ids.
#include <gtest/gtest.h>

#include <limits>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "visuals/balls/sky_style.h"
#include "visuals/effects/combat_cadence.h"
#include "visuals/effects/combat_particle_system.h"
#include "visuals/effects/combat_visual_random.h"
#include "visuals/effects/presentation_amount.h"

namespace Pelloran::Visuals {
namespace {

using namespace Platform::Canvas;
using Platform::Color;
using Platform::Vector2;

// A cadence stuck at one level, so a test can set the load without playing a battle. Economy is on
// at levels above zero.
class FixedCadence final : public ICombatCadence {
public:
    explicit FixedCadence(int32_t level) : level_(level) {}
    int32_t Level() const override { return level_; }
    bool Economy() const override { return level_ > 0; }

private:
    int32_t level_;
};

// Builds a full-screen battle node under a canvas and leaves the layer itself to be created on
// first use, so a test can prepare the scene beforehand.
class LayerTest : public ::testing::Test {
protected:
    LayerTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(1080, 1920);
        root.AddComponent<Canvas>();
        battle = &root.CreateChild("Battle");
        battle->Transform().Stretch();
    }
    // The cadence in use is shared by the whole process and is handed over as a pointer to a
    // test's local object. Clearing it here keeps the next test from reading one that is gone.
    ~LayerTest() override { CombatCadence::Use(nullptr); }
    CombatParticleSystem& Layer() { return CombatParticleSystem::GetOrCreate(*battle); }
    // Adds resting white orbs that differ from one another in nothing, for tests that care just
    // about how many are live. Requests past the pool's cap are dropped quietly.
    void Fill(CombatParticleSystem& layer, int n, float duration = 1.0f) {
        for (int i = 0; i < n; ++i)
            layer.SpawnParticle({0, 0}, {0, 0}, Color::White(), 10, duration, false, ProjectileShape::Orb);
    }
    Platform::Engine engine;
    Scene scene;
    Node& root;
    Node* battle = nullptr;
};

TEST_F(LayerTest, GetOrCreateCoversTheParentAtTheImpactsOrderAndIsFoundAgain) {
    // The style must be applied before the layer is created, because the layer takes its regalia
    // from an ancestor at that moment.
    Visuals::SkyStyle::Apply(&root, 2);
    CombatParticleSystem& layer = Layer();
    Node& node = layer.GetNode();
    EXPECT_EQ(node.Name(), "CombatParticleSystem");
    EXPECT_EQ(node.Parent(), battle);
    EXPECT_EQ(node.Transform().AnchorMax(), Vector2(1, 1));
    Canvas* canvas = node.GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->OverrideSorting());
    // The layer sorts by its own order and not by its place among its siblings, so its effects
    // keep their depth whatever is added to the battle later.
    EXPECT_EQ(canvas->SortingOrder(), 120);
    EXPECT_EQ(layer.Regalia(), 2);
    // Found again under the same parent, or from an ancestor, even while inactive, keeping its regalia.
    Visuals::SkyStyle::Apply(&root, 4);
    // An inactive layer must still be found. A search that skipped it would build a second layer,
    // with its own pools and tracked ids.
    node.SetActive(false);
    EXPECT_EQ(&Layer(), &layer);
    EXPECT_EQ(&CombatParticleSystem::GetOrCreate(root), &layer);
    // The second style, 4, was applied after creation and must not reach a layer that already
    // exists.
    EXPECT_EQ(layer.Regalia(), 2);
}

TEST_F(LayerTest, CreateImageMakesAHiddenCentredImageThatTakesNoInput) {
    CombatParticleSystem& layer = Layer();
    auto sprite = CombatParticleSystem::GetSprite(ProjectileShape::Diamond);
    Image& image = layer.CreateImage("Core", sprite);
    EXPECT_EQ(image.GetNode().Parent(), &layer.Root());
    EXPECT_EQ(image.GetSprite(), sprite);
    EXPECT_FALSE(image.RaycastTarget());
    // A new image stays inactive until an effect uses it, so pools can build views ahead without
    // showing them.
    EXPECT_FALSE(image.GetNode().ActiveSelf());
    EXPECT_EQ(image.Transform().AnchorMin(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(image.Transform().Pivot(), Vector2(0.5f, 0.5f));
    // A null sprite is accepted, and a given parent replaces the layer's root, so a tail can move
    // along with the image it belongs to.
    Image& inner = layer.CreateImage("Tail", nullptr, &image.GetNode());
    EXPECT_EQ(inner.GetNode().Parent(), &image.GetNode());
}

TEST_F(LayerTest, TheParticlePoolStopsAtItsCapAndReusesTheLastReleased) {
    CombatParticleSystem& layer = Layer();
    Fill(layer, 320);
    EXPECT_EQ(layer.LiveParticles(), 320);
    // A full pool turns new particles away; it neither grows nor takes a view from one that is
    // still playing.
    Fill(layer, 1); // the 321st is dropped
    EXPECT_EQ(layer.LiveParticles(), 320);
    EXPECT_EQ(layer.ParticlePoolSize(), 320);
    layer.SpawnParticle({0, 0}, {0, 0}, Color::White(), 10, 0.01f, false, ProjectileShape::Orb); // dropped too
    // One short particle among long ones: it ends, and the next spawn takes its view.
    CombatParticleSystem& other = CombatParticleSystem::GetOrCreate(root.CreateChild("Other"));
    Fill(other, 3, 1.0f);
    other.SpawnParticle({0, 0}, {0, 0}, Color::White(), 10, 0.01f, false, ProjectileShape::Star);
    // The asked 0.01 s is raised, so a particle shows for a few frames and its progress does not
    // divide by something close to zero.
    EXPECT_FLOAT_EQ(other.Particle(3).Duration, 0.08f); // at least 0.08 s
    // Just short of the 0.08 s minimum, so all four are still live; the next step brings the total
    // to 0.081 s and ends the short one.
    other.Advance(0.079f);
    EXPECT_EQ(other.LiveParticles(), 4);
    other.Advance(0.002f);
    EXPECT_EQ(other.LiveParticles(), 3);
    // The view is hidden and kept, not destroyed, which is what allows the next spawn to take it.
    EXPECT_FALSE(other.Particle(3).Rect->ActiveSelf());
    Fill(other, 1);
    // The size is still 4, so the new particle went into the freed slot 3 and no fifth view was
    // made.
    EXPECT_EQ(other.ParticlePoolSize(), 4);
    EXPECT_TRUE(other.Particle(3).Active);
}

TEST_F(LayerTest, ParticlesDriftDampFadeAndShrink) {
    CombatParticleSystem& layer = Layer();
    // The last two arguments are the turn in degrees and the width. A width of 0 means a square,
    // 40 by 40 here, while the ribbon's 12 gives 12 by 40.
    layer.SpawnParticle({10, 20}, {100, 0}, {1, 0.5f, 0.2f, 0.8f}, 40, 1.0f, true, ProjectileShape::Orb, 30, 0);
    layer.SpawnParticle({0, 0}, {0, 0}, Color::White(), 40, 1.0f, false, ProjectileShape::SkillRibbon, 0, 12);
    const auto& inward = layer.Particle(0);
    EXPECT_EQ(inward.Rect->Transform().SizeDelta(), Vector2(40, 40));
    EXPECT_FLOAT_EQ(inward.Rect->Transform().Rotation(), 30.0f);
    EXPECT_EQ(layer.Particle(1).Rect->Transform().SizeDelta(), Vector2(12, 40));
    layer.Advance(0.5f);
    // The step moves the particle with its old velocity and damps it afterwards: 10 + 100 × 0.5 =
    // 60. Damping first would leave it short of that.
    EXPECT_FLOAT_EQ(inward.Rect->Transform().AnchoredPosition().x, 60.0f);
    // Damping is a power of the elapsed time, so 8 percent of the speed is left after one second
    // whatever the frame rate. After half a second it is about 28.3.
    EXPECT_NEAR(inward.Velocity.x, 100 * std::pow(0.08f, 0.5f), 1e-4f);
    EXPECT_FLOAT_EQ(inward.Image->RendererAlpha(), 0.5f); // times the spawn alpha in the mesh colour
    EXPECT_EQ(inward.Image->GetColor(), (Color{1, 0.5f, 0.2f, 0.8f}));
    // This particle shrinks evenly towards 0.15 of its size, so at half its life the scale is
    // 0.575.
    EXPECT_FLOAT_EQ(inward.Rect->Transform().LocalScale().y, 1 - 0.85f * 0.5f);
    const auto ribbon = layer.Particle(1).Rect->Transform().LocalScale();
    // The ribbon thins towards 0.3 of its width while its length is left alone, so a streak fades
    // without drawing back from its ends.
    EXPECT_FLOAT_EQ(ribbon.x, 1 - 0.7f * 0.5f);
    EXPECT_FLOAT_EQ(ribbon.y, 1.0f); // keeps its length
    // Stops at 0.99 s, just before the end, because a particle that reaches its duration is
    // released. The scales are then about 0.16 and 0.31, inside the tolerance.
    layer.Advance(0.49f);
    EXPECT_NEAR(inward.Rect->Transform().LocalScale().x, 0.15f, 0.01f);
    EXPECT_NEAR(layer.Particle(1).Rect->Transform().LocalScale().x, 0.3f, 0.01f);
}

TEST_F(LayerTest, RingsExpandWithAnEaseOutAndAZeroDurationRingEndsAtOnce) {
    CombatParticleSystem& layer = Layer();
    layer.SpawnRing({0, 0}, Color::White(), 20, 120, 1.0f);
    // A ring of no duration is accepted and counted, then ends at the next advance with no
    // progress worked out from a division by zero.
    layer.SpawnRing({0, 0}, Color::White(), 20, 120, 0.0f);
    EXPECT_EQ(layer.LiveRings(), 2);
    layer.Advance(0.5f);
    EXPECT_EQ(layer.LiveRings(), 1);
    // The ease-out is quadratic: 1 - 0.5 × 0.5 = 0.75 of the way from 20 to 120, which is 95.
    EXPECT_FLOAT_EQ(layer.Ring(0).Rect->Transform().SizeDelta().x, 20 + 100 * 0.75f);
    EXPECT_FLOAT_EQ(layer.Ring(0).Image->RendererAlpha(), 0.4f);
    // One ring is still live, so 31 of these 40 fit under the cap of 32 and the other nine are
    // dropped.
    for (int i = 0; i < 40; ++i) layer.SpawnRing({0, 0}, Color::White(), 1, 2, 5);
    EXPECT_EQ(layer.RingPoolSize(), 32);
    EXPECT_EQ(layer.LiveRings(), 32);
}

TEST_F(LayerTest, AFilamentLiesAlongItsSegment) {
    CombatParticleSystem& layer = Layer();
    // A 3-4-5 triangle, so the segment is exactly 50 long with its middle at (15, 20). The view is
    // made a little longer and wider than asked, 54 by 6.2.
    layer.Filament({0, 0}, {30, 40}, 4, Color::White(), 0.3f);
    const auto& p = layer.Particle(0);
    EXPECT_EQ(p.Rect->Transform().AnchoredPosition(), Vector2(15, 20));
    EXPECT_FLOAT_EQ(p.Rect->Transform().SizeDelta().y, 54.0f);
    EXPECT_FLOAT_EQ(p.Rect->Transform().SizeDelta().x, 6.2f);
    // The view's long side is its height, which points up at zero degrees. The segment's 53.13
    // degrees therefore becomes a turn of -36.87.
    EXPECT_NEAR(p.Rect->Transform().Rotation(), std::atan2(40.0f, 30.0f) * 180 / 3.14159265f - 90, 1e-3f);
    EXPECT_TRUE(p.KeepLength);
}

// Records the frame every step saw, in order.
struct StepLog {
    // Frames are stored by value, so they can be read after the advance that produced them.
    std::vector<std::pair<CombatFrameStep, CombatFrame>> seen;
    // Stays at -1 if the starfall step does not run, which tells that apart from a count of zero.
    int particlesAtStarfall = -1;
};
// Stands in for a real pool at one step and writes what it was given to a log shared by all of
// them. The log is held by pointer, so the layer must not be advanced once the log is gone.
class LoggingPool final : public ICombatEffectPool {
public:
    LoggingPool(CombatFrameStep step, StepLog& log) : step_(step), log_(&log) {}
    void Advance(CombatParticleSystem& layer, const CombatFrame& frame) override {
        log_->seen.emplace_back(step_, frame);
        if (step_ == CombatFrameStep::Starfall) log_->particlesAtStarfall = layer.LiveParticles();
    }

private:
    CombatFrameStep step_;
    StepLog* log_;
};

TEST_F(LayerTest, AFrameAdvancesThePoolsInOrderWithScaledProjectileTime) {
    CombatParticleSystem& layer = Layer();
    StepLog log;
    // Installed from last to first, so the order seen below can come only from the step numbers
    // and not from the order of installation.
    for (int s = CombatFrameStepCount - 1; s >= 0; --s)
        layer.Install(static_cast<CombatFrameStep>(s),
                      std::make_unique<LoggingPool>(static_cast<CombatFrameStep>(s), log));
    // The 0.05 s is raised to the minimum of 0.08, still shorter than the 0.1 s frame, so the
    // particle must be gone by the time the starfall step counts.
    layer.SpawnParticle({0, 0}, {0, 0}, Color::White(), 1, 0.05f, false, ProjectileShape::Orb);
    layer.SetProjectileTimeScale(2);
    FixedCadence busy(1);
    CombatCadence::Use(&busy);
    layer.Advance(0.1f);
    ASSERT_EQ(log.seen.size(), static_cast<size_t>(CombatFrameStepCount));
    for (int s = 0; s < CombatFrameStepCount; ++s)
        EXPECT_EQ(log.seen[static_cast<size_t>(s)].first, CombatFrameStep(s));
    // Projectile time is the frame's time multiplied by the scale: 0.1 × 2 = 0.2.
    EXPECT_FLOAT_EQ(log.seen[0].second.ProjectileSeconds, 0.2f);
    // The stroke budget falls with the load: 20 at level 0, 14 at level 1 and 8 at level 2.
    EXPECT_EQ(log.seen[0].second.StrokeBudget, 14);
    EXPECT_EQ(log.seen[0].second.FrameNumber, -1);
    EXPECT_EQ(log.particlesAtStarfall, 0); // particles advanced before the later pools

    log.seen.clear();
    // A negative scale is held at zero, so shots stop and do not fly backwards.
    layer.SetProjectileTimeScale(-1); // projectiles freeze, the rest plays on
    layer.Advance(0.1f);
    EXPECT_FLOAT_EQ(log.seen[0].second.ProjectileSeconds, 0.0f);
    EXPECT_FLOAT_EQ(log.seen[0].second.Seconds, 0.1f);
    // A scale that is not finite also freezes the projectiles. Passed on as it is, it would spoil
    // their positions for good.
    for (float bad : {std::nanf(""), std::numeric_limits<float>::infinity()}) {
        log.seen.clear();
        layer.SetProjectileTimeScale(bad);
        layer.Advance(0.1f);
        EXPECT_FLOAT_EQ(log.seen[0].second.ProjectileSeconds, 0.0f) << bad;
    }
    // Zero, negative and not-a-number steps must run no pool at all, so a paused or faulty clock
    // changes nothing.
    log.seen.clear();
    layer.Advance(0);
    layer.Advance(-1);
    layer.Advance(std::nanf(""));
    EXPECT_TRUE(log.seen.empty());
    EXPECT_EQ(CombatParticleSystem::StrokeBudget(0), 20);
    EXPECT_EQ(CombatParticleSystem::StrokeBudget(2), 8);
}

TEST_F(LayerTest, OrnamentPressureFollowsCadenceTrackedEffectsAndLiveParticles) {
    CombatParticleSystem& layer = Layer();
    EXPECT_EQ(layer.OrnamentPressure(), 0);
    // Exactly 22 tracked effects still count as no load, and the 23rd, registered next, tips it to
    // level 1. It is of another kind, so the kinds are counted together.
    for (int id = 1; id <= 22; ++id) layer.Tracked().Register(TrackedEffectKind::Projectile, 0, id);
    EXPECT_EQ(layer.OrnamentPressure(), 0);
    layer.Tracked().Register(TrackedEffectKind::FallingStar, 0, 23);
    EXPECT_EQ(layer.OrnamentPressure(), 1);
    // These 29 more bring the total to 52, which is enough for the highest level.
    for (int id = 24; id <= 52; ++id) layer.Tracked().Register(TrackedEffectKind::RangerStrike, 0, id);
    EXPECT_EQ(layer.OrnamentPressure(), 2);
    // Releasing every id leaves the live particles as the one source of load. Here 121 are still
    // free of it and one more gives level 1.
    for (int id = 1; id <= 52; ++id) layer.Tracked().Release(0, id);
    Fill(layer, 121);
    EXPECT_EQ(layer.OrnamentPressure(), 0);
    Fill(layer, 1);
    EXPECT_EQ(layer.OrnamentPressure(), 1);
    Fill(layer, 80);
    EXPECT_EQ(layer.OrnamentPressure(), 2); // 202 live
    // A second layer with no particles and no tracked ids, so its pressure comes from the cadence
    // alone. The first layer would report 2 whatever the cadence says.
    CombatParticleSystem& quiet = CombatParticleSystem::GetOrCreate(root.CreateChild("Quiet"));
    FixedCadence one(1), two(2), wild(9);
    CombatCadence::Use(&one);
    EXPECT_EQ(quiet.OrnamentPressure(), 1);
    CombatCadence::Use(&two);
    EXPECT_EQ(quiet.OrnamentPressure(), 2);
    // A cadence that reports 9 is held to 2, the highest level the budgets are checked for.
    CombatCadence::Use(&wild);
    EXPECT_EQ(CombatCadence::Level(), 2);
    // With no cadence set the level goes back to zero, which is also how the fixture leaves it.
    CombatCadence::Use(nullptr);
    EXPECT_EQ(quiet.OrnamentPressure(), 0);
}

// Ends the views of ids the registry lets go.
class RecordingOwner final : public ITrackedEffectOwner {
public:
    // Keeps the calls in order, so a test can check which ids were given up and how often, not
    // just that some were.
    void EndUnresolved(int32_t lane, int32_t id) override { ended.emplace_back(lane, id); }
    std::vector<std::pair<int32_t, int32_t>> ended;
};

TEST(TrackedEffects, KeysAreLaneAndIdAcrossEveryKindAndNonPositiveIdsAreRefused) {
    TrackedEffects t;
    using R = TrackedEffects::Registration;
    EXPECT_EQ(t.Register(TrackedEffectKind::Projectile, 1, 5), R::Registered);
    EXPECT_EQ(t.Register(TrackedEffectKind::Projectile, 2, 5), R::Registered); // another lane
    // The kind is no part of the key: a star with the same lane and id as a shot in flight is
    // turned away, and the shot stays as it was.
    EXPECT_EQ(t.Register(TrackedEffectKind::FallingStar, 1, 5), R::AlreadyInFlight);
    EXPECT_EQ(t.Register(TrackedEffectKind::Projectile, 1, 5), R::AlreadyInFlight);
    // Ids start at 1, so zero and below are refused for each kind and do not raise the count
    // checked next.
    for (auto kind : {TrackedEffectKind::Projectile, TrackedEffectKind::FallingStar, TrackedEffectKind::RangerStrike})
        for (int32_t id : {0, -1, INT32_MIN}) EXPECT_EQ(t.Register(kind, 1, id), R::Refused);
    EXPECT_EQ(t.Count(), 2);
    // Ending lane 1's shot leaves lane 2's alone.
    EXPECT_TRUE(t.Release(1, 5));
    // A second release of the same id reports false and changes nothing, so a caller can tell
    // whether it was the one to end the effect.
    EXPECT_FALSE(t.Release(1, 5));
    EXPECT_TRUE(t.Contains(2, 5));
    // Left without a value, because KindOf reports through it; it is read only after the call is
    // known to have succeeded.
    TrackedEffectKind kind;
    ASSERT_TRUE(t.KindOf(2, 5, kind));
    EXPECT_EQ(kind, TrackedEffectKind::Projectile);
    EXPECT_FALSE(t.Release(0, 0));
}

TEST(TrackedEffects, EachKindHasACapWhereTheOldestGivesWay) {
    TrackedEffects t;
    RecordingOwner projectiles, stars;
    t.SetOwner(TrackedEffectKind::Projectile, &projectiles);
    t.SetOwner(TrackedEffectKind::FallingStar, &stars);
    // Registered before the shots, this star is the oldest entry of all. It must survive their
    // overflow, which shows that each kind makes room among its own.
    t.Register(TrackedEffectKind::FallingStar, 0, 1000);
    for (int id = 1; id <= 96; ++id) t.Register(TrackedEffectKind::Projectile, 0, id);
    EXPECT_EQ(t.Count(TrackedEffectKind::Projectile), 96);
    EXPECT_TRUE(projectiles.ended.empty());
    // The 97th shot is accepted and the oldest, id 1, gives way. Its owner is told, so that the
    // view can be taken down along with the entry.
    t.Register(TrackedEffectKind::Projectile, 0, 97);
    EXPECT_EQ(t.Count(TrackedEffectKind::Projectile), 96);
    ASSERT_EQ(projectiles.ended.size(), 1u);
    EXPECT_EQ(projectiles.ended[0], std::make_pair(0, 1));
    EXPECT_FALSE(t.Contains(0, 1));
    EXPECT_TRUE(t.Contains(0, 1000));
    EXPECT_TRUE(stars.ended.empty());
    // With the star from before these make 201, and 201 - 96 = 105 have to give way, each reported
    // to the owner of the stars.
    for (int id = 2000; id < 2200; ++id) t.Register(TrackedEffectKind::FallingStar, 0, id);
    EXPECT_EQ(t.Count(TrackedEffectKind::FallingStar), 96);
    EXPECT_EQ(stars.ended.size(), 105u);
}

TEST(TrackedEffects, AnIdWithoutAVerdictAgesOut) {
    TrackedEffects t;
    RecordingOwner arrows;
    t.SetOwner(TrackedEffectKind::RangerStrike, &arrows);
    t.Register(TrackedEffectKind::RangerStrike, 3, 7);
    // The two arrows are registered at different times, half a second before and 0.1 s after which
    // lies the age limit of the first.
    t.Advance(TrackedEffects::MaxAgeSeconds - 0.5f);
    t.Register(TrackedEffectKind::RangerStrike, 3, 8);
    // Adding infinity to the ages would expire both arrows at once, so a step that is not finite
    // is skipped.
    t.Advance(std::numeric_limits<float>::infinity()); // ignored
    // The first arrow is now 0.1 s over the limit, while the second is only 0.6 s old and stays.
    t.Advance(0.6f);
    EXPECT_FALSE(t.Contains(3, 7));
    EXPECT_TRUE(t.Contains(3, 8));
    ASSERT_EQ(arrows.ended.size(), 1u);
    EXPECT_EQ(arrows.ended[0], std::make_pair(3, 7));
}

TEST_F(LayerTest, AnUnresolvedEffectStopsHoldingThePressureAndTheWarmUp) {
    CombatParticleSystem& layer = Layer();
    RecordingOwner owner;
    layer.Tracked().SetOwner(TrackedEffectKind::Projectile, &owner);
    // Thirty shots pass the threshold of 23, so they hold the pressure at 1 for as long as they
    // stay registered.
    for (int id = 1; id <= 30; ++id) layer.Tracked().Register(TrackedEffectKind::Projectile, 7, id);
    EXPECT_EQ(layer.OrnamentPressure(), 1);
    EXPECT_TRUE(layer.IsPlaying(7, 3));
    // Without a lane the question is about the default one, where id 3 was not registered, so lane
    // 7's shot is not mistaken for it.
    EXPECT_FALSE(layer.IsPlaying(3));
    // Advancing the layer also ages its tracked ids. Thirteen seconds is past the age limit, so
    // shots that got no verdict are let go.
    for (int i = 0; i < 13; ++i) layer.Advance(1.0f);
    EXPECT_EQ(layer.Tracked().Count(), 0);
    EXPECT_EQ(owner.ended.size(), 30u);
    EXPECT_EQ(layer.OrnamentPressure(), 0);
}

TEST(CombatVisualRandom, IsRepeatableWhenSeededAndStaysInRange) {
    // The generator is shared state, so seeding sets the sequence for whoever draws next. Seeding
    // again with the same number must repeat the same fifty values exactly.
    CombatVisualRandom::Seed(42);
    std::vector<float> first;
    for (int i = 0; i < 50; ++i) first.push_back(CombatVisualRandom::value());
    CombatVisualRandom::Seed(42);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(CombatVisualRandom::value(), first[static_cast<size_t>(i)]);
    for (int i = 0; i < 500; ++i) {
        const float v = CombatVisualRandom::value();
        EXPECT_GE(v, 0.0f);
        EXPECT_LT(v, 1.0f);
        // The two Range overloads differ at the top: the integer one leaves its upper bound out,
        // so 3 to 6 gives 3, 4 or 5, while the float one may reach it.
        const int32_t n = CombatVisualRandom::Range(3, 6);
        EXPECT_GE(n, 3);
        EXPECT_LT(n, 6);
        const float f = CombatVisualRandom::Range(-2.0f, 2.0f);
        EXPECT_GE(f, -2.0f);
        EXPECT_LE(f, 2.0f);
        const Vector2 p = CombatVisualRandom::insideUnitCircle();
        // Points lie in the disc and not just on its rim; the small allowance is for rounding in
        // the squares.
        EXPECT_LE(p.x * p.x + p.y * p.y, 1.0f + 1e-6f);
    }
    // An empty range gives its lower bound, where taking a remainder by its width would divide by
    // zero.
    EXPECT_EQ(CombatVisualRandom::Range(5, 5), 5);
    // A range one wide at the very bottom of the integers has a single answer, and the arithmetic
    // must not overflow on the way to it.
    EXPECT_EQ(CombatVisualRandom::Range(INT32_MIN, INT32_MIN + 1), INT32_MIN);
}

TEST(PresentationAmount, AnInfiniteAmountCountsAsNothingWhereverItIsCompared) {
    // Builds an event with just the two amounts that decide what is shown; the other fields keep
    // their defaults.
    auto hit = [](float applied, float display) {
        Core::Records::DamageAppliedEvent e;
        e.AppliedAmount = applied;
        e.DisplayAmount = display;
        return e;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // The display amount wins when it is set, so 10 applied and 25 displayed shows 25, and zero
    // there falls back to the applied amount. If either one is not finite the hit counts as zero
    // and does not show, even when the other is usable.
    struct Case {
        float applied, display, shown;
        bool shows;
    } cases[] = {
        {10, 0, 10, true},   {10, 25, 25, true}, {inf, 0, 0, false}, {5, inf, 0, false}, {std::nanf(""), 0, 0, false},
        {-inf, 0, 0, false}, {0, 0, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PresentationAmount::Of(hit(c.applied, c.display)), c.shown) << c.applied << " " << c.display;
        EXPECT_EQ(PresentationAmount::Shows(hit(c.applied, c.display)), c.shows);
    }
    // An infinite addition is left out, so one bad hit cannot wipe out a running total.
    EXPECT_EQ(PresentationAmount::Add(100, inf), 100.0f);
    // Two finite amounts can still overflow when added. The sum is held at the largest float, so
    // the total stays finite and can be compared.
    EXPECT_EQ(PresentationAmount::Add(std::numeric_limits<float>::max(), std::numeric_limits<float>::max()),
              std::numeric_limits<float>::max());
    // A merged hit is compared against a finite total, never against infinity.
    EXPECT_FALSE(PresentationAmount::Of(hit(inf, 0)) > 50.0f);
}

} // namespace
} // namespace Pelloran::Visuals
