/*
 * Tests the record of goal transitions: a ledger, an outbox of envelopes and a list of tombstones,
 * which grow together under one sequence and cursor. StageAppend builds and checks a new snapshot
 * without touching the live state, and CommitPrepared then puts it in place unchecked, whereas
 * Commit and RestoreValidated check first. For ValidateStructure, the tests break one rule at a
 * time to pin its messages. The small fixture pairs the state with an adapter, so that its
 * envelopes carry matching ids and hashes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/match/pvp_goal_event_adapter.h"
#include "core/match/pvp_goal_transition_state.h"
#include "platform/base/errors.h"

namespace Pelloran::Core::Match {
namespace {

std::string Message(const std::function<void()>& run) {
    try {
        run();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no error)";
}

struct Ledger {
    PvpGoalEventAdapter adapter;
    PvpGoalTransitionState state;

    // The caller picks what the ledger compares; the rest is fixed and valid. A wrong sequence or
    // epoch still gives a well-formed envelope, so a refusal comes from the ledger and not from
    // the adapter.
    Records::PvpGoalEventEnvelope Envelope(int64_t sequence, const std::string& enemy, int64_t epoch = 1,
                                           int64_t tick = 50) {
        return adapter.Create({.MatchId = "match-1",
                               .AuthorityEpoch = epoch,
                               .ServerTick = tick,
                               .Sequence = sequence,
                               .PlayerId = "player-a",
                               .EnemyRuntimeId = enemy,
                               .EnemyDefinitionId = "walker",
                               .PreviousProgressFixed = 9000,
                               .CrossingXFixed = 9400,
                               .CrossingYFixed = 1200,
                               .CoreDamageFixed = 1});
    }
    // Takes the next sequence and the current epoch from the state, then stages and commits for
    // slot 0. Repeated calls write the same 39 lives, which is accepted, as life counts are not
    // compared between entries.
    void Append(const std::string& enemy, int32_t lives = 39) {
        const auto envelope = Envelope(state.LastCommittedSequence() + 1, enemy, state.AuthorityEpoch());
        state.CommitPrepared(state.StageAppend(&envelope, 0, enemy, lives, 0));
    }
};

TEST(PvpGoalTransitionState, StartsEmptyAtItsEpoch) {
    const PvpGoalTransitionState state;
    EXPECT_EQ(state.AuthorityEpoch(), 1);
    EXPECT_EQ(state.LastCommittedSequence(), 0);
    EXPECT_EQ(state.EventCursor(), 0);
    EXPECT_TRUE(state.Ledger().empty());
    const Records::PvpGoalTransitionSnapshot empty = state.CreateSnapshot();
    // Empty lists with sequence and cursor both 0 form a valid record, so a new state passes the
    // check before its first goal.
    EXPECT_NO_THROW(PvpGoalTransitionState::ValidateStructure(&empty));
    try {
        PvpGoalTransitionState bad(0);
        ADD_FAILURE();
    } catch (const Platform::ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.ParamName(), "authorityEpoch");
    }
}

TEST(PvpGoalTransitionState, TheFirstTransitionTakesSequenceOne) {
    Ledger l;
    const auto envelope = l.Envelope(1, "7");
    // Sequence 1 follows the empty state's last sequence of 0. Lives and shields after the hit are
    // passed as arguments, since the envelope does not carry them.
    const Records::PvpGoalTransitionSnapshot staged = l.state.StageAppend(&envelope, 0, "7", 39, 2);
    EXPECT_EQ(l.state.LastCommittedSequence(), 0) << "staging leaves the live record alone";
    l.state.CommitPrepared(staged);
    EXPECT_EQ(l.state.LastCommittedSequence(), 1);
    EXPECT_EQ(l.state.EventCursor(), 1);
    // One commit adds one element to each list, and a shared index links the three. The sizes are
    // asserted first because the lines below index into the lists.
    ASSERT_EQ(l.state.Ledger().size(), 1u);
    ASSERT_EQ(l.state.Outbox().size(), 1u);
    ASSERT_EQ(l.state.Tombstones().size(), 1u);
    const Records::PvpGoalLedgerEntry& entry = *l.state.Ledger()[0];
    EXPECT_EQ(entry.GoalEventId, envelope.EventId);
    EXPECT_EQ(entry.CommittedSequence, 1);
    EXPECT_EQ(entry.ServerTick, 50);
    EXPECT_EQ(entry.EnvelopeCanonicalHash, envelope.CanonicalHash);
    const Records::PvpReachedGoalTombstone& tombstone = *l.state.Tombstones()[0];
    EXPECT_EQ(tombstone.SourceDefinitionId, "walker");
    EXPECT_EQ(tombstone.PreviousProgressFixed, 9000);
    EXPECT_EQ(tombstone.LivesAfter, 39);
    EXPECT_EQ(tombstone.ShieldChargesAfter, 2);
    EXPECT_EQ(tombstone.TerminalState, Records::PvpEnemyTerminalState::ReachedGoal);
    // A snapshot handed out is not changed by later commits.
    const Records::PvpGoalTransitionSnapshot before = l.state.CreateSnapshot();
    l.Append("8");
    EXPECT_EQ(before.GoalTransitionLedger.size(), 1u);
    EXPECT_EQ(l.state.Ledger().size(), 2u);
}

TEST(PvpGoalTransitionState, StagingRefusesWhatDoesNotContinueTheLedger) {
    Ledger l;
    // One entry is in place, so the last sequence L is 1 and an envelope with sequence 2 is the
    // one that fits.
    l.Append("7");
    struct Case {
        const char* name;
        Records::PvpGoalEventEnvelope envelope;
        std::string enemy;
        std::string message;
    };
    // Sequence 3 would leave a gap and 1 would repeat, so both are refused. Enemy 7 is refused
    // even with the right sequence: an enemy can reach the goal once per ledger. The last two rows
    // pass an enemy argument that differs from the envelope's 8.
    const std::vector<Case> cases = {
        {"sequence L + 2", l.Envelope(3, "8"), "8", "Goal envelope sequence or epoch mismatch."},
        {"sequence L", l.Envelope(1, "8"), "8", "Goal envelope sequence or epoch mismatch."},
        {"another epoch", l.Envelope(2, "8", 2), "8", "Goal envelope sequence or epoch mismatch."},
        {"enemy already ledgered", l.Envelope(2, "7"), "7", "Goal transition already exists."},
        {"enemy differs from the envelope", l.Envelope(2, "8"), "9", "Goal envelope enemy identity mismatch."},
        {"blank enemy", l.Envelope(2, "8"), " ", "Goal envelope enemy identity mismatch."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Message([&] { l.state.StageAppend(&c.envelope, 0, c.enemy, 38, 0); }), c.message) << c.name;
        EXPECT_EQ(l.state.LastCommittedSequence(), 1) << c.name;
        EXPECT_EQ(l.state.Ledger().size(), 1u) << c.name;
    }
    // This envelope fits, so the errors below come from the other arguments. With lives of -1 the
    // new entry is the second one, hence index 1 in the message.
    const auto next = l.Envelope(2, "8");
    EXPECT_THROW(l.state.StageAppend(nullptr, 0, "8", 1, 0), Platform::ArgumentNullError);
    EXPECT_THROW(l.state.StageAppend(&next, 2, "8", 1, 0), Platform::ArgumentOutOfRangeError);
    // A negative life count cannot be staged: the new record fails its own invariant.
    EXPECT_EQ(Message([&] { l.state.StageAppend(&next, 0, "8", -1, 0); }),
              "Goal transition invariant failed at index 1.");
}

TEST(PvpGoalTransitionState, StagingAtTheLargestSequenceOverflows) {
    Records::PvpGoalTransitionSnapshot full;
    full.LastCommittedSequence = std::numeric_limits<int64_t>::max();
    // Cursor and sequence agree, but the lists are empty, so the counts do not match.
    // CommitPrepared does not check this, which makes the largest sequence reachable without
    // filling a ledger.
    full.EventCursor = full.LastCommittedSequence;
    PvpGoalTransitionState state;
    state.CommitPrepared(full);
    // Apart from its enemy id the envelope keeps its defaults, yet overflow is what gets reported:
    // the next sequence is worked out before the envelope's own is compared.
    Records::PvpGoalEventEnvelope envelope;
    envelope.SourceRuntimeId = "1";
    EXPECT_THROW(state.StageAppend(&envelope, 0, "1", 1, 0), Platform::OverflowError);
}

TEST(PvpGoalTransitionState, ValidateStructureNamesTheFirstBrokenInvariant) {
    Ledger l;
    l.Append("7");
    l.Append("8");
    const Records::PvpGoalTransitionSnapshot good = l.state.CreateSnapshot();
    const std::string at0 = "Goal transition invariant failed at index 0.";
    const std::string at1 = "Goal transition invariant failed at index 1.";
    const std::string counts = "Goal ledger/outbox/cursor counts are inconsistent.";
    struct Case {
        const char* name;
        std::function<void(Records::PvpGoalTransitionSnapshot&)> edit;
        std::string message;
    };
    // Wrong counts and empty elements have their own texts, while linked elements that disagree
    // give their index. The envelopes were made at tick 50, for instance, so moving entry 1 to 51
    // fails at index 1.
    const std::vector<Case> cases = {
        {"epoch 0", [](auto& s) { s.AuthorityEpoch = 0; }, "AuthorityEpoch must be positive."},
        {"cursor behind", [](auto& s) { s.EventCursor = 1; }, counts},
        {"sequence ahead", [](auto& s) { s.LastCommittedSequence = 3; }, counts},
        {"outbox short", [](auto& s) { s.CanonicalGoalOutbox.pop_back(); }, counts},
        {"tombstone short", [](auto& s) { s.ReachedGoalTombstones.pop_back(); }, counts},
        {"null entry", [](auto& s) { s.GoalTransitionLedger[1].reset(); }, "Null goal ledger entry."},
        {"null envelope", [](auto& s) { s.CanonicalGoalOutbox[0].reset(); }, "Null goal outbox entry."},
        {"null tombstone", [](auto& s) { s.ReachedGoalTombstones[0].reset(); }, "Null goal tombstone."},
        {"committed sequence", [](auto& s) { s.GoalTransitionLedger[0]->CommittedSequence = 2; }, at0},
        {"second epoch below the first",
         [](auto& s) {
             // Raises the record and the parts of entry 0 that hold an epoch to 2, so that index 0
             // still agrees with itself.
             s.AuthorityEpoch = 2;
             for (auto* e : {&*s.GoalTransitionLedger[0], &*s.GoalTransitionLedger[1]}) e->Epoch = 2;
             s.CanonicalGoalOutbox[0]->AuthorityEpoch = 2;
             s.GoalTransitionLedger[0]->Envelope->AuthorityEpoch = 2;
             // Entry 1 goes back to epoch 1, which its envelope still has. It is consistent on its
             // own, and what fails is the fall from 2 to 1 between neighbours.
             s.GoalTransitionLedger[1]->Epoch = 1;
         },
         at1},
        {"epoch above the record", [](auto& s) { s.GoalTransitionLedger[0]->Epoch = 2; }, at0},
        {"tick", [](auto& s) { s.GoalTransitionLedger[1]->ServerTick = 51; }, at1},
        {"event id", [](auto& s) { s.GoalTransitionLedger[0]->GoalEventId = "x"; }, at0},
        {"enemy", [](auto& s) { s.GoalTransitionLedger[0]->EnemyRuntimeId = "9"; }, at0},
        {"tombstone slot", [](auto& s) { s.ReachedGoalTombstones[1]->PlayerSlotIndex = 1; }, at1},
        {"tombstone definition", [](auto& s) { s.ReachedGoalTombstones[0]->SourceDefinitionId = "titan"; }, at0},
        {"no payload", [](auto& s) { s.CanonicalGoalOutbox[0]->EnemyReachedGoalPayload.reset(); }, at0},
        {"tombstone damage", [](auto& s) { s.ReachedGoalTombstones[0]->CoreDamageFixed = 30; }, at0},
        {"tombstone previous", [](auto& s) { s.ReachedGoalTombstones[0]->PreviousProgressFixed = 1; }, at0},
        {"not reached", [](auto& s) { s.ReachedGoalTombstones[0]->ReachedGoal = false; }, at0},
        {"active", [](auto& s) { s.ReachedGoalTombstones[0]->TerminalState = Records::PvpEnemyTerminalState::Active; },
         at0},
        {"shields negative", [](auto& s) { s.ReachedGoalTombstones[0]->ShieldChargesAfter = -1; }, at0},
        {"entry hash", [](auto& s) { s.GoalTransitionLedger[0]->EnvelopeCanonicalHash = "x"; }, at0},
        {"entry copy missing", [](auto& s) { s.GoalTransitionLedger[0]->Envelope.reset(); }, at0},
        {"entry copy bytes", [](auto& s) { s.GoalTransitionLedger[1]->Envelope->CanonicalBytes.push_back(32); }, at1},
        {"duplicate enemy",
         [](auto& s) {
             // Changing the enemy id in all four of these places keeps index 1 consistent, so the
             // check for repeats is reached. The event ids still differ: a repeated enemy alone is
             // enough to fail.
             for (auto* e : {&*s.CanonicalGoalOutbox[1], &*s.GoalTransitionLedger[1]->Envelope})
                 e->SourceRuntimeId = "7";
             s.GoalTransitionLedger[1]->EnemyRuntimeId = "7";
             s.ReachedGoalTombstones[1]->EnemyRuntimeId = "7";
         },
         "Duplicate goal event or enemy identity."},
    };
    EXPECT_NO_THROW(PvpGoalTransitionState::ValidateStructure(&good));
    for (const Case& c : cases) {
        // Each row starts again from the good snapshot, so its message can be tied to its own
        // edit.
        Records::PvpGoalTransitionSnapshot s = good;
        c.edit(s);
        EXPECT_EQ(Message([&] { PvpGoalTransitionState::ValidateStructure(&s); }), c.message) << c.name;
    }
    EXPECT_THROW(PvpGoalTransitionState::ValidateStructure(nullptr), Platform::ArgumentNullError);
}

TEST(PvpGoalTransitionState, CommitChecksWhileCommitPreparedTrustsItsStage) {
    Ledger l;
    l.Append("7");
    Records::PvpGoalTransitionSnapshot broken = l.state.CreateSnapshot();
    // One entry is stored, so a cursor of 0 no longer matches. Commit and RestoreValidated must
    // both check before they replace the state, which the live cursor, still at 1 after each
    // refusal, confirms.
    broken.EventCursor = 0;
    EXPECT_EQ(Message([&] { l.state.Commit(broken); }), "Goal ledger/outbox/cursor counts are inconsistent.");
    EXPECT_EQ(l.state.EventCursor(), 1);
    EXPECT_EQ(Message([&] { l.state.RestoreValidated(broken); }), "Goal ledger/outbox/cursor counts are inconsistent.");
    EXPECT_EQ(l.state.EventCursor(), 1);
}

TEST(PvpGoalTransitionState, TheEpochOnlyGrowsAndKeepsItsEntries) {
    Ledger l;
    l.Append("7");
    // The current epoch is 1, so 1 is no increase and is refused. The jump to 3 is accepted:
    // epochs have to grow but need not be consecutive.
    EXPECT_EQ(Message([&] { l.state.AdvanceAuthorityEpoch(1); }), "AuthorityEpoch must increase monotonically.");
    l.state.AdvanceAuthorityEpoch(3);
    EXPECT_EQ(l.state.AuthorityEpoch(), 3);
    ASSERT_EQ(l.state.Ledger().size(), 1u);
    // Committed entries keep the epoch they were made in, so one ledger can hold several epochs as
    // long as they do not fall.
    EXPECT_EQ(l.state.Ledger()[0]->Epoch, 1);
    // The next transition carries the new epoch.
    l.Append("8");
    EXPECT_EQ(l.state.Ledger()[1]->Epoch, 3);
}

TEST(PvpGoalTransitionState, EnvelopeBytesEqualComparesIdHashAndBytes) {
    Ledger l;
    const auto a = l.Envelope(1, "7");
    auto b = a;
    EXPECT_TRUE(PvpGoalTransitionState::EnvelopeBytesEqual(a, b));
    // Flipping the lowest bit is sure to change the last byte, while id and hash stay equal, so
    // the bytes decide the result.
    b.CanonicalBytes.back() ^= 1;
    EXPECT_FALSE(PvpGoalTransitionState::EnvelopeBytesEqual(a, b));
    b = a;
    // The replacement depends on the present character, because writing a fixed 'a' would change
    // nothing when it is already 'a'.
    b.CanonicalHash[0] = b.CanonicalHash[0] == 'a' ? 'b' : 'a';
    EXPECT_FALSE(PvpGoalTransitionState::EnvelopeBytesEqual(a, b));
    b = a;
    // Setting the field leaves the stored bytes as they were, so equal here means the same id,
    // hash and bytes, not the same fields.
    b.ServerTick = 999; // not compared
    EXPECT_TRUE(PvpGoalTransitionState::EnvelopeBytesEqual(a, b));
}

} // namespace
} // namespace Pelloran::Core::Match
