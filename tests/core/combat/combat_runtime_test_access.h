/*
 * Opens the combat runtime's inner steps to tests through static functions that pass their
 * arguments straight to one member and return its result. A test usually sets up state with the
 * setters, calls one step, and reads the outcome back through the getters or the returned value.
 * No state is kept here; everything lives in the runtime or in the enemies, units and projectiles
 * passed in. HeldBoard is the exception to plain forwarding, since it runs several calls in a
 * fixed order.
 */
#pragma once

// The combat runtime's tick steps and internals, for the tests that drive one step at a time or set a
// lane's state up directly. Each forwarder takes the runtime first, then the member's own arguments.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/combat/combat_runtime.h"

namespace Pelloran::Core::Combat {

// A struct, so that one friend declaration in a class can cover all of these functions. A const
// runtime parameter marks a member that can be called on a const lane; a plain one warns that the
// call may change it. Forwarders for static members take no runtime at all.
struct CombatRuntimeTestAccess {
    using UnitDefinitionPtr = CombatRuntime::UnitDefinitionPtr;
    using TacticalGear = CombatRuntime::TacticalGear;
    using TacticalHit = CombatRuntime::TacticalHit;

    // Taken from the runtime, so tests that wait for the strike follow the value if it changes.
    static constexpr float RangerFallSeconds = CombatRuntime::RangerFallSeconds;

    // Lane state
    static const Battle::SoloModeRunRules& SoloModeRules(const CombatRuntime& runtime) {
        // This is a reference, not a copy, so it must not be kept longer than the lane. The same
        // goes for the other getters here that return references.
        return runtime.SoloModeRules();
    }
    static int32_t TransferredEnemyCount(const CombatRuntime& runtime) { return runtime.TransferredEnemyCount(); }
    static bool ChallengeSpawnWindowClosed(const CombatRuntime& runtime) {
        return runtime.ChallengeSpawnWindowClosed();
    }
    // Writes the field itself, while the setters below go through a member function. Nothing else
    // follows from it: enemies stay and no outcome is decided until a test asks for that.
    static void SetChallengeSpawnWindowClosed(CombatRuntime& runtime, bool value) {
        runtime.challengeSpawnWindowClosed_ = value;
    }
    // Moves the clock without running a tick, so only values worked out from the time change.
    // Jumping to 9.0 ends a suppression due to end at 6.0, but spawns and moves nothing.
    static void SetElapsedSeconds(CombatRuntime& runtime, float value) { runtime.SetElapsedSeconds(value); }
    static void SetWave(CombatRuntime& runtime, int32_t value) { runtime.SetWave(value); }
    static void SetDefeatedEnemies(CombatRuntime& runtime, int32_t value) { runtime.SetDefeatedEnemies(value); }
    static void SetTotalDamage(CombatRuntime& runtime, float value) { runtime.SetTotalDamage(value); }
    // The text behind this reference may be replaced by the next event, so copy it when comparing
    // before and after.
    static const std::string& LastEvent(const CombatRuntime& runtime) { return runtime.LastEvent(); }
    // Lets a test plant a marker such as "x" and see later whether a call wrote an event of its
    // own.
    static void SetLastEvent(CombatRuntime& runtime, std::string value) { runtime.SetLastEvent(std::move(value)); }
    static int64_t SimulationTick(const CombatRuntime& runtime) { return runtime.SimulationTick(); }
    // Counts up towards CurrentSpawnInterval, and a spawn is due when it gets there. A versus lane
    // with round bosses starts at 1.6 - 1.4 = 0.2 s, so its first spawn is 1.4 s away.
    static float SpawnAccumulator(const CombatRuntime& runtime) { return runtime.SpawnAccumulator(); }
    // This is the lane's own list. Adding a shot to a vector may move its elements, so do not hold
    // a reference to one projectile across a step that can fire.
    static const std::vector<Battle::ProjectileRuntime>& Projectiles(const CombatRuntime& runtime) {
        return runtime.Projectiles();
    }
    static const ResolutionHistory& RecentProjectileResolutions(const CombatRuntime& runtime) {
        return runtime.RecentProjectileResolutions();
    }
    // Reading the next number does not use it up, so a test can print these counters without
    // shifting later ids.
    static int64_t NextDamageEventSequence(const CombatRuntime& runtime) { return runtime.NextDamageEventSequence(); }
    static int32_t NextProjectileRuntimeId(const CombatRuntime& runtime) { return runtime.NextProjectileRuntimeId(); }
    static const HeroDamageLedger& HeroDamage(const CombatRuntime& runtime) { return runtime.HeroDamage(); }
    // A function named Battle does not hide the namespace for the declarations below, because name
    // lookup before :: ignores functions.
    static const Battle::BattleSession& Battle(const CombatRuntime& runtime) { return runtime.Battle(); }
    // On lanes joined by ShareCoreWith this changes both: setting 51 on one makes the other report
    // 51.
    static void SetLives(CombatRuntime& runtime, int32_t value) { runtime.SetLives(value); }
    // Sets the result directly, so a test can put a lane into a finished state without playing to
    // it.
    static void SetOutcome(CombatRuntime& runtime, BattleOutcome value) { runtime.SetOutcome(value); }
    static float AttackSuppressionRemaining(const CombatRuntime& runtime) {
        // Gives the seconds left, not the end time, and is zero once the end has passed.
        return runtime.AttackSuppressionRemaining();
    }
    static float WaveDurationSeconds(const CombatRuntime& runtime) { return runtime.WaveDurationSeconds(); }

    // The tick
    static void SpawnEnemies(CombatRuntime& runtime, float deltaSeconds) { runtime.SpawnEnemies(deltaSeconds); }
    static void TickSwiftBlade(CombatRuntime& runtime, float seconds) { runtime.TickSwiftBlade(seconds); }
    static void MoveEnemies(CombatRuntime& runtime, float deltaSeconds) { runtime.MoveEnemies(deltaSeconds); }
    // Outcomes are decided here from the lane's present state, so set lives, wave or the spawn
    // window first.
    static void EvaluateOutcome(CombatRuntime& runtime) { runtime.EvaluateOutcome(); }
    // A negative amount changes nothing and a large one is capped: a lane with 5 lives that is
    // granted 100 ends at 9.
    static void GrantLives(CombatRuntime& runtime, int32_t amount) { runtime.GrantLives(amount); }
    static float CurrentSpawnInterval(const CombatRuntime& runtime) { return runtime.CurrentSpawnInterval(); }
    // Needs only the wave number, so a whole range of waves can be checked without building a
    // lane.
    static float VersusSpawnInterval(int32_t wave) { return CombatRuntime::VersusSpawnInterval(wave); }
    static float SecondsUntilNextWave(const CombatRuntime& runtime) { return runtime.SecondsUntilNextWave(); }
    static std::pair<int32_t, int32_t> TrialWaveStatus(const CombatRuntime& runtime) {
        return runtime.TrialWaveStatus();
    }

    // Attacks
    static float BaseAttackInterval(const CombatRuntime& runtime, const Battle::BoardUnit& unit) {
        return runtime.BaseAttackInterval(unit);
    }
    static bool IsCombatTarget(const CombatRuntime& runtime, const Battle::EnemyRuntime* enemy) {
        return runtime.IsCombatTarget(enemy);
    }
    // Returns nothing; what it gathers stays in the lane. Call it again after adding, moving or
    // killing enemies when a later step relies on the gathered targets.
    static void CollectTargets(CombatRuntime& runtime) { runtime.CollectTargets(); }
    static const std::vector<Battle::EnemyRuntime*>&
    BestTargets(CombatRuntime& runtime, const Battle::ITargetingPolicy& policy, int32_t limit) {
        // The list is returned by reference, and its entries are plain pointers to enemies the
        // lane keeps. Copy what must outlast the next call, and do not use an entry once its enemy
        // is gone.
        return runtime.BestTargets(policy, limit);
    }
    // The aura multiplier is given by the caller, not worked out here. Pass the result of
    // ResolveAdjacentDamageAuraMultiplier to include neighbours, or 1 to leave attack unscaled.
    static void Fire(CombatRuntime& runtime, const Battle::BoardUnit& unit, float auraMultiplier) {
        runtime.Fire(unit, auraMultiplier);
    }

    // Projectiles
    static Battle::ProjectileRuntime CreateProjectile(CombatRuntime& runtime, const Battle::BoardUnit& unit,
                                                      const Battle::EnemyRuntime* target,
                                                      const Battle::AttackSnapshot& attack, float travelSeconds) {
        // The projectile comes back by value, so a test can edit it and hand it to a hit step
        // below without touching the shots in flight.
        return runtime.CreateProjectile(unit, target, attack, travelSeconds);
    }
    // The default order covers a plain shot, so only tests of special shots need to fill one in.
    static void QueueProjectile(CombatRuntime& runtime, const Battle::BoardUnit& unit, int32_t slot,
                                const Battle::EnemyRuntime* target, float attack,
                                const CombatRuntime::ShotOrder& order = {}) {
        runtime.QueueProjectile(unit, slot, target, attack, order);
    }

    // Damage
    static Battle::DamageRequest CreateDamageRequest(const CombatRuntime& runtime, float attack, float skillMultiplier,
                                                     bool critical, float criticalDamage, float outgoingMultiplier,
                                                     float bossMultiplier, float modeModifier,
                                                     const Battle::EnemyRuntime& target, Records::DamageElement element,
                                                     float finalSpecialModifier) {
        // Seven of these arguments are floats, five of them before the target with just a bool
        // between, so swapping two still compiles. Nothing is applied: the lane and the target are
        // const, and the request must be passed on to have an effect.
        return runtime.CreateDamageRequest(attack, skillMultiplier, critical, criticalDamage, outgoingMultiplier,
                                           bossMultiplier, modeModifier, target, element, finalSpecialModifier);
    }
    static float ApplyResolvedDamage(CombatRuntime& runtime, Battle::EnemyRuntime* target, float resolvedDamage,
                                     bool critical, const CombatRuntime::DamageSource& source, bool bypassShield) {
        // Takes damage that has already been worked out, so critical is passed along as a fact
        // about the hit and a test must scale the amount itself.
        return runtime.ApplyResolvedDamage(target, resolvedDamage, critical, source, bypassShield);
    }
    static float ApplyCurrentHealthDamage(CombatRuntime& runtime, Battle::EnemyRuntime* target, float ratio,
                                          int32_t sourceRuntimeId, std::string_view abilityId,
                                          std::string_view sourceUnitId, Records::DamageSourceKind sourceKind,
                                          Records::DamageElement element) {
        // The ability id comes before the unit id and both are string views, so a swap compiles
        // and only shows in the recorded source.
        return runtime.ApplyCurrentHealthDamage(target, ratio, sourceRuntimeId, abilityId, sourceUnitId, sourceKind,
                                                element);
    }
    static Records::DamageElement ResolveDamageElement(const Units::UnitDefinition* definition) {
        return CombatRuntime::ResolveDamageElement(definition);
    }

    // Hero mechanics
    static float ResolveMechanicAttackMultiplier(CombatRuntime& runtime, const Battle::BoardUnit& unit,
                                                 const Battle::EnemyRuntime* primaryTarget, int32_t activeEnemyCount) {
        // Takes a mutable lane, unlike the aura lookup below, so do not call it a second time just
        // to look at the value.
        return runtime.ResolveMechanicAttackMultiplier(unit, primaryTarget, activeEnemyCount);
    }
    static float ResolveAdjacentDamageAuraMultiplier(const CombatRuntime& runtime, const Battle::BoardUnit& attacker) {
        return runtime.ResolveAdjacentDamageAuraMultiplier(attacker);
    }
    static float ApplyStandardUnitAttack(CombatRuntime& runtime, Battle::ProjectileRuntime& projectile,
                                         Battle::EnemyRuntime& target, const Battle::DamageRequest& request,
                                         Records::DamageElement element) {
        // Projectile and target are both mutable, and either may be changed by the hit. Use new
        // ones for each case, or the second case starts from the first one's result.
        return runtime.ApplyStandardUnitAttack(projectile, target, request, element);
    }
    static void ApplyMechanicAfterHit(CombatRuntime& runtime, Battle::ProjectileRuntime& projectile,
                                      Battle::EnemyRuntime& target, Records::DamageElement element) {
        // Covers only what follows a hit. The hit's own damage is a separate call, so a test can
        // look at the follow-up alone.
        runtime.ApplyMechanicAfterHit(projectile, target, element);
    }
    static float ApplyMoonfanCombinedAttack(CombatRuntime& runtime, Battle::ProjectileRuntime& projectile,
                                            Battle::EnemyRuntime& target, const Battle::DamageRequest& basicRequest) {
        // The request for the basic hit is passed in, so build it with CreateDamageRequest for the
        // same target.
        return runtime.ApplyMoonfanCombinedAttack(projectile, target, basicRequest);
    }
    static void ChargeRanger(CombatRuntime& runtime, const Battle::BoardUnit& unit, float aura) {
        runtime.ChargeRanger(unit, aura);
    }
    // The charge comes before the caster, and it is an argument of its own. A value stored with
    // SetRangerCharge does not reach this call unless the test passes it.
    static void RangerStrike(CombatRuntime& runtime, float charge, const Battle::BoardUnit& caster) {
        runtime.RangerStrike(charge, caster);
    }
    static void TriggerRuzezireBlaze(CombatRuntime& runtime, const Battle::BoardUnit& caster) {
        runtime.TriggerRuzezireBlaze(caster);
    }
    static bool TriggerTimedRankGrowth(CombatRuntime& runtime, const Battle::BoardUnitPtr& caster) {
        // Takes the shared unit pointer, not a reference, so the test needs the board's own
        // handle. The result tells whether the trigger took effect.
        return runtime.TriggerTimedRankGrowth(caster);
    }
    // Feeds a merge result straight to the handler, so a test can describe a merge that no session
    // carried out.
    static void HandleBattleUnitMerged(CombatRuntime& runtime, const Battle::MergeResolution& resolution) {
        runtime.HandleBattleUnitMerged(resolution);
    }
    // Run this after changing the board by hand, so that the lane takes note of the change before
    // the next step.
    static void ObserveBoard(CombatRuntime& runtime) { runtime.ObserveBoard(); }
    static float RangerCharge(const CombatRuntime& runtime) { return runtime.RangerCharge(); }
    static void SetRangerCharge(CombatRuntime& runtime, float value) { runtime.SetRangerCharge(value); }
    static float RangerDamageDealt(const CombatRuntime& runtime) { return runtime.RangerDamageDealt(); }
    static void SetRangerDamageDealt(CombatRuntime& runtime, float value) { runtime.SetRangerDamageDealt(value); }
    // There is no setter for this one. A test reaches the closed state by driving the lane, not by
    // writing it.
    static bool RangerClosed(const CombatRuntime& runtime) { return runtime.RangerClosed(); }

    // Legendary passives
    static float LegendaryStrength(const CombatRuntime& runtime, const Units::UnitDefinition* source,
                                   int32_t runtimeId) {
        // The definition and the runtime id are separate arguments, so a test can ask about a
        // definition for an id that it chooses.
        return runtime.LegendaryStrength(source, runtimeId);
    }
    static float LegendaryPower(const CombatRuntime& runtime, const Units::UnitDefinition* source, int32_t runtimeId) {
        return runtime.LegendaryPower(source, runtimeId);
    }
    static float ResolveLegendaryAttackMultiplier(const CombatRuntime& runtime, const Battle::BoardUnit& unit,
                                                  const Battle::EnemyRuntime* target) {
        return runtime.ResolveLegendaryAttackMultiplier(unit, target);
    }
    static float ResolveLegendaryHaste(const CombatRuntime& runtime, const Battle::BoardUnit& receiver) {
        // This form takes the unit itself and reads the board as it stands. HeldBoard below uses
        // the form that takes a board slot.
        return runtime.ResolveLegendaryHaste(receiver);
    }
    // The board-wide answers the attack walk takes from the board as the lane last read it, read
    // afresh first as each tick does.
    struct HeldBoardAnswers {
        float Haste = 0.0f;
        float CriticalChance = 0.0f;
        // Filled through a reference parameter of the critical chance call, so it stays 0 if that
        // call adds nothing.
        float TeamCritDamage = 0.0f;
    };
    static HeldBoardAnswers HeldBoard(CombatRuntime& runtime, const Battle::BoardUnit& receiver,
                                      const std::string& heroId, float chance) {
        // Must come before the flag is set. From then on the answers use the board as last read,
        // so a unit placed since the previous read would otherwise be missing.
        runtime.RefreshBoard();
        HeldBoardAnswers answers;
        // Switches the two calls below to the held board, which is how the attack walk asks them.
        runtime.boardAsRead_ = true;
        answers.Haste = runtime.ResolveLegendaryHaste(runtime.BoardSlotOf(receiver));
        // One call yields two answers: the chance is returned and the team critical damage is
        // written into the second field.
        answers.CriticalChance = runtime.ResolveCriticalChance(heroId, chance, answers.TeamCritDamage);
        // Cleared before returning, so later calls in the same test look at the board afresh after
        // it has been changed.
        runtime.boardAsRead_ = false;
        return answers;
    }
    static void PresentLegendaryPassive(CombatRuntime& runtime, Units::UnitMechanicKind kind,
                                        const Battle::EnemyRuntime& target) {
        runtime.PresentLegendaryPassive(kind, target);
    }
    static float LegendaryDamage(CombatRuntime& runtime, const Battle::ProjectileRuntime& projectile,
                                 Battle::EnemyRuntime* target, float multiplier, Records::DamageElement element) {
        // The multiplier applies to the attack carried by the projectile, so the shot must be set
        // up with a real attack value first.
        return runtime.LegendaryDamage(projectile, target, multiplier, element);
    }
    static bool CountLegendaryMark(Battle::EnemyRuntime& target, int32_t sourceId, int32_t cadence, float seconds) {
        // No lane is passed, so the count has to live on the target. Reusing one enemy between
        // cases carries its marks along, and different source ids should be used to tell two
        // sources apart.
        return CombatRuntime::CountLegendaryMark(target, sourceId, cadence, seconds);
    }
    static void QueueStarfall(CombatRuntime& runtime, const Battle::BoardUnit& caster, int32_t resultSlot) {
        runtime.QueueStarfall(caster, resultSlot);
    }

    // Co-op links and bosses
    static CombatRuntime* CoopPartner(const CombatRuntime& runtime) { return runtime.CoopPartner(); }
    static float AidUntil(const CombatRuntime& runtime) { return runtime.AidUntil(); }
    static bool Aiding(const CombatRuntime& runtime) { return runtime.Aiding(); }
    // The lane is const but the enemy is not, so any lasting change lands on the enemy. The result
    // is the part of delta the boss may spend moving.
    static float BossMovementSeconds(const CombatRuntime& runtime, Battle::EnemyRuntime& enemy, float delta) {
        return runtime.BossMovementSeconds(enemy, delta);
    }
    // Takes no time, so what is due depends on the lane's own state. Set the clock with
    // SetElapsedSeconds first.
    static void CastDueBossSkills(CombatRuntime& runtime) { runtime.CastDueBossSkills(); }
    static int32_t FeaturedSkill(const CombatRuntime& runtime) { return runtime.FeaturedSkill(); }
    static float FieldPower(const CombatRuntime& runtime) { return runtime.FieldPower(); }
    static bool PartnerTarget(const CombatRuntime& runtime, int32_t id) { return runtime.PartnerTarget(id); }
    static float AttackPowerFieldMultiplier(const CombatRuntime& runtime) {
        return runtime.AttackPowerFieldMultiplier();
    }

    // Star fate
    static constexpr int32_t ConstellationStatus = CombatRuntime::ConstellationStatus;
    static bool FateFormation(const CombatRuntime& runtime, int32_t slot, Battle::FateCondition condition) {
        return runtime.FateFormation(slot, condition);
    }
    static bool FateMatch(const CombatRuntime& runtime, Battle::FateCondition when, const Battle::EnemyRuntime& target,
                          const Battle::ProjectileRuntime& projectile, const Battle::DamageRequest& request,
                          int32_t slot, int32_t& population) {
        // The population argument is passed by reference and can be written by the call. Give it a
        // starting value, and start again from that value for each independent check.
        return runtime.FateMatch(when, target, projectile, request, slot, population);
    }
    static bool ApplyStarGift(CombatRuntime& runtime, const Battle::StarFate& node, const UnitDefinitionPtr& unit,
                              int32_t sourceId, float attack, Battle::EnemyRuntime* target,
                              Records::DamageElement element) {
        return runtime.ApplyStarGift(node, unit, sourceId, attack, target, element);
    }
    static Battle::EnemyRuntime* FateTarget(const CombatRuntime& runtime, const Battle::EnemyRuntime* except,
                                            const Battle::EnemyRuntime* first, const Battle::EnemyRuntime* second,
                                            bool back) {
        // The first three enemies have the same type, so their order matters: the one to leave out
        // comes first, then the two to consider.
        return runtime.FateTarget(except, first, second, back);
    }
    static bool ApplyStarStatus(Battle::EnemyRuntime& target, Records::StatusEffectKind kind, float amount) {
        // Works on the enemy alone, so no lane is needed, and the result tells whether the status
        // was applied.
        return CombatRuntime::ApplyStarStatus(target, kind, amount);
    }
    static void ResolveFateChange(CombatRuntime& runtime, const UnitDefinitionPtr& unit, int32_t runtimeId,
                                  int32_t rankBefore, int32_t slot, Battle::FateCondition when) {
        // Three plain integers follow the unit: its id, its rank before the change, then its slot.
        // A wrong order still compiles.
        runtime.ResolveFateChange(unit, runtimeId, rankBefore, slot, when);
    }
    static int32_t AuthoredFateMask(const CombatRuntime& runtime, const Battle::ProjectileRuntime& shot,
                                    const Battle::EnemyRuntime& target) {
        // Returns several answers packed into one integer, so test single bits instead of
        // comparing with true.
        return runtime.AuthoredFateMask(shot, target);
    }
    static Battle::DamageRequest FateRequest(const Battle::DamageRequest& request, int32_t pierce, int32_t penetrate,
                                             int32_t power) {
        // Builds a new request and leaves the given one as it was, so one base request can serve
        // many cases.
        return CombatRuntime::FateRequest(request, pierce, penetrate, power);
    }

    // Overclock effects
    static bool OpposingRevolver(const CombatRuntime& runtime) { return runtime.OpposingRevolver(); }
    static int32_t OverclockSiegeKillCount(const CombatRuntime& runtime) { return runtime.OverclockSiegeKillCount(); }
    static void SetOverclockSiegeKillCount(CombatRuntime& runtime, int32_t value) {
        // Puts the count just below a threshold, so a test need not play out every kill. The
        // setters for the health bonus and the ward blocks serve the same purpose.
        runtime.SetOverclockSiegeKillCount(value);
    }
    static float OverclockIncomingHealthBonus(const CombatRuntime& runtime) {
        return runtime.OverclockIncomingHealthBonus();
    }
    static void SetOverclockIncomingHealthBonus(CombatRuntime& runtime, float value) {
        runtime.SetOverclockIncomingHealthBonus(value);
    }
    static float OverclockCriticalChancePenalty(const CombatRuntime& runtime) {
        return runtime.OverclockCriticalChancePenalty();
    }
    static float OverclockCriticalDamagePenalty(const CombatRuntime& runtime) {
        return runtime.OverclockCriticalDamagePenalty();
    }
    static int32_t OverclockWardBlockCount(const CombatRuntime& runtime) { return runtime.OverclockWardBlockCount(); }
    static void SetOverclockWardBlockCount(CombatRuntime& runtime, int32_t value) {
        runtime.SetOverclockWardBlockCount(value);
    }
    static float OverclockInvulnerableUntil(const CombatRuntime& runtime) {
        return runtime.OverclockInvulnerableUntil();
    }
    static Battle::DamageRequest OverclockNormalDamage(const CombatRuntime& runtime,
                                                       const Battle::DamageRequest& source,
                                                       const Battle::ProjectileRuntime& projectile,
                                                       const Battle::EnemyRuntime& target) {
        // Returns an adjusted copy and applies nothing; compare it with the source request to see
        // what changed.
        return runtime.OverclockNormalDamage(source, projectile, target);
    }
    static void ApplyOverclockOnHit(CombatRuntime& runtime, const Battle::ProjectileRuntime& projectile,
                                    Battle::EnemyRuntime& target) {
        runtime.ApplyOverclockOnHit(projectile, target);
    }
    static int32_t RollOverclockPierce(CombatRuntime& runtime, std::string_view unitId) {
        // A roll takes a mutable lane because it may advance the random state. Calling it more or
        // less often can change every later draw in the same lane.
        return runtime.RollOverclockPierce(unitId);
    }
    static float OverclockCriticalChance(const CombatRuntime& runtime, float chance) {
        // Takes the base chance and returns the adjusted one, so the penalty can be checked
        // without firing a shot.
        return runtime.OverclockCriticalChance(chance);
    }
    static float OverclockCriticalDamage(const CombatRuntime& runtime, float damage) {
        return runtime.OverclockCriticalDamage(damage);
    }
    static bool SuppressOverclockSpawn(CombatRuntime& runtime, const Battle::EnemyDefinition& definition, bool native) {
        // Takes a mutable lane, so asking the question may itself count; call it once per spawn
        // that the test means to describe.
        return runtime.SuppressOverclockSpawn(definition, native);
    }
    static void ScaleOverclockHealth(Battle::EnemyRuntime& enemy, double multiplier) {
        // The multiplier is a double although enemy health is printed and compared as float
        // elsewhere, so expect rounding when checking exact values.
        CombatRuntime::ScaleOverclockHealth(enemy, multiplier);
    }
    static void RegisterOverclockDefeat(CombatRuntime& runtime, const Battle::EnemyRuntime& enemy) {
        runtime.RegisterOverclockDefeat(enemy);
    }
    static PvpGoalCoreState PreviewOverclockCoreDamage(const CombatRuntime& runtime, int64_t coreDamage) {
        // First of two steps: the lane is const, so this only returns the state that the damage
        // would lead to. Nothing changes until that state is given to CommitOverclockCoreState.
        return runtime.PreviewOverclockCoreDamage(coreDamage);
    }
    static void CommitOverclockCoreState(CombatRuntime& runtime, const PvpGoalCoreState& state) {
        runtime.CommitOverclockCoreState(state);
    }

    // Tactical gear and duel tactics
    static void TacticalImpact(CombatRuntime& runtime, const TacticalGear& gear, const Battle::ProjectileRuntime& shot,
                               Battle::EnemyRuntime& target, const TacticalHit& before) {
        // The state before the hit is supplied by the caller, because the target already carries
        // the hit when this runs.
        runtime.TacticalImpact(gear, shot, target, before);
    }
    static void TacticalMerge(CombatRuntime& runtime, const Battle::BoardUnit& unit) { runtime.TacticalMerge(unit); }
    static void TryTacticalProc(CombatRuntime& runtime, const Overclock::OverclockModuleDefinition& item,
                                Battle::EnemyRuntime* original, int32_t sourceId, std::string_view unitId,
                                float attack) {
        // Takes the enemy as a pointer and may decide not to act. ApplyTacticalPayload below takes
        // a reference and is the way to test the effect without that decision.
        runtime.TryTacticalProc(item, original, sourceId, unitId, attack);
    }
    static void ApplyTacticalPayload(CombatRuntime& runtime, const Overclock::OverclockModuleDefinition& item,
                                     Battle::EnemyRuntime& enemy, int32_t sourceId, std::string_view unitId,
                                     float attack) {
        runtime.ApplyTacticalPayload(item, enemy, sourceId, unitId, attack);
    }
    static float TacticSeconds(const CombatRuntime& runtime, std::string_view id, float step) {
        return runtime.TacticSeconds(id, step);
    }

    // The versus lane tick and goal transitions
    static Battle::EnemyRuntime* FindPvpEnemy(const CombatRuntime& runtime, int32_t laneLocalRuntimeId) {
        // Looks up by the lane's own enemy id, which starts at 1 in a new lane. The same number
        // can name another enemy in another lane.
        return runtime.FindPvpEnemy(laneLocalRuntimeId);
    }
    static void ApplyPvpPathSample(Battle::EnemyRuntime& enemy, const Maps::BattlePathSample& sample) {
        // Copies a ready path sample onto the enemy, so a position can be set without moving along
        // the path.
        CombatRuntime::ApplyPvpPathSample(enemy, sample);
    }

    // Snapshot and restore
    static void RestorePvpIdentityCounter(CombatRuntime& runtime, int64_t nextLaneLocalEnemyRuntimeId) {
        // The counter must lie above the ids of the enemies already restored, or a new enemy would
        // repeat one of them.
        runtime.RestorePvpIdentityCounter(nextLaneLocalEnemyRuntimeId);
    }

    // Events
    static Platform::Event<const Records::DamageAppliedEvent&>& DamageApplied(CombatRuntime& runtime) {
        // Returns the lane's own event so a test can subscribe to it. Keep the returned
        // subscription for as long as the handler should be called.
        return runtime.DamageApplied;
    }
};

} // namespace Pelloran::Core::Combat
