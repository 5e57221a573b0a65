// The pending match results against a real game server: the player's queue file, its flush after a
// restart, a receipt the server already holds, a result the server refuses, and the result modal
// that only its own match and player may change.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "core/online/backend_connection_settings.h"
#include "core/online/session/pending_results_store.h"
#include "platform/async/main_thread.h"
#include "platform/audio/audio_device.h"
#include "platform/base/log.h"
#include "platform/canvas/scene.h"
#include "platform/canvas/text.h"
#include "platform/storage/persistent_data_folder.h"
#include "screens/battle/results/battle_result_modal_context.h"
#include "screens/battle/results/battle_result_modal_view.h"
#include "screens/opening/startup_sequence.h"
#include "server/matches/match_host.h"
#include "server/store/database.h"
#include "shell/host/pelloran_app.h"
#include "tests/support/app_test_access.h"
#include "tests/support/game_server.h"
#include "ui/language/game_language.h"

namespace Pelloran::Shell {
namespace {

namespace fs = std::filesystem;
using Core::Online::PendingCommunityResults;
using Core::Online::PendingResultsStore;

// Runs the whole app against a game server owned by the fixture. Server, folder and connection
// settings outlive Stop, so a test can close the game and launch it again on the same data.
// Results are judged from outside: by the text of the player's queue file, the server's request
// log and the state the app shows.
class CommunityResultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep the folders of parallel runs apart. One left by
        // an earlier process with the same id is removed first.
        folder = fs::temp_directory_path() / ("pelloran-results-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Must come before Start, so that the app already finds the test's folder when it boots.
        Platform::Storage::PersistentDataFolder::SetOverride(folder);
        Screens::Opening::StartupSequence::SetSoundLoader([] { return nullptr; });
        // Shared with every launch, so a second Start talks to the same server as the first.
        settings = std::make_shared<Core::Online::BackendConnectionSettings>();
        settings->Configure(Core::Online::BackendConnectionMode::LocalServer, server.HttpBase(), server.WebSocketBase(),
                            6.0, false);
        Start();
        ASSERT_TRUE(FramesUntil([&] { return App().Screens().CurrentScreenName() == "LoginScreenHost"; }));
        Register();
    }
    void TearDown() override {
        // The app goes first, because it still uses the folder. The overrides are process-wide and
        // are lifted next, so they do not reach the next test; the folder is deleted last.
        Stop();
        UI::GameLanguage::Select(UI::GameLanguage::SourceCode);
        Screens::Opening::StartupSequence::SetSoundLoader(nullptr);
        Platform::Storage::PersistentDataFolder::SetOverride({});
        fs::remove_all(folder);
    }

    // One launch of the game. The app gets bare pointers to engine and scene, which the fixture
    // keeps until Stop. It returns before any screen is up, so callers wait for the screen they
    // need.
    void Start() {
        engine = std::make_unique<Platform::Engine>();
        scene = std::make_unique<Platform::Canvas::Scene>(*engine);
        ShellPlatform platform;
        platform.offerFirstRunStory = false;
        platform.engine = engine.get();
        platform.scene = scene.get();
        platform.temporaryFolder = folder / "tmp";
        platform.audioDevice = Platform::Audio::AudioDevice::Open({true});
        platform.connectionSettings = settings;
        PelloranApp::Bootstrap(std::move(platform));
    }
    // Does nothing when no launch is running, so TearDown may call it after a test has already
    // stopped the game. The order is watchdog, a last half second of frames, teardown, the main
    // thread's queue, and only then the scene and the engine under it.
    void Stop() {
        if (!engine) return;
        if (auto* app = dynamic_cast<PelloranApp*>(engine->Host())) {
            // The watchdog's probe in flight would outlive the host.
            app->Guard().StopServerWatchdog();
            FramesUntil([] { return false; }, 0.5);
            app->Teardown();
        }
        // A flush still waiting on its request or pause resumes, finds the host gone and ends.
        Platform::MainThreadQueue::Default().PumpUntil([] { return false; }, 1.0);
        scene.reset();
        engine.reset();
    }
    // Valid only between Start and Stop, since it dereferences the engine and its host unchecked.
    // A restart makes a new app, so do not keep the reference across one.
    PelloranApp& App() { return *dynamic_cast<PelloranApp*>(engine->Host()); }
    CommunityController& Community() { return PelloranAppTestAccess::Community(App()); }
    // The limit is wall-clock time, while each frame advances the engine by 1/30 s after a real
    // pause of only about 2 ms. One real second can therefore hold up to about 500 frames, or some
    // 16 s of engine time. A condition that is always false turns this into a plain wait, and its
    // false result is then ignored.
    bool FramesUntil(const std::function<bool()>& done, double seconds = 25) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            engine->Frame(1 / 30.0);
            scene->UpdateCanvas();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // A new game account through the sign-in road, into the lobby as its commander.
    void Register() {
        // The name comes from the test run's seed: 123456 % 100000 gives "results23456".
        const std::string account =
            "results" + std::to_string(::testing::UnitTest::GetInstance()->random_seed() % 100000);
        const std::string email = account + "@example.com";
        SignInRoads& roads = App().SignIn();
        Platform::Task<std::string> sent = roads.SendRegistrationCode(account, email);
        ASSERT_TRUE(FramesUntil([&] { return sent.IsCompleted(); }));
        // Takes the code from the mail the server recorded, so it must wait until the sending task
        // has completed. If there is no six-digit code, the sending task's answer is printed.
        const std::string code = server.MailedCode(email);
        ASSERT_EQ(code.size(), 6u) << sent.Get();
        roads.RegisterVerifiedGameAccount(account, "password123", "password123", email, code);
        ASSERT_TRUE(FramesUntil([&] { return App().Screens().CurrentScreenName() == "CommanderProfileScreen"; }))
            << roads.Feedback();
        roads.SubmitCommanderProfile("星核指揮官", "zh-Hant");
        ASSERT_TRUE(FramesUntil([&] { return App().Screens().CurrentScreenName() == "LobbyScreen"; }));
        // Lets the lobby finish preparing its pages before the test begins. Running out of time
        // here does not fail the test.
        FramesUntil([&] { return !App().State().preparingLoginTabs; });
        // The id behind the queue file's name and the winner of the recorded matches, so File,
        // FileText and RecordWin depend on Register having run.
        player = App().Online()->Current().PlayerId;
        ASSERT_FALSE(player.empty());
    }

    // The match as the server's match host records a finished ranked duel the player won.
    void RecordWin(const std::string& matchId) const {
        // Writes to the server's database directly, so the match is settled without a request
        // appearing in the server's log, which the tests count.
        Server::Store::Database database(server.DatabasePath());
        Server::Matches::MatchSettlement settled;
        settled.MatchId = matchId;
        settled.Mode = "versus";
        settled.WinnerPlayerId = player;
        // The opponent's id is built from the match id, "m-1" giving "rival-m-1", so each match
        // has an opponent of its own.
        settled.PlayerIds = {player, "rival-" + matchId};
        settled.PlayerNames = {"w", "l"};
        settled.Ranked = true;
        settled.Descriptor = nlohmann::json::object();
        settled.Commands = nlohmann::json::array();
        Server::Matches::MatchRecords(database).Record(settled, 1797336000);
    }

    fs::path File() const { return folder / PendingResultsStore::FileName(player); }
    // Read as raw bytes, since the tests compare the text exactly. A file that does not exist
    // gives an empty string, which differs from the text of an empty queue, so waiting for the
    // latter needs a file that was really written.
    std::string FileText() const {
        std::ifstream in(File(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static std::string QueueText(const PendingCommunityResults& queue) { return PendingResultsStore::Serialize(queue); }
    // The search resumes one character after each hit, so overlapping hits count too: "aa" is
    // found twice in "aaa".
    static size_t Count(const std::string& text, const std::string& what) {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }
    // Starts a flush under the session that is current now and does not wait for it; the tests
    // follow it through the file.
    void Flush() { Community().FlushCommunityResults(App().Online()->RemoteSession().Current()); }

    // Declared first, so it is destroyed last, after any app that still talks to it.
    Testing::GameServer server;
    fs::path folder;
    std::shared_ptr<Core::Online::BackendConnectionSettings> settings;
    std::unique_ptr<Platform::Engine> engine;
    std::unique_ptr<Platform::Canvas::Scene> scene;
    std::string player;
};

TEST_F(CommunityResultsTest, AQueuedResultIsKeptOncePerMatchInThePlayersFile) {
    // The server answers nothing about results, so every entry stays where it was queued.
    server.InjectFault({{"PathPrefix", "/community/results"}, {"Status", 503}});
    EXPECT_EQ(Community().ResultsPath(player), File()) << "in the persistent data folder";
    // A queue file that no longer reads is kept aside, and the new results start a new queue.
    std::ofstream(File(), std::ios::binary) << R"({"Results":[{"MatchId":)";
    // The sink writes into this local vector, so it is removed again right after the one call
    // being watched. That also keeps later warnings out of the count.
    std::vector<std::string> warnings;
    Platform::Log::SetSink([&warnings](Platform::LogLevel level, std::string_view line) {
        if (level == Platform::LogLevel::Warning) warnings.emplace_back(line);
    });
    Community().QueueOnlineResult("m-a", "first-winner");
    Platform::Log::SetSink(nullptr);
    std::vector<std::string> aside;
    // rfind with position 0 only matches at the start of the name, so this collects the files
    // called like the queue file plus ".corrupt-".
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind(File().filename().string() + ".corrupt-", 0) == 0)
            aside.push_back(entry.path().string());
    ASSERT_EQ(aside.size(), 1u);
    std::ifstream kept(aside[0], std::ios::binary);
    // The unreadable bytes must survive unchanged, down to the missing end of the JSON.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), R"({"Results":[{"MatchId":)");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(fs::path(aside[0]).filename().string()), std::string::npos) << warnings[0];
    // The match is already queued, so its first winner stays and this one is dropped. The entry
    // without a winner that follows is written with an empty string.
    Community().QueueOnlineResult("m-a", "second-winner");
    Community().QueueOnlineResult("m-b", std::nullopt);
    // Compares the whole file, which fixes the key names, the order of queueing and the absence of
    // white space.
    EXPECT_EQ(FileText(), R"({"Results":[{"MatchId":"m-a","WinnerPlayerId":"first-winner"},)"
                          R"({"MatchId":"m-b","WinnerPlayerId":""}]})");
    Community().QueueOnlineResult("", "first-winner");
    EXPECT_EQ(Count(FileText(), "MatchId"), 2u) << "a result without a match id is not kept";
    // A few passes of the flush, each refused.
    FramesUntil([] { return false; }, 2.0);
    EXPECT_EQ(Count(FileText(), "MatchId"), 2u) << "a failed upload keeps its entry";
}

TEST_F(CommunityResultsTest, AResultLeftByAClosedGameIsSettledOnceByTheNextLaunch) {
    server.InjectFault({{"PathPrefix", "/community/results"}, {"Status", 503}});
    Community().QueueOnlineResult("m-1", player);
    FramesUntil([] { return false; }, 1.0);
    // The game closes in the middle of its flush; the match settles on the server meanwhile.
    Stop();
    EXPECT_EQ(Count(FileText(), R"("m-1")"), 1u) << "kept through the unanswered flush";
    RecordWin("m-1");
    server.ClearFaults();
    // The first launch has already logged its refused requests, so only what comes after this
    // point is counted for the second one.
    const size_t before = server.Log().size();

    // Nobody signs in here: the second launch has to reach the lobby by itself and pick up the
    // queue left in the folder.
    Start();
    ASSERT_TRUE(FramesUntil([&] { return App().Screens().CurrentScreenName() == "LobbyScreen"; }))
        << App().SignIn().Feedback();
    ASSERT_TRUE(FramesUntil([&] { return FileText() == R"({"Results":[]})"; })) << FileText();
    const std::string log = server.Log().substr(before);
    // The status is part of the searched text, so only the answered request counts. Asking once is
    // enough, because the receipt is then applied and the entry removed.
    EXPECT_EQ(Count(log, "GET /community/results/m-1 200"), 1u) << log;
    EXPECT_EQ(Count(log, "POST /community/results "), 0u) << "a receipt the server holds is not uploaded again";
    // The app's profile and the server's own answer must agree on 1030. A win applied a second
    // time would show as another number in one of them.
    EXPECT_EQ(App().Runtime()->playerService->Profile().PvPRating, 1030) << "the server's trophies are taken";
    const auto me = server.Call("GET", "/community/me", "", App().Online()->Current().AccessToken).Json();
    EXPECT_EQ(me["Player"]["Trophies"], 1030) << "the win moved the trophies once";
}

// The fault covers only the results requests, so the flush stays stuck while the session can still
// be renewed. The steps are to queue, renew the token, install the new session and only then clear
// the fault.
TEST_F(CommunityResultsTest, AFlushCutShortByARenewedTokenGoesOnUnderTheNewOne) {
    RecordWin("m-1");
    server.InjectFault({{"PathPrefix", "/community/results"}, {"Status", 503}});
    Community().QueueOnlineResult("m-1", player);
    FramesUntil([] { return false; }, 1.0);
    // The session's token is renewed while the flush still runs; the old token stops working.
    const std::string old = App().Online()->Current().AccessToken;
    auto resumed = App().Online()->Community().Resume(old, {}, false);
    ASSERT_TRUE(FramesUntil([&] { return resumed.IsCompleted(); }));
    const auto renewed = resumed.Get();
    ASSERT_TRUE(renewed.Success && renewed.Value && renewed.Value->Session) << renewed.ErrorCode;
    // Puts the renewed session in place of the old one under the running flush. The next check
    // makes sure the token really changed, as the test would prove nothing otherwise.
    App().Online()->RemoteSession().RestoreValidatedSession(*renewed.Value->Session);
    ASSERT_NE(App().Online()->RemoteSession().Current()->AccessToken, old);
    // Cleared only after the renewal, so no results request can have succeeded under the old
    // token. No new flush is started by hand either: the one already running has to finish the
    // job.
    server.ClearFaults();

    ASSERT_TRUE(FramesUntil([&] { return FileText() == R"({"Results":[]})"; })) << FileText();
    EXPECT_EQ(Count(server.Log(), "GET /community/results/m-1 200"), 1u);
    EXPECT_EQ(App().Runtime()->playerService->Profile().PvPRating, 1030);
}

TEST_F(CommunityResultsTest, ARefusedResultLeavesTheQueueAndTheOthersKeepTheirOrder) {
    RecordWin("keep-1");
    RecordWin("keep-2");
    // Settled on the server, but the player's data cannot be fetched: those two stay queued.
    server.InjectFault({{"Method", "GET"}, {"PathPrefix", "/community/me"}, {"Status", 503}});
    PendingCommunityResults queue;
    // The entry to be refused stands between the two to be kept, so both its removal and the order
    // of the rest can be seen. The server has no record of "never-played".
    queue.Results = {{"keep-1", player}, {"never-played", player}, {"keep-2", ""}};
    // Written straight to the file, so that all three entries are there before the flush begins.
    Community().WriteResults(player, queue);
    Flush();
    PendingCommunityResults left;
    left.Results = {{"keep-1", player}, {"keep-2", ""}};
    ASSERT_TRUE(FramesUntil([&] { return FileText() == QueueText(left); })) << FileText();
    // Another pass of the flush asks again for the two and still keeps them.
    FramesUntil([] { return false; }, 1.5);
    EXPECT_EQ(FileText(), QueueText(left));
    // Exactly two passes are expected: the one that dropped the refused entry and one more during
    // the wait of 1.5 s. This ties the test to the pause between passes, so changing that pause or
    // the wait changes the count.
    EXPECT_EQ(Count(server.Log(), "GET /community/results/keep-1 200"), 2u);
    // The single upload is for "never-played". The other two have receipts on the server, and it
    // is not sent again in the second pass because it has left the queue.
    EXPECT_EQ(Count(server.Log(), "POST /community/results "), 1u) << "settled receipts are never uploaded";
}

TEST_F(CommunityResultsTest, TheResultModalChangesOnlyForItsOwnMatchAndPlayer) {
    using Screens::Battle::BattleResultModalContext;
    const BattleResultModalContext context(
        Core::Records::MatchOutcome::Victory, Core::Records::MatchEndReason::CoreIntegrityDepleted,
        Core::Records::MatchMode::Versus, std::make_shared<Screens::Battle::BattleResultModalStats>("", 9, 12, 34.0f),
        std::make_shared<Screens::Battle::BattleResultModalReward>("本局獎勵", "金幣 +120"),
        std::make_shared<Screens::Battle::BattleResultModalAction>("再次配對", nullptr),
        std::make_shared<Screens::Battle::BattleResultModalAction>("離開對戰", nullptr), nullptr, true);
    // played says whether the server has the match on record; shownMatch and shownPlayer say
    // whether the modal is bound to the queued result's match and player. Only a modal bound to
    // both may change: to the trophies if the match was played, to the refusal caption if not. In
    // the other rows it keeps its waiting caption.
    const struct Case {
        const char* name;
        bool played;
        bool shownMatch;
        bool shownPlayer;
        bool settlement;
        const char* caption;
    } cases[] = {
        {"its match", true, true, true, true, "目前獎盃"},
        {"another match", true, false, true, false, "獎盃結算同步中"},
        {"another player", true, true, false, false, "獎盃結算同步中"},
        {"refused", false, true, true, false, "此局結算未獲伺服器確認"},
        {"refused elsewhere", false, false, true, false, "獎盃結算同步中"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each row gets a fresh id, "duel-1" to "duel-5", so a receipt from an earlier row cannot
        // answer for a later one.
        const std::string match = "duel-" + std::to_string(++n);
        if (c.played) RecordWin(match);
        Screens::Battle::BattleResultModalView& view =
            Screens::Battle::BattleResultModalView::Build(App().Screens().Screen(), &context, false);
        // Binds the modal before the flush starts. A row that must not match passes an id that is
        // never queued, "duel-other" or "player-other".
        Community().SetTrophyResultView(&view, c.shownMatch ? match : "duel-other",
                                        c.shownPlayer ? player : "player-other");
        PendingCommunityResults queue;
        queue.Results = {{match, player}};
        Community().WriteResults(player, queue);
        Flush();
        // The queue empties in every row, since settled and refused results both leave it. This
        // therefore only tells that the result was dealt with, and the checks below tell how.
        ASSERT_TRUE(FramesUntil([&] { return FileText() == R"({"Results":[]})"; })) << c.name;
        // The flush that emptied the file is over once its pause has passed.
        FramesUntil([] { return false; }, 1.0);
        EXPECT_EQ(view.AppliedSettlement() != nullptr, c.settlement) << c.name;
        if (c.settlement) {
            // The modal must show the step of this one match: 30 trophies, with After exactly 30
            // above Before, whatever the total was.
            EXPECT_EQ(view.AppliedSettlement()->Delta(), 30) << c.name;
            EXPECT_EQ(view.AppliedSettlement()->After(), view.AppliedSettlement()->Before() + 30) << c.name;
        }
        EXPECT_EQ(view.TrophyCaption()->GetText(), c.caption) << c.name;
        // Removes the modal at once, so that the next row builds its own on a screen without this
        // one.
        view.Root()->DestroyImmediate();
    }
}

// Needs no server and no sign-in, so it does without the fixture and sets up its own folder and
// overrides.
TEST(CommunityResultsPreview, ACaptureKeepsItsQueueUnderItsOwnProfileRoot) {
    const fs::path data = fs::temp_directory_path() / ("pelloran-results-preview-" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    Platform::Storage::PersistentDataFolder::SetOverride(data / "persistent");
    Screens::Opening::StartupSequence::SetSoundLoader([] { return nullptr; });
    {
        // Engine and scene live in an inner block, so they are gone before the overrides are
        // lifted and the folder is deleted.
        Platform::Engine engine;
        Platform::Canvas::Scene scene(engine);
        ShellPlatform platform;
        platform.offerFirstRunStory = false;
        platform.engine = &engine;
        platform.scene = &scene;
        // The capture arguments are what make this launch a preview; the check after Bootstrap
        // confirms that it got a profile root of its own.
        platform.args = {"-previewCapturePath", (data / "capture.png").string(), "-previewScreen", "lobby"};
        platform.temporaryFolder = data / "tmp";
        platform.audioDevice = Platform::Audio::AudioDevice::Open({true});
        PelloranApp& app = PelloranApp::Bootstrap(std::move(platform));
        ASSERT_FALSE(app.State().previewProfileRoot.empty());
        EXPECT_EQ(PelloranAppTestAccess::Community(app).ResultsPath("p-1"),
                  fs::path(app.State().previewProfileRoot) / PendingResultsStore::FileName("p-1"));
        PendingCommunityResults queue;
        queue.Results = {{"m-1", "p-1"}};
        PelloranAppTestAccess::Community(app).WriteResults("p-1", queue);
        EXPECT_TRUE(fs::exists(PelloranAppTestAccess::Community(app).ResultsPath("p-1")));
        // The same file name is looked for in both places, so a queue written to the player's real
        // folder would be noticed even if the preview copy existed too.
        EXPECT_FALSE(fs::exists(data / "persistent" / PendingResultsStore::FileName("p-1")))
            << "never in the persistent data folder";
        // Ends the app while the engine and scene it points to still exist.
        app.Teardown();
    }
    UI::GameLanguage::Select(UI::GameLanguage::SourceCode);
    Screens::Opening::StartupSequence::SetSoundLoader(nullptr);
    Platform::Storage::PersistentDataFolder::SetOverride({});
    fs::remove_all(data);
}

} // namespace
} // namespace Pelloran::Shell
