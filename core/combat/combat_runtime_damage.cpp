/*
 * Turns an attack into lost health and a published damage event. A request is built from the
 * attacker's numbers and the target's current statuses, resolved by the damage pipeline, then
 * passed through executes, shields and the ranger bonus before RecordDamage changes Hp. Hits that
 * cost health end in RecordDamage, which keeps totals, hero credit, death flags and events in
 * step. The random rolls share one generator, so their order is part of the behaviour.
 */
#include <algorithm>
#include <string>
#include <string_view>

#include "core/battle/enemy_archetype_rules.h"
#include "core/combat/combat_runtime.h"
#include "core/combat/joined_text.h"
#include "core/overclock/overclock_module_definition.h"
#include "core/units/hero_ids.h"
#include "core/units/unit_definition.h"

namespace Pelloran::Core::Combat {

// Derives the element from the passive kind alone. A null definition and any passive not listed
// here count as Neutral, so a new elemental passive needs its own case.
Records::DamageElement CombatRuntime::ResolveDamageElement(const Units::UnitDefinition* definition) {
    if (definition == nullptr) return Records::DamageElement::Neutral;
    switch (definition->PassiveKind()) {
    case Units::UnitPassiveKind::Burn:
    case Units::UnitPassiveKind::SolarRupture:
    case Units::UnitPassiveKind::PhoenixRebirth: return Records::DamageElement::Fire;
    case Units::UnitPassiveKind::Chill:
    case Units::UnitPassiveKind::FrostPierce: return Records::DamageElement::Frost;
    case Units::UnitPassiveKind::Stagger:
    case Units::UnitPassiveKind::ThunderStun: return Records::DamageElement::Lightning;
    case Units::UnitPassiveKind::LunarMark:
    case Units::UnitPassiveKind::PhaseStrike:
    case Units::UnitPassiveKind::MagicCorrosion: return Records::DamageElement::Arcane;
    default: return Records::DamageElement::Neutral;
    }
}

// Reads the target's defense, vulnerability and resistance at the moment of the call; statuses
// applied later do not alter a request already built. Nearly all arguments are floats passed by
// position, so two swapped values would still compile.
Battle::DamageRequest CombatRuntime::CreateDamageRequest(float attack, float skillMultiplier, bool critical,
                                                         float criticalDamage, float outgoingMultiplier,
                                                         float bossMultiplier, float modeModifier,
                                                         const Battle::EnemyRuntime& target,
                                                         Records::DamageElement element,
                                                         float finalSpecialModifier) const {
    float resistance = target.ResistanceFor(element) - battle_->ManualResistanceReduction();
    const Battle::BattleSession* opposing = OpposingOverclockSource();
    // The opponent's pick makes targets on this side tougher. A resistance of 0.3 with a manual
    // reduction of 0.1 becomes 0.2, then 0.45, and only that sum goes through the status
    // adjustment.
    if (opposing != nullptr && opposing->RevolverSelected()) resistance += 0.25f;
    const Battle::StatusEffectCollection& statuses = target.StatusEffects;
    return Battle::DamageRequest(attack, skillMultiplier, critical, criticalDamage, outgoingMultiplier,
                                 statuses.VulnerabilityMultiplier(), target.Defense,
                                 statuses.EffectiveResistance(resistance), bossMultiplier, statuses.ArmorReduction(),
                                 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, modeModifier, finalSpecialModifier);
}

float CombatRuntime::ApplyDamageRequest(Battle::EnemyRuntime* target, const Battle::DamageRequest& request,
                                        const DamageSource& source) {
    if (!IsCombatTarget(target)) return 0.0f;
    const Battle::DamageResult result = Battle::DamagePipeline::Resolve(request, battle_->Rules().DamageConfig());
    return ApplyResolvedDamage(target, result.FinalDamage, result.Critical, source, false);
}

// Uses a share of current Hp as the attack and passes zero defense and resistance with neutral
// multipliers, so the target's armour and vulnerability stay out of the request. At 400 Hp a ratio
// of 0.25 asks for 100. Shields still apply, because the request takes the normal path.
float CombatRuntime::ApplyCurrentHealthDamage(Battle::EnemyRuntime* target, float ratio, int32_t sourceRuntimeId,
                                              std::string_view abilityId, std::string_view sourceUnitId,
                                              Records::DamageSourceKind sourceKind, Records::DamageElement element) {
    // Written as a negated comparison so that a NaN ratio is rejected along with zero and negative
    // ones.
    if (!(ratio > 0.0f) || !IsCombatTarget(target)) return 0.0f;
    const Battle::DamageRequest request(target->Hp * std::clamp(ratio, 0.0f, 1.0f), 1.0f, false, 1.0f, 1.0f, 1.0f, 0.0f,
                                        0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f);
    // Kept in a named local because the source holds just a view of the text, which must outlive
    // the call below.
    const JoinedText styleKey("damage.", abilityId);
    return ApplyDamageRequest(target, request,
                              {.RuntimeId = sourceRuntimeId,
                               .UnitId = sourceUnitId,
                               .AbilityId = abilityId,
                               .Kind = sourceKind,
                               .Element = element,
                               .StyleKey = styleKey.View()});
}

// Applies the hit rules in a fixed order: execute rolls for basic attacks, the absorbing shield,
// the elite's layers, then the ranger bonus. An early return skips everything after it. Rolls are
// drawn when their branch is reached, so reordering the checks would shift the random numbers that
// later rolls receive. Returns 0 when the hit is absorbed.
float CombatRuntime::ApplyResolvedDamage(Battle::EnemyRuntime* target, float resolvedDamage, bool critical,
                                         const DamageSource& source, bool bypassShield) {
    if (!IsCombatTarget(target)) return 0.0f;
    const bool positive = resolvedDamage > 0.0f;
    bool bypass = false;
    if (positive && source.Kind == Records::DamageSourceKind::Basic) {
        const Overclock::OverclockModuleDefinition* manual = battle_->SelectedManual();
        if (manual != nullptr && manual->Effect == Overclock::OverclockEffect::LuckyManual &&
            target->Definition->Kind() == Battle::EnemyKind::Normal && !target->Definition->IsBoss() &&
            random_->NextDouble() < static_cast<double>(manual->Magnitude)) {
            // Passing the target's whole Hp with execute set kills outright, before any shield is
            // looked at. The replaced ability id lets listeners tell this kill from an ordinary
            // hit.
            return RecordDamage(*target, target->Hp, false,
                                {.RuntimeId = source.RuntimeId,
                                 .UnitId = source.UnitId,
                                 .AbilityId = "overclock.luck.execute",
                                 .Kind = Records::DamageSourceKind::Basic,
                                 .Element = source.Element,
                                 .StyleKey = source.StyleKey},
                                true);
        }
        const Battle::OverclockCombatBonuses& bonuses = battle_->OverclockBonuses(source.UnitId);
        // Rolled before the shield checks, so a hit that is then absorbed can still hold the
        // target for 3 seconds.
        if (bonuses.ActionStopChance > 0.0f && random_->NextDouble() < static_cast<double>(bonuses.ActionStopChance)) {
            target->CurrentMoveSpeed = 0.0f;
            target->MovementLockRemaining = 3.0f;
        }
        if (target->ShieldHitsRemaining > 0 && bonuses.ShieldBypassChance > 0.0f) {
            // The execute gets the first roll, and the bypass is rolled only when it fails.
            // Neither is rolled for a hero without bypass chance or a target without layers.
            if (random_->NextDouble() < static_cast<double>(bonuses.ShieldExecuteChance)) {
                return RecordDamage(*target, target->Hp, false,
                                    {.RuntimeId = source.RuntimeId,
                                     .UnitId = source.UnitId,
                                     .AbilityId = "overclock.thunder-halberd.execute",
                                     .Kind = Records::DamageSourceKind::Basic,
                                     .Element = Records::DamageElement::Lightning,
                                     .StyleKey = source.StyleKey},
                                    true);
            }
            bypass = random_->NextDouble() < static_cast<double>(bonuses.ShieldBypassChance);
        }
    }
    // TryAbsorbHit stands last because it uses up shield when it succeeds; it must not run for a
    // hit that does no damage or goes past the shield. bypassShield covers this check alone, while
    // the elite layers below look at the rolled bypass.
    if (positive && !bypass && !bypassShield && Battle::EnemyArchetypeRules::TryAbsorbHit(target)) {
        lastEvent_ = target->ShieldHitsRemaining <= 0
                         ? "護盾破裂，怪物定身 0.7 秒"
                         : "護盾抵擋攻擊（剩餘 " + std::to_string(target->ShieldHitsRemaining) + " 層）";
        return 0.0f;
    }
    if (positive && !bypass && target->Definition->Kind() == Battle::EnemyKind::HitShieldElite &&
        target->ShieldHitsRemaining > 0) {
        // Each hit costs an elite one layer and 1 Hp, whatever its size. With 500 MaxHp and two
        // layers left, the first hit deals 1, the second deals 1 and then sets off a burst of 100.
        target->ShieldHitsRemaining -= 1;
        const bool lastLayer = target->ShieldHitsRemaining <= 0;
        // When the last layer falls at 1 Hp or less, the small hit itself kills and the burst
        // never runs, so the death is filed under the shield break here.
        const std::string_view ability =
            lastLayer && target->Hp <= 1.0f ? Battle::EnemyArchetypeRules::EliteShieldBreak : source.AbilityId;
        const float result = RecordDamage(*target, 1.0f, false,
                                          {.RuntimeId = source.RuntimeId,
                                           .UnitId = source.UnitId,
                                           .AbilityId = ability,
                                           .Kind = source.Kind,
                                           .Element = source.Element,
                                           .StyleKey = source.StyleKey},
                                          false);
        if (lastLayer && target->IsAlive()) {
            RecordDamage(*target, target->MaxHp * 0.2f, false,
                         {.RuntimeId = source.RuntimeId,
                          .UnitId = source.UnitId,
                          .AbilityId = Battle::EnemyArchetypeRules::EliteShieldBreak,
                          .Kind = Records::DamageSourceKind::Skill,
                          .Element = Records::DamageElement::Neutral,
                          .StyleKey = Battle::EnemyArchetypeRules::EliteShieldBreak},
                         false);
        }
        // Returns the result of the layer hit without the burst, which is reported through its own
        // event.
        return result;
    }
    if (positive && source.RuntimeId > 0 && source.AbilityId != "syl.rain" && !rangerClosed_ && rangerCharge_ > 0.0f &&
        RangerRank() > 1) {
        const bool rangerOnBoard = std::any_of(battle_->Board().begin(), battle_->Board().end(), [](const auto& u) {
            return u != nullptr && u->Definition != nullptr && u->Definition->CombatTraits().ChargesInsteadOfFiring;
        });
        if (rangerOnBoard) {
            // Added after the pipeline, so neither defense nor a critical changes it: a charge of
            // 200 adds 10. The board walk above comes after the cheaper tests, and the bonus needs
            // the charging hero to be on the board.
            resolvedDamage += rangerCharge_ * 0.05f;
            ShowFirstStar(Units::HeroIds::Ranger, 2);
        }
    }
    return RecordDamage(*target, resolvedDamage, critical, source, false);
}

// Separates what was lost from what was dealt. A hit of 100 on 30 Hp credits 30 to the totals and
// the hero, while the event's display amount and the return value stay 100. A hit that takes no Hp
// leaves no event, credit or sequence number.
float CombatRuntime::RecordDamage(Battle::EnemyRuntime& target, float resolvedDamage, bool critical,
                                  const DamageSource& source, bool execute) {
    const float applied = std::min(target.Hp, std::max(0.0f, resolvedDamage));
    if (!(applied > 0.0f)) return 0.0f;
    if (execute) {
        target.Hp = 0.0f;
    } else {
        target.ApplyHealthLoss(resolvedDamage);
    }
    target.HasTakenDamage = true;
    // Odd ids belong to lane 0, so a mismatch with this runtime's lane means the target is the
    // partner's. The sum is what CoopAssistedDamage reports.
    if (coopPartner_ != nullptr && target.RuntimeId > 0 && (target.RuntimeId % 2 == 1) != (coopLane_ == 0)) {
        damageAcross_ += applied;
    }
    CreditDamage(source.UnitId, applied);
    if (target.Hp <= 0.0f) {
        // The death flags are set before the event is raised, so listeners see the target as dead
        // and no longer targetable.
        target.IsTargetable = false;
        target.Dead = true;
        target.CurrentMoveSpeed = 0.0f;
        if (target.Definition->Kind() == Battle::EnemyKind::Lightning && source.RuntimeId > 0) {
            const bool onBoard = std::any_of(battle_->Board().begin(), battle_->Board().end(), [&](const auto& u) {
                return u != nullptr && u->RuntimeId == source.RuntimeId;
            });
            // The killer may have left the board while its projectile was flying; without this
            // test a timer would be created for a unit that is gone.
            if (onBoard) {
                const float wake = elapsedSeconds_ + Battle::EnemyArchetypeRules::LightningKillerSleepSeconds;
                const auto timer = nextAttackAt_.find(source.RuntimeId);
                if (timer == nextAttackAt_.end()) {
                    nextAttackAt_[source.RuntimeId] = wake;
                } else {
                    // Taking the later time means the sleep can delay the next attack but never
                    // bring it forward.
                    timer->second = std::max(timer->second, wake);
                }
                lastEvent_ = "閃電怪被擊敗，擊殺英雄休眠 1.75 秒";
            }
        }
    }
    nextDamageEventSequence_ += 1;
    Records::DamageAppliedEvent& event = damageEvents_.Claim();
    event.Sequence = nextDamageEventSequence_;
    event.ServerTick = simulationTick_;
    event.SourceRuntimeId = source.RuntimeId;
    event.SourceUnitId.assign(source.UnitId);
    event.AbilityId.assign(source.AbilityId);
    event.TargetRuntimeId = target.RuntimeId;
    event.AppliedAmount = applied;
    event.DisplayAmount = resolvedDamage >= 0.0f ? resolvedDamage : applied;
    event.Critical = critical;
    event.Killed = target.Dead;
    event.SourceKind = source.Kind;
    event.Element = source.Element;
    event.StyleKey.assign(source.StyleKey);
    // Cleared explicitly so that no earlier text can remain in the claimed record.
    event.LanePlayerId.clear();
    event.TargetProgress = target.Progress;
    // Outside a versus path the fixed progress is -1, which listeners must not read as a position.
    event.TargetPathProgressFixed = pvpPath_ != nullptr ? target.PathProgressFixed : -1;
    DamageApplied.Raise(event);
    return resolvedDamage;
}

void CombatRuntime::CreditDamage(std::string_view unitId, float applied) {
    // Damage without a unit id still counts toward the total; it is just left out of the hero
    // ranking.
    totalDamage_ += applied;
    // Every mode keeps it: the battle reports rank a trial's or a co-op's heroes by it too.
    if (unitId.empty()) return;
    heroDamage_.Credit(unitId, applied);
}

} // namespace Pelloran::Core::Combat
