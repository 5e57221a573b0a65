// The growth journey's labels, buttons, rows, scroll list, slider and ticket cell.
#include <gtest/gtest.h>

#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "screens/commerce_kit/growth_journey_artwork.h"
#include "tests/ui/kit/style_kit_fixture.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/ui_button_feedback.h"

namespace Pelloran::Screens::CommerceKit {
namespace {

using namespace Platform::Canvas;
using UI::Testing::StyleKitTest;

// The smallest best-fit size is 21 or the asked size, whichever is less: 34 gives 21 while 18
// gives 18, so the minimum does not pass the maximum.
TEST_F(StyleKitTest, AGrowthLabelFitsFromTwentyOneAndTakesNoTouches) {
    const struct {
        float size;
        int32_t min;
    } cases[] = {{34, 21}, {21, 21}, {18, 18}};
    for (const auto& c : cases) {
        Text& label = GrowthJourneyArtwork::Label("Amount", root, "設定", c.size, {0, 0}, {1, 0.1f},
                                                  UI::OrluneUi::Gold(), TextAnchor::MiddleRight);
        EXPECT_TRUE(label.Settings().bestFit);
        EXPECT_EQ(label.Settings().minSize, c.min) << c.size;
        // The asked size is the upper limit, so a long text shrinks from it and a short one is not
        // blown up.
        EXPECT_EQ(label.Settings().maxSize, static_cast<int32_t>(c.size));
        EXPECT_FALSE(label.RaycastTarget());
        EXPECT_EQ(label.GetColor(), UI::OrluneUi::Gold());
        EXPECT_EQ(label.Alignment(), TextAnchor::MiddleRight);
        EXPECT_FLOAT_EQ(label.LineSpacing(), UI::OrluneUi::LineSpacing);
        label.GetNode().DestroyImmediate();
    }
}

TEST_F(StyleKitTest, AGrowthButtonPressesItsLabelAndLeavesItsCardStill) {
    int clicks = 0;
    Button& button = GrowthJourneyArtwork::Button(
        "Claim", root, "領取", {0.1f, 0.1f}, {0.4f, 0.2f}, [&] { ++clicks; }, 30);
    EXPECT_EQ(button.GetNode().GetComponent<Image>()->GetSprite(), UI::CrystalUi::StyleSprite(0));
    const UI::UiButtonFeedback* feedback = button.GetNode().GetComponent<UI::UiButtonFeedback>();
    ASSERT_NE(feedback, nullptr);
    // Addresses are compared: the feedback must move the label's own node. Were it the button's
    // node, the card image on it would move with the press.
    EXPECT_EQ(&feedback->Visual(), &UI::CrystalUi::Label(button).GetNode());
    button.Press();
    EXPECT_EQ(clicks, 1);
}

// Both go into a real scroll list, because their heights come out through its layout group; the
// list itself ends up 252 high.
TEST_F(StyleKitTest, SpacesAndRowsTakeTheirHeightInAList) {
    Node& list = GrowthJourneyArtwork::Scroll(root, "Journey");
    Node& space = GrowthJourneyArtwork::Space(list, "Gap", 40);
    Node& row = GrowthJourneyArtwork::Row("Day1", list, 180);
    EXPECT_FLOAT_EQ(Size(space).y, 40);
    EXPECT_FLOAT_EQ(Size(row).y, 180);
    const Image* surface = row.GetComponent<Image>();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->GetSprite(), UI::CrystalUi::StyleSprite(0));
    EXPECT_FALSE(surface->RaycastTarget());
    // A space has no image of its own, so it holds its 40 units without drawing a surface.
    EXPECT_EQ(space.GetComponent<Image>(), nullptr);
    // Padding 2 at the top and 16 at the foot, 14 between.
    EXPECT_FLOAT_EQ(Size(list).y, 2 + 40 + 14 + 180 + 16);
}

// The viewport keeps its Image with alpha 0, so it is there but unseen. Clamped movement stops the
// list at its ends, unlike the elastic commerce list, which can be pulled past them.
TEST_F(StyleKitTest, AGrowthScrollIsClampedOverAClearViewport) {
    Node& list = GrowthJourneyArtwork::Scroll(root, "Journey");
    EXPECT_EQ(list.Name(), "JourneyContent");
    Node& viewport = *list.Parent();
    EXPECT_FLOAT_EQ(viewport.GetComponent<Image>()->GetColor().a, 0);
    EXPECT_EQ(viewport.GetComponent<ScrollRect>()->Movement(), ScrollRect::MovementType::Clamped);
    const auto* layout = list.GetComponent<VerticalLayoutGroup>();
    EXPECT_FLOAT_EQ(layout->Padding().left, 8);
    EXPECT_FLOAT_EQ(layout->Padding().right, 8);
    EXPECT_FLOAT_EQ(layout->Spacing(), 14);
}

TEST_F(StyleKitTest, TheShardSliderMovesInWholeShards) {
    Slider& slider = GrowthJourneyArtwork::ShardQuantitySlider(root, {0.1f, 0.4f}, {0.9f, 0.45f});
    EXPECT_EQ(slider.GetNode().Name(), "ShardQuantitySlider");
    EXPECT_TRUE(slider.WholeNumbers());
    for (const char* part : {"Track", "FillArea/Fill", "HandleSlideArea/Handle"})
        EXPECT_NE(slider.GetNode().Find(part), nullptr) << part;
    // The range goes in before the values, since SetValue is held to the range of that moment.
    // Values round to the nearest whole number and stay inside it: 4.4 gives 4, 4.6 gives 5, 0 is
    // lifted to 1 and 12 is cut to 10.
    slider.SetRange(1, 10);
    const struct { float set, value; } cases[] = {{4.4f, 4}, {4.6f, 5}, {0, 1}, {12, 10}};
    for (const auto& c : cases) {
        slider.SetValue(c.set);
        EXPECT_FLOAT_EQ(slider.Value(), c.value) << c.set;
    }
    // The fill reaches the handle's value.
    slider.SetValue(10);
    // The fill's right anchor is the value's share of the range: (10 - 1) / (10 - 1) = 1, the full
    // width of its area.
    EXPECT_FLOAT_EQ(slider.GetNode().Find("FillArea/Fill")->Transform().AnchorMax().x, 1);
}

TEST_F(StyleKitTest, ALegendaryTokenShowsTheTicketBesideTheRewardName) {
    Node& token = GrowthJourneyArtwork::LegendaryToken(root, {Core::Rewards::RewardType::UnitShardChoice, 2}, {0, 0},
                                                       {0.5f, 0.1f});
    const Node* ticket = token.Find("TicketSlot/Ticket");
    ASSERT_NE(ticket, nullptr);
    // A nonzero id shows that a texture was given to the image, not merely that its node exists.
    EXPECT_NE(ticket->GetComponent<RawImage>()->Texture().id, 0u);
    EXPECT_FALSE(ticket->GetComponent<RawImage>()->RaycastTarget());
    EXPECT_EQ(token.FindChild("Name")->GetComponent<Text>()->GetText(), "自選碎片 ×2");
    // The ticket stays square on the left, clear of the name.
    scene.UpdateCanvas();
    // This rect is in the ticket's own space, so its right edge is turned into world space below
    // before it is compared with the name's world bounds.
    const Platform::Rect art = ticket->Transform().GetRect();
    EXPECT_FLOAT_EQ(art.width, art.height);
    EXPECT_LT(ticket->Transform().TransformPoint({art.x + art.width, 0}).x,
              token.FindChild("Name")->Transform().WorldBounds().x);
}

} // namespace
} // namespace Pelloran::Screens::CommerceKit
