// The journal's every answer over a scripted server: what it returns, throws, keeps and clears.
#include "core/overclock/remote/overclock_transaction_journal.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/profile/player_profile.h"
#include "core/profile/player_profile_json.h"
#include "tests/support/await_task.h"

using namespace Pelloran::Core::Overclock;
using namespace Pelloran::Core::Records;
using Pelloran::Core::Online::RemoteBackendConfiguration;
using Pelloran::Core::Online::RemoteCallResult;
using Pelloran::Core::Online::SavePlayerProfileResponse;
using Pelloran::Core::Profile::PlayerProfile;
using Pelloran::Platform::CancellationToken;
using Pelloran::Platform::FromResult;
using Pelloran::Platform::Task;
using Pelloran::Testing::Await;

namespace {

using CheckpointAnswer = RemoteCallResult<SavePlayerProfileResponse>;
using OperationAnswer = RemoteCallResult<OverclockOperationResult>;

// Overrides all four remote calls, which is why the base class can be given a null transport. A
// case edits the two prepared answers before the run, and the counters tell how far the run got.
class ScriptedClient : public OverclockClient {
public:
    ScriptedClient() : OverclockClient(RemoteBackendConfiguration{}, nullptr) {
        // The prepared answers fit a record taken at revision 4 with 1000 diamonds. The checkpoint
        // moves it to 5 and the draw to 6, leaving 700, which is a charge of 300 for the single
        // draw.
        checkpoint = CheckpointAnswer::Succeeded(200, {true, false, 5, "", ""});
        OverclockOperationResult drawn;
        drawn.Success = true;
        drawn.Revision = 6;
        drawn.CommittedRevision = 6;
        drawn.Diamonds = 700;
        drawn.CommittedDiamonds = 700;
        drawn.State = OverclockProfileData{};
        drawn.State->Inventory.push_back({"fork", 1});
        drawn.ModuleIds = {"fork"};
        operation = OperationAnswer::Succeeded(200, drawn);
    }

    CheckpointAnswer checkpoint;
    OperationAnswer operation;
    int checkpoints = 0;
    int operations = 0;

    Task<OperationAnswer> State(std::string, std::string, CancellationToken) override { return FromResult(operation); }
    Task<OperationAnswer> Draw(std::string, std::string, std::string, int32_t, std::string, int64_t,
                               CancellationToken) override {
        // Draw and Equip share this counter, so a value of 0 means that no operation was sent at
        // all. State is not counted.
        ++operations;
        return FromResult(operation);
    }
    Task<OperationAnswer> Equip(std::string, std::string, OverclockLoadout, int64_t, std::string,
                                CancellationToken) override {
        ++operations;
        return FromResult(operation);
    }
    Task<CheckpointAnswer> Checkpoint(std::string, std::string, const PlayerProfile*, std::string,
                                      CancellationToken) override {
        ++checkpoints;
        return FromResult(checkpoint);
    }
};

PlayerProfile ProfileOf(const std::string& playerId, int64_t revision, int32_t diamonds) {
    PlayerProfile profile;
    profile.PlayerId = playerId;
    profile.AppliedServerProfileRevision = revision;
    profile.Currencies.Diamonds = diamonds;
    return profile;
}

// The device's side: the live profile and the stored record, as the shell keeps them.
struct Device {
    PlayerProfile profile = ProfileOf("p1", 4, 1000);
    // Makes the load callback return null, as when the device has no profile at hand.
    bool loadsNothing = false;
    std::optional<std::string> stored;
    int saves = 0;
    int clears = 0;

    Task<OverclockOperationResult> Run(const std::shared_ptr<ScriptedClient>& client,
                                       const PendingOverclockOperation& record, CancellationToken token = {}) {
        // Written before the journal starts, so a test can see whether it left the record alone,
        // replaced it or cleared it.
        stored = record.ToJsonText();
        // The callbacks capture this, so the Device has to outlive the returned task. The tests
        // await it while the scene is still in scope.
        return OverclockTransactionJournal::Execute(
            client, "token", "p1", record, [this]() { return loadsNothing ? nullptr : &profile; },
            [this](PlayerProfile&) { ++saves; },
            [this](const PendingOverclockOperation& acknowledged) { stored = acknowledged.ToJsonText(); },
            [this] {
                ++clears;
                stored.reset();
            },
            token);
    }
};

// The record is made from device.profile during construction and must stay declared after it. A
// case that alters the profile later does not alter the record, which still says revision 4 and
// 1000 diamonds; that is how the two are made to disagree.
struct Scene {
    std::shared_ptr<ScriptedClient> client = std::make_shared<ScriptedClient>();
    Device device;
    PendingOverclockOperation record = PendingOverclockOperation::Create(device.profile, "overclock-modules", 1);
};

} // namespace

TEST(OverclockTransactionJournal, FailuresKeepTheRecordAndSayWhetherARetryCanSettleIt) {
    using Change = std::function<void(Scene&)>;
    struct Case {
        const char* name;
        Change change;
        std::string message;
        bool permanent;
        // The checkpoint was accepted before the failure, so the record is stored acknowledged.
        bool acknowledged;
    };
    // The texts follow the stage that failed. The first two concern the record itself, the third a
    // rejected checkpoint, the fourth revisions that do not line up and the fifth a device with no
    // profile or another player's. The sixth is for a rejected draw, and the last for a draw
    // answer whose numbers do not reconcile.
    const std::string incomplete = "同步紀錄不完整。";
    const std::string broken = "同步紀錄不完整，請聯絡管理者。";
    const std::string unsynced = "資料尚未同步，請重新連線後重試。";
    const std::string moved = "帳號資料版本已變更，暫時保留同步紀錄。";
    const std::string switched = "帳號資料已切換，請重新登入。";
    const std::string lost = "連線中斷，已保留這次操作，請重新連線查回結果。";
    const std::string review = "帳號資料需要重新核對，已保留這次操作，請稍後重新連線。";
    // Whether a failure is permanent depends on whether the same record could still succeed.
    // Status 0, 401, 404, 429 and 503 may pass, so a retry is worthwhile; 400, a 409 on the draw
    // and numbers that contradict each other will not. A device without the right profile is also
    // temporary, since signing in again can bring it back.
    const Case cases[] = {
        {"no request id", [](Scene& s) { s.record.RequestId.clear(); }, incomplete, true, false},
        {"an equip without its loadout", [](Scene& s) { s.record.IsEquipment = true; }, incomplete, true, false},
        {"a checkpoint of another player",
         [](Scene& s) {
             // Revision and balance stay at 4 and 1000, so the owner is the one thing wrong with
             // this checkpoint.
             s.record.CheckpointProfileJson =
                 Pelloran::Core::Profile::PlayerProfileJson::Serialize(ProfileOf("p2", 4, 1000), false);
         },
         broken, true, false},
        {"a checkpoint whose balance is not the record's", [](Scene& s) { s.record.Diamonds = 900; }, broken, true,
         false},
        {"a checkpoint whose revision is not the record's", [](Scene& s) { s.record.Revision = 3; }, broken, true,
         false},
        {"the checkpoint refused as invalid",
         [](Scene& s) { s.client->checkpoint = CheckpointAnswer::Rejected(400, "impossible-change", "no"); }, unsynced,
         true, false},
        {"the checkpoint met a server fault",
         [](Scene& s) { s.client->checkpoint = CheckpointAnswer::Rejected(503, "http-error", "busy"); }, unsynced,
         false, false},
        {"the checkpoint was throttled",
         [](Scene& s) { s.client->checkpoint = CheckpointAnswer::Rejected(429, "http-error", "slow down"); }, unsynced,
         false, false},
        {"the checkpoint's reply was lost",
         [](Scene& s) { s.client->checkpoint = CheckpointAnswer::Rejected(0, "transport-error", "reset"); }, unsynced,
         false, false},
        {"the checkpoint skipped a revision", [](Scene& s) { s.client->checkpoint.Value->Revision = 7; }, moved, true,
         false},
        {"the device's profile went back a revision",
         [](Scene& s) { s.device.profile.AppliedServerProfileRevision = 3; }, moved, true, false},
        {"the device has no profile", [](Scene& s) { s.device.loadsNothing = true; }, switched, false, false},
        {"the device holds another player", [](Scene& s) { s.device.profile.PlayerId = "p2"; }, switched, false, false},
        {"the draw's reply was lost",
         [](Scene& s) { s.client->operation = OperationAnswer::Rejected(0, "transport-error", "reset"); }, lost, false,
         true},
        {"the draw met a revision conflict",
         [](Scene& s) { s.client->operation = OperationAnswer::Rejected(409, "revision-conflict", "moved"); }, lost,
         true, true},
        {"the draw was refused as malformed",
         [](Scene& s) { s.client->operation = OperationAnswer::Rejected(400, "invalid-request", "bad"); }, lost, true,
         true},
        {"the draw's token had expired",
         [](Scene& s) { s.client->operation = OperationAnswer::Rejected(401, "not-authenticated", "who"); }, lost,
         false, true},
        {"the server had no overclock routes",
         [](Scene& s) { s.client->operation = OperationAnswer::Rejected(404, "http-error", "none"); }, lost, false,
         true},
        {"the draw charged another price",
         [](Scene& s) {
             // Both balances are lowered together, because the committed one is preferred and
             // would otherwise still say 700. From 1000 to 400 is a charge of 600 where 300 is
             // due.
             s.client->operation.Value->Diamonds = 400;
             s.client->operation.Value->CommittedDiamonds = 400;
         },
         review, true, true},
        {"the draw skipped a revision", [](Scene& s) { s.client->operation.Value->CommittedRevision = 8; }, review,
         true, true},
    };
    for (const Case& c : cases) {
        Scene s;
        c.change(s);
        // Taken after the change, since several cases edit the record or the profile. The text is
        // what an unacknowledged failure must leave in storage, character for character.
        const std::string original = s.record.ToJsonText();
        const int32_t diamonds = s.device.profile.Currencies.Diamonds;
        // Written as try and catch because the message and the permanent flag are read from the
        // error. A run that returns normally is reported by ADD_FAILURE, and an exception of
        // another type is not caught here and fails the test.
        try {
            Await(s.device.Run(s.client, s.record));
            ADD_FAILURE() << c.name << ": no failure";
        } catch (const OverclockJournalError& error) {
            EXPECT_EQ(error.what(), c.message) << c.name;
            EXPECT_EQ(error.Permanent(), c.permanent) << c.name;
        }
        // Holds for permanent failures too: the record stays even where a retry cannot settle it.
        EXPECT_EQ(s.device.clears, 0) << c.name;
        ASSERT_TRUE(s.device.stored) << c.name;
        if (c.acknowledged) {
            const auto stored = PendingOverclockOperation::Parse(*s.device.stored);
            ASSERT_TRUE(stored) << c.name;
            EXPECT_TRUE(stored->CheckpointAcknowledged) << c.name;
            // The record set out at revision 4 and takes the 5 from the checkpoint's answer, which
            // is what the draw then builds on. Its request id must not change with it, or a retry
            // would count as a new draw.
            EXPECT_EQ(stored->Revision, 5) << c.name;
            EXPECT_EQ(stored->RequestId, s.record.RequestId) << c.name;
        } else {
            EXPECT_EQ(*s.device.stored, original) << c.name;
        }
        EXPECT_EQ(s.device.profile.Currencies.Diamonds, diamonds) << c.name << ": the wallet is untouched";
    }
}

TEST(OverclockTransactionJournal, AnswersThatSettleTheRecordClearIt) {
    struct Case {
        const char* name;
        std::function<void(Scene&)> change;
        bool success;
        std::string code;
        std::string message;
        int operations;
        int32_t diamonds;
        int64_t revision;
    };
    // These runs return a result instead of throwing, and the record is cleared even when the
    // result is a failure. The last two columns are the device's balance and revision afterwards.
    // A 409 on the checkpoint settles the record because no draw was sent, as the count of 0
    // shows; a 409 on the draw itself keeps it in the test above.
    const Case cases[] = {
        {"a committed draw", [](Scene&) {}, true, "", "", 1, 700, 6},
        {"a checkpoint refused by a newer profile",
         [](Scene& s) { s.client->checkpoint = CheckpointAnswer::Rejected(409, "revision-conflict", "moved"); }, false,
         "revision-conflict", "帳號資料已更新，請重新登入後再試。", 0, 1000, 4},
        {"a checkpoint already saved and overtaken",
         [](Scene& s) {
             // The answer is not the expected 5, just as in the skipped revision case above, but
             // here the second flag is set. That makes it a settled conflict and not an error that
             // keeps the record.
             s.client->checkpoint = CheckpointAnswer::Succeeded(200, {true, true, 9, "", ""});
         },
         false, "revision-conflict", "帳號資料已更新，這次操作尚未扣款，請重新登入後再試。", 0, 1000, 4},
        {"a draw the rules refused",
         [](Scene& s) {
             // The call itself succeeds with status 200 and the refusal is in the body. The
             // checkpoint has already been applied by then, so the device ends at revision 5 with
             // its 1000 diamonds intact.
             OverclockOperationResult refused;
             refused.ErrorCode = "insufficient-diamonds";
             refused.Message = "鑽石不足。";
             s.client->operation = OperationAnswer::Succeeded(200, refused);
         },
         false, "insufficient-diamonds", "鑽石不足。", 1, 1000, 5},
        {"a draw whose answer the device already applied",
         [](Scene& s) {
             // The record's revision of 5 no longer matches the 4 inside its checkpoint profile.
             // That is accepted once the record is acknowledged, while an unacknowledged one is
             // refused for it. The device already stands at 6 with 700 diamonds, so the answer
             // must not be charged again: the balance stays 700 and does not drop to 400.
             s.record.CheckpointAcknowledged = true;
             s.record.Revision = 5;
             s.device.profile.AppliedServerProfileRevision = 6;
             s.device.profile.Currencies.Diamonds = 700;
             s.client->operation.Value->Duplicate = true;
         },
         true, "", "", 1, 700, 6},
    };
    for (const Case& c : cases) {
        Scene s;
        c.change(s);
        const auto result = Await(s.device.Run(s.client, s.record));
        EXPECT_EQ(result.Success, c.success) << c.name;
        EXPECT_EQ(result.ErrorCode, c.code) << c.name;
        EXPECT_EQ(result.Message, c.message) << c.name;
        EXPECT_EQ(s.client->operations, c.operations) << c.name;
        EXPECT_FALSE(s.device.stored) << c.name;
        EXPECT_EQ(s.device.clears, 1) << c.name;
        EXPECT_EQ(s.device.profile.Currencies.Diamonds, c.diamonds) << c.name;
        EXPECT_EQ(s.device.profile.AppliedServerProfileRevision, c.revision) << c.name;
        // The inventory comes from the answer's State. This also holds for the draw that was
        // already applied, where the wallet does not move but the module is still filled in.
        EXPECT_EQ(s.device.profile.Overclock.Owned("fork"), c.success ? 1 : 0) << c.name;
    }
}

TEST(OverclockTransactionJournal, ACancelledRunThrowsAndKeepsTheRecord) {
    Scene s;
    Pelloran::Platform::CancellationSource source;
    source.Cancel();
    const std::string original = s.record.ToJsonText();
    // Cancellation surfaces as its own exception type, not as a journal error, so a caller can
    // tell it from a failure.
    EXPECT_THROW(Await(s.device.Run(s.client, s.record, source.Token())), Pelloran::Platform::OperationCancelledError);
    // Compares the optional itself with the text, so a cleared record shows up as a mismatch
    // without being dereferenced.
    EXPECT_EQ(s.device.stored, original);
    EXPECT_EQ(s.client->operations, 0);
}
