/*
 * Runs the backend gateway against servers on this machine and checks the results it hands back. A
 * LoopbackServer answers with a scripted reply and records the requests, for tests of the exact
 * bytes sent or of odd answers; a GameServer keeps profiles, revisions and tokens, and can be told
 * to fail. Await drives each task to its end, after which a test reads Success, StatusCode,
 * ErrorCode and Message. Tokens made by the helpers go into one list shared by the whole program,
 * which is searched for in the log lines when the run is over. The last two tests cover the
 * settings a gateway is configured from.
 */
#include "core/online/remote_backend_gateway.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/online/backend_connection_settings.h"
#include "core/profile/player_profile.h"
#include "core/profile/player_profile_json.h"
#include "platform/async/main_thread.h"
#include "platform/base/log.h"
#include "tests/support/await_task.h"
#include "tests/support/game_server.h"
#include "tests/support/loopback_server.h"
#include "tests/support/test_certificates.h"

using namespace Pelloran::Core::Online;
using Pelloran::Core::Profile::PlayerProfile;
using Pelloran::Core::Profile::PlayerProfileJson;
using Pelloran::Platform::CancellationSource;
using Pelloran::Platform::Log;
using Pelloran::Platform::LogLevel;
using Pelloran::Platform::MainThreadQueue;
using Pelloran::Platform::Task;
using Pelloran::Testing::GameServer;
using Pelloran::Testing::LoopbackReply;
using Pelloran::Testing::LoopbackRequest;
using Pelloran::Testing::LoopbackServer;
using Json = Pelloran::Platform::Json::json;

namespace {

// Every token handed out in this program; at the end no log line of the whole run may hold one.
std::vector<std::string>& Tokens() {
    // A local static is built on first use, so the list is there no matter in which order the
    // globals of the program start. It is not emptied between tests, because the log check needs
    // all of it.
    static std::vector<std::string> tokens;
    return tokens;
}

// Looks for each remembered token in each log line of the run. No lines at all is a failure too:
// the search would otherwise pass with nothing to look through.
class LogsHoldNoToken : public Pelloran::Testing::LogLinesEnvironment {
protected:
    void Check(const std::vector<std::string>& lines) override {
        EXPECT_FALSE(lines.empty()) << "the failing calls were expected to log";
        for (const auto& line : lines)
            for (const auto& token : Tokens()) EXPECT_EQ(line.find(token), std::string::npos) << line;
    }
};

// Registered while the globals are set up, before the tests run. GoogleTest takes ownership of the
// environment and deletes it, so it must come from new and must not be deleted here. The variable
// exists for its initialiser alone.
[[maybe_unused]] auto* const logCheck = ::testing::AddGlobalTestEnvironment(new LogsHoldNoToken);

using Pelloran::Testing::Await;

// A token the server grants, remembered for the log check.
std::string Granted(const GameServer& server, const std::string& playerId) {
    std::string token = server.GrantToken(playerId);
    Tokens().push_back(token);
    return token;
}

// A token no server has granted, for tests where the server does not check it or is never reached.
// Where the GameServer must accept the token, use Granted.
std::string Token(const std::string& playerId) {
    std::string token = "tok-" + playerId + "-5d1e0c7a";
    Tokens().push_back(token);
    return token;
}

RemoteBackendGateway
Gateway(const std::string& apiBase, double timeout = 6.0,
        std::shared_ptr<IRemoteHttpTransport> transport = std::make_shared<RemoteHttpTransport>()) {
    // Only the address and the time-out are set; the other fields keep their defaults. The default
    // transport is made anew for each call, so gateways share one only if a test passes it in, as
    // the TLS test does.
    RemoteBackendConfiguration configuration;
    configuration.ApiBaseUrl = apiBase;
    configuration.TimeoutSeconds = timeout;
    return RemoteBackendGateway(configuration, std::move(transport));
}

// The level serves as a mark: by reading it back from the server, a test sees which of several
// saves was kept.
PlayerProfile ProfileOf(const std::string& playerId, int32_t level) {
    PlayerProfile profile;
    profile.PlayerId = playerId;
    profile.AccountLevel = level;
    return profile;
}

// Fails the test when a server's own log holds a token handed out in this program.
void ExpectLogHoldsNoToken(const GameServer& server) {
    // Reads the log as it stands now, so this belongs after the last request a test wants covered.
    const std::string log = server.Log();
    for (const auto& token : Tokens()) EXPECT_EQ(log.find(token), std::string::npos) << "the server logged a token";
}

} // namespace

TEST(RemoteBackendGateway, ChecksTheServersHealth) {
    GameServer server;
    auto gateway = Gateway(server.HttpBase());
    const auto result = Await(gateway.CheckHealthAsync());
    // ASSERT rather than EXPECT, because Value is filled only on success and the lines below read
    // through it.
    ASSERT_TRUE(result.Success) << result.ErrorCode << " " << result.Message;
    EXPECT_EQ(result.StatusCode, 200);
    EXPECT_TRUE(result.Value->Ok);
}

TEST(RemoteBackendGateway, SendsJsonHeadersAndTheTrimmedBearerToken) {
    // Extra is not a field the typed response needs. It must not upset the typed call, while the
    // call that asks for plain Json still finds it.
    LoopbackServer server([](const LoopbackRequest&) { return LoopbackReply{200, "{\"Ok\":true,\"Extra\":1}"}; });
    // The base ends in a slash and the paths begin with one. The gateway has to join them with a
    // single slash, giving /api/community/name.
    auto gateway = Gateway(server.Url("http", "/api/"));
    const std::string token = Token("headers");
    // The blanks and the line break around the token must be gone before it is put in the header,
    // since a line break would end the header line early.
    const auto posted = Await(gateway.SendAsync<ServerHealthResponse>(RemoteHttpMethod::Post, "/community/name",
                                                                      "{\"DisplayName\":\"x\"}", "  " + token + "\n"));
    EXPECT_TRUE(posted.Success);
    EXPECT_TRUE(posted.Value->Ok);
    const auto got = Await(gateway.SendAsync<Json>(RemoteHttpMethod::Get, "/community/me", "", ""));
    EXPECT_EQ((*got.Value)["Extra"], 1);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Method, "POST");
    EXPECT_EQ(requests[0].Target, "/api/community/name");
    EXPECT_EQ(requests[0].Header("content-type"), "application/json");
    EXPECT_EQ(requests[0].Header("authorization"), "Bearer " + token);
    EXPECT_EQ(requests[0].Body, "{\"DisplayName\":\"x\"}");
    EXPECT_EQ(requests[1].Header("content-type"), "") << "no body, no content type";
    EXPECT_EQ(requests[1].Header("authorization"), "");
}

TEST(RemoteBackendGateway, MapsEveryAnswerIntoTheResult) {
    struct Case {
        const char* name;
        LoopbackReply reply;
        int64_t status;
        std::string errorCode;
        std::string message;
    };
    // For an error status, the code and the message fall back separately: the 503 keeps its own
    // code but gets the general message. A reply with status 200 can still be a failure, so
    // callers have to look at Success and not at the status. Two of those share the code
    // invalid-json: "not json" cannot be parsed, while [1,2] parses but is no object. Status 0
    // means that no answer arrived.
    const std::vector<Case> cases = {
        {"a refusal with the server's code",
         {403, "{\"ErrorCode\":\"guild-full\",\"Message\":\"Full.\"}"},
         403,
         "guild-full",
         "Full."},
        {"a 404 without a body", {404, ""}, 404, "http-error", "The server answered HTTP 404."},
        {"a 500 that is not JSON",
         {500, "<html>oops</html>", "text/html"},
         500,
         "http-error",
         "The server answered HTTP 500."},
        {"a 503 with its code",
         {503, "{\"ErrorCode\":\"maintenance\"}"},
         503,
         "maintenance",
         "The server answered HTTP 503."},
        {"a 200 that is not JSON", {200, "not json"}, 200, "invalid-json", "The server's reply is not JSON."},
        {"a 200 of another form",
         {200, "[1,2]"},
         200,
         "invalid-json",
         "The server's reply is not of the expected form."},
        {"a 200 without a body", {200, ""}, 200, "empty-response", "The server's reply is empty."},
        {"a dropped connection", {200, "", "text/plain", 0, true}, 0, "transport-error", ""},
    };
    for (const auto& c : cases) {
        LoopbackServer server([&](const LoopbackRequest&) { return c.reply; });
        auto gateway = Gateway(server.Url());
        const auto result = Await(gateway.SendAsync<SavePlayerProfileResponse>(RemoteHttpMethod::Get, "/x", "", ""));
        EXPECT_FALSE(result.Success) << c.name;
        EXPECT_FALSE(result.Value.has_value()) << c.name;
        EXPECT_EQ(result.StatusCode, c.status) << c.name;
        EXPECT_EQ(result.ErrorCode, c.errorCode) << c.name;
        // An empty message in a case means the text is left open. The wording for the dropped
        // connection comes from below the gateway.
        if (!c.message.empty()) {
            EXPECT_EQ(result.Message, c.message) << c.name;
        }
    }
}

TEST(RemoteBackendGateway, TransportFailuresAndCancellationAreResultsWithStatusZero) {
    GameServer server;
    // A delay of 1.5 s outlasts both the 0.3 s asked for below and the 1 s that EffectiveTimeout
    // gives at the least, so the call times out either way.
    server.InjectFault({{"Method", "GET"}, {"PathPrefix", "/health"}, {"DelayMilliseconds", 1500}, {"Times", 0}});
    uint16_t closedPort = 0;
    {
        // The server lives only for this block. Its port number is kept, so that a later
        // connection goes to a port where nothing should be listening any more.
        LoopbackServer gone([](const LoopbackRequest&) { return LoopbackReply{}; });
        closedPort = gone.Port();
    }
    const auto timedOut = Await(Gateway(server.HttpBase(), 0.3).CheckHealthAsync());
    EXPECT_EQ(timedOut.StatusCode, 0);
    EXPECT_EQ(timedOut.ErrorCode, "transport-error");
    EXPECT_NE(timedOut.Message.find("timed out"), std::string::npos) << timedOut.Message;

    const auto refused = Await(Gateway("http://127.0.0.1:" + std::to_string(closedPort)).CheckHealthAsync());
    EXPECT_EQ(refused.ErrorCode, "transport-error");

    // A query may carry a secret: neither the result nor the log line of the failure shows it.
    const std::string secret = Token("in-query");
    const auto withQuery =
        Await(Gateway("http://127.0.0.1:" + std::to_string(closedPort))
                  .SendAsync<Json>(RemoteHttpMethod::Get, "/auth/game-account/status?watch=1&t=" + secret, "", ""));
    EXPECT_EQ(withQuery.ErrorCode, "transport-error");
    EXPECT_EQ(withQuery.Message.find(secret), std::string::npos) << withQuery.Message;
    EXPECT_NE(withQuery.Message.find("/auth/game-account/status"), std::string::npos) << withQuery.Message;

    // Plain http is accepted for loopback addresses only. The message has to mention that rule,
    // which tells this refusal from a failed name lookup.
    const auto insecure = Await(Gateway("http://game.example.invalid").CheckHealthAsync());
    EXPECT_EQ(insecure.ErrorCode, "transport-error");
    EXPECT_NE(insecure.Message.find("loopback"), std::string::npos) << insecure.Message;

    // Without an address the call still ends in an ordinary result, so callers need no separate
    // path for a gateway that was never configured.
    const auto unconfigured = Await(Gateway("").CheckHealthAsync());
    EXPECT_EQ(unconfigured.ErrorCode, "transport-error");

    auto gateway = Gateway(server.HttpBase());
    CancellationSource cancel;
    Task<RemoteCallResult<ServerHealthResponse>> aborted = gateway.CheckHealthAsync(cancel.Token());
    // The condition is never true, so this pumps the queue for the full 0.1 s and lets the request
    // get under way. Without it the cancel would come before the sending and test the same thing
    // as the case below.
    MainThreadQueue::Default().PumpUntil([] { return false; }, 0.1);
    cancel.Cancel();
    const auto cancelled = Await(aborted, 2.0);
    EXPECT_EQ(cancelled.StatusCode, 0);
    EXPECT_EQ(cancelled.ErrorCode, "cancelled");

    // Here the token is cancelled before the call is made. The answer is the same code, so callers
    // need not tell the two apart.
    CancellationSource before;
    before.Cancel();
    EXPECT_EQ(Await(gateway.CheckHealthAsync(before.Token())).ErrorCode, "cancelled");
}

TEST(RemoteBackendGateway, TheServersInjectedFaultsComeBackAsResults) {
    GameServer server;
    const std::string token = Granted(server, "faults");
    auto gateway = Gateway(server.HttpBase(), 1.0);
    const PlayerProfile profile = ProfileOf("faults", 1);
    struct Case {
        const char* name;
        Json fault;
        int64_t status;
        std::string errorCode;
    };
    // An empty errorCode asks only that there be some code, for the faults where the server
    // answers with a status. The last delay, 2.5 s, is well over this gateway's time-out of 1 s.
    const std::vector<Case> cases = {
        {"a 500", {{"Status", 500}}, 500, ""},
        {"a 503", {{"Status", 503}}, 503, ""},
        {"a 404", {{"Status", 404}}, 404, ""},
        {"a dropped connection", {{"Drop", true}}, 0, "transport-error"},
        {"an answer later than the time-out", {{"DelayMilliseconds", 2500}}, 0, "transport-error"},
    };
    for (const auto& c : cases) {
        // The case gives the kind of fault; the method, the path and the count are added to a
        // copy. With Times at 1 the rule is spent on the one save below and does not reach into
        // the next case.
        Json rule = c.fault;
        rule["Method"] = "PUT";
        rule["PathPrefix"] = "/profiles/faults";
        rule["Times"] = 1;
        server.InjectFault(rule);
        const auto result = Await(gateway.SaveProfileAsync("faults", token, &profile, 0, ""));
        EXPECT_FALSE(result.Success) << c.name;
        EXPECT_EQ(result.StatusCode, c.status) << c.name;
        if (!c.errorCode.empty()) {
            EXPECT_EQ(result.ErrorCode, c.errorCode) << c.name;
        } else {
            EXPECT_FALSE(result.ErrorCode.empty()) << c.name;
        }
    }
    // Once the faults are used up the same save goes through.
    server.ClearFaults();
    // Expected revision 0 fits a player for whom nothing is stored yet, and the blank request id
    // makes this a new save. So its success also shows that none of the failed calls before it had
    // been applied.
    const auto saved = Await(gateway.SaveProfileAsync("faults", token, &profile, 0, ""));
    EXPECT_TRUE(saved.Success) << saved.ErrorCode << " " << saved.Message;
    ExpectLogHoldsNoToken(server);
}

TEST(RemoteBackendGateway, ALongPollGetsItsWaitOnTopOfTheTimeOut) {
    struct Case {
        double configured, wait, expected;
    };
    // The time-out is at least 1 s, so 0 and 0.5 both become 1. With a wait it is also at least
    // the wait plus 3 s: a wait of 8 gives 11 and a wait of 4 gives 7, but a wait of 3 gives 6,
    // which the configured 6 already covers. Without a wait the 3 s are not added.
    for (const Case& c : std::vector<Case>{{6, 0, 6}, {0, 0, 1}, {0.5, 0, 1}, {6, 3, 6}, {6, 8, 11}, {2, 4, 7}})
        EXPECT_DOUBLE_EQ(RemoteBackendGateway::EffectiveTimeout(c.configured, c.wait), c.expected)
            << c.configured << " " << c.wait;

    // A reply that takes 1.5 s outlives a 1 s time-out only with the wait.
    LoopbackServer slow([](const LoopbackRequest&) {
        return LoopbackReply{200, "{\"Ok\":true}", "application/json", 1.5};
    });
    auto gateway = Gateway(slow.Url(), 1.0);
    EXPECT_EQ(Await(gateway.SendAsync<ServerHealthResponse>(RemoteHttpMethod::Get, "/s", "", "")).ErrorCode,
              "transport-error");
    // The wait of 0.5 s raises the limit to 3.5 s, and the reply after 1.5 s arrives in time. The
    // path makes no difference here; the last argument does.
    EXPECT_TRUE(
        Await(gateway.SendAsync<ServerHealthResponse>(RemoteHttpMethod::Get, "/s?watch=1", "", "", {}, 0.5)).Success);
}

TEST(RemoteBackendGateway, ContinuationsRunOnTheMainThread) {
    GameServer server;
    auto gateway = Gateway(server.HttpBase());
    MainThreadQueue::Default().Pump();
    const auto mainThread = std::this_thread::get_id();
    std::thread::id resumedOn;
    // The captures belong to the lambda object and not to the coroutine's frame. It therefore has
    // a name and lives to the end of the test: a temporary would be gone while the coroutine was
    // still using gateway and resumedOn.
    auto probe = [&]() -> Task<bool> {
        const auto result = co_await gateway.CheckHealthAsync();
        // The first statement after the co_await. If the result were not handed over to the main
        // thread's queue, this would run on whichever thread finished the request.
        resumedOn = std::this_thread::get_id();
        co_return result.Success;
    };
    EXPECT_TRUE(Await(probe()));
    EXPECT_EQ(resumedOn, mainThread);
}

TEST(RemoteBackendGateway, SendsTheSaveInItsFormWithTheTrimmedIds) {
    LoopbackServer server([](const LoopbackRequest&) {
        return LoopbackReply{
            200, "{\"Success\":true,\"Duplicate\":false,\"Revision\":1,\"ErrorCode\":\"\",\"Message\":\"\"}"};
    });
    auto gateway = Gateway(server.Url());
    const PlayerProfile profile = ProfileOf("p 1", 3);
    // The outer blanks of the id and the request id are cut off, while the blank inside the id
    // belongs to it and goes into the path as %20.
    ASSERT_TRUE(Await(gateway.SaveProfileAsync(" p 1 ", "t", &profile, 4, "  req-1 ")).Success);
    ASSERT_TRUE(Await(gateway.SaveProfileAsync("p 1", "t", &profile, 5, " ")).Success);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Method, "PUT");
    EXPECT_EQ(requests[0].Target, "/profiles/p%201");
    const Json body = Json::parse(requests[0].Body);
    std::vector<std::string> keys;
    for (const auto& [key, value] : body.items()) keys.push_back(key);
    // This checks the order as well as the names. The order is not alphabetical, so it also relies
    // on the json type keeping members as they were written.
    EXPECT_EQ(keys, (std::vector<std::string>{"RequestId", "ExpectedRevision", "Profile"}));
    EXPECT_EQ(body["RequestId"], "req-1");
    EXPECT_EQ(body["ExpectedRevision"], 4);
    // Both sides are parsed and written out again, so differences in spacing between the two texts
    // do not count.
    EXPECT_EQ(body["Profile"].dump(), Json::parse(PlayerProfileJson::Serialize(profile, false)).dump());
    // A GUID written without hyphens has 32 characters. The save needs some id even if the caller
    // gives none, because the server recognises a repeated save by it.
    const std::string generated = Json::parse(requests[1].Body)["RequestId"];
    EXPECT_EQ(generated.size(), 32u) << "a blank request id becomes a new GUID";
}

TEST(RemoteBackendGateway, SavesAProfileWithRevisionsAndRequestIds) {
    GameServer server;
    const std::string token = Granted(server, "p1");
    auto gateway = Gateway(server.HttpBase());
    const PlayerProfile first = ProfileOf("p1", 3);

    // Revision 0 stands for a player the server has no profile of. Each save that is applied
    // raises the number by one, and the next save must name the number it builds on.
    const auto saved = Await(gateway.SaveProfileAsync("p1", token, &first, 0, "req-1"));
    ASSERT_TRUE(saved.Success) << saved.ErrorCode << " " << saved.Message;
    EXPECT_TRUE(saved.Value->Success);
    EXPECT_FALSE(saved.Value->Duplicate);
    EXPECT_EQ(saved.Value->Revision, 1);

    // The same request id again is answered as the first save, not applied twice.
    const auto again = Await(gateway.SaveProfileAsync("p1", token, &first, 0, "req-1"));
    // This call still expects revision 0 although the server is at 1. It succeeds because the
    // known request id is recognised; with a new id the same call would be a revision conflict.
    ASSERT_TRUE(again.Success) << again.ErrorCode << " " << again.Message;
    EXPECT_TRUE(again.Value->Duplicate);
    EXPECT_EQ(again.Value->Revision, 1);

    const PlayerProfile second = ProfileOf("p1", 4);
    // The blank id is replaced by a new one, so this is a save of its own and not a repeat of
    // req-1.
    const auto next = Await(gateway.SaveProfileAsync("p1", token, &second, 1, ""));
    ASSERT_TRUE(next.Success) << next.ErrorCode << " " << next.Message;
    EXPECT_EQ(next.Value->Revision, 2);
    // Asks the server directly, not through the gateway, so the check does not lean on the code
    // being tested.
    const auto stored = server.Call("GET", "/profiles/p1", "", token).Json();
    EXPECT_EQ(stored["Revision"], 2);
    EXPECT_EQ(stored["Profile"]["AccountLevel"], 4);
    ExpectLogHoldsNoToken(server);
}

TEST(RemoteBackendGateway, AStaleRevisionIsRefusedAndNothingIsLost) {
    GameServer server;
    const std::string token = Granted(server, "p2");
    auto gateway = Gateway(server.HttpBase());
    const PlayerProfile onServer = ProfileOf("p2", 7);
    ASSERT_TRUE(Await(gateway.SaveProfileAsync("p2", token, &onServer, 0, "a")).Success);

    const PlayerProfile local = ProfileOf("p2", 9);
    const std::string localBefore = PlayerProfileJson::Serialize(local, false);
    // Expects 0 while the server is at 1. The request id has to differ from the first one: with
    // "a" again the server would take this for a repeat and answer it as a duplicate instead of
    // refusing it.
    const auto stale = Await(gateway.SaveProfileAsync("p2", token, &local, 0, "b"));
    EXPECT_FALSE(stale.Success);
    EXPECT_EQ(stale.StatusCode, 409);
    EXPECT_EQ(stale.ErrorCode, "revision-conflict");
    EXPECT_EQ(PlayerProfileJson::Serialize(local, false), localBefore) << "the local profile is untouched";
    const auto kept = server.Call("GET", "/profiles/p2", "", token).Json();
    EXPECT_EQ(kept["Revision"], 1);
    EXPECT_EQ(kept["Profile"]["AccountLevel"], 7) << "the server keeps its own profile";
    // Saved again on the server's revision, the local profile goes through whole.
    const auto rebased = Await(gateway.SaveProfileAsync("p2", token, &local, 1, "c"));
    // Naming revision 1, the one the server holds, is all that changed besides the request id. The
    // profile is sent just as it was when it was refused.
    ASSERT_TRUE(rebased.Success) << rebased.ErrorCode;
    EXPECT_EQ(server.Call("GET", "/profiles/p2", "", token).Json()["Profile"]["AccountLevel"], 9);
}

TEST(RemoteBackendGateway, ARetryAfterALostAnswerIsTheSameSave) {
    GameServer server;
    const std::string token = Granted(server, "p3");
    // The server carries out the save and then drops the connection, once. To the client this
    // looks the same as a save that never arrived, which is why it cannot decide by itself whether
    // to save again.
    server.InjectFault({{"Method", "PUT"}, {"PathPrefix", "/profiles/p3"}, {"DropAfterApplying", true}, {"Times", 1}});
    auto gateway = Gateway(server.HttpBase());
    const PlayerProfile profile = ProfileOf("p3", 2);
    const auto lost = Await(gateway.SaveProfileAsync("p3", token, &profile, 0, "retry-1"));
    EXPECT_EQ(lost.ErrorCode, "transport-error");
    EXPECT_EQ(server.Call("GET", "/profiles/p3", "", token).Json()["Revision"], 1)
        << "the server made the save before the connection dropped";
    // The retry must repeat both the request id and the expected revision. The id lets the server
    // recognise the save it has already made; under a new id, revision 0 would be refused, since
    // the server is at 1 by now.
    const auto retried = Await(gateway.SaveProfileAsync("p3", token, &profile, 0, "retry-1"));
    ASSERT_TRUE(retried.Success) << retried.ErrorCode;
    EXPECT_TRUE(retried.Value->Duplicate);
    EXPECT_EQ(retried.Value->Revision, 1);
    EXPECT_EQ(server.Call("GET", "/profiles/p3", "", token).Json()["Revision"], 1);
}

TEST(RemoteBackendGateway, ASaveIsRefusedLocallyWithoutAPlayerOrAProfile) {
    LoopbackServer server([](const LoopbackRequest&) { return LoopbackReply{}; });
    auto gateway = Gateway(server.Url());
    const PlayerProfile profile;
    // The id is blank once trimmed, so there is no player to save for. Both refusals share one
    // code and status 0, like other failures without an answer from a server.
    const auto blank = Await(gateway.SaveProfileAsync("  ", "t", &profile, 0, ""));
    const auto missing = Await(gateway.SaveProfileAsync("p", "t", nullptr, 0, ""));
    for (const auto& result : {blank, missing}) {
        EXPECT_FALSE(result.Success);
        EXPECT_EQ(result.StatusCode, 0);
        EXPECT_EQ(result.ErrorCode, "invalid-profile");
    }
    // Proves that the refusal comes before any request is sent, and not from the server's reply.
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST(RemoteBackendGateway, TheServerChecksTheTokenAndTheEscapedId) {
    GameServer server;
    const std::string token = Granted(server, "owner");
    auto gateway = Gateway(server.HttpBase());
    const PlayerProfile profile = ProfileOf("owner", 1);
    // With an empty token no authorization header is sent, so the server refuses the call before
    // it compares the player with a token.
    const auto unauthenticated = Await(gateway.SaveProfileAsync("owner", "", &profile, 0, ""));
    EXPECT_EQ(unauthenticated.StatusCode, 401);
    EXPECT_EQ(unauthenticated.ErrorCode, "not-authenticated");
    // The profile carries the same odd id as the call, so the refusal cannot come from a mismatch
    // between the two.
    const PlayerProfile climbing = ProfileOf("someone/../owner", 1);
    // Put into the path unescaped, this id could be resolved to /profiles/owner, and the token is
    // that owner's, so the save would go through. Escaped, the slashes become %2F and the whole id
    // stays one part of the path.
    const auto otherPlayer = Await(gateway.SaveProfileAsync("someone/../owner", token, &climbing, 0, ""));
    EXPECT_FALSE(otherPlayer.Success);
    EXPECT_TRUE(otherPlayer.StatusCode == 400 || otherPlayer.StatusCode == 403) << otherPlayer.StatusCode;
    // Status 404 means nothing is stored for the owner, so the save without a token left nothing
    // behind either.
    EXPECT_EQ(server.Call("GET", "/profiles/owner", "", token).Status, 404) << "no save reached the owner's profile";

    // Letters, digits and - . _ ~ stay as they are. The others are escaped byte by byte in UTF-8,
    // so the one character in the last line becomes three escapes.
    EXPECT_EQ(EscapeUriDataString("AZaz09-._~"), "AZaz09-._~");
    EXPECT_EQ(EscapeUriDataString("a b/c?d#e%"), "a%20b%2Fc%3Fd%23e%25");
    EXPECT_EQ(EscapeUriDataString("星"), "%E6%98%9F");
}

TEST(RemoteBackendGateway, TalksTlsToAServerWhoseCertificateAndNameCheckOut) {
    Pelloran::Testing::TestAuthority authority;
    // The certificate holds the name localhost and nothing else. The calls below depend on that:
    // the same server passes under one address and fails under the other.
    const auto issued = authority.Issue({"DNS:localhost"});
    // The process id in the name keeps two runs at the same time from sharing a folder and
    // deleting each other's files.
    const auto folder = std::filesystem::temp_directory_path() / ("pelloran-gateway-tls-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    GameServer::Options options;
    options.TlsCertificate = folder / "server.pem";
    options.TlsKey = folder / "server-key.pem";
    // Each stream is a temporary that closes at the end of its statement, so both files are
    // complete before the server starts and reads them.
    std::ofstream(options.TlsCertificate) << issued.CertificatePem;
    std::ofstream(options.TlsKey) << issued.KeyPem;
    {
        // The inner block ends the server before the folder with its certificate and key is
        // removed.
        GameServer server(options);
        const std::string base = "https://localhost:" + std::to_string(server.Port());
        // Trusts the test authority that issued the certificate. The next two failures each take
        // away one condition: first the name no longer fits although the authority is trusted,
        // then the name fits but the default transport does not know the authority.
        auto trusting =
            std::make_shared<RemoteHttpTransport>(Pelloran::Platform::TlsOptions{authority.CertificatePem()});
        EXPECT_TRUE(Await(Gateway(base, 6, trusting).CheckHealthAsync()).Success);
        const auto wrongName = Await(Gateway(server.HttpBase(), 6, trusting).CheckHealthAsync());
        EXPECT_EQ(wrongName.ErrorCode, "transport-error") << "127.0.0.1 is not a name the certificate holds";
        EXPECT_NE(wrongName.Message.find("TLS"), std::string::npos) << wrongName.Message;
        EXPECT_EQ(Await(Gateway(base).CheckHealthAsync()).ErrorCode, "transport-error")
            << "the system store does not trust a test authority";
    }
    std::filesystem::remove_all(folder);
}

TEST(BackendConnectionSettings, TheFallbackIsTheLocalServerOnPort5050) {
    const auto fallback = BackendConnectionSettings::RuntimeFallback();
    EXPECT_EQ(fallback->Name(), "BackendConnectionSettings_RuntimeFallback");
    const RemoteBackendConfiguration configuration = fallback->BuildConfiguration();
    EXPECT_EQ(configuration.ApiBaseUrl, "http://127.0.0.1:5050");
    EXPECT_EQ(configuration.WebSocketUrl, "ws://127.0.0.1:5050");
    EXPECT_DOUBLE_EQ(configuration.TimeoutSeconds, 6.0);
    EXPECT_FALSE(configuration.OfflineFallback);

    // A database over a folder without the asset must still give usable settings instead of none.
    // The name is what tells the fallback from an authored asset.
    Pelloran::Platform::AssetDatabase empty(std::filesystem::temp_directory_path() / "pelloran-no-assets");
    EXPECT_EQ(BackendConnectionSettings::LoadOrFallback(empty)->Name(), "BackendConnectionSettings_RuntimeFallback");
}

TEST(BackendConnectionSettings, TheAuthoredAssetSelectsAModeAndConfigureChangesIt) {
    auto& db = Pelloran::Platform::AssetDatabase::Default();
    const auto settings = BackendConnectionSettings::LoadOrFallback(db);
    EXPECT_EQ(settings->Name(), "BackendConnectionSettings_Default");
    EXPECT_EQ(settings->Mode(), BackendConnectionMode::LocalServer);
    EXPECT_EQ(settings->BuildConfiguration().ApiBaseUrl, "http://127.0.0.1:5050");

    // Configure works on a copy, so the asset loaded from the default database keeps its values.
    BackendConnectionSettings copy = *settings;
    copy.Configure(BackendConnectionMode::Production, "https://game.example.com", "wss://game.example.com", 9, true);
    RemoteBackendConfiguration production = copy.BuildConfiguration();
    EXPECT_EQ(production.ApiBaseUrl, "https://game.example.com");
    EXPECT_EQ(production.WebSocketUrl, "wss://game.example.com");
    EXPECT_DOUBLE_EQ(production.TimeoutSeconds, 9);
    EXPECT_TRUE(production.OfflineFallback);
    production.TimeoutSeconds = 3;
    EXPECT_DOUBLE_EQ(copy.BuildConfiguration().TimeoutSeconds, 9) << "each configuration is a new one";
    // LocalServer is not tied to port 5050: the mode uses the addresses given to Configure. This
    // also shows that a second Configure replaces the first.
    copy.Configure(BackendConnectionMode::LocalServer, "http://localhost:6000", "ws://localhost:6000", 6, false);
    EXPECT_EQ(copy.BuildConfiguration().ApiBaseUrl, "http://localhost:6000");
}
