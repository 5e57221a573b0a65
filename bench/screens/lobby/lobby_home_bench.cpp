// The home page's first build against a bare frame in the same run: one iteration builds the whole
// page (three steps) on a fresh screen and lays it out and meshes it once; its floor is a frame of the
// same canvas holding only an empty screen. CPU time and heap allocations of both, and their ratio.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/support/allocation_counter.h"
#include "bench/support/bare_frame.h"
#include "core/profile/player_profile.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "screens/lobby/lobby_home_view.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit.h"

namespace {

using namespace Pelloran;
using Platform::Canvas::Node;
using Clock = std::chrono::steady_clock;

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

void BM_HomePageFirstBuildAgainstABareFrame(benchmark::State& state) {
    Platform::Engine engine;
    engine.SetScreenSize(1080, 1920);
    Platform::Canvas::Scene scene(engine);
    Node& root = scene.CreateRoot("Canvas");
    root.AddComponent<Platform::Canvas::Canvas>();
    UI::UiKit::Attach({&engine, nullptr, nullptr});
    Core::Profile::PlayerProfile profile;
    profile.PvPRating = 1250;
    profile.CoopBestWave = 38;
    Screens::Lobby::LobbyHomeContext context;
    context.Profile = &profile;
    context.StartChallenge = [] {};

    // Warm the kit's painted sprites and fonts once, as the running game has them.
    {
        Node& warm = UI::UiFactory::Rect("LobbyScreen", root, {0, 0}, {1, 1});
        Screens::Lobby::LobbyHomeView::Build(warm, context);
        scene.UpdateCanvas();
        warm.DestroyImmediate();
        scene.UpdateCanvas();
    }

    double floorUs = 0, buildUs = 0;
    long long floorAllocs = 0, buildAllocs = 0;
    for (auto _ : state) {
        const Bench::FrameCost floor = Bench::MeasureBareFrame(root, scene);
        floorUs += floor.Micros;
        floorAllocs += floor.Allocations;

        Node& screen = UI::UiFactory::Rect("LobbyScreen", root, {0, 0}, {1, 1});
        screen.AddComponent<Platform::Canvas::Image>();
        long long before = Bench::AllocationCount();
        Clock::time_point start = Clock::now();
        Screens::Lobby::LobbyHomeView::Build(screen, context);
        scene.UpdateCanvas();
        buildUs += Micros(Clock::now() - start);
        buildAllocs += Bench::AllocationCount() - before;

        state.PauseTiming();
        screen.DestroyImmediate();
        scene.UpdateCanvas();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["floor_us"] = floorUs / n;
    state.counters["build_us"] = buildUs / n;
    state.counters["cpu_ratio"] = floorUs > 0 ? buildUs / floorUs : 0;
    state.counters["floor_allocs"] = static_cast<double>(floorAllocs) / n;
    state.counters["build_allocs"] = static_cast<double>(buildAllocs) / n;
    state.counters["alloc_ratio"] =
        floorAllocs > 0 ? static_cast<double>(buildAllocs) / static_cast<double>(floorAllocs) : 0;
    UI::UiKit::Detach();
}
BENCHMARK(BM_HomePageFirstBuildAgainstABareFrame)->Unit(benchmark::kMicrosecond);

} // namespace
