/*
 * Queues players for a match, pairs them, and keeps the matches, the tokens that open them and the
 * rematch windows, all in maps under one mutex. Create runs the whole path: it checks the request,
 * cancels the player's older queued ticket, stores the new one and calls Start if a partner is
 * there or the mode needs none. No timer runs: overdue tickets turn "expired" when a later call
 * passes in the time. ExpireQueued and Start expect the caller to hold the mutex. Tickets and
 * matches stay in their maps after they end, so they can still be looked up.
 */
#include "server/matches/matchmaker.h"

#include <algorithm>

#include <openssl/crypto.h>

#include "platform/crypto/aes_gcm.h"
#include "platform/crypto/sha256.h"

namespace Pelloran::Server::Matches {

namespace {

std::string Sha256Hex(const std::string& text) {
    return Platform::Crypto::Sha256::ToLowerHex(Platform::Crypto::Sha256::Hash(text));
}

} // namespace

std::string RandomId() { return Platform::Crypto::Sha256::ToLowerHex(Platform::Crypto::AesGcm::RandomBytes(16)); }

// Draft practice plays the session's own rival.
bool Matchmaker::PairedMode(const std::string& mode) { return mode == "versus" || mode == "coop"; }

// An open ticket shows its state as it is. A targeted one that is "queued" shows "invite-pending"
// and one that is "expired" shows "invite-expired", but "matched" stays "matched" for both kinds.
std::string Matchmaker::Ticket::ShownState() const {
    if (!Targeted() || State == "matched") return State;
    return State == "queued" ? "invite-pending" : "invite-" + State;
}

Matchmaker::Created Matchmaker::Refuse(int status, std::string code, std::string message) const {
    Created refused;
    refused.Status = status;
    refused.ErrorCode = std::move(code);
    refused.Message = std::move(message);
    return refused;
}

Matchmaker::Created Matchmaker::Create(Request request, int64_t nowUnix) {
    std::lock_guard lock(mutex_);
    // Overdue tickets must go first, since the searches below judge a ticket by its state and
    // would otherwise pair with a dead one.
    ExpireQueued(nowUnix);
    const std::string& playerId = request.PlayerId;
    std::string mode = request.Mode;
    int64_t lifetime = TicketLifetimeSeconds;
    Ticket* partner = nullptr;
    // A player has at most one queued ticket, so the first hit is the only one. The pointer stays
    // valid once the new ticket is stored, because inserting into a std::map moves no other entry.
    const auto queuedFrom = [&](const std::string& from, auto&& fits) -> Ticket* {
        for (auto& [id, open] : tickets_)
            if (open.State == "queued" && open.PlayerId == from && fits(open)) return &open;
        return nullptr;
    };
    if (!request.FriendId.empty()) {
        const std::string& friendId = request.FriendId;
        if (friendId == playerId) return Refuse(400, "invite-friends-only", "A player cannot invite themselves.");
        if (activeMatchByPlayer_.count(playerId))
            return Refuse(409, "invite-busy", "The player has a match that has not ended.");
        if (!request.Reunion.empty()) {
            const auto match = matches_.find(request.Reunion);
            // friendId differs from playerId by now, so finding both in a list of two means the
            // match was exactly theirs.
            const bool pair = match != matches_.end() && match->second.Mode == "coop" &&
                              match->second.PlayerIds.size() == 2 &&
                              std::count(match->second.PlayerIds.begin(), match->second.PlayerIds.end(), playerId) &&
                              std::count(match->second.PlayerIds.begin(), match->second.PlayerIds.end(), friendId);
            if (!pair) return Refuse(404, "invite-closed", "The two players have no co-op match to play again.");
            if (match->second.ReunionUntilUnix <= nowUnix)
                return Refuse(409, "invite-expired", "The rematch window has shut.");
            mode = "coop";
            // The ticket ends with the window: asked for at 1030 with a window until 1075, it
            // lives 45 seconds. Finding no partner is no refusal here; the first to ask waits for
            // the other.
            lifetime = match->second.ReunionUntilUnix - nowUnix;
            partner = queuedFrom(
                friendId, [&](const Ticket& t) { return t.Reunion == request.Reunion && t.FriendId == playerId; });
        } else if (!request.AcceptInvite.empty()) {
            // An answer needs the very invitation it names, still queued and addressed to this
            // player; unlike a rematch request, it is refused rather than left waiting.
            partner = queuedFrom(friendId, [&](const Ticket& t) {
                return !t.Answer && t.Reunion.empty() && t.FriendId == playerId && t.InviteId == request.AcceptInvite;
            });
            if (!partner) return Refuse(404, "invite-closed", "The invitation is withdrawn, answered or expired.");
            if (partner->PvpRevision != request.PvpRevision)
                return Refuse(409, "invite-version", "The friend plays other rules.");
            // The invitation decides what is played.
            mode = partner->Mode;
        } else {
            // A new invitation sets no partner, so two that cross would both wait until they ran
            // out. The second is refused, and its sender can answer the first.
            const auto waiting = queuedFrom(
                friendId, [&](const Ticket& t) { return !t.Answer && t.Reunion.empty() && t.FriendId == playerId; });
            if (waiting) return Refuse(409, "invite-waiting", "The friend has already invited this player.");
            lifetime = InvitationSeconds;
        }
    }
    // This comes after every refusal, so a refused request leaves the player's open ticket as it
    // was. The partner is the friend's ticket and is not touched.
    for (auto& [id, open] : tickets_)
        if (open.PlayerId == playerId && open.State == "queued") open.State = "cancelled";

    Ticket ticket;
    ticket.TicketId = RandomId();
    ticket.PlayerId = playerId;
    ticket.Mode = mode;
    ticket.PvpRevision = request.PvpRevision;
    ticket.Player = std::move(request.Player);
    ticket.Player["PlayerId"] = playerId;
    ticket.Stage = std::max(1, request.Stage);
    ticket.Period = std::move(request.Period);
    ticket.FriendId = request.FriendId;
    ticket.Reunion = request.Reunion;
    ticket.Answer = !request.AcceptInvite.empty();
    // An answer repeats the id it answers, a new invitation gets a fresh one, and any other ticket
    // has none.
    ticket.InviteId = ticket.Answer                                 ? request.AcceptInvite
                      : ticket.Targeted() && ticket.Reunion.empty() ? RandomId()
                                                                    : std::string();
    ticket.CreatedUnix = nowUnix;
    ticket.ExpiresUnix = nowUnix + lifetime;
    ticket.Order = nextOrder_++;
    auto& stored = tickets_[ticket.TicketId] = std::move(ticket);

    if (!PairedMode(mode)) {
        Start(stored, nullptr);
    } else if (stored.Targeted()) {
        // The partner goes first: Start takes mode, stage and period from it, so the later
        // ticket's stage and period have no effect. Without a partner the ticket stays queued.
        if (partner && partner->State == "queued") Start(*partner, &stored);
    } else {
        // The map is sorted by random id, so the whole of it is searched for the oldest: of
        // fitting orders 7 and 4, 4 wins whichever comes first.
        for (auto& [id, open] : tickets_) {
            if (&open == &stored || open.State != "queued" || open.PlayerId == playerId || open.Mode != mode ||
                open.PvpRevision != stored.PvpRevision || open.Targeted())
                continue;
            if (!partner || open.Order < partner->Order) partner = &open;
        }
        if (partner) Start(*partner, &stored);
    }
    Created created;
    created.Made = stored;
    return created;
}

void Matchmaker::SetMatchListener(std::function<void(const Match&)> listener) {
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
}

// The end is exclusive: a ticket made at 1000 with 120 seconds can be paired through 1119 and is
// expired at 1120. It is marked rather than erased, so its player can still be told what became of
// it.
void Matchmaker::ExpireQueued(int64_t nowUnix) {
    for (auto& [id, ticket] : tickets_)
        if (ticket.State == "queued" && nowUnix >= ticket.ExpiresUnix) ticket.State = "expired";
}

// The second ticket is null for a mode played alone. Both tickets change under the caller's lock,
// so no reader sees one player matched and the other still queued.
void Matchmaker::Start(Ticket& first, Ticket* second) {
    Match match;
    match.MatchId = RandomId();
    match.Mode = first.Mode;
    match.PvpRevision = first.PvpRevision;
    match.Stage = first.Stage;
    match.Period = first.Period;
    match.Targeted = first.Targeted();
    // The bytes are joined lowest first and the top bit is dropped: 01 02 00 80 in hex gives 1 +
    // 512 + 0 + 0 = 513.
    const auto seed = Platform::Crypto::AesGcm::RandomBytes(4);
    // Non-negative, so that it reads the same as the game's 32-bit signed seed.
    match.Seed =
        (uint32_t{seed[0]} | uint32_t{seed[1]} << 8 | uint32_t{seed[2]} << 16 | uint32_t{seed[3] & 0x7fu} << 24);
    for (Ticket* ticket : {&first, second}) {
        if (!ticket) continue;
        ticket->State = "matched";
        ticket->MatchId = match.MatchId;
        ticket->MatchToken = RandomId() + RandomId();
        match.PlayerIds.push_back(ticket->PlayerId);
        match.Players.push_back(ticket->Player);
        match.TokenSha256ByPlayer[ticket->PlayerId] = Sha256Hex(ticket->MatchToken);
        activeMatchByPlayer_[ticket->PlayerId] = match.MatchId;
    }
    const auto& stored = matches_[match.MatchId] = std::move(match);
    if (listener_) listener_(stored);
}

std::optional<Matchmaker::Ticket> Matchmaker::Find(const std::string& playerId, const std::string& ticketId,
                                                   int64_t nowUnix) {
    std::lock_guard lock(mutex_);
    ExpireQueued(nowUnix);
    const auto it = tickets_.find(ticketId);
    if (it == tickets_.end() || it->second.PlayerId != playerId) return std::nullopt;
    return it->second;
}

std::optional<bool> Matchmaker::Cancel(const std::string& playerId, const std::string& ticketId) {
    std::lock_guard lock(mutex_);
    const auto it = tickets_.find(ticketId);
    if (it == tickets_.end() || it->second.PlayerId != playerId) return std::nullopt;
    if (it->second.State == "matched") return false;
    it->second.State = "cancelled";
    return true;
}

std::optional<Matchmaker::Match> Matchmaker::FindMatch(const std::string& matchId) const {
    std::lock_guard lock(mutex_);
    const auto it = matches_.find(matchId);
    if (it == matches_.end()) return std::nullopt;
    return it->second;
}

std::optional<Matchmaker::Match> Matchmaker::ActiveMatchOf(const std::string& playerId) const {
    std::lock_guard lock(mutex_);
    const auto active = activeMatchByPlayer_.find(playerId);
    if (active == activeMatchByPlayer_.end()) return std::nullopt;
    const auto it = matches_.find(active->second);
    if (it == matches_.end()) return std::nullopt;
    return it->second;
}

bool Matchmaker::TokenOpens(const std::string& matchId, const std::string& playerId, const std::string& token) const {
    const std::string presented = Sha256Hex(token);
    std::lock_guard lock(mutex_);
    const auto it = matches_.find(matchId);
    if (it == matches_.end()) return false;
    const auto kept = it->second.TokenSha256ByPlayer.find(playerId);
    if (kept == it->second.TokenSha256ByPlayer.end() || kept->second.size() != presented.size()) return false;
    // CRYPTO_memcmp takes the same time wherever the first difference lies. It needs equal
    // lengths, which is why the sizes are compared beforehand.
    return CRYPTO_memcmp(kept->second.data(), presented.data(), presented.size()) == 0;
}

std::optional<std::string> Matchmaker::ReissueToken(const std::string& matchId, const std::string& playerId) {
    std::lock_guard lock(mutex_);
    const auto it = matches_.find(matchId);
    if (it == matches_.end()) return std::nullopt;
    const auto kept = it->second.TokenSha256ByPlayer.find(playerId);
    if (kept == it->second.TokenSha256ByPlayer.end()) return std::nullopt;
    std::string token = RandomId() + RandomId();
    // Overwriting the one hash kept for this player is what shuts out the earlier token; the
    // partner's hash is untouched.
    kept->second = Sha256Hex(token);
    return token;
}

void Matchmaker::OpenReunion(const std::string& matchId, int64_t nowUnix) {
    std::lock_guard lock(mutex_);
    const auto it = matches_.find(matchId);
    // Other matches are passed over silently. A window opened at 1000 shuts at 1075.
    if (it != matches_.end() && it->second.Mode == "coop" && it->second.PlayerIds.size() == 2)
        it->second.ReunionUntilUnix = nowUnix + ReunionSeconds;
}

std::optional<Matchmaker::ReunionWindow> Matchmaker::Reunion(const std::string& matchId, const std::string& playerId,
                                                             int64_t nowUnix) {
    std::lock_guard lock(mutex_);
    ExpireQueued(nowUnix);
    const auto it = matches_.find(matchId);
    if (it == matches_.end()) return std::nullopt;
    const auto& players = it->second.PlayerIds;
    if (std::find(players.begin(), players.end(), playerId) == players.end()) return std::nullopt;
    ReunionWindow window;
    // A window that has shut or never opened gives 0 seconds. The empty result is kept for unknown
    // matches and for players who were not in them.
    window.Seconds = std::max<int64_t>(0, it->second.ReunionUntilUnix - nowUnix);
    if (window.Seconds == 0) return window;
    for (const auto& [id, open] : tickets_)
        if (open.State == "queued" && open.Reunion == matchId && open.FriendId == playerId) window.Invited = true;
    return window;
}

// Frees the players still tied to this match. The match itself stays in matches_, where FindMatch
// and a later rematch look for it.
void Matchmaker::EndMatch(const std::string& matchId) {
    std::lock_guard lock(mutex_);
    for (auto it = activeMatchByPlayer_.begin(); it != activeMatchByPlayer_.end();)
        it = it->second == matchId ? activeMatchByPlayer_.erase(it) : std::next(it);
}

bool Matchmaker::Depart(const std::string& matchId, const std::string& playerId) {
    std::lock_guard lock(mutex_);
    const auto active = activeMatchByPlayer_.find(playerId);
    // The id check keeps a late departure from an old match from clearing a newer one.
    if (active == activeMatchByPlayer_.end() || active->second != matchId) return false;
    activeMatchByPlayer_.erase(active);
    return true;
}

std::vector<Matchmaker::Ticket> Matchmaker::InvitationsTo(const std::string& playerId, int64_t nowUnix) {
    std::lock_guard lock(mutex_);
    ExpireQueued(nowUnix);
    std::vector<Ticket> open;
    for (const auto& [id, ticket] : tickets_)
        if (ticket.State == "queued" && ticket.FriendId == playerId && !ticket.Answer && ticket.Reunion.empty() &&
            !ticket.InviteId.empty())
            open.push_back(ticket);
    std::sort(open.begin(), open.end(), [](const Ticket& a, const Ticket& b) { return a.Order < b.Order; });
    return open;
}

// Marks the sender's ticket, so the sender learns of the refusal at the next Find. An empty
// inviteId matches nothing.
bool Matchmaker::Decline(const std::string& playerId, const std::string& inviteId, int64_t nowUnix) {
    std::lock_guard lock(mutex_);
    ExpireQueued(nowUnix);
    for (auto& [id, ticket] : tickets_) {
        if (ticket.State == "queued" && ticket.FriendId == playerId && !ticket.Answer && ticket.Reunion.empty() &&
            !inviteId.empty() && ticket.InviteId == inviteId) {
            ticket.State = "declined";
            return true;
        }
    }
    return false;
}

} // namespace Pelloran::Server::Matches
