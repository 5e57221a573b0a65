#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/battle/enemy_definition.h"
#include "core/battle/status_effects.h"
#include "core/records/match_enums.h"

namespace Pelloran::Core::Match {
struct EnemySnapshot;
}

namespace Pelloran::Core::Battle {

// One live monster on a lane.
class EnemyRuntime {
public:
    int32_t TrialWave = 0;
    int32_t RuntimeId = 0;
    std::shared_ptr<const EnemyDefinition> Definition;
    float Hp = 0.0f;
    float MaxHp = 0.0f;
    bool AccumulateHealthRounding = false;
    float Progress = 0.0f;
    int64_t PathProgressFixed = 0;
    int32_t SegmentIndex = 0;
    int64_t SegmentProgressFixed = 0;
    int64_t CoreDamageFixed = 0;
    bool ReachedGoal = false;
    Match::PvpEnemyTerminalState TerminalState = Match::PvpEnemyTerminalState::Active;
    float SlowMultiplier = 1.0f;
    float SlowRemaining = 0.0f;
    float VulnerabilityMultiplier = 1.0f;
    float VulnerabilityRemaining = 0.0f;
    float BaseMoveSpeed = 0.0f;
    float CurrentMoveSpeed = 0.0f;
    float Defense = 0.0f;
    float PhysicalResistance = 0.0f;
    float MagicResistance = 0.0f;
    float HitRadius = 0.0f;
    float StatusResistance = 0.0f;
    float SpawnSpacing = 0.0f;
    bool IsTargetable = true;
    bool HasTakenDamage = false;
    int32_t ShieldHitsRemaining = 0;
    float MovementLockRemaining = 0.0f;
    bool SwiftBlade = false;
    float SwiftBladeTickRemaining = 0.0f;
    int64_t SwiftBladeHitCount = 0;
    int32_t SwiftBladeSourceRuntimeId = 0;
    std::vector<std::string> EnemyTags;
    std::vector<EnemyElementResistanceDefinition> ElementResistances;
    float LastBossCastTime = 0.0f;
    int32_t BossCastSlotMask = 0;
    float BossCastAtSeconds = 0.0f;
    float StarRushUntil = 0.0f;
    bool SnowCrest = false;
    bool Dead = false;
    bool Escaped = false;
    bool IsSplitOffspring = false;
    bool GeneratesPressure = true;
    bool IsShopDispatch = false;
    bool IsAutoTransfer = false;
    StatusEffectCollection StatusEffects;

    float HpRatio() const;
    bool IsAlive() const { return !Dead && !Escaped && Hp > 0.0f; }

    // A negative loss heals. With AccumulateHealthRounding the part of a loss that float rounding
    // would drop is carried into the next loss.
    void ApplyHealthLoss(float loss);
    float ResistanceFor(DamageElement element) const;

    double PendingHealthLoss() const { return pendingHealthLoss; }

    // Fills a kept snapshot in place, reusing its lists' storage.
    void WriteSnapshot(Match::EnemySnapshot& snapshot) const;

private:
    double pendingHealthLoss = 0.0;
};

} // namespace Pelloran::Core::Battle
