/*
 * Holds the tuning values from which solo runs are built: wave counts, health multipliers and
 * enemy caps for challenge floors, periodic trial stages and endless play. Three small value
 * classes each carry one entry, and the definition gathers them with their JSON conversion and
 * loading. The Resolve methods yield a SoloModeRunRules, which clamps the numbers and works out
 * health and spawn pace per wave.
 */
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/battle/solo_mode_run_rules.h"
#include "platform/base/json_fwd.h"

namespace Pelloran::Platform {
class AssetDatabase;
}

namespace Pelloran::Core::Battle {

// One challenge floor. SoloModeRunRules::Challenge derives the spawn pace from the floor number,
// so no pace is stored here.
class ChallengeFloorProgression {
public:
    ChallengeFloorProgression() = default;
    ChallengeFloorProgression(int32_t challengeFloor, int32_t waves, float floorHealth, float perWaveHealth);

    int32_t Floor() const;
    int32_t WaveLimit() const;
    float FloorHealthMultiplier() const;
    float PerWaveHealthMultiplier() const;

    friend void FromJson(const Platform::Json::json& j, ChallengeFloorProgression& value);
    friend Platform::Json::json ToJson(const ChallengeFloorProgression& value);

private:
    int32_t floor = 1;
    int32_t waveLimit = 1;
    float floorHealthMultiplier = 1.0f;
    // Compounds from the second wave: with 1.08, wave 1 stays at 1.0, wave 2 has 1.08 and wave 3
    // has 1.1664.
    float perWaveHealthMultiplier = 1.08f;
};

class EndlessModeProgression {
public:
    EndlessModeProgression() = default;
    EndlessModeProgression(float waveSeconds, int32_t checkpointWaves, float checkpointMultiplier,
                           float intraBlockGrowth, int32_t activeEnemyLimit);

    float WaveDurationSeconds() const;
    int32_t CheckpointInterval() const;
    float CheckpointHealthMultiplier() const;
    float IntraBlockHealthGrowth() const;
    int32_t MaximumActiveEnemies() const;

    friend void FromJson(const Platform::Json::json& j, EndlessModeProgression& value);
    friend Platform::Json::json ToJson(const EndlessModeProgression& value);

private:
    float waveDurationSeconds = 20.0f;
    int32_t checkpointInterval = 10;
    // Multiplied in once for each full interval reached: 1.65 at wave 10, 2.7225 at wave 20.
    float checkpointHealthMultiplier = 1.65f;
    // Added per wave inside a block. With the defaults nine steps come to 0.585, less than the
    // 0.65 a checkpoint adds, so health does not dip when wave 19 gives way to wave 20.
    float intraBlockHealthGrowth = 0.065f;
    int32_t maximumActiveEnemies = 50;
};

class PeriodicTrialStageProgression {
public:
    PeriodicTrialStageProgression() = default;
    PeriodicTrialStageProgression(int32_t stageNumber, int32_t waves, float baseNormalEnemyHp, float stageHealth,
                                  float perWaveHealth);

    int32_t Stage() const;
    int32_t WaveLimit() const;
    float NormalEnemyBaseHp() const;
    float StageHealthMultiplier() const;
    float PerWaveHealthMultiplier() const;

    friend void FromJson(const Platform::Json::json& j, PeriodicTrialStageProgression& value);
    friend Platform::Json::json ToJson(const PeriodicTrialStageProgression& value);

private:
    int32_t stage = 1;
    int32_t waveLimit = 3;
    // Only a periodic trial hands a base HP to the run rules; the other factories there leave it
    // at 0.
    float normalEnemyBaseHp = 200000.0f;
    float stageHealthMultiplier = 1.0f;
    float perWaveHealthMultiplier = 1.08f;
};

// 100 challenge floors, 6 periodic trial stages and the endless settings, with built-in defaults.
class SoloModeProgressionDefinition {
public:
    static constexpr std::string_view AssetType = "SoloModeProgressionDefinition";
    static constexpr std::string_view DefaultResourcePath = "Definitions/SoloModeProgression_Default";
    static constexpr std::string_view RuntimeFallbackName = "SoloModeProgression_RuntimeFallback";
    // SoloModeRunRules writes the 10 and the 100 out as plain numbers when it groups floors and
    // clamps them, so a change here needs the same change there.
    static constexpr int32_t FloorsPerChapter = 10;
    static constexpr int32_t StandardFloorCount = 100;

    static std::shared_ptr<SoloModeProgressionDefinition> FromAsset(const Platform::Json::json& j,
                                                                    Platform::AssetDatabase& db, std::string_view path);
    // The authored asset, or, when it is missing, a run-time instance with the built-in defaults.
    static std::shared_ptr<SoloModeProgressionDefinition> LoadOrFallback(Platform::AssetDatabase& db,
                                                                         std::string_view path = DefaultResourcePath);

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    const std::vector<ChallengeFloorProgression>& ChallengeFloors() const { return challengeFloors; }
    const std::vector<PeriodicTrialStageProgression>& PeriodicTrialStages() const { return periodicTrialStages; }
    // The stored settings, or the built-in endless defaults when the asset has none.
    EndlessModeProgression Endless() const;

    // The rules come back by value with their own copies, so a later change to the definition
    // leaves a run already built as it was.
    SoloModeRunRules ResolveChallenge(int32_t floor) const;
    SoloModeRunRules ResolvePeriodicTrial(int32_t stage, const std::string& periodId) const;
    SoloModeRunRules ResolveEndless() const;

    void Configure(const std::vector<ChallengeFloorProgression>& floors,
                   const EndlessModeProgression* endlessProgression);
    void ResetToDefaults();

    static float StandardFloorHealthMultiplier(int32_t floor);
    // The run rules take the first element as the fallback for a null floor, so the list must not
    // be empty; the same holds for the trial stages.
    static std::vector<ChallengeFloorProgression> CreateDefaultChallengeFloors();
    static std::vector<PeriodicTrialStageProgression> CreateDefaultPeriodicTrialStages();
    static EndlessModeProgression CreateDefaultEndless();

    friend void FromJson(const Platform::Json::json& j, SoloModeProgressionDefinition& value);
    friend Platform::Json::json ToJson(const SoloModeProgressionDefinition& value);

private:
    std::string name;
    std::vector<ChallengeFloorProgression> challengeFloors;
    std::vector<PeriodicTrialStageProgression> periodicTrialStages;
    // Filled from the start, while the two lists above begin empty.
    std::optional<EndlessModeProgression> endless = EndlessModeProgression();
};

} // namespace Pelloran::Core::Battle
