// The gallery of the kit's drawn and late-bound widgets, drawn on Mesa at 1080 x 1920 through the
// screen scaler and probed (saved as PNGs when PELLORAN_TEST_FRAMES names a folder); reduced effects
// freeze it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/render/sdf_text_layout.h"
#include "tests/platform/render/gl_fixture.h"
#include "tests/support/reference_screen.h"
#include "tests/ui/kit/kit_draw_fixture.h"
#include "tests/ui/kit/kit_widget_gallery.h"
#include "ui/kit/ui_kit.h"
#include "ui/language/game_typography.h"

namespace Pelloran::UI {
namespace {

using namespace Platform::Render;
using namespace Platform::Render::Testing;
using Platform::Vector2;
using Platform::Canvas::Color32;

class KitWidgetGalleryTest : public UI::Testing::KitDrawTest {
protected:
    static constexpr int32_t W = 1080, H = 1920;
    KitWidgetGalleryTest() : KitDrawTest(W, H, "KitGallery") {}

    void SetUp() override {
        KitDrawTest::SetUp();
        if (!Ready()) return;
        layout = std::make_shared<SdfTextLayout>(*renderer);
        scene->SetTextLayout(layout);
        GameTypography::Attach(layout.get());
        UiKit::Attach({&engine, renderer.get(), layout.get()});
        root->AddComponent<Platform::Canvas::CanvasScaler>().SetReferenceResolution({1080, 1920});
        HeroThumbnails::Install(&thumbnails);
    }
    void TearDown() override {
        HeroThumbnails::Install(nullptr);
        GameTypography::Attach(nullptr);
        KitDrawTest::TearDown();
    }
    void Step(float seconds, int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(seconds);
    }
    // Into the folder PELLORAN_TEST_FRAMES names, never the working folder.
    void Save(const char* name) {
        std::string error;
        Pelloran::Testing::SaveFrame(name, W, H, pixels, error);
        EXPECT_TRUE(error.empty()) << error;
    }
    Color32 At(Vector2 p) const { return Pixel(static_cast<int32_t>(p.x), static_cast<int32_t>(p.y)); }
    Vector2 Centre(const char* path) const {
        const Platform::Canvas::Node* node = root->Find(path);
        EXPECT_NE(node, nullptr) << path;
        if (!node) return {};
        const Platform::Rect r = node->Transform().WorldBounds();
        return {r.x + 0.5f * r.width, r.y + 0.5f * r.height};
    }

    std::shared_ptr<SdfTextLayout> layout;
    UI::Testing::GalleryThumbnails thumbnails;
    UI::Testing::KitWidgetGallery gallery;
};

TEST_F(KitWidgetGalleryTest, EveryWidgetDrawsInItsPlaceInThePalette) {
    if (!Ready()) return;
    gallery.Build(*root);
    Step(1.0f / 60, 84); // past the lamps' lighting and the dots' wait
    Draw();
    Save("kit_widget_gallery");

    // The returning stars' hub is light gold.
    const Color32 hub = At(Centre("ReturningStars"));
    EXPECT_GT(hub.r, 200);
    EXPECT_GT(hub.g, 170);
    // The globe is sea blue, the check mark jade and white.
    const Color32 globe = At(Centre("Globe") + Vector2{-20, -20});
    EXPECT_GT(globe.b, globe.r + 40);
    const Color32 check = At(Centre("GlobeCheck") + Vector2{30, -25});
    EXPECT_GT(check.g, check.r + 40);
    // The harbour's tower lamp burns bright, the dark harbour around it stays dark.
    const Platform::Rect harbour = root->Find("HarbourBox")->Transform().WorldBounds();
    const Color32 tower = At({harbour.x + 0.5f * harbour.width, harbour.y + 0.74f * harbour.height});
    EXPECT_GT(std::min({tower.r, tower.g}), 220);
    const Color32 sky = At({harbour.x + 0.04f * harbour.width, harbour.y + 0.6f * harbour.height});
    EXPECT_LT(std::max({sky.r, sky.g, sky.b}), 90);
    // The laurels: a gold medal in the middle of cell 4, a silver one in cell 2, clear corners.
    const Color32 gold = At(Centre("Laurel4/LaurelNest/Laurel"));
    EXPECT_GT(gold.r, gold.b + 60);
    const Color32 silver = At(Centre("Laurel2/LaurelNest/Laurel"));
    EXPECT_LT(std::abs(static_cast<int>(silver.r) - static_cast<int>(silver.b)), 60);
    EXPECT_GT(silver.r, 120);
    const Platform::Rect laurel = root->Find("Laurel4")->Transform().WorldBounds();
    EXPECT_TRUE(
        Near(At({laurel.x + 2, laurel.y + laurel.height - 2}), At({laurel.x - 4, laurel.y + laurel.height + 4}), 10));
    // The rank-7 badge's crown plate is gold beside the number; the rank-3 badge shows its centre pip.
    const Platform::Rect crown = root->Find("Cell7/StarRank")->Transform().WorldBounds();
    EXPECT_TRUE(Near(At({crown.x + 0.74f * crown.width, crown.y + 0.3f * crown.height}), {255, 184, 51, 255}, 30));
    const Color32 pip = At(Centre("Cell3/StarRank/DicePips/Pip_1"));
    EXPECT_GT(std::min({pip.r, pip.g, pip.b}), 180);
    // The shield stands in for a player without hero art, in the plate's night blue and gold.
    const Color32 shield = At(Centre("ShieldBox/PlayerAvatar") + Vector2{-40, 10});
    EXPECT_GT(shield.b, shield.r);
    // A halo rings the avatar outside its plate.
    const Platform::Rect avatar = root->Find("AvatarHalo/PlayerAvatar/Face")->Transform().WorldBounds();
    const Color32 halo = At({avatar.x + 0.5f * avatar.width, avatar.y + avatar.height * 1.0f});
    EXPECT_GT(halo.r + halo.g, 260);
    // The ink dots on their paper are dark.
    const Color32 dot = At(Centre("PaperBox/Paper/LoadingDots/Dot_1"));
    EXPECT_LT(std::max({dot.r, dot.g, dot.b}), 120);
}

TEST_F(KitWidgetGalleryTest, TheArenaSaluteShowsBothPlayersAndTheVersusBurst) {
    if (!Ready()) return;
    gallery.BuildSalute(*root);
    Step(1.0f / 60, 40);
    Draw();
    Save("kit_arena_salute");
    const Color32 burst = At(Centre("ArenaSalute/Versus") + Vector2{0, -58});
    EXPECT_GT(burst.r, 160);
    EXPECT_GT(burst.r, burst.b + 80); // the warm disc under the letters
    const Platform::Rect own = root->Find("ArenaSalute/OwnPlate")->Transform().WorldBounds();
    EXPECT_GT(own.x, 0.0f); // slid in
    const Color32 rim = At({own.x + 0.5f * own.width, own.y + 3});
    EXPECT_GT(rim.b, rim.r); // the own plate's cyan rim
}

TEST_F(KitWidgetGalleryTest, ReducedEffectsFreezeEveryAnimatedWidget) {
    if (!Ready()) return;
    engine.SetQualityLevel(0);
    gallery.Build(*root);
    Step(1.0f / 60, 40);
    Draw();
    const std::vector<Color32> first = pixels;
    Step(1.0f / 60, 47);
    Draw();
    size_t differ = 0;
    for (size_t i = 0; i < pixels.size(); ++i) differ += Near(pixels[i], first[i], 0) ? 0 : 1;
    EXPECT_EQ(differ, 0u);

    // With effects on the same gallery moves between the two frames.
    engine.SetQualityLevel(2);
    Step(1.0f / 60, 40);
    Draw();
    const std::vector<Color32> moving = pixels;
    Step(1.0f / 60, 23);
    Draw();
    differ = 0;
    for (size_t i = 0; i < pixels.size(); ++i) differ += Near(pixels[i], moving[i], 0) ? 0 : 1;
    EXPECT_GT(differ, 1000u);
}

} // namespace
} // namespace Pelloran::UI
