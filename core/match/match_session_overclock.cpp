/*
 * Runs the overclock selection countdown, carries overclock and hunter effects from one lane to
 * its opponents, and checks the overclock part of a snapshot before a restore. The Bind methods
 * subscribe handlers that hold raw lane pointers and this session, so lanes must stay at their
 * address while subscriptions_ lives. Raised enemy health, attack suppression and dark blades each
 * ask the target lane's TryBlockOverclockInterference first, whereas the critical penalties are
 * simply recomputed. Hunter effects append to events_ and draw their numbers from the shared
 * hunterEffectSequence_, which the frame capture also records.
 */
#include <algorithm>
#include <cmath>

#include "core/match/match_session.h"
#include "core/overclock/overclock_catalog.h"
#include "core/units/hero_combat_traits.h"
#include "core/units/unit_definition.h"
#include "platform/base/errors.h"

namespace Pelloran::Core::Match {

using Battle::BattleSession;
using Platform::ArgumentError;
using Platform::InvalidOperationError;

namespace {

// Range checks written as rejections need this, because NaN is neither below 0 nor above a limit
// and would pass both comparisons.
bool Finite(float value) { return std::isfinite(value); }

// Finite, at least 0 and at most m with the usual slack.
bool InRange(float value, float m) { return Finite(value) && value >= 0.0f && value <= m + 0.0001f; }

// Decided by the combat trait rather than a unit id; an empty pointer or a unit without a
// definition is no hunter.
bool IsHunter(const Battle::BoardUnitPtr& unit) {
    return unit != nullptr && unit->Definition != nullptr && unit->Definition->CombatTraits().WieldsHunterBlade;
}

} // namespace

// One undecided lane is enough to hold the whole match in selection.
bool MatchSession::OverclockSelectionPending() const {
    for (const auto& [id, lane] : lanes_) {
        if (lane->Battle->OverclockSelectionPending()) return true;
    }
    return false;
}

// Sets one player's loadouts, then derives phase and both timers again from all lanes, so calls
// for several players can come in any order and the last one leaves the state right.
void MatchSession::ConfigureOverclock(std::string_view playerId, std::span<const Records::OverclockLoadout> loadouts) {
    if (tick_ != 0 || elapsedSeconds_ != 0.0f)
        throw InvalidOperationError("Overclock loadouts are pinned at match creation.");
    PlayerLaneRuntime* lane = GetLane(playerId);
    if (lane == nullptr) throw ArgumentError("Unknown player.", "playerId");
    lane->Battle->ConfigureOverclock(loadouts, descriptor_.OpeningManuals);
    // A bot's choice is completed at once, so it does not keep the countdown open for others.
    if (lane->IsBot) lane->Battle->CompleteOverclockSelection();
    const bool pending = OverclockSelectionPending();
    phase_ = pending ? Records::MatchPhase::Countdown : Records::MatchPhase::Playing;
    overclockPreparationRemaining_ = pending ? OverclockPreparationDuration : 0.0f;
    overclockSelectionRemaining_ = pending ? OverclockSelectionDuration : 0.0f;
}

// Spends the step on preparation first and selection second, and leaves the unspent part in
// seconds. True means the match must not advance with this step. With 1 s of preparation and 2 s
// of selection left, a step of 4 runs out both, completes the choices and returns false with 1 s
// to play, provided no lane is still pending.
bool MatchSession::AdvanceOverclockSelection(float& seconds) {
    // When every choice is made early, the remaining countdown is dropped and the step is left
    // whole for play.
    if (!OverclockSelectionPending()) {
        overclockPreparationRemaining_ = 0.0f;
        overclockSelectionRemaining_ = 0.0f;
        phase_ = Records::MatchPhase::Playing;
        return false;
    }
    float used = std::min(overclockPreparationRemaining_, seconds);
    overclockPreparationRemaining_ = std::max(0.0f, overclockPreparationRemaining_ - used);
    seconds = std::max(0.0f, seconds - used);
    if (seconds <= 0.0f) return true;
    used = std::min(overclockSelectionRemaining_, seconds);
    overclockSelectionRemaining_ = std::max(0.0f, overclockSelectionRemaining_ - used);
    seconds = std::max(0.0f, seconds - used);
    if (overclockSelectionRemaining_ <= 0.0f) {
        // Time is up, so each lane is completed, in lane order rather than map order.
        for (const std::string& id : laneOrder_) lanes_.find(id)->second->Battle->CompleteOverclockSelection();
    }
    const bool pending = OverclockSelectionPending();
    phase_ = pending ? Records::MatchPhase::Countdown : Records::MatchPhase::Playing;
    // Also true when the step was used up exactly, since there is no time left to play even though
    // the phase has already changed.
    return pending || seconds <= 0.0f;
}

void MatchSession::BindOverclockOpposition() {
    if (mode_ != Records::MatchMode::Versus) return;
    for (size_t i = 0; i < laneOrder_.size(); ++i) {
        PlayerLaneRuntime& lane = LaneAt(i);
        const PlayerLaneRuntime* other = nullptr;
        for (size_t j = 0; j < laneOrder_.size(); ++j) {
            // With two lanes this settles on the one opponent. The result is read just in that
            // case, so it is not null when dereferenced below.
            if (j != i) other = other == nullptr ? &LaneAt(j) : nullptr;
        }
        if (laneOrder_.size() == 2) lane.Combat->SetOpposingOverclockSource(other->Battle.get());
        PlayerLaneRuntime* owner = &lane;
        // The handler looks up lanes and the round when the event fires, not when it is bound, so
        // a player who surrenders later is skipped. Each target makes its own block check, and
        // every unblocked one receives the full amount.
        subscriptions_.push_back(lane.Combat->OverclockOpponentHealthRaised.Subscribe([this, owner](float amount) {
            for (const std::string& id : laneOrder_) {
                PlayerLaneRuntime& target = *lanes_.find(id)->second;
                if (&target == owner || target.Surrendered) continue;
                if (target.Combat->TryBlockOverclockInterference(RoundIndex())) continue;
                target.Combat->AddOverclockOpponentHealth(amount);
            }
        }));
    }
}

// Gives each lane the strongest penalty among its opponents, not their sum: 0.04 and 0.06 give
// 0.06. Surrendered opponents are left out, and a lane with none remaining gets 0, which removes a
// penalty set earlier.
void MatchSession::RefreshOverclockOpposition() {
    if (mode_ != Records::MatchMode::Versus) return;
    static const BattleSession::BonusSelector chance = [](const Battle::OverclockCombatBonuses& b) {
        return b.EnemyCriticalChance;
    };
    static const BattleSession::BonusSelector damage = [](const Battle::OverclockCombatBonuses& b) {
        return b.EnemyCriticalDamage;
    };
    for (const std::string& id : laneOrder_) {
        PlayerLaneRuntime& lane = *lanes_.find(id)->second;
        float bestChance = 0.0f;
        float bestDamage = 0.0f;
        bool any = false;
        for (const std::string& otherId : laneOrder_) {
            const PlayerLaneRuntime& other = *lanes_.find(otherId)->second;
            if (&other == &lane || other.Surrendered) continue;
            const float c = other.Battle->StrongestOverclockOnBoard(chance);
            const float d = other.Battle->StrongestOverclockOnBoard(damage);
            // The first opponent's value is taken as it is, so the starting 0 does not take part
            // in the comparison.
            bestChance = any ? std::max(bestChance, c) : c;
            bestDamage = any ? std::max(bestDamage, d) : d;
            any = true;
        }
        lane.Combat->SetOverclockCriticalChancePenalty(bestChance);
        lane.Combat->SetOverclockCriticalDamagePenalty(bestDamage);
    }
}

// Throws at the first rule broken, otherwise returns the validated choices by player id. Checks
// run against the live session as well as within the snapshot, so the lanes must already exist.
MatchSession::ValidatedChoices MatchSession::ValidateOverclockSnapshot(const Records::MatchSnapshot& snapshot) const {
    const float preparation = snapshot.OverclockPreparationRemaining;
    // Time left in preparation is accepted just while this session still has a choice open and the
    // selection timer is untouched, because selection time starts to run after preparation ends.
    if (!Finite(preparation) || preparation < 0.0f || preparation > OverclockPreparationDuration ||
        (preparation > 0.0f &&
         (!OverclockSelectionPending() || snapshot.OverclockSelectionRemaining != OverclockSelectionDuration)))
        throw InvalidOperationError("Invalid overclock preparation.");
    const float selection = preparation > 0.0f ? OverclockSelectionDuration : snapshot.OverclockSelectionRemaining;
    if (!Finite(selection) || selection < 0.0f || selection > OverclockSelectionDuration)
        throw InvalidOperationError("Invalid overclock countdown.");

    ValidatedChoices validated;
    for (const Records::LaneSnapshot& laneSnapshot : snapshot.Lanes) {
        if (laneSnapshot.OverclockSuppressedWave < 0 || laneSnapshot.OverclockSuppressedWave > laneSnapshot.Wave)
            throw InvalidOperationError("Invalid overclock spawn suppression state.");
        ValidateOverclockStrategy(laneSnapshot);
        const PlayerLaneRuntime* lane = GetLane(laneSnapshot.PlayerId);
        if (lane == nullptr) throw InvalidOperationError("Unknown player.");
        // Last stand moves one way: once the live lane has used it, an older snapshot cannot hand
        // it back. A snapshot in which it is used may be applied to a lane that has not used it.
        if (lane->Combat->OverclockLastStandUsed() && !laneSnapshot.OverclockStrategy.LastStandUsed)
            throw InvalidOperationError("A consumed last stand cannot be restored as unused.");
        auto choices =
            lane->Battle->ValidateOverclockRestore(&laneSnapshot.OverclockLoadouts, &laneSnapshot.OverclockChoices);
        // The map refuses a second entry for the same player, which is how a repeated lane is
        // caught.
        if (!validated.emplace(laneSnapshot.PlayerId, std::move(choices)).second)
            throw InvalidOperationError("Duplicate overclock snapshot player.");
    }

    for (size_t i = 0; i < snapshot.Lanes.size(); ++i) {
        int32_t kills = 0;
        for (size_t j = 0; j < snapshot.Lanes.size(); ++j) {
            // Takes the kills of the first lane other than this one; a lone lane has no opponent
            // and is allowed no bonus.
            if (j == i) continue;
            kills = snapshot.Lanes[j].OverclockStrategy.SiegeKillCount;
            break;
        }
        // Integer division counts full steps of 20 kills: 19 allow 0, 45 allow 0.04, and the cap
        // of 400 allows 0.4, the same ceiling ValidateOverclockStrategy sets for this bonus.
        const float allowed = static_cast<float>(kills / 20) * 0.02f;
        if (snapshot.Lanes[i].OverclockStrategy.IncomingHealthBonus > allowed + 0.0001f)
            throw InvalidOperationError("Opponent health growth exceeds confirmed kills.");
    }

    bool pending = false;
    for (const auto& [id, choices] : validated) {
        // A choice without a selected module is still open. The snapshot's own flag must agree
        // with that, and an open choice also requires that no match time has passed and selection
        // time is left.
        for (const auto& choice : choices) pending = pending || choice.SelectedModuleId.empty();
    }
    if (pending != snapshot.OverclockSelectionPending ||
        (pending && (snapshot.ElapsedSeconds != 0.0f || snapshot.OverclockSelectionRemaining <= 0.0f)))
        throw InvalidOperationError("Invalid overclock selection phase.");
    return validated;
}

// Judges a lane by its own record alone; comparisons with opponents and the live session are made
// by the caller.
void MatchSession::ValidateOverclockStrategy(const Records::LaneSnapshot& lane) {
    const Records::OverclockStrategicSnapshot& s = lane.OverclockStrategy;
    const float now = lane.CombatElapsedSeconds;
    // The two invulnerability values must tell the same story on the lane's combat clock: at 10 s,
    // an end of 12 needs 2 s remaining, and an end of 5 needs 0. The end may lie at most 3 s
    // ahead. While last stand is unused, the attack bonus and the end time must be exactly 0.
    const bool sound = s.SiegeKillCount >= 0 && s.SiegeKillCount <= 400 && s.SiegeKillCount <= lane.Kills &&
                       InRange(s.IncomingHealthBonus, 0.4f) && InRange(s.CriticalChancePenalty, 0.06f) &&
                       InRange(s.CriticalDamagePenalty, 0.25f) && s.WardBlockCount >= 0 && s.WardRemainingRounds >= 0 &&
                       s.WardRemainingRounds <= 3 && Finite(s.InvulnerableUntil) && s.InvulnerableUntil >= 0.0f &&
                       s.InvulnerableUntil <= now + 3.0f + 0.0001f && InRange(s.InvulnerableRemaining, 3.0f) &&
                       std::fabs(s.InvulnerableRemaining - std::max(0.0f, s.InvulnerableUntil - now)) <= 0.001f &&
                       InRange(s.PermanentAttackBonus, 0.4f) &&
                       (s.LastStandUsed || (s.PermanentAttackBonus == 0.0f && s.InvulnerableUntil == 0.0f));
    if (!sound) throw InvalidOperationError("Invalid overclock strategic state.");

    if (s.SiegeKillCount > 0) {
        bool equipped = false;
        for (const auto& loadout : lane.OverclockLoadouts) {
            // Any equipped module with the effect counts, selected or not, and ids the catalog
            // does not know are passed over.
            for (const std::string& id : loadout.AllIds()) {
                const auto* module = Overclock::OverclockCatalog::Find(id);
                equipped = equipped || (module != nullptr && module->Effect == Overclock::OverclockEffect::SiegeGrowth);
            }
        }
        if (!equipped) throw InvalidOperationError("Siege progress has no equipped source.");
    }

    if (s.LastStandUsed) {
        // Finds the longest duration among selected last stand modules whose secondary magnitude
        // equals the stored attack bonus. It stays 0 when none match, which is rejected. If two
        // match with 2 and 3, up to 3 s may remain.
        float m = 0.0f;
        for (const auto& choice : lane.OverclockChoices) {
            const auto* module = Overclock::OverclockCatalog::Find(choice.SelectedModuleId);
            if (module == nullptr || module->Effect != Overclock::OverclockEffect::LastStand) continue;
            if (std::fabs(module->SecondaryMagnitude - s.PermanentAttackBonus) > 0.0001f) continue;
            m = std::max(m, module->Magnitude);
        }
        if (m <= 0.0f || s.InvulnerableRemaining > m + 0.0001f)
            throw InvalidOperationError("Last stand activation or duration does not match selected amplifier.");
    }
}

// Returns the slot of the unit, or -1 when it is not on the board, so callers can store the result
// in an event without a separate check.
int32_t MatchSession::BoardIndexOf(const BattleSession& battle, int32_t runtimeId) {
    const auto& board = battle.Board();
    for (size_t i = 0; i < board.size(); ++i) {
        if (board[i] != nullptr && board[i]->RuntimeId == runtimeId) return static_cast<int32_t>(i);
    }
    return -1;
}

// Handles two kinds of active unit by trait, the charging one first. The text in failureCode is
// set on each path that returns false.
bool MatchSession::ActivateUnitAbility(PlayerLaneRuntime& owner, const Records::MatchCommand& command,
                                       std::string& failureCode, bool& failureCodeSet) {
    if (Units::HeroCombatTraits::For(command.UnitId).ChargesInsteadOfFiring) {
        // This toggle adds no event here and takes no hunter effect number.
        if (owner.Combat->ToggleRanger()) {
            failureCodeSet = false;
            return true;
        }
        failureCode = "RangerNotOnBoard";
        return false;
    }
    if (!Units::HeroCombatTraits::For(command.UnitId).WieldsHunterBlade) {
        failureCode = "UnknownActiveAbility";
        return false;
    }
    Battle::BoardUnitPtr caster;
    std::string code;
    // The ability is spent before the opponents are looked at, so it stays spent even if each of
    // them blocks the suppression.
    if (!owner.Battle->TryConsumeHunterAbility(caster, code)) {
        failureCode = code;
        return false;
    }
    owner.Combat->ApplySwiftBlade(caster->RuntimeId);
    const PlayerLaneRuntime* firstOther = nullptr;
    for (const std::string& id : laneOrder_) {
        PlayerLaneRuntime& other = *lanes_.find(id)->second;
        if (&other == &owner) continue;
        // Remembered before the surrender check, because the event names the first other lane even
        // when that lane was skipped or blocked the effect.
        if (firstOther == nullptr) firstOther = &other;
        if (mode_ != Records::MatchMode::Versus || other.Surrendered) continue;
        if (!other.Combat->TryBlockOverclockInterference(RoundIndex())) other.Combat->SuppressAttacks(2.0f);
    }
    Records::MatchEvent event;
    event.Tick = tick_;
    event.CommandSequence = command.Sequence;
    // Raised before use, so the event carries the counter's new value and the next effect gets a
    // higher one.
    event.HunterEffectSequence = ++hunterEffectSequence_;
    event.PlayerId = owner.PlayerId;
    event.EventId = "hunter-x.active";
    event.Message = "重殺暗刃";
    event.Value = 1;
    event.SourceSlot = BoardIndexOf(*owner.Battle, caster->RuntimeId);
    event.SourceRuntimeId = caster->RuntimeId;
    event.TargetPlayerId = mode_ == Records::MatchMode::Versus && firstOther != nullptr ? firstOther->PlayerId : "";
    events_.push_back(std::move(event));
    return true;
}

void MatchSession::BindDarkBladeMerges() {
    if (mode_ != Records::MatchMode::Versus) return;
    for (const std::string& id : laneOrder_) {
        PlayerLaneRuntime* lane = lanes_.find(id)->second.get();
        subscriptions_.push_back(lane->Battle->UnitMerged.Subscribe(
            [this, lane](const Battle::MergeResolution& merge) { ApplyHunterXMerge(*lane, merge); }));
        // Reports the impact on the lane that was hit, which is both player and target. It takes
        // no new effect number; that was given to the event for the blade being applied.
        subscriptions_.push_back(lane->Battle->DarkBladeResolved.Subscribe([this, lane](int32_t slot, int32_t unit) {
            Records::MatchEvent event;
            event.Tick = tick_;
            event.EventId = "hunter-x.dark-blade.impact";
            event.PlayerId = lane->PlayerId;
            event.TargetPlayerId = lane->PlayerId;
            event.TargetSlot = slot;
            event.TargetRuntimeId = unit;
            event.Value = 1;
            events_.push_back(std::move(event));
        }));
    }
}

void MatchSession::ApplyHunterXMerge(PlayerLaneRuntime& owner, const Battle::MergeResolution& merge) {
    if (outcome_ != Records::MatchOutcome::Playing || owner.Surrendered) return;
    const bool fromSource = IsHunter(merge.Source());
    // A hunter in the target slot counts when the result stays in that slot. Merging slot 2 into 5
    // with the result in 5 qualifies, while a result elsewhere leaves it to the source unit.
    const bool fromTarget = IsHunter(merge.Target()) && merge.TargetSlot() == merge.ResultSlot();
    if (!fromSource && !fromTarget) return;
    PlayerLaneRuntime* target = nullptr;
    for (const std::string& id : laneOrder_) {
        PlayerLaneRuntime& other = *lanes_.find(id)->second;
        if (other.PlayerId == owner.PlayerId || other.Surrendered) continue;
        target = &other;
        break;
    }
    // Checked before the random draw, so a blocked merge leaves random_ where it was.
    if (target == nullptr || target->Combat->TryBlockOverclockInterference(RoundIndex())) return;
    // A reused list of plain pointers into the target's board, rebuilt on each call; its entries
    // must not be relied on after the board changes.
    darkBladeCandidates_.clear();
    for (const auto& unit : target->Battle->Board()) {
        if (unit != nullptr && unit->Definition != nullptr) darkBladeCandidates_.push_back(unit.get());
    }
    if (darkBladeCandidates_.empty()) return;
    // Sorting by runtime id makes the pick depend on the units and the random state, not on where
    // they stand. Ids 9, 4 and 7 become 4, 7, 9, and a draw of 1 picks 7.
    std::sort(darkBladeCandidates_.begin(), darkBladeCandidates_.end(),
              [](const Battle::BoardUnit* a, const Battle::BoardUnit* b) { return a->RuntimeId < b->RuntimeId; });
    const Battle::BoardUnit* picked =
        darkBladeCandidates_[static_cast<size_t>(random_->Next(static_cast<int32_t>(darkBladeCandidates_.size())))];
    // A refused blade adds no event and takes no effect number, but the random draw has already
    // been spent.
    if (!target->Battle->ApplyDarkBlade(picked->RuntimeId)) return;
    Records::MatchEvent event;
    event.Tick = tick_;
    event.HunterEffectSequence = ++hunterEffectSequence_;
    event.EventId = "hunter-x.dark-blade";
    event.PlayerId = owner.PlayerId;
    event.TargetPlayerId = target->PlayerId;
    event.Message = "暗刃";
    event.Value = 1;
    // When both merged units are hunters, the source is the one reported, for slot and runtime id
    // alike.
    event.SourceSlot = fromSource ? merge.SourceSlot() : merge.TargetSlot();
    event.SourceRuntimeId = fromSource ? merge.Source()->RuntimeId : merge.Target()->RuntimeId;
    event.TargetSlot = BoardIndexOf(*target->Battle, picked->RuntimeId);
    event.TargetRuntimeId = picked->RuntimeId;
    events_.push_back(std::move(event));
}

} // namespace Pelloran::Core::Match
