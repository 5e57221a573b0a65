#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/records/match_command.h"
#include "core/records/match_mode.h"
#include "core/records/match_snapshot.h"
#include "core/records/overclock_loadout.h"
#include "platform/base/json_fwd.h"

namespace Pelloran::Core::Online {

// The numbers are the request's own; the server reads the mode word, not these.
enum class OnlineMatchMode : int32_t { Trial = 0, Versus = 1, Coop = 2 };

// A player as they enter matchmaking; the server fills in PlayerId from the session.
struct OnlineMatchPlayer {
    std::string PlayerId;
    // The player's lane in the match; the server sets it in the start.
    int32_t PlayerSlotIndex = 0;
    std::string DisplayName;
    int32_t Rank = 0;
    int32_t Trophies = 0;
    std::vector<std::string> TeamUnitIds;
    std::vector<int32_t> TeamUnitLevels;
    std::vector<int32_t> TeamUnitConstellations;
    std::vector<Records::OverclockLoadout> OverclockLoadouts;
};

struct OnlineMatchRequest {
    OnlineMatchMode Mode = OnlineMatchMode::Versus;
    std::string Contest;
    // A friend's player id: the ticket pairs only with that friend's.
    std::string FriendId;
    // The id of the friend's invitation this ticket answers; empty for a new invitation.
    std::string AcceptInvite;
    // The id of the finished co-op match this ticket asks to play again.
    std::string Reunion;
    // Only rejoins a running match; no ticket is made.
    bool ResumeOnly = false;
    int32_t Stage = 1;
    std::string Period;
    std::string RunMode;
    int64_t DraftSeed = 0;
    OnlineMatchPlayer Player;
};

// A command the server's session took, with the tick it was played on.
struct LoggedMatchCommand {
    int64_t Tick = 0;
    Records::MatchCommand Command;
};

// A match as the server started it.
struct OnlineMatchSnapshot {
    std::string MatchId;
    // At least 1 once the match runs on the server.
    int64_t ServerTick = 0;
    std::string Mode;
    int32_t Stage = 1;
    std::string Period;
    int64_t Seed = 0;
    bool Friendly = false;
    // The rules word the match plays.
    std::string PvpRevision;
    bool OpeningManuals = false;
    bool ArenaShop = false;
    bool SevenLevelUpgrades = false;
    bool BossRework = false;
    bool CoopSpeedAvailable = false;
    std::string CoopWeek;
    bool Snowfall = false;
    std::optional<Records::MatchSnapshot> State;
    std::vector<OnlineMatchPlayer> Players;
    // Outside versus: every command taken up to ServerTick, which replays the match from its seed,
    // and the state check of the match at ServerTick.
    std::vector<LoggedMatchCommand> Commands;
    std::string Check;
};

struct OnlineMatchTicket {
    std::string TicketId;
    std::string ServerUtc;
    double WaitedSeconds = 0;
    int32_t PlayerTrophies = 0;
    int32_t TrophyRange = 0;
    // An invitation to one friend, or a rematch.
    bool Targeted = false;
    // A new invitation's id, which the friend's ticket names to accept it.
    std::string InviteId;
};

// The server's answer to a ticket's create, poll and cancel.
struct OnlineTicketReply {
    bool Success = false;
    std::string ErrorCode;
    std::string Message;
    // "queued", "matched", "cancelled", "expired", or "invite-" + an invitation's state.
    std::string State;
    std::optional<OnlineMatchTicket> Ticket;
    std::string MatchId;
    std::string MatchToken;
};

// The rules word both ends of a versus match must play.
inline constexpr const char* PvpRevision = "skyport-5";

// The mode words of matchmaking and their match modes; any other word throws InvalidDataError
// "Unknown battle mode: " + word.
Records::MatchMode ModeOfWord(const std::string& word);
bool IsModeWord(const std::string& word);
// The word a request asks for: "trial", "versus" (or "draft" with a draft seed) and "coop".
std::string ModeWordOf(const OnlineMatchRequest& request);

void FromJson(const Platform::Json::json& j, LoggedMatchCommand& value);
Platform::Json::json ToJson(const LoggedMatchCommand& value);
void FromJson(const Platform::Json::json& j, OnlineMatchPlayer& value);
Platform::Json::json ToJson(const OnlineMatchPlayer& value);
void FromJson(const Platform::Json::json& j, OnlineMatchSnapshot& value);
Platform::Json::json ToJson(const OnlineMatchSnapshot& value);
void FromJson(const Platform::Json::json& j, OnlineMatchTicket& value);
Platform::Json::json ToJson(const OnlineMatchTicket& value);
void FromJson(const Platform::Json::json& j, OnlineTicketReply& value);
Platform::Json::json ToJson(const OnlineTicketReply& value);
// The ticket's create body: the mode as its word and the rules word.
Platform::Json::json TicketBody(const OnlineMatchRequest& request);

} // namespace Pelloran::Core::Online
