/*
 * Turns the overclock bonuses of units into changes to damage, status effects, spawns, kills and
 * core hits, and keeps the lane state they build up. Shot effects look bonuses up by unit id,
 * while lane effects take the strongest value on the board. Siege kills raise an event in fixed
 * steps, and incoming bonuses toughen this lane's enemies up to a cap. Core hits run in two
 * phases: a const preview computes the result, then a commit spends the one-time last stand. The
 * snapshot pair carries the state out and back in, clamping it on return.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/combat/combat_runtime.h"
#include "core/units/unit_definition.h"
#include "platform/base/numbers.h"

namespace Pelloran::Core::Combat {

namespace {

constexpr float IncomingHealthCap = 0.4f;
constexpr float SiegeStep = 0.02f;
constexpr int32_t SiegeKillsPerStep = 20;
// 400 kills at 20 per step give 20 steps of 0.02, which is exactly IncomingHealthCap (0.4). Change
// these four constants together, or the count and the cap stop ending at the same point.
constexpr int32_t SiegeKillLimit = 400;
constexpr int32_t WardLastRound = 3;
constexpr float LastStandShare = 0.3f;
constexpr float RevolverCriticalFactor = 0.5f;
constexpr float SlowSeconds = 2.0f;
constexpr float BossResistanceSeconds = 3.0f;

const Battle::OverclockCombatBonuses NoBonuses{};

// A value read back from a snapshot: never NaN or infinite, never outside its range.
float Bounded(float value, float low, float high) { return std::isfinite(value) ? std::clamp(value, low, high) : low; }

} // namespace

// Works on a copy of the request, so the caller's source stays as built. ResolveOneProjectile
// calls it after the target's on-hit effects are applied and before the fate and damage steps read
// the request.
Battle::DamageRequest CombatRuntime::OverclockNormalDamage(const Battle::DamageRequest& source,
                                                           const Battle::ProjectileRuntime& projectile,
                                                           const Battle::EnemyRuntime& target) const {
    const Battle::OverclockCombatBonuses& b = projectile.SourceDefinition != nullptr
                                                  ? battle_->OverclockBonuses(projectile.SourceDefinition->Id())
                                                  : NoBonuses;
    Battle::DamageRequest request = source;
    if (projectile.OverclockIgnoreDefense) request.TargetDefense = 0.0f;
    // Zero or negative resistance is left alone, since scaling a negative value towards zero would
    // make penetration reduce the damage. With resistance 50 and penetration 0.2 the hit meets 40;
    // penetration of 1 or more leaves 0.
    if (request.TargetResistance > 0.0f) {
        request.TargetResistance =
            projectile.OverclockIgnoreResistance
                ? 0.0f
                : request.TargetResistance * (1.0f - std::clamp(b.ResistancePenetration, 0.0f, 1.0f));
    }
    // Compounds with the multiplier already in the request: 1.5 with a BossDamage of 0.2 becomes
    // 1.8, not 1.7.
    if (target.Definition != nullptr && target.Definition->IsBoss()) request.BossMultiplier *= 1.0f + b.BossDamage;
    request.PercentDefenseReduction = std::clamp(source.PercentDefenseReduction + b.DefensePenetration, 0.0f, 1.0f);
    request.FlatDefensePenetration = source.FlatDefensePenetration + b.FlatDefensePenetration;
    return request;
}

void CombatRuntime::ApplyOverclockOnHit(const Battle::ProjectileRuntime& projectile, Battle::EnemyRuntime& target) {
    if (projectile.SourceDefinition == nullptr) return;
    const Battle::OverclockCombatBonuses& b = battle_->OverclockBonuses(projectile.SourceDefinition->Id());
    const bool boss = target.Definition != nullptr && target.Definition->IsBoss();
    if (b.Slow > 0.0f) {
        // The magnitude is the movement factor that remains, not the amount taken away. A Slow of
        // 0.4 gives 0.6 on a normal enemy and, halved for a boss, 0.8.
        const float magnitude = 1.0f - b.Slow * (boss ? 0.5f : 1.0f);
        // The negated unit id gives this slow a different source from the shot's own slow, which
        // ResolveOneProjectile applies under the positive id.
        target.StatusEffects.Apply(Battle::StatusEffectCollection::Timed(Records::StatusEffectKind::Slow,
                                                                         -projectile.SourceUnitRuntimeId, SlowSeconds,
                                                                         magnitude),
                                   target.StatusResistance);
    }
    if (boss && b.BossResistance > 0.0f) {
        target.StatusEffects.Apply(Battle::StatusEffectCollection::Timed(
                                       Records::StatusEffectKind::OverclockBossResistance,
                                       projectile.SourceUnitRuntimeId, BossResistanceSeconds, b.BossResistance),
                                   target.StatusResistance);
    }
}

// Returns the code QueueProjectile decodes: 0 for no pierce, 1 to ignore defense, 2 to ignore
// resistance. Without a positive chance no random number is drawn, so such units do not shift the
// random sequence.
int32_t CombatRuntime::RollOverclockPierce(std::string_view unitId) {
    const float p = battle_->OverclockBonuses(unitId).VoidPierce;
    if (!(p > 0.0f)) return 0;
    if (random_->NextDouble() < static_cast<double>(p)) return 1 + random_->Next(2);
    return 0;
}

// Holds the lower bound only; QueueProjectile clamps the result to 1 afterwards.
float CombatRuntime::OverclockCriticalChance(float chance) const {
    return std::max(0.0f, chance - overclockCriticalChancePenalty_);
}

float CombatRuntime::OverclockCriticalDamage(float damage) const {
    // The penalty comes off before the revolver factor, so the penalty is halved too: 2.5 with a
    // penalty of 0.3 gives 2.2, then 1.1. The floor of 1 catches smaller results, such as 1.5
    // turning into 0.6.
    const float reduced = damage - overclockCriticalDamagePenalty_;
    return std::max(1.0f, OpposingRevolver() ? reduced * RevolverCriticalFactor : reduced);
}

bool CombatRuntime::SuppressOverclockSpawn(const Battle::EnemyDefinition& definition, bool native) {
    if (!native || definition.Kind() != Battle::EnemyKind::Normal || overclockSuppressedWave_ == wave_) return false;
    const float p =
        battle_->StrongestOverclockOnBoard([](const Battle::OverclockCombatBonuses& b) { return b.SpawnSuppression; });
    if (!(p > 0.0f) || !(random_->NextDouble() < static_cast<double>(p))) return false;
    // The wave is marked only after a successful roll. A failed roll leaves it open, so a later
    // normal spawn in the same wave rolls again, but at most one spawn per wave is suppressed.
    overclockSuppressedWave_ = wave_;
    return true;
}

// A new enemy takes the whole accumulated bonus at once. Enemies already alive when the bonus
// grows are rescaled in AddOverclockOpponentHealth instead.
void CombatRuntime::ApplyOverclockSpawnHealth(Battle::EnemyRuntime& enemy) const {
    if (overclockIncomingHealthBonus_ > 0.0f) {
        ScaleOverclockHealth(enemy, static_cast<double>(1.0f + overclockIncomingHealthBonus_));
    }
}

void CombatRuntime::ScaleOverclockHealth(Battle::EnemyRuntime& enemy, double multiplier) {
    const double ratio = enemy.MaxHp > 0.0f
                             ? std::clamp(static_cast<double>(enemy.Hp) / static_cast<double>(enemy.MaxHp), 0.0, 1.0)
                             : 1.0;
    const double maxHp =
        std::min(static_cast<double>(std::numeric_limits<float>::max()), static_cast<double>(enemy.MaxHp) * multiplier);
    enemy.MaxHp = static_cast<float>(maxHp);
    enemy.Hp = static_cast<float>(std::min(static_cast<double>(enemy.MaxHp), ratio * static_cast<double>(enemy.MaxHp)));
}

void CombatRuntime::RegisterOverclockDefeat(const Battle::EnemyRuntime& enemy) {
    // Escaped enemies and bosses earn neither salvage nor siege progress.
    if (!enemy.Dead || enemy.Escaped || enemy.Definition == nullptr || enemy.Definition->IsBoss()) return;
    const float gold =
        battle_->StrongestOverclockOnBoard([](const Battle::OverclockCombatBonuses& b) { return b.SalvageGold; });
    // Fractions are dropped, so a SalvageGold of 2.9 pays 2 and anything below 1 pays nothing.
    if (gold > 0.0f) battle_->GainGold(Platform::Numbers::ClampToInt32(std::trunc(static_cast<double>(gold))));
    if (pvpPath_ == nullptr || overclockSiegeKillCount_ > SiegeKillLimit - 1) return;
    if (!(battle_->StrongestOverclockOnBoard([](const Battle::OverclockCombatBonuses& b) { return b.SiegeGrowth; }) >
          0.0f)) {
        return;
    }
    // Counting before the modulo test puts the first raise on kill 20 and the last on kill 400;
    // the limit check above then stops the count.
    overclockSiegeKillCount_ += 1;
    if (overclockSiegeKillCount_ % SiegeKillsPerStep == 0) OverclockOpponentHealthRaised.Raise(SiegeStep);
}

void CombatRuntime::AddOverclockOpponentHealth(float additiveBonus) {
    if (!(additiveBonus > 0.0f) || pvpPath_ == nullptr) return;
    const float old = overclockIncomingHealthBonus_;
    const float raised = std::min(IncomingHealthCap, old + additiveBonus);
    // Live enemies already carry the old bonus, so they are scaled by the ratio of the totals.
    // Going from 0.10 to 0.12 multiplies by 1.12 / 1.10, about 1.018; using 1.02 would compound
    // the steps. At the cap the factor is 1.
    const float factor = (1.0f + raised) / (1.0f + old);
    for (const auto& enemy : enemies_) {
        if (enemy->IsAlive()) ScaleOverclockHealth(*enemy, static_cast<double>(factor));
    }
    overclockIncomingHealthBonus_ = raised;
}

bool CombatRuntime::TryBlockOverclockInterference(int32_t round) {
    if (round < 1 || round > WardLastRound || pvpPath_ == nullptr) return false;
    const float p =
        battle_->StrongestOverclockOnBoard([](const Battle::OverclockCombatBonuses& b) { return b.EarlyWard; });
    if (!(p > 0.0f)) return false;
    if (!(random_->NextDouble() < static_cast<double>(p))) return false;
    overclockWardBlockCount_ += 1;
    lastEvent_ = "開幕屏障抵擋對手干擾";
    return true;
}

// Checks run in order of cost: the invulnerable window first, then a shield charge, then lives, so
// a hit inside the window spends no charge. Nothing is stored here; the returned state has to be
// applied by the caller.
PvpGoalCoreState CombatRuntime::PreviewOverclockCoreDamage(int64_t coreDamage) const {
    const int32_t lives = Lives();
    if (elapsedSeconds_ < overclockInvulnerableUntil_) {
        return PvpGoalCoreState(lives, shieldCharges_, outcome_, true, 0.0f, 0.0f);
    }
    if (shieldCharges_ >= 1) return PvpGoalCoreState(lives, shieldCharges_ - 1, outcome_, true, 0.0f, 0.0f);
    // A negative hit never heals the core.
    const int64_t damage = std::max<int64_t>(0, coreDamage);
    const int32_t after = static_cast<int32_t>(std::max<int64_t>(0, static_cast<int64_t>(lives) - damage));
    const float guard =
        battle_->StrongestOverclockOnBoard([](const Battle::OverclockCombatBonuses& b) { return b.LastStandSeconds; });
    // The test looks at the lives left after the hit. With 20 starting lives the line is 6, so 8
    // lives hit for 3 leaves 5 and triggers the last stand. The core then keeps at least one life
    // even if the hit would have taken all of them.
    if (!overclockLastStandUsed_ && lives > 0 &&
        static_cast<float>(after) <= LastStandShare * static_cast<float>(StartingLives()) && guard > 0.0f) {
        const float attack = battle_->StrongestOverclockOnBoard(
            [](const Battle::OverclockCombatBonuses& b) { return b.LastStandAttack; });
        return PvpGoalCoreState(std::max(1, after), shieldCharges_, outcome_, false, guard, attack);
    }
    return PvpGoalCoreState(after, shieldCharges_, after == 0 ? BattleOutcome::Lost : outcome_, false, 0.0f, 0.0f);
}

void CombatRuntime::CommitOverclockCoreState(const PvpGoalCoreState& state) {
    // Guard seconds are positive only when the preview took the last-stand branch, so other states
    // pass through without effect. The used flag makes a second commit harmless to the running
    // window.
    if (!(state.OverclockGuardSeconds > 0.0f) || overclockLastStandUsed_) return;
    overclockLastStandUsed_ = true;
    overclockInvulnerableUntil_ = elapsedSeconds_ + state.OverclockGuardSeconds;
    battle_->SetOverclockLastStandAttack(state.OverclockPermanentAttack);
}

Records::OverclockStrategicSnapshot CombatRuntime::CreateOverclockStrategySnapshot(int32_t round) const {
    Records::OverclockStrategicSnapshot s;
    s.SiegeKillCount = overclockSiegeKillCount_;
    s.IncomingHealthBonus = overclockIncomingHealthBonus_;
    s.CriticalChancePenalty = overclockCriticalChancePenalty_;
    s.CriticalDamagePenalty = overclockCriticalDamagePenalty_;
    s.WardBlockCount = overclockWardBlockCount_;
    const bool ward =
        pvpPath_ != nullptr &&
        battle_->StrongestOverclockOnBoard([](const Battle::OverclockCombatBonuses& b) { return b.EarlyWard; }) > 0.0f;
    // Counts the current round as still covered: round 1 gives 3, round 3 gives 1, round 4 gives
    // 0.
    s.WardRemainingRounds = ward ? std::max(0, WardLastRound + 1 - round) : 0;
    s.LastStandUsed = overclockLastStandUsed_;
    s.InvulnerableUntil = overclockInvulnerableUntil_;
    s.InvulnerableRemaining = std::max(0.0f, overclockInvulnerableUntil_ - elapsedSeconds_);
    s.PermanentAttackBonus = battle_->OverclockLastStandAttack();
    return s;
}

// The remaining rounds and remaining seconds in the snapshot are derived values and are not read
// back. InvulnerableUntil is a point on the elapsedSeconds_ clock, so it has meaning only against
// a matching clock. Enemies are not rescaled here; the health bonus is just stored.
void CombatRuntime::RestoreOverclockStrategy(const Records::OverclockStrategicSnapshot& state) {
    // A snapshot comes from outside the lane: counters are held to the ranges the lane itself can reach.
    const float unbounded = std::numeric_limits<float>::max();
    overclockSiegeKillCount_ = std::clamp(state.SiegeKillCount, 0, SiegeKillLimit);
    overclockIncomingHealthBonus_ = Bounded(state.IncomingHealthBonus, 0.0f, IncomingHealthCap);
    overclockCriticalChancePenalty_ = Bounded(state.CriticalChancePenalty, 0.0f, unbounded);
    overclockCriticalDamagePenalty_ = Bounded(state.CriticalDamagePenalty, 0.0f, unbounded);
    overclockWardBlockCount_ = std::max(0, state.WardBlockCount);
    overclockLastStandUsed_ = state.LastStandUsed;
    overclockInvulnerableUntil_ = Bounded(state.InvulnerableUntil, 0.0f, unbounded);
    battle_->SetOverclockLastStandAttack(Bounded(state.PermanentAttackBonus, 0.0f, unbounded));
}

} // namespace Pelloran::Core::Combat
