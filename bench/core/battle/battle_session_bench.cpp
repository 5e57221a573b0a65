/*
 * Times two sides of a battle session: changing the board through summons and merges, and
 * resolving attack figures from a full board. Each benchmark brings its session to a known state
 * by applying restore states made beforehand from hand-filled lane snapshots, which can be applied
 * again and again. The two attack benchmarks share one fixture and differ in whether the board
 * changes between passes, so comparing them shows what a change costs.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/allocation_counter.h"

#include "core/battle/battle_rules_definition.h"
#include "core/battle/battle_session.h"
#include "core/units/unit_definition.h"
#include "platform/base/json_fields.h"

namespace {

using namespace Pelloran::Core;
using namespace Pelloran::Core::Battle;
using namespace Pelloran::Core::Units;
using namespace Pelloran::Core::Records;

std::shared_ptr<const BattleRulesDefinition> Rules() {
    auto rules = std::make_shared<BattleRulesDefinition>();
    // An empty JSON object names no field, so the rules hold whatever FromJson leaves for absent
    // ones and no rules file is needed.
    FromJson(Pelloran::Platform::Json::json::object(), *rules);
    return rules;
}

std::shared_ptr<Units::UnitDefinition> Hero(const char* id, float attack) {
    auto unit = std::make_shared<Units::UnitDefinition>();
    unit->Configure(id, id, attack, 1.0f, Units::UnitRarity::Legendary, nullptr);
    return unit;
}

// Fills a lane snapshot by hand and lets the session turn it into a restore state. Dimensions,
// summon cost and random state are read from the same session so that the snapshot agrees with it,
// while board and gold are the caller's. New units are numbered from 1000, clear of the ids 1 to
// 15 that FullBoard hands out.
BattleSession::RestoreState Prepared(const BattleSession& session,
                                     std::vector<Pelloran::Core::Records::BoardUnitSnapshot> board, int32_t gold) {
    Pelloran::Core::Records::LaneSnapshot lane;
    lane.BoardRows = session.BoardRows();
    lane.BoardColumns = session.BoardColumns();
    lane.Gold = gold;
    lane.SummonCost = session.StandardSummonCost();
    lane.NextBoardUnitId = 1000;
    lane.BattleRandomState = session.RandomState();
    lane.Board = std::move(board);
    return session.PrepareSnapshotRestore(&lane);
}

// One cycle from an empty board: eight summons, then seven merges folding them into one 4-star ball.
void BM_SummonAndMerge(benchmark::State& state) {
    // With one hero in the roster the summons have no choice of hero, so the merges below never
    // meet two different ones.
    BattleSession session(Rules(), {Hero("ember", 100)}, 12345);
    // Taken before the first summon, so it carries the random state of a fresh session. The gold,
    // 1 << 30 or about 1.07 billion, keeps the price of eight summons from mattering.
    const BattleSession::RestoreState empty = Prepared(session, {}, 1 << 30);
    std::vector<int32_t> slots;
    slots.reserve(8);
    const long long before = Pelloran::Bench::AllocationCount();
    for (auto _ : state) {
        session.ApplySnapshotRestore(empty);
        slots.clear();
        for (int i = 0; i < 8; ++i) {
            int32_t slot = -1;
            if (session.TrySummon(slot) != SummonFailure::None) {
                state.SkipWithError("a summon was refused");
                return;
            }
            slots.push_back(slot);
        }
        // A merge empties its source and leaves the merged ball on its target, so each round pairs the
        // targets of the round before: (0,1) (2,3) (4,5) (6,7), then (1,3) (5,7), then (3,7).
        for (size_t step = 1; step < 8; step *= 2) {
            // The indexes pick entries of slots, not board cells, because a summon reports where
            // its ball landed. With step 2 and i = 4 the source is entry 5 and the target entry 7.
            for (size_t i = 0; i + 2 * step <= 8; i += 2 * step) {
                if (session.TryMerge(slots[i + step - 1], slots[i + 2 * step - 1]) != MergeFailure::None) {
                    state.SkipWithError("a merge was refused");
                    return;
                }
            }
        }
        // Three rounds, each worth one star, take 1-star balls to 4 stars. Entry 7 is a target in
        // every round, so the survivor must be there.
        const BoardUnitPtr& last = session.Board()[static_cast<size_t>(slots[7])];
        if (!last || last->StarRank != 4) {
            state.SkipWithError("the merges did not end in one 4-star ball");
            return;
        }
        benchmark::DoNotOptimize(session.Board().data());
    }
    // Eight summons and seven merges make 15 items a pass.
    state.SetItemsProcessed(state.iterations() * 15);
    Pelloran::Bench::ReportAllocations(state, before);
}
BENCHMARK(BM_SummonAndMerge);

struct FullBoard {
    BattleSession session;
    BattleSession::RestoreState first;
    BattleSession::RestoreState second;

    FullBoard()
        : session(Rules(),
                  {Hero("taiji", 90), Hero("ember", 100), Hero("frost", 80), Hero("gale", 110), Hero("snowbell", 70)},
                  12345) {
        const char* ids[] = {"taiji", "ember", "frost", "gale", "snowbell"};
        std::vector<Pelloran::Core::Records::BoardUnitSnapshot> a;
        std::vector<Pelloran::Core::Records::BoardUnitSnapshot> b;
        for (int32_t slot = 0; slot < 15; ++slot) {
            // Slot 7 gets id 8, ids[2] or frost, and 1 + 3 = 4 stars. The second board moves the
            // hero on by two, so the same slot, id and stars go to ids[4], snowbell.
            a.push_back({slot, slot + 1, ids[slot % 5], 1 + slot % 4});
            b.push_back({slot, slot + 1, ids[(slot + 2) % 5], 1 + slot % 4});
        }
        first = Prepared(session, a, 100000);
        second = Prepared(session, b, 100000);
        session.ApplySnapshotRestore(first);
        session.TryUpgrade("ember");
        session.TryUpgrade("taiji");
        const std::vector<Pelloran::Core::Records::OverclockLoadout> loadouts = {
            {"ember", "oc-fury-s", "oc-armor-s", "oc-frost-s", {"oc-drive-s"}},
            {"taiji", "oc-critical-a", "", "", {}},
        };
        session.ConfigureOverclock(loadouts, true);
        session.CompleteOverclockSelection();
    }

    // Adds every figure to one total, so that none of the calls can be dropped as unused. Units
    // are dereferenced without a check, which relies on a board with no empty slot; both restore
    // states fill slots 0 to 14.
    float ResolveAll() {
        float total = 0.0f;
        for (const BoardUnitPtr& unit : session.Board()) {
            const Units::UnitDefinition* hero = unit->Definition.get();
            total += session.ResolveAttack(hero, unit->StarRank, unit->RuntimeId);
            total += session.ResolveCriticalChance(hero->Id(), 0.04f);
            total += session.ResolveStarAttackInterval(hero, unit->StarRank, unit->RuntimeId);
            total += session.ResolveTaijiAttackSpeedMultiplier(hero->Id(), false);
            total += session.OverclockBonuses(hero->Id()).AttackSpeed;
        }
        return total;
    }
};

// Every hero's attack, critical chance, interval, Taiji haste and module bonuses on a full 5 x 3 board.
void BM_AttackResolutionCached(benchmark::State& state) {
    FullBoard board;
    // One pass before the count is read fills the caches, so the loop meets them warm.
    board.ResolveAll();
    const long long before = Pelloran::Bench::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(board.ResolveAll());
    state.SetItemsProcessed(state.iterations() * 15);
    Pelloran::Bench::ReportAllocations(state, before);
}
BENCHMARK(BM_AttackResolutionCached);

// The same after the board and the module selection changed, so the formation and bonus caches refill.
void BM_AttackResolutionAfterChange(benchmark::State& state) {
    FullBoard board;
    bool flip = false;
    const long long before = Pelloran::Bench::AllocationCount();
    for (auto _ : state) {
        // The fixture leaves the first board in place, so starting with the second makes every
        // pass, the first one included, apply a board other than the current one.
        board.session.ApplySnapshotRestore(flip ? board.first : board.second);
        board.session.RefreshSelectedAmplifier();
        flip = !flip;
        benchmark::DoNotOptimize(board.ResolveAll());
    }
    state.SetItemsProcessed(state.iterations() * 15);
    Pelloran::Bench::ReportAllocations(state, before);
}
BENCHMARK(BM_AttackResolutionAfterChange);

} // namespace
