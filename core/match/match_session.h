#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/battle/battle_rules_definition.h"
#include "core/battle/battle_session.h"
#include "core/battle/battle_upgrade_catalog.h"
#include "core/battle/random_provider.h"
#include "core/battle/solo_mode_run_rules.h"
#include "core/battle/trial_wave_roster.h"
#include "core/combat/coop_team.h"
#include "core/combat/pvp_goal_commit.h"
#include "core/maps/battle_map_instance.h"
#include "core/match/coop_team.h"
#include "core/match/match_fwd.h"
#include "core/match/player_lane_runtime.h"
#include "core/match/pvp_frame_gate.h"
#include "core/match/pvp_goal_transition_committer.h"
#include "core/match/pvp_goal_transition_state.h"
#include "core/match/pvp_pressure_system.h"
#include "core/match/running_match.h"
#include "core/records/battle_match_descriptor.h"
#include "core/records/match_command.h"
#include "core/records/match_enums.h"
#include "core/records/match_event.h"
#include "core/records/match_mode.h"
#include "core/records/match_snapshot.h"
#include "platform/base/event.h"

namespace Pelloran::Core::Match {

// What one match session is built from. Rules, a player roster and enemies are always needed; a versus
// match also needs its pinned map and descriptor.
struct MatchSessionSetup {
    Records::MatchMode Mode = Records::MatchMode::Challenge;
    std::shared_ptr<const Battle::BattleRulesDefinition> Rules{};
    Battle::BattleSession::UnitRoster PlayerRoster{};
    // The co-op partner's and versus rivals' heroes; empty gives them the player's.
    Battle::BattleSession::UnitRoster PartnerRoster{};
    std::shared_ptr<const Battle::EnemyPool> Enemies{};
    int32_t Seed = 0;
    // Blank plays as "local-player".
    std::string LocalPlayerId{};
    // Copied on construction, so it only has to outlive the constructor; none makes a local one.
    const Records::BattleMatchDescriptor* Descriptor = nullptr;
    std::shared_ptr<const Battle::BattleUpgradeCatalog> BattleUpgrades{};
    std::shared_ptr<const Maps::BattleMapInstance> BattleMap{};
    // None draws from a deterministic provider seeded from Seed.
    std::shared_ptr<Battle::IRandomProvider> RandomProvider{};
    // None takes the built-in rules of an endless or challenge run.
    std::optional<Battle::SoloModeRunRules> SoloRules{};
    bool RemotePlayersAreHuman = false;
    bool SharedSpeedAvailable = false;
    // A co-op week stamp; empty features no weekly boss.
    std::string CoopWeek{};
    bool Snowfall = false;
    // Versus only; none commits into the session's own goal ledger and checks with the snapshot validator.
    std::shared_ptr<Combat::IPvpGoalCommitter> GoalCommitter{};
    std::shared_ptr<IPvpFrameGate> FrameGate{};
};

// One battle: a lane per player (board side and combat) and the rules that span lanes: commands,
// rounds, the opening overclock selection, PvP pressure and goal commits, co-op links and the
// outcome. Headless and single-threaded; match time advances only through Tick.
class MatchSession final : public IRunningMatch {
public:
    using UnitRoster = Battle::BattleSession::UnitRoster;

    // Throws ArgumentNullError "rules" / "battleMap", ArgumentError for an empty roster or enemy
    // registry, a bad co-op week, a lane id that is blank or repeated and a versus match without a
    // human lane, InvalidOperationError for a versus local player the descriptor lacks, and what the
    // simulation constructors and the overclock configuration throw.
    explicit MatchSession(MatchSessionSetup setup);
    MatchSession(const MatchSession&) = delete;
    MatchSession& operator=(const MatchSession&) = delete;
    ~MatchSession() override;

    // The damage events a captured lane carries at most; the frame checks refuse more.
    static constexpr int32_t CapturedDamageEvents = 128;

    // ---- Views ----
    Records::MatchMode Mode() const { return mode_; }
    Records::MatchPhase Phase() const { return phase_; }
    Records::MatchOutcome Outcome() const override { return outcome_; }
    Records::MatchEndReason EndReason() const { return endReason_; }
    const std::string& WinnerPlayerId() const { return winnerPlayerId_; }
    float ElapsedSeconds() const override { return elapsedSeconds_; }
    int64_t TickCount() const { return tick_; }
    const std::string& LocalPlayerId() const { return localPlayerId_; }
    // A fresh copy each time.
    Records::BattleMatchDescriptor Descriptor() const { return CloneDescriptor(descriptor_); }
    // In map order (ordinal ids).
    std::vector<const PlayerLaneRuntime*> Lanes() const;
    const std::vector<std::string>& LaneOrder() const { return laneOrder_; }
    const std::vector<Records::MatchEvent>& Events() const { return events_; }
    int32_t CoopResonance() const { return coopResonance_; }
    // None outside co-op.
    const CoopTeam* Team() const override { return team_.get(); }
    CoopTeam* Team() { return team_.get(); }
    // None for a player without a lane.
    PlayerLaneRuntime* GetLane(std::string_view playerId);
    const PlayerLaneRuntime* GetLane(std::string_view playerId) const;
    float OverclockPreparationRemaining() const { return overclockPreparationRemaining_; }
    float OverclockSelectionRemaining() const { return overclockSelectionRemaining_; }
    int64_t HunterEffectSequence() const { return hunterEffectSequence_; }
    uint64_t RandomState() const { return random_->State(); }

    // ---- Commands, tick and outcome ----
    bool Submit(const Records::MatchCommand* command);
    bool Submit(const Records::MatchCommand& command) { return Submit(&command); }
    void Tick(float deltaSeconds);
    int32_t RoundIndex() const override;
    float RoundSecondsRemaining() const;
    Records::MatchOutcome OutcomeFor(std::string_view playerId) const;

    // ---- Opening overclock selection ----
    bool OverclockSelectionPending() const override;
    // Throws InvalidOperationError "Overclock loadouts are pinned at match creation." once the match
    // has run and ArgumentError "Unknown player." for a player without a lane.
    void ConfigureOverclock(std::string_view playerId, std::span<const Records::OverclockLoadout> loadouts);

    // ---- Capture ----
    Records::MatchSnapshot CreateSnapshot() const { return CaptureFrame(nullptr); }
    Records::MatchSnapshot CaptureFrame(ArenaFrameBuffers* buffers) const;

    // ---- PvP restore and hosted results ----
    // Throws and changes nothing observable when any check fails.
    void RestorePvpSnapshot(const Records::MatchSnapshot& snapshot);
    void ApplyHostedResult(const Records::MatchSnapshot* confirmed);

private:
    // The session's parts, checks and helpers. Tests that look at one of them directly reach them
    // through tests/core/match/match_session_test_access.h.
    friend struct MatchSessionTestAccess;

    using ValidatedChoices = std::map<std::string, std::vector<Records::OverclockChoiceSnapshot>, std::less<>>;

    static constexpr float OverclockSelectionDuration = 6.0f;
    static constexpr float OverclockPreparationDuration = 3.0f;
    static constexpr int32_t CoopTargetWave = 800;
    static constexpr size_t MaximumEvents = 200;
    static constexpr size_t CapturedEvents = 64;

    // PvP shop prices by enemy id.
    static const std::map<std::string, int32_t, std::less<>>& MonsterDispatchPrices();

    // ---- Views ----
    const PvpPressureSystem* PvpPressure() const { return pvpPressure_.get(); }
    // Versus only.
    const PvpGoalTransitionState* PvpGoalTransitions() const { return pvpGoalTransitions_.get(); }
    // None without a ledger or before its first committed goal.
    std::optional<Records::PvpGoalTransitionSnapshot> LastPvpPostTransitionSnapshot() const;

    // Throws ArgumentNullError "value".
    static Records::BattleMatchDescriptor CloneDescriptor(const Records::BattleMatchDescriptor* value);
    static Records::BattleMatchDescriptor CloneDescriptor(const Records::BattleMatchDescriptor& value) {
        return CloneDescriptor(&value);
    }

    // ---- Opening overclock selection ----
    // Throws InvalidOperationError naming the first rule that failed; the session is not changed.
    ValidatedChoices ValidateOverclockSnapshot(const Records::MatchSnapshot& snapshot) const;
    static void ValidateOverclockStrategy(const Records::LaneSnapshot& lane);

    // ---- PvP restore and hosted results ----
    static bool DescriptorPinsEqual(const Records::BattleMatchDescriptor* left,
                                    const Records::BattleMatchDescriptor* right);

    // ---- Construction ----
    void AddLane(std::string_view playerId, bool bot, const UnitRoster& roster,
                 const std::shared_ptr<const Battle::EnemyPool>& enemies, int32_t seed, int32_t playerSlotIndex,
                 const Maps::BattleLaneInstance* mapLane);
    void PopulateDescriptorTeams(const std::string& localPlayerId, const UnitRoster& localRoster,
                                 const UnitRoster& partnerRoster);
    void BuildCoopLanes(const UnitRoster& playerRoster, const UnitRoster& partnerRoster,
                        const std::shared_ptr<const Battle::EnemyPool>& enemies, int32_t seed,
                        bool remotePlayersAreHuman, std::string_view coopWeek);
    // The boss number of a co-op week stamp, 0 for none; answered by the weekly co-op calendar.
    static int32_t WeeklyCoopBoss(std::string_view coopWeek);
    // The pinned descriptor is checked against the map and the enemy registry's identities.
    void ValidatePinnedDescriptor();

    // ---- Commands and tick ----
    void ProcessCommands();
    void ApplyCommand(PlayerLaneRuntime& lane, const Records::MatchCommand& command, bool selectionFlag,
                      Records::MatchEvent& event);
    void EvaluateOutcome();
    void AdvanceLanes(float deltaSeconds);
    void AdvanceRoundBosses(float seconds);
    void TickPvpLanes(float seconds);
    void TickBot(PlayerLaneRuntime& lane, float deltaSeconds);
    static std::optional<std::pair<int32_t, int32_t>> FindMerge(const Battle::BattleSession& battle);
    bool DispatchMonster(PlayerLaneRuntime& buyer, std::string_view enemyId, std::string& failureCode);
    static bool Surrender(PlayerLaneRuntime& lane);
    void TransferVersusEnemies();
    void TickCoopResonance();
    void TrimEvents();
    PlayerLaneRuntime& LaneAt(size_t index) { return *lanes_.find(laneOrder_[index])->second; }
    const PlayerLaneRuntime& LaneAt(size_t index) const { return *lanes_.find(laneOrder_[index])->second; }

    // ---- Opening selection, abilities and special merges ----
    bool AdvanceOverclockSelection(float& seconds);
    void BindOverclockOpposition();
    void RefreshOverclockOpposition();
    bool ActivateUnitAbility(PlayerLaneRuntime& owner, const Records::MatchCommand& command, std::string& failureCode,
                             bool& failureCodeSet);
    void BindDarkBladeMerges();
    void ApplyHunterXMerge(PlayerLaneRuntime& owner, const Battle::MergeResolution& merge);
    static int32_t BoardIndexOf(const Battle::BattleSession& battle, int32_t runtimeId);

    // ---- Capture ----
    // Refills `target`, a lane kept from an earlier frame or a fresh one, in place.
    void CaptureLane(const PlayerLaneRuntime& lane, Records::MatchSnapshot& snapshot, Records::LaneSnapshot& target,
                     bool& preview) const;

    // ---- Restore ----
    // A restore source against the session's goal ledger, next enemy ids and tick.
    void ValidateRestoreContinuity(const Records::MatchSnapshot& snapshot);
    // A terminal frame must pass the frame validation and the accepted floor before it is adopted.
    void ValidateHostedFrame(const Records::MatchSnapshot& snapshot);

    int64_t hunterEffectSequence_ = 0;
    float overclockPreparationRemaining_ = 0.0f;
    float overclockSelectionRemaining_ = 0.0f;
    std::map<std::string, std::unique_ptr<PlayerLaneRuntime>, std::less<>> lanes_;
    std::vector<std::string> laneOrder_;
    std::deque<Records::MatchCommand> commands_;
    std::vector<Records::MatchEvent> events_;
    std::shared_ptr<Battle::IRandomProvider> random_;
    std::map<std::string, int64_t, std::less<>> lastSequences_;
    std::unique_ptr<PvpPressureSystem> pvpPressure_;
    std::shared_ptr<const Maps::BattleMapInstance> pvpMap_;
    std::shared_ptr<IPvpFrameGate> pvpFrameGate_;
    std::unique_ptr<PvpGoalTransitionState> pvpGoalTransitions_;
    std::unique_ptr<PvpGoalTransitionCommitter> pvpCommitCore_;
    std::shared_ptr<Combat::IPvpGoalCommitter> pvpGoalCommitter_;
    // The session's own committer, told the server tick of each commit; none when one was given.
    PvpMatchGoalCommitter* pvpMatchCommitter_ = nullptr;
    // The floor of the last server frame restored, which a hosted result must continue.
    std::optional<Records::MatchSnapshot> pvpAcceptedFloor_;
    Records::BattleMatchDescriptor descriptor_;
    std::shared_ptr<const Battle::EnemyPool> pvpEnemyDefinitions_;
    std::optional<Battle::SoloModeRunRules> soloModeRules_;
    std::shared_ptr<const Battle::BattleRulesDefinition> rules_;
    std::shared_ptr<const Battle::BattleUpgradeCatalog> battleUpgrades_;
    int64_t tick_ = 0;
    int32_t coopResonance_ = 0;
    Records::MatchMode mode_;
    Records::MatchPhase phase_ = Records::MatchPhase::Playing;
    Records::MatchOutcome outcome_ = Records::MatchOutcome::Playing;
    Records::MatchEndReason endReason_ = Records::MatchEndReason::None;
    std::string winnerPlayerId_;
    float elapsedSeconds_ = 0.0f;
    std::string localPlayerId_;
    // After the lanes, so that it lets go of their combats and merge events before they die.
    std::unique_ptr<CoopTeam> team_;

    // Reused every versus step, so a steady tick allocates nothing.
    std::vector<Combat::PvpLaneGoalCandidate> goalPairs_;
    std::vector<const PlayerLaneRuntime*> candidateOwners_;
    std::vector<Battle::BoardUnit*> darkBladeCandidates_;
    // Declared last: handlers die before the lanes they point into.
    std::vector<Platform::Subscription> subscriptions_;
};

} // namespace Pelloran::Core::Match
