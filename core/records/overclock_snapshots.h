/*
 * Defines two overclock records that a lane snapshot stores differently: the choices as a list,
 * the strategy as a single member. Both are plain values, so Clone gives an independent copy and
 * equality compares field by field.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/json_fwd.h"

namespace Pelloran::Core::Records {

// One hero's opening overclock choice: the offered module ids and the pick (empty while none).
struct OverclockChoiceSnapshot {
    std::string UnitId;
    std::vector<std::string> Options;
    // Holds an id, not an index into Options, and nothing in the type checks that it is one of the
    // offered ids.
    std::string SelectedModuleId;

    OverclockChoiceSnapshot Clone() const { return *this; }
    bool operator==(const OverclockChoiceSnapshot&) const = default;
};

// A lane's overclock counters for the current round.
struct OverclockStrategicSnapshot {
    int32_t SiegeKillCount = 0;
    float IncomingHealthBonus = 0.0f;
    float CriticalChancePenalty = 0.0f;
    float CriticalDamagePenalty = 0.0f;
    int32_t WardBlockCount = 0;
    int32_t WardRemainingRounds = 0;
    bool LastStandUsed = false;
    // Holds an end time, while the next field holds time left; a change to the invulnerability has
    // to consider both.
    float InvulnerableUntil = 0.0f;
    float InvulnerableRemaining = 0.0f;
    float PermanentAttackBonus = 0.0f;

    OverclockStrategicSnapshot Clone() const { return *this; }
    bool operator==(const OverclockStrategicSnapshot&) const = default;
};

void FromJson(const Platform::Json::json& j, OverclockChoiceSnapshot& value);
Platform::Json::json ToJson(const OverclockChoiceSnapshot& value);
void FromJson(const Platform::Json::json& j, OverclockStrategicSnapshot& value);
Platform::Json::json ToJson(const OverclockStrategicSnapshot& value);

} // namespace Pelloran::Core::Records
