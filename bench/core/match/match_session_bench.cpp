/*
 * Measures the battle core: ticking a versus match, capturing its frames, checking those frames
 * and playing a whole challenge. The versus benchmarks each build a SteadyVersus, whose load
 * hardly changes, and drive it through its LocalBattleAuthority. Those with reusable buffers
 * capture a new frame, retire the one shown before and then move the new one into its place. Some
 * also time a floor in the same run and report their cost as a ratio to it, which makes results
 * from different machines easier to compare.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "bench/support/smoke.h"
#include "tests/core/match/merge_pair.h"

#include "core/battle/battle_rules_definition.h"
#include "core/battle/enemy_definition.h"
#include "core/battle/solo_mode_progression_definition.h"
#include "core/combat/pvp_goal_commit.h"
#include "core/maps/battle_map_instance.h"
#include "core/maps/battle_map_registry.h"
#include "core/match/arena_frame_buffers.h"
#include "core/match/local_battle_authority.h"
#include "core/match/match_session.h"
#include "core/match/pvp_match_snapshot_validator.h"
#include "core/units/unit_definition.h"
#include "platform/assets/asset_database.h"
#include "platform/base/json_fields.h"
#include "platform/crypto/sha256.h"

namespace {

using namespace Pelloran::Core;
using namespace Pelloran::Core::Battle;
using namespace Pelloran::Core::Combat;
using namespace Pelloran::Core::Records;
using namespace Pelloran::Core::Units;
using namespace Pelloran::Core::Match;
using Clock = std::chrono::steady_clock;

// One tick of a 60 Hz simulation, in seconds; 3600 of them make a minute of match time.
constexpr float Step = 1.0f / 60.0f;

Pelloran::Platform::AssetDatabase& Db() { return Pelloran::Platform::AssetDatabase::Default(); }

// ConfigureCombat takes all its settings at once, so the unit's own current values are passed back
// in and the target count is the one that is replaced. A setting added to ConfigureCombat has to
// be passed through here too.
std::shared_ptr<Units::UnitDefinition> Hero(const char* id, float attack, float rate, int32_t targets) {
    auto unit = std::make_shared<Units::UnitDefinition>();
    unit->Configure(id, "", attack, rate, Units::UnitRarity::Legendary, nullptr);
    unit->ConfigureCombat(unit->CombatStyle(), targets, unit->SecondaryDamageMultiplier(), unit->SlowMultiplier(),
                          unit->SlowDuration(), unit->BossDamageMultiplier(), unit->AuraDamagePerStar(),
                          unit->ProjectileTravelSeconds(), unit->DisplayColor(), unit->DistanceBasedFlight());
    return unit;
}

// Commits every candidate; a steady frame has none.
class CountingCommitter final : public IPvpGoalCommitter {
public:
    int64_t commits = 0;
    // The next core state is computed and validated before it is applied, so the check sees the
    // lane as it was before the goal. Returns true when the goal ends the battle, that is when the
    // new outcome is no longer Playing.
    bool Commit(CombatRuntime& lane, const PvpGoalCandidate& candidate) override {
        const PvpGoalCoreState next = lane.PreviewPvpGoalCoreState(candidate.Enemy->CoreDamageFixed);
        lane.ValidatePvpGoalTransition(candidate.Enemy, next);
        lane.ApplyPreparedPvpGoalTransition(candidate.Enemy, next);
        ++commits;
        return next.Outcome != BattleOutcome::Playing;
    }
};

// A versus match of two full boards firing at monsters that neither die nor move, run for a
// minute so that shots, statuses and the pressure counters have settled.
struct SteadyVersus {
    std::shared_ptr<CountingCommitter> committer = std::make_shared<CountingCommitter>();
    std::shared_ptr<MatchSession> session;
    std::unique_ptr<LocalBattleAuthority> authority;
    std::shared_ptr<const Maps::BattleMapInstance> map;
    // A copy of the session's enemy pool, kept because the frame validator takes a pointer to the
    // definitions.
    PvpEnemyDefinitions enemies;

    SteadyVersus() {
        auto rules = std::make_shared<BattleRulesDefinition>();
        // The empty object supplies no values, so this match does not depend on the shipped rules
        // that the challenge benchmark loads.
        FromJson(Pelloran::Platform::Json::json::object(), *rules);
        auto wall = std::make_shared<EnemyDefinition>();
        // The huge 1.0e30f and the 0.0f after it make the wall that neither dies nor moves. With
        // ordinary values the number of monsters would change during the run and the iterations
        // would no longer be alike.
        wall->Configure("wall", "wall", EnemyKind::Normal, 1.0e30f, 0.0f, 5.0f, 0.1f, 10,
                        Pelloran::Platform::Color::White());
        auto pool = std::make_shared<const EnemyPool>(EnemyPool{wall});
        enemies = *pool;
        const auto registry = Db().Load<Maps::BattleMapRegistry>("Definitions/BattleMaps/BattleMapRegistry_Default");
        // The session and the frame validator work from this same map instance.
        map = std::make_shared<const Maps::BattleMapInstance>(registry->GetMap("pvp_dual_lane_arena_01"), "");
        BattleMatchDescriptor descriptor = BattleMatchDescriptor::CreateLocal(MatchMode::Versus, 4242, "me", "rival");
        descriptor.Players.resize(2);
        // The ids "me" and "rival" must agree with those used for the local player, the lanes and
        // the summon commands below.
        descriptor.Players[0].PlayerId = "me";
        descriptor.Players[0].PlayerSlotIndex = 0;
        descriptor.Players[1].PlayerId = "rival";
        descriptor.Players[1].PlayerSlotIndex = 1;
        // The heroes the lanes field, so that the frame checks accept the boards.
        for (auto& player : descriptor.Players) player.TeamUnitIds = {"nova", "ember", "frost", "far"};
        MatchSession::UnitRoster roster = {Hero("nova", 45.0f, 1.2f, 2), Hero("ember", 40.0f, 1.0f, 1),
                                           Hero("frost", 30.0f, 0.9f, 1), Hero("far", 35.0f, 1.1f, 2)};
        MatchSessionSetup setup;
        setup.Mode = MatchMode::Versus;
        setup.Rules = rules;
        // Both sides field the same four heroes, so neither lane is the lighter one.
        setup.PlayerRoster = roster;
        setup.PartnerRoster = roster;
        setup.Enemies = pool;
        setup.Seed = 4242;
        setup.LocalPlayerId = "me";
        setup.Descriptor = &descriptor;
        setup.BattleMap = map;
        setup.RemotePlayersAreHuman = true;
        setup.GoalCommitter = committer;
        session = std::make_shared<MatchSession>(std::move(setup));
        authority = std::make_unique<LocalBattleAuthority>("me", session);
        for (const char* player : {"me", "rival"}) {
            // About 1.07 billion gold, so that the price of a summon does not keep the boards from
            // filling.
            session->GetLane(player)->Battle->SetGold(1 << 30);
            for (int i = 0; i < 15; ++i) {
                // The command type is left at its default, and the loop relies on that default
                // being a summon.
                MatchCommand summon;
                summon.PlayerId = player;
                authority->Submit(&summon);
            }
        }
        for (int i = 0; i < 3600; ++i) authority->Tick(Step);
    }
};

// The floor is the bare tick of a second, equal match, timed in the same run.
double BareTickNanoseconds() {
    // A match of its own, so that measuring the floor does not age the match the caller is about
    // to time. The first 120 ticks are left out, and the result is the mean of the next 3000.
    SteadyVersus match;
    for (int i = 0; i < 120; ++i) match.authority->Tick(Step);
    const int ticks = 3000;
    const auto start = Clock::now();
    for (int i = 0; i < ticks; ++i) match.authority->Tick(Step);
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / ticks;
}

void BM_VersusMatchTickWithCapture(benchmark::State& state) {
    // Taken before the measured match is built, so its time and allocations stay out of the
    // figures below.
    const double floor = BareTickNanoseconds();
    SteadyVersus match;
    ArenaFrameBuffers buffers;
    // The first frame has no predecessor to retire, so it is captured ahead of the loops that swap
    // frames.
    MatchSnapshot shown = match.authority->GetArenaFrame(&buffers);
    // Two seconds of captures outside the timing let the buffers go round before allocations are
    // counted.
    for (int i = 0; i < 120; ++i) {
        match.authority->Tick(Step);
        MatchSnapshot next = match.authority->GetArenaFrame(&buffers);
        // The old frame must be retired before the move. Afterwards shown would already hold the
        // new frame, and the buffers would take back the one still in use.
        buffers.Retire(&shown);
        shown = std::move(next);
    }
    const long long before = Pelloran::Bench::AllocationCount();
    // A second clock beside the benchmark's own, because the ratios below need the time per tick
    // inside this function.
    const auto start = Clock::now();
    for (auto _ : state) {
        match.authority->Tick(Step);
        MatchSnapshot next = match.authority->GetArenaFrame(&buffers);
        buffers.Retire(&shown);
        shown = std::move(next);
    }
    const double perTick = std::chrono::duration<double, std::nano>(Clock::now() - start).count() /
                           static_cast<double>(state.iterations());
    Pelloran::Bench::ReportAllocations(state, before);
    // The same figure under a clearer name. It has to come after ReportAllocations, which supplies
    // allocs_per_call.
    state.counters["allocs_per_tick"] = state.counters["allocs_per_call"];
    int32_t enemies = 0;
    for (const auto& lane : shown.Lanes) enemies += static_cast<int32_t>(lane.EnemyStates.size());
    // The enemy count and the outcome show whether the match was still under full load at the end;
    // a match that had finished early would make the tick look cheap.
    state.counters["live_enemies"] = enemies;
    state.counters["outcome"] = static_cast<double>(match.session->Outcome());
    // The share of 25 microseconds, written as 25000 ns: a tick with capture of 10000 ns gives
    // 0.4.
    state.counters["goal_25us_share"] = perTick / 25000.0;
    state.counters["bare_tick_ns"] = floor;
    state.counters["ratio_to_bare_tick"] = perTick / floor;
}
BENCHMARK(BM_VersusMatchTickWithCapture);

// The tick without any capture. Set against BM_VersusMatchTickWithCapture, it shows what the
// capture adds.
void BM_VersusMatchTickOnly(benchmark::State& state) {
    SteadyVersus match;
    for (int i = 0; i < 120; ++i) match.authority->Tick(Step);
    const long long before = Pelloran::Bench::AllocationCount();
    for (auto _ : state) match.authority->Tick(Step);
    Pelloran::Bench::ReportAllocations(state, before);
    state.counters["outcome"] = static_cast<double>(match.session->Outcome());
}
BENCHMARK(BM_VersusMatchTickOnly);

void BM_CaptureFullFrame(benchmark::State& state) {
    SteadyVersus match;
    ArenaFrameBuffers buffers;
    MatchSnapshot shown = match.authority->GetArenaFrame(&buffers);
    // A second capture and one retirement before the loop, so that the first timed capture already
    // has a retired frame's storage to draw on.
    MatchSnapshot next = match.authority->GetArenaFrame(&buffers);
    buffers.Retire(&shown);
    shown = std::move(next);
    const long long before = Pelloran::Bench::AllocationCount();
    for (auto _ : state) {
        // No tick runs between captures, so each iteration copies the same match state and the
        // time is that of the capture alone.
        MatchSnapshot frame = match.authority->GetArenaFrame(&buffers);
        buffers.Retire(&shown);
        shown = std::move(frame);
    }
    Pelloran::Bench::ReportAllocations(state, before);
    int32_t enemies = 0;
    int32_t damage = 0;
    for (const auto& lane : shown.Lanes) {
        enemies += static_cast<int32_t>(lane.EnemyStates.size());
        damage += static_cast<int32_t>(lane.RecentDamageEvents.size());
    }
    // These counts tell how much the last frame held, without which the time per capture is hard
    // to judge.
    state.counters["enemies"] = enemies;
    state.counters["damage_events"] = damage;
}
BENCHMARK(BM_CaptureFullFrame);

// The core's part of an arena frame: the capture with its damage copies and the arena's frame checks
// (the frame itself, then against the frame before it). The floor is one SHA-256 pass over the bytes
// of the frame's enemy, shot and damage records, timed in the same run.
void BM_ArenaFrameCoreShare(benchmark::State& state) {
    SteadyVersus match;
    ArenaFrameBuffers buffers;
    PvpMatchSnapshotValidator validator;
    MatchSnapshot shown = match.authority->GetArenaFrame(&buffers);
    // One full round as the timed loop below runs it. The comparison with the accepted frame needs
    // shown intact, so it comes before shown is retired and overwritten.
    const auto frame = [&] {
        match.authority->Tick(Step);
        MatchSnapshot next = match.authority->GetArenaFrame(&buffers);
        validator.ValidateFrame(&next, match.map.get(), &match.enemies);
        validator.ValidateAgainstAcceptedSnapshot(&next, &shown);
        buffers.Retire(&shown);
        shown = std::move(next);
    };
    // The validator reports a rejected frame by throwing. Caught here, it ends the benchmark with
    // the validator's message, before any figures are taken.
    try {
        for (int i = 0; i < 120; ++i) frame();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    std::vector<uint8_t> bytes;
    // Appends the records just as they lie in memory, padding included. That is enough here, since
    // the bytes serve as input of a realistic size and the hash is never compared.
    const auto add = [&](const void* data, size_t size) {
        const auto* at = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), at, at + size);
    };
    for (const auto& lane : shown.Lanes) {
        add(lane.EnemyStates.data(), lane.EnemyStates.size() * sizeof(EnemySnapshot));
        add(lane.ProjectileStates.data(), lane.ProjectileStates.size() * sizeof(ProjectileSnapshot));
        add(lane.RecentDamageEvents.data(), lane.RecentDamageEvents.size() * sizeof(DamageAppliedEvent));
    }
    // The floor is the mean of 2000 passes over the same bytes, as a single pass would be too
    // short to time well.
    const int hashes = 2000;
    const auto hashStart = Clock::now();
    for (int i = 0; i < hashes; ++i) benchmark::DoNotOptimize(Pelloran::Platform::Crypto::Sha256::Hash(bytes));
    const double floor =
        std::chrono::duration<double, std::nano>(Clock::now() - hashStart).count() / static_cast<double>(hashes);

    // Timed without the tick, which BM_VersusMatchTickOnly measures.
    double share = 0.0;
    const long long before = Pelloran::Bench::AllocationCount();
    for (auto _ : state) {
        // The tick stands outside the manual clock but inside the benchmark's loop. The
        // benchmark's own time and the allocation count therefore include it, while core_share_ns
        // does not.
        match.authority->Tick(Step);
        const auto start = Clock::now();
        MatchSnapshot next = match.authority->GetArenaFrame(&buffers);
        validator.ValidateFrame(&next, match.map.get(), &match.enemies);
        validator.ValidateAgainstAcceptedSnapshot(&next, &shown);
        buffers.Retire(&shown);
        shown = std::move(next);
        share += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    }
    Pelloran::Bench::ReportAllocations(state, before);
    const double perFrame = share / static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = state.counters["allocs_per_call"];
    state.counters["core_share_ns"] = perFrame;
    state.counters["sha256_floor_ns"] = floor;
    // With 6000 ns per frame and a floor of 4000 ns this gives 1.5. The floor grows with
    // frame_bytes, so the ratio allows for larger frames.
    state.counters["ratio_to_floor"] = perFrame / floor;
    state.counters["frame_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ArenaFrameCoreShare);

// Takes the snapshot without reusable buffers and discards it, for comparison with
// BM_CaptureFullFrame. The match is not ticked here either.
void BM_CaptureWithoutBuffers(benchmark::State& state) {
    SteadyVersus match;
    const long long before = Pelloran::Bench::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(match.authority->GetSnapshot());
    Pelloran::Bench::ReportAllocations(state, before);
}
BENCHMARK(BM_CaptureWithoutBuffers);

// A whole challenge of 40 waves with the shipped rules, heroes and monsters, played by a scripted
// player at 60 ticks a second until the match ends.
void BM_ChallengeMatch40Waves(benchmark::State& state) {
    const auto rules = BattleRulesDefinition::LoadRequired(Db());
    MatchSession::UnitRoster roster;
    for (const char* id : {"flare", "frost", "arc", "volt", "nova"})
        roster.push_back(Units::UnitDefinition::Load(Db(), id));
    auto enemies = std::make_shared<EnemyPool>();
    for (auto& e : Db().LoadAll<EnemyDefinition>(EnemyDefinition::SoloResourceFolder)) enemies->push_back(e);
    // run is made from the address of this floor, so the floor is declared first and outlives
    // every match in the loop.
    const ChallengeFloorProgression floor(1, 40, 1.0f, 1.0f);
    const SoloModeRunRules run = SoloModeRunRules::Challenge(&floor);
    double matchSeconds = 0.0;
    double wallSeconds = 0.0;
    int32_t waves = 0;
    int32_t outcome = 0;
    for (auto _ : state) {
        // The setup is moved into the session, so each iteration fills a new one. The fixed seed
        // and script give each match the same input.
        MatchSessionSetup setup;
        setup.Mode = MatchMode::Challenge;
        setup.Rules = rules;
        setup.PlayerRoster = roster;
        setup.Enemies = enemies;
        setup.Seed = 2026;
        setup.LocalPlayerId = "me";
        setup.SoloRules = run;
        auto session = std::make_shared<MatchSession>(std::move(setup));
        LocalBattleAuthority authority("me", session);
        session->GetLane("me")->Battle->SetGold(1 << 28);
        const auto start = Clock::now();
        // The limit of 300,000 steps is 5000 seconds of match time; it stops the loop should the
        // match never reach an outcome.
        for (int64_t step = 0; session->Outcome() == MatchOutcome::Playing && step < 60 * 5000; ++step) {
            // Summons fall on steps 0, 30, 60 and so on, twice a second. Merges fall on 15, 75,
            // 135, once a second and never on a summon's tick. Upgrades fall on 150, 450, 750,
            // every five seconds.
            if (step % 30 == 0) {
                MatchCommand summon;
                authority.Submit(&summon);
            }
            if (step % 60 == 15) {
                // Without a pair to merge the result is empty, and nothing is submitted.
                if (auto merge = Testing::FirstMerge(*session, "me")) authority.Submit(&*merge);
            }
            if (step % 300 == 150) {
                MatchCommand upgrade;
                upgrade.Type = MatchCommandType::BattleUpgrade;
                // Goes through the roster in turn: step 150 gives index 0, step 450 index 1, and
                // step 1650 gives 5 % 5 = 0 again.
                upgrade.UnitId = roster[static_cast<size_t>((step / 300) % 5)]->Id();
                authority.Submit(&upgrade);
            }
            authority.Tick(Step);
        }
        // Adds up the playing time alone; building the session is left out here, though the
        // benchmark's own time includes it.
        wallSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        matchSeconds += session->ElapsedSeconds();
        // Wave and outcome are overwritten by each match, so the counters show the last one, while
        // the seconds are summed over all of them.
        waves = session->GetLane("me")->Combat->Wave();
        outcome = static_cast<int32_t>(session->Outcome());
    }
    state.counters["match_seconds"] = matchSeconds / static_cast<double>(state.iterations());
    state.counters["waves"] = waves;
    state.counters["outcome"] = outcome;
    // Match time over wall time: 1200 match seconds played in 2 real seconds give 600.
    state.counters["times_real_time"] = matchSeconds / wallSeconds;
}
BENCHMARK(BM_ChallengeMatch40Waves)->Unit(benchmark::kMillisecond)->Iterations(Pelloran::Bench::Iterations(3));

} // namespace
