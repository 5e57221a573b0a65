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
#include "core/online/remote_http_transport.h"
#include "core/online/session/remote_match_socket.h"
#include "platform/assets/asset_database.h"
#include "platform/async/main_thread.h"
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
    // The game's own clock moves by Step a frame.
    double Step = 1 / 60.0;
    // Set: what is awaited is the game's own doing, decided within this many frames however slow
    // the machine is; no real-time bound then.
    int Frames = 0;
    // Otherwise the frames wait on I/O (a server's answer, a socket's frame): bounded by this much
    // real time, generously, since a loaded machine only makes the answer later.
    double IoSeconds = 120;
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
        scene = std::make_unique<Platform::Canvas::Scene>(engine);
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
    std::vector<Platform::Canvas::Color32> Draw() {
        for (int i = 0; i < 40; ++i) {
            engine.Frame(1 / 60.0);
            scene->UpdateCanvas();
        }
        renderer->Render(scene->GetDrawList());
        std::vector<Platform::Canvas::Color32> pixels;
        EXPECT_TRUE(renderer->ReadPixels(*target, pixels));
        return pixels;
    }

    // Frames until done holds; a failure says how far the frames went.
    ::testing::AssertionResult FramesUntil(const std::function<bool()>& done, FrameRun run = {}) {
        const auto started = std::chrono::steady_clock::now();
        const auto deadline = started + std::chrono::duration<double>(run.IoSeconds);
        int frames = 0;
        while (!done()) {
            if (run.Frames > 0 ? frames >= run.Frames : std::chrono::steady_clock::now() > deadline) {
                const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
                return ::testing::AssertionFailure()
                       << "not reached in " << frames << " frames (" << frames * run.Step << " s of game time, " << real
                       << " s real" << (run.Frames > 0 ? ")" : ", waiting on I/O)");
            }
            const auto frameStarted = std::chrono::steady_clock::now();
            engine.Frame(run.Step);
            scene->UpdateCanvas();
            if (eachFrame) eachFrame(run.Step);
            ++frames;
            // I/O answers on other threads; a frame the game decides alone need not wait for them.
            if (run.Frames > 0) continue;
            // While a reply is awaited the game's clock runs no faster than the real one, as on a
            // device: a slow answer must not look to the game like minutes of silence.
            const auto least = Core::Online::RemoteHttpTransport::RequestsInFlight() > 0
                                   ? std::chrono::duration<double>(run.Step)
                                   : std::chrono::duration<double>(0.001);
            std::this_thread::sleep_until(frameStarted +
                                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(least));
        }
        return ::testing::AssertionSuccess();
    }

    // The game's clock moved by seconds in frames of step: its timers and animations, no I/O awaited.
    void GameSeconds(double seconds, double step = 1 / 60.0) {
        for (double moved = 0; moved < seconds; moved += step) {
            engine.Frame(step);
            scene->UpdateCanvas();
            if (eachFrame) eachFrame(step);
        }
    }

    static bool NetworkIdle() {
        return Core::Online::RemoteHttpTransport::RequestsInFlight() == 0 &&
               Core::Online::RemoteMatchSocket::ReceivingChannels() == 0;
    }

    // Frames until every request the game sent has been answered on the main thread and every match
    // channel it opened has stopped receiving (what the frames start meanwhile is waited for too),
    // then one more for what the answers started.
    ::testing::AssertionResult UntilNetworkIdle(FrameRun run = {}) {
        auto idle = FramesUntil(NetworkIdle, run);
        if (!idle)
            return idle << "; " << Core::Online::RemoteHttpTransport::RequestsInFlight() << " requests unanswered, "
                        << Core::Online::RemoteMatchSocket::ReceivingChannels() << " channels receiving";
        engine.Frame(run.Step);
        scene->UpdateCanvas();
        return idle;
    }

    // Frames over seconds of real time, for what a test says does not come (a second request, a late
    // reply) to have had its chance: a slow machine makes this check weaker, never wrong.
    void QuietFor(double seconds, double step = 1 / 60.0) {
        FramesUntil([] { return false; }, {.Step = step, .IoSeconds = seconds});
    }

    void TearDown() override {
        eachFrame = nullptr;
        if (app) {
            app->Teardown();
            // The work the teardown cancelled (a watchdog's wait, a probe or a long poll in flight, a
            // closed channel's loop) ends on the main thread once its answer is back: let it.
            Platform::MainThreadQueue::Default().PumpUntil(NetworkIdle, 30);
            while (Platform::MainThreadQueue::Default().Pump() > 0) {}
        }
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
    std::unique_ptr<Platform::Canvas::Scene> scene;
    Shell::PelloranApp* app = nullptr;
    // Run after every frame the waits step, with its seconds: a test of a stepped game server ticks
    // its matches here, so the server's match and the game's clock move together whatever the
    // machine's speed.
    std::function<void(double)> eachFrame;
};

} // namespace Pelloran::Testing
