#include "core/battle/enemy_runtime.h"

#include "core/records/enemy_snapshot.h"

#include "core/battle/battle_math.h"

namespace Pelloran::Core::Battle {

float EnemyRuntime::HpRatio() const {
    if (MaxHp <= 0.0f) return 0.0f;
    return ClampF(Hp / MaxHp, 0.0f, 1.0f);
}

void EnemyRuntime::ApplyHealthLoss(float loss) {
    if (!AccumulateHealthRounding) {
        Hp = ClampF(Hp - loss, 0.0f, MaxHp);
        return;
    }
    const double total = pendingHealthLoss + static_cast<double>(loss);
    const double h = static_cast<double>(Hp);
    if (total >= h) {
        Hp = 0.0f;
        pendingHealthLoss = 0.0;
    } else if (total <= h - static_cast<double>(MaxHp)) {
        Hp = MaxHp;
        pendingHealthLoss = 0.0;
    } else {
        const float next = static_cast<float>(h - total);
        Hp = next;
        pendingHealthLoss = total - (h - static_cast<double>(next));
    }
}

float EnemyRuntime::ResistanceFor(DamageElement element) const {
    for (const auto& e : ElementResistances) {
        if (e.Element() == element) return e.Resistance();
    }
    return element == DamageElement::Neutral ? PhysicalResistance : MagicResistance;
}

void EnemyRuntime::WriteSnapshot(Match::EnemySnapshot& s) const {
    const EnemyRuntime& enemy = *this;
    s.SnowCrest = enemy.SnowCrest;
    s.StarRushUntil = enemy.StarRushUntil;
    s.RuntimeId = enemy.RuntimeId;
    if (enemy.Definition != nullptr) {
        s.EnemyId.assign(enemy.Definition->Id());
    } else {
        s.EnemyId.clear();
    }
    s.Hp = enemy.Hp;
    s.MaxHp = enemy.MaxHp;
    s.BaseMoveSpeed = enemy.BaseMoveSpeed;
    s.CurrentMoveSpeed = enemy.CurrentMoveSpeed;
    s.Defense = enemy.Defense;
    s.PhysicalResistance = enemy.PhysicalResistance;
    s.MagicResistance = enemy.MagicResistance;
    s.HitRadius = enemy.HitRadius;
    s.StatusResistance = enemy.StatusResistance;
    s.SpawnSpacing = enemy.SpawnSpacing;
    s.IsTargetable = enemy.IsTargetable;
    s.HasTakenDamage = enemy.HasTakenDamage;
    s.IsSplitOffspring = enemy.IsSplitOffspring;
    s.ShieldHitsRemaining = enemy.ShieldHitsRemaining;
    s.MovementLockRemaining = enemy.MovementLockRemaining;
    s.SwiftBlade = enemy.SwiftBlade;
    s.SwiftBladeTickRemaining = enemy.SwiftBladeTickRemaining;
    s.SwiftBladeHitCount = enemy.SwiftBladeHitCount;
    s.SwiftBladeSourceRuntimeId = enemy.SwiftBladeSourceRuntimeId;
    // Range assignment overwrites the entries already there, keeping their storage.
    s.EnemyTags.assign(enemy.EnemyTags.begin(), enemy.EnemyTags.end());
    s.ElementResistances.assign(enemy.ElementResistances.begin(), enemy.ElementResistances.end());
    s.ActiveEffects.clear();
    enemy.StatusEffects.CopyToSnapshot(s.ActiveEffects);
    s.Progress = enemy.Progress;
    s.SegmentIndex = enemy.SegmentIndex;
    s.SegmentProgressFixed = enemy.SegmentProgressFixed;
    s.PathProgressFixed = enemy.PathProgressFixed;
    s.CoreDamageFixed = enemy.CoreDamageFixed;
    s.ReachedGoal = enemy.ReachedGoal;
    s.TerminalState = enemy.TerminalState;
    s.IsBoss = enemy.Definition != nullptr && enemy.Definition->IsBoss();
    s.LastBossCastTime = enemy.LastBossCastTime;
    s.BossCastSlotMask = enemy.BossCastSlotMask;
    s.BossCastAtSeconds = enemy.BossCastAtSeconds;
    s.GeneratesPressure = enemy.GeneratesPressure;
    s.IsShopDispatch = enemy.IsShopDispatch;
    s.IsAutoTransfer = enemy.IsAutoTransfer;
}

} // namespace Pelloran::Core::Battle
