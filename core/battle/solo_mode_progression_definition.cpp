/*
 * Holds the tuning of the solo modes and turns a requested floor, stage or endless run into
 * SoloModeRunRules. Values come from a JSON asset, from Configure or from the built-in defaults. A
 * resolve call clamps the request, looks for a configured entry and falls back to the built-in
 * one, so a partly filled asset still resolves. Limits are applied both when an entry is
 * constructed and when it is read.
 */
#include "core/battle/solo_mode_progression_definition.h"

#include <algorithm>
#include <map>

#include "core/battle/battle_math.h"
#include "platform/assets/asset_database.h"
#include "platform/base/numbers.h"

namespace Pelloran::Core::Battle {

using Platform::Json::json;
using Platform::Json::Read;
using Platform::Json::Write;

namespace {

// A NaN fails v > lo and so becomes the lower bound, which std::max(v, lo) would not ensure.
float AtLeast(float v, float lo) { return v > lo ? v : lo; }
int32_t AtLeast(int32_t v, int32_t lo) { return v > lo ? v : lo; }

// A shared copy of the defaults, kept apart from any definition's own list, so Configure cannot
// alter what the fallback returns. Floor n sits at index n - 1. Being static, it also outlives the
// resolve calls that pass pointers into it.
const std::vector<ChallengeFloorProgression>& BuiltInFloors() {
    static const auto floors = SoloModeProgressionDefinition::CreateDefaultChallengeFloors();
    return floors;
}

const std::vector<PeriodicTrialStageProgression>& BuiltInStages() {
    static const auto stages = SoloModeProgressionDefinition::CreateDefaultPeriodicTrialStages();
    return stages;
}

} // namespace

// Out-of-range input is pulled to the nearest limit, not rejected: floor 0 becomes 1, floor 130
// becomes 100, and a per-wave multiplier of 0.9 becomes 1, so health cannot shrink from wave to
// wave.
ChallengeFloorProgression::ChallengeFloorProgression(int32_t challengeFloor, int32_t waves, float floorHealth,
                                                     float perWaveHealth)
    : floor(ClampI(challengeFloor, 1, 100)), waveLimit(AtLeast(waves, 1)),
      floorHealthMultiplier(AtLeast(floorHealth, 0.01f)), perWaveHealthMultiplier(AtLeast(perWaveHealth, 1.0f)) {}

// The getters repeat the constructor's limits because the fields can also be filled from JSON,
// past that constructor. Read through them, not the raw fields.
int32_t ChallengeFloorProgression::Floor() const { return ClampI(floor, 1, 100); }
int32_t ChallengeFloorProgression::WaveLimit() const { return AtLeast(waveLimit, 1); }
float ChallengeFloorProgression::FloorHealthMultiplier() const { return AtLeast(floorHealthMultiplier, 0.01f); }
float ChallengeFloorProgression::PerWaveHealthMultiplier() const { return AtLeast(perWaveHealthMultiplier, 1.0f); }

PELLORAN_JSON_RECORD(ChallengeFloorProgression, floor, waveLimit, floorHealthMultiplier, perWaveHealthMultiplier)

EndlessModeProgression::EndlessModeProgression(float waveSeconds, int32_t checkpointWaves, float checkpointMultiplier,
                                               float intraBlockGrowth, int32_t activeEnemyLimit)
    : waveDurationSeconds(AtLeast(waveSeconds, 1.0f)), checkpointInterval(AtLeast(checkpointWaves, 1)),
      checkpointHealthMultiplier(AtLeast(checkpointMultiplier, 1.0f)),
      intraBlockHealthGrowth(AtLeast(intraBlockGrowth, 0.0f)), maximumActiveEnemies(AtLeast(activeEnemyLimit, 1)) {}

// As with the floors, the limits are applied again on reading, so a stored interval of 0 is seen
// as 1.
float EndlessModeProgression::WaveDurationSeconds() const { return AtLeast(waveDurationSeconds, 1.0f); }
int32_t EndlessModeProgression::CheckpointInterval() const { return AtLeast(checkpointInterval, 1); }
float EndlessModeProgression::CheckpointHealthMultiplier() const { return AtLeast(checkpointHealthMultiplier, 1.0f); }
float EndlessModeProgression::IntraBlockHealthGrowth() const { return AtLeast(intraBlockHealthGrowth, 0.0f); }
int32_t EndlessModeProgression::MaximumActiveEnemies() const { return AtLeast(maximumActiveEnemies, 1); }

PELLORAN_JSON_RECORD(EndlessModeProgression, waveDurationSeconds, checkpointInterval, checkpointHealthMultiplier,
                     intraBlockHealthGrowth, maximumActiveEnemies)

PeriodicTrialStageProgression::PeriodicTrialStageProgression(int32_t stageNumber, int32_t waves,
                                                             float baseNormalEnemyHp, float stageHealth,
                                                             float perWaveHealth)
    : stage(ClampI(stageNumber, 1, 6)), waveLimit(AtLeast(waves, 1)),
      normalEnemyBaseHp(AtLeast(baseNormalEnemyHp, 1.0f)), stageHealthMultiplier(AtLeast(stageHealth, 0.01f)),
      perWaveHealthMultiplier(AtLeast(perWaveHealth, 1.0f)) {}

// Stages run from 1 to 6, and a stored stage outside that range is matched as the nearest end.
int32_t PeriodicTrialStageProgression::Stage() const { return ClampI(stage, 1, 6); }
int32_t PeriodicTrialStageProgression::WaveLimit() const { return AtLeast(waveLimit, 1); }
float PeriodicTrialStageProgression::NormalEnemyBaseHp() const { return AtLeast(normalEnemyBaseHp, 1.0f); }
float PeriodicTrialStageProgression::StageHealthMultiplier() const { return AtLeast(stageHealthMultiplier, 0.01f); }
float PeriodicTrialStageProgression::PerWaveHealthMultiplier() const { return AtLeast(perWaveHealthMultiplier, 1.0f); }

PELLORAN_JSON_RECORD(PeriodicTrialStageProgression, stage, waveLimit, normalEnemyBaseHp, stageHealthMultiplier,
                     perWaveHealthMultiplier)

void FromJson(const json& j, SoloModeProgressionDefinition& value) {
    Read(j, "challengeFloors", value.challengeFloors);
    Read(j, "periodicTrialStages", value.periodicTrialStages);
    // An asset without endless settings reads the built-in ones (see Endless()).
    value.endless.reset();
    Read(j, "endless", value.endless);
}

json ToJson(const SoloModeProgressionDefinition& value) {
    json j = json::object();
    Write(j, "challengeFloors", value.challengeFloors);
    Write(j, "periodicTrialStages", value.periodicTrialStages);
    // Writes the effective settings, so a definition without its own endless block is saved with
    // the built-in values spelled out.
    Write(j, "endless", value.Endless());
    return j;
}

std::shared_ptr<SoloModeProgressionDefinition>
SoloModeProgressionDefinition::FromAsset(const json& j, Platform::AssetDatabase&, std::string_view path) {
    auto definition = std::make_shared<SoloModeProgressionDefinition>();
    FromJson(j, *definition);
    // The name is the last part of the path, extension included: "config/solo.json" gives
    // "solo.json". A path without a slash is used whole.
    const size_t slash = path.rfind('/');
    definition->name = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
    return definition;
}

std::shared_ptr<SoloModeProgressionDefinition>
SoloModeProgressionDefinition::LoadOrFallback(Platform::AssetDatabase& db, std::string_view path) {
    // Does not return null: when nothing loads, the caller gets a fresh definition with full
    // defaults, recognisable by RuntimeFallbackName.
    if (auto loaded = db.Load<SoloModeProgressionDefinition>(path)) return loaded;
    auto fallback = std::make_shared<SoloModeProgressionDefinition>();
    fallback->SetName(std::string(RuntimeFallbackName));
    fallback->ResetToDefaults();
    return fallback;
}

EndlessModeProgression SoloModeProgressionDefinition::Endless() const {
    // Returned by value, so callers hold a copy that later changes to the definition do not reach.
    return endless ? *endless : CreateDefaultEndless();
}

SoloModeRunRules SoloModeProgressionDefinition::ResolveChallenge(int32_t floor) const {
    // Requests outside the standard floors resolve to the nearest one, so floor 0 gives floor 1.
    const int32_t f = ClampI(floor, 1, StandardFloorCount);
    for (const ChallengeFloorProgression& entry : challengeFloors) {
        // The first match wins, compared through the clamped Floor(): an entry stored with floor 0
        // answers for floor 1. Duplicates read from JSON are not merged, unlike those given to
        // Configure.
        if (entry.Floor() == f) return SoloModeRunRules::Challenge(&entry);
    }
    // The clamp above keeps f - 1 inside the built-in list, which must stay complete and in floor
    // order.
    return SoloModeRunRules::Challenge(&BuiltInFloors()[static_cast<size_t>(f - 1)]);
}

SoloModeRunRules SoloModeProgressionDefinition::ResolvePeriodicTrial(int32_t stage, const std::string& periodId) const {
    // Works like ResolveChallenge, with periodId passed along unchanged whether the entry is
    // configured or built in.
    const int32_t s = ClampI(stage, 1, 6);
    for (const PeriodicTrialStageProgression& entry : periodicTrialStages) {
        if (entry.Stage() == s) return SoloModeRunRules::PeriodicTrial(&entry, periodId);
    }
    return SoloModeRunRules::PeriodicTrial(&BuiltInStages()[static_cast<size_t>(s - 1)], periodId);
}

SoloModeRunRules SoloModeProgressionDefinition::ResolveEndless() const {
    // Endless() returns a temporary, so it needs a named local before its address can be passed
    // on.
    const EndlessModeProgression e = Endless();
    return SoloModeRunRules::Endless(&e);
}

// Replaces the challenge floors and the endless settings but leaves the periodic trial stages
// alone. A null endlessProgression brings back the default endless settings; it does not keep the
// current ones.
void SoloModeProgressionDefinition::Configure(const std::vector<ChallengeFloorProgression>& floors,
                                              const EndlessModeProgression* endlessProgression) {
    // Later entries for the same floor win; the result is ordered by floor.
    std::map<int32_t, ChallengeFloorProgression> byFloor;
    // insert_or_assign makes the later duplicate win where insert would keep the earlier: floors
    // 3, 1, 3 end up as 1 and the second 3. The map is complete before challengeFloors is cleared,
    // so the input may be that same list.
    for (const ChallengeFloorProgression& entry : floors) byFloor.insert_or_assign(entry.Floor(), entry);
    challengeFloors.clear();
    for (const auto& [floorNumber, entry] : byFloor) challengeFloors.push_back(entry);
    endless = endlessProgression ? *endlessProgression : CreateDefaultEndless();
}

void SoloModeProgressionDefinition::ResetToDefaults() {
    // Fills all three groups, including the trial stages that Configure does not touch.
    challengeFloors = CreateDefaultChallengeFloors();
    periodicTrialStages = CreateDefaultPeriodicTrialStages();
    endless = CreateDefaultEndless();
}

float SoloModeProgressionDefinition::StandardFloorHealthMultiplier(int32_t floor) {
    // Grows 5% per floor, compounded from 1 on floor 1: floor 3 gives 1.05^2 = 1.1025 and floor 11
    // about 1.629. The power is taken in double and narrowed to float once at the end.
    return static_cast<float>(Platform::Numbers::Pow(1.05, ClampI(floor, 1, StandardFloorCount) - 1));
}

std::vector<ChallengeFloorProgression> SoloModeProgressionDefinition::CreateDefaultChallengeFloors() {
    std::vector<ChallengeFloorProgression> floors;
    floors.reserve(StandardFloorCount);
    for (int32_t n = 1; n <= StandardFloorCount; ++n) {
        // The last floor of each chapter has two waves, the others one. Floors are added in order
        // from 1 because the fallback in ResolveChallenge finds them by index.
        floors.emplace_back(n, n % FloorsPerChapter == 0 ? 2 : 1, StandardFloorHealthMultiplier(n), 1.08f);
    }
    return floors;
}

std::vector<PeriodicTrialStageProgression> SoloModeProgressionDefinition::CreateDefaultPeriodicTrialStages() {
    static constexpr std::array<float, 6> stageHealth{1.0f, 1.25f, 1.55f, 1.9f, 2.3f, 2.8f};
    std::vector<PeriodicTrialStageProgression> stages;
    for (size_t i = 0; i < stageHealth.size(); ++i) {
        // The index becomes a stage number from 1, so 1.55 belongs to stage 3. Stages share 3
        // waves, a base health of 200000 and a per-wave multiplier of 1.08; only the stage
        // multiplier differs. The array needs one value for each stage that ResolvePeriodicTrial
        // can ask for.
        stages.emplace_back(static_cast<int32_t>(i) + 1, 3, 200000.0f, stageHealth[i], 1.08f);
    }
    return stages;
}

EndlessModeProgression SoloModeProgressionDefinition::CreateDefaultEndless() {
    // In order: 90 seconds a wave, a checkpoint every 10 waves with a 1.65 health multiplier,
    // 0.065 growth within a block and at most 50 active enemies. These lie above the constructor's
    // lower limits, so they are stored as written.
    return EndlessModeProgression(90.0f, 10, 1.65f, 0.065f, 50);
}

} // namespace Pelloran::Core::Battle
