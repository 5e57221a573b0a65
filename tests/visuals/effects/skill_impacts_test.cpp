// Hit and kill accents, shield breaks, moon fan constellations, growth completions, skill impacts and
// legendary passive bursts: what each draws, how the hit accents are limited per frame, and which cue
// sounds when the caller asks for it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/service/game_audio_service.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "tests/audio/service/recording_audio_device.h"
#include "visuals/balls/sky_style.h"
#include "visuals/effects/combat_cadence.h"
#include "visuals/effects/combat_particle_system.h"
#include "visuals/effects/combat_visual_random.h"
#include "visuals/effects/projectile_flights.h"
#include "visuals/effects/skill_impacts.h"

namespace Pelloran::Visuals {
namespace {

using namespace Platform::Canvas;
using Core::Units::UnitMechanicKind;
using Platform::Color;
using Platform::Vector2;
using Kind = UnitMechanicKind;

// A coordinate or cell side that is not a number. Effects must draw nothing at such a point, while
// the growth completion takes it as the smallest cell.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Pi = 3.14159265358979f;

// Pins the load level that effects read through CombatCadence, so a test can ask for the reduced
// drawing without real load. Use takes a raw pointer to a local object, so it must be set back to
// nullptr: the shield test does so inside its loop, and the fixture's destructor does so for the
// rest.
class FixedCadence final : public ICombatCadence {
public:
    explicit FixedCadence(int32_t level) : level_(level) {}
    int32_t Level() const override { return level_; }
    bool Economy() const override { return false; }

private:
    int32_t level_;
};

// Records the engravings a layer asks for and ignores trails. A test hands its address to
// ProjectileFlights and keeps ownership, so it has to be withdrawn before the log goes out of
// scope.
class EngravingLog final : public IShotAccents {
public:
    struct Call {
        Vector2 At;
        int32_t Outfit;
        bool Full;
    };
    // Kept in call order and never cleared, so an empty list proves that none of the earlier calls
    // engraved.
    std::vector<Call> Calls;
    void EnamelTrail(CombatParticleSystem&, const ProjectileView&, Vector2, Vector2, int32_t) override {}
    void Engrave(CombatParticleSystem&, Vector2 at, int32_t outfit, bool full) override {
        Calls.push_back({at, outfit, full});
    }
};

// Unit vector at an angle counted counterclockwise from the x axis: 0 gives (1, 0) and 90 gives
// (0, 1). Particle rotations are counted from the y axis instead, which is why many expectations
// below subtract 90.
Vector2 Unit(float degrees) { return {std::cos(degrees * Pi / 180.0f), std::sin(degrees * Pi / 180.0f)}; }

// The tolerance is far below one step of an 8-bit channel (about 0.0039), so a colour that is off
// by a single byte value still fails.
void ExpectColor(Color actual, Color expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-4f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-4f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-4f) << what;
}

void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

// What one particle should be when it starts.
struct Expected {
    ProjectileShape Shape;
    Vector2 At, Velocity;
    Color Colour;
    // Rotation is in degrees and may be left out for an upright particle. It is compared modulo a
    // full turn, so -90 and 270 mean the same.
    float Size, Life, Rotation = 0.0f;
};

class SkillImpactsTest : public ::testing::Test {
protected:
    // The scene needs the engine and the root needs the scene, so this relies on the order in
    // which the members are declared. The canvas is added before the first layer is created under
    // the root.
    SkillImpactsTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(1080, 1920);
        root.AddComponent<Canvas>();
        layer = &Fresh("Battle");
        // A fixed seed makes the random spread of the effects the same in each run. A test that
        // replays the numbers seeds again itself.
        CombatVisualRandom::Seed(5);
    }
    // The cadence is global and would otherwise carry one test's load level into the next, along
    // with a pointer to an object that is gone.
    ~SkillImpactsTest() override { CombatCadence::Use(nullptr); }

    // Makes a new child with its own layer on each call, even when a name is used again, as the
    // loops below do. That is what lets them expect counts from zero and read the first particle
    // at index 0.
    CombatParticleSystem& Fresh(const char* name) {
        Node& battle = root.CreateChild(name);
        battle.Transform().Stretch();
        return CombatParticleSystem::GetOrCreate(battle);
    }
    // The particles and rings of a fresh layer sit in the pools in the order they started.
    static const CombatParticleSystem::ParticleView& P(const CombatParticleSystem& l, int32_t i) {
        return l.Particle(i);
    }
    static Vector2 At(const CombatParticleSystem::ParticleView& p) { return p.Rect->Transform().AnchoredPosition(); }
    static Vector2 Size(const CombatParticleSystem::ParticleView& p) { return p.Rect->Transform().SizeDelta(); }
    static float Rotation(const CombatParticleSystem::ParticleView& p) { return p.Rect->Transform().Rotation(); }
    // The shape is checked through the sprite on the image, which relies on GetSprite giving the
    // same sprite each time it is asked for a shape.
    static bool Is(const CombatParticleSystem::ParticleView& p, ProjectileShape shape) {
        return p.Image->GetSprite() == CombatParticleSystem::GetSprite(shape);
    }
    // Compares a particle with its starting state, so it must run before time advances on the
    // layer. The index goes into the failure text because one effect often checks many particles
    // under the same name.
    static void ExpectParticle(const CombatParticleSystem& l, int32_t i, const Expected& e, const std::string& what) {
        const auto& p = P(l, i);
        const std::string name = what + " #" + std::to_string(i);
        EXPECT_TRUE(p.Active) << name;
        EXPECT_TRUE(Is(p, e.Shape)) << name;
        ExpectNear(At(p), e.At, name + " position");
        ExpectNear(p.Velocity, e.Velocity, name + " velocity");
        ExpectColor(p.Color, e.Colour, name + " colour");
        EXPECT_NEAR(p.StartSize, e.Size, 1e-3f) << name;
        EXPECT_NEAR(p.Duration, e.Life, 1e-5f) << name;
        // Both sides are normalised first, since the effect may store -90 where the table says
        // 270.
        EXPECT_NEAR(NormalDegrees(Rotation(p)), NormalDegrees(e.Rotation), 1e-2f) << name;
        // None of the effects checked here uses the inward motion, so the flag is required to be
        // off for each of them.
        EXPECT_FALSE(p.Inward) << name;
    }
    // Sizes and life are compared to within a few units in the last place, not with a loose
    // tolerance. An expected size must therefore be computed in float, as in 0.52f * c, and not
    // rounded by hand.
    static void ExpectRing(const CombatParticleSystem& l, int32_t i, Vector2 at, Color colour, float from, float to,
                           float life, const std::string& what) {
        const auto& r = l.Ring(i);
        const std::string name = what + " ring #" + std::to_string(i);
        EXPECT_TRUE(r.Active) << name;
        ExpectNear(r.Rect->Transform().AnchoredPosition(), at, name);
        ExpectColor(r.Color, colour, name);
        EXPECT_FLOAT_EQ(r.StartSize, from) << name;
        EXPECT_FLOAT_EQ(r.EndSize, to) << name;
        EXPECT_FLOAT_EQ(r.Duration, life) << name;
    }
    // Brings an angle into the range from 0 up to 360. The last step folds values just under a
    // full turn back to 0: -0.001 becomes 359.999 and then 0, so it compares as near to 0 instead
    // of a whole turn away.
    static float NormalDegrees(float d) {
        float r = std::fmod(d, 360.0f);
        if (r < 0.0f) r += 360.0f;
        return r > 359.99f ? 0.0f : r;
    }
    // A layer may have no weave at all, which counts as zero live marks. Tests that read MarkAt(0)
    // assert this count first, as the pointer may be null otherwise.
    int32_t Weaves(const CombatParticleSystem& l) const { return l.Weave() ? l.Weave()->Live() : 0; }

    // Declaration order matters: scene is built from engine and root refers to a node in scene.
    // Members are destroyed in reverse, so the engine outlives the scene.
    Platform::Engine engine;
    Scene scene;
    Node& root;
    CombatParticleSystem* layer = nullptr;
};

// Hit accents.

TEST_F(SkillImpactsTest, HitAccentsAreLimitedPerFrameByKillsLiveParticlesAndRings) {
    // Each row is one frame on a new layer. Plain hits stop once two accents are counted, kills go
    // on to four: two hits and three kills count 2 + 2 and the last kill is dropped. Kills use up
    // the hits' share too, so after two kills both hits are refused.
    struct Case {
        const char* name;
        std::vector<bool> kills; // the hits of one frame, in order
        int32_t live, rings;     // particles and rings already in use
        // These three are separate because they can differ. With 240 live particles a kill still
        // weaves but is not counted and has no ring; with 24 rings in use a hit and a kill are
        // both counted though no ring is added.
        int32_t accents, weaves, newRings;
    };
    const Case cases[] = {
        {"five hits", {false, false, false, false, false}, 0, 0, 2, 0, 2},
        {"two hits, then three kills", {false, false, true, true, true}, 0, 0, 4, 2, 4},
        {"five kills", {true, true, true, true, true}, 0, 0, 4, 4, 4},
        {"four kills, then a hit", {true, true, true, true, false}, 0, 0, 4, 4, 4},
        {"two kills, then hits", {true, true, false, false}, 0, 0, 2, 2, 2},
        {"239 live particles", {false}, 239, 0, 1, 0, 1},
        {"240 live particles", {false}, 240, 0, 0, 0, 0},
        {"a kill over 240 live particles blooms only", {true}, 240, 0, 0, 1, 0},
        {"23 rings in use", {false}, 0, 23, 1, 0, 1},
        {"24 rings in use", {false, true}, 0, 24, 2, 1, 0},
    };
    for (const Case& c : cases) {
        CombatParticleSystem& lane = Fresh(c.name);
        // The fillers live for 10 seconds and no time passes in the loop, so they all still occupy
        // the pool when the accents are played.
        for (int32_t i = 0; i < c.live; ++i)
            lane.SpawnParticle({0, 0}, {}, Color::White(), 4, 10, false, ProjectileShape::Orb);
        // Start and end size are equal, so these rings only take up places in the pool.
        for (int32_t i = 0; i < c.rings; ++i) lane.SpawnRing({0, 0}, Color::White(), 4, 4, 10);
        float x = -400.0f;
        for (const bool kill : c.kills) {
            // Far enough apart that the weave takes every kill.
            CombatSkillImpacts::PlayDamageAccent(lane, {x, 0}, {0.9f, 0.3f, 0.2f, 1.0f}, kill);
            x += 100.0f;
        }
        EXPECT_EQ(lane.Accents(), c.accents) << c.name;
        // This holds even for the rows that count no accent: the layer notes the frame before it
        // refuses a hit for having too many live particles.
        EXPECT_EQ(lane.AccentFrame(), engine.FrameCount()) << c.name;
        EXPECT_EQ(Weaves(lane), c.weaves) << c.name;
        // The fillers are subtracted, so a row states only the rings its own accents added.
        EXPECT_EQ(lane.LiveRings() - c.rings, c.newRings) << c.name;
    }
}

TEST_F(SkillImpactsTest, TheAccentCountStartsAgainInTheNextEngineFrame) {
    // No engine frame has the number -1, so the first accent of a layer always finds a new frame
    // and starts its count at zero.
    EXPECT_EQ(layer->AccentFrame(), -1);
    for (int32_t i = 0; i < 3; ++i) CombatSkillImpacts::PlayDamageAccent(*layer, {0, 0}, Color::White(), false);
    EXPECT_EQ(layer->LiveRings(), 2);
    // The step of about 0.017 seconds is much shorter than the 0.13 seconds a hit ring lives. The
    // first two rings are therefore still there, and two more make 4.
    engine.Frame(1.0f / 60.0f);
    for (int32_t i = 0; i < 3; ++i) CombatSkillImpacts::PlayDamageAccent(*layer, {0, 0}, Color::White(), false);
    EXPECT_EQ(layer->LiveRings(), 4);
    EXPECT_EQ(layer->AccentFrame(), engine.FrameCount());
    // The count is 2 and not 4: it belongs to the current frame, while the rings of both frames
    // are still live.
    EXPECT_EQ(layer->Accents(), 2);
}

TEST_F(SkillImpactsTest, AHitAccentIsOneLightRing) {
    // Four different channel distances from 1 show that each is lightened on its own: 0.5 + 0.5 *
    // 0.32 = 0.66, 0.25 + 0.75 * 0.32 = 0.49, and 0 becomes 0.32.
    const Color hue{0.5f, 0.25f, 0.0f, 0.5f};
    CombatSkillImpacts::PlayDamageAccent(*layer, {10, 20}, hue, false);
    EXPECT_EQ(layer->LiveParticles(), 0);
    ASSERT_EQ(layer->LiveRings(), 1);
    // Every channel, alpha too, 32 % of the way to 1.
    ExpectRing(*layer, 0, {10, 20}, {0.66f, 0.49f, 0.32f, 0.66f}, 17, 62, 0.13f, "hit");
    EXPECT_EQ(Weaves(*layer), 0);
}

TEST_F(SkillImpactsTest, AKillAccentIsAWeaveAShrinkingRingAndThreeShards) {
    const Color hue{0.5f, 0.25f, 0.0f, 1.0f};
    // The hue moved 32 % towards white, as for a plain hit. The ring and the middle shard use it,
    // while the weave and the outer shards keep the hue as given.
    const Color light{0.66f, 0.49f, 0.32f, 1.0f};
    CombatSkillImpacts::PlayDamageAccent(*layer, {10, 20}, hue, true);
    ASSERT_EQ(Weaves(*layer), 1);
    EXPECT_EQ(layer->Weave()->MarkAt(0).Kind, Visuals::StarBurstWeave::Kind::Dismiss);
    ExpectNear(layer->Weave()->MarkAt(0).Point, {10, 20}, "weave");
    ExpectColor(layer->Weave()->MarkAt(0).Hue, hue, "weave");
    // The ring runs inward, from 58 down to 10, where the ring of a plain hit grows from 17 to 62.
    ExpectRing(*layer, 0, {10, 20}, light, 58, 10, 0.18f, "kill");
    ASSERT_EQ(layer->LiveParticles(), 3);
    // The shards fan out over the upper half, 72 degrees apart and symmetrical about straight up.
    const float angles[3] = {18, 90, 162};
    for (int32_t i = 0; i < 3; ++i) {
        const Vector2 u = Unit(angles[i]);
        // Each shard starts 8 units out and flies outward at 96 with 42 added upward, so the
        // middle one moves at (0, 138). Its rotation is 90 - 90 = 0, because the shard sprite
        // points up when it is not turned.
        ExpectParticle(*layer, i,
                       {ProjectileShape::Shard, Vector2{10, 20} + u * 8.0f, u * 96.0f + Vector2{0, 42},
                        i == 1 ? light : hue, i == 0 ? 12.0f : 8.0f, 0.24f, angles[i] - 90.0f},
                       "kill shard");
    }
}

TEST_F(SkillImpactsTest, AKillUnderLoadKeepsItsRingAndWeaveButLosesItsShards) {
    // Level 1 is enough to drop the shards. The ring and the weave do not depend on it.
    FixedCadence cadence(1);
    CombatCadence::Use(&cadence);
    CombatSkillImpacts::PlayDamageAccent(*layer, {0, 0}, Color::White(), true);
    EXPECT_EQ(Weaves(*layer), 1);
    EXPECT_EQ(layer->LiveRings(), 1);
    EXPECT_EQ(layer->LiveParticles(), 0);
}

TEST_F(SkillImpactsTest, AnAccentNowhereIsNotCounted) {
    // The test uses a kill because a kill has the most to draw. The point is rejected before the
    // count, so a bad position does not use up one of the frame's accents.
    CombatSkillImpacts::PlayDamageAccent(*layer, {NaN, 0}, Color::White(), true);
    EXPECT_EQ(layer->Accents(), 0);
    EXPECT_EQ(layer->LiveRings(), 0);
    EXPECT_EQ(Weaves(*layer), 0);
}

// Elite shield break.

TEST_F(SkillImpactsTest, AShieldBreakShattersTwelveShardsAtRestAndSixUnderLoad) {
    // Any level above 0 halves the shards; level 2 does not reduce them further. The weave is
    // drawn at each of the three levels.
    struct Case {
        int32_t level, shards;
    };
    for (const Case c : {Case{0, 12}, Case{1, 6}, Case{2, 6}}) {
        FixedCadence cadence(c.level);
        CombatCadence::Use(&cadence);
        CombatParticleSystem& lane = Fresh("Shield");
        CombatSkillImpacts::PlayEliteShieldBreak(lane, {0, 0});
        EXPECT_EQ(lane.LiveParticles(), c.shards) << c.level;
        ASSERT_EQ(Weaves(lane), 1) << c.level;
        EXPECT_EQ(lane.Weave()->MarkAt(0).Kind, Visuals::StarBurstWeave::Kind::Shield);
        ExpectColor(lane.Weave()->MarkAt(0).Hue, {0.58f, 0.94f, 1.0f, 1.0f}, "shield tint");
        // The cadence object ends with this pass of the loop, so the global pointer is cleared
        // before the next one is built.
        CombatCadence::Use(nullptr);
    }
}

// Replays the random stream: the effect runs from seed 77, then the test seeds again and draws the
// same numbers itself. One extra draw, or two in another order, shifts every value after it, so
// changing the order of draws in the effect breaks this test even if the picture looks alike.
TEST_F(SkillImpactsTest, ShieldShardsDrawOffsetSpeedSizeAndLifeInThatOrder) {
    CombatVisualRandom::Seed(77);
    CombatSkillImpacts::PlayEliteShieldBreak(*layer, {30, -40});
    ASSERT_EQ(layer->LiveParticles(), 12);
    CombatVisualRandom::Seed(77);
    for (int32_t i = 0; i < 12; ++i) {
        // Twelve shards stand 30 degrees apart and each may stray by 9, so two neighbours are at
        // least 12 degrees apart and the ring has no large gap. The four draws are separate
        // statements, which fixes their order.
        const float angle = 30.0f * static_cast<float>(i) + CombatVisualRandom::Range(-9.0f, 9.0f);
        const float speed = CombatVisualRandom::Range(100.0f, 185.0f);
        const float size = CombatVisualRandom::Range(7.0f, 13.0f);
        const float life = CombatVisualRandom::Range(0.19f, 0.36f);
        const Vector2 u = Unit(angle);
        // Shards 0, 3, 6 and 9 are white. The others take a blue slightly different from the tint
        // of the weave.
        ExpectParticle(*layer, i,
                       {ProjectileShape::Shard, Vector2{30, -40} + u * 6.0f, u * speed,
                        i % 3 == 0 ? Color::White() : Color{0.53f, 0.93f, 1.0f, 1.0f}, size, life, angle - 90.0f},
                       "shield shard");
    }
}

// Moon fan constellations.

TEST_F(SkillImpactsTest, OnlyTheTwoMoonfanAbilitiesDrawAndTheirIdsAreCaseSensitive) {
    // Ids must match exactly: other letter case, a missing suffix or a trailing space draws
    // nothing. With rank 2 the first look has 9 motes and with rank 6 the second has 17, both
    // under the cap of 26.
    struct Case {
        const char* id;
        int32_t particles, rings;
    };
    // A lunar impact: a crescent and min(impact count + rank / 2, 26) motes, and two rings of its own.
    const Case cases[] = {
        {"moonfan.c1", 1 + 9, 1 + 2},
        {"moonfan.c2", 1 + 17, 2 + 2},
        {"Moonfan.c1", 0, 0},
        {"moonfan.C2", 0, 0},
        {"moonfan.c3", 0, 0},
        {"moonfan", 0, 0},
        {"", 0, 0},
        {"moonfan.c1 ", 0, 0},
    };
    for (const Case& c : cases) {
        CombatParticleSystem& lane = Fresh(c.id);
        CombatSkillImpacts::PlayMoonfanConstellation(lane, {5, 5}, c.id);
        // The id is printed in quotes so that an empty one, or one that ends in a space, can be
        // recognised in a failure.
        EXPECT_EQ(lane.LiveParticles(), c.particles) << '"' << c.id << '"';
        EXPECT_EQ(lane.LiveRings(), c.rings) << '"' << c.id << '"';
    }
}

TEST_F(SkillImpactsTest, MoonfanRingsComeBeforeTheLunarImpactOfTheirLook) {
    CombatSkillImpacts::PlayMoonfanConstellation(*layer, {5, 5}, "moonfan.c2");
    // The constellation's own rings take the first places in the pool, two for this look and one
    // for the other. If the lunar impact were started first, its rings would be found here
    // instead.
    ExpectRing(*layer, 0, {5, 5}, {0.86f, 0.56f, 1.0f, 0.86f}, 16, 78, 0.22f, "c2");
    ExpectRing(*layer, 1, {5, 5}, {1.0f, 0.8f, 0.34f, 0.72f}, 26, 102, 0.28f, "c2");
    // The impact's crescent: the look's accent at alpha 0.92, sized by the rank 6.
    ExpectParticle(*layer, 0,
                   {ProjectileShape::Crescent, {5, 5}, {}, {1.0f, 0.72f, 0.92f, 0.92f}, 6 * 1.2f + 20, 0.19f}, "c2");
    CombatParticleSystem& c1 = Fresh("c1");
    CombatSkillImpacts::PlayMoonfanConstellation(c1, {5, 5}, "moonfan.c1");
    // This look has a single ring of its own, so only index 0 is checked; the next two belong to
    // the impact. The crescent below measures 2 * 1.2 + 20 = 22.4, against 27.2 for the other
    // look.
    ExpectRing(c1, 0, {5, 5}, {0.1f, 0.78f, 1.0f, 0.76f}, 9, 50, 0.18f, "c1");
    ExpectParticle(c1, 0, {ProjectileShape::Crescent, {5, 5}, {}, {0.78f, 1.0f, 0.96f, 0.92f}, 2 * 1.2f + 20, 0.19f},
                   "c1");
}

// Growth completion.

TEST_F(SkillImpactsTest, MintBloomsFromACellClampedTo70) {
    const Vector2 at{100, 200};
    // The cell of 40 is below the smallest allowed side, so everything is measured in units of 70:
    // the first ring grows from 36.4 to 100.1 and the second from 51.1 to 82.6.
    CombatSkillImpacts::PlayGrowthCompletion(*layer, "mint", at, 40, false);
    constexpr float c = 70;
    const Color c1{1.0f, 0.64f, 0.13f, 1.0f};
    const Color c2{1.0f, 0.96f, 0.57f, 1.0f};
    ASSERT_EQ(layer->LiveRings(), 2);
    ExpectRing(*layer, 0, at, c1, 0.52f * c, 1.43f * c, 0.46f, "mint");
    ExpectRing(*layer, 1, at, c2, 0.73f * c, 1.18f * c, 0.28f, "mint");
    // Five particles on each side: a crescent, three diamonds and a star.
    ASSERT_EQ(layer->LiveParticles(), 10);
    int32_t i = 0;
    // The left side is drawn completely before the right. The sign mirrors horizontal positions,
    // horizontal speeds and rotations, and leaves heights and sizes alone.
    for (const float s : {-1.0f, 1.0f}) {
        ExpectParticle(*layer, i++,
                       {ProjectileShape::Crescent, at + Vector2{0.31f * s, 0.18f} * c, Vector2{0.97f * s, 0.29f} * c,
                        c1, 0.35f * c, 0.56f, -90.0f * s},
                       "mint");
        // Along a side the diamonds move inward and up while they grow and live longer. Their
        // sizes are 6.3, 8.75 and 11.2 and their lives 0.45, 0.55 and 0.65 seconds; only the
        // middle one has the second colour.
        for (int32_t j = 0; j < 3; ++j) {
            const float fj = static_cast<float>(j);
            ExpectParticle(*layer, i++,
                           {ProjectileShape::Diamond, at + Vector2{(0.42f - 0.085f * fj) * s, 0.15f * fj - 0.08f} * c,
                            Vector2{(0.86f - 0.25f * fj) * s, 0.4f + 0.42f * fj} * c, j == 1 ? c2 : c1,
                            c * (0.09f + 0.035f * fj), 0.45f + 0.1f * fj, -(54.0f - 13.0f * fj) * s},
                           "mint");
        }
        ExpectParticle(*layer, i++,
                       {ProjectileShape::FlareStar, at + Vector2{0.18f * s, 0.34f} * c, Vector2{0.24f * s, 0.82f} * c,
                        c2, 0.23f * c, 0.57f},
                       "mint");
    }
}

TEST_F(SkillImpactsTest, GrowthSproutsShardsAndAStarFromACellClampedTo168) {
    const Vector2 at{0, 0};
    // A cell of 400 is above the largest allowed side and is cut to 168, so one large cell cannot
    // fill the screen with the effect.
    CombatSkillImpacts::PlayGrowthCompletion(*layer, "growth", at, 400, false);
    constexpr float c = 168;
    const Color c1{0.22f, 1.0f, 0.48f, 1.0f};
    const Color c2{0.88f, 1.0f, 0.55f, 1.0f};
    ExpectRing(*layer, 0, at, c1, 0.52f * c, 1.43f * c, 0.46f, "growth");
    ExpectRing(*layer, 1, at, c2, 0.73f * c, 1.18f * c, 0.28f, "growth");
    // Four particles on each side and one star in the middle, where mint has a star on each side.
    ASSERT_EQ(layer->LiveParticles(), 9);
    ExpectParticle(*layer, 0,
                   {ProjectileShape::Crescent, Vector2{-0.31f, 0.18f} * c, Vector2{-0.49f, 0.96f} * c, c1, 0.35f * c,
                    0.56f, 48.0f},
                   "growth");
    // Index 2 is the second shard on the left. It follows mint's diamond formulas with j = 1: size
    // 0.09 + 0.035 = 0.125 of the cell and a turn of 54 - 13 = 41 degrees.
    ExpectParticle(*layer, 2,
                   {ProjectileShape::Shard, Vector2{-(0.42f - 0.085f), 0.07f} * c, Vector2{-(0.86f - 0.25f), 0.82f} * c,
                    c2, c * 0.125f, 0.55f, 41.0f},
                   "growth");
    // The star is the last to start and rises straight up from the middle. It has a third colour
    // that the rings do not use.
    ExpectParticle(*layer, 8,
                   {ProjectileShape::FlareStar,
                    Vector2{0, 0.36f * c},
                    Vector2{0, 1.06f * c},
                    {1.0f, 0.94f, 0.39f, 1.0f},
                    0.38f * c,
                    0.78f},
                   "growth");
}

TEST_F(SkillImpactsTest, GrowthCompletionIsOnlyForMintAndGrowth) {
    // One layer serves all the ids, so anything drawn by an earlier id would also show in the
    // later sums.
    for (const char* id : {"taiji", "Mint", "GROWTH", "", "mint2"}) {
        CombatSkillImpacts::PlayGrowthCompletion(*layer, id, {0, 0}, 100, false);
        EXPECT_EQ(layer->LiveParticles() + layer->LiveRings(), 0) << id;
    }
    // A cell side that is not a number is the smallest.
    CombatSkillImpacts::PlayGrowthCompletion(*layer, "mint", {0, 0}, NaN, false);
    // The loop left the layer empty, so ring 0 belongs to this call. It starts at 0.52 * 70 =
    // 36.4, the same as for a cell that is too small.
    EXPECT_FLOAT_EQ(layer->Ring(0).StartSize, 0.52f * 70);
}

// Skill impacts and legendary passives: which kinds draw.

TEST_F(SkillImpactsTest, EachMechanicKindDrawsItsSkillImpactAndPassiveOrNothing) {
    struct Case {
        Kind kind;
        int32_t skillParticles, skillRings, passiveParticles, passiveRings;
    };
    // No kind appears with both effects: three have a skill impact, ten have a passive. A new
    // drawing kind needs a row here, as a kind without one is expected to draw nothing.
    const Case drawing[] = {
        {Kind::ArmorCrack, 0, 0, 5, 0},  {Kind::WeaknessMark, 0, 0, 6, 1},     {Kind::CadenceBurst, 0, 0, 6, 1},
        {Kind::SplashPulse, 0, 0, 4, 2}, {Kind::ChainReach, 6, 0, 0, 0},       {Kind::PiercingWave, 7, 0, 0, 0},
        {Kind::StunPulse, 6, 1, 0, 0},   {Kind::EclipseCorrosion, 0, 0, 5, 1}, {Kind::BossJudgement, 0, 0, 4, 1},
        {Kind::MirrorEcho, 0, 0, 2, 2},  {Kind::NightAmbush, 0, 0, 5, 1},      {Kind::TidalPulse, 0, 0, 8, 2},
        {Kind::AnchorGuard, 0, 0, 5, 1},
    };
    auto expected = [&](Kind kind) {
        for (const Case& c : drawing)
            if (c.kind == kind) return c;
        return Case{kind, 0, 0, 0, 0};
    };
    std::vector<int32_t> kinds;
    // The numbers are cast whether or not a kind with that value exists. Those that match no row
    // must leave both layers empty and give no cue.
    for (int32_t k = -1; k <= 33; ++k) kinds.push_back(k);
    for (int32_t k = 99; k <= 115; ++k) kinds.push_back(k);
    for (const int32_t k : kinds) {
        const Kind kind = static_cast<Kind>(k);
        const Case c = expected(kind);
        CombatParticleSystem& skill = Fresh("Skill");
        // Both points are given, so an empty layer can only be due to the kind and not to a
        // missing position.
        CombatSkillImpacts::PlaySkillImpact(skill, kind, Vector2{0, 0}, Vector2{200, 100}, false);
        EXPECT_EQ(skill.LiveParticles(), c.skillParticles) << "skill impact of kind " << k;
        EXPECT_EQ(skill.LiveRings(), c.skillRings) << "skill impact of kind " << k;
        CombatParticleSystem& passive = Fresh("Passive");
        CombatSkillImpacts::PlayLegendaryPassive(passive, kind, Vector2{0, 0}, false);
        EXPECT_EQ(passive.LiveParticles(), c.passiveParticles) << "passive of kind " << k;
        EXPECT_EQ(passive.LiveRings(), c.passiveRings) << "passive of kind " << k;
        // A kind has a cue exactly when it draws particles. Rings would not do as the measure: the
        // chain and the piercing wave have none, yet both sound.
        EXPECT_EQ(CombatSkillImpacts::SkillImpactCue(kind).has_value(), c.skillParticles > 0) << k;
        EXPECT_EQ(CombatSkillImpacts::LegendaryPassiveCue(kind).has_value(), c.passiveParticles > 0) << k;
    }
}

TEST_F(SkillImpactsTest, NothingIsDrawnWithoutATargetOrAPoint) {
    for (const Kind kind : {Kind::ChainReach, Kind::PiercingWave, Kind::StunPulse}) {
        // The previous point is valid in both calls, so only the missing or broken target can stop
        // the drawing. All of these kinds do draw when they have a target.
        CombatSkillImpacts::PlaySkillImpact(*layer, kind, Vector2{0, 0}, std::nullopt, false);
        CombatSkillImpacts::PlaySkillImpact(*layer, kind, Vector2{0, 0}, Vector2{NaN, 0}, false);
    }
    for (const Kind kind : {Kind::ArmorCrack, Kind::TidalPulse, Kind::AnchorGuard}) {
        CombatSkillImpacts::PlayLegendaryPassive(*layer, kind, std::nullopt, false);
        CombatSkillImpacts::PlayLegendaryPassive(*layer, kind, Vector2{0, NaN}, false);
    }
    // One check covers every call above, because nothing has been cleared in between.
    EXPECT_EQ(layer->LiveParticles() + layer->LiveRings(), 0);
}

// Skill impacts.

TEST_F(SkillImpactsTest, ASkillRayIsAMotionlessRibbonAlongItsSegment) {
    // The ray is one stretched sprite centred on its segment: the middle of (10, 10) and (10, 40)
    // is (10, 25), and its length is 30 + 2. Rotation 0 means that it points up.
    CombatSkillImpacts::SpawnSkillRay(*layer, {10, 10}, {10, 40}, 6, {0.2f, 0.3f, 0.4f, 0.5f}, 0.3f);
    const auto& ray = P(*layer, 0);
    EXPECT_TRUE(Is(ray, ProjectileShape::SkillRibbon));
    // The length stands for the distance covered, so it has to be kept while the particle ages.
    EXPECT_TRUE(ray.KeepLength);
    ExpectNear(At(ray), {10, 25}, "midpoint");
    ExpectNear(Size(ray), {6, 32}, "width and distance + 2");
    EXPECT_NEAR(NormalDegrees(Rotation(ray)), 0.0f, 1e-3f);
    ExpectNear(ray.Velocity, {}, "motionless");
    CombatSkillImpacts::SpawnSkillRay(*layer, {0, 0}, {-20, 0}, 3, Color::White(), 0.2f);
    // Towards negative x the direction is 180 degrees, and 180 - 90 = 90. This fixes the sense of
    // rotation, which the upright ray alone would not show.
    EXPECT_NEAR(NormalDegrees(Rotation(P(*layer, 1))), 90.0f, 1e-3f);
}

TEST_F(SkillImpactsTest, StunPulseStampsBelowTheTarget) {
    const Vector2 t{50, 80};
    // The effect uses only the target, so it must draw in full without a previous point.
    CombatSkillImpacts::PlaySkillImpact(*layer, Kind::StunPulse, std::nullopt, t, false);
    const Color clay = Color::FromBytes(0xc9, 0x93, 0x53);
    const Color sand = Color::FromBytes(0xf5, 0xcf, 0x90);
    ASSERT_EQ(layer->LiveParticles(), 6);
    int32_t i = 0;
    // Three particles per side, left first. The diamonds and shards move towards the middle under
    // the target, while the chips fly outward.
    for (const float m : {-1.0f, 1.0f}) {
        ExpectParticle(*layer, i++,
                       {ProjectileShape::Diamond, {50 + 34 * m, 55}, {-92 * m, 34}, clay, 44, 0.42f, -22 * m}, "stun");
        ExpectParticle(*layer, i++,
                       {ProjectileShape::Shard, {50 + 42 * m, 61}, {-56 * m, 23}, sand, 23, 0.35f, -32 * m}, "stun");
        ExpectParticle(*layer, i++,
                       {ProjectileShape::EmberChip, {50 + 34 * m, 50}, {70 * m, 57}, clay, 12, 0.30f, 30 * m}, "stun");
    }
    // The ring lies 26 below the target and contracts from 70 to 29, along with the stones that
    // close in.
    ExpectRing(*layer, 0, {50, 54}, sand, 70, 29, 0.32f, "stun");
}

TEST_F(SkillImpactsTest, APiercingWaveWithoutAPreviousPointStartsItsBeam34UnitsBeforeTheTarget) {
    const Vector2 t{100, 100};
    CombatSkillImpacts::PlaySkillImpact(*layer, Kind::PiercingWave, std::nullopt, t, false);
    // The direction used when there is no previous point to aim from. Its length is almost exactly
    // 1, so the distances below can be read as units; n is the same direction turned a quarter
    // counterclockwise.
    const Vector2 dir{0.83f, 0.557f};
    const Vector2 n{-0.557f, 0.83f};
    // The beam runs from 34 units before the target to 33 past it, about 67 in all.
    const Vector2 s = t - dir * 34.0f;
    const Vector2 end = t + dir * 33.0f;
    const Color amber = Color::FromBytes(0xf9, 0xb5, 0x49);
    const Color cream = Color::FromBytes(0xff, 0xf7, 0xd1);
    const float theta = std::atan2(dir.y, dir.x) * 180.0f / Pi;
    ASSERT_EQ(layer->LiveParticles(), 7);
    const auto& beam = P(*layer, 0);
    EXPECT_TRUE(Is(beam, ProjectileShape::SkillRibbon));
    ExpectNear(At(beam), (s + end) * 0.5f, "beam");
    ExpectNear(Size(beam), {10, Vector2::Distance(s, end) + 2}, "beam");
    ExpectColor(beam.Color, amber, "beam");
    EXPECT_FLOAT_EQ(beam.Duration, 0.27f);
    // The thin core starts 14 % of the way to the target, about 4.8 units after the beam, and ends
    // at the same point.
    const Vector2 s2 = s + (t - s) * 0.14f;
    ExpectNear(At(P(*layer, 1)), (s2 + end) * 0.5f, "core");
    ExpectNear(Size(P(*layer, 1)), {3.5f, Vector2::Distance(s2, end) + 2}, "core");
    // The flare sits 58 % of the way to the target, about 14 units short of it. The side ray is
    // placed relative to this point.
    const Vector2 m = s + (t - s) * 0.58f;
    ExpectParticle(*layer, 2, {ProjectileShape::FlareStar, m, dir * 148.0f, cream, 30, 0.27f, theta}, "flare");
    const Vector2 a = m - dir * 23.0f + n * 10.0f;
    const Vector2 b = m - n * 3.0f;
    ExpectNear(At(P(*layer, 3)), (a + b) * 0.5f, "side ray");
    ExpectNear(Size(P(*layer, 3)), {4.5f, Vector2::Distance(a, b) + 2}, "side ray");
    ExpectParticle(*layer, 4, {ProjectileShape::Shard, t + dir * 14.0f, dir * 166.0f, cream, 26, 0.25f, theta - 90},
                   "tip");
    ExpectParticle(*layer, 5, {ProjectileShape::Diamond, t - n * 8.0f, n * -74.0f, amber, 15, 0.24f, theta - 90},
                   "spark");
    ExpectParticle(*layer, 6, {ProjectileShape::Diamond, t + n * 8.0f, n * 74.0f, amber, 15, 0.24f, theta - 90},
                   "spark");
}

TEST_F(SkillImpactsTest, APiercingWaveFromAFarPointStartsThere) {
    // With a previous point the beam has no fixed length. It ends at 100 + 33 = 133, so its middle
    // is at 66.5 and its size is 133 + 2 = 135.
    CombatSkillImpacts::PlaySkillImpact(*layer, Kind::PiercingWave, Vector2{0, 0}, Vector2{0, 100}, false);
    // From (0, 0) to 33 past the target.
    ExpectNear(At(P(*layer, 0)), {0, 66.5f}, "beam");
    ExpectNear(Size(P(*layer, 0)), {10, 135}, "beam");
}

TEST_F(SkillImpactsTest, AChainReachForksItsArcAcrossTheDistance) {
    const Vector2 p{0, 0};
    const Vector2 t{100, 0};
    CombatSkillImpacts::PlaySkillImpact(*layer, Kind::ChainReach, p, t, false);
    const Color violet = Color::FromBytes(0xae, 0x60, 0xff);
    const Color lilac = Color::FromBytes(0xda, 0xb3, 0xff);
    // dir (1, 0), n (0, 1), k = min(22, 25).
    const Vector2 k1{34, 22};
    const Vector2 k2{64, -0.68f * 22};
    struct Ray {
        Vector2 a, b;
        float width;
        Color colour;
        float life;
    };
    // The three main rays join end to end. The fourth branches off at the first bend, ends at
    // (41.92, 44) and lasts about half as long as the others.
    const Ray rays[] = {{p, k1, 11, violet, 0.25f},
                        {k1, k2, 10, lilac, 0.25f},
                        {k2, t, 12, violet, 0.25f},
                        {k1, k1 + Vector2{0.36f, 1} * 22.0f, 6, lilac, 0.12f}};
    ASSERT_EQ(layer->LiveParticles(), 6);
    for (int32_t i = 0; i < 4; ++i) {
        const auto& ray = P(*layer, i);
        const Ray& r = rays[i];
        EXPECT_TRUE(Is(ray, ProjectileShape::SkillRibbon)) << i;
        ExpectNear(At(ray), (r.a + r.b) * 0.5f, "ray " + std::to_string(i));
        ExpectNear(Size(ray), {r.width, Vector2::Distance(r.a, r.b) + 2}, "ray " + std::to_string(i));
        ExpectColor(ray.Color, r.colour, "ray " + std::to_string(i));
        EXPECT_FLOAT_EQ(ray.Duration, r.life) << i;
    }
    ExpectParticle(*layer, 4, {ProjectileShape::FlareStar, t, {}, lilac, 36, 0.19f}, "arc end");
    ExpectParticle(*layer, 5, {ProjectileShape::Diamond, t + Vector2{0, 9}, {0, 65}, violet, 13, 0.24f}, "arc end");
}

TEST_F(SkillImpactsTest, AChainReachOnItsOwnTargetOnlySparks) {
    CombatSkillImpacts::PlaySkillImpact(*layer, Kind::ChainReach, Vector2{0, 0}, Vector2{1.5f, 0}, false);
    // The points are only 1.5 units apart, so the four ribbons are left out. The star and the
    // diamond that otherwise have indices 4 and 5 move up to 0 and 1.
    ASSERT_EQ(layer->LiveParticles(), 2);
    EXPECT_TRUE(Is(P(*layer, 0), ProjectileShape::FlareStar));
    // Past 1 unit the direction is the real one: n = (0, 1).
    ExpectNear(At(P(*layer, 1)), {1.5f, 9}, "spark");
}

// Legendary passives: the first particle and ring of every figure, and the parts that turn.

TEST_F(SkillImpactsTest, EveryLegendaryPassiveFigureStartsAsTheTableSays) {
    // Away from the origin, so a figure that forgets to add its point, or adds it twice, fails.
    const Vector2 p{40, -30};
    struct Case {
        Kind kind;
        Expected first;
        // Not always the final particle: BossJudgement draws four and its row looks at index 2.
        int32_t lastIndex;
        Expected last;
        // Empty for ArmorCrack, which has no ring; its ring values are then ignored. That no ring
        // appears is checked by the table of counts above.
        std::optional<Color> ringColour;
        Vector2 ringAt;
        float from, to, life;
    };
    const Color white = Color::White();
    // The six wisps of WeaknessMark stand 60 degrees apart from 30 on. Each moves at 54 around the
    // circle and at 36 towards the middle, so the group spirals inward with its shrinking ring.
    const Vector2 c30 = Unit(30);
    // The sixth wisp stands at 30 + 5 * 60 = 330 degrees. The 300 in its row is its rotation,
    // which starts from 0 at the first wisp.
    const Vector2 c300 = Unit(330);
    // Circles are checked by their first and last member, which also fixes the spacing: the fifth
    // crescent of EclipseCorrosion is at 4 * 72 = 288 degrees. AnchorGuard is built around a
    // centre 14 below the point, hence the -14 in its heights and its ring.
    const Case cases[] = {
        {Kind::ArmorCrack,
         {ProjectileShape::Shard, p + Vector2{-26.04f, 16.74f}, {163.8f, -105.3f}, {1, 0.72f, 0.39f, 1}, 32, 0.22f, 55},
         4,
         {ProjectileShape::FlareStar, p, {}, {1, 0.91f, 0.72f, 1}, 25, 0.18f},
         std::nullopt,
         {},
         0,
         0,
         0},
        {Kind::WeaknessMark,
         {ProjectileShape::SpiritWisp,
          p + c30 * 31.0f,
          {-54 * c30.y - 36 * c30.x, 54 * c30.x - 36 * c30.y},
          {0.8f, 0.61f, 1, 0.92f},
          20,
          0.4f,
          0},
         5,
         {ProjectileShape::SpiritWisp,
          p + c300 * 31.0f,
          {-54 * c300.y - 36 * c300.x, 54 * c300.x - 36 * c300.y},
          {0.7f, 0.34f, 0.84f, 1},
          12,
          0.4f,
          300},
         Color{0.8f, 0.61f, 1, 0.92f},
         p,
         72,
         24,
         0.27f},
        {Kind::CadenceBurst,
         {ProjectileShape::Crescent, p + Vector2{0, 13}, {-83, 131}, {1, 0.46f, 0.79f, 1}, 27, 0.32f, 0},
         5,
         {ProjectileShape::FlareStar,
          p + Vector2{-Unit(240).y, Unit(240).x} * 26.0f,
          {-120 * Unit(240).y - 50 * Unit(240).x, 120 * Unit(240).x - 50 * Unit(240).y},
          {1, 0.82f, 0.36f, 1},
          15,
          0.3f},
         Color{1, 0.46f, 0.79f, 1},
         p,
         21,
         100,
         0.27f},
        {Kind::SplashPulse,
         {ProjectileShape::Crescent, p + Vector2{-16, 4}, {-104, 26}, {0.22f, 0.91f, 0.83f, 1}, 23, 0.34f, 56},
         3,
         {ProjectileShape::Diamond, p + Vector2{18, 8}, {74, 92}, white, 10, 0.27f},
         Color{0.22f, 0.91f, 0.83f, 1},
         p,
         18,
         96,
         0.32f},
        {Kind::EclipseCorrosion,
         {ProjectileShape::Crescent, p + Vector2{25, 0}, {0, 66}, {1, 0.81f, 0.38f, 1}, 13, 0.25f, 0},
         4,
         {ProjectileShape::Crescent,
          p + Unit(288) * 25.0f,
          Vector2{-Unit(288).y, Unit(288).x} * 66.0f,
          {1, 0.34f, 0.77f, 0.95f},
          13,
          0.25f,
          288},
         Color{1, 0.34f, 0.77f, 0.95f},
         p,
         76,
         14,
         0.26f},
        {Kind::BossJudgement,
         {ProjectileShape::FlareStar, p, {0, 12}, white, 37, 0.21f},
         2,
         {ProjectileShape::Diamond, p + Vector2{0, 34}, {0, -175}, {1, 0.78f, 0.29f, 0.96f}, 25, 0.25f},
         Color{1, 0.78f, 0.29f, 0.96f},
         p,
         24,
         92,
         0.28f},
        {Kind::MirrorEcho,
         {ProjectileShape::Diamond, p + Vector2{-10, 0}, {-65, 54}, {0.64f, 0.9f, 1, 0.96f}, 22, 0.34f, -28},
         1,
         {ProjectileShape::Diamond, p + Vector2{10, 0}, {65, 54}, {0.95f, 0.64f, 1, 0.96f}, 22, 0.34f, 28},
         Color{0.64f, 0.9f, 1, 0.96f},
         p + Vector2{-10, 0},
         12,
         54,
         0.18f},
        {Kind::NightAmbush,
         {ProjectileShape::Shard, p + Unit(45) * 39.0f, Unit(45) * -207.0f, {0.72f, 0.48f, 1, 0.97f}, 24, 0.26f, -45},
         4,
         {ProjectileShape::FlareStar, p, {}, white, 32, 0.21f},
         Color{0.72f, 0.48f, 1, 0.97f},
         p,
         95,
         8,
         0.235f},
        {Kind::TidalPulse,
         {ProjectileShape::Crescent, p + Vector2{0, 16}, {0, 119}, {0.3f, 0.94f, 1, 0.9f}, 25, 0.4f, 0},
         7,
         {ProjectileShape::Orb, p + Vector2{-24, 0}, {-145, 0}, white, 9, 0.34f},
         Color{0.3f, 0.94f, 1, 0.9f},
         p,
         16,
         144,
         0.43f},
        {Kind::AnchorGuard,
         {ProjectileShape::Diamond, p + Vector2{0, -14 + 18}, {0, -148}, {1, 0.75f, 0.27f, 1}, 13, 0.31f},
         4,
         {ProjectileShape::Crescent, p + Vector2{13, -14}, {68, -48}, {1, 0.75f, 0.27f, 1}, 29, 0.37f, -35},
         Color{1, 0.75f, 0.27f, 1},
         p + Vector2{0, -14},
         16,
         94,
         0.37f},
    };
    for (const Case& c : cases) {
        CombatParticleSystem& lane = Fresh("Passive");
        CombatSkillImpacts::PlayLegendaryPassive(lane, c.kind, p, false);
        const std::string name = "kind " + std::to_string(static_cast<int32_t>(c.kind));
        // Reading a particle past the live ones would give misleading failures, so the test stops
        // at the first row that drew too few.
        ASSERT_GT(lane.LiveParticles(), c.lastIndex) << name;
        ExpectParticle(lane, 0, c.first, name);
        ExpectParticle(lane, c.lastIndex, c.last, name);
        if (c.ringColour) ExpectRing(lane, 0, c.ringAt, *c.ringColour, c.from, c.to, c.life, name);
    }
}

TEST_F(SkillImpactsTest, TheSecondRingsOfTheTwoRingPassives) {
    const Vector2 p{0, 0};
    CombatParticleSystem& splash = Fresh("Splash");
    CombatSkillImpacts::PlayLegendaryPassive(splash, Kind::SplashPulse, p, false);
    ExpectRing(splash, 1, p, {0.75f, 1, 0.94f, 1}, 8, 57, 0.23f, "splash");
    CombatParticleSystem& mirror = Fresh("Mirror");
    CombatSkillImpacts::PlayLegendaryPassive(mirror, Kind::MirrorEcho, p, false);
    // The mirrored ring sits on the second diamond, with the same sizes as the first but a life of
    // 0.32 instead of 0.18 seconds, so the echo fades later.
    ExpectRing(mirror, 1, {10, 0}, {0.95f, 0.64f, 1, 0.96f}, 12, 54, 0.32f, "mirror");
    CombatParticleSystem& tide = Fresh("Tide");
    CombatSkillImpacts::PlayLegendaryPassive(tide, Kind::TidalPulse, p, false);
    // The tide's second ring is smaller, fainter and shorter lived than its first, which grows
    // from 16 to 144.
    ExpectRing(tide, 1, p, {0.83f, 1, 1, 0.8f}, 8, 94, 0.37f, "tide");
    // The tide's crescents turn a quarter clockwise per direction: up, right, down, left.
    EXPECT_NEAR(NormalDegrees(Rotation(P(tide, 2))), 270.0f, 1e-2f);
    // Index 2 and not 1, because each direction starts a crescent and an orb before the next
    // direction follows.
    ExpectNear(At(P(tide, 2)), {16, 0}, "right crescent");
}

// Sounds.

class SkillImpactSoundTest : public SkillImpactsTest {
protected:
    SkillImpactSoundTest() {
        auto recording = std::make_unique<Audio::Testing::RecordingAudioDevice>();
        // The pointer has to be taken before the device is moved into the service, which owns it
        // from then on.
        device = recording.get();
        Audio::GameAudioService::Install(
            {&audioClock, std::move(recording), std::make_shared<Audio::DefaultGameAudioSettings>(), {}});
    }
    // Runs before the members are destroyed, so the global service is gone before the clock it was
    // given a pointer to.
    ~SkillImpactSoundTest() override { Audio::GameAudioService::Uninstall(); }

    // The audio clock of its own, so no layer update runs.
    Platform::Engine audioClock;
    // Owned by the installed service, so it must not be used after Uninstall.
    Audio::Testing::RecordingAudioDevice* device = nullptr;
};

TEST_F(SkillImpactSoundTest, CuesSoundOnlyWhenAsked) {
    const Vector2 at{0, 0};
    CombatSkillImpacts::PlayGrowthCompletion(*layer, "mint", at, 100, false);
    CombatSkillImpacts::PlaySkillImpact(*layer, Kind::ChainReach, at, Vector2{100, 0}, false);
    CombatSkillImpacts::PlayLegendaryPassive(*layer, Kind::TidalPulse, at, false);
    CombatSkillImpacts::PlayDamageAccent(*layer, at, Color::White(), true);
    CombatSkillImpacts::PlayEliteShieldBreak(*layer, at);
    CombatSkillImpacts::PlayMoonfanConstellation(*layer, at, "moonfan.c1");
    // The first three calls decline the sound. The last three have no such parameter and must stay
    // silent by themselves, also for a kill and a shield break.
    EXPECT_TRUE(device->Plays.empty());

    CombatSkillImpacts::PlayGrowthCompletion(*layer, "mint", at, 100, true);
    CombatSkillImpacts::PlayGrowthCompletion(*layer, "growth", at, 100, true);
    // This id has no growth completion, so asking for sound gives none. The same goes for Scorch
    // below, and for ArmorCrack, whose cue belongs to its passive and not to a skill impact.
    CombatSkillImpacts::PlayGrowthCompletion(*layer, "taiji", at, 100, true);
    CombatSkillImpacts::PlaySkillImpact(*layer, Kind::ChainReach, at, Vector2{100, 0}, true);
    CombatSkillImpacts::PlaySkillImpact(*layer, Kind::PiercingWave, at, Vector2{100, 0}, true);
    CombatSkillImpacts::PlaySkillImpact(*layer, Kind::StunPulse, std::nullopt, Vector2{100, 0}, true);
    CombatSkillImpacts::PlaySkillImpact(*layer, Kind::Scorch, at, Vector2{100, 0}, true);
    CombatSkillImpacts::PlaySkillImpact(*layer, Kind::ArmorCrack, at, Vector2{100, 0}, true);
    // Eight calls give five clips. The order is compared as well, so a cue mapped to the wrong
    // effect fails.
    EXPECT_EQ(device->Clips(),
              (std::vector<std::string>{"MintBloom", "GrowthComplete", "ArcRelay", "StarPierce", "StoneBind"}));
}

TEST_F(SkillImpactSoundTest, EveryLegendaryPassiveHasItsCueAndWithoutAPointOnlyTheCue) {
    const std::pair<Kind, const char*> cues[] = {
        {Kind::ArmorCrack, "IronThorn"},
        {Kind::WeaknessMark, "HexMist"},
        {Kind::CadenceBurst, "TriplePulse"},
        {Kind::SplashPulse, "BurstWave"},
        {Kind::EclipseCorrosion, "EclipseCorrosion"},
        {Kind::BossJudgement, "BossJudgement"},
        {Kind::MirrorEcho, "MirrorEcho"},
        {Kind::NightAmbush, "NightAmbush"},
        {Kind::TidalPulse, "TidalPulse"},
        {Kind::AnchorGuard, "AnchorGuard"},
    };
    std::vector<std::string> expected;
    for (const auto& [kind, cue] : cues) {
        // Without a point there is nothing to draw at, but the passive has still happened, so its
        // cue sounds.
        CombatSkillImpacts::PlayLegendaryPassive(*layer, kind, std::nullopt, true);
        expected.emplace_back(cue);
    }
    // ChainReach sounds as a skill impact but not as a passive, so neither of these two calls may
    // add a clip.
    CombatSkillImpacts::PlayLegendaryPassive(*layer, Kind::ChainReach, std::nullopt, true);
    CombatSkillImpacts::PlayLegendaryPassive(*layer, Kind::None, std::nullopt, true);
    EXPECT_EQ(device->Clips(), expected);
    EXPECT_EQ(layer->LiveParticles() + layer->LiveRings(), 0);
}

TEST_F(SkillImpactSoundTest, AnAudibleSkillImpactEngravesTheOutfitAtItsTarget) {
    EngravingLog log;
    ProjectileFlights::Of(*layer).SetAccents(&log);
    // Each of these three calls lacks one condition for an engraving: the first is not audible,
    // the second has no target, and the third is a kind without a skill impact.
    CombatSkillImpacts::PlaySkillImpact(*layer, Kind::StunPulse, std::nullopt, Vector2{20, 30}, false);
    CombatSkillImpacts::PlaySkillImpact(*layer, Kind::StunPulse, std::nullopt, std::nullopt, true);
    CombatSkillImpacts::PlaySkillImpact(*layer, Kind::Scorch, std::nullopt, Vector2{20, 30}, true);
    EXPECT_TRUE(log.Calls.empty());
    // All three conditions hold here. The previous point differs from the target, so the position
    // below shows which of the two is engraved.
    CombatSkillImpacts::PlaySkillImpact(*layer, Kind::PiercingWave, Vector2{0, 0}, Vector2{20, 30}, true);
    ASSERT_EQ(log.Calls.size(), 1u);
    ExpectNear(log.Calls[0].At, {20, 30}, "engraving");
    EXPECT_EQ(log.Calls[0].Outfit, layer->Regalia());
    EXPECT_TRUE(log.Calls[0].Full);
    // The log is a local and ends before the layer does, so the layer's flights must let go of it
    // first.
    ProjectileFlights::Of(*layer).SetAccents(nullptr);
}

TEST_F(SkillImpactSoundTest, ALayerThatHasFiredNoShotStillEngravesTheOutfit) {
    // The outfit is applied to the root before the new layer is made beneath it; the first
    // assertion checks that the layer wears it.
    Visuals::SkyStyle::Apply(&root, 2);
    CombatParticleSystem& worn = Fresh("Worn");
    ASSERT_EQ(worn.Regalia(), 2);
    // Confirms the starting state: no projectile step has been installed on this layer, as would
    // be the case once shots had flown. The burst must not depend on it.
    ASSERT_EQ(worn.Installed(CombatFrameStep::Projectiles), nullptr);
    CombatSkillImpacts::PlaySkillImpact(worn, Kind::PiercingWave, Vector2{0, 0}, Vector2{20, 30}, true);
    EXPECT_EQ(worn.OutfitBursts(), 1);
}

} // namespace
} // namespace Pelloran::Visuals
