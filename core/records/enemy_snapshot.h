#pragma once

#include "core/records/enemy_element_resistance.h"
#include "core/records/match_enums.h"
#include "core/records/status_effect_runtime.h"
#include "platform/base/json_fwd.h"
#include <cstdint>
#include <string>
#include <vector>

namespace Pelloran::Core::Records {

// What a live monster keeps of itself: the lane's runtime holds one as its state, and a capture or a
// restore copies it whole.
struct EnemyState {
    bool SnowCrest = false;
    float StarRushUntil = 0.0f;
    int32_t RuntimeId = 0;
    float Hp = 0.0f;
    float MaxHp = 0.0f;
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
    bool IsSplitOffspring = false;
    int32_t ShieldHitsRemaining = 0;
    float MovementLockRemaining = 0.0f;
    bool SwiftBlade = false;
    float SwiftBladeTickRemaining = 0.0f;
    int64_t SwiftBladeHitCount = 0;
    int32_t SwiftBladeSourceRuntimeId = 0;
    std::vector<std::string> EnemyTags;
    std::vector<Records::EnemyElementResistanceDefinition> ElementResistances;
    float Progress = 0.0f;
    int32_t SegmentIndex = 0;
    int64_t SegmentProgressFixed = 0;
    int64_t PathProgressFixed = 0;
    int64_t CoreDamageFixed = 0;
    bool ReachedGoal = false;
    PvpEnemyTerminalState TerminalState = PvpEnemyTerminalState::Active;
    float LastBossCastTime = 0.0f;
    int32_t BossCastSlotMask = 0;
    float BossCastAtSeconds = 0.0f;
    bool GeneratesPressure = false;
    bool IsShopDispatch = false;
    bool IsAutoTransfer = false;
};

// One monster of a lane snapshot: its state, with what the capture writes from elsewhere: the names
// from the match and the definition, the effects from the effect list.
struct EnemySnapshot : EnemyState {
    std::string EnemyRuntimeId;
    std::string EnemyId;
    std::vector<Records::StatusEffectRuntime> ActiveEffects;
    std::string PathId;
    bool IsBoss = false;
};

void FromJson(const Platform::Json::json& j, EnemySnapshot& value);
Platform::Json::json ToJson(const EnemySnapshot& value);

} // namespace Pelloran::Core::Records
