/*
 * Turns a command type into its name as a static string, which the caller must not free.
 */
#include "core/records/match_enums.h"

namespace Pelloran::Core::Records {

const char* ToString(MatchCommandType type) {
    switch (type) {
    case MatchCommandType::Summon: return "Summon";
    case MatchCommandType::Merge: return "Merge";
    case MatchCommandType::BattleUpgrade: return "BattleUpgrade";
    case MatchCommandType::Surrender: return "Surrender";
    case MatchCommandType::ActiveAbility: return "ActiveAbility";
    case MatchCommandType::SelectOverclock: return "SelectOverclock";
    case MatchCommandType::DispatchMonster: return "DispatchMonster";
    case MatchCommandType::DuelTactic: return "DuelTactic";
    case MatchCommandType::CoopAction: return "CoopAction";
    }
    // Reached by values outside the enumeration, such as the retired 3. With no default case,
    // compilers can warn about an unhandled member.
    return "";
}

} // namespace Pelloran::Core::Records
