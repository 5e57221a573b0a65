#pragma once

#include "core/records/hit_resolution.h"
#include "platform/base/json_fwd.h"
#include <cstdint>
#include <string>
#include <vector>

namespace Pelloran::Core::Records {

// What a shot in flight keeps of itself, with the attack terms frozen at launch: the lane's runtime
// holds one as its state, and a capture or a restore copies it whole.
struct ProjectileState {
    bool IsRangerRain = false;
    bool IsStarfall = false;
    bool IsOverclockAdditionalAttack = false;
    bool ShowPoweredHit = false;
    bool AccentAtImpact = false;
    int32_t PreviousVolleyTargetId = 0;
    bool OverclockIgnoreDefense = false;
    bool OverclockIgnoreResistance = false;
    int32_t RuntimeId = 0;
    int32_t SourceUnitRuntimeId = 0;
    int32_t TargetEnemyRuntimeId = 0;
    float Damage = 0.0f;
    float SpawnAt = 0.0f;
    float ImpactAt = 0.0f;
    float TravelSeconds = 0.0f;
    bool Critical = false;
    float SlowMultiplier = 0.0f;
    float SlowDuration = 0.0f;
    float AimedPathProgress = 0.0f;
    float PreviousPathProgress = 0.0f;
    float CurrentPathProgress = 0.0f;
    float PreviousTargetPathProgress = 0.0f;
    float HitRadius = 0.0f;
    bool UsesCanonicalPath = false;
    bool TravelCompleted = false;
    Records::HitResolutionKind HitResolution = Records::HitResolutionKind::Pending;
    float RuntimeAttack = 0.0f;
    float SkillMultiplier = 0.0f;
    float CriticalDamage = 0.0f;
    float OutgoingMultiplier = 0.0f;
    float ModeModifier = 0.0f;
    float FinalSpecialModifier = 0.0f;
    bool MoonfanResistanceZero = false;
    float LunarResistanceReduction = 0.0f;
    float LunarDuration = 0.0f;
    float MoonfanResistanceZeroDuration = 0.0f;
};

// One projectile of a lane snapshot: its state and the id of the hero that fired it.
struct ProjectileSnapshot : ProjectileState {
    std::string SourceUnitId;
};

// A resolved projectile kept for display; a lane keeps at most MaximumHistoryCount, oldest first.
struct ProjectileResolutionSnapshot {
    static constexpr int32_t MaximumHistoryCount = 256;

    int32_t SourceUnitRuntimeId = 0;
    float SpawnAt = 0.0f;
    float FlightFraction = 0.0f;
    bool Critical = false;
    bool IsRangerRain = false;
    bool IsStarfall = false;
    float TargetPathProgress = 0.0f;
    int32_t ProjectileRuntimeId = 0;
    int32_t TargetEnemyRuntimeId = 0;
    Records::HitResolutionKind Kind = Records::HitResolutionKind::Pending;
    float ResolvedAt = 0.0f;

    ProjectileResolutionSnapshot Clone() const { return *this; }
    void CopyFrom(const ProjectileResolutionSnapshot& source) { *this = source; }
    bool operator==(const ProjectileResolutionSnapshot&) const = default;
};

void FromJson(const Platform::Json::json& j, ProjectileSnapshot& value);
Platform::Json::json ToJson(const ProjectileSnapshot& value);
void FromJson(const Platform::Json::json& j, ProjectileResolutionSnapshot& value);
Platform::Json::json ToJson(const ProjectileResolutionSnapshot& value);

} // namespace Pelloran::Core::Records
