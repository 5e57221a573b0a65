// A steady lobby frame of the host, booted headless on a throw-away profile: the frame loop, the
// canvas update and the lobby's components, with the heap allocations each frame makes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "bench/support/allocation_counter.h"
#include "bench/support/steady_frames.h"
#include "platform/audio/audio_device.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "platform/storage/persistent_data_folder.h"
#include "screens/opening/startup_sequence.h"
#include "shell/host/pelloran_app.h"

namespace {

using namespace Pelloran;

void BM_SteadyLobbyFrame(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / "pelloran-lobby-bench";
    fs::remove_all(folder);
    Platform::Storage::PersistentDataFolder::SetOverride(folder);
    Screens::Opening::StartupSequence::SetSoundLoader([] { return nullptr; });
    {
        Platform::Engine engine;
        auto scene = std::make_unique<Platform::Canvas::Scene>(engine);
        Shell::ShellPlatform platform;
        platform.offerFirstRunStory = false;
        platform.engine = &engine;
        platform.scene = scene.get();
        platform.audioDevice = Platform::Audio::AudioDevice::Open({true});
        Shell::PelloranApp& app = Shell::PelloranApp::Bootstrap(std::move(platform));
        // The boot waits for the (absent) server's answer before the lobby; the steady frames come after.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!app.State().startupReady && std::chrono::steady_clock::now() < deadline) {
            engine.Frame(1 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        Bench::RunSteadyFrames(state, 240, [&](int64_t) { engine.Frame(1 / 60.0); });
        if (app.Screens().CurrentScreenName() != "LobbyScreen") state.SkipWithError("the boot did not reach the lobby");
        app.Teardown();
        scene.reset();
    }
    Screens::Opening::StartupSequence::SetSoundLoader(nullptr);
    Platform::Storage::PersistentDataFolder::SetOverride({});
    fs::remove_all(folder);
}
BENCHMARK(BM_SteadyLobbyFrame)->Unit(benchmark::kMicrosecond);

} // namespace
