// The community client's calls around a finished match and the cup: each goes to its route with the
// bearer token and reads the server's answer.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/online/remote_http_transport.h"
#include "core/online/session/player_community_client.h"
#include "platform/async/main_thread.h"
#include "tests/support/await_task.h"
#include "tests/support/loopback_server.h"

using namespace Pelloran::Core::Online;
using Pelloran::Platform::MainThreadQueue;
using Pelloran::Platform::Task;
using Pelloran::Testing::LoopbackReply;
using Pelloran::Testing::LoopbackRequest;
using Pelloran::Testing::LoopbackServer;

namespace {

using Pelloran::Testing::Await;

// Gives a fixed reply for each path the client should use, so a test can check both halves of a
// call without a game server: the request that goes out and the fields read from the answer. A
// path that fits none of the branches gets 404, so a wrongly built route already fails the call
// before its target is compared. One table runs the calls in turn through a single client and
// looks at the newest recorded request after each; a second loopback, which refuses everything,
// covers the failure path.
LoopbackReply Answer(const LoopbackRequest& request) {
    if (request.Target.starts_with("/community/reunion/")) return {200, R"({"Invited":true,"Seconds":12})"};
    if (request.Target == "/community/league")
        return {200,
                R"({"Season":"2026-12","Owner":"p1","Count":2,"Earned":1,)"
                R"("Me":{"Name":"Ann","Place":2,"Points":30,"IsMe":true},)"
                R"("Top":[{"Name":"Bo","Place":1,"Points":44},{"Name":"Ann","Place":2,"Points":30,"IsMe":true}]})"};
    if (request.Target.starts_with("/matchmaking/finished/")) return {200, R"({"Success":true,"Settled":true})"};
    if (request.Target.starts_with("/matchmaking/trial/") || request.Target.starts_with("/matchmaking/coop/"))
        return {200, R"({"Success":true})"};
    return {404, R"({"Success":false,"ErrorCode":"not-found"})"};
}

} // namespace

TEST(PlayerCommunityClient, MatchAndCupCallsUseTheirRoutes) {
    LoopbackServer server(Answer);
    RemoteBackendConfiguration configuration;
    configuration.ApiBaseUrl = server.Url("http", "");
    PlayerCommunityClient client(configuration, std::make_shared<RemoteHttpTransport>());

    struct Case {
        const char* name;
        std::function<bool()> call;
        const char* method;
        const char* target;
    };
    // The ids with a slash or a space must arrive as one path segment: m/1 x becomes m%2F1%20x.
    // The lambdas hold the client by reference and run later in the loop, so the client has to
    // outlive the table.
    const Case cases[] = {
        {"acknowledge",
         [&] {
             const auto r = Await(client.AcknowledgeBattle("tok-1", "m/1 x"));
             return r.Success && r.Value->Success && r.Value->Settled;
         },
         "POST", "/matchmaking/finished/m%2F1%20x/ack"},
        {"abandon",
         [&] {
             const auto r = Await(client.AbandonTrial("tok-1", "t-9"));
             return r.Success && r.Value->Success;
         },
         "POST", "/matchmaking/trial/t-9/abandon"},
        {"leave co-op",
         [&] {
             const auto r = Await(client.LeaveCoop("tok-1", "c/7"));
             return r.Success && r.Value->Success;
         },
         "POST", "/matchmaking/coop/c%2F7/leave"},
        {"reunion",
         [&] {
             const auto r = Await(client.Reunion("tok-1", "m-2"));
             return r.Success && r.Value->Invited && r.Value->Seconds == 12;
         },
         "GET", "/community/reunion/m-2"},
        {"league",
         [&] {
             const auto r = Await(client.League("tok-1"));
             // The order of the conditions counts: Me is tested before it is read and the size of
             // Top before its first entry, so an incomplete reply fails the case instead of
             // reading something that isn't there.
             return r.Success && r.Value->Season == "2026-12" && r.Value->Me && r.Value->Me->IsMe &&
                    r.Value->Me->Place == 2 && r.Value->Top.size() == 2 && r.Value->Top[0].Points == 44;
         },
         "GET", "/community/league"},
    };
    for (const Case& c : cases) {
        // The call has to finish before the requests are fetched. As the cases run one at a time,
        // the last recorded request is then the one this case made.
        EXPECT_TRUE(c.call()) << c.name;
        const auto requests = server.Requests();
        ASSERT_FALSE(requests.empty()) << c.name;
        const auto& last = requests.back();
        EXPECT_EQ(last.Method, c.method) << c.name;
        EXPECT_EQ(last.Target, c.target) << c.name;
        EXPECT_EQ(last.Header("authorization"), "Bearer tok-1") << c.name;
        // These actions have nothing to send beyond the path, but a POST still carries an empty
        // JSON object. The method is wrapped in a string because comparing two char pointers would
        // compare addresses, not text.
        if (std::string(c.method) == "POST") {
            EXPECT_EQ(last.Body, "{}") << c.name;
        }
    }

    // A refusal keeps the server's status and code.
    LoopbackServer refusing([](const LoopbackRequest&) {
        // The body holds just an error code and no Success field, and the call must come out as
        // failed all the same.
        return LoopbackReply{404, R"({"ErrorCode":"match-not-found"})"};
    });
    // A second client is built after the address is changed, so the two loopbacks never share one.
    configuration.ApiBaseUrl = refusing.Url("http", "");
    PlayerCommunityClient refused(configuration, std::make_shared<RemoteHttpTransport>());
    const auto r = Await(refused.AcknowledgeBattle("tok-1", "m-3"));
    EXPECT_FALSE(r.Success);
    EXPECT_EQ(r.StatusCode, 404);
    EXPECT_EQ(r.ErrorCode, "match-not-found");
}
