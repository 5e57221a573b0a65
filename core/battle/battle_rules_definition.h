#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/battle/damage_pipeline.h"
#include "core/battle/enemy_definition.h"
#include "platform/base/json_fwd.h"
#include "platform/base/numbers.h"

namespace Pelloran::Platform {
class AssetDatabase;
}

namespace Pelloran::Core::Battle {

class EnemySpawnWeight {
public:
    EnemySpawnWeight() = default;
    EnemySpawnWeight(EnemyKind enemyKind, float value) : kind(enemyKind), weight(value >= 0.0f ? value : 0.0f) {}

    EnemyKind Kind() const { return kind; }
    float Weight() const { return weight > 0.0f ? weight : 0.0f; }
    // As stored, for validation.
    float StoredWeight() const { return weight; }

    friend void FromJson(const Platform::Json::json& j, EnemySpawnWeight& value);
    friend Platform::Json::json ToJson(const EnemySpawnWeight& value);

private:
    EnemyKind kind = EnemyKind::Normal;
    float weight = 1.0f;
};

// The kind table that applies from a wave on.
class EnemyWaveSpawnProfile {
public:
    EnemyWaveSpawnProfile() = default;
    EnemyWaveSpawnProfile(int32_t wave, std::vector<EnemySpawnWeight> entries)
        : minimumWave(wave > 1 ? wave : 1), weights(std::move(entries)) {}

    int32_t MinimumWave() const { return minimumWave > 1 ? minimumWave : 1; }
    int32_t StoredMinimumWave() const { return minimumWave; }
    const std::vector<EnemySpawnWeight>& Weights() const { return weights; }

    // Walks the positive weights with random01 (clamped to 0..1) times their total.
    EnemyKind Resolve(double random01) const;

    friend void FromJson(const Platform::Json::json& j, EnemyWaveSpawnProfile& value);
    friend Platform::Json::json ToJson(const EnemyWaveSpawnProfile& value);

private:
    int32_t minimumWave = 1;
    std::vector<EnemySpawnWeight> weights;
};

// Board size, economy constants, damage configuration and the enemy-kind tables of every lane.
// Loaded once from "Definitions/BattleRules_Default"; there is no built-in fallback.
class BattleRulesDefinition {
public:
    static constexpr std::string_view AssetType = "BattleRulesDefinition";
    static constexpr std::string_view DefaultResourcePath = "Definitions/BattleRules_Default";
    static constexpr int32_t StarRankLimit = 7;

    static std::shared_ptr<BattleRulesDefinition> FromAsset(const Platform::Json::json& j, Platform::AssetDatabase& db,
                                                            std::string_view path);
    // The rules every battle needs: throws InvalidOperationError naming the asset and the field when
    // the asset is missing or invalid, so that no battle starts on broken rules.
    static std::shared_ptr<BattleRulesDefinition> LoadRequired(Platform::AssetDatabase& db,
                                                               std::string_view path = DefaultResourcePath);

    int32_t BoardColumns() const { return boardColumns; }
    int32_t BoardRows() const { return boardRows; }
    // Checked: a rule set that was never validated may hold any dimensions.
    int32_t BoardSize() const { return Platform::Numbers::CheckedMultiply(boardColumns, boardRows); }
    int32_t InitialGold() const { return initialGold; }
    int32_t FreeSummons() const { return freeSummons; }
    int32_t InitialSummonCost() const { return initialSummonCost; }
    int32_t SummonCostGrowth() const { return summonCostGrowth; }
    int32_t MaxStarRank() const;
    int32_t BaseUpgradeCost() const { return baseUpgradeCost; }
    int32_t UpgradeCostGrowth() const { return upgradeCostGrowth; }
    float BaseCritRate() const { return baseCritRate; }
    float BaseCritDamage() const { return baseCritDamage; }
    const Battle::DamageConfig& DamageConfig() const { return damageConfig; }
    float MinimumEnemyPathSpacing() const;
    // The stored solo profiles, or the default list when none are stored.
    const std::vector<EnemyWaveSpawnProfile>& EnemySpawnProfiles() const;

    const EnemyWaveSpawnProfile& SpawnProfileFor(int32_t wave, bool versus) const;
    EnemyKind ResolveEnemyKind(int32_t wave, double random01, bool versus) const {
        return SpawnProfileFor(wave, versus).Resolve(random01);
    }

    // For rule sets built in code; never called during a battle.
    void ConfigureCombatCore(const Battle::DamageConfig* config, float minimumPathSpacing);
    void ConfigureEnemySpawnProfiles(const std::vector<EnemyWaveSpawnProfile>& profiles);
    void ConfigureVersusSpawnProfiles(const std::vector<EnemyWaveSpawnProfile>& profiles);

    static std::vector<EnemyWaveSpawnProfile> CreateDefaultEnemySpawnProfiles();

    // The first authoring fault in English, naming the field; true when there is none.
    bool Validate(std::string& error) const;

    friend void FromJson(const Platform::Json::json& j, BattleRulesDefinition& value);
    friend Platform::Json::json ToJson(const BattleRulesDefinition& value);

private:
    int32_t boardColumns = 5;
    int32_t boardRows = 3;
    int32_t initialGold = 160;
    int32_t freeSummons = 3;
    int32_t initialSummonCost = 10;
    int32_t summonCostGrowth = 2;
    int32_t maxStarRank = 7;
    int32_t baseUpgradeCost = 90;
    int32_t upgradeCostGrowth = 75;
    float baseCritRate = 0.04f;
    float baseCritDamage = 1.5f;
    Battle::DamageConfig damageConfig{100.0f, -1.0f, 0.9f, 1.0f};
    float minimumEnemyPathSpacing = 0.025f;
    std::vector<EnemyWaveSpawnProfile> enemySpawnProfiles;
    std::vector<EnemyWaveSpawnProfile> versusSpawnProfiles;
};

} // namespace Pelloran::Core::Battle
