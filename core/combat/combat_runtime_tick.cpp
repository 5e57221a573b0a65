/*
 * Advances one lane by a time step: clock and wave, spawns, swift blade damage, movement, attacks,
 * projectiles, rewards and outcome, in that order. Enemies are owned by enemies_ and are flagged
 * Dead or Escaped while the step runs; CleanupAndReward then pays for the dead and erases both
 * kinds, so raw pointers held between those stages stay usable. SpawnOnLane builds the enemies for
 * the solo, co-op and PvP rules alike. Tick itself refuses PvP lanes, whose stages are ordered
 * from outside. The wave number is derived from the elapsed time, so BeginTick has to run before
 * the stages that read it.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "core/battle/enemy_archetype_rules.h"
#include "core/battle/enemy_movement_system.h"
#include "core/combat/combat_runtime.h"
#include "core/combat/duel_tactic_rules.h"
#include "core/maps/battle_lane_routes.h"
#include "core/units/unit_definition.h"
#include "platform/base/errors.h"
#include "platform/base/numbers.h"

namespace Pelloran::Core::Combat {

namespace {

// Written into Hp once a dead enemy has been paid for, far below what normal damage leaves behind.
// The threshold sits slightly above it, so the test needs no exact float match.
constexpr float RewardedHp = -1000000.0f;
constexpr float RewardedThreshold = -999999.0f;

// Escaped enemies stay in the list until cleanup, so both flags have to be tested.
bool Living(const Battle::EnemyRuntime& enemy) { return !enemy.Dead && !enemy.Escaped; }

} // namespace

// Runs a full step for solo and co-op lanes. A step that BeginTick rejects changes nothing.
void CombatRuntime::Tick(float deltaSeconds) {
    if (pvpPath_ != nullptr) {
        throw Platform::InvalidOperationError("PvP combat must be ticked through MatchSession candidate ordering.");
    }
    // Has to be read before BeginTick moves the clock. The co-op schedule and the wave bosses both
    // look for time marks crossed between this value and the new one.
    const float previousTime = elapsedSeconds_;
    if (!BeginTick(deltaSeconds)) return;
    if (coopLane_ < 0) {
        SpawnEnemies(deltaSeconds);
    } else {
        SpawnCoopWave(previousTime);
    }
    // Comes before the population check, so enemies killed by the blade no longer count towards
    // the limit.
    TickSwiftBlade(deltaSeconds);
    if (EvaluatePopulationLimit()) return;
    MoveEnemies(deltaSeconds);
    SchedulePassives(deltaSeconds);
    ScheduleAttacks(0.0f);
    ResolveProjectiles();
    // Must precede EvaluateOutcome: a dying split elite leaves its two offspring here, and without
    // them a challenge with a closed spawn window would look cleared.
    CleanupAndReward();
    if (coopLane_ >= 0) CastDueBossSkills();
    if (trialRoster_ != nullptr && trialRoster_->HasWaveBoss()) {
        const float t = WaveDurationSeconds();
        if (t > 0.0f) {
            const int32_t reached = Platform::Numbers::ClampToInt32(std::floor(elapsedSeconds_ / t));
            const int32_t limit = std::min(soloModeRules_.WaveLimit(), reached);
            // Finds the wave ends crossed in this step. With 20-second waves and a step from 39.9
            // to 40.1, from is 1 + 1 = 2 and reached is 2, so the boss of round 2 appears. A long
            // step that crosses several ends spawns each boss in turn.
            const int32_t from = Platform::Numbers::ClampToInt32(std::floor(previousTime / t)) + 1;
            for (int32_t round = from; round <= limit; ++round) {
                SpawnOnLane(1.0f, true, nullptr, round, trialRoster_->BossAt(round), nullptr, 0.0f, false, false);
            }
        }
    }
    EvaluateOutcome();
}

// Moves the clock and everything derived from it. Returns false for a zero, negative or NaN step
// and for a battle already decided, and the caller must then skip the rest of the step.
bool CombatRuntime::BeginTick(float deltaSeconds) {
    if (!(deltaSeconds > 0.0f) || outcome_ != BattleOutcome::Playing) return false;
    simulationTick_ += 1;
    elapsedSeconds_ += deltaSeconds;
    const float t = WaveDurationSeconds();
    int32_t wave = 1;
    if (t > 0.0f) {
        const int32_t completed = Platform::Numbers::ClampToInt32(std::floor(elapsedSeconds_ / t));
        // Waves count from 1: with 20-second waves, 45 seconds means 2 completed and wave 3. The
        // check on the largest int32 keeps the + 1 from overflowing.
        wave = std::max(1, completed == Platform::Numbers::Int32Max ? completed : completed + 1);
    }
    if (mode_ == Battle::BattleModeId::Challenge && pvpPath_ == nullptr && coopLane_ < 0 &&
        soloModeRules_.HasFiniteWaveLimit()) {
        // Spawning ends once all waves have run their time, for example at 200 seconds for ten
        // waves of 20. The wave number then stays at the last one while the remaining enemies are
        // fought.
        challengeSpawnWindowClosed_ = elapsedSeconds_ >= t * static_cast<float>(soloModeRules_.WaveLimit());
        wave = std::min(wave, soloModeRules_.WaveLimit());
    } else if (coopLane_ >= 0) {
        wave = std::min(wave, team_ != nullptr ? team_->WaveLimit() : CoopDefaultWaveLimit);
    }
    wave_ = wave;
    attackPowerFieldRemaining_ = std::max(0.0f, attackPowerFieldRemaining_ - deltaSeconds);
    // Puts the multiplier back to neutral when the field runs out, so no old bonus lingers after
    // its time.
    if (attackPowerFieldRemaining_ <= 0.0f) attackPowerFieldMultiplier_ = 1.0f;
    taijiCloudHandsRemaining_ = std::max(0.0f, taijiCloudHandsRemaining_ - deltaSeconds);
    TickSkillCooldowns(deltaSeconds);
    return true;
}

void CombatRuntime::TickSkillCooldowns(float deltaSeconds) {
    // The map's keys are fixed during the walk, so no copy of them is needed.
    for (auto& [unitId, remaining] : skillCooldowns_) remaining = std::max(0.0f, remaining - deltaSeconds);
}

// A unit without an entry has no cooldown running and reads as ready.
float CombatRuntime::CooldownRemaining(std::string_view unitId) const {
    const auto it = skillCooldowns_.find(unitId);
    return it == skillCooldowns_.end() ? 0.0f : it->second;
}

// Counts by walking the whole list, since dead and escaped enemies stay in it until cleanup.
int32_t CombatRuntime::AliveCount() const {
    int32_t alive = 0;
    for (const auto& enemy : enemies_) {
        if (Living(*enemy)) ++alive;
    }
    return alive;
}

float CombatRuntime::CurrentSpawnInterval() const {
    if (pvpPath_ != nullptr) return VersusSpawnInterval(wave_);
    return soloModeRules_.ResolveSpawnInterval(wave_);
}

// Falls by 0.12 seconds a wave from 1.6: wave 5 gives 1.12 and wave 8 gives 0.76. From wave 9 on
// the floor of 0.75 holds.
float CombatRuntime::VersusSpawnInterval(int32_t wave) {
    return std::max(0.75f, 1.6f - 0.12f * static_cast<float>(wave - 1));
}

// Collects time and spends one interval for each spawn, carrying the rest over to the next step.
// When the lane is full or a spawn fails, the collected time is kept, so the backlog comes out as
// soon as there is room.
void CombatRuntime::SpawnEnemies(float deltaSeconds) {
    if (mode_ == Battle::BattleModeId::Challenge && challengeSpawnWindowClosed_) return;
    spawnAccumulator_ += deltaSeconds;
    // One more than the allowed number, because EvaluatePopulationLimit ends the run on exceeding
    // the limit. With a limit of 50, the cap of 51 lets the 51st enemy in; a cap of 50 would keep
    // the limit from ever being passed by this loop.
    const int32_t cap = pvpPath_ == nullptr && soloModeRules_.PopulationLimitEnabled()
                            ? soloModeRules_.MaximumActiveEnemies() + 1
                            : StreamEnemyCap;
    while (CurrentSpawnInterval() <= spawnAccumulator_) {
        if (AliveCount() >= cap) break;
        // Id 1 has not been given out yet, so this is the lane's first enemy, and the roster may
        // prescribe it.
        const EnemyDefinitionPtr scheduled =
            nextEnemyId_ == 1 && trialRoster_ != nullptr ? trialRoster_->OpeningShield() : nullptr;
        if (!SpawnOnLane(1.0f, true, nullptr, 0, scheduled, nullptr, 0.0f, false, false)) break;
        spawnAccumulator_ -= CurrentSpawnInterval();
    }
}

// Spawns by whole seconds in a ten-second cycle: mobs at 1 and 5, an extra one at 7 if the team
// grants it, and a boss at 9 in waves divisible by five. It visits each second crossed, so the
// result does not depend on the step size. A step from 20.9 to 21.05 handles second 21, the first
// mob of wave 3.
void CombatRuntime::SpawnCoopWave(float previousTime) {
    // The range excludes the second reached by the last step and includes the one reached now, so
    // no second is handled twice.
    int64_t end = static_cast<int64_t>(std::floor(elapsedSeconds_));
    if (team_ == nullptr || !team_->Endless()) end = std::min<int64_t>(end, CoopScheduleLastSecond);
    for (int64_t i = static_cast<int64_t>(std::floor(previousTime)) + 1; i <= end; ++i) {
        if (i % 2 == 0) continue;
        const int64_t a = i % 10;
        const int32_t w = static_cast<int32_t>(std::min<int64_t>(i / 10 + 1, Platform::Numbers::Int32Max));
        bool mob = a == 1 || a == 5;
        if (a == 7) mob = team_ != nullptr && team_->ExtraSpawn(w);
        if (a == 9) {
            // Wave 5 has its boss at second 49 and wave 10 at second 99.
            if (w % 5 == 0 && !coopBosses_.empty()) {
                battle_->ClearTemporaryBossEffects();
                SpawnOnLane(1.0f, true, nullptr, 0, CoopBossForWave(w), nullptr, 0.0f, false, false);
            }
            continue;
        }
        if (!mob || coopMobs_.empty()) continue;
        // Two list places are used for each wave. Seconds 21 and 25 give 4 and 5, which in a list
        // of four mobs wrap to 0 and 1; the extra mob at 27 shares the place of 25.
        const int64_t index = (2 * (i / 10) + (a > 3 ? 1 : 0)) % static_cast<int64_t>(coopMobs_.size());
        SpawnOnLane(1.0f, true, nullptr, 0, coopMobs_[static_cast<size_t>(index)], nullptr, 0.0f, false, false);
    }
}

// Builds one enemy and puts it on the lane. A round boss takes precedence over a scheduled
// definition, and a random kind is rolled when neither is given. False means nothing could be
// spawned; true can also mean that the spawn was suppressed on purpose.
bool CombatRuntime::SpawnOnLane(float healthMultiplier, bool generatesPressure, const EnemyDefinitionPtr& roundBoss,
                                int32_t completedRound, const EnemyDefinitionPtr& scheduled,
                                const Battle::EnemyRuntime* splitParent, float splitOffset, bool fromShop,
                                bool fromTransfer) {
    if (enemyDefinitions_->empty()) return false;
    // The id is narrowed to int32 further down, so its range is checked before a random number is
    // drawn or an enemy is built.
    if (nextEnemyId_ < 1 || nextEnemyId_ > 2147483646) {
        throw Platform::InvalidOperationError("Lane-local enemy runtime id is exhausted.");
    }
    const bool versus = pvpPath_ != nullptr;
    const bool coop = coopLane_ >= 0;
    EnemyDefinitionPtr definition = roundBoss != nullptr ? roundBoss : scheduled;
    if (definition == nullptr) {
        const double r = random_->NextDouble();
        const Battle::EnemyKind kind = battle_->Rules().ResolveEnemyKind(wave_, r, versus);
        const bool reserveBoss = hasRoundBosses_ || (trialRoster_ != nullptr && trialRoster_->HasWaveBoss());
        definition = Battle::TrialWaveRoster::ResolveEnemy(*enemyDefinitions_, kind, reserveBoss);
        if (definition == nullptr) return false;
        // Reports success although no enemy appears, so SpawnEnemies still spends the interval.
        // Returning false would leave the time collected and try the same spawn again.
        if (SuppressOverclockSpawn(*definition, generatesPressure)) return true;
    }

    // Split offspring start at the parent's place less the offset: progress 60 with offset 2 gives
    // 0.58. The clamp stops an offspring of a parent close to the entrance from starting before
    // the path.
    const float start =
        splitParent != nullptr ? std::clamp((splitParent->Progress - splitOffset) / 100.0f, 0.0f, 1.0f) : 0.0f;

    float m = 1.0f;
    if (versus) {
        // Boss health grows by 1.75 a round: round 3 multiplies by 1.75 squared, 3.0625, which
        // makes about 125.6 from 41 or 62.8 from 20.5.
        if (definition->IsBoss()) {
            const int32_t w = roundBoss != nullptr ? completedRound : wave_;
            // The C library's powf is not the same on every machine; both peers and the server must agree.
            m = (battle_->BossRework() ? 20.5f : 41.0f) * Platform::Numbers::Pow(1.75f, std::max(0, w - 1));
        } else {
            // Other enemies grow by a tenth for each full 15 seconds. At 95 seconds there are six
            // steps, so 4 x 1.1^6 is about 7.09.
            const float base = elapsedSeconds_ < 90.0f && battle_->BossRework() ? 2.0f : 4.0f;
            const int32_t steps = std::max(0, Platform::Numbers::ClampToInt32(std::floor(elapsedSeconds_ / 15.0f)));
            m = base * Platform::Numbers::Pow(1.1f, steps);
        }
    } else if (coop) {
        m = (1.0f + 0.12f * static_cast<float>(wave_ - 1)) * (team_ != nullptr ? team_->VoyageHealth(wave_) : 1.0f);
    } else {
        // A wave boss is scaled by the round it closes, because wave_ has already moved on to the
        // next one when it spawns.
        m = soloModeRules_.ResolveHealthMultiplier(completedRound >= 1 ? completedRound : wave_);
    }
    const float health =
        Battle::TrialWaveRoster::ScaledHealth(*definition, versus ? 0.0f : soloModeRules_.NormalEnemyBaseHp(), m);
    // Offspring take half of the parent's maximum health, at least 1, and ignore the multipliers
    // worked out above. For the others the passed multiplier cannot drop below a quarter.
    const float hp =
        splitParent != nullptr ? std::max(1.0f, splitParent->MaxHp * 0.5f) : std::max(0.25f, healthMultiplier) * health;

    // The heap object keeps its address when the list grows or the pointer is moved, so the
    // reference below stays valid after push_back.
    auto owned = std::make_unique<Battle::EnemyRuntime>();
    Battle::EnemyRuntime& enemy = *owned;
    enemy.Definition = definition;
    enemy.RuntimeId = static_cast<int32_t>(nextEnemyId_);
    // In co-op a lane steps by two and so keeps to ids of one parity, such as 1, 3, 5.
    nextEnemyId_ += coop ? 2 : 1;
    enemy.Hp = hp;
    enemy.MaxHp = hp;
    // TrialWaveStatus groups living enemies by this number, so offspring keep the parent's wave
    // and a boss keeps the round it closes.
    enemy.TrialWave = splitParent != nullptr ? splitParent->TrialWave : (completedRound >= 1 ? completedRound : wave_);

    float corner = Maps::BattleLaneRoutes::VersusCorner;
    if (coop) {
        corner = Maps::BattleLaneRoutes::CoopCorner();
    } else if (!versus) {
        enemy.AccumulateHealthRounding = soloModeRules_.RunKind() == Battle::SoloRunKind::StandardTrial;
        corner = mode_ == Battle::BattleModeId::Challenge ? Maps::BattleLaneRoutes::ChallengeCorner()
                                                          : Maps::BattleLaneRoutes::EndlessCorner();
    }
    enemy.BaseMoveSpeed = Battle::EnemyMovementSystem::BaseSpeed(definition.get(), corner);

    enemy.Defense = std::max(0.0f, definition->Defense());
    enemy.PhysicalResistance = definition->PhysicalResistance();
    enemy.MagicResistance = definition->MagicResistance();
    enemy.HitRadius = definition->HitRadius();
    enemy.StatusResistance = definition->StatusResistance();
    enemy.IsTargetable = true;
    enemy.HasTakenDamage = false;
    enemy.SpawnSpacing = 0.0f;
    enemy.MovementLockRemaining = 0.0f;
    enemy.EnemyTags = definition->EnemyTags();
    enemy.ElementResistances = definition->ElementResistances();

    enemy.ShieldHitsRemaining = definition->Kind() == Battle::EnemyKind::HitShieldElite && !battle_->ArenaShop()
                                    ? 6
                                    : Battle::EnemyArchetypeRules::InitialShieldHits(definition->Kind());
    const float castDelay = battle_->BossRework() ? 5.0f : 3.0f;
    // Counted from the nominal end of the round and not from the clock, so the length of the step
    // that spawned the boss does not shift its cast. A co-op boss is timed from its actual
    // arrival.
    if (roundBoss != nullptr) {
        enemy.BossCastAtSeconds = static_cast<float>(completedRound) * VersusRoundSeconds + castDelay;
    } else if (coop && scheduled != nullptr && definition->IsBoss()) {
        enemy.BossCastAtSeconds = elapsedSeconds_ + castDelay;
    }
    // During snowfall bosses qualify in all waves, and other enemies in each third wave by
    // alternate ids. With ids 1, 3, 5 and 7, halving gives 0, 1, 2 and 3, so 3 and 7 are marked.
    enemy.SnowCrest = team_ != nullptr && team_->Snowfall() &&
                      (definition->IsBoss() || (wave_ % 3 == 0 && (enemy.RuntimeId / 2) % 2 == 1));
    enemy.IsSplitOffspring = splitParent != nullptr;
    // Offspring inherit how the parent came to the lane, whatever the caller passes.
    enemy.IsShopDispatch = splitParent != nullptr ? splitParent->IsShopDispatch : fromShop;
    enemy.IsAutoTransfer = splitParent != nullptr ? splitParent->IsAutoTransfer : fromTransfer;
    enemy.GeneratesPressure = generatesPressure;
    enemy.TerminalState = Records::PvpEnemyTerminalState::Active;

    if (versus) {
        enemy.CoreDamageFixed = pvpGoalDamagePolicy_->FreezeForSpawn(definition.get());
        // PvP positions are whole ten-thousandths of the path: 0.58 becomes 5800. The cap of 9999
        // keeps a new enemy short of the goal. Progress is then derived back from the sample, so
        // both forms describe the same point.
        const int64_t fixed = std::min<int64_t>(9999, static_cast<int64_t>(std::round(start * 10000.0f)));
        const Maps::BattlePathSample sample = pvpPath_->ResolveFixed(fixed);
        enemy.PathProgressFixed = sample.PathProgressFixed;
        enemy.SegmentIndex = sample.SegmentIndex;
        enemy.SegmentProgressFixed = sample.SegmentProgressFixed;
        enemy.Progress = Maps::BattlePathEvaluator::ToLegacyProgress(sample.PathProgressFixed);
    } else {
        enemy.Progress = start * 100.0f;
    }
    // Offspring are left out because their health comes from a parent's maximum that has already
    // passed through this adjustment.
    if (splitParent == nullptr) ApplyOverclockSpawnHealth(enemy);
    enemy.CurrentMoveSpeed = Battle::EnemyMovementSystem::ResolveCurrentSpeed(&enemy) *
                             (DuelTacticActive("stasis") ? 1.0f - Combat::DuelTacticRules::StasisSlow : 1.0f);

    enemies_.push_back(std::move(owned));
    ApplyTaijiBorrowForceOnSpawn(enemy);
    lastEvent_ = definition->IsBoss() ? "Boss 出現" : "怪物進入戰場";
    return true;
}

// Takes a share of maximum health from a newly spawned enemy while the formation effect is active,
// and credits it to a unit on the board. Without a suitable unit nothing happens.
void CombatRuntime::ApplyTaijiBorrowForceOnSpawn(Battle::EnemyRuntime& spawned) {
    if (!battle_->IsTaijiBorrowForceActive()) return;
    const Battle::BoardUnit* source = nullptr;
    for (const auto& unit : battle_->Board()) {
        if (unit == nullptr || unit->Definition == nullptr ||
            !Battle::TaijiFormationRules::IsTaiji(unit->Definition->Id()))
            continue;
        // The lowest runtime id is chosen, so the credited unit does not depend on the order of
        // the board.
        if (source == nullptr || unit->RuntimeId < source->RuntimeId) source = unit.get();
    }
    if (source == nullptr) return;
    // Limited to the health the enemy has, so the credited damage cannot exceed what was there to
    // lose.
    const float damage = std::min(spawned.Hp, spawned.MaxHp * Battle::TaijiFormationRules::BorrowForceSpawnHealthLoss);
    if (!(damage > 0.0f)) return;
    if (spawned.Definition->Kind() == Battle::EnemyKind::HitShieldElite && spawned.ShieldHitsRemaining > 0) {
        ApplyResolvedDamage(&spawned, damage, false,
                            {.RuntimeId = source->RuntimeId,
                             .UnitId = Battle::TaijiFormationRules::UnitId,
                             .AbilityId = "taiji.borrow-force",
                             .Kind = Records::DamageSourceKind::Skill,
                             .Element = Records::DamageElement::Arcane},
                            false);
        return;
    }
    spawned.ApplyHealthLoss(damage);
    spawned.HasTakenDamage = true;
    CreditDamage(Battle::TaijiFormationRules::UnitId, damage);
    // The number is raised first so the event carries a fresh one, and the event is stored before
    // it is raised, so a handler can already find it in the list.
    nextDamageEventSequence_ += 1;
    const Records::DamageAppliedEvent event(
        nextDamageEventSequence_, simulationTick_, source->RuntimeId, std::string(Battle::TaijiFormationRules::UnitId),
        "taiji.borrow-force", spawned.RuntimeId, damage, false, false, Records::DamageSourceKind::Skill,
        Records::DamageElement::Arcane, "damage.taiji.borrow-force", "", spawned.Progress,
        pvpPath_ != nullptr ? spawned.PathProgressFixed : -1, damage);
    damageEvents_.Add(event);
    DamageApplied.Raise(event);
    lastEvent_ = "借力發勁：怪物出場時損失 4% 最大生命";
}

// Marks the enemies on the lane at this moment; later arrivals are not marked. Applying it again
// restarts the half-second timer and changes the source but keeps the hit count.
void CombatRuntime::ApplySwiftBlade(int32_t sourceRuntimeId) {
    if (sourceRuntimeId < 1) {
        throw Platform::ArgumentOutOfRangeError("sourceRuntimeId", "The swift blade needs a board unit as source.");
    }
    ShowFirstStar(Units::HeroIds::HunterX, 1);
    ForEachAttackable([&](Battle::EnemyRuntime* enemy) {
        if (!IsCombatTarget(enemy)) return;
        enemy->SwiftBlade = true;
        enemy->SwiftBladeTickRemaining = 0.5f;
        enemy->SwiftBladeSourceRuntimeId = sourceRuntimeId;
    });
}

void CombatRuntime::TickSwiftBlade(float seconds) {
    // Borrows the scratch list that CleanupAndReward also uses, which is why it is emptied before
    // and after. Sorting by id fixes the order in which hits land.
    deadScratch_.clear();
    for (const auto& enemy : enemies_) {
        if (enemy->SwiftBlade && IsCombatTarget(enemy.get())) deadScratch_.push_back(enemy.get());
    }
    std::sort(deadScratch_.begin(), deadScratch_.end(),
              [](const Battle::EnemyRuntime* a, const Battle::EnemyRuntime* b) { return a->RuntimeId < b->RuntimeId; });
    for (Battle::EnemyRuntime* enemy : deadScratch_) {
        enemy->SwiftBladeTickRemaining -= seconds;
        // The small tolerance absorbs float rounding: five steps of 0.1 may leave a tiny rest of
        // 0.5, which would put the hit off by a whole step.
        while (enemy->SwiftBladeTickRemaining <= 0.000001f && IsCombatTarget(enemy)) {
            enemy->SwiftBladeHitCount += 1;
            // Overshoot is carried over so the rhythm holds. A remainder of -0.1 becomes 0.4; one
            // of -0.6 becomes -0.1, which makes the loop strike a second time.
            enemy->SwiftBladeTickRemaining = std::min(enemy->SwiftBladeTickRemaining, 0.0f) + 0.5f;
            // Based on current health, so successive hits shrink: 111 from 1000, then about 98.7
            // from the 889 left if the first hit lands in full.
            ApplyResolvedDamage(enemy, 0.111f * enemy->Hp, false,
                                {.RuntimeId = enemy->SwiftBladeSourceRuntimeId,
                                 .UnitId = Units::HeroIds::HunterX,
                                 .AbilityId = "hunter-x.swift-blade.tick",
                                 .Kind = Records::DamageSourceKind::Status,
                                 .Element = Records::DamageElement::Neutral,
                                 .StyleKey = "hunter-x.swift-blade"},
                                true);
        }
    }
    deadScratch_.clear();
}

// Applies to endless solo runs. Reaching the limit is still allowed: with a maximum of 50, the
// 51st living enemy ends the run.
bool CombatRuntime::EvaluatePopulationLimit() {
    if (pvpPath_ != nullptr || mode_ != Battle::BattleModeId::Endless || !soloModeRules_.PopulationLimitEnabled()) {
        return false;
    }
    if (AliveCount() <= soloModeRules_.MaximumActiveEnemies()) return false;
    // EvaluateOutcome reads this flag too, so a later evaluation also arrives at a loss.
    populationLimitExceeded_ = true;
    outcome_ = BattleOutcome::Lost;
    lastEvent_ = "場上怪物超過 " + std::to_string(soloModeRules_.MaximumActiveEnemies()) + " 隻，無盡挑戰結束";
    return true;
}

// A boss costs 2 lives, or 30 in co-op; everything else costs 1. The enemy must have a definition.
int32_t CombatRuntime::CoreDamageOf(const Battle::EnemyRuntime& enemy) const {
    if (!enemy.Definition->IsBoss()) return 1;
    return coopLane_ >= 0 ? 30 : 2;
}

// For each living enemy: regenerate, take periodic damage, work out the speed, move, and settle a
// breakthrough at progress 100. Escaped enemies are just flagged here and leave the list in
// CleanupAndReward.
void CombatRuntime::MoveEnemies(float deltaSeconds) {
    float aura = battle_->SnowbellSlow();
    // The partner's aura does not add to this lane's; the stronger one counts.
    if (coopPartner_ != nullptr) aura = std::max(aura, coopPartner_->battle_->SnowbellSlow());
    const float teamSlow = team_ != nullptr ? team_->Slow() : 0.0f;
    // Indexing keeps the walk valid even if a status hit were ever to spawn (it never removes).
    for (size_t i = 0; i < enemies_.size(); ++i) {
        Battle::EnemyRuntime& enemy = *enemies_[i];
        if (!Living(enemy)) continue;
        Battle::EnemyArchetypeRules::Regenerate(&enemy, deltaSeconds);
        ResolvePeriodicStatusDamage(enemy, deltaSeconds);
        // Periodic damage comes before movement, so an enemy that burns to death just short of the
        // goal does not reach it.
        if (enemy.Dead) continue;
        // The two slows multiply: an aura of 0.2 and a team slow of 0.1 keep 0.8 x 0.9 = 0.72 of
        // the speed. A star rush raises that to about 0.94.
        float keep = (1.0f - aura) * (1.0f - teamSlow);
        if (enemy.StarRushUntil > elapsedSeconds_) keep *= 1.3f;
        enemy.SlowMultiplier = keep * enemy.StatusEffects.MovementMultiplier();
        enemy.VulnerabilityMultiplier = enemy.StatusEffects.VulnerabilityMultiplier();
        enemy.CurrentMoveSpeed = keep * Battle::EnemyMovementSystem::ResolveCurrentSpeed(&enemy);
        const float s = BossMovementSeconds(enemy, deltaSeconds);
        // The enemy may move for just a part of the step, or not at all; in that case its speed is
        // zeroed too, so it does not read as moving.
        if (s <= 0.0f) {
            enemy.CurrentMoveSpeed = 0.0f;
            continue;
        }
        enemy.Progress += s * enemy.CurrentMoveSpeed;
        if (enemy.Progress < 100.0f) continue;
        // On a looping path the surplus is kept, so 101.5 continues at 1.5, and the core takes no
        // damage.
        if (pvpPath_ == nullptr && mode_ == Battle::BattleModeId::Endless && soloModeRules_.LoopsPath()) {
            enemy.Progress = std::fmod(enemy.Progress, 100.0f);
            lastEvent_ = "怪物完成一圈，仍在無盡路徑中前進";
            continue;
        }
        enemy.Escaped = true;
        enemy.IsTargetable = false;
        const bool invulnerable = elapsedSeconds_ < OverclockInvulnerableUntil();
        // Defences are tried from the cheapest down: a shield charge, then the team's block, then
        // the core itself. While the core is invulnerable the first two are passed over, so no
        // charge is spent on a hit that would do nothing.
        if (shieldCharges_ > 0 && !invulnerable) {
            shieldCharges_ -= 1;
            lastEvent_ = "星核護盾抵擋了一次突破";
        } else if (team_ != nullptr && !invulnerable && team_->Block()) {
            lastEvent_ = "合力護住星核";
        } else {
            const int32_t d = CoreDamageOf(enemy);
            // The result is worked out as a state first, then committed, and the lives are set
            // from it. The same state selects the message, with the guard tested ahead of plain
            // absorption.
            const PvpGoalCoreState state = PreviewOverclockCoreDamage(d);
            CommitOverclockCoreState(state);
            SetLives(state.Lives);
            if (state.OverclockGuardSeconds > 0.0f) {
                lastEvent_ = "絕境反擊觸發，核心無敵並提升攻擊力";
            } else if (state.ShieldAbsorbed) {
                lastEvent_ = "核心無敵抵擋了一次突破";
            } else if (enemy.Definition->IsBoss()) {
                lastEvent_ = "Boss 突破防線，失去 " + std::to_string(d) + " 點生命";
            } else {
                lastEvent_ = "怪物突破防線";
            }
        }
    }
}

// Advances the statuses, gathers the ticks that fell due and applies them in turn. Once the enemy
// stops being a combat target, the remaining ticks are dropped.
void CombatRuntime::ResolvePeriodicStatusDamage(Battle::EnemyRuntime& enemy, float deltaSeconds) {
    dueStatusTicks_.clear();
    enemy.StatusEffects.Advance(deltaSeconds, dueStatusTicks_);
    for (const auto& tick : dueStatusTicks_) {
        if (!IsCombatTarget(&enemy)) break;
        const bool blaze = tick.Kind == Records::StatusEffectKind::RuzezireBlaze;
        // This form takes a share of maximum health, so its ticks do not shrink as the enemy
        // weakens: 0.02 of 500 is 10 each time. It skips the stack calculation below.
        if (blaze && tick.MaxHealthFraction > 0.0f) {
            ApplyResolvedDamage(&enemy, tick.MaxHealthFraction * enemy.MaxHp, false,
                                {.RuntimeId = tick.SourceId,
                                 .UnitId = Units::HeroIds::Ruzezire,
                                 .AbilityId = "ruzezire.blaze.tick",
                                 .Kind = Records::DamageSourceKind::Status,
                                 .Element = Records::DamageElement::Fire,
                                 .StyleKey = "damage.ruzezire.blaze.tick"},
                                false);
            continue;
        }
        // A tick with no stacks counts as one. A magnitude of 35 with three stacks gives 105.
        const float ratio = tick.Magnitude * static_cast<float>(std::max(1, tick.Stacks));
        // In this mode the product is a fraction of current health; otherwise it is passed on as a
        // flat attack value.
        if (tick.DamageMode == Records::StatusDamageMode::CurrentHealthPercentage) {
            ApplyCurrentHealthDamage(&enemy, ratio, tick.SourceId,
                                     blaze ? "ruzezire.blaze.tick" : "status.percent.tick", Units::HeroIds::Ruzezire,
                                     Records::DamageSourceKind::Status, Records::DamageElement::Fire);
        } else if (ratio > 0.0f) {
            const Battle::DamageRequest request(ratio, 1.0f, false, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f);
            ApplyDamageRequest(&enemy, request,
                               {.RuntimeId = tick.SourceId,
                                .UnitId = tick.SourceUnitId,
                                .AbilityId = "status.periodic",
                                .Kind = Records::DamageSourceKind::Status,
                                .Element = Records::DamageElement::Fire,
                                .StyleKey = "burn"});
        }
    }
    dueStatusTicks_.clear();
}

// Works in three passes: collect the unpaid dead, reward each one, then erase. Spawning offspring
// inside a walk over enemies_ itself could invalidate that walk, hence the separate list.
void CombatRuntime::CleanupAndReward() {
    deadScratch_.clear();
    for (const auto& enemy : enemies_) {
        // Leaves out enemies already marked as paid, so a kill cannot be rewarded twice.
        if (enemy->Dead && enemy->Hp > RewardedThreshold) deadScratch_.push_back(enemy.get());
    }
    // Splits append to the enemy list; the owned records do not move, so the pointers stay valid.
    for (size_t i = 0; i < deadScratch_.size(); ++i) {
        Battle::EnemyRuntime& enemy = *deadScratch_[i];
        battle_->GainGold(enemy.Definition->Reward());
        defeatedEnemies_ += 1;
        if (Featured(enemy.Definition.get())) featuredKills_ += 1;
        if (enemy.GeneratesPressure) pressureEligibleKills_ += 1;
        lastEvent_ = enemy.Definition->IsBoss() ? "Boss 已擊敗" : "怪物已擊敗";
        RegisterOverclockDefeat(enemy);
        // Offspring do not split again, or a single elite would multiply without end. The two
        // start at the parent's place and 2 progress points behind it, and their kills do not
        // count as pressure.
        if (enemy.Definition->Kind() == Battle::EnemyKind::SplitElite && !enemy.IsSplitOffspring) {
            SpawnOnLane(1.0f, false, nullptr, 0, enemy.Definition, &enemy, 0.0f, false, false);
            SpawnOnLane(1.0f, false, nullptr, 0, enemy.Definition, &enemy, 2.0f, false, false);
        }
        // Marks the reward as paid and lets the filter below recognise the enemy.
        enemy.Hp = RewardedHp;
    }
    deadScratch_.clear();
    const auto gone = [](const std::unique_ptr<Battle::EnemyRuntime>& e) {
        // Escaped enemies are erased without passing through the reward.
        return e->Escaped || e->Hp <= RewardedThreshold;
    };
    const auto first = std::remove_if(enemies_.begin(), enemies_.end(), gone);
    if (first == enemies_.end()) return;
    enemies_.erase(first, enemies_.end());
    // Runs after the erase, when the list holds just the remaining enemies; a step that erased
    // nothing has already returned.
    RetireUnavailableProjectiles();
}

// Defeat is tested first, so when the last enemy of a challenge takes the last life, the battle is
// lost and not won. Winning needs a closed spawn window and no living enemy.
void CombatRuntime::EvaluateOutcome() {
    if (populationLimitExceeded_ || Lives() < 1) {
        outcome_ = BattleOutcome::Lost;
        return;
    }
    if (mode_ != Battle::BattleModeId::Challenge || !challengeSpawnWindowClosed_) return;
    if (std::any_of(enemies_.begin(), enemies_.end(), [](const auto& e) { return Living(*e); })) return;
    outcome_ = BattleOutcome::Won;
}

// Negative amounts count as zero. The ceiling is the starting lives but at least 9: a core that
// began with 5 can rise to 9, one that began with 20 stops at 20. The sum is made in 64 bits, so a
// huge amount cannot wrap.
void CombatRuntime::GrantLives(int32_t amount) {
    const int64_t raised = static_cast<int64_t>(Lives()) + std::max(0, amount);
    SetLives(static_cast<int32_t>(std::clamp<int64_t>(raised, 0, std::max(9, StartingLives()))));
}

// Ignored once the battle is decided, so a win cannot turn into a loss.
void CombatRuntime::Surrender() {
    if (outcome_ != BattleOutcome::Playing) return;
    SetLives(0);
    outcome_ = BattleOutcome::Lost;
    lastEvent_ = "已投降";
}

// Holds attacks back for at most 2 seconds from now and never shortens a hold already set: at time
// 10, a request for 5 seconds ends at 12. Calls overlap instead of adding up, and NaN, infinite or
// non-positive lengths do nothing.
void CombatRuntime::SuppressAttacks(float seconds) {
    if (!std::isfinite(seconds) || !(seconds > 0.0f)) return;
    attacksSuppressedUntil_ = std::max(attacksSuppressedUntil_, elapsedSeconds_ + std::min(seconds, 2.0f));
}

// Subtracts the time already spent in the current wave: with 20-second waves, 45 seconds gives 20
// - 5 = 15. Zero when waves have no length or no further wave will open.
float CombatRuntime::SecondsUntilNextWave() const {
    const float t = WaveDurationSeconds();
    if (t <= 0.0f) return 0.0f;
    if (mode_ == Battle::BattleModeId::Challenge && challengeSpawnWindowClosed_) return 0.0f;
    return std::max(0.0f, t - (elapsedSeconds_ - t * std::floor(elapsedSeconds_ / t)));
}

// Returns the oldest wave that still has living enemies and how many it has left, including those
// yet to spawn if it is the current wave.
std::pair<int32_t, int32_t> CombatRuntime::TrialWaveStatus() const {
    int32_t w = 0;
    for (const auto& enemy : enemies_) {
        if (!Living(*enemy) || enemy->TrialWave <= 0) continue;
        if (w == 0 || enemy->TrialWave < w) w = enemy->TrialWave;
    }
    // Falls back to the current wave when the lane is empty and does not report a wave ahead of
    // it.
    if (w == 0 || wave_ < w) w = wave_;
    int32_t n = 0;
    for (const auto& enemy : enemies_) {
        if (Living(*enemy) && enemy->TrialWave == w) ++n;
    }
    if (w == wave_ && !challengeSpawnWindowClosed_) {
        const float t = WaveDurationSeconds();
        const float ahead = spawnAccumulator_ + (t * static_cast<float>(w) - elapsedSeconds_);
        // Adds the collected spawn time to the time left in the wave. With 0.5 collected, 5
        // seconds left and an interval of 1, ceil(5.5) - 1 = 5 spawns are to come. At exactly 5.0
        // the result is 4, since a spawn right on the boundary belongs to the next wave.
        const float coming = std::ceil(ahead / CurrentSpawnInterval()) - 1.0f;
        n += std::max(0, Platform::Numbers::ClampToInt32(coming));
        // The boss of this wave arrives at its end, so it is still to come while the wave runs.
        if (trialRoster_ != nullptr && trialRoster_->HasWaveBoss()) n += 1;
    }
    return {w, n};
}

} // namespace Pelloran::Core::Combat
