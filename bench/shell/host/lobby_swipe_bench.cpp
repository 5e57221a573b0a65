// The lobby's page row under a finger and the page built behind the home, each against the bare
// lobby frame of the same run: CPU time and heap allocations per frame, and the worst frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "bench/support/smoke.h"
#include "platform/audio/audio_device.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/scene.h"
#include "platform/canvas/text.h"
#include "platform/engine/engine.h"
#include "platform/storage/persistent_data_folder.h"
#include "screens/opening/startup_sequence.h"
#include "shell/host/pelloran_app.h"

namespace {

using namespace Pelloran;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The host booted headless into the lobby on a throw-away profile, with a pointer the bench moves.
struct BenchLobby {
    BenchLobby() {
        fs::remove_all(folder);
        Platform::Storage::PersistentDataFolder::SetOverride(folder);
        Screens::Opening::StartupSequence::SetSoundLoader([] { return nullptr; });
        engine.SetScreenSize(1080, 1920);
        scene = std::make_unique<Platform::Canvas::Scene>(engine);
        Shell::ShellPlatform platform;
        platform.offerFirstRunStory = false;
        platform.engine = &engine;
        platform.scene = scene.get();
        platform.audioDevice = Platform::Audio::AudioDevice::Open({true});
        platform.pointer = [this] { return pointer; };
        app = &Shell::PelloranApp::Bootstrap(std::move(platform));
        // The boot hands over once the question to the (absent) server is answered.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!app->State().startupReady && std::chrono::steady_clock::now() < deadline) {
            engine.Frame(1 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        for (int i = 0; i < 240; ++i) Frame();
    }
    ~BenchLobby() {
        app->Teardown();
        scene.reset();
        Screens::Opening::StartupSequence::SetSoundLoader(nullptr);
        Platform::Storage::PersistentDataFolder::SetOverride({});
        fs::remove_all(folder);
    }
    void Frame() {
        engine.Frame(1 / 60.0);
        scene->UpdateCanvas();
    }
    // Seconds of one frame on the wall clock.
    double TimedFrame() {
        const auto t0 = Clock::now();
        Frame();
        return std::chrono::duration<double>(Clock::now() - t0).count();
    }
    bool InLobby() const { return app->Screens().CurrentScreenName() == "LobbyScreen"; }

    fs::path folder = fs::temp_directory_path() / "pelloran-lobby-swipe-bench";
    Platform::Engine engine;
    std::unique_ptr<Platform::Canvas::Scene> scene;
    Shell::PelloranApp* app = nullptr;
    Screens::Lobby::LobbyPointerSample pointer;
};

struct FrameCost {
    double seconds = 0;
    double worst = 0;
    long long allocations = 0;
};

template <class Step>
FrameCost Measure(BenchLobby& lobby, int frames, Step&& step) {
    FrameCost cost;
    const long long before = Bench::AllocationCount();
    for (int i = 0; i < frames; ++i) {
        step(i);
        const double s = lobby.TimedFrame();
        cost.seconds += s;
        cost.worst = std::max(cost.worst, s);
    }
    cost.allocations = Bench::AllocationCount() - before;
    return cost;
}

// A finger holding the home page dragged aside, moving a little every frame, so that the page, the
// neighbour beside it and the bar move each frame; against the same lobby left alone.
void BM_PageSwipeFrameAgainstBareFrame(benchmark::State& state) {
    BenchLobby lobby;
    if (!lobby.InLobby()) {
        state.SkipWithError("the boot did not reach the lobby");
        return;
    }
    constexpr int Frames = 240;
    FrameCost bare, swipe;
    for (auto _ : state) {
        lobby.pointer = {};
        bare = Measure(lobby, Frames, [](int) {});
        lobby.pointer.MousePresent = true;
        lobby.pointer.LeftPressed = true;
        lobby.pointer.MousePosition = {700, 960};
        lobby.Frame();
        // Between 150 and 350 pixels to the left: past the swipe distance, never released.
        swipe = Measure(lobby, Frames, [&](int i) {
            lobby.pointer.MousePosition = {550.0f - static_cast<float>(i % 40) * 5.0f, 960};
        });
        lobby.pointer.MousePosition = {700, 960};
        lobby.Frame();
        lobby.pointer.LeftPressed = false;
        for (int i = 0; i < 30; ++i) lobby.Frame();
    }
    if (!lobby.InLobby()) state.SkipWithError("the held swipe changed the page");
    const double n = static_cast<double>(state.iterations()) * Frames;
    state.counters["bare_us"] = bare.seconds / Frames * 1e6;
    state.counters["swipe_us"] = swipe.seconds / Frames * 1e6;
    state.counters["ratio_to_bare"] = bare.seconds > 0 ? swipe.seconds / bare.seconds : 0;
    state.counters["bare_allocs_per_frame"] = static_cast<double>(bare.allocations) / Frames;
    state.counters["swipe_allocs_per_frame"] = static_cast<double>(swipe.allocations) / Frames;
    state.counters["frames"] = n;
}
BENCHMARK(BM_PageSwipeFrameAgainstBareFrame)->Unit(benchmark::kMillisecond)->Iterations(Pelloran::Bench::Iterations(3));

// A page of many steps prepared behind the home, one step a frame off screen: every frame of the
// build against the bare lobby frame, the worst one reported beside the step's own budget.
void BM_BackgroundPreparationWorstFrame(benchmark::State& state) {
    BenchLobby lobby;
    if (!lobby.InLobby()) {
        state.SkipWithError("the boot did not reach the lobby");
        return;
    }
    constexpr int Steps = 60;
    FrameCost bare, building;
    int framesBuilt = 0;
    for (auto _ : state) {
        bare = Measure(lobby, Steps, [](int) {});
        Platform::Canvas::Node& root = lobby.app->Lobby().NewTabRoot(Screens::Lobby::LobbyPage::Collection);
        Platform::Canvas::Ref<Platform::Canvas::Node> target = &root;
        std::vector<Shell::LobbyPageBuild::Step> steps;
        // Each step lays out a row of cards with their captions, as a hero grid would.
        for (int s = 0; s < Steps; ++s)
            steps.emplace_back([target, s] {
                Platform::Canvas::Node* r = target.Get();
                if (!r) return;
                Platform::Canvas::Node& row = r->CreateChild("Row" + std::to_string(s));
                for (int c = 0; c < 12; ++c) {
                    Platform::Canvas::Node& card = row.CreateChild("Card" + std::to_string(c));
                    card.AddComponent<Platform::Canvas::Image>().SetColor({0.2f, 0.3f, 0.6f, 1});
                    card.CreateChild("Caption").AddComponent<Platform::Canvas::Text>().SetText("Hero " +
                                                                                               std::to_string(c));
                }
            });
        lobby.app->LobbyPages().Cache(Screens::Lobby::LobbyPage::Collection, root, lobby.app->LobbyFreshness());
        lobby.app->Lobby().StartCollectionPreparation(root, std::make_shared<Shell::LobbyPageBuild>(std::move(steps)));
        framesBuilt = 0;
        building = Measure(lobby, Steps + 4, [&](int) {
            if (lobby.app->Lobby().PreparingCollection()) ++framesBuilt;
        });
    }
    if (lobby.app->Lobby().PreparingCollection()) state.SkipWithError("the preparation did not finish");
    state.counters["bare_worst_ms"] = bare.worst * 1e3;
    state.counters["building_worst_ms"] = building.worst * 1e3;
    state.counters["budget_ms"] = Shell::LobbyPreparationBudget::OnScreenSeconds * 1e3;
    state.counters["worst_over_bare_ms"] = (building.worst - bare.worst) * 1e3;
    state.counters["frames_building"] = framesBuilt;
    std::printf("background preparation: worst frame %.3f ms (bare %.3f ms), over the bare frame %.3f ms of a "
                "%.1f ms budget\n",
                building.worst * 1e3, bare.worst * 1e3, (building.worst - bare.worst) * 1e3,
                Shell::LobbyPreparationBudget::OnScreenSeconds * 1e3);
}
BENCHMARK(BM_BackgroundPreparationWorstFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(Pelloran::Bench::Iterations(3));

} // namespace
