/*
 * Carries one stored operation to its result in steps that can be taken up again from the record.
 * An unacknowledged record first sends its embedded profile as a checkpoint, which must raise the
 * revision by exactly one, and is stored again with that revision before the draw or equip goes
 * out. The answer is then reconciled with the current profile and saved, and the record is cleared
 * last. Thrown failures do not clear the record, while a revision conflict at the checkpoint
 * clears it and is returned as a result.
 */
#include "core/overclock/remote/overclock_transaction_journal.h"

#include "core/overclock/overclock_catalog.h"
#include "core/overclock/overclock_wallet_reconciler.h"
#include "core/profile/player_profile.h"
#include "core/profile/player_profile_json.h"
#include "platform/base/numbers.h"

namespace Pelloran::Core::Overclock {

namespace {

using Profile::PlayerProfile;

constexpr const char* kIncomplete = "同步紀錄不完整。";
constexpr const char* kCheckpointBroken = "同步紀錄不完整，請聯絡管理者。";
constexpr const char* kNotSynchronised = "資料尚未同步，請重新連線後重試。";
constexpr const char* kProfileMoved = "帳號資料已更新，請重新登入後再試。";
constexpr const char* kProfileMovedUncharged = "帳號資料已更新，這次操作尚未扣款，請重新登入後再試。";
constexpr const char* kVersionChanged = "帳號資料版本已變更，暫時保留同步紀錄。";
constexpr const char* kConnectionLost = "連線中斷，已保留這次操作，請重新連線查回結果。";
constexpr const char* kNeedsReview = "帳號資料需要重新核對，已保留這次操作，請稍後重新連線。";
constexpr const char* kAccountSwitched = "帳號資料已切換，請重新登入。";

[[noreturn]] void Fail(const char* message, bool permanent) { throw OverclockJournalError(message, permanent); }

// A refusal the server will give again for the same record; a time-out or throttle may pass.
bool RefusedForGood(int64_t status, const std::string& code) {
    // The client's own refusal arrives with status 0, which the range test below would take for a
    // passing failure.
    if (code == "invalid-checkpoint") return true;
    return status >= 400 && status < 500 && status != 408 && status != 429;
}

// A draw or equip the server turned away for what the record itself holds: its expected revision
// or its body never change on a retry. A lost reply, a sign-in or a missing route may.
bool SentInVain(int64_t status) { return status == 400 || status == 409; }

OverclockOperationResult RevisionConflict(const PendingOverclockOperation& record, const char* message) {
    OverclockOperationResult result;
    result.ErrorCode = "revision-conflict";
    result.Message = message;
    result.RequestId = record.RequestId;
    result.Revision = record.Revision;
    result.Diamonds = record.Diamonds;
    return result;
}

// The reconciler accepts no other change of balance than this, so the catalog's costs must match
// what the server charges.
int32_t ExpectedCost(const PendingOverclockOperation& record) {
    if (record.IsEquipment) return 0;
    return record.Count == 10 ? OverclockCatalog::TenCost : OverclockCatalog::SingleCost;
}

} // namespace

Platform::Task<OverclockOperationResult>
OverclockTransactionJournal::Execute(std::shared_ptr<OverclockClient> client, std::string accessToken,
                                     std::string playerId, PendingOverclockOperation record, Load load, Save save,
                                     Persist persist, Clear clear, Platform::CancellationToken cancellation) {
    // An equip without its loadout cannot be sent at all, however often it is retried.
    if (!client || record.RequestId.empty() || (record.IsEquipment && !record.Loadout)) Fail(kIncomplete, true);

    // Fetches the profile afresh after each await, because the account may have changed while the
    // coroutine was suspended and an older reference could point at the wrong profile.
    // Cancellation is tested first, so a cancelled run stops before the answer touches the
    // profile.
    const auto current = [&]() -> PlayerProfile& {
        cancellation.ThrowIfCancellationRequested();
        PlayerProfile* profile = load ? load() : nullptr;
        if (profile == nullptr || profile->PlayerId != playerId) Fail(kAccountSwitched, false);
        return *profile;
    };

    if (!record.CheckpointAcknowledged) {
        auto checkpoint = Profile::PlayerProfileJson::Parse(record.CheckpointProfileJson);
        // The record's revision and balance are the base from which the charge is later measured,
        // so they must agree with the profile being sent.
        if (!checkpoint || checkpoint->PlayerId != playerId ||
            checkpoint->AppliedServerProfileRevision != record.Revision ||
            checkpoint->Currencies.Diamonds != record.Diamonds) {
            Fail(kCheckpointBroken, true);
        }
        const auto answer =
            co_await client->Checkpoint(accessToken, playerId, &*checkpoint, record.RequestId, cancellation);
        PlayerProfile& profile = current();
        if (!answer.Success || !answer.Value || !answer.Value->Success) {
            const std::string& code =
                answer.Value && !answer.Value->ErrorCode.empty() ? answer.Value->ErrorCode : answer.ErrorCode;
            if (answer.StatusCode == 409 && code == "revision-conflict") {
                if (clear) clear();
                co_return RevisionConflict(record, kProfileMoved);
            }
            Fail(kNotSynchronised, RefusedForGood(answer.StatusCode, code));
        }
        const int64_t saved = answer.Value->Revision;
        // Keeps record.Revision + 1 from overflowing in the tests below.
        const bool revisionInRange = record.Revision >= 0 && record.Revision < Platform::Numbers::Int64Max;
        // With a record at revision 7, a duplicate answer of 8 confirms this checkpoint again and
        // the run goes on. A duplicate answer of 10 shows that the profile has moved further, so
        // the record is dropped before a draw or equip is sent.
        if (revisionInRange && answer.Value->Duplicate && saved > record.Revision + 1) {
            if (clear) clear();
            co_return RevisionConflict(record, kProfileMovedUncharged);
        }
        if (!revisionInRange || saved != record.Revision + 1 || profile.Currencies.Diamonds < 0)
            Fail(kVersionChanged, true);
        // After an interrupted run the profile may already hold this revision or a later one and
        // is left alone. Otherwise it must stand exactly at the record's revision: 7 may move to
        // 8, but 6 may not.
        if (profile.AppliedServerProfileRevision < saved) {
            if (profile.AppliedServerProfileRevision != record.Revision) Fail(kVersionChanged, true);
            profile.AppliedServerProfileRevision = saved;
            if (save) save(profile);
        }
        // Stored before the draw or equip goes out, so a later run skips the checkpoint and
        // expects the new revision. Without the updated revision, the reconciler would measure the
        // answer from one step too early.
        PendingOverclockOperation acknowledged = record;
        acknowledged.CheckpointAcknowledged = true;
        acknowledged.Revision = saved;
        if (persist) persist(acknowledged);
        record = std::move(acknowledged);
    }

    Online::RemoteCallResult<OverclockOperationResult> answer;
    if (record.IsEquipment) {
        answer = co_await client->Equip(accessToken, playerId, *record.Loadout, record.Revision, record.RequestId,
                                        cancellation);
    } else {
        answer = co_await client->Draw(accessToken, playerId, record.PoolId, record.Count, record.RequestId,
                                       record.Revision, cancellation);
    }

    PlayerProfile& profile = current();
    // The server may have carried out the operation even though no usable answer came back, so the
    // record stays and a retry repeats the same request id.
    if (!answer.Success || !answer.Value) Fail(kConnectionLost, SentInVain(answer.StatusCode));
    OverclockOperationResult result = std::move(*answer.Value);

    // An unsuccessful result leaves the profile alone, yet is still cleared and returned below as
    // the outcome.
    if (result.Success) {
        const auto wallet = OverclockWalletReconciler::ReconcileMutation(
            record.Revision, record.Diamonds, profile.AppliedServerProfileRevision, profile.Currencies.Diamonds,
            &result, ExpectedCost(record));
        switch (wallet.Status) {
        case OverclockReconciliationStatus::RequiresProfileRefresh:
        case OverclockReconciliationStatus::InvalidReceipt:
        // Fail throws, so these cases do not run on into Applied.
        case OverclockReconciliationStatus::WalletConflict: Fail(kNeedsReview, true);
        case OverclockReconciliationStatus::Applied:
            profile.AppliedServerProfileRevision = wallet.Revision;
            profile.Currencies.Diamonds = wallet.Diamonds;
            break;
        // The profile already includes this step; taking the cost again would charge twice.
        case OverclockReconciliationStatus::AlreadyAcknowledged: break;
        }
        // A replayed answer older than what the device already holds must not roll the record back.
        if (result.Revision >= profile.AppliedServerProfileRevision && result.State) profile.Overclock = *result.State;
        // Saving comes before clearing. If the run stops between the two, the replayed answer is
        // found already acknowledged, whereas clearing first could lose the result.
        if (save) save(profile);
    }

    if (clear) clear();
    co_return result;
}

} // namespace Pelloran::Core::Overclock
