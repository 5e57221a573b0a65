#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "server/store/database.h"

namespace Pelloran::Server::Community {

// Friend requests between players; two players are friends once each has asked (or one asked and
// the other accepted, which is the same). Safe from any thread.
class Friendships final {
public:
    explicit Friendships(Store::Database& database) : database_(database) {}

    // Whether the two (different) players are friends.
    bool AreFriends(const std::string& a, const std::string& b);

    // The players this one has asked, and those who have asked this one.
    struct Links {
        std::set<std::string> Sent;
        std::set<std::string> Received;
    };
    Links LinksOf(const std::string& playerId);
    // "Self", "Friend", "Sent", "Received" or "None", as the viewer sees the other player.
    static std::string Relationship(const Links& viewer, const std::string& viewerId, const std::string& other);

    // The viewer asks (or, asked by the other, accepts); nothing changes when already asked.
    void Request(const std::string& from, const std::string& to, int64_t nowUnix);
    // Accepts the other's request; false (nothing changes) when the other has not asked.
    bool Accept(const std::string& from, const std::string& to, int64_t nowUnix);
    // Ends the friendship, withdraws a request sent, or turns down a request received.
    void Remove(const std::string& a, const std::string& b);

private:
    // Under the database lock.
    void AddRequest(const std::string& from, const std::string& to, int64_t nowUnix);

    Store::Database& database_;
};

} // namespace Pelloran::Server::Community
