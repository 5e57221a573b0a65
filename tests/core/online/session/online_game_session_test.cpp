/*
 * Runs sign-in, registration, resume, replacement and sign-out through the client's session and
 * gateway against a test server, next to the local adapter that needs none. Each Client sends its
 * traffic through one counting transport, so a test can prove that a refusal came before a
 * request, or act while one is in flight. Passwords and tokens are recorded as the tests meet
 * them, and request addresses as they are sent. After the last test a global environment searches
 * the log lines and addresses for those secrets, so a new test has to record its own through
 * Account or Remember.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/accounts/android_google_identity_adapter.h"
#include "core/accounts/development_google_identity_adapter.h"
#include "core/accounts/google_sign_in_plugin.h"
#include "core/accounts/local_authentication_service.h"
#include "core/accounts/remembered_session_store.h"
#include "core/online/remote_http_transport.h"
#include "core/online/session/local_online_game_session_adapter.h"
#include "core/online/session/player_community_client.h"
#include "core/online/session/remote_online_game_session_adapter.h"
#include "core/online/session/remote_online_http_gateway.h"
#include "platform/async/main_thread.h"
#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "tests/support/await_task.h"
#include "tests/support/game_server.h"

using namespace Pelloran::Core::Online;
using Pelloran::Core::Accounts::GameAccountCredentials;
using Pelloran::Core::Online::PlatformIdentityCredential;
using Pelloran::Platform::ArgumentError;
using Pelloran::Platform::CancellationToken;
using Pelloran::Platform::Log;
using Pelloran::Platform::LogLevel;
using Pelloran::Platform::MainThreadQueue;
using Pelloran::Platform::Task;
using Pelloran::Testing::GameServer;

namespace {

// Every token and password seen in this program; no log line and no request address of the whole
// run may hold one.
std::vector<std::string>& Secrets() {
    // Built on first use, so it does not depend on the order in which globals of different files
    // are set up. Entries must not be empty: a search for an empty text matches at position 0 of
    // any line.
    static std::vector<std::string> secrets;
    return secrets;
}

// Guards SentUrls(). Hold it for both reading and writing, as the transport and the final check
// do.
std::mutex& SentUrlsMutex() {
    static std::mutex mutex;
    return mutex;
}
std::vector<std::string>& SentUrls() {
    static std::vector<std::string> urls;
    return urls;
}

// Receives the log lines collected over the run and searches them and the sent addresses for each
// recorded secret. It matches substrings, so a token inside a longer message or a query string is
// found too.
class LogsHoldNoSecret : public Pelloran::Testing::LogLinesEnvironment {
protected:
    void Check(const std::vector<std::string>& lines) override {
        for (const auto& line : lines)
            for (const auto& secret : Secrets()) EXPECT_EQ(line.find(secret), std::string::npos) << line;
        std::lock_guard urlLock(SentUrlsMutex());
        // An empty list would let the loop below pass without checking a single address, so at
        // least one request must have been sent in the run.
        EXPECT_FALSE(SentUrls().empty());
        for (const auto& url : SentUrls())
            for (const auto& secret : Secrets()) EXPECT_EQ(url.find(secret), std::string::npos) << url;
    }
};

// Registered while globals are set up, which is before the tests start. The test framework takes
// ownership of the object and deletes it; the variable exists just to make the call happen.
[[maybe_unused]] auto* const logCheck = ::testing::AddGlobalTestEnvironment(new LogsHoldNoSecret);

using Pelloran::Testing::Await;

// The real transport, counting what it sends.
class CountingTransport final : public IRemoteHttpTransport {
public:
    // Counts and records before forwarding, so a test that waits on the counter can act while the
    // request is still under way. The address is copied out first because the request is moved
    // into the real transport.
    Task<RemoteHttpResponse> SendAsync(RemoteHttpRequest request, CancellationToken cancellation) override {
        ++sent;
        {
            // Released at the end of this block, so the lock is not held while the request is
            // sent.
            std::lock_guard lock(SentUrlsMutex());
            SentUrls().push_back(request.Url);
        }
        return inner_.SendAsync(std::move(request), std::move(cancellation));
    }
    // Atomic, so a test can read it while sends are still going on.
    std::atomic<int> sent{0};

private:
    RemoteHttpTransport inner_;
};

RemoteBackendConfiguration Configuration(const std::string& base) {
    RemoteBackendConfiguration configuration;
    configuration.ApiBaseUrl = base;
    configuration.TimeoutSeconds = 6.0;
    return configuration;
}

struct Client {
    // Members are built in the order they are declared, not in the order written here. The
    // transport must stay declared before the gateway and the community client, and the gateway
    // before the session, because each is built from the earlier ones.
    explicit Client(const std::string& base)
        : transport(std::make_shared<CountingTransport>()),
          gateway(std::make_shared<RemoteOnlineHttpGateway>(Configuration(base), transport)), session(gateway),
          community(Configuration(base), transport) {}

    // Shared by the gateway and the community client, so its counter covers the requests of both.
    std::shared_ptr<CountingTransport> transport;
    std::shared_ptr<RemoteOnlineHttpGateway> gateway;
    RemoteOnlineGameSessionAdapter session;
    PlayerCommunityClient community;
    std::vector<OnlineConnectionStage> stages;
    // The callback captures this, so the Client must outlive the call it is given to. Stages add
    // up over calls; a test that compares the list after a second call clears it first.
    OnlineStageProgress Progress() {
        return [this](OnlineConnectionStage stage) { stages.push_back(stage); };
    }
};

GameAccountCredentials Account(std::string name, std::string password, std::string email = {}, std::string code = {}) {
    GameAccountCredentials credentials;
    credentials.AccountName = std::move(name);
    // Copied here and moved only in the next line; the other way round the password would be read
    // after the move. Both fields end up equal, so a test for a mismatch has to change one
    // afterwards.
    credentials.Password = password;
    credentials.ConfirmPassword = std::move(password);
    credentials.Email = std::move(email);
    credentials.VerificationCode = std::move(code);
    Secrets().push_back(credentials.Password);
    return credentials;
}

// Hands the token back, so recording it can be wrapped around the place where it is first read.
std::string Remember(std::string token) {
    Secrets().push_back(token);
    return token;
}

// Registers through the client's session with a code read from the server's test mailbox.
OnlineSignInResult Register(Client& client, const GameServer& server, const std::string& name,
                            const std::string& password, const std::string& email) {
    // The code must be requested before the mailbox is read, since the request is what puts it
    // there.
    const auto sent = Await(client.gateway->SendRegistrationCodeAsync(name, email));
    // An EXPECT, because the fatal ASSERT forms cannot be used in a function that returns a value.
    // If sending failed, the registration below fails too and the caller sees that in its result.
    EXPECT_TRUE(sent.Success && sent.Value->Success) << sent.ErrorCode << " " << sent.Message;
    auto result = Await(client.session.RegisterGameAccountAsync(
        Account(name, password, email, server.MailedCode(email)), client.Progress(), {}));
    // A failed registration may carry no snapshot, and then there is no token to record.
    if (result.Snapshot) Remember(result.Snapshot->AccessToken);
    return result;
}

using Stages = std::vector<OnlineConnectionStage>;

} // namespace

TEST(OnlineGameSession, RegistersLogsInAndSignsOutWithRevocation) {
    GameServer server;
    Client client(server.HttpBase());
    const auto registered = Register(client, server, "alice", "abcd1234", "alice@example.com");
    ASSERT_TRUE(registered.Success) << registered.ErrorCode << " " << registered.Message;
    EXPECT_EQ(client.stages, (Stages{OnlineConnectionStage::Health, OnlineConnectionStage::Authenticate}));
    const auto& snapshot = *registered.Snapshot;
    EXPECT_EQ(snapshot.Transport, OnlineTransportKind::RemoteServer);
    EXPECT_EQ(snapshot.Provider, "game-account");
    EXPECT_EQ(snapshot.DisplayName, "alice");
    EXPECT_EQ(snapshot.AccessToken.size(), 64u);
    ASSERT_TRUE(client.session.Current());
    EXPECT_EQ(client.session.Current()->PlayerId, snapshot.PlayerId);

    Client other(server.HttpBase());
    // The name was registered as "alice". The same PlayerId below shows that letter case does not
    // make another account.
    const auto login = Await(other.session.LoginGameAccountAsync(Account("ALICE", "abcd1234"), other.Progress(), {}));
    ASSERT_TRUE(login.Success) << login.ErrorCode;
    Remember(login.Snapshot->AccessToken);
    EXPECT_EQ(login.Snapshot->PlayerId, snapshot.PlayerId);
    const auto status = Await(other.community.SessionStatus(login.Snapshot->AccessToken, {}, false));
    ASSERT_TRUE(status.Success) << status.ErrorCode;
    EXPECT_TRUE(status.Value->Success);
    EXPECT_FALSE(status.Value->Replaced);
    ASSERT_TRUE(status.Value->Player);
    EXPECT_EQ(status.Value->Player->PlayerId, snapshot.PlayerId);

    // Two separate steps: Logout makes the server revoke the token, and SignOutAsync clears the
    // session this client holds. The checks after them look at each side on its own.
    const auto out = Await(other.community.Logout(login.Snapshot->AccessToken));
    EXPECT_TRUE(out.Success) << out.ErrorCode;
    Await(other.session.SignOutAsync({}));
    EXPECT_FALSE(other.session.Current());
    const auto after = Await(other.community.SessionStatus(login.Snapshot->AccessToken, {}, false));
    EXPECT_FALSE(after.Success);
    EXPECT_EQ(after.StatusCode, 401);
    // A second logout with the revoked token is refused like any other use of it; it does not
    // count as a success.
    EXPECT_EQ(Await(other.community.Logout(login.Snapshot->AccessToken)).StatusCode, 401);
}

TEST(OnlineGameSession, GameAccountRefusals) {
    GameServer server;
    Client client(server.HttpBase());
    ASSERT_TRUE(Register(client, server, "alice", "abcd1234", "a@example.com").Success);

    // The form's rules answer before any request.
    const int before = client.transport->sent;
    // "ab" has 2 characters and the rule asks for at least 4.
    const auto rejected = Await(client.session.LoginGameAccountAsync(Account("ab", "abcd1234"), {}, {}));
    EXPECT_EQ(rejected.ErrorCode, "invalid-game-account");
    EXPECT_EQ(rejected.Message, "帳號需為 4–20 位英文字母或數字。");
    // Account fills both password fields alike, so the confirmation is changed after the call.
    const auto mismatch = [] {
        auto credentials = Account("bobby", "abcd1234");
        credentials.ConfirmPassword = "abcd1235";
        return credentials;
    }();
    EXPECT_EQ(Await(client.session.RegisterGameAccountAsync(mismatch, {}, {})).Message, "兩次輸入的密碼不一致。");
    // Not even the health request went out, so the form is checked before the first connection
    // stage.
    EXPECT_EQ(client.transport->sent, before);

    // The registration left its own Health and Authenticate stages in the list, and the comparison
    // below is against the whole list.
    client.stages.clear();
    const auto wrong = Await(client.session.LoginGameAccountAsync(Account("alice", "abcd9999"), client.Progress(), {}));
    EXPECT_EQ(wrong.ErrorCode, "invalid-login");
    EXPECT_EQ(client.stages, (Stages{OnlineConnectionStage::Health, OnlineConnectionStage::Authenticate,
                                     OnlineConnectionStage::Failed}));
    EXPECT_EQ(client.session.Current()->DisplayName, "alice") << "a failed sign-in keeps the session there was";

    const auto code = Await(client.gateway->SendRegistrationCodeAsync("bobby", "b@example.com"));
    ASSERT_TRUE(code.Success && code.Value->Success);
    const std::string mailed = server.MailedCode("b@example.com");
    // The guess must be wrong whatever code was mailed: it is "000000" unless that is the real
    // one, and then "000001".
    const auto wrongCode = Await(client.session.RegisterGameAccountAsync(
        Account("bobby", "abcd1234", "b@example.com", mailed == "000000" ? "000001" : "000000"), {}, {}));
    EXPECT_EQ(wrongCode.ErrorCode, "invalid-code");
    // Moves the server's clock instead of waiting. The code used next is the right one, so its age
    // is the sole reason left for the refusal. It also shows that the wrong guess did not use the
    // code up.
    server.AdvanceClock(601);
    const auto expired =
        Await(client.session.RegisterGameAccountAsync(Account("bobby", "abcd1234", "b@example.com", mailed), {}, {}));
    EXPECT_EQ(expired.ErrorCode, "code-expired");
    // The address is new but the name differs from "alice" only in letter case, so the name alone
    // is what is taken.
    const auto taken = Await(client.gateway->SendRegistrationCodeAsync("Alice", "c@example.com"));
    EXPECT_FALSE(taken.Success);
    EXPECT_EQ(taken.ErrorCode, "account-exists");
}

TEST(OnlineGameSession, ACodeRequestTooSoonSaysWhenToAskAgain) {
    GameServer server;
    Client client(server.HttpBase());
    const auto first = Await(client.gateway->SendRegistrationCodeAsync("alice", "a@example.com"));
    ASSERT_TRUE(first.Success);
    EXPECT_TRUE(first.Value->Success);
    EXPECT_EQ(first.Value->RetryAfterSeconds, 60);
    // Differs from the first request only by a leading blank and letter case, and the wait must
    // still apply.
    const auto second = Await(client.gateway->SendRegistrationCodeAsync("alice", " A@Example.com"));
    ASSERT_TRUE(second.Success) << "a refusal with a wait is a reply";
    // Success has two levels: the outer one says that a usable reply arrived, the inner one
    // whether the code was sent. A refusal with a wait is true outside and false inside, while the
    // unconfigured mail further down is already false outside.
    EXPECT_FALSE(second.Value->Success);
    EXPECT_EQ(second.Value->ErrorCode, "code-rate-limited");
    // Only a positive wait is asked for, because some of the 60 seconds may have passed between
    // the two requests.
    EXPECT_GT(second.Value->RetryAfterSeconds, 0);

    GameServer::Options options;
    options.DevAccounts = false;
    GameServer production(options);
    Client elsewhere(production.HttpBase());
    const auto unsent = Await(elsewhere.gateway->SendRegistrationCodeAsync("alice", "a@example.com"));
    EXPECT_FALSE(unsent.Success);
    EXPECT_EQ(unsent.ErrorCode, "email-not-configured");
}

TEST(OnlineGameSession, ResumeAfterTheServerRotatedTheToken) {
    GameServer server;
    Client client(server.HttpBase());
    const auto signedIn = Register(client, server, "alice", "abcd1234", "a@example.com");
    ASSERT_TRUE(signedIn.Success);
    const std::string first = signedIn.Snapshot->AccessToken;

    // A new Client stands for a restarted game: it has no session of its own, just the token kept
    // from the earlier run.
    Client restarted(server.HttpBase());
    const auto resumed = Await(restarted.community.Resume(first, {}, true));
    ASSERT_TRUE(resumed.Success) << resumed.ErrorCode;
    ASSERT_TRUE(resumed.Value->Session);
    // Each resume answers with a new token, and that one has to replace the old wherever it is
    // kept.
    const std::string second = Remember(resumed.Value->Session->AccessToken);
    EXPECT_NE(second, first);
    // Makes the session current in this client. Without it the resumed token would be known to the
    // test but not to the adapter.
    const auto restored = restarted.session.RestoreValidatedSession(*resumed.Value->Session);
    ASSERT_TRUE(restored.Success);
    EXPECT_EQ(restored.Snapshot->Provider, "game-account");
    EXPECT_EQ(restored.Snapshot->Transport, OnlineTransportKind::RemoteServer);
    EXPECT_EQ(restarted.session.Current()->AccessToken, second);
    EXPECT_EQ(restarted.session.Current()->PlayerId, signedIn.Snapshot->PlayerId);

    // The token captured before the resume is spent; the newest one goes on.
    const auto stale = Await(restarted.community.Resume(first, {}, false));
    EXPECT_FALSE(stale.Success);
    EXPECT_EQ(stale.StatusCode, 401);
    EXPECT_EQ(stale.ErrorCode, "session-expired");
    // The failed attempt with the spent token must not harm the newer one, which still resumes and
    // is itself rotated.
    const auto again = Await(restarted.community.Resume(second, {}, false));
    ASSERT_TRUE(again.Success);
    Remember(again.Value->Session->AccessToken);
    EXPECT_TRUE(Await(restarted.community.SessionStatus(again.Value->Session->AccessToken, {}, true)).Success);
}

TEST(OnlineGameSession, ASecondSignInTellsTheFirstClientItWasReplaced) {
    GameServer server;
    Client first(server.HttpBase());
    ASSERT_TRUE(Register(first, server, "alice", "abcd1234", "a@example.com").Success);
    // Copied while the first client is still signed in, since this is the token that the later
    // sign-in makes invalid.
    const std::string token = first.session.Current()->AccessToken;
    Client second(server.HttpBase());
    const auto login = Await(second.session.LoginGameAccountAsync(Account("alice", "abcd1234"), {}, {}));
    ASSERT_TRUE(login.Success);
    Remember(login.Snapshot->AccessToken);

    const auto status = Await(first.community.SessionStatus(token, {}, true));
    EXPECT_FALSE(status.Success);
    // A replaced session has its own code, distinct from the "session-expired" of a spent token,
    // so the client can tell the player why it ended. Resume reports the same code.
    EXPECT_EQ(status.ErrorCode, "session-replaced");
    const auto resume = Await(first.community.Resume(token, {}, false));
    EXPECT_EQ(resume.ErrorCode, "session-replaced");
    EXPECT_TRUE(Await(second.community.SessionStatus(login.Snapshot->AccessToken, {}, false)).Success);
}

TEST(OnlineGameSession, DevelopmentIdentitySignsIn) {
    GameServer server;
    Client client(server.HttpBase());
    // The server takes this made-up identity in its default test options; with DevAccounts off a
    // development credential is refused.
    const PlatformIdentityCredential credential{"google", "dev-ann", "nonce-1", "Ann"};
    const auto result = Await(client.session.SignInAsync(credential, client.Progress(), {}));
    ASSERT_TRUE(result.Success) << result.ErrorCode << " " << result.Message;
    Remember(result.Snapshot->AccessToken);
    EXPECT_EQ(client.stages, (Stages{OnlineConnectionStage::Health, OnlineConnectionStage::Authenticate}));
    EXPECT_EQ(result.Snapshot->Provider, "google");
    EXPECT_EQ(result.Snapshot->DisplayName, "Ann");
    EXPECT_EQ(result.Snapshot->Transport, OnlineTransportKind::RemoteServer);
    EXPECT_TRUE(Await(client.community.SessionStatus(result.Snapshot->AccessToken, {}, false)).Success);

    const auto forged = Await(client.session.SignInAsync({"google", "eyJ.forged", "n", "Ann"}, {}, {}));
    EXPECT_EQ(forged.ErrorCode, "invalid-credential");
}

TEST(OnlineGameSession, ACredentialTheGameMadeIsNeverSent) {
    GameServer server;
    Client client(server.HttpBase());
    // Each row is refused for one property: a provider that is the game's own account, the nonce
    // of a local mirror, a blank credential, or no provider. The second row uses a valid provider
    // name, so its nonce is what gives it away.
    const PlatformIdentityCredential made[] = {
        {"game-account", "ga-1234", "n", "Ann"},
        {"google", "ga-1234", std::string(LocalMirrorNonce), "Ann"},
        {"google", "  ", "n", "Ann"},
        {"", "dev-ann", "n", "Ann"},
    };
    for (const auto& credential : made) {
        const auto result = Await(client.session.SignInAsync(credential, {}, {}));
        EXPECT_EQ(result.ErrorCode, "invalid-credential") << credential.Provider << " " << credential.Nonce;
    }
    // Zero also rules out the health request, so these credentials are refused before a connection
    // is tried.
    EXPECT_EQ(client.transport->sent, 0);
}

TEST(OnlineGameSession, AnUnreachableServerIsUnhealthy) {
    uint16_t port = 0;
    {
        // A server is started just to get a port and is shut down at the end of the block. The
        // port is then known to have no test server behind it.
        GameServer gone;
        port = gone.Port();
    }
    Client client("http://127.0.0.1:" + std::to_string(port));
    const auto result = Await(client.session.SignInAsync({"google", "dev-ann", "n", "Ann"}, client.Progress(), {}));
    EXPECT_EQ(result.ErrorCode, "server-unhealthy");
    // Authenticate is missing on purpose: the identity is not offered to a server that failed the
    // health step.
    EXPECT_EQ(client.stages, (Stages{OnlineConnectionStage::Health, OnlineConnectionStage::Failed}));
    EXPECT_FALSE(client.session.Current());
}

TEST(OnlineGameSession, ASignOutDuringASignInWins) {
    GameServer server;
    // Holds back the one identity reply by 300 ms, which leaves time to sign out while it is
    // pending.
    server.InjectFault(
        {{"Method", "POST"}, {"PathPrefix", "/auth/identity"}, {"DelayMilliseconds", 300}, {"Times", 1}});
    Client client(server.HttpBase());
    const auto signingIn = client.session.SignInAsync({"google", "dev-ann", "n", "Ann"}, {}, {});
    // The first request is the health check and the second the identity, so at 2 the sign-in is
    // waiting for the delayed reply. Signing out earlier would test a different moment.
    EXPECT_TRUE(MainThreadQueue::Default().PumpUntil([&] { return client.transport->sent >= 2; }, 10.0));
    Await(client.session.SignOutAsync({}));
    const auto result = Await(signingIn);
    EXPECT_FALSE(result.Success);
    EXPECT_EQ(result.ErrorCode, "cancelled");
    // The server's answer may still arrive after the sign-out, and it must not bring the session
    // back.
    EXPECT_FALSE(client.session.Current());
}

TEST(RemoteOnlineGameSessionAdapter, RestoreNeedsAServerValidatedSession) {
    // There is no transport, so the refusal has to come from checking the session's own fields and
    // not from a request.
    RemoteOnlineGameSessionAdapter session(
        std::make_shared<RemoteOnlineHttpGateway>(Configuration("http://127.0.0.1:1"), nullptr));
    // One session lacks its token and the other has a blank player id; each must be refused
    // although the rest is filled in.
    for (const OnlineAuthenticationSession& bad :
         {OnlineAuthenticationSession{"p1", "", "Ann", ""}, OnlineAuthenticationSession{" ", "token", "Ann", ""}}) {
        // Caught by hand because the exact message matters too, which a plain check for the
        // exception type would not cover.
        try {
            session.RestoreValidatedSession(bad);
            ADD_FAILURE() << "restored " << bad.PlayerId;
        } catch (const ArgumentError& error) {
            EXPECT_STREQ(error.what(), "A server-validated session is required.");
        }
    }
    EXPECT_FALSE(session.Current());
}

TEST(LocalOnlineGameSessionAdapter, SignsInAtOnceWithTheLocalAuthority) {
    LocalOnlineGameSessionAdapter session;
    const auto blank = Await(session.SignInAsync({"google", " ", "n", "Ann"}, {}, {}));
    EXPECT_EQ(blank.ErrorCode, "invalid-credential");
    EXPECT_FALSE(session.Current());
    const auto task = session.SignInAsync({"google", "dev-ann", "n", "Ann"}, {}, {});
    // The local adapter has nothing to wait for, so its task is complete on return and the result
    // is read without pumping the queue.
    ASSERT_TRUE(task.IsCompleted());
    const auto result = task.Get();
    ASSERT_TRUE(result.Success);
    // The id is built from the provider and the credential, "local-" + "google" + "-" + "dev-ann",
    // so signing in with the same identity gives the same player.
    EXPECT_EQ(result.Snapshot->PlayerId, "local-google-dev-ann");
    EXPECT_EQ(result.Snapshot->Transport, OnlineTransportKind::LocalAuthority);
    EXPECT_EQ(result.Snapshot->AccessToken, "");
    EXPECT_EQ(session.Current()->DisplayName, "Ann");
    Await(session.LeaveAsync({}));
    EXPECT_TRUE(session.Current()) << "leaving keeps the sign-in";
    Await(session.SignOutAsync({}));
    EXPECT_FALSE(session.Current());
}

TEST(OnlineGameSession, GoogleSignsInWithTheServersNonceThroughTheDeviceAdapter) {
    using namespace Pelloran::Core::Accounts;
    GameServer server;
    Client client(server.HttpBase());
    DevelopmentGoogleAccount account;
    account.UserId = "g-ann";
    account.DisplayName = "Ann";
    // The desktop stand-in's Google: the development server mints the ID token for the nonce.
    account.IssueIdToken = [&server](std::string_view nonce) {
        // The nonce is passed on into the minted token, which ties the token to the one sign-in
        // that the nonce was given for. The callback refers to the server, so the server must
        // outlive the plugin.
        const auto reply =
            server.Call("POST", "/dev/google/id-token",
                        nlohmann::json{{"Nonce", nonce}, {"Subject", "g-ann"}, {"DisplayName", "Ann"}}.dump());
        // The ID token is a secret as well, so it is recorded before the sign-in uses it.
        return Remember(reply.Json().value("IdToken", std::string()));
    };
    // Uses the client's own transport, so the adapter's requests are counted and their addresses
    // join the final search for secrets.
    AndroidGoogleIdentityAdapter google(server.HttpBase(), std::make_shared<DesktopGoogleSignInPlugin>(account),
                                        client.transport);

    const auto credential = Await(google.AcquireCredentialAsync({}));
    EXPECT_EQ(credential.Provider, "google");
    const auto first = Await(client.session.SignInAsync(credential, client.Progress(), {}));
    ASSERT_TRUE(first.Success) << first.ErrorCode << " " << first.Message;
    Remember(first.Snapshot->AccessToken);
    EXPECT_EQ(first.Snapshot->Provider, "google");
    EXPECT_EQ(first.Snapshot->DisplayName, "Ann");

    // The very same credential is sent a second time; its nonce has been spent by the first
    // sign-in.
    const auto replayed = Await(client.session.SignInAsync(credential, {}, {}));
    EXPECT_EQ(replayed.ErrorCode, "invalid-credential") << "a nonce signs in once";

    Client other(server.HttpBase());
    // Acquiring again gets a new nonce, so the same Google account can sign in from another
    // client. The unchanged subject leads to the same player, and the new sign-in replaces the
    // first client's session.
    const auto again = Await(other.session.SignInAsync(Await(google.AcquireCredentialAsync({})), {}, {}));
    ASSERT_TRUE(again.Success) << again.ErrorCode;
    Remember(again.Snapshot->AccessToken);
    EXPECT_EQ(again.Snapshot->PlayerId, first.Snapshot->PlayerId);
    EXPECT_EQ(Await(client.community.SessionStatus(first.Snapshot->AccessToken, {}, false)).ErrorCode,
              "session-replaced");
}

TEST(OnlineGameSession, TheDevelopmentGoogleIdentitySignsInOnlyOnADevelopmentServer) {
    using namespace Pelloran::Core::Accounts;
    GameServer server;
    // Keeps its data in the test server's folder, so nothing outside the test's own directory is
    // touched.
    LocalAuthenticationService local(server.Folder(), "device-7");
    DevelopmentGoogleIdentityAdapter development(local);
    const auto credential = Await(development.AcquireCredentialAsync({}));

    Client client(server.HttpBase());
    const auto result = Await(client.session.SignInAsync(credential, {}, {}));
    ASSERT_TRUE(result.Success) << result.ErrorCode << " " << result.Message;
    Remember(result.Snapshot->AccessToken);
    EXPECT_EQ(result.Snapshot->Provider, "google");
    EXPECT_EQ(result.Snapshot->DisplayName, local.CurrentSession().DisplayName);

    GameServer::Options options;
    // The credential is unchanged from the accepted one above; the server's option alone turns it
    // into a refusal.
    options.DevAccounts = false;
    GameServer production(options);
    Client elsewhere(production.HttpBase());
    EXPECT_EQ(Await(elsewhere.session.SignInAsync(credential, {}, {})).ErrorCode, "invalid-credential");
}

TEST(OnlineGameSession, ARecoveryResumesWithTheNewestRememberedToken) {
    GameServer server;
    Client client(server.HttpBase());
    const auto signedIn = Register(client, server, "alice", "abcd1234", "a@example.com");
    ASSERT_TRUE(signedIn.Success);
    const std::string player = signedIn.Snapshot->PlayerId;
    // Kept as a copy of the first token, so it can be tried again once the store has moved on.
    const std::string captured = signedIn.Snapshot->AccessToken;
    Pelloran::Core::Accounts::RememberedSessionStore store(server.Folder() / "device");
    store.Save(player, captured);

    // Each attempt reads the remembered token anew and remembers the one the server rotated to.
    const auto attempt = [&] {
        const auto remembered = store.Load();
        EXPECT_TRUE(remembered);
        // An empty token is sent when nothing is remembered, so a missing entry shows up as a
        // failed check and not as a crash.
        const auto reply = Await(client.community.Resume(remembered ? remembered->AccessToken : "", {}, false));
        if (reply.Success && reply.Value->Session) {
            const auto& session = *reply.Value->Session;
            // Each success must store the new token, because the one just used is spent. The store
            // is updated before the session, and both end up with the same token.
            store.Save(session.PlayerId, Remember(session.AccessToken));
            client.session.RestoreValidatedSession(session);
        }
        return reply;
    };
    ASSERT_TRUE(attempt().Success);
    // Succeeds only because the token is read from the store again: an attempt that reused the
    // captured one would get the 401 seen further down.
    const auto second = attempt();
    ASSERT_TRUE(second.Success) << second.ErrorCode << ": a later attempt goes on after the rotation";
    EXPECT_EQ(client.session.Current()->AccessToken, store.Load()->AccessToken);
    EXPECT_EQ(client.session.Current()->PlayerId, player);

    const auto stale = Await(client.community.Resume(captured, {}, false));
    EXPECT_EQ(stale.StatusCode, 401) << "the token captured before the first resume is spent";
    // Clearing compares the token first, so a late cleanup for an old token cannot erase the entry
    // that replaced it.
    EXPECT_FALSE(store.ClearIfMatches(captured)) << "forgetting a spent token keeps the newest";
    EXPECT_TRUE(store.ClearIfMatches(client.session.Current()->AccessToken));
}

TEST(OnlineGameSession, ATokenIsNeverSentInTheClearToAnotherHost) {
    const std::string token = Remember(std::string(64, 'a'));
    // A plain http address on another host, in contrast to the local test servers of the other
    // tests.
    Client client("http://203.0.113.7:5050");
    const auto resumed = Await(client.community.Resume(token, {}, false));
    EXPECT_FALSE(resumed.Success);
    // A status of 0 means that no HTTP reply exists, so the error comes from the client's side.
    EXPECT_EQ(resumed.StatusCode, 0);
    EXPECT_EQ(resumed.ErrorCode, "transport-error");
    // The message may be shown or logged, so it must not quote the token that was to be sent.
    EXPECT_EQ(resumed.Message.find(token), std::string::npos) << resumed.Message;
    const auto out = Await(client.community.Logout(token));
    EXPECT_EQ(out.ErrorCode, "transport-error");
    EXPECT_EQ(out.Message.find(token), std::string::npos) << out.Message;
    // The sign-in ends at the health step, so it never gets as far as offering the password.
    const auto login = Await(client.session.LoginGameAccountAsync(Account("alice", "abcd1234"), {}, {}));
    EXPECT_EQ(login.ErrorCode, "server-unhealthy");
}
