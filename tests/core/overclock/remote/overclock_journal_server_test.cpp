// The journal's road against the real game server: every interruption is recovered by running the
// stored record again, to exactly one charge and one set of modules.
#include "core/overclock/remote/overclock_transaction_journal.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/overclock/overclock_catalog.h"
#include "core/profile/player_profile.h"
#include "core/profile/player_profile_json.h"
#include "platform/base/json_fields.h"
#include "tests/support/await_task.h"
#include "tests/support/game_server.h"

using namespace Pelloran::Core::Overclock;
using Pelloran::Core::Online::RemoteBackendConfiguration;
using Pelloran::Core::Online::RemoteHttpTransport;
using Pelloran::Core::Profile::PlayerProfile;
using Pelloran::Core::Profile::PlayerProfileJson;
using Pelloran::Testing::Await;
using Pelloran::Testing::GameServer;

namespace {

constexpr int32_t StartingDiamonds = 5000;

// Uses the real HTTP transport. The address is a parameter so that a case can point the road at a
// dead port and later back at the server.
std::shared_ptr<OverclockClient> ClientAt(const std::string& base) {
    RemoteBackendConfiguration configuration;
    configuration.ApiBaseUrl = base;
    return std::make_shared<OverclockClient>(configuration, std::make_shared<RemoteHttpTransport>());
}

// Thrown out of the persist callback to end a run between the checkpoint and the draw.
struct Killed : std::runtime_error {
    Killed() : std::runtime_error("the app was closed") {}
};

// Adds up the counts rather than the entries, since one entry can stand for several copies:
// entries of 3 and 7 make 10 modules.
int32_t ModulesIn(const OverclockProfileData& state) {
    int32_t total = 0;
    for (const auto& entry : state.Inventory) total += entry.Count;
    return total;
}

// One player with a saved profile on the server and the same profile on the device.
struct Road {
    // The server has to be the first member, because the initialisers of the token and the client
    // below call it.
    GameServer server;
    std::string token = server.GrantToken("p1");
    std::shared_ptr<OverclockClient> client = ClientAt(server.HttpBase());
    PlayerProfile device;
    // Stands for the device's storage. Empty means that no operation is waiting to be recovered.
    std::optional<std::string> stored;
    bool killAtPersist = false;

    // Saves the profile against expected revision 0 and adopts the revision the server gives it,
    // so device and server start level. That revision is 1, which is why a checkpoint and a draw
    // later end at 3.
    explicit Road(int32_t diamonds = StartingDiamonds) {
        device.PlayerId = "p1";
        device.Currencies.Diamonds = diamonds;
        device.UnlockedUnits = {"flare"};
        device.AppliedServerProfileRevision = Put(device, 0);
    }

    // Writes to the server directly, without the journal. The request id is built from the
    // expected revision, seed-0 and then seed-1, so a second save in the same test is not taken
    // for a repeat of the first. A failed seed throws, which keeps a broken setup from passing as
    // a journal result.
    int64_t Put(const PlayerProfile& profile, int64_t expected) const {
        const nlohmann::json body = {{"RequestId", "seed-" + std::to_string(expected)},
                                     {"ExpectedRevision", expected},
                                     {"Profile", nlohmann::json::parse(PlayerProfileJson::Serialize(profile, false))}};
        const auto reply = server.Call("PUT", "/profiles/p1", body.dump(), token);
        if (reply.Status != 200) throw std::runtime_error("Seeding failed: " + reply.Body);
        return reply.Json()["Revision"].get<int64_t>();
    }

    // The text is stored before anything is sent. If the run came first, an interruption would
    // leave nothing to run again.
    PendingOverclockOperation Begin(const std::string& pool, int32_t count) {
        auto record = PendingOverclockOperation::Create(device, pool, count);
        stored = record.ToJsonText();
        return record;
    }

    OverclockOperationResult Run(const PendingOverclockOperation& record,
                                 Pelloran::Platform::CancellationToken token = {}) {
        // The journal changes the device's profile through the pointer it is handed, so the save
        // callback has nothing to do. The cancellation parameter hides the member of the same
        // name, which is why the access token is written this->token.
        return Await(OverclockTransactionJournal::Execute(
            client, this->token, "p1", record, [this] { return &device; }, [](PlayerProfile&) {},
            [this](const PendingOverclockOperation& acknowledged) {
                // Stored before the throw, so the closed app leaves the acknowledged record
                // behind. In the opposite order the next start would find the record as it was
                // before the checkpoint.
                stored = acknowledged.ToJsonText();
                if (killAtPersist) throw Killed();
            },
            [this] { stored.reset(); }, token));
    }

    // What the device would find after a restart of the app.
    PendingOverclockOperation StoredRecord() const {
        // A missing record is turned into empty text, which does not parse, so it ends in the same
        // exception as an unreadable one.
        auto record = PendingOverclockOperation::Parse(stored.value_or(""));
        if (!record) throw std::runtime_error("No stored record");
        return *record;
    }

    // Asks the server over a separate call, so the expectations on balance and revision do not
    // depend on what the journal or the device believes.
    OverclockOperationResult ServerState() const {
        OverclockOperationResult state;
        Pelloran::Platform::Json::ReadValue(
            Pelloran::Platform::Json::json::parse(server.Call("GET", "/overclock/p1", {}, token).Body), state);
        return state;
    }
};

} // namespace

TEST(OverclockJournalOnTheServer, ATenDrawIsCheckpointedChargedOnceAndCleared) {
    Road road;
    const auto result = road.Run(road.Begin("overclock-modules", 10));
    ASSERT_TRUE(result.Success) << result.Message;
    EXPECT_FALSE(result.Duplicate);
    EXPECT_EQ(result.ModuleIds.size(), 10u);
    EXPECT_FALSE(road.stored) << "the record is cleared once the server answered";

    const auto server = road.ServerState();
    EXPECT_EQ(server.Revision, 3) << "one revision for the checkpoint, one for the draw";
    EXPECT_EQ(server.Diamonds, StartingDiamonds - OverclockCatalog::TenCost);
    ASSERT_TRUE(server.State);
    EXPECT_EQ(ModulesIn(*server.State), 10);

    EXPECT_EQ(road.device.AppliedServerProfileRevision, 3);
    EXPECT_EQ(road.device.Currencies.Diamonds, StartingDiamonds - OverclockCatalog::TenCost);
    EXPECT_EQ(ModulesIn(road.device.Overclock), 10);
    for (const auto& id : result.ModuleIds) EXPECT_GE(road.device.Overclock.Owned(id), 1) << id;
}

TEST(OverclockJournalOnTheServer, EveryInterruptionIsRecoveredByRunningTheStoredRecordAgain) {
    struct Case {
        const char* name;
        // Breaks the first run; the second one runs on the road as it is left.
        std::function<void(Road&)> interrupt;
        std::function<void(Road&)> heal;
        // Tells what the device knew when the first run broke, not what the server had done. When
        // the checkpoint's reply is lost the server has saved it, but the record is still
        // unacknowledged.
        bool acknowledgedBetween;
    };
    const Case cases[] = {
        {"the checkpoint's reply is lost",
         [](Road& r) {
             // The server carries out the save and then drops the reply, once. The rerun sends the
             // same save again, and the final revision of 3 shows that it was not counted twice.
             r.server.InjectFault(
                 {{"Method", "PUT"}, {"PathPrefix", "/profiles/"}, {"DropAfterApplying", true}, {"Times", 1}});
         },
         [](Road&) {}, false},
        {"the draw's reply is lost",
         [](Road& r) {
             // By now the draw has been charged on the server, but the device has no answer. The
             // rerun must fetch that outcome instead of paying again.
             r.server.InjectFault(
                 {{"Method", "POST"}, {"PathPrefix", "/overclock/"}, {"DropAfterApplying", true}, {"Times", 1}});
         },
         [](Road&) {}, true},
        {"the app is closed right after the checkpoint", [](Road& r) { r.killAtPersist = true; },
         [](Road& r) { r.killAtPersist = false; }, true},
        {"the server is down, then back",
         [](Road& r) {
             // Nothing listens on the discard port of the loopback.
             r.client = ClientAt("http://127.0.0.1:9");
         },
         [](Road& r) {
             // The client is rebuilt after the restart so that it takes the address the server has
             // then. The seeded profile must outlive the restart, as the rerun's checkpoint builds
             // on its revision.
             r.server.Restart();
             r.client = ClientAt(r.server.HttpBase());
         },
         false},
    };
    for (const Case& c : cases) {
        Road road;
        c.interrupt(road);
        // Accepts any exception because the cases end differently: the closed app throws Killed,
        // the others fail inside the journal. Begin is evaluated as the argument of Run, so the
        // record is stored before the run can break.
        EXPECT_ANY_THROW(road.Run(road.Begin("overclock-amplifiers", 10))) << c.name;
        ASSERT_TRUE(road.stored) << c.name;
        EXPECT_EQ(road.StoredRecord().CheckpointAcknowledged, c.acknowledgedBetween) << c.name;
        c.heal(road);

        // Runs the record parsed back from storage, not the one from the first run, as an app
        // would after a restart. It keeps its request id, which ties the second run to the first.
        const auto result = road.Run(road.StoredRecord());
        ASSERT_TRUE(result.Success) << c.name << ": " << result.Message;
        EXPECT_FALSE(road.stored) << c.name;
        EXPECT_EQ(result.ModuleIds.size(), 10u) << c.name;

        const auto server = road.ServerState();
        EXPECT_EQ(server.Revision, 3) << c.name;
        EXPECT_EQ(server.Diamonds, StartingDiamonds - OverclockCatalog::TenCost) << c.name << ": charged once";
        ASSERT_TRUE(server.State) << c.name;
        EXPECT_EQ(ModulesIn(*server.State), 10) << c.name << ": one set of modules";
        EXPECT_EQ(road.device.Currencies.Diamonds, StartingDiamonds - OverclockCatalog::TenCost) << c.name;
        EXPECT_EQ(ModulesIn(road.device.Overclock), 10) << c.name;
        EXPECT_EQ(road.device.AppliedServerProfileRevision, 3) << c.name;
    }
}

TEST(OverclockJournalOnTheServer, ACheckpointOvertakenByAnotherDeviceIsGivenUpUncharged) {
    Road road;
    PlayerProfile elsewhere = road.device;
    elsewhere.AccountLevel = 5;
    // Moves the server from revision 1 to 2 while the device stays at 1, so the checkpoint that
    // follows expects a revision that has passed.
    road.Put(elsewhere, road.device.AppliedServerProfileRevision);

    const auto result = road.Run(road.Begin("overclock-modules", 1));
    EXPECT_FALSE(result.Success);
    EXPECT_EQ(result.ErrorCode, "revision-conflict");
    EXPECT_EQ(result.Message, "帳號資料已更新，請重新登入後再試。");
    // Cleared rather than kept: the expected revision is gone for good, and since no draw was
    // charged there is no outcome left to look up.
    EXPECT_FALSE(road.stored);
    EXPECT_EQ(road.ServerState().Diamonds, StartingDiamonds);
    EXPECT_EQ(road.device.Currencies.Diamonds, StartingDiamonds);
}

TEST(OverclockJournalOnTheServer, ADrawTheServerRefusesClearsTheRecordAndChargesNothing) {
    // One diamond short of the price. The refusal is an ordinary result and not an exception, and
    // it settles the record.
    Road road(OverclockCatalog::TenCost - 1);
    const auto result = road.Run(road.Begin("overclock-modules", 10));
    EXPECT_FALSE(result.Success);
    EXPECT_EQ(result.ErrorCode, "insufficient-diamonds");
    EXPECT_FALSE(result.Message.empty());
    EXPECT_FALSE(road.stored);
    EXPECT_EQ(road.ServerState().Diamonds, OverclockCatalog::TenCost - 1);
    EXPECT_EQ(road.device.Currencies.Diamonds, OverclockCatalog::TenCost - 1);
    EXPECT_EQ(ModulesIn(road.device.Overclock), 0);
}

TEST(OverclockJournalOnTheServer, ACancelledRunLeavesTheRecordToBeRunLater) {
    Road road;
    Pelloran::Platform::CancellationSource source;
    // Cancelled before the run starts, so the record must come out unacknowledged. The rerun
    // without the token then pays for a single draw once.
    source.Cancel();
    EXPECT_THROW(road.Run(road.Begin("overclock-modules", 1), source.Token()),
                 Pelloran::Platform::OperationCancelledError);
    ASSERT_TRUE(road.stored);
    EXPECT_FALSE(road.StoredRecord().CheckpointAcknowledged);

    const auto result = road.Run(road.StoredRecord());
    ASSERT_TRUE(result.Success) << result.Message;
    EXPECT_EQ(road.ServerState().Diamonds, StartingDiamonds - OverclockCatalog::SingleCost);
}
