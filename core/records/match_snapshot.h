/*
 * Combines the state shared by the match with one LaneSnapshot per entry in Lanes. Everything is
 * held by value, so a copy is independent of its source, and its cost grows with the lanes and
 * their lists.
 */
#pragma once

#include "core/records/battle_match_descriptor.h"
#include "core/records/lane_records.h"
#include "core/records/lane_snapshot.h"
#include "core/records/match_enums.h"
#include "core/records/match_event.h"
#include "core/records/match_mode.h"
#include "core/records/pvp_goal_records.h"
#include "platform/base/json_fwd.h"
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Pelloran::Core::Records {

// The whole match at one instant; Descriptor and GoalTransitions are none until set.
struct MatchSnapshot {
    float OverclockPreparationRemaining = 0.0f;
    float OverclockSelectionRemaining = 0.0f;
    bool OverclockSelectionPending = false;
    int64_t ServerTick = 0;
    // Starts at 1, while the sequence and cursor counters around it start at 0.
    int64_t AuthorityEpoch = 1;
    int64_t LastCommittedSequence = 0;
    int64_t EventCursor = 0;
    int64_t HunterEffectSequenceCounter = 0;
    // Empty is different from a default descriptor: check it before reading.
    std::optional<BattleMatchDescriptor> Descriptor;
    MatchMode Mode = MatchMode::Challenge;
    MatchPhase Phase = MatchPhase::Countdown;
    MatchOutcome Outcome = MatchOutcome::Playing;
    float ElapsedSeconds = 0.0f;
    int32_t RoundIndex = 0;
    float RoundSecondsRemaining = 0.0f;
    std::string RoundBossId;
    std::string NextRoundBossId;
    std::string WinnerPlayerId;
    MatchEndReason EndReason = MatchEndReason::None;
    int32_t SharedBursts = 0;
    int32_t SharedBreaks = 0;
    int32_t JointLinks = 0;
    int32_t WeeklyBossKills = 0;
    int32_t VoyageSector = 0;
    bool InVoyage = false;
    int32_t CoopResonance = 0;
    // The match's own random state, in addition to the two that each lane stores.
    uint64_t RandomState = 0;
    // A list and not a map, so the type does not stop a player from appearing twice; whoever fills
    // it must keep one row per player.
    std::vector<PlayerCommandSequenceSnapshot> PlayerCommandSequences;
    std::vector<LaneSnapshot> Lanes;
    std::vector<MatchEvent> RecentEvents;
    std::optional<PvpGoalTransitionSnapshot> GoalTransitions;
};

void FromJson(const Platform::Json::json& j, MatchSnapshot& value);
Platform::Json::json ToJson(const MatchSnapshot& value);

} // namespace Pelloran::Core::Records
