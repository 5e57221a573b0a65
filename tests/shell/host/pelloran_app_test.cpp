// The host boots headless into the lobby on a local profile.
#include "shell/host/pelloran_app.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio/audio_device.h"
#include "platform/canvas/scene.h"
#include "platform/storage/persistent_data_folder.h"
#include "screens/opening/startup_sequence.h"
#include "shell/host/startup_performance.h"

namespace Pelloran::Shell {
namespace {

namespace fs = std::filesystem;

class PelloranAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("pelloran-shell-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        Platform::Storage::PersistentDataFolder::SetOverride(folder);
        Screens::Opening::StartupSequence::SetSoundLoader([] { return nullptr; });
        scene = std::make_unique<Platform::Ui::Scene>(engine);
    }
    void TearDown() override {
        if (auto* app = dynamic_cast<PelloranApp*>(engine.Host())) app->Teardown();
        scene.reset();
        Screens::Opening::StartupSequence::SetSoundLoader(nullptr);
        Platform::Storage::PersistentDataFolder::SetOverride({});
        fs::remove_all(folder);
    }
    PelloranApp& Start(std::vector<std::string> args = {}) {
        ShellPlatform platform;
        platform.engine = &engine;
        platform.scene = scene.get();
        platform.args = std::move(args);
        platform.temporaryFolder = folder / "tmp";
        platform.audioDevice = Platform::Audio::AudioDevice::Open({true});
        return PelloranApp::Bootstrap(std::move(platform));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1 / 60.0);
    }

    fs::path folder;
    Platform::Engine engine;
    std::unique_ptr<Platform::Ui::Scene> scene;
};

TEST_F(PelloranAppTest, BootsThroughTheOpeningIntoTheLobbyOnTheLocalProfile) {
    PelloranApp& app = Start();
    ASSERT_NE(app.State().openingView.Get(), nullptr) << "the opening shows from the first frame";
    EXPECT_EQ(app.Screens().CurrentScreenName(), "");
    Frames(60);
    EXPECT_EQ(app.Screens().CurrentScreenName(), "LobbyScreen");
    EXPECT_EQ(app.State().openingView.Get(), nullptr);
    EXPECT_EQ(app.Canvas()->FindChild(Screens::Opening::StartupSequence::PanelName), nullptr) << "faded out";
    EXPECT_TRUE(app.State().startupReady);
    EXPECT_TRUE(app.State().startupFinished);
    ASSERT_NE(app.Runtime(), nullptr);
    EXPECT_EQ(app.Runtime()->playerId, "orlune-local-player");
    EXPECT_TRUE(fs::exists(folder / "Profiles" / "orlune-local-player" / "profile-v7.json"));
    EXPECT_FALSE(app.Online()->HasServer());
    EXPECT_FALSE(app.Online()->Current().IsRealLogin());
    EXPECT_TRUE(app.Online()->Current().AccessToken.empty()) << "no development token outside development mode";
    EXPECT_FALSE(app.DevelopmentMode());
    ShellPlatform again;
    again.engine = &engine;
    again.scene = scene.get();
    EXPECT_EQ(&PelloranApp::Bootstrap(std::move(again)), &app) << "a second bootstrap makes no second host";
}

TEST_F(PelloranAppTest, TheSignInRoadShowsItsOwnProgressLayerOnceTheOpeningIsGone) {
    PelloranApp& app = Start();
    Frames(60);
    ASSERT_EQ(app.State().openingView.Get(), nullptr);
    app.BeginLoginProgress("GameAccount");
    ASSERT_TRUE(app.SignInLayer().Exists());
    EXPECT_EQ(app.SignInLayer().Percent(), 5);
    app.BeginScreen("StoreScreen");
    Frames(1);
    EXPECT_EQ(app.Canvas()->Child(app.Canvas()->ChildCount() - 1).Name(), "LoginProgress") << "kept on top";
    app.BeginPlayerSync();
    EXPECT_EQ(app.SignInLayer().Percent(), 54);
    app.ShowSignInProgress(30, "");
    EXPECT_EQ(app.SignInLayer().Percent(), 54) << "never backwards";
    app.ShowLobby();
    EXPECT_FALSE(app.SignInLayer().Exists()) << "the lobby reveals the destination";
    EXPECT_EQ(app.Screens().CurrentScreenName(), "LobbyScreen");
}

TEST_F(PelloranAppTest, ADeviceIdFromTheCommandLineReachesTheFolderOnlySanitised) {
    PelloranApp& app = Start({"--orlune-device-id", "../escape"});
    Frames(20);
    ASSERT_NE(app.Runtime(), nullptr);
    EXPECT_EQ(app.Runtime()->playerId, "../escape");
    EXPECT_FALSE(fs::exists(folder / "escape"));
    EXPECT_FALSE(fs::exists(folder.parent_path() / "escape"));
    bool inside = false;
    for (const auto& entry : fs::recursive_directory_iterator(folder / "Profiles"))
        if (entry.path().filename() == "profile-v7.json") inside = true;
    EXPECT_TRUE(inside);
}

} // namespace
} // namespace Pelloran::Shell
