/*
 * Checks that writing a combat runtime's state into a lane snapshot gives the same result whatever
 * the target held before. Each test builds its own VersusLane, puts its runtime into a known state
 * by running it, restoring into it or setting its clock, then calls WriteRuntimeSnapshot and
 * inspects the record. Where a value has no fixed literal, or must be forced, the tests go through
 * CombatRuntimeTestAccess to the runtime's own state. The restore test works on two objects in
 * turn, the runtime for timers and projectiles and the session for the board, because the written
 * timers depend on both.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "combat_runtime_test_access.h"
#include "platform/base/errors.h"
#include "versus_snapshot_lane.h"

namespace Pelloran::Core::Combat {
namespace {

using namespace CombatTest;
using Records::LaneSnapshot;

TEST(CombatRuntimeSnapshot, ANewLaneWritesItsScalarsAndCutsEveryList) {
    VersusLane lane;
    LaneSnapshot kept;
    // The target starts with leftover rows in six lists, so a writer that only appended, or
    // skipped a list with nothing to write, would leave some behind and fail the empty checks
    // below.
    kept.ProjectileStates.resize(5);
    kept.RecentProjectileResolutions.resize(3);
    kept.AttackTimers.resize(2);
    kept.PassiveTimers.resize(2);
    kept.SkillCooldowns = {{"old", 1.0f}};
    kept.HeroDamage = {{"old", 5.0f}};
    lane.runtime->WriteRuntimeSnapshot(&kept);

    EXPECT_TRUE(kept.ProjectileStates.empty());
    EXPECT_TRUE(kept.RecentProjectileResolutions.empty());
    EXPECT_TRUE(kept.AttackTimers.empty());
    EXPECT_TRUE(kept.PassiveTimers.empty());
    EXPECT_TRUE(kept.SkillCooldowns.empty());
    EXPECT_TRUE(kept.HeroDamage.empty());
    EXPECT_EQ(kept.NextProjectileRuntimeId, 1);
    EXPECT_EQ(kept.NextDamageEventSequence, 0);
    EXPECT_EQ(kept.CombatSimulationTick, 0);
    EXPECT_EQ(kept.CombatElapsedSeconds, 0.0f);
    EXPECT_EQ(kept.SpawnAccumulator, CombatRuntimeTestAccess::SpawnAccumulator(*lane.runtime));
    EXPECT_EQ(kept.TotalDamage, 0.0f);
    EXPECT_EQ(kept.AttackPowerFieldMultiplier, 1.0f);
    EXPECT_EQ(kept.AttackSuppressionRemaining, 0.0f);
    EXPECT_EQ(kept.RangerCritRemaining, 0.0f);
    EXPECT_EQ(kept.CombatLastEvent, "戰鬥開始");

    try {
        lane.runtime->WriteRuntimeSnapshot(nullptr);
        // Reached only if the call returns normally. An exception of another type is not caught
        // here and fails the test through gtest.
        ADD_FAILURE() << "no error";
    } catch (const Platform::ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "snapshot");
    }
}

TEST(CombatRuntimeSnapshot, ASnapshotKeptBetweenFramesIsRefilledAsANewOne) {
    VersusLane lane;
    lane.Run(120);
    LaneSnapshot kept;
    lane.runtime->WriteRuntimeSnapshot(&kept);
    // These two guards make the comparison meaningful: with empty lists, reused and new targets
    // could match without any row having been refilled.
    ASSERT_FALSE(kept.HeroDamage.empty());
    ASSERT_FALSE(kept.ProjectileStates.empty());
    for (int32_t frame = 0; frame < 4; ++frame) {
        lane.Run(15);
        lane.runtime->WriteRuntimeSnapshot(&kept);
        LaneSnapshot fresh;
        lane.runtime->WriteRuntimeSnapshot(&fresh);
        // Both writes happen with no Run between them, so the lane state is the same and a
        // difference can come only from what kept already held. The frame number tells which of
        // the four passes failed.
        ASSERT_EQ(Records::ToJson(kept), Records::ToJson(fresh)) << frame;
    }
    // Size and per-id count are needed together, since equal sizes alone would let a doubled id
    // hide a missing one.
    ASSERT_EQ(kept.HeroDamage.size(), CombatRuntimeTestAccess::HeroDamage(*lane.runtime).size());
    for (const auto& entry : CombatRuntimeTestAccess::HeroDamage(*lane.runtime)) {
        const std::string& unitId = entry.first;
        EXPECT_EQ(std::count_if(kept.HeroDamage.begin(), kept.HeroDamage.end(),
                                [&](const Records::HeroDamageSnapshot& h) { return h.UnitId == unitId; }),
                  1)
            << unitId;
    }
}

TEST(CombatRuntimeSnapshot, ListsComeOutInIdOrder) {
    VersusLane lane;
    // Unit 99 stands on the board while its timers are restored, and leaves it before the capture.
    Battle::TestSupport::Arrange(*lane.session, {{0, 12, "nova", 1}, {1, 4, "chain", 1}, {2, 99, "cadence", 1}});
    // Starting from a real capture keeps the other fields consistent with this lane, and only the
    // lists under test are replaced.
    LaneSnapshot restored = CaptureCombat(*lane.runtime);
    const auto shot = [](int32_t id) {
        Records::ProjectileSnapshot p;
        p.RuntimeId = id;
        p.SourceUnitRuntimeId = 12;
        p.SourceUnitId = "nova";
        return p;
    };
    restored.ProjectileStates = {shot(3), shot(7)};
    // One past the highest projectile id in the list, 7, so the next shot cannot reuse a live id.
    restored.NextProjectileRuntimeId = 8;
    restored.SkillCooldowns = {{"a", 1.0f}, {"b", 2.0f}};
    restored.AttackTimers = {{4, 0.5f, 2}, {12, 1.5f, 0}, {99, 3.0f, 0}};
    restored.PassiveTimers = {{4, 2.5f}, {99, 1.0f}};
    lane.runtime->ApplyPreparedPvpLaneRestore(lane.runtime->PrepareValidatedPvpLaneRestore(&restored));
    ASSERT_EQ(CombatRuntimeTestAccess::Projectiles(*lane.runtime)[0].RuntimeId, 3);
    // The board is walked by slot, where 12 comes before 4; the same unit in a second slot is written once.
    Battle::TestSupport::Arrange(*lane.session, {{0, 12, "nova", 1}, {1, 4, "chain", 1}});
    const LaneSnapshot board = Battle::TestSupport::Capture(*lane.session);
    Battle::BattleSession::RestoreState twice = lane.session->PrepareSnapshotRestore(&board);
    // The copy is made after the prepare step and before the apply, so unit 12 sits in slots 0 and
    // 7 when the snapshot is written.
    twice.Board[7] = twice.Board[0];
    lane.session->ApplySnapshotRestore(twice);

    LaneSnapshot written;
    lane.runtime->WriteRuntimeSnapshot(&written);
    // Stops the test before the indexed reads below if rows are missing.
    ASSERT_EQ(written.ProjectileStates.size(), 2u);
    EXPECT_EQ(written.ProjectileStates[0].RuntimeId, 3);
    EXPECT_EQ(written.ProjectileStates[1].RuntimeId, 7);
    EXPECT_EQ(written.ProjectileStates[0].SourceUnitId, "nova");
    EXPECT_EQ(written.ProjectileStates[0].SourceUnitRuntimeId, 12);
    // Neither id belongs to a unit on the board, yet both come out: cooldowns are not filtered by
    // board presence as the timers are.
    EXPECT_EQ(written.SkillCooldowns, (std::vector<Records::SkillCooldownSnapshot>{{"a", 1.0f}, {"b", 2.0f}}));
    // The unit that left the board (99) keeps its timers on the lane but out of the snapshot.
    EXPECT_EQ(written.AttackTimers, (std::vector<Records::AttackTimerSnapshot>{{4, 0.5f, 2}, {12, 1.5f, 0}}));
    // Unit 12 is on the board but had no passive timer restored, so no row is made up for it.
    EXPECT_EQ(written.PassiveTimers, (std::vector<Records::PassiveTimerSnapshot>{{4, 2.5f}}));
}

TEST(CombatRuntimeSnapshot, WindowsThatHaveEndedReadZero) {
    VersusLane lane;
    // Setting the clock directly avoids accumulated rounding, so exact float comparison works.
    // Suppression of 1.5 from 3.0 ends at 4.5; at 9.0 a plain difference would be -4.5, but the
    // snapshot must read 0.
    CombatRuntimeTestAccess::SetElapsedSeconds(*lane.runtime, 3.0f);
    lane.runtime->SuppressAttacks(1.5f);
    LaneSnapshot written;
    lane.runtime->WriteRuntimeSnapshot(&written);
    EXPECT_EQ(written.AttackSuppressionRemaining, 1.5f);
    CombatRuntimeTestAccess::SetElapsedSeconds(*lane.runtime, 9.0f);
    lane.runtime->WriteRuntimeSnapshot(&written);
    EXPECT_EQ(written.AttackSuppressionRemaining, 0.0f);
    EXPECT_EQ(written.RangerCritRemaining, 0.0f);
    EXPECT_EQ(written.CombatElapsedSeconds, 9.0f);
}

} // namespace
} // namespace Pelloran::Core::Combat
