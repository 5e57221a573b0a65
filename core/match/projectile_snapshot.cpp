/*
 * Converts two records to JSON objects and back: a projectile with its flight and damage values,
 * and the resolution of a projectile. Each record has a FromJson and a ToJson with the same keys,
 * and overloading on the record type picks the pair. The functions copy values as they stand and
 * keep no state, so they can be called in any order.
 */
#include "core/match/projectile_snapshot.h"

namespace Pelloran::Core::Match {

using Platform::Json::json;
using Platform::Json::Read;
using Platform::Json::Write;

// Fills the caller's record in place, in the order of the lines, so a Read that throws leaves the
// fields above it changed and those below it as they were. A key must match the one in ToJson
// letter for letter, or the value written there does not reach its field.
void FromJson(const json& j, ProjectileSnapshot& value) {
    Read(j, "IsRangerRain", value.IsRangerRain);
    Read(j, "IsStarfall", value.IsStarfall);
    Read(j, "IsOverclockAdditionalAttack", value.IsOverclockAdditionalAttack);
    Read(j, "ShowPoweredHit", value.ShowPoweredHit);
    Read(j, "AccentAtImpact", value.AccentAtImpact);
    Read(j, "PreviousVolleyTargetId", value.PreviousVolleyTargetId);
    Read(j, "OverclockIgnoreDefense", value.OverclockIgnoreDefense);
    Read(j, "OverclockIgnoreResistance", value.OverclockIgnoreResistance);
    Read(j, "RuntimeId", value.RuntimeId);
    Read(j, "SourceUnitRuntimeId", value.SourceUnitRuntimeId);
    Read(j, "SourceUnitId", value.SourceUnitId);
    Read(j, "TargetEnemyRuntimeId", value.TargetEnemyRuntimeId);
    Read(j, "Damage", value.Damage);
    // The three times are read as separate values and not derived from one another. A record with
    // SpawnAt 10, TravelSeconds 0.5 and ImpactAt 12 comes through with exactly those numbers, so
    // whoever builds the record must keep them in step.
    Read(j, "SpawnAt", value.SpawnAt);
    Read(j, "ImpactAt", value.ImpactAt);
    Read(j, "TravelSeconds", value.TravelSeconds);
    Read(j, "Critical", value.Critical);
    Read(j, "SlowMultiplier", value.SlowMultiplier);
    Read(j, "SlowDuration", value.SlowDuration);
    // Path progress is stored, not worked out again from the times, so a projectile read back goes
    // on from the progress it was saved with.
    Read(j, "AimedPathProgress", value.AimedPathProgress);
    Read(j, "PreviousPathProgress", value.PreviousPathProgress);
    Read(j, "CurrentPathProgress", value.CurrentPathProgress);
    Read(j, "PreviousTargetPathProgress", value.PreviousTargetPathProgress);
    Read(j, "HitRadius", value.HitRadius);
    Read(j, "UsesCanonicalPath", value.UsesCanonicalPath);
    Read(j, "TravelCompleted", value.TravelCompleted);
    Read(j, "HitResolution", value.HitResolution);
    // The factors are carried beside Damage and are not multiplied here, so a change to one of
    // them in the JSON leaves Damage as it was written.
    Read(j, "RuntimeAttack", value.RuntimeAttack);
    Read(j, "SkillMultiplier", value.SkillMultiplier);
    Read(j, "CriticalDamage", value.CriticalDamage);
    Read(j, "OutgoingMultiplier", value.OutgoingMultiplier);
    Read(j, "ModeModifier", value.ModeModifier);
    Read(j, "FinalSpecialModifier", value.FinalSpecialModifier);
    Read(j, "MoonfanResistanceZero", value.MoonfanResistanceZero);
    Read(j, "LunarResistanceReduction", value.LunarResistanceReduction);
    Read(j, "LunarDuration", value.LunarDuration);
    Read(j, "MoonfanResistanceZeroDuration", value.MoonfanResistanceZeroDuration);
}

// Writes each field that FromJson above reads. A new field needs a line in both, since one missing
// here is absent from the JSON and one missing there is dropped on reading.
json ToJson(const ProjectileSnapshot& value) {
    // Starts as an empty object, since a default json value is null and not an object.
    json j = json::object();
    Write(j, "IsRangerRain", value.IsRangerRain);
    Write(j, "IsStarfall", value.IsStarfall);
    Write(j, "IsOverclockAdditionalAttack", value.IsOverclockAdditionalAttack);
    Write(j, "ShowPoweredHit", value.ShowPoweredHit);
    Write(j, "AccentAtImpact", value.AccentAtImpact);
    Write(j, "PreviousVolleyTargetId", value.PreviousVolleyTargetId);
    Write(j, "OverclockIgnoreDefense", value.OverclockIgnoreDefense);
    Write(j, "OverclockIgnoreResistance", value.OverclockIgnoreResistance);
    Write(j, "RuntimeId", value.RuntimeId);
    Write(j, "SourceUnitRuntimeId", value.SourceUnitRuntimeId);
    Write(j, "SourceUnitId", value.SourceUnitId);
    Write(j, "TargetEnemyRuntimeId", value.TargetEnemyRuntimeId);
    Write(j, "Damage", value.Damage);
    Write(j, "SpawnAt", value.SpawnAt);
    Write(j, "ImpactAt", value.ImpactAt);
    Write(j, "TravelSeconds", value.TravelSeconds);
    Write(j, "Critical", value.Critical);
    Write(j, "SlowMultiplier", value.SlowMultiplier);
    Write(j, "SlowDuration", value.SlowDuration);
    Write(j, "AimedPathProgress", value.AimedPathProgress);
    Write(j, "PreviousPathProgress", value.PreviousPathProgress);
    Write(j, "CurrentPathProgress", value.CurrentPathProgress);
    Write(j, "PreviousTargetPathProgress", value.PreviousTargetPathProgress);
    Write(j, "HitRadius", value.HitRadius);
    Write(j, "UsesCanonicalPath", value.UsesCanonicalPath);
    Write(j, "TravelCompleted", value.TravelCompleted);
    Write(j, "HitResolution", value.HitResolution);
    Write(j, "RuntimeAttack", value.RuntimeAttack);
    Write(j, "SkillMultiplier", value.SkillMultiplier);
    Write(j, "CriticalDamage", value.CriticalDamage);
    Write(j, "OutgoingMultiplier", value.OutgoingMultiplier);
    Write(j, "ModeModifier", value.ModeModifier);
    Write(j, "FinalSpecialModifier", value.FinalSpecialModifier);
    Write(j, "MoonfanResistanceZero", value.MoonfanResistanceZero);
    Write(j, "LunarResistanceReduction", value.LunarResistanceReduction);
    Write(j, "LunarDuration", value.LunarDuration);
    Write(j, "MoonfanResistanceZeroDuration", value.MoonfanResistanceZeroDuration);
    return j;
}

// The keys overlap with those of ProjectileSnapshot but are not the same: SpawnAt and Critical
// occur in both, while the projectile's own id is ProjectileRuntimeId here and RuntimeId there.
// JSON of one record therefore can't stand in for the other.
void FromJson(const json& j, ProjectileResolutionSnapshot& value) {
    Read(j, "SourceUnitRuntimeId", value.SourceUnitRuntimeId);
    Read(j, "SpawnAt", value.SpawnAt);
    Read(j, "FlightFraction", value.FlightFraction);
    Read(j, "Critical", value.Critical);
    Read(j, "IsRangerRain", value.IsRangerRain);
    Read(j, "IsStarfall", value.IsStarfall);
    Read(j, "TargetPathProgress", value.TargetPathProgress);
    Read(j, "ProjectileRuntimeId", value.ProjectileRuntimeId);
    Read(j, "TargetEnemyRuntimeId", value.TargetEnemyRuntimeId);
    Read(j, "Kind", value.Kind);
    Read(j, "ResolvedAt", value.ResolvedAt);
}

// Pairs with the FromJson just above, under the same rule: the two key lists must change together.
json ToJson(const ProjectileResolutionSnapshot& value) {
    json j = json::object();
    Write(j, "SourceUnitRuntimeId", value.SourceUnitRuntimeId);
    Write(j, "SpawnAt", value.SpawnAt);
    Write(j, "FlightFraction", value.FlightFraction);
    Write(j, "Critical", value.Critical);
    Write(j, "IsRangerRain", value.IsRangerRain);
    Write(j, "IsStarfall", value.IsStarfall);
    Write(j, "TargetPathProgress", value.TargetPathProgress);
    Write(j, "ProjectileRuntimeId", value.ProjectileRuntimeId);
    Write(j, "TargetEnemyRuntimeId", value.TargetEnemyRuntimeId);
    Write(j, "Kind", value.Kind);
    Write(j, "ResolvedAt", value.ResolvedAt);
    return j;
}

} // namespace Pelloran::Core::Match
