// The opening module choice of a battle as the road polls it: which hero is dealt with which heading,
// when the intro plays, what a refused pick does, the opponent-waiting overlay, the authorities read
// from their snapshot alone, and the poll's cadence on unscaled time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/match/local_battle_authority.h"
#include "platform/canvas/text.h"
#include "screens/battle/hud/overclock_opening_selection_view.h"
#include "screens/battle/road/battle_road_controller.h"
#include "tests/screens/battle/road/road_fixture.h"

namespace Pelloran::Screens::Battle {
namespace {

using Core::Records::MatchCommand;
using Core::Records::MatchCommandType;
using Core::Records::MatchMode;
using Core::Records::MatchSnapshot;
using Core::Records::OverclockChoiceSnapshot;
using Platform::Canvas::Node;
using RoadTesting::RoadTest;

// A battle service that plays the match on the device but answers its own opening choices: neither a
// local nor a server-ordered authority, so the road reads the choice from its snapshot alone.
class ScriptedAuthority final : public Core::Match::IBattleAuthority {
public:
    // The match moves into the wrapped local authority, which goes on playing it; this class
    // replaces just the answers about the opening choice.
    ScriptedAuthority(const std::string& playerId, std::shared_ptr<Core::Match::MatchSession> match)
        : inner_(playerId, std::move(match)) {}

    const std::string& LocalPlayerId() const override { return inner_.LocalPlayerId(); }
    // The opening picks are answered here; every other command is played.
    bool Submit(MatchCommand* command) override {
        // A module pick never reaches the wrapped authority, so the session's own choice stays
        // open whatever a test scripts.
        if (command->Type != MatchCommandType::SelectOverclock) return inner_.Submit(command);
        // Stored before the answer is given, so a refused pick is counted in submitted as well.
        submitted.push_back(*command);
        return accept;
    }
    void Tick(float seconds) override {
        // Adds up the seconds the road hands over, which lets a test measure how far the battle
        // was stepped.
        ticked += seconds;
        inner_.Tick(seconds);
    }
    // The real snapshot is fetched and then overwritten in this local copy, so lanes and
    // descriptor come from the played match while the opening fields come from the script.
    MatchSnapshot GetSnapshot() override {
        MatchSnapshot snapshot = inner_.GetSnapshot();
        snapshot.OverclockSelectionPending = pending;
        snapshot.OverclockPreparationRemaining = preparation;
        snapshot.OverclockSelectionRemaining = remaining;
        // The local player's lane gets the scripted choices and every other lane an empty list,
        // replacing whatever the session offered there.
        for (auto& lane : snapshot.Lanes)
            lane.OverclockChoices = lane.PlayerId == LocalPlayerId() ? local : std::vector<OverclockChoiceSnapshot>{};
        return snapshot;
    }

    bool accept = true;
    bool pending = true;
    // Tick does not lower these two times, so they hold still until a test changes them.
    float preparation = 3.0f;
    float remaining = 6.0f;
    std::vector<OverclockChoiceSnapshot> local;
    std::vector<MatchCommand> submitted;
    float ticked = 0;

private:
    Core::Match::LocalBattleAuthority inner_;
};

// Fixture that puts a ScriptedAuthority under the road. A test changes the script through the
// shared pointer, lets a poll happen, and then looks at the overlay the road shows.
class OverclockOpeningPoll : public RoadTest {
protected:
    OverclockOpeningPoll() {
        // Installed before a match is built, because the road's battle gets its authority from
        // here. Each call replaces scripted, so a second StartScripted begins with default answers
        // and an empty submitted list.
        Host().localAuthority = [this](const std::string& playerId, std::shared_ptr<Core::Match::MatchSession> m) {
            scripted = std::make_shared<ScriptedAuthority>(playerId, std::move(m));
            return scripted;
        };
    }

    // An off-ladder battle whose lane offers the given heroes a choice each, past its entry presentation.
    void StartScripted(std::vector<std::string> heroes) {
        Road().BuildMatch(MatchMode::Endless);
        ASSERT_NE(scripted, nullptr);
        ASSERT_NE(Road().Battle(), nullptr);
        ASSERT_FALSE(Road().Battle()->OverclockChoices().empty());
        // Options are borrowed from the session's own first choice, so the module ids are ones the
        // game knows. Every scripted hero is offered this same list.
        options = Road().Battle()->OverclockChoices().front().Options;
        scripted->local.clear();
        for (auto& hero : heroes) {
            OverclockChoiceSnapshot choice;
            choice.UnitId = std::move(hero);
            choice.Options = options;
            scripted->local.push_back(std::move(choice));
        }
        // The choices are in place before the entry frames run, so tests can expect the first
        // hero's overlay as soon as this returns.
        PassEntry();
    }
    void PassEntry() {
        // Bounded at 300 frames, or 10 seconds, so an entry that never ends fails the assertion
        // instead of hanging. That failure leaves this helper alone; the calling test still
        // continues.
        for (int i = 0; i < 300 && Road().BattleEntryTransitionActive(); ++i) driver->Run(1.0f / 30.0f);
        ASSERT_FALSE(Road().BattleEntryTransitionActive());
    }
    // Frames until the cards can be picked.
    OverclockOpeningSelectionView& ReadyView() {
        // Waits at most 120 frames, or 4 seconds. The checks below are EXPECT because ASSERT needs
        // a function returning void.
        for (int i = 0; i < 120 && !(Road().OverclockOpening() && Road().OverclockOpening()->IsReady()); ++i)
            driver->Run(1.0f / 30.0f);
        EXPECT_NE(Road().OverclockOpening(), nullptr);
        EXPECT_TRUE(Road().OverclockOpening()->IsReady());
        return *Road().OverclockOpening();
    }
    // Gives a readable marker instead of dereferencing null, so a missing overlay or heading shows
    // up as text in the failure message.
    std::string Heading() const {
        OverclockOpeningSelectionView* view = Road().OverclockOpening();
        if (!view) return "(none)";
        Node* hero = view->GetNode().FindDescendant("Hero", false);
        auto* text = hero ? hero->GetComponent<Platform::Canvas::Text>() : nullptr;
        return text ? text->GetText() : "(no heading)";
    }
    BattleRoadController& Road() const { return *driver->road; }
    // Asks for both the road's pointer and an active node on the canvas, so a pointer kept to a
    // hidden overlay does not count as shown.
    bool WaitingShown() const {
        Node* waiting = driver->FindOnCanvas("OverclockOpponentWaiting");
        return Road().OverclockWaiting() != nullptr && waiting != nullptr && waiting->ActiveInHierarchy();
    }
    // Past the poll's cadence, with the road's own frames.
    void NextPoll() { driver->Run(BattleRoadController::OverclockPollSeconds + 0.05f); }

    std::shared_ptr<ScriptedAuthority> scripted;
    std::vector<std::string> options;
};

// The position is zero-based and the count is the lane's total: (1, 3) gives "2/3", while a count
// of 0 or 1 gives the bare label.
TEST(OverclockHeroLabel, CountsOnlyWhenTheLaneHasSeveralChoices) {
    const std::tuple<size_t, size_t, const char*> cases[] = {
        {0, 0, "出戰隊伍"},      {0, 1, "出戰隊伍"},      {0, 3, "出戰隊伍  1/3"},
        {1, 3, "出戰隊伍  2/3"}, {1, 2, "出戰隊伍  2/2"},
    };
    for (const auto& [position, count, label] : cases)
        EXPECT_EQ(BattleRoadController::OverclockHeroLabel(position, count), label) << position << "/" << count;
}

TEST_F(OverclockOpeningPoll, ThreeChoicesAreDealtHeroByHero) {
    StartScripted({"hero-a", "hero-b", "hero-c"});
    ASSERT_NE(Road().OverclockOpening(), nullptr);
    EXPECT_EQ(Road().OverclockOpeningUnit(), "hero-a");
    EXPECT_EQ(Heading().rfind("出戰隊伍  1/3", 0), 0u) << Heading();
    // At most two cards are dealt: three options still give two cards, and a single option gives
    // one.
    EXPECT_EQ(Road().OverclockOpening()->Cards().size(), std::min<size_t>(2, options.size()));
    EXPECT_FALSE(WaitingShown());

    OverclockOpeningSelectionView& first = ReadyView();
    // The command is submitted within this call, as no frame runs before the checks on submitted.
    first.Select(0);
    ASSERT_EQ(scripted->submitted.size(), 1u);
    EXPECT_EQ(scripted->submitted[0].Type, MatchCommandType::SelectOverclock);
    EXPECT_EQ(scripted->submitted[0].UnitId, "hero-a");
    EXPECT_EQ(scripted->submitted[0].ModuleId, options[0]);
    // Accepted: the same overlay waits for the authority to record it.
    EXPECT_EQ(Road().OverclockOpening(), &first);
    EXPECT_TRUE(first.Selected());

    // Stands in for the authority recording the pick. A filled SelectedModuleId marks hero-a as
    // done, and the next poll moves on to hero-b; hero-a still counts towards the total, hence
    // "2/3".
    scripted->local[0].SelectedModuleId = options[0];
    NextPoll();
    ASSERT_NE(Road().OverclockOpening(), nullptr);
    EXPECT_EQ(Road().OverclockOpeningUnit(), "hero-b");
    EXPECT_EQ(Heading().rfind("出戰隊伍  2/3", 0), 0u) << Heading();
    EXPECT_FALSE(Road().OverclockOpening()->Selected());
}

TEST_F(OverclockOpeningPoll, RefusedPickClosesAndTheNextPollDealsItAgain) {
    StartScripted({"hero-a", "hero-b"});
    // Must be set before the pick, since the answer is returned during Select.
    scripted->accept = false;
    ReadyView().Select(1);
    ASSERT_EQ(scripted->submitted.size(), 1u);
    // The refusal closes the overlay at once, without waiting for a frame or a poll.
    EXPECT_EQ(Road().OverclockOpening(), nullptr);
    EXPECT_EQ(driver->FindOnCanvas("OverclockOpeningSelection"), nullptr);

    // Refreshing directly avoids waiting for the cadence. SelectedModuleId is still empty for
    // hero-a, so the same hero is dealt again.
    Road().RefreshOverclockOpeningPresentation();
    ASSERT_NE(Road().OverclockOpening(), nullptr);
    EXPECT_EQ(Road().OverclockOpeningUnit(), "hero-a");
    // The same match: the intro is not played again.
    EXPECT_GE(Road().OverclockOpening()->Age(), OverclockOpeningSelectionView::IntroSeconds);
}

TEST_F(OverclockOpeningPoll, IntroPlaysOncePerMatchWithEnoughPreparationLeft) {
    StartScripted({"hero-a"});
    ASSERT_NE(Road().OverclockOpening(), nullptr);
    // An age below IntroSeconds means the intro is still running; an overlay that skips it starts
    // at that age.
    EXPECT_LT(Road().OverclockOpening()->Age(), OverclockOpeningSelectionView::IntroSeconds);
    // A single choice is headed without a count.
    EXPECT_EQ(Heading().find('/'), std::string::npos) << Heading();

    Road().CloseOverclockOpening();
    Road().RefreshOverclockOpeningPresentation();
    ASSERT_NE(Road().OverclockOpening(), nullptr);
    // Exact equality holds because no frame runs between the refresh and this check, so the age
    // has not moved from its starting value.
    EXPECT_EQ(Road().OverclockOpening()->Age(), OverclockOpeningSelectionView::IntroSeconds);

    struct Case {
        float preparation;
        bool replayed;
    };
    // The first case sits on the boundary: preparation time equal to the intro's length is still
    // enough to play it, while 0.5 seconds is not.
    for (const Case c : {Case{OverclockOpeningSelectionView::IntroSeconds, true}, Case{0.5f, false}}) {
        StartScripted({"hero-a"});
        // Set after StartScripted, which creates a new authority with the default 3 seconds.
        scripted->preparation = c.preparation;
        Road().CloseOverclockOpening();
        // Forgets which match has had its intro. Otherwise the overlay shown during StartScripted
        // would already count, and the preparation time would not decide the result.
        Road().SetOverclockIntroMatch(std::nullopt);
        Road().RefreshOverclockOpeningPresentation();
        ASSERT_NE(Road().OverclockOpening(), nullptr);
        EXPECT_EQ(Road().OverclockOpening()->Age() < OverclockOpeningSelectionView::IntroSeconds, c.replayed)
            << c.preparation;
    }
}

TEST_F(OverclockOpeningPoll, NewMatchReplaysTheIntro) {
    StartScripted({"hero-a"});
    // Copied as a string, because the snapshot is a temporary and the next StartScripted replaces
    // the authority.
    const std::string first = scripted->GetSnapshot().Descriptor->MatchId;
    StartScripted({"hero-a"});
    // The replay depends on the match id, so the test means nothing unless the two ids differ.
    ASSERT_NE(scripted->GetSnapshot().Descriptor->MatchId, first);
    ASSERT_NE(Road().OverclockOpening(), nullptr);
    EXPECT_LT(Road().OverclockOpening()->Age(), OverclockOpeningSelectionView::IntroSeconds);
}

TEST_F(OverclockOpeningPoll, OpponentAloneChoosingShowsOnlyTheWaitingOverlay) {
    StartScripted({"hero-a"});
    ASSERT_NE(Road().OverclockOpening(), nullptr);
    // The local pick is recorded while pending stays true, which the road shows as waiting for the
    // opponent.
    scripted->local[0].SelectedModuleId = options[0];
    NextPoll();
    EXPECT_EQ(Road().OverclockOpening(), nullptr);
    EXPECT_EQ(driver->FindOnCanvas("OverclockOpeningSelection"), nullptr);
    EXPECT_TRUE(WaitingShown());
    // The pointer is kept to prove that a further poll reuses the overlay instead of building
    // another.
    Node* waiting = Road().OverclockWaiting();
    NextPoll();
    EXPECT_EQ(Road().OverclockWaiting(), waiting) << "one waiting overlay, kept";

    // The local player chooses again (a restored frame): the waiting overlay goes.
    scripted->local[0].SelectedModuleId.clear();
    NextPoll();
    EXPECT_NE(Road().OverclockOpening(), nullptr);
    EXPECT_FALSE(WaitingShown());
    EXPECT_EQ(driver->FindOnCanvas("OverclockOpponentWaiting"), nullptr);
}

TEST_F(OverclockOpeningPoll, SnapshotDecidesForAnAuthorityOfAnotherKind) {
    StartScripted({"hero-a"});
    ASSERT_NE(Road().OverclockOpening(), nullptr);
    // The device's own session may still wait for its choice; the snapshot says no choice is pending.
    scripted->pending = false;
    NextPoll();
    EXPECT_EQ(Road().OverclockOpening(), nullptr);
    EXPECT_FALSE(WaitingShown());
    // hero-a was never recorded as chosen, so a pending selection brings its overlay back.
    scripted->pending = true;
    NextPoll();
    EXPECT_NE(Road().OverclockOpening(), nullptr);
}

TEST_F(OverclockOpeningPoll, PollRunsEveryTenthOfASecondOfUnscaledTime) {
    StartScripted({"hero-a", "hero-b"});
    // Polls now, so that the times below are counted from a known point; the pick is recorded
    // after it and needs a later poll to be seen.
    Road().RefreshOverclockOpeningPresentation();
    scripted->local[0].SelectedModuleId = options[0];
    // Engine frames only: time passes without the road's frame loop.
    engine.Frame(0.06f);
    // Only 0.06 seconds have passed, so this call does not poll and hero-a stays although its pick
    // is recorded.
    Road().UpdateOverclockOpeningPresentation();
    EXPECT_EQ(Road().OverclockOpeningUnit(), "hero-a");
    engine.Frame(0.05f);
    // 0.06 + 0.05 = 0.11 seconds, past the tenth of a second, so this call polls and deals hero-b.
    Road().UpdateOverclockOpeningPresentation();
    EXPECT_EQ(Road().OverclockOpeningUnit(), "hero-b");
}

TEST_F(OverclockOpeningPoll, ALimitedFrameStepsTheBattleNoFurtherThanItsLimit) {
    StartScripted({"hero-a"});
    // A five-second hitch: the battle advances by the limit, not by the hitch.
    Road().LimitFrameStep(0.1f);
    // Cleared because the entry frames may already have ticked the battle.
    scripted->ticked = 0;
    engine.Frame(5.0f);
    Road().Frame(5.0f);
    EXPECT_FLOAT_EQ(scripted->ticked, 0.1f);
    engine.Frame(0.04f);
    Road().Frame(0.04f);
    // The second frame is under the limit and passes whole: 0.1 + 0.04 = 0.14. The time cut from
    // the hitch is not made up later.
    EXPECT_FLOAT_EQ(scripted->ticked, 0.14f);
}

TEST_F(OverclockOpeningPoll, LeavingOrEndingTheBattleClosesEverything) {
    StartScripted({"hero-a"});
    ASSERT_NE(Road().OverclockOpening(), nullptr);
    // First way out: leaving for the lobby while the choice is open.
    Host().ShowLobby();
    EXPECT_EQ(Road().OverclockOpening(), nullptr);
    EXPECT_EQ(driver->FindOnCanvas("OverclockOpeningSelection"), nullptr);

    StartScripted({"hero-a"});
    // Second way out: the match ends while the waiting overlay is up, so the local pick is
    // recorded first.
    scripted->local[0].SelectedModuleId = options[0];
    NextPoll();
    ASSERT_TRUE(WaitingShown());
    MatchCommand surrender;
    surrender.Type = MatchCommandType::Surrender;
    // A surrender is not a module pick, so ScriptedAuthority passes it to the wrapped authority
    // and the match really ends.
    ASSERT_TRUE(Road().Authority()->Submit(&surrender));
    // Allows up to 60 frames, or 2 seconds, for the road to record the reward, which is taken here
    // as the sign that it has handled the end.
    for (int i = 0; i < 60 && !Road().MatchRewardRecorded(); ++i) driver->Run(1.0f / 30.0f);
    ASSERT_TRUE(Road().MatchRewardRecorded());
    EXPECT_EQ(Road().OverclockWaiting(), nullptr);
    EXPECT_EQ(driver->FindOnCanvas("OverclockOpponentWaiting"), nullptr);
}

// A trial battle on the device's own authority: its single choice, picked, closes once recorded.
TEST_F(OverclockOpeningPoll, LocalAuthorityClosesOnceThePickIsRecorded) {
    Road().BuildMatch(MatchMode::Challenge);
    PassEntry();
    // Asks the battle session itself, not a scripted snapshot, whether a choice is open.
    ASSERT_TRUE(Road().Battle()->OverclockSelectionPending());
    ASSERT_NE(Road().OverclockOpening(), nullptr);
    EXPECT_EQ(Heading().find('/'), std::string::npos) << Heading();
    ReadyView().Select(0);
    // Both outcomes are valid here: the overlay may have closed already, or it may stay, marked as
    // selected, until a poll sees the recorded pick.
    EXPECT_TRUE(Road().OverclockOpening() == nullptr || Road().OverclockOpening()->Selected());
    // Runs at most 30 steps of 0.1 seconds and stops as soon as the overlay closes.
    for (int i = 0; i < 30 && Road().OverclockOpening(); ++i) driver->Run(0.1f);
    EXPECT_FALSE(Road().Battle()->OverclockSelectionPending());
    EXPECT_EQ(Road().OverclockOpening(), nullptr);
    EXPECT_FALSE(WaitingShown());
}

} // namespace
} // namespace Pelloran::Screens::Battle
