// The host boots headless into the lobby on a local profile, and gives its cached pages up when memory
// runs low.
#include "shell/host/pelloran_app.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "platform/audio/audio_device.h"
#include "platform/canvas/node.h"
#include "platform/canvas/scene.h"
#include "platform/storage/persistent_data_folder.h"
#include "screens/opening/startup_sequence.h"
#include "shell/host/startup_performance.h"
#include "ui/language/game_language.h"

namespace Pelloran::Shell {
namespace {

namespace fs = std::filesystem;
using Screens::Lobby::LobbyPage;

// Boots the real host over a folder, engine and scene of its own. Start hands them to Bootstrap,
// and TearDown takes them apart in the opposite order and undoes the process-wide overrides.
class PelloranAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id, seed and test name keep runs side by side apart. A parameterised test's name
        // holds a slash, so its folder is nested, and create_directories makes the missing levels.
        folder = fs::temp_directory_path() / ("pelloran-shell-" + std::to_string(::getpid()) + "-" +
                                              std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An aborted run may have left files behind, and an old profile would change what the boot
        // finds.
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Set before any test calls Start, so that the boot already reads and writes in the test's
        // folder.
        Platform::Storage::PersistentDataFolder::SetOverride(folder);
        Screens::Opening::StartupSequence::SetSoundLoader([] { return nullptr; });
        scene = std::make_unique<Platform::Canvas::Scene>(engine);
    }
    void TearDown() override {
        // The app goes before the scene it was given. The cast yields null when the engine has no
        // such host, and there is then nothing to take down.
        if (auto* app = dynamic_cast<PelloranApp*>(engine.Host())) app->Teardown();
        scene.reset();
        // This and the folder override are static and would otherwise reach into the next test.
        Screens::Opening::StartupSequence::SetSoundLoader(nullptr);
        Platform::Storage::PersistentDataFolder::SetOverride({});
        fs::remove_all(folder);
    }
    // Boots the app and, unless settle is false, runs frames until startupReady. A test that wants
    // to see the opening passes false and waits for itself.
    PelloranApp& Start(std::vector<std::string> args = {}, bool settle = true) {
        ShellPlatform platform;
        platform.offerFirstRunStory = false;
        platform.engine = &engine;
        platform.scene = scene.get();
        platform.args = std::move(args);
        platform.temporaryFolder = folder / "tmp";
        platform.audioDevice = Platform::Audio::AudioDevice::Open({true});
        PelloranApp& app = PelloranApp::Bootstrap(std::move(platform));
        if (settle) AwaitServerAnswer(app);
        return app;
    }
    // The boot hands over once the question to the (absent) server is answered, on the network's time.
    void AwaitServerAnswer(PelloranApp& app) {
        // Ten seconds of real time at most. Running out is not reported here, so the caller's own
        // checks have to catch it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!app.State().startupReady && std::chrono::steady_clock::now() < deadline) {
            engine.Frame(1 / 60.0);
            // The answer takes real time while the frames are simulated; the pause keeps the loop
            // from spinning through frames as fast as it can.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1 / 60.0);
    }

    fs::path folder;
    // Declared before the scene, which is built on it and so is destroyed first.
    Platform::Engine engine;
    std::unique_ptr<Platform::Canvas::Scene> scene;
};

TEST_F(PelloranAppTest, BootsThroughTheOpeningIntoTheLobbyOnTheLocalProfile) {
    // Without settling, so the opening can be looked at before any frame has run.
    PelloranApp& app = Start({}, false);
    ASSERT_NE(app.State().openingView.Get(), nullptr) << "the opening shows from the first frame";
    EXPECT_EQ(app.Screens().CurrentScreenName(), "");
    AwaitServerAnswer(app);
    // One second at 60 frames a second, enough for the opening to fade out and the lobby to show.
    Frames(60);
    EXPECT_EQ(app.Screens().CurrentScreenName(), "LobbyScreen");
    EXPECT_EQ(app.State().openingView.Get(), nullptr);
    EXPECT_EQ(app.Canvas()->FindChild(Screens::Opening::StartupSequence::PanelName), nullptr) << "faded out";
    EXPECT_TRUE(app.State().startupReady);
    EXPECT_TRUE(app.State().startupFinished);
    ASSERT_NE(app.Runtime(), nullptr);
    // The id used when the command line names no device; the profile's folder carries the same
    // name.
    EXPECT_EQ(app.Runtime()->playerId, "orlune-local-player");
    EXPECT_TRUE(fs::exists(folder / "Profiles" / "orlune-local-player" / "profile-v7.json"));
    EXPECT_FALSE(app.Online()->HasServer());
    EXPECT_FALSE(app.Online()->Current().IsRealLogin());
    EXPECT_TRUE(app.Online()->Current().AccessToken.empty()) << "no development token outside development mode";
    EXPECT_FALSE(app.DevelopmentMode());
    ShellPlatform again;
    again.engine = &engine;
    again.scene = scene.get();
    // Compares addresses: the second call returns the running host, though it was given a platform
    // of its own.
    EXPECT_EQ(&PelloranApp::Bootstrap(std::move(again)), &app) << "a second bootstrap makes no second host";
}

TEST_F(PelloranAppTest, TheMetaGameServicesRunOnTheShippedCataloguesAndCountWhatTheBattleReports) {
    PelloranApp& app = Start();
    Frames(60);
    PlayerRuntime* runtime = app.Runtime();
    ASSERT_NE(runtime, nullptr);
    ASSERT_NE(app.Definitions().gachaPool, nullptr);
    EXPECT_FALSE(app.Definitions().gachaPool->units.empty());
    ASSERT_NE(runtime->missionService, nullptr);
    EXPECT_FALSE(runtime->missionService->Definitions().empty());
    ASSERT_NE(runtime->battlePassService, nullptr);
    ASSERT_NE(runtime->battlePassService->Definition(), nullptr);
    EXPECT_FALSE(runtime->playerService->Profile().BattlePass.SeasonId.empty()) << "the season opens with the runtime";
    // False means that nothing changed, as the season was already opened when the runtime started.
    EXPECT_FALSE(runtime->RollSeasons()) << "the same month keeps its season";
    ASSERT_NE(runtime->cosmeticService, nullptr);
    EXPECT_FALSE(runtime->cosmeticService->ByType(Core::Cosmetics::CosmeticType::UnitFrame).empty());
    ASSERT_NE(runtime->gachaService, nullptr);
    ASSERT_NE(runtime->liveOpsRewardService, nullptr);

    // The state before the event, so the test asks for a step of one and does not depend on where
    // the mission starts.
    const auto before = runtime->missionService->StateFor("newbie-summon");
    ASSERT_TRUE(before.has_value());
    Core::Missions::GameEvent summoned;
    summoned.Type = Core::Missions::GameEventType::UnitSummoned;
    summoned.PlayerId = runtime->playerId;
    runtime->gameEvents->Publish(summoned);
    // Read right after Publish with no frame in between, so the mission service has to count the
    // event during that call.
    EXPECT_EQ(runtime->missionService->StateFor("newbie-summon")->Progress, before->Progress + 1);
}

TEST_F(PelloranAppTest, ThePlayerRunsOnTheLocalBackendWithItsIdentityAndGoogleLink) {
    PelloranApp& app = Start({"--orlune-device-id", "device-b"});
    Frames(20);
    PlayerRuntime* runtime = app.Runtime();
    ASSERT_NE(runtime, nullptr);
    ASSERT_NE(runtime->backend, nullptr);
    ASSERT_NE(runtime->backend->LiveOps(), nullptr);
    ASSERT_NE(app.Definitions().liveOpsCatalog, nullptr) << "the shipped catalogue reaches the backend";
    // The device id from the command line becomes the player id of the local session.
    EXPECT_EQ(runtime->backend->Authentication().CurrentSession().PlayerId, "device-b");
    EXPECT_TRUE(fs::exists(folder / "local-development-identity.json"));
    ASSERT_NE(runtime->googleAccountLinks, nullptr);
    EXPECT_EQ(runtime->googleAccountLinks->Availability(), Core::Accounts::AccountLinkAvailability::DevelopmentPreview);
    EXPECT_FALSE(runtime->googleAccountLinks->IsLinked());
}

TEST_F(PelloranAppTest, TheSignInRoadShowsItsOwnProgressLayerOnceTheOpeningIsGone) {
    PelloranApp& app = Start();
    Frames(60);
    ASSERT_EQ(app.State().openingView.Get(), nullptr);
    app.BeginLoginProgress("GameAccount");
    ASSERT_TRUE(app.SignInLayer().Exists());
    // The percentages are fixed stages of the way in: 5 at the start, 54 when the player sync
    // begins, 96 while the pages are prepared.
    EXPECT_EQ(app.SignInLayer().Percent(), 5);
    app.BeginScreen("StoreScreen");
    Frames(1);
    // The last child is looked at because a screen added after the layer would otherwise cover it.
    EXPECT_EQ(app.Canvas()->Child(app.Canvas()->ChildCount() - 1).Name(), "LoginProgress") << "kept on top";
    app.BeginPlayerSync();
    EXPECT_EQ(app.SignInLayer().Percent(), 54);
    // Asks for 30 while the layer stands at 54; the lower value has to be ignored.
    app.ShowSignInProgress(30, "");
    EXPECT_EQ(app.SignInLayer().Percent(), 54) << "never backwards";
    app.ShowLobby();
    EXPECT_EQ(app.Screens().CurrentScreenName(), "LobbyScreen");
    // The other pages are built behind the layer first, which then gives way to the lobby.
    ASSERT_TRUE(app.SignInLayer().Exists());
    EXPECT_TRUE(app.State().preparingLoginTabs);
    EXPECT_EQ(app.SignInLayer().Percent(), 96);
    // The collection is built a few milliseconds of real time a frame, so a loaded machine takes more.
    for (int i = 0; i < 600 && app.State().preparingLoginTabs; ++i) Frames(1);
    Frames(2);
    EXPECT_FALSE(app.State().preparingLoginTabs);
    EXPECT_FALSE(app.SignInLayer().Exists()) << "the lobby reveals the destination";
    for (LobbyPage page :
         {LobbyPage::Collection, LobbyPage::Gacha, LobbyPage::Modules, LobbyPage::Store, LobbyPage::Social})
        EXPECT_NE(app.Lobby().ValidLobbyPage(page), nullptr);
}

// Behind the opening the pages share each frame's time: every frame spent on them is one more frame the
// opening draws. The share is read on the engine's monotonic clock, set here to step at each reading.
struct PageShareCase {
    // Becomes the suffix of the test's name, so it must be unique and hold nothing but letters,
    // digits and underscores.
    const char* clock;
    double secondsPerReading;
    int32_t mostPagesInAFrame;
};

class PagesBehindTheOpeningTest : public PelloranAppTest, public ::testing::WithParamInterface<PageShareCase> {};

TEST_P(PagesBehindTheOpeningTest, ShareEachFramesTimeSoThatAPageDoneEarlyLeavesTheRestToTheNext) {
    double now = 0;
    // Set before the boot, so that every page is built on this clock. With a step of 0 no time
    // seems to pass and all pages fit into one frame; with 0.02 a single reading already takes
    // longer than a whole frame of about 0.0167 seconds, so one page is the limit.
    engine.SetMonotonicClock([&now, step = GetParam().secondsPerReading] { return now += step; });
    PelloranApp& app = Start();
    const LobbyPage pages[] = {LobbyPage::Collection, LobbyPage::Gacha, LobbyPage::Modules, LobbyPage::Store,
                               LobbyPage::Social};
    int32_t most = 0, built = 0;
    // Ends as soon as all five pages exist; the 600 frames merely bound a run in which they never
    // do.
    for (int i = 0; i < 600 && built < 5; ++i) {
        engine.Frame(1 / 60.0);
        int32_t count = 0;
        for (LobbyPage page : pages) count += app.Lobby().ValidLobbyPage(page) != nullptr;
        // The growth since the last frame is what this frame built: going from 0 to 5 at once
        // gives 5, while 0, 1, 2 and so on gives 1.
        most = std::max(most, count - built);
        built = count;
    }
    // Without all five, the largest share measured would say nothing.
    EXPECT_EQ(built, 5);
    EXPECT_EQ(most, GetParam().mostPagesInAFrame);
}

// The two ends of the rule: five pages in a single frame when no time passes, and one a frame when
// each uses up the share.
INSTANTIATE_TEST_SUITE_P(Clocks, PagesBehindTheOpeningTest,
                         ::testing::Values(PageShareCase{"StandingStill", 0, 5},
                                           PageShareCase{"SlowerThanAFramesShare", 0.02, 1}),
                         [](const ::testing::TestParamInfo<PageShareCase>& info) { return info.param.clock; });

TEST_F(PelloranAppTest, OnTwoGigabytesOnlyTheCollectionAndFriendsArePreparedBehindTheOpening) {
    // Set before the boot, which decides by it what to prepare.
    engine.SetSystemMemoryMegabytes(2048);
    PelloranApp& app = Start();
    Frames(90);
    ASSERT_EQ(app.Screens().CurrentScreenName(), "LobbyScreen");
    EXPECT_EQ(app.State().openingView.Get(), nullptr);
    EXPECT_NE(app.Lobby().ValidLobbyPage(LobbyPage::Collection), nullptr);
    EXPECT_NE(app.Lobby().ValidLobbyPage(LobbyPage::Social), nullptr);
    for (LobbyPage page : {LobbyPage::Gacha, LobbyPage::Modules, LobbyPage::Store})
        EXPECT_EQ(app.Lobby().ValidLobbyPage(page), nullptr);
}

TEST_F(PelloranAppTest, LowMemoryInTheLobbyDropsEveryCachedPageButTheShownOneAndPreparesNoMore) {
    PelloranApp& app = Start();
    // Four seconds of frames, so that pages have been prepared before memory runs low.
    Frames(240);
    ASSERT_EQ(app.Screens().CurrentScreenName(), "LobbyScreen");
    const LobbyPage others[] = {LobbyPage::Store, LobbyPage::Collection, LobbyPage::Events, LobbyPage::Social,
                                LobbyPage::Gacha, LobbyPage::Team,       LobbyPage::Modules};
    std::vector<Platform::Canvas::Ref<Platform::Canvas::Node>> prepared;
    // Pages not built yet are passed over, as there is nothing of theirs to drop.
    for (LobbyPage page : others)
        if (Platform::Canvas::Node* root = app.Lobby().ValidLobbyPage(page)) prepared.emplace_back(root);
    ASSERT_FALSE(prepared.empty()) << "pages are prepared behind the lobby on a roomy device";
    // A Ref and not a bare pointer: it turns false once its node is destroyed, so it can be tested
    // safely after the warning.
    const Platform::Canvas::Ref<Platform::Canvas::Node> shown = app.Screens().Screen();
    ASSERT_TRUE(shown);

    engine.NotifyLowMemory();
    Frames(2);
    // The flag that keeps the preparation from starting again; the long run below checks that it
    // holds.
    EXPECT_TRUE(app.State().skipPreload);
    EXPECT_EQ(app.Screens().Screen(), shown.Get()) << "the page shown stays";
    EXPECT_TRUE(shown->ActiveInHierarchy());
    for (const auto& root : prepared) EXPECT_FALSE(root) << "a cached page is destroyed";
    // Long enough for every background preparation to have come back, had it been allowed.
    Frames(600);
    for (LobbyPage page : others)
        EXPECT_EQ(app.Lobby().ValidLobbyPage(page), nullptr) << static_cast<int>(page) << " built again";
}

TEST_F(PelloranAppTest, ADeviceIdFromTheCommandLineReachesTheFolderOnlySanitised) {
    PelloranApp& app = Start({"--orlune-device-id", "../escape"});
    Frames(20);
    ASSERT_NE(app.Runtime(), nullptr);
    // The runtime keeps the id as it was given; cleaning it up is a matter for the folder name
    // alone.
    EXPECT_EQ(app.Runtime()->playerId, "../escape");
    // Taken literally under Profiles, "../escape" would land here, next to Profiles. The second
    // check covers the same step taken from the test's folder itself.
    EXPECT_FALSE(fs::exists(folder / "escape"));
    EXPECT_FALSE(fs::exists(folder.parent_path() / "escape"));
    bool inside = false;
    // Searches the whole tree below Profiles, since the cleaned-up folder name is not laid down
    // here, only that the profile stays inside.
    for (const auto& entry : fs::recursive_directory_iterator(folder / "Profiles"))
        if (entry.path().filename() == "profile-v7.json") inside = true;
    EXPECT_TRUE(inside);
}

TEST_F(PelloranAppTest, ACaptureShowsTheLanguageItIsGivenAndStoresNone) {
    PelloranApp& app = Start({"-previewCapturePath", (folder / "capture.png").string(), "-previewScreen", "lobby",
                              "-previewLanguage", "ja"});
    Frames(5);
    EXPECT_EQ(UI::GameLanguage::Current(), "ja");
    // Taken down before the stored language is read, so a value written on the way out would be
    // noticed too.
    app.Teardown();
    EXPECT_EQ(UI::GameLanguage::LoginLocale(), "") << "the device's stored language is left alone";
    // The language is shared by the whole process; without this, later tests could start in
    // Japanese.
    UI::GameLanguage::Select(UI::GameLanguage::SourceCode);
}

} // namespace
} // namespace Pelloran::Shell
