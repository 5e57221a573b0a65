/*
 * Defines the small rows that lane and match snapshots store in vectors. Some rows are keyed by a
 * unit's runtime id, others by its string id, and the two keys must not be mixed when rows are
 * joined. The timers, the cooldown and the hero damage have constructors and field-by-field
 * equality; the other rows are plain aggregates without ==.
 */
#pragma once

#include "platform/base/json_fwd.h"
#include <cstdint>
#include <string>
#include <vector>

namespace Pelloran::Core::Records {

// The highest command sequence accepted from one player.
struct PlayerCommandSequenceSnapshot {
    std::string PlayerId;
    // Starts at 0, below the first sequence an authority stamps, which is 1.
    int64_t LastAcceptedSequence = 0;
};

// One occupied board slot.
struct BoardUnitSnapshot {
    int32_t Slot = 0;
    int32_t RuntimeId = 0;
    std::string UnitId;
    int32_t StarRank = 0;
};

// One hero's in-battle upgrade state.
struct BattleUpgradeSnapshot {
    std::string UnitId;
    int32_t Level = 0;
    int32_t LevelCap = 0;
    int32_t Cost = 0;
    bool CanAfford = false;
    bool IsMaxLevel = false;
};

// One attack timer, keyed by the runtime id of a single unit, so two units with the same UnitId
// keep separate timers.
struct AttackTimerSnapshot {
    int32_t UnitRuntimeId = 0;
    // The time of the next attack, not a countdown, so it has meaning only beside the clock it was
    // taken from.
    float NextAttackAt = 0.0f;
    int32_t MoonfanAttackPhase = 0;

    AttackTimerSnapshot() = default;
    AttackTimerSnapshot(int32_t unitRuntimeId, float nextAttackAt, int32_t moonfanAttackPhase)
        : UnitRuntimeId(unitRuntimeId), NextAttackAt(nextAttackAt), MoonfanAttackPhase(moonfanAttackPhase) {}
    // Compares the float exactly; timers that differ by a rounding step are unequal.
    bool operator==(const AttackTimerSnapshot&) const = default;
};

// One passive-trigger timer, keyed by runtime id like the attack timer and likewise holding a time
// rather than a countdown.
struct PassiveTimerSnapshot {
    int32_t UnitRuntimeId = 0;
    float NextTriggerAt = 0.0f;

    PassiveTimerSnapshot() = default;
    PassiveTimerSnapshot(int32_t unitRuntimeId, float nextTriggerAt)
        : UnitRuntimeId(unitRuntimeId), NextTriggerAt(nextTriggerAt) {}
    bool operator==(const PassiveTimerSnapshot&) const = default;
};

// One skill cooldown, keyed by the string unit id, so the row does not tell apart two board units
// that share that id.
struct SkillCooldownSnapshot {
    std::string UnitId;
    // Time left, unlike the two timers above, which store the moment itself.
    float Remaining = 0.0f;

    SkillCooldownSnapshot() = default;
    SkillCooldownSnapshot(std::string unitId, float remaining) : UnitId(std::move(unitId)), Remaining(remaining) {}
    bool operator==(const SkillCooldownSnapshot&) const = default;
};

// One pending dark-blade mark on a board unit.
struct DarkBladeSnapshot {
    int32_t TargetRuntimeId = 0;
    // The star rank recorded with the mark; it is kept apart from BoardUnitSnapshot::StarRank, so
    // the two can be compared.
    int32_t MarkedStarRank = 0;
    float SecondsRemaining = 0.0f;
};

// Damage dealt per hero id (a value record).
struct HeroDamageSnapshot {
    std::string UnitId;
    float Damage = 0.0f;

    HeroDamageSnapshot() = default;
    HeroDamageSnapshot(std::string unitId, float damage) : UnitId(std::move(unitId)), Damage(damage) {}
    bool operator==(const HeroDamageSnapshot&) const = default;
};

// FromJson fills an object the caller already owns, while ToJson returns a new value. The
// overloads differ only by record type.
void FromJson(const Platform::Json::json& j, PlayerCommandSequenceSnapshot& value);
Platform::Json::json ToJson(const PlayerCommandSequenceSnapshot& value);
void FromJson(const Platform::Json::json& j, BoardUnitSnapshot& value);
Platform::Json::json ToJson(const BoardUnitSnapshot& value);
void FromJson(const Platform::Json::json& j, BattleUpgradeSnapshot& value);
Platform::Json::json ToJson(const BattleUpgradeSnapshot& value);
void FromJson(const Platform::Json::json& j, AttackTimerSnapshot& value);
Platform::Json::json ToJson(const AttackTimerSnapshot& value);
void FromJson(const Platform::Json::json& j, PassiveTimerSnapshot& value);
Platform::Json::json ToJson(const PassiveTimerSnapshot& value);
void FromJson(const Platform::Json::json& j, SkillCooldownSnapshot& value);
Platform::Json::json ToJson(const SkillCooldownSnapshot& value);
void FromJson(const Platform::Json::json& j, DarkBladeSnapshot& value);
Platform::Json::json ToJson(const DarkBladeSnapshot& value);
void FromJson(const Platform::Json::json& j, HeroDamageSnapshot& value);
Platform::Json::json ToJson(const HeroDamageSnapshot& value);

} // namespace Pelloran::Core::Records
