// The community client's player calls: each goes to its route with every id escaped, takes only
// replies about what it asked for, and works against the real server with its refusals.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "core/online/remote_http_transport.h"
#include "core/online/session/player_community_client.h"
#include "server/matches/match_host.h"
#include "server/store/database.h"
#include "tests/core/online/session/community_client_of.h"
#include "tests/support/await_task.h"
#include "tests/support/game_server.h"
#include "tests/support/loopback_server.h"

using namespace Pelloran::Core::Online;
using nlohmann::json;
using Pelloran::Testing::Await;
using Pelloran::Testing::CommunityClientOf;
using Pelloran::Testing::GameServer;
using Pelloran::Testing::LoopbackReply;
using Pelloran::Testing::LoopbackRequest;
using Pelloran::Testing::LoopbackServer;

namespace {

// Serves canned replies about fixed ids, player p/1 and match m/1, which lets one loopback play
// two parts. A call for those ids is accepted and shows its route, escaping and body; a call for
// any other id gets a reply about the wrong subject, which the client must throw away. The
// remaining tests use a game server, where players sign in first and act with their own tokens,
// through friendship, appearance, renaming and the settling of a queued match result. Their steps
// share server state, so the order within a test matters.
LoopbackReply Answer(const LoopbackRequest& request) {
    if (request.Target.starts_with("/community/profiles/"))
        return {200, R"({"Player":{"PlayerId":"p/1"},"AvatarUnitId":"frost","AppearanceRevision":3})"};
    if (request.Target.starts_with("/community/results/"))
        return {200, R"({"MatchId":"m/1","Settled":true,"Outcome":"Victory"})"};
    if (request.Target.starts_with("/community/players"))
        return {200, R"({"Version":"v2","Total":1,"Page":0,"Players":[{"PlayerId":"p1","InviteId":"i-1"}]})"};
    if (request.Target == "/community/friends") return {200, R"({"Success":true,"Player":{"PlayerId":"p/1"}})"};
    return {200, R"({"Success":true,"Settled":true,"Player":{"PlayerId":"me"}})"};
}

// The id is whatever the server gave out at sign-in, so tests compare against this one and don't
// assume that it equals the subject.
struct Player {
    std::string Id;
    std::string Token;
};

// Signs in with a raw call, so the client under test plays no part in setting up the players it is
// tested with. The subject goes into the identity token, while the name is what other players see.
Player SignIn(const GameServer& server, const std::string& subject, const std::string& name) {
    const auto session =
        server
            .Call("POST", "/auth/identity",
                  json{{"Provider", "test"}, {"IdentityToken", "dev-" + subject}, {"DisplayName", name}}.dump())
            .Json()["Session"];
    return {session["PlayerId"].get<std::string>(), session["AccessToken"].get<std::string>()};
}

// Fills in the player id itself, so callers list just the fields they care about. The request id
// is the same each time and the expected revision is 0, which fits the first save of a player and
// not a second one.
void SaveProfile(const GameServer& server, const Player& player, const json& profile) {
    json body = {{"RequestId", "save-" + player.Id}, {"ExpectedRevision", 0}, {"Profile", profile}};
    body["Profile"]["PlayerId"] = player.Id;
    ASSERT_EQ(server.Call("PUT", "/profiles/" + player.Id, body.dump(), player.Token).Status, 200);
}

} // namespace

TEST(PlayerCommunityClient, PlayerCallsUseTheirRoutesAndEscapeEveryId) {
    LoopbackServer server(Answer);
    PlayerCommunityClient client = CommunityClientOf(server.Url("http", ""));
    struct Case {
        const char* name;
        std::function<bool()> call;
        const char* method;
        const char* target;
        // Left null by the rows that send no body; the loop then skips the comparison.
        json body;
    };
    // Biography and region stay unset on purpose: the expected body shows that they are still
    // sent, as empty strings.
    ProfileAppearanceRequest appearance;
    appearance.AvatarUnitId = "frost";
    appearance.ExpectedRevision = 3;
    const Case cases[] = {
        {"me", [&] { return Await(client.Me("tok-1")).Value->Player->PlayerId == "me"; }, "GET", "/community/me", {}},
        {"list with everything",
         [&] {
             // Gives every filter a value that needs work: page -3 is raised to 0, and the spaces
             // and the slash are escaped. The plain row after it shows the other side, where an
             // empty name, an empty version and no friends filter leave nothing but the page in
             // the query.
             const auto r = Await(client.List("tok-1", -3, "a b/c", true, "v 1"));
             return r.Success && r.Value->Version == "v2" && r.Value->Players.at(0).InviteId == "i-1";
         },
         "GET",
         "/community/players?page=0&name=a%20b%2Fc&friends=true&since=v%201",
         {}},
        {"list plain",
         [&] { return Await(client.List("tok-1", 2, "", false, "")).Success; },
         "GET",
         "/community/players?page=2",
         {}},
        {"profile",
         [&] {
             // The reply names the player as p/1, unescaped, and is accepted. The client therefore
             // compares it with the id it was given, not with the escaped form in the path.
             const auto r = Await(client.Profile("tok-1", "p/1"));
             return r.Success && r.Value->AvatarUnitId == "frost" && r.Value->AppearanceRevision == 3;
         },
         "GET",
         "/community/profiles/p%2F1",
         {}},
        {"friend",
         [&] { return Await(client.Friend("tok-1", "p/1", "request")).Success; },
         "POST",
         "/community/friends",
         {{"PlayerId", "p/1"}, {"Action", "request"}}},
        {"decline",
         [&] { return Await(client.Decline("tok-1", "i-1")).Success; },
         "POST",
         "/community/decline",
         {{"InviteId", "i-1"}}},
        {"rename",
         [&] { return Await(client.Rename("tok-1", "Fox", "", "req-1")).Success; },
         "POST",
         "/community/name",
         {{"DisplayName", "Fox"}, {"CommanderLanguage", ""}, {"RequestId", "req-1"}}},
        {"appearance",
         [&] { return Await(client.SaveAppearance("tok-1", appearance)).Success; },
         "POST",
         "/community/profile",
         {{"AvatarUnitId", "frost"}, {"Biography", ""}, {"Region", ""}, {"ExpectedRevision", 3}}},
        {"result",
         [&] {
             // Here the match id travels in the body and keeps its space as it is; the receipt row
             // below puts an id in the path, where it is escaped.
             return Await(client.Result("tok-1", {"m 1", "p1"})).Value->Settled;
         },
         "POST",
         "/community/results",
         {{"MatchId", "m 1"}, {"WinnerPlayerId", "p1"}}},
        {"receipt",
         [&] { return Await(client.ResultReceipt("tok-1", "m/1")).Value->Settled; },
         "GET",
         "/community/results/m%2F1",
         {}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.call()) << c.name;
        // Each call is awaited before this line, so the newest request belongs to the current row.
        const auto last = server.Requests().back();
        EXPECT_EQ(last.Method, c.method) << c.name;
        EXPECT_EQ(last.Target, c.target) << c.name;
        EXPECT_EQ(last.Header("authorization"), "Bearer tok-1") << c.name;
        if (!c.body.is_null()) {
            EXPECT_EQ(json::parse(last.Body), c.body) << c.name;
        }
    }

    // A rename without a request id still sends one, so a retry of that very call is recognised.
    ASSERT_TRUE(Await(client.Rename("tok-1", "Fox", "en")).Success);
    // The client makes this id up itself, so the test can fix its length but not its value.
    EXPECT_EQ(json::parse(server.Requests().back().Body)["RequestId"].get<std::string>().size(), 32u);
}

TEST(PlayerCommunityClient, RepliesAboutAnotherPlayerOrMatchAreNotTaken) {
    LoopbackServer server(Answer);
    PlayerCommunityClient client = CommunityClientOf(server.Url("http", ""));
    // All three calls here get a 200 from the loopback; the failures come from the client
    // comparing ids. The reply speaks of p/1 where p2 was asked for, and of match m/1 where m-2
    // was.
    const auto profile = Await(client.Profile("tok-1", "p2"));
    EXPECT_FALSE(profile.Success);
    EXPECT_EQ(profile.ErrorCode, "player-mismatch");
    // The foreign profile is dropped altogether, so a caller that forgets to look at Success still
    // can't show it.
    EXPECT_FALSE(profile.Value);
    EXPECT_EQ(Await(client.Friend("tok-1", "p2", "accept")).ErrorCode, "player-mismatch");
    EXPECT_EQ(Await(client.ResultReceipt("tok-1", "m-2")).ErrorCode, "receipt-mismatch");
}

TEST(PlayerCommunityClient, FriendsProfilesAndRenamesAgainstTheServer) {
    GameServer server;
    PlayerCommunityClient client = CommunityClientOf(server.HttpBase());
    const Player ann = SignIn(server, "ann", "Ann");
    const Player bo = SignIn(server, "bo", "Bo");

    const auto me = Await(client.Me(ann.Token));
    ASSERT_TRUE(me.Success) << me.ErrorCode;
    EXPECT_EQ(me.Value->Player->PlayerId, ann.Id);
    EXPECT_EQ(me.Value->Player->DisplayName, "Ann");
    EXPECT_EQ(me.Value->Player->Relationship, "Self");

    // A friendship takes both sides: ann asks with one token, bo accepts with the other, and each
    // names the other's id. Only the accept has to report Friend.
    ASSERT_TRUE(Await(client.Friend(ann.Token, bo.Id, "request")).Success);
    const auto accepted = Await(client.Friend(bo.Token, ann.Id, "accept"));
    ASSERT_TRUE(accepted.Success) << accepted.ErrorCode;
    EXPECT_EQ(accepted.Value->Player->Relationship, "Friend");
    // Read from bo's side, who didn't send the request, to show that the friendship holds both
    // ways. The caller comes back in Me and isn't counted in the total.
    const auto friends = Await(client.List(bo.Token, 0, "", true, ""));
    ASSERT_TRUE(friends.Success);
    ASSERT_EQ(friends.Value->Players.size(), 1u);
    EXPECT_EQ(friends.Value->Players[0].PlayerId, ann.Id);
    EXPECT_EQ(friends.Value->Total, 1);
    EXPECT_EQ(friends.Value->Me->PlayerId, bo.Id);
    EXPECT_FALSE(friends.Value->Version.empty());

    const auto declined = Await(client.Decline(bo.Token, "no-such-invite"));
    EXPECT_FALSE(declined.Success);
    EXPECT_EQ(declined.ErrorCode, "invite-closed");

    // Has to be saved before the appearance calls, which accept only an avatar the player owns:
    // frost is in the list, moonfan isn't. The 10 diamonds are there for the rename at the end.
    SaveProfile(server, ann, {{"UnlockedUnits", {"flare", "frost"}}, {"Currencies", {{"Diamonds", 10}}}});
    ProfileAppearanceRequest appearance;
    appearance.AvatarUnitId = "frost";
    appearance.Biography = "Hello";
    const auto saved = Await(client.SaveAppearance(ann.Token, appearance));
    ASSERT_TRUE(saved.Success) << saved.ErrorCode;
    EXPECT_EQ(saved.Value->AppearanceRevision, 1);
    // The very same request again: the first one moved the appearance to revision 1, so the
    // revision it carries is now out of date and it gets a conflict.
    const auto stale = Await(client.SaveAppearance(ann.Token, appearance));
    EXPECT_EQ(stale.StatusCode, 409);
    appearance.AvatarUnitId = "moonfan";
    // Brought up to the current revision so that the only thing left to refuse is the avatar.
    // Without this the call would fail as stale and prove nothing about ownership.
    appearance.ExpectedRevision = 1;
    EXPECT_EQ(Await(client.SaveAppearance(ann.Token, appearance)).ErrorCode, "avatar-not-owned");
    const auto seen = Await(client.Profile(bo.Token, ann.Id));
    ASSERT_TRUE(seen.Success);
    // Seen by another player, the avatar is still the one from the save that succeeded; neither
    // refused attempt left a trace.
    EXPECT_EQ(seen.Value->AvatarUnitId, "frost");
    EXPECT_EQ(seen.Value->Player->Relationship, "Friend");

    // The commander's first name is free; a later one with too few diamonds is refused and changes nothing.
    const auto named = Await(client.Rename(ann.Token, "Captain", "en", "setup"));
    ASSERT_TRUE(named.Success) << named.ErrorCode;
    EXPECT_EQ(named.Value->Player->DisplayName, "Captain");
    const auto refused = Await(client.Rename(ann.Token, "Admiral", "", "paid-1"));
    EXPECT_FALSE(refused.Success);
    EXPECT_EQ(refused.ErrorCode, "insufficient-diamonds");
    EXPECT_EQ(Await(client.Me(ann.Token)).Value->Player->DisplayName, "Captain");
    // Read past the client, from the stored profile. A balance still at 10 shows that the first
    // name cost nothing and that the refused one wasn't charged.
    EXPECT_EQ(server.Call("GET", "/profiles/" + ann.Id, "", ann.Token).Json()["Profile"]["Currencies"]["Diamonds"], 10);
}

TEST(PlayerCommunityClient, AQueuedResultIsFlushedOnceWhenBackOnline) {
    GameServer server;
    const Player ann = SignIn(server, "ann", "Ann");
    const Player bo = SignIn(server, "bo", "Bo");
    {
        // No match is played here; a finished one is written straight into the server's own
        // database file. The inner block closes this second connection before any client call is
        // made.
        Pelloran::Server::Store::Database database(server.DatabasePath());
        Pelloran::Server::Matches::MatchSettlement settled;
        settled.MatchId = "m-1";
        settled.Mode = "versus";
        settled.WinnerPlayerId = ann.Id;
        settled.PlayerIds = {ann.Id, bo.Id};
        settled.PlayerNames = {"Ann", "Bo"};
        settled.Ranked = true;
        settled.Descriptor = json::object();
        settled.Commands = json::array();
        Pelloran::Server::Matches::MatchRecords(database).Record(settled, 1797336000);
    }
    PendingCommunityResults queue;
    // One result the server has on record and one it has never heard of, so a single pass has to
    // deal with both outcomes.
    queue.Results = {{"m-1", ann.Id}, {"never-played", ann.Id}};

    // One pass over the queue: settled and rejected results leave it, anything else stays.
    const auto flush = [&queue, &ann](PlayerCommunityClient& client) {
        std::vector<MatchResultReceipt> settled;
        // Walks over a copy, because entries are erased from the queue inside the loop and that
        // would invalidate iterators into it. The copy lives until the loop ends.
        for (const CommunityResultRequest& request : PendingCommunityResults(queue).Results) {
            const auto reply = Await(client.Result(ann.Token, request));
            const bool done = reply.Success && reply.Value->Settled && reply.Value->Player->PlayerId == ann.Id;
            if (done && reply.Value->Receipt) settled.push_back(*reply.Value->Receipt);
            // Only a settled result or a 400 takes an entry out. A failed connection brings
            // neither, so the entry stays for the next pass. Erasing goes by match id, so several
            // entries for one match would leave together.
            if (done || reply.StatusCode == 400)
                std::erase_if(queue.Results, [&](const auto& r) { return r.MatchId == request.MatchId; });
        }
        return settled;
    };

    // Nothing is expected to listen on this port, so the connection fails and stands in for being
    // offline.
    PlayerCommunityClient offline = CommunityClientOf("http://127.0.0.1:1");
    EXPECT_TRUE(flush(offline).empty());
    EXPECT_EQ(queue.Results.size(), 2u) << "nothing leaves the queue while offline";

    PlayerCommunityClient online = CommunityClientOf(server.HttpBase());
    const auto settled = flush(online);
    // Two entries leave the queue but only one receipt comes back: m-1 settles, while never-played
    // is dropped on its 400 and adds nothing.
    ASSERT_EQ(settled.size(), 1u);
    EXPECT_TRUE(settled[0].HasValidTrophySettlement("m-1"));
    EXPECT_EQ(settled[0].TrophiesAfter, 1030);
    EXPECT_TRUE(queue.Results.empty()) << "the unknown match was rejected for good";

    const auto receipt = Await(online.ResultReceipt(ann.Token, "m-1"));
    ASSERT_TRUE(receipt.Success);
    EXPECT_EQ(receipt.Value->Outcome, "Victory");
    // The match was recorded in the database, posted from the queue and then read as a receipt,
    // yet the total still equals the receipt's 1030, so none of these steps credited the win a
    // second time.
    EXPECT_EQ(Await(online.Me(ann.Token)).Value->Player->Trophies, 1030) << "settled once";
    // Asking for the receipt of an unknown match gives 404, whereas posting a result for it is
    // rejected with 400; only the latter is what clears the queue.
    EXPECT_EQ(Await(online.ResultReceipt(bo.Token, "never-played")).StatusCode, 404);
}
