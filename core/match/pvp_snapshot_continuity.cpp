/*
 * Decides whether an incoming versus snapshot may follow the state already accepted, and makes the
 * copies this needs. CaptureAcceptedAuthorityFloor reduces an accepted snapshot to the fields
 * compared later. ValidateAgainstAcceptedSnapshot takes it as the reference, checks the match
 * identity, passes tick, goal history and enemy id floors to ValidateAgainstCurrent, then compares
 * tactic and hunter state itself. A failed comparison throws, so a normal return means that they
 * passed. ValidateRestore instead checks one frame by itself and builds a goal state from it.
 */
#include "core/battle/battle_session.h"
#include "core/combat/duel_tactic_rules.h"
#include "core/match/pvp_match_snapshot_validator.h"
#include "platform/base/errors.h"

namespace Pelloran::Core::Match {

namespace {

[[noreturn]] void Fail(const std::string& message) { throw Platform::InvalidOperationError(message); }

// The one lane of the player; more than one is the platform's sequence error.
const Records::LaneSnapshot* SingleLane(const std::vector<Records::LaneSnapshot>& lanes, const std::string& playerId) {
    const Records::LaneSnapshot* found = nullptr;
    for (const Records::LaneSnapshot& lane : lanes) {
        if (lane.PlayerId != playerId) continue;
        // The scan goes on after the first match so that a second lane of the same player is
        // noticed; no match at all gives null, which callers must handle.
        if (found != nullptr) Fail("Sequence contains more than one matching element");
        found = &lane;
    }
    return found;
}

bool SamePlayer(const Records::MatchPlayerDescriptor& a, const Records::MatchPlayerDescriptor& b) {
    return a.PlayerSlotIndex == b.PlayerSlotIndex && a.PlayerId == b.PlayerId;
}

} // namespace

PvpGoalTransitionState PvpMatchSnapshotValidator::ValidateRestore(const Records::MatchSnapshot* snapshot,
                                                                  const Maps::BattleMapInstance* map,
                                                                  const PvpEnemyDefinitions* definitions) {
    // Has to run first: the lines below dereference the snapshot and its GoalTransitions with no
    // check of their own.
    ValidateFrame(snapshot, map, definitions);
    PvpGoalTransitionState state(snapshot->AuthorityEpoch);
    state.RestoreValidated(*snapshot->GoalTransitions);
    return state;
}

// Two absent envelopes are not equivalent, so a goal entry that lacks its envelope on both sides
// still fails the history comparison.
bool PvpMatchSnapshotValidator::EnvelopeEquivalent(const Records::PvpGoalEventEnvelope* left,
                                                   const Records::PvpGoalEventEnvelope* right) {
    return left != nullptr && right != nullptr && PvpGoalTransitionState::EnvelopeBytesEqual(*left, *right);
}

void PvpMatchSnapshotValidator::ValidateAgainstCurrent(const Records::MatchSnapshot* incoming,
                                                       const Records::PvpGoalTransitionSnapshot* current,
                                                       const std::map<std::string, int64_t>* nextEnemyIds,
                                                       int64_t currentServerTick) {
    if (incoming == nullptr || current == nullptr || nextEnemyIds == nullptr)
        throw Platform::ArgumentNullError("incoming");
    // The current history is the reference for everything below, so its own structure is checked
    // before anything is compared with it.
    PvpGoalTransitionState::ValidateStructure(current);
    const Records::MatchSnapshot& in = *incoming;
    // Each counter is compared by itself, so a higher tick cannot make up for a lower epoch. Equal
    // values pass, which lets the same state be presented again.
    if (in.ServerTick < currentServerTick || in.AuthorityEpoch < current->AuthorityEpoch ||
        in.LastCommittedSequence < current->LastCommittedSequence || in.EventCursor < current->EventCursor)
        Fail("PvP restore would move authoritative tick/epoch/sequence backward.");
    if (!in.GoalTransitions || in.GoalTransitions->GoalTransitionLedger.size() < current->GoalTransitionLedger.size())
        Fail("PvP restore is missing the current goal history prefix.");
    const Records::PvpGoalTransitionSnapshot& next = *in.GoalTransitions;
    // Gives null for an index past the end as well as for an empty element, so a tombstone or
    // outbox list shorter than the ledger ends as a mismatch and not as a read out of range.
    const auto at = [](const auto& list, size_t i) { return i < list.size() && list[i] ? &*list[i] : nullptr; };
    // Only the current prefix is compared. With 3 current entries and 5 incoming ones, entries 0
    // to 2 must match, and 3 and 4 pass here as newer history.
    for (size_t i = 0; i < current->GoalTransitionLedger.size(); ++i) {
        const Records::PvpGoalLedgerEntry* a = at(current->GoalTransitionLedger, i);
        const Records::PvpGoalLedgerEntry* b = at(next.GoalTransitionLedger, i);
        const Records::PvpReachedGoalTombstone* ta = at(current->ReachedGoalTombstones, i);
        const Records::PvpReachedGoalTombstone* tb = at(next.ReachedGoalTombstones, i);
        // Ledger, outbox and tombstones are parallel lists: index i describes the same goal in all
        // three. One differing field in any of them makes the histories fork.
        const bool same =
            a != nullptr && b != nullptr && a->EnemyRuntimeId == b->EnemyRuntimeId &&
            a->GoalEventId == b->GoalEventId && a->CommittedSequence == b->CommittedSequence && a->Epoch == b->Epoch &&
            EnvelopeEquivalent(a->Envelope ? &*a->Envelope : nullptr, b->Envelope ? &*b->Envelope : nullptr) &&
            EnvelopeEquivalent(at(current->CanonicalGoalOutbox, i), at(next.CanonicalGoalOutbox, i)) && ta != nullptr &&
            tb != nullptr && ta->EnemyRuntimeId == tb->EnemyRuntimeId && ta->PlayerSlotIndex == tb->PlayerSlotIndex &&
            ta->SourceDefinitionId == tb->SourceDefinitionId &&
            ta->PreviousProgressFixed == tb->PreviousProgressFixed && ta->CoreDamageFixed == tb->CoreDamageFixed &&
            ta->ReachedGoal == tb->ReachedGoal && ta->TerminalState == tb->TerminalState &&
            ta->LivesAfter == tb->LivesAfter && ta->ShieldChargesAfter == tb->ShieldChargesAfter;
        if (!same) Fail("PvP restore goal history forks from current authority.");
    }
    // The next id may stay equal to the floor but not fall below it: with a floor of 40, 40 passes
    // and 39 fails. A player without a lane in the incoming snapshot fails too.
    for (const auto& [playerId, floor] : *nextEnemyIds) {
        const Records::LaneSnapshot* lane = SingleLane(in.Lanes, playerId);
        if (lane == nullptr || lane->NextLaneLocalEnemyRuntimeId < floor)
            Fail("PvP restore would reuse a lane-local enemy identity.");
    }
}

void PvpMatchSnapshotValidator::ValidateAgainstAcceptedSnapshot(const Records::MatchSnapshot* incoming,
                                                                const Records::MatchSnapshot* accepted) {
    if (incoming == nullptr) throw Platform::ArgumentNullError("incoming");
    if (accepted == nullptr) throw Platform::ArgumentNullError("accepted");
    // Identity is settled first, because counters and histories of two different matches cannot be
    // compared in a meaningful way.
    if (!incoming->Descriptor || !accepted->Descriptor ||
        !DescriptorIdentityEquals(&*incoming->Descriptor, &*accepted->Descriptor) || incoming->Mode != accepted->Mode)
        Fail("PvP snapshot belongs to a different accepted match authority.");
    // The reuse test below reads lanes[0] and lanes[1] directly and depends on this count.
    if (accepted->Lanes.size() != 2) Fail("Accepted PvP snapshot has no usable lane identity floors.");
    // The checks object holds the floors map that is reused between calls. It has to go back on
    // success and on failure alike, which is why the catch block returns it and rethrows.
    std::unique_ptr<LaneChecks> checks = TakeChecks();
    try {
        // The floors of the last frame are the same two players': their values are set in place.
        std::map<std::string, int64_t>& floors = checks->Floors;
        const auto& lanes = accepted->Lanes;
        // Two distinct ids that are both present in a map of size 2 are exactly its keys, so
        // overwriting the values leaves no stale floor. Equal ids fail this test and reach the
        // rebuild, where the second emplace throws.
        if (floors.size() == 2 && lanes[0].PlayerId != lanes[1].PlayerId && floors.contains(lanes[0].PlayerId) &&
            floors.contains(lanes[1].PlayerId)) {
            for (const Records::LaneSnapshot& lane : lanes)
                floors.find(lane.PlayerId)->second = lane.NextLaneLocalEnemyRuntimeId;
        } else {
            floors.clear();
            for (const Records::LaneSnapshot& lane : lanes) {
                if (!floors.emplace(lane.PlayerId, lane.NextLaneLocalEnemyRuntimeId).second)
                    throw Platform::DuplicateKeyError("An item with the same key has already been added.");
            }
        }
        // An accepted snapshot without goal transitions is passed on as null and rejected there
        // with an ArgumentNullError.
        ValidateAgainstCurrent(incoming, accepted->GoalTransitions ? &*accepted->GoalTransitions : nullptr, &floors,
                               accepted->ServerTick);
    } catch (...) {
        GiveBack(std::move(checks));
        throw;
    }
    GiveBack(std::move(checks));
    // Runs after the floors are returned, as it works on the snapshots alone. Lanes are paired by
    // player id, so their order may differ between the two snapshots.
    for (const Records::LaneSnapshot& floor : accepted->Lanes) {
        const Records::LaneSnapshot* next = SingleLane(incoming->Lanes, floor.PlayerId);
        if (next == nullptr) Fail("Sequence contains no matching element");
        Combat::DuelTacticRules::ValidateContinuation(floor.DuelTacticId, floor.DuelTacticStartedAt,
                                                      floor.DuelTacticRemaining, *next);
    }
    // HunterActiveUsed may go from false to true but not back, and the effect counter may not
    // drop. Both tests feed one flag, so they share one error.
    bool backward = incoming->HunterEffectSequenceCounter < accepted->HunterEffectSequenceCounter;
    for (const Records::LaneSnapshot& floor : accepted->Lanes) {
        if (!floor.HunterActiveUsed) continue;
        for (const Records::LaneSnapshot& next : incoming->Lanes) {
            if (next.PlayerId == floor.PlayerId && !next.HunterActiveUsed) backward = true;
        }
    }
    if (backward) Fail("Hunter ability state cannot move backward.");
}

// Keeps just what ValidateAgainstAcceptedSnapshot reads from its accepted argument; other fields
// stay at their defaults, so the result is no full snapshot to restore. A new comparison there
// needs its field copied here, or it would compare against a default.
Records::MatchSnapshot PvpMatchSnapshotValidator::CaptureAcceptedAuthorityFloor(const Records::MatchSnapshot* source) {
    if (source == nullptr) throw Platform::ArgumentNullError("source");
    Records::MatchSnapshot floor;
    floor.ServerTick = source->ServerTick;
    floor.HunterEffectSequenceCounter = source->HunterEffectSequenceCounter;
    floor.Mode = source->Mode;
    if (source->Descriptor) floor.Descriptor = CloneDescriptor(&*source->Descriptor);
    if (source->GoalTransitions)
        floor.GoalTransitions = PvpGoalTransitionState::CloneSnapshot(*source->GoalTransitions);
    for (const Records::LaneSnapshot& lane : source->Lanes) {
        Records::LaneSnapshot kept;
        kept.PlayerId = lane.PlayerId;
        kept.HunterActiveUsed = lane.HunterActiveUsed;
        kept.DuelTacticId = lane.DuelTacticId;
        kept.DuelTacticStartedAt = lane.DuelTacticStartedAt;
        kept.DuelTacticRemaining = lane.DuelTacticRemaining;
        kept.NextLaneLocalEnemyRuntimeId = lane.NextLaneLocalEnemyRuntimeId;
        floor.Lanes.push_back(std::move(kept));
    }
    return floor;
}

bool PvpMatchSnapshotValidator::DescriptorIdentityEquals(const Records::BattleMatchDescriptor* left,
                                                         const Records::BattleMatchDescriptor* right) {
    if (left == nullptr || right == nullptr) return false;
    const Records::BattleMatchDescriptor& a = *left;
    const Records::BattleMatchDescriptor& b = *right;
    // Both player counts are part of this test because the return below indexes players 0 and 1 on
    // each side.
    if (a.Seed != b.Seed || a.SevenLevelUpgrades != b.SevenLevelUpgrades || a.DuelTactics != b.DuelTactics ||
        a.OpeningManuals != b.OpeningManuals || a.ArenaShop != b.ArenaShop || a.BossRework != b.BossRework ||
        a.MatchId != b.MatchId || a.ModeId != b.ModeId || a.MapId != b.MapId || a.PathId != b.PathId ||
        a.RulesetId != b.RulesetId || a.MapVersion != b.MapVersion || a.PathVersion != b.PathVersion ||
        a.RulesetVersion != b.RulesetVersion || a.Players.size() != 2 || b.Players.size() != 2)
        return false;
    // List order does not matter, but slot and id must match together: A in slot 0 with B in slot
    // 1 equals the same pairs listed in reverse, not A and B with their slots swapped. Loadouts
    // are not compared.
    return (SamePlayer(a.Players[0], b.Players[0]) && SamePlayer(a.Players[1], b.Players[1])) ||
           (SamePlayer(a.Players[0], b.Players[1]) && SamePlayer(a.Players[1], b.Players[0]));
}

// Records are plain values, so a copy shares nothing mutable with its source. Every field is kept,
// the co-op counters and enemy presentation flags included: a snapshot handed out reads as taken.
Records::MatchSnapshot PvpMatchSnapshotValidator::CloneSnapshot(const Records::MatchSnapshot* source) {
    if (source == nullptr) throw Platform::ArgumentNullError("source");
    Records::MatchSnapshot copy = *source;
    // The lane's blades go through the same helper as in CloneLane, so both ways of copying treat
    // them alike.
    for (Records::LaneSnapshot& lane : copy.Lanes)
        lane.DarkBlades = Battle::BattleSession::ValidateAndCopyDarkBlades(lane);
    return copy;
}

Records::BattleMatchDescriptor PvpMatchSnapshotValidator::CloneDescriptor(const Records::BattleMatchDescriptor* value) {
    if (value == nullptr) throw Platform::ArgumentNullError("value");
    Records::BattleMatchDescriptor copy = *value;
    for (Records::MatchPlayerDescriptor& player : copy.Players) {
        for (auto& loadout : player.OverclockLoadouts) loadout = Battle::BattleSession::CloneOverclockLoadout(loadout);
    }
    return copy;
}

// A null lane gives an empty result, whereas CloneSnapshot and CloneDescriptor throw on null.
std::optional<Records::LaneSnapshot> PvpMatchSnapshotValidator::CloneLane(const Records::LaneSnapshot* lane) {
    if (lane == nullptr) return std::nullopt;
    Records::LaneSnapshot copy = *lane;
    copy.DarkBlades = Battle::BattleSession::ValidateAndCopyDarkBlades(copy);
    return copy;
}

} // namespace Pelloran::Core::Match
