#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "combat_runtime_test_access.h"
#include "core/battle/enemy_movement_system.h"
#include "core/maps/battle_lane_routes.h"
#include "platform/base/errors.h"
#include "versus_snapshot_lane.h"

namespace Pelloran::Core::Battle {
namespace {

using namespace CombatTest;
using Match::LaneSnapshot;
using Platform::Json::json;

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

// Everything of a lane a restore may change, the generator included.
json Everything(const CombatRuntime& runtime) {
    json all = Match::ToJson(CaptureCombat(runtime));
    all["Outcome"] = static_cast<int32_t>(runtime.Outcome());
    all["DamageEventCount"] = runtime.DamageEvents().Count();
    return all;
}

// A lane with monsters, shots in flight, resolutions, damage, suppression and ranger state.
VersusLane BusyLane() {
    VersusLane lane(11);
    lane.Run(150);
    lane.runtime->SuppressAttacks(1.5f);
    CombatRuntimeTestAccess::SetRangerCharge(*lane.runtime, 12.5f);
    CombatRuntimeTestAccess::SetRangerDamageDealt(*lane.runtime, 40.0f);
    return lane;
}

void Restore(CombatRuntime& runtime, const LaneSnapshot& snapshot) {
    runtime.ApplyPreparedPvpLaneRestore(runtime.PrepareValidatedPvpLaneRestore(&snapshot));
    runtime.RestoreRandomState(snapshot.CombatRandomState);
}

TEST(PvpLaneRestore, WriteRestoreWriteGivesTheSameSnapshot) {
    VersusLane source = BusyLane();
    LaneSnapshot written = CaptureCombat(*source.runtime);
    ASSERT_FALSE(written.EnemyStates.empty());
    ASSERT_FALSE(written.ProjectileStates.empty());
    ASSERT_FALSE(written.RecentProjectileResolutions.empty());
    ASSERT_FALSE(written.RecentDamageEvents.empty());
    ASSERT_FALSE(written.AttackTimers.empty());
    ASSERT_FALSE(written.HeroDamage.empty());
    ASSERT_GT(written.AttackSuppressionRemaining, 0.0f);
    // Nothing on this lane sets a cooldown yet; the restore carries them.
    written.SkillCooldowns = {{"cadence", 0.5f}, {"nova", 1.25f}};
    written.Shields = 2;

    VersusLane target(99);
    target.Run(20);
    Restore(*target.runtime, written);
    EXPECT_EQ(Match::ToJson(CaptureCombat(*target.runtime)), Match::ToJson(written));
    EXPECT_EQ(CombatRuntimeTestAccess::Projectiles(*target.runtime).size(),
              CombatRuntimeTestAccess::Projectiles(*source.runtime).size());
    EXPECT_EQ(target.runtime->DamageEvents().LatestSequence(), source.runtime->DamageEvents().LatestSequence());
}

TEST(PvpLaneRestore, ARestoredLaneGoesOnAsTheLaneItCameFrom) {
    VersusLane source = BusyLane();
    const LaneSnapshot written = CaptureCombat(*source.runtime);
    VersusLane target(5);
    target.Run(45);
    Restore(*target.runtime, written);
    for (int32_t block = 0; block < 6; ++block) {
        source.Run(25);
        target.Run(25);
        ASSERT_EQ(Match::ToJson(CaptureCombat(*target.runtime)), Match::ToJson(CaptureCombat(*source.runtime)))
            << "after " << (block + 1) * 25 << " steps";
    }
    EXPECT_GT(source.runtime->DefeatedEnemies(), written.Kills);
}

TEST(PvpLaneRestore, ARestoredLaneTicksOnAsTheVersusLaneItCameFrom) {
    VersusLane source(11, VersusLane::Walkers());
    ASSERT_EQ(source.RunVersus(150), 0u);
    const LaneSnapshot written = CaptureCombat(*source.runtime);
    ASSERT_FALSE(written.EnemyStates.empty());
    VersusLane target(5, VersusLane::Walkers());
    target.RunVersus(45);
    Restore(*target.runtime, written);
    for (int32_t block = 0; block < 6; ++block) {
        source.RunVersus(25);
        target.RunVersus(25);
        ASSERT_EQ(Match::ToJson(CaptureCombat(*target.runtime)), Match::ToJson(CaptureCombat(*source.runtime)))
            << "after " << (block + 1) * 25 << " ticks";
    }
    EXPECT_GT(source.runtime->DefeatedEnemies(), written.Kills);
    int64_t furthest = 0;
    for (const auto& enemy : source.runtime->Enemies()) furthest = std::max(furthest, enemy->PathProgressFixed);
    EXPECT_GT(furthest, 0);
}

// One bad field each: the error names it and the lane keeps everything it had.
TEST(PvpLaneRestore, ARefusedSnapshotNamesTheFieldAndChangesNothing) {
    VersusLane source = BusyLane();
    const LaneSnapshot good = CaptureCombat(*source.runtime);
    ASSERT_GE(good.EnemyStates.size(), 2u);
    ASSERT_GE(good.ProjectileStates.size(), 2u);
    struct Case {
        std::string field;
        std::function<void(LaneSnapshot&)> spoil;
    };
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
             s.EnemyStates[0].ActiveEffects.insert(s.EnemyStates[0].ActiveEffects.begin(),
                                                   StatusEffectCollection::Timed(StatusEffectKind::Burn, 1, 2.0f, NaN));
         }},
        {"EnemyStates[0].ElementResistances[0].Resistance",
         [](LaneSnapshot& s) {
             s.EnemyStates[0].ElementResistances = {{DamageElement::Fire, Inf}};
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
             s.PassiveTimers = {{1, NaN}};
         }},
        {"PassiveTimers[0].UnitRuntimeId",
         [](LaneSnapshot& s) {
             s.PassiveTimers = {{-1, 2.0f}};
         }},
        {"SkillCooldowns[1].Remaining",
         [](LaneSnapshot& s) {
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
    };

    VersusLane target(99);
    target.Run(40);
    ASSERT_FALSE(target.runtime->Enemies().empty());
    const json before = Everything(*target.runtime);
    for (const Case& c : cases) {
        LaneSnapshot bad = good;
        c.spoil(bad);
        try {
            (void)target.runtime->PrepareValidatedPvpLaneRestore(&bad);
            ADD_FAILURE() << c.field << ": refused nothing";
        } catch (const Platform::InvalidOperationError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(" " + c.field + " "), std::string::npos) << c.field << ": " << message;
        }
        EXPECT_EQ(Everything(*target.runtime), before) << c.field;
    }
    // The good snapshot itself goes through.
    Restore(*target.runtime, good);
    EXPECT_EQ(Match::ToJson(CaptureCombat(*target.runtime)), Match::ToJson(good));
}

template <class Error>
std::string Refusal(const CombatRuntime& runtime, const LaneSnapshot* snapshot) {
    try {
        (void)runtime.PrepareValidatedPvpLaneRestore(snapshot);
    } catch (const Error& e) {
        return e.what();
    }
    return "no error";
}

TEST(PvpLaneRestore, TheLaneRefusesWhatItCannotRebuild) {
    VersusLane source = BusyLane();
    const LaneSnapshot good = CaptureCombat(*source.runtime);
    VersusLane target;

    const CombatRuntime solo(Session(NormalOnlyRules()), VersusLane::Monsters(), BattleModeId::Endless, 1);
    EXPECT_EQ(Refusal<Platform::InvalidOperationError>(solo, &good), "This combat runtime is not PvP Path v2.");
    try {
        (void)target.runtime->PrepareValidatedPvpLaneRestore(nullptr);
        ADD_FAILURE() << "no error";
    } catch (const Platform::ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "snapshot");
    }

    const auto mismatch = [&](const std::function<void(Match::EnemySnapshot&)>& spoil) {
        LaneSnapshot bad = good;
        spoil(bad.EnemyStates[0]);
        return Refusal<Platform::InvalidOperationError>(*target.runtime, &bad);
    };
    const std::string expected = "PvP enemy definition or frozen goal damage mismatch.";
    EXPECT_EQ(mismatch([](auto& e) { e.EnemyId = "unknown"; }), expected);
    EXPECT_EQ(mismatch([](auto& e) { e.IsBoss = true; }), expected);
    EXPECT_EQ(mismatch([](auto& e) { e.CoreDamageFixed = 30; }), expected);
    EXPECT_EQ(mismatch([](auto& e) {
                  e.EnemyId = "warden";
                  e.IsBoss = true;
                  e.CoreDamageFixed = 1;
              }),
              expected);

    LaneSnapshot offPath = good;
    offPath.EnemyStates[0].PathProgressFixed = 10001;
    EXPECT_EQ(Refusal<Platform::ArgumentOutOfRangeError>(*target.runtime, &offPath),
              "Canonical path progress must be in [0,10000].");

    LaneSnapshot stranger = good;
    stranger.ProjectileStates[0].SourceUnitId = "stranger";
    EXPECT_EQ(Refusal<Platform::InvalidOperationError>(*target.runtime, &stranger),
              "Projectile source definition is missing.");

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
        EXPECT_EQ(Refusal<Platform::DuplicateKeyError>(*target.runtime, &bad).rfind("An item with the same key", 0),
                  0u);
    }
}

TEST(PvpLaneRestore, MonstersAreRebuiltFromTheirDefinitionAndThePath) {
    VersusLane lane;
    LaneSnapshot snapshot = CaptureCombat(*lane.runtime);
    Match::EnemySnapshot walker;
    walker.RuntimeId = 4;
    walker.EnemyId = "idle";
    walker.Hp = 20.0f;
    walker.MaxHp = 600.0f;
    walker.CoreDamageFixed = 1;
    walker.PathProgressFixed = 10000;
    walker.BaseMoveSpeed = 999.0f;
    walker.Progress = 3.0f;
    walker.SegmentIndex = 77;
    walker.ActiveEffects = {StatusEffectCollection::Timed(StatusEffectKind::Slow, 1, 2.0f, 0.5f),
                            StatusEffectCollection::Timed(StatusEffectKind::Burn, 1, 0.0f, 0.5f)};
    Match::EnemySnapshot arrived = walker;
    arrived.RuntimeId = 6;
    arrived.ReachedGoal = true;
    arrived.PathProgressFixed = 5000;
    snapshot.EnemyStates = {walker, arrived};
    snapshot.NextLaneLocalEnemyRuntimeId = 7;
    Restore(*lane.runtime, snapshot);

    ASSERT_EQ(lane.runtime->Enemies().size(), 2u);
    const EnemyRuntime& e = *lane.runtime->Enemies()[0];
    const Maps::BattlePathSample goal = CanonicalPvpPath()->ResolveFixed(10000);
    EXPECT_FALSE(e.Escaped);
    EXPECT_FALSE(e.Dead);
    EXPECT_EQ(e.SegmentIndex, goal.SegmentIndex);
    EXPECT_EQ(e.SegmentProgressFixed, goal.SegmentProgressFixed);
    EXPECT_EQ(e.Progress, 100.0f);
    EXPECT_EQ(e.BaseMoveSpeed, EnemyMovementSystem::BaseSpeed(e.Definition.get(), 31.67f));
    EXPECT_EQ(e.Definition, VersusLane::Monsters()->front());
    // An effect with no time left is not restored.
    ASSERT_EQ(e.StatusEffects.Active().size(), 1u);
    EXPECT_EQ(e.StatusEffects.Active()[0].Kind, StatusEffectKind::Slow);
    EXPECT_TRUE(lane.runtime->Enemies()[1]->Escaped);
    EXPECT_EQ(lane.runtime->Enemies()[1]->Progress, 50.0f);
    EXPECT_EQ(lane.runtime->NextLaneLocalEnemyRuntimeId(), 7);
}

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
          Case{false, 0, 0, -3, BattleOutcome::Playing, 1, 0}}) {
        VersusLane lane;
        LaneSnapshot snapshot = CaptureCombat(*lane.runtime);
        snapshot.Finished = c.finished;
        snapshot.Lives = c.lives;
        snapshot.Wave = c.wave;
        snapshot.Kills = c.kills;
        Restore(*lane.runtime, snapshot);
        EXPECT_EQ(lane.runtime->Outcome(), c.outcome) << c.finished << " " << c.lives;
        EXPECT_EQ(static_cast<int32_t>(BattleOutcome::Lost), 2);
        EXPECT_EQ(lane.runtime->Lives(), c.lives);
        EXPECT_EQ(lane.runtime->Wave(), c.restoredWave);
        EXPECT_EQ(lane.runtime->DefeatedEnemies(), c.restoredKills);
    }
}

TEST(PvpLaneRestore, ShotsKeepOnlyTheFlagsTheirHeroUses) {
    VersusLane lane;
    LaneSnapshot snapshot = CaptureCombat(*lane.runtime);
    const auto shot = [](int32_t id, const char* hero, bool powered, bool additional) {
        Match::ProjectileSnapshot p;
        p.RuntimeId = id;
        p.SourceUnitRuntimeId = 1;
        p.SourceUnitId = hero;
        p.PreviousVolleyTargetId = 9;
        p.ShowPoweredHit = powered;
        p.IsOverclockAdditionalAttack = additional;
        p.Critical = true;
        p.RuntimeAttack = 70.0f;
        return p;
    };
    snapshot.ProjectileStates = {shot(1, "nova", true, false), shot(2, "chain", true, false),
                                 shot(3, "cadence", true, false), shot(4, "cadence", true, true),
                                 shot(5, "cadence", false, false)};
    snapshot.NextProjectileRuntimeId = 6;
    Restore(*lane.runtime, snapshot);
    const auto& shots = CombatRuntimeTestAccess::Projectiles(*lane.runtime);
    ASSERT_EQ(shots.size(), 5u);
    const int32_t volley[] = {0, 9, 0, 0, 0};
    const bool powered[] = {false, false, true, false, false};
    for (size_t i = 0; i < shots.size(); ++i) {
        EXPECT_EQ(shots[i].PreviousVolleyTargetId, volley[i]) << i;
        EXPECT_EQ(shots[i].ShowPoweredHit, powered[i]) << i;
        EXPECT_FALSE(shots[i].LegendaryEffectApplied);
        EXPECT_EQ(shots[i].AttackSnapshot.SourceRuntimeId, 1);
        EXPECT_EQ(shots[i].AttackSnapshot.SourceDefinition, shots[i].SourceDefinition);
        EXPECT_TRUE(shots[i].AttackSnapshot.Critical);
        EXPECT_EQ(shots[i].AttackSnapshot.RuntimeAttack, 70.0f);
    }
    EXPECT_EQ(shots[1].SourceDefinition->Id(), "chain");
}

TEST(PvpLaneRestore, TheIdentityCounterIsSetOnlyOnAnEmptyVersusLane) {
    VersusLane lane;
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
    EXPECT_EQ(refusal(2147483647LL), "no error");
    EXPECT_EQ(lane.runtime->NextLaneLocalEnemyRuntimeId(), 2147483647LL);
    EXPECT_EQ(refusal(12), "no error");
    lane.Run(60);
    ASSERT_FALSE(lane.runtime->Enemies().empty());
    EXPECT_EQ(refusal(40), "Identity counter restore requires an empty lane.");

    CombatRuntime solo(Session(NormalOnlyRules()), VersusLane::Monsters(), BattleModeId::Endless, 1);
    try {
        CombatRuntimeTestAccess::RestorePvpIdentityCounter(solo, 5);
        ADD_FAILURE() << "no error";
    } catch (const Platform::InvalidOperationError& e) {
        EXPECT_EQ(std::string(e.what()), "This combat runtime is not PvP Path v2.");
    }
}

} // namespace
} // namespace Pelloran::Core::Battle
