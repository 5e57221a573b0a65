/*
 * Ties two projectile records to JSON: the shot in flight, with its damage inputs and path
 * progress, and the shorter record of a shot already resolved. A lane snapshot keeps them in
 * separate lists. The projectile's id is RuntimeId in the first and ProjectileRuntimeId in the
 * second, so matching them means comparing differently named fields.
 */
#include "core/records/projectile_snapshot.h"
#include "platform/base/json_fields.h"

namespace Pelloran::Core::Records {

PELLORAN_JSON_RECORD(ProjectileSnapshot, IsRangerRain, IsStarfall, IsOverclockAdditionalAttack, ShowPoweredHit,
                     AccentAtImpact, PreviousVolleyTargetId, OverclockIgnoreDefense, OverclockIgnoreResistance,
                     RuntimeId, SourceUnitRuntimeId, SourceUnitId, TargetEnemyRuntimeId, Damage, SpawnAt, ImpactAt,
                     TravelSeconds, Critical, SlowMultiplier, SlowDuration, AimedPathProgress, PreviousPathProgress,
                     CurrentPathProgress, PreviousTargetPathProgress, HitRadius, UsesCanonicalPath, TravelCompleted,
                     HitResolution, RuntimeAttack, SkillMultiplier, CriticalDamage, OutgoingMultiplier, ModeModifier,
                     FinalSpecialModifier, MoonfanResistanceZero, LunarResistanceReduction, LunarDuration,
                     MoonfanResistanceZeroDuration)

PELLORAN_JSON_RECORD(ProjectileResolutionSnapshot, SourceUnitRuntimeId, SpawnAt, FlightFraction, Critical, IsRangerRain,
                     IsStarfall, TargetPathProgress, ProjectileRuntimeId, TargetEnemyRuntimeId, Kind, ResolvedAt)

} // namespace Pelloran::Core::Records
