// The path inferno: the pool and its scene, the duplicate test by key and by points, the re-arm block,
// the smoothed render path, the embers over the lit part of the path and the fire's real-time clock.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/canvas/canvas.h"
#include "tests/visuals/effects/fire_effects_fixture.h"
#include "ui/kit/combat_visual_layers.h"
#include "visuals/effects/path_inferno.h"

namespace Pelloran::Visuals {
namespace {

using Platform::Color;
using Platform::Vector2;
using Testing::ExpectColor;
using Testing::ExpectNear;

// The showcase's four points around its target at (0, 0).
const std::vector<Vector2> Showcase{{-160, -45}, {-70, -25}, {43, -31}, {93, -10}};

// A lane as the battle screens pass it: 97 samples, here a straight run along x, 10 units apart.
std::vector<Vector2> Lane(float y = 0.0f) {
    std::vector<Vector2> points;
    for (int32_t i = 0; i <= 96; ++i) points.push_back({static_cast<float>(i) * 10.0f - 480.0f, y});
    return points;
}

class PathInfernoTest : public Testing::FireEffectsTest {
protected:
    PathInferno& Inferno() { return PathInferno::Of(*layer); }
    const PathInferno::PathFlameView& View(size_t i) { return Inferno().Views()[i]; }
    void Ignite(const std::vector<Vector2>& points, std::string_view key, bool audible = true) {
        Inferno().PlayRuzezirePathInferno(points, key, audible);
    }
    // Moves the audio clock past every cooldown, so each ignition may be heard.
    void Quiet() { audioClock.Frame(1.0f); }
};

TEST_F(PathInfernoTest, AViewIsItsOwnOverlayBelowTheEnemiesWithFourRibbonsAndThePlumes) {
    Ignite(Showcase, "practice");
    ASSERT_EQ(Inferno().CreatedPathFlameCount(), 1);
    const auto& view = View(0);
    EXPECT_EQ(view.Root->Name(), "RuzezirePathFlameRibbon_00");
    ExpectNear(view.Root->Transform().AnchorMin(), {0, 0}, 0, "anchor min");
    ExpectNear(view.Root->Transform().AnchorMax(), {1, 1}, 0, "anchor max");
    const auto* canvas = view.Root->GetComponent<Platform::Canvas::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->OverrideSorting());
    EXPECT_EQ(canvas->SortingOrder(), UI::CombatVisualLayers::BackgroundFire);
    EXPECT_FALSE(view.Group->Interactable());
    EXPECT_FALSE(view.Group->BlocksRaycasts());
    ASSERT_EQ(view.Root->ChildCount(), 5);
    const char* names[] = {"GlowFlame", "OuterFlame", "MainFlame", "CoreFlame", "OrganicFirePlumes"};
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(view.Root->Child(i).Name(), names[i]);
    EXPECT_FALSE(view.MainFlame->RaycastTarget());
    EXPECT_TRUE(view.Root->ActiveSelf());
    EXPECT_EQ(view.Group->Alpha(), 1.0f);
    EXPECT_TRUE(view.Active);
    EXPECT_NEAR(view.Duration, 3.32f, 1e-5f);
    EXPECT_EQ(view.PathKey, "practice");
    // The caller's points, their arc lengths in a power-of-two array, and no ember owed yet.
    EXPECT_EQ(view.Path, Showcase);
    EXPECT_EQ(view.Distances.size(), 4u);
    EXPECT_NEAR(view.PathLength, std::hypot(90.0f, 20.0f) + std::hypot(113.0f, 6.0f) + std::hypot(50.0f, 21.0f), 1e-3f);
    EXPECT_EQ(view.EmberCredit, 0.0f);
    Ignite(Lane(), "lane");
    EXPECT_EQ(View(1).Distances.size(), 128u) << "97 points";
    EXPECT_EQ(Inferno().ActivePathFlameCount(), 2);
}

TEST_F(PathInfernoTest, TheFourRibbonsAndThePlumesFollowTheSmoothedPathInTheStyleAndTheFlameClock) {
    Ignite(Showcase, "practice");
    const auto& view = View(0);
    struct Ribbon {
        const RuzezirePathFlameRibbonGraphic* graphic;
        const char* name;
        float width;
        Color color;
    };
    // Glow and core alphas are the style's times its intensity and brightness.
    const Ribbon ribbons[] = {
        {view.GlowFlame, "glow", 194, {1, 0.64f, 0.36f, 0.025f * 0.78f}},
        {view.OuterFlame, "outer", 172, {1, 0.88f, 0.68f, 0.1f}},
        {view.MainFlame, "main", 144, {1, 1, 1, 1}},
        {view.CoreFlame, "core", 88, {1, 1, 1, 0.065f * 0.82f}},
    };
    for (const Ribbon& r : ribbons) {
        EXPECT_EQ(r.graphic->RibbonWidth(), r.width) << r.name;
        ExpectColor(r.graphic->GetColor(), r.color, r.name);
        EXPECT_EQ(r.graphic->PointCount(), 4) << r.name;
        // At ignition the whole band is hidden.
        EXPECT_EQ(r.graphic->HeadProgress(), 0.0f) << r.name;
        EXPECT_EQ(r.graphic->GlobalOpacity(), 0.0f) << r.name;
        EXPECT_NEAR(r.graphic->FrontSoftness(), 0.045f, 1e-7f) << r.name;
    }
    EXPECT_EQ(view.FlamePath.front(), Showcase.front());
    EXPECT_NE(view.FlamePath[1], Showcase[1]) << "the ribbons follow the smoothed path";
    EXPECT_EQ(view.Plumes->PlumeWidth(), 144.0f);
    EXPECT_EQ(view.Plumes->PathPointCount(), 4);

    layer->Advance(0.05f);
    const float s = 0.05f * 1.4f;
    EXPECT_NEAR(view.Elapsed, s, 1e-6f);
    EXPECT_NEAR(view.MainFlame->FlowTime(), s, 1e-6f);
    EXPECT_NEAR(view.Plumes->FlowTime(), s, 1e-6f);
    EXPECT_NEAR(view.CoreFlame->HeadProgress(), s / 2.6f, 1e-6f);
    EXPECT_NEAR(view.GlowFlame->GlobalOpacity(), view.Timeline.GlobalOpacity(), 1e-6f);
    EXPECT_GT(view.GlowFlame->GlobalOpacity(), 0.0f);
}

TEST_F(PathInfernoTest, TheSameKeyIsIgnoredWhileItBurnsAndReArmsAndLightsTheSameViewAfterwards) {
    Ignite(Showcase, "practice");
    EXPECT_EQ(Plays("FireIgnite"), 1);
    EXPECT_EQ(layer->LiveParticles(), 3) << "three ignition embers";
    Run(1.0f);
    Quiet();
    const int32_t particles = layer->ParticlePoolSize();
    const int32_t live = layer->LiveParticles();
    Ignite(Showcase, "practice");
    EXPECT_EQ(Plays("FireIgnite"), 1) << "a duplicate is not heard";
    EXPECT_EQ(layer->ParticlePoolSize(), particles);
    EXPECT_EQ(layer->LiveParticles(), live) << "nor does it add embers";
    // A key is a key: other points under the same key are the same path.
    Ignite(Lane(), "practice");
    EXPECT_EQ(Inferno().CreatedPathFlameCount(), 1);
    Run(1.8f);
    Ignite(Showcase, "practice");
    EXPECT_EQ(Inferno().CreatedPathFlameCount(), 1);
    EXPECT_EQ(Inferno().ActivePathFlameCount(), 1);
    EXPECT_TRUE(View(0).Active) << "2.8 s after the first call the view lights again";
    EXPECT_EQ(Plays("FireIgnite"), 2);
}

TEST_F(PathInfernoTest, AKeylessRepeatIsIgnoredUntilTwoPointSevenSevenOneSecondsHavePassed) {
    // One real-time step that ends the burning (3.32 / 1.4 s), then the 0.4 s re-arm in two parts.
    struct Step {
        float seconds;
        bool accepted;
    };
    Ignite(Lane(), {});
    const Step steps[] = {{2.3715f, false}, {0.39f, false}, {0.02f, true}};
    float now = 0.0f;
    for (const Step& s : steps) {
        layer->Advance(s.seconds);
        now += s.seconds;
        Ignite(Lane(), {});
        EXPECT_EQ(View(0).Active, s.accepted) << now;
        EXPECT_EQ(Inferno().CreatedPathFlameCount(), 1) << now;
    }
    // At 60 frames a second the same window holds.
    FreshLayer();
    Ignite(Lane(), {});
    Run(2.75f);
    Ignite(Lane(), {});
    EXPECT_FALSE(View(0).Active) << "2.75 s: still re-arming";
    Run(0.05f);
    Ignite(Lane(), {});
    EXPECT_TRUE(View(0).Active) << "2.8 s";
}

TEST_F(PathInfernoTest, AKeylessPathIsTheSameWhenEveryPointLiesWithinTheSquaredTenth) {
    struct Case {
        const char* name;
        Vector2 shift;       // moves point 40 of the repeat
        size_t drop;         // points left off the end of the repeat
        const char* keyHeld; // key of the burning path
        int32_t flames;
    };
    const Case cases[] = {
        {"same points", {0, 0}, 0, "", 1},
        {"within 0.1 squared", {0.2f, 0.2f}, 0, "", 1},
        {"one point beyond", {0.3f, 0.2f}, 0, "", 2},
        {"fewer points", {0, 0}, 1, "", 2},
        {"the burning path's own key does not matter", {0, 0}, 0, "lane:7", 1},
    };
    for (const Case& c : cases) {
        FreshLayer();
        Ignite(Lane(), c.keyHeld);
        std::vector<Vector2> repeat = Lane();
        repeat[40] = repeat[40] + c.shift;
        repeat.resize(repeat.size() - c.drop);
        Ignite(repeat, {});
        EXPECT_EQ(Inferno().ActivePathFlameCount(), c.flames) << c.name;
    }
}

TEST_F(PathInfernoTest, TheSixtyFirstBurningDrawsNoFlameButIsHeardAndSendsItsIgnitionEmbers) {
    for (int32_t i = 0; i < CombatParticleSystem::MaxPathFlames; ++i) Ignite(Showcase, "lane:" + std::to_string(i));
    EXPECT_EQ(Inferno().ActivePathFlameCount(), 60);
    Quiet();
    const int32_t heard = Plays("FireIgnite");
    const int32_t live = layer->LiveParticles();
    Ignite(Lane(), "lane:60");
    EXPECT_EQ(Inferno().CreatedPathFlameCount(), 60);
    EXPECT_EQ(Inferno().ActivePathFlameCount(), 60);
    EXPECT_EQ(Plays("FireIgnite"), heard + 1);
    EXPECT_EQ(layer->LiveParticles(), live + 3);
    // Put out, every view re-arms; the 61st path still waits for one to come free.
    Inferno().ReleasePathFlames();
    EXPECT_EQ(Inferno().ActivePathFlameCount(), 0);
    for (const auto& view : Inferno().Views()) EXPECT_EQ(view.RearmRemaining, PathInferno::RearmSeconds);
    Ignite(Lane(), "lane:60");
    EXPECT_EQ(Inferno().ActivePathFlameCount(), 0);
    Run(0.4f);
    Ignite(Lane(), "lane:60");
    EXPECT_EQ(Inferno().ActivePathFlameCount(), 1);
}

TEST_F(PathInfernoTest, TheIgnitionEmbersRiseFromTheFirstPoint) {
    Ignite(Showcase, "practice", false);
    EXPECT_EQ(Plays("FireIgnite"), 0) << "not audible";
    const auto embers = ParticlesFrom(0);
    ASSERT_EQ(embers.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        ExpectColor(embers[i].Color, i == 0 ? Color{1, 0.9f, 0.28f, 0.82f} : Color{1, 0.2f, 0.018f, 0.72f}, "ember");
        EXPECT_TRUE(Shows(embers[i], ProjectileShape::Shard));
        EXPECT_NEAR(embers[i].Origin.y, -49.0f, 1e-5f);
        EXPECT_LE(std::abs(embers[i].Origin.x + 160.0f), 5.0f);
        EXPECT_GE(embers[i].Velocity.y, 54.0f);
        EXPECT_LE(embers[i].Velocity.y, 96.0f);
        EXPECT_GE(embers[i].StartSize, 7.0f);
        EXPECT_LE(embers[i].StartSize, 14.0f);
    }
}

TEST_F(PathInfernoTest, TooShortAPathDoesNothingAtAll) {
    for (const std::vector<Vector2>& points : {std::vector<Vector2>{}, std::vector<Vector2>{{4, 4}}}) {
        Ignite(points, "practice");
        Inferno().SpawnPathFlame(points, "practice");
    }
    EXPECT_EQ(Inferno().CreatedPathFlameCount(), 0);
    EXPECT_EQ(Plays("FireIgnite"), 0);
    EXPECT_EQ(layer->LiveParticles(), 0);
}

TEST(PathInfernoRenderPath, TheShowcasePathKeepsItsEndsAndMovesNoPointMoreThanEighteen) {
    std::vector<Vector2> smoothed, scratch;
    PathInferno::BuildFlameRenderPath(Showcase, smoothed, scratch);
    ASSERT_EQ(smoothed.size(), 4u);
    EXPECT_EQ(smoothed.front(), Showcase.front());
    EXPECT_EQ(smoothed.back(), Showcase.back());
    // Written down from three passes worked by hand; the third point is held at the 18-unit reach.
    ExpectNear(smoothed[1], {-66.10844f, -33.92140f}, 1e-3f, "second point");
    ExpectNear(smoothed[2], {25.98993f, -25.11294f}, 1e-3f, "third point");
    for (size_t i = 0; i < 4; ++i) EXPECT_LE((smoothed[i] - Showcase[i]).Magnitude(), 18.0f + 1e-4f);

    // A spike is pulled down by exactly the reach; two points stay as they are.
    PathInferno::BuildFlameRenderPath(std::vector<Vector2>{{0, 0}, {50, 200}, {100, 0}}, smoothed, scratch);
    ExpectNear(smoothed[1], {50, 182}, 1e-4f, "spike");
    PathInferno::BuildFlameRenderPath(std::vector<Vector2>{{0, 0}, {9, 9}}, smoothed, scratch);
    EXPECT_EQ(smoothed, (std::vector<Vector2>{{0, 0}, {9, 9}}));
}

TEST_F(PathInfernoTest, EmbersRiseFromTheLitPartOfTheCallersPathAtTheFiresOpacity) {
    Ignite(Lane(), "lane");
    const auto& view = View(0);
    Run(0.5f);
    EXPECT_NEAR(view.Timeline.HeadProgress(), 0.7f / 2.6f, 1e-3f);
    const float spread = 144.0f * 0.28f;
    size_t seen = 0;
    for (int32_t frame = 0; frame < 15; ++frame) {
        layer->Advance(1.0f / 60.0f);
        const float lit = -480.0f + view.Timeline.HeadProgress() * 960.0f;
        for (const auto& e : SpawnedThisFrame()) {
            ++seen;
            // Behind the front, at most 0.28 of the main width aside, pushed sideways by its offset.
            EXPECT_LE(e.Origin.x, lit + 1e-3f);
            EXPECT_LE(std::abs(e.Origin.y), spread + 1e-3f);
            EXPECT_NEAR(e.Velocity.y, 28.0f + 32.0f * e.Origin.y / spread, 1e-3f);
            EXPECT_GE(e.Velocity.x, 18.0f);
            EXPECT_LE(e.Velocity.x, 58.0f);
            // Heat from orange to yellow, fully lit behind the front.
            EXPECT_EQ(e.Color.r, 1.0f);
            EXPECT_GE(e.Color.g, 0.6f);
            EXPECT_LE(e.Color.g, 0.94f);
            EXPECT_EQ(e.Color.b, 0.26f);
            EXPECT_NEAR(e.Color.a, 0.8f, 1e-5f);
            EXPECT_GE(e.StartSize, 2.5f);
            EXPECT_LE(e.StartSize, 6.0f);
            EXPECT_TRUE(Shows(e, ProjectileShape::Shard));
        }
    }
    // 28 a second for a quarter of a second.
    EXPECT_GE(seen, 6u);
    EXPECT_LE(seen, 8u);
}

TEST_F(PathInfernoTest, TheEmberCreditGrowsWithRealTimeAndIsCappedAtFourWhileTheFireIsDim) {
    Ignite(Lane(), "lane");
    const auto& view = View(0);
    struct Frame {
        size_t embers;
        float credit;
    };
    // 0.1 s frames: 2.8 embers are owed per frame; the fire is bright from the first frame.
    const Frame bright[] = {{2, 0.8f}, {3, 0.6f}, {3, 0.4f}, {3, 0.2f}};
    for (const Frame& f : bright) {
        layer->Advance(0.1f);
        EXPECT_NEAR(view.EmberCredit, f.credit, 1e-4f);
        EXPECT_EQ(SpawnedThisFrame().size(), f.embers);
    }
    // Still bright at frame 22 (3.08 s of fire); at frame 23 (3.22 s) below 0.25.
    for (int32_t frame = 5; frame <= 22; ++frame) layer->Advance(0.1f);
    EXPECT_GT(view.Timeline.GlobalOpacity(), 0.25f);
    const float owed = view.EmberCredit;
    EXPECT_LT(owed, 1.0f);
    layer->Advance(0.1f);
    EXPECT_LT(view.Timeline.GlobalOpacity(), 0.25f);
    EXPECT_NEAR(view.EmberCredit, owed + 2.8f, 1e-4f) << "not spent while dim";
    EXPECT_TRUE(SpawnedThisFrame().empty());
    layer->Advance(0.1f);
    EXPECT_EQ(view.EmberCredit, 4.0f);
    EXPECT_FALSE(view.Active) << "the fire ended at 3.32 s of its own clock";
}

TEST_F(PathInfernoTest, TheFireRunsOnRealTimeWhateverTheBattleSpeed) {
    layer->SetProjectileTimeScale(2.0f);
    Ignite(Lane(), "lane");
    // 2.371 s of real time: frame 142 at 60 frames a second still burns, frame 143 has ended.
    for (int32_t frame = 1; frame <= 142; ++frame) layer->Advance(1.0f / 60.0f);
    EXPECT_TRUE(View(0).Active);
    EXPECT_NEAR(View(0).Elapsed, 142.0f / 60.0f * 1.4f, 1e-3f);
    layer->Advance(1.0f / 60.0f);
    EXPECT_FALSE(View(0).Active);
    EXPECT_FALSE(View(0).Root->ActiveSelf());
    EXPECT_EQ(View(0).Group->Alpha(), 0.0f);
    EXPECT_EQ(View(0).Elapsed, 0.0f);
    EXPECT_EQ(View(0).RearmRemaining, 0.4f);
}

} // namespace
} // namespace Pelloran::Visuals
