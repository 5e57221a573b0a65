/*
 * Tests taking over the profile a server holds for an account into the device's JSON repository.
 * ImportAsync reads the profile through the gateway, skips a revision that was already applied,
 * merges in what the device must not lose and saves the result. A missing or already applied
 * profile leaves the local file alone, and so does a failure, which arrives as an
 * AssignedProfileImportError. The tests use a game server for whole exchanges and a loopback
 * server where the reply itself has to be wrong.
 */
#include "core/backend/runtime/assigned_profile_importer.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "core/profile/json_player_repository.h"
#include "core/units/unit_definition.h"
#include "platform/async/cancellation.h"
#include "tests/core/backend/runtime/runtime_test_support.h"
#include "tests/support/loopback_server.h"

using namespace Pelloran::Core::Backend;
using Pelloran::Core::Profile::JsonPlayerRepository;
using Pelloran::Core::Profile::PlayerProfile;
using Pelloran::Core::Profile::PlayerService;
using Pelloran::Core::Profile::UnitDefinitionList;
using Pelloran::Testing::GameServer;
using Pelloran::Tests::Await;
using Pelloran::Tests::GatewayTo;
using Pelloran::Tests::PutServerProfile;
using Pelloran::Tests::TempFolder;

namespace {

// The purchase and the introduction flag are what must survive an import; the display name tells
// which side a loaded profile came from.
PlayerProfile Local(const std::string& playerId) {
    PlayerProfile profile;
    profile.PlayerId = playerId;
    profile.DisplayName = "on the device";
    profile.PurchasedProductIds = {"starter-pack"};
    profile.NewPlayerMissionIntroduced = true;
    return profile;
}

// Sets no purchases and no introduction flag, so finding them after the import proves they came
// from the device.
PlayerProfile OnServer(const std::string& playerId) {
    PlayerProfile profile;
    profile.PlayerId = playerId;
    profile.DisplayName = "on the server";
    profile.AccountLevel = 7;
    return profile;
}

// Gives the import's error text, or an empty string when it succeeds. Only
// AssignedProfileImportError is caught, so any other exception fails the test.
std::string ImportFailure(Pelloran::Core::Online::RemoteBackendGateway& gateway, JsonPlayerRepository& repository,
                          const std::string& playerId, const std::string& token) {
    try {
        Await(AssignedProfileImporter::ImportAsync(gateway, repository, playerId, token, {}));
    } catch (const AssignedProfileImportError& error) {
        return error.what();
    }
    return "";
}

} // namespace

TEST(AssignedProfileImporter, WritesTheServerProfileWithTheDevicesPurchasesAndRetiresTheEarlierService) {
    GameServer server;
    TempFolder folder;
    const std::string token = server.GrantToken("player-a");
    const int64_t revision = PutServerProfile(server, token, OnServer("player-a"), 0);

    auto repository = std::make_shared<JsonPlayerRepository>(folder.Path(), "player-a");
    repository->Save(std::make_shared<PlayerProfile>(Local("player-a")));
    // Shares the repository with the import, so a late Save of its older profile could overwrite
    // the imported one.
    PlayerService earlier(repository, UnitDefinitionList{}, "player-a");

    auto gateway = GatewayTo(server.HttpBase());
    Await(AssignedProfileImporter::ImportAsync(gateway, *repository, "player-a", token, {}, &earlier));

    const auto imported = repository->Load();
    ASSERT_TRUE(imported);
    EXPECT_EQ(imported->DisplayName, "on the server");
    EXPECT_EQ(imported->AccountLevel, 7);
    EXPECT_EQ(imported->AppliedServerProfileRevision, revision);
    EXPECT_EQ(imported->PurchasedProductIds, std::vector<std::string>{"starter-pack"});
    EXPECT_TRUE(imported->NewPlayerMissionIntroduced);

    EXPECT_TRUE(earlier.Retired());
    earlier.Profile().DisplayName = "a late change of the old service";
    // Save on a retired service raises no error but writes nothing; otherwise the late name would
    // replace the server's.
    earlier.Save();
    EXPECT_EQ(repository->Load()->DisplayName, "on the server");
}

TEST(AssignedProfileImporter, KeepsTheLocalProfileWhenTheServerHasNoneOrItWasAlreadyApplied) {
    GameServer server;
    TempFolder folder;
    const std::string token = server.GrantToken("player-b");
    JsonPlayerRepository repository(folder.Path(), "player-b");
    PlayerProfile local = Local("player-b");
    repository.Save(std::make_shared<PlayerProfile>(local));
    auto gateway = GatewayTo(server.HttpBase());

    Await(AssignedProfileImporter::ImportAsync(gateway, repository, "player-b", token, {}));
    EXPECT_EQ(repository.Load()->DisplayName, "on the device") << "no server profile yet";

    const int64_t revision = PutServerProfile(server, token, OnServer("player-b"), 0);
    // With the server's revision recorded locally, the import must not write the server's name
    // over the device's.
    local.AppliedServerProfileRevision = revision;
    repository.Save(std::make_shared<PlayerProfile>(local));
    Await(AssignedProfileImporter::ImportAsync(gateway, repository, "player-b", token, {}));
    EXPECT_EQ(repository.Load()->DisplayName, "on the device") << "that revision was applied already";
}

TEST(AssignedProfileImporter, FailsWithThePlayersMessageAndLeavesTheFile) {
    GameServer server;
    TempFolder folder;
    const std::string token = server.GrantToken("player-c");
    // The server holds a good profile, so a failure below comes from the token or the fault and
    // not from missing data.
    PutServerProfile(server, token, OnServer("player-c"), 0);
    JsonPlayerRepository repository(folder.Path(), "player-c");
    repository.Save(std::make_shared<PlayerProfile>(Local("player-c")));

    auto gateway = GatewayTo(server.HttpBase());
    EXPECT_EQ(ImportFailure(gateway, repository, "player-c", "not-a-token"),
              AssignedProfileImporter::ReadFailedMessage);
    // The fault answers a single GET under /profiles/ with 503, which gives the player the same
    // text as a refused token.
    server.InjectFault({{"Method", "GET"}, {"PathPrefix", "/profiles/"}, {"Status", 503}, {"Times", 1}});
    EXPECT_EQ(ImportFailure(gateway, repository, "player-c", token), AssignedProfileImporter::ReadFailedMessage);
    EXPECT_EQ(repository.Load()->DisplayName, "on the device");

    // A reply for another player, or without its revision, is not this account's profile.
    const struct {
        const char* body;
    } inconsistent[] = {
        {R"({"Success":true,"PlayerId":"someone-else","Revision":2,"Profile":{"PlayerId":"someone-else"}})"},
        {R"({"Success":true,"PlayerId":"player-c","Revision":2,"Profile":{"PlayerId":"someone-else"}})"},
        {R"({"Success":true,"PlayerId":"player-c","Profile":{"PlayerId":"player-c"}})"},
        {R"({"Success":true,"PlayerId":"player-c","Revision":2,"Profile":"text"})"},
    };
    // The bodies have a wrong id at both levels, a wrong id in the profile only, no Revision, and
    // a profile that is not an object. Status 200 and Success stay, so the importer has to check
    // the contents.
    for (const auto& c : inconsistent) {
        Pelloran::Testing::LoopbackServer fake([&](const Pelloran::Testing::LoopbackRequest&) {
            return Pelloran::Testing::LoopbackReply{200, c.body};
        });
        auto fakeGateway = GatewayTo(fake.Url());
        EXPECT_EQ(ImportFailure(fakeGateway, repository, "player-c", token),
                  AssignedProfileImporter::InconsistentMessage)
            << c.body;
    }
    EXPECT_EQ(repository.Load()->DisplayName, "on the device");
}

TEST(AssignedProfileImporter, StopsOnCancellation) {
    GameServer server;
    TempFolder folder;
    JsonPlayerRepository repository(folder.Path(), "player-d");
    auto gateway = GatewayTo(server.HttpBase());
    Pelloran::Platform::CancellationSource source;
    // Cancelled before the import starts. The cancellation must come out as its own exception and
    // not as an import failure with a message.
    source.Cancel();
    EXPECT_THROW(Await(AssignedProfileImporter::ImportAsync(gateway, repository, "player-d",
                                                            server.GrantToken("player-d"), source.Token())),
                 Pelloran::Platform::OperationCancelledError);
}
