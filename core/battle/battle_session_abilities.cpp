/*
 * Implements the hero-specific state a battle session keeps beyond ordinary combat: a one-use paid
 * ability, timed marks that cost a unit a star rank, a stack counter that feeds attack, and timed
 * growth into another hero. The parts meet in TryChangeStarRank, which drops the unit's mark and
 * then reports the change to the pursuit logic. Expiring marks and timed growth both go through
 * it, so a rank lost to a mark can also earn a stack. Hero behaviour is selected by constellation
 * effects and combat traits, and results reach listeners through raised events.
 */
#include <algorithm>
#include <cmath>
#include <set>

#include "core/battle/battle_session.h"
#include "core/units/hero_ids.h"
#include "core/units/unit_definition.h"
#include "platform/base/errors.h"
#include "platform/base/numbers.h"

namespace Pelloran::Core::Battle {

namespace HeroIds = Units::HeroIds;
namespace Numbers = Platform::Numbers;
using Units::ConstellationEffectKind;

namespace {

// Takes a pointer to a trait member so one helper can test whichever flag the caller names. Empty
// slots and units without a definition count as lacking the trait, which lets callers scan board_
// without their own null checks.
bool Has(const BoardUnitPtr& unit, bool Units::HeroCombatTraits::*trait) {
    return unit != nullptr && unit->Definition != nullptr && unit->Definition->CombatTraits().*trait;
}

} // namespace

// ---- Hunter ----

bool BattleSession::HunterActiveUnlocked() const {
    float magnitude = 0.0f;
    float secondary = 0.0f;
    return TryGetConstellationEffect(HeroIds::HunterX, ConstellationEffectKind::HunterExecution, magnitude, secondary);
}

bool BattleSession::CanActivateHunterAbility() const {
    return HunterActiveUnlocked() && !hunterActiveUsed_ && gold_ >= HunterActiveCost &&
           AnyUnitOnBoard(HeroIds::HunterX);
}

// Repeats the conditions of CanActivateHunterAbility one at a time so the first failing one gives
// the code: a locked ability is reported before a used one, and missing gold comes last. Nothing
// is spent on failure, and caster is left empty.
bool BattleSession::TryConsumeHunterAbility(BoardUnitPtr& caster, std::string& failureCode) {
    caster.reset();
    if (!HunterActiveUnlocked()) {
        failureCode = "HunterAbilityLocked";
    } else if (hunterActiveUsed_) {
        failureCode = "HunterAbilityAlreadyUsed";
    } else if (!AnyUnitOnBoard(HeroIds::HunterX)) {
        failureCode = "HunterAbilityNotOnBoard";
    } else if (gold_ < HunterActiveCost) {
        failureCode = "InsufficientGold";
    } else {
        failureCode.clear();
    }
    if (!failureCode.empty()) return false;
    // The lowest RuntimeId wins, so the choice does not depend on slot order. With wielders 12 and
    // 7 on the board, 7 becomes the caster wherever it stands.
    for (const BoardUnitPtr& unit : board_) {
        if (Has(unit, &Units::HeroCombatTraits::WieldsHunterBlade) &&
            (caster == nullptr || unit->RuntimeId < caster->RuntimeId))
            caster = unit;
    }
    hunterActiveUsed_ = true;
    gold_ -= HunterActiveCost;
    return true;
}

// ---- Dark blades ----

bool BattleSession::ApplyDarkBlade(int32_t targetRuntimeId) {
    // A negative slot means that the id is not on the board. Later code indexes board_ directly,
    // so this check has to come first.
    const int32_t slot = SlotOfRuntimeId(targetRuntimeId);
    if (slot < 0) return false;
    const BoardUnitPtr& unit = board_[static_cast<size_t>(slot)];
    if (unit->Definition == nullptr || ProtectedMint(unit.get())) return false;
    // Removing the old mark first keeps at most one blade per unit. Marking a unit again therefore
    // restarts the full timer and records its current rank.
    ClearDarkBlade(targetRuntimeId);
    Records::DarkBladeSnapshot blade;
    blade.TargetRuntimeId = targetRuntimeId;
    blade.MarkedStarRank = unit->StarRank;
    blade.SecondsRemaining = DarkBladeSeconds;
    darkBlades_.push_back(blade);
    return true;
}

void BattleSession::ClearDarkBlade(int32_t runtimeId) {
    std::erase_if(darkBlades_,
                  [runtimeId](const Records::DarkBladeSnapshot& b) { return b.TargetRuntimeId == runtimeId; });
}

// A blade is tied to both the unit and the rank it had when marked. If the unit has left the board
// or now has another rank, the blade is dropped without effect.
void BattleSession::PruneDarkBlades() {
    if (darkBlades_.empty()) return;
    std::erase_if(darkBlades_, [this](const Records::DarkBladeSnapshot& b) {
        return std::none_of(board_.begin(), board_.end(), [&b](const BoardUnitPtr& unit) {
            return unit != nullptr && unit->RuntimeId == b.TargetRuntimeId && unit->StarRank == b.MarkedStarRank;
        });
    });
}

void BattleSession::TickDarkBlades(float seconds) {
    // The negated comparison also rejects NaN, for which every ordered comparison is false. Zero
    // passes, so a zero-length tick still prunes.
    if (!(seconds >= 0.0f) || !std::isfinite(seconds)) return;
    PruneDarkBlades();
    // Ids are copied because resolving a blade can change darkBlades_: TryChangeStarRank calls
    // ClearDarkBlade, which would invalidate iterators held by a direct loop. Each id is looked up
    // afresh below.
    std::vector<int32_t> targets;
    targets.reserve(darkBlades_.size());
    for (const Records::DarkBladeSnapshot& blade : darkBlades_) targets.push_back(blade.TargetRuntimeId);
    for (int32_t target : targets) {
        // A blade cleared while an earlier one resolved is gone.
        const auto live =
            std::find_if(darkBlades_.begin(), darkBlades_.end(),
                         [target](const Records::DarkBladeSnapshot& b) { return b.TargetRuntimeId == target; });
        if (live == darkBlades_.end()) continue;
        live->SecondsRemaining -= seconds;
        if (live->SecondsRemaining > DarkBladeExpiryThreshold) continue;
        // Read before the erase, because live is invalid afterwards.
        const int32_t marked = live->MarkedStarRank;
        // The blade is spent before its effect is tried. A petrified or protected unit therefore
        // uses it up without losing a rank.
        darkBlades_.erase(live);

        const int32_t slot = SlotOfRuntimeId(target);
        if (slot < 0) continue;
        const BoardUnitPtr unit = board_[static_cast<size_t>(slot)];
        if (IsPetrified(unit.get()) || unit->StarRank != marked || ProtectedMint(unit.get())) continue;
        // Rank 1 is the lowest rank TryChangeStarRank accepts, so such a unit is removed instead.
        // A rank 3 unit drops to 2 and stays in its slot.
        if (unit->StarRank <= 1) {
            RemoveUnit(slot);
        } else if (!TryChangeStarRank(slot, unit->StarRank - 1)) {
            continue;
        }
        // Reached only when the unit was removed or lost a rank. In the first case it has already
        // been taken off, so listeners get the slot and id rather than the unit.
        DarkBladeResolved.Raise(slot, target);
    }
}

// Rejects the whole snapshot on the first bad entry instead of skipping it, so the caller gets
// either a full list or an exception.
std::vector<Records::DarkBladeSnapshot>
BattleSession::ValidateAndCopyDarkBlades(const Records::LaneSnapshot& snapshot) {
    std::vector<Records::DarkBladeSnapshot> out;
    std::set<int32_t> seen;
    for (const Records::DarkBladeSnapshot& blade : snapshot.DarkBlades) {
        const bool onBoard =
            std::any_of(snapshot.Board.begin(), snapshot.Board.end(), [&blade](const Records::BoardUnitSnapshot& e) {
                return e.RuntimeId == blade.TargetRuntimeId && e.StarRank == blade.MarkedStarRank;
            });
        // insert().second is false for a repeated target, which enforces the one-blade-per-unit
        // rule of ApplyDarkBlade. The time left must lie above zero and at most DarkBladeSeconds,
        // and the rank must match the board entry, since a mismatch would be pruned on the next
        // tick.
        const bool valid = blade.TargetRuntimeId >= 1 && seen.insert(blade.TargetRuntimeId).second &&
                           std::isfinite(blade.SecondsRemaining) && blade.SecondsRemaining > 0.0f &&
                           blade.SecondsRemaining <= DarkBladeSeconds && onBoard;
        if (!valid) throw Platform::InvalidOperationError("Dark blade snapshot is invalid.");
        out.push_back(CloneDarkBlade(blade));
    }
    return out;
}

// ---- Pursuit ----

bool BattleSession::PursuitPassiveActive() const {
    float magnitude = 0.0f;
    float secondary = 0.0f;
    return TryGetConstellationEffect(HeroIds::Pursue, ConstellationEffectKind::PursuitPassive, magnitude, secondary);
}

// Replaces the stack count rather than adding to it, and leaves it untouched when the effect is
// not available. The same effect's secondary value is the merge bonus in ResolvePursuitMerge.
void BattleSession::InitializePursuit() {
    float magnitude = 0.0f;
    float secondary = 0.0f;
    if (TryGetConstellationEffect(HeroIds::Pursue, ConstellationEffectKind::PursuitInitialAndMerge, magnitude,
                                  secondary)) {
        pursuitStacks_ = Numbers::ClampToInt32(static_cast<double>(magnitude));
    }
}

// Negative counts add nothing, so stacks never fall here. The sum is made in 64 bits and capped:
// 2147483646 plus 2 becomes 2147483647 instead of overflowing.
void BattleSession::AddPursuitStacks(int32_t count) {
    const int64_t total = static_cast<int64_t>(pursuitStacks_) + std::max(0, count);
    pursuitStacks_ = static_cast<int32_t>(std::min<int64_t>(Numbers::Int32Max, total));
}

void BattleSession::OnPursuitStarChanged(const UnitDefinitionPtr& previous, int32_t before, int32_t after,
                                         int32_t slot) {
    // Only the fact of a change matters, not its direction or size: going from 3 to 2 earns as
    // much as going from 1 to 4.
    if (before == after || previous == nullptr || !previous->CombatTraits().StacksPursuit) return;
    float magnitude = 0.0f;
    float secondary = 0.0f;
    bool doubled = false;
    if (TryGetConstellationEffect(HeroIds::Pursue, ConstellationEffectKind::PursuitDoubleStack, magnitude, secondary)) {
        // The magnitude serves as a probability: at 0.25, a draw of 0.10 gives two stacks and 0.60
        // gives one. No random number is drawn without the effect, so having it shifts later
        // results from random_.
        doubled = random_->NextDouble() < static_cast<double>(magnitude);
    }
    if (doubled) {
        AddPursuitStacks(2);
        AuthoredStarActivated.Raise(previous, slot, 1);
    } else {
        AddPursuitStacks(1);
    }
    PursuitActivated.Raise(previous, slot);
}

// Must run while the target still holds its rank from before the merge. That rank is passed as the
// old value, and if it already equalled the result, no ordinary stack would be earned.
void BattleSession::ResolvePursuitMerge(const MergeResolution& merge) {
    const BoardUnitPtr& source = merge.Source();
    const BoardUnitPtr& target = merge.Target();
    if (target == nullptr) return;
    OnPursuitStarChanged(target->Definition, target->StarRank, merge.ResultStarRank(), merge.ResultSlot());
    float magnitude = 0.0f;
    float secondary = 0.0f;
    // This bonus comes on top of the stack from the rank change. Two rank 4 stackers merging with
    // a secondary of 3 gain 1 + 3 stacks, or 2 + 3 if the double roll succeeds.
    if (Has(source, &Units::HeroCombatTraits::StacksPursuit) && Has(target, &Units::HeroCombatTraits::StacksPursuit) &&
        source->StarRank >= 4 && target->StarRank >= 4 &&
        TryGetConstellationEffect(HeroIds::Pursue, ConstellationEffectKind::PursuitInitialAndMerge, magnitude,
                                  secondary)) {
        AddPursuitStacks(Numbers::ClampToInt32(static_cast<double>(secondary)));
        AuthoredStarActivated.Raise(target->Definition, merge.ResultSlot(), 2);
    }
}

// Turns elapsed time into one stack per full period and carries the rest over. While the passive
// is inactive or its hero is off the board, no time accrues, but the earlier remainder is kept.
void BattleSession::TickPursuit(float seconds) {
    if (!(seconds > 0.0f) || !std::isfinite(seconds) || !PursuitPassiveActive() || !AnyUnitOnBoard(HeroIds::Pursue))
        return;
    const double total = static_cast<double>(seconds) + static_cast<double>(pursuitPassiveElapsed_);
    // One long tick can cover several periods. If the period were 5 seconds, 3 carried plus 8 new
    // gives 11, so n is 2 and 1 second is carried. The tolerance keeps rounding from delaying a
    // period that is just about complete.
    const double n = std::floor((total + PursuitPassiveTolerance) / PursuitPassivePeriodSeconds);
    AddPursuitStacks(Numbers::ClampToInt32(std::min(n, static_cast<double>(Numbers::Int32Max))));
    // Stacks are already added, so listeners see the new total. Only the first stacking unit on
    // the board is announced, once per tick, however many periods passed.
    if (n > 0.0 && PursuitActivated.HasSubscribers()) {
        for (size_t i = 0; i < board_.size(); ++i) {
            if (!Has(board_[i], &Units::HeroCombatTraits::StacksPursuit)) continue;
            const UnitDefinitionPtr hero = board_[i]->Definition;
            const int32_t slot = static_cast<int32_t>(i);
            AuthoredStarActivated.Raise(hero, slot, 4);
            PursuitActivated.Raise(hero, slot);
            break;
        }
    }
    // The tolerance can count a period slightly early, which would make the remainder a tiny
    // negative number, hence the floor at zero.
    pursuitPassiveElapsed_ = static_cast<float>(std::max(0.0, total - PursuitPassivePeriodSeconds * n));
}

// ---- Star rank changes ----

bool BattleSession::TryChangeStarRank(int32_t slot, int32_t newRank) {
    if (!IsValidSlot(slot)) return false;
    const BoardUnitPtr unit = board_[static_cast<size_t>(slot)];
    // Asking for the current rank counts as a failure, so true always means that the rank really
    // changed.
    if (unit == nullptr || unit->Definition == nullptr || newRank < 1 || newRank > rules_->MaxStarRank() ||
        IsPetrified(unit.get()) || newRank == unit->StarRank) {
        return false;
    }
    // Protection blocks only a loss of rank; the unit can still rise. The refusal raises an event,
    // unlike the other refusals.
    if (newRank < unit->StarRank && ProtectedMint(unit.get())) {
        AuthoredStarActivated.Raise(unit->Definition, slot, 4);
        return false;
    }
    const int32_t before = unit->StarRank;
    unit->StarRank = newRank;
    // A successful change in either direction cancels the mark, whose recorded rank no longer
    // fits. This precedes the pursuit events, so their listeners see the final state.
    ClearDarkBlade(unit->RuntimeId);
    OnPursuitStarChanged(unit->Definition, before, newRank, slot);
    return true;
}

// previousDefinition is filled before the checks and so may be set even when the result is false.
// transformedDefinition is set only on success.
bool BattleSession::TryResolveTimedRankGrowth(const BoardUnitPtr& unit, UnitDefinitionPtr& previousDefinition,
                                              UnitDefinitionPtr& transformedDefinition) {
    previousDefinition = unit != nullptr ? unit->Definition : nullptr;
    transformedDefinition = nullptr;
    if (unit == nullptr || unit->Definition == nullptr || IsPetrified(unit.get()) ||
        unit->Definition->Mechanic().Kind() != Units::UnitMechanicKind::TimedRankGrowth) {
        return false;
    }
    const auto onBoard = std::find(board_.begin(), board_.end(), unit);
    if (onBoard == board_.end()) return false;
    const int32_t slot = static_cast<int32_t>(onBoard - board_.begin());
    const std::string ownId = unit->Definition->Id();
    const bool pastMax = unit->Definition->CombatTraits().GrowsPastMaxRank;
    // Without the trait, a unit at the top rank neither grows nor transforms.
    if (!pastMax && unit->StarRank >= rules_->MaxStarRank()) return false;

    std::vector<const UnitDefinitionPtr*> candidates;
    const bool keepOwn = bossRework_ && unit->Definition->CombatTraits().MayGrowIntoItself;
    for (const UnitDefinitionPtr& hero : roster_) {
        if (keepOwn || hero->Id() != ownId) candidates.push_back(&hero);
    }
    // Excluding the unit's own hero can leave nothing, for instance with a roster of one. The
    // whole roster is then used, and the unit may turn into itself.
    if (candidates.empty()) {
        for (const UnitDefinitionPtr& hero : roster_) candidates.push_back(&hero);
    }
    if (candidates.empty()) return false;

    const int32_t grown = std::min(rules_->MaxStarRank(), unit->StarRank + 1);
    // Units with the trait gain a rank only on a coin flip, while others always try. At the top
    // rank, grown equals the current rank and the call is refused, but the transformation still
    // follows. The rank changes before the definition so that pursuit stacks are judged by the old
    // hero.
    if (!pastMax || random_->Next(2) == 1) TryChangeStarRank(slot, grown);
    const UnitDefinitionPtr& picked =
        *candidates[static_cast<size_t>(random_->Next(static_cast<int32_t>(candidates.size())))];
    unit->Definition = picked;
    transformedDefinition = picked;
    return true;
}

} // namespace Pelloran::Core::Battle
