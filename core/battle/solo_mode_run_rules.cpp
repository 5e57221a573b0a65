#include "core/battle/solo_mode_run_rules.h"

#include "core/battle/battle_math.h"
#include "core/battle/solo_mode_progression_definition.h"
#include "platform/base/errors.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Battle {

namespace {

// A NaN falls to the floor as well.
float AtLeast(float v, float lo) { return v > lo ? v : lo; }
int32_t AtLeast(int32_t v, int32_t lo) { return v > lo ? v : lo; }

const ChallengeFloorProgression& FirstBuiltInFloor() {
    static const ChallengeFloorProgression first = SoloModeProgressionDefinition::CreateDefaultChallengeFloors()[0];
    return first;
}

const PeriodicTrialStageProgression& FirstBuiltInStage() {
    static const PeriodicTrialStageProgression first =
        SoloModeProgressionDefinition::CreateDefaultPeriodicTrialStages()[0];
    return first;
}

} // namespace

SoloModeRunRules::SoloModeRunRules(BattleModeId mode, SoloRunKind runKind, int32_t challengeFloor, int32_t waveLimit,
                                   float waveDurationSeconds, float floorHealthMultiplier,
                                   float perWaveHealthMultiplier, int32_t checkpointInterval,
                                   float checkpointHealthMultiplier, float intraBlockHealthGrowth,
                                   int32_t maximumActiveEnemies, bool loopsPath, bool populationLimitEnabled,
                                   float spawnIntervalBase, float spawnIntervalDecay, float minimumSpawnInterval,
                                   float normalEnemyBaseHp, const std::string& periodId)
    : mode_(mode), runKind_(runKind), challengeFloor_(ClampI(challengeFloor, 1, 100)),
      waveLimit_(AtLeast(waveLimit, 0)), waveDurationSeconds_(AtLeast(waveDurationSeconds, 1.0f)),
      floorHealthMultiplier_(AtLeast(floorHealthMultiplier, 0.01f)),
      perWaveHealthMultiplier_(AtLeast(perWaveHealthMultiplier, 1.0f)),
      checkpointInterval_(AtLeast(checkpointInterval, 1)),
      checkpointHealthMultiplier_(AtLeast(checkpointHealthMultiplier, 1.0f)),
      intraBlockHealthGrowth_(AtLeast(intraBlockHealthGrowth, 0.0f)),
      maximumActiveEnemies_(AtLeast(maximumActiveEnemies, 1)), loopsPath_(loopsPath),
      populationLimitEnabled_(populationLimitEnabled), spawnIntervalBase_(AtLeast(spawnIntervalBase, 0.01f)),
      spawnIntervalDecay_(AtLeast(spawnIntervalDecay, 0.0f)),
      minimumSpawnInterval_(!(minimumSpawnInterval >= 0.01f) ? 0.01f : MinF(minimumSpawnInterval, spawnIntervalBase_)),
      normalEnemyBaseHp_(AtLeast(normalEnemyBaseHp, 0.0f)), periodId_(Platform::Text::Trim(periodId)) {}

SoloModeRunRules SoloModeRunRules::Expedition(int32_t route, int32_t waves, float duration, float cadence, float health,
                                              float growth, bool lastStand) {
    SoloModeRunRules rules(BattleModeId::Challenge, SoloRunKind::StandardTrial, route, waves, duration, health, growth,
                           10, 1.0f, 0.0f, 30, false, false, cadence, 0.035f, 0.42f, 0.0f, {});
    rules.SetInitialCoreLives(lastStand ? 2 : 5);
    return rules;
}

SoloModeRunRules SoloModeRunRules::Challenge(const ChallengeFloorProgression* floor) {
    const ChallengeFloorProgression& f = floor ? *floor : FirstBuiltInFloor();
    const float chapter = static_cast<float>((f.Floor() - 1) / 10);
    const float step = 0.03f * chapter;
    const float spawnBase = 1.22f - step;
    return SoloModeRunRules(BattleModeId::Challenge, SoloRunKind::StandardTrial, f.Floor(), f.WaveLimit(), 90.0f,
                            f.FloorHealthMultiplier(), f.PerWaveHealthMultiplier(), 10, 1.0f, 0.0f, 30, false, false,
                            spawnBase, 0.035f, 0.42f, 0.0f, {});
}

SoloModeRunRules SoloModeRunRules::PeriodicTrial(const PeriodicTrialStageProgression* stage,
                                                 const std::string& periodId) {
    const PeriodicTrialStageProgression& s = stage ? *stage : FirstBuiltInStage();
    if (Platform::Text::IsNullOrWhiteSpace(periodId)) {
        throw Platform::ArgumentError("A periodic trial run requires a period id.", "periodId");
    }
    return SoloModeRunRules(BattleModeId::Challenge, SoloRunKind::PeriodicTrial, s.Stage(), s.WaveLimit(), 90.0f,
                            s.StageHealthMultiplier(), s.PerWaveHealthMultiplier(), 10, 1.0f, 0.0f, 30, false, false,
                            1.22f, 0.035f, 0.42f, s.NormalEnemyBaseHp(), periodId);
}

SoloModeRunRules SoloModeRunRules::Endless(const EndlessModeProgression* endless) {
    const EndlessModeProgression e = endless ? *endless : SoloModeProgressionDefinition::CreateDefaultEndless();
    return SoloModeRunRules(BattleModeId::Endless, SoloRunKind::Endless, 1, 0, e.WaveDurationSeconds(), 1.0f, 1.0f,
                            e.CheckpointInterval(), e.CheckpointHealthMultiplier(), e.IntraBlockHealthGrowth(),
                            e.MaximumActiveEnemies(), true, true, 1.15f, 0.025f, 0.35f, 0.0f, {});
}

SoloModeRunRules SoloModeRunRules::LegacyEndlessCompatibility() {
    return SoloModeRunRules(BattleModeId::Endless, SoloRunKind::Endless, 1, 0, 90.0f, 1.0f, 1.16f, 10, 1.0f, 0.0f, 30,
                            false, false, 1.15f, 0.025f, 0.35f, 0.0f, {});
}

float SoloModeRunRules::ResolveHealthMultiplier(int32_t wave) const {
    const int32_t w = wave > 1 ? wave : 1;
    if (mode_ == BattleModeId::Endless) {
        const int32_t n = checkpointInterval_;
        const int32_t b = w / n;
        const int32_t k = b == 0 ? w - 1 : w % n;
        const float growth = 1.0f + intraBlockHealthGrowth_ * static_cast<float>(k);
        return Platform::Numbers::Pow(checkpointHealthMultiplier_, b) * growth;
    }
    return floorHealthMultiplier_ * Platform::Numbers::Pow(perWaveHealthMultiplier_, w - 1);
}

float SoloModeRunRules::ResolveSpawnInterval(int32_t wave) const {
    const float w = static_cast<float>(wave > 1 ? wave : 1);
    const float decayed = spawnIntervalBase_ - spawnIntervalDecay_ * w;
    return MaxF(minimumSpawnInterval_, decayed);
}

} // namespace Pelloran::Core::Battle
