#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/records/match_enums.h"
#include "platform/base/json_fwd.h"

namespace Pelloran::Core::Online {

// The server's settlement of one ranked match for the caller.
struct MatchResultReceipt {
    std::string MatchId;
    bool Settled = false;
    // "Victory", "Defeat" or "Draw".
    std::string Outcome;
    bool HasTrophyChange = false;
    int32_t Streak = 0;
    int32_t TrophiesBefore = 0;
    int32_t TrophiesAfter = 0;
    int32_t TrophyChange = 0;
    std::string FinishedAtUtc;
    std::string RulesVersion;
    std::string Authority;

    // Settled with a trophy change, for this very (non-blank) match, with a known outcome and counts
    // that add up: only then may the game show the server's trophies.
    bool HasValidTrophySettlement(std::string_view matchId) const;
    // Victory, Defeat or Draw (any other known outcome) of a valid settlement; false and Playing otherwise.
    bool TryGetConfirmedOutcome(std::string_view matchId, Records::MatchOutcome& outcome) const;
};

void FromJson(const Platform::Json::json& j, MatchResultReceipt& value);
Platform::Json::json ToJson(const MatchResultReceipt& value);

} // namespace Pelloran::Core::Online
