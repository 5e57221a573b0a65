/*
 * Drives the matchmaking ticket routes of a test server and checks the states, statuses and error
 * codes they answer with. A test starts its own server and grants tokens to its players, so
 * nothing carries over between tests. Ticket, invitation and match ids taken from one answer feed
 * the later polls, cancels and invitation replies, which makes the order of the calls part of what
 * is tested. Expiry is reached by moving the server's clock forward, not by waiting.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/game_server.h"

using Pelloran::Testing::GameServer;
using Json = nlohmann::json;

namespace {

// Claims 1200 trophies on purpose, a figure the server must ignore in favour of its own. The
// default revision is the one the server accepts; tests pass "skyport-4" to provoke a mismatch.
Json Ticket(const std::string& mode, const std::string& revision = "skyport-5") {
    return {{"Mode", mode},
            {"PvpRevision", revision},
            {"Player", {{"DisplayName", "A"}, {"Trophies", 1200}, {"TeamUnitIds", {"flare", "frost"}}}}};
}

// Returns whole replies, so a test can check the status as well as the body. The token alone
// decides who is asking, which lets one player try another's ticket id.
struct Player {
    const GameServer& server;
    std::string token;

    Pelloran::Testing::ServerReply Create(const Json& body) const {
        return server.Call("POST", "/matchmaking/tickets", body.dump(), token);
    }
    Pelloran::Testing::ServerReply Poll(const std::string& ticket) const {
        return server.Call("GET", "/matchmaking/tickets/" + ticket, "", token);
    }
    Pelloran::Testing::ServerReply Cancel(const std::string& ticket) const {
        return server.Call("DELETE", "/matchmaking/tickets/" + ticket, "", token);
    }
};

} // namespace

// The cancelled ticket is the oldest in the queue, so p2's search would pair with it if cancelling
// left it there.
TEST(MatchmakingRoutes, ACancelledTicketLeavesNoMatch) {
    GameServer server;
    const Player p1{server, server.GrantToken("p1")};
    const Player p2{server, server.GrantToken("p2")};
    const Player p3{server, server.GrantToken("p3")};

    const auto first = p1.Create(Ticket("versus")).Json();
    ASSERT_EQ(first["State"], "queued") << first.dump();
    const std::string ticket1 = first["Ticket"]["TicketId"];
    EXPECT_EQ(first["Ticket"]["PlayerTrophies"], 1000) << "the server's standing, not the one the game claims";
    // A foreign ticket answers 404, as if it did not exist. The refused cancel must also leave
    // p1's ticket alone, which p1 then cancels normally.
    EXPECT_EQ(p2.Poll(ticket1).Status, 404) << "another player's ticket";
    EXPECT_EQ(p2.Cancel(ticket1).Status, 404);

    const auto cancelled = p1.Cancel(ticket1);
    EXPECT_EQ(cancelled.Status, 200);
    EXPECT_EQ(p1.Poll(ticket1).Json()["State"], "cancelled");

    const auto second = p2.Create(Ticket("versus")).Json();
    EXPECT_EQ(second["State"], "queued") << "the cancelled ticket is never paired";
    EXPECT_EQ(p1.Poll(ticket1).Json()["MatchId"], "");
    const std::string ticket2 = second["Ticket"]["TicketId"];

    // Another mode or other rules do not pair with it either.
    EXPECT_EQ(p3.Create(Ticket("coop")).Json()["State"], "queued");
    EXPECT_EQ(p3.Create(Ticket("versus", "skyport-4")).Status, 409);

    // p3's waiting co-op ticket does not stand in the way of this versus search, which pairs with
    // p2 at once.
    const auto third = p3.Create(Ticket("versus")).Json();
    ASSERT_EQ(third["State"], "matched");
    // p2 learns of the pairing by polling. Both players get the same match id but a token of their
    // own.
    const auto polled = p2.Poll(ticket2).Json();
    ASSERT_EQ(polled["State"], "matched");
    EXPECT_EQ(polled["MatchId"], third["MatchId"]);
    EXPECT_NE(polled["MatchToken"], third["MatchToken"]);
    EXPECT_EQ(std::string(polled["MatchToken"]).size(), 64u);
    EXPECT_EQ(p2.Cancel(ticket2).Status, 409) << "a matched ticket stays matched";

    // A resume sends no player record: it finds the running match or fails. p2 is in one, while
    // p1, whose ticket was cancelled, gets 404 and no new ticket.
    const auto resumed = p2.Create({{"Mode", "versus"}, {"PvpRevision", "skyport-5"}, {"ResumeOnly", true}}).Json();
    EXPECT_EQ(resumed["MatchId"], third["MatchId"]);
    EXPECT_EQ(std::string(resumed["MatchToken"]).size(), 64u);
    EXPECT_NE(resumed["MatchToken"], polled["MatchToken"]) << "a resume gets a new channel token";
    const auto none = p1.Create({{"Mode", "versus"}, {"PvpRevision", "skyport-5"}, {"ResumeOnly", true}});
    EXPECT_EQ(none.Status, 404);
    EXPECT_EQ(none.Json()["ErrorCode"], "no-active-match");
}

TEST(MatchmakingRoutes, RefusesWhatItCannotQueue) {
    GameServer server;
    const Player p1{server, server.GrantToken("p1")};
    struct Case {
        const char* name;
        std::string body;
        std::string token;
        int status;
        std::string code;
    };
    // The rows with a bad session carry a good body, and the rows with a bad body carry a good
    // token, so the expected code can have one cause.
    const std::vector<Case> cases = {
        {"no session", Ticket("versus").dump(), "", 401, "not-authenticated"},
        {"a token the server never granted", Ticket("versus").dump(), std::string(64, 'a'), 401, "not-authenticated"},
        {"not JSON", "mode=versus", p1.token, 400, "invalid-json"},
        {"an unknown mode", Ticket("ranked").dump(), p1.token, 400, "invalid-mode"},
        {"a mode word in another case", Ticket("Versus").dump(), p1.token, 400, "invalid-mode"},
        {"other rules", Ticket("draft", "skyport-4").dump(), p1.token, 409, "revision-mismatch"},
    };
    for (const auto& c : cases) {
        const auto reply = server.Call("POST", "/matchmaking/tickets", c.body, c.token);
        EXPECT_EQ(reply.Status, c.status) << c.name;
        EXPECT_EQ(reply.Json()["ErrorCode"], c.code) << c.name;
    }
    // Ticket "x" does not exist, yet the answer is 401 and not 404: the session is checked before
    // the ticket is looked up.
    EXPECT_EQ(server.Call("GET", "/matchmaking/tickets/x", "", "").Status, 401);

    // A trial starts alone at once.
    const auto trial = p1.Create(Ticket("trial")).Json();
    EXPECT_EQ(trial["State"], "matched");
    EXPECT_FALSE(std::string(trial["MatchId"]).empty());
}

TEST(MatchmakingRoutes, AQueuedTicketExpiresAndIsNeverPaired) {
    GameServer server;
    const Player p1{server, server.GrantToken("p1")};
    const Player p2{server, server.GrantToken("p2")};
    const auto first = p1.Create(Ticket("versus")).Json();
    const std::string ticket1 = first["Ticket"]["TicketId"];
    // At 100 s the ticket still waits and at 100 + 20 = 120 s it has expired, so its lifetime ends
    // somewhere after 100 s and no later than 120 s.
    server.AdvanceClock(100);
    EXPECT_EQ(p1.Poll(ticket1).Json()["State"], "queued");
    server.AdvanceClock(20);
    EXPECT_EQ(p1.Poll(ticket1).Json()["State"], "expired");
    EXPECT_EQ(p2.Create(Ticket("versus")).Json()["State"], "queued");
    EXPECT_EQ(p1.Poll(ticket1).Json()["MatchId"], "");
}

TEST(MatchmakingRoutes, AnInvitationWaitsForItsFriendAloneAndEndsWithAnInviteCode) {
    GameServer server;
    const Player host{server, server.GrantToken("host")};
    const Player guest{server, server.GrantToken("guest")};
    const Player other{server, server.GrantToken("other")};
    // Without an invite id the body makes a new invitation to the friend; with one it answers the
    // invitation that friend sent.
    const auto targeted = [](const std::string& mode, const std::string& friendId, const std::string& invite = "") {
        Json body = Ticket(mode);
        body["FriendId"] = friendId;
        body["AcceptInvite"] = invite;
        return body;
    };

    const auto invitation = host.Create(targeted("coop", "guest")).Json();
    ASSERT_EQ(invitation["State"], "invite-pending") << invitation.dump();
    EXPECT_TRUE(invitation["Ticket"]["Targeted"]);
    const std::string inviteId = invitation["Ticket"]["InviteId"];
    ASSERT_EQ(inviteId.size(), 32u);
    EXPECT_EQ(other.Create(Ticket("coop")).Json()["State"], "queued") << "an open search never takes an invitation";

    struct Case {
        const char* name;
        const Player& who;
        Json body;
        int status;
        std::string code;
    };
    // A correct answer from the right guest except for its rules, so the revision is the sole
    // reason for the refusal. Its code differs from the "revision-mismatch" of an open search.
    Json otherRules = targeted("coop", "host", inviteId);
    otherRules["PvpRevision"] = "skyport-4";
    // None of these refusals may close the invitation, because the guest's valid answer after the
    // loop still has to find it open. The players are held by reference and outlive the list.
    const std::vector<Case> cases = {
        {"answered by someone it was not sent to", other, targeted("coop", "host", inviteId), 404, "invite-closed"},
        {"an invitation id that is not the friend's", guest, targeted("coop", "host", "x"), 404, "invite-closed"},
        {"inviting back the friend who invited first", guest, targeted("coop", "host"), 409, "invite-waiting"},
        {"inviting oneself", guest, targeted("coop", "guest"), 400, "invite-friends-only"},
        {"other rules", guest, otherRules, 409, "invite-version"},
    };
    for (const auto& c : cases) {
        const auto reply = c.who.Create(c.body);
        EXPECT_EQ(reply.Status, c.status) << c.name << ": " << reply.Body;
        EXPECT_EQ(reply.Json()["ErrorCode"], c.code) << c.name;
    }

    // The answer plays what the invitation asked for, whatever mode it names.
    const auto answer = guest.Create(targeted("versus", "host", inviteId)).Json();
    // The guest names "versus" while the host invited to "coop", and the match is made all the
    // same.
    ASSERT_EQ(answer["State"], "matched") << answer.dump();
    const auto invited = host.Poll(invitation["Ticket"]["TicketId"]).Json();
    EXPECT_EQ(invited["State"], "matched");
    EXPECT_EQ(invited["MatchId"], answer["MatchId"]);
    const auto busy = guest.Create(targeted("coop", "other"));
    EXPECT_EQ(busy.Json()["ErrorCode"], "invite-busy") << "a player in a running match invites no one";

    // Unanswered, an invitation ends after its 75 s; so does a withdrawn one.
    const auto lapsing = other.Create(targeted("coop", "nobody")).Json();
    // One second past the limit of 75 s.
    server.AdvanceClock(76);
    EXPECT_EQ(other.Poll(lapsing["Ticket"]["TicketId"]).Json()["State"], "invite-expired");
    // A targeted ticket ends in states of its own: "invite-cancelled" here, where an open search
    // would read "cancelled".
    const auto withdrawn = other.Create(targeted("versus", "nobody")).Json();
    other.Cancel(withdrawn["Ticket"]["TicketId"]);
    EXPECT_EQ(other.Poll(withdrawn["Ticket"]["TicketId"]).Json()["State"], "invite-cancelled");
}

// A display name enters at sign-in, at a rename and in the player record of a ticket; one that is not
// UTF-8 is refused there, with the code of any body that does not read as JSON, and nothing is kept.
TEST(MatchmakingRoutes, ANameThatIsNotUtf8IsRefusedWhereverANameEnters) {
    GameServer server;
    const Player p1{server, server.GrantToken("p1")};
    // In UTF-8 terms: a stray continuation byte, a sequence cut short, an overlong form and an
    // encoded surrogate. The last name is plain ASCII in the request and becomes a lone surrogate
    // when the JSON escape is read.
    const std::vector<std::string> names = {"\x80pilot", "\xE6\x98", "\xC0\xAF", "star\xED\xA0\x80", "\\ud800"};
    // The name is pasted into the raw text because nlohmann's dump() throws on invalid UTF-8 by
    // default, so such a body could not be built as Json. The search is case-sensitive and
    // therefore passes over the key "DisplayName".
    const auto withName = [](const std::string& body, const std::string& name) {
        std::string text = body;
        text.replace(text.find("NAME"), 4, name);
        return text;
    };
    // signedIn is false for the sign-in route, which is called without a token; the other two send
    // p1's.
    struct Door {
        const char* target;
        std::string body;
        bool signedIn;
    };
    const std::vector<Door> doors = {
        {"/matchmaking/tickets",
         R"({"Mode":"versus","PvpRevision":"skyport-5","Player":{"DisplayName":"NAME","TeamUnitIds":["flare"]}})",
         true},
        {"/community/name", R"({"DisplayName":"NAME","RequestId":"r-1"})", true},
        {"/auth/identity", R"({"Provider":"google","IdentityToken":"dev-1","DisplayName":"NAME"})", false},
    };
    for (const auto& door : doors)
        for (const auto& name : names) {
            SCOPED_TRACE(std::string(door.target) + " " + name);
            const auto reply =
                server.Call("POST", door.target, withName(door.body, name), door.signedIn ? p1.token : "");
            EXPECT_EQ(reply.Status, 400);
            EXPECT_EQ(reply.Json().value("ErrorCode", ""), "invalid-json");
        }
    // p1 sent all the refused ticket bodies, so this first valid search must start from a clean
    // queue.
    EXPECT_EQ(p1.Create(Ticket("versus")).Json()["State"], "queued") << "no ticket was kept before";
}
