// One accepted frame of a busy duel, as the arena's last presentation steps see it: both lanes carry 64
// shots in flight, a full history of 256 resolved shots and 200 damage events, and nothing new has
// happened since the last frame, which is the common case between two simulation ticks. The steps must
// allocate nothing; floor_ratio is their time over a bare pass that reads the same lists once.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "bench/support/allocation_counter.h"
#include "core/records/match_snapshot.h"
#include "screens/battle/arena/arena_damage_presenter.h"
#include "screens/battle/arena/arena_effect_player.h"
#include "screens/battle/arena/arena_lane_probe.h"
#include "screens/battle/arena/arena_projectile_sync.h"
#include "screens/battle/arena/pvp_arena_scene.h"

namespace {

using namespace Pelloran;
using Platform::Vector2;

// Lanes that show every enemy and path point and hold every source.
class OpenLanes final : public Screens::Battle::IArenaLaneProbe {
public:
    // Matches the order the frame is filled in: Lanes[1] belongs to "hero" and Lanes[0] to
    // "rival". Any other name also lands in lane 0, so renaming the local player must be done
    // here, in LocalPlayerId and in the frame together.
    int32_t LaneOf(std::string_view playerId) const override { return playerId == "hero" ? 1 : 0; }
    int32_t ResolveLane(std::string_view playerId) const override { return LaneOf(playerId); }
    std::optional<Vector2> PathWorld(int32_t, float p) const override { return Vector2{p, p}; }
    // The fixed progress becomes x unscaled, so 5000 gives x = 5000, while PathWorld maps 0.5 to
    // (0.5, 0.5). The two are not interchangeable positions.
    std::optional<Vector2> PathWorldFixed(int32_t, int64_t p) const override { return Vector2{float(p), 0}; }
    std::optional<Vector2> EnemyWorld(int32_t, int32_t id) const override { return Vector2{float(id), 0}; }
    std::optional<Vector2> UnitWorld(int32_t, int32_t id) const override { return Vector2{float(id), 1}; }
    std::optional<Vector2> SlotWorld(int32_t, int32_t slot) const override { return Vector2{float(slot), 2}; }
    // Returns false without writing either output, so a caller keeps whatever it had put in them.
    bool SlotImpactGeometry(int32_t, int32_t, Vector2&, float&) const override { return false; }
    std::optional<Vector2> FireFromPip(int32_t, int32_t id, float, bool, std::optional<Vector2>, float) override {
        return Vector2{float(id), 3};
    }
    const Core::Units::UnitDefinition* BoardUnit(int32_t, int32_t) const override { return nullptr; }
    int32_t BoardStarRank(int32_t, int32_t) const override { return 1; }
    Core::Battle::TaijiFormationStatePtr Formation(int32_t, const Core::Records::LaneSnapshot&) override {
        return nullptr;
    }
    void PulseBorrowForce(int32_t) override {}
    Vector2 WorldToRootLocal(Vector2 world) const override { return world; }
    Vector2 RootLocalToWorld(Vector2 local) const override { return local; }
    Vector2 HunterBladePosition(Vector2 world) const override { return world; }
    std::optional<Vector2> EnemyVfxPosition(int32_t, int32_t id) const override { return Vector2{float(id), 0}; }
    std::optional<Vector2> RangerTarget(int32_t, int32_t id, float) const override { return Vector2{float(id), 0}; }
    const Core::Units::UnitDefinition* ResolveUnit(std::string_view) const override { return nullptr; }
};

// Member order matters: scene, lanes and effects are declared first because the later members are
// constructed from them. The scene also keeps a pointer to the sibling context, so a Duel has to
// stay where it was built.
struct Duel {
    Screens::Battle::PvpDualLaneArenaContext context;
    Screens::Battle::PvpArenaScene scene;
    OpenLanes lanes;
    Screens::Battle::LayerArenaEffectPlayer effects{scene, nullptr}; // no layer: the steps' own cost only
    Screens::Battle::ArenaProjectileSync projectiles{scene, lanes, effects};
    Screens::Battle::ArenaDamagePresenter damage{scene, lanes, effects};
    Core::Records::MatchSnapshot frame;

    Duel() {
        scene.Context = &context;
        scene.LocalPlayerId = "hero";
        frame.Lanes.resize(2);
        frame.Lanes[0].PlayerId = "rival";
        frame.Lanes[1].PlayerId = "hero";
        for (auto& lane : frame.Lanes) {
            // Puts the shots below in mid-flight: spawned at 29.8 with 0.4 s of travel, they are
            // (30.0 - 29.8) / 0.4 = half way and due at 30.2. The benchmark never advances this
            // time, so that holds in every iteration.
            lane.CombatElapsedSeconds = 30.0f;
            for (int32_t i = 1; i <= 64; ++i) {
                Core::Records::ProjectileSnapshot shot;
                // Ids run from 1001 to 1064, clear of the resolved ids 1 to 256 below. Without the
                // offset, the shots in flight would share ids with shots already in the history.
                shot.RuntimeId = 1000 + i;
                // Spreads the shots over sources 1 to 15: i = 14 gives 15 and i = 15 wraps to 1.
                shot.SourceUnitRuntimeId = 1 + i % 15;
                shot.SpawnAt = 29.8f;
                shot.TravelSeconds = 0.4f;
                // Of the 64 shots 16 get this flag and 7 the next one. Shot 36 carries both, which
                // leaves 42 with neither.
                shot.IsRangerRain = i % 4 == 0;
                shot.IsStarfall = i % 9 == 0;
                shot.TargetEnemyRuntimeId = i;
                lane.ProjectileStates.push_back(shot);
            }
            for (int32_t i = 1; i <= 256; ++i) {
                Core::Records::ProjectileResolutionSnapshot hit;
                hit.ProjectileRuntimeId = i;
                // Ascending times from just after 29.0 up to exactly 30.0 at i = 256, so no hit
                // lies in the lane's future. The divisor must stay a float: integer division would
                // give 0 for all but the last.
                hit.ResolvedAt = 29.0f + i / 256.0f;
                hit.Kind = Core::Records::HitResolutionKind::Confirmed;
                lane.RecentProjectileResolutions.push_back(hit);
            }
            for (int64_t i = 1; i <= 200; ++i) {
                Core::Records::DamageAppliedEvent e;
                e.Sequence = i;
                e.AppliedAmount = 12.0f;
                // Targets cycle through 0 to 29; i = 30 wraps to 0.
                e.TargetRuntimeId = static_cast<int32_t>(i % 30);
                lane.RecentDamageEvents.push_back(e);
            }
        }
        // First sight launches what flies and primes the cursors.
        projectiles.SyncProjectiles(frame);
        damage.SyncDamageNumbers(frame);
    }
};

// A bare read of every list the steps read.
int64_t Scan(const Core::Records::MatchSnapshot& frame) {
    // Each lane adds 64 + 256 + 200 = 520 entries, so one pass reads 1040. Only one integer per
    // entry is touched, which keeps the floor close to the cost of walking the lists.
    int64_t sum = 0;
    for (const auto& lane : frame.Lanes) {
        for (const auto& shot : lane.ProjectileStates) sum += shot.RuntimeId;
        for (const auto& hit : lane.RecentProjectileResolutions) sum += hit.ProjectileRuntimeId;
        for (const auto& e : lane.RecentDamageEvents) sum += e.Sequence;
    }
    return sum;
}

void BM_ArenaPresentationSteadyFrame(benchmark::State& state) {
    Duel duel;
    using Clock = std::chrono::steady_clock;
    Clock::duration steps{};
    Clock::duration floor{};
    // Read after the Duel is built, so filling the lists and the first sync in its constructor
    // stay out of the reported allocations.
    const long long before = Bench::AllocationCount();
    for (auto _ : state) {
        // Three clock readings split an iteration in two, with the middle one ending the steps and
        // starting the floor. The benchmark's own time covers both parts, so the cost of the steps
        // alone shows only in floor_ratio.
        const auto start = Clock::now();
        duel.projectiles.SyncProjectiles(duel.frame);
        duel.damage.SyncDamageNumbers(duel.frame);
        const auto middle = Clock::now();
        // Keeps the sum observable; otherwise the compiler could drop the whole scan and leave a
        // floor of almost nothing.
        benchmark::DoNotOptimize(Scan(duel.frame));
        const auto end = Clock::now();
        steps += middle - start;
        floor += end - middle;
    }
    Bench::ReportAllocations(state, before);
    // Both totals are in the same clock ticks, so the unit cancels: 6000 over 2000 gives 3. A
    // floor of zero ticks reports 0 instead of dividing by it.
    state.counters["floor_ratio"] =
        floor.count() > 0 ? static_cast<double>(steps.count()) / static_cast<double>(floor.count()) : 0.0;
}
BENCHMARK(BM_ArenaPresentationSteadyFrame);

} // namespace
