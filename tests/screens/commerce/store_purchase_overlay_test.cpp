// The purchase-wait overlay: its veil and ring of dots, the spin, and the waiting-too-long action
// that runs once after 60 s of frames.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/canvas/graphic.h"
#include "screens/commerce/store_purchase_overlay.h"
#include "tests/ui/kit/style_kit_fixture.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::Screens::Commerce {
namespace {

namespace Ui = Platform::Canvas;
using UI::Testing::StyleKitTest;

TEST_F(StyleKitTest, TheOverlayVeilsTheScreenAboveEverythingWithATwelveDotRing) {
    // A page panel is put in first, so that being the last child below shows the overlay went
    // above existing content.
    UI::UiFactory::Panel("Page", root, {1, 1, 1, 1}, {0, 0}, {1, 1});
    StorePurchaseOverlay* overlay = StorePurchaseOverlay::Show(root, [] {});
    ASSERT_NE(overlay, nullptr);
    Ui::Node& panel = overlay->GetNode();
    EXPECT_EQ(panel.Name(), "StorePurchaseOverlay");
    EXPECT_EQ(&root.Child(root.ChildCount() - 1), &panel) << "on top";
    EXPECT_EQ(panel.Transform().AnchorMin(), (Platform::Vector2{0, 0}));
    EXPECT_EQ(panel.Transform().AnchorMax(), (Platform::Vector2{1, 1}));
    const Ui::Image* veil = panel.GetComponent<Ui::Image>();
    EXPECT_EQ(veil->GetColor(), (Platform::Color{0.05f, 0.08f, 0.18f, 0.46f}));
    EXPECT_TRUE(veil->RaycastTarget()) << "nothing underneath can be tapped";

    Ui::Node* ring = panel.FindChild("WaitingSpinner");
    // Fatal on a mismatch, because the ring is dereferenced in the lines that follow.
    ASSERT_EQ(ring, overlay->Ring());
    EXPECT_EQ(Size(*ring), (Platform::Vector2{112, 112}));
    ASSERT_EQ(ring->ChildCount(), 12u);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        Ui::Node& dot = ring->Child(static_cast<size_t>(i));
        EXPECT_EQ(dot.Name(), "Dot" + std::to_string(i));
        EXPECT_EQ(Size(dot), (Platform::Vector2{14, 14}));
        // Dot 0 at the top, then clockwise, 43 from the centre.
        const Platform::Vector2 c = dot.Transform().AnchoredPosition();
        // The angle grows clockwise from the top, so sine gives x and cosine gives y. Dot 3 has a
        // quarter turn and sits at (43, 0), on the right.
        const float theta = 2 * 3.14159265f * static_cast<float>(i) / 12;
        EXPECT_NEAR(c.x, 43 * std::sin(theta), 1e-3f);
        EXPECT_NEAR(c.y, 43 * std::cos(theta), 1e-3f);
        const Ui::Image* image = dot.GetComponent<Ui::Image>();
        EXPECT_FALSE(image->RaycastTarget());
        // Opacity rises evenly along the ring: 0.18 at dot 0, about 0.55 at dot 5 and 1 at dot 11.
        // Dividing by 11, not 12, lets the last dot reach full opacity.
        EXPECT_NEAR(image->GetColor().a, 0.18f + 0.82f * static_cast<float>(i) / 11, 1e-5f);
        EXPECT_FLOAT_EQ(image->GetColor().g, 0.87f);
    }
    EXPECT_FLOAT_EQ(StorePurchaseOverlay::DotColor(0).a, 0.18f);
    EXPECT_FLOAT_EQ(StorePurchaseOverlay::DotColor(11).a, 1.0f);
}

// Clockwise is negative rotation, so a quarter second at 240 degrees a second gives -60.
TEST_F(StyleKitTest, TheRingTurnsClockwiseAt240DegreesASecond) {
    StorePurchaseOverlay* overlay = StorePurchaseOverlay::Show(root, {});
    overlay->Step(0.25f);
    EXPECT_NEAR(overlay->Ring()->Transform().Rotation(), -60, 1e-3f);
    // Thirty steps of 1/30 s add -240 to the earlier -60, making -300. Adding 720 gives 420, which
    // leaves 60 after whole turns are removed, whether or not the overlay wraps its own angle.
    for (int i = 0; i < 30; ++i) overlay->Step(1 / 30.0f);
    // Another full second: a further 240 degrees, wrapped into one turn.
    EXPECT_NEAR(std::fmod(overlay->Ring()->Transform().Rotation() + 720, 360.0f), 60, 1e-2f);
    EXPECT_NEAR(overlay->Elapsed(), 1.25f, 1e-4f);
}

TEST_F(StyleKitTest, TheWaitingTooLongActionRunsOnceAfterSixtySeconds) {
    int ran = 0;
    StorePurchaseOverlay* overlay = StorePurchaseOverlay::Show(root, [&] { ++ran; });
    // Together with the next step this reaches 59.999 s, just short of the limit.
    for (int i = 0; i < 59; ++i) overlay->Step(1);
    overlay->Step(0.999f);
    EXPECT_EQ(ran, 0) << "not before 60 s";
    EXPECT_TRUE(overlay->WaitingActionPending());
    overlay->Step(0.001f);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(overlay->WaitingActionPending());
    // Two more minutes pass, so a timer that started over every 60 s would be caught.
    for (int i = 0; i < 120; ++i) overlay->Step(1);
    EXPECT_EQ(ran, 1) << "once";
}

TEST_F(StyleKitTest, TheActionMayCloseTheOverlayItRunsFrom) {
    int ran = 0;
    // The action needs the node, but the node exists only once Show has returned. The variable is
    // captured by reference and must be filled in before the first Step.
    Ui::Node* panel = nullptr;
    StorePurchaseOverlay* overlay = StorePurchaseOverlay::Show(root, [&] {
        ++ran;
        panel->Destroy();
    });
    panel = &overlay->GetNode();
    // One long step crosses the limit, so the action destroys the panel while Step is still
    // running on it.
    overlay->Step(61);
    EXPECT_EQ(ran, 1);
    // The node is read after Destroy, so it has to stay readable until then.
    EXPECT_TRUE(panel->IsDestroyed());
}

TEST_F(StyleKitTest, AnOverlayWithoutAnActionOnlySpins) {
    StorePurchaseOverlay* overlay = StorePurchaseOverlay::Show(root, nullptr);
    // Passing 60 s with an empty action must not try to call it; time still adds up and nothing is
    // pending.
    overlay->Step(90);
    EXPECT_FLOAT_EQ(overlay->Elapsed(), 90);
    EXPECT_FALSE(overlay->WaitingActionPending());
}

} // namespace
} // namespace Pelloran::Screens::Commerce
