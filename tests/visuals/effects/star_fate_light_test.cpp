// The star-fate light: playing a rank, companions joining, its life on the unscaled clock, its colour,
// rebuilding only on change, and what it draws.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "tests/platform/render/gl_fixture.h"
#include "tests/ui/kit/kit_draw_fixture.h"
#include "visuals/effects/star_fate_light.h"

namespace Pelloran::UI {
namespace {

using namespace Platform::Ui;
using Platform::Color;
using Platform::Vector2;

bool Close(Color a, Color b, float eps = 1e-4f) {
    return std::abs(a.r - b.r) < eps && std::abs(a.g - b.g) < eps && std::abs(a.b - b.b) < eps &&
           std::abs(a.a - b.a) < eps;
}

class LightTest : public ::testing::Test {
protected:
    LightTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(1080, 1920);
        root.AddComponent<Canvas>();
        cell = &root.CreateChild("Cell");
        cell->Transform().SetSizeDelta({200, 200});
        light = &StarFateLight::Create(*cell);
    }
    static constexpr int32_t Rank(int32_t r) { return 1 << (r - 1); }

    Platform::Engine engine;
    Scene scene;
    Node& root;
    Node* cell = nullptr;
    StarFateLight* light = nullptr;
};

TEST_F(LightTest, ANewLightIsHiddenOnAFullBoxAndTakesNoHits) {
    const Node& node = light->GetNode();
    EXPECT_EQ(node.Name(), "FateLight");
    EXPECT_EQ(node.Parent(), cell);
    EXPECT_EQ(node.Transform().AnchorMin(), (Vector2{0, 0}));
    EXPECT_EQ(node.Transform().AnchorMax(), (Vector2{1, 1}));
    EXPECT_EQ(node.Transform().SizeDelta(), (Vector2{0, 0}));
    EXPECT_FALSE(light->Enabled());
    EXPECT_FALSE(light->RaycastTarget());
    EXPECT_FALSE(light->InFlight());
    EXPECT_EQ(light->Contributions(), 0);
}

TEST_F(LightTest, TheRankIsKeptWithinOneToFiveAndContributesItsOwnBit) {
    const int32_t ranks[][2] = {{-2, 1}, {0, 1}, {1, 1}, {3, 3}, {5, 5}, {9, 5}};
    for (const auto& r : ranks) {
        light->Play("volt", {0.5f, 0.5f, 0.2f, 1}, r[0], false, Rank(2));
        EXPECT_EQ(light->Tier(), r[1]) << r[0];
        EXPECT_EQ(light->Contributions(), Rank(2) | Rank(r[1])) << r[0];
        EXPECT_TRUE(light->InFlight()) << r[0];
        EXPECT_EQ(light->Leader()->Rank(), r[1]) << r[0];
        EXPECT_EQ(light->Leader()->GetNode().Name(), "RisingSeal");
    }
}

TEST_F(LightTest, TheLightEndsAfterItsLifeOnTheUnscaledClock) {
    engine.SetTimeScale(0.0f);
    light->Play("volt", Color::White(), 2, false, 0);
    engine.Frame(0.7);
    EXPECT_TRUE(light->InFlight());
    EXPECT_NEAR(light->Progress(), 0.7f / 0.74f, 1e-4f);
    engine.Frame(0.05);
    EXPECT_FALSE(light->InFlight());
    EXPECT_FALSE(light->Enabled());
    EXPECT_EQ(light->Progress(), 1.0f);
    EXPECT_EQ(light->Contributions(), 0);
    EXPECT_FALSE(light->Leader()->GetNode().ActiveSelf());
    // A celebration lasts longer.
    light->Play("volt", Color::White(), 2, true, 0);
    engine.Frame(1.1);
    EXPECT_TRUE(light->InFlight());
    engine.Frame(0.07);
    EXPECT_FALSE(light->InFlight());
}

TEST_F(LightTest, CompanionsAreTheOtherContributingRanksInOrder) {
    light->Play("nova", {0.9f, 0.3f, 0.3f, 1}, 3, false, 0);
    EXPECT_EQ(light->Companions(), 0);
    // Nothing new: nothing changes.
    light->Include(Rank(3));
    EXPECT_EQ(light->Companions(), 0);
    light->Include(Rank(5) | 64);
    EXPECT_EQ(light->Contributions(), Rank(3) | Rank(5));
    ASSERT_EQ(light->Companions(), 1);
    EXPECT_EQ(light->Companion(0)->Rank(), 5);
    EXPECT_EQ(light->Companion(0)->GetNode().Name(), "CompanionSeal");
    light->Include(Rank(1) | Rank(2) | Rank(4));
    ASSERT_EQ(light->Companions(), 4);
    engine.Frame(0.2);
    const float width = light->Transform().GetRect().width;
    const int32_t ranks[] = {1, 2, 4, 5};
    for (int32_t k = 0; k < 4; ++k) {
        const StarFateSeal& seal = *light->Companion(k);
        EXPECT_EQ(seal.Rank(), ranks[k]) << k;
        EXPECT_TRUE(seal.GetNode().ActiveSelf()) << k;
        // Even companions to the left, odd ones to the right; small seals when more than two.
        const float x = seal.Transform().AnchorMin().x;
        EXPECT_TRUE(k % 2 == 0 ? x < 0.5f : x > 0.5f) << k;
        EXPECT_NEAR(seal.Transform().SizeDelta().x, 2 * 0.107f * width, 1e-3f) << k;
    }
    // A new play keeps only what it is given.
    light->Play("nova", {0.9f, 0.3f, 0.3f, 1}, 2, false, Rank(4));
    EXPECT_EQ(light->Companions(), 1);
    EXPECT_EQ(light->Companion(0)->Rank(), 4);
    EXPECT_TRUE(light->Companion(0)->GetNode().ActiveSelf());
    for (int32_t k = 1; k < 4; ++k) EXPECT_FALSE(light->Companion(k)->GetNode().ActiveSelf()) << k;
    // Two companions or fewer are larger.
    engine.Frame(0.1);
    EXPECT_NEAR(light->Companion(0)->Transform().SizeDelta().x, 2 * 0.126f * width, 1e-3f);
}

TEST_F(LightTest, TheEnamelIsFixedForFourHeroesAndBrightenedForTheOthers) {
    EXPECT_EQ(StarFateLight::Enamel("taiji", Color::White()), Color::FromBytes(91, 137, 206));
    EXPECT_EQ(StarFateLight::Enamel("moonfan", Color::White()), Color::FromBytes(185, 99, 239));
    EXPECT_EQ(StarFateLight::Enamel("ruzezire", Color::White()), Color::FromBytes(255, 99, 31));
    EXPECT_EQ(StarFateLight::Enamel("frostqueen", Color::White()), Color::FromBytes(87, 209, 255));
    // Hue kept, saturation x 1.21 + 0.085 (at most 1), value at least 0.85, opaque.
    EXPECT_TRUE(Close(StarFateLight::Enamel("volt", {0.5f, 0.25f, 0.25f, 0.3f}), {0.85f, 0.2635f, 0.2635f, 1}));
    EXPECT_TRUE(Close(StarFateLight::Enamel("volt", {1, 1, 1, 1}), {1, 0.915f, 0.915f, 1}));
    EXPECT_TRUE(Close(StarFateLight::Enamel("", {0.2f, 0.5f, 0.9f, 1}), {0, 0.9f * (1 - 4.0f / 7.0f), 0.9f, 1}));
    EXPECT_TRUE(Close(StarFateLight::Enamel("Taiji", {0, 0.6f, 0, 1}), {0, 0.85f, 0, 1}));
}

TEST_F(LightTest, MotionNeedsNoRebuild) {
    light->Play("volt", {0.3f, 0.7f, 0.4f, 1}, 4, false, Rank(1) | Rank(2));
    scene.UpdateCanvas();
    const int64_t own = light->RebuildCount();
    const int64_t seal = light->Leader()->RebuildCount();
    ASSERT_GT(own, 0);
    for (int32_t i = 0; i < 6; ++i) {
        engine.Frame(0.1);
        scene.UpdateCanvas();
    }
    EXPECT_TRUE(light->InFlight());
    EXPECT_EQ(light->RebuildCount(), own);
    EXPECT_EQ(light->Leader()->RebuildCount(), seal);
    // The leader rises and fades out.
    EXPECT_GT(light->Leader()->Transform().AnchorMin().y, 0.721f + 0.8f * 0.243f);
    EXPECT_LT(light->RendererAlpha(), 1.0f);
}

// Drawn by the GL renderer.

class LightDrawTest : public Testing::KitDrawTest {
protected:
    static constexpr int32_t W = 256, H = 256;
    LightDrawTest() : KitDrawTest(W, H, "StarFateLight") {}
    Color32 At(int32_t x, int32_t y) const { return Pixel(W / 2 + x, H / 2 + y); }
};

TEST_F(LightDrawTest, TheRingShowsInTheEnamelWhileTheLightPlays) {
    if (!Ready()) return;
    Node& cell = root->CreateChild("Cell");
    cell.Transform().SetSizeDelta({200, 200});
    StarFateLight& light = StarFateLight::Create(cell);
    // Enamel (0, 0.386, 0.9).
    light.Play("bloom", {0.2f, 0.5f, 0.9f, 1}, 2, false, 0);
    // At 0.3 of its life: opaque, opened to 0.853, so the ring (radius 82, 5 wide) lies at about 70.
    engine.Frame(0.3 * 0.74);
    Draw();
    EXPECT_TRUE(Platform::Render::Testing::Near(At(-70, 0), {0, 98, 230, 255}, 10));
    EXPECT_TRUE(Platform::Render::Testing::Near(At(70, 0), {0, 98, 230, 255}, 10));
    // The soft glow in the middle, about a third of the enamel.
    const Color32 middle = At(0, 0);
    EXPECT_LT(middle.b, 120);
    EXPECT_GT(middle.b, 50);
    EXPECT_GT(middle.b, middle.g);
    // The rising seal above the middle, clear of the ring.
    const Color32 seal = At(0, 59);
    EXPECT_GT(seal.r + seal.g + seal.b, 150);
    // Outside the ring, and everything once the light is over: dark.
    EXPECT_TRUE(Platform::Render::Testing::Near(At(-100, -100), Platform::Render::Testing::Black));
    engine.Frame(1.0);
    Draw();
    EXPECT_TRUE(Platform::Render::Testing::Near(At(-70, 0), Platform::Render::Testing::Black));
    EXPECT_TRUE(Platform::Render::Testing::Near(At(0, 59), Platform::Render::Testing::Black));
}

} // namespace
} // namespace Pelloran::UI
