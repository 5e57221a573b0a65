// The match entry on a device without a game server: the challenge's curtain, locked stages, the
// online modes stopping in the connection modal, the league kinds, rosters and the draft practice.
#include "shell/host/match_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/bridges/challenge_progression_service.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "shell/host/pelloran_app.h"
#include "shell/signin/online_error_text.h"
#include "tests/support/app_boot.h"

namespace Pelloran::Shell {
namespace {

using Core::Online::OnlineConnectionStage;
using Core::Records::MatchMode;
using Platform::Canvas::Node;

// Boots without connection settings and steps the frames itself. Nothing here waits for a network,
// so a fixed number of frames is enough for every outcome.
class MatchEntryTest : public Testing::AppBootTest {
protected:
    void SetUp() override { Boot({.FolderPrefix = "pelloran-entry"}); }
    // The canvas is updated after each engine frame, as its state is read between frames. At the
    // default step 30 frames are 0.5 s, well past the 0.28 s fade.
    void Frames(int n, double step = 1 / 60.0) {
        for (int i = 0; i < n; ++i) {
            engine.Frame(step);
            scene->UpdateCanvas();
        }
    }
    MatchEntry& Entry() { return app->Entry(); }
    // Counts the nodes themselves, because the entry can already have forgotten its curtain while
    // the node still hangs on the canvas. Direct children are enough, since the curtain's parent
    // is the canvas.
    int CurtainsOnCanvas() const {
        int count = 0;
        for (size_t i = 0; i < app->Canvas()->ChildCount(); ++i)
            if (app->Canvas()->Child(i).Name() == MatchEntry::CurtainName) ++count;
        return count;
    }
};

// The order under test is lock, fade, build, removal: no match may exist while the curtain is
// still there, and the curtain may not outlast the build.
TEST_F(MatchEntryTest, TheChallengeFadesInThroughItsCurtainAndThenBuilds) {
    ASSERT_EQ(app->Screens().CurrentScreenName(), "LobbyScreen");
    Entry().RequestMatchStart(MatchMode::Challenge);
    Node* curtain = Entry().Curtain();
    ASSERT_NE(curtain, nullptr);
    EXPECT_EQ(curtain->Name(), MatchEntry::CurtainName);
    EXPECT_EQ(curtain->Parent(), app->Canvas());
    EXPECT_EQ(curtain->SiblingIndex(), static_cast<int>(app->Canvas()->ChildCount()) - 1) << "over everything";
    auto* group = curtain->GetComponent<Platform::Canvas::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->BlocksRaycasts());
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    // The lock is readable from the entry and from the app's state, and both must show it as soon
    // as the fade begins.
    EXPECT_TRUE(Entry().LobbyMatchNavigationLocked());
    EXPECT_TRUE(app->State().lobbyMatchNavigationLocked);

    Entry().RequestMatchStart(MatchMode::Challenge);
    EXPECT_EQ(CurtainsOnCanvas(), 1) << "a second start while fading is ignored";

    // 1/60 s frames: the curtain darkens steadily and the battle is built only once 0.28 s have passed.
    float last = 0;
    int frames = 0;
    // The limit of 60 frames ends the loop with a failed check, not a hang, should the curtain
    // never go.
    while (Entry().Curtain() && frames < 60) {
        Frames(1);
        ++frames;
        if (Node* still = Entry().Curtain()) {
            const float alpha = still->GetComponent<Platform::Canvas::CanvasGroup>()->Alpha();
            EXPECT_GE(alpha, last);
            last = alpha;
            EXPECT_EQ(app->Road().Match(), nullptr) << "frame " << frames;
        }
    }
    // The last value seen while the curtain still stood, so the screen was fully dark for a frame
    // before the battle was built.
    EXPECT_FLOAT_EQ(last, 1);
    // 0.28 s at 60 frames a second is 16.8 frames, so the fade is full on frame 17 and the build
    // follows on frame 18. The bounds leave one frame on either side for rounding.
    EXPECT_GE(frames, 17) << "0.28 s of frames and one more";
    EXPECT_LE(frames, 19);
    EXPECT_EQ(app->Screens().CurrentScreenName(), "BattleSandboxScreen");
    ASSERT_NE(app->Road().Match(), nullptr);
    EXPECT_EQ(app->Road().ActiveMode(), MatchMode::Challenge);
    Frames(2);
    EXPECT_EQ(CurtainsOnCanvas(), 0) << "the curtain is destroyed after the build";
    EXPECT_EQ(Entry().Curtain(), nullptr);
}

// Two ways out of a fade other than a finished build: an exception in the build and a screen shown
// in the middle. Both must remove the curtain, and neither may leave a match behind.
TEST_F(MatchEntryTest, TheCurtainGoesEvenWhenTheBuildRaisesAndWhenAScreenReplacesIt) {
    // A server start of one player cannot make a two-player match: the build raises.
    Core::Online::OnlineMatchSnapshot start;
    start.MatchId = "m-1";
    start.Mode = "coop";
    Core::Online::OnlineMatchPlayer only;
    only.PlayerId = "p-1";
    only.TeamUnitIds = {"flare"};
    start.Players.push_back(only);
    // Handed to the transition directly, as a start from the server would be, so the broken start
    // reaches the build without a connection.
    Entry().BeginMatchTransition(MatchMode::Coop, start);
    ASSERT_NE(Entry().Curtain(), nullptr);
    Frames(30);
    EXPECT_EQ(Entry().Curtain(), nullptr);
    EXPECT_EQ(CurtainsOnCanvas(), 0);
    EXPECT_EQ(app->Road().Match(), nullptr);
    EXPECT_FALSE(Entry().LobbyMatchNavigationLocked()) << "a failed build leaves the lobby usable";

    app->ShowLobby();
    Frames(2);
    Entry().RequestMatchStart(MatchMode::Challenge);
    ASSERT_NE(Entry().Curtain(), nullptr);
    app->ShowLobby();
    // The entry lets go of the curtain inside the call that shows the lobby. The node is counted
    // only after more frames, which are also enough for a fade still running to have built its
    // match.
    EXPECT_EQ(Entry().Curtain(), nullptr) << "a new screen stops the fade";
    Frames(30);
    EXPECT_EQ(CurtainsOnCanvas(), 0);
    EXPECT_EQ(app->Road().Match(), nullptr) << "the stopped fade builds nothing";
    EXPECT_EQ(app->Screens().CurrentScreenName(), "LobbyScreen");
}

// A start that is refused must be refused before the curtain, so the curtain is checked right
// after the request and the screen only after the frames.
TEST_F(MatchEntryTest, ALockedStageOpensTheChallengeLandingInsteadOfAMatch) {
    struct Case {
        const char* name;
        bool periodic;
        int32_t stage;
        bool starts;
    };
    const Case cases[] = {
        {"the first floor", false, 1, true},
        {"a floor far above the highest unlocked", false, 60, false},
        {"the first periodic stage", true, 1, true},
        {"the last periodic stage", true, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case that starts leaves its battle on screen, and the next one expects no match at
        // all. Showing the lobby therefore has to clear the match between cases.
        app->ShowLobby();
        Frames(2);
        Screens::Battle::BattleRoadSelection& selection = app->Road().Selection();
        // The conditional below picks the field to write: the periodic cases set only the trial's
        // stage, the others only the floor. The flag decides which of the two the start reads.
        selection.PeriodicTrialSelected = c.periodic;
        (c.periodic ? selection.PeriodicTrialStage : selection.ChallengeFloor) = c.stage;
        Entry().RequestMatchStart(MatchMode::Challenge);
        EXPECT_EQ(Entry().Curtain() != nullptr, c.starts);
        Frames(30);
        EXPECT_EQ(app->Road().Match() != nullptr, c.starts);
        EXPECT_EQ(app->Screens().CurrentScreenName(), c.starts ? "BattleSandboxScreen" : "ChallengeLobbyScreen");
    }
}

TEST_F(MatchEntryTest, WithoutAServerTheOnlineModesStopInTheModalAndTheChallengeStillPlays) {
    // Built by the same function the app uses, so the test fixes the error code and the fallback
    // text but not the translated wording.
    const std::string expected =
        LocalizeOnlineError("not-authenticated", "No player is signed in with the game server.");
    for (const MatchMode mode : {MatchMode::Versus, MatchMode::Endless, MatchMode::Coop}) {
        SCOPED_TRACE(static_cast<int>(mode));
        app->ShowLobby();
        Frames(2);
        Entry().RequestMatchStart(mode);
        // A few frames are enough, because the attempt fails for want of a signed-in player and
        // not after a time limit.
        Frames(3);
        ASSERT_TRUE(Entry().ConnectionOverlayOpen());
        EXPECT_EQ(Entry().OverlayStage(), OnlineConnectionStage::Failed);
        EXPECT_EQ(Entry().OverlayDetail().value_or(""), expected);
        EXPECT_EQ(Entry().OnlineOperation(), nullptr) << "a failure disposes the operation";
        EXPECT_TRUE(Entry().LobbyMatchNavigationLocked()) << "the modal stays until its button";
        EXPECT_EQ(app->Road().Match(), nullptr);

        Entry().RequestMatchStart(MatchMode::Challenge);
        EXPECT_EQ(Entry().Curtain(), nullptr) << "no start while the modal is open";
        Entry().RequestMatchStart(MatchMode::Versus);
        EXPECT_EQ(Entry().OnlineOperation(), nullptr);

        // Nothing is running by now, so the cancel only closes the modal and lifts the lock. The
        // next mode, and the challenge after the loop, would otherwise be ignored.
        Entry().CancelOnlineOperation(true);
        EXPECT_FALSE(Entry().ConnectionOverlayOpen());
        EXPECT_FALSE(Entry().LobbyMatchNavigationLocked());
        EXPECT_EQ(app->Screens().CurrentScreenName(), "LobbyScreen");
    }
    Entry().RequestMatchStart(MatchMode::Challenge);
    Frames(30);
    ASSERT_NE(app->Road().Match(), nullptr) << "the challenge is played on the device";
    EXPECT_EQ(app->Road().ActiveMode(), MatchMode::Challenge);
}

// Without a server an accepted kind can be seen only by the modal it opens, and a refused one by
// nothing happening. Case counts: "summit" is accepted and "Summit" is not.
TEST_F(MatchEntryTest, JoinContestAcceptsOnlyTheLeagueKinds) {
    struct Case {
        std::string kind;
        bool accepted;
    };
    const Case cases[] = {{"summit", true}, {"mirror", true}, {"", true}, {"Summit", false}, {"ranked", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Entry().JoinContest(c.kind);
        EXPECT_EQ(Entry().ConnectionOverlayOpen(), c.accepted);
        // Also called when nothing was opened. A modal left from an accepted kind would block the
        // next one and make it look refused.
        Entry().CancelOnlineOperation(true);
    }
}

TEST_F(MatchEntryTest, AnOnlineRosterKeepsAtMostFiveKnownHeroesInTeamOrder) {
    const auto& all = app->Definitions().allUnits;
    // The long team below uses six different known heroes, one more than a roster holds.
    ASSERT_GE(all.size(), 6u);
    std::vector<std::string> known;
    for (const auto& unit : all) known.push_back(unit->Id());
    Core::Online::OnlineMatchPlayer friendly;
    // Strangers are skipped without using up a place: 5, 0, 3, 1 and 2 fill the five places in the
    // team's order, and 4 is the known hero that no longer fits.
    friendly.TeamUnitIds = {known[5], "no-such-hero", known[0], "", known[3], known[1], known[2], known[4]};
    Core::Online::OnlineMatchPlayer empty;
    Core::Online::OnlineMatchPlayer strangers;
    strangers.TeamUnitIds = {"ghost", "phantom"};
    struct Case {
        const char* name;
        const Core::Online::OnlineMatchPlayer* player;
        std::vector<std::string> ids;
    };
    const Case cases[] = {
        {"no player", nullptr, {}},
        {"no team", &empty, {}},
        {"only unknown heroes", &strangers, {}},
        {"a long team with strangers", &friendly, {known[5], known[0], known[3], known[1], known[2]}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> ids;
        for (const auto& unit : Entry().ResolveOnlineRoster(c.player)) ids.push_back(unit->Id());
        EXPECT_EQ(ids, c.ids);
    }
}

// The draft lives in the entry and not in its screen: showing the screen again keeps it, and only
// a restart replaces it.
TEST_F(MatchEntryTest, TheDraftPracticeStartsOnlyOnceFiveHeroesAreDrafted) {
    Entry().ShowDraftTraining(false);
    EXPECT_EQ(app->Screens().CurrentScreenName(), MatchEntry::DraftScreenName);
    const Core::Match::DraftTrainingSession* draft = Entry().DraftTraining();
    ASSERT_NE(draft, nullptr);
    EXPECT_NE(app->Screens().Screen()->FindDescendant("Back", false), nullptr);

    Entry().StartDraftTraining();
    EXPECT_FALSE(Entry().ConnectionOverlayOpen()) << "an unfinished draft starts nothing";
    EXPECT_FALSE(Entry().DraftTrainingRequested());

    for (int round = 0; round < 5; ++round) {
        // Checked before each of the five picks, so the draft may not count as complete after
        // four.
        ASSERT_FALSE(Entry().DraftTraining()->IsComplete());
        // A copy, since the click changes the offers and the name is still needed for the checks
        // after it.
        const std::string pick = Entry().DraftTraining()->Offers().front();
        Node* choose = app->Screens().Screen()->FindDescendant("DraftChoose_" + pick, false);
        ASSERT_NE(choose, nullptr) << pick;
        choose->GetComponent<Platform::Canvas::Button>()->OnClick().Raise();
        EXPECT_EQ(Entry().DraftTraining()->Selected().back(), pick);
        EXPECT_EQ(app->Screens().CurrentScreenName(), MatchEntry::DraftScreenName) << "the screen is built again";
    }
    EXPECT_TRUE(Entry().DraftTraining()->IsComplete());
    const int32_t seed = Entry().DraftTraining()->Seed();
    Entry().ShowDraftTraining(false);
    EXPECT_EQ(Entry().DraftTraining()->Seed(), seed) << "the same draft is shown again";
    Entry().StartDraftTraining();
    // The request is only noted here. With no server to answer, it stays open and can be seen
    // beside the modal.
    EXPECT_TRUE(Entry().DraftTrainingRequested()) << "the next versus request is a draft run";
    EXPECT_TRUE(Entry().ConnectionOverlayOpen());
    Entry().CancelOnlineOperation(true);

    Entry().ShowDraftTraining(true);
    EXPECT_TRUE(Entry().DraftTraining()->Selected().empty()) << "a restart drafts anew";
}

} // namespace
} // namespace Pelloran::Shell
