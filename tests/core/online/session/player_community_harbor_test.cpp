// The wardrobe, guild and star album calls against the real server: each reaches its route with the
// bearer token, and the server keeps its own account of what the player owns.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/online/remote_http_transport.h"
#include "core/online/session/player_community_client.h"
#include "core/online/star_album_bridge.h"
#include "core/profile/player_profile.h"
#include "platform/base/json_fields.h"
#include "tests/support/await_task.h"
#include "tests/support/game_server.h"
#include "tests/support/loopback_server.h"

using namespace Pelloran::Core::Online;
using Pelloran::Core::Profile::PlayerProfile;
using Pelloran::Core::Profile::StarAlbum;
using Pelloran::Core::Profile::StarJournal;
using Pelloran::Testing::Await;
using Pelloran::Testing::GameServer;

namespace {

// Drives the community client and the backend gateway over HTTP against a game server that each
// test starts for itself. A test first has the server grant tokens, then saves a profile where
// ownership or a display name matters, and only then makes the calls under test. Later
// expectations build on the revisions, seats and invites that earlier replies returned, so the
// steps inside a test can't be reordered freely. The last test puts a loopback with canned replies
// in the server's place, to see the exact requests sent and to hand back a wardrobe with the wrong
// owner.
RemoteBackendConfiguration Configuration(const GameServer& server) {
    RemoteBackendConfiguration configuration;
    configuration.ApiBaseUrl = server.HttpBase();
    return configuration;
}

// The server must stay the first member: the initialisers of the client and the gateway read its
// address, and members are built in the order they are declared. It is also destroyed last, after
// both callers are gone.
struct Harbor {
    GameServer server;
    PlayerCommunityClient client{Configuration(server), std::make_shared<RemoteHttpTransport>()};
    RemoteBackendGateway gateway{Configuration(server), std::make_shared<RemoteHttpTransport>()};

    // The assertion ends this helper only, not the test that called it, so after a failed save the
    // test goes on and its later expectations fail too.
    void Save(const std::string& playerId, const std::string& token, const PlayerProfile& profile) {
        const auto saved = Await(gateway.SaveProfileAsync(playerId, token, &profile, 0, ""));
        ASSERT_TRUE(saved.Success) << saved.ErrorCode << " " << saved.Message;
    }

    // Covers the guild calls that change something. The defaults let a call name just the fields
    // its action uses; plain reads go straight to the client with no action.
    RemoteCallResult<GuildSummary> Act(const std::string& token, std::string action, std::string invite = {},
                                       std::string seat = {}, int32_t banner = 0) {
        return Await(client.Guild(token, GuildAction{std::move(action), std::move(invite), std::move(seat), banner}));
    }
};

} // namespace

TEST(PlayerCommunityHarbor, TheWardrobeOwnsWhatTheSavedProfileEarnedAndKeepsItsRevision) {
    Harbor h;
    const std::string token = h.server.GrantToken("p1");
    PlayerProfile profile = PlayerProfile::CreateDefault({"flare", "frost"}, "p1");
    // No wardrobe flag is ever sent to the server. Board 1, Orb 3, Lifetime and Collector in the
    // visit below have to be worked out from these three profile fields, so the profile must be
    // saved before the visit.
    profile.FestivalPaid.Keepsakes = 1; // the snow garden board
    profile.BattlePass.PremiumOwned = true;
    profile.PurchasedProductIds.push_back("trophy_road_lifetime_990");
    h.Save("p1", token, profile);

    // The four values are action, slot, item and revision, in the order the JSON of the last test
    // shows. A visit picks no slot or item, hence -1 for both.
    const auto visit = Await(h.client.Dress(token, "p1", {"visit", -1, -1, 0}));
    ASSERT_TRUE(visit.Success) << visit.ErrorCode;
    EXPECT_EQ(visit.Value->Owner, "p1");
    EXPECT_EQ(visit.Value->Status, "ok");
    EXPECT_EQ(visit.Value->Revision, 0);
    EXPECT_EQ(visit.Value->Sails, 0);
    EXPECT_TRUE(visit.Value->Lifetime);
    EXPECT_TRUE(visit.Value->Collector);
    EXPECT_TRUE(visit.Value->Owns(HarborWardrobe::Board, 1));
    EXPECT_TRUE(visit.Value->Owns(HarborWardrobe::Orb, 3));
    // The counterpart to the owned items: nothing in the profile earned Gate 1, and equipping it
    // is refused as locked in the steps below.
    EXPECT_FALSE(visit.Value->Owns(HarborWardrobe::Gate, 1));

    struct Step {
        const char* name;
        TailorRequest request;
        const char* status;
        int64_t revision;
    };
    // The order matters, because each request carries the revision it believes is current. The
    // first equip sends 0 and moves the server to 1; the repeat still sends 0, so it gets refresh
    // and the revision stays at 1. The next three send the right revision and are turned down for
    // their own reasons without raising it. The last sends 1 and ends at 2.
    const Step steps[] = {
        {"wear the board", {"equip", HarborWardrobe::Board, 1, 0}, "applied", 1},
        {"the same request again is stale", {"equip", HarborWardrobe::Board, 1, 0}, "refresh", 1},
        {"an item not earned", {"equip", HarborWardrobe::Gate, 1, 1}, "locked", 1},
        {"a fund tier without a finished match", {"claim", 0, 0, 1}, "locked", 1},
        {"an item the slot has not got", {"equip", HarborWardrobe::Orb, 5, 1}, "invalid", 1},
        {"wear the collector's orb", {"equip", HarborWardrobe::Orb, 3, 1}, "applied", 2},
    };
    for (const Step& step : steps) {
        const auto reply = Await(h.client.Dress(token, "p1", step.request));
        // A turned-down step is still a successful call: the verdict travels in Status, so Success
        // alone doesn't tell whether the item was put on.
        ASSERT_TRUE(reply.Success) << step.name << " " << reply.ErrorCode;
        EXPECT_EQ(reply.Value->Status, step.status) << step.name;
        EXPECT_EQ(reply.Value->Revision, step.revision) << step.name;
    }
    // A new visit reads the state back from the server instead of trusting the last equip reply.
    // Both slots must be filled, which shows that putting on the orb left the board in place.
    const auto kept = Await(h.client.Dress(token, "p1", {"visit", -1, -1, 0}));
    ASSERT_TRUE(kept.Success);
    EXPECT_EQ(HarborWardrobe::At(kept.Value->VisibleCode(), HarborWardrobe::Board), 1);
    EXPECT_EQ(HarborWardrobe::At(kept.Value->VisibleCode(), HarborWardrobe::Orb), 3);
    EXPECT_EQ(kept.Value->Revision, 2);
}

TEST(PlayerCommunityHarbor, AWardrobeServesOnlyItsOwnPlayer) {
    Harbor h;
    const std::string token = h.server.GrantToken("p1");
    h.server.GrantToken("p2");
    // The token is valid but belongs to p1, so the refusal is about whose wardrobe is asked for
    // and not about signing in; that difference is the 403 here against the 401 below.
    const auto other = Await(h.client.Dress(token, "p2", {"visit", -1, -1, 0}));
    EXPECT_FALSE(other.Success);
    EXPECT_EQ(other.StatusCode, 403);
    EXPECT_EQ(other.ErrorCode, "forbidden");
    const auto unsigned_ = Await(h.client.Dress("", "p1", {"visit", -1, -1, 0}));
    EXPECT_EQ(unsigned_.StatusCode, 401);
    // The id travels escaped as one segment.
    const auto odd = Await(h.client.Dress(token, "p1/wardrobe", {"visit", -1, -1, 0}));
    // Unescaped, this id would give the path /profiles/p1/wardrobe/wardrobe. Escaped, it is a
    // single id that differs from the token's player. The exact status is left open; it just must
    // not be served.
    EXPECT_FALSE(odd.Success);
    EXPECT_NE(odd.StatusCode, 200);
    // Sent with a raw call because the client builds its body from a request record and can't
    // produce an array. The JSON parses, the player and token match, and so only the shape of the
    // body is left to refuse.
    EXPECT_EQ(h.server.Call("POST", "/profiles/p1/wardrobe", "[1]", token).Status, 400);
}

TEST(PlayerCommunityHarbor, GuildsAreCreatedJoinedRotatedAndLeft) {
    Harbor h;
    const std::string ann = h.server.GrantToken("p1");
    const std::string bo = h.server.GrantToken("p2");
    PlayerProfile profile = PlayerProfile::CreateDefault({"flare"}, "p1");
    profile.DisplayName = "Ann";
    // The guild's member list is expected to show Ann, and that name reaches the server through
    // this save, so it has to come before the guild is created.
    h.Save("p1", ann, profile);

    // Passing no action reads the guild. A player without one still gets a successful reply with
    // the boss and week filled in and an empty member list, so callers must look at Members and
    // not at Success.
    const auto none = Await(h.client.Guild(ann, std::nullopt));
    ASSERT_TRUE(none.Success) << none.ErrorCode;
    EXPECT_TRUE(none.Value->Members.empty());
    EXPECT_GE(none.Value->Boss, 1);
    EXPECT_LE(none.Value->Boss, 7);
    // Ten characters is the length of a date written like 2026-12-28, the form the loopback reply
    // in the last test uses.
    EXPECT_EQ(none.Value->Week.size(), 10u);

    const auto made = h.Act(ann, "create", "", "", 3);
    ASSERT_TRUE(made.Success) << made.ErrorCode;
    // Copied because the first Invite and Seat are needed long after this reply: the invite as the
    // outdated code once it is rotated, the seat for each later rotate and leave.
    const GuildSummary guild = *made.Value;
    EXPECT_FALSE(guild.Name.empty());
    EXPECT_EQ(guild.Banner, 3);
    EXPECT_EQ(guild.Invite.size(), 8u);
    EXPECT_FALSE(guild.Seat.empty());
    EXPECT_TRUE(guild.Leader);
    ASSERT_EQ(guild.Members.size(), 1u);
    EXPECT_EQ(guild.Members[0].DisplayName, "Ann");
    EXPECT_TRUE(guild.Members[0].Leader && guild.Members[0].Self);

    struct Refusal {
        const char* name;
        std::string token, action, invite, seat;
        int32_t banner;
        int64_t status;
        const char* code;
    };
    // These run while bo is still outside the guild, since the banner and leave rows depend on
    // that. ABCDEFG1 has the full eight characters, so only its letters can fail it. The unknown
    // invite switches to another code if the guild happened to draw ZZZZZZZZ; being well formed,
    // it gets as far as the lookup and earns 404 instead of 400, under the same error code.
    const Refusal refusals[] = {
        {"an invite too short", bo, "join", "ABC", "", 0, 400, "guild-invite"},
        {"letters the invites never use", bo, "join", "ABCDEFG1", "", 0, 400, "guild-invite"},
        {"an invite no guild has", bo, "join", guild.Invite == "ZZZZZZZZ" ? "YYYYYYYY" : "ZZZZZZZZ", "", 0, 404,
         "guild-invite"},
        {"a second guild", ann, "create", "", "", 1, 409, "guild-already-member"},
        {"a banner that is not one", bo, "create", "", "", 16, 400, "guild-banner"},
        {"leaving without a guild", bo, "leave", "", guild.Seat, 0, 409, "guild-stale"},
        {"rotating another seat", ann, "rotate", "", "guild-elsewhere", 0, 409, "guild-stale"},
        {"an unknown action", ann, "paint", "", guild.Seat, 0, 400, "guild-action"},
    };
    for (const Refusal& r : refusals) {
        const auto reply = h.Act(r.token, r.action, r.invite, r.seat, r.banner);
        EXPECT_FALSE(reply.Success) << r.name;
        EXPECT_EQ(reply.StatusCode, r.status) << r.name;
        EXPECT_EQ(reply.ErrorCode, r.code) << r.name;
    }

    const auto joined = h.Act(bo, "join", guild.Invite);
    ASSERT_TRUE(joined.Success) << joined.ErrorCode;
    ASSERT_EQ(joined.Value->Members.size(), 2u);
    // Both members see the same seat, so it names the guild and not a person's place in it. The
    // joiner is listed after the leader, which is why index 1 is the caller.
    EXPECT_EQ(joined.Value->Seat, guild.Seat);
    EXPECT_FALSE(joined.Value->Leader);
    EXPECT_TRUE(joined.Value->Members[1].Self);
    EXPECT_EQ(h.Act(bo, "join", guild.Invite).ErrorCode, "guild-already-member");
    // The seat is the right one, so this refusal is about bo's role; a wrong seat would have given
    // guild-stale as in the table above.
    EXPECT_EQ(h.Act(bo, "rotate", "", guild.Seat).ErrorCode, "guild-leader");

    const auto rotated = h.Act(ann, "rotate", "", guild.Seat);
    ASSERT_TRUE(rotated.Success) << rotated.ErrorCode;
    EXPECT_NE(rotated.Value->Invite, guild.Invite);
    // A replaced code is treated just like one that never existed. A third player tries it because
    // ann and bo would be refused as members already.
    EXPECT_EQ(h.Act(h.server.GrantToken("p3"), "join", guild.Invite).StatusCode, 404);

    // The leader leaves: the earliest member left leads, and the shared code stops working.
    const auto left = h.Act(ann, "leave", "", guild.Seat);
    ASSERT_TRUE(left.Success) << left.ErrorCode;
    EXPECT_TRUE(left.Value->Members.empty());
    EXPECT_TRUE(left.Value->Seat.empty());
    // Bo only reads here, so the lead and the new invite must both have been settled by ann's
    // leave.
    const auto heir = Await(h.client.Guild(bo, std::nullopt));
    ASSERT_TRUE(heir.Success);
    ASSERT_EQ(heir.Value->Members.size(), 1u);
    EXPECT_TRUE(heir.Value->Leader);
    EXPECT_NE(heir.Value->Invite, rotated.Value->Invite);

    // The last one out closes the guild.
    const std::string last = heir.Value->Invite;
    // The seat from the guild's creation still works after a rotation and a change of leader. The
    // invite changes along the way, the seat doesn't.
    ASSERT_TRUE(h.Act(bo, "leave", "", guild.Seat).Success);
    EXPECT_EQ(h.Act(ann, "join", last).StatusCode, 404);
    EXPECT_EQ(Await(h.client.Guild("", std::nullopt)).StatusCode, 401);
}

TEST(PlayerCommunityHarbor, AGuildTakesTwentyMembers) {
    Harbor h;
    const auto made = h.Act(h.server.GrantToken("lead"), "create");
    ASSERT_TRUE(made.Success);
    // Starts at 1 because the creator already fills one place: 1 + 19 joins makes 20, and the
    // player called late is the twenty-first. Each joiner gets a token of its own, as a player can
    // be in one guild at a time.
    for (int i = 1; i < 20; ++i)
        ASSERT_TRUE(h.Act(h.server.GrantToken("m" + std::to_string(i)), "join", made.Value->Invite).Success) << i;
    const auto full = h.Act(h.server.GrantToken("late"), "join", made.Value->Invite);
    EXPECT_EQ(full.StatusCode, 409);
    EXPECT_EQ(full.ErrorCode, "guild-full");
}

TEST(PlayerCommunityHarbor, TheStarAlbumRoundTripsAndAnOlderHaloChangeIsDropped) {
    Harbor h;
    const std::string token = h.server.GrantToken("p1");
    StarJournal journal;
    journal.Days = {{"2026-03-09", 2}, {"2026-03-05", 1}, {"2026-03-01", 3}};
    journal.Haloes = {"2026-03"};
    journal.EquippedHalo = "2026-03";
    journal.HaloChangePending = true;
    // The token is p1's whatever owner is given, so naming another owner turns the same call into
    // a write to someone else's album.
    const auto put = [&](const StarAlbum& album, const std::string& owner = "p1") {
        return Await(h.gateway.SendAsync<StarAlbum>(RemoteHttpMethod::Put,
                                                    "/profiles/" + EscapeUriDataString(owner) + "/star-album",
                                                    ToJson(album).dump(), token));
    };

    // Kept in a variable because the import further down takes the album that was sent as well as
    // the server's reply. After it the pending flag is down and the journal holds revision 1, the
    // base for its next halo change.
    const StarAlbum sent = StarAlbumBridge::Capture(journal);
    const auto first = put(sent);
    ASSERT_TRUE(first.Success) << first.ErrorCode;
    EXPECT_EQ(first.Value->EquippedHalo, "2026-03");
    EXPECT_EQ(first.Value->HaloRevision, 1);
    ASSERT_TRUE(StarAlbumBridge::Import(journal, *first.Value, sent));
    EXPECT_FALSE(journal.HaloChangePending);
    EXPECT_EQ(journal.HaloRevision, 1);

    // Another device takes the halo off against revision 0: the server keeps what it has.
    StarAlbum stale;
    stale.Days = {{"2026-04-02", 1}};
    stale.Wear = true;
    const auto second = put(stale);
    // An outdated halo doesn't fail the call. The halo part is dropped while the new day is still
    // merged in: 3 days from the first album plus 1 gives 4.
    ASSERT_TRUE(second.Success) << second.ErrorCode;
    EXPECT_EQ(second.Value->EquippedHalo, "2026-03");
    EXPECT_EQ(second.Value->HaloRevision, 1);
    EXPECT_EQ(second.Value->Days.size(), 4u);
    ASSERT_TRUE(StarAlbumBridge::Import(journal, *second.Value, StarAlbumBridge::Capture(journal)));
    // The journal never recorded this day itself; it comes from the other device's album through
    // the import.
    EXPECT_EQ(journal.Best("2026-04-02"), 1);

    StarAlbum invalid;
    invalid.Exhibition = {{"frost", 4, 0}};
    const auto refused = put(invalid);
    EXPECT_EQ(refused.StatusCode, 400);
    EXPECT_EQ(refused.ErrorCode, "invalid-star-album");
    h.server.GrantToken("p2");
    // The server accepted this same album for p1 earlier, so its content can't be the cause and
    // the 403 is about the owner.
    EXPECT_EQ(put(sent, "p2").StatusCode, 403);

    // The limit counts the merged album, not the request. The first put stores 128 wishes; the
    // second also carries 128, but hero-extra is new to the server, so together they would make
    // 129 and the album is refused as full.
    StarAlbum crowded;
    for (int i = 0; i < 128; ++i) crowded.Wishes.push_back({"hero-" + std::to_string(i), 5, 0, 0});
    ASSERT_TRUE(put(crowded).Success);
    crowded.Wishes.back().Hero = "hero-extra";
    const auto full = put(crowded);
    EXPECT_EQ(full.StatusCode, 400);
    EXPECT_EQ(full.ErrorCode, "star-album-full");
}

TEST(PlayerCommunityHarbor, TheCallsSendTheirRecordsAndDropAnotherPlayersWardrobe) {
    using Pelloran::Testing::LoopbackReply;
    using Pelloran::Testing::LoopbackRequest;
    using Pelloran::Testing::LoopbackServer;
    // Any wardrobe call is answered with a foreign owner, and every other path gets a small guild
    // reply that serves both the read and the join.
    LoopbackServer server([](const LoopbackRequest& request) -> LoopbackReply {
        if (request.Target.ends_with("/wardrobe")) return {200, R"({"Owner":"someone-else","Status":"ok"})"};
        return {200, R"({"Week":"2026-12-28","Boss":2,"Members":[]})"};
    });
    RemoteBackendConfiguration configuration;
    configuration.ApiBaseUrl = server.Url("http", "");
    PlayerCommunityClient client(configuration, std::make_shared<RemoteHttpTransport>());

    const auto dressed = Await(client.Dress("tok-1", "p 1", {"equip", 2, 3, 7}));
    // The server answered 200, so this failure is made by the client, which compares the owner in
    // the reply with the player it asked for.
    EXPECT_FALSE(dressed.Success);
    EXPECT_EQ(dressed.ErrorCode, "wrong-owner");
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].Method, "POST");
    EXPECT_EQ(server.Requests()[0].Target, "/profiles/p%201/wardrobe");
    EXPECT_EQ(server.Requests()[0].Header("authorization"), "Bearer tok-1");
    // Both sides are parsed before comparing, so the order of keys and the spacing in the body
    // don't matter.
    EXPECT_EQ(nlohmann::json::parse(server.Requests()[0].Body),
              nlohmann::json::parse(R"({"Action":"equip","Slot":2,"Item":3,"Revision":7})"));

    const auto read = Await(client.Guild("tok-1", std::nullopt));
    ASSERT_TRUE(read.Success);
    EXPECT_EQ(read.Value->Boss, 2);
    const auto joined = Await(client.Guild("tok-1", GuildAction{"join", "ABCDEFGH", "", 0}));
    ASSERT_TRUE(joined.Success);
    // The wardrobe call is still at index 0, which puts the guild read at 1 and the join at 2.
    // Both use one path; whether an action is given decides between GET and POST.
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].Method, "GET");
    EXPECT_EQ(requests[1].Target, "/community/guild");
    EXPECT_EQ(requests[2].Method, "POST");
    EXPECT_EQ(requests[2].Target, "/community/guild");
    // Fields the action has no use for are still sent, as an empty string and a zero.
    EXPECT_EQ(nlohmann::json::parse(requests[2].Body),
              nlohmann::json::parse(R"({"Action":"join","Invite":"ABCDEFGH","Seat":"","Banner":0})"));
}
