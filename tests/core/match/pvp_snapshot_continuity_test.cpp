/*
 * Checks that a PvP match snapshot offered for restore continues the state accepted before it.
 * CaptureAcceptedAuthorityFloor reduces an accepted snapshot to a floor, and
 * ValidateAgainstAcceptedSnapshot refuses a frame that falls behind it in tick, goal history,
 * enemy ids, hunter state or duel tactic, or that belongs to another match. ValidateFrame judges a
 * frame by itself, ValidateRestore also rebuilds the goal state from it, and
 * ValidateAgainstCurrent compares it with live values instead of a floor. Refusals are exceptions,
 * which most checks here read as message texts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/match/pvp_match_snapshot_validator.h"
#include "platform/base/errors.h"
#include "platform/base/json_fields.h"
#include "pvp_frame_fixture.h"

namespace Pelloran::Core::Match {
namespace {

using PvpFrameTest::Arena;

// Turns a refusal into its text, so that a table can compare outcomes; an empty result means that
// nothing was thrown. Exceptions not derived from std::exception pass through and fail the test.
std::string Message(const std::function<void()>& run) {
    try {
        run();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

// An accepted frame with two goals and the floor taken from it. A test builds a new one for each
// rule, so that a change to the floor or the frame cannot reach another check.
struct Continuity {
    Arena arena;
    PvpMatchSnapshotValidator validator;
    Records::MatchSnapshot accepted;
    Records::MatchSnapshot floor;

    Continuity() {
        accepted = arena.Frame();
        arena.AddGoal(accepted, 0, 9, 100);
        arena.AddGoal(accepted, 1, 9, 200);
        // Captured after both goals, so that the floor knows them. Later changes to the accepted
        // frame need a new capture, as the tactic case below shows.
        floor = PvpMatchSnapshotValidator::CaptureAcceptedAuthorityFloor(&accepted);
    }

    std::string Check(const Records::MatchSnapshot& incoming) {
        return Message([&] {
            // The frame's own rules run first. A continuity message therefore also tells that the
            // frame was valid by itself.
            validator.ValidateFrame(&incoming, arena.map.get(), &arena.enemies);
            validator.ValidateAgainstAcceptedSnapshot(&incoming, &floor);
        });
    }
};

TEST(PvpSnapshotContinuity, AFrameMustContinueTheAcceptedOne) {
    const std::string backward = "PvP restore would move authoritative tick/epoch/sequence backward.";
    const std::string prefix = "PvP restore is missing the current goal history prefix.";
    const std::string fork = "PvP restore goal history forks from current authority.";
    struct Case {
        const char* name;
        // The arena is passed along because adding a goal goes through it.
        std::function<void(Records::MatchSnapshot&, Arena&)> edit;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"the same frame", [](auto&, auto&) {}, ""},
        {"the same tick", [](auto& s, auto&) { s.ServerTick = 720; }, ""},
        {"a later frame with a new goal",
         [](auto& s, auto& a) {
             // The accepted frame stands at tick 720. The third goal falls at 750, between that
             // and the new tick 800.
             s.ServerTick = 800;
             a.AddGoal(s, 0, 10, 750);
         },
         ""},
        {"a smaller tick", [](auto& s, auto&) { s.ServerTick = 719; }, backward},
        {"fewer goals move the sequence back",
         [](auto& s, auto& a) {
             // The history is built again from nothing, so the sequence and the cursor go back to
             // 0 together with it. One goal leaves the sequence at 1 against the accepted 2, and
             // this is reported before the missing goal is.
             s.GoalTransitions = Records::PvpGoalTransitionSnapshot{};
             s.LastCommittedSequence = s.EventCursor = 0;
             a.AddGoal(s, 0, 9, 100);
         },
         backward},
        {"another second goal",
         [](auto& s, auto& a) {
             // Two goals bring the sequence back to 2, so the backward rule is satisfied. Only
             // comparing the goals themselves can show that the second one happened at tick 201
             // and not at 200.
             s.GoalTransitions = Records::PvpGoalTransitionSnapshot{};
             s.LastCommittedSequence = s.EventCursor = 0;
             a.AddGoal(s, 0, 9, 100);
             a.AddGoal(s, 1, 9, 201); // same enemy, another tick: other bytes
         },
         fork},
        {"a next enemy id at the floor", [](auto& s, auto&) { s.Lanes[0].NextLaneLocalEnemyRuntimeId = 10; }, ""},
        {"another seed", [](auto& s, auto&) { s.Descriptor->Seed = 12; },
         "PvP snapshot belongs to a different accepted match authority."},
        {"players listed the other way",
         [](auto& s, auto&) { std::swap(s.Descriptor->Players[0], s.Descriptor->Players[1]); }, ""},
    };
    for (const Case& c : cases) {
        // A new fixture for each case, since an edit may also work on the arena.
        Continuity t;
        Records::MatchSnapshot incoming = t.accepted;
        c.edit(incoming, t.arena);
        EXPECT_EQ(t.Check(incoming), c.message) << c.name;
    }
}

TEST(PvpSnapshotContinuity, TheFloorRules) {
    Continuity t;
    // Below the floor's next enemy id: the floor is raised first so that the frame itself stays valid.
    t.floor.Lanes[0].NextLaneLocalEnemyRuntimeId = 11;
    // The frame would hand out 10 next while the floor already stands at 11, so id 10 could be
    // given to two enemies. An equal value passes, as the table above shows.
    EXPECT_EQ(t.Check(t.accepted), "PvP restore would reuse a lane-local enemy identity.");

    Continuity hunter;
    // Raised in the floor only: the ability was used, and the incoming frame says it was not. The
    // counter below follows the same rule with 1 against a lower value.
    hunter.floor.Lanes[1].HunterActiveUsed = true;
    EXPECT_EQ(hunter.Check(hunter.accepted), "Hunter ability state cannot move backward.");
    Continuity counter;
    counter.floor.HunterEffectSequenceCounter = 1;
    EXPECT_EQ(counter.Check(counter.accepted), "Hunter ability state cannot move backward.");

    Continuity tactic;
    tactic.accepted.Lanes[0].DuelTacticId = "nova";
    tactic.accepted.Lanes[0].DuelTacticStartedAt = 10.0f;
    tactic.accepted.Lanes[0].DuelTacticRemaining = 4.0f;
    // The constructor took its floor before the tactic was set, so it has to be captured again.
    tactic.floor = PvpMatchSnapshotValidator::CaptureAcceptedAuthorityFloor(&tactic.accepted);
    EXPECT_EQ(tactic.floor.Lanes[0].DuelTacticStartedAt, 10.0f);
    EXPECT_EQ(tactic.floor.Lanes[0].DuelTacticRemaining, 4.0f);
    Records::MatchSnapshot extended = tactic.accepted;
    // Same tactic and same start, but 5 left where the floor has 4. Time left may not grow.
    extended.Lanes[0].DuelTacticRemaining = 5.0f;
    EXPECT_EQ(Message([&] { tactic.validator.ValidateAgainstAcceptedSnapshot(&extended, &tactic.floor); }),
              "A duel tactic cannot be refunded, replaced or extended.");

    Continuity oneLane;
    // The frame has two lanes and the floor only one. A lane without a floor could not be checked,
    // so the whole comparison is refused.
    oneLane.floor.Lanes.pop_back();
    EXPECT_EQ(Message([&] { oneLane.validator.ValidateAgainstAcceptedSnapshot(&oneLane.accepted, &oneLane.floor); }),
              "Accepted PvP snapshot has no usable lane identity floors.");
    EXPECT_THROW(t.validator.ValidateAgainstAcceptedSnapshot(nullptr, &t.floor), Platform::ArgumentNullError);
    EXPECT_THROW(t.validator.ValidateAgainstAcceptedSnapshot(&t.accepted, nullptr), Platform::ArgumentNullError);

    Continuity bytes;
    Records::MatchSnapshot forked = bytes.accepted;
    // One added byte in the second goal is enough for a fork. Tick and sequence stay as they were,
    // so no earlier rule hides it.
    forked.GoalTransitions->CanonicalGoalOutbox[1]->CanonicalBytes.push_back(' ');
    EXPECT_EQ(Message([&] { bytes.validator.ValidateAgainstAcceptedSnapshot(&forked, &bytes.floor); }),
              "PvP restore goal history forks from current authority.");
    Records::MatchSnapshot shorter = bytes.accepted;
    // Only the ledger gets shorter and the sequence keeps its value. This reaches the prefix rule,
    // unlike the table's case with fewer goals, which stops at the sequence.
    shorter.GoalTransitions->GoalTransitionLedger.pop_back();
    EXPECT_EQ(Message([&] { bytes.validator.ValidateAgainstAcceptedSnapshot(&shorter, &bytes.floor); }),
              "PvP restore is missing the current goal history prefix.");
}

TEST(PvpSnapshotContinuity, DescriptorIdentity) {
    Arena arena;
    const Records::BattleMatchDescriptor a = arena.Descriptor();
    Records::BattleMatchDescriptor b = a;
    std::swap(b.Players[0], b.Players[1]);
    b.Players[0].DisplayName = "another name";
    b.BattlefieldSkinId = "skin";
    // Listing order, display names and the skin are not part of the identity, so a restore may
    // differ in them.
    EXPECT_TRUE(PvpMatchSnapshotValidator::DescriptorIdentityEquals(&a, &b));
    // Each edit changes one thing that does belong to the identity, and one difference is enough.
    for (const auto& edit : std::vector<std::function<void(Records::BattleMatchDescriptor&)>>{
             [](auto& d) { d.Seed = 1; }, [](auto& d) { d.BossRework = !d.BossRework; },
             [](auto& d) { d.Players[0].PlayerSlotIndex = 1; }, [](auto& d) { d.Players.pop_back(); },
             [](auto& d) { d.MatchId = "other"; }}) {
        Records::BattleMatchDescriptor c = a;
        edit(c);
        EXPECT_FALSE(PvpMatchSnapshotValidator::DescriptorIdentityEquals(&a, &c));
    }
    // A null descriptor is simply unequal here, while cloning one throws.
    EXPECT_FALSE(PvpMatchSnapshotValidator::DescriptorIdentityEquals(&a, nullptr));
}

TEST(PvpSnapshotContinuity, RestoreAndTheLiveReference) {
    Continuity t;
    PvpGoalTransitionState state = t.validator.ValidateRestore(&t.accepted, t.arena.map.get(), &t.arena.enemies);
    EXPECT_EQ(state.LastCommittedSequence(), 2);
    EXPECT_EQ(state.Ledger().size(), 2u);
    const Records::PvpGoalTransitionSnapshot current = state.CreateSnapshot();
    // The next enemy id per player, as the live match would give it out. Both equal the snapshot's
    // own value of 10, which is still allowed.
    const std::map<std::string, int64_t> next = {{"alice", 10}, {"bob", 10}};
    EXPECT_EQ(Message([&] { t.validator.ValidateAgainstCurrent(&t.accepted, &current, &next, 720); }), "");
    EXPECT_EQ(Message([&] { t.validator.ValidateAgainstCurrent(&t.accepted, &current, &next, 721); }),
              "PvP restore would move authoritative tick/epoch/sequence backward.");
    const std::map<std::string, int64_t> stranger = {{"carol", 1}};
    // Tick 0 keeps the tick rule out of the way. Carol has no lane in the snapshot, so her id
    // cannot be checked and the restore is refused, although 1 is below 10.
    EXPECT_EQ(Message([&] { t.validator.ValidateAgainstCurrent(&t.accepted, &current, &stranger, 0); }),
              "PvP restore would reuse a lane-local enemy identity.");
    EXPECT_THROW(t.validator.ValidateAgainstCurrent(nullptr, &current, &next, 0), Platform::ArgumentNullError);
    Records::MatchSnapshot broken = t.accepted;
    broken.ServerTick = -1;
    EXPECT_EQ(Message([&] { t.validator.ValidateRestore(&broken, t.arena.map.get(), &t.arena.enemies); }),
              "PvP snapshot root state or epoch/cursor pin mismatch.");
}

TEST(PvpSnapshotContinuity, CopiesReadAsTheyWereTaken) {
    Arena arena;
    Records::MatchSnapshot s = arena.Frame();
    // The numbers differ from each other within the match and within the lane, so a copy that
    // mixes up two of these counters shows in the comparison.
    s.SharedBursts = 3;
    s.SharedBreaks = 2;
    s.JointLinks = 4;
    s.WeeklyBossKills = 1;
    s.VoyageSector = 5;
    s.InVoyage = true;
    Records::LaneSnapshot& lane = s.Lanes[0];
    lane.Charge = 7;
    lane.Contributed = 6;
    lane.Relays = 5;
    lane.ControlHits = 4;
    lane.Rescues = 3;
    lane.Interrupts = 2;
    lane.AssistedDamage = 99;
    lane.ReliefActive = true;
    lane.EnemyStates[0].SnowCrest = true;
    lane.EnemyStates[0].StarRushUntil = 3.5f;
    const Records::MatchSnapshot copy = PvpMatchSnapshotValidator::CloneSnapshot(&s);
    EXPECT_EQ(ToJson(copy), ToJson(s));
    // The JSON comparison sees only what ToJson writes, so a few fields are also read straight
    // from the copy.
    EXPECT_EQ(copy.JointLinks, 4);
    EXPECT_EQ(copy.Lanes[0].AssistedDamage, 99);
    EXPECT_TRUE(copy.Lanes[0].EnemyStates[0].SnowCrest);
    const auto lane0 = PvpMatchSnapshotValidator::CloneLane(&s.Lanes[0]);
    ASSERT_TRUE(lane0);
    EXPECT_EQ(ToJson(*lane0), ToJson(s.Lanes[0]));
    EXPECT_FALSE(PvpMatchSnapshotValidator::CloneLane(nullptr));

    Records::MatchSnapshot bare = arena.Frame();
    // A missing goal history must stay missing in the copy and not turn into an empty one.
    bare.GoalTransitions.reset();
    bare.RecentEvents.clear();
    const Records::MatchSnapshot bareCopy = PvpMatchSnapshotValidator::CloneSnapshot(&bare);
    EXPECT_FALSE(bareCopy.GoalTransitions);
    EXPECT_TRUE(bareCopy.RecentEvents.empty());
    EXPECT_THROW(PvpMatchSnapshotValidator::CloneSnapshot(nullptr), Platform::ArgumentNullError);
    EXPECT_THROW(PvpMatchSnapshotValidator::CloneDescriptor(nullptr), Platform::ArgumentNullError);
    EXPECT_THROW(PvpMatchSnapshotValidator::CaptureAcceptedAuthorityFloor(nullptr), Platform::ArgumentNullError);

    // The floor holds only what continuity needs.
    const Records::MatchSnapshot floor = PvpMatchSnapshotValidator::CaptureAcceptedAuthorityFloor(&s);
    EXPECT_EQ(floor.ServerTick, s.ServerTick);
    ASSERT_EQ(floor.Lanes.size(), 2u);
    EXPECT_EQ(floor.Lanes[0].NextLaneLocalEnemyRuntimeId, 2);
    // The source lane has an enemy and a charge of 7, so the empty list and the 0 show that the
    // floor left them out.
    EXPECT_TRUE(floor.Lanes[0].EnemyStates.empty());
    EXPECT_EQ(floor.Lanes[0].Charge, 0);
}

} // namespace
} // namespace Pelloran::Core::Match
