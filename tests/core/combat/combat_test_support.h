/*
 * Supplies the building blocks that the combat runtime tests share: rule sets, monsters, heroes, a
 * session around them, solo run rules, the versus path and a co-op team with settable answers. A
 * test composes them from the inside out: rules and heroes go into Session, and the session, a
 * Pool and SoloRules then go into a CombatRuntime that the test builds itself. The helpers hand
 * out a new object on each call, so one test's changes do not reach another. The functions are
 * inline because several test files include this header, and plain definitions would collide at
 * link time.
 */
#pragma once

// Small hand-built rules, monsters, heroes and lanes for the combat runtime tests.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/battle/battle_rules_definition.h"
#include "core/battle/battle_session.h"
#include "core/battle/enemy_definition.h"
#include "core/combat/combat_runtime.h"
#include "core/maps/battle_path_evaluator.h"
#include "core/maps/battlefield_path_definition.h"
#include "core/units/unit_definition.h"
#include "platform/base/json_fields.h"
#include "tests/support/battle_rules.h"

namespace Pelloran::Core::Combat::CombatTest {

using Platform::Json::json;
using UnitPtr = std::shared_ptr<Units::UnitDefinition>;
using EnemyPtr = std::shared_ptr<Battle::EnemyDefinition>;

// The default 5 x 3 rule set; the spawn table may be narrowed to one kind so draws do not matter.
inline std::shared_ptr<Battle::BattleRulesDefinition> MakeRules(const json& overrides = json::object()) {
    return Testing::DefaultRules(overrides);
}

// Both spawn tables get one profile with one weight, so a kind draw comes out Normal whatever
// number the random source gives. The draw itself still takes place, which matters to tests that
// script or log their draws.
inline std::shared_ptr<Battle::BattleRulesDefinition> NormalOnlyRules(const json& overrides = json::object()) {
    auto rules = MakeRules(overrides);
    rules->ConfigureEnemySpawnProfiles(
        {Battle::EnemyWaveSpawnProfile(1, {Battle::EnemySpawnWeight(Battle::EnemyKind::Normal, 1.0f)})});
    rules->ConfigureVersusSpawnProfiles(
        {Battle::EnemyWaveSpawnProfile(1, {Battle::EnemySpawnWeight(Battle::EnemyKind::Normal, 1.0f)})});
    return rules;
}

// The id is used for both leading arguments, and the two zeros and the colour are the same for
// each monster made here. A test varies only kind, health, speed and reward.
inline EnemyPtr Enemy(const std::string& id, Battle::EnemyKind kind, float hp = 100.0f, float speed = 0.62f,
                      int32_t reward = 10) {
    auto e = std::make_shared<Battle::EnemyDefinition>();
    e->Configure(id, id, kind, hp, speed, 0.0f, 0.0f, reward, Platform::Color::White());
    return e;
}

// Copies the pointers and not the definitions, so the pool shares its monsters with a test that
// still holds their EnemyPtr.
inline std::shared_ptr<const Battle::EnemyPool> Pool(std::initializer_list<EnemyPtr> enemies) {
    return std::make_shared<const Battle::EnemyPool>(enemies.begin(), enemies.end());
}

// The defaults of 100 attack and a rate of 1 keep expected damage easy to work out by hand. Fields
// beyond these are set afterwards with EditCombat.
inline UnitPtr Hero(const std::string& id, float attack = 100.0f, float rate = 1.0f) {
    auto unit = std::make_shared<Units::UnitDefinition>();
    unit->Configure(id, id, attack, rate, Units::UnitRarity::Legendary, nullptr);
    return unit;
}

// A hero's combat fields as the configure operation takes them, so that a test changes only one.
struct HeroCombat {
    // The fields stand in the order of the brace list in EditCombat and of the ConfigureCombat
    // arguments. Several neighbours are floats, so a swap would still compile; a new field has to
    // go in at the same place in each list.
    Units::UnitCombatStyle style;
    int32_t targets;
    float secondary;
    float slow;
    float slowSeconds;
    float boss;
    float aura;
    float travel;
    Platform::Color color;
    bool byDistance;
};

// Reads the unit's present values, lets the callback change them and writes the whole set back in
// one ConfigureCombat call. The callback must take HeroCombat by reference, since a copy would
// lose its edits. PlainRun, for example, sets targets to 2 and secondary to 0.6 and leaves the
// rest as they were.
template <class Edit>
void EditCombat(Units::UnitDefinition& unit, Edit edit) {
    HeroCombat c{unit.CombatStyle(),
                 unit.TargetCount(),
                 unit.SecondaryDamageMultiplier(),
                 unit.SlowMultiplier(),
                 unit.SlowDuration(),
                 unit.BossDamageMultiplier(),
                 unit.AuraDamagePerStar(),
                 unit.ProjectileTravelSeconds(),
                 unit.DisplayColor(),
                 unit.DistanceBasedFlight()};
    edit(c);
    unit.ConfigureCombat(c.style, c.targets, c.secondary, c.slow, c.slowSeconds, c.boss, c.aura, c.travel, c.color,
                         c.byDistance);
}

// The four null arguments are the same for each session, so a test chooses only rules, roster,
// seed and board count. With two boards of 5 x 3 the second board begins at slot 15.
inline std::shared_ptr<Battle::BattleSession>
Session(std::shared_ptr<const Battle::BattleRulesDefinition> rules,
        std::vector<std::shared_ptr<const Units::UnitDefinition>> roster = {}, int32_t seed = 7,
        int32_t boardCount = 1) {
    return std::make_shared<Battle::BattleSession>(std::move(rules), std::move(roster), seed, nullptr, nullptr, nullptr,
                                                   nullptr, boardCount);
}

// Solo rules with a fixed spawn interval, no health growth and 100 health normals.
inline Battle::SoloModeRunRules SoloRules(Battle::BattleModeId mode, int32_t waveLimit, float waveSeconds,
                                          float spawnInterval, bool populationLimit = false, int32_t maximumActive = 20,
                                          bool loops = false) {
    // A decay of zero and a minimum equal to the base pin the spawn interval to spawnInterval.
    // Tests that place monsters by hand pass 1000 seconds for both the wave and the interval, so
    // that neither comes due in the short time they play.
    return Battle::SoloModeRunRules({.Mode = mode,
                                     .RunKind = mode == Battle::BattleModeId::Challenge
                                                    ? Battle::SoloRunKind::StandardTrial
                                                    : Battle::SoloRunKind::Endless,
                                     .WaveLimit = waveLimit,
                                     .WaveDurationSeconds = waveSeconds,
                                     .CheckpointInterval = 1,
                                     .MaximumActiveEnemies = maximumActive,
                                     .LoopsPath = loops,
                                     .PopulationLimitEnabled = populationLimit,
                                     .SpawnIntervalBase = spawnInterval,
                                     .SpawnIntervalDecay = 0.0f,
                                     .MinimumSpawnInterval = spawnInterval,
                                     .NormalEnemyBaseHp = 100.0f});
}

// The definition is configured before the evaluator receives it. Callers that pass on the raw
// pointer must keep the returned shared pointer alive for as long as it is used.
inline std::shared_ptr<const Maps::BattlePathEvaluator> CanonicalPvpPath() {
    auto path = std::make_shared<Maps::BattlefieldPathDefinition>();
    path->ConfigurePvpDualLaneV2();
    return std::make_shared<const Maps::BattlePathEvaluator>(path);
}

// A co-op team whose members a test sets directly.
class FakeTeam final : public ICoopTeam {
public:
    // The defaults describe a team without slow, burst or ward, so a test sets only the effect it
    // looks at.
    float slow = 0.0f;
    float burst = 0.0f;
    bool ward = false;
    int32_t waveLimit = 800;
    bool endless = false;
    bool snowfall = false;
    int32_t blocks = 0;

    float Slow() const override { return slow; }
    float BurstLeft() const override { return burst; }
    // The ward is used up by the first call that finds it: that call returns true, and the next
    // returns false until the test sets ward again. The counter therefore holds successful blocks,
    // not calls.
    bool Block() override {
        if (!ward) return false;
        ward = false;
        ++blocks;
        return true;
    }
    int32_t WaveLimit() const override { return waveLimit; }
    bool Endless() const override { return endless; }
    // ExtraSpawn and VoyageHealth ignore their argument and have no field behind them, so they
    // answer the same throughout a test.
    bool ExtraSpawn(int32_t) const override { return false; }
    float VoyageHealth(int32_t) const override { return 1.0f; }
    bool Snowfall() const override { return snowfall; }
};

} // namespace Pelloran::Core::Combat::CombatTest
