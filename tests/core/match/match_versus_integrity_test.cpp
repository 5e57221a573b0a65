// A versus session on its own goal ledger, committer and frame checks: every frame it captures is one
// the frame validation and the continuity checks accept, and its frames restore into a session of the
// same match.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include "core/match/arena_frame_buffers.h"
#include "core/match/pvp_match_snapshot_validator.h"
#include "match_session_test_access.h"
#include "match_test_support.h"
#include "merge_pair.h"
#include "platform/base/json_fields.h"
#include "tests/support/list_mutations.h"

namespace Pelloran::Core::Match {
namespace {

using namespace Testing;

// Seconds of match time passed to each authority tick. Step counts below convert through it: 10
// steps are one second, 900 steps are 90 seconds.
constexpr float Step = 0.1f;

// The setup carries no descriptor, so MakeSession pins VersusDescriptor of the seed. Two calls
// with one seed therefore give separate sessions of the same match, which is what lets a frame of
// one be restored into the other.
std::shared_ptr<MatchSession> RealVersus(int32_t seed) { return MakeSession(RealVersusSetup(seed)); }

// Summons each second and merges the first matching pair every third second.
void Act(LocalBattleAuthority& authority, const MatchSession& session, int32_t step) {
    // Step 0 counts too, so a summon goes out before the first tick. The command is submitted just
    // as it is default-constructed.
    if (step % 10 == 0) {
        Records::MatchCommand summon;
        authority.Submit(&summon);
    }
    // Passes at steps 15, 45, 75 and so on. These never fall on a multiple of 10, so a merge and a
    // summon are not submitted in the same step. When the board has no matching pair, nothing is
    // submitted.
    if (step % 30 != 15) return;
    if (auto merge = Testing::FirstMerge(session, "me")) authority.Submit(&*merge);
}

// Plays one match to its end, checking each tick's frame twice: alone against the map and enemy
// pool, then against the floor taken from the frame before. A single rejected frame ends the test,
// and the message names its tick.
TEST(MatchVersusIntegrity, EveryFrameOfAWholeMatchIsAccepted) {
    const auto session = RealVersus(20260101);
    LocalBattleAuthority authority("me", session);
    const auto map = PvpMap();
    PvpMatchSnapshotValidator validator;
    ArenaFrameBuffers buffers;
    Records::MatchSnapshot shown;
    std::optional<Records::MatchSnapshot> floor;
    int32_t frames = 0;
    int32_t step = 0;
    // The bound of 40000 steps, 4000 seconds of match time, only stops a match that never ends
    // from hanging the test. Running into it fails the outcome assertion after the loop.
    for (; session->Outcome() == Records::MatchOutcome::Playing && step < 40000; ++step) {
        Act(authority, *session, step);
        authority.Tick(Step);
        // The previous frame is still held in shown during this capture and is handed back to the
        // buffers only after the new one has passed its checks.
        Records::MatchSnapshot frame = authority.GetArenaFrame(&buffers);
        ASSERT_NO_THROW(validator.ValidateFrame(&frame, map.get(), VersusEnemies().get()))
            << "tick " << frame.ServerTick;
        // The first frame has nothing before it to be compared with, so only the standalone
        // validation applies to it.
        if (floor) {
            ASSERT_NO_THROW(validator.ValidateAgainstAcceptedSnapshot(&frame, &*floor)) << "tick " << frame.ServerTick;
        }
        // The floor has to be taken before the frame is moved into shown, since the moved-from
        // frame can no longer be relied on for its contents.
        floor = PvpMatchSnapshotValidator::CaptureAcceptedAuthorityFloor(&frame);
        buffers.Retire(&shown);
        shown = std::move(frame);
        ++frames;
    }
    ASSERT_NE(session->Outcome(), Records::MatchOutcome::Playing) << "after " << step << " steps";
    EXPECT_EQ(frames, step);
    EXPECT_EQ(shown.Phase, Records::MatchPhase::Finished);

    // The goals were committed into the session's ledger and the capture carries it.
    const PvpGoalTransitionState& ledger = *MatchSessionTestAccess::PvpGoalTransitions(*session);
    // Without at least one committed goal, the comparisons below could hold between an untouched
    // ledger and an empty capture and would prove nothing.
    ASSERT_GT(ledger.LastCommittedSequence(), 0);
    EXPECT_EQ(shown.LastCommittedSequence, ledger.LastCommittedSequence());
    EXPECT_EQ(shown.EventCursor, ledger.EventCursor());
    EXPECT_EQ(shown.AuthorityEpoch, 1);
    ASSERT_TRUE(shown.GoalTransitions.has_value());
    EXPECT_EQ(shown.GoalTransitions->ReachedGoalTombstones.size(), ledger.Tombstones().size());
    ASSERT_TRUE(MatchSessionTestAccess::LastPvpPostTransitionSnapshot(*session).has_value());
    // A finished frame offers no upgrade, and the validator agrees.
    for (const Records::LaneSnapshot& lane : shown.Lanes) {
        EXPECT_TRUE(lane.Finished);
        for (const Records::BattleUpgradeSnapshot& row : lane.Upgrades) EXPECT_FALSE(row.CanAfford) << row.UnitId;
    }
    // The terminal frame is one the session itself would adopt as a hosted result.
    const Records::MatchSnapshot terminal = authority.GetSnapshot();
    // The snapshot comes from this same session, so it repeats the tick and ledger position the
    // session already holds. The continuity check has to take an equal position and refuse only a
    // step back.
    EXPECT_NO_THROW(session->ApplyHostedResult(&terminal));
}

// Two sessions of one match get the same commands for 90 seconds, then the leader plays on alone
// for up to 60 more. Its frame must carry the follower forward, ledger included, and the
// follower's own older frame must then be refused.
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
    // Carries on from step 900, so the leader's summon and merge rhythm is unbroken. It ends early
    // if the match does.
    for (; step < 1500 && ahead->Outcome() == Records::MatchOutcome::Playing; ++step) {
        Act(leader, *ahead, step);
        leader.Tick(Step);
    }
    // The leader must have committed further goals while alone. Otherwise the restore would move
    // the tick but leave the ledger part of it untested.
    ASSERT_GT(MatchSessionTestAccess::PvpGoalTransitions(*ahead)->LastCommittedSequence(),
              MatchSessionTestAccess::PvpGoalTransitions(*behind)->LastCommittedSequence());
    // Taken before the restore, because it serves below as the frame that lies behind the
    // follower's new position.
    const Records::MatchSnapshot early = follower.GetSnapshot();
    const Records::MatchSnapshot frame = leader.GetSnapshot();
    behind->RestorePvpSnapshot(frame);
    // Comparing the JSON text covers each serialized field at once, so a field the restore loses
    // shows up without being listed here.
    EXPECT_EQ(ToJson(follower.GetSnapshot()).dump(), ToJson(frame).dump());
    EXPECT_EQ(MatchSessionTestAccess::PvpGoalTransitions(*behind)->LastCommittedSequence(),
              MatchSessionTestAccess::PvpGoalTransitions(*ahead)->LastCommittedSequence());

    // The frame it had before steps back and is refused without a change, as a restore and as a result.
    const std::string before = ToJson(follower.GetSnapshot()).dump();
    // ExpectError compares the whole message, so a refusal for some other reason does not pass for
    // the continuity refusal.
    const std::string backward = "PvP restore would move authoritative tick/epoch/sequence backward.";
    ExpectError<Platform::InvalidOperationError>([&] { behind->RestorePvpSnapshot(early); }, backward);
    Records::MatchSnapshot hosted = early;
    hosted.Phase = Records::MatchPhase::Finished;
    hosted.Outcome = Records::MatchOutcome::Defeat;
    // Finished as a capture of a finished match writes it, so that only the step back is wrong.
    for (Records::LaneSnapshot& lane : hosted.Lanes) {
        lane.Finished = true;
        for (Records::BattleUpgradeSnapshot& row : lane.Upgrades) row.CanAfford = false;
    }
    ExpectError<Platform::InvalidOperationError>([&] { behind->ApplyHostedResult(&hosted); }, backward);
    // Covers both refusals together: neither the restore nor the hosted result may leave a partial
    // change behind.
    EXPECT_EQ(ToJson(follower.GetSnapshot()).dump(), before);
}

using namespace Pelloran::Tests::ListMutations;

// The rule the frame checks keep: a frame of the match they take, restored into a session of the same
// match, captures as itself. Real frames at several points, each with one field changed, are either
// refused or come back unchanged.
TEST(MatchVersusIntegrity, EveryFrameTheChecksTakeCapturesAsItself) {
    const auto source = RealVersus(7);
    LocalBattleAuthority authority("me", source);
    std::vector<Records::MatchSnapshot> frames;
    int32_t step = 0;
    // Step is not reset between the marks, so the three frames come from one continuous run, at
    // 12, 45 and 90 seconds. If the match ended before a mark, the frame there would show the
    // finished state.
    for (const int32_t until : {120, 450, 900}) {
        for (; step < until && source->Outcome() == Records::MatchOutcome::Playing; ++step) {
            Act(authority, *source, step);
            authority.Tick(Step);
        }
        frames.push_back(authority.GetSnapshot());
    }

    using Mutation = std::function<bool(Records::MatchSnapshot&)>;
    // A change returns false when the frame gives it nothing to alter, and the loop below then
    // skips it. Both captures are by value because the returned function outlives this call.
    const auto lane = [](size_t index, std::function<bool(Records::LaneSnapshot&)> change) {
        return [index, change](Records::MatchSnapshot& s) { return change(s.Lanes[index]); };
    };
    // Changes the first enemy of lane 0, and reports false when that lane has none at the captured
    // moment.
    const auto enemy = [](std::function<void(Records::EnemySnapshot&)> change) {
        return [change](Records::MatchSnapshot& s) {
            if (s.Lanes[0].EnemyStates.empty()) return false;
            change(s.Lanes[0].EnemyStates.front());
            return true;
        };
    };
    // The smallest possible step upward, for instance from 0.5 to about 0.50000006, so that a
    // check or a restore that rounds is noticed.
    const auto up = [](float v) { return std::nextafter(v, std::numeric_limits<float>::infinity()); };
    const std::pair<const char*, Mutation> mutations[] = {
        {"the frame itself", [](Records::MatchSnapshot&) { return true; }},
        {"finished, lanes playing",
         [](Records::MatchSnapshot& s) { return s.Phase = Records::MatchPhase::Finished, true; }},
        {"team bursts", [](Records::MatchSnapshot& s) { return s.SharedBursts = 1, true; }},
        {"resonance", [](Records::MatchSnapshot& s) { return s.CoopResonance = 1, true; }},
        {"weekly kills", [](Records::MatchSnapshot& s) { return s.WeeklyBossKills = 1, true; }},
        {"generator 0", [](Records::MatchSnapshot& s) { return s.RandomState = 0, true; }},
        {"generator up", [](Records::MatchSnapshot& s) { return ++s.RandomState, true; }},
        {"events reversed", [](Records::MatchSnapshot& s) { return Reverse(s.RecentEvents); }},
        {"event dropped", [](Records::MatchSnapshot& s) { return DropFirst(s.RecentEvents); }},
        {"lane charge", lane(0, [](Records::LaneSnapshot& l) { return l.Charge = 1, true; })},
        {"lane relief", lane(1, [](Records::LaneSnapshot& l) { return l.ReliefActive = true, true; })},
        {"lane finished", lane(0, [](Records::LaneSnapshot& l) { return l.Finished = true, true; })},
        {"enemy count up", lane(1, [](Records::LaneSnapshot& l) { return ++l.Enemies, true; })},
        {"gold up", lane(0, [](Records::LaneSnapshot& l) { return ++l.Gold, true; })},
        {"kills up", lane(0, [](Records::LaneSnapshot& l) { return ++l.Kills, true; })},
        {"lives down", lane(1, [](Records::LaneSnapshot& l) { return --l.Lives, true; })},
        {"lane generator 0", lane(0, [](Records::LaneSnapshot& l) { return l.CombatRandomState = 0, true; })},
        {"board generator 0", lane(1, [](Records::LaneSnapshot& l) { return l.BattleRandomState = 0, true; })},
        {"suppression 0.03",
         lane(0, [](Records::LaneSnapshot& l) { return l.AttackSuppressionRemaining = 0.03f, true; })},
        {"ranger crit 0.03", lane(1, [](Records::LaneSnapshot& l) { return l.RangerCritRemaining = 0.03f, true; })},
        {"damage events reversed", lane(0, [](Records::LaneSnapshot& l) { return Reverse(l.RecentDamageEvents); })},
        {"damage event dropped", lane(0, [](Records::LaneSnapshot& l) { return DropFirst(l.RecentDamageEvents); })},
        {"damage event repeated", lane(1, [](Records::LaneSnapshot& l) { return RepeatFirst(l.RecentDamageEvents); })},
        {"damage event of the other lane", lane(0,
                                                [](Records::LaneSnapshot& l) {
                                                    // back() on an empty list is undefined, so a frame
                                                    // without damage events is reported as not changed.
                                                    if (l.RecentDamageEvents.empty()) return false;
                                                    l.RecentDamageEvents.back().LanePlayerId = "rival";
                                                    return true;
                                                })},
        {"damage event shown as nothing", lane(0,
                                               [](Records::LaneSnapshot& l) {
                                                   if (l.RecentDamageEvents.empty()) return false;
                                                   l.RecentDamageEvents.back().DisplayAmount = 0.0f;
                                                   return true;
                                               })},
        {"hero damage reversed", lane(0, [](Records::LaneSnapshot& l) { return Reverse(l.HeroDamage); })},
        {"shots reversed", lane(0, [](Records::LaneSnapshot& l) { return Reverse(l.ProjectileStates); })},
        {"attack timers reversed", lane(1, [](Records::LaneSnapshot& l) { return Reverse(l.AttackTimers); })},
        {"attack timer dropped", lane(0, [](Records::LaneSnapshot& l) { return DropFirst(l.AttackTimers); })},
        {"enemies reversed", lane(0, [](Records::LaneSnapshot& l) { return Reverse(l.EnemyStates); })},
        {"enemy segment -2", enemy([](Records::EnemySnapshot& e) { e.SegmentIndex = -2; })},
        {"enemy progress up", enemy([up](Records::EnemySnapshot& e) { e.Progress = up(e.Progress); })},
        {"enemy star rush", enemy([](Records::EnemySnapshot& e) { e.StarRushUntil = 3.5f; })},
        {"enemy hp down", enemy([](Records::EnemySnapshot& e) { e.Hp = std::nextafter(e.Hp, 0.0f); })},
        {"enemy match id", enemy([](Records::EnemySnapshot& e) { e.EnemyRuntimeId += "0"; })},
        {"enemy path id", enemy([](Records::EnemySnapshot& e) { e.PathId = "other"; })},
        {"lanes reversed", [](Records::MatchSnapshot& s) { return Reverse(s.Lanes); }},
        {"round seconds up", [](Records::MatchSnapshot& s) { return s.RoundSecondsRemaining += 1.0f, true; }},
        {"round index up", [](Records::MatchSnapshot& s) { return ++s.RoundIndex, true; }},
        {"watermarks reversed", [](Records::MatchSnapshot& s) { return Reverse(s.PlayerCommandSequences); }},
        {"board reversed", lane(0, [](Records::LaneSnapshot& l) { return Reverse(l.Board); })},
    };

    // Changes that did not apply count in neither total.
    int32_t accepted = 0;
    int32_t refused = 0;
    // A new session stands at the start of the match, so each captured frame lies ahead of it and
    // continuity alone gives no reason to refuse.
    std::shared_ptr<MatchSession> target = RealVersus(7);
    for (size_t k = 0; k < frames.size(); ++k) {
        for (const auto& [name, mutate] : mutations) {
            // Each change works on its own copy, so changes never add up and a refusal can be put
            // down to one field.
            Records::MatchSnapshot input = frames[k];
            if (!mutate(input)) continue;
            try {
                // After a refusal the same target takes the next change, which relies on a refused
                // restore leaving the session as it was.
                target->RestorePvpSnapshot(input);
            } catch (const std::exception& e) {
                ++refused;
                // The untouched frame must be accepted, or the refusals of its variants would say
                // nothing. The name is wrapped in a string_view because comparing two char
                // pointers would compare addresses, not text.
                if (std::string_view(name) == "the frame itself") ADD_FAILURE() << "frame " << k << ": " << e.what();
                continue;
            }
            ++accepted;
            // The comparison is with the changed input, not the captured frame. If a suppression
            // of 0.03 is accepted, it must come back as 0.03, neither rounded nor dropped.
            EXPECT_EQ(ToJson(target->CreateSnapshot()).dump(), ToJson(input).dump()) << "frame " << k << ", " << name;
            // The next change is restored into a session that has not moved on.
            target = RealVersus(7);
        }
    }
    // Both outcomes must really occur. The three untouched frames give at most 3 acceptances, so
    // passing 10 takes at least 8 accepted frames with a change in them.
    EXPECT_GT(accepted, 10);
    EXPECT_GT(refused, 10);
}

} // namespace
} // namespace Pelloran::Core::Match
