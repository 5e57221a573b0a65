// The style kits' gallery drawn on Mesa at the 1080 x 1920 reference through the screen scaler,
// probed by pixel (saved as a PNG when PELLORAN_TEST_FRAMES names a folder).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/render/sdf_text_layout.h"
#include "tests/platform/render/gl_fixture.h"
#include "tests/support/reference_screen.h"
#include "tests/ui/kit/kit_draw_fixture.h"
#include "tests/ui/kit/style_kit_gallery.h"
#include "ui/language/game_language.h"
#include "ui/language/game_typography.h"

namespace Pelloran::UI {
namespace {

using Platform::Color;
using Platform::Vector2;
using Platform::Canvas::Color32;
using Platform::Canvas::Node;
using Platform::Render::Testing::Near;

class GalleryDrawTest : public Testing::KitDrawTest {
protected:
    static constexpr int32_t W = 1080, H = 1920;
    GalleryDrawTest() : KitDrawTest(W, H, "StyleKitGallery") {}
    void SetUp() override {
        KitDrawTest::SetUp();
        if (!Ready()) return;
        GameLanguage::Select("zh-Hant");
        // Real glyphs, so the PNG shows whether the texts read at phone size.
        layout = std::make_shared<Platform::Render::SdfTextLayout>(*renderer);
        scene->SetTextLayout(layout);
        GameTypography::Attach(layout.get());
        UiKit::Attach({&engine, renderer.get(), layout.get()});
        root->AddComponent<Platform::Canvas::CanvasScaler>().SetReferenceResolution({1080, 1920});
        gallery = Testing::BuildStyleKitGallery(*root);
    }
    void TearDown() override {
        GameTypography::Attach(nullptr);
        KitDrawTest::TearDown();
        layout.reset();
    }
    // A point of a node's rectangle in its own fractions.
    Color32 At(const Node& node, float x, float y) const {
        const auto corners = node.Transform().GetWorldCorners();
        const Vector2 p{corners[0].x + (corners[2].x - corners[0].x) * x,
                        corners[0].y + (corners[2].y - corners[0].y) * y};
        return Pixel(std::clamp(static_cast<int32_t>(p.x), 0, W - 1), std::clamp(static_cast<int32_t>(p.y), 0, H - 1));
    }
    static Color32 Bytes(Color c) { return Platform::Canvas::ToColor32({c.r, c.g, c.b, 1}); }
    static int Luma(Color32 c) { return (299 * c.r + 587 * c.g + 114 * c.b) / 1000; }
    // Into the folder PELLORAN_TEST_FRAMES names, never the working folder.
    void Save(const char* name) {
        std::string error;
        Pelloran::Testing::SaveFrame(name, W, H, pixels, error);
        EXPECT_TRUE(error.empty()) << error;
    }
    std::shared_ptr<Platform::Render::SdfTextLayout> layout;
    Testing::StyleKitGallery gallery;
};

TEST_F(GalleryDrawTest, EveryWidgetDrawsItsLook) {
    if (!Ready()) return;
    Draw();
    Save("ui_style_kit_gallery");

    // The painted night sky behind it all: a violet-blue, neither black nor white.
    const Color32 sky = Pixel(W / 2, H - 200);
    EXPECT_GT(sky.b, sky.r);
    EXPECT_GT(Luma(sky), 20);
    EXPECT_LT(Luma(sky), 160);

    // Each crystal card's face is its style colour, lit toward its top, rimmed, and casts a shadow.
    for (int style = 0; style < 3; ++style) {
        const Node& card = gallery.crystal[static_cast<size_t>(style)]->GetNode();
        const Color32 face = At(card, 0.5f, 0.55f);
        EXPECT_TRUE(Near(face, Bytes(CrystalUi::StyleColor(style)), style == 0 ? 12 : 3)) << style;
        const Platform::Rect r = card.Transform().WorldBounds();
        const int32_t cx = static_cast<int32_t>(r.x + r.width / 2), top = static_cast<int32_t>(r.y + r.height);
        EXPECT_GT(Luma(Pixel(cx, top - 8)), Luma(face) + 8) << style;            // the top light
        EXPECT_GT(Luma(Pixel(cx, top - 2)), Luma(Pixel(cx, top - 14))) << style; // the rim over the light
        const int32_t bottom = static_cast<int32_t>(r.y);
        EXPECT_LT(Luma(Pixel(cx, bottom - 2)), Luma(Pixel(cx, bottom - 14))) << style; // the drop shadow
    }

    // The main kit's buttons: gold and blue faces beside their labels, and the pill's dark face.
    EXPECT_TRUE(Near(At(gallery.primary->GetNode(), 0.12f, 0.5f), Bytes(OrluneUi::Gold()), 4));
    EXPECT_TRUE(Near(At(gallery.secondary->GetNode(), 0.12f, 0.5f), Bytes(OrluneUi::Blue()), 4));
    EXPECT_LT(Luma(At(*gallery.pill, 0.1f, 0.5f)), 90);

    // The reward atlas cells read as gold coins, a blue diamond and a cyan crystal.
    const Color32 coin = At(*gallery.goldIcon, 0.5f, 0.62f);
    EXPECT_GT(coin.r, 180);
    EXPECT_GE(coin.r, coin.g);
    EXPECT_GT(coin.g, coin.b + 30);
    const Color32 gem = At(*gallery.diamondIcon, 0.5f, 0.5f);
    EXPECT_GT(gem.b, gem.r + 60);
    const Color32 crystal = At(*gallery.crystalIcon, 0.5f, 0.45f);
    EXPECT_GT(crystal.b, 170);
    EXPECT_GT(crystal.g, 120);

    // The claimed seal's ruby face under its gold scallops.
    const Color32 ruby = At(gallery.seal->Child(0), 0.5f, 0.2f);
    EXPECT_GT(ruby.r, ruby.g + 70);

    // The store's bevelled buttons: lit on top, dimmed at the foot; the disabled one grey; the red badge.
    for (Platform::Canvas::Button* role : {gallery.roles[0], gallery.roles[1]}) {
        EXPECT_GT(Luma(At(role->GetNode(), 0.1f, 0.88f)), Luma(At(role->GetNode(), 0.1f, 0.12f)) + 15);
    }
    const Color32 grey = At(gallery.roles[3]->GetNode(), 0.1f, 0.5f);
    EXPECT_LT(std::abs(grey.r - grey.g), 20);
    const Color32 badge = At(*gallery.selectedTab->GetNode().FindChild("NotificationBadge"), 0.5f, 0.15f);
    EXPECT_GT(badge.r, 170);
    EXPECT_LT(badge.g, 130);

    // The progress track and the meter fill to their amounts, dark beyond.
    EXPECT_GT(At(*gallery.track, 0.3f, 0.5f).b, 200);
    EXPECT_LT(Luma(At(*gallery.track, 0.9f, 0.5f)), 50);
    const Color32 green = At(*gallery.meter, 0.3f, 0.5f);
    EXPECT_GT(green.g, green.r + 60);
    EXPECT_LT(Luma(At(*gallery.meter, 0.9f, 0.5f)), 50);

    // The slider's gold handle sits at its value.
    const Node& handle = *gallery.slider->GetNode().Find("HandleSlideArea/Handle");
    const Color32 knob = At(handle, 0.5f, 0.5f);
    EXPECT_GT(knob.r, 150);
    EXPECT_GT(knob.r, knob.b + 60);
}

TEST_F(GalleryDrawTest, UnderReducedEffectsTheGalleryStandsStillFromItsFirstFrame) {
    if (!Ready()) return;
    // Built again at the lowest quality level, where decorative motion is skipped.
    for (size_t i = root->ChildCount(); i-- > 0;) root->Child(i).DestroyImmediate();
    engine.SetQualityLevel(0);
    gallery = Testing::BuildStyleKitGallery(*root);
    const Screens::MetaArt::RewardSealImpact* impact =
        gallery.stampedSeal->GetComponent<Screens::MetaArt::RewardSealImpact>();
    ASSERT_NE(impact, nullptr);
    EXPECT_FALSE(impact->Enabled());
    EXPECT_FLOAT_EQ(gallery.stampedSeal->Transform().LocalScale().x, 1);
    Draw();
    const std::vector<Color32> first = pixels;
    for (int frame = 0; frame < 3; ++frame) engine.Frame(0.1);
    Draw();
    EXPECT_EQ(pixels, first);

    // At full quality the stamp is still landing after its first frames, so the two frames differ.
    for (size_t i = root->ChildCount(); i-- > 0;) root->Child(i).DestroyImmediate();
    engine.SetQualityLevel(Platform::Engine::DefaultQualityLevel);
    gallery = Testing::BuildStyleKitGallery(*root);
    Draw();
    const std::vector<Color32> start = pixels;
    engine.Frame(0.1);
    Draw();
    EXPECT_NE(pixels, start);
    EXPECT_LT(gallery.stampedSeal->Transform().LocalScale().x, Screens::MetaArt::PassRewardVisuals::SealStartScale);
}

} // namespace
} // namespace Pelloran::UI
