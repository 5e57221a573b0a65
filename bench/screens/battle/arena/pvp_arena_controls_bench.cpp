// Binding the arena controls to the local lane, as every accepted frame does: a frame whose gold and
// summon cost moved (labels and button rewritten) against a steady frame of the same board and five
// upgrade cards, which rewrites nothing. The figures that hold on a shared machine are the steady
// frame's allocations per bind (the card order reuses its list) and floor_ratio, the moving frame's
// CPU time over the steady one's, both measured in the same run.
#include <benchmark/benchmark.h>

#include <time.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "core/match/battle_authority.h"
#include "core/units/unit_definition.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "screens/battle/arena/pvp_arena_command_presentations.h"
#include "screens/battle/arena/pvp_arena_controls.h"
#include "screens/battle/arena/pvp_arena_scene.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit.h"

namespace {

using namespace Pelloran;
using Core::Records::LaneSnapshot;
using Core::Records::MatchCommand;
using Core::Records::MatchSnapshot;

// Counts CPU time of the calling thread only, so time spent descheduled on a busy machine is left
// out. Seconds and nanoseconds are both brought to milliseconds: 2 s and 500,000,000 ns give 2500.
// Only the difference of two readings is used.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Refuses each command and changes nothing on a tick, so the lane moves only when the benchmark
// edits it. The id is a member because LocalPlayerId returns a reference to it, and it has to
// equal the lane's PlayerId.
class QuietAuthority final : public Core::Match::IBattleAuthority {
public:
    const std::string& LocalPlayerId() const override { return id; }
    bool Submit(MatchCommand*) override { return false; }
    void Tick(float) override {}
    MatchSnapshot GetSnapshot() override { return {}; }
    std::string id = "me";
};

struct ArenaControls {
    Platform::Engine engine;
    Platform::Canvas::Scene scene{engine};
    Screens::Battle::PvpDualLaneArenaContext context;
    Screens::Battle::PvpArenaScene arena;
    Screens::Battle::PvpArenaCommandPresentations commands{arena};
    std::unique_ptr<Screens::Battle::PvpArenaControls> controls;
    MatchSnapshot frame;

    ArenaControls() {
        engine.SetScreenSize(1080, 1920);
        UI::UiKit::Attach({&engine, nullptr, nullptr});
        Platform::Canvas::Node& root = scene.CreateRoot("Canvas");
        root.AddComponent<Platform::Canvas::Canvas>();
        context.Authority = std::make_shared<QuietAuthority>();
        Core::Records::BattleMatchDescriptor descriptor;
        Core::Records::MatchPlayerDescriptor me;
        me.PlayerId = "me";
        LaneSnapshot lane;
        lane.PlayerId = "me";
        lane.BoardRows = 3;
        lane.BoardColumns = 5;
        lane.Gold = 500;
        lane.SummonCost = 30;
        // The same id, hero0 to hero4, ties together the unit definition, the team list, the
        // upgrade card and the board entry. Both unit containers share one definition object.
        for (int i = 0; i < 5; ++i) {
            const std::string id = "hero" + std::to_string(i);
            auto unit = std::make_shared<Core::Units::UnitDefinition>();
            unit->Configure(id, id, 10, 1, Core::Units::UnitRarity::Common, nullptr);
            context.Units.push_back(unit);
            arena.Units[id] = unit;
            me.TeamUnitIds.push_back(id);
            lane.Upgrades.push_back({id, i, 7, 40 + i, true, false});
            lane.Board.push_back({i, 100 + i, id, 2});
        }
        descriptor.Players = {me};
        frame.Descriptor = descriptor;
        // Copies the lane into the frame, so it must be complete by now. LocalLane below points
        // into this vector; resizing or reassigning Lanes later would leave that pointer dangling.
        frame.Lanes = {lane};
        arena.Context = &context;
        arena.Root = &UI::UiFactory::Rect("PvpDualLaneArena", root, {0, 0}, {1, 1});
        arena.LocalPlayerId = "me";
        arena.Commands = &commands;
        arena.Snapshot = &frame;
        arena.LocalLane = &frame.Lanes[0];
        controls = std::make_unique<Screens::Battle::PvpArenaControls>(arena);
        controls->BuildControls();
        // A first bind at gold 500 and cost 30, before anything is measured. The first iteration
        // then binds 600 and 31, so it already counts as a moving frame.
        controls->BindControls(frame.Lanes[0]);
    }
    ~ArenaControls() {
        // Members are destroyed only after this body ends, so without the explicit reset the
        // controls would outlive the kit's Detach.
        controls.reset();
        UI::UiKit::Detach();
    }
};

void BM_ArenaControlsBind(benchmark::State& state) {
    ArenaControls a;
    // A reference to the very lane that LocalLane points at; a copy would let the bound lane and
    // the scene's lane drift apart.
    LaneSnapshot& lane = a.frame.Lanes[0];
    double movingMs = 0;
    double steadyMs = 0;
    long long steadyAllocations = 0;
    int32_t step = 0;
    for (auto _ : state) {
        ++step;
        // Alternates 600 and 500, while the cost alternates 31 and 30. Consecutive iterations
        // therefore always differ in both values, and neither grows however long the run is.
        lane.Gold = 500 + step % 2 * 100;
        lane.SummonCost = 30 + step % 2;
        double start = ThreadCpuMs();
        a.controls->BindControls(lane);
        movingMs += ThreadCpuMs() - start;

        // Takes the steady bind out of the benchmark's own time, which then reflects the moving
        // frame. The sums kept here are unaffected by the pause.
        state.PauseTiming();
        const long long before = Pelloran::Bench::AllocationCount();
        start = ThreadCpuMs();
        // Nothing in the lane was touched since the bind above, and that is what makes this one
        // the steady frame. An edit to the lane between the two would turn it into a second moving
        // frame.
        a.controls->BindControls(lane);
        steadyMs += ThreadCpuMs() - start;
        steadyAllocations += Pelloran::Bench::AllocationCount() - before;
        state.ResumeTiming();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["floor_ratio"] = steadyMs > 0 ? movingMs / steadyMs : 0;
    // Averages over the steady binds alone, one per iteration: 10 allocations in 1000 iterations
    // read as 0.01. Allocations of the moving bind are not in this figure.
    state.counters["steady_allocs_per_call"] = static_cast<double>(steadyAllocations) / n;
}
BENCHMARK(BM_ArenaControlsBind);

} // namespace
