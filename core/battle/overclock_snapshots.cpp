/*
 * Converts the overclock choice and strategic snapshots to and from JSON. Each type has a reader
 * and a writer that name the same keys, so a value written by one can be taken up by the other.
 * The readers fill an object the caller already owns, while the writers return a new JSON object.
 */
#include "core/battle/overclock_snapshots.h"

namespace Pelloran::Core::Battle {

using Platform::Json::json;
using Platform::Json::Read;
using Platform::Json::Write;

// The keys are spelled out by hand here and in the writer below. Rename one in both places or the
// field is lost on a round trip; data already stored keeps the old key.
void FromJson(const json& j, OverclockChoiceSnapshot& value) {
    Read(j, "UnitId", value.UnitId);
    Read(j, "Options", value.Options);
    Read(j, "SelectedModuleId", value.SelectedModuleId);
}

json ToJson(const OverclockChoiceSnapshot& value) {
    json j = json::object();
    Write(j, "UnitId", value.UnitId);
    Write(j, "Options", value.Options);
    Write(j, "SelectedModuleId", value.SelectedModuleId);
    return j;
}

// A field added to the snapshot must be listed both here and in the writer, since nothing ties the
// two lists to the struct.
void FromJson(const json& j, OverclockStrategicSnapshot& value) {
    Read(j, "SiegeKillCount", value.SiegeKillCount);
    Read(j, "IncomingHealthBonus", value.IncomingHealthBonus);
    Read(j, "CriticalChancePenalty", value.CriticalChancePenalty);
    Read(j, "CriticalDamagePenalty", value.CriticalDamagePenalty);
    Read(j, "WardBlockCount", value.WardBlockCount);
    Read(j, "WardRemainingRounds", value.WardRemainingRounds);
    Read(j, "LastStandUsed", value.LastStandUsed);
    Read(j, "InvulnerableUntil", value.InvulnerableUntil);
    Read(j, "InvulnerableRemaining", value.InvulnerableRemaining);
    Read(j, "PermanentAttackBonus", value.PermanentAttackBonus);
}

json ToJson(const OverclockStrategicSnapshot& value) {
    json j = json::object();
    Write(j, "SiegeKillCount", value.SiegeKillCount);
    Write(j, "IncomingHealthBonus", value.IncomingHealthBonus);
    Write(j, "CriticalChancePenalty", value.CriticalChancePenalty);
    Write(j, "CriticalDamagePenalty", value.CriticalDamagePenalty);
    Write(j, "WardBlockCount", value.WardBlockCount);
    Write(j, "WardRemainingRounds", value.WardRemainingRounds);
    Write(j, "LastStandUsed", value.LastStandUsed);
    // Both InvulnerableUntil and InvulnerableRemaining are stored as they stand; neither is worked
    // out from the other here.
    Write(j, "InvulnerableUntil", value.InvulnerableUntil);
    Write(j, "InvulnerableRemaining", value.InvulnerableRemaining);
    Write(j, "PermanentAttackBonus", value.PermanentAttackBonus);
    return j;
}

} // namespace Pelloran::Core::Battle
