/*
 * Turns gear with tactical rules into extra effects in combat and keeps the timing of the duel
 * tactic. A projectile hit enters through TacticalImpact and a merge through TacticalMerge; both
 * test the triggers and pass matching gear to TryTacticalProc, which rolls the chance and picks
 * the targets. ApplyTacticalPayload then deals the damage or applies the status to one enemy. Hit
 * triggers compare the target with a TacticalHit snapshot, which has to be taken before the shot's
 * damage lands. The duel tactic is stored as an id and a start time on the lane clock, so its
 * remaining time is computed on demand and not counted down.
 */
#include <algorithm>
#include <cstdint>
#include <string>

#include "core/combat/combat_runtime.h"
#include "core/combat/duel_tactic_rules.h"
#include "core/overclock/tactical_gear_rule.h"
#include "core/records/lane_snapshot.h"
#include "core/units/unit_definition.h"

namespace Pelloran::Core::Combat {

namespace {

using Overclock::GearAction;
using Overclock::GearTarget;
using Overclock::GearTrigger;
using Overclock::OverclockModuleDefinition;
using Overclock::TacticalGearRule;

constexpr float WoundedHealth = 0.3f;
// Progress runs from 0 to 100 along the path, so this means the last 30 percent of the way.
constexpr float LateProgress = 70.0f;
constexpr int32_t CoreGold = 8;
constexpr int32_t CoreGoldLarge = 20;
constexpr float BossStallSeconds = 0.4f;
constexpr float BurnSeconds = 3.0f;
constexpr float BurnAttackShare = 0.35f;
constexpr float BurnTickSeconds = 1.0f;
constexpr float ExposeSeconds = 3.0f;
constexpr float ExposeMagnitude = 0.15f;
constexpr float ChillSeconds = 2.0f;
constexpr float ChillBossMultiplier = 0.8f;
constexpr float ChillMultiplier = 0.6f;

bool IsBoss(const Battle::EnemyRuntime& enemy) { return enemy.Definition != nullptr && enemy.Definition->IsBoss(); }

// Bosses count as elite here, so a KillElite trigger also fires on a boss kill.
bool IsElite(const Battle::EnemyRuntime& enemy) {
    if (enemy.Definition == nullptr) return false;
    const Battle::EnemyKind kind = enemy.Definition->Kind();
    return kind == Battle::EnemyKind::Boss || kind == Battle::EnemyKind::Elite ||
           kind == Battle::EnemyKind::SplitElite || kind == Battle::EnemyKind::HitShieldElite;
}

// How many monsters a spread target takes, whether it counts from the rear, and whether it spares
// the struck one.
struct Spread {
    // A zero count selects nobody, which is what an unlisted target falls back to.
    int32_t Count = 0;
    bool RearFirst = false;
    bool Others = false;
};

// Original and Core do not belong here because TryTacticalProc handles them before asking. The
// largest count, 3, has to fit the fixed chosen array there.
Spread SpreadOf(GearTarget target) {
    switch (target) {
    case GearTarget::OtherFront: return {1, false, true};
    case GearTarget::Rear: return {1, true, false};
    case GearTarget::TwoOthers: return {2, false, true};
    case GearTarget::FrontTwo: return {2, false, false};
    case GearTarget::RearOther: return {1, true, true};
    case GearTarget::Front: return {1, false, false};
    case GearTarget::FrontThree: return {3, false, false};
    case GearTarget::ThreeOthers: return {3, false, true};
    case GearTarget::RearTwo: return {2, true, false};
    default: return {};
    }
}

} // namespace

// Copies the values that the hit itself can change. A movement multiplier of 0 reads as both
// slowed and stopped, while a movement lock alone reads as stopped but not slowed.
CombatRuntime::TacticalHit CombatRuntime::TacticalHit::Of(const Battle::EnemyRuntime& enemy) {
    const float movement = enemy.StatusEffects.MovementMultiplier();
    return TacticalHit{enemy.HpRatio(), enemy.ShieldHitsRemaining, movement < 1.0f || enemy.SlowRemaining > 0.0f,
                       enemy.MovementLockRemaining > 0.0f || movement == 0.0f};
}

// Checks each item of gear against one hit. Several items can fire on the same hit, in loadout
// order, and each rolls its own chance.
void CombatRuntime::TacticalImpact(const TacticalGear& gear, const Battle::ProjectileRuntime& shot,
                                   Battle::EnemyRuntime& target, const TacticalHit& before) {
    if (gear.empty()) return;
    // Read once before the loop, so kill triggers answer to the shot alone. If the target survives
    // the shot and the first item's payload finishes it, a Kill item later in the list stays
    // quiet.
    const bool dead = target.Dead;
    // Doubling the lives avoids the rounding of a halved integer, and 64 bits keep the product
    // from overflowing. With 11 starting lives, 5 is low (10 <= 11) and 6 is not (12 > 11).
    const bool lowCore = 2 * static_cast<int64_t>(Lives()) <= static_cast<int64_t>(StartingLives());
    // A named empty string gives the reference below something that outlives the loop when the
    // shot has no source definition.
    const std::string noHero;
    const std::string& unitId = shot.SourceDefinition != nullptr ? shot.SourceDefinition->Id() : noHero;
    const float attack = shot.RuntimeAttack;
    // Left as a lambda so the scan over the enemies runs just for gear that asks for it.
    const auto isolated = [&] {
        bool alone = true;
        ForEachAttackable([&](Battle::EnemyRuntime* enemy) {
            if (enemy != &target && IsCombatTarget(enemy)) alone = false;
        });
        return alone;
    };
    for (const OverclockModuleDefinition* item : gear) {
        if (item == nullptr || item->Tactical == nullptr) continue;
        bool holds = false;
        switch (item->Tactical->Trigger) {
        case GearTrigger::Hit: holds = true; break;
        case GearTrigger::Kill: holds = dead; break;
        case GearTrigger::Critical: holds = shot.Critical; break;
        case GearTrigger::Isolated: holds = isolated(); break;
        case GearTrigger::Shield: holds = before.Shield > 0; break;
        case GearTrigger::Wounded: holds = before.Health <= WoundedHealth; break;
        case GearTrigger::Fresh: holds = before.Health >= 1.0f; break;
        case GearTrigger::Boss: holds = IsBoss(target); break;
        case GearTrigger::Stopped: holds = before.Stopped; break;
        case GearTrigger::Late: holds = target.Progress >= LateProgress; break;
        case GearTrigger::Slowed: holds = before.Slowed; break;
        case GearTrigger::KillLowCore: holds = dead && lowCore; break;
        case GearTrigger::LowCore: holds = lowCore; break;
        case GearTrigger::KillElite: holds = dead && IsElite(target); break;
        // Needs both moments: shield hits left before the shot and none now, for example 1 before
        // and 0 after.
        case GearTrigger::Break: holds = before.Shield > 0 && target.ShieldHitsRemaining <= 0; break;
        // Merge triggers have no struck enemy and are served by TacticalMerge.
        case GearTrigger::Merge:
        case GearTrigger::MergeLowCore: holds = false; break;
        }
        if (holds) TryTacticalProc(*item, &target, shot.SourceUnitRuntimeId, unitId, attack);
    }
}

// Counterpart of TacticalImpact for a merged unit. It passes no struck enemy, so a target that
// spares the struck one has nobody to spare and picks from all attackable enemies.
void CombatRuntime::TacticalMerge(const Battle::BoardUnit& unit) {
    if (unit.Definition == nullptr) return;
    const std::string& unitId = unit.Definition->Id();
    const TacticalGear& gear = battle_->TacticalLoadout(unitId);
    if (gear.empty()) return;
    const bool lowCore = 2 * static_cast<int64_t>(Lives()) <= static_cast<int64_t>(StartingLives());
    // There is no projectile carrying a stored attack value, so the attack is resolved from the
    // unit's present star rank.
    const float attack = battle_->ResolveAttack(unit.Definition.get(), unit.StarRank, unit.RuntimeId);
    for (const OverclockModuleDefinition* item : gear) {
        if (item == nullptr || item->Tactical == nullptr) continue;
        const GearTrigger trigger = item->Tactical->Trigger;
        if (trigger == GearTrigger::Merge || (trigger == GearTrigger::MergeLowCore && lowCore)) {
            TryTacticalProc(*item, nullptr, unit.RuntimeId, unitId, attack);
        }
    }
}

// Rolls the item's chance and routes the payload to the struck enemy, the core or a spread of
// enemies.
void CombatRuntime::TryTacticalProc(const OverclockModuleDefinition& item, Battle::EnemyRuntime* original,
                                    int32_t sourceId, std::string_view unitId, float attack) {
    if (item.Tactical == nullptr) return;
    const TacticalGearRule& rule = *item.Tactical;
    // Tested before the roll, so an original that is no longer a combat target uses up no random
    // number and leaves the sequence as it was.
    if (rule.Target == GearTarget::Original && !IsCombatTarget(original)) return;
    // Magnitude is the chance: 0.25 fires on draws below 0.25. The negated comparison also turns a
    // NaN chance into no proc.
    if (!(random_->NextDouble() < static_cast<double>(item.Magnitude))) return;

    if (rule.Target == GearTarget::Original) {
        ApplyTacticalPayload(item, *original, sourceId, unitId, attack);
        return;
    }
    if (rule.Target == GearTarget::Core) {
        switch (rule.Action) {
        case GearAction::Heal:
        case GearAction::HealTwo: {
            const int32_t lives = Lives();
            const int32_t starting = StartingLives();
            // A core at zero lives is not revived, and a full one is left alone. HealTwo at 19 of
            // 20 gives min(20, 21) = 20.
            if (lives >= 1 && lives < starting) {
                const int64_t healed = static_cast<int64_t>(lives) + (rule.Action == GearAction::HealTwo ? 2 : 1);
                SetLives(static_cast<int32_t>(std::min<int64_t>(starting, healed)));
            }
            break;
        }
        case GearAction::Gold: battle_->GainGold(CoreGold); break;
        case GearAction::GoldLarge: battle_->GainGold(CoreGoldLarge); break;
        case GearAction::Voucher: battle_->RestoreTacticalSummon(); break;
        default: break;
        }
        return;
    }

    const Spread spread = SpreadOf(rule.Target);
    tacticalTargets_.clear();
    ForEachAttackable([&](Battle::EnemyRuntime* enemy) {
        if ((!spread.Others || enemy != original) && IsCombatTarget(enemy)) tacticalTargets_.push_back(enemy);
    });
    // Higher progress is nearer the goal, so front targets sort descending and rear targets
    // ascending. The id breaks ties, since std::sort keeps no order among equals and the choice
    // would otherwise be undefined.
    std::sort(tacticalTargets_.begin(), tacticalTargets_.end(),
              [&](const Battle::EnemyRuntime* a, const Battle::EnemyRuntime* b) {
                  if (a->Progress != b->Progress)
                      return spread.RearFirst ? a->Progress < b->Progress : a->Progress > b->Progress;
                  return a->RuntimeId < b->RuntimeId;
              });
    const size_t count = std::min(tacticalTargets_.size(), static_cast<size_t>(spread.Count));
    // The payloads raise events whose handlers may ask for targets again, so the chosen ones are kept aside.
    Battle::EnemyRuntime* chosen[3] = {};
    std::copy_n(tacticalTargets_.begin(), count, chosen);
    for (size_t i = 0; i < count; ++i) ApplyTacticalPayload(item, *chosen[i], sourceId, unitId, attack);
}

// Carries out one item's action on one enemy. Twin totals 2 x 0.5 = 1.0 of the attack, Drill 3 x
// 0.3 = 0.9, and the default single strike 1.2.
void CombatRuntime::ApplyTacticalPayload(const OverclockModuleDefinition& item, Battle::EnemyRuntime& enemy,
                                         int32_t sourceId, std::string_view unitId, float attack) {
    const GearAction action = item.Tactical != nullptr ? item.Tactical->Action : GearAction::Strike;
    const auto hits = [&](int32_t count, float multiplier) {
        // The target is checked again before each hit, because an earlier hit of the same payload
        // may have killed it.
        for (int32_t i = 0; i < count && IsCombatTarget(&enemy); ++i) {
            const Battle::DamageRequest request = CreateDamageRequest(attack, multiplier, false, 1.0f, 1.0f, 1.0f, 1.0f,
                                                                      enemy, Records::DamageElement::Neutral, 1.0f);
            ApplyDamageRequest(&enemy, request,
                               {.RuntimeId = sourceId,
                                .UnitId = unitId,
                                .AbilityId = item.Id,
                                .Kind = Records::DamageSourceKind::Skill,
                                .Element = Records::DamageElement::Neutral});
        }
    };
    const auto status = [&](Records::StatusEffectKind kind, float seconds, float magnitude, float tick) {
        enemy.StatusEffects.Apply(Battle::StatusEffectCollection::Timed(
                                      kind, sourceId, seconds, magnitude, Records::StatusRefreshRule::Refresh, 1, tick,
                                      Records::StatusDamageMode::Flat, std::string(unitId)),
                                  enemy.StatusResistance);
    };
    const bool boss = IsBoss(enemy);
    switch (action) {
    case GearAction::Twin: hits(2, 0.5f); break;
    case GearAction::Drill: hits(3, 0.3f); break;
    case GearAction::Burn:
        // The burn strength is fixed now from the attack at hand: an attack of 100 stores a
        // magnitude of 35 with a one-second tick. ResolvePeriodicStatusDamage turns the due ticks
        // into damage later.
        status(Records::StatusEffectKind::Burn, BurnSeconds, attack * BurnAttackShare, BurnTickSeconds);
        break;
    case GearAction::Expose: status(Records::StatusEffectKind::Vulnerable, ExposeSeconds, ExposeMagnitude, 0.0f); break;
    case GearAction::Stall:
        enemy.CurrentMoveSpeed = 0.0f;
        // Taking the maximum keeps a longer lock already running; a boss locked for another second
        // is not cut down to 0.4.
        enemy.MovementLockRemaining =
            std::max(enemy.MovementLockRemaining, boss ? BossStallSeconds : TacticalGearRule::StallSeconds);
        break;
    case GearAction::Chill:
        status(Records::StatusEffectKind::Slow, ChillSeconds, boss ? ChillBossMultiplier : ChillMultiplier, 0.0f);
        break;
    default: hits(1, 1.2f); break;
    }
}

float CombatRuntime::DuelTacticRemaining() const {
    return Combat::DuelTacticRules::Remaining(duelTacticId_, duelTacticStartedAt_, elapsedSeconds_);
}

// Replaces whatever tactic was stored and starts its time at the current lane clock; activating
// the same id again restarts it.
void CombatRuntime::ActivateDuelTactic(std::string_view id) {
    duelTacticId_ = std::string(id);
    duelTacticStartedAt_ = elapsedSeconds_;
}

// The start time is a point on the lane clock, so the remainder comes out right only when
// elapsedSeconds_ belongs to the same state.
void CombatRuntime::RestoreDuelTactic(const Records::LaneSnapshot& state) {
    duelTacticId_ = state.DuelTacticId;
    duelTacticStartedAt_ = state.DuelTacticStartedAt;
}

bool CombatRuntime::DuelTacticActive(std::string_view id) const {
    return duelTacticId_ == id && DuelTacticRemaining() > 0.0f;
}

// Tells how much of the step just run was covered by the tactic, so an effect can end partway
// through a step. With a step of 0.1 and 0.04 left at its beginning, the result is 0.04.
float CombatRuntime::TacticSeconds(std::string_view id, float step) const {
    if (duelTacticId_ != id) return 0.0f;
    // The lane clock has already run the step.
    const float r = Combat::DuelTacticRules::Remaining(id, duelTacticStartedAt_, elapsedSeconds_ - step);
    if (r < 0.0f) return 0.0f;
    return std::max(0.0f, std::min(step, r));
}

} // namespace Pelloran::Core::Combat
