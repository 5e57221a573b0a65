/*
 * Builds the rules of a solo run and answers, for a given wave, how strong enemies are and how
 * fast they spawn. Each factory fills a SoloModeRunSettings from its progression entry or
 * arguments and passes it to the one constructor, where out-of-range numbers are clamped. The two
 * Resolve methods read those clamped members, so the wave is the one value they still have to
 * raise to 1. Null progression entries are replaced by built-in ones before anything is read.
 */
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
    // Copied out of a temporary list, once, on the first call; the static keeps the returned
    // reference valid for later callers.
    static const ChallengeFloorProgression first = SoloModeProgressionDefinition::CreateDefaultChallengeFloors()[0];
    return first;
}

const PeriodicTrialStageProgression& FirstBuiltInStage() {
    static const PeriodicTrialStageProgression first =
        SoloModeProgressionDefinition::CreateDefaultPeriodicTrialStages()[0];
    return first;
}

// The spawn pace every endless run shares, quicker than a challenge floor's.
SoloModeRunSettings EndlessSettings() {
    SoloModeRunSettings settings;
    settings.Mode = BattleModeId::Endless;
    settings.RunKind = SoloRunKind::Endless;
    settings.SpawnIntervalBase = 1.15f;
    settings.SpawnIntervalDecay = 0.025f;
    settings.MinimumSpawnInterval = 0.35f;
    return settings;
}

} // namespace

// The order of the members matters: spawnIntervalBase_ is clamped first and then caps the minimum
// interval. A base of 0.3 with a minimum of 0.42 gives a minimum of 0.3, so later waves can't
// spawn more slowly than the base. A checkpoint interval of at least 1 also keeps the health
// formula from dividing by zero.
SoloModeRunRules::SoloModeRunRules(const SoloModeRunSettings& settings)
    : mode_(settings.Mode), runKind_(settings.RunKind), challengeFloor_(ClampI(settings.ChallengeFloor, 1, 100)),
      waveLimit_(AtLeast(settings.WaveLimit, 0)), waveDurationSeconds_(AtLeast(settings.WaveDurationSeconds, 1.0f)),
      floorHealthMultiplier_(AtLeast(settings.FloorHealthMultiplier, 0.01f)),
      perWaveHealthMultiplier_(AtLeast(settings.PerWaveHealthMultiplier, 1.0f)),
      checkpointInterval_(AtLeast(settings.CheckpointInterval, 1)),
      checkpointHealthMultiplier_(AtLeast(settings.CheckpointHealthMultiplier, 1.0f)),
      intraBlockHealthGrowth_(AtLeast(settings.IntraBlockHealthGrowth, 0.0f)),
      maximumActiveEnemies_(AtLeast(settings.MaximumActiveEnemies, 1)), loopsPath_(settings.LoopsPath),
      populationLimitEnabled_(settings.PopulationLimitEnabled),
      spawnIntervalBase_(AtLeast(settings.SpawnIntervalBase, 0.01f)),
      spawnIntervalDecay_(AtLeast(settings.SpawnIntervalDecay, 0.0f)),
      minimumSpawnInterval_(
          !(settings.MinimumSpawnInterval >= 0.01f) ? 0.01f : MinF(settings.MinimumSpawnInterval, spawnIntervalBase_)),
      normalEnemyBaseHp_(AtLeast(settings.NormalEnemyBaseHp, 0.0f)),
      periodId_(Platform::Text::Trim(settings.PeriodId)) {}

SoloModeRunRules SoloModeRunRules::Expedition(int32_t route, int32_t waves, float duration, float cadence, float health,
                                              float growth, bool lastStand) {
    SoloModeRunSettings settings;
    settings.ChallengeFloor = route;
    settings.WaveLimit = waves;
    settings.WaveDurationSeconds = duration;
    settings.FloorHealthMultiplier = health;
    settings.PerWaveHealthMultiplier = growth;
    // A cadence below the default minimum of 0.42 pulls that minimum down with it.
    settings.SpawnIntervalBase = cadence;
    SoloModeRunRules rules(settings);
    // Set afterwards because the settings carry no lives.
    rules.SetInitialCoreLives(lastStand ? 2 : 5);
    return rules;
}

SoloModeRunRules SoloModeRunRules::Challenge(const ChallengeFloorProgression* floor) {
    const ChallengeFloorProgression& f = floor ? *floor : FirstBuiltInFloor();
    // Integer division puts floors 1 to 10 in chapter 0 and 91 to 100 in chapter 9. Each chapter
    // takes 0.03 off the base interval: floor 25 gives 1.22 - 0.06 = 1.16.
    const float chapter = static_cast<float>((f.Floor() - 1) / 10);
    const float step = 0.03f * chapter;
    SoloModeRunSettings settings;
    settings.ChallengeFloor = f.Floor();
    settings.WaveLimit = f.WaveLimit();
    settings.FloorHealthMultiplier = f.FloorHealthMultiplier();
    settings.PerWaveHealthMultiplier = f.PerWaveHealthMultiplier();
    settings.SpawnIntervalBase = 1.22f - step;
    return SoloModeRunRules(settings);
}

SoloModeRunRules SoloModeRunRules::PeriodicTrial(const PeriodicTrialStageProgression* stage,
                                                 const std::string& periodId) {
    const PeriodicTrialStageProgression& s = stage ? *stage : FirstBuiltInStage();
    // Checked even when the stage is null, since the fallback covers the stage but not the id.
    if (Platform::Text::IsNullOrWhiteSpace(periodId)) {
        throw Platform::ArgumentError("A periodic trial run requires a period id.", "periodId");
    }
    SoloModeRunSettings settings;
    settings.RunKind = SoloRunKind::PeriodicTrial;
    // The stage number travels in the floor field; RunKind tells the two apart.
    settings.ChallengeFloor = s.Stage();
    settings.WaveLimit = s.WaveLimit();
    settings.FloorHealthMultiplier = s.StageHealthMultiplier();
    settings.PerWaveHealthMultiplier = s.PerWaveHealthMultiplier();
    settings.NormalEnemyBaseHp = s.NormalEnemyBaseHp();
    settings.PeriodId = periodId;
    return SoloModeRunRules(settings);
}

SoloModeRunRules SoloModeRunRules::Endless(const EndlessModeProgression* endless) {
    const EndlessModeProgression e = endless ? *endless : SoloModeProgressionDefinition::CreateDefaultEndless();
    SoloModeRunSettings settings = EndlessSettings();
    settings.WaveDurationSeconds = e.WaveDurationSeconds();
    settings.CheckpointInterval = e.CheckpointInterval();
    settings.CheckpointHealthMultiplier = e.CheckpointHealthMultiplier();
    settings.IntraBlockHealthGrowth = e.IntraBlockHealthGrowth();
    settings.MaximumActiveEnemies = e.MaximumActiveEnemies();
    settings.LoopsPath = true;
    settings.PopulationLimitEnabled = true;
    return SoloModeRunRules(settings);
}

SoloModeRunRules SoloModeRunRules::LegacyEndlessCompatibility() {
    SoloModeRunSettings settings = EndlessSettings();
    settings.PerWaveHealthMultiplier = 1.16f;
    return SoloModeRunRules(settings);
}

float SoloModeRunRules::ResolveHealthMultiplier(int32_t wave) const {
    const int32_t w = wave > 1 ? wave : 1;
    if (mode_ == BattleModeId::Endless) {
        const int32_t n = checkpointInterval_;
        const int32_t b = w / n;
        // The first block starts at wave 1 and later ones on a multiple of the interval, so the
        // first counts its steps from w - 1 and the rest from w % n. With 10, 1.65 and 0.065, wave
        // 1 gives 1.0, wave 9 gives 1.52, wave 10 gives 1.65 and wave 19 gives 1.65 * 1.585, about
        // 2.615.
        const int32_t k = b == 0 ? w - 1 : w % n;
        const float growth = 1.0f + intraBlockHealthGrowth_ * static_cast<float>(k);
        return Platform::Numbers::Pow(checkpointHealthMultiplier_, b) * growth;
    }
    return floorHealthMultiplier_ * Platform::Numbers::Pow(perWaveHealthMultiplier_, w - 1);
}

float SoloModeRunRules::ResolveSpawnInterval(int32_t wave) const {
    const float w = static_cast<float>(wave > 1 ? wave : 1);
    // The first wave already takes one step of decay: 1.22 - 0.035 = 1.185 on challenge floor 1.
    // That run reaches its minimum of 0.42 at wave 23, where the subtraction alone would give
    // 0.415.
    const float decayed = spawnIntervalBase_ - spawnIntervalDecay_ * w;
    return MaxF(minimumSpawnInterval_, decayed);
}

} // namespace Pelloran::Core::Battle
