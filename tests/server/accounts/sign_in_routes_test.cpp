/*
 * Exercises sign-in over HTTP: mailed codes, registration, login, session tokens, Google
 * identities, and the limits on guessing and sending. Each test starts its own GameServer, so
 * accounts, sessions and counters do not carry over from one test to the next. Helpers post JSON
 * and unpack the reply: Session for a success, ErrorCode and RetryAfter for a refusal. A code or
 * nonce must be requested before the call that spends it, and AdvanceClock moves server time where
 * a test needs a wait. Tests of limits per client go through CallsFrom, which picks the source
 * address.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/game_server.h"

namespace {

using nlohmann::json;
using Pelloran::Testing::GameServer;
using Pelloran::Testing::ServerReply;

// Requests a code and returns the one mailed to that address. A refused request fails the test
// here, because refusals can also arrive with status 200 and only Success tells them apart. Each
// call counts towards the sending limits, so a second one for the same address within a minute is
// refused.
std::string Code(const GameServer& server, const std::string& account, const std::string& email) {
    const auto sent =
        server.Call("POST", "/auth/game-account/send-code", json{{"AccountName", account}, {"Email", email}}.dump());
    EXPECT_EQ(sent.Status, 200) << sent.Body;
    EXPECT_EQ(sent.Json()["Success"], true) << sent.Body;
    return server.MailedCode(email);
}

// Sends the password as its own confirmation, so this helper cannot produce a mismatch; that case
// builds its own body.
ServerReply Register(const GameServer& server, const std::string& account, const std::string& password,
                     const std::string& email, const std::string& code) {
    return server.Call("POST", "/auth/game-account/register",
                       json{{"AccountName", account},
                            {"Password", password},
                            {"ConfirmPassword", password},
                            {"Email", email},
                            {"VerificationCode", code}}
                           .dump());
}

ServerReply Login(const GameServer& server, const std::string& account, const std::string& password) {
    return server.Call("POST", "/auth/game-account/login",
                       json{{"AccountName", account}, {"Password", password}}.dump());
}

// The session of an envelope reply; fails the test when there is none.
json Session(const ServerReply& reply) {
    const auto body = reply.Json();
    EXPECT_EQ(reply.Status, 200) << reply.Body;
    // A reply that is not an object fails the test here rather than throwing from a helper thread.
    if (!body.is_object()) {
        // Records the failure without stopping the test and returns an empty object, from which
        // Token yields an empty string.
        ADD_FAILURE() << "not a JSON object: " << reply.Body;
        return json::object();
    }
    EXPECT_EQ(body.value("Success", false), true) << reply.Body;
    return body.contains("Session") ? body["Session"] : json::object();
}

std::string Token(const json& session) { return session.value("AccessToken", ""); }

// Gives an empty string when an object carries no ErrorCode. For any other reply it gives a text
// with the status, so a failed comparison shows what came back.
std::string ErrorCode(const ServerReply& reply) {
    const auto body = reply.Json();
    return body.is_object() ? body.value("ErrorCode", "")
                            : "(no JSON reply, status " + std::to_string(reply.Status) + ")";
}

// Leaves an account whose password is always "abcd1234", which the later logins rely on. It also
// uses up one code request for the address, and SendCodeRefusals depends on that.
json RegisteredSession(const GameServer& server, const std::string& account, const std::string& email) {
    return Session(Register(server, account, "abcd1234", email, Code(server, account, email)));
}

// Every address of the loopback network reaches the server, so each stands for another client: count
// requests on one connection from the address, and their replies in order.
std::vector<ServerReply> CallsFrom(const GameServer& server, const std::string& from, std::string_view target,
                                   const std::string& body, int count = 1) {
    namespace beast = boost::beast;
    namespace http = beast::http;
    namespace ip = boost::asio::ip;
    boost::asio::io_context io;
    ip::tcp::socket socket(io);
    beast::error_code ec;
    socket.open(ip::tcp::v4(), ec);
    // Binding before connecting fixes the source address the server sees; port 0 lets the system
    // choose a free port. Each step runs only if the one before succeeded, so ec keeps the first
    // error.
    if (!ec) socket.bind({ip::make_address(from), 0}, ec);
    if (!ec) socket.connect({ip::make_address("127.0.0.1"), server.Port()}, ec);
    std::vector<ServerReply> replies;
    if (ec) {
        ADD_FAILURE() << "no connection from " << from << ": " << ec.message();
        return replies;
    }
    // Shared by all replies on the connection. A read may take in bytes past the end of one
    // response, and a new buffer per round would lose the start of the next.
    beast::flat_buffer buffer;
    for (int i = 0; i < count; ++i) {
        // 11 means HTTP/1.1, where a connection stays open by default, so one socket can carry
        // every request.
        http::request<http::string_body> request{http::verb::post, std::string(target), 11};
        request.set(http::field::host, "127.0.0.1");
        request.set(http::field::content_type, "application/json");
        request.body() = body;
        // Sets the content length from the body, so it has to come after the body is assigned.
        request.prepare_payload();
        http::response<http::string_body> response;
        http::write(socket, request, ec);
        if (!ec) http::read(socket, buffer, response, ec);
        // A transport error ends the loop and returns the replies so far. Callers that need all of
        // them must check the size.
        if (ec) break;
        replies.push_back({static_cast<int>(response.result_int()), response.body()});
    }
    return replies;
}

// Gives a default reply when none arrived, so the caller's own checks fail rather than front()
// being called on an empty vector.
ServerReply CallFrom(const GameServer& server, const std::string& from, std::string_view target, const json& body) {
    auto replies = CallsFrom(server, from, target, body.dump());
    return replies.empty() ? ServerReply{} : replies.front();
}

} // namespace

TEST(SignInRoutes, RegistersWithAMailedCodeThenLogsIn) {
    GameServer server;
    // Asks with capitals and surrounding spaces, then reads the mail and registers under the plain
    // form, so the server must bring both to the same address.
    const std::string code = Code(server, "alice", " Alice@Example.com ");
    ASSERT_EQ(code.size(), 6u);
    EXPECT_EQ(server.MailedCode("alice@example.com"), code) << "one state per trimmed lower-case address";
    const auto session = Session(Register(server, "alice", "abcd1234", "alice@example.com", code));
    EXPECT_EQ(session["Provider"], "game-account");
    EXPECT_EQ(session["DisplayName"], "alice");
    const std::string playerId = session["PlayerId"];
    const std::string token = Token(session);
    EXPECT_EQ(token.size(), 64u) << "256 random bits";
    // A 404 proves that the token was accepted, since a request with an ended token gets 401 from
    // this same route.
    EXPECT_EQ(server.Call("GET", "/profiles/" + playerId, "", token).Status, 404) << "signed in: no profile yet";

    // The name is matched without regard to case and leads to the same player, but each login
    // issues a token of its own.
    const auto again = Session(Login(server, "ALICE", "abcd1234"));
    EXPECT_EQ(again["PlayerId"], playerId);
    EXPECT_NE(Token(again), token);
    const auto status = server.Call("GET", "/auth/game-account/status", "", Token(again));
    EXPECT_EQ(status.Status, 200) << status.Body;
    EXPECT_EQ(status.Json()["Success"], true);
    EXPECT_EQ(status.Json()["Player"]["PlayerId"], playerId);
}

TEST(SignInRoutes, SendCodeRefusals) {
    GameServer server;
    RegisteredSession(server, "taken1", "t@example.com");
    // Three characters are too few for a name and four are enough, since "abcd" gets as far as the
    // address check. "TAKEN1" collides with "taken1" because case is ignored. The last row is
    // refused because registering taken1 has just had a code sent to that address; this refusal
    // comes with status 200, so clients have to read Success.
    const struct {
        json Body;
        int Status;
        const char* Code;
    } cases[] = {
        {{{"AccountName", "abc"}, {"Email", "x@example.com"}}, 400, "invalid-account"},
        {{{"AccountName", "abcd"}, {"Email", "not-an-address"}}, 400, "invalid-email"},
        {{{"AccountName", "TAKEN1"}, {"Email", "x@example.com"}}, 409, "account-exists"},
        {{{"AccountName", "abcd"}, {"Email", "t@example.com"}}, 200, "code-rate-limited"},
    };
    for (const auto& c : cases) {
        const auto reply = server.Call("POST", "/auth/game-account/send-code", c.Body.dump());
        EXPECT_EQ(reply.Status, c.Status) << c.Body;
        EXPECT_EQ(ErrorCode(reply), c.Code) << c.Body;
        EXPECT_EQ(reply.Json()["Success"], false);
    }
    const auto limited = server.Call("POST", "/auth/game-account/send-code",
                                     json{{"AccountName", "abcd"}, {"Email", "t@example.com"}}.dump());
    // The wait must be usable as given: above zero, and no longer than the minute between two
    // codes.
    EXPECT_GT(limited.Json()["RetryAfterSeconds"].get<int>(), 0);
    EXPECT_LE(limited.Json()["RetryAfterSeconds"].get<int>(), 60);
    EXPECT_EQ(server.MailedCode("x@example.com"), "") << "nothing is sent for a refused request";

    GameServer::Options options;
    // Without development accounts this server has no way to send mail, so a well-formed request
    // gets 503 rather than a success for a code that never arrives.
    options.DevAccounts = false;
    GameServer production(options);
    const auto reply = production.Call("POST", "/auth/game-account/send-code",
                                       json{{"AccountName", "abcd"}, {"Email", "x@example.com"}}.dump());
    EXPECT_EQ(reply.Status, 503);
    EXPECT_EQ(ErrorCode(reply), "email-not-configured");
}

TEST(SignInRoutes, RegistrationRefusals) {
    GameServer server;
    RegisteredSession(server, "taken1", "t@example.com");
    const std::string code = Code(server, "bobby", "b@example.com");
    const std::string wrong = code == "000000" ? "000001" : "000000";
    // Most rows leave out ConfirmPassword and still get as far as the code or account check, so
    // the field is optional; it is compared when present.
    const struct {
        json Body;
        int Status;
        const char* Code;
    } cases[] = {
        {{{"AccountName", "bob"}, {"Password", "abcd1234"}, {"Email", "b@example.com"}, {"VerificationCode", code}},
         400,
         "invalid-account"},
        {{{"AccountName", "bobby"}, {"Password", "short1"}, {"Email", "b@example.com"}, {"VerificationCode", code}},
         400,
         "invalid-password"},
        {{{"AccountName", "bobby"},
          {"Password", "abcd1234"},
          {"ConfirmPassword", "abcd1235"},
          {"Email", "b@example.com"},
          {"VerificationCode", code}},
         400,
         "password-mismatch"},
        {{{"AccountName", "bobby"}, {"Password", "abcd1234"}, {"Email", "b@example.com"}, {"VerificationCode", wrong}},
         400,
         "invalid-code"},
        {{{"AccountName", "bobby"}, {"Password", "abcd1234"}, {"Email", "c@example.com"}, {"VerificationCode", code}},
         400,
         "invalid-code"},
        {{{"AccountName", "taken1"}, {"Password", "abcd1234"}, {"Email", "b@example.com"}, {"VerificationCode", code}},
         409,
         "account-exists"},
    };
    for (const auto& c : cases) {
        const auto reply = server.Call("POST", "/auth/game-account/register", c.Body.dump());
        EXPECT_EQ(reply.Status, c.Status) << c.Body;
        EXPECT_EQ(ErrorCode(reply), c.Code) << c.Body;
    }
    // The code survived those refusals, is good once, and then no more.
    ASSERT_EQ(Register(server, "bobby", "abcd1234", "b@example.com", code).Status, 200);
    // The name is new and free, so the spent code is the reason for the refusal.
    const auto reused = Register(server, "bobby2", "abcd1234", "b@example.com", code);
    EXPECT_EQ(ErrorCode(reused), "invalid-code");

    const std::string late = Code(server, "carol", "c@example.com");
    // After 601 seconds the code has outlived its time. The error differs from "invalid-code", so
    // a client can suggest asking for a new one.
    server.AdvanceClock(601);
    const auto expired = Register(server, "carol", "abcd1234", "c@example.com", late);
    EXPECT_EQ(expired.Status, 400);
    EXPECT_EQ(ErrorCode(expired), "code-expired");
}

// Compares the whole bodies, not just the error codes: any difference in text or fields would tell
// a caller which account names exist.
TEST(SignInRoutes, AWrongPasswordAndAnUnknownNameLookAlike) {
    GameServer server;
    RegisteredSession(server, "alice", "a@example.com");
    const auto wrong = Login(server, "alice", "abcd1235");
    const auto unknown = Login(server, "nobody", "abcd1234");
    EXPECT_EQ(wrong.Status, 401);
    EXPECT_EQ(ErrorCode(wrong), "invalid-login");
    EXPECT_EQ(unknown.Status, 401);
    EXPECT_EQ(unknown.Body, wrong.Body);
}

TEST(SignInRoutes, ResumeRotatesTheToken) {
    GameServer server;
    const auto first = RegisteredSession(server, "alice", "a@example.com");
    const std::string playerId = first["PlayerId"];
    // Resuming swaps the old token for a new one for the same player. The old one stops working at
    // once on every route tried below, so a client must store the new token before its next call.
    const auto resumed = Session(server.Call("POST", "/auth/game-account/resume", "{}", Token(first)));
    EXPECT_EQ(resumed["PlayerId"], playerId);
    EXPECT_EQ(resumed["Provider"], "game-account");
    const std::string next = Token(resumed);
    EXPECT_NE(next, Token(first));
    EXPECT_EQ(server.Call("GET", "/profiles/" + playerId, "", next).Status, 404);
    EXPECT_EQ(server.Call("GET", "/profiles/" + playerId, "", Token(first)).Status, 401) << "the old token ended";
    const auto stale = server.Call("POST", "/auth/game-account/resume", "{}", Token(first));
    EXPECT_EQ(stale.Status, 401);
    EXPECT_EQ(ErrorCode(stale), "session-expired");
    EXPECT_EQ(server.Call("GET", "/auth/game-account/status", "", Token(first)).Status, 401);
    // Having no token at all is reported the same way as a stale one.
    EXPECT_EQ(ErrorCode(server.Call("POST", "/auth/game-account/resume", "{}")), "session-expired");
    EXPECT_EQ(ErrorCode(server.Call("POST", "/auth/game-account/resume", "{}", server.GrantToken(playerId))),
              "session-expired")
        << "a development grant is no sign-in to resume";
    // The rotated token still works after the failed attempts with the old one, so those attempts
    // did not end the session. Session does the checking here.
    Session(server.Call("POST", "/auth/game-account/resume?newClient=1", "{}", next));
}

TEST(SignInRoutes, ASecondSignInReplacesTheFirstSession) {
    GameServer server;
    const auto first = RegisteredSession(server, "alice", "a@example.com");
    // A watching status call ends with the replacement (or, while none came, answers the session alive).
    std::thread other([&] { Session(Login(server, "alice", "abcd1234")); });
    ServerReply watched;
    // A watch answers 200 while the session is alive, so the call is repeated until the other
    // login replaces it. If that login lands first, the first watch gets 401 straight away, with
    // the same outcome. The bound of 20 keeps the test from hanging when no replacement ever
    // comes.
    for (int i = 0; i < 20; ++i) {
        watched = server.Call("GET", "/auth/game-account/status?watch=1", "", Token(first));
        if (watched.Status != 200) break;
    }
    // The thread uses server by reference and must finish before the next login, or the two
    // sign-ins could land in either order.
    other.join();
    const auto second = Session(Login(server, "alice", "abcd1234"));
    EXPECT_EQ(watched.Status, 401) << watched.Body;
    const auto watchedBody = watched.Json();
    EXPECT_TRUE(watchedBody.is_object() && watchedBody.value("Replaced", false)) << watched.Body;
    EXPECT_EQ(ErrorCode(watched), "session-replaced");
    // A replaced session says so even on resume, unlike a rotated or logged-out token, which gives
    // "session-expired". The client can thus tell the player that someone signed in elsewhere.
    const auto resume = server.Call("POST", "/auth/game-account/resume", "{}", Token(first));
    EXPECT_EQ(ErrorCode(resume), "session-replaced");
    EXPECT_EQ(server.Call("GET", "/auth/game-account/status", "", Token(second)).Status, 200);

    // A new client resuming takes the account over too; one resuming in the same process does not.
    const auto third = Session(Login(server, "alice", "abcd1234"));
    EXPECT_EQ(ErrorCode(server.Call("GET", "/auth/game-account/status", "", Token(second))), "session-replaced");
    const auto taken = Session(server.Call("POST", "/auth/game-account/resume?newClient=1", "{}", Token(third)));
    EXPECT_EQ(server.Call("GET", "/auth/game-account/status", "", Token(taken)).Status, 200);
}

// Logging out ends the token for status, profiles and resume alike. A second logout with it gets
// 401, as does one with no token, so logout is not idempotent for its caller.
TEST(SignInRoutes, LogoutRevokes) {
    GameServer server;
    const auto session = RegisteredSession(server, "alice", "a@example.com");
    const auto out = server.Call("POST", "/auth/game-account/logout", "{}", Token(session));
    EXPECT_EQ(out.Status, 200) << out.Body;
    EXPECT_EQ(out.Json()["Success"], true);
    EXPECT_EQ(server.Call("GET", "/auth/game-account/status", "", Token(session)).Status, 401);
    EXPECT_EQ(server.Call("GET", "/profiles/" + session["PlayerId"].get<std::string>(), "", Token(session)).Status,
              401);
    EXPECT_EQ(ErrorCode(server.Call("POST", "/auth/game-account/resume", "{}", Token(session))), "session-expired");
    EXPECT_EQ(server.Call("POST", "/auth/game-account/logout", "{}", Token(session)).Status, 401);
    EXPECT_EQ(server.Call("POST", "/auth/game-account/logout", "{}").Status, 401);
}

TEST(SignInRoutes, DevelopmentIdentitiesOnlyOnADevelopmentServer) {
    const json credential = {
        {"Provider", "google"}, {"IdentityToken", "dev-ann"}, {"Nonce", "n"}, {"DisplayName", "Ann"}};
    GameServer server;
    const auto first = Session(server.Call("POST", "/auth/identity", credential.dump()));
    EXPECT_EQ(first["Provider"], "google");
    EXPECT_EQ(first["DisplayName"], "Ann");
    // The same provider and token lead to the same player, and signing in again replaces the
    // earlier session just as a second password login does.
    const auto second = Session(server.Call("POST", "/auth/identity", credential.dump()));
    EXPECT_EQ(second["PlayerId"], first["PlayerId"]);
    EXPECT_EQ(ErrorCode(server.Call("GET", "/auth/game-account/status", "", Token(first))), "session-replaced");

    // These cover a token not in the development form, an empty provider, the provider name that
    // belongs to password accounts, and an empty token. All give one error, so the reply does not
    // say which part was wrong.
    for (const json& refused : {json{{"Provider", "google"}, {"IdentityToken", "eyJhbGciOi.forged.token"}},
                                json{{"Provider", ""}, {"IdentityToken", "dev-ann"}},
                                json{{"Provider", "game-account"}, {"IdentityToken", "dev-ann"}},
                                json{{"Provider", "google"}, {"IdentityToken", ""}}}) {
        const auto reply = server.Call("POST", "/auth/identity", refused.dump());
        EXPECT_EQ(reply.Status, 401) << refused;
        EXPECT_EQ(ErrorCode(reply), "invalid-credential") << refused;
    }
    GameServer::Options options;
    options.DevAccounts = false;
    GameServer production(options);
    // The credential that worked above is refused once development accounts are off.
    EXPECT_EQ(ErrorCode(production.Call("POST", "/auth/identity", credential.dump())), "invalid-credential");
}

TEST(SignInRoutes, NoSecretReachesTheDatabaseFileOrTheLog) {
    GameServer server;
    const std::string code = Code(server, "alice", "a@example.com");
    const std::string password = "Secretpass42";
    const auto session = Session(Register(server, "alice", password, "a@example.com", code));
    // Resuming adds a second token, so both the first and the rotated one are searched for below.
    const auto resumed = Session(server.Call("POST", "/auth/game-account/resume", "{}", Token(session)));
    server.Restart();
    std::string stored;
    // Recent writes may still sit in the write-ahead log and not in the main file, so both are
    // read and searched together.
    for (const char* suffix : {"", "-wal"}) {
        std::ifstream in(server.DatabasePath().string() + suffix, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        stored += bytes.str();
    }
    // Guards the checks below: if the files could not be read, stored would be empty and every
    // "not found" would pass without proving anything.
    ASSERT_NE(stored.find("alice"), std::string::npos) << "the file was read";
    const std::string log = server.Log();
    for (const std::string& secret : {password, code, Token(session), Token(resumed)}) {
        EXPECT_EQ(stored.find(secret), std::string::npos) << "in the database: " << secret;
        EXPECT_EQ(log.find(secret), std::string::npos) << "in the log: " << secret;
    }
}

namespace {

// Asks the server for a nonce to sign in with. Each one is good for a single sign-in, so callers
// ask again for every credential.
std::string Nonce(const GameServer& server) {
    const auto reply = server.Call("POST", "/auth/game-account/google/challenge", "{}");
    EXPECT_EQ(reply.Status, 200) << reply.Body;
    return reply.Json().value("Nonce", "");
}

// Has the development route issue an identity token for a subject, with the nonce placed inside
// it. GoogleCredential sends the nonce again beside the token, and the two must agree.
std::string GoogleToken(const GameServer& server, const std::string& subject, const std::string& nonce) {
    return server
        .Call("POST", "/dev/google/id-token",
              json{{"Subject", subject}, {"DisplayName", "Gina"}, {"Nonce", nonce}}.dump())
        .Json()
        .value("IdToken", "");
}

json GoogleCredential(const std::string& token, const std::string& nonce) {
    return {{"Provider", "google"}, {"IdentityToken", token}, {"Nonce", nonce}, {"DisplayName", "Gina"}};
}

} // namespace

TEST(SignInRoutes, GoogleSignInNeedsTheServersNonceOnce) {
    GameServer server;
    const std::string nonce = Nonce(server);
    ASSERT_EQ(nonce.size(), 32u);
    const std::string token = GoogleToken(server, "g-100", nonce);
    const auto first = Session(server.Call("POST", "/auth/identity", GoogleCredential(token, nonce).dump()));
    EXPECT_EQ(first["Provider"], "google");
    EXPECT_EQ(first["DisplayName"], "Gina");

    const std::string other = Nonce(server);
    const std::string tampered = GoogleToken(server, "g-100", other) + "0";
    const std::string late = Nonce(server);
    const std::string lateToken = GoogleToken(server, "g-100", late);
    // After 301 seconds a nonce issued earlier is no longer accepted, even if it was never used.
    server.AdvanceClock(301);
    // The list is built after the clock has moved, so the nonce requested inside the third row is
    // fresh, and that row fails because its token carries a different one. In the second row token
    // and credential agree, but the server never issued that nonce.
    for (const json& refused : {GoogleCredential(token, nonce), // the nonce is spent
                                GoogleCredential(GoogleToken(server, "g-100", "made-up"), "made-up"),
                                GoogleCredential(GoogleToken(server, "g-100", other), Nonce(server)),
                                GoogleCredential(tampered, other), GoogleCredential(lateToken, late)}) {
        const auto reply = server.Call("POST", "/auth/identity", refused.dump());
        EXPECT_EQ(reply.Status, 401) << refused;
        EXPECT_EQ(ErrorCode(reply), "invalid-credential") << refused;
    }
}

TEST(SignInRoutes, AGameAccountLinksGoogleAndGoogleThenReachesIt) {
    GameServer server;
    const auto account = RegisteredSession(server, "alice", "a@example.com");
    const std::string playerId = account["PlayerId"];
    const auto status = [&](const std::string& token) {
        return server.Call("GET", "/auth/game-account/google/status", "", token);
    };
    EXPECT_EQ(status(Token(account)).Json()["Linked"], false);
    EXPECT_EQ(status("").Status, 401);

    // Reassigned before each credential below, because linking spends a nonce just as signing in
    // does.
    std::string nonce = Nonce(server);
    const auto linked = server.Call("POST", "/auth/game-account/google/link",
                                    GoogleCredential(GoogleToken(server, "g-7", nonce), nonce).dump(), Token(account));
    EXPECT_EQ(linked.Status, 200) << linked.Body;
    EXPECT_EQ(status(Token(account)).Json()["Linked"], true);

    nonce = Nonce(server);
    // Signing in with the linked identity reaches alice's player instead of creating a new one.
    // The session's provider is still "google", which the last case below depends on.
    const auto google = Session(
        server.Call("POST", "/auth/identity", GoogleCredential(GoogleToken(server, "g-7", nonce), nonce).dump()));
    EXPECT_EQ(google["PlayerId"], playerId) << "the linked Google account reaches the game account";
    EXPECT_EQ(google["Provider"], "google");

    const auto bob = RegisteredSession(server, "bobby", "b@example.com");
    nonce = Nonce(server);
    // The identity g-7 already belongs to alice, so bobby gets a conflict and the link is not
    // moved to him.
    const auto taken = server.Call("POST", "/auth/game-account/google/link",
                                   GoogleCredential(GoogleToken(server, "g-7", nonce), nonce).dump(), Token(bob));
    EXPECT_EQ(taken.Status, 409);
    EXPECT_EQ(ErrorCode(taken), "google-linked-elsewhere");
    nonce = Nonce(server);
    // This session reaches a player who has a game account, yet linking is refused: what counts is
    // how the session was signed in, not what the player owns.
    const auto fromGoogle =
        server.Call("POST", "/auth/game-account/google/link",
                    GoogleCredential(GoogleToken(server, "g-8", nonce), nonce).dump(), Token(google));
    EXPECT_EQ(fromGoogle.Status, 403);
    EXPECT_EQ(ErrorCode(fromGoogle), "game-account-required");
}

namespace {

ServerReply LoginFrom(const GameServer& server, const std::string& from, const std::string& account,
                      const std::string& password) {
    return CallFrom(server, from, "/auth/game-account/login", json{{"AccountName", account}, {"Password", password}});
}

ServerReply SendCodeFrom(const GameServer& server, const std::string& from, const std::string& account,
                         const std::string& email) {
    return CallFrom(server, from, "/auth/game-account/send-code", json{{"AccountName", account}, {"Email", email}});
}

// Gives -1 when the field or the JSON object is missing, so checks for a positive wait fail
// instead of passing by accident. The typed default makes value() return 64 bits.
int64_t RetryAfter(const ServerReply& reply) {
    const auto body = reply.Json();
    return body.is_object() ? body.value("RetryAfterSeconds", int64_t{-1}) : -1;
}

} // namespace

TEST(SignInRoutes, WrongPasswordsDelayTheAccountThenLockItUntilItsOwnerUnlocksIt) {
    GameServer server;
    RegisteredSession(server, "alice", "a@example.com");
    RegisteredSession(server, "bobby", "b@example.com");
    const std::string guesser = "127.0.0.2";
    const std::string other = "127.0.0.3";
    // Each step moves the clock, makes one login and names the expected answer. Three wrong
    // passwords are free, then the wait doubles: the 4th costs 1 second, the 5th 2, the 6th 4, and
    // so on to 32 for the 9th; the 10th locks the account for 3600. Attempts refused with 429 are
    // not counted: after the one at 8 seconds, the next real try is still the 8th. From refers to
    // the strings above, which must outlive the table.
    const struct {
        int64_t Advance;
        const std::string& From;
        const char* Account;
        const char* Password;
        int Status;
        const char* Code;
        // The seconds a refusal names; the server's clock also runs on its own, so it may be one less.
        int64_t Wait;
        const char* What;
    } steps[] = {
        {0, guesser, "alice", "wrong123", 401, "invalid-login", 0, "1st wrong, free"},
        {0, guesser, "alice", "wrong123", 401, "invalid-login", 0, "2nd wrong, free"},
        {0, guesser, "alice", "wrong123", 401, "invalid-login", 0, "3rd wrong, free"},
        {0, guesser, "alice", "wrong123", 401, "invalid-login", 0, "4th wrong: 1 s to wait"},
        {1, guesser, "alice", "wrong123", 401, "invalid-login", 0, "5th wrong: 2 s"},
        {2, guesser, "alice", "wrong123", 401, "invalid-login", 0, "6th wrong: 4 s"},
        {0, guesser, "alice", "abcd1234", 429, "login-delayed", 4, "the right password during a delay"},
        {0, other, "alice", "abcd1234", 429, "login-delayed", 4, "the delay is the account's, from anywhere"},
        {0, guesser, "bobby", "abcd1234", 200, "", 0, "another account is unaffected"},
        {4, guesser, "alice", "wrong123", 401, "invalid-login", 0, "7th wrong: 8 s"},
        {0, guesser, "alice", "wrong123", 429, "login-delayed", 8, "the delay grows"},
        {8, guesser, "alice", "wrong123", 401, "invalid-login", 0, "8th wrong: 16 s"},
        {0, guesser, "alice", "wrong123", 429, "login-delayed", 16, "and grows"},
        {16, guesser, "alice", "wrong123", 401, "invalid-login", 0, "9th wrong: 32 s"},
        {0, other, "alice", "wrong123", 429, "login-delayed", 32, "and grows"},
        {32, guesser, "alice", "wrong123", 401, "invalid-login", 0, "10th wrong locks"},
        {0, other, "alice", "abcd1234", 429, "account-locked", 3600, "the lock"},
        {600, other, "alice", "abcd1234", 429, "account-locked", 3000, "the lock holds"},
    };
    for (const auto& step : steps) {
        if (step.Advance > 0) server.AdvanceClock(step.Advance);
        const auto reply = LoginFrom(server, step.From, step.Account, step.Password);
        EXPECT_EQ(reply.Status, step.Status) << step.What << ": " << reply.Body;
        // A success carries no error code, and a 401 names no wait, so each kind of reply leaves
        // the loop once its own fields are checked.
        if (step.Status == 200) continue;
        EXPECT_EQ(ErrorCode(reply), step.Code) << step.What;
        if (step.Status != 429) continue;
        EXPECT_EQ(reply.Json()["Success"], false) << step.What;
        // Allows one second of drift: an expected wait of 4 passes as 4 or 3. After 600 seconds of
        // the lock, 3600 - 600 leaves 3000 or 2999.
        EXPECT_LE(RetryAfter(reply), step.Wait) << step.What;
        EXPECT_GE(RetryAfter(reply), step.Wait - 1) << step.What;
    }

    // The owner has a code mailed to the account's address, and it lifts the lock.
    const auto mailed = CallFrom(server, other, "/auth/game-account/unlock/send-code", {{"AccountName", "alice"}});
    EXPECT_EQ(mailed.Status, 200) << mailed.Body;
    EXPECT_EQ(mailed.Json()["Success"], true) << mailed.Body;
    const std::string code = server.MailedCode("a@example.com");
    const std::string wrong = code == "000000" ? "000001" : "000000";
    const auto unlock = [&](const std::string& given) {
        return CallFrom(server, other, "/auth/game-account/unlock",
                        {{"AccountName", "alice"}, {"VerificationCode", given}});
    };
    EXPECT_EQ(ErrorCode(unlock(wrong)), "invalid-code");
    EXPECT_EQ(ErrorCode(LoginFrom(server, other, "alice", "abcd1234")), "account-locked")
        << "a wrong code lifts nothing";
    const auto lifted = unlock(code);
    EXPECT_EQ(lifted.Status, 200) << lifted.Body;
    // The login works at once with no clock movement, so the unlock clears the growing delay as
    // well as the lock.
    Session(LoginFrom(server, other, "alice", "abcd1234"));
    EXPECT_EQ(ErrorCode(unlock(code)), "invalid-code") << "the code is spent";
}

TEST(SignInRoutes, AClientSprayingNamesWaitsWithoutHoldingUpAnotherClient) {
    GameServer server;
    RegisteredSession(server, "bobby", "b@example.com");
    const std::string sprayer = "127.0.0.4";
    // Each name is guessed once, under any account's delay: only the address's count reaches its limit.
    for (int i = 0; i < 21; ++i)
        EXPECT_EQ(LoginFrom(server, sprayer, "spray" + std::to_string(i), "wrong123").Status, 401) << i;
    // Twenty wrong guesses from one address are free and the 21st starts the waits. The steps
    // allow 1 second here, then 2, which leaves 4 after the 23rd guess. Without these pauses the
    // next guess would get 429 and not count.
    server.AdvanceClock(1);
    EXPECT_EQ(LoginFrom(server, sprayer, "spray21", "wrong123").Status, 401);
    server.AdvanceClock(2);
    EXPECT_EQ(LoginFrom(server, sprayer, "spray22", "wrong123").Status, 401);
    // Bobby's password is right and nobody has guessed at his account, so the refusal can only
    // come from the count kept for the address.
    const auto held = LoginFrom(server, sprayer, "bobby", "abcd1234");
    EXPECT_EQ(held.Status, 429) << held.Body;
    EXPECT_EQ(ErrorCode(held), "login-delayed");
    EXPECT_GE(RetryAfter(held), 3);
    EXPECT_LE(RetryAfter(held), 4);
    // The same account signs in from another address while the first is still held, so the wait
    // does not fall on the player.
    Session(LoginFrom(server, "127.0.0.5", "bobby", "abcd1234"));
    server.AdvanceClock(4);
    Session(LoginFrom(server, sprayer, "bobby", "abcd1234"));
}

TEST(SignInRoutes, AStrangersCodeRequestsLeaveTheOwnerOfTheAddressItsOwn) {
    GameServer server;
    const std::string stranger = "127.0.0.6";
    for (int i = 0; i < 5; ++i) {
        const auto sent = SendCodeFrom(server, stranger, "strange" + std::to_string(i), "owner@example.com");
        EXPECT_EQ(sent.Json()["Success"], true) << sent.Body;
        // Steps past the minute required between two codes, so the refusal after the loop comes
        // from the limit of five an hour for this client and address.
        server.AdvanceClock(60);
    }
    const auto refused = SendCodeFrom(server, stranger, "strange5", "owner@example.com");
    EXPECT_EQ(refused.Status, 200);
    EXPECT_EQ(ErrorCode(refused), "code-rate-limited");
    EXPECT_GT(RetryAfter(refused), 0);

    const auto owners = SendCodeFrom(server, "127.0.0.7", "owner1", "owner@example.com");
    EXPECT_EQ(owners.Json()["Success"], true) << owners.Body;
    // Registering with the latest mailed code shows that the owner's code works despite the five
    // sent earlier for other account names.
    Session(Register(server, "owner1", "abcd1234", "owner@example.com", server.MailedCode("owner@example.com")));
}

TEST(SignInRoutes, AClientGetsTenCodesAnHourAcrossAddresses) {
    GameServer server;
    const std::string client = "127.0.0.8";
    // Every address is new, so neither the gap of a minute nor the budget per address applies, and
    // only the client's total of ten can refuse the next request.
    for (int i = 0; i < 10; ++i) {
        const auto sent =
            SendCodeFrom(server, client, "mailer" + std::to_string(i), "m" + std::to_string(i) + "@x.org");
        EXPECT_EQ(sent.Json()["Success"], true) << i << ": " << sent.Body;
    }
    const auto refused = SendCodeFrom(server, client, "mailer10", "m10@x.org");
    EXPECT_EQ(ErrorCode(refused), "code-rate-limited") << refused.Body;
    // All ten were sent within moments, so nearly the whole hour remains; one second of drift is
    // allowed.
    EXPECT_GE(RetryAfter(refused), 3599);
    EXPECT_EQ(server.MailedCode("m10@x.org"), "") << "nothing was sent";
    // The same name and address work from another client, so the refused request left nothing
    // behind that counts against them.
    EXPECT_EQ(SendCodeFrom(server, "127.0.0.9", "mailer10", "m10@x.org").Json()["Success"], true);
}

TEST(SignInRoutes, OneClientsFloodOfGoogleChallengesLeavesAnotherClientsAnswered) {
    GameServer server;
    // More than the server keeps open for everyone together.
    const auto flood = CallsFrom(server, "127.0.0.10", "/auth/game-account/google/challenge", "{}", 10001);
    // Stops the test if the connection broke early. The counts below would mean nothing, and
    // flood.back() needs at least one reply.
    ASSERT_EQ(flood.size(), 10001u);
    std::map<int, int> statuses;
    for (const auto& reply : flood) ++statuses[reply.Status];
    // One client gets 20 nonces and the other 9981 requests are refused. Refused requests must not
    // take up room shared with others, or the second client below would go without.
    EXPECT_EQ(statuses[200], 20);
    EXPECT_EQ(statuses[429], 10001 - 20);
    EXPECT_EQ(ErrorCode(flood.back()), "challenge-rate-limited");
    EXPECT_GT(RetryAfter(flood.back()), 0);

    // Another address is answered right after the flood, with a nonce of the usual 32 characters.
    const auto answered = CallFrom(server, "127.0.0.11", "/auth/game-account/google/challenge", json::object());
    EXPECT_EQ(answered.Status, 200) << answered.Body;
    EXPECT_EQ(answered.Json().value("Nonce", "").size(), 32u);
}
