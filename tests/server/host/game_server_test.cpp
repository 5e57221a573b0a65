/*
 * Drives a running game server over real sockets and checks what a client sees: status codes,
 * error codes, saved profiles and the log. Tests start their own GameServer, usually get a player
 * token from it, and send requests through Call, which reports status 0 when no answer arrives.
 * Profile saves carry a request id and the revision the client expects, and the tests follow both
 * through repeats, conflicts, restarts and lost answers. Injected faults cause those losses on
 * purpose, so a rule has to be in place before the request it should hit. Two small clients of
 * their own cover what Call does not: a WebSocket echo and a TLS connection that verifies the host
 * name.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>

#include "core/profile/player_profile.h"
#include "platform/base/time.h"
#include "tests/support/game_server.h"
#include "tests/support/test_certificates.h"

namespace {

using nlohmann::json;
using Pelloran::Core::Profile::PlayerProfile;
using Pelloran::Testing::GameServer;

// A default profile for the given player as JSON, which tests then alter field by field to make
// good and bad uploads.
json ProfileOf(const std::string& playerId) {
    return ToJson(PlayerProfile::CreateDefault({"flare", "frost"}, playerId));
}

// Wraps a profile as a save request. The expected revision is the one the client believes is
// stored, so a first save passes 0 and the next one passes 1.
std::string SaveBody(const std::string& requestId, int64_t expected, const json& profile) {
    return json{{"RequestId", requestId}, {"ExpectedRevision", expected}, {"Profile", profile}}.dump();
}

TEST(GameServer, HealthAnswersWithoutSigningInAndTellsTheServersTime) {
    GameServer server;
    // Uses EXPECT and a fallback time because this lambda returns a value, and a failing ASSERT
    // can only leave a function that returns void.
    const auto ServerTime = [&server] {
        const auto reply = server.Call("GET", "/health");
        EXPECT_EQ(reply.Status, 200);
        EXPECT_EQ(reply.Json().value("Ok", false), true);
        const auto time = Pelloran::Platform::Time::ParseRoundTrip(reply.Json().value("ServerTimeUtc", ""));
        EXPECT_TRUE(time.has_value()) << reply.Body;
        return time.value_or(Pelloran::Platform::Time::TimePoint{});
    };
    const auto before = ServerTime();
    // The absolute difference allows the server's time to be up to five seconds off either way.
    EXPECT_LT(std::chrono::abs(before - Pelloran::Platform::Time::Now()), std::chrono::seconds(5));
    server.AdvanceClock(3600);
    // At least 3600 seconds, not exactly, since real time also passes between the two calls.
    EXPECT_GE(ServerTime() - before, std::chrono::seconds(3600)) << "the clock tests move is the one it tells";
}

TEST(GameServer, TheTestClockCanBeSetToAMomentBeforeNow) {
    GameServer server;
    // 2001-09-09T01:46:40Z.
    server.SetClock(1'000'000'000);
    const auto reply = server.Call("GET", "/health");
    const auto time = Pelloran::Platform::Time::ParseRoundTrip(reply.Json().value("ServerTimeUtc", ""));
    ASSERT_TRUE(time.has_value()) << reply.Body;
    EXPECT_LT(std::chrono::abs(*time - Pelloran::Platform::Time::FromUnixSeconds(1'000'000'000)),
              std::chrono::seconds(5));
    // Zero, a word instead of a number and a number that is too large must each be refused with
    // the same code.
    for (const auto& refused : {nlohmann::json{{"UnixSeconds", 0}}, nlohmann::json{{"UnixSeconds", "soon"}},
                                nlohmann::json{{"UnixSeconds", 253'402'300'800}}}) {
        const auto answer = server.Call("POST", "/dev/clock", refused.dump());
        EXPECT_EQ(answer.Status, 400) << refused.dump();
        EXPECT_EQ(answer.Json().value("ErrorCode", ""), "invalid-clock") << refused.dump();
    }
}

TEST(GameServer, ProfileRoutesTakeOnlyTheOwnersToken) {
    // Nothing is saved in this test, which is why the owner's own GET ends in 404
    // profile-not-found.
    GameServer server;
    const std::string mine = server.GrantToken("p1");
    const std::string theirs = server.GrantToken("p2");
    const std::string body = SaveBody("r1", 0, ProfileOf("p1"));
    // The rows tell three outcomes apart: a missing or unknown token gives 401, a valid token of
    // another player gives 403, and the owner gets past both to errors about the route itself. The
    // last path holds %zz, which is no valid percent escape, and gives 400.
    const struct {
        const char* Method;
        const char* Path;
        std::string Token;
        int Status;
        const char* Code;
    } cases[] = {
        {"PUT", "/profiles/p1", "", 401, "not-authenticated"},
        {"PUT", "/profiles/p1", "not-a-token", 401, "not-authenticated"},
        {"PUT", "/profiles/p1", theirs, 403, "forbidden"},
        {"GET", "/profiles/p1", theirs, 403, "forbidden"},
        {"GET", "/profiles/p1", mine, 404, "profile-not-found"},
        {"POST", "/profiles/p1", mine, 405, "method-not-allowed"},
        {"GET", "/profiles/p1/unknown", mine, 404, "route-not-found"},
        {"GET", "/profiles/p%zz", mine, 400, "invalid-path"},
    };
    for (const auto& c : cases) {
        // Comparing with a std::string compares the text; two char pointers would compare
        // addresses. Only PUT rows send the body.
        const auto reply = server.Call(c.Method, c.Path, c.Method == std::string("PUT") ? body : "", c.Token);
        EXPECT_EQ(reply.Status, c.Status) << c.Method << " " << c.Path;
        EXPECT_EQ(reply.Json().value("ErrorCode", ""), c.Code) << c.Method << " " << c.Path;
    }
}

TEST(GameServer, SavesCountRevisionsAndAnswerARepeatedRequestAgain) {
    GameServer server;
    const std::string token = server.GrantToken("p1");
    json profile = ProfileOf("p1");
    profile["AccountLevel"] = 3;

    auto first = server.Call("PUT", "/profiles/p1", SaveBody("r1", 0, profile), token);
    ASSERT_EQ(first.Status, 200) << first.Body;
    // Compares the whole object, so an added, missing or renamed field fails as well as a wrong
    // value.
    EXPECT_EQ(first.Json(),
              json({{"Success", true}, {"Duplicate", false}, {"Revision", 1}, {"ErrorCode", ""}, {"Message", ""}}));

    // The same request with spaces around its id still counts as r1. It also still expects
    // revision 0 although 1 is stored, so the repeat has to be recognised before the revision is
    // compared; otherwise it would be answered with a conflict.
    const auto again = server.Call("PUT", "/profiles/p1", SaveBody("  r1 ", 0, profile), token);
    EXPECT_EQ(again.Status, 200);
    EXPECT_EQ(again.Json()["Duplicate"], true);
    EXPECT_EQ(again.Json()["Revision"], 1);

    profile["AccountLevel"] = 4;
    // A new id that expects the stored revision 1 is a real save and moves it to 2.
    const auto second = server.Call("PUT", "/profiles/p1", SaveBody("r2", 1, profile), token);
    EXPECT_EQ(second.Json()["Revision"], 2);

    const auto read = server.Call("GET", "/profiles/p1", "", token).Json();
    EXPECT_EQ(read["Revision"], 2);
    EXPECT_EQ(read["Profile"]["AccountLevel"], 4);
    // The stored copy names its own revision, so that a game adopting it expects the right one next.
    EXPECT_EQ(read["Profile"]["AppliedServerProfileRevision"], 2);
}

TEST(GameServer, AStaleOrRefusedSaveLosesNothingStored) {
    GameServer server;
    const std::string token = server.GrantToken("p1");
    json kept = ProfileOf("p1");
    kept["AccountLevel"] = 5;
    kept["EndlessBestWave"] = 40;
    ASSERT_EQ(server.Call("PUT", "/profiles/p1", SaveBody("r1", 0, kept), token).Status, 200);
    // A snapshot of what is stored at revision 1, compared in full at the end to show that no
    // refused save changed anything.
    const json before = server.Call("GET", "/profiles/p1", "", token).Json();

    // Each variant spoils one thing in a copy of the stored profile, so the expected error has a
    // single cause.
    json lowerLevel = kept;
    lowerLevel["AccountLevel"] = 4;
    json wrongKind = kept;
    wrongKind["Currencies"]["Gold"] = "lots";
    json negative = kept;
    negative["Currencies"]["Diamonds"] = -1;
    json otherOwner = kept;
    otherOwner["PlayerId"] = "p2";
    // With revision 1 stored, expecting 0 is stale and expecting 7 is ahead, and both conflict.
    // The spoiled profiles expect 1, the right revision, so that their content is what gets them
    // refused. The later rows break the request itself: an empty id, no expected revision, a
    // negative one, and text that is not JSON.
    const struct {
        std::string Body;
        int Status;
        const char* Code;
    } cases[] = {
        {SaveBody("r2", 0, kept), 409, "revision-conflict"},
        {SaveBody("r3", 7, kept), 409, "revision-conflict"},
        {SaveBody("r4", 1, lowerLevel), 400, "impossible-change"},
        {SaveBody("r5", 1, wrongKind), 400, "invalid-profile"},
        {SaveBody("r6", 1, negative), 400, "invalid-profile"},
        {SaveBody("r7", 1, otherOwner), 400, "profile-owner-mismatch"},
        {SaveBody("r8", 1, json::array()), 400, "invalid-profile"},
        {SaveBody("", 1, kept), 400, "invalid-request"},
        {json{{"RequestId", "r9"}, {"Profile", kept}}.dump(), 400, "invalid-request"},
        {json{{"RequestId", "r9"}, {"ExpectedRevision", -1}, {"Profile", kept}}.dump(), 400, "invalid-request"},
        {"{not json", 400, "invalid-json"},
    };
    for (const auto& c : cases) {
        const auto reply = server.Call("PUT", "/profiles/p1", c.Body, token);
        // Cuts the body to 80 characters so that a failure message stays readable.
        EXPECT_EQ(reply.Status, c.Status) << c.Body.substr(0, 80);
        EXPECT_EQ(reply.Json()["Success"], false);
        EXPECT_EQ(reply.Json()["ErrorCode"], c.Code) << reply.Body;
    }
    // The conflict names the server's revision, so the game knows what to read back.
    EXPECT_EQ(server.Call("PUT", "/profiles/p1", SaveBody("r10", 0, kept), token).Json()["Revision"], 1);
    EXPECT_EQ(server.Call("GET", "/profiles/p1", "", token).Json(), before);
}

TEST(GameServer, ADeeplyNestedUploadIsRefusedAndTheServerStaysUp) {
    GameServer server;
    const std::string token = server.GrantToken("p1");
    // The brackets are balanced, so the text is well formed and only its depth can be the reason
    // for refusal. A parser that recurses once per level could run out of stack at 200000 levels
    // and take the process down.
    const size_t depth = 200000;
    const std::string body = R"({"RequestId":"r1","ExpectedRevision":0,"Profile":{"PlayerId":"p1","X":)" +
                             std::string(depth, '[') + std::string(depth, ']') + "}}";
    const auto reply = server.Call("PUT", "/profiles/p1", body, token);
    EXPECT_EQ(reply.Status, 400);
    EXPECT_EQ(reply.Json()["ErrorCode"], "invalid-json");
    // A second request shows that the server process outlived the upload.
    EXPECT_EQ(server.Call("GET", "/health").Status, 200);
}

TEST(GameServer, ProfilesAndTokensOutliveARestart) {
    GameServer server;
    const std::string token = server.GrantToken("p1");
    ASSERT_EQ(server.Call("PUT", "/profiles/p1", SaveBody("r1", 0, ProfileOf("p1")), token).Status, 200);
    // The old token is used again without a new grant, and r1 is sent a second time. The answers
    // show that tokens, profiles and the ids of applied requests are all kept across the restart.
    server.Restart();
    const auto read = server.Call("GET", "/profiles/p1", "", token);
    EXPECT_EQ(read.Status, 200);
    EXPECT_EQ(read.Json()["Revision"], 1);
    EXPECT_EQ(server.Call("PUT", "/profiles/p1", SaveBody("r1", 0, ProfileOf("p1")), token).Json()["Duplicate"], true);
}

TEST(GameServer, InjectedFaultsApplyToTheirRouteAsOftenAsAsked) {
    GameServer server;
    // Times 2 means two answers of 503, after which the third call below reaches the real route
    // and gets 200.
    server.InjectFault({{"PathPrefix", "/health"}, {"Status", 503}, {"Times", 2}});
    // Limited to PUT, so the GET that checks for a saved profile still gets through while saves
    // are dropped.
    server.InjectFault({{"Method", "PUT"}, {"PathPrefix", "/profiles/"}, {"Drop", true}});
    // Delays the one token request that GrantToken makes below, which is how the wait can be
    // measured.
    server.InjectFault({{"PathPrefix", "/dev/tokens"}, {"DelayMilliseconds", 150}, {"Times", 1}});

    const auto injected = server.Call("GET", "/health");
    EXPECT_EQ(injected.Status, 503);
    EXPECT_EQ(injected.Json()["ErrorCode"], "injected-fault");
    EXPECT_EQ(server.Call("GET", "/health").Status, 503);
    EXPECT_EQ(server.Call("GET", "/health").Status, 200);

    // A steady clock cannot be set back or forward, so a change of the system time does not
    // disturb the measurement.
    const auto started = std::chrono::steady_clock::now();
    const std::string token = server.GrantToken("p1");
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(150));

    // Dropped: no answer at all, and nothing saved.
    EXPECT_EQ(server.Call("PUT", "/profiles/p1", SaveBody("r1", 0, ProfileOf("p1")), token).Status, 0);
    EXPECT_EQ(server.Call("GET", "/profiles/p1", "", token).Status, 404);

    // The PUT rule was given no Times, so it is cleared before the same save is tried again.
    server.ClearFaults();
    EXPECT_EQ(server.Call("PUT", "/profiles/p1", SaveBody("r1", 0, ProfileOf("p1")), token).Status, 200);
}

TEST(GameServer, AnAnswerLostAfterTheSaveIsRecoveredByRepeatingTheRequest) {
    GameServer server;
    const std::string token = server.GrantToken("p1");
    // Unlike Drop, this loses the answer only after the save has been applied. The client sees
    // status 0 in both cases and cannot tell them apart, so it has to be able to repeat the
    // request.
    server.InjectFault({{"Method", "PUT"}, {"PathPrefix", "/profiles/p1"}, {"DropAfterApplying", true}, {"Times", 1}});
    EXPECT_EQ(server.Call("PUT", "/profiles/p1", SaveBody("r1", 0, ProfileOf("p1")), token).Status, 0);
    const auto retried = server.Call("PUT", "/profiles/p1", SaveBody("r1", 0, ProfileOf("p1")), token).Json();
    EXPECT_EQ(retried["Success"], true);
    // Duplicate with revision 1 proves that the first attempt was stored and the repeat did not
    // save a second time.
    EXPECT_EQ(retried["Duplicate"], true);
    EXPECT_EQ(retried["Revision"], 1);
}

TEST(GameServer, RefusesAMalformedFaultRule) {
    GameServer server;
    // One mistake per rule: no path prefix, a prefix without its leading slash, a status of 42, a
    // negative delay, and a number where Drop needs true or false.
    for (const json& rule :
         {json{{"Status", 503}}, json{{"PathPrefix", "health"}}, json{{"PathPrefix", "/"}, {"Status", 42}},
          json{{"PathPrefix", "/"}, {"DelayMilliseconds", -5}}, json{{"PathPrefix", "/"}, {"Drop", 1}}}) {
        const auto reply = server.Call("POST", "/dev/faults", rule.dump());
        EXPECT_EQ(reply.Status, 400) << rule.dump();
        EXPECT_EQ(reply.Json()["ErrorCode"], "invalid-fault");
    }
}

TEST(GameServer, WithoutItsSwitchesNoDevelopmentRouteAnswers) {
    GameServer::Options options;
    // Both switches are turned off explicitly because the other tests grant tokens and inject
    // faults with the default options.
    options.DevTokens = false;
    options.FaultInjection = false;
    GameServer server(options);
    EXPECT_EQ(server.Call("POST", "/dev/tokens", R"({"PlayerId":"p1"})").Status, 404);
    EXPECT_EQ(server.Call("POST", "/dev/faults", R"({"PathPrefix":"/health","Status":500})").Status, 404);
    EXPECT_EQ(server.Call("POST", "/dev/matches/step", R"({"Ticks":1})").Status, 404);
    EXPECT_EQ(server.Call("GET", "/health").Status, 200);
}

namespace websocket = boost::beast::websocket;

// Connects and completes the WebSocket handshake in its constructor, so a test starts with an open
// socket. These calls take no error code and throw when they fail.
struct EchoSocket {
    boost::asio::io_context io;
    // Must stay declared after io: members are built in order of declaration, and the stream needs
    // the context to exist first.
    websocket::stream<boost::asio::ip::tcp::socket> ws{io};
    explicit EchoSocket(uint16_t port) {
        ws.next_layer().connect({boost::asio::ip::make_address("127.0.0.1"), port});
        ws.handshake("127.0.0.1", "/dev/echo");
    }
};

TEST(GameServer, ASocketCanBeCutInTheMiddleOfAMessage) {
    GameServer server;
    {
        // First an echo without a fault, so that the failure further down can be put down to the
        // rule and not to the route.
        EchoSocket socket(server.Port());
        socket.ws.write(boost::asio::buffer(std::string("ready")));
        boost::beast::flat_buffer buffer;
        socket.ws.read(buffer);
        EXPECT_EQ(boost::beast::buffers_to_string(buffer.data()), "ready");
    }
    // Injected after the first echo has arrived, so its single use is left for the second socket.
    server.InjectFault({{"PathPrefix", "/dev/echo"}, {"Drop", true}, {"Times", 1}});
    EchoSocket socket(server.Port());
    socket.ws.write(boost::asio::buffer(std::string("a frame long enough to be cut in two")));
    boost::beast::flat_buffer buffer;
    boost::beast::error_code ec;
    // The form with an error code lets the test inspect the broken read; the other form would
    // throw.
    socket.ws.read(buffer, ec);
    EXPECT_TRUE(ec) << "a whole message arrived: " << boost::beast::buffers_to_string(buffer.data());
    // An error alone could also mean that the message came whole and the socket closed afterwards,
    // so the size must be short too.
    EXPECT_LT(buffer.size(), std::string("a frame long enough to be cut in two").size());
}

TEST(GameServer, ItsLogHoldsNoTokenAndNoQuery) {
    GameServer server;
    const std::string token = server.GrantToken("p1");
    server.Call("PUT", "/profiles/p1", SaveBody("r1", 0, ProfileOf("p1")), token);
    // The token is put where a careless log would show it: in the query here, and as the start of
    // a wrong token two lines on. Since token plus x contains the real token, the search below
    // would find that one as well.
    server.Call("GET", "/profiles/p1?token=" + token, "", token);
    server.Call("GET", "/health?secret=query-word");
    server.Call("GET", "/profiles/p1", "", token + "x");
    const std::string log = server.Log();
    // Shows that requests are logged at all, and that the path is written without its query; an
    // empty log would pass the two checks after it.
    EXPECT_NE(log.find("GET /health 200"), std::string::npos) << log;
    EXPECT_EQ(log.find(token), std::string::npos);
    EXPECT_EQ(log.find("query-word"), std::string::npos);
}

namespace ssl = boost::asio::ssl;

// A bare TLS client that trusts only the test authority and checks the host name it is given.
int HealthOverTls(uint16_t port, const std::filesystem::path& authority, const std::string& hostName) {
    namespace http = boost::beast::http;
    // Returns the HTTP status of the health route, or -1 when the TLS handshake fails. Errors
    // before or after the handshake throw instead, so -1 stands for that step alone.
    boost::asio::io_context io;
    ssl::context context(ssl::context::tls_client);
    context.load_verify_file(authority.string());
    context.set_verify_mode(ssl::verify_peer);
    boost::beast::ssl_stream<boost::asio::ip::tcp::socket> stream(io, context);
    stream.set_verify_callback(ssl::host_name_verification(hostName));
    // Connects to the loopback address whatever name is given. The name matters only for the
    // certificate check and the Host header, so a wrong one can be tried against the same server.
    boost::beast::get_lowest_layer(stream).connect({boost::asio::ip::make_address("127.0.0.1"), port});
    boost::beast::error_code ec;
    stream.handshake(ssl::stream_base::client, ec);
    if (ec) return -1;
    http::request<http::empty_body> request{http::verb::get, "/health", 11};
    request.set(http::field::host, hostName);
    http::write(stream, request);
    boost::beast::flat_buffer buffer;
    http::response<http::string_body> response;
    http::read(stream, buffer, response);
    return static_cast<int>(response.result_int());
}

TEST(GameServer, ServesTlsThatAClientVerifiesByItsHostName) {
    // mkdtemp writes the final name over the X characters, so it needs a writable string of its
    // own.
    std::string folder = (std::filesystem::temp_directory_path() / "pelloran-tls-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    Pelloran::Testing::TestAuthority authority;
    const auto certificate = authority.Issue({"DNS:localhost", "IP:127.0.0.1"});
    const auto write = [&](const char* name, const std::string& pem) {
        const auto path = std::filesystem::path(folder) / name;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the server reads it.
        std::ofstream(path) << pem;
        return path;
    };
    GameServer::Options options;
    options.TlsCertificate = write("server.pem", certificate.CertificatePem);
    options.TlsKey = write("server-key.pem", certificate.KeyPem);
    const auto trusted = write("authority.pem", authority.CertificatePem());
    {
        GameServer server(options);
        EXPECT_EQ(server.HttpBase().rfind("https://", 0), 0u);
        EXPECT_EQ(HealthOverTls(server.Port(), trusted, "localhost"), 200);
        // The authority is the same and only the name differs, so the failure comes from the name
        // check.
        EXPECT_EQ(HealthOverTls(server.Port(), trusted, "wrong.example"), -1);
        // Plain HTTP gets no answer from a TLS port.
        EXPECT_EQ(server.Call("GET", "/health").Status, 0);
    }
    std::filesystem::remove_all(folder);
}

TEST(GameServer, RefusesToStartWithATlsKeyItCannotRead) {
    GameServer::Options options;
    options.TlsCertificate = "/nonexistent/server.pem";
    options.TlsKey = "/nonexistent/server-key.pem";
    // The braces matter: with parentheses the statement would declare a new variable called
    // options and never use the paths set above.
    EXPECT_THROW(GameServer{options}, std::runtime_error);
}

} // namespace
