// The per-frame routine's order and its battle time, with a fake authority and a fake host.
#include "shell/host/frame_loop.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Pelloran::Shell {
namespace {

// Drives FrameLoop::Run with hand-written fakes and checks which host hooks it reaches, in what
// order, and how much battle time it passes to the authority. The fixture puts the fake authority
// and match into state.battle, and the host writes the name of a called hook into one shared list.
// A test changes a few fake fields, runs one or two frames and compares the list or the ticks. The
// frame time is fixed at 0.05 s, so the expected ticks follow from it and the speed factors. State
// and recorded calls carry over between two runs of the same test.
class FakeAuthority final : public Core::Match::IBattleAuthority {
public:
    const std::string& LocalPlayerId() const override { return id; }
    bool Submit(Core::Records::MatchCommand*) override { return true; }
    void Tick(float elapsed) override { ticks.push_back(elapsed); }
    Core::Records::MatchSnapshot GetSnapshot() override { return {}; }
    std::string id = "p";
    std::vector<float> ticks;
};

// Team() is null even in the co-op test, where acceleration and break come from the host's two
// flags. Only the outcome can be changed.
class FakeMatch final : public Core::Match::IRunningMatch {
public:
    float ElapsedSeconds() const override { return 0; }
    int32_t RoundIndex() const override { return 0; }
    Core::Records::MatchOutcome Outcome() const override { return outcome; }
    bool OverclockSelectionPending() const override { return false; }
    const Core::Match::CoopTeam* Team() const override { return nullptr; }
    Core::Records::MatchOutcome outcome = Core::Records::MatchOutcome::Playing;
};

// Hooks whose order matters add a word to calls. AdvancePvpArena leaves no trace and
// SetProjectileTimeScale keeps just its last value, so exact list comparisons say nothing about
// either.
class RecordingHost final : public IFrameLoopHost {
public:
    void PumpAlbum() override { calls.push_back("album"); }
    void TickCadence(bool) override { calls.push_back("cadence"); }
    bool RollSeasons() override {
        // Recorded before the answer is given, so the season check shows up in the list on frames
        // without a new season too.
        calls.push_back("seasons");
        return seasonChanged;
    }
    std::string CurrentScreenName() const override { return screen; }
    void ShowTrophyRoad() override { calls.push_back("trophy-road"); }
    void ShowLobby() override { calls.push_back("lobby"); }
    void RefreshBattlePass() override { calls.push_back("pass"); }
    double UnscaledTime() const override { return 100; }
    float UnscaledDeltaTime() const override { return 0.05f; }
    bool OnlineFlowRunning() const override { return false; }
    void ConnectContestAfterLogin() override { calls.push_back("probe"); }
    bool StepServerOrderedMatch() override { return false; }
    void UpdateOverclockOpeningPresentation() override { calls.push_back("overclock"); }
    bool ServerOrderedCanShowResult() const override { return true; }
    bool HasPvpArena() const override { return false; }
    bool PreviewOwnsArenaUpdate() const override { return false; }
    void AdvancePvpArena(float) override {}
    bool CoopAccelerated() const override { return accelerated; }
    bool CoopBreakRunning() const override { return coopBreak; }
    void RefreshCoopHud() override { calls.push_back("coop-hud"); }
    void SetProjectileTimeScale(float scale) override { projectileScale = scale; }
    void AdvanceBattleViews(float) override { calls.push_back("views"); }
    bool UpgradeTargetsPending() const override { return pending; }
    void RefreshBattle() override {
        calls.push_back("refresh");
        // The name is already in the list when the callback runs, so a refresh that drops the
        // battle is still seen. The check is needed because calling an empty std::function throws.
        if (onRefresh) onRefresh();
    }
    void ShowMatchResult() override { calls.push_back("result"); }

    std::vector<std::string> calls;
    std::string screen = "BattleSandboxScreen";
    bool seasonChanged = false, accelerated = false, coopBreak = false, pending = false;
    // Starts at 0, so an expected 2 also proves that the loop set the scale.
    float projectileScale = 0;
    std::function<void()> onRefresh;
};

// state.battle holds plain pointers to the fixture's own authority and match. GoogleTest builds a
// new fixture for each test, so no battle or accumulator leaks into the next one.
class FrameLoopTest : public ::testing::Test {
protected:
    FrameLoopTest() {
        state.startupReady = true;
        state.battle.authority = &authority;
        state.battle.match = &match;
    }
    void Run() { FrameLoop::Run(state, clock, host); }

    HostState state;
    LaunchClock clock;
    FakeAuthority authority;
    FakeMatch match;
    RecordingHost host;
};

TEST_F(FrameLoopTest, NothingRunsBeforeTheStartUpIsReady) {
    state.startupReady = false;
    Run();
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(authority.ticks.empty());
}

TEST_F(FrameLoopTest, ASoloFrameRunsInItsFixedOrderAndRefreshesTheBoardOnItsCadence) {
    state.battle.battleTimeScale = 2;
    Run();
    // No refresh yet: this frame adds 0.05 * 2 = 0.1 s, which is below the cadence.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"album", "cadence", "seasons", "overclock", "views"}));
    ASSERT_EQ(authority.ticks.size(), 1u);
    EXPECT_FLOAT_EQ(authority.ticks[0], 0.1f) << "x2 speed doubles the frame time";
    EXPECT_FLOAT_EQ(host.projectileScale, 2);
    host.calls.clear();
    Run(); // 0.2 s of battle time: past the 0.15 s cadence
    EXPECT_EQ(host.calls.back(), "refresh");
    // The accumulator goes back to zero; the 0.05 s beyond the cadence is not kept for the next
    // refresh.
    EXPECT_FLOAT_EQ(state.battle.combatUiAccumulator, 0);
}

TEST_F(FrameLoopTest, APendingUpgradeRefreshesTheBoardAtOnce) {
    host.pending = true;
    // One frame at normal speed adds only 0.05 s, so a refresh here can come only from the pending
    // upgrade.
    Run();
    EXPECT_EQ(host.calls.back(), "refresh");
}

TEST_F(FrameLoopTest, AnAcceleratedCoopTeamDoublesTheTimeAgainAndABreakOnlyRefreshesItsHud) {
    host.accelerated = true;
    host.coopBreak = true;
    Run();
    ASSERT_EQ(authority.ticks.size(), 1u);
    // Acceleration alone gives 0.05 * 2 = 0.1 s, and the authority is still ticked once while the
    // break runs.
    EXPECT_FLOAT_EQ(authority.ticks[0], 0.1f);
    EXPECT_FLOAT_EQ(host.projectileScale, 2);
    EXPECT_EQ(host.calls.back(), "coop-hud");
}

TEST_F(FrameLoopTest, ARefreshThatLeavesTheBattleShowsNoResult) {
    host.pending = true;
    // A refresh may open another screen, which drops the battle under the routine.
    host.onRefresh = [this] { state.battle.Drop(); };
    Run();
    // The refresh must be the last hook reached, since the battle it was called for is gone when
    // it returns.
    EXPECT_EQ(host.calls.back(), "refresh");
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "result"), 0);
}

TEST_F(FrameLoopTest, AnOutcomeShowsTheResultWithoutAnotherTick) {
    match.outcome = Core::Records::MatchOutcome::Victory;
    Run();
    EXPECT_TRUE(authority.ticks.empty());
    EXPECT_EQ(host.calls.back(), "result");
}

TEST_F(FrameLoopTest, APausedAppOrADroppedBattleIsNotDriven) {
    clock.Pause(1, {});
    Run();
    EXPECT_TRUE(authority.ticks.empty());
    // Resumed before the battle is dropped, so the second empty result is owed to the missing
    // battle and not to the pause.
    clock.Resume(2);
    state.battle.Drop();
    Run();
    EXPECT_TRUE(authority.ticks.empty());
}

TEST_F(FrameLoopTest, ANewSeasonReopensTheLobbyOnTheLobbyScreen) {
    state.battle.Drop();
    host.seasonChanged = true;
    host.screen = "LobbyScreen";
    Run();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"album", "cadence", "seasons", "pass", "lobby"}));
}

TEST_F(FrameLoopTest, ANewSeasonAsksThePassFirstAndRebuildsOnlyTheTrophyRoadOrTheLobby) {
    // Without a battle the list ends after the season work, so the cases can compare it whole.
    state.battle.Drop();
    struct Case {
        const char* screen;
        bool changed;
        std::vector<std::string> calls;
    };
    // The last case is on the trophy road with no new season: being on that screen is not enough
    // to rebuild it.
    const Case cases[] = {
        {"BattlePassScreen", true, {"album", "cadence", "seasons", "pass"}},
        {"TrophyRoadScreen", true, {"album", "cadence", "seasons", "pass", "trophy-road"}},
        {"StoreScreen", true, {"album", "cadence", "seasons", "pass"}},
        {"TrophyRoadScreen", false, {"album", "cadence", "seasons"}},
    };
    for (const Case& c : cases) {
        host.calls.clear();
        host.seasonChanged = c.changed;
        host.screen = c.screen;
        Run();
        EXPECT_EQ(host.calls, c.calls) << c.screen << (c.changed ? " after a new season" : " in the same season");
    }
}

TEST_F(FrameLoopTest, ThePostLoginProbeRunsOnceOnTheLobby) {
    state.battle.Drop();
    state.checkHostedMatchAfterLogin = true;
    host.screen = "LobbyScreen";
    Run();
    // The first run clears the flag, so this one finds nothing left to ask although the screen is
    // the same.
    Run();
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "probe"), 1);
    EXPECT_FALSE(state.checkHostedMatchAfterLogin);
}

} // namespace
} // namespace Pelloran::Shell
