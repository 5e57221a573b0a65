// The commerce scroll list and the meta pages' viewport and safe-area helpers.
#include <gtest/gtest.h>

#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/text.h"
#include "screens/commerce_kit/commerce_ui.h"
#include "tests/ui/kit/style_kit_fixture.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/meta_card_ui.h"
#include "ui/kit/safe_area_fitter.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::Screens::CommerceKit {
namespace {

using namespace Platform::Canvas;
using UI::Testing::StyleKitTest;

// The light form turns the viewport's image fully clear and the other form takes the kit's tint;
// the rest of the setup has to come out the same in both.
TEST_F(StyleKitTest, AScrollContentStacksItsChildrenInAClippedViewport) {
    for (const bool light : {false, true}) {
        Node& content = CommerceUi::ScrollContent(root, "Offers", light);
        EXPECT_EQ(content.Name(), "OffersContent");
        Node& viewport = *content.Parent();
        EXPECT_EQ(viewport.Name(), "OffersViewport");
        EXPECT_EQ(viewport.Parent(), &root);
        // Anchors are fractions of the root, so the viewport keeps 95 percent of its width (0.975
        // - 0.025) and 95.6 percent of its height.
        EXPECT_EQ(viewport.Transform().AnchorMin(), (Platform::Vector2{0.025f, 0.022f}));
        EXPECT_EQ(viewport.Transform().AnchorMax(), (Platform::Vector2{0.975f, 0.978f}));
        EXPECT_EQ(viewport.GetComponent<Image>()->GetColor().a, light ? 0.0f : CommerceUi::ViewportTint.a);
        EXPECT_NE(viewport.GetComponent<RectMask>(), nullptr);
        const ScrollRect* scroll = viewport.GetComponent<ScrollRect>();
        ASSERT_NE(scroll, nullptr);
        EXPECT_EQ(scroll->Content(), &content);
        EXPECT_FALSE(scroll->Horizontal());
        EXPECT_TRUE(scroll->Vertical());
        EXPECT_EQ(scroll->Movement(), ScrollRect::MovementType::Elastic);
        EXPECT_FLOAT_EQ(scroll->DecelerationRate(), 0.12f);
        EXPECT_FLOAT_EQ(scroll->ScrollSensitivity(), 48);
        const auto* layout = content.GetComponent<VerticalLayoutGroup>();
        ASSERT_NE(layout, nullptr);
        EXPECT_FLOAT_EQ(layout->Padding().left, 8);
        EXPECT_FLOAT_EQ(layout->Padding().right, 8);
        EXPECT_FLOAT_EQ(layout->Padding().top, 12);
        EXPECT_FLOAT_EQ(layout->Padding().bottom, 48);
        EXPECT_FLOAT_EQ(layout->Spacing(), 24);
        // Takes the content down with the viewport, so neither reference may be used past this
        // line, and the second pass starts on a root without the first list.
        viewport.DestroyImmediate();
    }
}

// The content's height is the sum of its rows, gaps and padding, here 600 + 48 + 60 = 708, while
// its width follows the viewport.
TEST_F(StyleKitTest, AScrollContentGrowsWithItsRowsFromTheTop) {
    Node& content = CommerceUi::ScrollContent(root, "List", true);
    // A row stretches across the list at its top edge and brings its height through the
    // LayoutElement, which is what the layout group adds up.
    for (int i = 0; i < 3; ++i)
        UI::UiFactory::Rect("Row", content, {0, 1}, {1, 1}).AddComponent<LayoutElement>().SetPreferredHeight(200);
    // Three rows of 200, two gaps of 24, margins of 12 and 48.
    EXPECT_FLOAT_EQ(Size(content).y, 3 * 200 + 2 * 24 + 12 + 48);
    // A pivot at the top keeps that edge in place while the height changes, so new rows push the
    // foot down and not the head up.
    EXPECT_FLOAT_EQ(content.Transform().Pivot().y, 1);
    EXPECT_FLOAT_EQ(Size(content).x, Size(*content.Parent()).x);
}

// ClearViewport takes the content but works on its parent's image, so the three calls here vary
// the parent: masked, unmasked, and none at all.
TEST_F(StyleKitTest, ClearViewportWhitensOnlyAMaskedViewportImage) {
    Node& content = CommerceUi::ScrollContent(root, "Events", false);
    UI::MetaCardUi::ClearViewport(content);
    EXPECT_EQ(content.Parent()->GetComponent<Image>()->GetColor(), Platform::Color::White());
    // An unmasked tinted parent and a parentless root stay as they are.
    Image& plain = UI::UiFactory::Panel("Plain", root, {0.2f, 0.3f, 0.4f, 0.5f}, {0, 0}, {1, 1});
    Node& inner = UI::UiFactory::Rect("Inner", plain.GetNode(), {0, 0}, {1, 1});
    UI::MetaCardUi::ClearViewport(inner);
    EXPECT_EQ(plain.GetColor(), (Platform::Color{0.2f, 0.3f, 0.4f, 0.5f}));
    // There is no parent to read a colour from afterwards: returning normally is the whole check.
    UI::MetaCardUi::ClearViewport(root);
}

TEST_F(StyleKitTest, AStateCardOffersARetryOnlyWithAnAction) {
    int retried = 0;
    Node& card = CommerceUi::State(root, "商城暫時無法開啟", "請稍後再試，您的物品會保留。", [&] { ++retried; });
    EXPECT_EQ(card.Name(), "StatePanel");
    EXPECT_EQ(card.Transform().AnchorMin(), (Platform::Vector2{0.07f, 0.27f}));
    EXPECT_EQ(card.Transform().AnchorMax(), (Platform::Vector2{0.93f, 0.73f}));
    const Text* title = card.FindChild("Title")->GetComponent<Text>();
    const Text* detail = card.FindChild("Detail")->GetComponent<Text>();
    EXPECT_EQ(title->GetText(), "商城暫時無法開啟");
    EXPECT_FLOAT_EQ(title->FontSize(), 36);
    EXPECT_EQ(detail->GetText(), "請稍後再試，您的物品會保留。");
    EXPECT_FLOAT_EQ(detail->FontSize(), 25);
    EXPECT_EQ(detail->GetColor(), UI::CrystalUi::MutedInk());
    EXPECT_NE(card.FindChild("Icon"), nullptr) << "the shield";
    Button* retry = card.FindChild("Retry")->GetComponent<Button>();
    EXPECT_EQ(UI::CrystalUi::Label(*retry).GetText(), "重試");
    retry->Press();
    EXPECT_EQ(retried, 1);

    // This card leaves out the action and sits beside the first under the same root, so the Retry
    // lookup starts at this card and not at the root, where the first card's button would be
    // found.
    Node& plain = CommerceUi::State(root, "載入中", "請稍候");
    EXPECT_EQ(plain.FindChild("Retry"), nullptr);
}

TEST_F(StyleKitTest, ASafeAreaIsAFullStretchFittedRect) {
    Node& safe = UI::MetaCardUi::SafeArea(root);
    EXPECT_EQ(safe.Name(), "RewardSafeArea");
    EXPECT_EQ(safe.Parent(), &root);
    EXPECT_NE(safe.GetComponent<UI::SafeAreaFitter>(), nullptr);
    // A full stretch gives the whole 1080 by 1920 canvas, so the fitter must not inset the rect
    // here.
    EXPECT_FLOAT_EQ(Size(safe).x, 1080);
    EXPECT_FLOAT_EQ(Size(safe).y, 1920);
}

} // namespace
} // namespace Pelloran::Screens::CommerceKit
