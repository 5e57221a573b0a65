// The opening overclock overlay: the deal, the clock, one pick only, the hold, the waiting overlay.
#include "screens/battle/hud/overclock_opening_selection_view.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/base/errors.h"
#include "screens/meta_art/module_presentation.h"
#include "tests/screens/battle/hud/hud_fixture.h"

namespace Pelloran::Screens::Battle {
namespace {

using namespace Platform::Canvas;
using Platform::Vector2;
using Testing::HudTest;
using View = OverclockOpeningSelectionView;

// The id reaches both the node name of the card's front and the pick callback, so tests can tell
// cards apart although their names are equal.
MetaArt::OverclockPresentationItem Item(std::string id, std::string name) {
    MetaArt::OverclockPresentationItem item;
    item.Id = std::move(id);
    item.Name = std::move(name);
    // Written in the long form on purpose: the card shortens the percentage points to % and breaks
    // the line at the semicolon, as the one-card test checks.
    item.Description = "攻擊力提高 10 個百分點；攻速提高 5 個百分點";
    item.Grade = "A";
    return item;
}

class OpeningSelection : public HudTest {
protected:
    // Opens a view with ids mod-0, mod-1 and so on, and records each pick. With replay the deal
    // animation runs first; without it the cards start face up. The callback uses the fixture's
    // picks, so it must not run after the test body has ended.
    View* Open(int count, bool replay, float seconds = 9.0f, std::string_view hero = "出戰隊伍") {
        std::vector<MetaArt::OverclockPresentationItem> items;
        for (int i = 0; i < count; ++i) items.push_back(Item("mod-" + std::to_string(i), "模組"));
        return View::Show(
            &root, hero, items, [this](const std::string& id) { picks.push_back(id); }, seconds, replay);
    }
    // No bounds or null check: the index must be below the count passed to Open.
    static Button& CardButton(View& view, int i) { return *view.Cards()[static_cast<size_t>(i)].Button.Get(); }
    std::vector<std::string> picks;
};

// A missing parent and an empty list are quiet refusals that return null, while too many choices
// throw. In each case nothing may be added to the root, which the child counts confirm.
TEST_F(OpeningSelection, NothingWithoutAParentOrChoices) {
    EXPECT_EQ(View::Show(nullptr, "", {Item("a", "A")}, nullptr, 5, false), nullptr);
    EXPECT_EQ(View::Show(&root, "", {}, nullptr, 5, false), nullptr);
    EXPECT_EQ(root.ChildCount(), 0u);
    try {
        View::Show(&root, "", {Item("a", "A"), Item("b", "B"), Item("c", "C")}, nullptr, 5, false);
        FAIL() << "three choices were accepted";
    } catch (const Platform::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Expected up to two opening choices.");
        EXPECT_EQ(e.ParamName(), "choices");
    }
    EXPECT_EQ(root.ChildCount(), 0u);
}

TEST_F(OpeningSelection, WithoutTheIntroTheCardsArePickableAtOnce) {
    View* view = Open(2, false);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetNode().Name(), "OverclockOpeningSelection");
    // A lower bound, not an exact value, so that the overlay may be placed higher without breaking
    // the test.
    EXPECT_GE(view->GetNode().GetComponent<Canvas>()->SortingOrder(), 510);
    EXPECT_TRUE(view->IsReady());
    for (const auto& card : view->Cards()) {
        EXPECT_TRUE(card.Front->GetNode().ActiveSelf());
        EXPECT_FALSE(card.Back->GetNode().ActiveSelf());
        EXPECT_TRUE(card.Button->Interactable());
        EXPECT_FLOAT_EQ(card.Pivot->Transform().LocalScale().x, 1.0f);
    }
    // Two cards stack, the first on top.
    EXPECT_EQ(view->Cards()[0].Pivot->Transform().AnchorMin(), Vector2(0, 0.438f));
    // The second card's top is at 0.783 − 0.373 = 0.41. The first card ends at 0.438, which leaves
    // a gap of 0.028 of the height between them.
    EXPECT_EQ(view->Cards()[1].Pivot->Transform().AnchorMax(), Vector2(1, 0.783f - 0.373f));
    EXPECT_EQ(view->Cards()[0].Front->GetNode().Name(), "Module_mod-0");
}

// Follows the deal through its start, middle and end. Readiness and the buttons have to change
// together, or a card could be picked while its back is showing.
TEST_F(OpeningSelection, TheDealTurnsTheCardsBeforeTheyArePickable) {
    View* view = Open(2, true);
    EXPECT_FALSE(view->IsReady());
    EXPECT_TRUE(view->Cards()[0].Back->GetNode().ActiveSelf());
    EXPECT_FALSE(CardButton(*view, 0).Interactable());
    // A tap during the deal does nothing.
    view->Select(0);
    // Tried next to the direct Select call, because a click reaches the view by another path. Both
    // have to be refused during the deal.
    CardButton(*view, 0).OnClick().Raise();
    EXPECT_TRUE(picks.empty());
    EXPECT_FALSE(view->Selected());

    Wait(0.4f);
    // Half-way the first card has turned further than the second.
    const float first = view->Cards()[0].Pivot->Transform().LocalScale().x;
    // The cards start their turn at different times, so at 0.4 s their horizontal scales differ.
    const float second = view->Cards()[1].Pivot->Transform().LocalScale().x;
    EXPECT_LT(first, 1.0f);
    EXPECT_NE(first, second);
    // The card is off its resting place while it moves; the checks after the deal make sure that
    // scale and rotation end exactly at rest.
    EXPECT_GT(view->Cards()[0].Pivot->Transform().AnchoredPosition().y, 0.0f);
    // Brings the total to 0.85 s, by which the second, later card has finished as well.
    Wait(0.45f);
    EXPECT_TRUE(view->IsReady());
    EXPECT_TRUE(CardButton(*view, 1).Interactable());
    EXPECT_FLOAT_EQ(view->Cards()[1].Pivot->Transform().LocalScale().x, 1.0f);
    EXPECT_NEAR(view->Cards()[1].Pivot->Transform().Rotation(), 0.0f, 1e-5f);
}

TEST_F(OpeningSelection, HeldDealWaitsAtItsStart) {
    View* view = Open(1, true);
    Wait(0.3f);
    // A hold rewinds as well as stops: the 0.3 s already played are lost and the age is 0 again.
    view->HoldDeal();
    EXPECT_EQ(view->Age(), 0.0f);
    // Longer than the 0.85 s deal, so a clock still running behind the hold would have made the
    // view ready.
    Wait(1.0f);
    EXPECT_FALSE(view->IsReady());
    EXPECT_TRUE(view->Cards()[0].Back->GetNode().ActiveSelf());
    view->BeginDeal();
    // The full duration is needed again, counted from BeginDeal.
    Wait(0.85f);
    EXPECT_TRUE(view->IsReady());
    // Once ready, a hold changes nothing.
    view->HoldDeal();
    EXPECT_FALSE(view->DealHeld());
}

// The first pick wins and locks the view. Sending a second one would give the owner two choices
// for one opening.
TEST_F(OpeningSelection, TwoQuickTapsSendOnePick) {
    View* view = Open(2, false);
    // The second card is tapped first, so the result also shows that the order of taps decides and
    // not the order of the cards.
    CardButton(*view, 1).Press();
    CardButton(*view, 0).Press();
    CardButton(*view, 0).OnClick().Raise();
    ASSERT_EQ(picks, std::vector<std::string>{"mod-1"});
    EXPECT_FALSE(view->IsReady());
    EXPECT_FALSE(CardButton(*view, 0).Interactable());
    EXPECT_FLOAT_EQ(view->Cards()[1].Group->Alpha(), 1.0f);
    // The card not chosen fades to 0.48 while the chosen one stays opaque and gets the burst on
    // its front.
    EXPECT_FLOAT_EQ(view->Cards()[0].Group->Alpha(), 0.48f);
    EXPECT_NE(view->Cards()[1].Front->GetNode().FindChild("CartoonRewardBurst"), nullptr);
}

// Text, colour and lit ticks all follow the seconds rounded up, not the raw value.
TEST_F(OpeningSelection, ClockRoundsUpAndTurnsUrgentAtTwoSeconds) {
    struct Case {
        float seconds;
        const char* text;
        Platform::Color color;
        int lit;
    };
    // 2.2 rounds up to 3 and stays gold, 1.9 becomes 2 and turns urgent, and a whole 5.0 stays 5.
    // The text may exceed the ticks: 9 seconds light just six of them. Negative time is held at 0.
    const Case cases[] = {
        {2.2f, "3s", View::Gold, 3}, {1.9f, "2s", View::Urgent, 2},  {5.0f, "5s", View::Gold, 5},
        {9.0f, "9s", View::Gold, 6}, {-1.0f, "0s", View::Urgent, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        // A new view with 30 seconds for each case, so that the value under test is a real change
        // and not skipped as already shown.
        View* view = Open(2, false, 30.0f);
        view->SetRemainingSeconds(c.seconds);
        EXPECT_EQ(view->Timer()->GetText(), c.text);
        EXPECT_EQ(view->Timer()->GetColor(), c.color);
        for (int i = 0; i < View::TickCount; ++i)
            EXPECT_EQ(view->Tick(i)->GetColor(), i < c.lit ? c.color : View::SpentTick) << i;
        // At zero the buttons lock too, so a late tap can't send a pick.
        EXPECT_EQ(CardButton(*view, 0).Interactable(), c.seconds > 0);
        view->Close();
    }
}

// NaN counts as no time left. It has to be caught before rounding, since it compares false with
// every number and converting it to an integer is undefined.
TEST_F(OpeningSelection, TimeUpOrNonsenseSecondsSendNoPick) {
    View* view = Open(2, false, 4.0f);
    view->SetRemainingSeconds(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(view->Timer()->GetText(), "0s");
    CardButton(*view, 0).OnClick().Raise();
    // Both the click and the direct call are refused once the time is up, without a pick being
    // made for the player.
    view->Select(1);
    EXPECT_TRUE(picks.empty());
}

TEST_F(OpeningSelection, TheSameRoundedSecondsLeaveTheClockAlone) {
    View* view = Open(2, false, 4.5f);
    // Lets a pulse started by the opening run out, so that a later one can be told apart.
    Wait(0.3f);
    EXPECT_EQ(view->PulseRemaining(), 0.0f);
    // Painted black as a probe. 4.5 and 4.1 both round up to 5, so the clock must not repaint; if
    // it did, this tick would be gold again.
    view->Tick(4)->SetColor({0, 0, 0, 1});
    view->SetRemainingSeconds(4.1f);
    EXPECT_EQ(view->PulseRemaining(), 0.0f);
    EXPECT_EQ(view->Tick(4)->GetColor(), Platform::Color(0, 0, 0, 1));
    // 3.9 rounds up to 4: the number changes, so the text is written and a full pulse begins.
    view->SetRemainingSeconds(3.9f);
    EXPECT_FLOAT_EQ(view->PulseRemaining(), View::PulseSeconds);
    EXPECT_EQ(view->Timer()->GetText(), "4s");
}

// A single card takes the height from 0.115 to 0.783, with its own anchors and font sizes for the
// face.
TEST_F(OpeningSelection, OneChoiceTakesTheCentredLayout) {
    View* view = Open(1, false, 9.0f, "出戰隊伍  1/2");
    const auto& card = view->Cards()[0];
    EXPECT_EQ(card.Pivot->Transform().AnchorMin(), Vector2(0, 0.115f));
    EXPECT_EQ(card.Pivot->Transform().AnchorMax(), Vector2(1, 0.783f));
    Node& face = card.Front->GetNode();
    auto* name = face.FindChild("ModuleName")->GetComponent<Text>();
    EXPECT_EQ(name->FontSize(), 65.0f);
    EXPECT_EQ(name->Alignment(), TextAnchor::MiddleCenter);
    EXPECT_EQ(face.FindChild("ModuleMedallion")->Transform().AnchorMin(), Vector2(0.25f, 0.45f));
    auto* description = face.FindChild("ModuleDescription")->GetComponent<Text>();
    EXPECT_EQ(description->FontSize(), 37.0f);
    EXPECT_EQ(description->GetText(), "攻擊力提高 10%。\n攻速提高 5%");
    // A module outside the catalogue shows no artwork.
    auto* art = face.FindDescendant("ModuleArtwork")->GetComponent<RawImage>();
    // The id is in no catalogue. The artwork node still exists, but its image is switched off.
    EXPECT_FALSE(art->Enabled());
    auto* hero = view->GetNode().FindDescendant("Hero")->GetComponent<Text>();
    // A label that says more than the plain team name is kept, followed by a dot and the hint.
    EXPECT_EQ(hero->GetText(), "出戰隊伍  1/2 · 點選啟動本局增幅");
}

// Here the label is exactly the default team name, which adds nothing, so the line shows the hint
// alone.
TEST_F(OpeningSelection, TheTeamLabelAloneIsNotRepeated) {
    View* view = Open(2, false);
    EXPECT_EQ(view->GetNode().FindDescendant("Hero")->GetComponent<Text>()->GetText(), "選擇一項本局增幅");
    EXPECT_EQ(view->GetNode().FindDescendant("Heading")->GetComponent<Text>()->GetText(), "超頻啟動");
}

TEST_F(OpeningSelection, ClosingDropsTheCallback) {
    View* view = Open(2, false);
    Button& button = CardButton(*view, 0);
    // Deactivating is enough to stop picks, even before Close: the direct call below finds nobody
    // to tell.
    view->GetNode().SetActive(false);
    view->Select(0);
    EXPECT_TRUE(picks.empty());
    view->Close();
    // The node is looked up after one more frame, because Close need not remove it from the parent
    // at once.
    Step();
    EXPECT_EQ(root.FindChild("OverclockOpeningSelection"), nullptr);
    (void)button;
}

// The waiting overlay is a plain node without cards, so it sends no pick. Like Show, it returns
// null without a parent, and it has the same lower bound for its sorting order.
TEST_F(OpeningSelection, WaitingOverlayTellsThePlayerTheOpponentChooses) {
    EXPECT_EQ(View::ShowWaiting(nullptr), nullptr);
    Node* waiting = View::ShowWaiting(&root);
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->Name(), "OverclockOpponentWaiting");
    EXPECT_GE(waiting->GetComponent<Canvas>()->SortingOrder(), 510);
    Node* plaque = waiting->FindDescendant("WaitingPlaque");
    ASSERT_NE(plaque, nullptr);
    EXPECT_EQ(plaque->GetComponent<Image>()->GetColor(), View::Patina);
    EXPECT_EQ(plaque->Transform().AnchorMin(), Vector2(0.1f, 0.43f));
    auto* label = plaque->FindChild("Waiting")->GetComponent<Text>();
    EXPECT_EQ(label->GetText(), "等待對手選擇增幅…");
    EXPECT_EQ(label->GetColor(), View::Ivory);
}

} // namespace
} // namespace Pelloran::Screens::Battle
