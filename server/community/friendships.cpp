/*
 * Keeps friendships as directed rows, one from the player who asks to the player asked, and treats
 * a pair as friends when rows exist both ways. Request and Accept add the caller's row, and Remove
 * deletes both. LinksOf loads a player's two directions once, so Relationship can then judge many
 * other players from those sets without a query.
 */
#include "server/community/friendships.h"

namespace Pelloran::Server::Community {

bool Friendships::AreFriends(const std::string& a, const std::string& b) {
    if (a.empty() || a == b) return false;
    auto lock = database_.Lock();
    auto read = database_.Prepare("SELECT COUNT(*) FROM community_friend_requests WHERE "
                                  "(from_player = ?1 AND to_player = ?2) OR (from_player = ?2 AND to_player = ?1)");
    read.Bind(1, a).Bind(2, b);
    // Two rows mean one each way, which relies on a pair being stored once per direction; a single
    // row is only an open request.
    return read.Step() && read.Int(0) == 2;
}

Friendships::Links Friendships::LinksOf(const std::string& playerId) {
    Links links;
    auto lock = database_.Lock();
    auto sent = database_.Prepare("SELECT to_player FROM community_friend_requests WHERE from_player = ?1");
    sent.Bind(1, playerId);
    while (sent.Step()) links.Sent.insert(sent.Text(0));
    auto received = database_.Prepare("SELECT from_player FROM community_friend_requests WHERE to_player = ?1");
    received.Bind(1, playerId);
    while (received.Step()) links.Received.insert(received.Text(0));
    return links;
}

std::string Friendships::Relationship(const Links& viewer, const std::string& viewerId, const std::string& other) {
    if (other == viewerId) return "Self";
    const bool sent = viewer.Sent.contains(other);
    const bool received = viewer.Received.contains(other);
    if (sent && received) return "Friend";
    if (sent) return "Sent";
    if (received) return "Received";
    return "None";
}

// A repeated request is ignored and the first row keeps its time. The caller must already hold the
// lock.
void Friendships::AddRequest(const std::string& from, const std::string& to, int64_t nowUnix) {
    database_
        .Prepare("INSERT OR IGNORE INTO community_friend_requests (from_player, to_player, created_unix) "
                 "VALUES (?1, ?2, ?3)")
        .Bind(1, from)
        .Bind(2, to)
        .Bind(3, nowUnix)
        .Run();
}

void Friendships::Request(const std::string& from, const std::string& to, int64_t nowUnix) {
    auto lock = database_.Lock();
    AddRequest(from, to, nowUnix);
}

bool Friendships::Accept(const std::string& from, const std::string& to, int64_t nowUnix) {
    auto lock = database_.Lock();
    Store::Transaction transaction(database_);
    auto asked = database_.Prepare("SELECT 1 FROM community_friend_requests WHERE from_player = ?1 AND to_player = ?2");
    // The ids are bound in reverse to find the other side's request: when Ann accepts Bob, the row
    // sought runs from Bob to Ann.
    asked.Bind(1, to).Bind(2, from);
    if (!asked.Step()) return false;
    AddRequest(from, to, nowUnix);
    transaction.Commit();
    return true;
}

void Friendships::Remove(const std::string& a, const std::string& b) {
    auto lock = database_.Lock();
    // Both directions go in one statement, so no half is left behind as an open request.
    database_
        .Prepare("DELETE FROM community_friend_requests WHERE (from_player = ?1 AND to_player = ?2) OR "
                 "(from_player = ?2 AND to_player = ?1)")
        .Bind(1, a)
        .Bind(2, b)
        .Run();
}

} // namespace Pelloran::Server::Community
