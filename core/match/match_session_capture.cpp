/*
 * Copies the live match into a snapshot record, match-wide values first and then one lane row per
 * player in laneOrder_. In Versus with buffers given, the record comes from ArenaFrameBuffers and
 * may still hold an earlier frame, so its lists and texts are restarted, refilled in place and cut
 * to length instead of being rebuilt. Lane capture reads RoundIndex and GoalTransitions from the
 * half-filled snapshot and adds to its WeeklyBossKills, so the match-wide part has to be written
 * before the lanes. One preview flag is passed through the lanes in turn, which makes lane order
 * matter too.
 */
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <vector>

#include "core/match/arena_frame_buffers.h"
#include "core/match/match_session.h"
#include "core/units/unit_definition.h"

namespace Pelloran::Core::Match {

using Combat::BattleOutcome;

namespace {

// The decimal text of slot × 2^32 + the lane-local id, written into the string's own storage.
void WriteMatchScopedId(std::string& target, int32_t slot, int32_t laneLocalId) {
    // Widened to 64 bits before multiplying, since the product does not fit in 32. Slot 1 with
    // local id 7 gives 4294967303, while slot 0 with id 7 stays 7, so equal local ids in different
    // lanes never collide.
    const int64_t value = static_cast<int64_t>(slot) * 4294967296LL + laneLocalId;
    // The longest 64-bit decimal text is 20 characters with its sign, so to_chars cannot run out
    // of room and its error code needs no check.
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof(buffer), value).ptr;
    target.assign(buffer, end);
}

// Puts every value of a record kept from an earlier frame back at its start, as a fresh record
// has it, while the named lists and texts keep their storage and entries for refilling in place.
template <class Record, class... Members>
void Restart(Record& record, Members Record::*... kept) {
    // The kept members are swapped into the fresh record before it is moved back, so they survive
    // with their old contents while everything unnamed gets its default. A caller must therefore
    // overwrite, clear or trim each member it names, or values of the earlier frame show up in the
    // new one.
    Record fresh;
    ((fresh.*kept).swap(record.*kept), ...);
    record = std::move(fresh);
}

// Cuts a list to `count` entries or grows it with fresh ones, keeping the entries it had.
template <class T>
void Fit(std::vector<T>& list, size_t count) {
    // Erasing the tail leaves the front entries and the list's capacity alone: five entries fitted
    // to 3 lose the last two, and two entries fitted to 4 gain two fresh ones.
    if (list.size() > count) list.erase(list.begin() + static_cast<std::ptrdiff_t>(count), list.end());
    if (list.size() < count) list.resize(count);
}

} // namespace

Records::MatchSnapshot MatchSession::CaptureFrame(ArenaFrameBuffers* buffers) const {
    // Boss ids are read from the first lane's combat, and just in Versus with at least one lane;
    // otherwise both id texts end up empty.
    const Combat::CombatRuntime* bossSource =
        mode_ == Records::MatchMode::Versus && !laneOrder_.empty() ? LaneAt(0).Combat.get() : nullptr;
    Records::MatchSnapshot snapshot =
        mode_ == Records::MatchMode::Versus && buffers != nullptr ? buffers->TakeFrame() : Records::MatchSnapshot{};
    // Each member named here is assigned, cleared or fitted further down. A member added to this
    // list needs the same treatment below.
    Restart(snapshot, &Records::MatchSnapshot::Descriptor, &Records::MatchSnapshot::RoundBossId,
            &Records::MatchSnapshot::NextRoundBossId, &Records::MatchSnapshot::WinnerPlayerId,
            &Records::MatchSnapshot::PlayerCommandSequences, &Records::MatchSnapshot::Lanes,
            &Records::MatchSnapshot::RecentEvents, &Records::MatchSnapshot::GoalTransitions);
    snapshot.OverclockPreparationRemaining = overclockPreparationRemaining_;
    snapshot.OverclockSelectionRemaining = overclockSelectionRemaining_;
    snapshot.OverclockSelectionPending = OverclockSelectionPending();
    snapshot.ServerTick = tick_;
    // Without goal transitions the snapshot reports epoch 1 with sequence and cursor at 0.
    snapshot.AuthorityEpoch = pvpGoalTransitions_ != nullptr ? pvpGoalTransitions_->AuthorityEpoch() : 1;
    snapshot.LastCommittedSequence = pvpGoalTransitions_ != nullptr ? pvpGoalTransitions_->LastCommittedSequence() : 0;
    snapshot.EventCursor = pvpGoalTransitions_ != nullptr ? pvpGoalTransitions_->EventCursor() : 0;
    if (pvpGoalTransitions_ != nullptr) {
        // An existing value is left in place so that the copy is written over it; the other branch
        // resets it, because CaptureLane takes a present value as this frame's tombstones.
        if (!snapshot.GoalTransitions) snapshot.GoalTransitions.emplace();
        pvpGoalTransitions_->CopySnapshotTo(*snapshot.GoalTransitions);
    } else {
        snapshot.GoalTransitions.reset();
    }
    snapshot.HunterEffectSequenceCounter = hunterEffectSequence_;
    // A copy of the descriptor, as CloneDescriptor makes it, assigned over the one kept.
    if (snapshot.Descriptor) {
        *snapshot.Descriptor = descriptor_;
    } else {
        snapshot.Descriptor = CloneDescriptor(descriptor_);
    }
    snapshot.Mode = mode_;
    snapshot.Phase = phase_;
    snapshot.Outcome = outcome_;
    snapshot.ElapsedSeconds = elapsedSeconds_;
    snapshot.WinnerPlayerId.assign(winnerPlayerId_);
    snapshot.EndReason = endReason_;
    snapshot.RoundIndex = RoundIndex();
    snapshot.RoundSecondsRemaining = RoundSecondsRemaining();
    // Cleared first because Restart kept the old texts and the assignment below is skipped when
    // there is no boss source.
    snapshot.RoundBossId.clear();
    snapshot.NextRoundBossId.clear();
    if (bossSource != nullptr) {
        snapshot.RoundBossId.assign(bossSource->RoundBossId(snapshot.RoundIndex));
        snapshot.NextRoundBossId.assign(bossSource->RoundBossId(snapshot.RoundIndex + 1));
    }
    if (team_ != nullptr) {
        snapshot.SharedBursts = team_->Bursts();
        snapshot.SharedBreaks = team_->Interrupted();
        snapshot.JointLinks = team_->Links();
        snapshot.InVoyage = team_->Endless();
        snapshot.VoyageSector = team_->VoyageSector();
    }
    snapshot.CoopResonance = coopResonance_;
    snapshot.RandomState = random_->State();
    // Both lists get their final length before the loop, which indexes them by lane position and
    // hands out references into them.
    Fit(snapshot.Lanes, laneOrder_.size());
    Fit(snapshot.PlayerCommandSequences, laneOrder_.size());
    // Shared by reference across all lanes, so at most one boss in the whole frame has its breach
    // previewed.
    bool preview = mode_ == Records::MatchMode::Versus && outcome_ == Records::MatchOutcome::Playing;
    for (size_t i = 0; i < laneOrder_.size(); ++i) {
        const std::string& id = laneOrder_[i];
        Records::PlayerCommandSequenceSnapshot& sequence = snapshot.PlayerCommandSequences[i];
        sequence.PlayerId.assign(id);
        const auto last = lastSequences_.find(id);
        // A player with no recorded command is reported with sequence 0.
        sequence.LastAcceptedSequence = last != lastSequences_.end() ? last->second : 0;
        CaptureLane(*lanes_.find(id)->second, snapshot, snapshot.Lanes[i], preview);
    }
    // The comparison comes before the subtraction because the sizes are unsigned and would wrap.
    // With a limit of 3 and five events, first is 2 and the last three are copied in order.
    const size_t first = events_.size() > CapturedEvents ? events_.size() - CapturedEvents : 0;
    // Assigned over the events kept, as Clone copies them.
    snapshot.RecentEvents.assign(events_.begin() + static_cast<std::ptrdiff_t>(first), events_.end());
    return snapshot;
}

// Fills one lane row that may hold an earlier frame's data. It expects RoundIndex and
// GoalTransitions to be set in the snapshot, and should run once per lane and frame because it
// adds to the shared boss kill count.
void MatchSession::CaptureLane(const PlayerLaneRuntime& lane, Records::MatchSnapshot& snapshot,
                               Records::LaneSnapshot& s, bool& preview) const {
    const Battle::BattleSession& battle = *lane.Battle;
    const Combat::CombatRuntime& combat = *lane.Combat;
    const int32_t round = snapshot.RoundIndex;
    // Kept lists that are not assigned in this method, such as ProjectileStates and AttackTimers,
    // hold old rows until WriteRuntimeSnapshot, the one call given the whole row, replaces them.
    Restart(s, &Records::LaneSnapshot::OverclockLoadouts, &Records::LaneSnapshot::OverclockChoices,
            &Records::LaneSnapshot::PlayerId, &Records::LaneSnapshot::DuelTacticId, &Records::LaneSnapshot::HeroDamage,
            &Records::LaneSnapshot::DarkBlades, &Records::LaneSnapshot::CombatLastEvent, &Records::LaneSnapshot::Board,
            &Records::LaneSnapshot::Upgrades, &Records::LaneSnapshot::EnemyStates,
            &Records::LaneSnapshot::ProjectileStates, &Records::LaneSnapshot::RecentProjectileResolutions,
            &Records::LaneSnapshot::AttackTimers, &Records::LaneSnapshot::PassiveTimers,
            &Records::LaneSnapshot::SkillCooldowns, &Records::LaneSnapshot::RecentDamageEvents);
    s.PlayerId.assign(lane.PlayerId);
    s.OverclockLoadouts = battle.CreateOverclockLoadoutsSnapshot();
    s.OverclockSuppressedWave = combat.OverclockSuppressedWave();
    s.OverclockStrategy = combat.CreateOverclockStrategySnapshot(round);
    s.BoardRows = battle.BoardRows();
    s.BoardColumns = battle.BoardColumns();
    s.BoardCount = battle.BoardCount();
    s.Gold = battle.Gold();
    s.FreeSummonsRemaining = battle.FreeSummonsRemaining();
    s.SummonCost = battle.CurrentSummonCost();
    s.NextBoardUnitId = battle.NextBoardUnitId();
    s.PaidSummonCount = battle.PaidSummonCount();
    s.BossMagicMark = battle.BossMagicMark();
    s.PetrifiedUnitRuntimeId = battle.PetrifiedUnitRuntimeId();
    s.PetrifiedUpgradeLevel = battle.PetrifiedUpgradeLevel();
    s.BossSummonHalfPrice = battle.BossSummonHalfPrice();
    s.Lives = combat.Lives();
    s.StartingLives = combat.StartingLives();
    s.Wave = combat.Wave();
    s.Kills = combat.DefeatedEnemies();
    s.Enemies = static_cast<int32_t>(combat.Enemies().size());
    s.Shields = combat.ShieldCharges();
    // A lane counts as finished once its own combat is decided, even while the match goes on. The
    // upgrade rows below read this value, so it must be set before them.
    s.Finished = phase_ == Records::MatchPhase::Finished || combat.Outcome() != BattleOutcome::Playing;
    s.Surrendered = lane.Surrendered;
    s.BattleRandomState = battle.RandomState();
    s.CombatRandomState = combat.RandomState();
    s.NextLaneLocalEnemyRuntimeId = combat.NextLaneLocalEnemyRuntimeId();
    s.PressurePending = pvpPressure_ != nullptr ? pvpPressure_->PendingFor(lane.PlayerId) : 0;
    s.ReportedKills = lane.ReportedKills;
    s.ShopDispatchCount = lane.ShopDispatchCount;
    s.BotActionTimer = lane.BotActionTimer;
    s.BotUpgradeCounter = lane.BotUpgradeCounter;
    s.DuelTacticId.assign(combat.DuelTacticId());
    s.DuelTacticStartedAt = combat.DuelTacticStartedAt();
    s.DuelTacticRemaining = combat.DuelTacticRemaining();
    s.PursuitStacks = battle.PursuitStacks();
    s.PursuitPassiveElapsed = battle.PursuitPassiveElapsed();
    s.PursuitPassiveActive = battle.PursuitPassiveActive();
    s.DarkBlades = battle.CreateDarkBladeSnapshot();
    s.HunterActiveUnlocked = battle.HunterActiveUnlocked();
    s.HunterActiveUsed = battle.HunterActiveUsed();
    // Assigned over the choices kept, as Clone copies them.
    s.OverclockChoices = battle.OverclockChoices();

    // Without a team, or for a player with no side in it, these fields keep the defaults Restart
    // gave them.
    if (const CoopTeam::Side* side = team_ != nullptr ? team_->For(lane.PlayerId) : nullptr) {
        snapshot.WeeklyBossKills += combat.FeaturedKills();
        s.Charge = side->Energy;
        s.Contributed = side->EnergyGiven;
        s.Relays = side->RescueOrders;
        s.ControlHits = side->ControlHits();
        s.Rescues = side->Saves;
        s.Interrupts = side->Disruptions;
        s.ReliefActive = side->Relieving;
        s.AssistedDamage = side->TeamDamage();
    }
    if (snapshot.GoalTransitions) {
        for (const auto& tombstone : snapshot.GoalTransitions->ReachedGoalTombstones) {
            // Counts this lane's tombstones with a core damage of 30, the same amount the breach
            // preview below passes in.
            if (tombstone && tombstone->PlayerSlotIndex == lane.PlayerSlotIndex && tombstone->CoreDamageFixed == 30)
                ++s.BossBreaches;
        }
    }

    const auto& board = battle.Board();
    size_t units = 0;
    for (size_t slot = 0; slot < board.size(); ++slot) {
        const auto& unit = board[slot];
        if (unit == nullptr) continue;
        // Rows are packed while Slot keeps the real position: a board of unit, empty, unit fills
        // rows 0 and 1 with slots 0 and 2.
        if (units == s.Board.size()) s.Board.emplace_back();
        Records::BoardUnitSnapshot& entry = s.Board[units++];
        entry.Slot = static_cast<int32_t>(slot);
        entry.RuntimeId = unit->RuntimeId;
        if (unit->Definition != nullptr) {
            entry.UnitId.assign(unit->Definition->Id());
        } else {
            entry.UnitId.clear();
        }
        entry.StarRank = unit->StarRank;
    }
    Fit(s.Board, units);

    // One row per hero, the first of a repeated id: a roster holds a handful, so looking back over the
    // rows written is cheaper than a set.
    size_t rows = 0;
    for (const auto& hero : battle.Roster()) {
        if (hero == nullptr) continue;
        const std::string& id = hero->Id();
        // Recomputed for each hero because emplace_back may move the list. The search stops here
        // since rows beyond it can still hold ids from an earlier frame, which would wrongly count
        // as repeats.
        const auto written = s.Upgrades.begin() + static_cast<std::ptrdiff_t>(rows);
        if (std::any_of(s.Upgrades.begin(), written,
                        [&](const Records::BattleUpgradeSnapshot& r) { return r.UnitId == id; }))
            continue;
        if (rows == s.Upgrades.size()) s.Upgrades.emplace_back();
        Records::BattleUpgradeSnapshot& row = s.Upgrades[rows++];
        row.UnitId.assign(id);
        row.Level = battle.GetUnitUpgradeLevel(id, 0);
        const auto& rule = battle.GetUpgradeRule(id);
        row.LevelCap = rule.LevelCap();
        row.Cost = battle.CurrentUpgradeCostFor(id);
        row.CanAfford =
            PvpMatchSnapshotValidator::CanAffordUpgrade(s.Finished, lane.Surrendered, battle.Gold(), row.Cost);
        row.IsMaxLevel = !rule.CanUpgrade(row.Level);
    }
    Fit(s.Upgrades, rows);

    const auto& enemies = combat.Enemies();
    // Room for every enemy, dead ones included, so adding rows in the loop never reallocates.
    if (s.EnemyStates.capacity() < enemies.size()) s.EnemyStates.reserve(enemies.size());
    size_t filled = 0;
    for (const auto& enemy : enemies) {
        // Dead enemies get no row, yet s.Enemies above counted them, so that number can be larger
        // than the list.
        if (enemy->Dead) continue;
        int32_t breachLoss = 0;
        if (preview && enemy->Definition != nullptr && enemy->Definition->IsBoss() && enemy->IsAlive() &&
            !enemy->ReachedGoal) {
            // The lives a breach would cost: 20 lives now and 17 in the preview give 3, and a
            // preview that is not lower gives 0. The flag is cleared either way, so later bosses
            // and lanes skip the preview.
            breachLoss = std::max(0, s.Lives - combat.PreviewPvpGoalCoreState(30).Lives);
            preview = false;
        }
        if (breachLoss > 0) s.BossBreachLoss = breachLoss;
        if (filled == s.EnemyStates.size()) s.EnemyStates.emplace_back();
        Records::EnemySnapshot& entry = s.EnemyStates[filled++];
        enemy->WriteSnapshot(entry);
        if (mode_ == Records::MatchMode::Versus) {
            // Written after WriteSnapshot so that the match-wide id is the one that stands in the
            // row.
            WriteMatchScopedId(entry.EnemyRuntimeId, lane.PlayerSlotIndex, enemy->RuntimeId);
            entry.PathId.assign(descriptor_.PathId);
        } else {
            entry.EnemyRuntimeId.clear();
            entry.PathId.clear();
        }
    }
    s.EnemyStates.erase(s.EnemyStates.begin() + static_cast<std::ptrdiff_t>(filled), s.EnemyStates.end());

    combat.WriteRuntimeSnapshot(&s);

    // The newest events, assigned over the entries kept, each stamped in place as WithLane would,
    // keeping the event's own server tick.
    combat.DamageEvents().CopyLatest(s.RecentDamageEvents, CapturedDamageEvents);
    for (auto& event : s.RecentDamageEvents) {
        event.LanePlayerId.assign(lane.PlayerId);
        // An event with no positive display amount shows what was applied: display 0 with 12.5
        // applied becomes 12.5.
        if (event.DisplayAmount <= 0.0f) event.DisplayAmount = event.AppliedAmount;
    }
}

} // namespace Pelloran::Core::Match
