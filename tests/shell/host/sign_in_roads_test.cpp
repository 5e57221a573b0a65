// The sign-in roads against a real game server: the boot into the sign-in screen, registration with
// the mailed code, game-account login refusals and the remembered session at the next launch.
#include "shell/host/sign_in_roads.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <SDL.h>

#include "core/online/backend_connection_settings.h"
#include "platform/async/main_thread.h"
#include "platform/audio/audio_device.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/scene.h"
#include "platform/canvas/text.h"
#include "platform/input/sdl_input.h"
#include "platform/storage/persistent_data_folder.h"
#include "screens/opening/startup_sequence.h"
#include "screens/signin/commander_profile_view.h"
#include "shell/host/pelloran_app.h"
#include "tests/support/game_server.h"
#include "ui/language/game_language.h"

namespace Pelloran::Shell {
namespace {

namespace fs = std::filesystem;
namespace Ui = Platform::Canvas;

// Plays the sign-in roads from launch to lobby against a test server, running frames until a
// screen name or the busy flag shows that the answer has arrived. Start and Stop stand for
// launching and leaving the app and can be repeated within a test. The server, the data folder and
// the connection settings belong to the fixture and outlast a launch, which is how a session saved
// by one launch is there for the next. Register takes a new account from the mailed code to the
// lobby, and the relaunch tests build on it.
constexpr std::string_view Password = "password123";

// GoogleTest makes a new fixture object for each test, so every test has its own server object as
// well as its own folder.
class SignInRoadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side apart, and the test's name
        // does the same for tests within one process.
        folder = fs::temp_directory_path() / ("pelloran-signin-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so a folder left by a run that ended before TearDown
        // is cleared first.
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Set before the first Start and kept through Stop, so that every launch in a test reads
        // and writes the same folder.
        Platform::Storage::PersistentDataFolder::SetOverride(folder);
        Screens::Opening::StartupSequence::SetSoundLoader([] { return nullptr; });
        settings = std::make_shared<Core::Online::BackendConnectionSettings>();
        settings->Configure(Core::Online::BackendConnectionMode::LocalServer, server.HttpBase(), server.WebSocketBase(),
                            6.0, false);
    }
    void TearDown() override {
        // The app goes first, while its folder still exists and the override still points there;
        // only then are both taken away.
        Stop();
        UI::GameLanguage::Select(UI::GameLanguage::SourceCode);
        Screens::Opening::StartupSequence::SetSoundLoader(nullptr);
        Platform::Storage::PersistentDataFolder::SetOverride({});
        fs::remove_all(folder);
    }

    // One launch, with a new engine and a new scene. A test that has launched before must call
    // Stop first: assigning the new engine destroys the old one, which the old scene was built on.
    // The returned reference is good until Stop.
    PelloranApp& Start() {
        engine = std::make_unique<Platform::Engine>();
        scene = std::make_unique<Platform::Canvas::Scene>(*engine);
        ShellPlatform platform;
        platform.offerFirstRunStory = false;
        // The platform gets plain pointers here and for the scene. The fixture stays the owner and
        // must keep both alive as long as the app runs.
        platform.engine = engine.get();
        platform.scene = scene.get();
        // Lies inside the test's folder, so removing that folder clears it too.
        platform.temporaryFolder = folder / "tmp";
        platform.audioDevice = Platform::Audio::AudioDevice::Open({true});
        platform.connectionSettings = settings;
        return PelloranApp::Bootstrap(std::move(platform));
    }
    void Stop() {
        // A test may have stopped the app itself; the engine is then null and the call from
        // TearDown does nothing.
        if (!engine) return;
        // The app is torn down while engine and scene still exist, then the scene goes, then the
        // engine it was built on. With no app as host the cast gives null and only the last two
        // steps remain.
        if (auto* app = dynamic_cast<PelloranApp*>(engine->Host())) app->Teardown();
        scene.reset();
        engine.reset();
    }
    // Looked up at each call, so after a relaunch it gives the new app. Valid only between Start
    // and Stop.
    PelloranApp& App() { return *dynamic_cast<PelloranApp*>(engine->Host()); }

    // Frames until the condition holds; the network answers on its own thread meanwhile.
    bool FramesUntil(const std::function<bool()>& done, double seconds = 20) {
        // The limit is real time, not engine time: a step moves the engine by 1/60 s however long
        // it really takes.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // The condition is asked before the clock. One that already holds succeeds without a
        // frame, and one that the last frame made true still counts when the deadline has passed.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            engine->Frame(1 / 60.0);
            // The pause leaves the network's thread room to work and keeps the loop from spinning
            // at full load.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // False means that the screen did not come up within the default twenty seconds.
    bool OnScreen(std::string_view name) {
        return FramesUntil([&] { return App().Screens().CurrentScreenName() == name; });
    }
    // Returns at once when no road is running. A test that expects a request therefore checks
    // loginBusy before it waits here.
    bool Idle() {
        return FramesUntil([&] { return !App().State().loginBusy; });
    }

    // A new game account, registered through the sign-in screen's road with the code from the mailbox.
    void Register(std::string_view account, std::string_view email) {
        SignInRoads& roads = App().SignIn();
        Platform::Task<std::string> sent = roads.SendRegistrationCode(std::string(account), std::string(email));
        // The task completes only while frames run, so it is polled through FramesUntil and its
        // result is read afterwards.
        ASSERT_TRUE(FramesUntil([&] { return sent.IsCompleted(); }));
        const std::string code = server.MailedCode(email);
        // If no six-character code is found, the task's own text is printed, which tells more than
        // the wrong length.
        ASSERT_EQ(code.size(), 6u) << sent.Get();
        roads.RegisterVerifiedGameAccount(std::string(account), std::string(Password), std::string(Password),
                                          std::string(email), code);
        // A new account has to name its commander before the lobby opens, so this screen is a
        // fixed stop on the way.
        ASSERT_TRUE(OnScreen("CommanderProfileScreen")) << roads.Feedback();
        NameTheCommander("星核指揮官", "ja");
        ASSERT_TRUE(OnScreen("LobbyScreen"));
    }
    // Types the name through the window's text input, as the IME commits it, picks the language and
    // confirms.
    void NameTheCommander(std::string_view name, std::string_view language) {
        Ui::Node* screen = App().Screens().Screen();
        ASSERT_NE(screen, nullptr);
        Ui::Node* field = screen->FindDescendant(Screens::SignIn::CommanderProfileView::FieldName, false);
        ASSERT_NE(field, nullptr);
        // The SDL events below name no target field, so the field is selected and made active
        // before they are handled.
        scene->Events().SetSelected(field);
        field->GetComponent<Ui::InputField>()->ActivateInputField();
        Platform::Input::SdlInput window(*engine, scene->Events());
        SDL_Event composing{};
        // SDL_TEXTEDITING carries the provisional text of a composition, and the SDL_TEXTINPUT
        // after it carries the final one. Sending both shows whether the provisional symbols leak
        // into the name.
        composing.type = SDL_TEXTEDITING;
        SDL_strlcpy(composing.edit.text, "ㄒㄧㄥ", sizeof(composing.edit.text));
        window.Handle(composing);
        SDL_Event committed{};
        committed.type = SDL_TEXTINPUT;
        // The event holds its text in a fixed buffer, and SDL_strlcpy cuts longer text to fit and
        // ends it with a zero. The name 星核指揮官 takes 15 bytes in UTF-8 and fits whole.
        SDL_strlcpy(committed.text.text, std::string(name).c_str(), sizeof(committed.text.text));
        window.Handle(committed);
        // The node's name ends in the language code, so "ja" clicks Language_ja.
        Click(*screen, "Language_" + std::string(language));
        Click(*screen, Screens::SignIn::CommanderProfileView::ConfirmName);
        Click(*screen, Screens::SignIn::CommanderProfileView::ConfirmName); // a double tap submits once
    }
    // Raises the click event on the button itself, without a pointer position. A missing node
    // fails the test with the name that was looked for.
    static void Click(Ui::Node& screen, std::string_view name) {
        Ui::Node* node = screen.FindDescendant(name, false);
        ASSERT_NE(node, nullptr) << name;
        node->GetComponent<Ui::Button>()->OnClick().Raise();
    }

    // Members are destroyed in reverse order, so the server, declared first, outlives the scene
    // and the engine.
    Testing::GameServer server;
    fs::path folder;
    std::shared_ptr<Core::Online::BackendConnectionSettings> settings;
    std::unique_ptr<Platform::Engine> engine;
    std::unique_ptr<Platform::Canvas::Scene> scene;
};

TEST_F(SignInRoadsTest, BootsIntoSignInAndARegistrationOpensTheLobbyAsTheServersPlayer) {
    PelloranApp& app = Start();
    ASSERT_TRUE(OnScreen("LoginScreenHost"));
    EXPECT_TRUE(app.Online()->HasServer());
    EXPECT_FALSE(app.State().loginBusy);
    EXPECT_EQ(app.State().openingView.Get(), nullptr) << "the sign-in screen ends the opening";
    EXPECT_FALSE(app.SignIn().BuildContext().ResumeLogin) << "nothing remembered yet";

    // The spaces and capitals are there for the checks below: the form must give the address back
    // exactly as typed, while the record of sent codes must find it under another spelling without
    // the spaces.
    Register("pilot01", " Pilot01@Example.com ");
    const OnlineSession& session = app.Online()->Current();
    EXPECT_TRUE(session.IsRealLogin());
    ASSERT_NE(app.Runtime(), nullptr);
    EXPECT_EQ(app.Runtime()->playerId, session.PlayerId) << "the runtime is rebuilt for the signed-in player";
    EXPECT_EQ(app.SignIn().GameAccountEmail(), " Pilot01@Example.com ") << "the form is prefilled as typed";
    EXPECT_TRUE(app.SignIn().EmailStates().WasSent("PILOT01@example.com"));
    EXPECT_EQ(app.SignIn().GameAccountMode(), SignInRoads::FormMode::None);
    const Core::Profile::PlayerProfile& profile = app.Runtime()->playerService->Profile();
    EXPECT_EQ(profile.DisplayName, "星核指揮官") << "the IME's committed name, not its composition";
    EXPECT_EQ(profile.CommanderLanguage, "ja");
    EXPECT_EQ(UI::GameLanguage::Current(), "ja");
    // The commander is named on the community server too, with the language chosen.
    const auto me = server.Call("GET", "/community/me", "", session.AccessToken);
    ASSERT_EQ(me.Status, 200) << me.Body;
    const nlohmann::json named = nlohmann::json::parse(me.Body)["Player"];
    EXPECT_EQ(named["DisplayName"], "星核指揮官");
    EXPECT_EQ(named["CommanderLanguage"], "ja");
    EXPECT_TRUE(app.SignIn().Feedback().empty());
    const auto& saved = app.SignIn().SavedLogin();
    ASSERT_TRUE(saved.has_value()) << "a game-account session is remembered";
    // The saved login must match the running session in both player and token, since the next
    // launch resumes from it.
    EXPECT_EQ(saved->PlayerId, session.PlayerId);
    EXPECT_EQ(saved->AccessToken, session.AccessToken);
    ASSERT_TRUE(app.SignIn().ActiveCredential().has_value());
    EXPECT_EQ(app.SignIn().ActiveCredential()->Provider, "game-account");
}

// The registration steps are written out here because Register goes on to the lobby, and this test
// needs the naming to fail first.
TEST_F(SignInRoadsTest, ACommanderTheServerCannotNameStaysOnTheCardWithItsMessage) {
    PelloranApp& app = Start();
    ASSERT_TRUE(OnScreen("LoginScreenHost"));
    SignInRoads& roads = app.SignIn();
    Platform::Task<std::string> sent = roads.SendRegistrationCode("pilot09", "pilot09@example.com");
    ASSERT_TRUE(FramesUntil([&] { return sent.IsCompleted(); }));
    roads.RegisterVerifiedGameAccount("pilot09", std::string(Password), std::string(Password), "pilot09@example.com",
                                      server.MailedCode("pilot09@example.com"));
    ASSERT_TRUE(OnScreen("CommanderProfileScreen")) << roads.Feedback();
    // Exactly one naming request gets the 503, so the later try reaches the server.
    // NameTheCommander confirms twice; if the second tap were sent as well, it would pass the
    // used-up fault and the card would not stay.
    server.InjectFault({{"Method", "POST"}, {"PathPrefix", "/community/name"}, {"Status", 503}, {"Times", 1}});
    NameTheCommander("晨星", "en");
    // Finds the node afresh at each call and gives an empty string while the screen, node or text
    // is absent, so it can be polled during a change of screen.
    const auto hint = [&] {
        Ui::Node* screen = app.Screens().Screen();
        Ui::Node* node =
            screen ? screen->FindDescendant(Screens::SignIn::CommanderProfileView::HintName, false) : nullptr;
        auto* text = node ? node->GetComponent<Ui::Text>() : nullptr;
        return text ? text->GetText() : std::string();
    };
    ASSERT_TRUE(FramesUntil([&] { return !hint().empty(); }));
    EXPECT_EQ(hint(), UI::GameLanguage::Translate("無法儲存個人檔案，請重試。"));
    EXPECT_EQ(app.Screens().CurrentScreenName(), "CommanderProfileScreen") << "the card stays for another try";
    EXPECT_NE(app.Runtime()->playerService->Profile().DisplayName, "晨星") << "nothing saved on the device";

    // Only the confirm button is clicked again. The name and language entered before the failure
    // must still be on the card, as the stored 晨星 and "en" show.
    Click(*app.Screens().Screen(), Screens::SignIn::CommanderProfileView::ConfirmName);
    ASSERT_TRUE(OnScreen("LobbyScreen"));
    EXPECT_EQ(app.Runtime()->playerService->Profile().DisplayName, "晨星");
    EXPECT_EQ(app.Runtime()->playerService->Profile().CommanderLanguage, "en");
}

TEST_F(SignInRoadsTest, GameAccountRefusalsShowTheirMessageAndKeepTheForm) {
    Start();
    ASSERT_TRUE(OnScreen("LoginScreenHost"));
    Register("pilot02", "pilot02@example.com");
    Stop();
    // Removed between the two launches; otherwise the second one would resume pilot02's session
    // and go on to the lobby instead of waiting at sign-in.
    fs::remove(folder / Core::Accounts::RememberedSessionStore::FileName);
    Start();
    ASSERT_TRUE(OnScreen("LoginScreenHost"));
    SignInRoads& roads = App().SignIn();
    roads.SetGameAccountMode(SignInRoads::FormMode::Login);

    struct Case {
        std::string account, password, feedback;
        // Whether the input gets as far as a request. The first two cases break the length rules
        // and are refused on the spot; the other two are well formed and are refused by the
        // server.
        bool sent;
    };
    // "ab" has 2 characters where 4 are needed, and "short" has 5 where 8 are needed. A wrong
    // password and an unknown account give the same message.
    const Case cases[] = {
        {"ab", "password123", "帳號需為 4–20 位英文字母或數字。", false},
        {"pilot02", "short", "密碼需為 8–64 位英文字母或數字。", false},
        {"pilot02", "wrongpassword1", "帳號或密碼不正確。", true},
        {"nobody99", "password123", "帳號或密碼不正確。", true},
    };
    for (const Case& c : cases) {
        roads.AuthenticateGameAccount(c.account, c.password, std::nullopt, false);
        // Read before any frame runs: a local refusal has left the flag false, while a sent
        // request is still waiting for its answer.
        EXPECT_EQ(App().State().loginBusy, c.sent) << c.account;
        ASSERT_TRUE(Idle());
        EXPECT_EQ(roads.Feedback(), c.feedback) << c.account << " / " << c.password;
        EXPECT_EQ(roads.GameAccountMode(), SignInRoads::FormMode::Login);
        EXPECT_EQ(App().Screens().CurrentScreenName(), "LoginScreenHost");
    }
    EXPECT_EQ(roads.GameAccountName(), "nobody99");

    // Tapping again while a road runs does nothing.
    roads.AuthenticateGameAccount("pilot02", std::string(Password), std::nullopt, false);
    roads.AuthenticateGameAccount("nobody99", std::string(Password), std::nullopt, false);
    roads.SetGameAccountMode(SignInRoads::FormMode::Register);
    EXPECT_EQ(roads.GameAccountMode(), SignInRoads::FormMode::Login);
    ASSERT_TRUE(OnScreen("LobbyScreen")) << roads.Feedback();
    EXPECT_EQ(App().Online()->Current().PlayerId, App().Runtime()->playerId);
}

TEST_F(SignInRoadsTest, ARememberedSessionResumesAtTheNextLaunch) {
    Start();
    ASSERT_TRUE(OnScreen("LoginScreenHost"));
    Register("pilot03", "pilot03@example.com");
    // The id and the token are copied into strings because Stop destroys the app that holds them.
    const std::string player = App().Online()->Current().PlayerId;
    const std::string firstToken = App().Online()->Current().AccessToken;
    Stop();

    Start();
    // This launch is given no account or password, so the lobby can be reached only through the
    // saved session.
    ASSERT_TRUE(OnScreen("LobbyScreen")) << App().SignIn().Feedback();
    EXPECT_EQ(App().Runtime()->playerId, player);
    EXPECT_TRUE(App().Online()->Current().IsRealLogin());
    const auto& saved = App().SignIn().SavedLogin();
    ASSERT_TRUE(saved.has_value());
    EXPECT_NE(saved->AccessToken, firstToken) << "the remembered token follows the server's";
    EXPECT_EQ(saved->AccessToken, App().Online()->Current().AccessToken);
}

// The same request fails in two ways. A dropped connection says nothing about the session, so it
// is kept for another try; a refusal from the server means that it is over, so it is removed.
TEST_F(SignInRoadsTest, AnUnreachableResumeKeepsTheSessionAndAReplacedOneIsForgotten) {
    Start();
    ASSERT_TRUE(OnScreen("LoginScreenHost"));
    Register("pilot04", "pilot04@example.com");
    Stop();

    // Set while no app is running, because the resume request goes out during the launch. With
    // Times at 1 the later resume gets a real answer.
    server.InjectFault({{"Method", "POST"}, {"PathPrefix", "/auth/game-account/resume"}, {"Drop", true}, {"Times", 1}});
    Start();
    ASSERT_TRUE(OnScreen("LoginScreenHost"));
    ASSERT_TRUE(Idle());
    SignInRoads& roads = App().SignIn();
    EXPECT_EQ(roads.Feedback(), "暫時無法連線；登入紀錄仍保留，可按「恢復登入」重試。");
    EXPECT_TRUE(roads.SavedLogin().has_value());
    EXPECT_TRUE(roads.BuildContext().ResumeLogin) << "the resume button stays";

    // A sign-in elsewhere replaces the remembered session before this process used it.
    const auto login = server.Call("POST", "/auth/game-account/login",
                                   nlohmann::json{{"AccountName", "pilot04"}, {"Password", Password}}.dump());
    ASSERT_EQ(login.Status, 200) << login.Body;
    roads.ResumeRememberedLogin();
    // The flag is up as soon as the call returns. Checking it here shows that Idle below waits for
    // a request and does not pass at once.
    EXPECT_TRUE(App().State().loginBusy);
    ASSERT_TRUE(Idle());
    EXPECT_EQ(roads.Feedback(), "登入已失效，請重新登入。");
    EXPECT_FALSE(roads.SavedLogin().has_value());
    EXPECT_FALSE(roads.BuildContext().ResumeLogin) << "no resume button once forgotten";
    // The file must go as well as the copy in memory, or the next launch would find the ended
    // session again.
    EXPECT_FALSE(fs::exists(folder / Core::Accounts::RememberedSessionStore::FileName));
    EXPECT_EQ(App().Screens().CurrentScreenName(), "LoginScreenHost");
}

} // namespace
} // namespace Pelloran::Shell
