// The hosted-match recovery against a real game server with its faults: the recovery screen's attempts
// and their growing delays, the foreground check after the background, the disconnect notice, the
// sync cover and a match that finished while the player was away. The hosted battle itself is a fake
// link, so that each state of the board and the channel can be set.
#include "shell/host/hosted_match_recovery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "core/online/backend_connection_settings.h"
#include "platform/base/guid.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "screens/battle/hud/battle_link_card.h"
#include "shell/host/pelloran_app.h"
#include "tests/support/app_boot.h"
#include "tests/support/game_server.h"
#include "ui/language/game_language.h"

namespace Pelloran::Shell {
namespace {

namespace Ui = Platform::Canvas;
using Core::Records::MatchMode;
using Core::Records::MatchOutcome;

// A hosted battle whose board and channel the test sets.
class FakeLink final : public IHostedBattleLink {
public:
    bool Hosted() const override { return hosted; }
    bool CanShowResult() const override { return canShowResult; }
    bool Restoring() const override { return restoring; }
    bool InputHeld() const override { return inputHeld; }
    void SetInputHeld(bool held) override { inputHeld = held; }
    // Each catch applies what is queued.
    void Catch() override {
        // Counted so that a test can tell how often the recovery asked for the queued frames to be
        // applied.
        ++catches;
        queued = false;
        // One catch also ends a restore, so the recovery finds nothing left to wait for when it
        // asks again.
        restoring = false;
    }
    bool HasChannel() const override { return channel; }
    bool ChannelConnected() const override { return connected; }
    bool HasQueuedFrames() const override { return queued; }
    bool CanCatchUpInPlace() const override {
        // The question is const in the interface, hence the mutable counter; a test uses it to
        // count the recovery's looks at the channel.
        ++catchUpQuestions;
        return catchUp;
    }
    bool HasRecentBattleFrame() const override { return recentFrame; }
    double MonotonicSeconds() const override { return now; }

    // The defaults describe a healthy battle: hosted, connected, recently heard and with nothing
    // queued. A test changes just the flags its case is about, and assigning a fresh FakeLink
    // brings them all back.
    bool hosted = true, canShowResult = false, restoring = false, inputHeld = false, channel = true, connected = true,
         queued = false, catchUp = true, recentFrame = true;
    // This clock moves only when a test sets it, which lets a test stand just before or just after
    // the end of the grace time.
    double now = 0;
    int catches = 0;
    mutable int catchUpQuestions = 0;
};

class HostedMatchRecoveryTest : public Testing::AppBootTest {
protected:
    void SetUp() override {
        // The expected texts below are written out in the source language, so it is chosen before
        // the app is booted.
        UI::GameLanguage::Select(UI::GameLanguage::SourceCode);
        auto settings = std::make_shared<Core::Online::BackendConnectionSettings>();
        settings->Configure(Core::Online::BackendConnectionMode::LocalServer, server.HttpBase(), server.WebSocketBase(),
                            6.0, false);
        Boot({.FolderPrefix = "pelloran-hosted-recovery", .SettleFrames = 5, .Connection = settings});
        auto fake = std::make_unique<FakeLink>();
        // The recovery takes ownership in the next statement. This pointer is valid only while it
        // keeps that link, so a test that calls UseLink again must not go on using it.
        link = fake.get();
        Recovery().UseLink(std::move(fake));
    }
    void TearDown() override {
        AppBootTest::TearDown();
        UI::GameLanguage::Select(UI::GameLanguage::SourceCode);
    }

    HostedMatchRecovery& Recovery() { return app->Recovery(); }

    // A new game account registered on the server and its session held by the host, as a sign-in
    // leaves it. Answers the session's token.
    std::string SignInOnServer() {
        // The counter gives pilot1, pilot2 and so on, so a test can sign in several times on one
        // server without registering the same name twice.
        const std::string account = "pilot" + std::to_string(++accounts);
        const std::string email = account + "@example.com";
        EXPECT_EQ(server
                      .Call("POST", "/auth/game-account/send-code",
                            nlohmann::json{{"AccountName", account}, {"Email", email}}.dump())
                      .Status,
                  200);
        const auto reply = server.Call("POST", "/auth/game-account/register",
                                       nlohmann::json{{"AccountName", account},
                                                      {"Password", "password123"},
                                                      {"Email", email},
                                                      {"VerificationCode", server.MailedCode(email)}}
                                           .dump());
        const nlohmann::json session = reply.Json()["Session"];
        // Kept for the checks that a resumed session still belongs to the same player.
        player = session["PlayerId"].get<std::string>();
        const std::string token = session["AccessToken"].get<std::string>();
        const auto restored =
            app->Online()->RemoteSession().RestoreValidatedSession({player, token, account, "game-account"});
        EXPECT_TRUE(restored.Success);
        app->Online()->AdoptRemoteSession(*restored.Snapshot);
        return token;
    }

    // One frame of the given length; the network answers on its own thread meanwhile.
    void Step(double seconds = 0.05) {
        engine.Frame(seconds);
        scene->UpdateCanvas();
        // The pause gives the network thread a chance to run; without it the frames could race
        // ahead of the server's answers.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Frames until the condition holds: the server's answers come meanwhile.
    ::testing::AssertionResult StepUntil(const std::function<bool()>& done, double step = 0.05) {
        return FramesUntil(done, {.Step = step});
    }

    // Answers an empty text while there is no card or no status line, so it can be polled from the
    // first frame on.
    std::string Status() {
        Screens::Battle::BattleLinkCard* card = Recovery().RecoveryCard();
        return card && card->Status() ? card->Status()->GetText() : std::string();
    }
    bool ActionShown(std::string_view name) {
        Screens::Battle::BattleLinkCard* card = Recovery().RecoveryCard();
        // "Retry" picks the retry button and any other name the leave button; the tests call that
        // one "Login".
        Ui::Node* node = !card ? nullptr : name == "Retry" ? card->Retry() : card->Leave();
        return node && node->ActiveInHierarchy();
    }
    // Walks the whole canvas with its own stack and counts the nodes of that name that are active
    // in the hierarchy. A hidden cover is therefore not counted, and one put up twice shows as 2.
    int Count(std::string_view name) {
        int count = 0;
        std::vector<Ui::Node*> pending{app->Canvas()};
        while (!pending.empty()) {
            Ui::Node* node = pending.back();
            pending.pop_back();
            if (node->Name() == name && node->ActiveInHierarchy()) ++count;
            for (size_t i = 0; i < node->ChildCount(); ++i) pending.push_back(&node->Child(i));
        }
        return count;
    }
    // The attempt is the one still to come: Countdown(1, 2) is the line shown after the first
    // failure, one second before the second attempt.
    static std::string Countdown(int seconds, int attempt) {
        return "連線暫時中斷\n" + std::to_string(seconds) + " 秒後重試 · 第 " + std::to_string(attempt) + " 次";
    }
    static std::string Resuming(int attempt) { return "正在恢復戰局 · 第 " + std::to_string(attempt) + " 次"; }

    Testing::GameServer server;
    FakeLink* link = nullptr;
    std::string player;
    int accounts = 0;
};

TEST_F(HostedMatchRecoveryTest, TheServerGoneMidMatchRetriesAtOnceThenAfterOneTwoFourAndEightSeconds) {
    // Without a server session the recovery would end at the disconnect notice and make no
    // attempt.
    SignInOnServer();
    // Each failed answer is a moment late, so every attempt's own line is on screen for a frame or
    // more however quickly a loaded machine lets the answer in.
    server.InjectFault({{"Method", "POST"},
                        {"PathPrefix", "/auth/game-account/resume"},
                        {"Status", 503},
                        {"DelayMilliseconds", 150},
                        {"Times", 1000}});
    Recovery().RecoverHostedMatch();
    ASSERT_TRUE(Recovery().RecoveringHostedMatch());
    EXPECT_EQ(Recovery().RecoveryRoute(), "Vexmoor");
    ASSERT_NE(Recovery().BattleRestoreOverlay(), nullptr);
    EXPECT_EQ(Recovery().BattleRestoreOverlay()->Name(), "BattleStateSync");
    // The covers differ in opacity: 0.95 for the recovery, 0.75 for a brief catch-up and 1.0 for a
    // full sync.
    EXPECT_FLOAT_EQ(Recovery().BattleRestoreOverlay()->GetComponent<Ui::Image>()->GetColor().a, 0.95f);
    EXPECT_TRUE(Recovery().RecoveryCard()->Painted());

    // Every change of the status line, with the engine's time it was seen at.
    struct Seen {
        std::string Text;
        double At = 0;
        bool Retry = false;
        bool Login = false;
    };
    std::vector<Seen> seen;
    // The sixth attempt's line ends the recording. Five failures come before it, with waits of 1 +
    // 2 + 4 + 8 + 8 = 23 seconds.
    const std::string last = Resuming(6);
    // 23 s of the game's clock in 0.05 s frames, with the server's failed answers between.
    ASSERT_TRUE(StepUntil([&] {
        const std::string now = Status();
        // A line is noted only when the text changes, together with the buttons shown in that same
        // frame, so each entry marks the moment its line began.
        if (seen.empty() || seen.back().Text != now)
            seen.push_back({now, engine.RealtimeSinceStartupAsDouble(), ActionShown("Retry"), ActionShown("Login")});
        return now == last;
    }));

    std::vector<std::string> expected{std::string(HostedMatchRecovery::HostedRecoveryMessage)};
    // The wait doubles after each failure and stays at 8 once it gets there.
    const int delays[] = {1, 2, 4, 8, 8};
    for (int attempt = 1; attempt <= 5; ++attempt) {
        // After the third failure this adds 4, 3, 2 and 1 seconds for attempt 4, then the line of
        // attempt 4 itself. With the opening message the list has 1 + 23 + 5 = 29 lines.
        for (int left = delays[attempt - 1]; left >= 1; --left) expected.push_back(Countdown(left, attempt + 1));
        expected.push_back(Resuming(attempt + 1));
    }
    std::vector<std::string> texts;
    for (const Seen& s : seen) texts.push_back(s.Text);
    // Asserted, because the timing below means nothing if the lines or their order are wrong.
    ASSERT_EQ(texts, expected);

    // Each countdown lasts its delay, a second per line; "回到登入" joins from the third attempt on.
    for (size_t i = 0; i + 1 < seen.size(); ++i) {
        // rfind from position 0 tests the beginning of the text; it passes over the opening
        // message and the lines of running attempts.
        if (seen[i].Text.rfind("連線暫時中斷", 0) != 0) continue;
        // A line's length is the distance to the next entry. The tolerance is a little over two
        // frames, since a change is noticed only at a frame.
        EXPECT_NEAR(seen[i + 1].At - seen[i].At, 1.0, 0.11) << seen[i].Text;
        EXPECT_TRUE(seen[i].Retry) << seen[i].Text;
        // The countdown to attempt 2 offers the retry alone; the later ones must show both
        // buttons.
        EXPECT_EQ(seen[i].Login, seen[i].Text.find("第 2 次") == std::string::npos) << seen[i].Text;
    }
}

TEST_F(HostedMatchRecoveryTest, EachRestartOnTheRecoveryScreenBeginsOneAttemptLaterUpToEightSeconds) {
    SignInOnServer();
    // Counted, not the flag: a rebuild that fails at once raises and drops it within one frame.
    int64_t rebuilds = Recovery().ConnectionRebuildsStarted();
    // No fault is set yet, so this first recovery resumes the session and reaches a rebuild. Each
    // restart below then counts as a failure of the rebuilt connection.
    Recovery().RecoverHostedMatch();
    ASSERT_TRUE(StepUntil([&] { return Recovery().ConnectionRebuildsStarted() > rebuilds; }));
    // A rebuilt connection that fails comes back to the recovery, which then starts later.
    const struct {
        int Failures;
        std::string FirstLine;
    } restarts[] = {
        {1, Countdown(1, 2)}, {2, Countdown(2, 3)}, {3, Countdown(4, 4)}, {4, Countdown(8, 5)}, {4, Countdown(8, 5)}};
    for (const auto& restart : restarts) {
        // Read anew for each restart, so that the growth waited for at the end belongs to this
        // one.
        rebuilds = Recovery().ConnectionRebuildsStarted();
        server.InjectFault(
            {{"Method", "POST"}, {"PathPrefix", "/auth/game-account/resume"}, {"Status", 503}, {"Times", 1000}});
        Recovery().RecoverHostedMatch();
        EXPECT_EQ(Recovery().RoomRecoveryFailures(), restart.Failures);
        // The opening message stands until the first attempt has failed; the line after it shows
        // where this restart began.
        ASSERT_TRUE(StepUntil([&] { return Status() != HostedMatchRecovery::HostedRecoveryMessage; }));
        EXPECT_EQ(Status(), restart.FirstLine);
        // With the faults gone the next attempt succeeds and leads to the rebuild that the
        // following restart interrupts.
        server.ClearFaults();
        // The rebuilt connection's search is held, so the next restart finds it still on the recovery
        // screen however soon a loaded machine would otherwise have answered it.
        server.InjectFault(
            {{"Method", "POST"}, {"PathPrefix", "/matchmaking"}, {"DelayMilliseconds", 5000}, {"Times", 1}});
        // A busy machine may stretch the real-time countdown and the resume call past the usual bound.
        ASSERT_TRUE(StepUntil([&] { return Recovery().ConnectionRebuildsStarted() > rebuilds; }));
    }
}

TEST_F(HostedMatchRecoveryTest, RetryNowEndsTheCountdownAndAResumedSessionRebuildsTheConnection) {
    const std::string old = SignInOnServer();
    // One failure is enough: it brings up the countdown, and the attempt started by the button
    // then gets a proper answer.
    server.InjectFault(
        {{"Method", "POST"}, {"PathPrefix", "/auth/game-account/resume"}, {"Status", 503}, {"Times", 1}});
    Recovery().RecoverHostedMatch();
    ASSERT_TRUE(StepUntil([&] { return Status() == Countdown(1, 2); }));
    ASSERT_TRUE(ActionShown("Retry"));
    EXPECT_FALSE(ActionShown("Login"));
    Recovery().RecoveryCard()->Retry()->GetComponent<Ui::Button>()->Press();
    const double pressed = engine.RealtimeSinceStartupAsDouble();
    // Shorter frames than usual, so that the time from the press to the change is measured more
    // finely.
    ASSERT_TRUE(StepUntil([&] { return Status() != Countdown(1, 2); }, 0.02));
    // The countdown had up to a second to run, so a change within 0.12 seconds comes from the
    // press and not from its end.
    EXPECT_LE(engine.RealtimeSinceStartupAsDouble() - pressed, 0.12);
    EXPECT_EQ(Status(), Resuming(2));

    ASSERT_TRUE(StepUntil([&] { return Recovery().ReplacingBattleConnection(); }));
    EXPECT_EQ(Status(), "連線已恢復，正在同步戰況…");
    // With the session resumed there is nothing to retry, so both buttons have gone while the
    // connection is rebuilt.
    EXPECT_FALSE(ActionShown("Retry"));
    EXPECT_FALSE(ActionShown("Login"));
    // The session goes on with the token the resume answered; the old one is retired.
    const auto current = app->Online()->RemoteSession().Current();
    ASSERT_TRUE(current.has_value());
    EXPECT_EQ(current->PlayerId, player);
    EXPECT_NE(current->AccessToken, old);
    // The remote session and the online stack each answer a current session, and both have to
    // carry the new token.
    EXPECT_EQ(app->Online()->Current().AccessToken, current->AccessToken);
    EXPECT_TRUE(app->SignIn().OwnsAuthenticatedToken(current->AccessToken));
    // Asked of the server itself: the old token no longer opens anything.
    EXPECT_EQ(server.Call("GET", "/auth/game-account/status", {}, old).Status, 401);
    // A new screen ends the rebuilt connection's hold.
    app->BeginScreen("LobbyScreen");
    EXPECT_FALSE(Recovery().ReplacingBattleConnection());
}

TEST_F(HostedMatchRecoveryTest, AnExpiredLoginLeavesTheRecoveryForTheSignInScreen) {
    const std::string token = SignInOnServer();
    // The logout goes straight to the server, so the host still holds a token the server refuses.
    // Unlike a 503, which is tried again, that refusal ends the recovery at the sign-in screen.
    ASSERT_EQ(server.Call("POST", "/auth/game-account/logout", "{}", token).Status, 200);
    Recovery().RecoverHostedMatch();
    ASSERT_TRUE(StepUntil([&] { return app->Screens().CurrentScreenName() == "LoginScreenHost"; }));
    EXPECT_EQ(app->SignIn().Feedback(), "登入已失效，請重新登入。");
    EXPECT_FALSE(app->SignIn().OwnsAuthenticatedToken(token));
    EXPECT_FALSE(Recovery().ReplacingBattleConnection());
}

TEST_F(HostedMatchRecoveryTest, WithoutAServerSessionALostMatchEndsAtOneDisconnectNotice) {
    app->BeginScreen("BattleSandboxScreen");
    // Two direct requests and one through the recovery must still leave a single notice.
    Recovery().ShowBattleDisconnectNotice();
    Recovery().ShowBattleDisconnectNotice();
    Recovery().RecoverHostedMatch();
    EXPECT_EQ(app->Screens().CurrentScreenName(), "BattleSandboxScreen");
    EXPECT_EQ(Count("BattleDisconnected"), 1);
    // With no server session there is nobody to ask, so no check is started.
    EXPECT_FALSE(app->State().checkingBattleDisconnect);
    Ui::Node* notice = Recovery().BattleDisconnectNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->Find("Title")->GetComponent<Ui::Text>()->GetText(), "與伺服器斷開連線");
    EXPECT_EQ(notice->Find("Hint")->GetComponent<Ui::Text>()->GetText(), "請重新登入以確認戰局狀態");
    notice->Find("Return")->GetComponent<Ui::Button>()->Press();
    EXPECT_EQ(app->Screens().CurrentScreenName(), "LoginScreenHost");
}

TEST_F(HostedMatchRecoveryTest, NoDisconnectCheckStartsOnTheReplacedSessionScreenOrWhileOneRuns) {
    SignInOnServer();
    app->BeginScreen("SessionReplaced");
    Recovery().ShowBattleDisconnectNotice();
    EXPECT_FALSE(app->State().checkingBattleDisconnect);

    app->BeginScreen("BattleSandboxScreen");
    // A silent board is what lets the answered check go on to the recovery; with recent frames it
    // would leave the battle playing.
    link->recentFrame = false;
    // The status call is held, so the check is still running when it is asked for again.
    server.InjectFault(
        {{"Method", "GET"}, {"PathPrefix", "/auth/game-account/status"}, {"DelayMilliseconds", 400}, {"Times", 1}});
    Recovery().ShowBattleDisconnectNotice();
    ASSERT_TRUE(app->State().checkingBattleDisconnect);
    EXPECT_EQ(Count("BattleStateSync"), 1);
    // The second request finds the check running and must not put another cover on top of the
    // first.
    Recovery().ShowBattleDisconnectNotice();
    EXPECT_EQ(Count("BattleStateSync"), 1);
    // An answered check goes on to the recovery.
    ASSERT_TRUE(StepUntil([&] { return Recovery().RecoveringHostedMatch(); }));
    EXPECT_FALSE(app->State().checkingBattleDisconnect);
}

TEST_F(HostedMatchRecoveryTest, AReturnFromTheBackgroundResumesInPlaceOrRecovers) {
    // One second away needs no question to the server; 40 seconds do, and its answer decides
    // between resuming in place and recovering.
    const struct {
        const char* Name;
        double AwaySeconds;
        bool SessionAlive;
        bool CheckAsked;
        bool Recovers;
    } cases[] = {
        {"quick return", 1, true, false, false},
        {"long return, session alive", 40, true, true, false},
        {"long return, session gone", 40, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case gets a new battle screen and a new account, so nothing from the case before,
        // such as a rebuilt screen or an ended session, carries over.
        app->BeginScreen("BattleSandboxScreen");
        const std::string token = SignInOnServer();
        if (!c.SessionAlive) {
            ASSERT_EQ(server.Call("POST", "/auth/game-account/logout", "{}", token).Status, 200);
        }
        *link = FakeLink{};
        // Stands for the frames that piled up while the player was away.
        link->queued = true;
        app->State().battle.catchingUp = false;
        // Both moments are handed in, so 40 seconds away take no real time.
        const auto away = Platform::Time::Now();
        app->TrackApplicationPause(true, away);
        // Input is held from the moment of leaving, before it is known how long the absence will
        // be.
        EXPECT_TRUE(link->inputHeld);
        app->TrackApplicationPause(false, away + std::chrono::milliseconds(static_cast<int>(c.AwaySeconds * 1000)));
        EXPECT_EQ(Recovery().ForegroundCheckRunning(), c.CheckAsked);
        EXPECT_EQ(Count("ForegroundReconnect"), c.CheckAsked ? 1 : 0);
        // Passes at once for the quick return, which started no check.
        ASSERT_TRUE(StepUntil([&] { return !Recovery().ForegroundCheckRunning(); }));
        EXPECT_EQ(Count("ForegroundReconnect"), 0);
        if (c.Recovers) {
            EXPECT_TRUE(Recovery().RecoveringHostedMatch());
            continue;
        }
        // The queued frames are applied under the brief cover, with input held until they are in.
        EXPECT_EQ(app->Screens().CurrentScreenName(), "BattleSandboxScreen");
        EXPECT_TRUE(app->State().battle.catchingUp);
        EXPECT_TRUE(link->inputHeld);
        ASSERT_NE(Recovery().BattleRestoreOverlay(), nullptr);
        EXPECT_FLOAT_EQ(Recovery().BattleRestoreOverlay()->GetComponent<Ui::Image>()->GetColor().a, 0.75f);
        // The brief cover keeps its card unpainted, unlike the recovery's own cover.
        EXPECT_FALSE(Recovery().RecoveryCard()->Painted());
        // Applied, the board goes on in the very frame.
        EXPECT_FALSE(Recovery().StepHostedFrame());
        // The frame just stepped called Catch, which emptied the queue, so catching up ends and
        // input is given back together.
        EXPECT_FALSE(app->State().battle.catchingUp);
        EXPECT_FALSE(link->inputHeld);
        // The cover is counted after one more frame, once the canvas has been brought up to date.
        Step();
        EXPECT_EQ(Count("BattleStateSync"), 0);
    }
}

TEST_F(HostedMatchRecoveryTest, AnAliveSessionWithAConnectedChannelLooksFiveTimesBeforeItRecovers) {
    SignInOnServer();
    app->BeginScreen("BattleSandboxScreen");
    // The channel stays connected, so the recovery looks again several times before it gives up on
    // catching up in place.
    link->catchUp = false;
    Recovery().ReconnectOnForeground(app->Online()->Current().AccessToken);
    ASSERT_TRUE(StepUntil([&] { return Recovery().RecoveringHostedMatch(); }, 0.01));
    // Once after the answer, then once after each of the five short waits.
    EXPECT_EQ(link->catchUpQuestions, 6);
}

TEST_F(HostedMatchRecoveryTest, ABoardThatHearsNothingAfterTheGraceAsksForTheNotice) {
    SignInOnServer();
    app->BeginScreen("BattleSandboxScreen");
    link->recentFrame = false;
    // One second before the grace ends the silence is still forgiven; the two seconds added below
    // put the clock one second past it.
    link->now = app->State().battle.foregroundGraceUntil - 1;
    EXPECT_FALSE(Recovery().StepHostedFrame());
    EXPECT_FALSE(app->State().checkingBattleDisconnect);
    link->now += 2;
    // True means that the recovery has taken the frame and the board must not step; false lets the
    // board go on.
    EXPECT_TRUE(Recovery().StepHostedFrame());
    EXPECT_TRUE(app->State().checkingBattleDisconnect);
    EXPECT_EQ(Count("BattleStateSync"), 1);
    // The server does answer, but the board stays silent, so the check ends in a recovery.
    ASSERT_TRUE(StepUntil([&] { return Recovery().RecoveringHostedMatch(); }));
}

TEST_F(HostedMatchRecoveryTest, FramesHeardAgainWhileTheCheckRunsLeaveTheBoardPlaying) {
    SignInOnServer();
    app->BeginScreen("BattleSandboxScreen");
    link->recentFrame = false;
    link->now = app->State().battle.foregroundGraceUntil + 1;
    // The delay leaves time to make the board heard again before the answer arrives.
    server.InjectFault(
        {{"Method", "GET"}, {"PathPrefix", "/auth/game-account/status"}, {"DelayMilliseconds", 300}, {"Times", 1}});
    EXPECT_TRUE(Recovery().StepHostedFrame());
    ASSERT_TRUE(app->State().checkingBattleDisconnect);
    EXPECT_EQ(Count("BattleStateSync"), 1);
    // The link is looked at again when the check is done; left silent, the same answer would start
    // a recovery.
    link->recentFrame = true;
    ASSERT_TRUE(StepUntil([&] { return !app->State().checkingBattleDisconnect; }));
    Step();
    EXPECT_FALSE(Recovery().RecoveringHostedMatch());
    EXPECT_EQ(app->Screens().CurrentScreenName(), "BattleSandboxScreen");
    EXPECT_EQ(Count("BattleStateSync"), 0);
    EXPECT_FALSE(Recovery().StepHostedFrame()) << "the board's frame goes on";
}

TEST_F(HostedMatchRecoveryTest, ARestoreShowsTheOpaqueSyncCoverUntilItIsApplied) {
    app->BeginScreen("BattleSandboxScreen");
    link->restoring = true;
    EXPECT_TRUE(Recovery().IsRestoringBattle());
    // The step that applies the restore still takes the frame, although the one catch has already
    // finished it.
    EXPECT_TRUE(Recovery().StepHostedFrame());
    EXPECT_EQ(link->catches, 1);
    // Applied in one catch here: the cover goes at once, a second request shows a single cover.
    EXPECT_EQ(Recovery().BattleRestoreOverlay(), nullptr);
    Recovery().ShowBattleSync("正在同步戰況…");
    Recovery().ShowBattleSync("正在同步戰況…");
    EXPECT_EQ(Count("BattleStateSync"), 1);
    EXPECT_FLOAT_EQ(Recovery().BattleRestoreOverlay()->GetComponent<Ui::Image>()->GetColor().a, 1.0f);
    EXPECT_EQ(Recovery().RecoveryCard()->Context(), "Vexmoor");
}

TEST_F(HostedMatchRecoveryTest, AMatchThatFinishedWhileAwayIsSettledOnce) {
    const std::string me = app->Runtime()->playerId;
    // Builds a finished match between this player and "rival"; the cases differ in the mode, the
    // winner and whether it was friendly.
    auto finished = [&](std::string mode, std::string winner, bool friendly) {
        Core::Online::OnlineMatchSnapshot start;
        // Each match needs an id of its own, since rewards are held back by id and a shared one
        // would make the second match look settled.
        start.MatchId = Platform::Guid::NewGuid();
        start.Mode = std::move(mode);
        start.Friendly = friendly;
        Core::Records::MatchSnapshot state;
        state.Phase = Core::Records::MatchPhase::Finished;
        // The state says Draw while a winner is named, so a reward for victory or defeat can only
        // come from the winner's id.
        state.Outcome = MatchOutcome::Draw;
        state.WinnerPlayerId = std::move(winner);
        state.ElapsedSeconds = 90;
        Core::Records::LaneSnapshot mine;
        mine.PlayerId = me;
        // The same 12 goes into the expected reward below.
        mine.Wave = 12;
        mine.Kills = 30;
        Core::Records::LaneSnapshot theirs;
        theirs.PlayerId = "rival";
        state.Lanes = {mine, theirs};
        start.State = state;
        return start;
    };
    auto gold = [&] { return app->Runtime()->playerService->Profile().Currencies.Gold; };
    // Counts the entries instead of looking for one, so that an id recorded twice would show.
    auto recorded = [&](const std::string& id) {
        const auto& ids = app->Runtime()->playerService->Profile().RecordedMatchIds;
        return std::count(ids.begin(), ids.end(), id);
    };

    // Each refused call breaks one condition: no permission to show the result, no match, no
    // state, or a match still being played.
    Core::Online::OnlineMatchSnapshot running = finished("versus", me, false);
    running.State->Phase = Core::Records::MatchPhase::Playing;
    Core::Online::OnlineMatchSnapshot stateless = finished("versus", me, false);
    stateless.State.reset();
    const Core::Online::OnlineMatchSnapshot won = finished("versus", me, false);
    EXPECT_FALSE(Recovery().TryCollectFinishedLoginBattle(false, &won, me));
    EXPECT_FALSE(Recovery().TryCollectFinishedLoginBattle(true, nullptr, me));
    EXPECT_FALSE(Recovery().TryCollectFinishedLoginBattle(true, &stateless, me));
    EXPECT_FALSE(Recovery().TryCollectFinishedLoginBattle(true, &running, me));
    // An id that owns none of the lanes is an error and not a quiet refusal.
    EXPECT_THROW(Recovery().TryCollectFinishedLoginBattle(true, &won, "stranger"), Platform::InvalidOperationError);

    // Practice and friendly matches are acknowledged without rewards.
    for (const auto& free : {finished("draft", me, false), finished("versus", me, true)}) {
        const int32_t before = gold();
        EXPECT_TRUE(Recovery().TryCollectFinishedLoginBattle(true, &free, me));
        EXPECT_EQ(gold(), before);
        EXPECT_EQ(recorded(free.MatchId), 0);
    }

    // The winner decides a versus outcome; a second collection pays nothing more.
    const struct {
        std::string Winner;
        MatchOutcome Outcome;
    } results[] = {{me, MatchOutcome::Victory}, {"rival", MatchOutcome::Defeat}};
    for (const auto& result : results) {
        const Core::Online::OnlineMatchSnapshot start = finished("versus", result.Winner, false);
        const int32_t before = gold();
        EXPECT_TRUE(Recovery().TryCollectFinishedLoginBattle(true, &start, me));
        EXPECT_EQ(gold() - before,
                  Core::Profile::PlayerService::CalculateMatchGoldReward(MatchMode::Versus, result.Outcome, 12));
        // The second call answers true again, so the match counts as dealt with, while the gold,
        // still measured from before the first call, has not moved.
        EXPECT_TRUE(Recovery().TryCollectFinishedLoginBattle(true, &start, me));
        EXPECT_EQ(gold() - before,
                  Core::Profile::PlayerService::CalculateMatchGoldReward(MatchMode::Versus, result.Outcome, 12));
        // The profile keeps ids in canonical form, so the match's id is converted before it is
        // looked up.
        EXPECT_EQ(recorded(*Core::Profile::PlayerProfile::CanonicalMatchId(start.MatchId)), 1);
    }
}

TEST_F(HostedMatchRecoveryTest, TheBattlePlaceNamesTheTrialWaveOrTheGame) {
    // With no match built yet the place falls back to the game's name.
    EXPECT_EQ(Recovery().LastBattlePlace(), "Vexmoor");
    EXPECT_FALSE(Recovery().PlayingLocalTrial());
    // A challenge match turns the place into the trial's name and its current wave, which is 1
    // right after building.
    app->BuildMatch(MatchMode::Challenge);
    ASSERT_NE(app->Road().Match(), nullptr);
    EXPECT_EQ(Recovery().LastBattlePlace(), "試煉 · 第 1 波");
    EXPECT_TRUE(Recovery().PlayingLocalTrial());
    // A trial on the device is never hosted.
    EXPECT_FALSE(RoadHostedBattleLink(*app).Hosted());
}

} // namespace
} // namespace Pelloran::Shell
