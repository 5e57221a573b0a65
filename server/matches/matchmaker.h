#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Pelloran::Server::Matches {

// The matchmaking queue: one open ticket per player, paired first come first served with a ticket
// of the same mode word and rules word. A targeted ticket (an invitation to one friend, its answer,
// or a co-op rematch) pairs only with the one ticket it names. Safe from any thread.
class Matchmaker final {
public:
    struct Ticket {
        std::string TicketId;
        std::string PlayerId;
        std::string Mode;
        std::string PvpRevision;
        nlohmann::json Player;
        int32_t Stage = 1;
        std::string Period;
        // The friend this ticket pairs with, and then: the invitation's own id (a new invitation),
        // the id of the friend's invitation it answers, or the finished match it asks to replay.
        std::string FriendId;
        std::string InviteId;
        bool Answer = false;
        std::string Reunion;
        // "queued", "matched", "cancelled", "expired" or (an invitation) "declined".
        std::string State = "queued";
        std::string MatchId;
        // Handed to this ticket's player only; the channel compares it.
        std::string MatchToken;
        int64_t CreatedUnix = 0;
        int64_t ExpiresUnix = 0;
        // Pairing goes by it: the earliest open ticket first.
        uint64_t Order = 0;

        bool Targeted() const { return !FriendId.empty(); }
        // The state as its player is told it: a targeted ticket's ends are the invitation's.
        std::string ShownState() const;
    };
    // What a new ticket asks for.
    struct Request {
        std::string PlayerId;
        std::string Mode;
        std::string PvpRevision;
        nlohmann::json Player;
        int32_t Stage = 1;
        std::string Period;
        std::string FriendId;
        std::string AcceptInvite;
        std::string Reunion;
    };
    // A ticket, or why none was made: an HTTP status and an error code.
    struct Created {
        std::optional<Ticket> Made;
        int Status = 200;
        std::string ErrorCode;
        std::string Message;
    };
    struct Match {
        std::string MatchId;
        std::string Mode;
        std::string PvpRevision;
        int32_t Stage = 1;
        std::string Period;
        uint32_t Seed = 0;
        // Slot order: the earlier ticket first.
        std::vector<std::string> PlayerIds;
        std::vector<nlohmann::json> Players;
        std::map<std::string, std::string> TokenSha256ByPlayer;
        // Made by a friend invitation or a rematch.
        bool Targeted = false;
        // A finished co-op match may be played again by its two players until then (0: never).
        int64_t ReunionUntilUnix = 0;
    };

    // Two players make a match in these modes; the others start alone.
    static bool PairedMode(const std::string& mode);
    // A queued ticket not paired by then expires and is never paired.
    static constexpr int64_t TicketLifetimeSeconds = 120;
    // An invitation waits this long for its friend's answer, as the game counts it down.
    static constexpr int64_t InvitationSeconds = 75;
    // A finished co-op match may be played again for this long.
    static constexpr int64_t ReunionSeconds = 75;

    // Told of each new match before any player can learn of it. Runs under the queue's lock, so it
    // must not call back into the queue.
    void SetMatchListener(std::function<void(const Match&)> listener);

    // Replaces the player's open ticket, then pairs or queues the new one. A targeted request the
    // queue cannot serve makes no ticket and changes nothing; its error code begins with "invite-".
    Created Create(Request request, int64_t nowUnix);
    // The player's own ticket; none for an unknown one or another player's.
    std::optional<Ticket> Find(const std::string& playerId, const std::string& ticketId, int64_t nowUnix);
    // Takes a queued ticket out of the queue. False (and nothing changes) when it was already matched.
    // None for an unknown ticket or another player's.
    std::optional<bool> Cancel(const std::string& playerId, const std::string& ticketId);

    std::optional<Match> FindMatch(const std::string& matchId) const;
    // The player's match that has not ended, if any.
    std::optional<Match> ActiveMatchOf(const std::string& playerId) const;
    // Whether the token is the one handed to that player for that match.
    bool TokenOpens(const std::string& matchId, const std::string& playerId, const std::string& token) const;
    // A new channel token for a player of the match, for a client that lost its own (a restart);
    // the earlier token stops opening the channel. None when the player is not in that match.
    std::optional<std::string> ReissueToken(const std::string& matchId, const std::string& playerId);
    void EndMatch(const std::string& matchId);
    // The player is done with that match: it is no longer their active one (a later start or resume
    // does not lead back into it). False when it was not their active match.
    bool Depart(const std::string& matchId, const std::string& playerId);
    // A co-op match that was played to its end opens its rematch window.
    void OpenReunion(const std::string& matchId, int64_t nowUnix);

    struct ReunionWindow {
        int64_t Seconds = 0;
        // The partner has asked for the rematch, naming the caller.
        bool Invited = false;
    };
    // The rematch window of a match the player played; none when the player did not play it.
    std::optional<ReunionWindow> Reunion(const std::string& matchId, const std::string& playerId, int64_t nowUnix);

    // The open invitations to a match that wait for the player's answer, oldest first.
    std::vector<Ticket> InvitationsTo(const std::string& playerId, int64_t nowUnix);
    // The player turns down an open invitation addressed to them: its sender is told "invite-declined".
    // False when no such invitation is open (withdrawn, answered, expired or never made).
    bool Decline(const std::string& playerId, const std::string& inviteId, int64_t nowUnix);

private:
    void Start(Ticket& first, Ticket* second);
    Created Refuse(int status, std::string code, std::string message) const;
    void ExpireQueued(int64_t nowUnix);

    mutable std::mutex mutex_;
    std::map<std::string, Ticket> tickets_;
    std::map<std::string, Match> matches_;
    std::map<std::string, std::string> activeMatchByPlayer_;
    uint64_t nextOrder_ = 1;
    std::function<void(const Match&)> listener_;
};

// 32 hex digits from the system's secure random source.
std::string RandomId();

} // namespace Pelloran::Server::Matches
