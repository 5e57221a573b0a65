#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/profile/festival_ledger.h"
#include "platform/base/json_fwd.h"

namespace Pelloran::Core::Festival {

// The festival's nine activities; bit i of a window's Disabled switches activity i off.
enum class HarborEvent : int32_t {
    CheckIn = 0,
    Wish = 1,
    Voyage = 2,
    FirstWin = 3,
    Visitor = 4,
    Bingo = 5,
    SkyWhale = 6,
    Return = 7,
    Winter = 8,
};

// One festival action sent to the game server.
struct FestivalRequest {
    std::string Action;
    std::string Hero;
    std::string Season;
    int32_t Day = 0;
    int32_t Option = 0;
    int64_t Revision = 0;
};

// The festival season: its key, the snow season's bounds, the sky whale's life and the activities
// switched off.
struct FestivalWindow {
    std::string Key = "first-snow";
    int64_t Opens = 1796083200;
    int64_t Closes = 1799971200;
    int32_t WhaleLife = 240;
    int32_t Disabled = 0;

    bool Enabled(HarborEvent item) const;
    // Whether the snow season runs at the unix time.
    bool Snow(int64_t seconds) const;
};

// The player's festival progress as the server keeps it. Week counters run from Monday 00:00 UTC,
// today's from 00:00 UTC.
struct FestivalBook {
    int32_t Sails = 0;
    int32_t Day = 0;
    int32_t Week = 0;
    int32_t LastVisit = 0;
    int32_t VisitedThisWeek = 0;
    int32_t LastCheckIn = 0;
    int32_t Streak = 0;
    std::string Wish;
    std::string Season;
    int32_t WishTier = 0;
    int32_t Route = 0;
    int32_t RouteGoal = 0;
    bool VoyageClaimed = false;
    bool WonChest = false;
    bool WhaleClaimed = false;
    int32_t BingoTiers = 0;
    int32_t Frost = 0;
    bool ShopToday = false;
    int32_t HomeSince = 0;
    int32_t HomeDays = 0;
    int32_t HomeMatches = 0;
    int32_t HomeWins = 0;
    int32_t HomeMask = 0;
    int32_t Matches = 0;
    int32_t Wins = 0;
    int32_t Kills = 0;
    int32_t Coop = 0;
    int32_t Ranked = 0;
    int32_t Longest = 0;
    int32_t TodayMatches = 0;
    int32_t TodayKills = 0;
    int32_t TodayWins = 0;
    int32_t TodayCoop = 0;
    int32_t TodayRanked = 0;
    int32_t WhaleDamage = 0;
    int64_t Revision = 0;
    // None only in a malformed reply.
    std::optional<Profile::FestivalLedger> Paid = Profile::FestivalLedger{};

    // The streak day the next check-in reaches (today's when already checked in).
    int32_t NextCheckIn() const;
    // Today's counter of a voyage route 1..3, else 0.
    int32_t Step(int32_t route) const;
    int32_t VoyageTarget() const;
    bool Returning() const;
    int32_t HomeStep(int32_t index) const;
    int32_t HomeTarget(int32_t index) const;
    // A bingo cell's counter and goal, cells 0..8 row by row from the top left.
    int32_t Progress(int32_t cell) const;
    int32_t Need(int32_t cell) const;
    // Bit set of the cells at their goal.
    int32_t Stamps() const;
    // How many of the eight lines of the board are fully stamped.
    int32_t LinesLit() const;
};

// The server's festival reply.
struct FestivalSnapshot {
    std::string PlayerId;
    std::string Status;
    int64_t ServerUtc = 0;
    int32_t SharedDamage = 0;
    FestivalWindow Window;
    // None only in a malformed reply.
    std::optional<FestivalBook> Book = FestivalBook{};

    bool Enabled(HarborEvent item) const { return Window.Enabled(item); }
};

void FromJson(const Platform::Json::json& j, FestivalRequest& value);
Platform::Json::json ToJson(const FestivalRequest& value);
void FromJson(const Platform::Json::json& j, FestivalWindow& value);
Platform::Json::json ToJson(const FestivalWindow& value);
void FromJson(const Platform::Json::json& j, FestivalBook& value);
Platform::Json::json ToJson(const FestivalBook& value);
void FromJson(const Platform::Json::json& j, FestivalSnapshot& value);
Platform::Json::json ToJson(const FestivalSnapshot& value);

} // namespace Pelloran::Core::Festival
