/*
 * Describes one timed effect as plain data: what it is, who caused it, how long it lasts, and
 * which refresh and damage rules apply. It only stores these choices; applying them is left to the
 * code that uses it.
 */
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/json_fwd.h"

namespace Pelloran::Core::Records {

// The values are written out, so reordering the names does not change a kind's number.
enum class StatusEffectKind : int32_t {
    Burn = 0,
    Slow = 1,
    Stun = 2,
    Vulnerable = 3,
    ArmorBreak = 4,
    Mark = 5,
    RuzezireBlaze = 6,
    ResistanceBreak = 7,
    LunarBlessing = 8,
    MoonShatter = 9,
    OverclockBossResistance = 10,
};

enum class StatusRefreshRule : int32_t { Refresh = 0, Stack = 1, Replace = 2, Ignore = 3 };

enum class StatusDamageMode : int32_t { Flat = 0, CurrentHealthPercentage = 1 };

// One timed effect; also the record lane snapshots carry.
struct StatusEffectRuntime {
    StatusEffectKind Kind = StatusEffectKind::Burn;
    int32_t SourceId = 0;
    std::string SourceUnitId;
    float Remaining = 0.0f;
    float Magnitude = 0.0f;
    int32_t Stacks = 0;
    int32_t MaxStacks = 0;
    StatusRefreshRule RefreshRule = StatusRefreshRule::Refresh;
    float TickInterval = 0.0f;
    float NextTick = 0.0f;
    StatusDamageMode DamageMode = StatusDamageMode::Flat;
    float MaxHealthFraction = 0.0f;

    StatusEffectRuntime Clone() const { return *this; }
    // Floats compare exactly, so a tiny difference in Remaining makes two effects unequal.
    bool operator==(const StatusEffectRuntime&) const = default;
};

void FromJson(const Platform::Json::json& j, StatusEffectRuntime& value);
Platform::Json::json ToJson(const StatusEffectRuntime& value);

} // namespace Pelloran::Core::Records
