/*
 * Tests the step that turns an enemy reaching the goal into one indivisible change to a match,
 * covering lane lives, enemy state and the goal ledger. The Match fixture spawns an enemy, ticks
 * the lane to get a candidate and hands it to the committer with the match-wide ledger. Failures
 * are provoked by an injector at named points, a fake lane that throws, mismatched arguments and a
 * damaged ledger, after which the tests look for a restored enemy and unchanged records. The last
 * test goes through the binding that a lane calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/match/pvp_goal_transition_committer.h"
#include "platform/base/errors.h"
#include "pvp_frame_fixture.h"
#include "tests/core/combat/combat_runtime_test_access.h"
#include "tests/core/combat/combat_test_support.h"

namespace Pelloran::Core::Match {
namespace {

using Battle::EnemyKind;
using Battle::EnemyRuntime;
using Combat::CombatRuntime;
using Combat::PvpGoalCandidate;
namespace CT = Combat::CombatTest;

// A match of the formal arena with a real versus lane per slot, standing monsters on it.
struct Match {
    // Members initialise in declaration order, so arena must stay above descriptor, which is made
    // from it.
    PvpFrameTest::Arena arena;
    Records::BattleMatchDescriptor descriptor = arena.Descriptor();
    PvpGoalTransitionState ledger;
    PvpGoalTransitionCommitter committer;
    std::unique_ptr<CombatRuntime> lanes[2];

    Match() {
        for (int32_t slot = 0; slot < 2; ++slot) {
            lanes[slot] = std::make_unique<CombatRuntime>(
                CT::Session(CT::NormalOnlyRules()), CT::Pool({CT::Enemy("idle", EnemyKind::Normal, 100.0f, 0.0f)}),
                Battle::BattleModeId::Endless, 5, arena.map->Lanes()[static_cast<size_t>(slot)].Path(), slot);
        }
    }

    // A monster at `progress` whose next step reaches the goal.
    PvpGoalCandidate Walker(int32_t slot, int64_t progress = 9990, EnemyKind kind = EnemyKind::Normal) {
        // Spawns an enemy, sets it on the path at the asked progress and lets a single tick
        // produce the candidate, so candidates come from the lane's own movement code. The enemy
        // just spawned is the one at the back of the list.
        CombatRuntime& lane = *lanes[slot];
        lane.SpawnEnemy(1.0f, true, nullptr, 0, CT::Enemy(kind == EnemyKind::Boss ? "titan" : "walker", kind));
        EnemyRuntime& enemy = *lane.Enemies().back();
        Combat::CombatRuntimeTestAccess::ApplyPvpPathSample(enemy,
                                                            arena.map->Lanes()[0].Path()->ResolveFixed(progress));
        // The raised speed lets one tick of 1/60 carry the enemy to the goal. Enemies committed
        // earlier in a test must yield no further candidate, hence the expected count of one.
        enemy.BaseMoveSpeed = 1000.0f;
        const auto candidates = lane.TickPvp(1.0f / 60.0f);
        EXPECT_EQ(candidates.size(), 1u);
        return candidates.at(0);
    }

    PvpGoalCommitResult Commit(int32_t slot, const PvpGoalCandidate& candidate,
                               IPvpGoalCommitFaultInjector* faults = nullptr, int64_t tick = 60) {
        // The lane is passed by its address in the map, because the committer refuses an equal
        // copy. The player id is taken from the same slot: alice for 0, bob for 1.
        return committer.Commit(descriptor, *arena.map, descriptor.Players[static_cast<size_t>(slot)].PlayerId, slot,
                                tick, &arena.map->Lanes()[static_cast<size_t>(slot)], lanes[slot].get(), candidate,
                                &ledger, faults);
    }
};

// Returns the error text, or a marker when nothing was thrown, so that a missing error shows up as
// a text difference. The exception type is not compared.
std::string Message(const std::function<void()>& run) {
    try {
        run();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no error)";
}

struct FailAt final : IPvpGoalCommitFaultInjector {
    PvpGoalCommitFaultPoint point;
    explicit FailAt(PvpGoalCommitFaultPoint p) : point(p) {}
    // The committer calls this at its fault points. The number in the text is the enum value of
    // the point, which tells the test which call threw.
    void ThrowIfRequested(PvpGoalCommitFaultPoint at) override {
        if (at == point) throw Platform::InvalidOperationError("injected " + std::to_string(static_cast<int>(at)));
    }
};

TEST(PvpGoalTransitionCommitter, CommitsTheTransitionAsOne) {
    Match m;
    const PvpGoalCandidate candidate = m.Walker(1, 9990, EnemyKind::Boss);
    const PvpGoalCommitResult result = m.Commit(1, candidate, nullptr, 77);
    EXPECT_FALSE(result.MatchBecameTerminal);
    // A boss costs 30 of the 40 starting lives, so 10 are left and the match goes on.
    EXPECT_EQ(m.lanes[1]->Lives(), 10);
    EXPECT_TRUE(candidate.Enemy->ReachedGoal);
    EXPECT_EQ(candidate.Enemy->TerminalState, Records::PvpEnemyTerminalState::ReachedGoal);
    EXPECT_FALSE(candidate.Enemy->IsTargetable);
    ASSERT_EQ(m.ledger.Ledger().size(), 1u);
    const Records::PvpGoalLedgerEntry& entry = *m.ledger.Ledger()[0];
    // The ledger holds the match-wide id, not the lane's own: for slot 1 it is the lane id plus
    // 4294967296.
    EXPECT_EQ(entry.EnemyRuntimeId, PvpGoalEventAdapter::ComposeEnemyRuntimeId(1, candidate.Enemy->RuntimeId));
    EXPECT_EQ(entry.ServerTick, 77);
    const auto& payload = *result.Envelope.EnemyReachedGoalPayload;
    EXPECT_EQ(payload.CrossingXFixed, 9400);
    EXPECT_EQ(payload.CrossingYFixed, 8800) << "slot 1 is the top lane";
    EXPECT_EQ(payload.CoreDamageFixed, 30);
    EXPECT_EQ(payload.PreviousProgressFixed, 9990);
    EXPECT_EQ(result.Envelope.PlayerId, "bob");
    EXPECT_EQ(m.ledger.Tombstones()[0]->LivesAfter, 10);
    EXPECT_NO_THROW(m.committer.EventAdapter()->Validate(&result.Envelope));
    EXPECT_EQ(result.PostTransitionSnapshot.LastCommittedSequence, 1);
    // The bottom lane crosses at Y 1200, and the next goal takes sequence 2.
    const auto second = m.Commit(0, m.Walker(0));
    EXPECT_EQ(second.Envelope.EnemyReachedGoalPayload->CrossingYFixed, 1200);
    EXPECT_EQ(second.Envelope.Sequence, 2);
    EXPECT_EQ(result.PostTransitionSnapshot.GoalTransitionLedger.size(), 1u) << "a result is a copy";
}

TEST(PvpGoalTransitionCommitter, EveryFaultPointLeavesTheMatchAsItWas) {
    for (auto point : {PvpGoalCommitFaultPoint::CandidateSequenceValidation, PvpGoalCommitFaultPoint::ReachedStateWrite,
                       PvpGoalCommitFaultPoint::CoreDamageWrite, PvpGoalCommitFaultPoint::EventAppend}) {
        // Each point gets a new Match, so lives start at 40 and the enemy at 9990. Finding both
        // values again, with the enemy active and targetable, means that nothing written up to the
        // fault remains.
        Match m;
        const PvpGoalCandidate candidate = m.Walker(0, 9990);
        FailAt faults(point);
        EXPECT_EQ(Message([&] { m.Commit(0, candidate, &faults); }),
                  "injected " + std::to_string(static_cast<int>(point)));
        EXPECT_EQ(m.ledger.LastCommittedSequence(), 0);
        EXPECT_TRUE(m.ledger.Ledger().empty());
        EXPECT_EQ(m.lanes[0]->Lives(), 40);
        EXPECT_EQ(candidate.Enemy->PathProgressFixed, 9990) << "back at its previous progress";
        EXPECT_TRUE(candidate.Enemy->IsTargetable);
        EXPECT_EQ(candidate.Enemy->TerminalState, Records::PvpEnemyTerminalState::Active);
    }
}

// A lane whose preview, validation and application can each be made to fail.
struct FakeLane final : IPvpGoalLane {
    int32_t slot = 0;
    int failAt = -1; // 0 preview, 1 validate, 2 apply
    int applied = 0;
    std::vector<int64_t> rollbacks;
    int32_t PvpPlayerSlotIndex() const override { return slot; }
    bool UsesCanonicalPvpPath() const override { return true; }
    // The damage argument is ignored. The result is fixed at 39, one below the 40 starting lives,
    // with play going on.
    Combat::PvpGoalCoreState PreviewPvpGoalCoreState(int64_t) const override {
        if (failAt == 0) throw Platform::InvalidOperationError("preview failed");
        return Combat::PvpGoalCoreState(39, 0, Combat::BattleOutcome::Playing, false, 0.0f, 0.0f);
    }
    void ValidatePvpGoalTransition(const EnemyRuntime*, const Combat::PvpGoalCoreState&) const override {
        if (failAt == 1) throw Platform::InvalidOperationError("validate failed");
    }
    void ApplyPreparedPvpGoalTransition(EnemyRuntime*, const Combat::PvpGoalCoreState&) override {
        // Counted before the throw, so a failed apply still shows as one attempt.
        ++applied;
        if (failAt == 2) throw Platform::InvalidOperationError("apply failed");
    }
    void RollbackPvpGoalCandidate(EnemyRuntime*, int64_t previous) override { rollbacks.push_back(previous); }
};

TEST(PvpGoalTransitionCommitter, AFailingLaneStepRollsTheCandidateBack) {
    struct Case {
        int failAt;
        const char* message;
        int applied;
    };
    for (const Case& c : {Case{0, "preview failed", 0}, Case{1, "validate failed", 0}, Case{2, "apply failed", 1}}) {
        Match m;
        FakeLane fake;
        fake.failAt = c.failAt;
        EnemyRuntime enemy;
        // This enemy was not spawned by a lane, so the id, damage and definition that the event
        // needs are set by hand; 1 is the valid damage for a Normal kind.
        enemy.RuntimeId = 3;
        enemy.CoreDamageFixed = 1;
        enemy.Definition = CT::Enemy("walker", EnemyKind::Normal);
        const PvpGoalCandidate candidate(&enemy, 9876, 10000);
        EXPECT_EQ(Message([&] {
                      m.committer.Commit(m.descriptor, *m.arena.map, "alice", 0, 60, &m.arena.map->Lanes()[0], &fake,
                                         candidate, &m.ledger);
                  }),
                  c.message);
        // One rollback to 9876, the candidate's previous progress, is expected whichever step
        // failed. The ledger stays empty even after a failed apply, so no record may remain for a
        // change that the lane did not accept.
        EXPECT_EQ(fake.rollbacks, std::vector<int64_t>{9876}) << c.message;
        EXPECT_EQ(fake.applied, c.applied) << c.message;
        EXPECT_TRUE(m.ledger.Ledger().empty()) << c.message;
    }
    // And a lane that works commits.
    Match m;
    // With failAt left at -1 the same setup is the control: it commits sequence 1 and asks for no
    // rollback.
    FakeLane fake;
    EnemyRuntime enemy;
    enemy.RuntimeId = 3;
    enemy.CoreDamageFixed = 1;
    enemy.Definition = CT::Enemy("walker", EnemyKind::Normal);
    m.committer.Commit(m.descriptor, *m.arena.map, "alice", 0, 60, &m.arena.map->Lanes()[0], &fake,
                       PvpGoalCandidate(&enemy, 9876, 10000), &m.ledger);
    EXPECT_TRUE(fake.rollbacks.empty());
    EXPECT_EQ(m.ledger.LastCommittedSequence(), 1);
}

TEST(PvpGoalTransitionCommitter, RefusesWhatDoesNotPinToTheMatch) {
    Match m;
    const PvpGoalCandidate candidate = m.Walker(0, 9990);
    // This must stay a reference to the map's own lanes: the committer compares lane addresses,
    // and a copied container would give different ones.
    const auto& lanes = m.arena.map->Lanes();
    struct Case {
        const char* name;
        std::function<void()> run;
        std::string message;
    };
    auto commit = [&](const std::string& player, int32_t slot, const Maps::BattleLaneInstance* lane,
                      const PvpGoalCandidate& c) {
        m.committer.Commit(m.descriptor, *m.arena.map, player, slot, 60, lane, m.lanes[0].get(), c, &m.ledger);
    };
    // Equal in content but at another address, which is enough for the pin check to refuse it.
    const Maps::BattleLaneInstance copy = lanes[0];
    const std::vector<Case> cases = {
        {"slot 1 for the slot 0 lane", [&] { commit("bob", 1, &lanes[1], candidate); },
         "PvP lane slot identity mismatch."},
        {"slot 2", [&] { commit("alice", 2, &lanes[0], candidate); }, "PvP lane slot identity mismatch."},
        {"another player", [&] { commit("bob", 0, &lanes[0], candidate); },
         "PvP goal commit descriptor/map lane pin mismatch."},
        {"a copy of the map lane", [&] { commit("alice", 0, &copy, candidate); },
         "PvP goal commit descriptor/map lane pin mismatch."},
        {"previous progress 10000",
         [&] { commit("alice", 0, &lanes[0], PvpGoalCandidate(candidate.Enemy, 10000, 10000)); },
         "PvP goal candidate is invalid."},
        {"current progress 9999", [&] { commit("alice", 0, &lanes[0], PvpGoalCandidate(candidate.Enemy, 9990, 9999)); },
         "PvP goal candidate is invalid."},
        {"no lane", [&] { commit("alice", 0, nullptr, candidate); }, "Value cannot be null."},
    };
    // One match serves all rows, which works because a refusal leaves ledger and lives as they
    // were.
    for (const Case& c : cases) {
        EXPECT_EQ(Message(c.run), c.message) << c.name;
        EXPECT_TRUE(m.ledger.Ledger().empty()) << c.name;
        EXPECT_EQ(m.lanes[0]->Lives(), 40) << c.name;
    }
    // The rollback restored progress only for previous values from 0 to 9999: the last case left the
    // enemy at 9990, the 10000 case left it where it was.
    EXPECT_EQ(candidate.Enemy->PathProgressFixed, 9990);
    // The player, slot, lane and candidate are valid here; the changed map version alone stops the
    // commit.
    Records::BattleMatchDescriptor other = m.descriptor;
    other.MapVersion = 2;
    EXPECT_EQ(Message([&] {
                  m.committer.Commit(other, *m.arena.map, "alice", 0, 60, &lanes[0], m.lanes[0].get(), candidate,
                                     &m.ledger);
              }),
              "PvP descriptor identity/version pin mismatch.");
}

TEST(PvpGoalTransitionCommitter, ABrokenLedgerCursorIsRefused) {
    Match m;
    Records::PvpGoalTransitionSnapshot broken = m.ledger.CreateSnapshot();
    // A cursor of 1 beside a last sequence of 0 breaks the rule that both are equal.
    // CommitPrepared takes the snapshot without checking it, which is how the damaged state gets
    // into the ledger.
    broken.EventCursor = 1;
    m.ledger.CommitPrepared(broken);
    const PvpGoalCandidate candidate = m.Walker(0, 9990);
    EXPECT_EQ(Message([&] { m.Commit(0, candidate); }), "PvP goal sequence state is invalid.");
    EXPECT_EQ(Message([&] { PvpGoalTransitionState::ValidateStructure(&broken); }),
              "Goal ledger/outbox/cursor counts are inconsistent.");
    EXPECT_EQ(candidate.Enemy->PathProgressFixed, 9990);
}

TEST(PvpGoalTransitionCommitter, CoordinatesToFixedPoint) {
    // Coordinates are scaled by 10000 and rounded. 0.94f is stored slightly below 0.94, so cutting
    // off the fraction could give 9399 in place of 9400.
    EXPECT_EQ(PvpGoalTransitionCommitter::ToCoordinateFixed(0.94f), 9400);
    EXPECT_EQ(PvpGoalTransitionCommitter::ToCoordinateFixed(0.12f), 1200);
    EXPECT_EQ(PvpGoalTransitionCommitter::ToCoordinateFixed(0.88f), 8800);
    EXPECT_EQ(PvpGoalTransitionCommitter::ToCoordinateFixed(-0.00005f), -1) << "halves away from zero";
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
        EXPECT_EQ(Message([&] { PvpGoalTransitionCommitter::ToCoordinateFixed(bad); }),
                  "Goal coordinate is not finite.");
    }
}

TEST(PvpGoalTransitionCommitter, TheLaneFrameCommitsThroughTheMatchBinding) {
    Match m;
    PvpMatchGoalCommitter bound(m.committer, m.descriptor, *m.arena.map, m.ledger);
    // The lane interface has no tick argument, so the tick is set on the binding before a lane
    // commits; 90 then turns up in the ledger entry.
    bound.SetServerTick(90);
    Combat::IPvpGoalCommitter& asLane = bound;
    EXPECT_FALSE(asLane.Commit(*m.lanes[1], m.Walker(1)));
    EXPECT_FALSE(asLane.Commit(*m.lanes[0], m.Walker(0)));
    ASSERT_EQ(m.ledger.Ledger().size(), 2u);
    // Slot 1 committed first and so fills entry 0: ledger order is commit order, not slot order.
    EXPECT_EQ(m.ledger.Ledger()[0]->PlayerSlotIndex, 1);
    EXPECT_EQ(m.ledger.Ledger()[1]->ServerTick, 90);
    // A second boss breach of 30 leaves a 40-life lane... first at 10, then defeated.
    EXPECT_FALSE(asLane.Commit(*m.lanes[0], m.Walker(0, 9990, EnemyKind::Boss)));
    // Lane 0 has lost 1 to the walker and 30 to the first boss, so 40 - 1 - 30 = 9 lives are left.
    // Another 30 is more than that, which makes this commit the terminal one and the result true.
    EXPECT_TRUE(asLane.Commit(*m.lanes[0], m.Walker(0, 9990, EnemyKind::Boss)));
}

} // namespace
} // namespace Pelloran::Core::Match
