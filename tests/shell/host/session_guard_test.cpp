// The session guard against a real game server: the watchdog losing the server and the disconnect
// dialog's automatic checks, a session taken over by a sign-in elsewhere, sign-out with its
// revocation race, and the post-login probe's retry schedule.
#include "shell/host/session_guard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "core/online/backend_connection_settings.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "shell/host/pelloran_app.h"
#include "tests/support/app_boot.h"
#include "tests/support/game_server.h"
#include "ui/language/game_language.h"

namespace Pelloran::Shell {
namespace {

namespace Ui = Platform::Canvas;
using UI::GameLanguage;

// Shared by the registration, the app's sign-in and the sign-in elsewhere, which must agree for
// the server to accept all three.
constexpr std::string_view Password = "password123";

// Boots the app against a local game server and plays both sides. The app is driven through its
// guard and sign-in objects, while the server is told to fail by injected faults or called
// directly as another device would. Time moves only when a frame is stepped, so countdowns are
// tested without waiting them out.
class SessionGuardTest : public Testing::AppBootTest {
protected:
    void SetUp() override {
        auto settings = std::make_shared<Core::Online::BackendConnectionSettings>();
        settings->Configure(Core::Online::BackendConnectionMode::LocalServer, server.HttpBase(), server.WebSocketBase(),
                            6.0, false);
        Boot({.FolderPrefix = "pelloran-session-guard", .SettleFrames = 10, .Connection = settings});
    }
    void TearDown() override {
        // The app is taken down first, and then the language, which outlives the fixture, goes
        // back to the source one.
        AppBootTest::TearDown();
        GameLanguage::Select(GameLanguage::SourceCode);
    }

    // Steps frames until the named screen is current, and gives false if the wait runs out. A step
    // of 0 would let answers arrive without moving the game's timers.
    bool OnScreen(std::string_view name, double step = 1 / 60.0) {
        return FramesUntil([&] { return app->Screens().CurrentScreenName() == name; }, {.Step = step});
    }

    // An account made on the server, then signed in through the game-account road.
    void SignIn(const std::string& account) {
        // Registration happens once per test, so a test may sign in repeatedly. The flag does not
        // remember which account was made, so each test has to keep to one account name.
        if (!registered_) {
            const std::string email = account + "@example.com";
            ASSERT_EQ(server
                          .Call("POST", "/auth/game-account/send-code",
                                nlohmann::json{{"AccountName", account}, {"Email", email}}.dump())
                          .Status,
                      200);
            const auto made = server.Call("POST", "/auth/game-account/register",
                                          nlohmann::json{{"AccountName", account},
                                                         {"Password", Password},
                                                         {"Email", email},
                                                         {"VerificationCode", server.MailedCode(email)}}
                                              .dump());
            ASSERT_EQ(made.Status, 200) << made.Body;
            registered_ = true;
        }
        // The call only starts the sign-in. The wait below needs both conditions: not being busy
        // could also mean that it failed, which the feedback then explains.
        app->SignIn().AuthenticateGameAccount(account, std::string(Password), std::nullopt, false);
        ASSERT_TRUE(FramesUntil([&] { return !app->State().loginBusy && app->Online()->Current().IsRealLogin(); }))
            << app->SignIn().Feedback();
        // The sign-in's own hosted-match probe belongs to the match road: stopped, so that its calls
        // cannot take the faults a test injects or move its screen.
        app->State().checkHostedMatchAfterLogin = false;
        app->Entry().ResetOnlineOperation();
    }
    // A sign-in of the account from somewhere else.
    void SignInElsewhere(const std::string& account) {
        // Goes straight to the server and touches nothing in the app, which therefore has to find
        // out about the takeover by itself.
        const auto login = server.Call("POST", "/auth/game-account/login",
                                       nlohmann::json{{"AccountName", account}, {"Password", Password}}.dump());
        ASSERT_EQ(login.Status, 200) << login.Body;
    }

    Ui::Node* Dialog() const { return app->Screens().TransientModal(); }
    // Reads a label by name, either from the node itself or, for a button, from its first direct
    // child that carries text. A missing dialog, node or label gives a bracketed phrase instead of
    // a crash, so a failed comparison says what was absent.
    std::string DialogText(std::string_view name) const {
        Ui::Node* dialog = Dialog();
        Ui::Node* node = dialog ? dialog->FindDescendant(name, true) : nullptr;
        if (!node) return "(no " + std::string(name) + ")";
        if (auto* text = node->GetComponent<Ui::Text>()) return text->GetText();
        for (size_t i = 0; i < node->ChildCount(); ++i)
            if (auto* text = node->Child(i).GetComponent<Ui::Text>()) return text->GetText();
        return "(no label)";
    }
    // Raises the click directly, without going through pointer input. The ASSERT leaves only this
    // helper when the button is missing; the calling test goes on and fails at its next
    // expectation.
    void Press(std::string_view name) {
        Ui::Node* dialog = Dialog();
        Ui::Node* button = dialog ? dialog->FindDescendant(name, false) : nullptr;
        ASSERT_NE(button, nullptr) << name;
        button->GetComponent<Ui::Button>()->OnClick().Raise();
        GameSeconds(0.3); // the dialog's exit
    }
    // The whole two-line message as the dialog shows it: Countdown(2) is the reconnect sentence, a
    // line break, then the line with 2 filled in.
    static std::string Countdown(int seconds) {
        return GameLanguage::Translate("網路恢復後將自動連回大廳。") + "\n" +
               GameLanguage::Format("{0} 秒後再次檢查", seconds);
    }
    // The engine's real time stepped in one frame, then frames without time until the status shows.
    ::testing::AssertionResult StatusAfter(double seconds, const std::string& status) {
        // All the time passes in this single frame. The frames after it have step 0, so a slow
        // server answer can arrive without the next countdown running down in the meantime.
        engine.Frame(seconds);
        if (FramesUntil([&] { return DialogText("Message") == status; }, {.Step = 0}))
            return ::testing::AssertionSuccess();
        // What took the dialog's countdown away, for a failure on a loaded machine.
        Ui::Node* dialog = Dialog();
        // Gathers the states that could have replaced the dialog, so that a timing failure can be
        // told from a wrong message.
        return ::testing::AssertionFailure()
               << "the message reads \"" << DialogText("Message") << "\" on " << app->Screens().CurrentScreenName()
               << " under " << (dialog ? dialog->Name() : std::string("no modal"))
               << (app->State().loginBusy ? ", a sign-in running" : "")
               << (app->Entry().OnlineFlowRunning() ? ", a match road running" : "")
               << (app->State().checkHostedMatchAfterLogin ? ", a match check due" : "")
               << (app->Clock().AppPaused() ? ", paused" : "");
    }
    // Asks the server itself about a token, whatever the app believes: 200 while the session
    // stands, 401 once it has been revoked.
    int ServerStatus(const std::string& token) {
        return server.Call("GET", "/auth/game-account/status", "", token).Status;
    }

    // A member of the fixture, so it is already running when SetUp asks for its addresses.
    Testing::GameServer server;
    bool registered_ = false;
};

TEST_F(SessionGuardTest, AWatchdogThatLosesTheServerCountsDownToItsChecksAndResumesTheSession) {
    SignIn("pilot11");
    EXPECT_TRUE(app->Guard().WatchdogRunning()) << "a server sign-in starts the watch";
    const std::string firstToken = app->Online()->Current().AccessToken;

    // Has no Times, so it holds until ClearFaults. The health fault below is spent after two
    // answers, one for each failed check of the dialog.
    server.InjectFault({{"Method", "GET"}, {"PathPrefix", "/auth/game-account/status"}, {"Status", 503}});
    // Each failed check is held a while, so the dialog's "checking" line can be seen on a slow frame too.
    server.InjectFault(
        {{"Method", "GET"}, {"PathPrefix", "/health"}, {"Status", 503}, {"DelayMilliseconds", 1500}, {"Times", 2}});
    ASSERT_TRUE(OnScreen(SessionGuard::DisconnectedScreen));
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->Name(), SessionGuard::DisconnectNotice);
    EXPECT_EQ(DialogText("Title"), "與伺服器斷開連線");
    EXPECT_EQ(DialogText("Confirm"), "立即重試");
    EXPECT_EQ(DialogText("Cancel"), "回到登入");
    EXPECT_EQ(Dialog()->FindDescendant("DialogClose", false), nullptr) << "an answer is required";
    EXPECT_EQ(DialogText("Message"), Countdown(1));
    EXPECT_FALSE(app->Guard().WatchdogRunning());
    // Being signed out and being remembered are separate: the live session is gone here, while the
    // saved login stays and is what the healthy check resumes from.
    EXPECT_FALSE(app->Online()->Current().IsRealLogin()) << "signed out on the device";
    ASSERT_TRUE(app->SignIn().SavedLogin().has_value()) << "the remembered session is kept";
    EXPECT_EQ(app->SignIn().SavedLogin()->AccessToken, firstToken);

    // 1 s, a failed check, 2 s (not while paused), a failed check, 4 s and a healthy check.
    engine.Frame(0.5);
    // Half a second is left and the message still says 1, so the remaining time is rounded up.
    EXPECT_EQ(DialogText("Message"), Countdown(1));
    // 0.5 + 0.51 = 1.01 s, just past the first countdown, which starts the check.
    ASSERT_TRUE(StatusAfter(0.51, GameLanguage::Translate("正在確認伺服器連線…")));
    // Waits out the delayed 503 in frames of no length, so the new countdown is seen at its full
    // 2.
    ASSERT_TRUE(FramesUntil([&] { return DialogText("Message") == Countdown(2); }, {.Step = 0}));
    // The 10 s stepped while paused would end a 2 s countdown five times over, so an unchanged
    // message proves that it stands still.
    engine.SetPaused(true);
    engine.Frame(5);
    engine.Frame(5);
    EXPECT_EQ(DialogText("Message"), Countdown(2)) << "the countdown stands while the app is away";
    engine.SetPaused(false);
    // 2 - 1.01 leaves 0.99 s, shown as 1. The next step of the same length passes zero and starts
    // the second check.
    ASSERT_TRUE(StatusAfter(1.01, Countdown(1)));
    ASSERT_TRUE(StatusAfter(1.01, GameLanguage::Translate("正在確認伺服器連線…")));
    ASSERT_TRUE(FramesUntil([&] { return DialogText("Message") == Countdown(4); }, {.Step = 0}));
    // Cleared while the 4 s countdown runs, so that the third check finds a healthy server and the
    // resumed session's status calls succeed too.
    server.ClearFaults();
    // After each step 2.99, 1.98 and 0.97 s are left, shown as 3, 2 and 1.
    for (int left = 3; left >= 1; --left) ASSERT_TRUE(StatusAfter(1.01, Countdown(left)));
    // This check is not delayed, so its "checking" line may be gone before it can be read. The
    // test waits for the disconnect screen to be left instead.
    engine.Frame(1.01);
    ASSERT_TRUE(FramesUntil([&] { return app->Screens().CurrentScreenName() != SessionGuard::DisconnectedScreen; },
                            {.Step = 0}));
    ASSERT_TRUE(FramesUntil([&] { return !app->State().loginBusy && app->Online()->Current().IsRealLogin(); }))
        << app->SignIn().Feedback();
    // Resuming gives a new access token, so a test or caller must not go on using the one from
    // before the break.
    EXPECT_NE(app->Online()->Current().AccessToken, firstToken) << "the remembered session was resumed";
    EXPECT_TRUE(app->Guard().WatchdogRunning());
}

TEST_F(SessionGuardTest, AStatusRouteAnswering404LeavesTheDecisionToTheHealthRoute) {
    SignIn("pilot17");
    const std::string screen = app->Screens().CurrentScreenName();
    // The server's request lines since now, counted.
    const size_t mark = server.Log().size();
    const auto seen = [&](std::string_view line) {
        const std::string log = server.Log().substr(mark);
        size_t count = 0;
        for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++count;
        return count;
    };
    // Limited to three answers, after which the route replies normally. The wait below needs that
    // later 200 to show that the watchdog kept going after the 404s.
    server.InjectFault({{"Method", "GET"}, {"PathPrefix", "/auth/game-account/status"}, {"Status", 404}, {"Times", 3}});
    // Three probes answered 404, each settled by a healthy health check, then one answered as usual.
    ASSERT_TRUE(
        FramesUntil([&] { return seen("GET /health 200") >= 3 && seen("GET /auth/game-account/status 200") >= 1; },
                    {.IoSeconds = 180}));
    EXPECT_EQ(app->Screens().CurrentScreenName(), screen);
    EXPECT_TRUE(app->Online()->Current().IsRealLogin());
    EXPECT_TRUE(app->Guard().WatchdogRunning());

    // Both routes now fail without a limit. The 404 is the same as before, so the changed outcome
    // comes from the health route alone.
    server.InjectFault({{"Method", "GET"}, {"PathPrefix", "/auth/game-account/status"}, {"Status", 404}});
    server.InjectFault({{"Method", "GET"}, {"PathPrefix", "/health"}, {"Status", 503}});
    ASSERT_TRUE(OnScreen(SessionGuard::DisconnectedScreen)) << "404 with an unhealthy server is a failure";
}

TEST_F(SessionGuardTest, ChecksThatNeverSucceedEndOnTheRetryHintAndBackToLoginEndsThem) {
    SignIn("pilot12");
    // No Times here, so every check fails however many the dialog makes. The delay keeps the
    // "checking" line up long enough to be read.
    server.InjectFault({{"Method", "GET"}, {"PathPrefix", "/health"}, {"Status", 503}, {"DelayMilliseconds", 1500}});
    // Called directly instead of waiting for the watchdog. The screen changes within the call, as
    // the assertion right after it needs.
    app->Guard().HandleServerDisconnected();
    ASSERT_EQ(app->Screens().CurrentScreenName(), SessionGuard::DisconnectedScreen);
    // Countdowns of 1, 2, 4 and 8 seconds, each followed by a failed check.
    for (const int delay : {1, 2, 4, 8}) {
        ASSERT_EQ(DialogText("Message"), Countdown(delay));
        // Steps through the seconds before the last: a delay of 4 expects 3, 2 and 1, and a delay
        // of 1 skips the loop. The step after the loop ends the countdown.
        for (int left = delay; left > 1; --left) ASSERT_TRUE(StatusAfter(1.01, Countdown(left - 1)));
        ASSERT_TRUE(StatusAfter(1.01, GameLanguage::Translate("正在確認伺服器連線…")));
        // Waits for whatever follows the check, since that is the next countdown after the first
        // three failures and the retry hint after the fourth.
        ASSERT_TRUE(FramesUntil([&] { return DialogText("Message") != GameLanguage::Translate("正在確認伺服器連線…"); },
                                {.Step = 0}));
    }
    EXPECT_EQ(DialogText("Message"), GameLanguage::Translate("暫時無法連線。請檢查網路後按「立即重試」。"));
    EXPECT_EQ(app->Screens().CurrentScreenName(), SessionGuard::DisconnectedScreen) << "nothing resumes by itself";

    // Again, and this time the player goes back to the sign-in screen while the countdown runs.
    server.ClearFaults();
    // A fresh call starts the schedule over at 1 s, even though the dialog before it had used up
    // its checks.
    app->Guard().HandleServerDisconnected();
    ASSERT_EQ(DialogText("Message"), Countdown(1));
    Press("Cancel");
    ASSERT_TRUE(OnScreen("LoginScreenHost"));
    // 5.05 s in all, well past the 1 s countdown. With the faults cleared, a countdown still alive
    // would find a healthy server and sign in again.
    for (int i = 0; i < 5; ++i) engine.Frame(1.01);
    QuietFor(0.5);
    EXPECT_EQ(app->Screens().CurrentScreenName(), "LoginScreenHost") << "the ended countdown resumes nothing";
    EXPECT_FALSE(app->State().loginBusy);
    // Going back to the sign-in screen ends the checks but does not forget the login.
    EXPECT_TRUE(app->SignIn().SavedLogin().has_value());

    // With nothing remembered the dialog only leads back to the sign-in screen.
    const std::string saved = app->SignIn().SavedLogin()->AccessToken;
    // Takes away the saved login, which is what decides between the dialog with a countdown and
    // the one with a single button.
    app->SignIn().ForgetLogin(saved);
    app->Guard().HandleServerDisconnected();
    ASSERT_EQ(app->Screens().CurrentScreenName(), SessionGuard::DisconnectedScreen);
    EXPECT_EQ(DialogText("Message"), "請確認網路狀態後重新登入。");
    EXPECT_EQ(Dialog()->FindDescendant("Cancel", true), nullptr);
    EXPECT_EQ(DialogText("Close"), "回到登入");
    // Twice as long as the first countdown would have been, so a hidden timer would show itself.
    engine.Frame(2);
    EXPECT_EQ(DialogText("Message"), "請確認網路狀態後重新登入。") << "no countdown without a session to resume";
    Press("Close");
    EXPECT_TRUE(OnScreen("LoginScreenHost"));
}

TEST_F(SessionGuardTest, ASignInElsewhereShowsTheReplacedNoticeAndForgetsTheSession) {
    SignIn("pilot14");
    const std::string screen = app->Screens().CurrentScreenName();
    const std::string token = app->Online()->Current().AccessToken;
    // Reports carry the token they are about, so a late answer for some other session must leave
    // the screen and the saved login alone.
    app->Guard().HandleReplacedLogin("not-this-players-token");
    EXPECT_EQ(app->Screens().CurrentScreenName(), screen) << "another token is not this session";
    EXPECT_TRUE(app->SignIn().SavedLogin().has_value());

    SignInElsewhere("pilot14");
    // Nothing in the test tells the guard of the takeover; the notice has to come from the app's
    // own checks against the server.
    ASSERT_TRUE(OnScreen(SessionGuard::ReplacedScreen));
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->Name(), SessionGuard::ReplacedNotice);
    EXPECT_EQ(DialogText("Title"), "登入通知");
    EXPECT_EQ(DialogText("Message"), "您的帳號在別處登入！");
    EXPECT_EQ(DialogText("Close"), "確認");
    // Unlike after a lost server, the saved login goes as well, because the server no longer
    // honours its token.
    EXPECT_FALSE(app->SignIn().SavedLogin().has_value());
    EXPECT_FALSE(app->Guard().WatchdogRunning());
    EXPECT_FALSE(app->Online()->Current().IsRealLogin());
    EXPECT_FALSE(app->SignIn().ActiveCredential().has_value());
    EXPECT_FALSE(app->State().checkHostedMatchAfterLogin);

    Ui::Node* notice = Dialog();
    app->Guard().HandleReplacedLogin(token);
    // Compares the node itself, not its text: a rebuilt notice would read the same but restart
    // under the player's finger.
    EXPECT_EQ(Dialog(), notice) << "a second report while the notice shows changes nothing";
    Press("Close");
    ASSERT_TRUE(OnScreen("LoginScreenHost"));
    // The sign-in screen is given no login to resume, so it cannot lead back into the replaced
    // session.
    EXPECT_FALSE(app->SignIn().BuildContext().ResumeLogin);
}

TEST_F(SessionGuardTest, SignOutRevokesTheServerSessionOrSaysItCouldNot) {
    struct Case {
        std::string name;
        std::optional<nlohmann::json> fault;
        bool slow;
        std::string feedback;
        // The status route's answer for the old token afterwards (0: not asked while the server is held).
        int serverAfter;
    };
    const std::string unconfirmed = "已登出此裝置；伺服器登出確認未完成。";
    // The 401 case counts as signed out, with no warning, because a token the server rejects needs
    // no revoking. The answer is injected, so the real session survives and its status is still
    // 200. The 500 case leaves the session in place too, but has to say so.
    const Case cases[] = {
        {"revoked", std::nullopt, false, "", 401},
        {"already invalid", nlohmann::json{{"Status", 401}}, false, "", 200},
        {"refused", nlohmann::json{{"Status", 500}}, false, unconfirmed, 200},
        // Last: the server holds this answer past the limit.
        {"too slow", nlohmann::json{{"DelayMilliseconds", 6000}}, true, unconfirmed, 0},
    };
    for (const Case& c : cases) {
        SignIn("pilot15");
        // Copied before SignOut, which drops the credential at once; the server is asked about
        // this token at the end.
        const std::string token = app->Online()->Current().AccessToken;
        if (c.fault) {
            nlohmann::json rule = *c.fault;
            rule["Method"] = "POST";
            rule["PathPrefix"] = "/auth/game-account/logout";
            // Spent by this case's own logout, so it cannot reach the next case.
            rule["Times"] = 1;
            server.InjectFault(rule);
        }
        app->Guard().SignOut();
        // These checks run before any frame is stepped: SignOut clears the device within the call,
        // and only the server's confirmation is waited for.
        EXPECT_TRUE(app->State().loginBusy) << c.name;
        EXPECT_EQ(app->SignIn().Feedback(), "正在安全登出…") << c.name;
        EXPECT_FALSE(app->SignIn().SavedLogin().has_value()) << c.name << ": forgotten before any wait";
        EXPECT_FALSE(app->SignIn().ActiveCredential().has_value()) << c.name;
        EXPECT_FALSE(app->Guard().WatchdogRunning()) << c.name;
        app->Guard().SignOut(); // a second tap while busy does nothing
        if (c.slow) {
            QuietFor(0.5, 0);
            EXPECT_TRUE(app->State().loginBusy) << "the revocation is given its time";
            // Passes the whole limit in one frame, so the sign-out gives up on the held answer
            // without the test sitting through it.
            engine.Frame(SessionGuard::RevocationLimitSeconds);
        }
        // Frames of no length cannot reach the limit, so the quick cases end by the server's
        // answer.
        ASSERT_TRUE(FramesUntil([&] { return !app->State().loginBusy; }, {.Step = 0})) << c.name;
        EXPECT_EQ(app->SignIn().Feedback(), c.feedback) << c.name;
        EXPECT_EQ(app->Screens().CurrentScreenName(), "LoginScreenHost") << c.name;
        EXPECT_FALSE(app->Online()->Current().IsRealLogin()) << c.name;
        EXPECT_EQ(app->SignIn().GameAccountName(), "") << c.name;
        if (c.serverAfter != 0) {
            EXPECT_EQ(ServerStatus(token), c.serverAfter) << c.name;
        }
    }
}

TEST_F(SessionGuardTest, SignOutWithoutAnySessionRevokesNothing) {
    ASSERT_EQ(app->Screens().CurrentScreenName(), "LoginScreenHost");
    // Any logout call would be answered 500 and leave the unconfirmed message, so empty feedback
    // shows that none was made.
    server.InjectFault({{"Method", "POST"}, {"PathPrefix", "/auth/game-account/logout"}, {"Status", 500}});
    app->Guard().SignOut();
    ASSERT_TRUE(FramesUntil([&] { return !app->State().loginBusy; }, {.Step = 0}));
    EXPECT_EQ(app->SignIn().Feedback(), "") << "nothing to revoke counts as revoked";
    EXPECT_EQ(app->Screens().CurrentScreenName(), "LoginScreenHost");
}

TEST_F(SessionGuardTest, TheProbeScreenRetriesAfterOneThenThreeSecondsThenGivesUp) {
    SignIn("pilot16");
    HostState& state = app->State();
    // ProbeFailures gives a reference, so the test can set the count. From 0 it rises by one with
    // each retry below, which picks the delay.
    app->ProbeFailures() = 0;
    app->BeginScreen(SessionGuard::ProbeScreen);
    // The frame loop takes the request once it is due (the probe itself belongs to the match road).
    const auto taken = [&] { return !state.checkHostedMatchAfterLogin; };
    for (const double due : {1.0, 3.0}) {
        app->Guard().RetryLoginMatchCheck();
        ASSERT_TRUE(state.checkHostedMatchAfterLogin);
        // The due time is a point on the unscaled clock, not a duration, so the current time is
        // taken off before comparing.
        EXPECT_NEAR(state.nextLoginMatchCheck - app->UnscaledTimeNow(), due, 1e-6);
        // The two steps land on either side of the due time: 0.9 and 1.1 s for the first retry,
        // 2.9 and 3.1 s for the second.
        engine.Frame(due - 0.1);
        EXPECT_FALSE(taken()) << "not yet due after " << due - 0.1 << " s";
        engine.Frame(0.2);
        EXPECT_TRUE(taken()) << "due after " << due << " s";
        // The probe it started is the match road's; stopped here so that its answer cannot move the screen.
        app->Entry().ResetOnlineOperation();
        // Back to the probe screen for the next turn, because failures are counted only there. The
        // count itself is left to grow.
        app->BeginScreen(SessionGuard::ProbeScreen);
    }
    // With two failures already counted, this one schedules nothing and returns to the sign-in
    // screen with an explanation.
    app->Guard().RetryLoginMatchCheck();
    EXPECT_FALSE(state.checkHostedMatchAfterLogin) << "the third failure gives up";
    EXPECT_EQ(app->Screens().CurrentScreenName(), "LoginScreenHost");
    EXPECT_EQ(app->SignIn().Feedback(), "無法確認戰局狀態，請檢查網路後重新登入。");
    EXPECT_FALSE(state.loginBusy);
}

TEST_F(SessionGuardTest, OffTheProbeScreenRetriesGoOnWithoutLimit) {
    struct Case {
        int32_t failures;
        double due;
    };
    // Away from the probe screen the stored count is used as it stands: exactly 1 gives 1 s, while
    // 0, 2 and 7 give 3 s. On the probe screen it is raised first, which is why the schedule there
    // starts with 1 s.
    const Case cases[] = {{0, 3}, {1, 1}, {2, 3}, {7, 3}};
    for (const Case& c : cases) {
        app->ProbeFailures() = c.failures;
        // Lowered on every turn, so that finding it raised is the work of this call and not left
        // from the case before.
        app->State().checkHostedMatchAfterLogin = false;
        app->Guard().RetryLoginMatchCheck();
        EXPECT_TRUE(app->State().checkHostedMatchAfterLogin) << c.failures;
        EXPECT_NEAR(app->State().nextLoginMatchCheck - app->UnscaledTimeNow(), c.due, 1e-6) << c.failures;
        EXPECT_EQ(app->ProbeFailures(), c.failures) << "the count grows only on the probe screen";
    }
}

} // namespace
} // namespace Pelloran::Shell
