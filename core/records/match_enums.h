#pragma once

#include <cstdint>

namespace Pelloran::Core::Records {

// Numeric values are fixed: they travel in snapshots exchanged with the game server.
enum class MatchPhase : int32_t { Countdown = 0, Playing = 1, Boss = 2, Finished = 3 };

enum class MatchOutcome : int32_t { Playing = 0, Victory = 1, Defeat = 2, Draw = 3 };

enum class MatchEndReason : int32_t {
    None = 0,
    CoreIntegrityDepleted = 1,
    Surrender = 2,
    DisconnectTimeout = 3,
    RoundResult = 4,
    PopulationLimitExceeded = 5,
    JointReturn = 6,
};

// Value 3 is retired and must stay unused: a command carrying it is of no known type.
enum class MatchCommandType : int32_t {
    Summon = 0,
    Merge = 1,
    BattleUpgrade = 2,
    Surrender = 4,
    ActiveAbility = 5,
    SelectOverclock = 6,
    DispatchMonster = 7,
    DuelTactic = 8,
    CoopAction = 9,
};

struct MatchCommandTypeTombstones {
    static constexpr int32_t LegacyActivateUltimate = 3;
};

// True for the members of the enumeration (so false for the retired 3).
constexpr bool IsDefined(MatchCommandType type) {
    const int32_t v = static_cast<int32_t>(type);
    return v >= 0 && v <= 9 && v != MatchCommandTypeTombstones::LegacyActivateUltimate;
}

// The command type's name, as match events name it; empty for an undefined value.
const char* ToString(MatchCommandType type);

enum class PvpEnemyTerminalState : int32_t { Active = 0, ReachedGoal = 1 };

} // namespace Pelloran::Core::Records
