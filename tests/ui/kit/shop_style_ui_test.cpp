// The store's reward icons and their atlas cells, cards, price buttons, grids, ribbons, purchase
// states and sections.
#include <gtest/gtest.h>

#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "tests/ui/kit/style_kit_fixture.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/shop_style_ui.h"
#include "ui/kit/ui_button_feedback.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::UI {
namespace {

using namespace Platform::Canvas;
using Platform::Rect;
using Testing::StyleKitTest;

// Builds store elements under the fixture's root and checks the sprites, colours, texts and rects
// a player would see. Cards come first in most of these tests, because price buttons and state
// ribbons are made as children of a card, and a purchase state is then applied to an existing
// price button. Reward icons serve both alone and as the currency mark inside a price button,
// where they are found by the same slot name. Elements built in a loop are destroyed before the
// next case.
TEST_F(StyleKitTest, ARewardIconShowsItsAtlasCellSquareInItsSlot) {
    // Kinds 0 to 3 each take a quarter of the reward atlas: 0 and 1 at v 0.5, 2 and 3 at v 0, with
    // odd kinds in the right half. Negative kinds switch to the crystal atlas, and -1 and -7 give
    // the same cell, so the size of the negative number does not matter.
    const struct {
        int kind;
        Rect uv;
        bool crystal;
    } cases[] = {{0, {0, 0.5f, 0.5f, 0.5f}, false},  {1, {0.5f, 0.5f, 0.5f, 0.5f}, false},
                 {2, {0, 0, 0.5f, 0.5f}, false},     {3, {0.5f, 0, 0.5f, 0.5f}, false},
                 {-1, {0.5f, 0, 0.25f, 0.5f}, true}, {-7, {0.5f, 0, 0.25f, 0.5f}, true}};
    for (const auto& c : cases) {
        Node& slot = ShopStyleUi::RewardIcon(root, c.kind, {0.1f, 0.1f}, {0.5f, 0.2f});
        EXPECT_EQ(slot.Name(), "RewardIconSlot");
        Node* art = slot.FindChild("RewardArtwork");
        ASSERT_NE(art, nullptr);
        const RawImage* image = art->GetComponent<RawImage>();
        EXPECT_FALSE(image->RaycastTarget());
        EXPECT_EQ(image->UvRect(), c.uv) << c.kind;
        const auto atlas = c.crystal ? ShopStyleUi::CrystalIconAtlas() : ShopStyleUi::RewardAtlas();
        EXPECT_EQ(image->Texture().id, atlas->Id()) << c.kind;
        // The painted atlases keep the authored ones' sizes: 2 x 2 cells, and four columns of two rows.
        EXPECT_EQ(atlas->Width(), c.crystal ? 1024 : 512);
        EXPECT_EQ(atlas->Height(), 512);
        const Platform::Vector2 size = Size(*art);
        // The slot is 0.4 of the width by 0.1 of the height, 432 x 192 on a 1080 x 1920 root, so
        // the artwork is a square of 192, set by the slot's height.
        EXPECT_FLOAT_EQ(size.x, size.y);
        EXPECT_FLOAT_EQ(size.y, Size(slot).y);
        slot.DestroyImmediate();
    }
}

TEST_F(StyleKitTest, AShopCardIsACrystalCardThatTakesNoTouches) {
    for (const bool gold : {false, true}) {
        Image& card = ShopStyleUi::Card("Offer", root, 0.1f, 0.2f, 0.5f, 0.6f, gold);
        // Gold selects style sprite 2 and plain selects 0.
        EXPECT_EQ(card.GetSprite(), CrystalUi::StyleSprite(gold ? 2 : 0));
        EXPECT_FALSE(card.RaycastTarget());
        EXPECT_EQ(card.GetNode().Transform().AnchorMin(), (Platform::Vector2{0.1f, 0.2f}));
        EXPECT_EQ(card.GetNode().Transform().AnchorMax(), (Platform::Vector2{0.5f, 0.6f}));
        card.GetNode().DestroyImmediate();
    }
}

TEST_F(StyleKitTest, APriceButtonTurnsItsLeadingMarkIntoACurrencyIcon) {
    // The mark is cut from the text and becomes an icon, together with the space after it when
    // there is one: "◆ 60" shows as "60". A price that starts with neither mark keeps its whole
    // text, and -1 stands for no icon.
    const struct {
        const char* price;
        const char* shown;
        int icon;
    } cases[] = {{"●1,200", "1,200", 0}, {"◆ 60", "60", 1}, {"NT$ 90", "NT$ 90", -1}};
    for (const auto& c : cases) {
        Image& card = ShopStyleUi::Card("Offer", root, 0, 0, 0.4f, 0.3f, false);
        int clicks = 0;
        Button& button = ShopStyleUi::PriceButton(card.GetNode(), "Buy", c.price, [&] { ++clicks; });
        EXPECT_EQ(button.GetNode().GetComponent<Image>()->GetSprite(), CrystalUi::StyleSprite(2));
        EXPECT_EQ(CrystalUi::Label(button).GetText(), c.shown);
        Node* icon = button.GetNode().FindChild("RewardIconSlot");
        EXPECT_EQ(icon != nullptr, c.icon >= 0) << c.price;
        // The third price has no icon slot, so the cell is compared only when a slot was found.
        if (icon) {
            EXPECT_EQ(icon->FindChild("RewardArtwork")->GetComponent<RawImage>()->UvRect(),
                      ShopStyleUi::RewardCell(c.icon));
        }
        EXPECT_TRUE(button.GetNode().GetComponent<UiButtonFeedback>()->DelaysNavigation());
        card.GetNode().DestroyImmediate();
    }
}

TEST_F(StyleKitTest, AProductGridLaysItsCellsBetweenHeaderAndFooter) {
    Node& section = UiFactory::Rect("Section", root, {0, 0.5f}, {1, 1});
    GridLayoutGroup& grid = ShopStyleUi::ProductGrid(section, "Grid", 4, 130, 40);
    EXPECT_EQ(grid.Spacing(), (Platform::Vector2{16, 24}));
    EXPECT_EQ(grid.ChildAlignment(), TextAnchor::UpperCenter);
    // Offsets count upwards from the anchors, so a header of 130 is a top offset of -130 and a
    // footer of 40 a bottom offset of +40.
    EXPECT_FLOAT_EQ(grid.GetNode().Transform().OffsetMax().y, -130);
    EXPECT_FLOAT_EQ(grid.GetNode().Transform().OffsetMin().y, 40);
    // Four products in three columns: two rows fit the height left.
    const Platform::Vector2 cell = grid.CellSize();
    // Three columns have two gaps of 16 between them, which leaves a cell at most (1080 - 32) / 3,
    // about 349 wide. The section is half of 1920, 960 high; less header and footer that is 790,
    // and two rows with one gap of 24 leave at most 383 for a cell.
    EXPECT_LE(3 * cell.x + 2 * 16, 1080);
    EXPECT_LE(2 * cell.y + 24, 960 - 130 - 40);
    EXPECT_GT(cell.y, 0);
}

TEST_F(StyleKitTest, AProductStateRibbonInksItsState) {
    // The second row sets both flags: completed wins, so a bought product that is also unavailable
    // still reads as a success. With neither flag the ribbon uses the ordinary ink.
    const struct {
        bool completed, unavailable;
        Platform::Color ink;
    } cases[] = {{true, false, OrluneUi::Success()},
                 {true, true, OrluneUi::Success()},
                 {false, true, OrluneUi::Muted()},
                 {false, false, CrystalUi::Ink()}};
    for (const auto& c : cases) {
        Image& card = ShopStyleUi::Card("Offer", root, 0, 0, 0.4f, 0.3f, false);
        Node& ribbon = ShopStyleUi::ProductState(card.GetNode(), "已購買", c.completed, c.unavailable);
        EXPECT_EQ(ribbon.Name(), "ProductState");
        // The anchors are fractions of the card, so the ribbon scales with it: on this 432 x 576
        // card it is about 372 wide and 58 high, close to the top edge.
        EXPECT_EQ(ribbon.Transform().AnchorMin(), (Platform::Vector2{0.07f, 0.865f}));
        EXPECT_EQ(ribbon.Transform().AnchorMax(), (Platform::Vector2{0.93f, 0.965f}));
        const Text* label = ribbon.FindChild("StateLabel")->GetComponent<Text>();
        EXPECT_EQ(label->GetColor(), c.ink);
        EXPECT_FLOAT_EQ(label->FontSize(), 20);
        card.GetNode().DestroyImmediate();
    }
}

TEST_F(StyleKitTest, APurchaseStateEnablesOrGreysThePriceButton) {
    // The last row is neither available nor completed: the product is out of reach, and its button
    // must be disabled like a bought one but look different.
    const struct { bool available, completed; } cases[] = {{true, false}, {false, true}, {false, false}};
    for (const auto& c : cases) {
        Image& card = ShopStyleUi::Card("Offer", root, 0, 0, 0.4f, 0.3f, false);
        Button& button = ShopStyleUi::PriceButton(card.GetNode(), "Buy", "●10", nullptr);
        ShopStyleUi::PurchaseState(button, c.available, c.completed);
        EXPECT_EQ(button.Interactable(), c.available);
        const Image* face = button.GetNode().GetComponent<Image>();
        // An available button keeps the gold sprite that price buttons start with; otherwise it
        // drops to the plain style 0 and the tint carries the meaning.
        EXPECT_EQ(face->GetSprite(), CrystalUi::StyleSprite(c.available ? 2 : 0));
        if (c.available) {
            EXPECT_EQ(face->GetColor(), Platform::Color::White());
        } else {
            // Tinted toward green when bought, toward grey when out of reach.
            const Platform::Color tint = face->GetColor();
            // The comparison is itself the value under test: green must exceed red by more than
            // 0.1 when bought, and must not when out of reach.
            EXPECT_EQ(tint.g - tint.r > 0.1f, c.completed);
            EXPECT_LT(tint.b, 1);
        }
        card.GetNode().DestroyImmediate();
    }
}

TEST_F(StyleKitTest, ASectionHasItsRibbonAndShadowedTitle) {
    for (const bool gold : {true, false}) {
        Node& section = ShopStyleUi::Section(root, "Daily", "每日特惠", 600, gold);
        EXPECT_FLOAT_EQ(section.GetComponent<LayoutElement>()->PreferredHeight(), 600);
        Node* ribbon = section.FindChild("TitleRibbon");
        // A plain section's ribbon uses style 1, unlike a plain card, which uses 0.
        EXPECT_EQ(ribbon->GetComponent<Image>()->GetSprite(), CrystalUi::StyleSprite(gold ? 2 : 1));
        // The preferred height is only a wish for a layout group, so the section gets a real rect
        // here. It becomes 0.4 of 1920, 768 high, and the ribbon must still have its fixed height
        // and not a share of the section's.
        section.Transform().Place({0, 0.5f}, {1, 0.9f});
        EXPECT_FLOAT_EQ(Size(*ribbon).y, ShopStyleUi::RibbonHeight);
        const Text* title = ribbon->FindChild("SectionTitle")->GetComponent<Text>();
        EXPECT_EQ(title->GetText(), "每日特惠");
        EXPECT_FLOAT_EQ(title->FontSize(), 38);
        EXPECT_EQ(title->GetColor(), Platform::Color::White());
        EXPECT_NE(title->GetNode().GetComponent<Shadow>(), nullptr);
        section.DestroyImmediate();
    }
}

} // namespace
} // namespace Pelloran::UI
