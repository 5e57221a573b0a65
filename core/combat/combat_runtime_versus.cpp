/*
 * Runs a versus lane's tick in two halves, with the goal decisions between them. TickPvp spawns,
 * moves and attacks, then returns the enemies that crossed the goal as candidates, without
 * charging lives for them. A candidate's hit can then be previewed, validated and applied, or the
 * enemy put back at its earlier progress. CompletePvpTick closes the tick with another cleanup and
 * the outcome. Progress is held in fixed-point integers, and candidates are raw pointers to
 * enemies the lane owns.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "core/battle/enemy_archetype_rules.h"
#include "core/battle/enemy_movement_system.h"
#include "core/combat/combat_runtime.h"
#include "core/combat/duel_tactic_rules.h"
#include "platform/base/errors.h"
#include "platform/base/numbers.h"

namespace Pelloran::Core::Combat {

namespace {

namespace Numbers = Platform::Numbers;

constexpr int64_t GoalFixed = Maps::BattlePathEvaluator::ProgressFixedScale;
// The furthest an enemy can stand without having reached the goal: ordinary steps are capped here,
// and a rollback beyond it is refused.
constexpr int64_t LastFixedBeforeGoal = GoalFixed - 1;
// 2^63: the first value an Int64 cannot hold.
constexpr double FixedStepLimit = 9223372036854775808.0;

bool Living(const Battle::EnemyRuntime& enemy) { return !enemy.Dead && !enemy.Escaped; }

// A float count floored, kept to 0..limit without converting a value out of range.
int64_t FloorWithin(float value, int64_t limit) {
    const float floored = std::floor(value);
    // The negated test also catches NaN, which must not reach the integer cast; infinity ends at
    // the limit on the next line.
    if (!(floored > 0.0f)) return 0;
    if (static_cast<double>(floored) >= static_cast<double>(limit)) return limit;
    return static_cast<int64_t>(floored);
}

} // namespace

void CombatRuntime::RequirePvpPath() const {
    if (pvpPath_ == nullptr) throw Platform::InvalidOperationError("This combat runtime is not PvP Path v2.");
}

// Estimates how many enemies the tick could spawn and throws if the runtime ids would run out.
// TickPvp calls it first, so a failure leaves the lane as it was.
void CombatRuntime::ValidatePvpTickPreconditions(float deltaSeconds, int64_t reservedTransferSpawns,
                                                 bool commandsMayFreeEverySlot) const {
    if (!(deltaSeconds > 0.0f) || outcome_ != BattleOutcome::Playing) return;
    const int64_t alive = AliveCount();
    const int64_t cap = StreamEnemyCap;
    // With commandsMayFreeEverySlot the living enemies are ignored and the whole cap counts as
    // open, which gives the higher estimate.
    const int64_t free = commandsMayFreeEverySlot ? cap : std::max<int64_t>(0, cap - alive);
    const float waveFloat = std::max(1.0f, std::floor((elapsedSeconds_ + deltaSeconds) / VersusRoundSeconds) + 1.0f);
    const int64_t nextWave = std::max<int64_t>(1, Numbers::ClampToInt64(static_cast<double>(waveFloat)));
    // The interval shrinks by 0.12 s a wave down to a floor: wave 1 gives 1.6 s, wave 8 gives 0.76
    // s, and wave 9 would give 0.64 s, so 0.75 s holds.
    const float interval = std::max(0.75f, 1.6f - 0.12f * (waveFloat - 1.0f));
    const int64_t regular = FloorWithin((spawnAccumulator_ + deltaSeconds) / interval, free);
    // Transfers get just the slots that regular spawns leave open; a negative reservation counts
    // as none.
    const int64_t transfers =
        std::min(std::max<int64_t>(0, free - regular), std::max<int64_t>(0, reservedTransferSpawns));
    // One boss for each round the tick steps over, counted on top of the enemy cap.
    const int64_t bosses =
        hasRoundBosses_ ? std::max<int64_t>(0, Numbers::CheckedSubtract(nextWave, int64_t{wave_})) : 0;
    const int64_t total = Numbers::CheckedAdd(Numbers::CheckedAdd(regular, transfers), bosses);
    // Leaves the counter itself within 32 bits: for a total of 3 the next id may be at most
    // 2147483644, so the spawns take ids up to 2147483646.
    if (total >= 1 && (nextEnemyId_ < 1 || nextEnemyId_ > 2147483647 - total)) {
        throw Platform::InvalidOperationError("Lane-local enemy runtime id is exhausted.");
    }
}

std::vector<PvpGoalCandidate> CombatRuntime::TickPvp(float deltaSeconds) {
    RequirePvpPath();
    ValidatePvpTickPreconditions(deltaSeconds, 0, false);
    pvpGoalCandidates_.clear();
    // Must be read before BeginTick, because the boss step at the end compares it with the wave
    // reached by then.
    const int32_t waveBefore = wave_;
    if (!BeginTick(deltaSeconds)) return pvpGoalCandidates_;
    SpawnEnemies(deltaSeconds);
    TickSwiftBlade(deltaSeconds);
    MovePvpEnemies(deltaSeconds);
    SchedulePassives(deltaSeconds);
    ScheduleAttacks(TacticSeconds(Combat::DuelTacticRules::Nova, deltaSeconds));
    ResolveProjectiles();
    CleanupAndReward();
    // Movement is already done here, so a new boss takes its first step in the next tick.
    if (hasRoundBosses_) SpawnDueRoundBosses(waveBefore);
    return pvpGoalCandidates_;
}

void CombatRuntime::SpawnDueRoundBosses(int32_t waveBefore) {
    // Covers the rounds just finished: going from wave 2 to wave 4 spawns the bosses of rounds 2
    // and 3, and an unchanged wave spawns none.
    for (int32_t round = waveBefore; round < wave_; ++round) {
        ClearVersusBossEffects();
        const auto index = static_cast<size_t>(BossIndexForRound(roundDrawSeed_, round));
        SpawnOnLane(1.0f, false, roundBosses_[index], round, nullptr, nullptr, 0.0f, false, false);
    }
}

void CombatRuntime::MovePvpEnemies(float deltaSeconds) {
    const float stasisSeconds = TacticSeconds(Combat::DuelTacticRules::Stasis, deltaSeconds);
    const float speedFactor =
        DuelTacticActive(Combat::DuelTacticRules::Stasis) ? 1.0f - Combat::DuelTacticRules::StasisSlow : 1.0f;
    float aura = battle_->SnowbellSlow();
    // The stronger aura wins and the two do not add up: 0.2 and 0.3 leave 0.7 of the speed.
    if (coopPartner_ != nullptr) aura = std::max(aura, coopPartner_->battle_->SnowbellSlow());
    const float keep = 1.0f - aura;
    // Indexing keeps the walk valid even if a status hit were ever to spawn (it never removes).
    for (size_t i = 0; i < enemies_.size(); ++i) {
        Battle::EnemyRuntime& enemy = *enemies_[i];
        if (!Living(enemy) || enemy.TerminalState != Records::PvpEnemyTerminalState::Active) continue;
        Battle::EnemyArchetypeRules::Regenerate(&enemy, deltaSeconds);
        ResolvePeriodicStatusDamage(enemy, deltaSeconds);
        // The periodic damage above may have killed the enemy, and a dead one must not walk on to
        // the goal.
        if (enemy.Dead) continue;
        enemy.SlowMultiplier = keep * enemy.StatusEffects.MovementMultiplier();
        enemy.VulnerabilityMultiplier = enemy.StatusEffects.VulnerabilityMultiplier();
        enemy.CurrentMoveSpeed = keep * Battle::EnemyMovementSystem::ResolveCurrentSpeed(&enemy);
        const float speed = enemy.CurrentMoveSpeed;
        const float s = BossMovementSeconds(enemy, deltaSeconds);
        if (s <= 0.0f) {
            enemy.CurrentMoveSpeed = 0.0f;
            continue;
        }
        // The shown speed only; the step below uses the unscaled one and the stasis seconds.
        enemy.CurrentMoveSpeed *= speedFactor;
        enemy.SlowMultiplier *= speedFactor;
        // Stasis slows only the part of the step it covers. With s = 0.1, 0.04 s of stasis and
        // speed 2, the walk is (0.1 - 0.45 * 0.04) * 2 = 0.164, which becomes 16 fixed units.
        const float walked = (s - Combat::DuelTacticRules::StasisSlow * std::min(s, stasisSeconds)) * speed;
        const double raw = static_cast<double>(walked) * 100.0;
        if (!std::isfinite(raw) || raw > FixedStepLimit || raw < 0.0) {
            throw Platform::InvalidOperationError("PvP movement cannot be represented as fixed progress.");
        }
        const double rounded = std::round(raw);
        // 2^63 itself passes the check above but has no Int64: it saturates like the sum below.
        const int64_t step = rounded >= FixedStepLimit ? Numbers::Int64Max : static_cast<int64_t>(rounded);
        if (step < 1) continue;
        const int64_t previous = enemy.PathProgressFixed;
        const int64_t proposed = Numbers::SaturatingAdd(previous, step);
        Maps::BattlePathSample crossing;
        if (pvpPath_->TryGetGoalCrossing(previous, proposed, crossing)) {
            ApplyPvpPathSample(enemy, crossing);
            // Keeps the progress from before the step, so that the crossing can be rolled back.
            // The enemy is not marked as escaped yet.
            pvpGoalCandidates_.emplace_back(&enemy, previous, GoalFixed);
            continue;
        }
        ApplyPvpPathSample(enemy, pvpPath_->ResolveFixed(std::min(LastFixedBeforeGoal, proposed)));
    }
}

// Writes the fixed progress, the segment position and the legacy progress from one sample, so the
// views of an enemy's position cannot drift apart. Steps, crossings and rollbacks all go through
// here.
void CombatRuntime::ApplyPvpPathSample(Battle::EnemyRuntime& enemy, const Maps::BattlePathSample& sample) {
    enemy.PathProgressFixed = sample.PathProgressFixed;
    enemy.SegmentIndex = sample.SegmentIndex;
    enemy.SegmentProgressFixed = sample.SegmentProgressFixed;
    enemy.Progress = Maps::BattlePathEvaluator::ToLegacyProgress(sample.PathProgressFixed);
}

// Works out what a hit would do to the core without changing the lane; the result is what the
// validation and the apply step take as nextCore.
PvpGoalCoreState CombatRuntime::PreviewPvpGoalCoreState(int64_t coreDamageFixed) const {
    RequirePvpPath();
    if (coreDamageFixed != Combat::PvpGoalDamagePolicy::NormalDamageFixed &&
        coreDamageFixed != Combat::PvpGoalDamagePolicy::BossDamageFixed) {
        throw Platform::ArgumentOutOfRangeError("coreDamageFixed", "A versus goal hit costs 1 or 30 lives.");
    }
    return PreviewOverclockCoreDamage(coreDamageFixed);
}

void CombatRuntime::ValidatePvpGoalTransition(const Battle::EnemyRuntime* enemy,
                                              const PvpGoalCoreState& nextCore) const {
    // Looks the pointer up by identity before anything reads through it, so a null or a pointer to
    // an enemy no longer on the lane is rejected without being dereferenced.
    const bool onLane = enemy != nullptr && pvpPath_ != nullptr &&
                        std::any_of(enemies_.begin(), enemies_.end(), [&](const auto& e) { return e.get() == enemy; });
    if (!onLane || enemy->Dead || enemy->Escaped || enemy->ReachedGoal ||
        enemy->TerminalState != Records::PvpEnemyTerminalState::Active || enemy->PathProgressFixed != GoalFixed ||
        !pvpGoalDamagePolicy_->IsValidForDefinition(enemy->Definition.get(), enemy->CoreDamageFixed)) {
        throw Platform::InvalidOperationError("PvP goal transition precondition failed.");
    }
    if (nextCore.Lives < 0 || nextCore.ShieldCharges < 0) {
        throw Platform::InvalidOperationError("PvP goal core state is invalid.");
    }
}

// Checks for nothing but null, so ValidatePvpGoalTransition has to pass first with the same enemy
// and core state.
void CombatRuntime::ApplyPreparedPvpGoalTransition(Battle::EnemyRuntime* enemy, const PvpGoalCoreState& nextCore) {
    if (enemy == nullptr) throw Platform::ArgumentNullError("enemy");
    enemy->IsTargetable = false;
    enemy->ReachedGoal = true;
    enemy->TerminalState = Records::PvpEnemyTerminalState::ReachedGoal;
    // Escaped makes Living false, so later movement skips the enemy and a rollback of it does
    // nothing.
    enemy->Escaped = true;
    enemy->CurrentMoveSpeed = 0.0f;
    CommitOverclockCoreState(nextCore);
    SetLives(nextCore.Lives);
    shieldCharges_ = nextCore.ShieldCharges;
    outcome_ = nextCore.Outcome;
    // The order matters: ShieldAbsorbed is set for both kinds of block, and only the time check
    // tells an invulnerable core from a spent shield.
    if (nextCore.OverclockGuardSeconds > 0.0f) {
        lastEvent_ = "絕境反擊觸發，核心無敵並提升攻擊力";
    } else if (nextCore.ShieldAbsorbed && elapsedSeconds_ < OverclockInvulnerableUntil()) {
        lastEvent_ = "核心無敵抵擋了一次突破";
    } else if (nextCore.ShieldAbsorbed) {
        lastEvent_ = "星核護盾抵擋了一次突破";
    } else if (enemy->Definition != nullptr && enemy->Definition->IsBoss()) {
        lastEvent_ = "Boss 突破防線，失去 " + std::to_string(enemy->CoreDamageFixed) + " 點生命";
    } else {
        lastEvent_ = "怪物突破防線";
    }
}

// Undoes a crossing that was not applied, by resolving the old progress on the path again. An
// enemy that is dead or already through is left untouched, as is one whose old progress lies
// outside 0 to just before the goal.
void CombatRuntime::RollbackPvpGoalCandidate(Battle::EnemyRuntime* enemy, int64_t previousProgressFixed) {
    if (enemy == nullptr || pvpPath_ == nullptr || enemy->ReachedGoal || enemy->Escaped || enemy->Dead) return;
    if (previousProgressFixed < 0 || previousProgressFixed > LastFixedBeforeGoal) return;
    ApplyPvpPathSample(*enemy, pvpPath_->ResolveFixed(previousProgressFixed));
    enemy->IsTargetable = true;
}

// Belongs after the candidates are settled: the cleanup then sees the enemies that went through,
// and the outcome is judged last, on the final state.
void CombatRuntime::CompletePvpTick() {
    RequirePvpPath();
    CleanupAndReward();
    if (hasRoundBosses_) CastDueBossSkills();
    EvaluateOutcome();
}

// Returns null when no enemy has the id. The lane keeps ownership, so the pointer is good only
// while the enemy stays on it.
Battle::EnemyRuntime* CombatRuntime::FindPvpEnemy(int32_t laneLocalRuntimeId) const {
    RequirePvpPath();
    for (const auto& enemy : enemies_) {
        if (enemy->RuntimeId == laneLocalRuntimeId) return enemy.get();
    }
    return nullptr;
}

} // namespace Pelloran::Core::Combat
