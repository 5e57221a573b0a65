/*
 * Ties the whole match to JSON: the shared clocks, round and result, with the lanes, events and
 * command sequences nested as lists. Descriptor and GoalTransitions are optional members, so the
 * conversion has to cope with their absence.
 */
#include "core/records/match_snapshot.h"
#include "platform/base/json_fields.h"

namespace Pelloran::Core::Records {

PELLORAN_JSON_RECORD(MatchSnapshot, OverclockPreparationRemaining, OverclockSelectionRemaining,
                     OverclockSelectionPending, ServerTick, AuthorityEpoch, LastCommittedSequence, EventCursor,
                     HunterEffectSequenceCounter, Descriptor, Mode, Phase, Outcome, ElapsedSeconds, RoundIndex,
                     RoundSecondsRemaining, RoundBossId, NextRoundBossId, WinnerPlayerId, EndReason, SharedBursts,
                     SharedBreaks, JointLinks, WeeklyBossKills, VoyageSector, InVoyage, CoopResonance, RandomState,
                     PlayerCommandSequences, Lanes, RecentEvents, GoalTransitions)

} // namespace Pelloran::Core::Records
