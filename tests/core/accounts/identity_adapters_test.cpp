/*
 * Runs the Google sign-in adapter against a loopback server and a desktop plugin, and checks two
 * small pieces around it: an adapter that cannot sign in, and the mapping from sign-in to link
 * availability. A sign-in first posts to the server's challenge address for a nonce, hands that
 * nonce to the plugin, and returns the plugin's token together with the nonce. A failure at either
 * step reaches the caller as a GoogleSignInException whose text is meant for the player.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/accounts/android_google_identity_adapter.h"
#include "core/accounts/development_google_identity_adapter.h"
#include "core/accounts/google_sign_in_exception.h"
#include "core/accounts/unavailable_platform_identity_adapter.h"
#include "platform/async/main_thread.h"
#include "tests/support/await_task.h"
#include "tests/support/loopback_server.h"

using namespace Pelloran::Core::Accounts;
using Pelloran::Core::Online::PlatformIdentityCredential;
using Pelloran::Platform::MainThreadQueue;
using Pelloran::Platform::Task;
using Pelloran::Testing::LoopbackReply;
using Pelloran::Testing::LoopbackRequest;
using Pelloran::Testing::LoopbackServer;

namespace {

using Pelloran::Testing::Await;

// The token is made from the nonce the plugin receives, so a test can tell from the token that the
// server's nonce got there: n-42 gives id-token-for-n-42.
std::shared_ptr<DesktopGoogleSignInPlugin> DevelopmentPlugin() {
    return std::make_shared<DesktopGoogleSignInPlugin>(DevelopmentGoogleAccount{
        "g-1001", "Dev Ann", [](std::string_view nonce) { return "id-token-for-" + std::string(nonce); }});
}

// Returns the failure's text, or an empty string when the sign-in succeeds. Other exception types
// pass through and fail the test.
std::string SignInFailure(AndroidGoogleIdentityAdapter& adapter) {
    try {
        Await(adapter.AcquireCredentialAsync({}));
    } catch (const GoogleSignInException& error) {
        return error.what();
    }
    return "";
}

} // namespace

TEST(AndroidGoogleIdentityAdapter, AnswersTheGoogleTokenForTheServersNonce) {
    LoopbackServer server([](const LoopbackRequest&) { return LoopbackReply{200, R"({"Nonce":"n-42"})"}; });
    // The base address ends in a slash, yet the requested path below must still have a single one
    // at its start.
    AndroidGoogleIdentityAdapter adapter(server.Url("http", "/"), DevelopmentPlugin());
    EXPECT_EQ(adapter.Availability(), PlatformIdentityAvailability::Ready);

    const PlatformIdentityCredential credential = Await(adapter.AcquireCredentialAsync({}));
    EXPECT_EQ(credential.Provider, "google");
    EXPECT_EQ(credential.IdentityToken, "id-token-for-n-42");
    EXPECT_EQ(credential.Nonce, "n-42");
    EXPECT_EQ(credential.DisplayName, "Dev Ann");
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Method, "POST");
    EXPECT_EQ(requests[0].Target, "/auth/game-account/google/challenge");
    EXPECT_EQ(requests[0].Body, "{}");
}

TEST(AndroidGoogleIdentityAdapter, FailsWithAMessageForThePlayer) {
    struct Case {
        const char* name;
        LoopbackReply reply;
        std::string message;
    };
    // A reply without a usable nonce gives NoNonceMessage even with status 200, and two spaces
    // count as no nonce. An error reply's own Message is passed on unchanged; a body such as oops,
    // which is not JSON, gives the general text, as does a missing reply.
    const Case cases[] = {
        {"no nonce", {200, R"({"Success":true})"}, AndroidGoogleIdentityAdapter::NoNonceMessage},
        {"a blank nonce", {200, R"({"Nonce":"  "})"}, AndroidGoogleIdentityAdapter::NoNonceMessage},
        {"refused with a message", {429, R"({"Message":"請稍後再試 Google 登入。"})"}, "請稍後再試 Google 登入。"},
        {"refused without one", {500, "oops"}, AndroidGoogleIdentityAdapter::UnreachableMessage},
        {"no answer", {200, "", "application/json", 0, true}, AndroidGoogleIdentityAdapter::UnreachableMessage},
    };
    for (const Case& c : cases) {
        LoopbackServer server([&](const LoopbackRequest&) { return c.reply; });
        AndroidGoogleIdentityAdapter adapter(server.Url(), DevelopmentPlugin());
        EXPECT_EQ(SignInFailure(adapter), c.message) << c.name;
    }
}

TEST(AndroidGoogleIdentityAdapter, IsNotConfiguredOnTheDesktopWithoutADevelopmentAccount) {
    LoopbackServer server([](const LoopbackRequest&) { return LoopbackReply{200, R"({"Nonce":"n-1"})"}; });
    // No plugin is passed here. The server would hand out a valid nonce, so the failure can only
    // come from the desktop plugin.
    AndroidGoogleIdentityAdapter adapter(server.Url());
    EXPECT_EQ(adapter.Availability(), PlatformIdentityAvailability::NotConfigured);
    EXPECT_EQ(SignInFailure(adapter), DesktopGoogleSignInPlugin::NotAvailableMessage);
}

TEST(AndroidGoogleIdentityAdapter, PostsWithTheTokenInTheHeaderOnly) {
    LoopbackServer server([](const LoopbackRequest&) { return LoopbackReply{200, R"({"Linked":true})"}; });
    AndroidGoogleIdentityAdapter adapter(server.Url());
    // The token is passed with a space on either side and must be trimmed before it goes into the
    // header.
    const std::string token = "tok-link-8c1f";
    const std::string reply = Await(adapter.Post(server.Url("http", "/auth/game-account/google/link"),
                                                 R"({"Provider":"google"})", " " + token + " ", {}));
    EXPECT_EQ(nlohmann::json::parse(reply)["Linked"], true);
    const auto request = server.Requests().at(0);
    EXPECT_EQ(request.Header("authorization"), "Bearer " + token);
    EXPECT_EQ(request.Header("content-type"), "application/json");
    // A token in the address could end up in server logs, so the target must not contain it.
    EXPECT_EQ(request.Target.find(token), std::string::npos);
}

TEST(UnavailablePlatformIdentityAdapter, ReportsItsAvailabilityAndNeverSignsIn) {
    UnavailablePlatformIdentityAdapter apple("apple", PlatformIdentityAvailability::NotSupported);
    EXPECT_EQ(apple.Availability(), PlatformIdentityAvailability::NotSupported);
    EXPECT_THROW(Await(apple.AcquireCredentialAsync({})), GoogleSignInException);
}

TEST(AccountLinkAvailability, MapsFromTheSignInAvailability) {
    // NotSupported and NotConfigured both become NotConfigured; the other two keep their names.
    const std::pair<PlatformIdentityAvailability, AccountLinkAvailability> cases[] = {
        {PlatformIdentityAvailability::Ready, AccountLinkAvailability::Ready},
        {PlatformIdentityAvailability::DevelopmentPreview, AccountLinkAvailability::DevelopmentPreview},
        {PlatformIdentityAvailability::NotSupported, AccountLinkAvailability::NotConfigured},
        {PlatformIdentityAvailability::NotConfigured, AccountLinkAvailability::NotConfigured},
    };
    for (const auto& [from, to] : cases) EXPECT_EQ(ToAccountLinkAvailability(from), to);
}
