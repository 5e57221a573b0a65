/*
 * Handles boss casts, co-op aid and monsters sent between lanes. A due cast is collected first and
 * run afterwards, because one skill removes enemies from the list being walked; the cast time it
 * leaves behind then holds the boss still in the movement calculation. The featured skill sets a
 * rotation offset that the wave lookup uses to pick bosses. Monsters arriving from the other side
 * are counted against a live cap and the remaining id range before they spawn.
 */
#include <algorithm>
#include <string>

#include "core/battle/enemy_archetype_rules.h"
#include "core/battle/pvp_boss_catalog.h"
#include "core/combat/combat_runtime.h"
#include "platform/base/errors.h"

namespace Pelloran::Core::Combat {

// The movable time is consumed before any mode check, so the enemy's own state advances even when
// the boss ends up standing still. Under the rework the result is cut to the part of the step
// outside windup and recovery.
float CombatRuntime::BossMovementSeconds(Battle::EnemyRuntime& enemy, float delta) const {
    const float m = Battle::EnemyArchetypeRules::ConsumeMovableSeconds(&enemy, delta);
    if (!battle_->BossRework()) return m;
    float w = 0.0f;
    if (enemy.BossCastAtSeconds > 0.0f) {
        // elapsedSeconds_ - m is where the movable part of the step began. With a cast at 10, a
        // windup of 1, elapsed 9.2 and m 0.5, the boss may walk from 8.7 to 9.0, so w is 0.3.
        w = (enemy.BossCastAtSeconds - BossWindup) - (elapsedSeconds_ - m);
    } else if (enemy.LastBossCastTime > 0.0f) {
        w = elapsedSeconds_ - enemy.LastBossCastTime - BossRecovery;
    } else {
        return m;
    }
    return w < 0.0f ? 0.0f : std::min(m, w);
}

void CombatRuntime::CastDueBossSkills() {
    dueRoundBossCasts_.clear();
    for (const auto& owned : enemies_) {
        Battle::EnemyRuntime& enemy = *owned;
        // A locked boss keeps its cast time and casts on the first call after the lock ends.
        if (!enemy.IsAlive() || enemy.MovementLockRemaining > 0.0f || !(enemy.BossCastAtSeconds > 0.0f) ||
            elapsedSeconds_ < enemy.BossCastAtSeconds) {
            continue;
        }
        if (battle_->BossRework()) {
            enemy.LastBossCastTime = elapsedSeconds_;
            enemy.CurrentMoveSpeed = 0.0f;
        }
        if (team_ != nullptr && Featured(enemy.Definition.get())) enemy.StarRushUntil = elapsedSeconds_ + 5.0f;
        // Zero means no cast is pending; without this reset the same cast would run again on the
        // next call.
        enemy.BossCastAtSeconds = 0.0f;
        dueRoundBossCasts_.push_back(&enemy);
    }
    // A devouring boss removes others from the list but never another boss, so the collected casters
    // stay valid while they cast.
    for (Battle::EnemyRuntime* caster : dueRoundBossCasts_) {
        CastVersusBossSkill(Battle::PvpBossCatalog::SkillFor(caster->Definition->Id()), *caster);
    }
    dueRoundBossCasts_.clear();
}

void CombatRuntime::CastVersusBossSkill(int32_t skill, Battle::EnemyRuntime& caster) {
    if (!caster.IsAlive()) return;
    if (skill != 1) {
        const int32_t mask = battle_->ApplyVersusBossSkill(skill);
        caster.BossCastSlotMask = battle_->BossRework() ? mask : 0;
        return;
    }
    double sum = 0.0;
    // Walking backwards keeps the indices still to be visited valid after an erase. Hp is added
    // before the erase, since the reference may dangle afterwards.
    for (size_t i = enemies_.size(); i-- > 0;) {
        Battle::EnemyRuntime& enemy = *enemies_[i];
        if (&enemy == &caster || !enemy.IsAlive() || enemy.Definition->IsBoss()) continue;
        sum += enemy.Hp;
        enemies_.erase(enemies_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (!(sum > 0.0)) return;
    // Eating 100 and 50 Hp gives 1500, so a boss at 400 of 1000 becomes 1900 of 2500. Doubles and
    // the cap at the largest float keep the sums finite.
    const double maxHp = std::min(3.4028234663852886e38, sum * 10.0 + caster.MaxHp);
    caster.MaxHp = static_cast<float>(maxHp);
    caster.Hp = static_cast<float>(std::min(static_cast<double>(caster.MaxHp), sum * 10.0 + caster.Hp));
    RetireUnavailableProjectiles();
}

// Zero keeps the current choice. The offset is what wave 5 picks in CoopBossForWave, so the
// rotation starts at the featured boss's position.
void CombatRuntime::SetFeaturedBoss(int32_t skill) {
    if (skill == 0) return;
    const int32_t position = Battle::PvpBossCatalog::FeaturedRosterPosition(coopBosses_, skill);
    featuredSkill_ = skill;
    rotationOffset_ = position;
}

bool CombatRuntime::Featured(const Battle::EnemyDefinition* enemy) const {
    return featuredSkill_ >= 1 && featuredSkill_ <= Battle::PvpBossCatalog::Count && enemy != nullptr &&
           enemy->IsBoss() && enemy->Id() == Battle::PvpBossCatalog::IdFor(featuredSkill_);
}

CombatRuntime::EnemyDefinitionPtr CombatRuntime::CoopBossForWave(int32_t wave) const {
    if (coopBosses_.empty() || wave <= 4 || wave % 5 != 0) return nullptr;
    if (wave > (team_ != nullptr ? team_->WaveLimit() : CoopDefaultWaveLimit)) return nullptr;
    const int64_t count = static_cast<int64_t>(coopBosses_.size());
    // With four bosses and offset 2, waves 5, 10 and 15 take indices 2, 3 and 0.
    const int64_t index = (static_cast<int64_t>(wave / 5) - 1 + rotationOffset_) % count;
    return coopBosses_[static_cast<size_t>(index)];
}

bool CombatRuntime::Aiding() const {
    if (coopPartner_ == nullptr) return false;
    return elapsedSeconds_ < aidUntil_ || (team_ != nullptr && team_->BurstLeft() > 0.0f);
}

void CombatRuntime::ApplyCoopPower(float multiplier, float durationSeconds) {
    lastEvent_ = "合作共鳴啟動";
    // Time and multiplier are raised separately: 1.5 with 10 seconds left plus a call of 2.0 for 3
    // seconds gives 2.0 for 10 seconds.
    attackPowerFieldRemaining_ = std::max(attackPowerFieldRemaining_, durationSeconds);
    attackPowerFieldMultiplier_ = std::max(attackPowerFieldMultiplier_, multiplier);
}

// The cap comes before the cast because converting a value beyond the int64 range is undefined.
int64_t CombatRuntime::CoopAssistedDamage() const { return static_cast<int64_t>(std::min(9e18, damageAcross_)); }

} // namespace Pelloran::Core::Combat

namespace Pelloran::Core::Combat {

bool CombatRuntime::PartnerTarget(int32_t id) const {
    if (id < 1 || coopPartner_ == nullptr) return false;
    // Lane 0 numbers its monsters odd, lane 1 even.
    return (id % 2 == 1) == (coopPartner_->coopLane_ == 0);
}

bool CombatRuntime::TryReceiveShopMonster(const EnemyDefinitionPtr& enemy) {
    if (pvpPath_ == nullptr || outcome_ != BattleOutcome::Playing || enemy == nullptr) return false;
    int32_t alive = 0;
    for (const auto& e : enemies_) {
        if (!e->Dead && !e->Escaped && e->Hp > 0.0f) ++alive;
    }
    if (alive > StreamEnemyCap - 1 || nextEnemyId_ > 2147483646) return false;
    return SpawnOnLane(1.0f, false, nullptr, 0, enemy, nullptr, 0.0f, true, false);
}

int32_t CombatRuntime::ReceiveTransferredEnemies(int32_t count, float healthMultiplier) {
    if (count <= 0) {
        EvaluatePopulationLimit();
        return 0;
    }
    const int32_t n = std::min(count, 20);
    // Checked for the whole batch before the first spawn, so a throw leaves no partial transfer.
    if (pvpPath_ != nullptr && nextEnemyId_ > 2147483647 - static_cast<int64_t>(n)) {
        throw Platform::InvalidOperationError("Transferred enemies would exhaust lane-local identity space.");
    }
    // Transfers stop at the lane's live-enemy cap, as the timed stream does, and the line names the
    // monsters that really arrived rather than the number sent.
    const int32_t cap = pvpPath_ == nullptr && soloModeRules_.PopulationLimitEnabled()
                            ? soloModeRules_.MaximumActiveEnemies() + 1
                            : StreamEnemyCap;
    int32_t arrived = 0;
    for (int32_t i = 0; i < n; ++i) {
        // The live count is read again for each spawn, so arrivals from this batch count against
        // the cap too.
        if (AliveCount() >= cap) break;
        if (!SpawnOnLane(healthMultiplier, false, nullptr, 0, nullptr, nullptr, 0.0f, false, true)) break;
        ++arrived;
        transferredEnemyCount_ += 1;
    }
    lastEvent_ = "對手轉送 " + std::to_string(arrived) + " 隻怪物";
    EvaluatePopulationLimit();
    return arrived;
}

} // namespace Pelloran::Core::Combat
