// The community's routes against a real server: friends between two accounts, the player list's
// pages and its long poll, the public profile and its appearance, the paid rename and the results.

#include <gtest/gtest.h>

#include <atomic>

#include <chrono>
#include <string>
#include <thread>

#include "server/community/friendships.h"
#include "server/matches/match_host.h"
#include "server/store/database.h"
#include "tests/support/game_server.h"

namespace {

using nlohmann::json;
using Pelloran::Testing::GameServer;
namespace Server = Pelloran::Server;

// One signed-in account: the id by which other players address it and the bearer token that the
// helpers below send on its behalf.
struct Player {
    std::string Id;
    std::string Token;
};

// A player who signed in with a development identity, so the server keeps a name for them.
Player SignIn(const GameServer& server, const std::string& subject, const std::string& name) {
    const auto reply =
        server.Call("POST", "/auth/identity",
                    json{{"Provider", "test"}, {"IdentityToken", "dev-" + subject}, {"DisplayName", name}}.dump());
    const auto session = reply.Json()["Session"];
    // Throws because a GoogleTest ASSERT cannot be used in a function that returns a value, and a
    // test that went on without a token would fail later with misleading 401 answers.
    if (reply.Status != 200) throw std::runtime_error("No sign-in: " + reply.Body);
    return {session["PlayerId"].get<std::string>(), session["AccessToken"].get<std::string>()};
}

// Checks the status without stopping the test and returns the body in either case, so a caller can
// expect a refusal and read its ErrorCode from the same call.
json Post(const GameServer& server, const Player& who, const std::string& path, const json& body, int status) {
    const auto reply = server.Call("POST", path, body.dump(), who.Token);
    EXPECT_EQ(reply.Status, status) << path << " " << reply.Body;
    return reply.Json();
}

// Works like Post, with 200 as the usual expectation; a test that wants a refusal passes its
// status.
json Get(const GameServer& server, const Player& who, const std::string& path, int status = 200) {
    const auto reply = server.Call("GET", path, "", who.Token);
    EXPECT_EQ(reply.Status, status) << path << " " << reply.Body;
    return reply.Json();
}

// A ranked versus match the server ran and recorded, written into its database as its match host does.
void RecordWin(const GameServer& server, const std::string& matchId, const Player& winner, const Player& loser) {
    // Opens the running server's own database file a second time. The connection closes when the
    // function returns, and the server finds the record on its later reads.
    Server::Store::Database database(server.DatabasePath());
    Server::Matches::MatchRecords records(database);
    Server::Matches::MatchSettlement settled;
    settled.MatchId = matchId;
    settled.Mode = "versus";
    settled.WinnerPlayerId = winner.Id;
    // The winner comes first in both lists, and the names follow the order of the ids.
    settled.PlayerIds = {winner.Id, loser.Id};
    settled.PlayerNames = {"w", "l"};
    // The tests that call this expect trophies to move, so the match is recorded as ranked.
    settled.Ranked = true;
    settled.Descriptor = json::object();
    settled.Commands = json::array();
    records.Record(settled, 1797336000);
}

TEST(CommunityRoutes, EveryRouteNeedsASignedInPlayer) {
    GameServer server;
    // The bodies are empty objects and the ids in the paths do not exist, so a signed-in caller
    // would get 400 or 404 from several of these routes. Getting 401 from each shows that the
    // token is checked before the body or the id.
    const struct {
        const char* method;
        const char* path;
    } routes[] = {
        {"GET", "/community/me"},       {"GET", "/community/players?page=0"}, {"GET", "/community/profiles/x"},
        {"POST", "/community/friends"}, {"POST", "/community/decline"},       {"POST", "/community/profile"},
        {"POST", "/community/name"},    {"POST", "/community/results"},       {"GET", "/community/results/m-1"}};
    for (const auto& route : routes) {
        const auto reply = server.Call(route.method, route.path, "{}", "not-a-token");
        EXPECT_EQ(reply.Status, 401) << route.path;
        EXPECT_EQ(reply.Json()["ErrorCode"], "not-authenticated") << route.path;
    }
}

TEST(CommunityRoutes, FriendsAskAcceptAndPartBetweenTwoAccounts) {
    GameServer server;
    const Player ann = SignIn(server, "ann", "Ann");
    const Player bo = SignIn(server, "bo", "Bo");
    // Reads the relationship from the viewer's side through the other player's public profile, so
    // swapping the arguments shows the other half of the same pair.
    const auto relationship = [&](const Player& viewer, const Player& other) {
        return Get(server, viewer, "/community/profiles/" + other.Id)["Player"]["Relationship"].get<std::string>();
    };
    EXPECT_EQ(relationship(ann, bo), "None");
    EXPECT_EQ(relationship(ann, ann), "Self");

    // One request has two views: Sent for the player who asked and Received for the player who was
    // asked.
    const json asked = Post(server, ann, "/community/friends", {{"PlayerId", bo.Id}, {"Action", "request"}}, 200);
    EXPECT_EQ(asked["Player"]["PlayerId"], bo.Id);
    EXPECT_EQ(asked["Player"]["Relationship"], "Sent");
    EXPECT_EQ(relationship(bo, ann), "Received");
    // The friends list also holds a request that still waits for an answer, so Bo sees Ann here
    // before accepting her.
    const json bosFriends = Get(server, bo, "/community/players?page=0&friends=true");
    ASSERT_EQ(bosFriends["Players"].size(), 1u);
    EXPECT_EQ(bosFriends["Players"][0]["PlayerId"], ann.Id);

    Post(server, bo, "/community/friends", {{"PlayerId", ann.Id}, {"Action", "accept"}}, 200);
    EXPECT_EQ(relationship(ann, bo), "Friend");
    EXPECT_EQ(relationship(bo, ann), "Friend");
    {
        // Asks the friendship store directly whether the tie holds in both directions, although
        // only Bo accepted, and that nobody is their own friend. The inner scope closes this extra
        // connection before the next request.
        Server::Store::Database database(server.DatabasePath());
        Server::Community::Friendships friendships(database);
        EXPECT_TRUE(friendships.AreFriends(ann.Id, bo.Id));
        EXPECT_TRUE(friendships.AreFriends(bo.Id, ann.Id));
        EXPECT_FALSE(friendships.AreFriends(ann.Id, ann.Id));
    }

    // Either side can end the friendship: Bo removes Ann, and Ann's list is empty as well.
    Post(server, bo, "/community/friends", {{"PlayerId", ann.Id}, {"Action", "remove"}}, 200);
    EXPECT_EQ(relationship(ann, bo), "None");
    EXPECT_TRUE(Get(server, ann, "/community/players?page=0&friends=true")["Players"].empty());

    // These rows rely on the removal above. With no request pending between the two, an accept has
    // nothing to answer and gives 409, while the other rows fail on the action or the target.
    const struct {
        json body;
        int status;
        const char* code;
    } refusals[] = {
        {{{"PlayerId", bo.Id}, {"Action", "poke"}}, 400, "invalid-action"},
        {{{"PlayerId", ann.Id}, {"Action", "request"}}, 400, "invalid-target"},
        {{{"PlayerId", "nobody"}, {"Action", "request"}}, 404, "player-not-found"},
        {{{"PlayerId", bo.Id}, {"Action", "accept"}}, 409, "no-friend-request"},
    };
    for (const auto& refusal : refusals)
        EXPECT_EQ(Post(server, ann, "/community/friends", refusal.body, refusal.status)["ErrorCode"], refusal.code)
            << refusal.body.dump();
    EXPECT_EQ(relationship(ann, bo), "None") << "a refused accept makes no friends";
}

// An empty answers value opens a new invitation to the friend, and an invite id accepts that one
// instead. The revision comes from the server's own constant, so these tickets keep matching when
// the rules change.
json Invitation(const std::string& mode, const std::string& friendId, const std::string& answers = "") {
    return {{"Mode", mode},
            {"PvpRevision", Server::Matches::MatchRoom::RulesWord},
            {"FriendId", friendId},
            {"AcceptInvite", answers},
            {"Player", {{"DisplayName", "A"}, {"Trophies", 1000}, {"TeamUnitIds", {"flare", "frost"}}}}};
}

TEST(CommunityRoutes, AFriendsInvitationIsListedFirstAndCanBeDeclined) {
    GameServer server;
    const Player ann = SignIn(server, "ann", "Ann");
    const Player bo = SignIn(server, "bo", "Bo");
    const Player cy = SignIn(server, "cy", "Cy");
    // Bo needs two friends for the order to mean anything: Cy will invite him and Ann will not.
    for (const Player& other : {ann, cy}) {
        Post(server, other, "/community/friends", {{"PlayerId", bo.Id}, {"Action", "request"}}, 200);
        Post(server, bo, "/community/friends", {{"PlayerId", other.Id}, {"Action", "accept"}}, 200);
    }
    const json ticket = Post(server, cy, "/matchmaking/tickets", Invitation("coop", bo.Id), 200);
    const std::string inviteId = ticket["Ticket"]["InviteId"];

    const json page = Get(server, bo, "/community/players?page=0&friends=true");
    ASSERT_EQ(page["Players"].size(), 2u);
    EXPECT_EQ(page["Players"][0]["PlayerId"], cy.Id) << "the invitation comes first";
    EXPECT_EQ(page["Players"][0]["InviteId"], inviteId);
    EXPECT_EQ(page["Players"][0]["InviteMode"], "coop");
    // A friend without an invitation still carries the InviteId field, as an empty string.
    EXPECT_EQ(page["Players"][1]["InviteId"], "");
    EXPECT_EQ(Get(server, bo, "/community/me")["PendingInvites"], 1);

    EXPECT_TRUE(Post(server, bo, "/community/decline", {{"InviteId", inviteId}}, 200)["Success"]);
    // The decline reaches both sides: Cy learns of it by polling the ticket, and Bo's count of
    // pending invitations falls from 1 to 0.
    EXPECT_EQ(Get(server, cy, "/matchmaking/tickets/" + ticket["Ticket"]["TicketId"].get<std::string>())["State"],
              "invite-declined");
    EXPECT_EQ(Get(server, bo, "/community/me")["PendingInvites"], 0);
    // A declined invitation and an unknown id give the same 404, while a blank id is refused as a
    // bad request.
    EXPECT_EQ(Post(server, bo, "/community/decline", {{"InviteId", inviteId}}, 404)["ErrorCode"], "invite-closed");
    EXPECT_EQ(Post(server, bo, "/community/decline", {{"InviteId", " "}}, 400)["ErrorCode"], "invalid-request");
    EXPECT_EQ(Post(server, ann, "/community/decline", {{"InviteId", "gone"}}, 404)["ErrorCode"], "invite-closed");

    // Answered, the match runs on the server: its result is not settled until the server ends it.
    const json again = Post(server, cy, "/matchmaking/tickets", Invitation("coop", bo.Id), 200);
    const json answer = Post(server, bo, "/matchmaking/tickets",
                             Invitation("coop", cy.Id, again["Ticket"]["InviteId"].get<std::string>()), 200);
    // The next request needs the MatchId from this answer, so the test stops here if the two were
    // not paired.
    ASSERT_EQ(answer["State"], "matched") << answer.dump();
    // A running match answers 200 with Settled false and no Receipt, so a client can tell "not
    // yet" from a refusal and ask again.
    const json running = Post(server, bo, "/community/results", {{"MatchId", answer["MatchId"]}}, 200);
    EXPECT_FALSE(running["Settled"]);
    EXPECT_FALSE(running.contains("Receipt"));
}

TEST(CommunityRoutes, TheRankingIsPagedAndSearchedByName) {
    GameServer server;
    std::vector<Player> players;
    // Thirty-two players fill one page of 30 and leave two for the next. Odd and even numbers get
    // different names, which the search below uses.
    for (int i = 0; i < 32; ++i)
        players.push_back(SignIn(server, "p" + std::to_string(i), (i % 2 ? "Odd " : "Even ") + std::to_string(i)));
    // One recorded win makes three groups: the winner at 1030 trophies, thirty players still at
    // 1000 and the loser at 980.
    RecordWin(server, "m-1", players[7], players[8]);

    const json first = Get(server, players[0], "/community/players?page=0");
    EXPECT_EQ(first["Total"], 32);
    EXPECT_EQ(first["Page"], 0);
    ASSERT_EQ(first["Players"].size(), 30u);
    EXPECT_EQ(first["Players"][0]["PlayerId"], players[7].Id) << "the winner leads";
    EXPECT_EQ(first["Players"][0]["Rank"], 1);
    EXPECT_EQ(first["Players"][0]["Trophies"], Server::Matches::MatchRecords::StartingTrophies + 30);
    EXPECT_EQ(first["Players"][0]["VersusWins"], 1);
    EXPECT_EQ(first["Players"][1]["Rank"], 2);
    EXPECT_EQ(first["Players"][2]["Rank"], 2) << "equal trophies share a place";
    EXPECT_EQ(first["Me"]["PlayerId"], players[0].Id);
    EXPECT_EQ(first["Me"]["Relationship"], "Self");

    const json second = Get(server, players[0], "/community/players?page=1");
    // The first page holds the winner and 29 of the thirty tied players, so this one holds the
    // last tied player at index 0 and the loser at index 1.
    ASSERT_EQ(second["Players"].size(), 2u);
    EXPECT_EQ(second["Players"][1]["PlayerId"], players[8].Id) << "the loser is last";
    // A page past the end is an empty list with status 200, unlike a page that is not a number,
    // which is refused with 400 below.
    EXPECT_TRUE(Get(server, players[0], "/community/players?page=2")["Players"].empty());

    // The %20 is a space in the query. "Odd 21" and "Odd 31" do not match, because the searched
    // text needs a 1 straight after the space.
    const json odd = Get(server, players[0], "/community/players?page=0&name=odd%201");
    EXPECT_EQ(odd["Total"], 6) << "1, 11, 13, 15, 17 and 19, in any letter case";
    // The name parameter also finds a player by id, here a complete one.
    const json byId = Get(server, players[0], "/community/players?page=0&name=" + players[5].Id);
    ASSERT_EQ(byId["Players"].size(), 1u);
    EXPECT_EQ(byId["Players"][0]["PlayerId"], players[5].Id);
    EXPECT_EQ(Get(server, players[0], "/community/players?page=x", 400)["ErrorCode"], "invalid-page");
}

TEST(CommunityRoutes, TheLongPollAnswersAChangeAtOnceAndTheSamePageWhenTheWaitEnds) {
    GameServer server;
    const Player ann = SignIn(server, "ann", "Ann");
    const Player bo = SignIn(server, "bo", "Bo");
    const std::string path = "/community/players?page=0&friends=true";
    // The version stands for the page as this player sees it. Sent back as since, it asks the
    // server to hold the request until the page differs or the wait ends.
    const std::string version = Get(server, ann, path)["Version"];
    ASSERT_FALSE(version.empty());

    std::thread asker([&] {
        // The delay gives the poll below time to reach the server and be held before Bo's request
        // changes Ann's list.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        Post(server, bo, "/community/friends", {{"PlayerId", ann.Id}, {"Action", "request"}}, 200);
    });
    const json changed = Get(server, ann, path + "&since=" + version);
    // The thread uses local variables by reference, so it has to end before they do; a std::thread
    // destroyed while still joinable would also terminate the program.
    asker.join();
    EXPECT_NE(changed["Version"], version);
    ASSERT_EQ(changed["Players"].size(), 1u);
    EXPECT_EQ(changed["Players"][0]["Relationship"], "Received");

    const auto start = std::chrono::steady_clock::now();
    // Nothing changes from here on, so the server holds the request for its full wait and then
    // sends the same page and version. The hold is 8 seconds, and the bound of 7 leaves some
    // slack.
    const json same = Get(server, ann, path + "&since=" + changed["Version"].get<std::string>());
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(7)) << "held for the wait";
    EXPECT_EQ(same["Version"], changed["Version"]);
    EXPECT_EQ(same["Players"], changed["Players"]);
}

TEST(CommunityRoutes, AStoppingServerEndsAHeldLongPollRatherThanWaitingItOut) {
    GameServer server;
    const Player ann = SignIn(server, "ann", "Ann");
    const std::string path = "/community/players?page=0&friends=true";
    const std::string version = Get(server, ann, path)["Version"];
    // Written by the polling thread and read by this one, so it has to be atomic.
    std::atomic<bool> answered{false};
    std::thread poller([&] {
        // Calls the server directly and not through Get, which would expect a 200: the reply does
        // not matter here, just that the call returns.
        server.Call("GET", path + "&since=" + version, {}, ann.Token);
        answered = true;
    });
    // Half a second in, the unchanged page is held.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // Shows that the request really is being held. Had it been answered already, the timing below
    // would say nothing about the stop.
    EXPECT_FALSE(answered);
    const auto stopping = std::chrono::steady_clock::now();
    server.Restart();
    poller.join();
    // The time covers both the restart and the return of the poll. About 7.5 of the 8 seconds were
    // still left when the stop began, so waiting the hold out would exceed the limit of 6.
    EXPECT_LT(std::chrono::steady_clock::now() - stopping, std::chrono::seconds(6))
        << "the stop did not wait out the 8 s hold";
}

TEST(CommunityRoutes, TheAppearanceIsSavedAgainstItsRevisionWithAnOwnedAvatar) {
    GameServer server;
    const Player ann = SignIn(server, "ann", "Ann");
    const Player bo = SignIn(server, "bo", "Bo");
    // The saved profile comes first because the owned avatars are taken from its unlocked units.
    // Its level and its two units also come back in the public profile below.
    ASSERT_EQ(
        server
            .Call("PUT", "/profiles/" + ann.Id,
                  json{{"RequestId", "r1"},
                       {"ExpectedRevision", 0},
                       {"Profile", {{"PlayerId", ann.Id}, {"UnlockedUnits", {"flare", "frost"}}, {"AccountLevel", 7}}}}
                      .dump(),
                  ann.Token)
            .Status,
        200);

    // The appearance has a revision of its own: the profile save above did not raise it, so 0 is
    // still the expected value, and this save makes it 1.
    const json saved =
        Post(server, ann, "/community/profile",
             {{"AvatarUnitId", "frost"}, {"Biography", "Hi"}, {"Region", "North"}, {"ExpectedRevision", 0}}, 200);
    EXPECT_EQ(saved["Player"]["PlayerId"], ann.Id);
    EXPECT_EQ(saved["AvatarUnitId"], "frost");
    EXPECT_EQ(saved["AppearanceRevision"], 1);
    EXPECT_EQ(saved["AccountLevel"], 7);
    EXPECT_EQ(saved["DiscoveredUnits"], 2);
    EXPECT_TRUE(saved["HasSavedProgress"]);

    // The first row repeats revision 0, which the save above made stale. The others send the
    // current 1, so what is wrong in them is the avatar or the text: moonfan is well formed but
    // not unlocked, which gives 403, while a malformed key or a biography of 300 characters gives
    // 400.
    const struct {
        json body;
        int status;
        const char* code;
    } refusals[] = {
        {{{"AvatarUnitId", "flare"}, {"Biography", ""}, {"Region", ""}, {"ExpectedRevision", 0}},
         409,
         "stale-revision"},
        {{{"AvatarUnitId", "moonfan"}, {"Biography", ""}, {"Region", ""}, {"ExpectedRevision", 1}},
         403,
         "avatar-not-owned"},
        {{{"AvatarUnitId", "Not A Key"}, {"Biography", ""}, {"Region", ""}, {"ExpectedRevision", 1}},
         400,
         "invalid-appearance"},
        {{{"AvatarUnitId", "flare"}, {"Biography", std::string(300, 'x')}, {"Region", ""}, {"ExpectedRevision", 1}},
         400,
         "invalid-appearance"},
    };
    for (const auto& refusal : refusals)
        EXPECT_EQ(Post(server, ann, "/community/profile", refusal.body, refusal.status)["ErrorCode"], refusal.code)
            << refusal.body.dump();

    // Public to other players, unchanged by the refusals.
    const json seen = Get(server, bo, "/community/profiles/" + ann.Id);
    EXPECT_EQ(seen["AvatarUnitId"], "frost");
    EXPECT_EQ(seen["Biography"], "Hi");
    EXPECT_EQ(seen["AppearanceRevision"], 1);
    EXPECT_FALSE(seen.contains("Currencies"));
    EXPECT_EQ(Get(server, bo, "/community/profiles/nobody", 404)["ErrorCode"], "player-not-found");
}

TEST(CommunityRoutes, ARenameIsChargedOnTheServerOncePerRequest) {
    GameServer server;
    const Player ann = SignIn(server, "ann", "Ann");
    // Reads the balance from Ann's saved profile, so a charge is checked where it is stored and
    // not from the rename's own answer.
    const auto diamonds = [&] {
        return server.Call("GET", "/profiles/" + ann.Id, "", ann.Token).Json()["Profile"]["Currencies"]["Diamonds"];
    };
    // Takes the request id as a parameter, because reusing one is how a test makes a retry and a
    // new one is how it makes a second purchase.
    const auto rename = [&](const std::string& name, const std::string& request, int status) {
        return Post(server, ann, "/community/name",
                    {{"DisplayName", name}, {"CommanderLanguage", ""}, {"RequestId", request}}, status);
    };
    // The commander's first name is free, and needs no saved profile.
    const json first = Post(server, ann, "/community/name",
                            {{"DisplayName", "Captain"}, {"CommanderLanguage", "en"}, {"RequestId", "setup"}}, 200);
    EXPECT_EQ(first["Player"]["DisplayName"], "Captain");
    EXPECT_EQ(first["Player"]["CommanderLanguage"], "en");
    // An ordinary rename has to be paid for, and without a saved profile there is no balance to
    // charge. The first naming above succeeded in the same situation.
    EXPECT_EQ(rename("Nobody", "r-0", 409)["ErrorCode"], "profile-not-found");

    // Twenty-five diamonds pay for one rename at 20 but not for two, which sets up both the charge
    // and the later refusal.
    ASSERT_EQ(server
                  .Call("PUT", "/profiles/" + ann.Id,
                        json{{"RequestId", "save-1"},
                             {"ExpectedRevision", 0},
                             {"Profile", {{"PlayerId", ann.Id}, {"Currencies", {{"Diamonds", 25}}}}}}
                            .dump(),
                        ann.Token)
                  .Status,
              200);
    // Outer spaces are dropped and inner runs become one space, so "  Star   Fox " is stored as
    // "Star Fox". The balance then goes from 25 to 5.
    const json renamed = rename("  Star   Fox ", "r-1", 200);
    EXPECT_EQ(renamed["Player"]["DisplayName"], "Star Fox");
    EXPECT_GT(renamed["Player"]["Revision"], first["Player"]["Revision"]);
    EXPECT_EQ(diamonds(), 5);
    // The id r-1 has already been paid for. With 5 diamonds left, treating this as a new rename
    // would be refused for lack of funds, so the 200 shows that the request was recognised.
    EXPECT_EQ(rename("Star Fox", "r-1", 200)["Player"]["DisplayName"], "Star Fox") << "a retry is answered";
    EXPECT_EQ(diamonds(), 5) << "and not charged";

    // A new id is a new purchase, and 5 diamonds do not cover 20. The refusal leaves both the
    // balance and the name as they were.
    EXPECT_EQ(rename("Moon Fox", "r-2", 409)["ErrorCode"], "insufficient-diamonds");
    EXPECT_EQ(diamonds(), 5);
    EXPECT_EQ(Get(server, ann, "/community/me")["Player"]["DisplayName"], "Star Fox") << "nothing changed";
    // The sign-in routes answer the new name too.
    EXPECT_EQ(server.Call("GET", "/auth/game-account/status", "", ann.Token).Json()["Player"]["DisplayName"],
              "Star Fox");

    EXPECT_EQ(rename(" ", "r-3", 400)["Success"], false);
    // The request id is what a retry is recognised by, so an empty one is refused even though the
    // name is fine.
    EXPECT_EQ(Post(server, ann, "/community/name", {{"DisplayName", "Fox"}, {"RequestId", ""}}, 400)["ErrorCode"],
              "invalid-request");
    EXPECT_EQ(Post(server, ann, "/community/name",
                   {{"DisplayName", "Fox"}, {"CommanderLanguage", "e n"}, {"RequestId", "r"}}, 400)["ErrorCode"],
              "invalid-language");
}

TEST(CommunityRoutes, ResultsAreSettledFromTheServersOwnRecord) {
    GameServer server;
    const Player ann = SignIn(server, "ann", "Ann");
    const Player bo = SignIn(server, "bo", "Bo");
    RecordWin(server, "m-1", ann, bo);

    // Bo claims the win: the server's record stands.
    const json reply = Post(server, bo, "/community/results", {{"MatchId", "m-1"}, {"WinnerPlayerId", bo.Id}}, 200);
    EXPECT_TRUE(reply["Settled"]);
    EXPECT_EQ(reply["Player"]["PlayerId"], bo.Id);
    EXPECT_EQ(reply["Receipt"]["Outcome"], "Defeat");
    // The loss costs 20 trophies, so Bo goes from 1000 to 980, the figure that his own page shows
    // further down.
    EXPECT_EQ(reply["Receipt"]["TrophyChange"], -20);
    EXPECT_EQ(reply["Receipt"]["Authority"], "server");

    // Ann reads the result with a GET, where the receipt's fields stand at the top level and not
    // under Receipt. Her 1000 trophies plus 30 for the win make 1030.
    const json receipt = Get(server, ann, "/community/results/m-1");
    EXPECT_EQ(receipt["MatchId"], "m-1");
    EXPECT_TRUE(receipt["Settled"]);
    EXPECT_EQ(receipt["Outcome"], "Victory");
    EXPECT_TRUE(receipt["HasTrophyChange"]);
    EXPECT_EQ(receipt["TrophiesBefore"], 1000);
    EXPECT_EQ(receipt["TrophiesAfter"], 1030);
    EXPECT_EQ(receipt["Streak"], 1);
    // The trophies moved when the match was recorded. Bo's later claim did not take another 20,
    // which would have left him at 960.
    EXPECT_EQ(Get(server, bo, "/community/me")["Player"]["Trophies"], 980) << "moved once, by the server";

    // Cy took no part in m-1, so reading the result gives 404 and claiming it gives 400, even
    // though the match exists. An empty match id gets its own code, invalid-result.
    const Player cy = SignIn(server, "cy", "Cy");
    EXPECT_EQ(Get(server, cy, "/community/results/m-1", 404)["ErrorCode"], "result-not-found") << "not Cy's match";
    EXPECT_EQ(Post(server, cy, "/community/results", {{"MatchId", "m-1"}, {"WinnerPlayerId", cy.Id}}, 400)["ErrorCode"],
              "result-rejected");
    EXPECT_EQ(Post(server, cy, "/community/results", {{"MatchId", ""}}, 400)["ErrorCode"], "invalid-result");
}

} // namespace
