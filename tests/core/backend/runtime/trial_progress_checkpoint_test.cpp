/*
 * Checks how a player's trial progress is saved to the game server and when a save is refused.
 * Each test grants a token, prepares the server's profile where it needs one, calls SaveAsync
 * through a gateway and then reads the server's copy back directly. The answer is the revision the
 * server now holds, or no value when the save was refused or failed. Faults injected into the
 * server stand for conflicts and errors, and they must be set after any seeding, which uses the
 * same PUT route.
 */
#include "core/backend/runtime/trial_progress_checkpoint.h"

#include <gtest/gtest.h>
#include <string>

#include "tests/core/backend/runtime/runtime_test_support.h"

using namespace Pelloran::Core::Backend;
using Pelloran::Core::Profile::PlayerProfile;
using Pelloran::Testing::GameServer;
using Pelloran::Tests::Await;
using Pelloran::Tests::GatewayTo;
using Pelloran::Tests::PutServerProfile;
using Pelloran::Tests::ServerProfile;

namespace {
// Makes the given stage both the highest cleared and the sole claimed one: stage 3 gives a highest
// stage of 3 and the claimed list {3}. The first field is the same in each profile made here, so
// these tests do not cover a change of it.
PlayerProfile WithTrial(const std::string& playerId, int32_t stage) {
    PlayerProfile profile;
    profile.PlayerId = playerId;
    profile.PeriodicTrialProgress = {"2026-12", stage, {stage}};
    return profile;
}
} // namespace

TEST(TrialProgressCheckpoint, StartsTheServerProfileAndThenAnswersItsRevisionWhenNothingIsNew) {
    GameServer server;
    const std::string token = server.GrantToken("player-t");
    auto gateway = GatewayTo(server.HttpBase());

    PlayerProfile local = WithTrial("player-t", 3);
    // The server has no profile for this player yet, so this save creates one as revision 1.
    const auto first = Await(TrialProgressCheckpoint::SaveAsync(gateway, local, token, {}));
    ASSERT_EQ(first, std::optional<int64_t>(1));
    EXPECT_EQ(ServerProfile(server, token, "player-t").PeriodicTrialProgress.HighestClearedStage, 3);

    // Marks revision 1 as applied locally, so the next call finds both sides at the same revision
    // with the same progress.
    local.AppliedServerProfileRevision = 1;
    EXPECT_EQ(Await(TrialProgressCheckpoint::SaveAsync(gateway, local, token, {})), std::optional<int64_t>(1));
    // The answer of 1 alone would not prove that nothing was written, so the revision is read back
    // from the server: a second save would have raised it.
    int64_t revision = 0;
    ServerProfile(server, token, "player-t", &revision);
    EXPECT_EQ(revision, 1) << "nothing new, nothing saved";
}

TEST(TrialProgressCheckpoint, MergesIntoTheServersProfileAndRetriesOneConflict) {
    GameServer server;
    const std::string token = server.GrantToken("player-u");
    PlayerProfile onServer = WithTrial("player-u", 2);
    // Level 9 exists on the server's side alone. If the local profile were sent as it is, this
    // value would be lost.
    onServer.AccountLevel = 9;
    const int64_t seeded = PutServerProfile(server, token, onServer, 0);
    // Injected after the seeding on purpose: the seed is itself a PUT under this prefix, so it
    // would use up the one conflict and throw.
    server.InjectFault({{"Method", "PUT"}, {"PathPrefix", "/profiles/"}, {"Status", 409}, {"Times", 1}});

    auto gateway = GatewayTo(server.HttpBase());
    PlayerProfile local = WithTrial("player-u", 4);
    local.AppliedServerProfileRevision = seeded;
    const auto saved = Await(TrialProgressCheckpoint::SaveAsync(gateway, local, token, {}));
    // The refused PUT creates no revision. The seed is revision 1 and the retry makes revision 2,
    // hence seeded + 1.
    ASSERT_EQ(saved, std::optional<int64_t>(seeded + 1));
    const PlayerProfile merged = ServerProfile(server, token, "player-u");
    EXPECT_EQ(merged.AccountLevel, 9) << "the server's profile is the base";
    EXPECT_EQ(merged.PeriodicTrialProgress.HighestClearedStage, 4);
    // The claimed stages are united, {2} from the server and {4} from the device, while the
    // highest cleared stage takes the larger of 2 and 4.
    EXPECT_EQ(merged.PeriodicTrialProgress.ClaimedStages, (std::vector<int32_t>{2, 4}));
}

TEST(TrialProgressCheckpoint, RefusesAnOlderServerRevisionAnotherPlayerOrAFailedSave) {
    GameServer server;
    const std::string token = server.GrantToken("player-v");
    auto gateway = GatewayTo(server.HttpBase());
    PutServerProfile(server, token, WithTrial("player-v", 1), 0);

    // The device claims to have applied revision 4 while the server holds revision 1, so the
    // server's copy is older than what the device has seen and must not become the base of a
    // merge.
    PlayerProfile ahead = WithTrial("player-v", 5);
    ahead.AppliedServerProfileRevision = 4;
    EXPECT_EQ(Await(TrialProgressCheckpoint::SaveAsync(gateway, ahead, token, {})), std::nullopt);

    PlayerProfile other = WithTrial("player-w", 5);
    EXPECT_EQ(Await(TrialProgressCheckpoint::SaveAsync(gateway, other, token, {})), std::nullopt)
        << "the token is not the other player's";

    // Two conflicts use up both attempts. With one conflict, as in the test above, the second
    // attempt would have gone through.
    server.InjectFault({{"Method", "PUT"}, {"PathPrefix", "/profiles/"}, {"Status", 409}, {"Times", 2}});
    PlayerProfile local = WithTrial("player-v", 6);
    local.AppliedServerProfileRevision = 1;
    EXPECT_EQ(Await(TrialProgressCheckpoint::SaveAsync(gateway, local, token, {})), std::nullopt)
        << "two attempts in all";
    server.ClearFaults();
    // This fault lasts for a single request, so a second attempt would have succeeded. Getting no
    // value shows that a 500 is not retried the way a conflict is.
    server.InjectFault({{"Method", "PUT"}, {"PathPrefix", "/profiles/"}, {"Status", 500}, {"Times", 1}});
    EXPECT_EQ(Await(TrialProgressCheckpoint::SaveAsync(gateway, local, token, {})), std::nullopt);
    int64_t revision = 0;
    // After all the refusals the server still holds the seeded stage 1 at revision 1: none of the
    // attempts left a partial write.
    EXPECT_EQ(ServerProfile(server, token, "player-v", &revision).PeriodicTrialProgress.HighestClearedStage, 1);
    EXPECT_EQ(revision, 1);
}
