/*
 * Frame builds a MatchSnapshot out of Descriptor, Lane and Walker, so the ids, path samples and
 * clock values of its parts agree with each other. An Arena holds what the validator needs beside
 * the frame, the map and the enemy registry, plus the adapter that makes goal events. AddGoal then
 * extends a frame by one committed goal and moves the ledger, the root cursors and the lane
 * counters together. Frames are returned by value, so editing one leaves the arena and other
 * frames alone.
 */
#pragma once

// A valid two-lane PvP frame built in code, for the frame, restore and commit tests and the fuzz
// target: each test edits one field and expects the one rule that guards it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/battle/enemy_definition.h"
#include "core/battle/pvp_boss_catalog.h"
#include "core/maps/battle_map_instance.h"
#include "core/match/pvp_goal_event_adapter.h"
#include "core/match/pvp_goal_transition_state.h"
#include "core/records/match_snapshot.h"
#include "platform/base/color.h"
#include "tests/core/maps/maps_test_support.h"

namespace PvpFrameTest {

using namespace Pelloran::Core::Match;
using namespace Pelloran::Core::Records;
using Pelloran::Core::Battle::EnemyDefinition;
using Pelloran::Core::Battle::EnemyKind;
namespace Maps = Pelloran::Core::Maps;

// The first versus boss: its casts are real ones.
inline const std::string& BossId() { return Pelloran::Core::Battle::PvpBossCatalog::IdFor(1); }

// Definitions made here differ only in id and kind. PendingCast in the validation tests writes its
// speed as 0.62f * 1.14f, so the 0.62 has to change in both places.
inline std::shared_ptr<EnemyDefinition> Definition(const std::string& id, EnemyKind kind) {
    auto e = std::make_shared<EnemyDefinition>();
    e->Configure(id, id, kind, 100.0f, 0.62f, 0.0f, 0.0f, 10, Pelloran::Platform::Color::White());
    return e;
}

struct Arena {
    std::shared_ptr<const Maps::BattleMapInstance> map =
        std::make_shared<Maps::BattleMapInstance>(MapsTest::PvpMap(), "");
    // Walker reads entry 0, so the normal enemy has to stay first. Tests may append further
    // bosses.
    std::vector<std::shared_ptr<const EnemyDefinition>> enemies = {Definition("walker", EnemyKind::Normal),
                                                                   Definition(BossId(), EnemyKind::Boss)};
    PvpGoalEventAdapter adapter;

    // Walkers of either slot are sampled on the path of lane 0. The reference points into the map,
    // so it must not outlive it.
    const Maps::BattlePathEvaluator& Path() const { return *map->Lanes()[0].Path(); }

    BattleMatchDescriptor Descriptor() const {
        BattleMatchDescriptor d = BattleMatchDescriptor::CreateLocal(MatchMode::Versus, 11, "alice", "bob");
        d.MatchId = "match-1";
        for (auto& player : d.Players) player.TeamUnitIds = {"syl", "moonfan", "hunter-x"};
        // The descriptor rule wants the slots {0,1}; alice holds 0 and bob 1, the order in which
        // Frame lists the lanes.
        d.Players[1].PlayerSlotIndex = 1;
        return d;
    }

    // A walking monster of the lane in `slot`.
    EnemySnapshot Walker(int32_t slot, int32_t runtimeId, int64_t progress = 5000) const {
        const EnemyDefinition& def = *enemies[0];
        EnemySnapshot e;
        e.RuntimeId = runtimeId;
        // Both lanes of a frame hold an enemy with runtime id 1; the slot goes into this id as
        // well.
        e.EnemyRuntimeId = PvpGoalEventAdapter::ComposeEnemyRuntimeId(slot, runtimeId);
        e.EnemyId = def.Id();
        e.Hp = 100.0f;
        e.MaxHp = 100.0f;
        e.BaseMoveSpeed = def.Speed() * 1.14f;
        e.CurrentMoveSpeed = e.BaseMoveSpeed;
        e.HitRadius = def.HitRadius();
        e.StatusResistance = def.StatusResistance();
        e.PhysicalResistance = def.PhysicalResistance();
        e.MagicResistance = def.MagicResistance();
        e.PathId = "path_pvp_dual_lane_01";
        Place(e, progress);
        // Goal damage follows the kind: 1 here as in a walker's goal, 30 for a boss in AddGoal and
        // PendingCast.
        e.CoreDamageFixed = 1;
        return e;
    }

    // Derives the four progress fields from one fixed value. Move an enemy through here, since
    // setting one field by hand leaves the others at the old spot.
    void Place(EnemySnapshot& e, int64_t progress) const {
        const auto sample = Path().ResolveFixed(progress);
        e.PathProgressFixed = progress;
        e.SegmentIndex = sample.SegmentIndex;
        e.SegmentProgressFixed = sample.SegmentProgressFixed;
        e.Progress = Maps::BattlePathEvaluator::ToLegacyProgress(progress);
    }

    LaneSnapshot Lane(const std::string& playerId, int32_t slot) const {
        LaneSnapshot lane;
        lane.PlayerId = playerId;
        lane.BoardRows = 3;
        lane.BoardColumns = 5;
        lane.Gold = 100;
        lane.SummonCost = 10;
        lane.Lives = 40;
        lane.StartingLives = 40;
        lane.CombatElapsedSeconds = 12.0f;
        lane.Board = {BoardUnitSnapshot{0, 1, "syl", 1}, BoardUnitSnapshot{4, 2, "moonfan", 2}};
        // Units 1 and 2 are on the board, so the next free id is 3; likewise enemy 1 makes the
        // next enemy id 2 below.
        lane.NextBoardUnitId = 3;
        lane.EnemyStates = {Walker(slot, 1)};
        lane.Enemies = 1;
        lane.NextLaneLocalEnemyRuntimeId = 2;
        // Any state but 0, which a generator would trade for its fallback.
        lane.BattleRandomState = 7;
        lane.CombatRandomState = 9;
        return lane;
    }

    // The clock fields depend on each other: 12 s into a 90 s round leaves 78 s in round 1, and
    // each lane's combat time is 12 s too. No round boss is set, so the boss draw and the waves go
    // unchecked.
    MatchSnapshot Frame() const {
        MatchSnapshot s;
        s.Mode = MatchMode::Versus;
        s.Phase = MatchPhase::Playing;
        s.ServerTick = 720;
        s.ElapsedSeconds = 12.0f;
        s.RoundIndex = 1;
        s.RoundSecondsRemaining = 78.0f;
        s.RandomState = 5;
        s.Descriptor = Descriptor();
        s.GoalTransitions = PvpGoalTransitionSnapshot{};
        s.Lanes = {Lane("alice", 0), Lane("bob", 1)};
        return s;
    }

    // Commits one goal of the enemy `runtimeId` of `slot` into the frame's ledger, as the server does.
    void AddGoal(MatchSnapshot& s, int32_t slot, int32_t runtimeId, int64_t tick, bool boss = false) {
        // Loading the ledger so far lets repeated calls append: the second goal gets sequence 2.
        // The frame must already hold a ledger and a descriptor, and `slot` must be 0 or 1.
        PvpGoalTransitionState state(s.AuthorityEpoch);
        state.CommitPrepared(*s.GoalTransitions);
        const std::string enemy = PvpGoalEventAdapter::ComposeEnemyRuntimeId(slot, runtimeId);
        const std::string player = s.Descriptor->Players[static_cast<size_t>(slot)].PlayerId;
        const int64_t y =
            map->Lanes()[static_cast<size_t>(slot)].Orientation() == Maps::LaneOrientation::Top ? 8800 : 1200;
        const auto envelope = adapter.Create({.MatchId = s.Descriptor->MatchId,
                                              .AuthorityEpoch = s.AuthorityEpoch,
                                              .ServerTick = tick,
                                              .Sequence = state.LastCommittedSequence() + 1,
                                              .PlayerId = player,
                                              .EnemyRuntimeId = enemy,
                                              .EnemyDefinitionId = boss ? BossId() : std::string("walker"),
                                              .PreviousProgressFixed = 9000,
                                              .CrossingXFixed = 9400,
                                              .CrossingYFixed = y,
                                              .CoreDamageFixed = boss ? 30 : 1});
        state.CommitPrepared(state.StageAppend(&envelope, slot, enemy, 39, 0));
        s.GoalTransitions = state.CreateSnapshot();
        // The root repeats the ledger's sequence and cursor, and the validator refuses a frame
        // where they differ.
        s.LastCommittedSequence = state.LastCommittedSequence();
        s.EventCursor = state.EventCursor();
        LaneSnapshot& lane = s.Lanes[static_cast<size_t>(slot)];
        if (boss) ++lane.BossBreaches;
        // A goal uses up its enemy id: a goal of enemy 9 lifts the counter from 2 to 10, while a
        // lower id never pulls it back.
        if (lane.NextLaneLocalEnemyRuntimeId <= runtimeId) lane.NextLaneLocalEnemyRuntimeId = runtimeId + 1;
    }
};

} // namespace PvpFrameTest
