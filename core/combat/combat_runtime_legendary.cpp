/*
 * Adds the rules of the legendary heroes to combat. Before a hit they supply an attack multiplier
 * and a haste for neighbours; after a hit the hero's mechanic kind selects extra damage, statuses
 * or gold. Starfall instead queues a volley of stones up front, and each stone is steered and
 * resolved on its own as it travels. Extra damage goes through the shared request path as skill
 * damage, so basic-attack rolls do not fire on it. Target lists live in one scratch vector that
 * each gathering step overwrites.
 */
#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/battle/enemy_archetype_rules.h"
#include "core/combat/combat_runtime.h"
#include "core/units/unit_definition.h"
#include "platform/base/numbers.h"

// Legendary heroes: every rule a legendary mechanic adds to combat is here, chosen by its kind.
namespace Pelloran::Core::Combat {

namespace {

using Units::UnitMechanicKind;

// Depends on the enum order: the legendary kinds must stay contiguous from DawnJudgement to
// AnchorGuard. A kind added outside that span is ignored by the multiplier and after-hit rules
// even if it has a case there.
bool IsLegendaryKind(UnitMechanicKind kind) {
    const auto value = static_cast<int32_t>(kind);
    return value >= static_cast<int32_t>(UnitMechanicKind::DawnJudgement) &&
           value <= static_cast<int32_t>(UnitMechanicKind::AnchorGuard);
}

// Folds a null definition and an unconfigured mechanic into None, so callers can compare kinds
// without testing either.
UnitMechanicKind KindOf(const Units::UnitDefinition* definition) {
    if (definition == nullptr || !definition->Mechanic().IsConfigured()) return UnitMechanicKind::None;
    return definition->Mechanic().Kind();
}

// Limits the summed bonus, not each hero's share, so haste tops out at 1.6.
constexpr float LanternHasteCap = 0.6f;

} // namespace

// Multiplies the special upgrade by the constellation bonus: an upgrade of 1.2 with a magnitude of
// 0.25 gives 1.5. Without a definition it is 1, which leaves a product unchanged.
float CombatRuntime::LegendaryStrength(const Units::UnitDefinition* source, int32_t runtimeId) const {
    if (source == nullptr) return 1.0f;
    const std::string& id = source->Id();
    float magnitude = 0.0f;
    float secondary = 0.0f;
    const float constellation =
        battle_->TryGetConstellationEffect(id, Units::ConstellationEffectKind::MechanicStrength, magnitude, secondary)
            ? 1.0f + magnitude
            : 1.0f;
    return battle_->SpecialUpgradeMultiplier(id, runtimeId) * constellation;
}

// The coin bonus is added after scaling, so strength does not multiply it: a magnitude of 0.2 at
// strength 1.5 plus a bonus of 0.05 gives 0.35. A null source yields 0, meaning no effect.
float CombatRuntime::LegendaryPower(const Units::UnitDefinition* source, int32_t runtimeId) const {
    if (source == nullptr) return 0.0f;
    return source->Mechanic().Magnitude() * LegendaryStrength(source, runtimeId) +
           battle_->CoinAbilityBonus(source->Id(), runtimeId, Units::BattleUpgradeModifierKind::MechanicMagnitude);
}

// Returns a factor where 1 means no bonus. Kinds that depend on the enemy fall back to 1 without a
// target, whereas the formation bonus looks at the board alone.
float CombatRuntime::ResolveLegendaryAttackMultiplier(const Battle::BoardUnit& unit,
                                                      const Battle::EnemyRuntime* target) const {
    const Units::UnitDefinition* definition = unit.Definition.get();
    const UnitMechanicKind kind = KindOf(definition);
    if (!IsLegendaryKind(kind)) return 1.0f;
    const float power = LegendaryPower(definition, unit.RuntimeId);
    const float raised = power + 1.0f;
    switch (kind) {
    case UnitMechanicKind::DawnJudgement: {
        if (target == nullptr) return 1.0f;
        const float ratio = target->HpRatio();
        // Both ends of the health bar count and both bounds are inclusive: 80% and 30% get the
        // bonus, 50% does not.
        return ratio >= 0.8f || ratio <= 0.3f ? raised : 1.0f;
    }
    case UnitMechanicKind::DragonFormation: {
        const int32_t slot = BoardSlotOf(unit);
        const int32_t columns = battle_->BoardColumns();
        if (slot < 0 || columns <= 0) return 1.0f;
        const int32_t start = battle_->BoardIndexForSlot(slot) * battle_->SlotsPerBoard();
        // Integer division drops the column, leaving the first slot of the row. With start 0 and 5
        // columns, slot 7 gives row start 5, so slots 5 to 9 are checked; three other units at
        // power 0.1 make 1.3.
        const int32_t rowStart = start + (slot - start) / columns * columns;
        const auto& board = battle_->Board();
        int32_t others = 0;
        for (int32_t s = rowStart; s < rowStart + columns && s < static_cast<int32_t>(board.size()); ++s) {
            if (s != slot && board[static_cast<size_t>(s)] != nullptr) ++others;
        }
        return 1.0f + power * static_cast<float>(others);
    }
    case UnitMechanicKind::BossJudgement:
        return target != nullptr && target->Definition != nullptr && target->Definition->IsBoss() ? raised : 1.0f;
    case UnitMechanicKind::NightAmbush:
        // For this kind the secondary magnitude is a health threshold, not a strength.
        return target != nullptr && target->HpRatio() >= definition->Mechanic().SecondaryMagnitude() ? raised : 1.0f;
    case UnitMechanicKind::AnchorGuard: return target != nullptr && PathFraction(target) >= 0.7f ? raised : 1.0f;
    default: return 1.0f;
    }
}

// Looks up the unit's slot first; a unit that has none gets the neutral 1 from the overload.
float CombatRuntime::ResolveLegendaryHaste(const Battle::BoardUnit& receiver) const {
    return ResolveLegendaryHaste(BoardSlotOf(receiver));
}

// Adds up the lanterns directly above, below, left and right of the slot on the same board.
// Diagonals have distance 2 and the slot itself 0, so neither counts. Two neighbours at 0.4 sum to
// 0.8 and are capped, giving 1.6.
float CombatRuntime::ResolveLegendaryHaste(int32_t slot) const {
    const int32_t columns = battle_->BoardColumns();
    if (slot < 0 || columns <= 0) return 1.0f;
    const auto& board = battle_->Board();
    const int32_t start = battle_->BoardIndexForSlot(slot) * battle_->SlotsPerBoard();
    // Stopping at the end of this board keeps units on the next one from counting as neighbours.
    const int32_t end = std::min(start + battle_->SlotsPerBoard(), static_cast<int32_t>(board.size()));
    const int32_t row = (slot - start) / columns;
    const int32_t column = (slot - start) % columns;
    float sum = 0.0f;
    // With no lantern hero on the board as just read, the walk would find none.
    const int32_t last = boardAsRead_ && !boardHasLantern_ ? start : end;
    for (int32_t s = start; s < last; ++s) {
        const Battle::BoardUnit* lantern = board[static_cast<size_t>(s)].get();
        if (lantern == nullptr || KindOf(lantern->Definition.get()) != UnitMechanicKind::LanternHaste) continue;
        const int32_t local = s - start;
        if (std::abs(local / columns - row) + std::abs(local % columns - column) != 1) continue;
        sum += LegendaryPower(lantern->Definition.get(), lantern->RuntimeId);
    }
    return 1.0f + std::min(sum, LanternHasteCap);
}

void CombatRuntime::PresentLegendaryPassive(UnitMechanicKind kind, const Battle::EnemyRuntime& target) {
    // Checking for listeners first avoids working out the path fraction when nobody would receive
    // it.
    if (LegendaryPassiveTriggered.HasSubscribers()) {
        LegendaryPassiveTriggered.Raise(kind, target.RuntimeId, PathFraction(&target));
    }
}

// Gives a timed status to a target that is not dead, with its own resistance passed along. Damage
// from ticks is flat, so the magnitude is an amount and not a share of health.
void CombatRuntime::LegendaryStatus(Battle::EnemyRuntime& target, Records::StatusEffectKind kind, int32_t sourceId,
                                    float seconds, float magnitude, Records::StatusRefreshRule rule, int32_t maxStacks,
                                    float tickInterval, std::string_view sourceUnitId) {
    if (target.Dead) return;
    target.StatusEffects.Apply(
        Battle::StatusEffectCollection::Timed(kind, sourceId, seconds, magnitude, rule, maxStacks, tickInterval,
                                              Records::StatusDamageMode::Flat, std::string(sourceUnitId)),
        target.StatusResistance);
}

// Deals a mechanic's extra damage with the attack, critical result and modifiers the projectile
// already carries, so nothing is rolled again for the critical. The projectile must have a source
// definition. Returns 0 when the target can no longer be fought, which callers use to tell whether
// the effect landed.
float CombatRuntime::LegendaryDamage(const Battle::ProjectileRuntime& projectile, Battle::EnemyRuntime* target,
                                     float multiplier, Records::DamageElement element) {
    if (!IsCombatTarget(target)) return 0.0f;
    const std::string& id = projectile.SourceDefinition->Id();
    auto ability = legendaryAbilityIds_.find(id);
    // The joined id is built once per hero and kept in the map, so the view handed on below stays
    // valid and repeated hits create no new string.
    if (ability == legendaryAbilityIds_.end()) ability = legendaryAbilityIds_.emplace(id, id + ".trait").first;
    const Records::ProjectileState& a = projectile;
    const Battle::DamageRequest request =
        CreateDamageRequest(a.RuntimeAttack, multiplier, a.Critical, a.CriticalDamage, a.OutgoingMultiplier, 1.0f,
                            a.ModeModifier, *target, element, a.FinalSpecialModifier);
    return ApplyDamageRequest(target, request,
                              {.RuntimeId = projectile.SourceUnitRuntimeId,
                               .UnitId = id,
                               .AbilityId = ability->second,
                               .Kind = Records::DamageSourceKind::Skill,
                               .Element = element,
                               .StyleKey = "damage.legendary"});
}

// Fills the shared list with live targets, furthest along the path first. Equal progress falls
// back to the lower id, so the order does not depend on how enemies_ is arranged. The pointers are
// borrowed, and the next gathering replaces the list.
void CombatRuntime::GatherLegendaryTargets(const Battle::EnemyRuntime* excluded) {
    legendaryTargets_.clear();
    for (const auto& enemy : enemies_) {
        if (enemy.get() != excluded && IsCombatTarget(enemy.get())) legendaryTargets_.push_back(enemy.get());
    }
    std::sort(legendaryTargets_.begin(), legendaryTargets_.end(),
              [](const Battle::EnemyRuntime* a, const Battle::EnemyRuntime* b) {
                  if (a->Progress != b->Progress) return a->Progress > b->Progress;
                  return a->RuntimeId < b->RuntimeId;
              });
}

// Counts hits per source with a stacking mark. At cadence 3 the first two hits return false, the
// third removes the mark and returns true, and counting starts over. If the mark runs out between
// hits, the count is lost. A cadence of 1 or less triggers on each hit.
bool CombatRuntime::CountLegendaryMark(Battle::EnemyRuntime& target, int32_t sourceId, int32_t cadence, float seconds) {
    if (target.Dead) return false;
    // Zero is passed as the resistance, so a status-resistant target is counted like any other.
    target.StatusEffects.Apply(Battle::StatusEffectCollection::Timed(Records::StatusEffectKind::Mark, sourceId, seconds,
                                                                     1.0f, Records::StatusRefreshRule::Stack,
                                                                     std::max(1, cadence)),
                               0.0f);
    for (const Records::StatusEffectRuntime& status : target.StatusEffects.Active()) {
        if (status.Kind == Records::StatusEffectKind::Mark && status.SourceId == sourceId && status.Stacks >= cadence) {
            // The removal changes the collection being walked, so the function must return at
            // once.
            target.StatusEffects.Remove(Records::StatusEffectKind::Mark, sourceId);
            return true;
        }
    }
    return false;
}

// Runs the hero's mechanic once its hit has been dealt, so target may already be dead. Statuses
// skip a dead target and LegendaryDamage rejects one, which lets most cases act without testing.
// LegendaryEffectApplied is set on the projectile for effects that took hold.
void CombatRuntime::ApplyLegendaryAfterHit(Battle::ProjectileRuntime& projectile, Battle::EnemyRuntime& target,
                                           Records::DamageElement element) {
    const UnitDefinitionPtr& unit = projectile.SourceDefinition;
    const UnitMechanicKind kind = KindOf(unit.get());
    if (!IsLegendaryKind(kind)) return;
    const Units::UnitMechanicDefinition& mechanic = unit->Mechanic();
    const std::string& id = unit->Id();
    const int32_t sourceId = projectile.SourceUnitRuntimeId;
    const float strength = LegendaryStrength(unit.get(), sourceId);
    const float power = LegendaryPower(unit.get(), sourceId);
    const float secondary = mechanic.SecondaryMagnitude();
    const float seconds = mechanic.Duration();
    const int32_t cadence = mechanic.Cadence();
    // Stronger power means a smaller magnitude: 0.3 gives 0.7, and the cap keeps it from falling
    // below 0.25.
    const float slow = 1.0f - std::min(power, 0.75f);
    const bool timed = seconds > 0.0f;
    const auto status = [&](Battle::EnemyRuntime& on, Records::StatusEffectKind statusKind, float magnitude,
                            Records::StatusRefreshRule rule = Records::StatusRefreshRule::Refresh, int32_t stacks = 1,
                            float tick = 0.0f, std::string_view unitId = {}) {
        LegendaryStatus(on, statusKind, sourceId, seconds, magnitude, rule, stacks, tick, unitId);
    };
    // Decides whether a status is worth showing. Full resistance or a zero duration gives the
    // player nothing to see, though the status call itself is still made.
    const auto felt = [&](const Battle::EnemyRuntime& on) {
        return on.IsAlive() && on.StatusResistance < 1.0f && timed;
    };
    switch (kind) {
    case UnitMechanicKind::FrozenShatter:
        // Tested before this hit adds its own slow. Otherwise every hit would shatter, including
        // the first on an unslowed target.
        if (target.StatusEffects.Has(Records::StatusEffectKind::Slow) ||
            target.StatusEffects.Has(Records::StatusEffectKind::Stun)) {
            projectile.LegendaryEffectApplied =
                LegendaryDamage(projectile, &target, strength * secondary, element) > 0.0f;
            Accent(unit, target);
        }
        status(target, Records::StatusEffectKind::Slow, slow);
        break;
    case UnitMechanicKind::SandOfTime:
        if (felt(target)) Accent(unit, target);
        // The slow grows along the path: with power 0.6 it is 0.7 at the halfway point and 0.4 at
        // the end.
        status(target, Records::StatusEffectKind::Slow, 1.0f - std::min(power * PathFraction(&target), 0.75f));
        status(target, Records::StatusEffectKind::Vulnerable, secondary);
        break;
    case UnitMechanicKind::PrismaticPierce: {
        status(target, Records::StatusEffectKind::ResistanceBreak, std::min(power, 0.5f));
        Battle::EnemyRuntime* weakest = nullptr;
        for (const auto& enemy : enemies_) {
            if (enemy.get() == &target || !IsCombatTarget(enemy.get())) continue;
            // Despite its name, weakest ends up as the other enemy with the highest resistance to
            // this element. On a tie the earlier one in the list stays.
            if (weakest == nullptr || enemy->ResistanceFor(element) > weakest->ResistanceFor(element)) {
                weakest = enemy.get();
            }
        }
        if (weakest != nullptr) {
            LegendaryDamage(projectile, weakest, secondary, element);
            Accent(unit, *weakest);
        }
        break;
    }
    case UnitMechanicKind::SoulHarvest: {
        // Everything below is the reward for a kill; a surviving target gets nothing from this
        // mechanic.
        if (!target.Dead) break;
        projectile.LegendaryEffectApplied = true;
        Accent(unit, target);
        // Half values round to the even number, so a power of 2.5 pays 2, and even a tiny power
        // pays at least 1.
        battle_->GainGold(std::max(1, Platform::Numbers::RoundToInt32HalfToEven(power)));
        GatherLegendaryTargets(&target);
        // A negative cadence becomes 0 before the cast; as an unsigned size it would turn into a
        // huge count.
        const size_t count = std::min(legendaryTargets_.size(), static_cast<size_t>(std::max(0, cadence)));
        for (size_t i = 0; i < count; ++i) LegendaryDamage(projectile, legendaryTargets_[i], secondary, element);
        break;
    }
    case UnitMechanicKind::StormConduction: {
        GatherLegendaryTargets(&target);
        if (cadence <= 0 || legendaryTargets_.empty()) break;
        projectile.LegendaryEffectApplied = true;
        Accent(unit, *legendaryTargets_.front());
        const size_t count = std::min(legendaryTargets_.size(), static_cast<size_t>(cadence));
        const float base = std::min(power, 0.9f);
        float factor = 1.0f;
        for (size_t i = 0; i < count; ++i) {
            // Each jump is weaker than the last: a base of 0.8 gives 0.8, 0.64, 0.512. The bonus
            // for a slowed enemy is applied to that enemy alone and does not carry into the next
            // jump.
            factor *= base;
            Battle::EnemyRuntime* next = legendaryTargets_[i];
            const float slowed = next->StatusEffects.Has(Records::StatusEffectKind::Slow) ? 1.0f + secondary : 1.0f;
            LegendaryDamage(projectile, next, factor * slowed, element);
        }
        break;
    }
    case UnitMechanicKind::EclipseCorrosion:
        // The burn's tick is fixed from the projectile's attack at this hit. It stacks up to the
        // cadence, ticks each second and carries the hero's id as its source.
        status(target, Records::StatusEffectKind::Burn, power * projectile.RuntimeAttack,
               Records::StatusRefreshRule::Stack, cadence, 1.0f, id);
        status(target, Records::StatusEffectKind::ResistanceBreak, secondary, Records::StatusRefreshRule::Stack,
               cadence);
        if (felt(target)) PresentLegendaryPassive(kind, target);
        break;
    case UnitMechanicKind::BossJudgement: {
        // Takes shield from the target in addition to whatever the hit itself removed, and does so
        // for ordinary enemies as well as bosses.
        const bool absorbed = Battle::EnemyArchetypeRules::TryAbsorbHit(&target);
        const bool boss = target.Definition != nullptr && target.Definition->IsBoss();
        if (boss) status(target, Records::StatusEffectKind::Vulnerable, secondary);
        if (absorbed || boss) PresentLegendaryPassive(kind, target);
        break;
    }
    case UnitMechanicKind::MirrorEcho: {
        GatherLegendaryTargets(&target);
        // The list is ordered by progress, so the back is the enemy furthest behind. With no one
        // else around the echo returns to the original target and uses strength times the
        // secondary value in place of power.
        Battle::EnemyRuntime* echoed = legendaryTargets_.empty() ? &target : legendaryTargets_.back();
        const float multiplier = legendaryTargets_.empty() ? strength * secondary : power;
        projectile.LegendaryEffectApplied = LegendaryDamage(projectile, echoed, multiplier, element) > 0.0f;
        PresentLegendaryPassive(kind, *echoed);
        break;
    }
    case UnitMechanicKind::TidalPulse: {
        if (!CountLegendaryMark(target, sourceId, cadence, 8.0f)) break;
        // Nothing is excluded, so the marked target can be struck by its own wave. At most the six
        // furthest enemies are hit.
        GatherLegendaryTargets(nullptr);
        const size_t count = std::min(legendaryTargets_.size(), static_cast<size_t>(6));
        for (size_t i = 0; i < count; ++i) {
            Battle::EnemyRuntime* wave = legendaryTargets_[i];
            LegendaryDamage(projectile, wave, secondary, element);
            status(*wave, Records::StatusEffectKind::Slow, slow);
            if (felt(*wave)) projectile.LegendaryEffectApplied = true;
        }
        PresentLegendaryPassive(kind, target);
        break;
    }
    case UnitMechanicKind::AnchorGuard:
        // Uses the same 0.7 line as the attack multiplier, so the slow and the bonus damage begin
        // at the same point of the path.
        if (PathFraction(&target) < 0.7f) break;
        status(target, Records::StatusEffectKind::Slow, 1.0f - std::min(secondary, 0.75f));
        if (felt(target)) PresentLegendaryPassive(kind, target);
        break;
    default: break;
    }
}

// Fixes the whole volley at cast time: attack, critical damage, landing spots and locks are
// decided here, and the stones differ by their rolls and arrival times. A caster without a
// definition queues nothing.
void CombatRuntime::QueueStarfall(const Battle::BoardUnit& caster, int32_t resultSlot) {
    const UnitDefinitionPtr& unit = caster.Definition;
    if (unit == nullptr) return;
    const std::string& id = unit->Id();
    const Units::UnitMechanicDefinition& mechanic = unit->Mechanic();
    const int32_t rank = battle_->ConstellationRank(id);
    const auto unlocked = [&](Units::ConstellationEffectKind kind) {
        return unit->Constellation().FindUnlocked(kind, rank);
    };

    legendaryTargets_.clear();
    ForEachAttackable([&](Battle::EnemyRuntime* enemy) {
        if (IsCombatTarget(enemy)) legendaryTargets_.push_back(enemy);
    });
    // Random picks index into this list, so ordering by id makes the same roll choose the same
    // monster whatever order the enemies were visited in.
    std::sort(legendaryTargets_.begin(), legendaryTargets_.end(),
              [](const Battle::EnemyRuntime* a, const Battle::EnemyRuntime* b) { return a->RuntimeId < b->RuntimeId; });
    const auto* critNode = unlocked(Units::ConstellationEffectKind::StarfallCritical);
    const auto* lockNode = unlocked(Units::ConstellationEffectKind::StarfallLock);
    const auto* countNode = unlocked(Units::ConstellationEffectKind::StarfallCount);
    const float critChance = critNode != nullptr ? critNode->EffectMagnitude() : 0.0f;
    const float lockChance = lockNode != nullptr ? lockNode->EffectMagnitude() : 0.0f;
    // The critical node always brings the full volley.
    const int32_t count =
        critChance > 0.0f
            ? 20
            : Platform::Numbers::RoundToInt32HalfToEven(countNode != nullptr ? countNode->EffectMagnitude()
                                                                             : static_cast<float>(mechanic.Cadence()));
    // The furthest monster bounds the random landings, so no unlocked stone is aimed beyond the
    // leading enemy. With no targets it stays 0 and the stones fall at the start of the path.
    float reach = 0.0f;
    for (const Battle::EnemyRuntime* enemy : legendaryTargets_) reach = std::max(reach, PathFraction(enemy));

    double support = 0.0;
    for (const auto& member : battle_->Board()) {
        if (member == nullptr || member->Definition == nullptr ||
            member->Definition->CombatStyle() != Units::UnitCombatStyle::Support) {
            continue;
        }
        // Each support unit adds its aura once per star: 0.05 at three stars adds 0.15, and the
        // sum raises the attack as 1 plus the total.
        support += static_cast<double>(member->Definition->AuraDamagePerStar() * static_cast<float>(member->StarRank));
    }
    const float attack = battle_->ResolveAttack(unit.get(), caster.StarRank, caster.RuntimeId);
    const float runtimeAttack = (static_cast<float>(support) + 1.0f) * attack * attackPowerFieldMultiplier_ *
                                battle_->ResolveTaijiAttackMultiplier(id, CloudHandsActive());
    const float skill =
        mechanic.Magnitude() +
        battle_->CoinAbilityBonus(id, caster.RuntimeId, Units::BattleUpgradeModifierKind::MechanicMagnitude);
    float teamCritDamage = 0.0f;
    battle_->ResolveCriticalChance(id, 0.0f, teamCritDamage);
    const float criticalDamage =
        OverclockCriticalDamage(battle_->Rules().BaseCritDamage() + battle_->TeamFateCritDamage() +
                                battle_->OverclockBonuses(id).CriticalDamage + teamCritDamage);

    bool anyLocked = false;
    for (int32_t i = 0; i < count; ++i) {
        Battle::EnemyRuntime* locked = nullptr;
        // The conditions short-circuit, so no random number is drawn when locking is not unlocked
        // or no target exists. The draws for lock, target, landing and critical must keep this
        // order for a given sequence to reproduce the same volley.
        if (lockChance > 0.0f && !legendaryTargets_.empty() && random_->NextDouble() < lockChance) {
            locked =
                legendaryTargets_[static_cast<size_t>(random_->Next(static_cast<int32_t>(legendaryTargets_.size())))];
        }
        const float landing =
            locked != nullptr ? PathFraction(locked) : reach * static_cast<float>(random_->NextDouble());
        const bool critical = critChance > 0.0f && random_->NextDouble() < critChance;
        const Battle::AttackSnapshot snapshot(caster.RuntimeId, unit, runtimeAttack, skill, critical, criticalDamage,
                                              1.0f, 1.0f, 1.0f);
        // Every stone flies longer than the one before it. With a duration of 0.1 the third stone,
        // at i = 2, takes 0.2 seconds more than the first.
        Battle::ProjectileRuntime stone = CreateProjectile(
            caster, locked, snapshot, mechanic.Duration() * static_cast<float>(i) + StarfallFlightSeconds);
        stone.IsStarfall = true;
        stone.TargetEnemyRuntimeId = locked != nullptr ? locked->RuntimeId : 0;
        stone.AimedPathProgress = landing;
        stone.PreviousTargetPathProgress = landing;
        stone.HitRadius = 0.012f;
        anyLocked = anyLocked || locked != nullptr;
        projectiles_.push_back(std::move(stone));
        // The local stone has been moved from, so the event must use the stored element.
        ProjectileLaunched.Raise(projectiles_.back());
    }
    legendaryTargets_.clear();
    ShowStars(unit, resultSlot, anyLocked ? 21 : 17);
}

// Called as a stone travels. A locked stone follows its monster and takes a new one if that is
// lost; an unlocked stone keeps the landing point it was given. Once the flight is complete, it
// hits everything near that point.
void CombatRuntime::AdvanceStarfall(Battle::ProjectileRuntime& stone, Battle::EnemyRuntime* target) {
    if (stone.TargetEnemyRuntimeId > 0) {
        if (IsCombatTarget(target)) {
            // Remembering the position at each step leaves a last known place to search from if
            // the monster disappears before the next call.
            stone.PreviousTargetPathProgress = PathFraction(target);
        } else {
            // The locked monster is gone: the nearest one to where the stone was heading takes its place.
            Battle::EnemyRuntime* nearest = nullptr;
            float best = 0.0f;
            ForEachAttackable([&](Battle::EnemyRuntime* enemy) {
                if (!IsCombatTarget(enemy)) return;
                const float distance = std::abs(PathFraction(enemy) - stone.PreviousTargetPathProgress);
                // The lower id wins at equal distance, so the choice does not depend on visiting
                // order. If nobody is left, the stone keeps its last position and lands there.
                if (nearest == nullptr || distance < best ||
                    (distance == best && enemy->RuntimeId < nearest->RuntimeId)) {
                    nearest = enemy;
                    best = distance;
                }
            });
            if (nearest != nullptr) {
                stone.TargetEnemyRuntimeId = nearest->RuntimeId;
                stone.PreviousTargetPathProgress = PathFraction(nearest);
            }
        }
    }
    if (!stone.TravelCompleted) return;

    const float landing = stone.PreviousTargetPathProgress;
    legendaryTargets_.clear();
    ForEachAttackable([&](Battle::EnemyRuntime* enemy) {
        // The larger of the two radii counts, not their sum. A stone landing at 0.500 with radius
        // 0.012 reaches an enemy of radius 0.02 at 0.518, but not one of radius 0.01.
        if (IsCombatTarget(enemy) &&
            std::abs(PathFraction(enemy) - landing) <= std::max(stone.HitRadius, enemy->HitRadius)) {
            legendaryTargets_.push_back(enemy);
        }
    });
    std::sort(legendaryTargets_.begin(), legendaryTargets_.end(),
              [](const Battle::EnemyRuntime* a, const Battle::EnemyRuntime* b) { return a->RuntimeId < b->RuntimeId; });
    // The stone now names the lowest-id enemy it struck, or 0 for a miss, so the published
    // resolution carries the real result and not the original lock.
    stone.TargetEnemyRuntimeId = legendaryTargets_.empty() ? 0 : legendaryTargets_.front()->RuntimeId;
    const Records::HitResolution resolution =
        legendaryTargets_.empty() ? Records::HitResolution::Miss("starfall-empty-path") : Records::HitResolution::Hit();
    stone.HitResolution = resolution.Kind;
    PublishProjectileResolution(stone, resolution);
    resolvedProjectiles_.push_back(stone.RuntimeId);
    // The stone's record may move while its damage runs, so the hits work on a copy.
    const Battle::ProjectileRuntime copy = stone;
    const float skill = copy.SkillMultiplier;
    const float aftershock =
        copy.SourceDefinition != nullptr ? copy.SourceDefinition->Mechanic().SecondaryMagnitude() : 0.0f;
    // The hits walk their own list because legendaryTargets_ is shared scratch space that other
    // legendary rules refill.
    hitScratch_.assign(legendaryTargets_.begin(), legendaryTargets_.end());
    legendaryTargets_.clear();
    for (Battle::EnemyRuntime* hit : hitScratch_) {
        ApplyStarfallHit(copy, *hit, skill, "starfall.galaxy");
        // Asked again after the first hit, so a monster that just died takes no aftershock. Bosses
        // take the main hit alone. With a skill multiplier of 2 and a secondary value of 0.5, the
        // aftershock uses 1.
        if (!hit->Definition->IsBoss() && IsCombatTarget(hit)) {
            ApplyStarfallHit(copy, *hit, skill * aftershock, "starfall.aftershock");
        }
    }
    hitScratch_.clear();
}

// Builds a fresh request for each hit, so resistance and statuses are those of the target at
// impact, while attack and critical come from the cast. The element is Arcane whatever the hero's
// passive is.
void CombatRuntime::ApplyStarfallHit(const Battle::ProjectileRuntime& stone, Battle::EnemyRuntime& target,
                                     float multiplier, std::string_view ability) {
    const Records::ProjectileState& a = stone;
    const Battle::DamageRequest request =
        CreateDamageRequest(a.RuntimeAttack, multiplier, a.Critical, a.CriticalDamage, a.OutgoingMultiplier, 1.0f,
                            a.ModeModifier, target, Records::DamageElement::Arcane, a.FinalSpecialModifier);
    // Without a definition the id is empty, and CreditDamage then adds the damage to the total
    // without crediting a hero.
    const std::string_view heroId =
        stone.SourceDefinition != nullptr ? std::string_view(stone.SourceDefinition->Id()) : std::string_view{};
    ApplyDamageRequest(&target, request,
                       {.RuntimeId = stone.SourceUnitRuntimeId,
                        .UnitId = heroId,
                        .AbilityId = ability,
                        .Kind = Records::DamageSourceKind::Skill,
                        .Element = Records::DamageElement::Arcane,
                        .StyleKey = "damage.legendary"});
}

} // namespace Pelloran::Core::Combat
