/*
 * Converts eight small match records to and from JSON, with one FromJson and one ToJson for each.
 * FromJson fills an existing value in place through Read, and ToJson builds a new object through
 * Write. The two functions of a pair are tied together only by their key strings, so a renamed or
 * added field has to change in both. They share no state and can run in any order.
 */
#include "core/match/lane_records.h"

namespace Pelloran::Core::Match {

using Platform::Json::json;
using Platform::Json::Read;
using Platform::Json::Write;

// Fields are assigned one at a time, so if a Read throws, the fields before it have already been
// overwritten.
void FromJson(const json& j, PlayerCommandSequenceSnapshot& value) {
    Read(j, "PlayerId", value.PlayerId);
    Read(j, "LastAcceptedSequence", value.LastAcceptedSequence);
}

json ToJson(const PlayerCommandSequenceSnapshot& value) {
    json j = json::object();
    Write(j, "PlayerId", value.PlayerId);
    Write(j, "LastAcceptedSequence", value.LastAcceptedSequence);
    return j;
}

// Slot is carried inside the record, so a unit's place need not be inferred from its position in a
// list.
void FromJson(const json& j, BoardUnitSnapshot& value) {
    Read(j, "Slot", value.Slot);
    Read(j, "RuntimeId", value.RuntimeId);
    Read(j, "UnitId", value.UnitId);
    Read(j, "StarRank", value.StarRank);
}

json ToJson(const BoardUnitSnapshot& value) {
    json j = json::object();
    Write(j, "Slot", value.Slot);
    Write(j, "RuntimeId", value.RuntimeId);
    Write(j, "UnitId", value.UnitId);
    Write(j, "StarRank", value.StarRank);
    return j;
}

// CanAfford and IsMaxLevel are taken as stored. They are not recomputed from Cost, Level and
// LevelCap, so flags that disagree with the numbers pass through here.
void FromJson(const json& j, BattleUpgradeSnapshot& value) {
    Read(j, "UnitId", value.UnitId);
    Read(j, "Level", value.Level);
    Read(j, "LevelCap", value.LevelCap);
    Read(j, "Cost", value.Cost);
    Read(j, "CanAfford", value.CanAfford);
    Read(j, "IsMaxLevel", value.IsMaxLevel);
}

json ToJson(const BattleUpgradeSnapshot& value) {
    json j = json::object();
    Write(j, "UnitId", value.UnitId);
    Write(j, "Level", value.Level);
    Write(j, "LevelCap", value.LevelCap);
    Write(j, "Cost", value.Cost);
    Write(j, "CanAfford", value.CanAfford);
    Write(j, "IsMaxLevel", value.IsMaxLevel);
    return j;
}

// MoonfanAttackPhase is read for every attack timer, with no condition on which unit owns it.
void FromJson(const json& j, AttackTimerSnapshot& value) {
    Read(j, "UnitRuntimeId", value.UnitRuntimeId);
    Read(j, "NextAttackAt", value.NextAttackAt);
    Read(j, "MoonfanAttackPhase", value.MoonfanAttackPhase);
}

json ToJson(const AttackTimerSnapshot& value) {
    json j = json::object();
    Write(j, "UnitRuntimeId", value.UnitRuntimeId);
    Write(j, "NextAttackAt", value.NextAttackAt);
    Write(j, "MoonfanAttackPhase", value.MoonfanAttackPhase);
    return j;
}

void FromJson(const json& j, PassiveTimerSnapshot& value) {
    Read(j, "UnitRuntimeId", value.UnitRuntimeId);
    Read(j, "NextTriggerAt", value.NextTriggerAt);
}

json ToJson(const PassiveTimerSnapshot& value) {
    json j = json::object();
    Write(j, "UnitRuntimeId", value.UnitRuntimeId);
    Write(j, "NextTriggerAt", value.NextTriggerAt);
    return j;
}

// Keyed by UnitId, while the attack and passive timers name a UnitRuntimeId, so the two kinds of
// id cannot be matched directly.
void FromJson(const json& j, SkillCooldownSnapshot& value) {
    Read(j, "UnitId", value.UnitId);
    Read(j, "Remaining", value.Remaining);
}

json ToJson(const SkillCooldownSnapshot& value) {
    json j = json::object();
    Write(j, "UnitId", value.UnitId);
    Write(j, "Remaining", value.Remaining);
    return j;
}

// No range or cross-field check is made here on the star rank or the remaining seconds.
void FromJson(const json& j, DarkBladeSnapshot& value) {
    Read(j, "TargetRuntimeId", value.TargetRuntimeId);
    Read(j, "MarkedStarRank", value.MarkedStarRank);
    Read(j, "SecondsRemaining", value.SecondsRemaining);
}

json ToJson(const DarkBladeSnapshot& value) {
    json j = json::object();
    Write(j, "TargetRuntimeId", value.TargetRuntimeId);
    Write(j, "MarkedStarRank", value.MarkedStarRank);
    Write(j, "SecondsRemaining", value.SecondsRemaining);
    return j;
}

void FromJson(const json& j, HeroDamageSnapshot& value) {
    Read(j, "UnitId", value.UnitId);
    Read(j, "Damage", value.Damage);
}

json ToJson(const HeroDamageSnapshot& value) {
    json j = json::object();
    Write(j, "UnitId", value.UnitId);
    Write(j, "Damage", value.Damage);
    return j;
}

} // namespace Pelloran::Core::Match
