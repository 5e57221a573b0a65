// The constellation chart's path: its colour and level, the legs in enamel or gold, and the pen that
// draws them in during the reveal.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "visuals/effects/star_fate_path.h"

namespace Pelloran::Visuals {
namespace {

using namespace Platform::Canvas;
using Platform::Color;

class PathTest : public ::testing::Test {
protected:
    PathTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(1080, 1920);
        root.AddComponent<Canvas>();
        Node& chart = root.CreateChild("Chart");
        chart.Transform().SetSizeDelta({645, 500});
        path = &chart.AddComponent<StarFatePath>();
    }
    // Vertices of exactly that colour.
    int32_t Count(Color32 c) {
        scene.UpdateCanvas();
        int32_t n = 0;
        for (const UiVertex& v : path->GetMesh().vertices)
            if (v.color.r == c.r && v.color.g == c.g && v.color.b == c.b && v.color.a == c.a) ++n;
        return n;
    }
    Platform::Engine engine;
    Scene scene;
    Node& root;
    StarFatePath* path = nullptr;
};

TEST_F(PathTest, SetPalesTheColourTakesNoHitsAndShowsTheFinishedChart) {
    path->Step(0.3f);
    path->Set({0.5f, 0.0f, 1.0f, 0.5f}, 3);
    const Color e = path->EnamelColor();
    EXPECT_NEAR(e.r, 0.58f, 1e-6f);
    EXPECT_NEAR(e.g, 0.16f, 1e-6f);
    EXPECT_NEAR(e.b, 1.0f, 1e-6f);
    EXPECT_NEAR(e.a, 0.58f, 1e-6f);
    EXPECT_EQ(path->ActiveCount(), 3);
    EXPECT_EQ(path->Time(), 2.0f);
    EXPECT_FALSE(path->RaycastTarget());
    const int64_t before = path->RebuildCount();
    scene.UpdateCanvas();
    EXPECT_GT(path->RebuildCount(), before);
}

// Each of the six legs has 16 colour lines of four vertices when fully drawn.
TEST_F(PathTest, LevelZeroDrawsEveryLegInGoldAndLevelSixInTheEnamel) {
    const Color32 gold = ToColor32(UI::AstrolabeGraphic::Gold);
    path->Set({0.1f, 0.4f, 0.9f, 1}, 0);
    const Color32 enamel = ToColor32(path->EnamelColor());
    const int32_t goldAtZero = Count(gold);
    EXPECT_EQ(Count(enamel), 0);
    path->Set({0.1f, 0.4f, 0.9f, 1}, 6);
    EXPECT_EQ(goldAtZero - Count(gold), 6 * 16 * 4);
    EXPECT_GE(Count(enamel), 6 * 16 * 4);
    // Two legs enamelled: a third of them.
    path->Set({0.1f, 0.4f, 0.9f, 1}, 2);
    EXPECT_EQ(goldAtZero - Count(gold), 2 * 16 * 4);
}

TEST_F(PathTest, TheRevealDrawsLegsInTurnWithAPenAndStationBlooms) {
    path->Set({0.1f, 0.4f, 0.9f, 1}, 6);
    const Color32 white{255, 255, 255, 255};
    // The finished chart's only white is the glint of the four gems.
    const int32_t gems = Count(white);
    EXPECT_EQ(gems, 4);
    path->Step(0.5f);
    EXPECT_EQ(path->Time(), 0.5f);
    // Leg 0 is done, leg 3 under way, leg 5 not started.
    EXPECT_EQ(path->LegProgress(0), 1.0f);
    EXPECT_NEAR(path->LegProgress(3), (0.5f - 0.117f - 0.357f) * 6.9f, 1e-5f);
    EXPECT_EQ(path->LegProgress(5), 0.0f);
    // A pen (a white star of four triangles) wherever a leg is being drawn or waits to start: legs 3 to 5.
    EXPECT_EQ(Count(white), gems + 3 * 12);
    // Unreached steps are dim gold.
    EXPECT_EQ(path->LegColor(5, 0.5f), UI::AstrolabeGraphic::Fade(UI::AstrolabeGraphic::Gold, 0.45f));
    EXPECT_EQ(path->LegColor(0, 0.5f), path->EnamelColor());
    // Once every leg is drawn the pens are gone.
    path->Step(1.2f);
    EXPECT_EQ(Count(white), gems);
}

TEST(StarFatePathEase, IsACubicEaseOutOfTheClampedValue) {
    EXPECT_EQ(StarFatePath::Ease(-1), 0);
    EXPECT_EQ(StarFatePath::Ease(0), 0);
    EXPECT_NEAR(StarFatePath::Ease(0.5f), 0.875f, 1e-6f);
    EXPECT_EQ(StarFatePath::Ease(1), 1);
    EXPECT_EQ(StarFatePath::Ease(3), 1);
}

} // namespace
} // namespace Pelloran::Visuals
