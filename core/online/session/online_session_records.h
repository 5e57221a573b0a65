#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/online/session/match_result_receipt.h"
#include "core/online/session/online_match_records.h"
#include "platform/base/json_fwd.h"

namespace Pelloran::Core::Online {

enum class OnlineConnectionStage : int32_t {
    Idle = 0,
    Health = 1,
    Authenticate = 2,
    Queue = 3,
    Connect = 4,
    Ready = 5,
    Cancelled = 6,
    Failed = 7,
};

enum class OnlineTransportKind : int32_t { LocalAuthority = 0, RemoteServer = 1 };

// The signed-in state of an online session, handed out as a copy.
struct OnlineSessionSnapshot {
    OnlineConnectionStage Stage = OnlineConnectionStage::Idle;
    OnlineTransportKind Transport = OnlineTransportKind::LocalAuthority;
    // "game-account" for a game account, else the platform's provider.
    std::string Provider;
    std::string PlayerId;
    std::string DisplayName;
    // Empty for the local session: it has no server to show it to.
    std::string AccessToken;
    // The matchmaking state; empty while none runs.
    std::string TicketId;
    std::string MatchId;
    int64_t ServerTick = 0;
    // The server's start of the match found; none before.
    std::optional<OnlineMatchSnapshot> MatchStart;
    // The ticket as the server last answered it; none outside matchmaking.
    std::optional<OnlineMatchTicket> MatchmakingTicket;
};

struct OnlineSignInResult {
    bool Success = false;
    std::string ErrorCode;
    std::string Message;
    std::optional<OnlineSessionSnapshot> Snapshot;

    static OnlineSignInResult Failed(std::string errorCode, std::string message);
    static OnlineSignInResult Succeeded(OnlineSessionSnapshot snapshot);
};

struct OnlineMatchResult {
    bool Success = false;
    std::string ErrorCode;
    std::string Message;
    std::optional<OnlineSessionSnapshot> Snapshot;

    static OnlineMatchResult Failed(std::string errorCode, std::string message);
};

// A session the server signed in (this is the signed-in session the platform also calls the
// authentication session).
struct OnlineAuthenticationSession {
    std::string PlayerId;
    std::string AccessToken;
    std::string DisplayName;
    std::string Provider;
};

// The server's answer to every sign-in road and to a resume.
struct OnlineAuthenticationEnvelope {
    bool Success = false;
    std::string ErrorCode;
    std::string Message;
    std::optional<OnlineAuthenticationSession> Session;
};

// POST "/auth/game-account/send-code". A refusal that says when to ask again is a reply, so the form
// can count down.
struct RegistrationCodeResponse {
    bool Success = false;
    std::string ErrorCode;
    std::string Message;
    int32_t RetryAfterSeconds = 0;
};

// A player as the community and the session routes show them.
struct PublicPlayerData {
    std::string PlayerId;
    std::string DisplayName;
    std::string CommanderLanguage;
    int32_t Trophies = 0;
    int32_t VersusWins = 0;
    // The place on the trophy ranking, from 1.
    int32_t Rank = 0;
    // "Self", "Friend", "Received", "Sent" or other ("None").
    std::string Relationship;
    // Non-empty while this friend's invitation to a match waits for the caller.
    std::string InviteId;
    // "coop" for a co-operative invitation, else a duel.
    std::string InviteMode;
    // Grows with every change of the public data, so an older copy is never taken over a newer one.
    int64_t Revision = 0;
};

// The answer of the session status, the logout and the community calls.
struct CommunityReply {
    int32_t PendingInvites = 0;
    std::optional<PublicPlayerData> Player;
    bool Settled = false;
    // The session was taken over by a sign-in elsewhere.
    bool Replaced = false;
    // The session is alive.
    bool Success = false;
    // A match result's settlement; none when the reply is not about one.
    std::optional<MatchResultReceipt> Receipt;
};

// GET "/community/reunion/" + a match id: whether the opponent asked for a rematch, and the seconds
// the rematch window has left.
struct CrewReply {
    bool Invited = false;
    int32_t Seconds = 0;
};

// One row of the monthly cup.
struct CupPlace {
    std::string Name;
    // 0 while unranked.
    int32_t Place = 0;
    int32_t Points = 0;
    int32_t Wins = 0;
    int32_t Trophies = 0;
    int32_t Streak = 0;
    int32_t Best = 0;
    int32_t PeakWins = 0;
    int32_t Seal = 0;
    bool IsMe = false;
};

// GET "/community/league": the season's board with the caller's own row.
struct CupBoard {
    std::string Season;
    std::string Owner;
    int32_t Count = 0;
    int32_t Earned = 0;
    std::optional<CupPlace> Me;
    std::vector<CupPlace> Top;
};

void FromJson(const Platform::Json::json& j, OnlineAuthenticationSession& value);
Platform::Json::json ToJson(const OnlineAuthenticationSession& value);
void FromJson(const Platform::Json::json& j, OnlineAuthenticationEnvelope& value);
Platform::Json::json ToJson(const OnlineAuthenticationEnvelope& value);
void FromJson(const Platform::Json::json& j, RegistrationCodeResponse& value);
Platform::Json::json ToJson(const RegistrationCodeResponse& value);
void FromJson(const Platform::Json::json& j, PublicPlayerData& value);
Platform::Json::json ToJson(const PublicPlayerData& value);
void FromJson(const Platform::Json::json& j, CrewReply& value);
Platform::Json::json ToJson(const CrewReply& value);
void FromJson(const Platform::Json::json& j, CupPlace& value);
Platform::Json::json ToJson(const CupPlace& value);
void FromJson(const Platform::Json::json& j, CupBoard& value);
Platform::Json::json ToJson(const CupBoard& value);
void FromJson(const Platform::Json::json& j, CommunityReply& value);
Platform::Json::json ToJson(const CommunityReply& value);

} // namespace Pelloran::Core::Online
