#include <algorithm>
#include <charconv>
#include <set>

#include "core/match/arena_frame_buffers.h"
#include "core/match/match_session.h"
#include "core/units/unit_definition.h"

namespace Pelloran::Core::Match {

using Battle::BattleOutcome;

namespace {

// The decimal text of slot × 2^32 + the lane-local id, written into the string's own storage.
void WriteMatchScopedId(std::string& target, int32_t slot, int32_t laneLocalId) {
    const int64_t value = static_cast<int64_t>(slot) * 4294967296LL + laneLocalId;
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof(buffer), value).ptr;
    target.assign(buffer, end);
}

} // namespace

MatchSnapshot MatchSession::CaptureFrame(ArenaFrameBuffers* buffers) const {
    const Battle::CombatRuntime* bossSource =
        mode_ == MatchMode::Versus && !laneOrder_.empty() ? LaneAt(0).Combat.get() : nullptr;
    MatchSnapshot snapshot;
    snapshot.OverclockPreparationRemaining = overclockPreparationRemaining_;
    snapshot.OverclockSelectionRemaining = overclockSelectionRemaining_;
    snapshot.OverclockSelectionPending = OverclockSelectionPending();
    snapshot.ServerTick = tick_;
    snapshot.AuthorityEpoch = pvpGoalTransitions_ != nullptr ? pvpGoalTransitions_->AuthorityEpoch() : 1;
    snapshot.LastCommittedSequence = pvpGoalTransitions_ != nullptr ? pvpGoalTransitions_->LastCommittedSequence() : 0;
    snapshot.EventCursor = pvpGoalTransitions_ != nullptr ? pvpGoalTransitions_->EventCursor() : 0;
    if (pvpGoalTransitions_ != nullptr) snapshot.GoalTransitions = pvpGoalTransitions_->CreateSnapshot();
    snapshot.HunterEffectSequenceCounter = hunterEffectSequence_;
    snapshot.Descriptor = CloneDescriptor(descriptor_);
    snapshot.Mode = mode_;
    snapshot.Phase = phase_;
    snapshot.Outcome = outcome_;
    snapshot.ElapsedSeconds = elapsedSeconds_;
    snapshot.WinnerPlayerId = winnerPlayerId_;
    snapshot.EndReason = endReason_;
    snapshot.RoundIndex = RoundIndex();
    snapshot.RoundSecondsRemaining = RoundSecondsRemaining();
    if (bossSource != nullptr) {
        snapshot.RoundBossId = bossSource->RoundBossId(snapshot.RoundIndex);
        snapshot.NextRoundBossId = bossSource->RoundBossId(snapshot.RoundIndex + 1);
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
    snapshot.Lanes.reserve(laneOrder_.size());
    snapshot.PlayerCommandSequences.reserve(laneOrder_.size());
    bool preview = mode_ == MatchMode::Versus && outcome_ == MatchOutcome::Playing;
    int32_t captured = 0;
    for (const std::string& id : laneOrder_) {
        PlayerCommandSequenceSnapshot sequence;
        sequence.PlayerId = id;
        const auto last = lastSequences_.find(id);
        sequence.LastAcceptedSequence = last != lastSequences_.end() ? last->second : 0;
        snapshot.PlayerCommandSequences.push_back(std::move(sequence));
        CaptureLane(*lanes_.find(id)->second, snapshot, buffers, captured, preview);
        ++captured;
    }
    const size_t first = events_.size() > CapturedEvents ? events_.size() - CapturedEvents : 0;
    snapshot.RecentEvents.reserve(events_.size() - first);
    for (size_t i = first; i < events_.size(); ++i) snapshot.RecentEvents.push_back(events_[i].Clone());
    return snapshot;
}

void MatchSession::CaptureLane(const PlayerLaneRuntime& lane, MatchSnapshot& snapshot, ArenaFrameBuffers* buffers,
                               int32_t laneIndex, bool& preview) const {
    const Battle::BattleSession& battle = *lane.Battle;
    const Battle::CombatRuntime& combat = *lane.Combat;
    const int32_t round = snapshot.RoundIndex;
    LaneSnapshot s;
    s.PlayerId = lane.PlayerId;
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
    s.Finished = phase_ == MatchPhase::Finished || combat.Outcome() != BattleOutcome::Playing;
    s.Surrendered = lane.Surrendered;
    s.BattleRandomState = battle.RandomState();
    s.CombatRandomState = combat.RandomState();
    s.NextLaneLocalEnemyRuntimeId = combat.NextLaneLocalEnemyRuntimeId();
    s.PressurePending = pvpPressure_ != nullptr ? pvpPressure_->PendingFor(lane.PlayerId) : 0;
    s.ReportedKills = lane.ReportedKills;
    s.ShopDispatchCount = lane.ShopDispatchCount;
    s.BotActionTimer = lane.BotActionTimer;
    s.BotUpgradeCounter = lane.BotUpgradeCounter;
    s.DuelTacticId = combat.DuelTacticId();
    s.DuelTacticStartedAt = combat.DuelTacticStartedAt();
    s.DuelTacticRemaining = combat.DuelTacticRemaining();
    s.PursuitStacks = battle.PursuitStacks();
    s.PursuitPassiveElapsed = battle.PursuitPassiveElapsed();
    s.PursuitPassiveActive = battle.PursuitPassiveActive();
    s.DarkBlades = battle.CreateDarkBladeSnapshot();
    s.HunterActiveUnlocked = battle.HunterActiveUnlocked();
    s.HunterActiveUsed = battle.HunterActiveUsed();
    s.OverclockChoices.reserve(battle.OverclockChoices().size());
    for (const auto& choice : battle.OverclockChoices()) s.OverclockChoices.push_back(choice.Clone());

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
            if (tombstone && tombstone->PlayerSlotIndex == lane.PlayerSlotIndex && tombstone->CoreDamageFixed == 30)
                ++s.BossBreaches;
        }
    }

    const auto& board = battle.Board();
    for (size_t slot = 0; slot < board.size(); ++slot) {
        const auto& unit = board[slot];
        if (unit == nullptr) continue;
        BoardUnitSnapshot entry;
        entry.Slot = static_cast<int32_t>(slot);
        entry.RuntimeId = unit->RuntimeId;
        entry.UnitId = unit->Definition != nullptr ? unit->Definition->Id() : std::string();
        entry.StarRank = unit->StarRank;
        s.Board.push_back(std::move(entry));
    }

    std::set<std::string_view> seen;
    for (const auto& hero : battle.Roster()) {
        if (hero == nullptr || !seen.insert(hero->Id()).second) continue;
        BattleUpgradeSnapshot row;
        row.UnitId = hero->Id();
        row.Level = battle.GetUnitUpgradeLevel(hero->Id(), 0);
        const auto& rule = battle.GetUpgradeRule(hero->Id());
        row.LevelCap = rule.LevelCap();
        row.Cost = battle.CurrentUpgradeCostFor(hero->Id());
        row.CanAfford =
            PvpMatchSnapshotValidator::CanAffordUpgrade(s.Finished, lane.Surrendered, battle.Gold(), row.Cost);
        row.IsMaxLevel = !rule.CanUpgrade(row.Level);
        s.Upgrades.push_back(std::move(row));
    }

    bool reusing = false;
    if (mode_ == MatchMode::Versus && buffers != nullptr && laneIndex < 2) {
        buffers->Take(laneIndex, s);
        reusing = true;
    }

    const auto& enemies = combat.Enemies();
    if (s.EnemyStates.capacity() < enemies.size()) s.EnemyStates.reserve(enemies.size());
    size_t filled = 0;
    for (const auto& enemy : enemies) {
        if (enemy->Dead) continue;
        int32_t breachLoss = 0;
        if (preview && enemy->Definition != nullptr && enemy->Definition->IsBoss() && enemy->IsAlive() &&
            !enemy->ReachedGoal) {
            breachLoss = std::max(0, s.Lives - combat.PreviewPvpGoalCoreState(30).Lives);
            preview = false;
        }
        if (breachLoss > 0) s.BossBreachLoss = breachLoss;
        if (filled == s.EnemyStates.size()) s.EnemyStates.emplace_back();
        EnemySnapshot& entry = s.EnemyStates[filled++];
        enemy->WriteSnapshot(entry);
        if (mode_ == MatchMode::Versus) {
            WriteMatchScopedId(entry.EnemyRuntimeId, lane.PlayerSlotIndex, enemy->RuntimeId);
            entry.PathId.assign(descriptor_.PathId);
        } else {
            entry.EnemyRuntimeId.clear();
            entry.PathId.clear();
        }
    }
    s.EnemyStates.erase(s.EnemyStates.begin() + static_cast<std::ptrdiff_t>(filled), s.EnemyStates.end());

    combat.WriteRuntimeSnapshot(&s);

    const int32_t held = combat.DamageEvents().Count();
    const size_t wanted = static_cast<size_t>(std::min(CapturedDamageEvents, held));
    if (!reusing) {
        s.RecentDamageEvents.reserve(wanted);
    } else if (static_cast<size_t>(held) > s.RecentDamageEvents.capacity() &&
               s.RecentDamageEvents.capacity() < static_cast<size_t>(CapturedDamageEvents)) {
        s.RecentDamageEvents.reserve(static_cast<size_t>(CapturedDamageEvents));
    }
    s.RecentDamageEvents.clear();
    combat.DamageEvents().CopyLatest(&s.RecentDamageEvents, CapturedDamageEvents);
    for (auto& event : s.RecentDamageEvents) {
        // Stamped in place, as WithLane would, keeping the event's own server tick.
        event.LanePlayerId.assign(lane.PlayerId);
        if (event.DisplayAmount <= 0.0f) event.DisplayAmount = event.AppliedAmount;
    }
    snapshot.Lanes.push_back(std::move(s));
}

} // namespace Pelloran::Core::Match
