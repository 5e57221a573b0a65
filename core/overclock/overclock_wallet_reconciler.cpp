/*
 * Decides whether a server answer may move the local balance and revision, without writing either
 * itself. A draw or equip answer passes the receipt checks, then the revision order, then the
 * price, and only then gets a new balance. A repeated answer has to be recognised before the
 * one-step test, which would otherwise ask for a profile refresh. Checkpoint answers are judged on
 * revisions alone and leave the balance as it is.
 */
#include "core/overclock/overclock_wallet_reconciler.h"

#include "platform/base/numbers.h"

namespace Pelloran::Core::Overclock {

using Status = OverclockReconciliationStatus;
using Platform::Numbers::Int32Max;
using Platform::Numbers::Int64Max;

OverclockWalletReconciliation OverclockWalletReconciler::ReconcileMutation(int64_t checkpointRevision,
                                                                           int32_t checkpointDiamonds,
                                                                           int64_t localRevision, int32_t localDiamonds,
                                                                           const OverclockOperationResult* response,
                                                                           int32_t expectedCost) {
    const auto unchanged = [&](Status status) { return Unchanged(status, localDiamonds, localRevision); };
    // Int64Max is refused because checkpointRevision + 1 below would overflow.
    if (response == nullptr || !response->Success || checkpointRevision < 0 || checkpointRevision == Int64Max ||
        checkpointDiamonds < 0 || localDiamonds < 0 || expectedCost < 0) {
        return unchanged(Status::InvalidReceipt);
    }
    // A positive CommittedRevision selects the committed pair. Revision and balance must come from
    // the same pair, or the price test would compare two different moments.
    const bool committed = response->CommittedRevision > 0;
    const int64_t serverRevision = committed ? response->CommittedRevision : response->Revision;
    const int32_t serverDiamonds = committed ? response->CommittedDiamonds : response->Diamonds;
    if (serverRevision <= checkpointRevision) return unchanged(Status::InvalidReceipt);
    if (serverRevision <= localRevision) return unchanged(Status::AlreadyAcknowledged);
    if (localRevision != checkpointRevision || serverRevision != checkpointRevision + 1) {
        return unchanged(Status::RequiresProfileRefresh);
    }
    // Balances are 32-bit; their differences and sums are taken in 64 bits so nothing wraps.
    const int64_t change = static_cast<int64_t>(serverDiamonds) - checkpointDiamonds;
    // With 3000 diamonds at the checkpoint and a cost of 300, the server must report 2700. The
    // change of -300 is then applied to the local balance, so 3050 held locally becomes 2750.
    if (change != -static_cast<int64_t>(expectedCost)) return unchanged(Status::InvalidReceipt);
    const int64_t balance = static_cast<int64_t>(localDiamonds) + change;
    // A local balance of 200 against a cost of 300 would give -100 and is refused here.
    if (balance < 0 || balance > Int32Max) return unchanged(Status::WalletConflict);
    return Unchanged(Status::Applied, static_cast<int32_t>(balance), serverRevision);
}

OverclockWalletReconciliation OverclockWalletReconciler::AcknowledgeCheckpoint(int64_t expectedRevision,
                                                                               int64_t localRevision,
                                                                               int32_t localDiamonds,
                                                                               int64_t responseRevision) {
    if (expectedRevision < 0 || expectedRevision == Int64Max || localDiamonds < 0 ||
        responseRevision != expectedRevision + 1) {
        return Unchanged(Status::RequiresProfileRefresh, localDiamonds, localRevision);
    }
    // For expectedRevision 7 and responseRevision 8, local 7 moves to 8, local 6 needs a refresh,
    // and local 8 or above already includes the step.
    if (localRevision < responseRevision) {
        if (localRevision == expectedRevision) return Unchanged(Status::Applied, localDiamonds, responseRevision);
        return Unchanged(Status::RequiresProfileRefresh, localDiamonds, localRevision);
    }
    return Unchanged(Status::AlreadyAcknowledged, localDiamonds, localRevision);
}

} // namespace Pelloran::Core::Overclock
