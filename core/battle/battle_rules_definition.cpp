/*
 * Loads and checks the battle rules and picks enemy kinds from wave tables. LoadRequired goes from
 * asset to JSON to Validate and throws at the first step that fails. During a battle,
 * SpawnProfileFor chooses the table for a wave and Resolve turns a random number into a kind from
 * it. Validation looks at stored values, whereas several getters clamp, so rule sets that were
 * never validated still give usable numbers there.
 */
#include "core/battle/battle_rules_definition.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/battle/battle_math.h"
#include "core/battle/monster_expansion_catalog.h"
#include "platform/assets/asset_database.h"
#include "platform/base/errors.h"

namespace Pelloran::Core::Battle {

using Platform::Json::json;

PELLORAN_JSON_RECORD(EnemySpawnWeight, kind, weight)

PELLORAN_JSON_RECORD(EnemyWaveSpawnProfile, minimumWave, weights)

EnemyKind EnemyWaveSpawnProfile::Resolve(double random01) const {
    double sum = 0.0;
    const EnemySpawnWeight* last = nullptr;
    for (const EnemySpawnWeight& w : weights) {
        if (w.Weight() > 0.0f) {
            sum += static_cast<double>(w.Weight());
            last = &w;
        }
    }
    // Covers an empty table as well as one whose weights are all zero.
    if (!last) return EnemyKind::Normal;
    const float total = static_cast<float>(sum);
    // A NaN passes the clamp, fails each comparison below and so ends at the last positive entry.
    const float r = ClampF(static_cast<float>(random01), 0.0f, 1.0f);
    // With weights 3 and 1 the total is 4. A random 0.5 gives t = 2, and 2 - 3 is below zero, so
    // the first kind is chosen; 0.9 gives 3.6, which leaves 0.6 after the first and picks the
    // second.
    float t = total * r;
    for (const EnemySpawnWeight& w : weights) {
        // Without this skip, a random number of 0 would pick a leading entry of zero weight,
        // because t is already 0.
        if (!(w.Weight() > 0.0f)) continue;
        t -= w.Weight();
        if (t <= 0.0f) return w.Kind();
    }
    // Only rounding can leave something over.
    return last->Kind();
}

PELLORAN_JSON_RECORD(BattleRulesDefinition, boardColumns, boardRows, initialGold, freeSummons, initialSummonCost,
                     summonCostGrowth, maxStarRank, baseUpgradeCost, upgradeCostGrowth, baseCritRate, baseCritDamage,
                     damageConfig, minimumEnemyPathSpacing, enemySpawnProfiles, versusSpawnProfiles)

std::shared_ptr<BattleRulesDefinition> BattleRulesDefinition::FromAsset(const json& j, Platform::AssetDatabase&,
                                                                        std::string_view) {
    // Only reads the fields; the checks are made in LoadRequired.
    auto rules = std::make_shared<BattleRulesDefinition>();
    FromJson(j, *rules);
    return rules;
}

std::shared_ptr<BattleRulesDefinition> BattleRulesDefinition::LoadRequired(Platform::AssetDatabase& db,
                                                                           std::string_view path) {
    const std::string name = "Battle rules asset \"" + std::string(path) + "\"";
    // Tested apart from the load so that a missing asset and an unreadable one give different
    // messages.
    if (!db.Exists(path)) {
        throw Platform::InvalidOperationError(name + " is missing; battles cannot start without it.");
    }
    auto rules = db.Load<BattleRulesDefinition>(path);
    if (!rules) {
        throw Platform::InvalidOperationError(name + " is not readable JSON of type \"" + std::string(AssetType) +
                                              "\".");
    }
    std::string error;
    if (!rules->Validate(error)) throw Platform::InvalidOperationError(name + " is invalid: " + error);
    return rules;
}

// Clamped on reading, because Validate does not check this field: a stored 0 gives 1 and a stored
// 9 gives 7.
int32_t BattleRulesDefinition::MaxStarRank() const { return ClampI(maxStarRank, 1, StarRankLimit); }

float BattleRulesDefinition::MinimumEnemyPathSpacing() const { return ClampF(minimumEnemyPathSpacing, 0.0f, 0.1f); }

namespace {

const std::vector<EnemyWaveSpawnProfile>& DefaultSoloProfiles() {
    // Immutable and the same on every call, so one shared copy serves as the "fresh" default.
    static const std::vector<EnemyWaveSpawnProfile> defaults = MonsterExpansionCatalog::SoloProfiles();
    return defaults;
}

// The sort is stable, so profiles with the same minimum wave keep their given order. That matters
// because SpawnProfileFor takes the first of them.
std::vector<EnemyWaveSpawnProfile> SortedByMinimumWave(const std::vector<EnemyWaveSpawnProfile>& profiles) {
    std::vector<EnemyWaveSpawnProfile> sorted = profiles;
    std::stable_sort(sorted.begin(), sorted.end(), [](const EnemyWaveSpawnProfile& a, const EnemyWaveSpawnProfile& b) {
        return a.MinimumWave() < b.MinimumWave();
    });
    return sorted;
}

// Reads the stored values, since the clamping getters would hide the faults: a stored minimum wave
// of 0 reads as 1 through MinimumWave. Stops at the first fault and names its place, such as
// enemySpawnProfiles[2].weights[0]. An empty list passes.
bool ValidateProfiles(const std::vector<EnemyWaveSpawnProfile>& profiles, const char* field, std::string& error) {
    for (size_t i = 0; i < profiles.size(); ++i) {
        const EnemyWaveSpawnProfile& p = profiles[i];
        const std::string at = std::string(field) + "[" + std::to_string(i) + "]";
        if (p.StoredMinimumWave() < 1) {
            error = at + ".minimumWave must be at least 1 (was " + std::to_string(p.StoredMinimumWave()) + ").";
            return false;
        }
        for (size_t k = 0; k < p.Weights().size(); ++k) {
            const EnemySpawnWeight& w = p.Weights()[k];
            const std::string wat = at + ".weights[" + std::to_string(k) + "]";
            if (!IsDefined(w.Kind())) {
                error =
                    wat + ".kind is not an enemy kind (was " + std::to_string(static_cast<int32_t>(w.Kind())) + ").";
                return false;
            }
            // The finite test is needed for NaN, which is not below 0 and would pass the second
            // test.
            if (!std::isfinite(w.StoredWeight()) || w.StoredWeight() < 0.0f) {
                error = wat + ".weight must be a finite number of at least 0.";
                return false;
            }
        }
    }
    return true;
}

} // namespace

const std::vector<EnemyWaveSpawnProfile>& BattleRulesDefinition::EnemySpawnProfiles() const {
    return enemySpawnProfiles.empty() ? DefaultSoloProfiles() : enemySpawnProfiles;
}

// Picks the profile with the highest minimum wave that is not above the asked one: with profiles
// from waves 1, 5 and 10, wave 7 gets the one from 5. The whole list is scanned, so it need not be
// sorted. The reference may point into this object's lists, so configuring the profiles again can
// invalidate it.
const EnemyWaveSpawnProfile& BattleRulesDefinition::SpawnProfileFor(int32_t wave, bool versus) const {
    // Versus battles use the solo profiles when no versus ones are stored.
    const std::vector<EnemyWaveSpawnProfile>& source =
        versus && !versusSpawnProfiles.empty() ? versusSpawnProfiles : EnemySpawnProfiles();
    const int32_t w = wave > 1 ? wave : 1;
    const EnemyWaveSpawnProfile* best = nullptr;
    for (const EnemyWaveSpawnProfile& p : source) {
        // Strictly greater keeps the earlier of two equal minimum waves.
        if (p.MinimumWave() <= w && (!best || p.MinimumWave() > best->MinimumWave())) best = &p;
    }
    // Reached when each profile starts later, such as a list that begins at wave 3 asked for wave
    // 2. The default list must therefore never be empty.
    return best ? *best : DefaultSoloProfiles().front();
}

// A null config brings back the same damage values the field starts with.
void BattleRulesDefinition::ConfigureCombatCore(const Battle::DamageConfig* config, float minimumPathSpacing) {
    damageConfig = config ? config->Clone() : Battle::DamageConfig(100.0f, -1.0f, 0.9f, 1.0f);
    minimumEnemyPathSpacing = ClampF(minimumPathSpacing, 0.0f, 0.1f);
}

// An empty list makes EnemySpawnProfiles return the defaults again. Nothing is validated here.
void BattleRulesDefinition::ConfigureEnemySpawnProfiles(const std::vector<EnemyWaveSpawnProfile>& profiles) {
    enemySpawnProfiles = SortedByMinimumWave(profiles);
}

void BattleRulesDefinition::ConfigureVersusSpawnProfiles(const std::vector<EnemyWaveSpawnProfile>& profiles) {
    versusSpawnProfiles = SortedByMinimumWave(profiles);
}

std::vector<EnemyWaveSpawnProfile> BattleRulesDefinition::CreateDefaultEnemySpawnProfiles() {
    return MonsterExpansionCatalog::SoloProfiles();
}

bool BattleRulesDefinition::Validate(std::string& error) const {
    error.clear();
    if (boardColumns < 1) {
        error = "boardColumns must be positive (was " + std::to_string(boardColumns) + ").";
        return false;
    }
    if (boardRows < 1) {
        error = "boardRows must be positive (was " + std::to_string(boardRows) + ").";
        return false;
    }
    // Multiplied in 64 bits so the test itself cannot overflow: 50000 x 50000 is 2500000000, above
    // the limit of 2147483647, and is refused. After this check BoardSize fits its 32-bit result.
    if (static_cast<int64_t>(boardColumns) * boardRows > INT32_MAX) {
        error = "boardColumns x boardRows must fit in a 32-bit count.";
        return false;
    }
    // Both lists may be empty, since SpawnProfileFor has a fallback for each.
    if (!ValidateProfiles(enemySpawnProfiles, "enemySpawnProfiles", error)) return false;
    if (!ValidateProfiles(versusSpawnProfiles, "versusSpawnProfiles", error)) return false;
    return true;
}

} // namespace Pelloran::Core::Battle
