// The hunter's blade events: what was there when the battle started never plays, casts and throws play
// once in sequence order, executions once per place and tick; the arena places each knife and cut on
// the two boards and draws nothing it cannot place.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "screens/battle/arena/arena_hunter_blades.h"
#include "screens/battle/arena/hunter_blade_event_presenter.h"
#include "tests/screens/battle/arena/arena_sync_fixture.h"

namespace Pelloran::Screens::Battle {
namespace {

using namespace Testing;
using Core::Records::MatchEvent;
using Core::Records::MatchSnapshot;

// Builds an event that plays by default, because the value of 1 marks it as effective; the cast
// with value 0 in the sequence test stays silent. A test overrides just the fields its case turns
// on.
MatchEvent Event(std::string_view id, int64_t sequence, const char* player = Local, int32_t value = 1) {
    MatchEvent e;
    e.EventId = id;
    e.HunterEffectSequence = sequence;
    e.PlayerId = player;
    e.Value = value;
    return e;
}

// Executions carry sequence 0, so they are told apart by target player, slot and tick instead. The
// acting player is fixed to Rival, and the target argument alone decides which board is meant.
MatchEvent Impact(const char* target, int32_t slot, int64_t tick, int32_t value = 1) {
    MatchEvent e = Event(HunterBladeEventPresenter::ImpactEventId, 0, Rival, value);
    e.TargetPlayerId = target;
    e.TargetSlot = slot;
    e.Tick = tick;
    return e;
}

// The direction is fixed from Local to Rival. The default unit 31 is the hero that ArenaBladesTest
// puts on the rival's board and marks, so a plain throw can be placed there.
MatchEvent Throw(int64_t sequence, int32_t from, int32_t to, int32_t unit = 31) {
    MatchEvent e = Event(HunterBladeEventPresenter::ThrowEventId, sequence, Local);
    e.TargetPlayerId = Rival;
    e.SourceSlot = from;
    e.TargetSlot = to;
    e.TargetRuntimeId = unit;
    return e;
}

class PresenterTest : public ::testing::Test {
protected:
    // All three handlers append to this one log, so a single comparison checks which events played
    // and in what order across the kinds. The handlers capture the fixture, which is why the log
    // is declared before the presenter that uses it.
    std::vector<std::string> played;
    HunterBladeEventPresenter presenter{
        Local, [this](bool opponent) { played.push_back(opponent ? "active:opponent" : "active:own"); },
        [this](const MatchEvent& e) { played.push_back("throw:" + std::to_string(e.HunterEffectSequence)); },
        [this](const MatchEvent& e) {
            played.push_back("impact:" + e.TargetPlayerId + "/" + std::to_string(e.TargetSlot) + "@" +
                             std::to_string(e.Tick));
        }};
};

TEST_F(PresenterTest, WhatWasThereAtTheStartNeverPlaysAndARepeatedEventPlaysOnce) {
    // Prime has to take the highest sequence in the list, here 5 from the throw, and also remember
    // tick 90 for Local's slot 3.
    const std::vector<MatchEvent> start{Event("hunter-x.active", 4), Throw(5, 1, 2), Impact(Local, 3, 90)};
    presenter.Prime(start);
    presenter.Present(start);
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(presenter.Sequence(), 5);

    // The old events stay in the list, as they would in a growing frame. Throw 6 passes because 6
    // is above 5, and the execution passes because tick 120 is later than 90 at the same place.
    std::vector<MatchEvent> next = start;
    next.push_back(Throw(6, 0, 1));
    next.push_back(Impact(Local, 3, 120));
    presenter.Present(next);
    presenter.Present(next);
    // The execution comes out ahead of the throw although it was added after it, and the second
    // Present adds nothing.
    EXPECT_EQ(played, (std::vector<std::string>{"impact:hero/3@120", "throw:6"}));
}

TEST_F(PresenterTest, EventsPlayInSequenceOrderAndFailedOnesStaySilent) {
    presenter.Prime({});
    // The sequences arrive as 9, 7, 8, 8, 10, 11, 12, 13. Sorting gives 7 first, the second 8 is
    // dropped, 10 is silent for its value of 0, and 11 is silent because its id is unknown.
    presenter.Present({Throw(9, 0, 1), Event("hunter-x.active", 7, Rival), Throw(8, 2, 3), Throw(8, 4, 4),
                       Event("hunter-x.active", 10, Local, 0), Event("other", 11), Throw(12, 1, 1),
                       Event("hunter-x.active", 13, Local)});
    EXPECT_EQ(played, (std::vector<std::string>{"active:opponent", "throw:8", "throw:9", "throw:12", "active:own"}));

    played.clear();
    // Casts and throws share one counter. Throw 13 is silent because the cast before it already
    // used 13, while the failed cast still moves the counter on to 14.
    MatchEvent failed = Event("hunter-x.active", 14, Rival);
    failed.FailureCode = "cooldown";
    presenter.Present({failed, Throw(13, 0, 0)});
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(presenter.Sequence(), 14);
}

TEST_F(PresenterTest, ExecutionsPlayOncePerPlaceAndTick) {
    presenter.Prime({});
    struct Case {
        MatchEvent event;
        bool plays;
    };
    // Tick 400 is later than anything shown at Rival's slot 2, so the failure code is the sole
    // reason for this one to stay silent.
    MatchEvent failed = Impact(Rival, 2, 400);
    failed.FailureCode = "gone";
    // The order of the rows matters, since one presenter sees them all. Slot 5 plays at tick 100
    // although slot 2 has already reached 200, because the last tick is kept for each player and
    // slot.
    const std::vector<Case> cases{
        {Impact(Rival, 2, 100), true}, {Impact(Rival, 2, 100), false}, // the same execution again
        {Impact(Rival, 2, 90), false},                                 // older than the one shown there
        {Impact(Rival, 2, 200), true}, {Impact(Rival, 5, 100), true},  // a later tick, another slot
        {Impact(Local, 2, 100), true}, {Impact(Rival, 1, 300, 2), false}, {failed, false},
    };
    for (const Case& c : cases) {
        played.clear();
        presenter.Present({c.event});
        EXPECT_EQ(played.size(), c.plays ? 1u : 0u)
            << c.event.TargetPlayerId << "/" << c.event.TargetSlot << "@" << c.event.Tick;
    }
}

TEST_F(PresenterTest, WithoutThrowAndImpactHandlersOnlyTheCastPlays) {
    int casts = 0;
    // With just the cast handler given, the throw and the execution must be passed over without a
    // call, and the cast after them must still play.
    HunterBladeEventPresenter solo(Local, [&](bool) { ++casts; });
    solo.Prime({});
    solo.Present({Throw(1, 0, 1), Impact(Local, 1, 5), Event("hunter-x.active", 2)});
    EXPECT_EQ(casts, 1);
}

class ArenaBladesTest : public ::testing::Test {
protected:
    ArenaBladesTest() {
        // Probe lane 0 stands for the rival's board and lane 1 for the local one. Hero 31 has to
        // be both on that board and marked in the frame before a knife can be aimed at it.
        lanes.lanes[0].board[31] = {nullptr, 1};
        frame = Frame();
        Core::Records::DarkBladeSnapshot mark;
        mark.TargetRuntimeId = 31;
        LaneOf(frame, Rival).DarkBlades = {mark};
        // The scene keeps a pointer to the frame, so the frame is a member that lives as long as
        // the scene does.
        world.scene.Snapshot = &frame;
        blades.Prime({});
    }
    MatchSnapshot frame;
    SyncScene world;
    FakeLaneProbe lanes;
    RecordingEffects effects;
    // Built from the three members above it, so it must stay declared after them.
    ArenaHunterBlades blades{world.scene, lanes, effects};
};

TEST_F(ArenaBladesTest, AKnifeFliesFromTheThrowersSlotToTheMarkedHeroAndFollowsIt) {
    blades.Present({Throw(1, 4, 7)});
    ASSERT_EQ(effects.Names(), (std::vector<std::string>{"PlayDarkBladeThrow"}));
    const EffectCall knife = effects.calls[0];
    const Vector2 toViewport = FakeLaneProbe::WorldShift + FakeLaneProbe::ViewportShift;
    EXPECT_EQ(knife.point, FakeLaneProbe::SlotPoint(1, 4) + toViewport);
    EXPECT_EQ(knife.second, FakeLaneProbe::SlotPoint(0, 7) + toViewport);
    ASSERT_TRUE(knife.follow);
    // The follow callback looks the hero up again on each call, which is why clearing the board
    // below turns its answer into nullopt.
    EXPECT_EQ(knife.follow(), (Vector2{31, 50}) + toViewport);
    lanes.lanes[0].board.clear();
    EXPECT_EQ(knife.follow(), std::nullopt); // the hero left the board
}

TEST_F(ArenaBladesTest, NothingIsDrawnThatCannotBePlaced) {
    struct Case {
        const char* name;
        MatchEvent event;
    };
    MatchEvent unmarked = Throw(0, 1, 1, 99);
    MatchEvent noLane = Throw(0, 1, 1);
    noLane.TargetPlayerId = "nobody";
    int64_t sequence = 10;
    for (Case c : {Case{"mark already gone", unmarked}, Case{"source slot out of range", Throw(0, 15, 1)},
                   Case{"target slot below zero", Throw(0, 1, -1)}, Case{"target lane absent", noLane},
                   Case{"execution off the board", Impact(Rival, 40, 5)},
                   Case{"execution below slot zero", Impact(Rival, -3, 6)}}) {
        effects.calls.clear();
        // Each throw gets a fresh number, 11 to 14 in row order. With a repeated number the
        // presenter would drop it as already played, and the row would pass without reaching the
        // placement check.
        if (c.event.EventId == HunterBladeEventPresenter::ThrowEventId) c.event.HunterEffectSequence = ++sequence;
        blades.Present({c.event});
        EXPECT_TRUE(effects.calls.empty()) << c.name;
    }
}

TEST_F(ArenaBladesTest, AnExecutionCutsAtTheSlotsCentreWithItsCellSize) {
    blades.Present({Impact(Rival, 6, 50), Event("hunter-x.active", 1, Rival)});
    ASSERT_EQ(effects.Names(), (std::vector<std::string>{"PlayMarkExecution", "PlayHeavyBlade"}));
    EXPECT_EQ(effects.calls[0].point,
              FakeLaneProbe::SlotPoint(0, 6) + FakeLaneProbe::WorldShift + FakeLaneProbe::ViewportShift);
    EXPECT_EQ(effects.calls[0].size, 40.0f);
    // The caster is Rival, so the cast has to reach the effects as not the local player's own.
    EXPECT_FALSE(effects.calls[1].own); // the opponent's variant
}

} // namespace
} // namespace Pelloran::Screens::Battle
