/*
 * Defines the numbers of one solo run and the questions that can be asked of them. A
 * SoloModeRunSettings is filled in freely, and SoloModeRunRules copies it into private members,
 * clamping as it goes. The static factories prepare the settings for the known kinds of run and
 * end in the same constructor. After that the core lives are the one value with a setter, and the
 * per-wave methods compute from what is stored.
 */
#pragma once

#include <cstdint>
#include <string>

namespace Pelloran::Core::Battle {

enum class BattleModeId : int32_t { Challenge = 0, Endless = 1 };

// A periodic trial keeps BattleModeId::Challenge, so the mode alone does not tell it from a
// challenge floor.
enum class SoloRunKind : int32_t { StandardTrial = 0, PeriodicTrial = 1, Endless = 2 };

// Declared rather than included: the header of these classes includes this one, and pointers need
// no more than a declaration.
class ChallengeFloorProgression;
class PeriodicTrialStageProgression;
class EndlessModeProgression;

// The numbers of one solo run as they are asked for; SoloModeRunRules clamps them. The defaults are
// those of a challenge floor.
struct SoloModeRunSettings {
    // Keep the order of the fields: the long constructor of SoloModeRunRules fills them by
    // position, and two swapped floats would still compile.
    BattleModeId Mode = BattleModeId::Challenge;
    SoloRunKind RunKind = SoloRunKind::StandardTrial;
    // Also holds the stage of a periodic trial or the route of an expedition. Clamped to 1 to 100,
    // so 120 becomes 100.
    int32_t ChallengeFloor = 1;
    // 0 has no last wave.
    int32_t WaveLimit = 0;
    float WaveDurationSeconds = 90.0f;
    float FloorHealthMultiplier = 1.0f;
    float PerWaveHealthMultiplier = 1.0f;
    // This and the next two values shape health in endless mode only.
    int32_t CheckpointInterval = 10;
    float CheckpointHealthMultiplier = 1.0f;
    float IntraBlockHealthGrowth = 0.0f;
    int32_t MaximumActiveEnemies = 30;
    bool LoopsPath = false;
    bool PopulationLimitEnabled = false;
    // Wave w spawns at base minus decay times w, held at or above the minimum.
    float SpawnIntervalBase = 1.22f;
    float SpawnIntervalDecay = 0.035f;
    float MinimumSpawnInterval = 0.42f;
    float NormalEnemyBaseHp = 0.0f;
    std::string PeriodId{};
};

// The numbers of one solo run; clamped once, on construction.
class SoloModeRunRules {
public:
    explicit SoloModeRunRules(const SoloModeRunSettings& settings);
    // The same, number by number in the order of the settings' fields.
    SoloModeRunRules(BattleModeId mode, SoloRunKind runKind, int32_t challengeFloor, int32_t waveLimit,
                     float waveDurationSeconds, float floorHealthMultiplier, float perWaveHealthMultiplier,
                     int32_t checkpointInterval, float checkpointHealthMultiplier, float intraBlockHealthGrowth,
                     int32_t maximumActiveEnemies, bool loopsPath, bool populationLimitEnabled, float spawnIntervalBase,
                     float spawnIntervalDecay, float minimumSpawnInterval, float normalEnemyBaseHp,
                     const std::string& periodId)
        : SoloModeRunRules(SoloModeRunSettings{mode, runKind, challengeFloor, waveLimit, waveDurationSeconds,
                                               floorHealthMultiplier, perWaveHealthMultiplier, checkpointInterval,
                                               checkpointHealthMultiplier, intraBlockHealthGrowth, maximumActiveEnemies,
                                               loopsPath, populationLimitEnabled, spawnIntervalBase, spawnIntervalDecay,
                                               minimumSpawnInterval, normalEnemyBaseHp, periodId}) {}

    static SoloModeRunRules Expedition(int32_t route, int32_t waves, float duration, float cadence, float health,
                                       float growth, bool lastStand);
    // A null entry takes the first built-in floor / stage / endless settings.
    static SoloModeRunRules Challenge(const ChallengeFloorProgression* floor);
    // Throws ArgumentError when the period id is blank.
    static SoloModeRunRules PeriodicTrial(const PeriodicTrialStageProgression* stage, const std::string& periodId);
    static SoloModeRunRules Endless(const EndlessModeProgression* endless);
    static SoloModeRunRules LegacyEndlessCompatibility();

    float ResolveHealthMultiplier(int32_t wave) const;
    float ResolveSpawnInterval(int32_t wave) const;

    BattleModeId Mode() const { return mode_; }
    SoloRunKind RunKind() const { return runKind_; }
    int32_t ChallengeFloor() const { return challengeFloor_; }
    int32_t WaveLimit() const { return waveLimit_; }
    float WaveDurationSeconds() const { return waveDurationSeconds_; }
    float FloorHealthMultiplier() const { return floorHealthMultiplier_; }
    float PerWaveHealthMultiplier() const { return perWaveHealthMultiplier_; }
    int32_t CheckpointInterval() const { return checkpointInterval_; }
    float CheckpointHealthMultiplier() const { return checkpointHealthMultiplier_; }
    float IntraBlockHealthGrowth() const { return intraBlockHealthGrowth_; }
    int32_t MaximumActiveEnemies() const { return maximumActiveEnemies_; }
    bool LoopsPath() const { return loopsPath_; }
    bool PopulationLimitEnabled() const { return populationLimitEnabled_; }
    float SpawnIntervalBase() const { return spawnIntervalBase_; }
    float SpawnIntervalDecay() const { return spawnIntervalDecay_; }
    float MinimumSpawnInterval() const { return minimumSpawnInterval_; }
    float NormalEnemyBaseHp() const { return normalEnemyBaseHp_; }
    const std::string& PeriodId() const { return periodId_; }
    int32_t InitialCoreLives() const { return initialCoreLives_; }
    // Stored as given, without the clamping the constructor applies to its numbers.
    void SetInitialCoreLives(int32_t value) { initialCoreLives_ = value; }

    bool HasFiniteWaveLimit() const { return waveLimit_ > 0; }
    // True on floors 5, 15 and so on up to 95. The kind is tested too, or stage 5 of a periodic
    // trial would qualify; an expedition counts as a standard trial, so its route number can.
    bool HasShieldElite() const { return runKind_ == SoloRunKind::StandardTrial && challengeFloor_ % 10 == 5; }

private:
    BattleModeId mode_;
    SoloRunKind runKind_;
    int32_t challengeFloor_;
    int32_t waveLimit_;
    float waveDurationSeconds_;
    float floorHealthMultiplier_;
    float perWaveHealthMultiplier_;
    int32_t checkpointInterval_;
    float checkpointHealthMultiplier_;
    float intraBlockHealthGrowth_;
    int32_t maximumActiveEnemies_;
    bool loopsPath_;
    bool populationLimitEnabled_;
    // Must stay above minimumSpawnInterval_, whose initialiser reads it: members are initialised
    // in the order declared here.
    float spawnIntervalBase_;
    float spawnIntervalDecay_;
    float minimumSpawnInterval_;
    float normalEnemyBaseHp_;
    std::string periodId_;
    // The factories all end with 5 here, except for a last-stand expedition, which gets 2.
    int32_t initialCoreLives_ = 5;
};

} // namespace Pelloran::Core::Battle
