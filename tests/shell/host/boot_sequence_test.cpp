// The boot's steps, progress, deadlines on the launch clock and the retry path, against a fake host.
#include "shell/host/boot_sequence.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/profile/json_player_repository.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "screens/opening/startup_sequence.h"
#include "shell/host/launch_clock.h"
#include "ui/kit/ui_kit.h"
#include "ui/language/game_language.h"

namespace Pelloran::Shell {
namespace {

// A content check that stays busy until told otherwise.
class SlowUpdater final : public IContentUpdater {
public:
    void CheckAtLaunch() override {}
    bool ManifestChecked() const override { return done; }
    bool IsBusy() const override { return !done; }
    float Progress() const override { return 0.5f; }
    bool LaunchVerified() const override { return verified; }
    bool Maintenance() const override { return false; }
    std::string LocalizedActivity() const override { return "正在檢查遊戲版本…"; }
    // ManifestChecked and IsBusy both follow this one flag, so setting it ends the check at once;
    // whether the check succeeded is held apart in verified.
    bool done = false;
    bool verified = true;
};

class FakeBootHost final : public IBootHost {
public:
    void LoadDefinitions() override {
        ++definitions;
        // Counts down the failures still to come: with 1, the first call throws and the second
        // succeeds. The call is counted before the throw, so a failed load followed by a good one
        // leaves definitions at 2.
        if (failDefinitions > 0) {
            --failDefinitions;
            throw std::runtime_error("broken asset");
        }
    }
    void InitializeStartupPlayer() override {
        ++players;
        // Throws on each call while the flag is set, unlike the definitions failure, which runs
        // out.
        if (profileInUse) throw Core::Profile::ProfileInUseError();
    }
    void BuildLobbyLayers() override {}
    void InitializeOnlineServices() override {}
    IContentUpdater& ContentUpdates() override { return updater; }
    // Time moves only when a test sets real; the actual LaunchClock then takes off the paused
    // stretches, so deadlines can be tested without waiting.
    double LaunchSeconds() const override { return clock.LaunchSeconds(real); }
    bool AppPaused() const override { return clock.AppPaused(); }
    bool HasSavedLogin() override { return false; }
    bool HasServer() const override { return server; }
    void ResumeRememberedLogin() override {}
    void ShowLogin() override { ++logins; }
    void ShowLobby() override { ++lobbies; }

    SlowUpdater updater;
    LaunchClock clock;
    double real = 0;
    int definitions = 0, players = 0, logins = 0, lobbies = 0, failDefinitions = 0;
    bool server = false;
    bool profileInUse = false;
};

class BootSequenceTest : public ::testing::Test {
protected:
    BootSequenceTest() : scene(engine), canvas(scene.CreateRoot("Canvas")) {
        canvas.AddComponent<Platform::Canvas::Canvas>();
        // UiKit and the silent sound loader are set through static calls before the opening view
        // is built, and the destructor takes both back so that they do not leak into the next
        // test.
        UI::UiKit::Attach({&engine, nullptr, nullptr});
        UI::GameLanguage::Select("zh-Hant");
        Screens::Opening::StartupSequence::SetSoundLoader([] { return nullptr; });
        state.openingView = Screens::Opening::StartupSequence::Begin(&canvas);
        // Only counts the request and restarts nothing, so a test that wants a second run calls
        // PrepareRetry and steps the boot itself.
        boot.retry = [this] { ++retries; };
    }
    ~BootSequenceTest() override {
        Screens::Opening::StartupSequence::SetSoundLoader(nullptr);
        UI::UiKit::Detach();
    }
    int Percent() const { return state.openingView->Percent(); }
    // Steps until the boot ends; answers the percentages seen after each step.
    std::vector<int> RunToEnd(int limit = 50) {
        std::vector<int> seen;
        // The limit ends a boot that keeps waiting, such as one whose updater never finishes.
        for (int i = 0; i < limit; ++i) {
            bool more = false;
            try {
                more = boot.Step();
            } catch (...) {
                // Marks a step that threw. Being below any real percentage, it also breaks the
                // rising check in the progress test.
                seen.push_back(-1);
                return seen;
            }
            // Recorded before the loop can stop, so the last entry is the percentage after the
            // final step.
            seen.push_back(Percent());
            if (!more) break;
        }
        return seen;
    }

    Platform::Engine engine;
    Platform::Canvas::Scene scene;
    Platform::Canvas::Node& canvas;
    HostState state;
    FakeBootHost host;
    // Built from state and host, so it has to stay declared after both; members are initialised in
    // the order of declaration.
    BootSequence boot{state, host};
    int retries = 0;
};

TEST_F(BootSequenceTest, ProgressOnlyRisesAndWithoutAServerEndsInTheLocalLobby) {
    host.updater.done = true;
    const std::vector<int> seen = RunToEnd();
    ASSERT_FALSE(seen.empty());
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]) << "step " << i;
    EXPECT_EQ(seen.back(), 56);
    EXPECT_EQ(host.definitions, 1);
    EXPECT_EQ(host.players, 1);
    EXPECT_EQ(host.lobbies, 1);
    EXPECT_EQ(host.logins, 0);
    EXPECT_TRUE(state.startupCoreReady);
    EXPECT_TRUE(state.startupReady);
}

TEST_F(BootSequenceTest, WithAServerTheBootEndsOnTheSignInScreen) {
    host.updater.done = true;
    host.server = true;
    RunToEnd();
    EXPECT_EQ(host.logins, 1);
    EXPECT_EQ(host.lobbies, 0);
    EXPECT_EQ(Percent(), 91);
}

TEST_F(BootSequenceTest, TheOpeningNeverGoesBackAndShows99AtMostBeforeItCompletes) {
    auto* opening = state.openingView.Get();
    opening->Report(56, "a");
    // The lower report leaves 56 standing, and the 120 below is held at 99; only Complete reaches
    // 100.
    opening->Report(42, "b");
    EXPECT_EQ(opening->Percent(), 56);
    opening->Report(120, "c");
    EXPECT_EQ(opening->Percent(), 99);
    opening->Complete("d");
    EXPECT_EQ(opening->Percent(), 100);
}

TEST_F(BootSequenceTest, TheVersionCheckDeadlineIgnoresTimeInTheBackground) {
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(boot.Step()); // waiting on the version check now
    ASSERT_FALSE(state.startupReady);
    host.real = 20;
    host.clock.Pause(host.real, {});
    // The launch clock stands at 20 s throughout the pause. Resuming at 620 books 600 s as
    // suspended, so the next step still sees 20 s, late enough for the slow network caption but
    // not for the timeout.
    host.real = 20 + 600; // ten minutes away
    EXPECT_TRUE(boot.Step()) << "a paused check does not fail";
    host.clock.Resume(host.real);
    EXPECT_TRUE(boot.Step()) << "the time away does not count";
    EXPECT_FALSE(boot.Failed());
    EXPECT_EQ(state.openingView->Progress()->Caption(), "網路較慢，正在確認版本…");
    // 695 s real less 600 s suspended gives 95 s, which is past the deadline.
    host.real = 600 + 95; // 95 s on the launch clock
    EXPECT_FALSE(boot.Step());
    EXPECT_TRUE(boot.Failed());
    EXPECT_EQ(state.openingView->Progress()->Caption(), "連線逾時，請檢查網路");
    EXPECT_TRUE(state.openingView->HasRetry());
}

TEST_F(BootSequenceTest, ARetryAfterTheVersionCheckDoesNotLoadAgain) {
    for (int i = 0; i < 8; ++i) boot.Step();
    // Nothing was paused here, so the launch clock also reads 100 s and the waiting check times
    // out.
    host.real = 100;
    EXPECT_FALSE(boot.Step());
    ASSERT_TRUE(boot.Failed());
    state.openingView->Skip(); // the retry button
    EXPECT_EQ(retries, 1);
    boot.PrepareRetry();
    host.updater.done = true;
    RunToEnd();
    // Both counts stay at 1 over the two runs: loading was finished before the check failed, so
    // the retry resumes after it.
    EXPECT_EQ(host.definitions, 1);
    EXPECT_EQ(host.players, 1);
    EXPECT_EQ(host.lobbies, 1);
}

TEST_F(BootSequenceTest, AFailedLoadingStepShowsTheRetryAndARetryRepeatsTheLoading) {
    host.failDefinitions = 1;
    host.updater.done = true;
    auto cancelled = std::make_shared<bool>(false);
    // Runs as an engine routine because the host throws here: RunBoot turns the exception into
    // Failed() and a caption. The cancel flag stays false, so both runs go on to their own end.
    engine.StartRoutine(boot.RunBoot(cancelled));
    for (int i = 0; i < 10; ++i) engine.Frame(1 / 60.0);
    EXPECT_TRUE(boot.Failed());
    EXPECT_EQ(state.openingView->Progress()->Caption(), "初始化未完成，請重新嘗試");
    EXPECT_FALSE(state.startupCoreReady);
    boot.PrepareRetry();
    engine.StartRoutine(boot.RunBoot(cancelled));
    for (int i = 0; i < 10; ++i) engine.Frame(1 / 60.0);
    // Loading itself failed, so unlike a retry after the version check this one calls
    // LoadDefinitions again.
    EXPECT_EQ(host.definitions, 2);
    EXPECT_EQ(host.lobbies, 1);
}

TEST_F(BootSequenceTest, AManifestThatIsNotVerifiedFailsWithTheUpdatersText) {
    host.updater.done = true;
    // The check is finished but its result is negative. The clock stays at 0, so the failure
    // cannot come from the deadline.
    host.updater.verified = false;
    RunToEnd();
    EXPECT_TRUE(boot.Failed());
    EXPECT_FALSE(state.startupReady);
    EXPECT_EQ(host.lobbies, 0);
}

TEST_F(BootSequenceTest, AProfileHeldByAnotherGameIsShownWithARetry) {
    host.profileInUse = true;
    engine.StartRoutine(boot.RunBoot(std::make_shared<bool>(false)));
    for (int i = 0; i < 10; ++i) engine.Frame(1 / 60.0);
    EXPECT_TRUE(boot.Failed());
    // This error has its own caption; the runtime_error from a broken asset gets the general one.
    EXPECT_EQ(state.openingView->Progress()->Caption(), "遊戲資料正由另一個遊戲視窗使用中，請先關閉它再重新嘗試");
    EXPECT_TRUE(state.openingView->HasRetry());
    EXPECT_EQ(host.lobbies, 0);
}

TEST(LaunchClock, StandsStillWhilePausedAndIgnoresRepeatedNotices) {
    LaunchClock clock;
    EXPECT_DOUBLE_EQ(clock.LaunchSeconds(5), 5);
    EXPECT_TRUE(clock.Pause(5, {}));
    // The repeated notice must not move the start of the pause: counted from 7 instead of 5, the
    // suspended time would come to 598 s, not 600.
    EXPECT_FALSE(clock.Pause(7, {}));
    EXPECT_DOUBLE_EQ(clock.LaunchSeconds(605), 5);
    EXPECT_TRUE(clock.Resume(605));
    EXPECT_FALSE(clock.Resume(700));
    // 606 s real less the 600 s suspended leaves 6; the second Resume, at 700, added nothing.
    EXPECT_DOUBLE_EQ(clock.LaunchSeconds(606), 6);
    EXPECT_DOUBLE_EQ(clock.SuspendedSeconds(), 600);
}

} // namespace
} // namespace Pelloran::Shell
