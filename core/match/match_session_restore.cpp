/*
 * Brings outside match state into a live session in two ways: a full restore of a versus match
 * from a snapshot, and a hosted result that copies only the ending. Both run their checks first
 * and write the session's members last, so a refusal throws before those members change. The
 * restore builds the new lane state aside, applies it lane by lane, and keeps a floor that later
 * hosted versus frames are held against. Both tie the snapshot to this match through its
 * descriptor, the restore far more closely than the hosted result.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/combat/duel_tactic_rules.h"
#include "core/match/match_session.h"
#include "core/units/unit_definition.h"
#include "platform/base/errors.h"

namespace Pelloran::Core::Match {

using Platform::InvalidOperationError;

namespace {

// Sorts pointers, not copies, so the result points into descriptor.Players and must not outlive
// it. Players listed with slots 1, 0 come out as 0, 1, which lets two descriptors be compared
// whatever order their lists are in. Equal slots keep their listed order.
std::vector<const Records::MatchPlayerDescriptor*> BySlot(const Records::BattleMatchDescriptor& descriptor) {
    std::vector<const Records::MatchPlayerDescriptor*> players;
    for (const auto& player : descriptor.Players) players.push_back(&player);
    std::stable_sort(players.begin(), players.end(),
                     [](const auto* a, const auto* b) { return a->PlayerSlotIndex < b->PlayerSlotIndex; });
    return players;
}

[[noreturn]] void RefuseHosted() {
    throw InvalidOperationError("Terminal snapshot does not match this battle's lanes.");
}

// A match outside versus has no frame gate; its hosted result is still read only from a frame the
// finished session could have captured: its own lanes in its order, each finished, a winner among
// them, a clock that reads, and none of what only versus or co-op matches write. The host's clock may
// trail this session's, so it is not held against it.
void ValidateLocalHostedFrame(const Records::MatchSnapshot& s, const std::vector<std::string>& laneOrder, bool team) {
    // Comes first because the loop below reads s.Lanes by laneOrder's indexes.
    if (s.Lanes.size() != laneOrder.size()) RefuseHosted();
    // An empty winner id is accepted as a match without a winner; any other id must turn up among
    // the lanes.
    bool winnerFound = s.WinnerPlayerId.empty();
    for (size_t i = 0; i < laneOrder.size(); ++i) {
        const Records::LaneSnapshot& lane = s.Lanes[i];
        if (lane.PlayerId != laneOrder[i] || !lane.Finished) RefuseHosted();
        winnerFound = winnerFound || lane.PlayerId == s.WinnerPlayerId;
    }
    // isfinite is needed beside the sign test: NaN < 0 is false, so a NaN clock would pass the
    // second test alone.
    if (!winnerFound || !std::isfinite(s.ElapsedSeconds) || s.ElapsedSeconds < 0.0f || s.ServerTick < 0) RefuseHosted();
    if (s.GoalTransitions || s.AuthorityEpoch != 1 || s.LastCommittedSequence != 0 || s.EventCursor != 0)
        RefuseHosted();
    if (!team && (s.SharedBursts != 0 || s.SharedBreaks != 0 || s.JointLinks != 0 || s.WeeklyBossKills != 0 ||
                  s.VoyageSector != 0 || s.InVoyage))
        RefuseHosted();
}

// The pins leave the skin and the teams out, yet a capture writes them back from the session: a
// snapshot that differs there would be taken and then captured as something it never was.
bool SameSkinAndTeams(const Records::BattleMatchDescriptor& session, const Records::BattleMatchDescriptor& snapshot) {
    if (session.BattlefieldSkinId != snapshot.BattlefieldSkinId) return false;
    const auto x = BySlot(session);
    const auto y = BySlot(snapshot);
    // Guards the index into y in the loop below.
    if (x.size() != y.size()) return false;
    for (size_t i = 0; i < x.size(); ++i)
        if (x[i]->TeamUnitIds != y[i]->TeamUnitIds) return false;
    return true;
}

// A capture writes one upgrade row per hero of the roster, the first of a repeated id, in roster
// order; rows left out would restore as level 0 and come back as rows.
bool UpgradeRowsAsCaptured(const Records::LaneSnapshot& lane, const Battle::BattleSession::UnitRoster& roster) {
    // row counts the saved rows matched so far and moves only on a hero's first appearance. A
    // roster of A, null, B, A needs exactly the rows A, B: the null and the second A are skipped.
    size_t row = 0;
    for (size_t i = 0; i < roster.size(); ++i) {
        if (roster[i] == nullptr) continue;
        const std::string& id = roster[i]->Id();
        const bool repeated = std::any_of(roster.begin(), roster.begin() + static_cast<std::ptrdiff_t>(i),
                                          [&](const auto& earlier) { return earlier && earlier->Id() == id; });
        if (repeated) continue;
        // The size test must stand before the read, as the rows may run out before the roster
        // does.
        if (row == lane.Upgrades.size() || lane.Upgrades[row].UnitId != id) return false;
        ++row;
    }
    // Rows left over after the last hero refuse the lane as well.
    return row == lane.Upgrades.size();
}

} // namespace

// Null on either side counts as unequal, even when both are null, so a true result also tells the
// caller that both descriptors exist. The same ids and slots listed in another order still compare
// equal.
bool MatchSession::DescriptorPinsEqual(const Records::BattleMatchDescriptor* left,
                                       const Records::BattleMatchDescriptor* right) {
    if (left == nullptr || right == nullptr) return false;
    const auto& a = *left;
    const auto& b = *right;
    if (a.Seed != b.Seed || a.SevenLevelUpgrades != b.SevenLevelUpgrades || a.ArenaShop != b.ArenaShop ||
        a.DuelTactics != b.DuelTactics || a.OpeningManuals != b.OpeningManuals || a.BossRework != b.BossRework ||
        a.MatchId != b.MatchId || a.ModeId != b.ModeId || a.MapId != b.MapId || a.MapVersion != b.MapVersion ||
        a.PathId != b.PathId || a.PathVersion != b.PathVersion || a.RulesetId != b.RulesetId ||
        a.RulesetVersion != b.RulesetVersion || a.Players.size() != b.Players.size())
        return false;
    const auto x = BySlot(a);
    const auto y = BySlot(b);
    for (size_t i = 0; i < x.size(); ++i) {
        if (x[i]->PlayerSlotIndex != y[i]->PlayerSlotIndex || x[i]->PlayerId != y[i]->PlayerId) return false;
    }
    return true;
}

// Sequence 0 means that no goal transition has been committed, and the caller then gets nullopt.
std::optional<Records::PvpGoalTransitionSnapshot> MatchSession::LastPvpPostTransitionSnapshot() const {
    if (pvpGoalTransitions_ == nullptr || pvpGoalTransitions_->LastCommittedSequence() == 0) return std::nullopt;
    return pvpGoalTransitions_->CreateSnapshot();
}

// Hands the gate what this session has reached: its goal transitions, its tick and, by player, the
// next runtime id each lane would give an enemy. It dereferences pvpFrameGate_, so the caller must
// have tested it.
void MatchSession::ValidateRestoreContinuity(const Records::MatchSnapshot& snapshot) {
    std::map<std::string, int64_t> nextEnemyIds;
    for (const auto& [id, lane] : lanes_) nextEnemyIds.emplace(id, lane->Combat->NextLaneLocalEnemyRuntimeId());
    pvpFrameGate_->ValidateAgainstCurrent(snapshot, pvpGoalTransitions_->CreateSnapshot(), nextEnemyIds, tick_);
}

// Refuses by throwing; a normal return means the frame was accepted. A versus session without a
// gate refuses every frame.
void MatchSession::ValidateHostedFrame(const Records::MatchSnapshot& snapshot) {
    if (mode_ != Records::MatchMode::Versus) {
        ValidateLocalHostedFrame(snapshot, laneOrder_, team_ != nullptr);
        return;
    }
    if (pvpFrameGate_ == nullptr) throw InvalidOperationError("A hosted result needs the PvP frame validation.");
    // RestorePvpSnapshot fills the floor; while it is empty the gate gets null.
    pvpFrameGate_->ValidateHostedFrame(snapshot, pvpAcceptedFloor_ ? &*pvpAcceptedFloor_ : nullptr);
}

// Works in three stages: check the snapshot against the rules and this session, prepare every lane
// into locals, then apply. A new check, or a step that can throw, belongs before the apply stage,
// or a failure would leave some lanes restored and others not.
void MatchSession::RestorePvpSnapshot(const Records::MatchSnapshot& snapshot) {
    if (mode_ != Records::MatchMode::Versus || pvpMap_ == nullptr || pvpFrameGate_ == nullptr)
        throw InvalidOperationError("Only a pinned PvP session can restore a PvP snapshot.");
    // The rebuilt goal state stays in a local until the apply stage moves it into
    // pvpGoalTransitions_.
    PvpGoalTransitionState rebuilt = pvpFrameGate_->ValidateRestore(snapshot);
    // An equal counter is allowed: with the session at 7, a snapshot at 7 passes and one at 6
    // throws.
    if (snapshot.HunterEffectSequenceCounter < hunterEffectSequence_)
        throw InvalidOperationError("Hunter effect sequence cannot move backward.");
    // The order matters: DescriptorPinsEqual returns false for an absent descriptor, so the
    // dereference on the next line is reached only when there is one.
    if (!DescriptorPinsEqual(&descriptor_, snapshot.Descriptor ? &*snapshot.Descriptor : nullptr) ||
        !SameSkinAndTeams(descriptor_, *snapshot.Descriptor))
        throw InvalidOperationError("Snapshot belongs to a different PvP match descriptor.");
    ValidateRestoreContinuity(snapshot);
    Records::MatchSnapshot floor = PvpMatchSnapshotValidator::CaptureAcceptedAuthorityFloor(&snapshot);

    // Lane and Snapshot are borrowed pointers into lanes_ and snapshot.Lanes, so an entry is good
    // only within this call.
    struct Prepared {
        PlayerLaneRuntime* Lane;
        const Records::LaneSnapshot* Snapshot;
        Combat::PvpCombatRestoreState Combat;
        Battle::BattleSession::RestoreState Battle;
    };
    std::vector<Prepared> prepared;
    prepared.reserve(laneOrder_.size());
    for (const std::string& id : laneOrder_) {
        PlayerLaneRuntime& lane = *lanes_.find(id)->second;
        const Records::LaneSnapshot* match = nullptr;
        int32_t count = 0;
        for (const Records::LaneSnapshot& candidate : snapshot.Lanes) {
            if (candidate.PlayerId != id) continue;
            match = &candidate;
            ++count;
        }
        // Without this, an absent lane would leave match null for the dereferences below, and of
        // two lanes with one id the last would silently win.
        if (count != 1) throw InvalidOperationError("Snapshot must hold exactly one lane per player.");
        if (!UpgradeRowsAsCaptured(*match, lane.Battle->Roster()))
            throw InvalidOperationError("Snapshot upgrades must hold one row per roster hero, in roster order.");
        Combat::DuelTacticRules::ValidateContinuation(lane.Combat->DuelTacticId(), lane.Combat->DuelTacticStartedAt(),
                                                      lane.Combat->DuelTacticRemaining(), *match);
        auto combat = lane.Combat->PrepareValidatedPvpLaneRestore(match);
        auto battle = lane.Battle->PrepareSnapshotRestore(match);
        prepared.push_back({&lane, match, std::move(combat), std::move(battle)});
    }
    ValidatedChoices choices = ValidateOverclockSnapshot(snapshot);
    // Checked before anything is applied, so that an oversized count cannot leave half a restore.
    for (const Records::LaneSnapshot& laneSnapshot : snapshot.Lanes) {
        // The pending count is narrowed to int32_t when pressure is rebuilt, so 2147483648 is
        // refused here instead of changing value in that cast.
        if (laneSnapshot.PressurePending < std::numeric_limits<int32_t>::min() ||
            laneSnapshot.PressurePending > std::numeric_limits<int32_t>::max())
            throw InvalidOperationError("Pending pressure is out of range.");
    }
    // Cloned ahead of the apply stage because copying can throw; later the list is only moved in.
    std::vector<Records::MatchEvent> events;
    events.reserve(snapshot.RecentEvents.size());
    for (const Records::MatchEvent& event : snapshot.RecentEvents) events.push_back(event.Clone());

    // Apply: nothing below is expected to fail after the checks above.
    for (auto& [id, validated] : choices) GetLane(id)->Battle->ApplyOverclockRestore(std::move(validated));
    overclockPreparationRemaining_ = snapshot.OverclockPreparationRemaining;
    overclockSelectionRemaining_ = snapshot.OverclockSelectionRemaining;
    for (Prepared& entry : prepared) {
        PlayerLaneRuntime& lane = *entry.Lane;
        const Records::LaneSnapshot& s = *entry.Snapshot;
        lane.Battle->ApplySnapshotRestore(entry.Battle);
        lane.Combat->ApplyPreparedPvpLaneRestore(std::move(entry.Combat));
        lane.Combat->RestoreRandomState(s.CombatRandomState);
        lane.Combat->RestoreDuelTactic(s);
        lane.Combat->SetOverclockSuppressedWave(s.OverclockSuppressedWave);
        lane.Combat->RestoreOverclockStrategy(s.OverclockStrategy);
        lane.ReportedKills = s.ReportedKills;
        lane.BotActionTimer = s.BotActionTimer;
        lane.BotUpgradeCounter = s.BotUpgradeCounter;
        lane.Surrendered = s.Surrendered;
    }
    for (size_t i = 0; i < snapshot.Lanes.size(); ++i) {
        const Records::LaneSnapshot& s = snapshot.Lanes[i];
        PlayerLaneRuntime* lane = GetLane(s.PlayerId);
        lane->ShopDispatchCount = s.ShopDispatchCount;
        // The first lane other than i, which in a two-lane match is the opponent. It stays null
        // when there is just one lane.
        const Records::LaneSnapshot* other = nullptr;
        for (size_t j = 0; j < snapshot.Lanes.size() && other == nullptr; ++j) {
            if (j != i) other = &snapshot.Lanes[j];
        }
        // Order matters: reset, take in the saved kill total, throw away the dispatches that total
        // yields, then put back what was still pending. With 12 eligible kills and 2 pending, the
        // 12 are not sent a second time and the 2 still are.
        pvpPressure_->Reset(s.PlayerId);
        pvpPressure_->ObserveEligibleDefeatCount(s.PlayerId, s.PressureEligibleKills);
        if (other != nullptr) {
            PvpPressureDispatch discarded;
            while (pvpPressure_->TryDrain(s.PlayerId, other->PlayerId, discarded)) {}
        }
        pvpPressure_->RecordDefeatDelta(s.PlayerId, static_cast<int32_t>(s.PressurePending),
                                        PvpPressureEnemySource::Native(s.PlayerId));
    }
    *pvpGoalTransitions_ = std::move(rebuilt);
    // Replaces any earlier floor, so hosted frames are measured from the newest restore.
    pvpAcceptedFloor_ = std::move(floor);
    tick_ = snapshot.ServerTick;
    winnerPlayerId_ = snapshot.WinnerPlayerId;
    phase_ = snapshot.Phase;
    outcome_ = snapshot.Outcome;
    elapsedSeconds_ = snapshot.ElapsedSeconds;
    endReason_ = snapshot.EndReason;
    hunterEffectSequence_ = snapshot.HunterEffectSequenceCounter;
    coopResonance_ = snapshot.CoopResonance;
    random_->RestoreState(snapshot.RandomState);
    // Commands still queued were meant for the state just replaced, so they are dropped.
    commands_.clear();
    lastSequences_.clear();
    // Submit continues from these numbers: with 8 saved for a player, 8 is refused and 9 is taken.
    for (const auto& sequence : snapshot.PlayerCommandSequences)
        lastSequences_[sequence.PlayerId] = sequence.LastAcceptedSequence;
    events_ = std::move(events);
}

// Only the winner, outcome, reason, clock and phase are taken; lanes, random state and queued
// commands stay as they are. Since the outcome is no longer Playing, Tick returns at once from
// then on.
void MatchSession::ApplyHostedResult(const Records::MatchSnapshot* confirmed) {
    if (confirmed == nullptr) throw InvalidOperationError("Terminal snapshot does not belong to this battle.");
    // The frame is validated before anything of it is read, so the winner comes from a checked frame.
    ValidateHostedFrame(*confirmed);
    const std::string matchId = confirmed->Descriptor ? confirmed->Descriptor->MatchId : std::string();
    // The descriptor is tested on its own because matchId is blank without one, and a blank id
    // must not count as a match.
    if (!confirmed->Descriptor || matchId != descriptor_.MatchId || confirmed->Mode != mode_ ||
        confirmed->Phase != Records::MatchPhase::Finished || confirmed->Outcome == Records::MatchOutcome::Playing)
        throw InvalidOperationError("Terminal snapshot does not belong to this battle.");
    winnerPlayerId_ = confirmed->WinnerPlayerId;
    outcome_ = confirmed->Outcome;
    endReason_ = confirmed->EndReason;
    elapsedSeconds_ = confirmed->ElapsedSeconds;
    phase_ = Records::MatchPhase::Finished;
}

} // namespace Pelloran::Core::Match
