/*
 * Times how the mission service handles a burst of 1,000 game events, with the profile in memory
 * or saved to disk. Events are published on a hub that the service is given, and the service works
 * on the profile held by the player service. Progress is cleared outside the timing before each
 * burst, and the change in the save generation tells how many saves the burst caused.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/missions/game_event_hub.h"
#include "core/missions/mission_definition.h"
#include "core/missions/service/mission_service.h"
#include "core/profile/json_player_repository.h"
#include "core/profile/player_repository.h"
#include "core/profile/player_service.h"
#include "core/rewards/reward_catalog.h"
#include "core/rewards/service/reward_service.h"
#include "platform/assets/asset_database.h"

using namespace Pelloran::Core;
namespace Time = Pelloran::Platform::Time;

namespace {

Profile::UnitDefinitionList Units() {
    Profile::UnitDefinitionList units;
    for (const char* id : {"flare", "frost", "volt", "void", "ruzezire"}) {
        auto unit = std::make_shared<Units::UnitDefinition>();
        unit->Configure(id, id, 24.0f, 1.0f, Units::UnitRarity::Legendary, nullptr);
        units.push_back(unit);
    }
    return units;
}

// Creates a folder with a unique name, which mkdtemp writes over the XXXXXX in place. The caller
// has to remove it.
std::filesystem::path BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pelloran-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
}

// One battle's worth of deeds, repeated: six summons, three merges and a finished battle.
Missions::GameEvent EventAt(int i) {
    Missions::GameEvent e;
    e.PlayerId = "bench-player";
    // Steps 0-5 are summons, 6-8 merges and 9 a finished battle, so a burst of 1,000 events holds
    // 600, 300 and 100 of them.
    const int step = i % 10;
    e.Type = step < 6   ? Missions::GameEventType::UnitSummoned
             : step < 9 ? Missions::GameEventType::UnitMerged
                        : Missions::GameEventType::BattleCompleted;
    e.ValidCompletedBattle = true;
    return e;
}

// A burst of 1,000 hub events into the shipped missions at the start of a day's round, every change
// saved: range 0 keeps the profile in memory, 1 writes the save file as the game does.
void BM_MissionUpdateBurst(benchmark::State& state) {
    auto& db = Pelloran::Platform::AssetDatabase::Default();
    const auto missions = db.Load<Missions::MissionCatalog>(Missions::MissionCatalog::ResourcePath);
    const auto rewards = db.Load<Rewards::RewardCatalog>(Rewards::RewardCatalog::ResourcePath);
    if (!missions || !rewards) {
        state.SkipWithError("the shipped catalogues did not load");
        return;
    }
    const bool onDisk = state.range(0) == 1;
    const std::filesystem::path folder = onDisk ? BenchFolder() : std::filesystem::path();
    std::shared_ptr<Profile::IPlayerRepository> repository;
    if (onDisk)
        repository = std::make_shared<Profile::JsonPlayerRepository>(folder, "bench-player");
    else
        repository = std::make_shared<Profile::MemoryPlayerRepository>();
    {
        // The services live in an inner scope, so they are destroyed before the save folder is
        // removed below.
        Profile::PlayerService players(repository, Units(), "bench-player");
        Rewards::RewardService rewardService(&players, rewards);
        Missions::GameEventHub hub;
        const Time::TimePoint now = Time::ParseRoundTrip("2026-12-31T04:00:00Z").value();
        // The clock always returns the same moment, so no change of day can reset missions during
        // the run.
        Missions::MissionService service(&players, missions, &rewardService, &hub, [now] { return now; });
        int64_t saves = 0;
        for (auto _ : state) {
            state.PauseTiming();
            // Without this, later bursts would start from the progress of earlier ones and do
            // different work. The generation is read after the clearing and before the clock
            // resumes.
            players.Profile().MissionProgress.clear();
            const int64_t before = players.SaveGeneration();
            state.ResumeTiming();
            for (int i = 0; i < 1000; ++i) hub.Publish(EventAt(i));
            saves += players.SaveGeneration() - before;
        }
        state.counters["saves_per_burst"] = static_cast<double>(saves) / static_cast<double>(state.iterations());
        // kIsRate divides the total by the elapsed time, so this reads as events per second.
        state.counters["events"] =
            benchmark::Counter(1000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    }
    if (onDisk) std::filesystem::remove_all(folder);
}
BENCHMARK(BM_MissionUpdateBurst)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
