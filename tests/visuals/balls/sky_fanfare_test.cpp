// The victory laurels and the harbor weather: who gets a fanfare, its single and looping passes and
// its rebuild cadence on the unscaled clock, its mesh per style, and the weather's throttle and its
// stop under reduced effects.
#include <gtest/gtest.h>

#include <cmath>

#include "core/bridges/mobile_cadence.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "ui/kit/ui_kit.h"
#include "visuals/balls/harbor_weather.h"
#include "visuals/balls/sky_fanfare.h"
#include "visuals/balls/sky_style.h"

namespace Pelloran::Visuals {
namespace {

using namespace Platform::Canvas;
using Core::Bridges::MobileCadence;
using Platform::Vector2;

class FanfareTest : public ::testing::Test {
protected:
    FanfareTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        root.AddComponent<Canvas>();
        overlay = &root.CreateChild("Overlay");
        overlay->Transform().Place({0, 0}, {0, 0}, {0, 0}, {400, 600});
        UI::UiKit::Attach({&engine, nullptr, nullptr});
        // Unfollowed by a match, the cadence reads the economy level from a 30 fps target.
        MobileCadence::Bind(&engine, nullptr);
        engine.SetTargetFrameRate(60);
    }
    ~FanfareTest() override {
        MobileCadence::Bind(nullptr, nullptr);
        UI::UiKit::Detach();
    }

    // Runs one frame that moves the unscaled clock to `seconds` after `from`.
    void At(float from, float seconds) { engine.Frame(from + seconds - engine.UnscaledTime()); }
    static size_t Triangles(SkyFanfare& fanfare) {
        fanfare.Rebuild();
        return fanfare.GetMesh().TriangleCount();
    }

    Platform::Engine engine;
    Scene scene;
    Node& root;
    Node* overlay = nullptr;
};

TEST_F(FanfareTest, OnlyTheFiveStylesPlayAndNeverUnderReducedEffects) {
    for (const int32_t item : {0, 6, -1, 7}) EXPECT_EQ(SkyFanfare::Play(*overlay, item, false), nullptr) << item;
    EXPECT_EQ(overlay->ChildCount(), 0u);
    engine.SetQualityLevel(0);
    EXPECT_EQ(SkyFanfare::Play(*overlay, 3, true), nullptr);
    EXPECT_EQ(overlay->ChildCount(), 0u);
    engine.SetQualityLevel(Platform::Engine::DefaultQualityLevel);

    engine.Frame(0.7);
    SkyFanfare* fanfare = SkyFanfare::Play(*overlay, 5, true);
    ASSERT_NE(fanfare, nullptr);
    const Node& node = fanfare->GetNode();
    EXPECT_EQ(node.Name(), "LaurelsOfVictory");
    EXPECT_EQ(node.Parent(), overlay);
    EXPECT_EQ(fanfare->Transform().AnchorMin(), (Vector2{0, 0}));
    EXPECT_EQ(fanfare->Transform().AnchorMax(), (Vector2{1, 1}));
    EXPECT_EQ(fanfare->Transform().GetRect().width, 400.0f);
    EXPECT_EQ(fanfare->Transform().GetRect().height, 600.0f);
    EXPECT_FALSE(fanfare->RaycastTarget());
    EXPECT_EQ(fanfare->Style(), 5);
    EXPECT_TRUE(fanfare->Repeat());
    EXPECT_EQ(fanfare->Started(), engine.UnscaledTime());
}

TEST_F(FanfareTest, ASingleFanfarePlaysOnePassAndThenSwitchesItselfOff) {
    engine.Frame(1.3);
    const float start = engine.UnscaledTime();
    SkyFanfare& fanfare = *SkyFanfare::Play(*overlay, 2, false);
    engine.SetTimeScale(0); // the battle clock stopping does not hold the laurels
    At(start, 0.905f);
    EXPECT_NEAR(fanfare.Step(), 0.5f, 1e-4f);
    EXPECT_GT(Triangles(fanfare), 0u);
    At(start, 1.8f);
    EXPECT_TRUE(fanfare.GetNode().ActiveSelf());
    EXPECT_NEAR(fanfare.Step(), 1.8f / 1.81f, 1e-4f);
    At(start, 1.84f);
    EXPECT_FALSE(fanfare.GetNode().ActiveSelf());
}

TEST_F(FanfareTest, ALoopRestsForTheLastPointFiftyFourSecondsOfEveryCycle) {
    const float start = engine.UnscaledTime();
    SkyFanfare& fanfare = *SkyFanfare::Play(*overlay, 4, true);
    struct Case {
        float at;
        bool drawn;
        // (Past 0.953 of a pass every particle has finished: a pass's tail draws nothing already.)
    } cases[] = {{0.1f, true},  {1.7f, true}, {1.83f, false}, {2.1f, false},  {2.34f, false},
                 {2.37f, true}, {4.0f, true}, {4.2f, false},  {4.69f, false}, {7.05f + 0.5f, true}};
    for (const int32_t cycle : {0, 4}) {
        for (const Case& c : cases) {
            At(start, 2.35f * static_cast<float>(cycle) + c.at);
            EXPECT_EQ(fanfare.Step() < 1.0f, c.drawn) << cycle << " " << c.at;
            EXPECT_EQ(Triangles(fanfare) > 0, c.drawn) << cycle << " " << c.at;
            EXPECT_TRUE(fanfare.GetNode().ActiveSelf());
        }
    }
    // Every cycle starts its pass afresh.
    At(start, 2.35f * 8 + 0.4f);
    EXPECT_NEAR(fanfare.Step(), 0.4f / 1.81f, 1e-3f);
}

TEST_F(FanfareTest, TheCadenceSetsTheRebuildIntervalAndTheParticleCount) {
    // Halfway through the pass every particle is alive. A shooting star is a streak (2 triangles) and
    // three stars (4 each); a streamer one streak triangle and two stars; the golden comet adds 22
    // segments of three lines and two stars a side.
    struct Case {
        int32_t rate;
        float interval;
        int32_t style;
        size_t triangles;
    } cases[] = {{60, 0.025f, 4, 2 * 15 * 14},
                 {30, 0.0455f, 4, 2 * 8 * 14},
                 {60, 0.025f, 5, 2 * (22 * 3 * 2 + 8 + 15 * 9)},
                 {30, 0.0455f, 5, 2 * (22 * 3 * 2 + 8 + 8 * 9)}};
    for (const Case& c : cases) {
        engine.SetTargetFrameRate(c.rate);
        engine.Frame(0.2);
        const float start = engine.UnscaledTime();
        SkyFanfare& fanfare = *SkyFanfare::Play(*overlay, c.style, false);
        At(start, 0.905f);
        EXPECT_NEAR(fanfare.Next() - engine.UnscaledTime(), c.interval, 1e-4f) << c.rate;
        EXPECT_EQ(Triangles(fanfare), c.triangles) << c.rate << " style " << c.style;
        // A frame before the next rebuild leaves the pass where it was; one after it moves it on.
        const float step = fanfare.Step();
        At(start, 0.905f + c.interval - 0.004f);
        EXPECT_EQ(fanfare.Step(), step) << c.rate;
        At(start, 0.905f + c.interval + 0.004f);
        EXPECT_GT(fanfare.Step(), step) << c.rate;
        fanfare.GetNode().DestroyImmediate();
    }
}

TEST_F(FanfareTest, TheGoldenCometsHeadsRideTheirArcsFromBothEdges) {
    const float start = engine.UnscaledTime();
    SkyFanfare& fanfare = *SkyFanfare::Play(*overlay, 5, false);
    At(start, 0.905f); // step 0.5: eased 0.75, full glow
    fanfare.Rebuild();
    // Local rectangle -200..200 x -300..300; m = 400.
    const float e = 0.75f;
    for (const float s : {-1.0f, 1.0f}) {
        const Vector2 head{s * 400.0f * (0.455f - 0.4f * e), 300.0f - 600.0f * (0.22f + 0.176f * std::sin(-2.49f * e))};
        const Vector2 tip = head + Vector2{0.057f * 400.0f, 0};
        bool found = false;
        for (const UiVertex& v : fanfare.GetMesh().vertices)
            found = found || (std::fabs(v.position.x - tip.x) < 1e-2f && std::fabs(v.position.y - tip.y) < 1e-2f);
        EXPECT_TRUE(found) << s;
    }
}

TEST_F(FanfareTest, TheWeatherRedrawsAtMostEveryFiftyFiveMillisecondsAndStopsUnderReducedEffects) {
    Node& sky = root.CreateChild("Sky");
    sky.Transform().Place({0, 0}, {0, 0}, {0, 0}, {300, 500});
    HarborWeather& weather = sky.AddComponent<HarborWeather>();
    weather.Initialize(3);
    EXPECT_EQ(weather.Theme(), 3);
    EXPECT_FALSE(weather.RaycastTarget());

    engine.Frame(0.02);
    const float first = engine.UnscaledTime();
    const int64_t built = weather.RebuildCount();
    EXPECT_FLOAT_EQ(weather.Moment(), first);
    EXPECT_NEAR(weather.After() - first, 0.055f, 1e-5f);
    engine.Frame(0.03);
    EXPECT_FLOAT_EQ(weather.Moment(), engine.UnscaledTime());
    EXPECT_EQ(weather.RebuildCount(), built) << "inside the throttle";
    engine.Frame(0.03);
    EXPECT_EQ(weather.RebuildCount(), built + 1);
    EXPECT_NEAR(weather.After() - engine.UnscaledTime(), 0.055f, 1e-5f);
    // Thirteen petals of one triangle each.
    EXPECT_EQ(weather.GetMesh().TriangleCount(), 13u);

    engine.SetQualityLevel(0);
    const float moment = weather.Moment();
    const int64_t still = weather.RebuildCount();
    for (int i = 0; i < 5; ++i) engine.Frame(0.1);
    EXPECT_EQ(weather.Moment(), moment);
    EXPECT_EQ(weather.RebuildCount(), still);
}

TEST_F(FanfareTest, EachWeatherThemeDrawsItsMotes) {
    // Per mote: snow three lines, embers a tail line and a gem, petals a triangle, sparkles a star.
    // At time 0 mote 0 has phase 0 and so no size, drawing nothing.
    struct Case {
        int32_t theme;
        size_t perMote;
    } cases[] = {{1, 6}, {2, 6}, {3, 1}, {4, 4}, {5, 0}, {0, 0}};
    for (const Case& c : cases) {
        Node& sky = root.CreateChild("Sky");
        sky.Transform().Place({0, 0}, {0, 0}, {0, 0}, {300, 500});
        HarborWeather& weather = sky.AddComponent<HarborWeather>();
        weather.Initialize(c.theme);
        weather.Rebuild();
        EXPECT_EQ(weather.GetMesh().TriangleCount(), 12 * c.perMote) << c.theme;
    }
}

} // namespace
} // namespace Pelloran::Visuals
