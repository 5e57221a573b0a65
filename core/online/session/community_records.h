#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/online/session/match_result_receipt.h"
#include "core/online/session/online_session_records.h"
#include "platform/base/json_fwd.h"

namespace Pelloran::Core::Online {

// One page of the community's player list (30 a page).
struct CommunityPageData {
    // Opaque: handed back as "since", the server holds the answer until the page differs.
    std::string Version;
    std::vector<PublicPlayerData> Players;
    // Players in the whole list.
    int32_t Total = 0;
    // Zero-based.
    int32_t Page = 0;
    std::optional<PublicPlayerData> Me;
};

// A player's public profile page.
struct PlayerProfileDetails {
    std::optional<PublicPlayerData> Player;
    std::string AvatarUnitId;
    std::string Biography;
    std::string Region;
    // The guild shelf code and the wardrobe code; 0 for none.
    int64_t Shelf = 0;
    int64_t StyleCode = 0;
    int64_t AppearanceRevision = 0;
    int32_t AccountLevel = 0;
    int32_t AccountExperience = 0;
    int32_t BestWave = 0;
    int32_t DiscoveredUnits = 0;
    bool HasSavedProgress = false;
    int32_t HighestTrophies = 0;
    int32_t RecordedMatches = 0;
    int32_t RecordedWins = 0;
};

// POST "/community/profile": the appearance to keep, against the revision it was edited from.
struct ProfileAppearanceRequest {
    std::string AvatarUnitId;
    std::string Biography;
    std::string Region;
    int64_t ExpectedRevision = 0;
};

// The result of one finished online match, as uploaded (WinnerPlayerId empty without a winner).
struct CommunityResultRequest {
    std::string MatchId;
    std::string WinnerPlayerId;
};

// The results still to be settled by the server, oldest first, one per match.
struct PendingCommunityResults {
    std::vector<CommunityResultRequest> Results;
};

void FromJson(const Platform::Json::json& j, CommunityPageData& value);
Platform::Json::json ToJson(const CommunityPageData& value);
void FromJson(const Platform::Json::json& j, PlayerProfileDetails& value);
Platform::Json::json ToJson(const PlayerProfileDetails& value);
void FromJson(const Platform::Json::json& j, ProfileAppearanceRequest& value);
Platform::Json::json ToJson(const ProfileAppearanceRequest& value);
void FromJson(const Platform::Json::json& j, CommunityResultRequest& value);
Platform::Json::json ToJson(const CommunityResultRequest& value);
void FromJson(const Platform::Json::json& j, PendingCommunityResults& value);
Platform::Json::json ToJson(const PendingCommunityResults& value);

} // namespace Pelloran::Core::Online
