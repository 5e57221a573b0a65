#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/json_fwd.h"

namespace Pelloran::Core::Online {

// One finished PvP match of the player, as the history page shows it.
struct MatchHistoryEntryData {
    // The server kept a film of it.
    bool CanReplay = false;
    std::string Contest;
    std::string MatchId;
    std::string OpponentId;
    std::string OpponentName;
    // "Victory", "Defeat", "Draw", "Pending" or other.
    std::string Result;
    // ISO 8601 round-trip texts; empty when not known.
    std::string StartedAtUtc;
    std::string FinishedAtUtc;
    // "SelfSurrender", "OpponentSurrender" or how else it ended.
    std::string EndReason;
    std::vector<std::string> MyTeamUnitIds;
    std::vector<std::string> OpponentTeamUnitIds;
    bool HasTrophyChange = false;
    int32_t TrophyChange = 0;
};

// One page of the player's PvP history, newest first.
struct MatchHistoryPageData {
    std::vector<MatchHistoryEntryData> Matches;
    // All the player's matches.
    int32_t Total = 0;
    // Zero-based.
    int32_t Page = 0;
    int32_t PageSize = 0;
};

void FromJson(const Platform::Json::json& j, MatchHistoryEntryData& value);
Platform::Json::json ToJson(const MatchHistoryEntryData& value);
void FromJson(const Platform::Json::json& j, MatchHistoryPageData& value);
Platform::Json::json ToJson(const MatchHistoryPageData& value);

} // namespace Pelloran::Core::Online
