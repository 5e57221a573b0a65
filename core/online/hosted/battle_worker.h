#pragma once

#include <string>

#include "core/online/session/online_match_records.h"
#include "core/records/battle_match_descriptor.h"
#include "core/records/match_mode.h"

namespace Pelloran::Core::Online {

// How the device builds a match the game server started.
class BattleWorker {
public:
    // "versus" and "draft" Versus, "coop" Coop, "trial" Challenge, "endless" Endless; any other
    // word throws InvalidDataError "Unknown battle mode: " + the word.
    static Records::MatchMode Mode(const std::string& word);
    // The start's match as a descriptor: its mode word's mode, seed, id and feature pins, and its
    // players in slot order. Throws InvalidDataError for a seed outside the descriptor's range.
    static Records::BattleMatchDescriptor Descriptor(const OnlineMatchSnapshot& hostedStart);
    // Whether this process ran as a headless battle worker: never, the game server runs matches.
    static bool RunIfRequested() { return false; }
};

} // namespace Pelloran::Core::Online
