#pragma once

// The whole game host booted for a test, without a window: its own profile folder, no sounds, a silent
// audio output, and optionally an offscreen GL target to draw into (under xvfb), a game server and the
// pointer the lobby's swipe reads. Link the test program with pelloran_platform_storage and
// pelloran_platform_render (tests/<layer>/<folder>/libs.cmake).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <unistd.h>

#include "core/online/backend_connection_settings.h"
#include "platform/assets/asset_database.h"
#include "platform/audio/audio_device.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/sdf_text_layout.h"
#include "platform/storage/persistent_data_folder.h"
#include "screens/opening/startup_sequence.h"
#include "shell/host/pelloran_app.h"
#include "tests/platform/render/gl_fixture.h"
#include "tests/support/unavailable.h"

namespace Pelloran::Testing {

struct AppBootOptions {
    // The profile folder is <temp>/<FolderPrefix>-<seed>, and -<test name> when FolderPerTest.
    std::string FolderPrefix = "pelloran-app";
    bool FolderPerTest = true;
    // Frames drawn into an offscreen target of this size (0: nothing is drawn).
    int32_t DrawWidth = 0;
    int32_t DrawHeight = 0;
    // The step of the frames run while the boot waits for its server question.
    double BootFrameSeconds = 1 / 30.0;
    // Frames (of 1/30 s) run once the boot handed over.
    int SettleFrames = 60;
    Screens::Lobby::LobbySwipeNavigator::PointerReader Pointer{};
    std::shared_ptr<const Core::Online::BackendConnectionSettings> Connection{};
    // Whether the lobby offers the first-run story over itself (most tests drive the lobby instead).
    bool FirstRunStory = false;
    // The process command line the host reads (the capture mode's switches).
    std::vector<std::string> Args{};
    // The capture mode the host makes when Args ask for a capture (the program hands over its own).
    Shell::CaptureModeFactory CaptureMode{};
};

struct FrameRun {
    double Step = 1 / 60.0;
    // The bound of real time; the game's own clock moves by Step a frame.
    double RealSeconds = 25;
};

class AppBootTest : public ::testing::Test {
protected:
    // Call from SetUp; a missing GL display skips the test (or fails it where every test is required).
    void Boot(AppBootOptions options) {
        const auto* test = ::testing::UnitTest::GetInstance();
        // The process id keeps apart the slices of one program that run at the same time.
        std::string name =
            options.FolderPrefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(test->random_seed());
        if (options.FolderPerTest) name += std::string("-") + test->current_test_info()->name();
        folder = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Platform::Storage::PersistentDataFolder::SetOverride(folder);
        Screens::Opening::StartupSequence::SetSoundLoader([] { return nullptr; });
        namespace R = Platform::Render;
        if (options.DrawWidth > 0) {
            std::string why;
            if (!R::Testing::SharedWindow(why)) PELLORAN_TEST_UNAVAILABLE() << "No GL ES 3 display: " << why;
            renderer = std::make_unique<R::GlRenderer>(Platform::AssetDatabase::Default());
            target = renderer->CreateRenderTarget(options.DrawWidth, options.DrawHeight, "AppBootTarget");
            ASSERT_TRUE(target);
            renderer->SetActiveRenderTarget(target);
            renderer->SetClearColor({0, 0, 0, 1});
            renderer->SetScreenSize(options.DrawWidth, options.DrawHeight);
            engine.SetScreenSize(options.DrawWidth, options.DrawHeight);
        } else {
            engine.SetScreenSize(1080, 1920);
        }
        scene = std::make_unique<Platform::Ui::Scene>(engine);
        Shell::ShellPlatform platform;
        platform.engine = &engine;
        platform.scene = scene.get();
        if (renderer) {
            textLayout = std::make_shared<R::SdfTextLayout>(*renderer);
            scene->SetTextLayout(textLayout);
            // No frame draws by itself: a test draws the one it reads, since a software-rendered
            // frame at the reference size costs more than everything else the frame does.
            platform.device = renderer.get();
            platform.textLayout = textLayout.get();
        }
        platform.temporaryFolder = folder / "tmp";
        platform.audioDevice = Platform::Audio::AudioDevice::Open({true});
        platform.pointer = std::move(options.Pointer);
        platform.connectionSettings = std::move(options.Connection);
        platform.offerFirstRunStory = options.FirstRunStory;
        platform.args = std::move(options.Args);
        platform.captureMode = std::move(options.CaptureMode);
        app = &Shell::PelloranApp::Bootstrap(std::move(platform));
        // The boot hands over once the question to the server (absent or not) is answered. A test
        // never starts before that: a boot still waiting on a slow machine would later resume a
        // session the test signed in, or open the lobby over the test's screen.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        while (!app->State().startupReady && std::chrono::steady_clock::now() < deadline) {
            engine.Frame(options.BootFrameSeconds);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(app->State().startupReady) << "the boot never handed over";
        for (int i = 0; i < options.SettleFrames; ++i) {
            engine.Frame(1 / 30.0);
            scene->UpdateCanvas();
        }
    }

    // Forty frames at 60 a second, then one drawn into the offscreen target: its pixels.
    std::vector<Platform::Ui::Color32> Draw() {
        for (int i = 0; i < 40; ++i) {
            engine.Frame(1 / 60.0);
            scene->UpdateCanvas();
        }
        renderer->Render(scene->GetDrawList());
        std::vector<Platform::Ui::Color32> pixels;
        EXPECT_TRUE(renderer->ReadPixels(*target, pixels));
        return pixels;
    }

    // Frames until done holds; false when it did not within the run's real time.
    bool FramesUntil(const std::function<bool()>& done, FrameRun run = {}) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(run.RealSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            engine.Frame(run.Step);
            scene->UpdateCanvas();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    void TearDown() override {
        if (app) app->Teardown();
        scene.reset();
        textLayout.reset();
        target.reset();
        renderer.reset();
        Screens::Opening::StartupSequence::SetSoundLoader(nullptr);
        Platform::Storage::PersistentDataFolder::SetOverride({});
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    std::unique_ptr<Platform::Render::GlRenderer> renderer;
    std::shared_ptr<Platform::Render::RenderTarget> target;
    std::shared_ptr<Platform::Render::SdfTextLayout> textLayout;
    Platform::Engine engine;
    std::unique_ptr<Platform::Ui::Scene> scene;
    Shell::PelloranApp* app = nullptr;
};

} // namespace Pelloran::Testing
