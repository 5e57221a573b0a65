/*
 * Checks what a captured match frame holds, and that a capture into reused buffers equals a fresh
 * one. RaiseEvents and RunningVersus bring a MatchSession into a known state; CreateSnapshot then
 * builds a new frame, while CaptureFrame takes an ArenaFrameBuffers whose storage comes from
 * frames given back through Retire. A frame must therefore be retired only when its reader is done
 * with it, since a later capture may take over its lists. Whole frames are compared by their JSON
 * text.
 */
#include <gtest/gtest.h>

#include "core/match/arena_frame_buffers.h"
#include "match_test_support.h"
#include "platform/base/json_fields.h"

namespace Pelloran::Core::Match {
namespace {

using namespace Testing;

// Refused merges, one event each, sequences 1..count.
void RaiseEvents(MatchSession& session, int count) {
    for (int i = 1; i <= count; ++i) {
        Records::MatchCommand merge;
        merge.PlayerId = "me";
        merge.Type = Records::MatchCommandType::Merge;
        merge.Sequence = i;
        // Merging a slot with itself is what gets the command refused.
        merge.SourceSlot = 0;
        merge.TargetSlot = 0;
        session.Submit(merge);
    }
    // The commands wait in the session until a tick; a tick of zero seconds answers them without
    // moving the clock.
    session.Tick(0.0f);
}

// A versus match run with both sides summoning, long enough to hold monsters, shots and damage.
std::shared_ptr<MatchSession> RunningVersus(float seconds) {
    MatchSessionSetup setup = TestSetup(Records::MatchMode::Versus);
    setup.RemotePlayersAreHuman = true;
    const auto session = MakeSession(setup);
    int64_t sequence = 0;
    for (int step = 0; step * 0.1f < seconds; ++step) {
        // Ten steps make one second, so 40 seconds give each player 40 summons. Both use the same
        // sequence number, since the numbers are kept per player.
        if (step % 10 == 0) {
            ++sequence;
            for (const char* player : {"me", "rival"}) {
                Records::MatchCommand summon;
                summon.PlayerId = player;
                summon.Sequence = sequence;
                session->Submit(summon);
            }
        }
        session->Tick(0.1f);
    }
    return session;
}

TEST(MatchCapture, HeaderWithoutLedgerOrTeam) {
    const auto session = MakeSession();
    RaiseEvents(*session, 10);
    const Records::MatchSnapshot s = session->CreateSnapshot();
    EXPECT_EQ(s.AuthorityEpoch, 1);
    EXPECT_EQ(s.LastCommittedSequence, 0);
    EXPECT_EQ(s.EventCursor, 0);
    EXPECT_FALSE(s.GoalTransitions.has_value());
    EXPECT_EQ(s.ServerTick, 1);
    EXPECT_EQ(s.RoundIndex, 1);
    EXPECT_EQ(s.RoundSecondsRemaining, 90.0f);
    EXPECT_TRUE(s.RoundBossId.empty());
    EXPECT_EQ(s.RandomState, session->RandomState());
    ASSERT_TRUE(s.Descriptor.has_value());
    EXPECT_EQ(s.Descriptor->MatchId, session->Descriptor().MatchId);
    ASSERT_EQ(s.PlayerCommandSequences.size(), 1u);
    // Refused merges still use up their sequence numbers, so the last accepted one is 10.
    EXPECT_EQ(s.PlayerCommandSequences[0].LastAcceptedSequence, 10);
    EXPECT_EQ(s.RecentEvents.size(), 10u);
}

TEST(MatchCapture, CarriesTheLastSixtyFourEvents) {
    const auto session = MakeSession();
    RaiseEvents(*session, 70);
    const Records::MatchSnapshot s = session->CreateSnapshot();
    ASSERT_EQ(s.RecentEvents.size(), 64u);
    // 70 events less the 64 carried leaves out indices 0 to 5, so the frame starts with index 6.
    EXPECT_EQ(s.RecentEvents.front(), session->Events()[6]);
    EXPECT_EQ(s.RecentEvents.back().CommandSequence, 70);
}

TEST(MatchCapture, OneUpgradeRowPerHeroAndNoneAffordableOnceFinished) {
    MatchSessionSetup setup = TestSetup(Records::MatchMode::Challenge, 3);
    setup.PlayerRoster = Roster({"flare", "frost", "flare"});
    MatchSession session(std::move(setup));
    // Plenty of gold, so that the rows turn unaffordable below because the match is finished and
    // not for want of gold.
    session.GetLane("me")->Battle->SetGold(100000);
    Records::MatchSnapshot s = session.CreateSnapshot();
    ASSERT_EQ(s.Lanes.size(), 1u);
    // Three roster places with flare twice give two rows, in order of first appearance.
    ASSERT_EQ(s.Lanes[0].Upgrades.size(), 2u);
    EXPECT_EQ(s.Lanes[0].Upgrades[0].UnitId, "flare");
    EXPECT_EQ(s.Lanes[0].Upgrades[1].UnitId, "frost");
    EXPECT_TRUE(s.Lanes[0].Upgrades[0].CanAfford);
    EXPECT_FALSE(s.Lanes[0].Finished);
    Records::MatchCommand surrender;
    surrender.PlayerId = "me";
    surrender.Type = Records::MatchCommandType::Surrender;
    surrender.Sequence = 1;
    session.Submit(surrender);
    session.Tick(0.0f);
    ASSERT_EQ(session.Outcome(), Records::MatchOutcome::Defeat);
    EXPECT_EQ(session.EndReason(), Records::MatchEndReason::Surrender);
    s = session.CreateSnapshot();
    EXPECT_TRUE(s.Lanes[0].Finished);
    EXPECT_TRUE(s.Lanes[0].Surrendered);
    for (const auto& row : s.Lanes[0].Upgrades) EXPECT_FALSE(row.CanAfford) << row.UnitId;
}

TEST(MatchCapture, VersusEnemiesCarryMatchScopedIdsAndDeadOnesAreOnlyCounted) {
    const auto session = RunningVersus(40.0f);
    const Records::MatchSnapshot s = session->CreateSnapshot();
    ASSERT_EQ(s.Lanes.size(), 2u);
    EXPECT_FALSE(s.RoundBossId.empty());
    bool sawEnemy = false;
    for (const Records::LaneSnapshot& lane : s.Lanes) {
        const PlayerLaneRuntime& live = *session->GetLane(lane.PlayerId);
        const auto& enemies = live.Combat->Enemies();
        // The count takes in dead enemies that are still in the list, while EnemyStates has
        // entries only for the living.
        EXPECT_EQ(lane.Enemies, static_cast<int32_t>(enemies.size()));
        const auto alive = std::count_if(enemies.begin(), enemies.end(), [](const auto& e) { return !e->Dead; });
        ASSERT_EQ(lane.EnemyStates.size(), static_cast<size_t>(alive));
        for (const Records::EnemySnapshot& enemy : lane.EnemyStates) {
            sawEnemy = true;
            // The lane's slot index fills the part above 32 bits: slot 1 with runtime id 5 gives
            // 4294967301. Equal runtime ids in the two lanes thus stay apart.
            const int64_t scoped = static_cast<int64_t>(live.PlayerSlotIndex) * 4294967296LL + enemy.RuntimeId;
            EXPECT_EQ(enemy.EnemyRuntimeId, std::to_string(scoped));
            EXPECT_EQ(enemy.PathId, "path_pvp_dual_lane_01");
        }
        for (const auto& event : lane.RecentDamageEvents) EXPECT_EQ(event.LanePlayerId, lane.PlayerId);
        EXPECT_LE(lane.RecentDamageEvents.size(), 128u);
    }
    // Without this, two lanes with no living enemies would pass the loop unchecked.
    EXPECT_TRUE(sawEnemy);
}

TEST(MatchCapture, FrameBuffersAreReusedAndGiveTheSameFrame) {
    const auto session = RunningVersus(40.0f);
    ArenaFrameBuffers buffers;
    Records::MatchSnapshot shown = session->CaptureFrame(&buffers);
    // The pointer comparison below needs a lane whose enemy list has storage, so lane 1 serves
    // when lane 0 has no living enemy.
    const size_t lane = shown.Lanes[0].EnemyStates.empty() ? 1 : 0;
    ASSERT_FALSE(shown.Lanes[lane].EnemyStates.empty());
    const Records::EnemySnapshot* storage = shown.Lanes[lane].EnemyStates.data();
    session->Tick(0.1f);
    const Records::MatchSnapshot next = session->CaptureFrame(&buffers);
    // shown is given back only after next was captured, so next cannot have its storage and the
    // third capture finds it in the buffers.
    buffers.Retire(&shown);
    EXPECT_TRUE(buffers.Holds(static_cast<int32_t>(lane)));
    session->Tick(0.1f);
    const Records::MatchSnapshot reused = session->CaptureFrame(&buffers);
    EXPECT_FALSE(buffers.Holds(static_cast<int32_t>(lane)));
    // The same address means that the list was refilled in place; that works as long as the new
    // entries fit the capacity it already has.
    EXPECT_EQ(reused.Lanes[lane].EnemyStates.data(), storage);
    EXPECT_EQ(ToJson(reused).dump(), ToJson(session->CreateSnapshot()).dump());
    EXPECT_NE(ToJson(next).dump(), ToJson(reused).dump());
}

TEST(MatchCapture, AKeptFrameOfOtherValuesIsRefilledToTheFreshCapture) {
    const auto session = RunningVersus(40.0f);
    ArenaFrameBuffers buffers;
    // A kept frame whose every list is longer and whose values are all other than this match's.
    Records::MatchSnapshot stale = session->CreateSnapshot();
    // Strings are long enough to own heap memory, and lists are made longer so that rows left over
    // from them would show in the JSON.
    stale.WinnerPlayerId = "someone who is not in this match at all";
    stale.WeeklyBossKills = 7;
    stale.SharedBursts = 3;
    stale.Descriptor->MatchId = "another match id long enough to allocate";
    stale.Descriptor->Players.emplace_back();
    stale.RecentEvents.resize(stale.RecentEvents.size() + 5);
    stale.PlayerCommandSequences[0].PlayerId = "a player id long enough to allocate";
    stale.GoalTransitions.reset();
    for (Records::LaneSnapshot& lane : stale.Lanes) {
        lane.Charge = 9;
        lane.BossBreachLoss = 4;
        lane.PlayerId = "a lane player id long enough to allocate";
        lane.Board.resize(lane.Board.size() + 3);
        lane.Board[0].UnitId = "a hero id long enough to allocate";
        lane.Upgrades.resize(lane.Upgrades.size() + 2);
        lane.EnemyStates.resize(lane.EnemyStates.size() + 4);
        lane.RecentDamageEvents.resize(lane.RecentDamageEvents.size() + 3);
        lane.OverclockChoices.resize(2);
        lane.DarkBlades.resize(2);
        lane.DuelTacticId = "a tactic id long enough to allocate";
    }
    buffers.Retire(&stale);
    const Records::MatchSnapshot refilled = session->CaptureFrame(&buffers);
    EXPECT_EQ(ToJson(refilled).dump(), ToJson(session->CreateSnapshot()).dump());
}

TEST(ArenaFrameBuffers, TakeFrameHandsBackTheWholeRetiredFrame) {
    ArenaFrameBuffers buffers;
    // Even with nothing kept, the frame comes with two lanes, ready to fill.
    EXPECT_EQ(buffers.TakeFrame().Lanes.size(), 2u);
    Records::MatchSnapshot two;
    two.Lanes.resize(2);
    two.Lanes[1].Board.resize(3);
    two.RecentEvents.resize(4);
    buffers.Retire(&two);
    const Records::MatchSnapshot taken = buffers.TakeFrame();
    EXPECT_EQ(taken.RecentEvents.size(), 4u);
    ASSERT_EQ(taken.Lanes.size(), 2u);
    EXPECT_EQ(taken.Lanes[1].Board.size(), 3u);
    EXPECT_FALSE(buffers.Holds(0));
    EXPECT_FALSE(buffers.Holds(1));
    // A retired frame is handed out once; the next call gets one without its events.
    EXPECT_TRUE(buffers.TakeFrame().RecentEvents.empty());
}

TEST(ArenaFrameBuffers, RetireKeepsOnlyTwoLaneFramesAndTakeLeavesAnEmptySlotAlone) {
    ArenaFrameBuffers buffers;
    Records::MatchSnapshot one;
    one.Lanes.resize(1);
    // A frame of one lane is not kept, and null is ignored.
    buffers.Retire(&one);
    buffers.Retire(nullptr);
    EXPECT_FALSE(buffers.Holds(0));
    EXPECT_FALSE(buffers.Holds(1));
    Records::LaneSnapshot target;
    target.EnemyStates.resize(2);
    buffers.Take(1, target);
    EXPECT_EQ(target.EnemyStates.size(), 2u);

    Records::MatchSnapshot two;
    two.Lanes.resize(2);
    two.Lanes[1].EnemyStates.resize(5);
    two.Lanes[1].RecentDamageEvents.resize(3);
    buffers.Retire(&two);
    buffers.Take(1, target);
    EXPECT_EQ(target.EnemyStates.size(), 5u);
    // The five enemy entries come over, but the three damage events do not, and only slot 1 is
    // emptied.
    EXPECT_TRUE(target.RecentDamageEvents.empty());
    EXPECT_FALSE(buffers.Holds(1));
    EXPECT_TRUE(buffers.Holds(0));
    // The slots are 0 and 1, so 2 is out of range and throws.
    EXPECT_THROW(buffers.Take(2, target), Platform::ArgumentOutOfRangeError);
}

} // namespace
} // namespace Pelloran::Core::Match
