/*
 * Runs two versus lanes as one match and times a whole frame of the pair. A frame checks both
 * lanes, ticks each one and gathers the goal candidates they return, orders them, commits them one
 * at a time and then closes the tick on both lanes. Candidates of both lanes share one list, so
 * the order of commits is settled across the match and not lane by lane. The settling minute goes
 * through the same frame function as the measured loop.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "combat_bench_fixtures.h"

#include "core/battle/battle_rules_definition.h"
#include "core/battle/battle_session.h"
#include "core/combat/combat_runtime.h"
#include "core/combat/pvp_goal_commit.h"
#include "core/maps/battle_path_evaluator.h"
#include "core/maps/battlefield_path_definition.h"
#include "core/units/unit_definition.h"
#include "platform/base/json_fields.h"

namespace {

using namespace Pelloran::Core;
using namespace Pelloran::Core::Battle;
using namespace Pelloran::Core::Combat;
using namespace Pelloran::Core::Battle::BenchFixtures;
using Clock = std::chrono::steady_clock;

constexpr float Step = 1.0f / 60.0f;

// Commits every candidate; a steady frame has none.
class CountingCommitter final : public IPvpGoalCommitter {
public:
    int64_t commits = 0;
    bool Commit(CombatRuntime& lane, const PvpGoalCandidate& candidate) override {
        // The previewed state is the one that is validated and then applied, so the check and the
        // change cannot disagree.
        const PvpGoalCoreState next = lane.PreviewPvpGoalCoreState(candidate.Enemy->CoreDamageFixed);
        lane.ValidatePvpGoalTransition(candidate.Enemy, next);
        lane.ApplyPreparedPvpGoalTransition(candidate.Enemy, next);
        ++commits;
        // True tells Frame that this commit ended play, and the remaining candidates are then
        // dropped.
        return next.Outcome != BattleOutcome::Playing;
    }
};

// Two versus lanes, each with a full board firing at 30 monsters that can neither die nor move,
// run until their shots and statuses have settled; a frame runs in the match's order.
struct SteadyMatch {
    std::vector<std::shared_ptr<BattleSession>> sessions;
    std::vector<std::unique_ptr<CombatRuntime>> lanes;
    std::vector<PvpLaneGoalCandidate> pairs;
    CountingCommitter committer;

    SteadyMatch() {
        auto definition = std::make_shared<Pelloran::Core::Maps::BattlefieldPathDefinition>();
        definition->ConfigurePvpDualLaneV2();
        auto path = std::make_shared<const Maps::BattlePathEvaluator>(definition);
        auto wall = std::make_shared<EnemyDefinition>();
        wall->Configure("wall", "wall", EnemyKind::Normal, 1.0e30f, 0.0f, 5.0f, 0.1f, 10,
                        Pelloran::Platform::Color::White());
        auto pool = std::make_shared<const EnemyPool>(EnemyPool{wall});
        // The lanes share one path and one enemy pool, but seeds 4242 and 4243 keep their random
        // draws apart.
        for (int32_t slot = 0; slot < 2; ++slot) {
            auto session = std::make_shared<BattleSession>(Rules(), Roster(), 4242 + slot);
            session->SetGold(1 << 30);
            int32_t s = -1;
            while (session->TrySummon(s) == SummonFailure::None) {}
            lanes.push_back(
                std::make_unique<CombatRuntime>(session, pool, BattleModeId::Endless, 4242 + slot, path, slot));
            // Moved only after the runtime has been given its copy; the other way round the
            // runtime would receive an empty pointer.
            sessions.push_back(std::move(session));
        }
        // The list is cleared and not rebuilt in each frame, so up to 64 candidates fit without an
        // allocation.
        pairs.reserve(64);
        for (int i = 0; i < 3600; ++i) Frame();
    }

    void Frame() {
        // Both lanes are checked before either one is ticked, so a failed check finds neither of
        // them a step ahead.
        for (const auto& lane : lanes) lane->ValidatePvpTickPreconditions(Step, 4, false);
        pairs.clear();
        for (const auto& lane : lanes) {
            // The bare lane pointer holds for the frame, because lanes owns the runtimes and does
            // not change here.
            for (const PvpGoalCandidate& candidate : lane->TickPvp(Step)) pairs.push_back({lane.get(), candidate});
        }
        OrderPvpGoalCommits(pairs);
        for (const PvpLaneGoalCandidate& pair : pairs) {
            // Leaves only the commit loop: both lanes still complete their tick below.
            if (committer.Commit(*pair.Lane, pair.Candidate)) break;
        }
        for (const auto& lane : lanes) lane->CompletePvpTick();
    }
};

void BM_VersusTwoLaneTick(benchmark::State& state) {
    SteadyMatch match;
    // The settling frames have already dealt damage, so the total so far is noted here and taken
    // off at the end.
    const double damageBefore = match.lanes[0]->TotalDamage();
    const long long before = Pelloran::Bench::AllocationCount();
    const auto start = Clock::now();
    for (auto _ : state) match.Frame();
    const double perTick = std::chrono::duration<double, std::nano>(Clock::now() - start).count() /
                           static_cast<double>(state.iterations());
    Pelloran::Bench::ReportAllocations(state, before);
    state.counters["live_enemies"] = static_cast<double>(match.lanes[0]->AliveCount() + match.lanes[1]->AliveCount());
    // Board units and damage are read from lane 0 alone, whereas live_enemies adds up both lanes.
    // Damage above 0 shows that the heroes were firing.
    int32_t units = 0;
    for (const auto& unit : match.sessions[0]->Board()) units += unit != nullptr ? 1 : 0;
    state.counters["board_units"] = units;
    state.counters["damage_per_tick"] =
        (match.lanes[0]->TotalDamage() - damageBefore) / static_cast<double>(state.iterations());
    // Counted since the match was built, the 3600 settling frames included.
    state.counters["commits"] = static_cast<double>(match.committer.commits);
    // The goal of 20,000 ns covers both lanes together; a frame of 5,000 ns gives 0.25.
    state.counters["goal_20us_share"] = perTick / 20000.0;
}
BENCHMARK(BM_VersusTwoLaneTick);

} // namespace
