/*
 * Chooses the monsters, closing boss and health values for the waves of one run. The constructor
 * picks the bosses and the opening shield monster out of the pool once, and only for a standard
 * trial; for other run kinds both stay empty, so no boss is held back or listed. A wave listing
 * steps through the opening shield, the weighted kinds and the boss, using the roster's lookups.
 * It keeps a plain pointer to the roster, which must outlive it.
 */
#include "core/battle/trial_wave_roster.h"

#include <algorithm>

#include "core/battle/enemy_archetype_rules.h"
#include "platform/base/errors.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Battle {

TrialWaveRoster::TrialWaveRoster(const SoloModeRunRules& run, std::shared_ptr<const BattleRulesDefinition> rules,
                                 EnemyPool enemies)
    : run_(run), rules_(rules ? std::move(rules) : std::make_shared<const BattleRulesDefinition>()),
      enemies_(std::move(enemies)) {
    if (run_.RunKind() != SoloRunKind::StandardTrial) return;
    for (const auto& e : enemies_) {
        if (e && e->IsBoss()) bosses_.push_back(e);
    }
    // Ordering by id keeps the boss rotation independent of the pool's order, except between equal
    // ids.
    std::stable_sort(bosses_.begin(), bosses_.end(), [](const auto& a, const auto& b) {
        return Platform::Text::CompareOrdinalUtf16(a->Id(), b->Id()) < 0;
    });
    // True for floors 5, 15, 25 and so on; the first matching monster in pool order is taken.
    if (run_.ChallengeFloor() % 10 == 5) {
        for (const auto& e : enemies_) {
            if (e && e->Kind() == EnemyKind::HitShieldElite) {
                openingShield_ = e;
                break;
            }
        }
    }
}

std::shared_ptr<const EnemyDefinition> TrialWaveRoster::BossAt(int32_t wave) const {
    if (bosses_.empty()) return nullptr;
    const int64_t count = static_cast<int64_t>(bosses_.size());
    // Successive waves and floors each move one boss on. With three bosses, floor 2 and wave 3
    // give 3 % 3 = 0, the first boss. The sum is 64-bit so it cannot overflow, and a negative
    // remainder is wrapped: floor 1 with wave 0 gives -1, then index 2.
    const int64_t raw = (static_cast<int64_t>(wave) + run_.ChallengeFloor() - 2) % count;
    return bosses_[static_cast<size_t>(raw < 0 ? raw + count : raw)];
}

// Falls back in three passes: the wanted kind, then a normal monster, then the first entry
// allowed. Null means the pool has nothing but nulls or, when bosses are reserved, bosses.
std::shared_ptr<const EnemyDefinition> TrialWaveRoster::ResolveEnemy(const EnemyPool& pool, EnemyKind kind,
                                                                     bool reserveBoss) {
    // Bosses are kept for the wave bosses.
    const EnemyKind wanted = kind == EnemyKind::Boss && reserveBoss ? EnemyKind::Normal : kind;
    for (const auto& e : pool) {
        if (e && e->Kind() == wanted) return e;
    }
    for (const auto& e : pool) {
        if (e && e->Kind() == EnemyKind::Normal) return e;
    }
    for (const auto& e : pool) {
        if (e && (!reserveBoss || !e->IsBoss())) return e;
    }
    return nullptr;
}

float TrialWaveRoster::ScaledHealth(const EnemyDefinition& enemy, float normalBaseHp, float multiplier) {
    float base = normalBaseHp > 0.0f && enemy.Kind() == EnemyKind::Normal ? normalBaseHp : enemy.BaseHp();
    // The floor of 1 applies before the multipliers, so the result can still be lower. A boss with
    // base 200 and multiplier 1.5 gets 1500 before its archetype factor.
    base = base > 1.0f ? base : 1.0f;
    const float bossFactor = enemy.IsBoss() ? 5.0f : 1.0f;
    return EnemyArchetypeRules::HealthMultiplier(enemy.Kind()) * (bossFactor * (base * multiplier));
}

float TrialWaveRoster::SpawnHealth(const EnemyDefinition& enemy, int32_t wave) const {
    return ScaledHealth(enemy, run_.NormalEnemyBaseHp(), run_.ResolveHealthMultiplier(wave));
}

// Repeats are recognised by object, not by id. A refused candidate leaves the current one
// untouched.
bool TrialWaveRoster::WaveEnemies::Offer(const std::shared_ptr<const EnemyDefinition>& candidate) {
    if (!candidate) return false;
    if (std::find(listed_.begin(), listed_.end(), candidate.get()) != listed_.end()) return false;
    listed_.push_back(candidate.get());
    current_ = candidate;
    return true;
}

// Each stage is advanced before its offer, except the weighted one, which resumes from
// weightIndex_ on the next call. After the last monster the current one is null.
bool TrialWaveRoster::WaveEnemies::MoveNext() {
    current_.reset();
    for (;;) {
        switch (stage_) {
        case 0:
            stage_ = 1;
            if (wave_ == 1 && Offer(roster_->openingShield_)) return true;
            break;
        case 1: {
            const auto& weights = roster_->rules_->SpawnProfileFor(wave_, false).Weights();
            bool anyPositive = false;
            for (const auto& w : weights) anyPositive = anyPositive || w.Weight() > 0.0f;
            // Without a positive weight the wave would have no regular monsters, so one normal
            // lookup stands in.
            if (!anyPositive) {
                stage_ = 2;
                if (!usedFallbackKind_) {
                    usedFallbackKind_ = true;
                    if (Offer(ResolveEnemy(roster_->enemies_, EnemyKind::Normal, roster_->HasWaveBoss()))) return true;
                }
                break;
            }
            while (weightIndex_ < weights.size()) {
                const EnemySpawnWeight& w = weights[weightIndex_++];
                if (!(w.Weight() > 0.0f)) continue;
                if (Offer(ResolveEnemy(roster_->enemies_, w.Kind(), roster_->HasWaveBoss()))) return true;
            }
            stage_ = 2;
            break;
        }
        case 2:
            stage_ = 3;
            if (Offer(roster_->BossAt(wave_))) return true;
            break;
        default: return false;
        }
    }
}

void TrialWaveRoster::WaveEnemies::Reset() {
    throw Platform::UnsupportedOperationError("A wave listing cannot be restarted.");
}

} // namespace Pelloran::Core::Battle
