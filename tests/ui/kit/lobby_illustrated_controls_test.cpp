// The painted battle controls, the lobby's artwork icons and its backdrop pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "tests/ui/kit/kitb_fixture.h"
#include "ui/kit/icon_canvas.h"
#include "ui/kit/lobby_artwork_icon.h"
#include "ui/kit/lobby_backdrop.h"
#include "ui/kit/lobby_illustrated_controls.h"

namespace Pelloran::UI {
namespace {

using namespace Platform::Canvas;
using Platform::Rect;
using Platform::Vector2;
using Controls = LobbyIllustratedControls;

// Follows painted artwork from its place in an atlas to the widget that shows it: battle controls,
// square icons and full backdrops. The tests compare texture ids to show that a picture is shared
// between widgets, and read the painted canvas to show where it is filled or clear. The artwork
// itself ignores touches; for the battle controls a transparent image on the button receives them.
// The scene comes from the shared KitbTest fixture.
class LobbyIllustratedControlsTest : public Testing::KitbTest {};

TEST_F(LobbyIllustratedControlsTest, EachBattleControlHasItsAtlasRectangle) {
    struct Case {
        int32_t index;
        Rect uv;
    };
    // The plates are stacked from the top down: plate 1 ends at 0.4785 + 0.2542 = 0.7327, where
    // plate 0 begins. Index -1 gets the same full-width rectangle as index 3.
    const Case cases[] = {{0, {0.17414966f, 0.73271024f, 0.63673466f, 0.26728973f}},
                          {1, {0.17414966f, 0.47850466f, 0.63673466f, 0.2542056f}},
                          {2, {0.17414966f, 0.23644859f, 0.63673466f, 0.24205607f}},
                          {3, {0, 0.006542027f, 1, 0.22616823f}},
                          {-1, {0, 0.006542027f, 1, 0.22616823f}}};
    for (const Case& c : cases) EXPECT_EQ(Controls::BattleControlUv(c.index), c.uv) << c.index;
}

TEST_F(LobbyIllustratedControlsTest, ThePaintedAtlasFillsEachPlateAndLeavesTheGapsClear) {
    // Asks for the texture first, so that the atlas has been painted before its pixels are read
    // under the same name.
    Controls::Texture(Controls::BattleControlsAtlas);
    const IconCanvas* atlas = KitTextures::Painted(Controls::BattleControlsAtlas);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->Width(), Controls::AtlasWidth);
    EXPECT_EQ(atlas->Height(), Controls::AtlasHeight);
    for (int32_t index = 0; index < 4; ++index) {
        const Rect uv = Controls::BattleControlUv(index);
        // The middle of the plate, turned from atlas fractions into whole pixels with the
        // remainder dropped.
        const int32_t cx = static_cast<int32_t>((uv.x + uv.width / 2) * Controls::AtlasWidth);
        const int32_t cy = static_cast<int32_t>((uv.y + uv.height / 2) * Controls::AtlasHeight);
        EXPECT_EQ(atlas->At(cx, cy).a, 255) << index;
    }
    // Beside the narrow plates, and in their corners, nothing is painted.
    EXPECT_EQ(atlas->At(20, 900).a, 0);
    // Two rows above the lower edge of plate 0, where the corner has to be clear.
    EXPECT_EQ(atlas->At(130, static_cast<int32_t>(0.73271024f * Controls::AtlasHeight) + 2).a, 0);
}

TEST_F(LobbyIllustratedControlsTest, AControlIsATransparentButtonOverItsFittedArtwork) {
    struct Case {
        // The value handed to Button; the two fields after it are what is expected back.
        float artworkBottom;
        float artworkFrom;
        bool area;
    };
    // A positive value lifts the artwork into an area of its own, starting at that height. Zero
    // needs no such area, and -1 is treated as zero.
    const Case cases[] = {{0, 0, false}, {0.3f, 0.3f, true}, {-1, 0, false}};
    int32_t clicks = 0;
    for (const Case& c : cases) {
        const Rect uv = Controls::BattleControlUv(1);
        Button& button = Controls::Button(
            "CoopControl", root, Controls::BattleControlsAtlas, uv, 1.8f, {0.1f, 0.2f}, {0.9f, 0.4f}, [&] { ++clicks; },
            c.artworkBottom);
        Node& node = button.GetNode();
        EXPECT_EQ(node.Name(), "CoopControl");
        EXPECT_EQ(button.GetTransition(), Selectable::Transition::None);
        // Zero alpha hides the image but leaves it a raycast target, so it serves as the button's
        // touch area.
        EXPECT_EQ(node.GetComponent<Image>()->GetColor().a, 0.0f);
        EXPECT_TRUE(node.GetComponent<Image>()->RaycastTarget());
        // With an area the artwork lies one level deeper in the tree.
        Node* artwork = c.area ? node.FindChild("ArtworkArea")->FindChild("Artwork") : node.FindChild("Artwork");
        ASSERT_NE(artwork, nullptr);
        const RawImage* image = artwork->GetComponent<RawImage>();
        EXPECT_EQ(image->UvRect(), uv);
        EXPECT_NE(image->Texture().id, 0u);
        EXPECT_FALSE(image->RaycastTarget());
        EXPECT_EQ(artwork->GetComponent<AspectRatioFitter>()->AspectRatio(), 1.8f);
        Node* emblem = node.FindChild("EmblemBounds");
        ASSERT_NE(emblem, nullptr);
        // The emblem's bounds start at the same height as the artwork, 0.3 in the second row, so
        // the two stay aligned.
        EXPECT_EQ(emblem->Transform().AnchorMin().y, c.artworkFrom);
        button.Press();
    }
    EXPECT_EQ(clicks, 3);
}

TEST_F(LobbyIllustratedControlsTest, AnArtworkIconIsASquareInItsBoundsPaintedOncePerResource) {
    // The name given goes to the inner square, while the outer node that takes the anchors adds
    // "Bounds" to it.
    Node& bell = LobbyArtworkIcon::Draw("Festival", root, "FestivalBell", {0.1f, 0.1f}, {0.3f, 0.2f});
    EXPECT_EQ(bell.Name(), "FestivalBounds");
    Node* square = bell.FindChild("Festival");
    ASSERT_NE(square, nullptr);
    EXPECT_FLOAT_EQ(square->GetComponent<AspectRatioFitter>()->AspectRatio(), 1.0f);
    const RawImage* image = square->GetComponent<RawImage>();
    EXPECT_FALSE(image->RaycastTarget());
    Node& again = LobbyArtworkIcon::Draw("Again", root, "FestivalBell", {0.1f, 0.1f}, {0.3f, 0.2f});
    Node& voyage = LobbyArtworkIcon::Draw("Voyage", root, "WishVoyage", {0.1f, 0.1f}, {0.3f, 0.2f});
    // Sharing goes by resource and not by node name: "Again" reuses the bell's texture, and a
    // different resource gets its own.
    EXPECT_EQ(again.FindChild("Again")->GetComponent<RawImage>()->Texture().id, image->Texture().id);
    EXPECT_NE(voyage.FindChild("Voyage")->GetComponent<RawImage>()->Texture().id, image->Texture().id);
    // The short resource name is completed with the "UI/LobbyRefresh/" folder, and the painted
    // canvas is kept under that full name.
    EXPECT_NE(KitTextures::Painted("UI/LobbyRefresh/WishVoyage"), nullptr);
}

TEST_F(LobbyIllustratedControlsTest, TheBackdropsShowTheCelestialPlazaUnderEverything) {
    Node& page = root.CreateChild("Page");
    // Added before the backdrop, so that index 0 below proves the backdrop moves ahead of existing
    // children and is drawn behind them.
    page.CreateChild("Header");
    RawImage& shared = UiBackdropView::Build(page, false);
    EXPECT_EQ(shared.GetNode().Name(), "SharedBackdrop");
    EXPECT_EQ(shared.GetNode().SiblingIndex(), 0);
    EXPECT_FALSE(shared.RaycastTarget());
    EXPECT_EQ(shared.GetNode().ChildCount(), 0u);
    EXPECT_EQ(UiBackdropView::Build(page, true).GetNode().ChildCount(), 1u); // the rich one's light
    RawImage& mist = CollectionBackdrop::Build(root);
    EXPECT_EQ(mist.GetNode().Name(), "CollectionMistBackground");
    // Both backdrops use one plaza texture, although they are built by different classes under
    // different parents.
    EXPECT_EQ(mist.Texture().id, shared.Texture().id);
    EXPECT_FALSE(mist.RaycastTarget());
    std::vector<BackdropAmbient*> lights;
    mist.GetNode().GetComponentsInChildren(lights, true);
    EXPECT_EQ(lights.size(), 1u);
    const IconCanvas* plaza = KitTextures::Painted(UiBackdropView::PlazaResource);
    ASSERT_NE(plaza, nullptr);
    EXPECT_EQ(plaza->Width(), UiBackdropView::PaintedWidth);
    // A pixel near the edge must be fully opaque, since nothing lies behind a backdrop to show
    // through.
    EXPECT_EQ(plaza->At(10, plaza->Height() - 10).a, 255);
}

} // namespace
} // namespace Pelloran::UI
