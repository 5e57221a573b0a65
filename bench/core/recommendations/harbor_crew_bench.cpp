/*
 * Times HarborCrew::Suggest on rosters of growing size, counts its allocations and fits the times
 * to a straight line. Roster prepares matching hero definitions and owner's progress under the
 * same ids before the count and the clock start.
 */
#include <benchmark/benchmark.h>

#include "bench/support/allocation_counter.h"

#include "core/profile/player_profile.h"
#include "core/recommendations/harbor_crew.h"

namespace {

using namespace Pelloran::Core;

// n unlocked heroes of mixed styles and rates, each with some progress.
struct Roster {
    Recommendations::HarborCrew::Roster heroes;
    Profile::PlayerProfile owner;

    // Values depend on the index alone, so a size gives the same roster in each run.
    explicit Roster(int64_t n) {
        for (int64_t i = 0; i < n; ++i) {
            auto unit = std::make_shared<Units::UnitDefinition>();
            const std::string id = "hero-" + std::to_string(i);
            // Remainders by 17 and 9 mix the values: hero 20 gets 20 + 3 = 23 and 0.6 + 0.2 = 0.8.
            unit->Configure(id, id, 20.0f + static_cast<float>(i % 17), 0.6f + 0.1f * static_cast<float>(i % 9),
                            Units::UnitRarity::Common, nullptr);
            unit->ConfigureCombat(static_cast<Units::UnitCombatStyle>(i % 8), 1 + static_cast<int32_t>(i % 4), 1.0f,
                                  i % 3 == 0 ? 0.6f : 1.0f, i % 3 == 0 ? 2.0f : 0.0f, 1.0f + 0.25f * (i % 5), 0.0f,
                                  0.45f, Pelloran::Platform::Color::White());
            heroes.push_back(unit);
            owner.UnlockedUnits.push_back(id);
            owner.Units.push_back(
                Profile::UnitProgressionEntry{.UnitId = id, .Level = 1 + static_cast<int32_t>(i % 20)});
        }
    }
};

// The assignment grows linearly with the unlocked heroes.
void BM_HarborCrewSuggest(benchmark::State& state) {
    const Roster roster(state.range(0));
    const long long before = Pelloran::Bench::AllocationCount();
    for (auto _ : state) {
        auto plan = Recommendations::HarborCrew::Suggest(&roster.owner, roster.heroes,
                                                         Pelloran::Core::Records::MatchMode::Versus);
        benchmark::DoNotOptimize(plan);
    }
    Pelloran::Bench::ReportAllocations(state, before);
    state.SetComplexityN(state.range(0));
}
// The sizes are the ends of the range and the powers of 4 between them: 8, 16, 64, 256 and 512.
BENCHMARK(BM_HarborCrewSuggest)->RangeMultiplier(4)->Range(8, 512)->Complexity(benchmark::oN);

} // namespace
