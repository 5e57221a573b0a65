// The module draw reveal: the card list's layout, the reveal over frames and its skip, the buttons
// working only once every card shows, one close, and no call back from an overlay taken down.
#include "screens/summons/module_gacha_presentation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/overclock/overclock_catalog.h"
#include "core/overclock/overclock_module_definition.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "screens/summons/gacha_presentation_controller.h"
#include "tests/support/headless_canvas.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Summons {
namespace {

namespace Ui = Platform::Canvas;
using Items = std::vector<MetaArt::OverclockPresentationItem>;
using Presentation = ModuleGachaPresentation;

// Real catalogue modules of the grade, cycling through them when more are asked for than there are.
Items Modules(size_t count, std::string_view grade) {
    // Holds the modules of the wanted grade in catalogue order, so the same arguments give the
    // same list each time.
    Items catalogue;
    for (const auto& m : Core::Overclock::OverclockCatalog::All()) {
        auto item = MetaArt::ModulePresentationStyle::Presentation(m.Id);
        if (item.Grade == grade) catalogue.push_back(item);
    }
    Items items;
    // The index wraps round: from a grade of four modules, ten are taken as 0, 1, 2, 3, 0, 1 and
    // so on. The emptiness test comes first because a remainder by zero is undefined; an unknown
    // grade gives an empty list.
    for (size_t i = 0; i < count && !catalogue.empty(); ++i) items.push_back(catalogue[i % catalogue.size()]);
    return items;
}

// Plays the module reveal and reads it back by node name. Time moves in two ways: Update on the
// overlay or chest steps that one component by an exact amount, and frames on the canvas run
// everything, exits included. A test that checks exact opacities uses the first.
class ModuleGachaPresentationTest : public ::testing::Test {
protected:
    // With replay the reveal starts with the chest; without it the cards are settled from the
    // start. The count is passed apart from the items and chooses the wording of the repeat
    // button.
    Presentation* Play(const Items& items, bool replay, bool repeats = true, int32_t count = 10) {
        return Presentation::Play(
            &canvas.root, "模組補給", items, [this] { ++completed; }, replay,
            repeats ? std::function<void()>([this] { ++repeated; }) : nullptr, count);
    }
    static Ui::Node* Named(const Presentation& p, const char* name) { return p.GetNode().FindDescendant(name); }
    static Ui::Button* ButtonOf(const Presentation& p, const char* name) {
        Ui::Node* node = Named(p, name);
        return node ? node->GetComponent<Ui::Button>() : nullptr;
    }
    // The button and its label must exist, so a button that may be absent is looked up with Named
    // first.
    static std::string LabelOf(const Presentation& p, const char* name) {
        return Named(p, name)->FindChild("Label")->GetComponent<Ui::Text>()->GetText();
    }
    // The children of the content node in deal order. No content gives an empty list.
    static std::vector<Ui::Node*> Cards(const Presentation& p) {
        std::vector<Ui::Node*> cards;
        Ui::Node* content = Named(p, "Content");
        for (size_t i = 0; content && i < content->ChildCount(); ++i) cards.push_back(&content->Child(i));
        return cards;
    }
    static float AlphaOf(const Ui::Node& node) { return node.GetComponent<Ui::CanvasGroup>()->Alpha(); }
    static float ResultsAlpha(const Presentation& p) { return AlphaOf(*Named(p, "Results")); }
    // Opens the chest as a tap would and steps it until it reports open.
    void OpenChest(const Presentation& p) {
        auto* chest = Named(p, "DorovoriChestSequence")->GetComponent<DorovoriSummonAnimation>();
        ASSERT_NE(chest, nullptr);
        // Steps of 0.05 s with a cap, 2 s here and 4 s below, so a chest that never gets ready
        // fails the check instead of hanging the test. The overlay itself is given no time, and
        // the cards' clock still stands at the start afterwards.
        for (int i = 0; i < 40 && !chest->AwaitingTap(); ++i) chest->Update(0.05f);
        chest->RequestOpen();
        for (int i = 0; i < 80 && !chest->IsComplete(); ++i) chest->Update(0.05f);
        ASSERT_TRUE(chest->IsComplete());
    }
    // Frames until the exit animation has taken the overlay down.
    void CloseOut() {
        // 30 frames of 0.05 s are 1.5 s.
        for (int i = 0; i < 30; ++i) canvas.engine.Frame(0.05);
    }

    // One canvas for the suite: the kit paints the reward chamber once per attachment, which is slow
    // under the sanitizers.
    static void SetUpTestSuite() { shared = std::make_unique<Testing::HeadlessCanvas>(); }
    static void TearDownTestSuite() { shared.reset(); }
    // The canvas outlives each test, so overlays must go here or the next test would find them by
    // name. The language is put back for the same reason: a test may have chosen another one.
    void TearDown() override {
        while (canvas.root.ChildCount() > 0) canvas.root.Child(canvas.root.ChildCount() - 1).DestroyImmediate();
        UI::GameLanguage::Select("zh-Hant");
    }

    static inline std::unique_ptr<Testing::HeadlessCanvas> shared;
    // Bound when the fixture is constructed. GoogleTest runs SetUpTestSuite before that, so the
    // shared canvas already exists.
    Testing::HeadlessCanvas& canvas = *shared;
    int completed = 0;
    int repeated = 0;
};

TEST_F(ModuleGachaPresentationTest, NothingToShowCompletesAtOnceWithoutAnOverlay) {
    EXPECT_EQ(Play({}, true), nullptr);
    // There is something to show here, but no parent to show it under.
    EXPECT_EQ(Presentation::Play(
                  nullptr, "", Modules(1, "C"), [this] { ++completed; }, false, nullptr, 1),
              nullptr);
    // One completion from the empty list and one from the missing parent.
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(repeated, 0);
    EXPECT_EQ(canvas.root.ChildCount(), 0u);
    EXPECT_EQ(Presentation::Play(nullptr, "", {}, nullptr, false, nullptr, 1), nullptr) << "no callback is fine";
}

TEST_F(ModuleGachaPresentationTest, TheContentHoldsOneCardSlotPerModule) {
    struct Case {
        size_t count;
        float height;
    };
    // Two and ten cards give 310 units a card, 620 and 3100. A single card gets 420, more than its
    // share.
    for (const Case c : {Case{1, 420}, Case{2, 620}, Case{10, 3100}}) {
        SCOPED_TRACE(c.count);
        Presentation* p = Play(Modules(c.count, "B"), false);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetNode().Name(), "ModuleGachaReveal");
        Ui::Node* content = Named(*p, "Content");
        ASSERT_NE(content, nullptr);
        EXPECT_FLOAT_EQ(content->Transform().SizeDelta().y, c.height);
        // Pivoted at the top centre, so a taller list grows downwards and the first card stays at
        // the top.
        EXPECT_EQ(content->Transform().Pivot(), (Platform::Vector2{0.5f, 1}));
        const auto cards = Cards(*p);
        ASSERT_EQ(cards.size(), c.count);
        const float n = static_cast<float>(c.count);
        for (size_t i = 0; i < c.count; ++i) {
            const auto& t = cards[i]->Transform();
            // Slots share the height equally from the top: with ten cards the third, i = 2, runs
            // from 0.8 down to 0.7.
            EXPECT_NEAR(t.AnchorMax().y, 1 - static_cast<float>(i) / n, 1e-5f);
            EXPECT_NEAR(t.AnchorMin().y, 1 - static_cast<float>(i + 1) / n, 1e-5f);
            // The card keeps 10 units from the bottom of its slot and 12 from the top, which makes
            // a gap of 22 between neighbours and a card 288 high in a slot of 310.
            EXPECT_EQ(t.OffsetMin(), (Platform::Vector2{0, 10}));
            EXPECT_EQ(t.OffsetMax(), (Platform::Vector2{0, -12}));
            EXPECT_FLOAT_EQ(AlphaOf(*cards[i]), 1) << "a settled draw shows every card at once";
        }
        // Taken down at once, so the next round's lookups cannot meet this overlay.
        p->GetNode().DestroyImmediate();
    }
}

TEST_F(ModuleGachaPresentationTest, TheRepeatButtonFollowsTheCountAndItsAbsenceCentresReceive) {
    struct Case {
        bool repeats;
        int32_t count;
        const char* label;
        float left, right;
    };
    // With a repeat action the receive button fills the left half. Without one it runs from 0.17
    // to 0.83, whose middle is 0.5. A null label marks the case where no repeat button may exist.
    const Case cases[] = {
        {true, 10, "再抽十次", 0.055f, 0.49f},
        {true, 1, "再抽一次", 0.055f, 0.49f},
        {false, 10, nullptr, 0.17f, 0.83f},
    };
    for (const Case& c : cases) {
        Presentation* p = Play(Modules(c.count, "C"), false, c.repeats, c.count);
        ASSERT_NE(p, nullptr);
        const Ui::Node* receive = Named(*p, "ReceiveModules");
        ASSERT_NE(receive, nullptr);
        EXPECT_EQ(LabelOf(*p, "ReceiveModules"), "收下模組");
        EXPECT_FLOAT_EQ(receive->Transform().AnchorMin().x, c.left);
        EXPECT_FLOAT_EQ(receive->Transform().AnchorMax().x, c.right);
        if (c.label) {
            EXPECT_EQ(LabelOf(*p, "RepeatModules"), c.label);
        } else {
            EXPECT_EQ(Named(*p, "RepeatModules"), nullptr);
        }
        p->GetNode().DestroyImmediate();
    }
}

TEST_F(ModuleGachaPresentationTest, ASettledDrawIsReadyAtOnceWithoutChestOrSGradeShow) {
    // S grade on purpose: the special acquisition belongs to the replay, so a settled draw skips
    // it along with the chest.
    Presentation* p = Play(Modules(2, "S"), false);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->IsReady());
    EXPECT_FLOAT_EQ(ResultsAlpha(*p), 1);
    EXPECT_EQ(Named(*p, "DorovoriChestSequence"), nullptr);
    EXPECT_EQ(Named(*p, "SModuleAcquisitionReveal"), nullptr);
    // The skip button is built even here and merely switched off, so the lookup still finds it.
    EXPECT_FALSE(Named(*p, "ShowAllModules")->ActiveSelf());
    EXPECT_TRUE(ButtonOf(*p, "ReceiveModules")->IsInteractable());
    EXPECT_TRUE(ButtonOf(*p, "RepeatModules")->IsInteractable());
}

TEST_F(ModuleGachaPresentationTest, ReceivingTwiceCompletesOnceAfterTheExit) {
    Presentation* p = Play(Modules(1, "A"), false);
    ASSERT_NE(p, nullptr);
    ButtonOf(*p, "ReceiveModules")->Press();
    // Two more endings before a frame has run, one of them asking for a repeat. The first choice
    // stands, so there is one completion and no repeat.
    p->Finish();
    p->FinishChoice(true);
    CloseOut();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(repeated, 0);
    EXPECT_EQ(canvas.root.FindChild("ModuleGachaReveal"), nullptr);
}

TEST_F(ModuleGachaPresentationTest, DrawingAgainRunsTheRepeatNotTheCompletion) {
    Presentation* p = Play(Modules(10, "C"), false);
    ASSERT_NE(p, nullptr);
    ButtonOf(*p, "RepeatModules")->Press();
    EXPECT_EQ(repeated, 0) << "the repeat waits for the exit animation";
    CloseOut();
    EXPECT_EQ(repeated, 1);
    EXPECT_EQ(completed, 0);
}

TEST_F(ModuleGachaPresentationTest, TheChestOpensIntoACardByCardReveal) {
    UI::GameLanguage::Select("en");
    const Items items = Modules(3, "B");
    Presentation* p = Play(items, true);
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(ResultsAlpha(*p), 0);
    // Results that cannot be seen yet must not take taps meant for the chest either.
    EXPECT_FALSE(Named(*p, "Results")->GetComponent<Ui::CanvasGroup>()->BlocksRaycasts());
    for (Ui::Node* card : Cards(*p)) EXPECT_FLOAT_EQ(AlphaOf(*card), 0);
    // Finishing before the cards are ready is ignored; the completed count at the end of the test
    // is still 0.
    p->Finish();
    EXPECT_FALSE(p->IsReady());
    EXPECT_FALSE(ButtonOf(*p, "ReceiveModules")->IsInteractable());

    // OpenChest uses fatal assertions, which on their own end just the helper. This wrapper ends
    // the test as well.
    ASSERT_NO_FATAL_FAILURE(OpenChest(*p));
    EXPECT_FALSE(Named(*p, "DorovoriChestSequence")->ActiveSelf());
    EXPECT_EQ(Named(*p, "Title")->GetComponent<Ui::Text>()->GetText(), "Modules Obtained")
        << "the new heading shows in the player's language at once";
    EXPECT_FLOAT_EQ(ResultsAlpha(*p), 1);

    const auto cards = Cards(*p);
    // Half of a card's 0.12 s, so its opacity is 0.5 and its scale is on the way from 0.86 to 1,
    // along the easing curve and not in a straight line.
    p->Update(0.06f);
    EXPECT_NEAR(AlphaOf(*cards[0]), 0.5f, 1e-4f);
    EXPECT_NEAR(cards[0]->Transform().LocalScale().x, 0.86f + 0.14f * MetaArt::CartoonRewardStyle::Ease(0.5f), 1e-4f);
    EXPECT_FLOAT_EQ(AlphaOf(*cards[1]), 0);
    // Together 0.18 s: the first card is done at 0.12 s and the second has had 0.06 s, half of its
    // time.
    p->Update(0.06f);
    p->Update(0.06f);
    EXPECT_FLOAT_EQ(AlphaOf(*cards[0]), 1);
    EXPECT_FLOAT_EQ(cards[0]->Transform().LocalScale().x, 1);
    EXPECT_NEAR(AlphaOf(*cards[1]), 0.5f, 1e-4f) << "the next card takes the frame the last one ended in";
    // Three cards take 0.36 s, of which 0.18 s are left. Ten more steps are ample, and the loop
    // stops as soon as the overlay reports ready.
    for (int i = 0; i < 10 && !p->IsReady(); ++i) p->Update(0.06f);
    EXPECT_TRUE(p->IsReady());
    for (Ui::Node* card : cards) EXPECT_FLOAT_EQ(AlphaOf(*card), 1);
    EXPECT_FALSE(Named(*p, "ShowAllModules")->ActiveSelf());
    EXPECT_EQ(completed, 0);
}

TEST_F(ModuleGachaPresentationTest, ShowAllFinishesEveryRemainingCardInTheNextFrame) {
    Presentation* p = Play(Modules(10, "C"), true);
    ASSERT_NE(p, nullptr);
    ASSERT_NO_FATAL_FAILURE(OpenChest(*p));
    p->Update(0.05f);
    Ui::Button* skip = ButtonOf(*p, "ShowAllModules");
    ASSERT_NE(skip, nullptr);
    skip->Press();
    EXPECT_FALSE(p->IsReady());
    // A step of no time at all is enough, so the skip takes effect through the next update and not
    // through time passing. Before that step the overlay is still not ready.
    p->Update(0.0f);
    EXPECT_TRUE(p->IsReady());
    for (Ui::Node* card : Cards(*p)) {
        EXPECT_FLOAT_EQ(AlphaOf(*card), 1);
        EXPECT_FLOAT_EQ(card->Transform().LocalScale().x, 1);
    }
    EXPECT_TRUE(ButtonOf(*p, "ReceiveModules")->IsInteractable());
    EXPECT_TRUE(ButtonOf(*p, "RepeatModules")->IsInteractable());
}

TEST_F(ModuleGachaPresentationTest, SGradeModulesGetTheirAcquisitionBeforeTheCards) {
    Items items = Modules(2, "C");
    // The S module is last in the list, yet it is presented before the first card shows.
    items.push_back(Modules(1, "S").front());
    Presentation* p = Play(items, true);
    ASSERT_NE(p, nullptr);
    ASSERT_NO_FATAL_FAILURE(OpenChest(*p));
    Ui::Node* acquisition = Named(*p, "SModuleAcquisitionReveal");
    ASSERT_NE(acquisition, nullptr);
    // One second would be time enough for eight cards of 0.12 s, so the first one staying at 0
    // shows that the reveal really waits.
    p->Update(1.0f);
    EXPECT_FLOAT_EQ(AlphaOf(*Cards(*p)[0]), 0) << "no card shows while the S grade is presented";
    // The whole canvas is stepped here, because the acquisition runs on its own component and
    // would not move on if only the overlay were updated.
    for (int i = 0; i < 60 && !p->IsReady(); ++i) canvas.engine.Frame(0.05);
    EXPECT_TRUE(p->IsReady());
}

TEST_F(ModuleGachaPresentationTest, AnOverlayTakenDownNeverCallsBack) {
    struct Case {
        const char* name;
        bool replay;
        bool disable;
    };
    for (const Case c : {Case{"destroyed while ready", false, false}, Case{"disabled while ready", false, true},
                         Case{"destroyed in the chest", true, false}}) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so a stray call is reported under the case that made it.
        completed = repeated = 0;
        Presentation* p = Play(Modules(1, "C"), c.replay);
        ASSERT_NE(p, nullptr);
        // Becomes false once the node is gone, so the test can ask about the overlay after its
        // removal without touching freed memory.
        Ui::Ref<Ui::Node> overlay(&p->GetNode());
        auto* chest = c.replay ? Named(*p, "DorovoriChestSequence")->GetComponent<DorovoriSummonAnimation>() : nullptr;
        if (c.disable) {
            // While disabled, neither choice may be taken, and none may be kept to run later.
            p->SetEnabled(false);
            p->FinishChoice(false);
            p->FinishChoice(true);
        }
        overlay->Destroy();
        // Still in memory until the frame ends, but gone for the player.
        p->Finish();
        p->FinishChoice(true);
        // The chest pointer was fetched before the destruction and is used before the next frame
        // runs, while the node is still in memory. An opening asked for now must not reach the
        // overlay's callbacks.
        if (chest) chest->RequestOpen();
        CloseOut();
        EXPECT_FALSE(overlay);
        EXPECT_EQ(completed, 0);
        EXPECT_EQ(repeated, 0);
    }
}

} // namespace
} // namespace Pelloran::Screens::Summons
