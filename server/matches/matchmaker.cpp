#include "server/matches/matchmaker.h"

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

Matchmaker::Ticket Matchmaker::Create(const std::string& playerId, const std::string& mode,
                                      const std::string& pvpRevision, nlohmann::json player, int64_t nowUnix) {
    std::lock_guard lock(mutex_);
    ExpireQueued(nowUnix);
    for (auto& [id, open] : tickets_)
        if (open.PlayerId == playerId && open.State == "queued") open.State = "cancelled";

    Ticket ticket;
    ticket.TicketId = RandomId();
    ticket.PlayerId = playerId;
    ticket.Mode = mode;
    ticket.PvpRevision = pvpRevision;
    ticket.Player = std::move(player);
    ticket.Player["PlayerId"] = playerId;
    ticket.CreatedUnix = nowUnix;
    ticket.Order = nextOrder_++;
    auto& stored = tickets_[ticket.TicketId] = std::move(ticket);

    if (!PairedMode(mode)) {
        Start(stored, nullptr);
        return stored;
    }
    Ticket* partner = nullptr;
    for (auto& [id, open] : tickets_) {
        if (&open == &stored || open.State != "queued" || open.PlayerId == playerId || open.Mode != mode ||
            open.PvpRevision != pvpRevision)
            continue;
        if (!partner || open.Order < partner->Order) partner = &open;
    }
    if (partner) Start(*partner, &stored);
    return stored;
}

void Matchmaker::SetMatchListener(std::function<void(const Match&)> listener) {
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
}

void Matchmaker::ExpireQueued(int64_t nowUnix) {
    for (auto& [id, ticket] : tickets_)
        if (ticket.State == "queued" && nowUnix - ticket.CreatedUnix >= TicketLifetimeSeconds) ticket.State = "expired";
}

void Matchmaker::Start(Ticket& first, Ticket* second) {
    Match match;
    match.MatchId = RandomId();
    match.Mode = first.Mode;
    match.PvpRevision = first.PvpRevision;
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
    return CRYPTO_memcmp(kept->second.data(), presented.data(), presented.size()) == 0;
}

std::optional<std::string> Matchmaker::ReissueToken(const std::string& matchId, const std::string& playerId) {
    std::lock_guard lock(mutex_);
    const auto it = matches_.find(matchId);
    if (it == matches_.end()) return std::nullopt;
    const auto kept = it->second.TokenSha256ByPlayer.find(playerId);
    if (kept == it->second.TokenSha256ByPlayer.end()) return std::nullopt;
    std::string token = RandomId() + RandomId();
    kept->second = Sha256Hex(token);
    return token;
}

void Matchmaker::EndMatch(const std::string& matchId) {
    std::lock_guard lock(mutex_);
    for (auto it = activeMatchByPlayer_.begin(); it != activeMatchByPlayer_.end();)
        it = it->second == matchId ? activeMatchByPlayer_.erase(it) : std::next(it);
}

} // namespace Pelloran::Server::Matches
