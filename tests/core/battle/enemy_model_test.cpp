/*
 * Pins down the rules of a single enemy: health arithmetic, snapshot round trip, per-kind rules,
 * definition clamping, speed and the choice of a spawn position. Definition builds a small
 * configured asset and Enemy wraps it in a runtime object, which tests then alter through its
 * public fields before calling the rule under test. Results are mostly compared with EXPECT_EQ, so
 * the expected floats must be produced by the same arithmetic as the code. EXPECT_FLOAT_EQ or
 * EXPECT_NEAR appears where rounding is expected.
 */
#include <cmath>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "core/battle/enemy_archetype_rules.h"
#include "core/battle/enemy_definition.h"
#include "core/battle/enemy_movement_system.h"
#include "core/battle/enemy_runtime.h"
#include "core/battle/enemy_spawner.h"
#include "core/records/enemy_snapshot.h"
#include "platform/base/json_fields.h"

namespace Pelloran::Core::Battle {
namespace {

// The id "e" matters to the snapshot test, which writes the same id into its record. Both
// resistances passed here are zero, and speed is a parameter so that a test can ask for an enemy
// that does not move.
std::shared_ptr<EnemyDefinition> Definition(EnemyKind kind, float speed = 0.62f) {
    auto d = std::make_shared<EnemyDefinition>();
    d->Configure("e", "E", kind, 100.0f, speed, 0.0f, 0.0f, 10, Platform::Color::White());
    return d;
}

EnemyRuntime Enemy(EnemyKind kind, float hp, float maxHp, bool accumulate = false) {
    EnemyRuntime e;
    e.Definition = Definition(kind);
    e.Hp = hp;
    e.MaxHp = maxHp;
    e.AccumulateHealthRounding = accumulate;
    return e;
}

// 0.1f is slightly more than 0.1, so a thousand losses add up to about 100.0000015 and use up the
// 100 health. After 999 of them about 0.1 is left, hence the check that the enemy is still above
// zero before the last hit.
TEST(EnemyRuntime, AccumulatedRoundingReachesExactlyZero) {
    EnemyRuntime e = Enemy(EnemyKind::Normal, 100.0f, 100.0f, true);
    for (int i = 0; i < 999; ++i) e.ApplyHealthLoss(0.1f);
    EXPECT_GT(e.Hp, 0.0f);
    e.ApplyHealthLoss(0.1f);
    EXPECT_EQ(e.Hp, 0.0f);
}

// Without accumulation each subtraction is rounded to the nearest float, and the small errors pile
// up. The same thousand hits then leave about 0.00095 health, so the enemy survives damage that
// would kill it in the other mode.
TEST(EnemyRuntime, PlainRoundingLeavesAResidue) {
    EnemyRuntime e = Enemy(EnemyKind::Normal, 100.0f, 100.0f, false);
    for (int i = 0; i < 1000; ++i) e.ApplyHealthLoss(0.1f);
    EXPECT_GT(e.Hp, 0.0f);
    EXPECT_NEAR(e.Hp, 0.00095f, 0.0002f);
}

TEST(EnemyRuntime, HealingStopsAtFullHealthInBothModes) {
    for (bool accumulate : {false, true}) {
        EnemyRuntime e = Enemy(EnemyKind::Normal, 90.0f, 100.0f, accumulate);
        // A negative loss is healing: 90 plus 50 would be 140, and the result is capped at MaxHp.
        e.ApplyHealthLoss(-50.0f);
        EXPECT_EQ(e.Hp, 100.0f) << accumulate;
        // Reaching the cap must leave no pending remainder, or a later hit would start from a
        // stale fraction.
        EXPECT_EQ(e.PendingHealthLoss(), 0.0);
    }
}

TEST(EnemyRuntime, HpRatioAndAlive) {
    EnemyRuntime e = Enemy(EnemyKind::Normal, 25.0f, 100.0f);
    EXPECT_EQ(e.HpRatio(), 0.25f);
    EXPECT_TRUE(e.IsAlive());
    // A zero maximum gives a ratio of 0 instead of a division by zero.
    e.MaxHp = 0.0f;
    EXPECT_EQ(e.HpRatio(), 0.0f);
    // Health is still 25 here, so being alive depends on more than Hp: an escaped enemy no longer
    // counts.
    e.Escaped = true;
    EXPECT_FALSE(e.IsAlive());
}

// Every field a lane snapshot records of a monster comes back through a live one: a field the
// runtime kept beside its record, or dropped on the way, would come back at its default. The names
// written by the match (EnemyRuntimeId, PathId) stay out of the monster.
TEST(EnemyRuntime, RestoreThenWriteGivesBackEveryRecordedField) {
    Platform::Json::json j = ToJson(Records::EnemySnapshot{});
    int32_t n = 0;
    // Gives the scalar fields values that differ from field to field: booleans are flipped,
    // integers take the running number and floats a quarter of it. Quarters are exact in binary,
    // so the fourth field, if a float, becomes exactly 1.0 and loses nothing on its way through
    // float and JSON.
    for (auto& [key, value] : j.items()) {
        ++n;
        if (value.is_boolean()) value = !value.get<bool>();
        if (value.is_number_float()) value = 0.25 * n;
        if (value.is_number_integer()) value = n;
    }
    // Replaces the loop's number with the one just after the default, which still differs from a
    // fresh record.
    j["TerminalState"] = ToJson(Records::EnemySnapshot{})["TerminalState"].get<int32_t>() + 1;
    // Id and boss flag have to agree with the Normal definition handed to Restore below.
    j["EnemyId"] = "e";
    j["IsBoss"] = false;
    // These two stay empty because WriteSnapshot does not fill them; a value here would make the
    // final comparison fail.
    j["EnemyRuntimeId"] = "";
    j["PathId"] = "";
    j["EnemyTags"] = {"armoured", "a tag longer than the short-string buffer"};
    j["ElementResistances"] = {ToJson(Records::EnemyElementResistanceDefinition(Records::DamageElement::Arcane, 0.4f))};
    Records::StatusEffectRuntime burn;
    burn.Kind = Records::StatusEffectKind::Burn;
    burn.SourceUnitId = "nova";
    burn.Remaining = 1.5f;
    burn.Magnitude = 3.0f;
    burn.Stacks = 1;
    burn.MaxStacks = 2;
    j["ActiveEffects"] = {ToJson(burn)};
    Records::EnemySnapshot record;
    FromJson(j, record);

    EnemyRuntime enemy;
    enemy.Restore(record, Definition(EnemyKind::Normal));
    // The record's ReachedGoal lives in the runtime object as Escaped.
    EXPECT_EQ(enemy.Escaped, record.ReachedGoal);
    Records::EnemySnapshot written;
    enemy.WriteSnapshot(written);
    // Comparing the JSON forms covers the serialised fields at once, including tags, resistances
    // and active effects.
    EXPECT_EQ(ToJson(written), ToJson(record));
}

// The rate applies to maximum health, not current health: 2% of 200 is 4, so one second takes 50
// to 54. Taken from the current 50 it would give 51.
TEST(EnemyArchetypeRules, RegenerationHealsTwoPercentPerSecond) {
    EnemyRuntime e = Enemy(EnemyKind::Regeneration, 50.0f, 200.0f);
    EnemyArchetypeRules::Regenerate(&e, 1.0f);
    EXPECT_EQ(e.Hp, 54.0f);

    // An infinite time step is ignored, so health stays at 54 instead of jumping to the maximum.
    EnemyArchetypeRules::Regenerate(&e, std::numeric_limits<float>::infinity());
    EXPECT_EQ(e.Hp, 54.0f);
    EnemyRuntime dead = Enemy(EnemyKind::Regeneration, 50.0f, 200.0f);
    dead.Dead = true;
    EnemyArchetypeRules::Regenerate(&dead, 1.0f);
    EXPECT_EQ(dead.Hp, 50.0f);
    EnemyRuntime other = Enemy(EnemyKind::Normal, 50.0f, 200.0f);
    EnemyArchetypeRules::Regenerate(&other, 1.0f);
    EXPECT_EQ(other.Hp, 50.0f);
}

TEST(EnemyArchetypeRules, ShieldAbsorbsHitsAndRootsOnBreak) {
    EnemyRuntime shield = Enemy(EnemyKind::Shield, 10, 10);
    // One remaining hit makes the next absorption the one that breaks the shield, which is what
    // sets the movement lock of at least 0.7 seconds.
    shield.ShieldHitsRemaining = 1;
    EXPECT_TRUE(EnemyArchetypeRules::TryAbsorbHit(&shield));
    EXPECT_EQ(shield.ShieldHitsRemaining, 0);
    EXPECT_TRUE(shield.HasTakenDamage);
    EXPECT_GE(shield.MovementLockRemaining, 0.7f);
    // With the counter at zero the hit is no longer absorbed and must go on to damage health.
    EXPECT_FALSE(EnemyArchetypeRules::TryAbsorbHit(&shield));

    // This kind also carries a hit counter, but TryAbsorbHit neither absorbs for it nor lowers the
    // counter, so its hits have to be counted elsewhere.
    EnemyRuntime elite = Enemy(EnemyKind::HitShieldElite, 10, 10);
    elite.ShieldHitsRemaining = 10;
    EXPECT_FALSE(EnemyArchetypeRules::TryAbsorbHit(&elite));
    EXPECT_EQ(elite.ShieldHitsRemaining, 10);
    EXPECT_FALSE(EnemyArchetypeRules::TryAbsorbHit(nullptr));
}

TEST(EnemyArchetypeRules, ConsumeMovableSecondsSpendsTheLockFirst) {
    EnemyRuntime e = Enemy(EnemyKind::Normal, 10, 10);
    e.MovementLockRemaining = 0.3f;
    // Of the 0.5 seconds, 0.3 pay off the lock and the remaining 0.2 are returned for moving.
    EXPECT_FLOAT_EQ(EnemyArchetypeRules::ConsumeMovableSeconds(&e, 0.5f), 0.2f);
    EXPECT_EQ(e.MovementLockRemaining, 0.0f);
    EXPECT_EQ(EnemyArchetypeRules::ConsumeMovableSeconds(&e, 0.0f), 0.0f);
}

TEST(EnemyArchetypeRules, PerKindTables) {
    EXPECT_EQ(EnemyArchetypeRules::HealthMultiplier(EnemyKind::Shield), 5.0f);
    EXPECT_EQ(EnemyArchetypeRules::HealthMultiplier(EnemyKind::Elite), 10.0f);
    EXPECT_EQ(EnemyArchetypeRules::HealthMultiplier(EnemyKind::Lightning), 3.0f);
    EXPECT_EQ(EnemyArchetypeRules::HealthMultiplier(EnemyKind::Boss), 1.0f);
    EXPECT_EQ(EnemyArchetypeRules::InitialShieldHits(EnemyKind::HitShieldElite), 10);
    EXPECT_EQ(EnemyArchetypeRules::InitialShieldHits(EnemyKind::Shield), 3);
    EXPECT_EQ(EnemyArchetypeRules::InitialShieldHits(EnemyKind::Elite), 0);
    EXPECT_EQ(EnemyArchetypeRules::MoveSpeedMultiplier(EnemyKind::Sprinter), 1.9f);
}

// The old single value is used only while physical and magic are both zero. As soon as one is set,
// the other keeps its own zero: with physical 0.1, magic reads 0.0 and not the legacy 0.2.
TEST(EnemyDefinition, LegacyResistanceStandsInWhenBothSpecificOnesAreZero) {
    EnemyDefinition legacy;
    FromJson(Platform::Json::json::parse(R"({"resistance":0.2})"), legacy);
    EXPECT_EQ(legacy.PhysicalResistance(), 0.2f);
    EXPECT_EQ(legacy.MagicResistance(), 0.2f);

    EnemyDefinition split;
    FromJson(Platform::Json::json::parse(R"({"resistance":0.2,"physicalResistance":0.1})"), split);
    EXPECT_EQ(split.PhysicalResistance(), 0.1f);
    EXPECT_EQ(split.MagicResistance(), 0.0f);
}

TEST(EnemyDefinition, GettersClampAndElementOverridesWin) {
    EnemyDefinition d;
    FromJson(Platform::Json::json::parse(R"({"hitRadius":0,"statusResistance":3,"spawnSpacing":0.5,
        "physicalResistance":0.1,"magicResistance":0.3,
        "elementResistances":[{"element":1,"resistance":-0.5}]})"),
             d);
    // Zero is lifted to a small positive radius, status resistance is capped at 1 and spacing at
    // 0.1.
    EXPECT_EQ(d.HitRadius(), 0.001f);
    EXPECT_EQ(d.StatusResistance(), 1.0f);
    EXPECT_EQ(d.SpawnSpacing(), 0.1f);
    // Element overrides may be negative, which is a vulnerability. Without an override, Neutral
    // falls back to the physical value and Frost to the magic one.
    EXPECT_EQ(d.ResistanceFor(Records::DamageElement::Fire), -0.5f);
    EXPECT_EQ(d.ResistanceFor(Records::DamageElement::Neutral), 0.1f);
    EXPECT_EQ(d.ResistanceFor(Records::DamageElement::Frost), 0.3f);
    EXPECT_EQ(d.BaseHp(), 130.0f); // the default of a fresh asset
    EXPECT_EQ(d.Reward(), 22);

    // Health beyond float range would become infinite: it is refused like an integer that does not fit.
    FromJson(Platform::Json::json::parse(R"({"baseHp":1e300,"speed":-1e39,"spawnSpacing":1e-12})"), d);
    EXPECT_EQ(d.BaseHp(), 130.0f);
    // Spacing has an upper limit of 0.1, but a tiny positive value is kept as given; the spawner
    // tests cover what happens with such steps.
    EXPECT_EQ(d.SpawnSpacing(), 1e-12f);
}

// Configuring from code obeys the same limits as reading JSON: radius 0 becomes 0.001, status
// resistance -1 becomes 0 and spacing 0.3 becomes 0.1.
TEST(EnemyDefinition, RuntimeStatsConfiguration) {
    EnemyDefinition d;
    d.ConfigureRuntimeStats(0.05f, 0.45f, 0.0f, -1.0f, 0.3f, {"a"}, {{Records::DamageElement::Arcane, 0.7f}}, "look");
    EXPECT_EQ(d.Resistance(), 0.45f);
    EXPECT_EQ(d.HitRadius(), 0.001f);
    EXPECT_EQ(d.StatusResistance(), 0.0f);
    EXPECT_EQ(d.SpawnSpacing(), 0.1f);
    EXPECT_EQ(d.ElementResistances().size(), 1u);
    EXPECT_EQ(d.VisualDefinitionId(), "look");
}

// Base speed is path length divided by a crossing time set per kind: a Normal enemy covers 30
// units in 6 seconds, which gives 5. A definition with zero speed stands still whatever its kind.
// The temporary shared_ptr lives until the full expression ends, so the raw pointer is valid
// during the call.
TEST(EnemyMovementSystem, BaseSpeedByKind) {
    EXPECT_EQ(EnemyMovementSystem::BaseSpeed(Definition(EnemyKind::Normal).get(), 30.0f), 5.0f);
    EXPECT_EQ(EnemyMovementSystem::BaseSpeed(Definition(EnemyKind::Sprinter).get(), 30.0f), 30.0f / 4.8f);
    EXPECT_EQ(EnemyMovementSystem::BaseSpeed(Definition(EnemyKind::Boss).get(), 30.0f), 30.0f / 6.8f);
    EXPECT_EQ(EnemyMovementSystem::BaseSpeed(Definition(EnemyKind::Flying).get(), 30.0f), 30.0f / 5.3f);
    EXPECT_EQ(EnemyMovementSystem::BaseSpeed(Definition(EnemyKind::Fast, 0.0f).get(), 30.0f), 0.0f);
    EXPECT_EQ(EnemyMovementSystem::BaseSpeed(nullptr, 30.0f), 0.0f);
}

TEST(EnemyMovementSystem, CurrentSpeedFollowsStatuses) {
    EnemyRuntime e = Enemy(EnemyKind::Normal, 10, 10);
    e.BaseMoveSpeed = 4.0f;
    e.StatusEffects.Apply(StatusEffectCollection::Timed(Records::StatusEffectKind::Slow, 1, 2, 0.5f), 0);
    EXPECT_EQ(EnemyMovementSystem::ResolveCurrentSpeed(&e), 2.0f);
    // Death overrides the slow that is still applied.
    e.Dead = true;
    EXPECT_EQ(EnemyMovementSystem::ResolveCurrentSpeed(&e), 0.0f);
}

// Candidates are multiples of the spacing, returned as a fraction of the path, while Progress is
// in percent. With a at 0 and b at 15, the slots 0, 0.1 and 0.2 are too close to one of them and
// 0.3 is the first free one. The untargetable enemy at 30 does not block it, and the null entry is
// skipped.
TEST(EnemySpawner, FindsTheFirstFreePosition) {
    EnemyRuntime a = Enemy(EnemyKind::Normal, 10, 10);
    EnemyRuntime b = Enemy(EnemyKind::Normal, 10, 10);
    EnemyRuntime gone = Enemy(EnemyKind::Normal, 10, 10);
    a.Progress = 0.0f;
    b.Progress = 15.0f;
    gone.Progress = 30.0f;
    gone.IsTargetable = false;
    std::vector<EnemyRuntime*> enemies{&a, &b, &gone, nullptr};
    float at = -1.0f;
    EXPECT_TRUE(EnemySpawner::TryFindSpawnProgress(&enemies, 0.1f, false, at));
    EXPECT_EQ(at, 0.1f * 3.0f);

    // A spacing above 0.1 is read as 0.1.
    b.Progress = 30.0f;
    EXPECT_TRUE(EnemySpawner::TryFindSpawnProgress(&enemies, 0.25f, false, at));
    // Lying exactly one spacing from a is enough, so 0.1 is accepted.
    EXPECT_EQ(at, 0.1f);

    b.PathProgressFixed = 1000; // the canonical path reads fixed progress instead
    // Now b blocks 0.1 although its Progress still says 30; reading Progress would have given 0.1
    // again.
    EXPECT_TRUE(EnemySpawner::TryFindSpawnProgress(&enemies, 0.1f, true, at));
    EXPECT_EQ(at, 0.1f * 2.0f);

    // A spacing of zero or less asks for no distance, so the start is returned even though a
    // stands there.
    EXPECT_TRUE(EnemySpawner::TryFindSpawnProgress(&enemies, 0.0f, false, at));
    EXPECT_EQ(at, 0.0f);
    EXPECT_TRUE(EnemySpawner::TryFindSpawnProgress(&enemies, -1.0f, false, at));
    EXPECT_EQ(at, 0.0f);
    EXPECT_TRUE(EnemySpawner::TryFindSpawnProgress(nullptr, 0.05f, false, at));
    EXPECT_EQ(at, 0.0f);
}

// Steps too small to walk through yield the start, while 1e-3 is still searched properly: a blocks
// 0 and the next step is free.
TEST(EnemySpawner, AnySpacingIsSafe) {
    EnemyRuntime a = Enemy(EnemyKind::Normal, 10, 10);
    EnemyRuntime b = Enemy(EnemyKind::Normal, 10, 10);
    a.Progress = 0.0f;
    b.Progress = 50.0f;
    std::vector<EnemyRuntime*> enemies{&a, &b};
    struct Case {
        float spacing;
        float expected;
    };
    const Case cases[] = {
        {1e-12f, 0.0f}, // 1e12 steps: far past int range
        {std::numeric_limits<float>::denorm_min(), 0.0f},
        {std::numeric_limits<float>::min(), 0.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
        {-std::numeric_limits<float>::infinity(), 0.0f},
        {std::numeric_limits<float>::infinity(), 0.1f}, // read as 0.1
        {1e-3f, 1e-3f},
    };
    for (const Case& c : cases) {
        // Starts at an impossible value, so a call that forgets to write the result cannot pass.
        float at = -1.0f;
        EXPECT_TRUE(EnemySpawner::TryFindSpawnProgress(&enemies, c.spacing, false, at)) << c.spacing;
        EXPECT_EQ(at, c.expected) << c.spacing;
    }
}

TEST(EnemySpawner, CrowdedPathHasNoRoom) {
    // The vector gets its full size before addresses are taken, because growing it later would
    // invalidate the stored pointers.
    std::vector<EnemyRuntime> crowd(11, Enemy(EnemyKind::Normal, 10, 10));
    std::vector<EnemyRuntime*> enemies;
    for (size_t i = 0; i < crowd.size(); ++i) {
        crowd[i].Progress = static_cast<float>(i) * 10.0f;
        enemies.push_back(&crowd[i]);
    }
    float at = -1.0f;
    // 0.5 is read as 0.1: every tenth of the path is taken.
    EXPECT_FALSE(EnemySpawner::TryFindSpawnProgress(&enemies, 0.5f, false, at));
    // On failure the output is still written, as 0, so callers must look at the return value to
    // tell it from a free start.
    EXPECT_EQ(at, 0.0f);
}

} // namespace
} // namespace Pelloran::Core::Battle
