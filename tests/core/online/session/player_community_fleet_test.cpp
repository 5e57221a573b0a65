// The fleet call against the game server: the owner's deck after each order, and its refusals.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/online/remote_http_transport.h"
#include "core/online/session/player_community_client.h"
#include "platform/base/json_fwd.h"
#include "tests/core/online/session/community_client_of.h"
#include "tests/support/await_task.h"
#include "tests/support/game_server.h"
#include "tests/support/loopback_server.h"

using namespace Pelloran::Core::Online;
using Pelloran::Testing::Await;
using Pelloran::Testing::CommunityClientOf;
using Pelloran::Testing::GameServer;
using Pelloran::Testing::LoopbackReply;
using Pelloran::Testing::LoopbackRequest;
using Pelloran::Testing::LoopbackServer;

namespace {

// Builds an order without a deck to start from. Day and Revision keep their defaults, and Choice
// is -1 unless given.
FleetOrder OrderOf(std::string action, int32_t choice = -1) {
    FleetOrder order;
    order.Action = std::move(action);
    order.Choice = choice;
    return order;
}

// Sends an order with nothing set but the friend, and returns the deck from the reply. A failed
// call is recorded as a test failure and gives a default deck, so callers can read the result
// without checking for a missing value.
FleetDeck Visit(PlayerCommunityClient& client, const std::string& token, const std::string& owner,
                std::string friendId = "") {
    FleetOrder visit;
    visit.Friend = std::move(friendId);
    const auto reply = Await(client.Fleet(token, owner, visit, {}));
    EXPECT_TRUE(reply.Success) << reply.ErrorCode << " " << reply.Message;
    return reply.Value.value_or(FleetDeck{});
}

} // namespace

TEST(PlayerCommunityFleet, TheOwnersDeckAnswersEveryOrder) {
    GameServer server;
    auto client = CommunityClientOf(server.HttpBase());
    const std::string token = server.GrantToken("fleet-ann");

    const FleetDeck deck = Visit(client, token, "fleet-ann");
    EXPECT_EQ(deck.Status, "ok");
    EXPECT_EQ(deck.Owner, "fleet-ann");
    EXPECT_FALSE(deck.Member()); // a new player sits in no guild
    EXPECT_EQ(deck.Shell, 180);
    // The target is worked out from the day the server reported, so the test does not depend on
    // the date it runs.
    EXPECT_EQ(deck.Target, CloudFleet::Target(deck.Day, 0));
    EXPECT_EQ(deck.Tries, 1);
    ASSERT_TRUE(deck.Race);
    EXPECT_EQ(deck.Progress.size(), 4u);

    // Consent is the player's own, guild or not; the revision moves with every change.
    const auto permit = Await(client.Fleet(token, "fleet-ann", deck.Order("permit", 1, -1), {}));
    // Stops the test on a refusal, because the lines below dereference the value.
    ASSERT_TRUE(permit.Success) << permit.ErrorCode;
    EXPECT_EQ(permit.Value->Status, "applied");
    EXPECT_TRUE(permit.Value->Sharing);
    EXPECT_EQ(permit.Value->Revision, deck.Revision + 1);
    // This order is built from the deck just returned and asks for the consent already given, so
    // there is nothing to change.
    const auto again = Await(client.Fleet(token, "fleet-ann", permit.Value->Order("permit", 1, -1), {}));
    EXPECT_EQ(again.Value->Status, "unchanged");

    struct Case {
        const char* Name;
        FleetOrder Order;
        const char* Status;
    };
    // The common starting point of all the cases. None of them may change the deck, so each order
    // can be built from this one copy and the cases do not depend on their sequence.
    const FleetDeck now = *again.Value;
    // Withdrawing consent would be a real change, so if the server took this order despite its old
    // revision, the revision and the later Sharing check would show it.
    FleetOrder stale = now.Order("permit", 0, -1);
    stale.Revision = now.Revision - 1;
    // The revision is left as it was and only the day is moved back by one, so the refusal must
    // come from the day.
    FleetOrder yesterday = now.Order("permit", 0, -1);
    yesterday.Day = now.Day - 1;
    // These refusals arrive inside successful calls, as the deck's Status. The strike packs three
    // different numbers so that it is turned down for membership and not as an invalid order, as a
    // strike is in the next test.
    const Case cases[] = {
        {"stale revision", stale, "refresh"},
        {"another day", yesterday, "refresh"},
        {"buying outside a guild", now.Order("trade", 0, -1), "membership"},
        {"striking outside a guild", now.Order("strike", CloudFleet::Pack(0, 1, 2), -1), "membership"},
        {"showing a keepsake not owned", now.Order("show", 1, 0), "refresh"},
        {"emptying an empty slot", now.Order("show", 0, 1), "unchanged"},
        {"a gift to a stranger",
         [&] {
             // The lambda is called on the spot, which lets the table entry set Friend after the
             // order is built.
             FleetOrder gift = now.Order("gift", -1, -1);
             gift.Friend = "fleet-bo";
             return gift;
         }(),
         "not-friends"},
    };
    for (const Case& c : cases) {
        const auto reply = Await(client.Fleet(token, "fleet-ann", c.Order, {}));
        ASSERT_TRUE(reply.Success) << c.Name << ": " << reply.ErrorCode;
        EXPECT_EQ(reply.Value->Status, c.Status) << c.Name;
        EXPECT_EQ(reply.Value->Revision, now.Revision) << c.Name;
        EXPECT_EQ(reply.Value->Medals, 0) << c.Name;
        EXPECT_EQ(reply.Value->Owned, 0) << c.Name;
        // The reply repeats the friend of the order even when it refuses: "fleet-bo" for the gift,
        // empty for the others.
        EXPECT_EQ(reply.Value->Friend, c.Order.Friend) << c.Name;
    }

    // The deck is kept by the server: a new client reads the same one.
    auto other = CommunityClientOf(server.HttpBase());
    EXPECT_EQ(Visit(other, token, "fleet-ann").Revision, now.Revision);
    EXPECT_TRUE(Visit(other, token, "fleet-ann").Sharing);
}

TEST(PlayerCommunityFleet, AnotherPlayersFleetAndBrokenOrdersAreRefused) {
    GameServer server;
    auto client = CommunityClientOf(server.HttpBase());
    const std::string ann = server.GrantToken("fleet-ann");
    // The token is not kept, because no case in the table speaks as this player.
    server.GrantToken("fleet-bo");

    const struct {
        const char* Name;
        std::string Token;
        std::string Owner;
        FleetOrder Order;
        // Zero is not an HTTP status, so the blank owner has to be refused by the client without a
        // server's answer. The other cases carry the status the server replied with.
        int64_t Status;
        const char* Code;
    } cases[] = {
        {"another owner", ann, "fleet-bo", FleetOrder{}, 403, "forbidden"},
        {"no token", "", "fleet-ann", FleetOrder{}, 401, "not-authenticated"},
        {"a token the server never granted", "0123", "fleet-ann", FleetOrder{}, 401, "not-authenticated"},
        {"an unknown action", ann, "fleet-ann", OrderOf("sail"), 400, "invalid-order"},
        {"a chord of one ball twice", ann, "fleet-ann", OrderOf("strike", 112), 400, "invalid-order"},
        {"a blank owner", ann, "  ", FleetOrder{}, 0, "invalid-owner"},
    };
    // Unlike the refusals in the test above, these fail the call itself, so the reason is read
    // from ErrorCode and not from a deck.
    for (const auto& c : cases) {
        const auto reply = Await(client.Fleet(c.Token, c.Owner, c.Order, {}));
        EXPECT_FALSE(reply.Success) << c.Name;
        EXPECT_EQ(reply.StatusCode, c.Status) << c.Name;
        EXPECT_EQ(reply.ErrorCode, c.Code) << c.Name;
    }
    // Nothing was made for the other player.
    EXPECT_EQ(Visit(client, server.GrantToken("fleet-bo"), "fleet-bo").Revision, 0);
}

TEST(PlayerCommunityFleet, TheOwnerIsEscapedAndADeckForAnotherPlayerIsNotTaken) {
    // The handler holds this string by reference, so assigning to it later changes the next
    // answer. It is declared before the server so that it outlives the handler.
    std::string answerOwner = "p/1 x";
    // Answers 200 to every request, whatever it asks, so a refusal further down can only come from
    // the client's own check.
    LoopbackServer server([&](const LoopbackRequest&) {
        return LoopbackReply{200, nlohmann::json{{"Status", "ok"}, {"Owner", answerOwner}, {"Friend", "f"}}.dump()};
    });
    auto client = CommunityClientOf(server.Url("http", ""));
    FleetOrder order;
    order.Friend = "f";
    const auto mine = Await(client.Fleet("tok-1", "p/1 x", order, {}));
    ASSERT_TRUE(mine.Success) << mine.ErrorCode;
    EXPECT_EQ(mine.Value->Owner, "p/1 x");
    const auto sent = server.Requests().back();
    EXPECT_EQ(sent.Method, "POST");
    // Left as it is, the slash in "p/1 x" would split the id into two path segments. It must
    // travel as %2F, and the space as %20.
    EXPECT_EQ(sent.Target, "/profiles/p%2F1%20x/fleet");
    EXPECT_EQ(sent.Header("authorization"), "Bearer tok-1");
    // The body is parsed before comparing, so its spacing does not matter.
    EXPECT_EQ(Pelloran::Platform::Json::json::parse(sent.Body), ToJson(order));

    // The same request now gets a deck that names p-2. The client must fail the call and leave
    // Value empty, so that a caller cannot take another player's deck for the one it asked for.
    answerOwner = "p-2";
    const auto theirs = Await(client.Fleet("tok-1", "p/1 x", order, {}));
    EXPECT_FALSE(theirs.Success);
    EXPECT_EQ(theirs.ErrorCode, "owner-mismatch");
    EXPECT_FALSE(theirs.Value);
}
