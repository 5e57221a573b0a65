#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/battle/battle_session.h"
#include "core/battle/enemy_runtime.h"
#include "core/battle/projectile_runtime.h"
#include "core/battle/random_provider.h"
#include "core/battle/solo_mode_run_rules.h"
#include "core/battle/star_fate_book.h"
#include "core/battle/status_effects.h"
#include "core/battle/targeting_policies.h"
#include "core/battle/trial_wave_roster.h"
#include "core/combat/coop_team.h"
#include "core/combat/damage_event_buffer.h"
#include "core/combat/flat_id_map.h"
#include "core/combat/hero_combat_cues.h"
#include "core/combat/hero_damage_ledger.h"
#include "core/combat/hero_flight_geometry.h"
#include "core/combat/lane_event.h"
#include "core/combat/pvp_combat_restore_state.h"
#include "core/combat/pvp_goal_candidate.h"
#include "core/combat/pvp_goal_damage_policy.h"
#include "core/combat/resolution_history.h"
#include "core/maps/battle_lane_routes.h"
#include "core/maps/battle_path_evaluator.h"
#include "core/records/damage_applied_event.h"
#include "core/records/hit_resolution.h"
#include "core/records/projectile_snapshot.h"
#include "core/units/hero_combat_traits.h"
#include "core/units/hero_ids.h"
#include "core/units/unit_enums.h"
#include "platform/base/event.h"

namespace Pelloran::Core::Combat {

using Units::HeroCombatTraits;

enum class BattleOutcome : int32_t { Playing = 0, Won = 1, Lost = 2 };

// The core state a breach or a goal hit would leave.
struct PvpGoalCoreState {
    int32_t Lives = 0;
    int32_t ShieldCharges = 0;
    BattleOutcome Outcome = BattleOutcome::Playing;
    bool ShieldAbsorbed = false;
    float OverclockGuardSeconds = 0.0f;
    float OverclockPermanentAttack = 0.0f;

    PvpGoalCoreState() = default;
    PvpGoalCoreState(int32_t lives, int32_t shieldCharges, BattleOutcome outcome, bool shieldAbsorbed,
                     float guardSeconds, float permanentAttack)
        : Lives(lives), ShieldCharges(shieldCharges), Outcome(outcome), ShieldAbsorbed(shieldAbsorbed),
          OverclockGuardSeconds(guardSeconds), OverclockPermanentAttack(permanentAttack) {}
};

// The combat simulation of one lane: monsters on the path, the heroes' attacks and projectiles,
// damage and its events, waves, the core's lives and the outcome. It reads the lane's battle session
// (board, attack figures) and pays kill rewards into it; the session never reads the runtime. Every
// draw comes from the runtime's own generator in a fixed order, so a lane replays from its seed and
// its step sequence. Main thread only; events are raised synchronously inside the operation.
class CombatRuntime {
public:
    using EnemyDefinitionPtr = std::shared_ptr<const Battle::EnemyDefinition>;
    using UnitDefinitionPtr = std::shared_ptr<const Units::UnitDefinition>;

    static constexpr int32_t DamageEventCapacity = 1024;

    // Who dealt a hit and how it shows; the damage event carries each field.
    struct DamageSource {
        // The board unit's runtime id; 0 for none.
        int32_t RuntimeId = 0;
        std::string_view UnitId{};
        std::string_view AbilityId{};
        Records::DamageSourceKind Kind = Records::DamageSourceKind::Basic;
        Records::DamageElement Element = Records::DamageElement::Neutral;
        std::string_view StyleKey{};
    };

    // How a queued shot differs from a plain one; the defaults make a plain shot.
    struct ShotOrder {
        float ExtraDelay = 0.0f;
        float MoonShatterDuration = 0.0f;
        bool AdditionalAttack = false;
        // 1 ignores defence, 2 resistance.
        int32_t OverclockPierce = 0;
        // Follows its volley at twice the flight time.
        bool Echo = false;
        bool ShowPoweredHit = false;
        int32_t PreviousVolleyTargetId = 0;
        bool Accent = false;
    };

    // Throws ArgumentNullError "battle" / "enemyDefinitions", ArgumentError for a non-canonical PvP
    // path or solo rules of another mode, ArgumentOutOfRangeError "playerSlotIndex" for a versus slot
    // other than 0 or 1. Null optional arguments take the defaults.
    CombatRuntime(std::shared_ptr<Battle::BattleSession> battle,
                  std::shared_ptr<const Battle::EnemyPool> enemyDefinitions, Battle::BattleModeId mode, int32_t seed,
                  std::shared_ptr<const Maps::BattlePathEvaluator> pvpPathEvaluator = nullptr,
                  int32_t playerSlotIndex = -1,
                  std::shared_ptr<const Combat::PvpGoalDamagePolicy> goalDamagePolicy = nullptr,
                  std::shared_ptr<const Battle::ITargetingPolicy> targetingPolicy = nullptr,
                  std::shared_ptr<const Battle::IHitResolver> projectileHitResolver = nullptr,
                  std::shared_ptr<Battle::IRandomProvider> randomProvider = nullptr,
                  std::optional<Battle::SoloModeRunRules> soloRules = std::nullopt,
                  std::optional<int32_t> matchBossSeed = std::nullopt, int32_t coopLane = -1);
    CombatRuntime(const CombatRuntime&) = delete;
    CombatRuntime& operator=(const CombatRuntime&) = delete;

    // ---- Lane state ----
    int32_t PvpPlayerSlotIndex() const { return pvpPlayerSlotIndex_; }
    int32_t ShieldCharges() const { return shieldCharges_; }
    BattleOutcome Outcome() const { return outcome_; }
    float ElapsedSeconds() const { return elapsedSeconds_; }
    int32_t Wave() const { return wave_; }
    int32_t DefeatedEnemies() const { return defeatedEnemies_; }
    int32_t PressureEligibleKills() const { return pressureEligibleKills_; }
    float TotalDamage() const { return totalDamage_; }
    bool PopulationLimitExceeded() const { return populationLimitExceeded_; }

    const std::vector<std::unique_ptr<Battle::EnemyRuntime>>& Enemies() const { return enemies_; }
    const DamageEventBuffer& DamageEvents() const { return damageEvents_; }
    // The shots in flight, in runtime id order, and the last resolutions, newest last.
    const std::vector<Battle::ProjectileRuntime>& Projectiles() const { return projectiles_; }
    const ResolutionHistory& RecentProjectileResolutions() const { return projectileResolutions_; }
    uint64_t RandomState() const { return random_->State(); }
    void RestoreRandomState(uint64_t state) { random_->RestoreState(state); }

    int32_t Lives() const { return coreHealth_->Current + ManualCoreBonus(); }
    int32_t StartingLives() const { return baseStartingLives_ + ManualCoreBonus(); }
    void ShareCoreWith(CombatRuntime& partner) { partner.coreHealth_ = coreHealth_; }
    bool HasRoundBosses() const { return hasRoundBosses_; }
    // None (empty) without a round-boss table.
    std::string RoundBossId(int32_t round) const;
    static int32_t BossIndexForRound(int32_t seed, int32_t round);
    int64_t NextLaneLocalEnemyRuntimeId() const { return nextEnemyId_; }
    bool UsesCanonicalPvpPath() const { return pvpPath_ != nullptr; }

    // ---- The tick ----
    // Throws InvalidOperationError on a versus lane (ticked by the match session's candidate order).
    void Tick(float deltaSeconds);
    bool BeginTick(float deltaSeconds);
    bool SpawnEnemy(float healthMultiplier, bool generatesPressure, const EnemyDefinitionPtr& roundBoss,
                    int32_t completedRound, const EnemyDefinitionPtr& scheduled) {
        return SpawnOnLane(healthMultiplier, generatesPressure, roundBoss, completedRound, scheduled, nullptr, 0.0f,
                           false, false);
    }
    // Throws ArgumentOutOfRangeError "sourceRuntimeId" below 1.
    void ApplySwiftBlade(int32_t sourceRuntimeId);
    void CleanupAndReward();
    void SuppressAttacks(float seconds);
    void Surrender();
    int32_t AliveCount() const;
    // 0 once a trial's spawn window has closed.
    float SecondsUntilNextWave() const;
    // A trial sends no wave after its last one; the run line then asks to clear the field.
    bool ChallengeSpawnWindowClosed() const { return challengeSpawnWindowClosed_; }
    // The oldest wave still on the path and how many of it are left, those still to come included.
    std::pair<int32_t, int32_t> TrialWaveStatus() const;

    // ---- Attacks ----
    void SchedulePassives(float deltaSeconds);
    void ScheduleAttacks(float acceleratedSeconds);
    float UntilAttack(int32_t runtimeId) const;

    // ---- Projectiles ----
    void ResolveProjectiles();

    // ---- Damage ----
    int64_t CoopAssistedDamage() const;

    // ---- Hero mechanics ----
    bool ToggleRanger();
    bool RangerClosed() const { return rangerClosed_; }
    int32_t CoopControls() const { return coopControls_; }

    // ---- Co-op links and bosses ----
    void SetCoopPartner(CombatRuntime* partner) { coopPartner_ = partner; }
    void SetTeam(ICoopTeam* team) { team_ = team; }
    ICoopTeam* Team() const { return team_; }
    void SetAidUntil(float value) { aidUntil_ = value; }
    void ApplyCoopPower(float multiplier, float durationSeconds);
    // Throws InvalidOperationError "Featured boss missing from roster." for a boss the roster lacks.
    void SetFeaturedBoss(int32_t skill);
    bool Featured(const Battle::EnemyDefinition* enemy) const;
    EnemyDefinitionPtr CoopBossForWave(int32_t wave) const;
    // Whether the monster with that id walks the co-op partner's path.
    bool PartnerTarget(int32_t id) const;
    int32_t FeaturedKills() const { return featuredKills_; }
    float CoopPowerSeconds() const { return coopLane_ >= 0 ? attackPowerFieldRemaining_ : 0.0f; }
    // A monster bought in the opponent's shop; false when the lane cannot take it.
    bool TryReceiveShopMonster(const EnemyDefinitionPtr& enemy);
    // Pressure monsters sent by the opponent, at most 20 at a time and never past the live-enemy cap.
    // Answers how many arrived. Throws InvalidOperationError when a versus lane would run out of ids.
    int32_t ReceiveTransferredEnemies(int32_t count, float healthMultiplier);

    // ---- Star fate ----
    // The hero, its board slot and the stars to light: bit i stands for star i + 1 (node i of its page).
    Platform::Event<const UnitDefinitionPtr&, int32_t, int32_t> StarFateTriggered;

    // ---- Overclock effects ----
    // PvP only: the opponent lane's session, set (and kept alive) by the match session.
    void SetOpposingOverclockSource(const Battle::BattleSession* value) { opposingOverclockSource_ = value; }
    int32_t OverclockSuppressedWave() const { return overclockSuppressedWave_; }
    void SetOverclockSuppressedWave(int32_t value) { overclockSuppressedWave_ = value; }
    void SetOverclockCriticalChancePenalty(float value) { overclockCriticalChancePenalty_ = value; }
    void SetOverclockCriticalDamagePenalty(float value) { overclockCriticalDamagePenalty_ = value; }
    bool OverclockLastStandUsed() const { return overclockLastStandUsed_; }
    // The health share to add to the opponent's monsters.
    Platform::Event<float> OverclockOpponentHealthRaised;

    void AddOverclockOpponentHealth(float additiveBonus);
    // Before any interference of the opponent; true when the opening ward blocks it.
    bool TryBlockOverclockInterference(int32_t round);
    Records::OverclockStrategicSnapshot CreateOverclockStrategySnapshot(int32_t round) const;
    // Monsters already on the lane keep their health.
    void RestoreOverclockStrategy(const Records::OverclockStrategicSnapshot& state);

    // ---- Tactical gear and duel tactics ----
    // Empty until the lane uses its one tactic; it stays set after the window.
    const std::string& DuelTacticId() const { return duelTacticId_; }
    // Lane seconds.
    float DuelTacticStartedAt() const { return duelTacticStartedAt_; }
    float DuelTacticRemaining() const;
    // The match session has already accepted the command.
    void ActivateDuelTactic(std::string_view id);
    void RestoreDuelTactic(const Records::LaneSnapshot& state);
    bool DuelTacticActive(std::string_view id) const;

    // ---- The versus lane tick and goal transitions ----
    // A versus lane never takes lives in its own tick: it reports the enemies that reached the goal,
    // and the match commits them lane by lane in slot order before it completes each lane's tick.
    // The operations that need the PvP path throw InvalidOperationError
    // "This combat runtime is not PvP Path v2." without one.

    // Proves that every enemy the next tick may create still gets a lane-local id; throws
    // InvalidOperationError "Lane-local enemy runtime id is exhausted." otherwise.
    void ValidatePvpTickPreconditions(float deltaSeconds, int64_t reservedTransferSpawns,
                                      bool commandsMayFreeEverySlot) const;
    // The goal candidates of this frame, as a copy.
    std::vector<PvpGoalCandidate> TickPvp(float deltaSeconds);
    // Throws ArgumentOutOfRangeError "coreDamageFixed" for a damage other than 1 or 30.
    PvpGoalCoreState PreviewPvpGoalCoreState(int64_t coreDamageFixed) const;
    // Throws InvalidOperationError "PvP goal transition precondition failed." or
    // "PvP goal core state is invalid.".
    void ValidatePvpGoalTransition(const Battle::EnemyRuntime* enemy, const PvpGoalCoreState& nextCore) const;
    // Throws ArgumentNullError "enemy" for none.
    void ApplyPreparedPvpGoalTransition(Battle::EnemyRuntime* enemy, const PvpGoalCoreState& nextCore);
    void RollbackPvpGoalCandidate(Battle::EnemyRuntime* enemy, int64_t previousProgressFixed);
    void CompletePvpTick();

    // ---- Snapshot and restore ----
    // Fills the runtime's own fields of a lane snapshot (the session writes the board, enemies and
    // summary). The target's elements and capacity are reused, so a snapshot kept between frames is
    // refilled without growing. Throws ArgumentNullError "snapshot".
    void WriteRuntimeSnapshot(Records::LaneSnapshot* snapshot) const;
    // Checks the combat half of a lane snapshot against this versus lane and builds the state to swap
    // in; the lane is not changed. Throws InvalidOperationError for a lane without the PvP path and for
    // every field the lane could not run from, ArgumentNullError "snapshot", ArgumentOutOfRangeError
    // for a progress off the path and DuplicateKeyError for a timer, cooldown or hero repeated.
    PvpCombatRestoreState PrepareValidatedPvpLaneRestore(const Records::LaneSnapshot* snapshot) const;
    // Swaps a prepared state into the lane; no checks of its own. Raises no star event.
    void ApplyPreparedPvpLaneRestore(PvpCombatRestoreState&& restored);
    // (end of snapshot and restore)

    // ---- Events ----
    // Raised once the shot is in the list; the record is valid during the call only.
    LaneEvent<CombatRuntime, const Battle::ProjectileRuntime&> ProjectileLaunched;
    // Raised once the resolution is the newest of RecentProjectileResolutions.
    LaneEvent<CombatRuntime, const Records::HitResolvedEvent&> HitResolved;
    Platform::Event<Units::UnitMechanicKind, int32_t, int32_t, float> SkillImpact;
    Platform::Event<const UnitDefinitionPtr&, int32_t, float> HeroImpact;
    Platform::Event<const UnitDefinitionPtr&, int32_t> HeroBoardAccent;
    Platform::Event<int32_t, const std::string&> GrowthCompleted;
    // Mechanic kind, target runtime id, target path fraction.
    Platform::Event<Units::UnitMechanicKind, int32_t, float> LegendaryPassiveTriggered;

    // Seconds left of the lane's temporary Cloud Hands (the board's formation effect shows it).
    float TaijiCloudHandsRemaining() const { return taijiCloudHandsRemaining_; }

private:
    // The tick steps and the lane's internals. Tests that drive one step or set up a state directly
    // reach them through tests/core/combat/combat_runtime_test_access.h.
    friend struct CombatRuntimeTestAccess;

    // Lives without the manual bonus; two co-op lanes share one.
    struct CoreHealth {
        int32_t Current = 0;
    };

    static constexpr float CoopWaveSeconds = 10.0f;
    static constexpr float VersusRoundSeconds = 90.0f;
    static constexpr float OpeningBossDrawSeconds = 1.4f;
    static constexpr float BossCastDelay = 5.0f;
    static constexpr float BossWindup = 0.38f;
    static constexpr float BossRecovery = 0.55f;
    static constexpr float RangerFallSeconds = 0.52f;
    static constexpr float StarfallFlightSeconds = 0.42f;
    static constexpr int32_t StreamEnemyCap = 30;
    static constexpr int32_t CoopDefaultWaveLimit = 800;
    static constexpr int32_t CoopScheduleLastSecond = 7999;

    // ---- Lane state ----
    Battle::BattleModeId Mode() const { return mode_; }
    const Battle::SoloModeRunRules& SoloModeRules() const { return soloModeRules_; }
    int32_t TransferredEnemyCount() const { return transferredEnemyCount_; }
    void SetOutcome(BattleOutcome value) { outcome_ = value; }
    void SetElapsedSeconds(float value) { elapsedSeconds_ = value; }
    void SetWave(int32_t value) { wave_ = value; }
    void SetDefeatedEnemies(int32_t value) { defeatedEnemies_ = value; }
    void SetPressureEligibleKills(int32_t value) { pressureEligibleKills_ = value; }
    void SetTotalDamage(float value) { totalDamage_ = value; }
    void SetPopulationLimitExceeded(bool value) { populationLimitExceeded_ = value; }
    const std::string& LastEvent() const { return lastEvent_; }
    void SetLastEvent(std::string value) { lastEvent_ = std::move(value); }
    int64_t SimulationTick() const { return simulationTick_; }
    float SpawnAccumulator() const { return spawnAccumulator_; }

    int64_t NextDamageEventSequence() const { return nextDamageEventSequence_; }
    int32_t NextProjectileRuntimeId() const { return nextProjectileId_; }
    // Damage per hero id, in first-credit order; only versus lanes keep it.
    const HeroDamageLedger& HeroDamage() const { return heroDamage_; }
    const Battle::BattleSession& Battle() const { return *battle_; }

    int32_t ManualCoreBonus() const;
    void SetLives(int32_t value) { coreHealth_->Current = value - ManualCoreBonus(); }
    float AttackSuppressionRemaining() const;
    float WaveDurationSeconds() const;
    bool IsVersusLane() const { return pvpPath_ != nullptr; }
    bool IsCoopLane() const { return coopLane_ >= 0; }

    // ---- The tick ----
    void SpawnEnemies(float deltaSeconds);
    void SpawnCoopWave(float previousTime);
    bool SpawnOnLane(float healthMultiplier, bool generatesPressure, const EnemyDefinitionPtr& roundBoss,
                     int32_t completedRound, const EnemyDefinitionPtr& scheduled,
                     const Battle::EnemyRuntime* splitParent, float splitOffset, bool fromShop, bool fromTransfer);
    void ApplyTaijiBorrowForceOnSpawn(Battle::EnemyRuntime& spawned);
    void TickSwiftBlade(float seconds);
    bool EvaluatePopulationLimit();
    void MoveEnemies(float deltaSeconds);
    void ResolvePeriodicStatusDamage(Battle::EnemyRuntime& enemy, float deltaSeconds);
    void EvaluateOutcome();
    void TickSkillCooldowns(float deltaSeconds);
    float CooldownRemaining(std::string_view unitId) const;
    void GrantLives(int32_t amount);
    float CurrentSpawnInterval() const;
    static float VersusSpawnInterval(int32_t wave);

    // ---- Attacks ----
    float AttackInterval(const Battle::BoardUnit& unit) const;
    float BaseAttackInterval(const Battle::BoardUnit& unit) const;
    // The same with the unit's board slot known, as BoardSlotOf would find it.
    float AttackInterval(const Battle::BoardUnit& unit, int32_t slot) const;
    float BaseAttackInterval(const Battle::BoardUnit& unit, int32_t slot) const;
    bool IsCombatTarget(const Battle::EnemyRuntime* enemy) const;
    // Own monsters, then the partner's that this lane may reach; unfiltered.
    template <class F>
    void ForEachAttackable(F&& visit) const;
    std::vector<Battle::EnemyRuntime*> AttackableEnemies() const;
    float PathFraction(const Battle::EnemyRuntime* target) const;
    Battle::EnemyRuntime* FindTarget(int32_t id) const;
    float PredictTargetPathProgress(const Battle::EnemyRuntime* target, float travelSeconds) const;
    void CollectTargets();
    const std::vector<Battle::EnemyRuntime*>& BestTargets(const Battle::ITargetingPolicy& policy, int32_t limit);
    void Fire(const Battle::BoardUnit& unit, float auraMultiplier);

    // ---- Projectiles ----
    Battle::ProjectileRuntime CreateProjectile(const Battle::BoardUnit& unit, const Battle::EnemyRuntime* target,
                                               const Battle::AttackSnapshot& attack, float travelSeconds);
    void QueueProjectile(const Battle::BoardUnit& unit, int32_t slot, const Battle::EnemyRuntime* target, float attack,
                         const ShotOrder& order);
    Records::HitResolution ResolveProjectileHit(const Battle::ProjectileRuntime& projectile,
                                                const Battle::EnemyRuntime* target) const;
    void PublishProjectileResolution(const Battle::ProjectileRuntime& projectile,
                                     const Records::HitResolution& resolution);
    void RetireUnavailableProjectiles();

    // ---- Damage ----
    Battle::DamageRequest CreateDamageRequest(float attack, float skillMultiplier, bool critical, float criticalDamage,
                                              float outgoingMultiplier, float bossMultiplier, float modeModifier,
                                              const Battle::EnemyRuntime& target, Records::DamageElement element,
                                              float finalSpecialModifier) const;
    float ApplyDamageRequest(Battle::EnemyRuntime* target, const Battle::DamageRequest& request,
                             const DamageSource& source);
    float ApplyResolvedDamage(Battle::EnemyRuntime* target, float resolvedDamage, bool critical,
                              const DamageSource& source, bool bypassShield);
    float RecordDamage(Battle::EnemyRuntime& target, float resolvedDamage, bool critical, const DamageSource& source,
                       bool execute);
    void CreditDamage(std::string_view unitId, float applied);
    float ApplyCurrentHealthDamage(Battle::EnemyRuntime* target, float ratio, int32_t sourceRuntimeId,
                                   std::string_view abilityId, std::string_view sourceUnitId,
                                   Records::DamageSourceKind sourceKind, Records::DamageElement element);
    static Records::DamageElement ResolveDamageElement(const Units::UnitDefinition* definition);

    // ---- Hero mechanics ----
    float MechanicMagnitude(const Units::UnitDefinition* definition, int32_t runtimeId) const;
    float MechanicSlowMultiplier(const Units::UnitDefinition* definition, int32_t runtimeId) const;
    float ResolveMechanicAttackMultiplier(const Battle::BoardUnit& unit, const Battle::EnemyRuntime* primaryTarget,
                                          int32_t activeEnemyCount);
    float ResolveAdjacentDamageAuraMultiplier(const Battle::BoardUnit& attacker) const;
    float ResolveAdjacentDamageAuraMultiplier(int32_t slot) const;
    float ResolveAdjacentDamageAuraBonus(const Battle::BoardUnit* neighbour) const;
    float ApplyStandardUnitAttack(Battle::ProjectileRuntime& projectile, Battle::EnemyRuntime& target,
                                  const Battle::DamageRequest& request, Records::DamageElement element);
    void ApplyMechanicAfterHit(Battle::ProjectileRuntime& projectile, Battle::EnemyRuntime& target,
                               Records::DamageElement element);
    static void ApplyMoonfanResistanceEffects(const Battle::ProjectileRuntime& projectile,
                                              Battle::EnemyRuntime& target);
    float ApplyMoonfanCombinedAttack(Battle::ProjectileRuntime& projectile, Battle::EnemyRuntime& target,
                                     const Battle::DamageRequest& basicRequest);
    float ResolveMoonfanConstellationDamage(const Battle::EnemyRuntime* target,
                                            const Records::ProjectileState& snapshot, float multiplier) const;
    void ChargeRanger(const Battle::BoardUnit& unit, float aura);
    void RangerStrike(float charge, const Battle::BoardUnit& caster);
    void TriggerRuzezireBlaze(const Battle::BoardUnit& caster);
    bool TriggerTimedRankGrowth(const Battle::BoardUnitPtr& caster);
    void HandleBattleUnitMerged(const Battle::MergeResolution& resolution);
    void ObserveBoard();
    void PresentPursuit(const UnitDefinitionPtr& hero, int32_t slot);
    void Accent(const UnitDefinitionPtr& unit, const Battle::EnemyRuntime& target);
    float RangerCharge() const { return rangerCharge_; }
    void SetRangerCharge(float value) { rangerCharge_ = value; }
    float RangerDamageDealt() const { return rangerDamageDealt_; }
    void SetRangerDamageDealt(float value) { rangerDamageDealt_ = value; }
    void SetRangerClosed(bool value) { rangerClosed_ = value; }
    int32_t RangerRank() const { return battle_->ConstellationRank(Units::HeroIds::Ranger); }

    // ---- Legendary passives ----
    // The special-upgrade multiplier, raised by the hero's unlocked mechanic strength node.
    float LegendaryStrength(const Units::UnitDefinition* source, int32_t runtimeId) const;
    float LegendaryPower(const Units::UnitDefinition* source, int32_t runtimeId) const;
    // 1 for a hero without a legendary mechanic; no generator draw.
    float ResolveLegendaryAttackMultiplier(const Battle::BoardUnit& unit, const Battle::EnemyRuntime* target) const;
    // Lantern heroes orthogonally beside the receiver speed it up, by at most 0.6 in all.
    float ResolveLegendaryHaste(const Battle::BoardUnit& receiver) const;
    float ResolveLegendaryHaste(int32_t slot) const;
    void PresentLegendaryPassive(Units::UnitMechanicKind kind, const Battle::EnemyRuntime& target);
    void ApplyLegendaryAfterHit(Battle::ProjectileRuntime& projectile, Battle::EnemyRuntime& target,
                                Records::DamageElement element);
    // Skill damage from the shot's frozen figures; 0 for a monster that is not a combat target.
    float LegendaryDamage(const Battle::ProjectileRuntime& projectile, Battle::EnemyRuntime* target, float multiplier,
                          Records::DamageElement element);
    // Skipped for a dead monster.
    static void LegendaryStatus(Battle::EnemyRuntime& target, Records::StatusEffectKind kind, int32_t sourceId,
                                float seconds, float magnitude, Records::StatusRefreshRule rule, int32_t maxStacks,
                                float tickInterval, std::string_view sourceUnitId);
    // The lane's own combat targets but the excluded one, front first, ties by ascending runtime id.
    void GatherLegendaryTargets(const Battle::EnemyRuntime* excluded);
    const std::vector<Battle::EnemyRuntime*>& LegendaryTargets() const { return legendaryTargets_; }
    // Adds a mark; true (and the mark is cleared) once the source's marks reach the cadence.
    static bool CountLegendaryMark(Battle::EnemyRuntime& target, int32_t sourceId, int32_t cadence, float seconds);
    // The meteor hero's merge drops a volley of stones on the path; draws come from the lane's generator.
    void QueueStarfall(const Battle::BoardUnit& caster, int32_t resultSlot);
    // Once per tick for a stone in flight: a locked stone follows its monster, and on landing it strikes
    // every monster within its radius and leaves the list.
    void AdvanceStarfall(Battle::ProjectileRuntime& stone, Battle::EnemyRuntime* target);
    void ApplyStarfallHit(const Battle::ProjectileRuntime& stone, Battle::EnemyRuntime& target, float multiplier,
                          std::string_view ability);

    // ---- Co-op links and bosses ----
    CombatRuntime* CoopPartner() const { return coopPartner_; }
    float AidUntil() const { return aidUntil_; }
    bool Aiding() const;
    float BossMovementSeconds(Battle::EnemyRuntime& enemy, float delta) const;
    void CastDueBossSkills();
    int32_t FeaturedSkill() const { return featuredSkill_; }
    float CastDelay() const { return battle_->BossRework() ? BossCastDelay : 3.0f; }
    void ClearVersusBossEffects() { battle_->ClearTemporaryBossEffects(); }
    float FieldPower() const { return attackPowerFieldMultiplier_ * TeamBurst(); }
    static float CoopJunctionProgress() { return Maps::BattleLaneRoutes::CoopCorner(); }
    float AttackPowerFieldRemaining() const { return attackPowerFieldRemaining_; }
    float AttackPowerFieldMultiplier() const { return attackPowerFieldMultiplier_; }

    // ---- Star fate ----
    // The source id of every status a star gift applies.
    static constexpr int32_t ConstellationStatus = 2147483527;
    // The lowest board slot holding the unit with that runtime id; -1 when none.
    int32_t FateSlot(int32_t runtimeId) const;
    // Board conditions of the hero in the slot, counted on its own board; false for an empty slot.
    bool FateFormation(int32_t slot, Battle::FateCondition condition) const;
    // Whether a node's condition holds for this hit. `population` is counted once per hit, when negative.
    bool FateMatch(Battle::FateCondition when, const Battle::EnemyRuntime& target,
                   const Battle::ProjectileRuntime& projectile, const Battle::DamageRequest& request, int32_t slot,
                   int32_t& population) const;
    // Whether the gift did something. A null target is no struck enemy: only gifts that pick their
    // own targets act.
    bool ApplyStarGift(const Battle::StarFate& node, const UnitDefinitionPtr& unit, int32_t sourceId, float attack,
                       Battle::EnemyRuntime* target, Records::DamageElement element);
    // The combat target furthest along (with `back`: least far) that is none of the three; ties by
    // the lower runtime id.
    Battle::EnemyRuntime* FateTarget(const Battle::EnemyRuntime* except, const Battle::EnemyRuntime* first,
                                     const Battle::EnemyRuntime* second, bool back) const;
    // Refused for a dead or immune target, or against a stronger star status of the same kind.
    static bool ApplyStarStatus(Battle::EnemyRuntime& target, Records::StatusEffectKind kind, float amount);
    // The nodes with that rank-change condition act, with the attack the hero had at `rankBefore`.
    void ResolveFateChange(const UnitDefinitionPtr& unit, int32_t runtimeId, int32_t rankBefore, int32_t slot,
                           Battle::FateCondition when);
    // The stars a hero's own mechanics light on a hit.
    int32_t AuthoredFateMask(const Battle::ProjectileRuntime& shot, const Battle::EnemyRuntime& target) const;
    // The request with the summed direct gifts (percentages): more outgoing damage, and a share of the
    // defence and resistance left, each share capped at all of it.
    static Battle::DamageRequest FateRequest(const Battle::DamageRequest& request, int32_t pierce, int32_t penetrate,
                                             int32_t power);

    // ---- Overclock effects ----
    const Battle::BattleSession* OpposingOverclockSource() const { return opposingOverclockSource_; }
    bool OpposingRevolver() const {
        return opposingOverclockSource_ != nullptr && opposingOverclockSource_->RevolverSelected();
    }
    int32_t OverclockSiegeKillCount() const { return overclockSiegeKillCount_; }
    void SetOverclockSiegeKillCount(int32_t value) { overclockSiegeKillCount_ = value; }
    float OverclockIncomingHealthBonus() const { return overclockIncomingHealthBonus_; }
    void SetOverclockIncomingHealthBonus(float value) { overclockIncomingHealthBonus_ = value; }
    float OverclockCriticalChancePenalty() const { return overclockCriticalChancePenalty_; }
    float OverclockCriticalDamagePenalty() const { return overclockCriticalDamagePenalty_; }
    int32_t OverclockWardBlockCount() const { return overclockWardBlockCount_; }
    void SetOverclockWardBlockCount(int32_t value) { overclockWardBlockCount_ = value; }
    void SetOverclockLastStandUsed(bool value) { overclockLastStandUsed_ = value; }
    float OverclockInvulnerableUntil() const { return overclockInvulnerableUntil_; }
    void SetOverclockInvulnerableUntil(float value) { overclockInvulnerableUntil_ = value; }

    // The shot's request with the source hero's penetration, pierce and boss damage.
    Battle::DamageRequest OverclockNormalDamage(const Battle::DamageRequest& source,
                                                const Battle::ProjectileRuntime& projectile,
                                                const Battle::EnemyRuntime& target) const;
    void ApplyOverclockOnHit(const Battle::ProjectileRuntime& projectile, Battle::EnemyRuntime& target);
    // 0, 1 (ignore defence) or 2 (ignore resistance); no draw without a pierce module.
    int32_t RollOverclockPierce(std::string_view unitId);
    float OverclockCriticalChance(float chance) const;
    float OverclockCriticalDamage(float damage) const;
    // True when this spawn is skipped; at most one per wave, only the lane's own normal monsters.
    bool SuppressOverclockSpawn(const Battle::EnemyDefinition& definition, bool native);
    void ApplyOverclockSpawnHealth(Battle::EnemyRuntime& enemy) const;
    // Keeps the monster's health share.
    static void ScaleOverclockHealth(Battle::EnemyRuntime& enemy, double multiplier);
    void RegisterOverclockDefeat(const Battle::EnemyRuntime& enemy);
    // What a core hit of `coreDamage` would leave; changes nothing.
    PvpGoalCoreState PreviewOverclockCoreDamage(int64_t coreDamage) const;
    // Starts the last stand the state grants; lives, shields and outcome are the caller's.
    void CommitOverclockCoreState(const PvpGoalCoreState& state);

    // ---- Tactical gear and duel tactics ----
    using TacticalGear = std::vector<const Overclock::OverclockModuleDefinition*>;
    // The struck monster as it was just before the hit, for the triggers that look back.
    struct TacticalHit {
        // Health fraction 0..1.
        float Health = 0.0f;
        int32_t Shield = 0;
        bool Slowed = false;
        bool Stopped = false;

        static TacticalHit Of(const Battle::EnemyRuntime& enemy);
    };
    // The procs of a basic shot that did damage or took a hit-shield charge, module by module.
    void TacticalImpact(const TacticalGear& gear, const Battle::ProjectileRuntime& shot, Battle::EnemyRuntime& target,
                        const TacticalHit& before);
    // The procs of the unit's merge modules; one aimed at a struck monster has none and draws nothing.
    void TacticalMerge(const Battle::BoardUnit& unit);
    // One chance draw, except for a module aimed at `original` when that is null or not a combat target.
    void TryTacticalProc(const Overclock::OverclockModuleDefinition& item, Battle::EnemyRuntime* original,
                         int32_t sourceId, std::string_view unitId, float attack);
    void ApplyTacticalPayload(const Overclock::OverclockModuleDefinition& item, Battle::EnemyRuntime& enemy,
                              int32_t sourceId, std::string_view unitId, float attack);
    void SetDuelTacticId(std::string value) { duelTacticId_ = std::move(value); }
    void SetDuelTacticStartedAt(float value) { duelTacticStartedAt_ = value; }
    // The part of a step of `step` seconds, just run, inside the tactic's window.
    float TacticSeconds(std::string_view id, float step) const;

    // ---- The versus lane tick and goal transitions ----
    Battle::EnemyRuntime* FindPvpEnemy(int32_t laneLocalRuntimeId) const;
    static void ApplyPvpPathSample(Battle::EnemyRuntime& enemy, const Maps::BattlePathSample& sample);

    // ---- Snapshot and restore ----
    // Attack and passive timers of the units on the board, and the skill cooldowns.
    void WriteTimers(Records::LaneSnapshot& target) const;
    // Throws InvalidOperationError without the PvP path, for a value outside 1..2147483647 and on a lane
    // with enemies.
    void RestorePvpIdentityCounter(int64_t nextLaneLocalEnemyRuntimeId);

    // ---- Events ----
    Platform::Event<const Records::DamageAppliedEvent&> DamageApplied;

    // ---- Star fate, private ----
    // With `prime` the observation is brought up to date without raising anything.
    void ObserveFateBoard(bool prime);
    void ShowFirstStar(std::string_view hero, int32_t tier);
    // The mask is cut to the stars the hero owns.
    void ShowStars(const UnitDefinitionPtr& unit, int32_t slot, int32_t mask);
    // Rewrites the request with the direct gifts; answers the mask of the nodes that matched.
    int32_t PrepareFateHit(Battle::ProjectileRuntime& projectile, Battle::EnemyRuntime& target,
                           Battle::DamageRequest& request);
    void ResolveFateHit(Battle::ProjectileRuntime& shot, Battle::EnemyRuntime& target, int32_t mask,
                        Records::DamageElement element);
    void HandlePursuitActivated(const UnitDefinitionPtr& hero, int32_t slot) { PresentPursuit(hero, slot); }
    // `tier` is 1-based.
    void ShowStar(const UnitDefinitionPtr& unit, int32_t slot, int32_t tier);
    // What a timed growth of the previous hero lights or sets off.
    void ResolveFateGrowth(const UnitDefinitionPtr& previous, int32_t runtimeId, int32_t rankBefore, int32_t slot);

    // The hero's rules and cues, looked up by id once per definition.
    struct KnownHero {
        UnitDefinitionPtr Definition;
        const HeroCombatTraits* Traits;
        const HeroCombatCues* Cues;
    };
    const KnownHero& Known(const UnitDefinitionPtr& definition) const {
        for (const KnownHero& known : traitsCache_) {
            if (known.Definition.get() == definition.get()) return known;
        }
        return LearnTraits(definition);
    }
    const HeroCombatTraits& TraitsOf(const UnitDefinitionPtr& definition) const { return *Known(definition).Traits; }
    const HeroCombatCues& CuesOf(const UnitDefinitionPtr& definition) const { return *Known(definition).Cues; }
    const KnownHero& LearnTraits(const UnitDefinitionPtr& definition) const;
    bool CloudHandsActive() const { return taijiCloudHandsRemaining_ > 0.0f; }
    float TeamBurst() const { return team_ != nullptr && team_->BurstLeft() > 0.0f ? 1.35f : 1.0f; }
    int32_t BoardSlotOf(const Battle::BoardUnit& unit) const;
    // Reads the board slot by slot; any slot that differs from the last read moves the board version
    // and the board-wide values are worked out again.
    void RefreshBoard();
    // The session's critical chance for a shot; with no Taiji hero on the boards as last read, no
    // formation can give its team bonus.
    float ResolveCriticalChance(const std::string& unitId, float chance, float& teamCritDamage) const;
    template <class T>
    void PruneAttackers(FlatIdMap<T>& values);
    int32_t CoreDamageOf(const Battle::EnemyRuntime& enemy) const;
    void CastVersusBossSkill(int32_t skill, Battle::EnemyRuntime& caster);
    size_t ProjectileIndex(int32_t runtimeId) const;
    void ResolveOneProjectile(size_t index);

    std::shared_ptr<Battle::BattleSession> battle_;
    std::shared_ptr<const Battle::EnemyPool> enemyDefinitions_;
    std::shared_ptr<Battle::IRandomProvider> random_;
    std::vector<std::unique_ptr<Battle::EnemyRuntime>> enemies_;
    std::shared_ptr<const Maps::BattlePathEvaluator> pvpPath_;
    std::unique_ptr<Combat::HeroFlightGeometry> flightGeometry_;
    std::shared_ptr<const Combat::PvpGoalDamagePolicy> pvpGoalDamagePolicy_;
    std::shared_ptr<const Battle::ITargetingPolicy> defaultTargetingPolicy_;
    std::shared_ptr<const Battle::ITargetingPolicy> reversePathTargetingPolicy_;
    std::shared_ptr<const Battle::IHitResolver> hitResolver_;
    bool pathCrossingResolver_ = false;
    int32_t coopLane_ = -1;
    Battle::EnemyPool coopMobs_;
    Battle::EnemyPool coopBosses_;
    Battle::SoloModeRunRules soloModeRules_;
    std::vector<Battle::StatusEffectCollection::PeriodicTick> dueStatusTicks_;
    int32_t pvpPlayerSlotIndex_ = -1;
    int64_t nextEnemyId_ = 1;
    std::array<EnemyDefinitionPtr, 7> roundBosses_;
    bool hasRoundBosses_ = false;
    std::unique_ptr<Battle::TrialWaveRoster> trialRoster_;
    int32_t roundDrawSeed_ = 0;
    int64_t simulationTick_ = 0;
    float spawnAccumulator_ = 0.0f;
    float attackPowerFieldRemaining_ = 0.0f;
    float attackPowerFieldMultiplier_ = 1.0f;
    float taijiCloudHandsRemaining_ = 0.0f;
    float attacksSuppressedUntil_ = 0.0f;
    int32_t shieldCharges_ = 0;
    bool challengeSpawnWindowClosed_ = false;
    Battle::BattleModeId mode_;
    BattleOutcome outcome_ = BattleOutcome::Playing;
    float elapsedSeconds_ = 0.0f;
    int32_t wave_ = 1;
    std::shared_ptr<CoreHealth> coreHealth_;
    int32_t baseStartingLives_ = 0;
    int32_t defeatedEnemies_ = 0;
    int32_t pressureEligibleKills_ = 0;
    float totalDamage_ = 0.0f;
    bool populationLimitExceeded_ = false;
    std::string lastEvent_;

    // Attacks and passives, keyed by board unit runtime id.
    FlatIdMap<float> nextAttackAt_;
    FlatIdMap<float> nextPassiveAt_;
    FlatIdMap<int32_t> moonfanBasicHitCounts_;
    FlatIdMap<int32_t> moonfanAttackPhases_;
    std::map<std::string, float, std::less<>> skillCooldowns_;
    std::vector<int32_t> currentAttackers_;
    // The board's ids as last read, sorted: a board that did not change since is not sorted again.
    std::vector<int32_t> boardIdsSorted_;

    // One board slot as the lane read it last.
    struct BoardSlotRead {
        const Battle::BoardUnit* Unit = nullptr;
        const Units::UnitDefinition* Definition = nullptr;
        int32_t RuntimeId = 0;
        int32_t StarRank = 0;
        // The first slot holding the same unit, as BoardSlotOf finds it.
        int32_t FirstSlot = -1;
        bool operator==(const BoardSlotRead& other) const {
            return Unit == other.Unit && Definition == other.Definition && RuntimeId == other.RuntimeId &&
                   StarRank == other.StarRank;
        }
    };
    std::vector<BoardSlotRead> boardSlots_;
    uint64_t boardVersion_ = 0;
    // Board-wide values of the board as last read.
    bool boardHasRanger_ = false;
    bool boardAllShooters_ = true;
    double boardSupportSum_ = 0.0;
    bool boardHasTaiji_ = false;
    bool boardHasLantern_ = false;
    // True while the attack walk runs: firing never changes the board, so it is as last read.
    bool boardAsRead_ = false;
    // The attack timers were last pruned for this board version and timer revision.
    uint64_t prunedBoardVersion_ = UINT64_MAX;
    uint64_t prunedTimerRevision_ = UINT64_MAX;
    // Each slot's position in nextAttackAt_, read for this board version and timer revision.
    std::vector<size_t> slotTimers_;
    uint64_t slotTimersBoardVersion_ = UINT64_MAX;
    uint64_t slotTimersRevision_ = UINT64_MAX;
    std::vector<Battle::BoardUnitPtr> casters_;
    std::vector<Battle::EnemyRuntime*> eligible_;
    std::vector<Battle::EnemyRuntime*> ranked_;
    std::vector<Battle::EnemyRuntime*> deadScratch_;

    // Projectiles and damage.
    std::vector<Battle::ProjectileRuntime> projectiles_;
    std::vector<int32_t> pendingProjectiles_;
    // Shots resolved in this pass; they leave the list together when the pass ends.
    std::vector<int32_t> resolvedProjectiles_;
    ResolutionHistory projectileResolutions_;
    int32_t nextProjectileId_ = 1;
    DamageEventBuffer damageEvents_{DamageEventCapacity};
    int64_t nextDamageEventSequence_ = 0;
    HeroDamageLedger heroDamage_;
    double damageAcross_ = 0.0;

    // Hero mechanics.
    float rangerCharge_ = 0.0f;
    float rangerDamageDealt_ = 0.0f;
    bool rangerClosed_ = false;
    float rangerCritUntil_ = 0.0f;
    std::vector<int32_t> seenHeroes_;
    std::vector<Battle::EnemyRuntime*> splashScratch_;
    // Ability ids per hero id, built once so a hit does not build them again.
    std::map<std::string, std::string, std::less<>> basicAbilityIds_;
    std::map<std::string, std::string, std::less<>> splashAbilityIds_;
    std::vector<Battle::EnemyRuntime*> legendaryTargets_;
    std::vector<Battle::EnemyRuntime*> hitScratch_;
    std::map<std::string, std::string, std::less<>> legendaryAbilityIds_;
    // Holding the definitions keeps their addresses from being reused by others.
    mutable std::vector<KnownHero> traitsCache_;
    int32_t coopControls_ = 0;

    // Co-op links and bosses.
    CombatRuntime* coopPartner_ = nullptr;
    ICoopTeam* team_ = nullptr;
    float aidUntil_ = 0.0f;
    std::vector<Battle::EnemyRuntime*> dueRoundBossCasts_;
    int32_t featuredSkill_ = 0;
    int32_t featuredKills_ = 0;
    int32_t rotationOffset_ = 0;
    int32_t transferredEnemyCount_ = 0;

    // Star fate state.
    // What each board slot held at the last look (0 and none when empty).
    std::vector<int32_t> observedFateHero_;
    std::vector<UnitDefinitionPtr> observedFateDefinition_;
    // The neighbour link of a linking hero in the slot was on at the last look.
    std::vector<bool> hasFateLink_;
    bool whiteCraneShown_ = false;
    std::map<std::string, std::string, std::less<>> starFateAbilityIds_;

    // Overclock effect state.
    const Battle::BattleSession* opposingOverclockSource_ = nullptr;
    int32_t overclockSuppressedWave_ = 0;
    int32_t overclockSiegeKillCount_ = 0;
    float overclockIncomingHealthBonus_ = 0.0f;
    float overclockCriticalChancePenalty_ = 0.0f;
    float overclockCriticalDamagePenalty_ = 0.0f;
    int32_t overclockWardBlockCount_ = 0;
    bool overclockLastStandUsed_ = false;
    float overclockInvulnerableUntil_ = 0.0f;

    // Tactical gear and duel tactic state.
    std::string duelTacticId_;
    float duelTacticStartedAt_ = 0.0f;
    std::vector<Battle::EnemyRuntime*> tacticalTargets_;

    // Versus lane tick state.
    void RequirePvpPath() const;
    void MovePvpEnemies(float deltaSeconds);
    void SpawnDueRoundBosses(int32_t waveBefore);
    // Emptied at the start of every versus tick.
    std::vector<PvpGoalCandidate> pvpGoalCandidates_;

    // Snapshot and restore state.
    // (end of snapshot and restore state)

    Platform::Subscription mergedSubscription_;
    Platform::Subscription pursuitSubscription_;
    Platform::Subscription starSubscription_;
};

template <class F>
void CombatRuntime::ForEachAttackable(F&& visit) const {
    for (const auto& enemy : enemies_) visit(enemy.get());
    if (coopPartner_ == nullptr) return;
    const bool aiding = Aiding();
    for (const auto& enemy : coopPartner_->enemies_) {
        if (aiding || enemy->Progress >= Maps::BattleLaneRoutes::CoopCorner()) visit(enemy.get());
    }
}

} // namespace Pelloran::Core::Combat
