// The remembered session: only game-account sessions of the game server are kept, a folder is loaded
// once, forgetting follows the token, and storage failures keep the session in memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/log.h"
#include "shell/signin/remembered_login.h"
#include "tests/support/temp_folder.h"

namespace Pelloran::Shell {
namespace {

using Core::Online::OnlineSessionSnapshot;
using Core::Online::OnlineTransportKind;
using Testing::TempFolder;

OnlineSessionSnapshot Session(std::string provider, OnlineTransportKind transport, std::string token,
                              std::string player = "player-7") {
    OnlineSessionSnapshot snapshot;
    snapshot.Provider = std::move(provider);
    snapshot.Transport = transport;
    snapshot.AccessToken = std::move(token);
    snapshot.PlayerId = std::move(player);
    return snapshot;
}

TEST(RememberedLogin, KeepsOnlyGameAccountSessionsOfTheServer) {
    struct Case {
        const char* name;
        OnlineSessionSnapshot snapshot;
        bool kept;
    };
    const Case cases[] = {
        {"game account", Session("game-account", OnlineTransportKind::RemoteServer, "tok-a"), true},
        {"platform account", Session("google", OnlineTransportKind::RemoteServer, "tok-a"), false},
        {"local session", Session("game-account", OnlineTransportKind::LocalAuthority, "tok-a"), false},
        {"no token", Session("game-account", OnlineTransportKind::RemoteServer, ""), false},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        RememberedLogin login;
        login.Remember(c.snapshot, folder.Path());
        EXPECT_EQ(login.Saved(folder.Path()).has_value(), c.kept) << c.name;
        EXPECT_EQ(login.AuthenticatedToken().has_value(), c.kept) << c.name;
        // What is kept is on the device for the next launch.
        EXPECT_EQ(RememberedLogin().Saved(folder.Path()).has_value(), c.kept) << c.name;
    }
}

TEST(RememberedLogin, LoadingForgetsWhichTokenThisProcessHolds) {
    TempFolder folder, other;
    {
        RememberedLogin earlier;
        earlier.Remember(Session("game-account", OnlineTransportKind::RemoteServer, "tok-a"), folder.Path());
    }
    RememberedLogin login;
    ASSERT_TRUE(login.Saved(folder.Path()).has_value());
    EXPECT_EQ(login.Saved(folder.Path())->AccessToken, "tok-a");
    // A token from the device is not this process's until it signs in with it.
    EXPECT_FALSE(login.OwnsToken("tok-a", ""));

    login.Remember(Session("game-account", OnlineTransportKind::RemoteServer, "tok-b"), folder.Path());
    EXPECT_TRUE(login.OwnsToken("tok-b", ""));
    EXPECT_FALSE(login.OwnsToken("tok-b", "tok-c")); // the remote session's token decides while it has one
    EXPECT_TRUE(login.OwnsToken("tok-c", "tok-c"));
    EXPECT_FALSE(login.OwnsToken("", ""));

    // Another folder is another store.
    EXPECT_FALSE(login.Saved(other.Path()).has_value());
    EXPECT_FALSE(login.AuthenticatedToken().has_value());
}

TEST(RememberedLogin, ForgetFollowsTheToken) {
    TempFolder folder;
    RememberedLogin login;
    login.Remember(Session("game-account", OnlineTransportKind::RemoteServer, "tok-a"), folder.Path());

    login.Forget("tok-other", folder.Path());
    EXPECT_TRUE(login.Saved(folder.Path()).has_value());
    EXPECT_TRUE(login.OwnsToken("tok-a", ""));

    login.Forget("tok-a", folder.Path());
    EXPECT_FALSE(login.Saved(folder.Path()).has_value());
    EXPECT_FALSE(login.OwnsToken("tok-a", ""));
    EXPECT_FALSE(RememberedLogin().Saved(folder.Path()).has_value());
}

TEST(RememberedLogin, ForgettingTheSavedTokenItselfForgetsIt) {
    TempFolder folder;
    RememberedLogin login;
    const std::string token = "tok-" + std::string(60, 'z'); // as long as a server's, not held inline
    login.Remember(Session("game-account", OnlineTransportKind::RemoteServer, token), folder.Path());
    // The caller's text is the saved session's own, which forgetting destroys.
    login.Forget(login.Saved(folder.Path())->AccessToken, folder.Path());
    EXPECT_FALSE(login.Saved(folder.Path()).has_value());
    EXPECT_FALSE(login.OwnsToken(token, ""));
    EXPECT_FALSE(RememberedLogin().Saved(folder.Path()).has_value()) << "gone from the store too";
}

TEST(RememberedLogin, StorageFailureKeepsTheSessionInMemory) {
    TempFolder parent;
    // A file where the folder should be: nothing can be written under it.
    const auto folder = parent.Path() / "blocked";
    std::ofstream(folder) << "x";
    std::vector<std::string> warnings;
    Platform::Log::SetSink([&](Platform::LogLevel level, std::string_view line) {
        if (level == Platform::LogLevel::Warning) warnings.emplace_back(line);
    });
    RememberedLogin login;
    login.Remember(Session("game-account", OnlineTransportKind::RemoteServer, "tok-a"), folder);
    Platform::Log::SetSink({});

    ASSERT_TRUE(login.Saved(folder).has_value());
    EXPECT_EQ(login.Saved(folder)->AccessToken, "tok-a");
    EXPECT_TRUE(login.OwnsToken("tok-a", ""));
    ASSERT_FALSE(warnings.empty());
    EXPECT_EQ(warnings.back(), "Unable to save secure login on this device.");
    // No line names the token.
    for (const auto& line : warnings) EXPECT_EQ(line.find("tok-a"), std::string::npos);
}

} // namespace
} // namespace Pelloran::Shell
