/*
 * Tests moving the state of a versus combat lane through a LaneSnapshot into another
 * CombatRuntime. A lane is run and captured with CaptureCombat; the snapshot then goes through
 * prepare, which checks it and throws on a bad field, then apply, and last the random generator,
 * which has a restoring call of its own. Snapshots are compared as JSON, so a difference in a
 * serialized field fails the test. Round-trip tests compare captures after the restore, some of
 * them while both lanes run on. Refusal tests spoil a copy of a good capture and read the error
 * text, and a property test changes real captures one field at a time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "combat_runtime_test_access.h"
#include "core/battle/enemy_movement_system.h"
#include "core/maps/battle_lane_routes.h"
#include "platform/base/errors.h"
#include "tests/support/list_mutations.h"
#include "versus_snapshot_lane.h"

namespace Pelloran::Core::Combat {
namespace {

using namespace CombatTest;
using Platform::Json::json;
using Records::LaneSnapshot;

// NaN compares false with every number, so a range test such as x < 0 lets it through. The fields
// spoiled with it are refused only if the restore also checks that the value is finite.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
// Infinity passes a plain lower bound, which makes it the second probe for a finite check. It is
// also the direction in which Up steps.
constexpr float Inf = std::numeric_limits<float>::infinity();

// Everything of a lane a restore may change, the generator included.
json Everything(const CombatRuntime& runtime) {
    // The capture is the base because it already holds the generator state, so one JSON comparison
    // covers the fields and the generator together.
    json all = Records::ToJson(CaptureCombat(runtime));
    // The outcome and the event count are read from the runtime itself and set beside the captured
    // fields. A refused restore that had touched either of them would then show up as a JSON
    // difference.
    all["Outcome"] = static_cast<int32_t>(runtime.Outcome());
    all["DamageEventCount"] = runtime.DamageEvents().Count();
    return all;
}

// A lane with monsters, shots in flight, resolutions, damage, suppression and ranger state.
VersusLane BusyLane() {
    VersusLane lane(11);
    lane.Run(150);
    // Suppression is opened after the run because a window is an end time on the combat clock.
    // Opened before the 150 steps, some or all of its 1.5 seconds would be used up by the time of
    // the capture.
    lane.runtime->SuppressAttacks(1.5f);
    // Charge and damage dealt are written straight into the runtime, so the capture holds non-zero
    // ranger values whatever the run itself produced.
    CombatRuntimeTestAccess::SetRangerCharge(*lane.runtime, 12.5f);
    CombatRuntimeTestAccess::SetRangerDamageDealt(*lane.runtime, 40.0f);
    return lane;
}

// Prepare works on a const view of the runtime and throws on a bad snapshot, so apply is reached
// only with a state that passed. Tests that expect success call this; tests that expect a refusal
// call prepare alone.
void Restore(CombatRuntime& runtime, const LaneSnapshot& snapshot) {
    runtime.ApplyPreparedPvpLaneRestore(runtime.PrepareValidatedPvpLaneRestore(&snapshot));
    // The generator state is handed over by a separate call after the apply. If it differed from
    // the snapshot's, later random draws and the captured CombatRandomState would part from the
    // source lane.
    runtime.RestoreRandomState(snapshot.CombatRandomState);
}

// Restores a capture into a lane with a history of its own and captures again; the two JSON forms
// must be equal.
TEST(PvpLaneRestore, WriteRestoreWriteGivesTheSameSnapshot) {
    VersusLane source = BusyLane();
    LaneSnapshot written = CaptureCombat(*source.runtime);
    // Each list must hold something, or the equality at the end would pass without showing that
    // such entries survive the restore.
    ASSERT_FALSE(written.EnemyStates.empty());
    ASSERT_FALSE(written.ProjectileStates.empty());
    ASSERT_FALSE(written.RecentProjectileResolutions.empty());
    ASSERT_FALSE(written.RecentDamageEvents.empty());
    ASSERT_FALSE(written.AttackTimers.empty());
    ASSERT_FALSE(written.HeroDamage.empty());
    ASSERT_GT(written.AttackSuppressionRemaining, 0.0f);
    // Nothing on this lane sets a cooldown yet; the restore carries them.
    written.SkillCooldowns = {{"cadence", 0.5f}, {"nova", 1.25f}};
    // Shields are set by hand to a non-zero value, so the comparison shows that the number comes
    // from the snapshot.
    written.Shields = 2;

    // The target is built with another argument and has run 20 steps, so it has its own clock,
    // counters and generator state. The restore has to replace these, not merely fill in an unused
    // lane.
    VersusLane target(99);
    target.Run(20);
    Restore(*target.runtime, written);
    EXPECT_EQ(Records::ToJson(CaptureCombat(*target.runtime)), Records::ToJson(written));
    // Projectiles and the damage event sequence are also compared inside the runtimes, not only
    // through what a capture chooses to write.
    EXPECT_EQ(CombatRuntimeTestAccess::Projectiles(*target.runtime).size(),
              CombatRuntimeTestAccess::Projectiles(*source.runtime).size());
    EXPECT_EQ(target.runtime->DamageEvents().LatestSequence(), source.runtime->DamageEvents().LatestSequence());
}

// An equal capture right after the restore could still hide state that the capture does not hold.
// Running both lanes on brings such a gap to light, because their later captures would drift
// apart.
TEST(PvpLaneRestore, ARestoredLaneGoesOnAsTheLaneItCameFrom) {
    VersusLane source = BusyLane();
    const LaneSnapshot written = CaptureCombat(*source.runtime);
    VersusLane target(5);
    target.Run(45);
    Restore(*target.runtime, written);
    // Six blocks of 25 steps make 150 steps. Comparing after each block stops at the first one
    // that differs, and the message gives the distance: block 2 reports 75 steps.
    for (int32_t block = 0; block < 6; ++block) {
        source.Run(25);
        target.Run(25);
        ASSERT_EQ(Records::ToJson(CaptureCombat(*target.runtime)), Records::ToJson(CaptureCombat(*source.runtime)))
            << "after " << (block + 1) * 25 << " steps";
    }
    // The source must have defeated more monsters than at the capture, which shows that the
    // compared stretch contained real combat and not an idle lane.
    EXPECT_GT(source.runtime->DefeatedEnemies(), written.Kills);
}

// The same comparison as for plain steps, but with monsters that walk and with the versus tick
// driving both lanes. Path progress then has to carry on from the restored position as well.
TEST(PvpLaneRestore, ARestoredLaneTicksOnAsTheVersusLaneItCameFrom) {
    VersusLane source(11, VersusLane::Walkers());
    ASSERT_EQ(source.RunVersus(150), 0u);
    const LaneSnapshot written = CaptureCombat(*source.runtime);
    ASSERT_FALSE(written.EnemyStates.empty());
    // Source and target are both given the walker list. A monster in a snapshot is looked up by
    // its id among the lane's own definitions, so the target must know the same monsters.
    VersusLane target(5, VersusLane::Walkers());
    target.RunVersus(45);
    Restore(*target.runtime, written);
    for (int32_t block = 0; block < 6; ++block) {
        source.RunVersus(25);
        target.RunVersus(25);
        ASSERT_EQ(Records::ToJson(CaptureCombat(*target.runtime)), Records::ToJson(CaptureCombat(*source.runtime)))
            << "after " << (block + 1) * 25 << " ticks";
    }
    EXPECT_GT(source.runtime->DefeatedEnemies(), written.Kills);
    // Starting from 0 makes the check below fail both when no monster is left and when none has
    // moved, so the test cannot pass on a lane where nothing walks.
    int64_t furthest = 0;
    for (const auto& enemy : source.runtime->Enemies()) furthest = std::max(furthest, enemy->PathProgressFixed);
    EXPECT_GT(furthest, 0);
}

// One bad field each: the error names it and the lane keeps everything it had.
TEST(PvpLaneRestore, ARefusedSnapshotNamesTheFieldAndChangesNothing) {
    VersusLane source = BusyLane();
    const LaneSnapshot good = CaptureCombat(*source.runtime);
    // Cases below spoil entry 1 as well as entry 0 of both lists, so two entries are the least
    // that keeps the indexing valid.
    ASSERT_GE(good.EnemyStates.size(), 2u);
    ASSERT_GE(good.ProjectileStates.size(), 2u);
    // The field is the path expected in the error text, and spoil makes one change to a copy of
    // the good snapshot. A new rule in the restore is covered by adding a row.
    struct Case {
        std::string field;
        std::function<void(LaneSnapshot&)> spoil;
    };
    // Ids must be positive, unique and below their counter: with a next shot id of 8, id 7 is
    // possible and id 8 is refused. Counters may be neither 0 nor 2147483647. Hp must be above 0
    // and not above MaxHp. A suppression of -0.0f is refused although it compares equal to zero,
    // so a plain x < 0 test would not be enough.
    const Case cases[] = {
        {"CombatElapsedSeconds", [](LaneSnapshot& s) { s.CombatElapsedSeconds = NaN; }},
        {"SpawnAccumulator", [](LaneSnapshot& s) { s.SpawnAccumulator = Inf; }},
        {"TotalDamage", [](LaneSnapshot& s) { s.TotalDamage = -Inf; }},
        {"AttackSuppressionRemaining", [](LaneSnapshot& s) { s.AttackSuppressionRemaining = NaN; }},
        {"RangerCritRemaining", [](LaneSnapshot& s) { s.RangerCritRemaining = Inf; }},
        {"EnemyStates[0].Hp", [](LaneSnapshot& s) { s.EnemyStates[0].Hp = 0.0f; }},
        {"EnemyStates[0].Hp", [](LaneSnapshot& s) { s.EnemyStates[0].Hp = s.EnemyStates[0].MaxHp * 2.0f; }},
        {"EnemyStates[1].Hp", [](LaneSnapshot& s) { s.EnemyStates[1].Hp = NaN; }},
        {"EnemyStates[0].MaxHp", [](LaneSnapshot& s) { s.EnemyStates[0].MaxHp = Inf; }},
        {"EnemyStates[1].Defense", [](LaneSnapshot& s) { s.EnemyStates[1].Defense = NaN; }},
        {"EnemyStates[1].RuntimeId", [](LaneSnapshot& s) { s.EnemyStates[1].RuntimeId = s.EnemyStates[0].RuntimeId; }},
        {"EnemyStates[0].RuntimeId", [](LaneSnapshot& s) { s.EnemyStates[0].RuntimeId = 0; }},
        {"EnemyStates[0].RuntimeId",
         [](LaneSnapshot& s) { s.EnemyStates[0].RuntimeId = static_cast<int32_t>(s.NextLaneLocalEnemyRuntimeId); }},
        {"EnemyStates[0].ActiveEffects[0].Magnitude",
         [](LaneSnapshot& s) {
             // The effect goes in at the front, so its index is 0 whatever effects the captured
             // monster already carries. Its remaining time of 2 seconds is valid, which leaves the
             // magnitude as the one fault.
             s.EnemyStates[0].ActiveEffects.insert(
                 s.EnemyStates[0].ActiveEffects.begin(),
                 Battle::StatusEffectCollection::Timed(Records::StatusEffectKind::Burn, 1, 2.0f, NaN));
         }},
        {"EnemyStates[0].ElementResistances[0].Resistance",
         [](LaneSnapshot& s) {
             // Replacing the whole list puts the bad entry at index 0 even if the monster had
             // resistances of its own.
             s.EnemyStates[0].ElementResistances = {{Records::DamageElement::Fire, Inf}};
         }},
        {"ProjectileStates[0].RuntimeId", [](LaneSnapshot& s) { s.ProjectileStates[0].RuntimeId = -3; }},
        {"ProjectileStates[1].RuntimeId",
         [](LaneSnapshot& s) { s.ProjectileStates[1].RuntimeId = s.ProjectileStates[0].RuntimeId; }},
        {"ProjectileStates[0].RuntimeId",
         [](LaneSnapshot& s) { s.ProjectileStates[0].RuntimeId = s.NextProjectileRuntimeId; }},
        {"ProjectileStates[1].Damage", [](LaneSnapshot& s) { s.ProjectileStates[1].Damage = Inf; }},
        {"ProjectileStates[0].RuntimeAttack", [](LaneSnapshot& s) { s.ProjectileStates[0].RuntimeAttack = NaN; }},
        {"RecentProjectileResolutions[0].ResolvedAt",
         [](LaneSnapshot& s) { s.RecentProjectileResolutions[0].ResolvedAt = NaN; }},
        {"RecentDamageEvents[0].AppliedAmount", [](LaneSnapshot& s) { s.RecentDamageEvents[0].AppliedAmount = Inf; }},
        {"AttackTimers[0].NextAttackAt", [](LaneSnapshot& s) { s.AttackTimers[0].NextAttackAt = NaN; }},
        {"AttackTimers[0].UnitRuntimeId", [](LaneSnapshot& s) { s.AttackTimers[0].UnitRuntimeId = 0; }},
        {"PassiveTimers[0].NextTriggerAt",
         [](LaneSnapshot& s) {
             // The list is replaced because this test does not require the capture to contain
             // passive timers; writing to entry 0 of an empty vector would be undefined. Unit id 1
             // is positive, so the time is at fault.
             s.PassiveTimers = {{1, NaN}};
         }},
        {"PassiveTimers[0].UnitRuntimeId",
         [](LaneSnapshot& s) {
             s.PassiveTimers = {{-1, 2.0f}};
         }},
        {"SkillCooldowns[1].Remaining",
         [](LaneSnapshot& s) {
             // The first entry is valid and the names are in ascending order, so the error has to
             // come from the second entry and carry index 1.
             s.SkillCooldowns = {{"a", 1.0f}, {"b", NaN}};
         }},
        {"HeroDamage[0].Damage", [](LaneSnapshot& s) { s.HeroDamage[0].Damage = NaN; }},
        {"NextLaneLocalEnemyRuntimeId", [](LaneSnapshot& s) { s.NextLaneLocalEnemyRuntimeId = 0; }},
        {"NextLaneLocalEnemyRuntimeId", [](LaneSnapshot& s) { s.NextLaneLocalEnemyRuntimeId = 2147483647; }},
        {"NextProjectileRuntimeId", [](LaneSnapshot& s) { s.NextProjectileRuntimeId = 0; }},
        {"NextProjectileRuntimeId", [](LaneSnapshot& s) { s.NextProjectileRuntimeId = 2147483647; }},
        {"NextDamageEventSequence",
         [](LaneSnapshot& s) { s.NextDamageEventSequence = std::numeric_limits<int64_t>::max(); }},
        {"CombatSimulationTick", [](LaneSnapshot& s) { s.CombatSimulationTick = -1; }},
        {"Lives", [](LaneSnapshot& s) { s.Lives = -1; }},
        {"Shields", [](LaneSnapshot& s) { s.Shields = -2; }},
        // What a capture would write otherwise: in id order, only for units on the board.
        {"ProjectileStates[1].RuntimeId",
         [](LaneSnapshot& s) { std::swap(s.ProjectileStates[0], s.ProjectileStates[1]); }},
        {"AttackTimers[1].UnitRuntimeId",
         [](LaneSnapshot& s) {
             // The ids run 2, 1. Entry 0 is fine taken alone and entry 1 breaks the ascending
             // order, so the error names the later entry.
             s.AttackTimers = {{2, 1.0f, 0}, {1, 1.0f, 0}};
         }},
        {"AttackTimers[0].UnitRuntimeId",
         [](LaneSnapshot& s) {
             // Id 77 is positive and in order as a single entry, so the error comes from the rule
             // that a timer must belong to a unit on the board.
             s.AttackTimers = {{77, 1.0f, 0}};
         }},
        {"AttackTimers[0].MoonfanAttackPhase",
         [](LaneSnapshot& s) {
             s.AttackTimers = {{1, 1.0f, -1}};
         }},
        {"PassiveTimers[1].UnitRuntimeId",
         [](LaneSnapshot& s) {
             s.PassiveTimers = {{3, 1.0f}, {2, 1.0f}};
         }},
        {"PassiveTimers[0].UnitRuntimeId",
         [](LaneSnapshot& s) {
             s.PassiveTimers = {{77, 1.0f}};
         }},
        {"SkillCooldowns[1].UnitId",
         [](LaneSnapshot& s) {
             // Cooldowns are ordered by unit id as text: "cadence" must come before "nova", so the
             // reversed pair is refused at entry 1.
             s.SkillCooldowns = {{"nova", 1.0f}, {"cadence", 1.0f}};
         }},
        {"AttackSuppressionRemaining", [](LaneSnapshot& s) { s.AttackSuppressionRemaining = -0.0f; }},
        {"RangerCritRemaining", [](LaneSnapshot& s) { s.RangerCritRemaining = -0.5f; }},
        {"RecentProjectileResolutions",
         [](LaneSnapshot& s) { s.RecentProjectileResolutions.resize(ResolutionHistory::Capacity + 1); }},
        {"RecentDamageEvents",
         [](LaneSnapshot& s) { s.RecentDamageEvents.resize(CombatRuntime::DamageEventCapacity + 1); }},
        {"Wave", [](LaneSnapshot& s) { s.Wave = 0; }},
        {"CombatRandomState", [](LaneSnapshot& s) { s.CombatRandomState = 0; }},
    };

    VersusLane target(99);
    // The target is run first so that it holds monsters and a clock of its own. On an untouched
    // lane, a refused restore that cleared something might go unnoticed.
    target.Run(40);
    ASSERT_FALSE(target.runtime->Enemies().empty());
    // Taken once before the loop. Since no case may change the lane, each later comparison uses
    // this one value, and damage done by an earlier case cannot become the new normal.
    const json before = Everything(*target.runtime);
    for (const Case& c : cases) {
        // Each case starts from a fresh copy, so faults do not add up and the error can be tied to
        // a single field.
        LaneSnapshot bad = good;
        c.spoil(bad);
        try {
            (void)target.runtime->PrepareValidatedPvpLaneRestore(&bad);
            ADD_FAILURE() << c.field << ": refused nothing";
        } catch (const Platform::InvalidOperationError& e) {
            // The spaces around the field demand the whole path as a separate word. For example, a
            // message naming "RecentDamageEvents[0].AppliedAmount" does not satisfy the case that
            // expects "RecentDamageEvents". An exception of an unrelated type is not caught here
            // and fails the test.
            const std::string message = e.what();
            EXPECT_NE(message.find(" " + c.field + " "), std::string::npos) << c.field << ": " << message;
        }
        EXPECT_EQ(Everything(*target.runtime), before) << c.field;
    }
    // The good snapshot itself goes through.
    Restore(*target.runtime, good);
    // Runs on the same target after all the refusals, showing that the snapshot the cases were
    // copied from is acceptable and that the lane can still be restored.
    EXPECT_EQ(Records::ToJson(CaptureCombat(*target.runtime)), Records::ToJson(good));
}

// Declared ahead of its body because the next test already calls it.
template <class Error>
std::string Refusal(const CombatRuntime& runtime, const LaneSnapshot* snapshot);

// A window is kept as its end time. Whatever a lane that opened one writes comes back to the last bit;
// a remaining time that no end time gives back is refused rather than drifting.
TEST(PvpLaneRestore, WindowsComeBackInTheirOwnPrecision) {
    // The base is a full, valid capture. The cases change only the elapsed time and the two
    // windows, so a refusal can be read as a matter of float rounding.
    VersusLane source = BusyLane();
    const LaneSnapshot base = CaptureCombat(*source.runtime);
    struct Case {
        float elapsed;
        float opened;
    };
    // Rounding makes most of these windows differ from the length asked for. At 5.0 a float moves
    // in steps of 2^-21, so 5.0 + 0.03 - 5.0 gives about 0.03000021. At 1000.3 the step is 2^-14
    // and 0.0007 becomes 11 steps, about 0.00067. The pair 3.0 and 2.0 is exact, and 12.25 with
    // 0.0 is a closed window.
    const Case opened[] = {{5.0f, 0.03f}, {0.1f, 0.03f}, {61.7f, 1.999f}, {1000.3f, 0.0007f},
                           {3.0f, 2.0f},  {0.0f, 0.5f},  {0.01f, 1.999f}, {12.25f, 0.0f}};
    VersusLane target(99);
    for (const Case& c : opened) {
        LaneSnapshot snapshot = base;
        snapshot.CombatElapsedSeconds = c.elapsed;
        // What a capture of a window opened for `opened` seconds at `elapsed` reads.
        const float end = c.elapsed + c.opened;
        // Subtracting in float repeats the rounding that a capture goes through. Writing the
        // opened length here instead would give a remaining time that the restore may have to
        // refuse.
        snapshot.AttackSuppressionRemaining = end - c.elapsed;
        snapshot.RangerCritRemaining = end - c.elapsed;
        Restore(*target.runtime, snapshot);
        const LaneSnapshot written = CaptureCombat(*target.runtime);
        // Exact equality is meant. A comparison with a tolerance would accept a window that shifts
        // a little with every save and restore.
        EXPECT_EQ(written.AttackSuppressionRemaining, snapshot.AttackSuppressionRemaining) << c.elapsed;
        EXPECT_EQ(written.RangerCritRemaining, snapshot.RangerCritRemaining) << c.elapsed;
    }
    // These remaining times were not formed from an end time. At 5.0 the reachable values near
    // 0.03 are multiples of 2^-21, and 0.03f is not one of them. At 10000000 the float step is 1,
    // so adding 0.0001 leaves the end equal to the elapsed time and the window would vanish.
    const Case unwritten[] = {{0.1f, 0.03f}, {5.0f, 0.03f}, {10000000.0f, 0.0001f}};
    for (const Case& c : unwritten) {
        // The windows are spoiled one at a time so that the error must name the right one. The
        // conditional below yields the field itself, not a copy, so the assignment writes into the
        // snapshot; the other window keeps its base value.
        for (const bool suppression : {true, false}) {
            LaneSnapshot snapshot = base;
            snapshot.CombatElapsedSeconds = c.elapsed;
            (suppression ? snapshot.AttackSuppressionRemaining : snapshot.RangerCritRemaining) = c.opened;
            const std::string field = suppression ? "AttackSuppressionRemaining" : "RangerCritRemaining";
            const std::string message = Refusal<Platform::InvalidOperationError>(*target.runtime, &snapshot);
            EXPECT_NE(message.find(" " + field + " "), std::string::npos) << c.elapsed << ": " << message;
        }
    }
}

// Turns a refusal into its message so that callers can compare text. Only the given error type is
// caught: any unrelated type passes through and fails the calling test, which therefore checks the
// type along with the wording. The runtime is const, as nothing is applied.
template <class Error>
std::string Refusal(const CombatRuntime& runtime, const LaneSnapshot* snapshot) {
    try {
        (void)runtime.PrepareValidatedPvpLaneRestore(snapshot);
    } catch (const Error& e) {
        return e.what();
    }
    // Returned when the snapshot was accepted. It matches none of the expected messages, so a
    // missing refusal shows up as a plain text mismatch.
    return "no error";
}

TEST(PvpLaneRestore, TheLaneRefusesWhatItCannotRebuild) {
    VersusLane source = BusyLane();
    const LaneSnapshot good = CaptureCombat(*source.runtime);
    VersusLane target;

    // The snapshot passed to this endless-mode runtime is a good one, so the battle mode is the
    // only reason left to refuse it.
    const CombatRuntime solo(Session(NormalOnlyRules()), VersusLane::Monsters(), Battle::BattleModeId::Endless, 1);
    EXPECT_EQ(Refusal<Platform::InvalidOperationError>(solo, &good), "This combat runtime is not PvP Path v2.");
    // Written out instead of using Refusal because the parameter name is read from the exception
    // object, which is gone once only its text is returned.
    try {
        (void)target.runtime->PrepareValidatedPvpLaneRestore(nullptr);
        ADD_FAILURE() << "no error";
    } catch (const Platform::ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "snapshot");
    }

    // Spoils the first monster of a copy. The cases share one message, since a monster's id, boss
    // flag and goal damage are checked against its definition together.
    const auto mismatch = [&](const std::function<void(Records::EnemySnapshot&)>& spoil) {
        LaneSnapshot bad = good;
        spoil(bad.EnemyStates[0]);
        return Refusal<Platform::InvalidOperationError>(*target.runtime, &bad);
    };
    const std::string expected = "PvP enemy definition or frozen goal damage mismatch.";
    EXPECT_EQ(mismatch([](auto& e) { e.EnemyId = "unknown"; }), expected);
    EXPECT_EQ(mismatch([](auto& e) { e.IsBoss = true; }), expected);
    EXPECT_EQ(mismatch([](auto& e) { e.CoreDamageFixed = 30; }), expected);
    // Switching to another monster id along with the boss flag is still refused with a goal damage
    // of 1, so making some of the three fields fit is not enough.
    EXPECT_EQ(mismatch([](auto& e) {
                  e.EnemyId = "warden";
                  e.IsBoss = true;
                  e.CoreDamageFixed = 1;
              }),
              expected);

    LaneSnapshot offPath = good;
    // One past the end of the path. The limit itself is valid: a monster at 10000 is restored in a
    // later test.
    offPath.EnemyStates[0].PathProgressFixed = 10001;
    EXPECT_EQ(Refusal<Platform::ArgumentOutOfRangeError>(*target.runtime, &offPath),
              "Canonical path progress must be in [0,10000].");

    LaneSnapshot stranger = good;
    // A shot takes its source definition from the hero id, so an id unknown to the lane leaves
    // nothing to rebuild it from.
    stranger.ProjectileStates[0].SourceUnitId = "stranger";
    EXPECT_EQ(Refusal<Platform::InvalidOperationError>(*target.runtime, &stranger),
              "Projectile source definition is missing.");

    // Equal keys get a different error from wrongly ordered ones: timers for units 1, 1 raise
    // DuplicateKeyError, while 2, 1 raise an error naming entry 1.
    for (const auto& spoil : std::vector<std::function<void(LaneSnapshot&)>>{
             [](LaneSnapshot& s) {
                 s.AttackTimers = {{1, 1.0f, 0}, {1, 2.0f, 0}};
             },
             [](LaneSnapshot& s) {
                 s.PassiveTimers = {{2, 1.0f}, {2, 2.0f}};
             },
             [](LaneSnapshot& s) {
                 s.SkillCooldowns = {{"nova", 1.0f}, {"nova", 2.0f}};
             },
             [](LaneSnapshot& s) {
                 s.HeroDamage = {{"nova", 1.0f}, {"nova", 2.0f}};
             },
         }) {
        LaneSnapshot bad = good;
        spoil(bad);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test and the rest of the message stays free. Accepted input returns "no error", for
        // which rfind gives npos and the comparison fails.
        EXPECT_EQ(Refusal<Platform::DuplicateKeyError>(*target.runtime, &bad).rfind("An item with the same key", 0),
                  0u);
    }
}

// A monster placed on the path as the lane would have it.
Records::EnemySnapshot PlacedMonster(int32_t runtimeId, int64_t pathProgressFixed) {
    // Starts from a default snapshot and sets what the restore checks against the definition and
    // the path. Callers add one deviation each, so a field left inconsistent here would make the
    // wrong check fire.
    Records::EnemySnapshot e;
    e.RuntimeId = runtimeId;
    e.EnemyId = "idle";
    e.Hp = 20.0f;
    e.MaxHp = 600.0f;
    e.CoreDamageFixed = 1;
    e.PathProgressFixed = pathProgressFixed;
    // Segment, segment progress and overall progress are all worked out from the one path
    // position. Setting them by hand would risk a disagreement that the restore refuses.
    const Maps::BattlePathSample sample = CanonicalPvpPath()->ResolveFixed(pathProgressFixed);
    e.SegmentIndex = sample.SegmentIndex;
    e.SegmentProgressFixed = sample.SegmentProgressFixed;
    e.Progress = Maps::BattlePathEvaluator::ToLegacyProgress(pathProgressFixed);
    // The speed comes from the same function and corner as the lane's own, because the restore
    // compares it with the value it derives. The first definition in the list is the one with id
    // "idle", used above.
    e.BaseMoveSpeed = Battle::EnemyMovementSystem::BaseSpeed(VersusLane::Monsters()->front().get(),
                                                             Maps::BattleLaneRoutes::VersusCorner);
    return e;
}

TEST(PvpLaneRestore, MonstersAreRebuiltFromTheirDefinitionAndThePath) {
    VersusLane lane;
    LaneSnapshot snapshot = CaptureCombat(*lane.runtime);
    // This monster stands at the very end of the path but has not been marked as arrived. It must
    // come back as not escaped, so position alone does not decide that.
    Records::EnemySnapshot walker = PlacedMonster(4, 10000);
    walker.ActiveEffects = {Battle::StatusEffectCollection::Timed(Records::StatusEffectKind::Slow, 1, 2.0f, 0.5f)};
    walker.StarRushUntil = 7.5f;
    walker.SnowCrest = true;
    // The reverse case: halfway along the path with ReachedGoal set, it must come back as escaped.
    Records::EnemySnapshot arrived = PlacedMonster(6, 5000);
    arrived.ReachedGoal = true;
    snapshot.EnemyStates = {walker, arrived};
    // One above the highest id in use. With 6, the second monster's id would equal the counter and
    // be refused.
    snapshot.NextLaneLocalEnemyRuntimeId = 7;
    Restore(*lane.runtime, snapshot);

    ASSERT_EQ(lane.runtime->Enemies().size(), 2u);
    const Battle::EnemyRuntime& e = *lane.runtime->Enemies()[0];
    const Maps::BattlePathSample goal = CanonicalPvpPath()->ResolveFixed(10000);
    EXPECT_FALSE(e.Escaped);
    EXPECT_FALSE(e.Dead);
    EXPECT_EQ(e.SegmentIndex, goal.SegmentIndex);
    EXPECT_EQ(e.SegmentProgressFixed, goal.SegmentProgressFixed);
    EXPECT_EQ(e.Progress, 100.0f);
    // The corner length is spelled out here while PlacedMonster uses the named constant, so
    // changing the constant makes this comparison or the restore fail instead of passing silently.
    EXPECT_EQ(e.BaseMoveSpeed, Battle::EnemyMovementSystem::BaseSpeed(e.Definition.get(), 31.67f));
    // Compares the pointers: the restored monster must share the lane's definition object, not
    // hold an equal copy.
    EXPECT_EQ(e.Definition, VersusLane::Monsters()->front());
    EXPECT_EQ(e.StarRushUntil, 7.5f);
    EXPECT_TRUE(e.SnowCrest);
    ASSERT_EQ(e.StatusEffects.Active().size(), 1u);
    EXPECT_EQ(e.StatusEffects.Active()[0].Kind, Records::StatusEffectKind::Slow);
    EXPECT_TRUE(lane.runtime->Enemies()[1]->Escaped);
    EXPECT_EQ(lane.runtime->Enemies()[1]->Progress, 50.0f);
    EXPECT_EQ(lane.runtime->NextLaneLocalEnemyRuntimeId(), 7);
    // The checks above look inside the runtime; this one also requires that the hand-built
    // snapshot comes back whole, including the star rush time, the crest and the effect.
    EXPECT_EQ(Records::ToJson(CaptureCombat(*lane.runtime)), Records::ToJson(snapshot));
}

// What the lane derives from a monster's definition and place, and what it would drop, is refused
// when the snapshot disagrees: a capture could never write it back.
TEST(PvpLaneRestore, MonsterFieldsTheLaneDerivesMustMatch) {
    // The base is hand-built with a single monster, so entry 0 in the expected paths is the one
    // being spoiled.
    VersusLane lane;
    LaneSnapshot good = CaptureCombat(*lane.runtime);
    good.EnemyStates = {PlacedMonster(4, 2500)};
    good.NextLaneLocalEnemyRuntimeId = 5;
    struct Case {
        std::string field;
        std::function<void(Records::EnemySnapshot&)> spoil;
    };
    const Case cases[] = {
        {"EnemyStates[0].SegmentIndex", [](auto& e) { e.SegmentIndex = -2; }},
        {"EnemyStates[0].SegmentIndex", [](auto& e) { e.SegmentIndex += 1; }},
        {"EnemyStates[0].SegmentProgressFixed", [](auto& e) { e.SegmentProgressFixed += 1; }},
        {"EnemyStates[0].Progress", [](auto& e) { e.Progress = std::nextafter(e.Progress, 100.0f); }},
        {"EnemyStates[0].BaseMoveSpeed", [](auto& e) { e.BaseMoveSpeed = 999.0f; }},
        {"EnemyStates[0].PathId", [](auto& e) { e.PathId = "path_of_another_map"; }},
        {"EnemyStates[0].StarRushUntil", [](auto& e) { e.StarRushUntil = NaN; }},
        {"EnemyStates[0].ActiveEffects[0].Remaining",
         [](auto& e) {
             // An effect with no time left is refused by its remaining time, even though its kind
             // and magnitude are usable.
             e.ActiveEffects = {Battle::StatusEffectCollection::Timed(Records::StatusEffectKind::Burn, 1, 0.0f, 0.5f)};
         }},
        {"EnemyStates[0].ActiveEffects[0].Kind",
         [](auto& e) {
             e.ActiveEffects = {Battle::StatusEffectCollection::Timed(Records::StatusEffectKind::Slow, 1, 2.0f, 0.5f)};
             // The kind is overwritten after a valid effect has been built, so the out-of-place
             // value reaches the restore's own check without first passing through Timed.
             e.ActiveEffects[0].Kind = static_cast<Records::StatusEffectKind>(11);
         }},
    };
    // Restoring the unspoiled snapshot first proves that it is accepted, so each refusal below
    // comes from the single changed field.
    Restore(*lane.runtime, good);
    for (const Case& c : cases) {
        LaneSnapshot bad = good;
        c.spoil(bad.EnemyStates[0]);
        const std::string message = Refusal<Platform::InvalidOperationError>(*lane.runtime, &bad);
        EXPECT_NE(message.find(" " + c.field + " "), std::string::npos) << c.field << ": " << message;
    }
    // The id the match writes, its own path's, is taken.
    LaneSnapshot matchWritten = good;
    // PlacedMonster leaves the path id at its default, which is accepted; so is the id of the
    // canonical path, while another map's id was refused above. The assertion that follows makes
    // sure a real id is being tried.
    matchWritten.EnemyStates[0].PathId = CanonicalPvpPath()->PathId();
    ASSERT_FALSE(matchWritten.EnemyStates[0].PathId.empty());
    EXPECT_NO_THROW(Restore(*lane.runtime, matchWritten));
}

// Lost needs both a finished lane and no lives. Finished with 3 lives stays Playing, and so does
// an unfinished lane with 0 lives; wave and kills are taken over as written.
TEST(PvpLaneRestore, OutcomeWaveAndKillsFollowTheLaneSummary) {
    struct Case {
        bool finished;
        int32_t lives;
        int32_t wave;
        int32_t kills;
        BattleOutcome outcome;
        int32_t restoredWave;
        int32_t restoredKills;
    };
    for (const Case& c :
         {Case{true, 3, 4, 9, BattleOutcome::Playing, 4, 9}, Case{true, 0, 2, 1, BattleOutcome::Lost, 2, 1},
          Case{false, 0, 1, 0, BattleOutcome::Playing, 1, 0}}) {
        VersusLane lane;
        LaneSnapshot snapshot = CaptureCombat(*lane.runtime);
        snapshot.Finished = c.finished;
        snapshot.Lives = c.lives;
        snapshot.Wave = c.wave;
        snapshot.Kills = c.kills;
        Restore(*lane.runtime, snapshot);
        EXPECT_EQ(lane.runtime->Outcome(), c.outcome) << c.finished << " " << c.lives;
        // Pins the number behind Lost, since the outcome is also used as an integer, as in
        // Everything.
        EXPECT_EQ(static_cast<int32_t>(BattleOutcome::Lost), 2);
        EXPECT_EQ(lane.runtime->Lives(), c.lives);
        EXPECT_EQ(lane.runtime->Wave(), c.restoredWave);
        EXPECT_EQ(lane.runtime->DefeatedEnemies(), c.restoredKills);
    }
    // A capture writes the lane's own wave and kills, never 0 and never negative ones.
    VersusLane lane;
    // The snapshot is a capture of a fresh lane, and only the named field is changed. Wave must be
    // at least 1, while 0 kills is valid, as the cases above show.
    const LaneSnapshot good = CaptureCombat(*lane.runtime);
    for (const auto& [field, spoil] : std::vector<std::pair<std::string, std::function<void(LaneSnapshot&)>>>{
             {"Wave", [](LaneSnapshot& s) { s.Wave = 0; }},
             {"Kills", [](LaneSnapshot& s) { s.Kills = -3; }},
         }) {
        LaneSnapshot bad = good;
        spoil(bad);
        const std::string message = Refusal<Platform::InvalidOperationError>(*lane.runtime, &bad);
        EXPECT_NE(message.find(" " + field + " "), std::string::npos) << field << ": " << message;
    }
}

TEST(PvpLaneRestore, ShotsKeepOnlyTheFlagsTheirHeroUses) {
    VersusLane lane;
    LaneSnapshot snapshot = CaptureCombat(*lane.runtime);
    // Builds a shot whose flags the caller picks. Critical and the attack value are fixed to
    // non-default values, so the checks at the end can tell that they were carried over.
    const auto shot = [](int32_t id, const char* hero, bool powered, bool additional, int32_t volley = 0) {
        Records::ProjectileSnapshot p;
        p.RuntimeId = id;
        p.SourceUnitRuntimeId = 1;
        p.SourceUnitId = hero;
        p.PreviousVolleyTargetId = volley;
        p.ShowPoweredHit = powered;
        p.IsOverclockAdditionalAttack = additional;
        p.Critical = true;
        p.RuntimeAttack = 70.0f;
        return p;
    };
    // One shot for each combination allowed here: "nova" with no flag, "chain" with a volley
    // target, and "cadence" powered, additional or plain. Ids ascend from 1 to 5, as the restore
    // requires.
    snapshot.ProjectileStates = {shot(1, "nova", false, false), shot(2, "chain", false, false, 9),
                                 shot(3, "cadence", true, false), shot(4, "cadence", false, true),
                                 shot(5, "cadence", false, false)};
    // Must lie above the highest shot id, 5, or the snapshot would be refused for its counter
    // before the flags matter.
    snapshot.NextProjectileRuntimeId = 6;
    // A flag the shot's hero never sets would be lost on the way back: refused.
    const std::pair<std::string, Records::ProjectileSnapshot> strays[] = {
        {"ProjectileStates[0].ShowPoweredHit", shot(1, "nova", true, false)},
        {"ProjectileStates[0].ShowPoweredHit", shot(1, "cadence", true, true)},
        {"ProjectileStates[0].PreviousVolleyTargetId", shot(1, "nova", false, false, 9)},
        {"ProjectileStates[0].PreviousVolleyTargetId", shot(1, "cadence", false, false, 9)},
    };
    for (const auto& [field, stray] : strays) {
        LaneSnapshot bad = snapshot;
        // Only the first shot is replaced and the stray keeps id 1, so order and uniqueness still
        // hold and the flag is the only fault. The second stray shows that a "cadence" shot may
        // not be powered and additional at once.
        bad.ProjectileStates[0] = stray;
        const std::string message = Refusal<Platform::InvalidOperationError>(*lane.runtime, &bad);
        EXPECT_NE(message.find(" " + field + " "), std::string::npos) << field << ": " << message;
    }
    Restore(*lane.runtime, snapshot);
    const auto& shots = CombatRuntimeTestAccess::Projectiles(*lane.runtime);
    ASSERT_EQ(shots.size(), 5u);
    // Expected values by position in the snapshot: only the "chain" shot at index 1 keeps a volley
    // target, and only the third shot is powered.
    const int32_t volley[] = {0, 9, 0, 0, 0};
    const bool powered[] = {false, false, true, false, false};
    for (size_t i = 0; i < shots.size(); ++i) {
        EXPECT_EQ(shots[i].PreviousVolleyTargetId, volley[i]) << i;
        EXPECT_EQ(shots[i].ShowPoweredHit, powered[i]) << i;
        // Holds for the powered shot too, so the powered flag must not be restored as an applied
        // legendary effect.
        EXPECT_FALSE(shots[i].LegendaryEffectApplied);
        EXPECT_EQ(shots[i].SourceUnitRuntimeId, 1);
        EXPECT_NE(shots[i].SourceDefinition, nullptr);
        EXPECT_TRUE(shots[i].Critical);
        EXPECT_EQ(shots[i].RuntimeAttack, 70.0f);
    }
    // A definition being present is not enough; it must be the one belonging to the hero id in the
    // snapshot.
    EXPECT_EQ(shots[1].SourceDefinition->Id(), "chain");
}

// Real captures of a versus lane at several points of its life, for the round-trip property, each with
// whether its monsters walk: the lane restored into must know the same monsters.
std::vector<std::pair<LaneSnapshot, bool>> LaneCaptures() {
    std::vector<std::pair<LaneSnapshot, bool>> captures;
    VersusLane busy = BusyLane();
    captures.emplace_back(CaptureCombat(*busy.runtime), false);
    // The lane runs on without a reset, so the second capture is taken after 190 steps.
    busy.Run(40);
    captures.emplace_back(CaptureCombat(*busy.runtime), false);
    VersusLane walking(7, VersusLane::Walkers());
    // The counts add up on one lane: the captures are taken after 30, 120 and 300 ticks.
    for (const int32_t ticks : {30, 90, 180}) {
        walking.RunVersus(ticks);
        captures.emplace_back(CaptureCombat(*walking.runtime), true);
    }
    return captures;
}

using namespace Pelloran::Tests::ListMutations;

// The next larger float, the smallest change a field can take. A restore that rounds or recomputes
// a value would lose it and be caught; from 0 it gives the smallest positive subnormal number.
float Up(float value) { return std::nextafter(value, Inf); }

// Every snapshot the restore takes comes back as itself: each single-field change of a real capture
// is either refused or captured again unchanged. The lane's Finished flag is left to the match frame,
// which alone knows whether the match has ended.
TEST(PvpLaneRestore, WhatTheRestoreTakesCapturesAsItself) {
    using Mutation = std::function<bool(LaneSnapshot&)>;
    // Wraps a change to the first entry of a list as a mutation. It returns false on an empty
    // list, which makes the caller skip the case instead of counting an unchanged capture as
    // tested.
    const auto first = [](auto member, auto change) {
        // Member pointer and change are captured by value because the returned function outlives
        // the call that made it.
        return [member, change](LaneSnapshot& s) {
            auto& list = s.*member;
            if (list.empty()) return false;
            change(list.front());
            return true;
        };
    };
    using E = Records::EnemySnapshot;
    using P = Records::ProjectileSnapshot;
    // A mutation reports whether it changed the input, and the list helpers' results are passed on
    // as that answer. In the one-liners the comma operator performs the assignment first and then
    // returns true. The rows do not say which outcome is right: a change may be refused or
    // accepted, as long as an accepted one is captured again unchanged.
    const std::pair<const char*, Mutation> mutations[] = {
        {"the capture itself", [](LaneSnapshot&) { return true; }},
        {"elapsed up", [](LaneSnapshot& s) { return s.CombatElapsedSeconds = Up(s.CombatElapsedSeconds), true; }},
        {"spawn accumulator up", [](LaneSnapshot& s) { return s.SpawnAccumulator = Up(s.SpawnAccumulator), true; }},
        {"total damage up", [](LaneSnapshot& s) { return s.TotalDamage = Up(s.TotalDamage), true; }},
        {"suppression up",
         [](LaneSnapshot& s) { return s.AttackSuppressionRemaining = Up(s.AttackSuppressionRemaining), true; }},
        {"suppression 0.03", [](LaneSnapshot& s) { return s.AttackSuppressionRemaining = 0.03f, true; }},
        {"ranger crit 0.03", [](LaneSnapshot& s) { return s.RangerCritRemaining = 0.03f, true; }},
        {"ranger crit -0", [](LaneSnapshot& s) { return s.RangerCritRemaining = -0.0f, true; }},
        {"ranger charge up", [](LaneSnapshot& s) { return s.RangerCharge = Up(s.RangerCharge), true; }},
        {"ranger closed", [](LaneSnapshot& s) { return s.RangerClosed = !s.RangerClosed, true; }},
        {"field multiplier up",
         [](LaneSnapshot& s) { return s.AttackPowerFieldMultiplier = Up(s.AttackPowerFieldMultiplier), true; }},
        {"wave 0", [](LaneSnapshot& s) { return s.Wave = 0, true; }},
        {"wave up", [](LaneSnapshot& s) { return ++s.Wave, true; }},
        {"kills -1", [](LaneSnapshot& s) { return s.Kills = -1, true; }},
        {"kills up", [](LaneSnapshot& s) { return ++s.Kills, true; }},
        {"lives down", [](LaneSnapshot& s) { return --s.Lives, true; }},
        {"shields up", [](LaneSnapshot& s) { return ++s.Shields, true; }},
        {"generator 0", [](LaneSnapshot& s) { return s.CombatRandomState = 0, true; }},
        {"generator up", [](LaneSnapshot& s) { return ++s.CombatRandomState, true; }},
        {"shot counter up", [](LaneSnapshot& s) { return ++s.NextProjectileRuntimeId, true; }},
        {"enemy counter up", [](LaneSnapshot& s) { return ++s.NextLaneLocalEnemyRuntimeId, true; }},
        {"tick up", [](LaneSnapshot& s) { return ++s.CombatSimulationTick, true; }},
        {"sequence up", [](LaneSnapshot& s) { return ++s.NextDamageEventSequence, true; }},
        {"last event", [](LaneSnapshot& s) { return s.CombatLastEvent = "other", true; }},
        {"enemy segment -2", first(&LaneSnapshot::EnemyStates, [](E& e) { e.SegmentIndex = -2; })},
        {"enemy segment progress up", first(&LaneSnapshot::EnemyStates, [](E& e) { ++e.SegmentProgressFixed; })},
        {"enemy progress up", first(&LaneSnapshot::EnemyStates, [](E& e) { e.Progress = Up(e.Progress); })},
        {"enemy path up", first(&LaneSnapshot::EnemyStates, [](E& e) { ++e.PathProgressFixed; })},
        {"enemy base speed up", first(&LaneSnapshot::EnemyStates, [](E& e) { e.BaseMoveSpeed = Up(e.BaseMoveSpeed); })},
        {"enemy speed up",
         first(&LaneSnapshot::EnemyStates, [](E& e) { e.CurrentMoveSpeed = Up(e.CurrentMoveSpeed); })},
        {"enemy hp down", first(&LaneSnapshot::EnemyStates, [](E& e) { e.Hp = std::nextafter(e.Hp, 0.0f); })},
        {"enemy star rush", first(&LaneSnapshot::EnemyStates, [](E& e) { e.StarRushUntil = 3.5f; })},
        {"enemy snow crest", first(&LaneSnapshot::EnemyStates, [](E& e) { e.SnowCrest = !e.SnowCrest; })},
        {"enemy boss flag", first(&LaneSnapshot::EnemyStates, [](E& e) { e.IsBoss = !e.IsBoss; })},
        {"enemy id", first(&LaneSnapshot::EnemyStates, [](E& e) { e.EnemyId = "warden"; })},
        {"enemy runtime id up", first(&LaneSnapshot::EnemyStates, [](E& e) { e.RuntimeId += 1000; })},
        {"enemy spent effect", first(&LaneSnapshot::EnemyStates,
                                     [](E& e) {
                                         // Appended behind the monster's own effects, so those
                                         // stay as captured. With no time left, this one must not
                                         // be taken and then quietly dropped, as the next capture
                                         // would lack it.
                                         e.ActiveEffects.push_back(Battle::StatusEffectCollection::Timed(
                                             Records::StatusEffectKind::Burn, 1, 0.0f, 0.5f));
                                     })},
        {"enemy live effect", first(&LaneSnapshot::EnemyStates,
                                    [](E& e) {
                                        e.ActiveEffects.push_back(Battle::StatusEffectCollection::Timed(
                                            Records::StatusEffectKind::Slow, 1, 2.0f, 0.5f));
                                    })},
        {"enemies reversed", [](LaneSnapshot& s) { return Reverse(s.EnemyStates); }},
        {"enemy removed", [](LaneSnapshot& s) { return DropFirst(s.EnemyStates); }},
        {"enemy repeated", [](LaneSnapshot& s) { return RepeatFirst(s.EnemyStates); }},
        {"shot powered", first(&LaneSnapshot::ProjectileStates, [](P& p) { p.ShowPoweredHit = !p.ShowPoweredHit; })},
        {"shot volley target", first(&LaneSnapshot::ProjectileStates, [](P& p) { p.PreviousVolleyTargetId = 5; })},
        {"shot additional", first(&LaneSnapshot::ProjectileStates,
                                  [](P& p) { p.IsOverclockAdditionalAttack = !p.IsOverclockAdditionalAttack; })},
        {"shot source", first(&LaneSnapshot::ProjectileStates, [](P& p) { p.SourceUnitId = "cadence"; })},
        {"shot damage up", first(&LaneSnapshot::ProjectileStates, [](P& p) { p.Damage = Up(p.Damage); })},
        {"shot id up", first(&LaneSnapshot::ProjectileStates, [](P& p) { p.RuntimeId += 1000; })},
        {"shots reversed", [](LaneSnapshot& s) { return Reverse(s.ProjectileStates); }},
        {"shot removed", [](LaneSnapshot& s) { return DropFirst(s.ProjectileStates); }},
        {"shot repeated", [](LaneSnapshot& s) { return RepeatFirst(s.ProjectileStates); }},
        {"attack timers reversed", [](LaneSnapshot& s) { return Reverse(s.AttackTimers); }},
        {"attack timer removed", [](LaneSnapshot& s) { return DropFirst(s.AttackTimers); }},
        {"attack timer repeated", [](LaneSnapshot& s) { return RepeatFirst(s.AttackTimers); }},
        {"attack timer off the board", [](LaneSnapshot& s) { return s.AttackTimers.push_back({77, 1.0f, 0}), true; }},
        {"attack timer up", first(&LaneSnapshot::AttackTimers,
                                  [](Records::AttackTimerSnapshot& t) { t.NextAttackAt = Up(t.NextAttackAt); })},
        {"moonfan phase -1",
         first(&LaneSnapshot::AttackTimers, [](Records::AttackTimerSnapshot& t) { t.MoonfanAttackPhase = -1; })},
        {"moonfan phase 2",
         first(&LaneSnapshot::AttackTimers, [](Records::AttackTimerSnapshot& t) { t.MoonfanAttackPhase = 2; })},
        {"passive timer off the board", [](LaneSnapshot& s) { return s.PassiveTimers.push_back({77, 1.0f}), true; }},
        {"passive timers", [](LaneSnapshot& s) { return s.PassiveTimers = {{1, 2.0f}, {3, 1.0f}}, true; }},
        {"passive timers reversed", [](LaneSnapshot& s) { return s.PassiveTimers = {{3, 1.0f}, {1, 2.0f}}, true; }},
        {"cooldowns", [](LaneSnapshot& s) { return s.SkillCooldowns = {{"cadence", 1.0f}, {"nova", 2.0f}}, true; }},
        {"cooldowns reversed",
         [](LaneSnapshot& s) { return s.SkillCooldowns = {{"nova", 2.0f}, {"cadence", 1.0f}}, true; }},
        {"hero damage reversed", [](LaneSnapshot& s) { return Reverse(s.HeroDamage); }},
        {"hero damage removed", [](LaneSnapshot& s) { return DropFirst(s.HeroDamage); }},
        {"hero damage repeated", [](LaneSnapshot& s) { return RepeatFirst(s.HeroDamage); }},
        {"hero damage added", [](LaneSnapshot& s) { return s.HeroDamage.emplace_back("stranger", 3.0f), true; }},
        {"resolutions reversed", [](LaneSnapshot& s) { return Reverse(s.RecentProjectileResolutions); }},
        {"resolution removed", [](LaneSnapshot& s) { return DropFirst(s.RecentProjectileResolutions); }},
        {"resolution repeated", [](LaneSnapshot& s) { return RepeatFirst(s.RecentProjectileResolutions); }},
        {"damage events reversed", [](LaneSnapshot& s) { return Reverse(s.RecentDamageEvents); }},
        {"damage event removed", [](LaneSnapshot& s) { return DropFirst(s.RecentDamageEvents); }},
        {"damage event repeated", [](LaneSnapshot& s) { return RepeatFirst(s.RecentDamageEvents); }},
    };

    // Two targets with different monster lists, each used for the captures whose monsters it
    // knows. They are kept across the cases, so a restore must also overwrite whatever the
    // previous accepted case left behind.
    VersusLane still(99);
    VersusLane walking(99, VersusLane::Walkers());
    int32_t accepted = 0;
    int32_t refused = 0;
    const auto captures = LaneCaptures();
    for (size_t k = 0; k < captures.size(); ++k) {
        VersusLane& target = captures[k].second ? walking : still;
        for (const auto& [name, mutate] : mutations) {
            LaneSnapshot input = captures[k].first;
            if (!mutate(input)) continue;
            // Declared outside the try block so that only the prepare step is guarded. An
            // exception thrown while applying an accepted state is no refusal and must fail the
            // test.
            PvpCombatRestoreState prepared;
            try {
                prepared = target.runtime->PrepareValidatedPvpLaneRestore(&input);
            } catch (const std::exception& e) {
                ++refused;
                // The name is a C string, so comparing it directly would compare addresses; the
                // view compares the characters. An unchanged capture is the one input for which a
                // refusal is an error.
                if (std::string_view(name) == "the capture itself")
                    ADD_FAILURE() << "capture " << k << ": " << e.what();
                continue;
            }
            ++accepted;
            // The prepared state is moved in and not used again; each case prepares its own.
            target.runtime->ApplyPreparedPvpLaneRestore(std::move(prepared));
            target.runtime->RestoreRandomState(input.CombatRandomState);
            // Compared with the mutated input, not the original capture: the change itself has to
            // survive the round trip.
            EXPECT_EQ(Records::ToJson(CaptureCombat(*target.runtime)), Records::ToJson(input))
                << "capture " << k << ", " << name;
        }
    }
    // Both sides of the property are reached.
    EXPECT_GT(accepted, 50);
    // With these two lower bounds the property cannot pass by refusing nearly everything or by
    // checking almost nothing.
    EXPECT_GT(refused, 50);
}

TEST(PvpLaneRestore, TheIdentityCounterIsSetOnlyOnAnEmptyVersusLane) {
    VersusLane lane;
    // Returns the message for one counter value. The parameter has 64 bits so that values beyond
    // the 32-bit id range can be tried.
    const auto refusal = [&](int64_t value) {
        try {
            CombatRuntimeTestAccess::RestorePvpIdentityCounter(*lane.runtime, value);
        } catch (const Platform::InvalidOperationError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(refusal(0), "Next lane-local enemy runtime id is invalid.");
    EXPECT_EQ(refusal(2147483648LL), "Next lane-local enemy runtime id is invalid.");
    // The largest 32-bit value is accepted by this call, while one more is refused above.
    // Preparing a snapshot is stricter and refuses 2147483647 as a counter.
    EXPECT_EQ(refusal(2147483647LL), "no error");
    EXPECT_EQ(lane.runtime->NextLaneLocalEnemyRuntimeId(), 2147483647LL);
    // On an empty lane the counter may also go down, here from 2147483647 to 12, as no monster
    // holds an id that could clash.
    EXPECT_EQ(refusal(12), "no error");
    // The run brings monsters into the lane. Their ids must stay below the counter, so it can no
    // longer be moved, even to a value that is valid in itself.
    lane.Run(60);
    ASSERT_FALSE(lane.runtime->Enemies().empty());
    EXPECT_EQ(refusal(40), "Identity counter restore requires an empty lane.");

    // The lane is empty and 5 is a valid value, so the battle mode is the only ground for the
    // refusal.
    CombatRuntime solo(Session(NormalOnlyRules()), VersusLane::Monsters(), Battle::BattleModeId::Endless, 1);
    try {
        CombatRuntimeTestAccess::RestorePvpIdentityCounter(solo, 5);
        ADD_FAILURE() << "no error";
    } catch (const Platform::InvalidOperationError& e) {
        EXPECT_EQ(std::string(e.what()), "This combat runtime is not PvP Path v2.");
    }
}

} // namespace
} // namespace Pelloran::Core::Combat
