/*
 * Pairs a verdict on a server answer with the balance and revision that go with it. The checks are
 * static and return a new value, so nothing changes until the caller copies the numbers, as the
 * journal does for Applied. A refused or repeated answer hands the local numbers back.
 */
#pragma once

#include <cstdint>

#include "core/overclock/overclock_operation_result.h"

namespace Pelloran::Core::Overclock {

enum class OverclockReconciliationStatus : int32_t {
    Applied = 0,
    AlreadyAcknowledged = 1,
    RequiresProfileRefresh = 2,
    InvalidReceipt = 3,
    WalletConflict = 4,
};

struct OverclockWalletReconciliation {
    // Starts as a refusal, so a result that was never filled in does not count as acknowledged.
    OverclockReconciliationStatus Status = OverclockReconciliationStatus::InvalidReceipt;
    int32_t Diamonds = 0;
    int64_t Revision = 0;

    // Both outcomes mean the server's step is accounted for, but only Applied brings new numbers
    // to store.
    bool Acknowledged() const {
        return Status == OverclockReconciliationStatus::Applied ||
               Status == OverclockReconciliationStatus::AlreadyAcknowledged;
    }
};

// How a server answer to a draw or an equipment change may move the local balance and revision.
struct OverclockWalletReconciler {
    // `expectedCost`: 2900 for ten draws, 300 for one, 0 for equipment.
    static OverclockWalletReconciliation ReconcileMutation(int64_t checkpointRevision, int32_t checkpointDiamonds,
                                                           int64_t localRevision, int32_t localDiamonds,
                                                           const OverclockOperationResult* response,
                                                           int32_t expectedCost);

    static OverclockWalletReconciliation AcknowledgeCheckpoint(int64_t expectedRevision, int64_t localRevision,
                                                               int32_t localDiamonds, int64_t responseRevision);

    // Only packs its arguments; the Applied cases use it too, passing the new numbers.
    static OverclockWalletReconciliation Unchanged(OverclockReconciliationStatus status, int32_t diamonds,
                                                   int64_t revision) {
        return {status, diamonds, revision};
    }
};

} // namespace Pelloran::Core::Overclock
