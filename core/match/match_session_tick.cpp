/*
 * Runs the match: Submit queues player commands, and Tick drains them in order, judges the
 * outcome, then moves time through the lanes. Versus matches with round bosses have their step cut
 * at round moments, while the others advance in one step, or two for an accelerated team. Lanes
 * influence each other only between their own ticks, through goal commits, pressure transfers,
 * shop monsters and team effects. EvaluateOutcome runs after the commands and after each advance,
 * and once it sets an outcome other than Playing, Tick does nothing more. Bots share one random
 * source, so the number and order of its draws is part of the match state.
 */
#include <algorithm>
#include <cmath>

#include "core/combat/duel_tactic_rules.h"
#include "core/match/coop_signals.h"
#include "core/match/match_session.h"
#include "core/units/unit_definition.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Match {

using Battle::MergeFailure;
using Battle::SummonFailure;
using Combat::BattleOutcome;

namespace {

// The text becomes the event's FailureCode, so changing a string changes what readers of the
// events see. None yields an empty string, which ApplyCommand does not reach because it asks for a
// name only on failure.
const char* SummonFailureName(SummonFailure failure) {
    switch (failure) {
    case SummonFailure::BoardFull: return "BoardFull";
    case SummonFailure::EmptyRoster: return "EmptyRoster";
    case SummonFailure::InsufficientGold: return "InsufficientGold";
    case SummonFailure::InvalidBoard: return "InvalidBoard";
    case SummonFailure::None: break;
    }
    return "";
}

const char* MergeFailureName(MergeFailure failure) {
    switch (failure) {
    case MergeFailure::SameSlot: return "SameSlot";
    case MergeFailure::EmptySlot: return "EmptySlot";
    case MergeFailure::UnitMismatch: return "UnitMismatch";
    case MergeFailure::RankMismatch: return "RankMismatch";
    case MergeFailure::MaxRank: return "MaxRank";
    case MergeFailure::BoardMismatch: return "BoardMismatch";
    case MergeFailure::Petrified: return "Petrified";
    case MergeFailure::None: break;
    }
    return "";
}

} // namespace

// Returns whether the command was queued, not whether it will succeed; that is told later by an
// event from ApplyCommand. Sequences must rise for each player but may skip: after 5, 7 is taken
// and then 6 is refused.
bool MatchSession::Submit(const Records::MatchCommand* command) {
    if (command == nullptr || Platform::Text::IsNullOrWhiteSpace(command->PlayerId)) return false;
    // ProcessCommands dereferences GetLane without a test, so a command for an unknown player must
    // not enter the queue.
    if (GetLane(command->PlayerId) == nullptr) return false;
    // ApplyCommand's switch has no default, so an undefined type would come out as a rejection
    // with an empty code.
    if (!IsDefined(command->Type)) return false;
    if (mode_ == Records::MatchMode::Versus) ValidatePinnedDescriptor();
    if (command->Sequence <= 0) return false;
    auto last = lastSequences_.find(command->PlayerId);
    if (last != lastSequences_.end() && last->second >= command->Sequence) return false;
    // The number is used up on queueing, so a command that is later rejected must be sent again
    // under a higher one.
    if (last == lastSequences_.end()) {
        lastSequences_.emplace(command->PlayerId, command->Sequence);
    } else {
        last->second = command->Sequence;
    }
    commands_.push_back(*command);
    return true;
}

// A zero or negative step still counts a tick, runs the queue and judges the outcome, but moves no
// time.
void MatchSession::Tick(float deltaSeconds) {
    if (outcome_ != Records::MatchOutcome::Playing) return;
    if (mode_ == Records::MatchMode::Versus) {
        ValidatePinnedDescriptor();
        // These checks run for every lane before tick_ moves or a command is taken, so a throw
        // leaves the tick count and the queue as they were.
        if (deltaSeconds > 0.0f) {
            for (const std::string& id : laneOrder_) {
                // A monster bought by one player lands on the other's lane, so purchases by others
                // count towards this lane's load. With two queued by the opponent, the lane is
                // checked for the per-tick maximum plus 2.
                int64_t dispatches = 0;
                for (const Records::MatchCommand& queued : commands_) {
                    if (queued.Type == Records::MatchCommandType::DispatchMonster && queued.PlayerId != id)
                        ++dispatches;
                }
                lanes_.find(id)->second->Combat->ValidatePvpTickPreconditions(
                    deltaSeconds, pvpPressure_->Rules().MaxEnemiesPerTick() + dispatches, false);
            }
        }
    }
    ++tick_;
    ProcessCommands();
    EvaluateOutcome();
    if (outcome_ != Records::MatchOutcome::Playing || deltaSeconds <= 0.0f) return;
    // While the team's break takes the step, neither the lanes nor the match clock move.
    if (team_ != nullptr && team_->AdvanceBreak(deltaSeconds)) return;
    float remaining = deltaSeconds;
    // The selection may use up part of the step, so remaining is tested again before the lanes get
    // it.
    if (AdvanceOverclockSelection(remaining) || remaining <= 0.0f) return;

    if (mode_ == Records::MatchMode::Versus && !laneOrder_.empty() && LaneAt(0).Combat->HasRoundBosses()) {
        // One long step must not jump over a round start or the moment a few seconds into a round.
        // From 89 s with a 10 s step and a 3 s moment, the pieces are 1 s to 90, 3 s to 93 and 6 s
        // to 99, each with its own transfer and outcome check.
        const float end = elapsedSeconds_ + remaining;
        while (true) {
            const int32_t r = RoundIndex();
            const float start = static_cast<float>(r - 1) * 90.0f;
            const float moment = start + (descriptor_.BossRework ? 5.0f : 3.0f);
            // The first round starts at 0 and has no such moment, so its only boundary is 90 s.
            // Later rounds stop first at the moment and, once past it, at the next round start.
            const float boundary = start > 0.0f && elapsedSeconds_ < moment ? moment : start + 90.0f;
            // A step that ends exactly on the boundary is not cut, as the final advance lands
            // there anyway. The second test makes sure that a cut moves the clock forward.
            if (!(end > boundary && boundary > elapsedSeconds_)) break;
            AdvanceRoundBosses(boundary - elapsedSeconds_);
            if (outcome_ != Records::MatchOutcome::Playing) return;
            remaining = end - elapsedSeconds_;
        }
        AdvanceRoundBosses(remaining);
        return;
    }
    AdvanceLanes(remaining);
    // Acceleration is a second full advance, not one step of double length: 0.1 s gives two ticks
    // of 0.1 s and moves the clock by 0.2 s. It is skipped if the first one ended the match.
    if (team_ != nullptr && team_->Accelerated() && outcome_ == Records::MatchOutcome::Playing) AdvanceLanes(remaining);
}

void MatchSession::ProcessCommands() {
    // Read once, before the queue drains. If a SelectOverclock in this batch ends the selection, a
    // DuelTactic or CoopAction queued behind it is still refused in the same tick.
    const bool selectionFlag =
        !commands_.empty() && (phase_ == Records::MatchPhase::Countdown || OverclockSelectionPending());
    while (!commands_.empty()) {
        const Records::MatchCommand command = std::move(commands_.front());
        commands_.pop_front();
        PlayerLaneRuntime& lane = *GetLane(command.PlayerId);
        Records::MatchEvent event;
        ApplyCommand(lane, command, selectionFlag, event);
        events_.push_back(std::move(event));
    }
    TrimEvents();
}

// Turns one command into one event, accepted or not. The gates go from the widest to the
// narrowest: a finished lane, a resting team, then a pending selection; only a command that passes
// all three reaches the switch. The order decides which code is reported when several apply.
void MatchSession::ApplyCommand(PlayerLaneRuntime& lane, const Records::MatchCommand& command, bool selectionFlag,
                                Records::MatchEvent& event) {
    std::string code;
    bool accepted = false;
    Battle::MergeResolution merge;
    bool merged = false;
    // Read anew for each command, unlike selectionFlag, so a Summon queued behind the
    // SelectOverclock that ends the selection can go through.
    const bool selectionPending = OverclockSelectionPending();
    if (lane.Surrendered || lane.Combat->Outcome() != BattleOutcome::Playing) {
        code = "LaneFinished";
    } else if (team_ != nullptr && (team_->BreakLeft() > 0.0f || team_->SignedOff()) &&
               command.Type != Records::MatchCommandType::CoopAction) {
        code = "CoopResting";
    } else if (selectionPending && command.Type != Records::MatchCommandType::Surrender &&
               command.Type != Records::MatchCommandType::SelectOverclock) {
        code = "OverclockSelectionPending";
    } else {
        switch (command.Type) {
        case Records::MatchCommandType::Summon: {
            int32_t slot = -1;
            const SummonFailure failure = lane.Battle->TrySummon(command.BoardIndex, slot);
            accepted = failure == SummonFailure::None;
            if (!accepted) code = SummonFailureName(failure);
            break;
        }
        case Records::MatchCommandType::Merge: {
            const MergeFailure failure = lane.Battle->TryMerge(command.SourceSlot, command.TargetSlot, merge);
            accepted = failure == MergeFailure::None;
            merged = accepted;
            if (!accepted) code = MergeFailureName(failure);
            break;
        }
        case Records::MatchCommandType::BattleUpgrade:
            accepted = !Platform::Text::IsNullOrWhiteSpace(command.UnitId) && lane.Battle->TryUpgrade(command.UnitId);
            if (!accepted) code = "UpgradeRejected";
            break;
        case Records::MatchCommandType::Surrender:
            // In co-op the mode test stops first, so Surrender is not called and the lane plays
            // on.
            accepted = mode_ != Records::MatchMode::Coop && Surrender(lane);
            if (!accepted) code = "SurrenderRejected";
            break;
        case Records::MatchCommandType::ActiveAbility: {
            bool codeSet = true;
            accepted = ActivateUnitAbility(lane, command, code, codeSet);
            break;
        }
        case Records::MatchCommandType::SelectOverclock:
            accepted = selectionPending && lane.Battle->SelectOverclock(command.UnitId, command.ModuleId);
            if (!accepted) code = "OverclockSelectionRejected";
            break;
        case Records::MatchCommandType::DispatchMonster: accepted = DispatchMonster(lane, command.UnitId, code); break;
        case Records::MatchCommandType::DuelTactic:
            if (mode_ != Records::MatchMode::Versus || !descriptor_.DuelTactics) {
                code = "DuelTacticsDisabled";
            } else if (selectionFlag) {
                code = "OverclockSelectionPending";
            } else if (Combat::DuelTacticRules::Duration(command.UnitId) <= 0.0f) {
                // A known tactic has a positive duration; zero or less marks the id as unknown.
                code = "UnknownDuelTactic";
            } else if (!lane.Combat->DuelTacticId().empty()) {
                // The id stays on the lane as the mark of use, so a set id refuses a second
                // activation.
                code = "DuelTacticUsed";
            } else {
                lane.Combat->ActivateDuelTactic(command.UnitId);
                accepted = true;
            }
            break;
        case Records::MatchCommandType::CoopAction:
            if (selectionFlag || team_ == nullptr ||
                !CoopSignals::IsValid(command.BoardIndex, command.SourceSlot, command.TargetSlot, command.UnitId,
                                      command.ModuleId)) {
                code = "CoopUnavailable";
            } else {
                // Execute answers with a failure code, and an empty one means success.
                code = team_->Execute(team_->For(lane.PlayerId), command.UnitId);
                accepted = code.empty();
            }
            break;
        }
    }
    event.Tick = tick_;
    event.CommandSequence = command.Sequence;
    event.PlayerId = lane.PlayerId;
    event.EventId = ToString(command.Type);
    event.Message = accepted ? "accepted" : "rejected";
    event.FailureCode = accepted ? std::string() : std::move(code);
    event.Value = accepted ? 1 : 0;
    // Only a RankCatalyst merge reports where its result stands. The runtime id falls back to 0
    // when the merge holds no result unit.
    if (merged && merge.MergeKind() == Units::UnitMergeKind::RankCatalyst) {
        event.TargetSlot = merge.ResultSlot();
        event.TargetRuntimeId = merge.Result() != nullptr ? merge.Result()->RuntimeId : 0;
    }
}

// Drops the oldest events: three over the limit removes the first three. Transfers and resonance
// add events after this has run, so the list can pass the limit until the next tick.
void MatchSession::TrimEvents() {
    if (events_.size() > MaximumEvents)
        events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(events_.size() - MaximumEvents));
}

void MatchSession::AdvanceLanes(float deltaSeconds) {
    elapsedSeconds_ += deltaSeconds;
    // Uses the clock after the step. Every fifth round is a boss phase: outside co-op round 5
    // covers 360 s up to 450 s, and in co-op wave 5 covers 40 s up to 50 s.
    phase_ = RoundIndex() % 5 == 0 ? Records::MatchPhase::Boss : Records::MatchPhase::Playing;
    if (mode_ != Records::MatchMode::Versus) {
        for (const std::string& id : laneOrder_) {
            PlayerLaneRuntime& lane = *lanes_.find(id)->second;
            lane.Combat->Tick(deltaSeconds);
            if (lane.IsBot) TickBot(lane, deltaSeconds);
        }
    } else {
        TickPvpLanes(deltaSeconds);
        TransferVersusEnemies();
    }
    if (mode_ == Records::MatchMode::Coop) {
        if (team_ != nullptr) team_->AdvanceWatch();
        TickCoopResonance();
    }
    EvaluateOutcome();
}

void MatchSession::AdvanceRoundBosses(float seconds) {
    elapsedSeconds_ += seconds;
    TickPvpLanes(seconds);
    // Here the phase follows the board, not the round number: one living boss on either lane is
    // enough.
    bool boss = false;
    for (const auto& [id, lane] : lanes_) {
        for (const auto& enemy : lane->Combat->Enemies()) {
            boss = boss || (enemy->IsAlive() && enemy->Definition != nullptr && enemy->Definition->IsBoss());
        }
    }
    phase_ = boss ? Records::MatchPhase::Boss : Records::MatchPhase::Playing;
    TransferVersusEnemies();
    EvaluateOutcome();
}

// Ticks all lanes first and only gathers their goal candidates, then orders these across lanes and
// commits. Committing inside the first loop would let the lane that ticks first win by its place
// in laneOrder_.
void MatchSession::TickPvpLanes(float seconds) {
    RefreshOverclockOpposition();
    goalPairs_.clear();
    for (const std::string& id : laneOrder_) {
        Combat::CombatRuntime& combat = *lanes_.find(id)->second->Combat;
        for (const Combat::PvpGoalCandidate& candidate : combat.TickPvp(seconds))
            goalPairs_.push_back({&combat, candidate});
    }
    Combat::OrderPvpGoalCommits(goalPairs_);
    if (pvpMatchCommitter_ != nullptr) pvpMatchCommitter_->SetServerTick(tick_);
    for (const Combat::PvpLaneGoalCandidate& pair : goalPairs_) {
        // The first commit that returns true ends the search; the remaining candidates are dropped
        // and goalPairs_ is cleared at the next call.
        if (pvpGoalCommitter_->Commit(*pair.Lane, pair.Candidate)) break;
    }
    // Closing the tick and the bot moves wait until the commits are done, so a bot acts on the
    // settled state.
    for (const std::string& id : laneOrder_) {
        PlayerLaneRuntime& lane = *lanes_.find(id)->second;
        lane.Combat->CompletePvpTick();
        if (lane.IsBot) TickBot(lane, seconds);
    }
    RefreshOverclockOpposition();
}

// Rounds count from 1. Outside co-op they last 90 s, so 89.9 s is round 1 and 90 s is round 2.
// Co-op waves last 10 s, so 25 s is wave 3, and the number stops at the wave limit.
int32_t MatchSession::RoundIndex() const {
    if (mode_ != Records::MatchMode::Coop) return static_cast<int32_t>(std::floor(elapsedSeconds_ / 90.0f)) + 1;
    const int32_t limit = team_ != nullptr ? team_->WaveLimit() : CoopTargetWave;
    return std::min(static_cast<int32_t>(std::floor(elapsedSeconds_ / 10.0f)) + 1, limit);
}

float MatchSession::RoundSecondsRemaining() const {
    if (mode_ != Records::MatchMode::Coop) return 90.0f - std::fmod(elapsedSeconds_, 90.0f);
    // At 25 s in wave 3 this gives 30 - 25 = 5 s. Once the wave number is capped the difference
    // turns negative, so it is held at 0.
    return std::max(0.0f, static_cast<float>(RoundIndex()) * 10.0f - elapsedSeconds_);
}

// Does at most one merge or summon per call, plus an upgrade on every ninth action.
void MatchSession::TickBot(PlayerLaneRuntime& lane, float deltaSeconds) {
    lane.BotActionTimer -= deltaSeconds;
    if (lane.BotActionTimer > 0.0f) return;
    // The timer is set, not added to, so time past zero is not carried over. A draw of 0.5 gives
    // the next action after 0.825 s.
    lane.BotActionTimer = 0.55f + 0.55f * static_cast<float>(random_->NextDouble());
    if (team_ != nullptr) team_->HelpIfNeeded(lane.PlayerId);
    Battle::BattleSession& battle = *lane.Battle;
    const auto pair = FindMerge(battle);
    // The draw happens only when a merge exists, so whether the board has a pair also shifts the
    // later random numbers. If the roll fails, the bot tries to summon, provided a slot is free.
    if (pair && random_->NextDouble() < 0.48) {
        battle.TryMerge(pair->first, pair->second);
    } else if (std::any_of(battle.Board().begin(), battle.Board().end(), [](const auto& u) { return u == nullptr; })) {
        int32_t slot = -1;
        battle.TrySummon(0, slot);
    }
    lane.BotUpgradeCounter += 1;
    // The counter grows on every action, even one that found nothing to do, and a snapshot restore
    // brings it back.
    if (lane.BotUpgradeCounter % 9 == 0 && !battle.Roster().empty()) {
        const auto& hero =
            battle.Roster()[static_cast<size_t>(random_->Next(static_cast<int32_t>(battle.Roster().size())))];
        if (hero != nullptr) battle.TryUpgrade(hero->Id());
    }
}

// Returns source and target of the first legal merge in slot order, or nullopt. It draws no random
// numbers, so the same board gives the same pair.
std::optional<std::pair<int32_t, int32_t>> MatchSession::FindMerge(const Battle::BattleSession& battle) {
    const auto& board = battle.Board();
    const int32_t n = static_cast<int32_t>(board.size());
    for (int32_t i = 0; i < n; ++i) {
        if (board[static_cast<size_t>(i)] == nullptr) continue;
        for (int32_t j = i + 1; j < n; ++j) {
            if (board[static_cast<size_t>(j)] == nullptr) continue;
            if (battle.ValidateMerge(i, j) == MergeFailure::None) return std::make_pair(i, j);
            // Both directions are asked because a merge may be legal only one way round, and the
            // returned order keeps the one that passed.
            if (battle.ValidateMerge(j, i) == MergeFailure::None) return std::make_pair(j, i);
        }
    }
    return std::nullopt;
}

// failureCode is set ahead of each group of tests, so an early return already carries the right
// reason; success clears it.
bool MatchSession::DispatchMonster(PlayerLaneRuntime& buyer, std::string_view enemyId, std::string& failureCode) {
    failureCode = "MonsterUnavailable";
    if (mode_ != Records::MatchMode::Versus || !descriptor_.ArenaShop) return false;
    const auto price = MonsterDispatchPrices().find(enemyId);
    if (price == MonsterDispatchPrices().end() || laneOrder_.size() < 2) return false;
    std::shared_ptr<const Battle::EnemyDefinition> definition;
    for (const auto& candidate : *pvpEnemyDefinitions_) {
        if (candidate != nullptr && candidate->Id() == enemyId) {
            definition = candidate;
            break;
        }
    }
    // The buyer's opponent is the other of the first two lanes, which is why fewer than two lanes
    // were refused above.
    PlayerLaneRuntime& target = laneOrder_[0] == buyer.PlayerId ? LaneAt(1) : LaneAt(0);
    if (definition == nullptr || target.Surrendered) return false;
    failureCode = "InsufficientGold";
    // Payment comes before delivery, so a monster cannot land unpaid; if the lane refuses it, the
    // same price is given back below.
    if (!buyer.Battle->TrySpendGold(price->second)) return false;
    if (target.Combat->TryReceiveShopMonster(definition)) {
        buyer.ShopDispatchCount += 1;
        failureCode.clear();
        return true;
    }
    buyer.Battle->GainGold(price->second);
    failureCode = "LaneUnavailable";
    return false;
}

// Does not end the match itself. Tick calls EvaluateOutcome right after the queue, so a surrender
// is judged before time moves, and the flag then selects the end reason.
bool MatchSession::Surrender(PlayerLaneRuntime& lane) {
    if (lane.Surrendered || lane.Combat->Outcome() != BattleOutcome::Playing) return false;
    lane.Surrendered = true;
    lane.Combat->Surrender();
    return true;
}

void MatchSession::TransferVersusEnemies() {
    if (laneOrder_.size() != 2 || pvpPressure_ == nullptr) return;
    for (size_t i = 0; i < 2; ++i) {
        PlayerLaneRuntime& source = LaneAt(i);
        PlayerLaneRuntime& target = LaneAt(1 - i);
        // Takes the running total of kills, not the new ones. It must come before the Aegis test,
        // so that kills made during Aegis are recorded and then discarded instead of arriving once
        // it ends.
        pvpPressure_->ObserveEligibleDefeatCount(source.PlayerId, source.Combat->PressureEligibleKills());
        if (target.Combat->DuelTacticActive(Combat::DuelTacticRules::Aegis)) {
            pvpPressure_->DiscardPending(source.PlayerId);
            continue;
        }
        PvpPressureDispatch dispatch;
        if (!pvpPressure_->TryDrain(source.PlayerId, target.PlayerId, dispatch)) continue;
        // The dispatch is already drained here, so a blocked one is lost, not delayed, and leaves
        // no event.
        if (target.Combat->TryBlockOverclockInterference(RoundIndex())) continue;
        target.Combat->ReceiveTransferredEnemies(dispatch.EnemyCount(), dispatch.HealthMultiplier());
        Records::MatchEvent event;
        event.Tick = tick_;
        event.EventId = "enemy-transfer";
        event.PlayerId = source.PlayerId;
        event.Message = target.PlayerId;
        event.Value = dispatch.EnemyCount();
        events_.push_back(std::move(event));
    }
}

// Charges the team with kills made since the last call. At 24 points, 4 fresh kills make 28, which
// fires the effect and leaves 3.
void MatchSession::TickCoopResonance() {
    for (const auto& [id, lane] : lanes_) {
        const int32_t kills = lane->Combat->DefeatedEnemies();
        const int32_t fresh = kills - lane->ReportedKills;
        // Updated even when nothing is fresh, so the baseline also follows a total that went down.
        lane->ReportedKills = kills;
        if (fresh <= 0) continue;
        if (team_ != nullptr) team_->Charge(team_->For(id), fresh);
        coopResonance_ += fresh;
    }
    // Fires at most once per call: 60 points leave 35, and the next call fires again even without
    // new kills.
    if (coopResonance_ < 25) return;
    coopResonance_ -= 25;
    if (team_ != nullptr) team_->Refill();
    for (const auto& [id, lane] : lanes_) lane->Combat->ApplyCoopPower(1.35f, 8.0f);
    Records::MatchEvent event;
    event.Tick = tick_;
    event.EventId = "coop-resonance";
    event.PlayerId = "team";
    event.Message = "合作共鳴";
    event.Value = 25;
    events_.push_back(std::move(event));
}

void MatchSession::EvaluateOutcome() {
    // Needed because all_of over no lanes is true and would end a co-op match in defeat, and
    // because the default case reads lane 0.
    if (laneOrder_.empty()) return;
    switch (mode_) {
    case Records::MatchMode::Coop: {
        // Defeat is tested first, so a team with no lives left loses even if it has signed off or
        // reached the time limit.
        const bool allDown =
            std::all_of(lanes_.begin(), lanes_.end(), [](const auto& e) { return e.second->Combat->Lives() < 1; });
        if (allDown) {
            phase_ = Records::MatchPhase::Finished;
            outcome_ = Records::MatchOutcome::Defeat;
            endReason_ = Records::MatchEndReason::CoreIntegrityDepleted;
            return;
        }
        if (team_ != nullptr && team_->SignedOff()) {
            phase_ = Records::MatchPhase::Finished;
            outcome_ = Records::MatchOutcome::Draw;
            endReason_ = Records::MatchEndReason::JointReturn;
            return;
        }
        const bool endless = team_ != nullptr && team_->Endless();
        // A lane without lives counts as cleared, so enemies left on it do not hold back the
        // survivor's victory.
        const bool cleared = std::all_of(lanes_.begin(), lanes_.end(), [](const auto& e) {
            return e.second->Combat->Lives() < 1 ||
                   std::none_of(e.second->Combat->Enemies().begin(), e.second->Combat->Enemies().end(),
                                [](const auto& enemy) { return enemy->IsAlive(); });
        });
        if (!endless && elapsedSeconds_ >= 8000.0f && cleared) {
            phase_ = Records::MatchPhase::Finished;
            outcome_ = Records::MatchOutcome::Victory;
            endReason_ = Records::MatchEndReason::RoundResult;
            winnerPlayerId_ = "team";
        }
        return;
    }
    case Records::MatchMode::Versus: {
        const PlayerLaneRuntime* survivor = nullptr;
        size_t alive = 0;
        bool surrendered = false;
        for (const std::string& id : laneOrder_) {
            const PlayerLaneRuntime& lane = *lanes_.find(id)->second;
            surrendered = surrendered || lane.Surrendered;
            if (lane.Combat->Lives() > 0) {
                ++alive;
                survivor = &lane;
            }
        }
        // The match goes on while every lane has lives; the first one to run out ends it.
        if (alive >= laneOrder_.size()) return;
        const PlayerLaneRuntime* human = nullptr;
        for (const auto& [id, lane] : lanes_) {
            if (!lane->IsBot) {
                human = lane.get();
                break;
            }
        }
        phase_ = Records::MatchPhase::Finished;
        if (alive == 0) {
            outcome_ = Records::MatchOutcome::Draw;
        } else {
            // outcome_ is told from the view of the first lane in lanes_ that is not a bot. If
            // that lane alone survives it is Victory; if only its opponent does, Defeat.
            outcome_ = alive == 1 && survivor == human ? Records::MatchOutcome::Victory : Records::MatchOutcome::Defeat;
        }
        endReason_ = surrendered ? Records::MatchEndReason::Surrender : Records::MatchEndReason::CoreIntegrityDepleted;
        winnerPlayerId_ = alive == 1 ? survivor->PlayerId : std::string();
        return;
    }
    default: {
        const PlayerLaneRuntime& lane = LaneAt(0);
        const BattleOutcome result = lane.Combat->Outcome();
        if (result == BattleOutcome::Playing) return;
        const bool won = result == BattleOutcome::Won;
        phase_ = Records::MatchPhase::Finished;
        outcome_ = won ? Records::MatchOutcome::Victory : Records::MatchOutcome::Defeat;
        // Surrender is tested first, so it stays the reason even if the population limit was
        // passed as well.
        if (lane.Surrendered) {
            endReason_ = Records::MatchEndReason::Surrender;
        } else if (lane.Combat->PopulationLimitExceeded()) {
            endReason_ = Records::MatchEndReason::PopulationLimitExceeded;
        } else {
            endReason_ = won ? Records::MatchEndReason::RoundResult : Records::MatchEndReason::CoreIntegrityDepleted;
        }
        winnerPlayerId_ = won ? lane.PlayerId : std::string();
        return;
    }
    }
}

// Turns the shared outcome into one player's view. With p1 as winner, p1 gets Victory and p2
// Defeat, whichever of them outcome_ was written for. A running or drawn match, another mode or a
// blank id gets outcome_ unchanged.
Records::MatchOutcome MatchSession::OutcomeFor(std::string_view playerId) const {
    if (outcome_ == Records::MatchOutcome::Playing || outcome_ == Records::MatchOutcome::Draw ||
        mode_ != Records::MatchMode::Versus || Platform::Text::IsNullOrWhiteSpace(winnerPlayerId_) ||
        Platform::Text::IsNullOrWhiteSpace(playerId))
        return outcome_;
    return playerId == winnerPlayerId_ ? Records::MatchOutcome::Victory : Records::MatchOutcome::Defeat;
}

} // namespace Pelloran::Core::Match
