/*
 * Keeps the attack and passive timers of the units on the board and turns a due timer into a
 * passive trigger, a ranger charge or a volley of projectiles. SchedulePassives and
 * ScheduleAttacks rebuild currentAttackers_, prune timers against it, then catch due timers up to
 * elapsedSeconds_. For a volley, Fire fills eligible_ through CollectTargets, ranks it into
 * ranked_ through BestTargets, and passes the chosen targets to QueueProjectile with the damage
 * multipliers applied. These lists are shared scratch members, so their contents hold only until
 * the next fill. RefreshBoard has to run before the attack walk, which relies on its cached slots
 * and flags.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/battle/taiji_formation.h"
#include "core/combat/combat_runtime.h"
#include "core/combat/duel_tactic_rules.h"
#include "core/maps/battle_lane_routes.h"
#include "core/units/unit_definition.h"
#include "core/units/unit_progression_calculator.h"

namespace Pelloran::Core::Combat {

namespace {

// Stands for "no attack is coming": Fires rejects it as an interval, and UntilAttack returns it as
// a waiting time.
constexpr float Infinity = std::numeric_limits<float>::infinity();

// A zero, negative or non-number interval would never let a catch-up loop end, so it counts as
// never firing, like an infinite one.
bool Fires(float interval) { return std::isfinite(interval) && interval > 0.0f; }

// The id lists are sorted once they are complete.
bool Contains(const std::vector<int32_t>& ids, int32_t id) { return std::binary_search(ids.begin(), ids.end(), id); }

} // namespace

// A null enemy is accepted and refused as a target. With a PvP path, the enemy must also still be
// Active and short of the path's end, which is 10000 in fixed progress; elsewhere the progress is
// not looked at.
bool CombatRuntime::IsCombatTarget(const Battle::EnemyRuntime* enemy) const {
    if (enemy == nullptr || !enemy->IsAlive() || !enemy->IsTargetable) return false;
    if (pvpPath_ != nullptr) {
        return enemy->TerminalState == Records::PvpEnemyTerminalState::Active && enemy->PathProgressFixed < 10000;
    }
    return true;
}

// Brings both progress scales to 0..1: fixed progress runs to 10000 on a PvP path, plain Progress
// to 100 elsewhere. So 2500 fixed and 25 plain both give 0.25. Null gives 0, and values beyond
// either end are clamped.
float CombatRuntime::PathFraction(const Battle::EnemyRuntime* target) const {
    if (target == nullptr) return 0.0f;
    const float fraction =
        pvpPath_ != nullptr ? static_cast<float>(target->PathProgressFixed) / 10000.0f : target->Progress / 100.0f;
    return std::clamp(fraction, 0.0f, 1.0f);
}

std::vector<Battle::EnemyRuntime*> CombatRuntime::AttackableEnemies() const {
    std::vector<Battle::EnemyRuntime*> list;
    ForEachAttackable([&](Battle::EnemyRuntime* enemy) { list.push_back(enemy); });
    return list;
}

// Returns a pointer that the enemy list still owns, or null when the id is unknown. This side's
// monsters are searched before the partner's, so they win if both lists hold the same id. Life and
// targetability are not checked here; IsCombatTarget does that.
Battle::EnemyRuntime* CombatRuntime::FindTarget(int32_t id) const {
    // Monsters join the list in id order, so a search finds them; the walk below covers any list
    // that is not in order.
    const auto at = std::lower_bound(
        enemies_.begin(), enemies_.end(), id,
        [](const std::unique_ptr<Battle::EnemyRuntime>& e, int32_t key) { return e->RuntimeId < key; });
    if (at != enemies_.end() && (*at)->RuntimeId == id) return at->get();
    for (const auto& enemy : enemies_) {
        if (enemy->RuntimeId == id) return enemy.get();
    }
    if (coopPartner_ != nullptr) {
        for (const auto& enemy : coopPartner_->enemies_) {
            if (enemy->RuntimeId == id) return enemy.get();
        }
    }
    return nullptr;
}

// Extends the target's progress in a straight line at its current speed, without foreseeing later
// speed changes. Negative travel times and speeds count as zero, so a prediction does not move
// backwards.
float CombatRuntime::PredictTargetPathProgress(const Battle::EnemyRuntime* target, float travelSeconds) const {
    if (target == nullptr) return 0.0f;
    const float t = std::max(0.0f, travelSeconds);
    const float v = std::max(0.0f, target->CurrentMoveSpeed);
    float x = 0.0f;
    if (pvpPath_ != nullptr) {
        // Speed is in percent of the path per second, hence the factor 100 on the fixed scale.
        // From 5000 at speed 10, two seconds give 0.5 + 0.2 = 0.7.
        x = static_cast<float>(target->PathProgressFixed) / 10000.0f + t * v * 100.0f / 10000.0f;
    } else {
        x = target->Progress / 100.0f + t * v / 100.0f;
        // On a looping path the end leads back to the start, so only the fractional part is kept:
        // 1.05 becomes 0.05. It has to happen before the clamp, which would pin such a target to
        // the end.
        if (mode_ == Battle::BattleModeId::Endless && soloModeRules_.LoopsPath()) x = x - std::floor(x);
    }
    return std::clamp(x, 0.0f, 1.0f);
}

// Drops the entries whose id is not in currentAttackers_. That list must be filled and sorted by
// the caller first, because both the merge walk and the binary search in Contains depend on its
// order.
template <class T>
void CombatRuntime::PruneAttackers(FlatIdMap<T>& values) {
    // Both id lists are sorted: one merge walk tells whether any timer belongs to a unit that left.
    auto present = currentAttackers_.begin();
    bool stale = false;
    for (const auto& [id, value] : values) {
        while (present != currentAttackers_.end() && *present < id) ++present;
        if (present == currentAttackers_.end() || *present != id) {
            stale = true;
            break;
        }
    }
    if (stale) values.KeepIf([this](int32_t id) { return Contains(currentAttackers_, id); });
}

// Advances the passives of blaze units and timed growth units. Casters are collected first and
// then walked in ascending RuntimeId, so the order of triggers does not depend on which slots the
// units stand in.
void CombatRuntime::SchedulePassives(float deltaSeconds) {
    battle_->TickPursuit(deltaSeconds);
    casters_.clear();
    currentAttackers_.clear();
    for (const auto& unit : battle_->Board()) {
        if (unit == nullptr || unit->Definition == nullptr) continue;
        const bool blaze = unit->Definition->PassiveKind() == Units::UnitPassiveKind::RuzezireBlaze;
        const bool growth = unit->Definition->Mechanic().Kind() == Units::UnitMechanicKind::TimedRankGrowth;
        if (!blaze && !growth) continue;
        // Inserting behind equal ids keeps casters_ sorted at each step. currentAttackers_ is only
        // appended to in board order, which is why it needs its own sort before the prune.
        const auto at =
            std::upper_bound(casters_.begin(), casters_.end(), unit->RuntimeId,
                             [](int32_t id, const Battle::BoardUnitPtr& other) { return id < other->RuntimeId; });
        casters_.insert(at, unit);
        currentAttackers_.push_back(unit->RuntimeId);
    }
    if (!std::is_sorted(currentAttackers_.begin(), currentAttackers_.end()))
        std::sort(currentAttackers_.begin(), currentAttackers_.end());
    PruneAttackers(nextPassiveAt_);

    const int32_t maxRank = battle_->Rules().MaxStarRank();
    // Growth ends at the maximum star rank unless the unit's traits let it go past. It is asked
    // again after each growth, since StarRank may have just reached the limit.
    const auto stillGrowing = [&](const Battle::BoardUnit& caster) {
        return caster.Definition->Mechanic().Kind() == Units::UnitMechanicKind::TimedRankGrowth &&
               (caster.StarRank < maxRank || TraitsOf(caster.Definition).GrowsPastMaxRank);
    };
    for (size_t c = 0; c < casters_.size(); ++c) {
        const Battle::BoardUnitPtr caster = casters_[c];
        const int32_t id = caster->RuntimeId;
        // A unit with both the blaze passive and the growth mechanic is handled as a growth unit
        // here; only the others blaze.
        const bool blaze = caster->Definition->Mechanic().Kind() != Units::UnitMechanicKind::TimedRankGrowth;
        const auto stored = nextPassiveAt_.find(id);
        float interval = 0.0f;
        if (blaze) {
            // The 0.1 second floor bounds the catch-up loop: a one second step can trigger about
            // ten blazes, however small the configured interval is.
            interval = std::max(0.1f, caster->Definition->PassiveInterval());
        } else if (battle_->IsPetrified(caster.get())) {
            if (stored != nextPassiveAt_.end()) {
                // Petrification freezes growth by pushing the due time along with the clock. With
                // 3 seconds left and a step of 0.5, 3 seconds are still left afterwards. The
                // maximum keeps an overdue timer from staying in the past.
                stored->second = std::max(elapsedSeconds_, stored->second + deltaSeconds);
            }
            continue;
        } else {
            interval = battle_->ResolveTimedGrowthInterval(caster->Definition.get(), id);
        }
        if (!Fires(interval)) continue;
        // A new timer counts from the start of this step, not its end. At 10 seconds elapsed with
        // a step of 0.5 and an interval of 3, the first trigger is due at 12.5.
        float due = stored != nextPassiveAt_.end()
                        ? stored->second
                        : interval + std::max(0.0f, elapsedSeconds_ - std::max(0.0f, deltaSeconds));
        // A long step triggers several times. With due at 12.5, an interval of 3 and 19 seconds
        // elapsed, it triggers for 12.5, 15.5 and 18.5 and leaves 21.5. The small tolerance
        // absorbs float rounding, so a timer that lands on the step's end is not put off to the
        // next one.
        while (due <= elapsedSeconds_ + 0.000001f) {
            if (blaze) {
                TriggerRuzezireBlaze(*caster);
            } else {
                // A growth that reports failure leaves due where it was, so a unit that can still
                // grow tries again on the next call instead of waiting a whole interval.
                if (!TriggerTimedRankGrowth(caster) || !stillGrowing(*caster)) break;
                // The growth interval is resolved again after each growth, so the next due time
                // uses the value that holds after the rank change.
                interval = battle_->ResolveTimedGrowthInterval(caster->Definition.get(), id);
                if (!Fires(interval)) break;
            }
            due += interval;
        }
        if (!blaze && !stillGrowing(*caster)) {
            nextPassiveAt_.erase(id);
        } else {
            nextPassiveAt_[id] = due;
        }
    }
    // Drops the list's copies of the unit pointers, so it does not hold on to units between calls.
    casters_.clear();
    battle_->TickDarkBlades(deltaSeconds);
}

// Rereads the board only when a slot differs from the last reading, and raises boardVersion_ then,
// which tells ScheduleAttacks that its prune and slot lookups are out of date. Definitions are
// compared by address, so the cached flags rely on a definition not being altered in place.
void CombatRuntime::RefreshBoard() {
    const auto& board = battle_->Board();
    bool changed = boardSlots_.size() != board.size();
    if (!changed) {
        for (size_t s = 0; s < board.size(); ++s) {
            const Battle::BoardUnit* unit = board[s].get();
            const BoardSlotRead& read = boardSlots_[s];
            if (read.Unit != unit ||
                (unit != nullptr && (read.Definition != unit->Definition.get() || read.RuntimeId != unit->RuntimeId ||
                                     read.StarRank != unit->StarRank))) {
                changed = true;
                break;
            }
        }
    }
    if (!changed) return;
    ++boardVersion_;
    boardSlots_.resize(board.size());
    boardHasRanger_ = false;
    boardAllShooters_ = true;
    boardSupportSum_ = 0.0;
    boardHasTaiji_ = false;
    boardHasLantern_ = false;
    boardIdsSorted_.clear();
    for (size_t s = 0; s < board.size(); ++s) {
        const Battle::BoardUnit* unit = board[s].get();
        BoardSlotRead& read = boardSlots_[s];
        read = BoardSlotRead{};
        read.Unit = unit;
        if (unit == nullptr) continue;
        read.Definition = unit->Definition.get();
        read.RuntimeId = unit->RuntimeId;
        read.StarRank = unit->StarRank;
        read.FirstSlot = static_cast<int32_t>(s);
        // A unit that fills several slots is represented by the first of them: one standing in
        // slots 2 and 3 gets FirstSlot 2 in both. This matches what BoardSlotOf returns.
        for (size_t earlier = 0; earlier < s; ++earlier) {
            if (boardSlots_[earlier].Unit == unit) {
                read.FirstSlot = static_cast<int32_t>(earlier);
                break;
            }
        }
        // Ids are added per slot, so a unit in two slots is listed twice but has one timer. The
        // size comparison in ScheduleAttacks then fails and the full walk runs.
        boardIdsSorted_.push_back(unit->RuntimeId);
        if (unit->Definition == nullptr) {
            // A unit without a definition, like a support unit, is skipped by the attack walk, so
            // the board no longer qualifies for the early return in ScheduleAttacks.
            boardAllShooters_ = false;
            continue;
        }
        const Units::UnitDefinition& definition = *unit->Definition;
        if (TraitsOf(unit->Definition).ChargesInsteadOfFiring) boardHasRanger_ = true;
        if (definition.CombatStyle() == Units::UnitCombatStyle::Support) {
            boardAllShooters_ = false;
            // Holds the sum of the bonuses without the base of 1. Supports giving 0.05 per star at
            // rank 3 and 0.1 per star at rank 2 add up to 0.35, which ScheduleAttacks turns into a
            // multiplier of 1.35.
            boardSupportSum_ +=
                static_cast<double>(definition.AuraDamagePerStar() * static_cast<float>(unit->StarRank));
        }
        if (Battle::TaijiFormationRules::IsTaiji(definition.Id())) boardHasTaiji_ = true;
        if (definition.Mechanic().IsConfigured() &&
            definition.Mechanic().Kind() == Units::UnitMechanicKind::LanternHaste)
            boardHasLantern_ = true;
    }
    std::sort(boardIdsSorted_.begin(), boardIdsSorted_.end());
}

// During the attack walk of a board without Taiji units, the answer comes straight from the cached
// flag. At other times the flag may lag behind the board, so the battle is asked.
float CombatRuntime::ResolveCriticalChance(const std::string& unitId, float chance, float& teamCritDamage) const {
    if (boardAsRead_ && !boardHasTaiji_) {
        // The output parameter is written on this path too, so a caller does not go on with an old
        // value.
        teamCritDamage = 0.0f;
        return battle_->BossMagicMark() ? 0.0f : std::max(0.0f, chance);
    }
    return battle_->ResolveCriticalChance(unitId, chance, teamCritDamage);
}

// Fires the attacks that have come due. acceleratedSeconds is the part of the step spent under the
// faster attack rate; zero or less means no timer is brought forward, which allows the early exits
// below.
void CombatRuntime::ScheduleAttacks(float acceleratedSeconds) {
    RefreshBoard();
    if (!boardHasRanger_) rangerClosed_ = false;
    // SchedulePassives leaves only its casters in this list, so it has to be replaced by all board
    // ids before pruning, or the timers of the other units would be dropped.
    currentAttackers_ = boardIdsSorted_;
    // A board and timers that did not change since the last prune leave nothing to prune.
    if (boardVersion_ != prunedBoardVersion_ || nextAttackAt_.Revision() != prunedTimerRevision_) {
        PruneAttackers(nextAttackAt_);
        prunedBoardVersion_ = boardVersion_;
        prunedTimerRevision_ = nextAttackAt_.Revision();
    }
    PruneAttackers(moonfanAttackPhases_);
    PruneAttackers(moonfanBasicHitCounts_);
    if (HeroBoardAccent.HasSubscribers()) ObserveBoard();
    ObserveFateBoard(false);
    const float support = static_cast<float>(1.0 + boardSupportSum_);

    // The pruned timers belong to units on the board. When every unit on it may fire and each has a
    // timer that the walk below would skip, the walk has nothing to do.
    if (acceleratedSeconds <= 0.0f && boardAllShooters_ && nextAttackAt_.size() == currentAttackers_.size() &&
        std::all_of(nextAttackAt_.begin(), nextAttackAt_.end(), [this](const auto& timer) {
            return timer.second >= attacksSuppressedUntil_ && timer.second > elapsedSeconds_;
        })) {
        return;
    }
    // The walk reads the board as it was read above: the observers only present it, and firing
    // never changes it.
    boardAsRead_ = true;
    // The destructor clears the flag however the walk is left, so ResolveCriticalChance does not
    // use the cached board outside it.
    struct EndOfWalk {
        bool& flag;
        ~EndOfWalk() { flag = false; }
    } endOfWalk{boardAsRead_};
    const auto& board = battle_->Board();
    for (size_t s = 0; s < board.size(); ++s) {
        // Firing never changes the board, so the slot's unit stays alive through its volley.
        const Battle::BoardUnit* unit = board[s].get();
        if (unit == nullptr || unit->Definition == nullptr ||
            unit->Definition->CombatStyle() == Units::UnitCombatStyle::Support) {
            continue;
        }
        // Each slot's timer position holds while neither the board nor the set of timers changed.
        if (slotTimersBoardVersion_ != boardVersion_ || slotTimersRevision_ != nextAttackAt_.Revision()) {
            slotTimers_.resize(board.size());
            for (size_t k = 0; k < board.size(); ++k) {
                slotTimers_[k] =
                    board[k] != nullptr ? nextAttackAt_.IndexOf(board[k]->RuntimeId) : nextAttackAt_.size();
            }
            slotTimersBoardVersion_ = boardVersion_;
            slotTimersRevision_ = nextAttackAt_.Revision();
        }
        const size_t at = slotTimers_[s];
        const auto stored =
            at < nextAttackAt_.size() ? nextAttackAt_.begin() + static_cast<std::ptrdiff_t>(at) : nextAttackAt_.end();
        // A timer that is neither moved nor due leaves nothing for the interval to decide, so the
        // interval (the costliest part of the step) is only resolved when it matters.
        if (stored != nextAttackAt_.end() && acceleratedSeconds <= 0.0f && stored->second >= attacksSuppressedUntil_ &&
            stored->second > elapsedSeconds_) {
            continue;
        }
        const int32_t slot = boardSlots_[s].FirstSlot;
        const float interval = AttackInterval(*unit, slot);
        // Without a usable interval, a unit gets no new timer, and one it already has stays
        // unchanged.
        if (!Fires(interval)) continue;
        if (stored == nextAttackAt_.end()) {
            // A unit's first attack comes after at most 0.2 seconds, not a whole interval, and not
            // before suppression ends. At 10 seconds elapsed with an interval of 1.5 it is due at
            // 10.2, or at 12 if attacks are suppressed until then.
            nextAttackAt_[unit->RuntimeId] =
                std::max(attacksSuppressedUntil_, elapsedSeconds_ + std::min(interval, 0.2f));
            continue;
        }
        float next = stored->second;
        if (acceleratedSeconds > 0.0f) {
            // Only the time since suppression ended can speed a timer up. With 0.5 accelerated
            // seconds and a suppression that ended 0.2 seconds ago, 0.2 seconds count.
            next -= Combat::DuelTacticRules::NovaRateBonus *
                    std::min(acceleratedSeconds, std::max(0.0f, elapsedSeconds_ - attacksSuppressedUntil_));
        }
        next = std::max(next, attacksSuppressedUntil_);
        const bool charges = TraitsOf(unit->Definition).ChargesInsteadOfFiring;
        // Catches up on each attack due within the step: with next at 10.0, an interval of 0.4 and
        // 10.9 elapsed, it attacks for 10.0, 10.4 and 10.8 and leaves 11.2. The interval is spent
        // even when Fire finds no target, so attacks are not saved up for later.
        while (next <= elapsedSeconds_) {
            const float aura = ResolveAdjacentDamageAuraMultiplier(slot) * support;
            if (charges) {
                ChargeRanger(*unit, aura);
            } else {
                Fire(*unit, aura);
            }
            next += interval;
        }
        nextAttackAt_[unit->RuntimeId] = next;
    }
}

// Tells how many seconds remain until the unit's next attack. The result can be zero or negative
// when the timer is already due. Infinity means attacks are suppressed, the unit has no timer, or
// no monster is in reach.
float CombatRuntime::UntilAttack(int32_t runtimeId) const {
    if (std::max(0.0f, attacksSuppressedUntil_ - elapsedSeconds_) > 0.0f) return Infinity;
    const auto timer = nextAttackAt_.find(runtimeId);
    if (timer == nextAttackAt_.end()) return Infinity;
    if (!enemies_.empty()) return timer->second - elapsedSeconds_;
    if (coopPartner_ != nullptr) {
        const bool aiding = Aiding();
        for (const auto& enemy : coopPartner_->enemies_) {
            if (!enemy->IsAlive()) continue;
            // The partner's monsters count only once they reach the shared corner, unless this
            // side is aiding, in which case their position does not matter.
            if (aiding || enemy->Progress >= Maps::BattleLaneRoutes::CoopCorner())
                return timer->second - elapsedSeconds_;
        }
    }
    return Infinity;
}

float CombatRuntime::AttackInterval(const Battle::BoardUnit& unit) const {
    return AttackInterval(unit, BoardSlotOf(unit));
}

// Divides the base interval by the combined rate. A star multiplier of 1.2 and a speed bonus of
// 0.25 give 1.5, so 1.8 seconds become 1.2; an opposing revolver lowers the rate to 1.44 and the
// interval grows to 1.25.
float CombatRuntime::AttackInterval(const Battle::BoardUnit& unit, int32_t slot) const {
    const Units::UnitDefinition* definition = unit.Definition.get();
    float m = Units::UnitProgressionCalculator::StarAttackRateMultiplier(definition, unit.StarRank) *
              (1.0f + battle_->OverclockBonuses(definition->Id()).AttackSpeed);
    const Battle::BattleSession* opposing = OpposingOverclockSource();
    if (opposing != nullptr && opposing->RevolverSelected()) m *= 0.96f;
    return BaseAttackInterval(unit, slot) / m;
}

float CombatRuntime::BaseAttackInterval(const Battle::BoardUnit& unit) const {
    return BaseAttackInterval(unit, BoardSlotOf(unit));
}

// Gives the interval before star rate and overclock bonuses. Units timed by attack rate and
// reverse path units return early, so the Taiji, tempo and haste divisors and the progression
// floor do not apply to them.
float CombatRuntime::BaseAttackInterval(const Battle::BoardUnit& unit, int32_t slot) const {
    const Units::UnitDefinition* definition = unit.Definition.get();
    const std::string& id = definition->Id();
    if (TraitsOf(unit.Definition).IntervalFromAttackRate) {
        // Avoids dividing by zero; ScheduleAttacks then skips the unit because Fires rejects the
        // result.
        if (definition->AttackRate() <= 0.0f) return Infinity;
        return battle_->ResolveUpgradedAttackInterval(id, 1.0f / definition->AttackRate(), unit.RuntimeId);
    }
    if (definition->CombatStyle() == Units::UnitCombatStyle::ReversePath) {
        if (battle_->GetUpgradeRule(id).TimingMode() == Units::BattleUpgradeAttackTimingMode::FixedIntervalReduction) {
            return battle_->ResolveUpgradedAttackInterval(id, 26.0f, unit.RuntimeId);
        }
        // Each upgrade level takes off 1.664 seconds down to a floor of 10: level 5 gives 17.68,
        // and level 10 would give 9.36 and is held at 10.
        return std::max(10.0f, 26.0f - 1.664f * static_cast<float>(battle_->GetUnitUpgradeLevel(id, unit.RuntimeId)));
    }
    // The rank passed here is fixed at 1, because the unit's own rank enters through the star
    // multiplier in AttackInterval. Passing it here as well could count it twice.
    float i = battle_->ResolveStarAttackInterval(definition, 1, unit.RuntimeId) /
              battle_->ResolveTaijiAttackSpeedMultiplier(id, CloudHandsActive());
    if (definition->Mechanic().Kind() == Units::UnitMechanicKind::TempoSurge) {
        i = i / (1.0f + MechanicMagnitude(definition, unit.RuntimeId));
    }
    i = i / ResolveLegendaryHaste(slot);
    const auto& progression = definition->Progression();
    // The floor applies to the base interval. AttackInterval divides afterwards, so a rate above 1
    // can still bring the final interval below it.
    if (progression.IntervalReductionPerStar() > 0.0f) i = std::max(progression.MinimumAttackInterval(), i);
    return i;
}

// Fills eligible_ with what this side may hit now: its own targets and the partner's from the
// shared corner on. While aiding, the roles swap, and the partner's whole lane is open but its own
// only from the corner. Aiding() must imply a partner, whose list is read without a null check.
void CombatRuntime::CollectTargets() {
    eligible_.clear();
    const float corner = Maps::BattleLaneRoutes::CoopCorner();
    if (Aiding()) {
        for (const auto& enemy : enemies_) {
            if (enemy->Progress >= corner && IsCombatTarget(enemy.get())) eligible_.push_back(enemy.get());
        }
        for (const auto& enemy : coopPartner_->enemies_) {
            if (IsCombatTarget(enemy.get())) eligible_.push_back(enemy.get());
        }
        // An aiding side with nothing to hit there falls back to the usual choice. The list is
        // empty at that point, so no monster is added twice.
        if (!eligible_.empty()) return;
    }
    for (const auto& enemy : enemies_) {
        if (IsCombatTarget(enemy.get())) eligible_.push_back(enemy.get());
    }
    if (coopPartner_ == nullptr) return;
    for (const auto& enemy : coopPartner_->enemies_) {
        if (enemy->Progress >= corner && IsCombatTarget(enemy.get())) eligible_.push_back(enemy.get());
    }
}

// Returns up to limit targets from eligible_, best first. The result is the shared ranked_ list,
// so the next call overwrites it. The frontmost and backmost policies are ranked in place here;
// any other policy does its own selection.
const std::vector<Battle::EnemyRuntime*>& CombatRuntime::BestTargets(const Battle::ITargetingPolicy& policy,
                                                                     int32_t limit) {
    // The cast also matches classes derived from these policies, so a subclass with its own
    // SelectTargets would be bypassed here.
    const bool frontmost = dynamic_cast<const Battle::FrontmostTargetingPolicy*>(&policy) != nullptr;
    const bool backmost = !frontmost && dynamic_cast<const Battle::BackmostTargetingPolicy*>(&policy) != nullptr;
    if (!frontmost && !backmost) {
        ranked_ = policy.SelectTargets(eligible_, limit, pvpPath_ != nullptr);
        return ranked_;
    }
    ranked_.clear();
    if (limit <= 0) return ranked_;
    const bool canonical = pvpPath_ != nullptr;
    const auto progress = [canonical](const Battle::EnemyRuntime* e) {
        return canonical ? static_cast<double>(e->PathProgressFixed) : static_cast<double>(e->Progress);
    };
    for (Battle::EnemyRuntime* enemy : eligible_) {
        const double p = progress(enemy);
        size_t at = ranked_.size();
        while (at > 0) {
            const Battle::EnemyRuntime* ahead = ranked_[at - 1];
            const double q = progress(ahead);
            // Equal progress is settled by the lower RuntimeId, so the ranking does not depend on
            // the order of eligible_.
            const bool staysAhead = (frontmost ? q > p : q < p) || (q == p && ahead->RuntimeId <= enemy->RuntimeId);
            if (staysAhead) break;
            --at;
        }
        if (at >= static_cast<size_t>(limit)) continue;
        // The worst entry leaves before the insert, so the list stays within limit. Frontmost with
        // limit 2 and progress 30, 50, 40 goes through [30] and [50, 30] to [50, 40].
        if (ranked_.size() >= static_cast<size_t>(limit)) ranked_.pop_back();
        ranked_.insert(ranked_.begin() + static_cast<std::ptrdiff_t>(at), enemy);
    }
    return ranked_;
}

// Matches by address, not by id, so a copy of a board unit gives -1.
int32_t CombatRuntime::BoardSlotOf(const Battle::BoardUnit& unit) const {
    const auto& board = battle_->Board();
    for (size_t s = 0; s < board.size(); ++s) {
        if (board[s].get() == &unit) return static_cast<int32_t>(s);
    }
    return -1;
}

// Launches one volley. It returns before any random roll or phase change when there is no target,
// so an empty attack does not use up a step of the moon shot cycle. auraMultiplier already
// contains the support bonus from ScheduleAttacks.
void CombatRuntime::Fire(const Battle::BoardUnit& unit, float auraMultiplier) {
    const Units::UnitDefinition* definition = unit.Definition.get();
    const std::string& id = definition->Id();
    const HeroCombatTraits& traits = TraitsOf(unit.Definition);
    const Units::UnitMechanicKind kind = definition->Mechanic().Kind();
    CollectTargets();
    if (eligible_.empty()) return;
    const int32_t eligibleCount = static_cast<int32_t>(eligible_.size());

    float unusedMagnitude = 0.0f;
    float unusedSecondary = 0.0f;
    const bool reversePath = definition->CombatStyle() == Units::UnitCombatStyle::ReversePath;
    const bool fullField =
        traits.FullFieldBasicConstellation &&
        battle_->TryGetConstellationEffect(id, Units::ConstellationEffectKind::RuzezireFullFieldBasic, unusedMagnitude,
                                           unusedSecondary);
    // Full field and reverse path units hit all eligible enemies. Others hit their target count,
    // capped by the number available.
    const int32_t limit =
        fullField || reversePath
            ? eligibleCount
            : std::min(battle_->ResolveTaijiBasicTargetCount(id, definition->TargetCount()), eligibleCount);
    const Battle::ITargetingPolicy& policy = reversePath || kind == Units::UnitMechanicKind::NightAmbush
                                                 ? *reversePathTargetingPolicy_
                                                 : *defaultTargetingPolicy_;
    const std::vector<Battle::EnemyRuntime*>& targets = BestTargets(policy, limit);
    if (targets.empty()) return;

    const float base = battle_->ResolveAttack(definition, std::max(1, std::min(unit.StarRank, 7)), unit.RuntimeId);
    const float constellation = battle_->ConstellationAttackMultiplier(id);
    const float field = attackPowerFieldMultiplier_;
    const float burst = TeamBurst();
    const float taiji = battle_->ResolveTaijiAttackMultiplier(id, CloudHandsActive());
    // The mechanic and legendary multipliers are worked out against the first target and then
    // apply to the whole volley.
    const float mechanic = ResolveMechanicAttackMultiplier(unit, targets[0], eligibleCount);
    const float legendary = ResolveLegendaryAttackMultiplier(unit, targets[0]);

    bool powered = false;
    if (kind == Units::UnitMechanicKind::CadenceBurst) powered = mechanic > 1.0f;
    if (kind == Units::UnitMechanicKind::NightAmbush) powered = legendary > 1.0f;
    const int32_t slot = BoardSlotOf(unit);

    float shatter = 0.0f;
    float shatterMagnitude = 0.0f;
    if (traits.MoonShots &&
        battle_->TryGetConstellationEffect(id, Units::ConstellationEffectKind::MoonfanResistanceZero, shatterMagnitude,
                                           unusedSecondary)) {
        const auto stored = moonfanAttackPhases_.find(unit.RuntimeId);
        // The phase runs 1, 2, 0, so every third volley carries the shatter duration. It is kept
        // per unit and advances only while the constellation effect is active.
        const int32_t phase = stored != moonfanAttackPhases_.end() ? (stored->second + 1) % 3 : 1;
        moonfanAttackPhases_[unit.RuntimeId] = phase;
        shatter = phase == 0 ? shatterMagnitude : 0.0f;
    }
    const float secondary =
        definition->SecondaryDamageMultiplier() +
        battle_->CoinAbilityBonus(id, unit.RuntimeId, Units::BattleUpgradeModifierKind::SecondaryHitCoefficient);
    // Rolled once here, so all projectiles of this volley and its echo share the same pierce.
    const int32_t pierce = RollOverclockPierce(id);
    const float attack = base * constellation * auraMultiplier * (field * burst) * taiji * mechanic * legendary;

    const bool chains = kind == Units::UnitMechanicKind::ChainReach || kind == Units::UnitMechanicKind::PiercingWave;
    bool leadAccent = false;
    if (CuesOf(unit.Definition).AccentsMultiTargetVolley && targets.size() > 1) {
        leadAccent = true;
    } else {
        switch (kind) {
        case Units::UnitMechanicKind::Execute:
        case Units::UnitMechanicKind::OpeningStrike:
        case Units::UnitMechanicKind::BossHunter:
        case Units::UnitMechanicKind::WoundedFury:
        case Units::UnitMechanicKind::PackResonance:
        case Units::UnitMechanicKind::StarGrowth:
        case Units::UnitMechanicKind::LastEnemy: leadAccent = mechanic > 1.0f; break;
        case Units::UnitMechanicKind::RandomFlux: leadAccent = mechanic >= 1.3f; break;
        case Units::UnitMechanicKind::CrowdBreaker:
            leadAccent = eligibleCount >= definition->Mechanic().Cadence();
            break;
        case Units::UnitMechanicKind::DawnJudgement:
        case Units::UnitMechanicKind::DragonFormation:
        case Units::UnitMechanicKind::AnchorGuard: leadAccent = legendary > 1.0f; break;
        default: break;
        }
    }

    // QueueProjectile never ranks again, so the ranked list stays valid through the volley.
    const size_t count = targets.size();
    for (size_t i = 0; i < count; ++i) {
        // Chaining volleys tell each projectile which target came before it: targets 7, 4 and 9
        // get 0, 7 and 4. Zero means there is none.
        const int32_t previous = i > 0 && chains ? targets[i - 1]->RuntimeId : 0;
        // The first target takes the full attack and the rest the secondary share: an attack of
        // 200 with a share of 0.7 deals 200, then 140 each.
        QueueProjectile(unit, slot, targets[i], attack * (i == 0 ? 1.0f : secondary),
                        {.MoonShatterDuration = shatter,
                         .OverclockPierce = pierce,
                         .ShowPoweredHit = i == 0 && powered,
                         .PreviousVolleyTargetId = previous,
                         .Accent = i == 0 && leadAccent});
    }
    if (definition->CombatStyle() == Units::UnitCombatStyle::Echo) {
        QueueProjectile(unit, slot, targets[0], attack * secondary,
                        {.ExtraDelay = 0.08f, .MoonShatterDuration = shatter, .OverclockPierce = pierce, .Echo = true});
    }
    const float additional = battle_->OverclockBonuses(id).AdditionalAttack;
    // The size test comes first, so units without this bonus draw nothing from random_ and do not
    // shift the results of later rolls. A bonus of 0.25 succeeds on draws below 0.25.
    if (additional > 0.0f && random_->NextDouble() < static_cast<double>(additional)) {
        // The repeated volley rolls its own pierce. It goes to the same targets at the same
        // strength, but without the shatter, the powered hit, the accent or another echo.
        const int32_t again = RollOverclockPierce(id);
        for (size_t i = 0; i < count; ++i) {
            const int32_t previous = i > 0 && chains ? targets[i - 1]->RuntimeId : 0;
            QueueProjectile(unit, slot, targets[i], attack * (i == 0 ? 1.0f : secondary),
                            {.ExtraDelay = 0.08f,
                             .AdditionalAttack = true,
                             .OverclockPierce = again,
                             .PreviousVolleyTargetId = previous});
        }
    }
}

} // namespace Pelloran::Core::Combat
