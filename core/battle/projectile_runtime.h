#pragma once

#include <cstdint>
#include <memory>

#include "core/battle/damage_pipeline.h"
#include "core/records/hit_resolution.h"

namespace Pelloran::Core::Units {
class UnitDefinition;
}

namespace Pelloran::Core::Battle {

// One shot in flight. Every field starts at 0, false or none.
struct ProjectileRuntime {
    bool IsRangerRain = false;
    bool IsStarfall = false;
    int32_t RuntimeId = 0;
    // Runtime id of the firing board unit.
    int32_t SourceUnitId = 0;
    int32_t TargetEnemyId = 0;
    float Damage = 0.0f;
    bool Critical = false;
    float SpawnAt = 0.0f;
    float ImpactAt = 0.0f;
    float TravelSeconds = 0.0f;
    float SlowMultiplier = 0.0f;
    float SlowDuration = 0.0f;
    bool IsOverclockAdditionalAttack = false;
    bool ShowPoweredHit = false;
    bool LegendaryEffectApplied = false;
    bool AccentAtImpact = false;
    int32_t PreviousVolleyTargetId = 0;
    bool OverclockIgnoreDefense = false;
    bool OverclockIgnoreResistance = false;
    bool MoonfanResistanceZero = false;
    float LunarResistanceReduction = 0.0f;
    float LunarDuration = 0.0f;
    float MoonfanResistanceZeroDuration = 0.0f;
    float AimedPathProgress = 0.0f;
    float PreviousPathProgress = 0.0f;
    float CurrentPathProgress = 0.0f;
    float PreviousTargetPathProgress = 0.0f;
    float HitRadius = 0.0f;
    bool UsesCanonicalPath = false;
    bool TravelCompleted = false;
    std::shared_ptr<const Units::UnitDefinition> SourceDefinition;
    Battle::AttackSnapshot AttackSnapshot;
    HitResolutionKind HitResolution = HitResolutionKind::Pending;
};

} // namespace Pelloran::Core::Battle
