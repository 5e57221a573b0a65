/*
 * Translates between matchmaking's mode words and the game's own modes, and gives the online match
 * records their JSON form. A request's mode and run mode become one word in ModeWordOf, which
 * TicketBody sends; ModeOfWord turns a word into the match mode to play.
 */
#include "core/online/session/online_match_records.h"

#include "platform/base/errors.h"
#include "platform/base/json_fields.h"

namespace Pelloran::Core::Online {

// Two words share Versus, so the result no longer tells a draft from a plain versus match.
Records::MatchMode ModeOfWord(const std::string& word) {
    if (word == "versus" || word == "draft") return Records::MatchMode::Versus;
    if (word == "coop") return Records::MatchMode::Coop;
    if (word == "trial") return Records::MatchMode::Challenge;
    if (word == "endless") return Records::MatchMode::Endless;
    throw Platform::InvalidDataError("Unknown battle mode: " + word);
}

// Lets a caller test a word without the throw. It must list the same words as ModeOfWord, or a
// word accepted here could still throw there.
bool IsModeWord(const std::string& word) {
    return word == "versus" || word == "draft" || word == "coop" || word == "trial" || word == "endless";
}

std::string ModeWordOf(const OnlineMatchRequest& request) {
    switch (request.Mode) {
    case OnlineMatchMode::Trial: return "trial";
    case OnlineMatchMode::Coop: return "coop";
    // Only here does RunMode count: Versus with "endless" gives "endless", while Coop with
    // "endless" stays "coop". An empty or other RunMode ends as "versus".
    case OnlineMatchMode::Versus: break;
    }
    if (request.RunMode == "endless") return "endless";
    if (request.RunMode == "draft") return "draft";
    return "versus";
}

PELLORAN_JSON_RECORD(LoggedMatchCommand, Tick, Command)
PELLORAN_JSON_RECORD(OnlineMatchPlayer, PlayerId, PlayerSlotIndex, DisplayName, Rank, Trophies, TeamUnitIds,
                     TeamUnitLevels, TeamUnitConstellations, OverclockLoadouts)
PELLORAN_JSON_RECORD(OnlineMatchSnapshot, MatchId, ServerTick, Mode, Stage, Period, Seed, Friendly, PvpRevision,
                     OpeningManuals, ArenaShop, SevenLevelUpgrades, BossRework, CoopSpeedAvailable, CoopWeek, Snowfall,
                     State, Players, Commands, Check)
PELLORAN_JSON_RECORD(OnlineMatchTicket, TicketId, ServerUtc, WaitedSeconds, PlayerTrophies, TrophyRange, Targeted,
                     InviteId)
PELLORAN_JSON_RECORD(OnlineTicketReply, Success, ErrorCode, Message, State, Ticket, MatchId, MatchToken)

Platform::Json::json TicketBody(const OnlineMatchRequest& request) {
    // Built by hand because two entries are not copies of request fields: Mode is sent as its
    // word, and PvpRevision comes from this build's constant. RunMode and DraftSeed are sent
    // whatever the mode.
    return Platform::Json::json{{"Mode", ModeWordOf(request)},  {"Contest", request.Contest},
                                {"FriendId", request.FriendId}, {"AcceptInvite", request.AcceptInvite},
                                {"Reunion", request.Reunion},   {"ResumeOnly", request.ResumeOnly},
                                {"Stage", request.Stage},       {"Period", request.Period},
                                {"RunMode", request.RunMode},   {"DraftSeed", request.DraftSeed},
                                {"PvpRevision", PvpRevision},   {"Player", ToJson(request.Player)}};
}

} // namespace Pelloran::Core::Online
