// The formation screen prepared the way the lobby prepares its collection page, against a bare frame
// in the same run: one iteration advances the step-by-step build on a fresh screen until the grid
// reports its first viewport ready, then lays out and meshes the canvas once; its floor is a frame of
// the same canvas holding only an empty screen. CPU time, heap allocations, steps and the ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "bench/support/bare_frame.h"
#include "core/profile/player_repository.h"
#include "core/profile/team_preset_service.h"
#include "core/profile/unit_progression_service.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "screens/collection/owned_unit_grid_view.h"
#include "screens/collection/team_formation_screen_view.h"
#include "screens/collection/unit_collection_presenter.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit.h"

namespace {

using namespace Pelloran;
using Platform::Canvas::Node;
using Clock = std::chrono::steady_clock;

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// Forty heroes of every rarity, all unlocked by the new profile.
Core::Profile::UnitDefinitionList Heroes() {
    Core::Profile::UnitDefinitionList units;
    for (int i = 0; i < 40; ++i) {
        auto unit = std::make_shared<Core::Units::UnitDefinition>();
        unit->Configure("hero-" + std::to_string(i), "hero " + std::to_string(i), 24.0f, 1.0f,
                        static_cast<Core::Units::UnitRarity>(i % 5), nullptr);
        units.push_back(unit);
    }
    return units;
}

void BM_FormationStepsUntilTheFirstViewportAgainstABareFrame(benchmark::State& state) {
    Platform::Engine engine;
    engine.SetScreenSize(1080, 1920);
    Platform::Canvas::Scene scene(engine);
    Node& root = scene.CreateRoot("Canvas");
    root.AddComponent<Platform::Canvas::Canvas>();
    root.Transform().Place({0, 0}, {0, 0}, {0, 0}, {1080, 1920});
    UI::UiKit::Attach({&engine, nullptr, nullptr});
    const Core::Profile::UnitDefinitionList units = Heroes();
    Core::Profile::PlayerService players(std::make_shared<Core::Profile::MemoryPlayerRepository>(), units, "p1");
    Core::Profile::TeamPresetService teams(&players, &units);
    Core::Profile::UnitProgressionService progression(&players);
    Screens::Collection::UnitCollectionPresenter presenter(&players, &teams, units, &progression);
    Screens::Collection::TeamFormationScreenContext context;
    context.Profile = &players.Profile();
    context.Teams = &teams;
    context.Collection = &presenter;
    context.Units = units;
    context.Embedded = true;

    const auto prepare = [&](Node& screen) {
        Screens::Collection::TeamFormationBuildSteps steps =
            Screens::Collection::TeamFormationScreenView::BuildProgressively(screen, context);
        int count = 0;
        while (steps.MoveNext()) {
            ++count;
            if (steps.Current() && steps.Current()->FirstViewportReady()) break;
        }
        scene.UpdateCanvas();
        return count;
    };
    // Warm the kit's painted sprites and fonts once, as the running game has them.
    {
        Node& warm = UI::UiFactory::Rect("FormationScreen", root, {0, 0}, {1, 1});
        prepare(warm);
        warm.DestroyImmediate();
        scene.UpdateCanvas();
    }

    double floorUs = 0, buildUs = 0;
    long long floorAllocs = 0, buildAllocs = 0, steps = 0;
    for (auto _ : state) {
        const Bench::FrameCost floor = Bench::MeasureBareFrame(root, scene);
        floorUs += floor.Micros;
        floorAllocs += floor.Allocations;

        Node& screen = UI::UiFactory::Rect("FormationScreen", root, {0, 0}, {1, 1});
        long long before = Bench::AllocationCount();
        Clock::time_point start = Clock::now();
        steps += prepare(screen);
        buildUs += Micros(Clock::now() - start);
        buildAllocs += Bench::AllocationCount() - before;

        state.PauseTiming();
        screen.DestroyImmediate();
        scene.UpdateCanvas();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["steps"] = static_cast<double>(steps) / n;
    state.counters["floor_us"] = floorUs / n;
    state.counters["build_us"] = buildUs / n;
    state.counters["cpu_ratio"] = floorUs > 0 ? buildUs / floorUs : 0;
    state.counters["floor_allocs"] = static_cast<double>(floorAllocs) / n;
    state.counters["build_allocs"] = static_cast<double>(buildAllocs) / n;
    UI::UiKit::Detach();
}
BENCHMARK(BM_FormationStepsUntilTheFirstViewportAgainstABareFrame)->Unit(benchmark::kMicrosecond);

} // namespace
