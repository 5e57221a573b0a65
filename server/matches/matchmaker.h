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
// of the same mode word and rules word. Safe from any thread.
class Matchmaker final {
public:
    struct Ticket {
        std::string TicketId;
        std::string PlayerId;
        std::string Mode;
        std::string PvpRevision;
        nlohmann::json Player;
        // "queued", "matched", "cancelled" or "expired".
        std::string State = "queued";
        std::string MatchId;
        // Handed to this ticket's player only; the channel compares it.
        std::string MatchToken;
        int64_t CreatedUnix = 0;
        // Pairing goes by it: the earliest open ticket first.
        uint64_t Order = 0;
    };
    struct Match {
        std::string MatchId;
        std::string Mode;
        std::string PvpRevision;
        uint32_t Seed = 0;
        // Slot order: the earlier ticket first.
        std::vector<std::string> PlayerIds;
        std::vector<nlohmann::json> Players;
        std::map<std::string, std::string> TokenSha256ByPlayer;
    };

    // Two players make a match in these modes; the others start alone.
    static bool PairedMode(const std::string& mode);
    // A queued ticket not paired by then expires and is never paired.
    static constexpr int64_t TicketLifetimeSeconds = 120;

    // Told of each new match before any player can learn of it. Runs under the queue's lock, so it
    // must not call back into the queue.
    void SetMatchListener(std::function<void(const Match&)> listener);

    // Replaces the player's open ticket, then pairs or queues the new one.
    Ticket Create(const std::string& playerId, const std::string& mode, const std::string& pvpRevision,
                  nlohmann::json player, int64_t nowUnix);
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

private:
    void Start(Ticket& first, Ticket* second);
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
