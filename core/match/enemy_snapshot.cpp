/*
 * Converts an enemy's combat state to a JSON object and back, one named key per field. ToJson and
 * FromJson are mirror images: they list the same keys in the same order, and the key strings are
 * the contract between them. A new field needs a line in both, or it is lost on a round trip.
 * Neither function keeps state between calls.
 */
#include "core/match/enemy_snapshot.h"

namespace Pelloran::Core::Match {

using Platform::Json::json;
using Platform::Json::Read;
using Platform::Json::Write;

// Fills an object the caller already owns instead of returning a new one. Values are taken as they
// come: nothing here compares Hp with MaxHp or works out one field from another, so each field
// must have its own key in the data.
void FromJson(const json& j, EnemySnapshot& value) {
    Read(j, "SnowCrest", value.SnowCrest);
    Read(j, "StarRushUntil", value.StarRushUntil);
    // RuntimeId, EnemyRuntimeId and EnemyId are three separate keys, and none stands in for
    // another.
    Read(j, "RuntimeId", value.RuntimeId);
    Read(j, "EnemyRuntimeId", value.EnemyRuntimeId);
    Read(j, "EnemyId", value.EnemyId);
    Read(j, "Hp", value.Hp);
    Read(j, "MaxHp", value.MaxHp);
    // Base and current speed are both carried, so the current one is restored directly and not
    // recalculated from the effects.
    Read(j, "BaseMoveSpeed", value.BaseMoveSpeed);
    Read(j, "CurrentMoveSpeed", value.CurrentMoveSpeed);
    Read(j, "Defense", value.Defense);
    Read(j, "PhysicalResistance", value.PhysicalResistance);
    Read(j, "MagicResistance", value.MagicResistance);
    Read(j, "HitRadius", value.HitRadius);
    Read(j, "StatusResistance", value.StatusResistance);
    Read(j, "SpawnSpacing", value.SpawnSpacing);
    Read(j, "IsTargetable", value.IsTargetable);
    Read(j, "HasTakenDamage", value.HasTakenDamage);
    Read(j, "IsSplitOffspring", value.IsSplitOffspring);
    Read(j, "ShieldHitsRemaining", value.ShieldHitsRemaining);
    Read(j, "MovementLockRemaining", value.MovementLockRemaining);
    Read(j, "SwiftBlade", value.SwiftBlade);
    Read(j, "SwiftBladeTickRemaining", value.SwiftBladeTickRemaining);
    Read(j, "SwiftBladeHitCount", value.SwiftBladeHitCount);
    Read(j, "SwiftBladeSourceRuntimeId", value.SwiftBladeSourceRuntimeId);
    // The same call serves every field; the type of the member passed in, not the key, decides how
    // the value is read. Changing a member's type therefore changes the stored form too.
    Read(j, "EnemyTags", value.EnemyTags);
    Read(j, "ElementResistances", value.ElementResistances);
    Read(j, "ActiveEffects", value.ActiveEffects);
    Read(j, "Progress", value.Progress);
    Read(j, "PathId", value.PathId);
    Read(j, "SegmentIndex", value.SegmentIndex);
    // No scaling happens in this function for the Fixed fields. Progress and PathProgressFixed are
    // likewise read independently, with neither derived from the other.
    Read(j, "SegmentProgressFixed", value.SegmentProgressFixed);
    Read(j, "PathProgressFixed", value.PathProgressFixed);
    Read(j, "CoreDamageFixed", value.CoreDamageFixed);
    Read(j, "ReachedGoal", value.ReachedGoal);
    Read(j, "TerminalState", value.TerminalState);
    Read(j, "IsBoss", value.IsBoss);
    Read(j, "LastBossCastTime", value.LastBossCastTime);
    Read(j, "BossCastSlotMask", value.BossCastSlotMask);
    Read(j, "BossCastAtSeconds", value.BossCastAtSeconds);
    Read(j, "GeneratesPressure", value.GeneratesPressure);
    Read(j, "IsShopDispatch", value.IsShopDispatch);
    Read(j, "IsAutoTransfer", value.IsAutoTransfer);
}

json ToJson(const EnemySnapshot& value) {
    // Built afresh on each call, so nothing from an earlier snapshot can remain in the result.
    json j = json::object();
    // Keys are written out as text, so renaming a C++ member leaves the data unchanged, while
    // changing a string here must be matched in FromJson and stops data saved under the old key
    // from lining up.
    Write(j, "SnowCrest", value.SnowCrest);
    Write(j, "StarRushUntil", value.StarRushUntil);
    Write(j, "RuntimeId", value.RuntimeId);
    Write(j, "EnemyRuntimeId", value.EnemyRuntimeId);
    Write(j, "EnemyId", value.EnemyId);
    Write(j, "Hp", value.Hp);
    Write(j, "MaxHp", value.MaxHp);
    Write(j, "BaseMoveSpeed", value.BaseMoveSpeed);
    Write(j, "CurrentMoveSpeed", value.CurrentMoveSpeed);
    Write(j, "Defense", value.Defense);
    Write(j, "PhysicalResistance", value.PhysicalResistance);
    Write(j, "MagicResistance", value.MagicResistance);
    Write(j, "HitRadius", value.HitRadius);
    Write(j, "StatusResistance", value.StatusResistance);
    Write(j, "SpawnSpacing", value.SpawnSpacing);
    Write(j, "IsTargetable", value.IsTargetable);
    Write(j, "HasTakenDamage", value.HasTakenDamage);
    Write(j, "IsSplitOffspring", value.IsSplitOffspring);
    Write(j, "ShieldHitsRemaining", value.ShieldHitsRemaining);
    Write(j, "MovementLockRemaining", value.MovementLockRemaining);
    Write(j, "SwiftBlade", value.SwiftBlade);
    Write(j, "SwiftBladeTickRemaining", value.SwiftBladeTickRemaining);
    Write(j, "SwiftBladeHitCount", value.SwiftBladeHitCount);
    Write(j, "SwiftBladeSourceRuntimeId", value.SwiftBladeSourceRuntimeId);
    Write(j, "EnemyTags", value.EnemyTags);
    Write(j, "ElementResistances", value.ElementResistances);
    Write(j, "ActiveEffects", value.ActiveEffects);
    Write(j, "Progress", value.Progress);
    Write(j, "PathId", value.PathId);
    Write(j, "SegmentIndex", value.SegmentIndex);
    Write(j, "SegmentProgressFixed", value.SegmentProgressFixed);
    Write(j, "PathProgressFixed", value.PathProgressFixed);
    Write(j, "CoreDamageFixed", value.CoreDamageFixed);
    Write(j, "ReachedGoal", value.ReachedGoal);
    Write(j, "TerminalState", value.TerminalState);
    Write(j, "IsBoss", value.IsBoss);
    // The last cast time, slot mask and cast moment are written whatever IsBoss holds, so the set
    // of Write calls is the same for every enemy.
    Write(j, "LastBossCastTime", value.LastBossCastTime);
    Write(j, "BossCastSlotMask", value.BossCastSlotMask);
    Write(j, "BossCastAtSeconds", value.BossCastAtSeconds);
    Write(j, "GeneratesPressure", value.GeneratesPressure);
    Write(j, "IsShopDispatch", value.IsShopDispatch);
    Write(j, "IsAutoTransfer", value.IsAutoTransfer);
    return j;
}

} // namespace Pelloran::Core::Match
