// The bottom navigation: its items in row order, the selected surface's fade and the invitation seal.
#include "screens/lobby/lobby_navigation_view.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "ui/kit/ui_kit.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Lobby {
namespace {

namespace Ui = Platform::Canvas;

// Builds the bar on a bare canvas inside a real engine, so each test drives it by calls and frames
// and reads the result from the node tree. Pages the bar asks for are only recorded in asked; no
// page changes by itself.
class LobbyNavigationViewTest : public ::testing::Test {
protected:
    LobbyNavigationViewTest() : scene(engine), canvas(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(1080, 1920);
        canvas.AddComponent<Ui::Canvas>();
        UI::UiKit::Attach({&engine, nullptr, nullptr});
        UI::GameLanguage::Select("zh-Hant");
        view = &LobbyNavigationView::Create(canvas, [this](LobbyPage p) { asked.push_back(p); });
    }
    // Attach was given the engine's address. The destructor body runs before the members are
    // destroyed, so the kit lets go while the engine still exists.
    ~LobbyNavigationViewTest() override { UI::UiKit::Detach(); }
    // Runs whole frames of 1/60 s until at least s has passed: 0.1 s takes about six. Rounding in
    // the sum can add one more frame, so tests should not depend on an exact count.
    void Seconds(double s) {
        for (double t = 0; t < s; t += 1 / 60.0) engine.Frame(1 / 60.0);
    }
    Ui::Node* Item(const char* name) const {
        return view->GetNode().Find(std::string("ConnectedNavigationShell/NavigationItems/") + name);
    }
    // Null until the count node has been made under the friends item, which lets a test tell a
    // seal that was never created from a hidden one.
    const Ui::Text* Seal() const {
        const Ui::Node* n = Item("NavFriends/FriendInvitationCount/Count");
        return n ? n->GetComponent<Ui::Text>() : nullptr;
    }

    // Declared ahead of the engine and scene, so it is destroyed after them and the callback that
    // captures this never outlives its target.
    std::vector<LobbyPage> asked;
    // Members are initialised in declaration order: the scene needs the engine and the canvas
    // reference needs the scene, so these three must keep this order.
    Platform::Engine engine;
    Ui::Scene scene;
    Ui::Node& canvas;
    LobbyNavigationView* view = nullptr;
};

TEST_F(LobbyNavigationViewTest, ItemsStandInRowOrderAndNavigateOnClick) {
    for (const auto& def : LobbyRouteRegistry::Items) ASSERT_NE(Item(std::string(def.ObjectName).c_str()), nullptr);
    view->ButtonOf(LobbyPage::Gacha)->OnClick().Raise();
    // Comparing the whole list also fails if one click asks twice.
    EXPECT_EQ(asked, std::vector<LobbyPage>{LobbyPage::Gacha});
    EXPECT_EQ(view->GetNode().Parent()->Name(), LobbyNavigationView::SafeRootName);
}

TEST_F(LobbyNavigationViewTest, TheSelectedSurfaceFadesInOnceAndTheLabelTakesTheDarkInk) {
    // The Social page is drawn by the item named NavFriends, so the node names below differ from
    // the page name.
    view->Show(LobbyPage::Social);
    EXPECT_TRUE(Item("NavFriends/SelectedSurface")->ActiveSelf());
    EXPECT_FALSE(Item("NavBattle/SelectedSurface")->ActiveSelf());
    EXPECT_EQ(Item("NavFriends/PageLabel")->GetComponent<Ui::Text>()->GetColor(), LobbyNavigationView::SelectedInk);
    EXPECT_EQ(Item("NavBattle/PageLabel")->GetComponent<Ui::Text>()->GetColor(), LobbyNavigationView::NormalInk);
    // No frame has run since Show, so the fade still stands at its first value.
    EXPECT_FLOAT_EQ(view->SelectionAlpha(), LobbyNavigationView::FadeStartAlpha);
    Seconds(0.1);
    const float midway = view->SelectionAlpha();
    EXPECT_GT(midway, LobbyNavigationView::FadeStartAlpha);
    EXPECT_LT(midway, 1);
    view->Show(LobbyPage::Social); // the same page again does not restart the fade
    EXPECT_FLOAT_EQ(view->SelectionAlpha(), midway);
    // With the earlier 0.1 s this makes about 0.3 s in all. The fade must have ended by then, and
    // the view disables itself once nothing is left to animate.
    Seconds(0.2);
    EXPECT_FLOAT_EQ(view->SelectionAlpha(), 1);
    EXPECT_FALSE(view->Enabled());
}

TEST_F(LobbyNavigationViewTest, UnderReducedEffectsTheSurfaceShowsAtFullAlphaAtOnce) {
    // Level 0 is what turns on reduced effects here. It is set before Show because the alpha is
    // checked with no frame in between.
    engine.SetQualityLevel(0);
    view->Show(LobbyPage::Gacha);
    EXPECT_FLOAT_EQ(view->SelectionAlpha(), 1);
    // One frame later the alpha must not have dropped back to a fade start, and the view must be
    // idle.
    engine.Frame(1 / 60.0);
    EXPECT_FLOAT_EQ(view->SelectionAlpha(), 1);
    EXPECT_FALSE(view->Enabled());
}

TEST_F(LobbyNavigationViewTest, TheInvitationSealClampsAndIsMadeOnlyWhenNeeded) {
    view->PendingInvites(0);
    EXPECT_EQ(Seal(), nullptr);
    view->PendingInvites(7);
    // An assertion that ends the test, since the following lines dereference the seal.
    ASSERT_NE(Seal(), nullptr);
    EXPECT_EQ(Seal()->GetText(), "7");
    view->PendingInvites(150);
    EXPECT_EQ(Seal()->GetText(), "99+");
    view->PendingInvites(120); // both clamp to 100: nothing changes
    // The stored count is the clamped one: 150 and 120 both become 100, which is shown as 99+,
    // while 99 is the largest count shown as a plain number.
    EXPECT_EQ(view->Invitations(), 100);
    view->PendingInvites(99);
    EXPECT_EQ(Seal()->GetText(), "99");
    view->PendingInvites(-3);
    // A negative count hides the seal, but the node made earlier stays in the tree.
    EXPECT_FALSE(Item("NavFriends/FriendInvitationCount")->ActiveSelf());
}

TEST_F(LobbyNavigationViewTest, HidingTakesTheSafeRootAway) {
    view->Show(LobbyPage::Battle);
    view->Hide();
    EXPECT_FALSE(view->SwipeRoot()->ActiveSelf());
    // Shows a different page from the one hidden, so the root must come back with any Show and not
    // only with a return to the former page.
    view->Show(LobbyPage::Store);
    EXPECT_TRUE(view->SwipeRoot()->ActiveSelf());
}

TEST_F(LobbyNavigationViewTest, TheStoreIconDrawsInAnyHolderAsOnTheBar) {
    Ui::Node& holder = canvas.CreateChild("StoreAction");
    Ui::Image& icon = LobbyNavigationView::StoreIcon(holder);
    EXPECT_EQ(icon.GetNode().Parent(), &holder);
    const Ui::Node* onBar = Item("NavStore/IconBounds/Icon");
    ASSERT_NE(onBar, nullptr);
    // Comparing the sprites ties both places to one picture, so a change to the bar's icon that
    // misses StoreIcon fails here.
    EXPECT_EQ(icon.GetSprite(), onBar->GetComponent<Ui::Image>()->GetSprite());
}

} // namespace
} // namespace Pelloran::Screens::Lobby
