// The versus lane restore. Input: a lane snapshot as JSON, restored into a versus lane of three heroes
// on a 5 x 3 board. The restore must only accept or refuse with one of its errors, and whatever it
// accepts must capture back as itself: a lane snapshot the lane would write differently is refused.
//
// The board, the monsters' match-scoped ids and path id and the Finished flag are written by the match
// from its own state, not by the lane: the board is taken from the lane, the rest left out of the
// comparison.
#include "fuzz/fuzz_check.h"
#include "platform/base/json_fields.h"
#include "tests/core/combat/versus_snapshot_lane.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>

using namespace Pelloran::Core;
using Pelloran::Platform::Json::json;

namespace {

// The fields of a snapshot the lane writes itself, as JSON.
json LaneFields(const Pelloran::Core::Records::LaneSnapshot& snapshot) {
    Pelloran::Core::Records::LaneSnapshot copy = snapshot;
    copy.Finished = false;
    for (Pelloran::Core::Records::EnemySnapshot& enemy : copy.EnemyStates) {
        enemy.EnemyRuntimeId.clear();
        enemy.PathId.clear();
    }
    json all = Pelloran::Core::Records::ToJson(copy);
    static const char* const fields[] = {
        "EnemyStates",
        "ProjectileStates",
        "RecentProjectileResolutions",
        "RecentDamageEvents",
        "AttackTimers",
        "PassiveTimers",
        "SkillCooldowns",
        "HeroDamage",
        "NextProjectileRuntimeId",
        "NextDamageEventSequence",
        "CombatSimulationTick",
        "CombatElapsedSeconds",
        "SpawnAccumulator",
        "TotalDamage",
        "PressureEligibleKills",
        "TransferredEnemyCount",
        "AttackPowerFieldRemaining",
        "AttackPowerFieldMultiplier",
        "TaijiCloudHandsRemaining",
        "RangerCharge",
        "RangerDamageDealt",
        "RangerClosed",
        "RangerCritRemaining",
        "AttackSuppressionRemaining",
        "CombatLastEvent",
        "NextLaneLocalEnemyRuntimeId",
        "CombatRandomState",
        "Lives",
        "Shields",
        "Wave",
        "Kills",
    };
    json kept = json::object();
    for (const char* field : fields) {
        FUZZ_CHECK(all.contains(field), field);
        kept[field] = all[field];
    }
    return kept;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Pelloran::Core::Combat::CombatTest::VersusLane lane(99);

    const auto input = json::parse(data, data + size, nullptr, false);
    if (input.is_discarded()) return 0;
    Pelloran::Core::Records::LaneSnapshot snapshot;
    try {
        Pelloran::Core::Records::FromJson(input, snapshot);
    } catch (const std::exception&) {
        return 0; // not a lane snapshot record at all
    }
    snapshot.Board =
        Battle::TestSupport::Capture(Pelloran::Core::Combat::CombatRuntimeTestAccess::Battle(*lane.runtime)).Board;

    const json before = LaneFields(Pelloran::Core::Combat::CombatTest::CaptureCombat(*lane.runtime));
    Pelloran::Core::Combat::PvpCombatRestoreState prepared;
    try {
        prepared = lane.runtime->PrepareValidatedPvpLaneRestore(&snapshot);
    } catch (const std::logic_error&) {
        FUZZ_CHECK(LaneFields(Pelloran::Core::Combat::CombatTest::CaptureCombat(*lane.runtime)) == before,
                   "a refusal changed the lane");
        return 0;
    } catch (const std::exception& e) {
        FUZZ_CHECK(false, e.what());
    }
    lane.runtime->ApplyPreparedPvpLaneRestore(std::move(prepared));
    lane.runtime->RestoreRandomState(snapshot.CombatRandomState);
    FUZZ_CHECK(LaneFields(Pelloran::Core::Combat::CombatTest::CaptureCombat(*lane.runtime)) == LaneFields(snapshot),
               "an accepted lane snapshot does not capture back as itself");
    return 0;
}
