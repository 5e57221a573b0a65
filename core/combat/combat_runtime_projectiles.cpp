/*
 * Launches shots, advances them each time they are resolved and turns arrivals into damage and
 * status effects. QueueProjectile fixes the critical roll, multipliers and slow at launch, so a
 * shot carries its own numbers to impact. ResolveProjectiles walks a list of ids taken up front,
 * lets each shot stay pending, miss or hit, and erases the finished ones together at the end. Much
 * of the order in a hit matters, because state captured before the hit is compared with the target
 * afterwards. Outcomes are recorded and published before damage is dealt.
 */
#include <algorithm>

#include "core/combat/combat_runtime.h"
#include "core/combat/duel_tactic_rules.h"
#include "core/units/hero_ids.h"
#include "core/units/unit_definition.h"

namespace Pelloran::Core::Combat {

Battle::ProjectileRuntime CombatRuntime::CreateProjectile(const Battle::BoardUnit& unit,
                                                          const Battle::EnemyRuntime* target,
                                                          const Battle::AttackSnapshot& attack, float travelSeconds) {
    Battle::ProjectileRuntime p;
    // Ids rise with each launch and shots are appended, which keeps projectiles_ sorted by id.
    // ProjectileIndex and the final erase in ResolveProjectiles build on that order.
    p.RuntimeId = nextProjectileId_++;
    p.SourceUnitRuntimeId = unit.RuntimeId;
    p.SourceDefinition = unit.Definition;
    // Zero marks a shot launched without a target.
    p.TargetEnemyRuntimeId = target != nullptr ? target->RuntimeId : 0;
    p.RuntimeAttack = attack.RuntimeAttack;
    p.SkillMultiplier = attack.SkillMultiplier;
    p.Critical = attack.Critical;
    p.CriticalDamage = attack.CriticalDamage;
    p.OutgoingMultiplier = attack.OutgoingMultiplier;
    p.ModeModifier = attack.ModeModifier;
    p.FinalSpecialModifier = attack.FinalSpecialModifier;
    p.TravelSeconds = travelSeconds;
    p.SpawnAt = elapsedSeconds_;
    p.ImpactAt = elapsedSeconds_ + travelSeconds;
    // The aim point is predicted once, for the moment of impact, and flight progress is later
    // scaled towards it. It is not updated here or in ResolveOneProjectile when the target's speed
    // changes.
    p.AimedPathProgress = PredictTargetPathProgress(target, travelSeconds);
    p.PreviousTargetPathProgress = target != nullptr ? PathFraction(target) : 0.0f;
    p.HitRadius = target != nullptr ? target->HitRadius : 0.012f;
    p.UsesCanonicalPath = pvpPath_ != nullptr;
    return p;
}

// Gathers every launch-time value first, then stores the shot and announces it. The float attack
// is taken as given; critical, slow and pierce settings are worked out here and in the order.
void CombatRuntime::QueueProjectile(const Battle::BoardUnit& unit, int32_t slot, const Battle::EnemyRuntime* target,
                                    float attack, const ShotOrder& order) {
    const Units::UnitDefinition* definition = unit.Definition.get();
    const std::string& id = definition->Id();
    const HeroCombatTraits& traits = TraitsOf(unit.Definition);
    const Units::UnitMechanicKind kind = definition->Mechanic().Kind();

    float t = definition->ProjectileTravelSeconds();
    // Only units with distance-based flight on a real slot have their travel time scaled; a
    // negative slot keeps the definition's plain time.
    if (definition->DistanceBasedFlight() && slot >= 0) t *= flightGeometry_->DistanceRatio(slot, PathFraction(target));
    // An echo flies for twice the travel time, so it lands after the main shot: 0.3 seconds with
    // an extra delay of 0.1 gives 0.7. The floor of 0.01 keeps TravelSeconds positive for the
    // later divisions. The extra delay counts as flight time, so progress runs through it as well.
    const float delay = std::max(0.01f, (order.Echo ? 2.0f : 1.0f) * t + order.ExtraDelay);

    const Battle::OverclockCombatBonuses& bonuses = battle_->OverclockBonuses(id);
    // Sources of critical chance add up rather than multiply, and the sum may pass 1 before it is
    // clamped below.
    float c = bonuses.CriticalChance + battle_->Rules().BaseCritRate() +
              (kind == Units::UnitMechanicKind::CriticalLens ? MechanicMagnitude(definition, unit.RuntimeId) : 0.0f) +
              battle_->ConstellationCriticalChanceBonus(id, unit.StarRank);
    const bool slowedTarget = traits.CriticalAgainstSlowed && target != nullptr && target->SlowMultiplier < 1.0f;
    if (slowedTarget && battle_->ConstellationRank(id) >= 4) c += 0.8f;
    float teamCritDamage = 0.0f;
    // ResolveCriticalChance also takes teamCritDamage, which the damage sum below adds, so this
    // call has to come first. The penalty is taken off before the upper clamp: a resolved chance
    // of 1.3 with a penalty of 0.2 is 1.1 and still ends at 1.
    const float chance = std::clamp(OverclockCriticalChance(ResolveCriticalChance(id, c, teamCritDamage)), 0.0f, 1.0f);
    // One draw per projectile, whatever the chance.
    const bool critical = random_->NextDouble() < static_cast<double>(chance);

    float d = bonuses.CriticalDamage + battle_->Rules().BaseCritDamage() + teamCritDamage +
              battle_->ConstellationCriticalDamageBonus(id) +
              (kind == Units::UnitMechanicKind::CriticalForge ? MechanicMagnitude(definition, unit.RuntimeId) : 0.0f);
    // Same condition as the chance bonus above but from rank 2, so ranks 2 and 3 gain damage
    // without the extra chance. It is added before the overclock penalty and the revolver factor,
    // which therefore reduce it too.
    if (slowedTarget && battle_->ConstellationRank(id) >= 2) d += 7.0f;
    const float criticalDamage = OverclockCriticalDamage(d);

    const Battle::AttackSnapshot snapshot(unit.RuntimeId, unit.Definition, attack,
                                          DuelTacticActive("pulse") ? Combat::DuelTacticRules::PulseMultiplier : 1.0f,
                                          critical, criticalDamage, 1.0f, 1.0f, 1.0f);

    float slowMultiplier = definition->SlowMultiplier();
    float slowDuration = definition->SlowDuration();
    float slowMagnitude = 0.0f;
    float slowSeconds = 0.0f;
    if (traits.BasicSlowConstellation &&
        battle_->TryGetConstellationEffect(id, Units::ConstellationEffectKind::RuzezireBasicSlow, slowMagnitude,
                                           slowSeconds)) {
        // Strength and duration are chosen separately, each taking the stronger side. A definition
        // multiplier of 0.8 against a constellation magnitude of 0.3 gives 0.7, and the longer of
        // the two durations is kept.
        slowMultiplier = std::min(slowMultiplier, 1.0f - std::clamp(slowMagnitude, 0.0f, 1.0f));
        slowDuration = std::max(slowDuration, slowSeconds);
    }

    Battle::ProjectileRuntime p = CreateProjectile(unit, target, snapshot, delay);
    p.IsOverclockAdditionalAttack = order.AdditionalAttack;
    p.ShowPoweredHit = order.ShowPoweredHit;
    p.AccentAtImpact = order.Accent || (order.Echo && CuesOf(unit.Definition).AccentsEchoShot);
    // One pierce code sets at most one of these flags, so a shot ignores defense or resistance but
    // not both.
    p.OverclockIgnoreDefense = order.OverclockPierce == 1;
    p.OverclockIgnoreResistance = order.OverclockPierce == 2;
    p.PreviousVolleyTargetId = order.PreviousVolleyTargetId;
    p.SlowMultiplier = slowMultiplier;
    p.SlowDuration = slowDuration;
    // Additional attacks carry no lunar mark or resistance break, matching the moonHit test in
    // ResolveOneProjectile that sends them through the standard attack.
    if (traits.MoonShots && !order.AdditionalAttack) {
        if (definition->PassiveKind() == Units::UnitPassiveKind::LunarMark) {
            p.LunarResistanceReduction =
                definition->PassiveMagnitude() +
                battle_->CoinAbilityBonus(id, unit.RuntimeId, Units::BattleUpgradeModifierKind::LunarResistanceBreak);
            p.LunarDuration = definition->PassiveDuration();
        }
        p.MoonfanResistanceZeroDuration = order.MoonShatterDuration;
        p.MoonfanResistanceZero = order.MoonShatterDuration > 0.0f;
    }
    projectiles_.push_back(std::move(p));
    // The event passes the stored element because p has been moved from. The append may reallocate
    // the list, which invalidates references to shots held elsewhere.
    ProjectileLaunched.Raise(projectiles_.back());
}

// Tries a binary search first and falls back to a full scan if the list is not in id order. A
// missing id yields projectiles_.size(), which callers must test before indexing.
size_t CombatRuntime::ProjectileIndex(int32_t runtimeId) const {
    // Creation order is runtime id order.
    const auto it = std::lower_bound(projectiles_.begin(), projectiles_.end(), runtimeId,
                                     [](const Battle::ProjectileRuntime& p, int32_t id) { return p.RuntimeId < id; });
    if (it != projectiles_.end() && it->RuntimeId == runtimeId) return static_cast<size_t>(it - projectiles_.begin());
    for (size_t i = 0; i < projectiles_.size(); ++i) {
        if (projectiles_[i].RuntimeId == runtimeId) return i;
    }
    return projectiles_.size();
}

void CombatRuntime::ResolveProjectiles() {
    pendingProjectiles_.clear();
    // The ids are copied before anything is resolved, so a shot queued by a hit during this pass
    // is not in the list and waits for the next call.
    for (const Battle::ProjectileRuntime& p : projectiles_) pendingProjectiles_.push_back(p.RuntimeId);
    resolvedProjectiles_.clear();
    for (size_t k = 0; k < pendingProjectiles_.size(); ++k) {
        // Resolving only appends shots, so a shot is normally still at its place in the list.
        const int32_t id = pendingProjectiles_[k];
        const size_t index = k < projectiles_.size() && projectiles_[k].RuntimeId == id ? k : ProjectileIndex(id);
        if (index < projectiles_.size()) ResolveOneProjectile(index);
    }
    pendingProjectiles_.clear();
    if (resolvedProjectiles_.empty()) return;
    // Resolved in list order, so the ids are ascending.
    projectiles_.erase(std::remove_if(projectiles_.begin(), projectiles_.end(),
                                      [this](const Battle::ProjectileRuntime& p) {
                                          return std::binary_search(resolvedProjectiles_.begin(),
                                                                    resolvedProjectiles_.end(), p.RuntimeId);
                                      }),
                       projectiles_.end());
    resolvedProjectiles_.clear();
}

// Each call leaves the shot pending or adds its id to resolvedProjectiles_; starfall shots are
// handed to AdvanceStarfall instead. The id is copied up front so that removal does not depend on
// the reference p staying valid.
void CombatRuntime::ResolveOneProjectile(size_t index) {
    const auto remove = [this](int32_t runtimeId) { resolvedProjectiles_.push_back(runtimeId); };
    Battle::ProjectileRuntime& p = projectiles_[index];
    const int32_t runtimeId = p.RuntimeId;
    Battle::EnemyRuntime* target = FindTarget(p.TargetEnemyRuntimeId);
    p.PreviousPathProgress = p.CurrentPathProgress;
    p.TravelCompleted = p.ImpactAt <= elapsedSeconds_;
    // Spawned at 10 with 2 seconds of travel, a shot at 10.5 has f = 0.25, and an aim of 0.6 puts
    // it at 0.15. A completed or zero-length flight goes straight to 1, which also avoids dividing
    // by zero.
    const float f = p.TravelCompleted || p.TravelSeconds <= 0.0f
                        ? 1.0f
                        : std::clamp((elapsedSeconds_ - p.SpawnAt) / p.TravelSeconds, 0.0f, 1.0f);
    p.CurrentPathProgress = p.AimedPathProgress * f;
    if (p.IsStarfall) {
        AdvanceStarfall(p, target);
        return;
    }

    const bool available = target != nullptr && IsCombatTarget(target);
    const auto rawProgress = [this](const Battle::EnemyRuntime& e) {
        // Both branches bring progress to a fraction of the path, from ten-thousandths on a PvP
        // path and from percent otherwise.
        return pvpPath_ != nullptr ? static_cast<float>(e.PathProgressFixed) / 10000.0f : e.Progress / 100.0f;
    };
    // The built-in resolvers answer an available target's shot in flight with Pending, which is never
    // published, so the answer is not built every tick.
    if (available && !p.TravelCompleted && (p.IsRangerRain || pathCrossingResolver_)) {
        p.HitResolution = Records::HitResolutionKind::Pending;
        p.PreviousTargetPathProgress = rawProgress(*target);
        return;
    }
    // A target that is gone ends the shot at once, even in mid-flight, without asking the
    // resolver.
    const Records::HitResolution resolution =
        available ? ResolveProjectileHit(p, target) : Records::HitResolution::Invalid("target-unavailable");
    p.HitResolution = resolution.Kind;
    if (resolution.Kind == Records::HitResolutionKind::Pending) {
        p.PreviousTargetPathProgress = rawProgress(*target);
        return;
    }
    if (p.IsRangerRain && resolution.Confirmed()) p.PreviousTargetPathProgress = rawProgress(*target);
    PublishProjectileResolution(p, resolution);
    // Publishing runs HitResolved subscribers, so the target is tested again before damage is
    // applied to it.
    if (!resolution.Confirmed() || target == nullptr || !IsCombatTarget(target)) {
        remove(runtimeId);
        return;
    }
    // Rain deals its stored attack as neutral skill damage and stops here, so overclock effects,
    // gear, fate and the shot's slow do not apply to it. The damage returned is added to the
    // ranger's running total.
    if (p.IsRangerRain) {
        const float attack = p.RuntimeAttack;
        const int32_t source = p.SourceUnitRuntimeId;
        rangerDamageDealt_ += ApplyResolvedDamage(target, attack, false,
                                                  {.RuntimeId = source,
                                                   .UnitId = Units::HeroIds::Ranger,
                                                   .AbilityId = "syl.rain",
                                                   .Kind = Records::DamageSourceKind::Skill,
                                                   .Element = Records::DamageElement::Neutral},
                                                  false);
        remove(runtimeId);
        return;
    }

    // The shot's own record may move while its hit runs (a mechanic may queue new shots), so it is
    // worked on as a copy and written back before it leaves the list.
    Battle::ProjectileRuntime shot = p;
    const UnitDefinitionPtr& unit = shot.SourceDefinition;
    const Records::DamageElement element = ResolveDamageElement(unit.get());
    const bool geared =
        !shot.IsOverclockAdditionalAttack && unit != nullptr && !battle_->TacticalLoadout(unit->Id()).empty();
    // This and the three values below are read before anything touches the target. Taking them
    // later would hide what the hit itself changed from the gear and co-op checks further down.
    const TacticalHit before = geared ? TacticalHit::Of(*target) : TacticalHit();
    const int32_t shieldBefore = target->ShieldHitsRemaining;
    const float moveBefore = team_ != nullptr ? target->StatusEffects.MovementMultiplier() : 1.0f;
    const float lockBefore = target->MovementLockRemaining;
    // These effects come before the damage request is built, so the request reads the target as
    // they leave it.
    ApplyMoonfanResistanceEffects(shot, *target);
    ApplyOverclockOnHit(shot, *target);
    const float boss = unit != nullptr && target->Definition->IsBoss() ? unit->BossDamageMultiplier() : 1.0f;
    const Records::ProjectileState& a = shot;
    Battle::DamageRequest request =
        CreateDamageRequest(a.RuntimeAttack, a.SkillMultiplier, a.Critical, a.CriticalDamage, a.OutgoingMultiplier,
                            boss, a.ModeModifier, *target, element, a.FinalSpecialModifier);
    // Overclock changes go in before PrepareFateHit receives the request, so the fate step and the
    // attack that follows both work from the adjusted values.
    request = OverclockNormalDamage(request, shot, *target);
    shot.LegendaryEffectApplied = false;
    // The mask links the two fate steps: it is produced before damage and handed to ResolveFateHit
    // once shot.Damage is known.
    const int32_t mask = PrepareFateHit(shot, *target, request);
    const bool moonHit = unit != nullptr && TraitsOf(unit).MoonShots && !shot.IsOverclockAdditionalAttack;
    shot.Damage = moonHit ? ApplyMoonfanCombinedAttack(shot, *target, request)
                          : ApplyStandardUnitAttack(shot, *target, request, element);
    ResolveFateHit(shot, *target, mask, element);
    if (HeroImpact.HasSubscribers() && shot.Damage > 0.0f && !shot.IsOverclockAdditionalAttack) {
        const HeroCombatCues& cues = CuesOf(unit);
        // At most one accent plays per hit. An AnchorGuard shot skips the first branch but can
        // still be accented through the cues in the second.
        if (shot.AccentAtImpact &&
            (unit == nullptr || unit->Mechanic().Kind() != Units::UnitMechanicKind::AnchorGuard)) {
            Accent(unit, *target);
        } else if (cues.AccentsEveryHit || (shot.Critical && cues.AccentsCriticalHit)) {
            Accent(unit, *target);
        }
    }
    // A hit absorbed by a shield deals no damage but uses up a shield hit, and that still counts
    // as an impact for gear.
    if (geared && (shot.Damage > 0.0f || target->ShieldHitsRemaining < shieldBefore)) {
        TacticalImpact(battle_->TacticalLoadout(unit->Id()), shot, *target, before);
    }
    // The shot's own slow goes on after its damage, so it cannot influence the request built
    // above; it does count in the co-op check below.
    if (shot.SlowDuration > 0.0f) {
        target->StatusEffects.Apply(Battle::StatusEffectCollection::Timed(Records::StatusEffectKind::Slow,
                                                                          shot.SourceUnitRuntimeId, shot.SlowDuration,
                                                                          shot.SlowMultiplier),
                                    target->StatusResistance);
    }
    if (team_ != nullptr && target->IsAlive()) {
        // Counts one control per hit when movement dropped below its earlier value or a lock
        // began. A slow that leaves the multiplier at 0.8 when it was already 0.8 does not count,
        // nor does extending a lock that was running.
        if (target->StatusEffects.MovementMultiplier() < moveBefore ||
            (lockBefore <= 0.0f && target->MovementLockRemaining > 0.0f)) {
            coopControls_ += 1;
        }
    }
    remove(runtimeId);
}

Records::HitResolution CombatRuntime::ResolveProjectileHit(const Battle::ProjectileRuntime& projectile,
                                                           const Battle::EnemyRuntime* target) const {
    if (projectile.IsRangerRain) {
        // Rain hits on arrival alone, with no position check; other shots are left to
        // hitResolver_.
        return projectile.TravelCompleted ? Records::HitResolution::Hit()
                                          : Records::HitResolution(Records::HitResolutionKind::Pending, "");
    }
    return hitResolver_->Resolve(&projectile, target);
}

void CombatRuntime::PublishProjectileResolution(const Battle::ProjectileRuntime& projectile,
                                                const Records::HitResolution& resolution) {
    Records::ProjectileResolutionSnapshot record;
    record.SourceUnitRuntimeId = projectile.SourceUnitRuntimeId;
    record.SpawnAt = projectile.SpawnAt;
    // The minimum divisor covers shots with zero travel time, and the clamp keeps late resolutions
    // at 1.
    record.FlightFraction =
        std::clamp((elapsedSeconds_ - projectile.SpawnAt) / std::max(0.001f, projectile.TravelSeconds), 0.0f, 1.0f);
    record.Critical = projectile.Critical;
    record.IsRangerRain = projectile.IsRangerRain;
    record.IsStarfall = projectile.IsStarfall;
    record.Kind = resolution.Kind;
    record.ResolvedAt = elapsedSeconds_;
    record.ProjectileRuntimeId = projectile.RuntimeId;
    record.TargetEnemyRuntimeId = projectile.TargetEnemyRuntimeId;
    // Rain and starfall report where the target was last tracked, while other shots report the
    // point they were aimed at.
    record.TargetPathProgress = projectile.IsRangerRain || projectile.IsStarfall ? projectile.PreviousTargetPathProgress
                                                                                 : projectile.AimedPathProgress;
    // The record is stored before the event is raised, so a subscriber that looks at the list
    // already finds it.
    projectileResolutions_.push_back(record);
    if (HitResolved.HasSubscribers()) {
        HitResolved.Raise(Records::HitResolvedEvent(projectile.RuntimeId, projectile.TargetEnemyRuntimeId, resolution));
    }
}

void CombatRuntime::RetireUnavailableProjectiles() {
    for (size_t i = 0; i < projectiles_.size();) {
        Battle::ProjectileRuntime& p = projectiles_[i];
        if (p.IsStarfall || IsCombatTarget(FindTarget(p.TargetEnemyRuntimeId))) {
            ++i;
            continue;
        }
        // The shot is moved out and erased before publishing, so subscribers see a list without it
        // and the loop holds no reference across the event. The index stays put because the next
        // shot slides into position i. Starfall shots are kept even without a target.
        Battle::ProjectileRuntime retired = std::move(p);
        projectiles_.erase(projectiles_.begin() + static_cast<std::ptrdiff_t>(i));
        retired.HitResolution = Records::HitResolutionKind::TargetInvalid;
        PublishProjectileResolution(retired, Records::HitResolution::Invalid("target-unavailable"));
    }
}

} // namespace Pelloran::Core::Combat
