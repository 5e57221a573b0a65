// From the lobby's start button through the trial landing and a trial battle played with the mouse to
// its result, back to the landing and the lobby; a trial lost with its advice on the result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/battle/battle_session.h"
#include "core/match/match_session.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/event_system.h"
#include "platform/canvas/text.h"
#include "screens/battle/results/battle_advice.h"
#include "screens/battle/results/battle_result_modal_view.h"
#include "screens/lobby/lobby_home_view.h"
#include "screens/onboarding/advice_sheet.h"
#include "shell/host/battle_road_binding.h"
#include "shell/host/pelloran_app.h"
#include "tests/support/app_boot.h"
#include "tests/support/app_test_access.h"

namespace Pelloran::Shell {
namespace {

using Core::Records::MatchMode;
using Core::Records::MatchOutcome;
using Platform::Canvas::Node;
using Screens::Lobby::LobbyBattleControls;

// Boots the app anew and drives it with simulated frames and left-mouse events. A test presses a
// node, runs frames so the app can act on it, then reads the outcome from the app's screens, road,
// entry or state. Direct calls into the app stand in for input where the mouse path is not the
// subject, such as starting the landing's floor or leaving it. Node pointers belong to the screen
// they were found on, so look them up again after a screen change.
class LobbyBattleTest : public Testing::AppBootTest {
protected:
    void SetUp() override { Boot({.FolderPrefix = "pelloran-battle"}); }
    // Each pass is 1/30 s of game time, so Frames(30) plays one second. The canvas update comes
    // after the engine frame, so the canvas takes in what that frame changed.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Frame(1 / 30.0);
            scene->UpdateCanvas();
        }
    }
    // Searches below the current screen only; a node that hangs elsewhere on the canvas needs
    // FindOnCanvas.
    Node* Find(std::string_view name) const {
        Node* screen = app->Screens().Screen();
        return screen ? screen->FindDescendant(name, false) : nullptr;
    }
    Node* FindOnCanvas(std::string_view name) const { return app->Canvas()->FindDescendant(name, false); }
    void Tap(const Node& node) {
        // Brings the layout up to date first, as the press is aimed at the centre of the node's
        // world bounds.
        scene->UpdateCanvas();
        const Platform::Vector2 at = node.Transform().WorldBounds().center();
        // Down and up fall on the same point with no frame between them. Whatever the click sets
        // off over time needs frames run by the caller.
        scene->Events().PointerDown(Platform::Canvas::MouseLeftPointerId, at);
        scene->Events().PointerUp(Platform::Canvas::MouseLeftPointerId, at);
    }
    // The home page's buttons run their click once the press has settled.
    void Press(const Node& node) {
        Tap(node);
        Frames(10);
    }
    void Drag(const Node& from, const Node& to) {
        scene->UpdateCanvas();
        // Both ends are measured before the press, so the path stays fixed even if the layout
        // shifts while the drag is under way.
        const Platform::Vector2 a = from.Transform().WorldBounds().center();
        const Platform::Vector2 b = to.Transform().WorldBounds().center();
        auto& events = scene->Events();
        events.PointerDown(Platform::Canvas::MouseLeftPointerId, a);
        // Six even steps: i = 3 is halfway and i = 6 lands exactly on b, where the button is then
        // released. Only the canvas is updated here; no engine frame runs during the drag.
        for (int i = 1; i <= 6; ++i) {
            events.PointerMove(Platform::Canvas::MouseLeftPointerId, a + (b - a) * (static_cast<float>(i) / 6.0f));
            scene->UpdateCanvas();
        }
        events.PointerUp(Platform::Canvas::MouseLeftPointerId, b);
    }
    // The landing's start of the floor the road holds, through its curtain into the battle.
    void StartLandingStage() {
        PelloranAppTestAccess::Growth(*app).ChallengeLandingContext().Start(app->Road().Selection().ChallengeFloor);
        // Waits at most 600 frames and drops the result, so a caller has to check the screen name
        // itself.
        FramesUntil([&] { return app->Screens().CurrentScreenName() == "BattleSandboxScreen"; }, {.Frames = 600});
    }
    // Null when there is no screen or it has no such safe area, which lets a test use it to tell
    // that the home page is built.
    LobbyBattleControls* Controls() const {
        Node* safe = Find(Screens::Lobby::LobbyHomeView::SafeAreaName);
        return safe ? safe->GetComponent<LobbyBattleControls>() : nullptr;
    }
    // Two board slots whose heroes merge, or (-1, -1).
    std::pair<int32_t, int32_t> MergeablePair() const {
        auto* battle = app->Road().Battle();
        const int32_t n = battle ? static_cast<int32_t>(battle->Board().size()) : 0;
        // Tries ordered pairs, so (0, 3) and (3, 0) are separate candidates: a is the slot dragged
        // from, b the slot dropped on. Both slots are checked for a hero before the merge is
        // validated. With no battle n is 0 and the loops are skipped.
        for (int32_t a = 0; a < n; ++a)
            for (int32_t b = 0; b < n; ++b)
                if (a != b && battle->Board()[static_cast<size_t>(a)] && battle->Board()[static_cast<size_t>(b)] &&
                    battle->ValidateMerge(a, b) == Core::Battle::MergeFailure::None)
                    return {a, b};
        return {-1, -1};
    }
};

TEST_F(LobbyBattleTest, TheStartButtonPlaysATrialWithTheMouseToItsResultAndBackToTheLobby) {
    ASSERT_EQ(app->Screens().CurrentScreenName(), "LobbyScreen");
    Node* start = Find("BattleSandbox");
    ASSERT_NE(start, nullptr);
    Press(*start);
    ASSERT_EQ(app->Screens().CurrentScreenName(), "ChallengeLobbyScreen") << "the start opens the trial landing";
    StartLandingStage();
    ASSERT_EQ(app->Screens().CurrentScreenName(), "BattleSandboxScreen");
    EXPECT_EQ(app->Road().ActiveMode(), MatchMode::Challenge);
    ASSERT_NE(app->Road().Match(), nullptr);

    int32_t summons = 0, merges = 0;
    // The cap is 27,000 frames, or 900 seconds of game time at 1/30 s each, so a trial that never
    // ends fails the assertion below instead of hanging.
    for (int frame = 0; frame < 30 * 900 && !app->Road().MatchRewardRecorded(); ++frame) {
        Frames(1);
        auto* battle = app->Road().Battle();
        // No input is sent before the battle exists or while its entry transition still runs.
        if (!battle || app->Road().BattleEntryTransitionActive()) continue;
        if (battle->OverclockSelectionPending()) {
            // While a choice is pending the card is tapped on every 15th frame, twice a second,
            // and the loop goes on without merging or summoning.
            if (Node* card = FindOnCanvas("ChoicePivot_0"); card && frame % 15 == 0) Tap(*card);
            continue;
        }
        // Merges and summons are tried on every 10th frame, about three times a second, with at
        // most one of them each time.
        if (frame % 10 != 0) continue;
        const auto [a, b] = MergeablePair();
        if (a >= 0) {
            // The rank is copied before the drag because a merge empties slot a, leaving nothing
            // to read there afterwards.
            const auto before = battle->Board()[static_cast<size_t>(a)]->StarRank;
            Drag(*app->Road().BattleCells()[static_cast<size_t>(a)],
                 *app->Road().BattleCells()[static_cast<size_t>(b)]);
            // Counts only a real merge: the source is empty, the target is filled and its rank is
            // above the source's old one. A drag that leaves the hero in slot a adds nothing.
            if (!battle->Board()[static_cast<size_t>(a)] && battle->Board()[static_cast<size_t>(b)] &&
                battle->Board()[static_cast<size_t>(b)]->StarRank > before)
                ++merges;
            continue;
        }
        Platform::Canvas::Button* summon = app->Road().SummonButton();
        if (summon && summon->IsInteractable()) {
            // Gold is compared around the tap with no frame in between, so a drop comes from the
            // summon itself. A tap that costs nothing is not counted.
            const int32_t gold = battle->Gold();
            Tap(summon->GetNode());
            if (battle->Gold() < gold) ++summons;
        }
    }
    ASSERT_TRUE(app->Road().MatchRewardRecorded()) << "the trial reached its result";
    EXPECT_NE(app->Road().Match()->Outcome(), MatchOutcome::Playing);
    EXPECT_GT(summons, 0);
    EXPECT_GT(merges, 0);

    Frames(30); // the result card settles
    Node* back = FindOnCanvas("ResultLobby");
    ASSERT_NE(back, nullptr);
    Tap(*back);
    Frames(10);
    EXPECT_EQ(app->Screens().CurrentScreenName(), "ChallengeLobbyScreen") << "「返回選層」 goes back to the landing";
    EXPECT_EQ(app->Road().Match(), nullptr) << "the landing drops the battle";
    EXPECT_EQ(app->State().battle.authority, nullptr);
    PelloranAppTestAccess::Growth(*app).ChallengeLandingContext().Back();
    EXPECT_EQ(app->Screens().CurrentScreenName(), "LobbyScreen");
    EXPECT_NE(Controls(), nullptr) << "the home page is built again";
}

TEST_F(LobbyBattleTest, ATrialLostWithoutASummonShowsItsAdviceOnTheResult) {
    Press(*Find("BattleSandbox"));
    StartLandingStage();
    ASSERT_EQ(app->Screens().CurrentScreenName(), "BattleSandboxScreen");
    // The player only takes the opening module and then lets the monsters walk in.
    eachFrame = [this](double) {
        // The battle is fetched on every call, as the hook can run when there is none.
        auto* battle = app->Road().Battle();
        if (battle && battle->OverclockSelectionPending())
            if (Node* card = FindOnCanvas("ChoicePivot_0")) Tap(*card);
    };
    ASSERT_TRUE(FramesUntil([&] { return app->Road().MatchRewardRecorded(); }, {.Step = 1 / 30.0, .Frames = 30 * 900}));
    // Cleared so that later frames no longer tap cards.
    eachFrame = nullptr;
    ASSERT_EQ(app->Road().Match()->Outcome(), MatchOutcome::Defeat);
    Screens::Battle::BattleResultModalView* result = app->Road().ResultView();
    ASSERT_NE(result, nullptr);
    ASSERT_NE(result->Root(), nullptr);
    std::vector<Screens::Onboarding::AdviceSheet*> sheets;
    result->Root()->GetComponentsInChildren(sheets, true);
    // Exactly one sheet: the check catches a missing one as well as one attached twice.
    ASSERT_EQ(sheets.size(), 1u) << "the result step attaches the advice of a defeat";
    EXPECT_EQ(sheets.front()->Plan().Mode(), MatchMode::Challenge);
}

TEST_F(LobbyBattleTest, EachModeTabNamesItsStartAndTheStartButtonPlaysThatMode) {
    // The mode is the tab's index, as Selected() and Tab() use it; started is the match mode that
    // must be running at the end of the row.
    struct Row {
        int32_t mode;
        std::string_view tab;
        std::string_view label;
        std::string_view description;
        MatchMode started;
    };
    const Row rows[] = {
        {1, "VersusMode", "開始對戰", "賽季殿堂 · 鏡像與巔峰", MatchMode::Versus},
        {2, "ModeCoop", "開始合作", "攜手隊友 · 一同守住防線", MatchMode::Coop},
        {0, "ModeChallenge", "開始試煉", "雙棋盤部署 · 挑戰試煉關卡", MatchMode::Challenge},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.tab));
        app->ShowLobby();
        Frames(2);
        // Fetched after ShowLobby in each row, since the previous row ended on the battle screen.
        LobbyBattleControls* controls = Controls();
        ASSERT_NE(controls, nullptr);
        EXPECT_EQ(controls->Selected(), 0) << "every build starts on the trial";
        Node* tab = Find(row.tab);
        ASSERT_NE(tab, nullptr);
        Press(*tab);
        EXPECT_EQ(controls->Selected(), row.mode);
        EXPECT_EQ(controls->StartLabel()->GetText(), row.label);
        EXPECT_EQ(controls->Description()->GetText(), row.description);
        EXPECT_EQ(controls->LeagueLinkOn(), row.mode == 1) << "the versus plate links to the league";
        // Checks the unselected tabs too: for mode 2, tabs 0 and 1 must show the quiet look.
        for (int32_t i = 0; i < LobbyBattleControls::ModeCount; ++i) {
            Node* t = controls->Tab(i);
            const bool on = i == row.mode;
            auto* label = t->FindDescendant("ModeLabel", true)->GetComponent<Platform::Canvas::Text>();
            EXPECT_EQ(label->GetColor(), (on ? LobbyBattleControls::GoldInk : Platform::Color{1, 1, 1, 1}));
            auto* artwork = t->FindDescendant("Artwork", true)->GetComponent<Platform::Canvas::RawImage>();
            EXPECT_EQ(artwork->GetColor(), (on ? Platform::Color{1, 1, 1, 1} : LobbyBattleControls::QuietTint));
            // The mark is inactive on unselected tabs, so the search has to reach inactive nodes
            // for its state to be read.
            EXPECT_EQ(t->FindDescendant("SelectedModeMark", true)->ActiveSelf(), on);
        }
        Press(*Find("BattleSandbox"));
        if (row.started == MatchMode::Challenge) {
            EXPECT_EQ(app->Screens().CurrentScreenName(), "ChallengeLobbyScreen");
            StartLandingStage();
        } else {
            // Offline an online mode stops in the connection modal; the device plays it when started directly.
            EXPECT_TRUE(app->Entry().ConnectionOverlayOpen());
            EXPECT_EQ(app->Screens().CurrentScreenName(), "LobbyScreen");
            // The pending online start is cancelled before the same mode is started directly.
            app->Entry().CancelOnlineOperation(true);
            app->Entry().StartMatch(row.started);
        }
        EXPECT_EQ(app->Screens().CurrentScreenName(), "BattleSandboxScreen");
        ASSERT_NE(app->Road().Match(), nullptr);
        EXPECT_EQ(app->Road().ActiveMode(), row.started);
        Frames(3);
    }
}

TEST_F(LobbyBattleTest, TheVersusSideOffersTheDraftPracticeWhichStartsAsADraftRequest) {
    LobbyBattleControls* controls = Controls();
    ASSERT_NE(controls, nullptr);
    ASSERT_NE(controls->DraftPractice(), nullptr);
    EXPECT_FALSE(controls->DraftPractice()->ActiveSelf()) << "not on the trial tab";
    Press(*Find("VersusMode"));
    ASSERT_TRUE(controls->DraftPractice()->ActiveSelf());
    Press(*controls->DraftPractice());
    ASSERT_EQ(app->Screens().CurrentScreenName(), "DraftTrainingScreen");
    const auto* draft = app->Entry().DraftTraining();
    ASSERT_NE(draft, nullptr);
    while (!draft->IsComplete()) {
        // Takes the first offer each round; the button's name ends in that offer's id.
        Node* choose = Find("DraftChoose_" + draft->Offers().front());
        ASSERT_NE(choose, nullptr);
        Tap(*choose);
        Frames(2);
        // Read again after each pick, so the loop tests the current draft and its new offers.
        draft = app->Entry().DraftTraining();
    }
    Node* start = Find("StartDraftTraining");
    ASSERT_NE(start, nullptr);
    Tap(*start);
    Frames(2);
    // Offline the practice, a versus of its own, stops in the connection modal like any versus.
    EXPECT_TRUE(app->Entry().ConnectionOverlayOpen());
    EXPECT_TRUE(app->Entry().DraftTrainingRequested());
    app->Entry().CancelOnlineOperation(true);
}

TEST_F(LobbyBattleTest, TheRoadSeesTheHostsServicesAndTitles) {
    Screens::Battle::IBattleRoadHost& host = app->RoadHost();
    // Compares addresses: the host must hand out the runtime's own service, not an equal copy.
    EXPECT_EQ(&host.Players(), app->Runtime()->playerService.get());
    EXPECT_EQ(host.ChallengeProgression(), app->Runtime()->challengeProgression.get());
    EXPECT_FALSE(host.Definitions().AllUnits.empty());
    EXPECT_EQ(&host.CanvasRoot(), app->Canvas());
    EXPECT_EQ(host.ModeTitle(MatchMode::Challenge), "試煉模式");
    EXPECT_EQ(host.ModeTitle(MatchMode::Endless), "星核挑戰");
    EXPECT_EQ(host.ModeTitle(MatchMode::Versus), "1 對 1 對戰");
    EXPECT_EQ(host.ModeTitle(MatchMode::Coop), "雙人合作");
    bool confirmed = false;
    host.ShowConfirmation(
        "退出本次試煉？", "退出後可查看本場紀錄。", [&] { confirmed = true; }, nullptr);
    ASSERT_NE(app->Screens().TransientModal(), nullptr);
    // Twenty frames, two thirds of a second, let the dialog come up before its button is tapped;
    // as many follow the tap before the callback is checked.
    Frames(20);
    Node* confirm = app->Screens().TransientModal()->FindDescendant("Confirm", false);
    ASSERT_NE(confirm, nullptr);
    Tap(*confirm);
    Frames(20);
    EXPECT_TRUE(confirmed);
}

} // namespace
} // namespace Pelloran::Shell
