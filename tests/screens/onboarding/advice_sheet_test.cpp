// The advice sheet on a lost result: the narrowed buttons and the advice button between them, the open
// sheet and its round or wave, its practice button, the dismissal, and the live-screen guard.
#include "screens/onboarding/advice_sheet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/profile/field_report.h"
#include "core/units/unit_definition.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "screens/battle/results/battle_result_modal_view.h"
#include "ui/kit/ui_kit.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Onboarding {
namespace {

using Battle::AdviceAction;
using Battle::AdvicePoint;
using Battle::BattleAdvice;
using Battle::BattleResultModalView;
using Core::Records::MatchEndReason;
using Core::Records::MatchMode;
using Core::Records::MatchOutcome;
using Platform::Vector2;
using namespace Platform::Canvas;

// Hangs the advice sheet on real defeat cards and reads the resulting node tree back, without
// looking at pixels. Advice makes the plan, Result builds a card and Attach puts the sheet on it;
// the tests then press buttons or call the sheet's methods and compare anchors, texts and
// counters. The callbacks given to the sheet point back into the fixture: live decides whether the
// sheet may act, while follows and practices tell which of two practice routes was taken. A card
// has to exist before its sheet, and tests that build several cards destroy one root before making
// the next.
std::shared_ptr<const BattleAdvice> Advice(MatchMode mode, AdviceAction target, int32_t wave = 6) {
    Core::Profile::FieldReport report;
    report.Mode = static_cast<int32_t>(mode);
    report.Outcome = static_cast<int32_t>(MatchOutcome::Defeat);
    report.Wave = wave;
    return std::make_shared<BattleAdvice>(report, AdvicePoint::Core, target, 3, "守住核心", "核心在第 6 波失守。",
                                          "先合成兩顆同星球，再把金幣留給升級。", "");
}

// A 720 x 1280 canvas whose kit stays attached for the whole suite, so the sheet's painted pictures
// are made once rather than for every test.
class AdviceOnResult : public ::testing::Test {
protected:
    // One engine serves the whole suite, and the scene of every test is constructed on it, so it
    // has to exist before the first fixture does.
    static void SetUpTestSuite() {
        engine = new Platform::Engine();
        engine->SetScreenSize(720, 1280);
        UI::UiKit::Attach({engine, nullptr, nullptr});
    }
    static void TearDownTestSuite() {
        // Detach comes before the delete because the kit was handed the raw engine pointer and
        // would otherwise be left holding a dangling one.
        UI::UiKit::Detach();
        delete engine;
        engine = nullptr;
    }
    // The root has both anchors in the corner and a fixed size of 720 x 1280, the same as the
    // engine's screen. The language is selected for every test because the expected texts are
    // literal zh-Hant strings.
    AdviceOnResult() : scene(*engine), root(scene.CreateRoot("Canvas")) {
        root.AddComponent<Canvas>();
        root.AddComponent<GraphicRaycaster>();
        root.Transform().Place({0, 0}, {0, 0}, {0, 0}, {720, 1280});
        UI::GameLanguage::Select("zh-Hant");
    }

    // Builds a lost card whose primary action counts retries and whose secondary action has no
    // callback. Build receives a raw pointer, so the fixture owns the context; holding it by
    // unique_ptr keeps the earlier addresses valid when the vector grows for the next card. The
    // last flag is true for Versus alone.
    BattleResultModalView& Result(MatchMode mode) {
        contexts.push_back(std::make_unique<Battle::BattleResultModalContext>(
            MatchOutcome::Defeat, MatchEndReason::CoreIntegrityDepleted, mode,
            std::make_shared<Battle::BattleResultModalStats>("", 3, 4, 5),
            std::make_shared<Battle::BattleResultModalReward>("", ""),
            std::make_shared<Battle::BattleResultModalAction>("再次挑戰", [this] { ++retries; }),
            std::make_shared<Battle::BattleResultModalAction>("返回大廳", nullptr), nullptr,
            mode == MatchMode::Versus));
        return BattleResultModalView::Build(&root, contexts.back().get(), false);
    }
    // Passes the sheet three callbacks that capture the fixture, so they read and change its
    // current state rather than a copy. The practice callback adds a child called Drill to the
    // holder it is given, which lets a test count how many drills are left there. The result is
    // null when there is no plan.
    AdviceSheet* Attach(BattleResultModalView& view, std::shared_ptr<const BattleAdvice> plan, int32_t round = 0,
                        AdviceSheet::Unit lead = nullptr) {
        return AdviceSheet::Attach(
            view, std::move(plan), round, std::move(lead), "", [this] { return live; }, [this] { ++follows; },
            [this](Node& holder) {
                ++practices;
                holder.CreateChild("Drill");
            });
    }
    // Gives null both when the sheet has no shade and when the shade lacks the name, so a test
    // that expects a part to be absent should first know that the sheet is open.
    static Node* Part(const AdviceSheet& sheet, std::string_view name) {
        return sheet.Shade() ? sheet.Shade()->FindDescendant(name, false) : nullptr;
    }
    // A missing node comes back as a readable marker, so the comparison fails with a message
    // instead of dereferencing null. A node that is found must carry a Text.
    static std::string Shown(const AdviceSheet& sheet, std::string_view name) {
        Node* node = Part(sheet, name);
        return node ? node->GetComponent<Text>()->GetText() : "<missing>";
    }
    // Anchors are fractions of the parent's width, so Left and Right of two nodes compare directly
    // only when both have the same parent.
    static float Left(Node* node) { return node->Transform().AnchorMin().x; }
    static float Right(Node* node) { return node->Transform().AnchorMax().x; }

    static inline Platform::Engine* engine = nullptr;
    // Declared before root, whose initialiser calls CreateRoot on it; members are initialised in
    // declaration order.
    Scene scene;
    Node& root;
    std::vector<std::unique_ptr<Battle::BattleResultModalContext>> contexts;
    // Asked through a lambda at the time of each action, so a test can flip it after the sheet is
    // attached.
    bool live = true;
    int retries = 0, follows = 0, practices = 0;
};

// A null plan must leave the card as it was built: no component on the root, and the primary
// button still reaching to 0.49 instead of the narrowed 0.345.
TEST_F(AdviceOnResult, NothingAttachesWithoutAdvice) {
    BattleResultModalView& view = Result(MatchMode::Endless);
    EXPECT_EQ(Attach(view, nullptr), nullptr);
    EXPECT_EQ(view.Root()->GetComponent<AdviceSheet>(), nullptr);
    EXPECT_EQ(view.PrimaryButton()->GetNode().Transform().AnchorMax(), Vector2(0.49f, 1));
}

TEST_F(AdviceOnResult, TheAdviceButtonSitsBetweenTheNarrowedButtonsWithOneLineLabels) {
    for (MatchMode mode : {MatchMode::Endless, MatchMode::Coop, MatchMode::Challenge, MatchMode::Versus}) {
        BattleResultModalView& view = Result(mode);
        AdviceSheet* sheet = Attach(view, Advice(mode, AdviceAction::Crew));
        ASSERT_NE(sheet, nullptr);
        // The lookup goes by the battle side's type, not by AdviceSheet, so it proves that the
        // card can find the sheet without knowing its concrete class.
        EXPECT_EQ(view.Root()->GetComponent<Battle::ResultAdvice>(), sheet);
        Button* tab = sheet->Tab();
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->GetNode().Name(), "BattleTips");
        EXPECT_EQ(tab->GetNode().Parent(), view.PrimaryButton()->GetNode().Parent());
        // With the shared parent checked above, the numbers form one symmetric row: the primary
        // ends at 0.345, the advice button runs from 0.352 to 0.648 and the secondary starts at
        // 0.655. Both gaps are 0.007 of the parent's width.
        EXPECT_EQ(Right(&view.PrimaryButton()->GetNode()), 0.345f) << static_cast<int>(mode);
        EXPECT_EQ(Left(&view.SecondaryButton()->GetNode()), 0.655f) << static_cast<int>(mode);
        EXPECT_EQ(Left(&tab->GetNode()), 0.352f);
        EXPECT_EQ(Right(&tab->GetNode()), 0.648f);
        // All three labels get the same box, 84.6 % of the button's width and 82 % of its height.
        // Horizontal overflow stops a long label from wrapping onto a second line.
        for (Button* button : {view.PrimaryButton(), tab, view.SecondaryButton()}) {
            Text* label = button->GetNode().FindDescendant("Label")->GetComponent<Text>();
            EXPECT_EQ(label->GetNode().Transform().AnchorMin(), Vector2(0.077f, 0.09f));
            EXPECT_EQ(label->GetNode().Transform().AnchorMax(), Vector2(0.923f, 0.91f));
            EXPECT_EQ(label->HorizontalOverflow(), HorizontalWrapMode::Overflow);
            EXPECT_EQ(label->Settings().minSize, 17);
        }
        EXPECT_EQ(tab->GetNode().FindDescendant("Label")->GetComponent<Text>()->GetText(), "戰術建議");
        // The versus card's own paper button: the white inset under its artwork.
        EXPECT_EQ(tab->GetNode().FindChild("Artwork") != nullptr, mode == MatchMode::Versus);
        // Removed at once so that the next mode's card is not built beside this one under the same
        // root.
        view.Root()->DestroyImmediate();
    }
}

TEST_F(AdviceOnResult, TheOpenSheetShowsTheRoundOrTheWaveAndThePageOfItsMode) {
    struct Case {
        MatchMode mode;
        // Versus shows the round and the other modes show the report's wave, so most cases carry a
        // value for both to prove which one is read: Endless with round 9 and wave 7 must say 7. A
        // round of 0 is shown as 1.
        int32_t round, wave;
        const char* reached;
        const char* subject;
        // Index of the third of the picture that the mode uses, counted from v = 0. Band 2 starts
        // at 2 / 3 + 0.004, about 0.6707; the height is 1 / 3 - 0.008, which leaves a margin of
        // 0.004 at both edges and keeps the neighbouring picture out.
        float band;
    };
    for (const Case& c : {Case{MatchMode::Versus, 0, 6, "第 1 回合", "對戰模式", 1},
                          Case{MatchMode::Versus, 4, 6, "第 4 回合", "對戰模式", 1},
                          Case{MatchMode::Endless, 9, 7, "第 7 波", "試煉模式", 2},
                          Case{MatchMode::Challenge, 0, 3, "第 3 波", "試煉模式", 2},
                          Case{MatchMode::Coop, 2, 12, "第 12 波", "合作模式", 0}}) {
        BattleResultModalView& view = Result(c.mode);
        AdviceSheet* sheet = Attach(view, Advice(c.mode, AdviceAction::Lesson, c.wave), c.round);
        ASSERT_NE(sheet, nullptr);
        EXPECT_FALSE(sheet->IsOpen());
        sheet->Tab()->Press();
        ASSERT_TRUE(sheet->IsOpen()) << c.reached;
        EXPECT_EQ(sheet->Shade()->Parent(), view.Root());
        EXPECT_EQ(sheet->Shade()->GetComponent<Image>()->GetColor(), AdviceSheet::ShadeColor);
        EXPECT_EQ(Shown(*sheet, "Reached"), c.reached);
        EXPECT_EQ(Shown(*sheet, "AdviceTitle"), "戰術建議");
        EXPECT_EQ(Shown(*sheet, "Subject"), c.subject);
        EXPECT_EQ(Shown(*sheet, "Heading"), "守住核心");
        // This sentence is the plan's own fixed text, so it still names wave 6 when the case's
        // wave is 7, 3 or 12. Only Reached follows the report.
        EXPECT_EQ(Shown(*sheet, "What"), "核心在第 6 波失守。");
        EXPECT_EQ(Shown(*sheet, "Hint"), "先合成兩顆同星球，再把金幣留給升級。");
        EXPECT_NE(Part(*sheet, "Daymark"), nullptr);
        // No lead was attached, so the Daymark takes its place; the hero test below checks the
        // opposite pair.
        EXPECT_EQ(Part(*sheet, "Lead"), nullptr);
        const RawImage* picture = Part(*sheet, "Frontispiece")->GetComponent<RawImage>();
        EXPECT_TRUE(picture->Texture().id);
        EXPECT_NEAR(picture->UvRect().y, c.band / 3 + 0.004f, 1e-6f);
        EXPECT_NEAR(picture->UvRect().height, 0.32533336f, 1e-6f);
        // The card is locked behind the sheet until "返回結算" gives it back.
        EXPECT_FALSE(view.Card()->GetComponent<CanvasGroup>()->Interactable());
        Part(*sheet, "KeepResult")->GetComponent<Button>()->Press();
        EXPECT_FALSE(sheet->IsOpen());
        EXPECT_TRUE(view.Card()->GetComponent<CanvasGroup>()->Interactable());
        view.Root()->DestroyImmediate();
    }
}

// With a lead unit the portrait replaces the Daymark, and Subject names the hero instead of the
// mode, which would have read 試煉模式 here.
TEST_F(AdviceOnResult, ALeadHeroShowsItsPortraitAndName) {
    auto hero = std::make_shared<Core::Units::UnitDefinition>();
    hero->Configure("flare", "烈焰", 24.0f, 1.0f, Core::Units::UnitRarity::Legendary, nullptr);
    BattleResultModalView& view = Result(MatchMode::Endless);
    AdviceSheet* sheet = Attach(view, Advice(MatchMode::Endless, AdviceAction::Hero), 0, hero);
    sheet->Open();
    ASSERT_TRUE(sheet->IsOpen());
    EXPECT_NE(Part(*sheet, "Lead"), nullptr);
    EXPECT_EQ(Part(*sheet, "Daymark"), nullptr);
    EXPECT_EQ(Shown(*sheet, "Subject"), "烈焰");
}

// Close has nothing to practise, so the return button stands alone from 0.22 to 0.78, with equal
// space on both sides. For every other target it ends at 0.464 and the practice button starts at
// 0.481, a gap of 0.017.
TEST_F(AdviceOnResult, ThePracticeButtonIsTitledByTheTargetAndCloseLeavesOnlyTheCentredReturn) {
    struct Case {
        AdviceAction target;
        const char* title; // none for Close
        float from, to;
    };
    for (const Case& c :
         {Case{AdviceAction::Close, nullptr, 0.22f, 0.78f}, Case{AdviceAction::Lesson, "開啟練習", 0.046f, 0.464f},
          Case{AdviceAction::Crew, "調整編隊", 0.046f, 0.464f}, Case{AdviceAction::Hero, "星命演武", 0.046f, 0.464f},
          Case{AdviceAction::Relay, "練習合星", 0.046f, 0.464f},
          Case{AdviceAction::Tactics, "練習戰術", 0.046f, 0.464f}}) {
        BattleResultModalView& view = Result(MatchMode::Endless);
        AdviceSheet* sheet = Attach(view, Advice(MatchMode::Endless, c.target));
        sheet->Open();
        Node* keep = Part(*sheet, "KeepResult");
        ASSERT_NE(keep, nullptr);
        EXPECT_EQ(keep->FindChild("Label")->GetComponent<Text>()->GetText(), "返回結算");
        EXPECT_FLOAT_EQ(Left(keep), c.from);
        EXPECT_FLOAT_EQ(Right(keep), c.to);
        Node* practise = Part(*sheet, "Practise");
        if (!c.title) {
            EXPECT_EQ(practise, nullptr);
        } else {
            ASSERT_NE(practise, nullptr);
            EXPECT_EQ(practise->FindChild("Label")->GetComponent<Text>()->GetText(), c.title);
            EXPECT_FLOAT_EQ(Left(practise), 0.481f);
        }
        view.Root()->DestroyImmediate();
    }
}

TEST_F(AdviceOnResult, TheTacticsPracticeRebuildsInTheSheetEachTimeItIsPressed) {
    BattleResultModalView& view = Result(MatchMode::Versus);
    AdviceSheet* sheet = Attach(view, Advice(MatchMode::Versus, AdviceAction::Tactics), 2);
    sheet->Open();
    // Kept from before the first press to show that the practice replaces the content of this node
    // and not the node itself.
    Node* body = sheet->Body();
    ASSERT_NE(body, nullptr);
    for (int press = 1; press <= 2; ++press) {
        // Practise is looked up again for each press, so the test does not depend on the button
        // surviving the rebuild.
        Part(*sheet, "Practise")->GetComponent<Button>()->Press();
        // The children are counted after a canvas update and one engine frame, so that the count
        // describes the settled tree.
        scene.UpdateCanvas();
        engine->Frame(1 / 30.0);
        EXPECT_EQ(practices, press);
        EXPECT_EQ(sheet->Body(), body);
        // Only the new practice is left in the study: the paper and the earlier drill are gone.
        ASSERT_EQ(body->ChildCount(), 1u) << press;
        EXPECT_EQ(body->Child(0).Name(), "Drill");
    }
    // Tactics runs inside the sheet: the follow callback stays untouched and Entered stays false,
    // which is why a second press may build the drill again.
    EXPECT_EQ(follows, 0);
    EXPECT_FALSE(sheet->Entered());
    EXPECT_TRUE(sheet->IsOpen());
}

TEST_F(AdviceOnResult, AnyOtherPracticeStartsOnceAndThenTheSheetNoLongerOpens) {
    BattleResultModalView& view = Result(MatchMode::Endless);
    AdviceSheet* sheet = Attach(view, Advice(MatchMode::Endless, AdviceAction::Crew));
    sheet->Open();
    Button* practise = Part(*sheet, "Practise")->GetComponent<Button>();
    // The first press takes the follow route and sets Entered. The second press and the direct
    // Advance call then have to be ignored, so three attempts give one follow and no drill.
    practise->Press();
    practise->Press();
    sheet->Advance();
    EXPECT_EQ(follows, 1);
    EXPECT_TRUE(sheet->Entered());
    EXPECT_EQ(practices, 0);
    // Closing first makes the last check meaningful: the sheet is known to be shut, so it can stay
    // shut only because Open refuses once Entered is set.
    sheet->Close();
    sheet->Open();
    EXPECT_FALSE(sheet->IsOpen());
}

TEST_F(AdviceOnResult, NothingHappensOnceTheResultScreenIsNoLongerTheLiveOne) {
    BattleResultModalView& view = Result(MatchMode::Endless);
    AdviceSheet* sheet = Attach(view, Advice(MatchMode::Endless, AdviceAction::Relay));
    // The guard is asked on each action, not once at attachment: the same sheet refuses to open,
    // opens when live returns, and then refuses to start the practice when live is gone again. A
    // refused practice leaves Entered false.
    live = false;
    sheet->Tab()->Press();
    EXPECT_FALSE(sheet->IsOpen());
    live = true;
    sheet->Open();
    ASSERT_TRUE(sheet->IsOpen());
    live = false;
    Part(*sheet, "Practise")->GetComponent<Button>()->Press();
    EXPECT_EQ(follows, 0);
    EXPECT_FALSE(sheet->Entered());
    // Going back to the result still works: it only takes the sheet away.
    sheet->Close();
    EXPECT_FALSE(sheet->IsOpen());
}

TEST_F(AdviceOnResult, ALockedResultCardDoesNotOpenTheSheet) {
    BattleResultModalView& view = Result(MatchMode::Endless);
    AdviceSheet* sheet = Attach(view, Advice(MatchMode::Endless, AdviceAction::Lesson));
    // Retrying uses up the card's choice. After that Open must refuse even though live is still
    // true, so this is a second condition beside the live guard.
    view.PrimaryButton()->Press();
    EXPECT_EQ(retries, 1);
    sheet->Open();
    EXPECT_FALSE(sheet->IsOpen());
}

TEST_F(AdviceOnResult, DismissClosesTheSheetAndGivesTheButtonsBackTheirPlacesOnce) {
    for (MatchMode mode : {MatchMode::Endless, MatchMode::Versus}) {
        BattleResultModalView& view = Result(mode);
        Node& primary = view.PrimaryButton()->GetNode();
        Node& secondary = view.SecondaryButton()->GetNode();
        // Read before Attach, which narrows both buttons; taken later, these would hold the
        // narrowed anchors and the comparison after Dismiss would prove nothing.
        const Vector2 primaryMax = primary.Transform().AnchorMax(), secondaryMin = secondary.Transform().AnchorMin();
        AdviceSheet* sheet = Attach(view, Advice(mode, AdviceAction::Lesson));
        sheet->Open();
        ASSERT_TRUE(sheet->IsOpen());
        sheet->Dismiss();
        EXPECT_TRUE(sheet->Ended());
        EXPECT_FALSE(sheet->IsOpen());
        EXPECT_FALSE(sheet->Tab()->GetNode().ActiveSelf());
        EXPECT_TRUE(view.Card()->GetComponent<CanvasGroup>()->Interactable());
        EXPECT_EQ(primary.Transform().AnchorMax(), primaryMax);
        EXPECT_EQ(secondary.Transform().AnchorMin(), secondaryMin);

        // Someone else moves the buttons afterwards: a second dismissal leaves them be.
        primary.Transform().SetAnchorMax({0.3f, 1});
        sheet->Dismiss();
        EXPECT_EQ(primary.Transform().AnchorMax(), Vector2(0.3f, 1));
        // Once dismissed, the sheet neither opens nor follows its target, whichever method is
        // called.
        sheet->Open();
        sheet->Advance();
        EXPECT_FALSE(sheet->IsOpen());
        EXPECT_EQ(follows, 0);
        // The card's own button has to work after the dismissal. It is pressed once for each of
        // the two modes, which makes the 2 retries expected at the end.
        view.PrimaryButton()->Press();
        view.Root()->DestroyImmediate();
    }
    EXPECT_EQ(retries, 2);
}

TEST_F(AdviceOnResult, TheVersusCardsConfirmedVictoryDismissesTheAdvice) {
    BattleResultModalView& view = Result(MatchMode::Versus);
    AdviceSheet* sheet = Attach(view, Advice(MatchMode::Versus, AdviceAction::Tactics), 1);
    sheet->Open();
    // A confirmed defeat keeps the advice and leaves the open sheet alone; only the change to
    // Victory ends it, through the card and without a direct call to Dismiss.
    view.RefreshConfirmedOutcome(MatchOutcome::Defeat);
    EXPECT_FALSE(sheet->Ended());
    EXPECT_TRUE(sheet->IsOpen());
    view.RefreshConfirmedOutcome(MatchOutcome::Victory);
    EXPECT_TRUE(sheet->Ended());
    EXPECT_FALSE(sheet->IsOpen());
    EXPECT_FALSE(sheet->Tab()->GetNode().ActiveSelf());
    EXPECT_EQ(view.PrimaryButton()->GetNode().Transform().AnchorMax().x, 0.49f);
}

} // namespace
} // namespace Pelloran::Screens::Onboarding
