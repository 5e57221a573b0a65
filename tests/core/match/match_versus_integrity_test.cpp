// A versus session on its own goal ledger, committer and frame checks: every frame it captures is one
// the frame validation and the continuity checks accept, and its frames restore into a session of the
// same match.

#include <gtest/gtest.h>

#include "core/match/arena_frame_buffers.h"
#include "core/match/pvp_match_snapshot_validator.h"
#include "match_test_support.h"
#include "merge_pair.h"
#include "platform/base/json_fields.h"

namespace Pelloran::Core::Match {
namespace {

using namespace Testing;

constexpr float Step = 0.1f;

std::shared_ptr<MatchSession> RealVersus(int32_t seed) {
    SessionSetup setup;
    setup.mode = MatchMode::Versus;
    setup.seed = seed;
    setup.realPvp = true;
    return MakeSession(setup);
}

// Summons each second and merges the first matching pair every third second.
void Act(LocalBattleAuthority& authority, const MatchSession& session, int32_t step) {
    if (step % 10 == 0) {
        MatchCommand summon;
        authority.Submit(&summon);
    }
    if (step % 30 != 15) return;
    if (auto merge = Testing::FirstMerge(session, "me")) authority.Submit(&*merge);
}

TEST(MatchVersusIntegrity, EveryFrameOfAWholeMatchIsAccepted) {
    const auto session = RealVersus(20260101);
    LocalBattleAuthority authority("me", session);
    const auto map = PvpMap();
    PvpMatchSnapshotValidator validator;
    ArenaFrameBuffers buffers;
    MatchSnapshot shown;
    std::optional<MatchSnapshot> floor;
    int32_t frames = 0;
    int32_t step = 0;
    for (; session->Outcome() == MatchOutcome::Playing && step < 40000; ++step) {
        Act(authority, *session, step);
        authority.Tick(Step);
        MatchSnapshot frame = authority.GetArenaFrame(&buffers);
        ASSERT_NO_THROW(validator.ValidateFrame(&frame, map.get(), VersusEnemies().get()))
            << "tick " << frame.ServerTick;
        if (floor) {
            ASSERT_NO_THROW(validator.ValidateAgainstAcceptedSnapshot(&frame, &*floor)) << "tick " << frame.ServerTick;
        }
        floor = PvpMatchSnapshotValidator::CaptureAcceptedAuthorityFloor(&frame);
        buffers.Retire(&shown);
        shown = std::move(frame);
        ++frames;
    }
    ASSERT_NE(session->Outcome(), MatchOutcome::Playing) << "after " << step << " steps";
    EXPECT_EQ(frames, step);
    EXPECT_EQ(shown.Phase, MatchPhase::Finished);

    // The goals were committed into the session's ledger and the capture carries it.
    const PvpGoalTransitionState& ledger = *session->PvpGoalTransitions();
    ASSERT_GT(ledger.LastCommittedSequence(), 0);
    EXPECT_EQ(shown.LastCommittedSequence, ledger.LastCommittedSequence());
    EXPECT_EQ(shown.EventCursor, ledger.EventCursor());
    EXPECT_EQ(shown.AuthorityEpoch, 1);
    ASSERT_TRUE(shown.GoalTransitions.has_value());
    EXPECT_EQ(shown.GoalTransitions->ReachedGoalTombstones.size(), ledger.Tombstones().size());
    ASSERT_TRUE(session->LastPvpPostTransitionSnapshot().has_value());
    // A finished frame offers no upgrade, and the validator agrees.
    for (const LaneSnapshot& lane : shown.Lanes) {
        EXPECT_TRUE(lane.Finished);
        for (const BattleUpgradeSnapshot& row : lane.Upgrades) EXPECT_FALSE(row.CanAfford) << row.UnitId;
    }
    // The terminal frame is one the session itself would adopt as a hosted result.
    const MatchSnapshot terminal = authority.GetSnapshot();
    EXPECT_NO_THROW(session->ApplyHostedResult(&terminal));
}

TEST(MatchVersusIntegrity, AFrameOfTheSameMatchRestoresThroughTheRealChecks) {
    const auto ahead = RealVersus(7);
    const auto behind = RealVersus(7);
    LocalBattleAuthority leader("me", ahead);
    LocalBattleAuthority follower("me", behind);
    int32_t step = 0;
    for (; step < 900; ++step) {
        Act(leader, *ahead, step);
        Act(follower, *behind, step);
        leader.Tick(Step);
        follower.Tick(Step);
    }
    for (; step < 1500 && ahead->Outcome() == MatchOutcome::Playing; ++step) {
        Act(leader, *ahead, step);
        leader.Tick(Step);
    }
    ASSERT_GT(ahead->PvpGoalTransitions()->LastCommittedSequence(),
              behind->PvpGoalTransitions()->LastCommittedSequence());
    const MatchSnapshot early = follower.GetSnapshot();
    const MatchSnapshot frame = leader.GetSnapshot();
    behind->RestorePvpSnapshot(frame);
    EXPECT_EQ(ToJson(follower.GetSnapshot()).dump(), ToJson(frame).dump());
    EXPECT_EQ(behind->PvpGoalTransitions()->LastCommittedSequence(),
              ahead->PvpGoalTransitions()->LastCommittedSequence());

    // The frame it had before steps back and is refused without a change, as a restore and as a result.
    const std::string before = ToJson(follower.GetSnapshot()).dump();
    const std::string backward = "PvP restore would move authoritative tick/epoch/sequence backward.";
    ExpectError<Platform::InvalidOperationError>([&] { behind->RestorePvpSnapshot(early); }, backward);
    MatchSnapshot hosted = early;
    hosted.Phase = MatchPhase::Finished;
    hosted.Outcome = MatchOutcome::Defeat;
    // Finished as a capture of a finished match writes it, so that only the step back is wrong.
    for (LaneSnapshot& lane : hosted.Lanes) {
        lane.Finished = true;
        for (BattleUpgradeSnapshot& row : lane.Upgrades) row.CanAfford = false;
    }
    ExpectError<Platform::InvalidOperationError>([&] { behind->ApplyHostedResult(&hosted); }, backward);
    EXPECT_EQ(ToJson(follower.GetSnapshot()).dump(), before);
}

} // namespace
} // namespace Pelloran::Core::Match
