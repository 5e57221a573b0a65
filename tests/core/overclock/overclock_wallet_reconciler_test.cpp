/*
 * Runs the reconciler's two static functions over fixed numbers, with no server or stored profile
 * behind them. ReconcileMutation weighs a checkpoint's revision and balance, the device's own
 * pair, a server answer and a cost, and returns a status with the pair the device is to hold.
 * AcknowledgeCheckpoint does the same for the step a saved checkpoint makes. In these cases the
 * returned pair moves forward only under Applied; under the other statuses the local pair comes
 * back as it went in.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/overclock/overclock_wallet_reconciler.h"

using namespace Pelloran::Core::Overclock;
using Status = OverclockReconciliationStatus;

namespace {

// The committed pair comes first because it is what the reconciler prefers. With a
// CommittedRevision of 0 it falls back to the plain pair, so Answer(0, 5, 11, 700) is read as
// revision 11 with 700 diamonds and the committed 5 is ignored.
OverclockOperationResult Answer(int64_t committedRevision, int32_t committedDiamonds, int64_t revision = 0,
                                int32_t diamonds = 0) {
    OverclockOperationResult r;
    r.Success = true;
    r.CommittedRevision = committedRevision;
    r.CommittedDiamonds = committedDiamonds;
    r.Revision = revision;
    r.Diamonds = diamonds;
    return r;
}

} // namespace

TEST(OverclockWalletReconciler, ReconcileMutationCases) {
    struct Case {
        const char* name;
        int64_t checkpointRevision;
        int32_t checkpointDiamonds;
        int64_t localRevision;
        int32_t localDiamonds;
        OverclockOperationResult answer;
        int32_t cost;
        Status status;
        int32_t diamonds;
        int64_t revision;
    };
    // One past this value does not exist in int64_t, so the expected next revision cannot be
    // worked out by adding one; the row that uses it expects InvalidReceipt.
    const int64_t max64 = std::numeric_limits<int64_t>::max();
    // A valid answer is exactly one revision past the checkpoint and its balance is the
    // checkpoint's less the cost: 10 to 11 and 1000 - 300 = 700. A balance of 710 is an
    // InvalidReceipt, while revision 12 calls for a refresh. The local revision then decides: 10
    // applies the answer, 11 already has it, 9 is too old to take it.
    const Case cases[] = {
        {"applied", 10, 1000, 10, 1000, Answer(11, 700), 300, Status::Applied, 700, 11},
        {"already", 10, 1000, 11, 1000, Answer(11, 700), 300, Status::AlreadyAcknowledged, 1000, 11},
        {"refresh", 10, 1000, 9, 1000, Answer(11, 700), 300, Status::RequiresProfileRefresh, 1000, 9},
        {"skipped revision", 10, 1000, 10, 1000, Answer(12, 700), 300, Status::RequiresProfileRefresh, 1000, 10},
        {"wrong change", 10, 1000, 10, 1000, Answer(11, 710), 300, Status::InvalidReceipt, 1000, 10},
        {"wallet conflict", 10, 1000, 10, 200, Answer(11, 700), 300, Status::WalletConflict, 200, 10},
        {"uncommitted answer", 10, 1000, 10, 1000, Answer(0, 5, 11, 700), 300, Status::Applied, 700, 11},
        {"stale server", 10, 1000, 10, 1000, Answer(10, 700), 300, Status::InvalidReceipt, 1000, 10},
        {"negative cost", 10, 1000, 10, 1000, Answer(11, 1300), -300, Status::InvalidReceipt, 1000, 10},
        {"max checkpoint", max64, 1000, 10, 1000, Answer(11, 700), 300, Status::InvalidReceipt, 1000, 10},
        {"negative local", 10, 1000, 10, -1, Answer(11, 700), 300, Status::InvalidReceipt, -1, 10},
        {"equipment", 4, 50, 4, 50, Answer(5, 50), 0, Status::Applied, 50, 5},
        // A huge balance swing is compared in 64 bits instead of wrapping.
        {"no wrap", 1, 2147483647, 1, 0, Answer(2, -2147483647 - 1), 0, Status::InvalidReceipt, 0, 1},
    };
    for (const Case& c : cases) {
        const auto r = OverclockWalletReconciler::ReconcileMutation(
            c.checkpointRevision, c.checkpointDiamonds, c.localRevision, c.localDiamonds, &c.answer, c.cost);
        EXPECT_EQ(r.Status, c.status) << c.name;
        EXPECT_EQ(r.Diamonds, c.diamonds) << c.name;
        EXPECT_EQ(r.Revision, c.revision) << c.name;
    }
    // The numbers equal those of the first row, so the Success flag alone turns this answer into
    // an InvalidReceipt. A null answer gets the same status instead of being read.
    OverclockOperationResult failed = Answer(11, 700);
    failed.Success = false;
    EXPECT_EQ(OverclockWalletReconciler::ReconcileMutation(10, 1000, 10, 1000, &failed, 300).Status,
              Status::InvalidReceipt);
    EXPECT_EQ(OverclockWalletReconciler::ReconcileMutation(10, 1000, 10, 1000, nullptr, 300).Status,
              Status::InvalidReceipt);
}

TEST(OverclockWalletReconciler, AcknowledgeCheckpointCases) {
    using R = OverclockWalletReconciler;
    // The arguments are the checkpoint's revision, the local revision, the local balance and the
    // revision the server answered. A checkpoint costs nothing, so the 500 comes back unchanged
    // while the revision moves from 10 to 11.
    auto a = R::AcknowledgeCheckpoint(10, 10, 500, 11);
    EXPECT_EQ(a.Status, Status::Applied);
    EXPECT_EQ(a.Revision, 11);
    EXPECT_EQ(a.Diamonds, 500);
    EXPECT_TRUE(a.Acknowledged());
    EXPECT_EQ(R::AcknowledgeCheckpoint(10, 11, 500, 11).Status, Status::AlreadyAcknowledged);
    auto behind = R::AcknowledgeCheckpoint(10, 9, 500, 11);
    EXPECT_EQ(behind.Status, Status::RequiresProfileRefresh);
    EXPECT_EQ(behind.Revision, 9);
    EXPECT_FALSE(behind.Acknowledged());
    EXPECT_EQ(R::AcknowledgeCheckpoint(10, 10, 500, 12).Status, Status::RequiresProfileRefresh);
    // Numbers out of range ask for a refresh here, where ReconcileMutation reports an
    // InvalidReceipt. Revision 0 is exactly one past -1, so the step by itself would not show that
    // this checkpoint is unusable.
    EXPECT_EQ(R::AcknowledgeCheckpoint(-1, 10, 500, 0).Status, Status::RequiresProfileRefresh);
    EXPECT_EQ(R::AcknowledgeCheckpoint(std::numeric_limits<int64_t>::max(), 10, 500, 0).Status,
              Status::RequiresProfileRefresh);
    EXPECT_EQ(R::AcknowledgeCheckpoint(10, 10, -5, 11).Status, Status::RequiresProfileRefresh);
}
