/*
 * Turns a MatchSnapshot into a JSON object and back, one key per field, each key spelled as its
 * field. FromJson and ToJson hold the same key list, so a snapshot that goes out through one can
 * come back through the other. MatchStateCheck hashes the text of what ToJson writes, so the key
 * list here also decides what two ends of a match compare.
 */
#include "core/match/match_snapshot.h"

namespace Pelloran::Core::Match {

using Platform::Json::json;
using Platform::Json::Read;
using Platform::Json::Write;

// Fills the caller's snapshot in place, one field after another, so a Read that throws leaves the
// earlier fields already overwritten. Values are not checked against each other here. A field
// added to ToJson needs its line here as well, or its value is lost on the way back.
void FromJson(const json& j, MatchSnapshot& value) {
    Read(j, "OverclockPreparationRemaining", value.OverclockPreparationRemaining);
    Read(j, "OverclockSelectionRemaining", value.OverclockSelectionRemaining);
    Read(j, "OverclockSelectionPending", value.OverclockSelectionPending);
    Read(j, "ServerTick", value.ServerTick);
    Read(j, "AuthorityEpoch", value.AuthorityEpoch);
    Read(j, "LastCommittedSequence", value.LastCommittedSequence);
    Read(j, "EventCursor", value.EventCursor);
    Read(j, "HunterEffectSequenceCounter", value.HunterEffectSequenceCounter);
    Read(j, "Descriptor", value.Descriptor);
    Read(j, "Mode", value.Mode);
    Read(j, "Phase", value.Phase);
    Read(j, "Outcome", value.Outcome);
    Read(j, "ElapsedSeconds", value.ElapsedSeconds);
    Read(j, "RoundIndex", value.RoundIndex);
    Read(j, "RoundSecondsRemaining", value.RoundSecondsRemaining);
    Read(j, "RoundBossId", value.RoundBossId);
    Read(j, "NextRoundBossId", value.NextRoundBossId);
    Read(j, "WinnerPlayerId", value.WinnerPlayerId);
    Read(j, "EndReason", value.EndReason);
    Read(j, "SharedBursts", value.SharedBursts);
    Read(j, "SharedBreaks", value.SharedBreaks);
    Read(j, "JointLinks", value.JointLinks);
    Read(j, "WeeklyBossKills", value.WeeklyBossKills);
    Read(j, "VoyageSector", value.VoyageSector);
    Read(j, "InVoyage", value.InVoyage);
    Read(j, "CoopResonance", value.CoopResonance);
    Read(j, "RandomState", value.RandomState);
    Read(j, "PlayerCommandSequences", value.PlayerCommandSequences);
    Read(j, "Lanes", value.Lanes);
    Read(j, "RecentEvents", value.RecentEvents);
    Read(j, "GoalTransitions", value.GoalTransitions);
}

// A key added, renamed or dropped here changes the digest from MatchStateCheck, so both ends must
// write the same set of keys or they disagree on equal matches.
json ToJson(const MatchSnapshot& value) {
    json j = json::object();
    Write(j, "OverclockPreparationRemaining", value.OverclockPreparationRemaining);
    Write(j, "OverclockSelectionRemaining", value.OverclockSelectionRemaining);
    Write(j, "OverclockSelectionPending", value.OverclockSelectionPending);
    Write(j, "ServerTick", value.ServerTick);
    Write(j, "AuthorityEpoch", value.AuthorityEpoch);
    Write(j, "LastCommittedSequence", value.LastCommittedSequence);
    Write(j, "EventCursor", value.EventCursor);
    Write(j, "HunterEffectSequenceCounter", value.HunterEffectSequenceCounter);
    // MatchStateCheck erases this key by its exact name before hashing. Under another spelling the
    // descriptor would stay in the digest.
    Write(j, "Descriptor", value.Descriptor);
    Write(j, "Mode", value.Mode);
    Write(j, "Phase", value.Phase);
    Write(j, "Outcome", value.Outcome);
    Write(j, "ElapsedSeconds", value.ElapsedSeconds);
    Write(j, "RoundIndex", value.RoundIndex);
    Write(j, "RoundSecondsRemaining", value.RoundSecondsRemaining);
    Write(j, "RoundBossId", value.RoundBossId);
    Write(j, "NextRoundBossId", value.NextRoundBossId);
    Write(j, "WinnerPlayerId", value.WinnerPlayerId);
    Write(j, "EndReason", value.EndReason);
    Write(j, "SharedBursts", value.SharedBursts);
    Write(j, "SharedBreaks", value.SharedBreaks);
    Write(j, "JointLinks", value.JointLinks);
    Write(j, "WeeklyBossKills", value.WeeklyBossKills);
    Write(j, "VoyageSector", value.VoyageSector);
    Write(j, "InVoyage", value.InVoyage);
    Write(j, "CoopResonance", value.CoopResonance);
    // Counts in the digest too: two ends with equal lanes but different random states give
    // different checks.
    Write(j, "RandomState", value.RandomState);
    Write(j, "PlayerCommandSequences", value.PlayerCommandSequences);
    Write(j, "Lanes", value.Lanes);
    Write(j, "RecentEvents", value.RecentEvents);
    Write(j, "GoalTransitions", value.GoalTransitions);
    return j;
}

} // namespace Pelloran::Core::Match
