/*
 * Tests linking a player's profile to a Google identity, and the local session the development
 * identity is built on. Link runs the sign-in of the adapter the service was given; after a
 * success the link can be read through Current until Unlink removes it. Profiles sit in memory,
 * while the session is a JSON file in a temporary folder, so the last test can rewrite that file
 * between two service instances.
 */
#include "core/accounts/google_account_link_service.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "core/accounts/development_google_identity_adapter.h"
#include "core/accounts/local_authentication_service.h"
#include "core/profile/player_repository.h"
#include "platform/async/main_thread.h"
#include "tests/support/await_task.h"
#include "tests/support/temp_folder.h"

using namespace Pelloran::Core::Accounts;
using Pelloran::Core::Profile::MemoryPlayerRepository;
using Pelloran::Core::Profile::PlayerService;
using Pelloran::Core::Profile::UnitDefinitionList;
using Pelloran::Platform::MainThreadQueue;
using Pelloran::Platform::Task;

namespace {

using Pelloran::Testing::TempFolder;

using Pelloran::Testing::Await;

// Answers Ready so that Link gets as far as the sign-in, which then completes with a failed result
// instead of throwing.
class RefusingGoogle final : public IGoogleIdentityAdapter {
public:
    AccountLinkAvailability LinkAvailability() const override { return AccountLinkAvailability::Ready; }
    Task<GoogleIdentityResult> SignInAsync(Pelloran::Platform::CancellationToken) override {
        co_return GoogleIdentityResult{false, "", "", false, "已取消。"};
    }
};

} // namespace

TEST(GoogleAccountLinkService, LinksTheDevelopmentIdentityAndUnlinksIt) {
    TempFolder folder;
    LocalAuthenticationService authentication(folder.Path(), "player-g");
    DevelopmentGoogleIdentityAdapter google(authentication);
    PlayerService players(std::make_shared<MemoryPlayerRepository>(), UnitDefinitionList{}, "player-g");
    const auto at = Pelloran::Platform::Time::FromUnixSeconds(1798675200);
    // The clock is fixed so that LinkedAtUtc can be compared exactly with the formatted time
    // below.
    GoogleAccountLinkService links(players, google, [at] { return at; });

    EXPECT_EQ(links.Availability(), AccountLinkAvailability::DevelopmentPreview);
    EXPECT_FALSE(links.IsLinked());
    const GoogleIdentityResult result = Await(links.Link());
    ASSERT_TRUE(result.Success) << result.Message;
    EXPECT_TRUE(result.IsDevelopmentIdentity);
    const auto current = links.Current();
    ASSERT_TRUE(current.has_value());
    EXPECT_EQ(current->Provider, "google");
    EXPECT_EQ(current->ProviderUserId, "dev-google-player-g");
    EXPECT_EQ(current->LinkedAtUtc, Pelloran::Platform::Time::FormatRoundTrip(at));
    EXPECT_TRUE(current->IsDevelopmentLink);

    links.Unlink();
    EXPECT_FALSE(links.IsLinked());
}

TEST(GoogleAccountLinkService, KeepsTheProfileWhenTheSignInIsRefused) {
    RefusingGoogle google;
    PlayerService players(std::make_shared<MemoryPlayerRepository>(), UnitDefinitionList{}, "player-h");
    GoogleAccountLinkService links(players, google);
    const GoogleIdentityResult result = Await(links.Link());
    EXPECT_FALSE(result.Success);
    EXPECT_EQ(result.Message, "已取消。");
    EXPECT_TRUE(players.Profile().LinkedAccounts.empty());
}

TEST(LocalAuthenticationService, KeepsTheDevicesIdentityInItsFile) {
    TempFolder folder;
    const auto file = folder.Path() / std::string(LocalAuthenticationService::FileName);
    {
        // Constructing the service and reading its session is enough to create the file.
        LocalAuthenticationService first(folder.Path(), "player-i");
        EXPECT_EQ(first.CurrentSession().PlayerId, "player-i");
        ASSERT_TRUE(std::filesystem::exists(file));
    }
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // next service reads it.
    std::ofstream(file) << R"({"PlayerId":"player-i","DisplayName":"Ivy"})";
    EXPECT_EQ(LocalAuthenticationService(folder.Path(), "player-i").CurrentSession().DisplayName, "Ivy");

    // The file still names player-i; asking for player-j starts a session for that id and rewrites
    // the file.
    LocalAuthenticationService other(folder.Path(), "player-j");
    EXPECT_EQ(other.CurrentSession().PlayerId, "player-j");
    EXPECT_EQ(nlohmann::json::parse(std::ifstream(file))["PlayerId"], "player-j");

    // Text that does not parse is no error: the service falls back to the id it was given.
    std::ofstream(file) << "not json";
    EXPECT_EQ(LocalAuthenticationService(folder.Path(), "player-j").CurrentSession().PlayerId, "player-j");
}
