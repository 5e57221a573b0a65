#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/battle/battle_session.h"
#include "core/battle/projectile_runtime.h"
#include "core/battle/star_expedition.h"
#include "core/maps/battle_map_instance.h"
#include "core/match/battle_authority.h"
#include "core/match/match_session.h"
#include "core/missions/game_event.h"
#include "core/profile/field_report.h"
#include "core/profile/player_profile.h"
#include "core/records/battle_match_descriptor.h"
#include "core/records/damage_applied_event.h"
#include "core/records/hit_resolution.h"
#include "core/records/lane_snapshot.h"
#include "core/records/match_command.h"
#include "core/records/match_mode.h"
#include "core/rewards/reward_definition.h"
#include "platform/async/task.h"
#include "platform/base/event.h"
#include "platform/base/vector2.h"
#include "platform/canvas/handles.h"
#include "platform/canvas/node.h"
#include "screens/battle/road/battle_road_host.h"
#include "screens/battle/road/hosted_match_start.h"
#include "visuals/effects/hunter_blade_vfx_controller.h"
#include "visuals/effects/taiji_formation_board_vfx.h"

namespace Pelloran::Platform::Render {
class Texture2D;
}

namespace Pelloran::Platform::Canvas {
class Button;
class Image;
class Node;
class Text;
} // namespace Pelloran::Platform::Canvas

namespace Pelloran::Core::Units {

class BallVisualDefinition;

} // namespace Pelloran::Core::Units

namespace Pelloran::Visuals {

class BattlefieldVisualDefinition;
class CombatParticleSystem;

} // namespace Pelloran::Visuals

namespace Pelloran::Visuals {

class DamageNumberSystem;

} // namespace Pelloran::Visuals

namespace Pelloran::Screens::Battle {

class BattleEntryPresentation;
class BattleLaneEffects;
class BattleResultModalContext;
class BattleResultModalView;
class BattleUpgradeCardView;
class BoardOrbEffects;
class BoardUpgradeTargets;
class CoopBattleHud;
class HunterBladeEventPresenter;
class OverclockOpeningSelectionView;
class PvpDualLaneArenaController;
struct PvpDualLaneArenaContext;
class EnemyVisualPool;

// Which trial the player chose on the landing pages; the landing screens write it, the road reads it.
struct BattleRoadSelection {
    int32_t ChallengeFloor = 1;
    bool PeriodicTrialSelected = false;
    int32_t PeriodicTrialStage = 1;
};

// The local battle road: builds a match from the player's choice, shows it, takes the player's taps and
// drags into it, drives it each frame and ends it once with its result and rewards. One battle at a
// time; the host forwards its own operations here (see IBattleRoadHost).
class BattleRoadController {
public:
    static constexpr std::string_view ScreenName = "BattleSandboxScreen";
    static constexpr std::string_view TrialExitScreenName = "TrialExitSummaryScreen";
    static constexpr int32_t PreviewEvidenceSeed = 20260813;
    static constexpr float CombatUiInterval = 0.15f;
    static constexpr float TransientFeedbackSeconds = 0.75f;
    static constexpr int32_t MaximumTeam = 5;
    static constexpr int32_t MaximumChallengeFloor = 100;
    static constexpr int32_t MaximumPeriodicStage = 6;
    static constexpr int32_t HunterAbilityGold = 2000;
    static constexpr std::string_view TrialCheckpointPrefix = "trial-checkpoint-pending:";
    static constexpr float OverclockPollSeconds = 0.1f;

    // The cell colours of the board presentation.
    struct CellColors {
        Platform::Color Card;
        Platform::Color Border;
    };
    static constexpr Platform::Color CardColor{0.12f, 0.18f, 0.35f, 1};
    static constexpr Platform::Color LegendaryCardColor{0.30f, 0.18f, 0.075f, 1};
    static constexpr Platform::Color SelectedCardColor{0.72f, 0.40f, 0.10f, 1};
    static constexpr Platform::Color IdleBorderColor{0.36f, 0.66f, 0.96f, 1};
    static constexpr Platform::Color GoldBorderColor{1, 0.82f, 0.25f, 1};
    static constexpr Platform::Color CoopCellColor{0.12f, 0.2f, 0.26f, 0.92f};

    explicit BattleRoadController(IBattleRoadHost& host);
    ~BattleRoadController();
    BattleRoadController(const BattleRoadController&) = delete;
    BattleRoadController& operator=(const BattleRoadController&) = delete;

    // ---- Match construction ----
    void BuildMatch(Core::Records::MatchMode mode, const HostedMatchStart* hostedStart = nullptr);
    Core::Records::BattleMatchDescriptor
    BuildMatchDescriptor(Core::Records::MatchMode mode,
                         const std::vector<std::shared_ptr<const Core::Units::UnitDefinition>>& team);
    // Throws InvalidOperationError "The server match requires two players.".
    Core::Records::BattleMatchDescriptor BuildServerMatchDescriptor(Core::Records::MatchMode mode,
                                                                    const HostedMatchStart& start);
    // The hosted start's first two players by slot; fewer than seats throws.
    static Core::Records::BattleMatchDescriptor DescribeHostedStart(Core::Records::MatchMode mode,
                                                                    const HostedMatchStart& start, size_t seats);
    bool TryResolveFormalPvpMap(const Core::Records::BattleMatchDescriptor* descriptor,
                                std::shared_ptr<const Core::Maps::BattleMapInstance>& map, std::string& error);
    void ApplyPvpDescriptorPresentation(Core::Records::BattleMatchDescriptor& descriptor,
                                        const Core::Maps::BattleMapInstance& map);

    // ---- Frame loop and teardown ----
    // One frame of the running battle on unscaled time: ticks the authority (×battle speed), steps the
    // visuals, refreshes the board on its cadence and ends the match when it has an outcome.
    void Frame(float unscaledDeltaSeconds);
    // Frame's steps after the tick, for a host whose own frame routine ticks the authority: the views
    // on unscaled time, and the board refresh that runs on the board's cadence.
    void AdvanceViews(float unscaledDeltaSeconds);
    bool UpgradeTargetsPending() const;
    void RefreshFrame();
    // Every battle reference goes; the host's BeginScreen calls it.
    void DropBattle();
    // After a hosted board caught up: the co-op cues start over and the damage applied meanwhile is
    // never shown as numbers.
    void ResetCatchUpPresentation();

    // ---- Board presentation and status ----
    void RefreshBattle(std::string_view message = {});
    void RefreshCombatStatus(std::string_view overrideMessage = {});
    void RefreshBattleControls();
    void RefreshOpponentStatus();
    void RefreshBattleSpeedButton();
    void RefreshTrialBoardSelection();
    void RefreshEnemyArena();
    void RefreshMergeDimming();
    static CellColors ResolveCellColors(const Core::Battle::BoardUnit* unit, bool selected);

    // ---- Player commands ----
    void Summon();
    void SelectBattleSlot(int32_t slot);
    void TryMergeSlots(int32_t source, int32_t target);
    void UpgradeUnit(std::string_view unitId);
    void UseHeroAbility(std::string_view unitId);
    void ActivateHunterBlade();
    // The screen's hunter blade effects, made on first use.
    Visuals::HunterBladeVfxController* HunterBladeVfx();
    void SelectTrialBoard(int32_t boardIndex, bool showFeedback);
    bool CanUseDoubleSpeed(Core::Records::MatchMode mode);
    void ToggleBattleSpeed();
    void ConfirmedSummon();
    void ConfirmedMerge(const Core::Battle::MergeResolution& merge);
    static std::string FailureText(Core::Battle::SummonFailure failure);
    static std::string FailureText(Core::Battle::MergeFailure failure);
    // Free cells of the summon board by the enabled-cell rule: a map lane's board counts its enabled
    // cells only; without a map every cell of the board is enabled.
    int32_t FreeSummonCells(int32_t boardIndex) const;

    // ---- Visuals glue ----
    const Core::Units::BallVisualDefinition* ResolveUnitVisual(const Core::Units::UnitDefinition* unit);
    const Core::Units::UnitDefinition* FindUnit(std::string_view id) const;
    const Core::Units::BallVisualDefinition* ResolveBallVisual(std::string_view assetReference);
    const Core::Units::BallVisualDefinition* ResolveBallVisualFallback();
    const Core::Units::BallVisualDefinition* ResolveComposedUnitVisual(
        const Core::Units::UnitDefinition* unit, const Core::Units::BallVisualDefinition* appearance,
        const Core::Units::BallVisualDefinition* frame, const Core::Units::BallVisualDefinition* chroma);
    // Battlefield looks, by resource key or by the equipped cosmetic of a type. Missing art falls back to
    // the default battlefield, then to none.
    const Visuals::BattlefieldVisualDefinition* ResolveBattlefieldVisualByAsset(std::string_view assetReference);
    const Visuals::BattlefieldVisualDefinition* ResolveBattlefieldVisualByType(Core::Cosmetics::CosmeticType type);
    const Visuals::BattlefieldVisualDefinition* ResolveBattlefieldVisual(Core::Cosmetics::CosmeticType type);
    const Visuals::BattlefieldVisualDefinition* ResolveBattlefieldVisual(std::string_view assetReference,
                                                                         Core::Cosmetics::CosmeticType fallbackType);
    // After an equip: the next battle and preview see the newly worn battlefield and intro.
    void RefreshEquippedBattlefields();
    // The battlefield drawn into `root` as a panel named `layerName`; a plain dark panel without art.
    Platform::Canvas::Node* RenderBattlefieldVisual(Platform::Canvas::Node* root,
                                                    const Visuals::BattlefieldVisualDefinition* battlefield,
                                                    Platform::Vector2 anchorMin, Platform::Vector2 anchorMax,
                                                    std::string_view layerName);
    Platform::Canvas::Node* RenderBattlefieldPreview(Platform::Canvas::Node* root,
                                                     const Visuals::BattlefieldVisualDefinition* battlefield);
    // A battlefield picture by resource path; none when it is missing or there is no graphics device.
    Platform::Canvas::SpriteRef BattlefieldSprite(std::string_view resourcePath);
    Platform::Vector2 GetBoardSlotPosition(int32_t slot) const;
    Platform::Vector2 EvaluatePath(float normalizedProgress) const;
    Platform::Vector2 GetPathPosition(float normalizedProgress, bool partner) const;
    Platform::Vector2 GetSoloDamagePosition(const Core::Records::DamageAppliedEvent& damage, bool partner) const;
    static int32_t VisualProjectileId(int32_t runtimeId, bool partner, bool hasPartnerLane);
    void ShowBattleEntryTransition(Core::Records::MatchMode mode);
    void ClearBattleEntryPresentation();
    // The intro playing over the battle now, if any.
    BattleEntryPresentation* EntryPresentation() const;
    void ClearBattleVisualOverlays();
    // ---- Opening module choice ----
    // The poll between frames: at most every OverclockPollSeconds of unscaled time, only while the
    // battle plays on screen with no result and no entry presentation.
    void UpdateOverclockOpeningPresentation();
    // Opens, updates or closes the choice overlay (or the one saying the opponent still chooses) from
    // the authority's snapshot.
    void RefreshOverclockOpeningPresentation();
    // Both overlays go; the next poll may open them again.
    void CloseOverclockOpening();
    // The match whose intro already played; a hosted match that was already running is named here so
    // that its intro is not replayed.
    void SetOverclockIntroMatch(std::optional<std::string> matchId) { overclockIntroMatch_ = std::move(matchId); }
    OverclockOpeningSelectionView* OverclockOpening() const { return overclockOpening_.Get(); }
    Platform::Canvas::Node* OverclockWaiting() const { return overclockWaiting_.Get(); }
    const std::optional<std::string>& OverclockOpeningUnit() const { return overclockOpeningUnit_; }
    // The overlay's heading for the choice at `position` (from 0) of a lane's `count` choices.
    static std::string OverclockHeroLabel(size_t position, size_t count);

    // ---- Results and rewards ----
    void ShowMatchResult();
    std::string GrantBattleLoot(Core::Records::MatchMode mode, Core::Records::MatchOutcome localOutcome, int32_t wave,
                                int32_t kills, float elapsed, bool surrendered, std::string_view hostedId,
                                bool onlineVersus, int32_t stage, std::string_view period,
                                const Core::Profile::FieldReport* report);
    static std::string FormatChallengeRewards(const std::vector<Core::Rewards::RewardDefinition>& rewards);
    void RecordConfirmedPvpCommandProgress(const Core::Match::MatchSession* commandMatch,
                                           const Core::Match::IBattleAuthority* commandAuthority,
                                           const Core::Records::MatchCommand& command, bool accepted);

    // A result the host composed (the expedition and exhibition summaries), shown over the battle screen with the local
    // lane's wave, kills and damage; its title becomes the status line. Nothing without a battle.
    void ShowComposedResult(Core::Records::MatchOutcome outcome, std::string_view progressLabel,
                            std::string_view rewardLabel, std::string_view rewardText, std::string primaryLabel,
                            std::function<void()> primary, std::string secondaryLabel, std::function<void()> secondary,
                            std::optional<std::string> stageLabel,
                            std::optional<int32_t> exhibitionMedals = std::nullopt);

    // ---- Trial checkpoint and exit ----
    static std::string TrialCheckpointKey(std::string_view playerId) {
        return std::string(TrialCheckpointPrefix) + std::string(playerId);
    }
    // Fire and forget: a marker of a first clear not yet on the server is uploaded, never sooner
    // than 15 s after a failed try.
    void RetryPendingTrialCheckpoint();
    void ExitTrialMatch();
    // The co-op way out ("CoopLeave"): asked first, then left for good (on the server first for a
    // hosted match), back to the lobby with nothing paid. After the outcome it shows the result.
    void ExitCoopMatch();
    void ShowTrialExitSummary();

    // ---- State the host and the tests read ----
    BattleRoadSelection& Selection() { return selection_; }
    Core::Records::MatchMode ActiveMode() const { return activeMode_; }
    Core::Match::MatchSession* Match() const { return match_.get(); }
    Core::Match::IBattleAuthority* Authority() const { return authority_.get(); }
    // The two-lane map the running Versus match was built on; none outside one.
    const Core::Maps::BattleMapInstance* ActivePvpMap() const { return activePvpMap_.get(); }
    Core::Battle::BattleSession* Battle() const { return battle_; }
    Core::Combat::CombatRuntime* Combat() const { return combat_; }
    Platform::Canvas::Node* Screen() const { return screen_.Get(); }
    const std::string& ActiveMatchPlayerId() const { return activeMatchPlayerId_; }
    // The expedition route the last build plays, taken from the host as the battle screen opened.
    const Core::Battle::StarExpedition* ActiveExpedition() const {
        return activeExpedition_ ? &*activeExpedition_ : nullptr;
    }
    // Whether the last build plays a match the game server runs.
    bool Hosted() const { return hosted_; }
    bool ActiveDraftTraining() const { return activeDraft_.has_value(); }
    // A server-ordered match catching up on its frames: nothing of it is presented meanwhile.
    bool IsRestoringBattle() const;
    bool MatchRewardRecorded() const { return matchRewardRecorded_; }
    // What the result modal on screen shows; none before a result.
    const BattleResultModalContext* ResultContext() const { return resultContext_.get(); }
    // The result modal on screen; none before a result and once it is gone.
    BattleResultModalView* ResultView() const { return resultView_.Get(); }
    bool BattleEntryTransitionActive() const { return battleEntryTransitionActive_; }
    bool TrialExitConfirmationOpen() const { return trialExitConfirmationOpen_; }
    float BattleTimeScale() const { return battleTimeScale_; }
    // A capture takes its picture after so much real time; on a loaded machine the long frames would
    // run a local battle's clocks (the opening choice's above all) out before it. Frames step the
    // battle at most this long each; none by default.
    void LimitFrameStep(float seconds) { frameStepLimit_ = seconds; }
    int32_t SelectedSlot() const { return selectedSlot_; }
    int32_t SelectedTrialBoardIndex() const { return selectedTrialBoardIndex_; }
    const std::string& TransientBattleFeedback() const { return transientBattleFeedback_; }
    const std::vector<Platform::Canvas::Node*>& BattleCells() const { return battleCells_; }
    Platform::Canvas::Text* BattleStatus() const { return battleStatus_.Get(); }
    Platform::Canvas::Text* OpponentStatus() const { return opponentStatus_.Get(); }
    Platform::Canvas::Button* SummonButton() const { return summonButton_.Get(); }
    Platform::Canvas::Text* SummonCostLabel() const { return summonCostLabel_.Get(); }
    Platform::Canvas::Node* ResultStatus() const { return resultStatus_.Get(); }
    PvpDualLaneArenaController* PvpArena() const { return pvpArena_; }
    EnemyVisualPool* EnemyPool() const { return soloEnemyPool_.get(); }
    Visuals::DamageNumberSystem* DamageNumbers() const { return soloDamageNumbers_; }
    Visuals::CombatParticleSystem* CombatParticles() const { return combatParticles_; }
    // A canvas point (screen pixels) in the battle screen's own space, where slot positions are given.
    Platform::Vector2 WorldToScreenLocal(Platform::Vector2 world) const;
    // A preview capture asks for evidence rosters and the fixed premium team.
    bool PreviewPremiumCombat = false;

    // The PvP evidence match: its fixed roster, in this order, and the team it resolves to. Each id must
    // name exactly one hero definition; otherwise the team is emptied and `detail` names the id.
    static constexpr std::array<std::string_view, MaximumTeam> PvpEvidenceRosterIds = {"flare", "frost", "volt", "void",
                                                                                       "ruzezire"};
    static std::vector<std::string> ResolvePvpEvidenceRosterIds();
    static bool TryResolvePvpEvidenceTeam(const Core::Battle::BattleSession::UnitRoster& definitions,
                                          Core::Battle::BattleSession::UnitRoster& team, std::string& detail);
    // Floating numbers for the damage-number evidence, else the player's own choice.
    static Core::Profile::DamageNumberDisplayMode
    ResolvePvpPreviewDamageNumberMode(std::string_view evidenceState,
                                      Core::Profile::DamageNumberDisplayMode playerMode);

private:
    static Platform::Task<void> RetryTrialCheckpoint(BattleRoadController* self, std::shared_ptr<const bool> alive);
    static Platform::Task<void> LeaveOnServer(BattleRoadController* self, std::shared_ptr<const bool> alive);
    void FinishCoopExit();
    void BuildCoopLeave(Platform::Canvas::Node& screen);
    // The exit summary of a trial the player left; the server's match is left when hosted.
    void FinishTrialExit();

    struct RenderKey {
        int32_t RuntimeId = INT32_MIN;
        int32_t StarRank = INT32_MIN;
        std::optional<std::string> UnitId;
    };

    // Construction steps.
    bool BuildSession(Core::Records::MatchMode mode, const HostedMatchStart* hostedStart, bool hosted,
                      const Core::Records::BattleMatchDescriptor& descriptor,
                      const Core::Battle::BattleSession::UnitRoster& own,
                      const Core::Battle::BattleSession::UnitRoster& other,
                      std::shared_ptr<const Core::Maps::BattleMapInstance> map);
    void FailToLobby(std::string_view title, std::string_view text);
    void BuildScreenStart(Core::Records::MatchMode mode);
    void BuildScreenBody(Core::Records::MatchMode mode,
                         const std::shared_ptr<const Core::Maps::BattleMapInstance>& map);
    void BuildChallengeHeader();
    void BuildSoloBattleScreenTheme(Core::Records::MatchMode mode);
    bool TryBuildPvpArena(const Visuals::BattlefieldVisualDefinition* visual,
                          const std::shared_ptr<const Core::Maps::BattleMapInstance>& map);
    void BuildUpgradeStrip();
    void BuildPartnerCells(Platform::Canvas::Node& board);
    // A literal text is shown as written, not as a source text for the translation service.
    void ShowMissingText(std::string name, std::string_view text, float size, Platform::Vector2 min,
                         Platform::Vector2 max, bool literal = false);

    // Presentation helpers.
    void EnsureBattleCells();
    Platform::Canvas::Node* ResolveBattleGridForSlot(int32_t slot) const;
    void UpdateBattleCellChrome(Platform::Canvas::Node& cell, const CellColors& colors, bool maximumRank,
                                bool selected);
    void ReplaceBattleCellContent(Platform::Canvas::Node& cell, const Core::Battle::BoardUnit* unit,
                                  Platform::Color border, int32_t slot);
    void ConfigureDrag(Platform::Canvas::Node& cell, int32_t slot, bool occupied);
    bool DragAllowed(int32_t slot) const;
    std::string RunLine() const;
    int32_t SummonBoardIndex() const;

    // Visual helpers.
    void AttachSoloProjectileVisuals();
    void DetachSoloProjectileVisuals();
    void HandleSoloProjectileLaunched(const Core::Battle::ProjectileRuntime& projectile);
    void HandleSoloProjectileResolved(const Core::Records::HitResolvedEvent& result);
    void BindPartnerLane();
    // Shows one lane's damage after its sequence as numbers and accents, and moves the sequence on.
    void PresentLaneDamage(const Core::Combat::CombatRuntime& combat, const Core::Battle::BattleSession& battle,
                           bool partner, int64_t& sequence);
    void EnsureTaijiFormationVfx();
    void RefreshTaijiFormations();
    void HandlePartnerLaunch(const Core::Battle::ProjectileRuntime& shot);
    void HandlePartnerResolution(const Core::Records::HitResolvedEvent& result);
    const Core::Match::PlayerLaneRuntime* PartnerLane() const;
    // Whether the shot is now shown (or never will be); false leaves it to be tried again next frame.
    // Inside the lane's tick the shown board is never refreshed, so a shot from a cell not yet shown waits.
    bool TryPlaySoloProjectileVisual(const Core::Battle::ProjectileRuntime& projectile, float seconds,
                                     float elapsedSeconds, bool insideTick, bool partner = false);
    // Starts the shots the launch event could not show, already advanced by their age.
    void SyncProjectileVisuals();
    int32_t OwnVisualProjectileId(int32_t runtimeId) const;
    bool ProjectileSeen(int32_t visualId) const;
    void MarkProjectileSeen(int32_t visualId);
    void SyncSoloDamageNumbers();
    Platform::Vector2 NormalizedToScreen(Platform::Vector2 normalized) const;
    Platform::Canvas::Node* EnemyPathSpace() const;
    void DrawBattlefieldPath();

    // Result helpers.
    void ShowResultModal(Core::Records::MatchOutcome outcome, std::string_view rewardLabel, std::string_view rewardText,
                         std::string primaryLabel, std::function<void()> primary, std::string secondaryLabel,
                         std::function<void()> secondary, std::optional<std::string> stageLabel,
                         Core::Records::MatchMode mode, const Core::Records::MatchSnapshot* snapshot, bool coopStats);
    void Publish(Core::Missions::GameEventType type, int32_t amount);
    // The choice overlay and the opponent-waiting overlay, each closed on its own.
    void CloseOverclockChoice();
    void DropOverclockWaiting();
    // The overlay's pick for the hero, sent only to the authority and match the overlay was opened for.
    void ChooseOverclock(const std::string& unitId, const std::weak_ptr<Core::Match::IBattleAuthority>& authority,
                         const std::weak_ptr<Core::Match::MatchSession>& match, const std::string& moduleId);
    bool PublishesUnitEvents() const;

    IBattleRoadHost& host_;
    BattleRoadSelection selection_;

    // The match.
    Core::Records::MatchMode activeMode_ = Core::Records::MatchMode::Challenge;
    std::shared_ptr<Core::Match::MatchSession> match_;
    std::shared_ptr<Core::Match::IBattleAuthority> authority_;
    std::shared_ptr<const Core::Maps::BattleMapInstance> activePvpMap_;
    Core::Battle::BattleSession* battle_ = nullptr;
    Core::Combat::CombatRuntime* combat_ = nullptr;
    Core::Battle::BattleSession::UnitRoster ownRoster_;
    // The run rules the status lines and results read: the trial's, or the endless run's.
    std::optional<Core::Battle::SoloModeRunRules> displayRules_;
    std::string activeMatchPlayerId_;
    std::optional<Core::Battle::StarExpedition> activeExpedition_;
    std::string arenaContest_;
    bool activeFriendly_ = false;
    bool activeFriendCoop_ = false;
    // A draft practice's seed and drafted heroes, copied as the battle is built: a new draft may
    // replace the host's while the result shows.
    struct DraftLineUp {
        int32_t Seed = 0;
        std::vector<std::string> Heroes;
    };
    std::optional<DraftLineUp> activeDraft_;
    // The server tick of the hosted start the battle was built from (0: a fresh start).
    int64_t hostedStartTick_ = 0;
    bool hosted_ = false;
    bool matchRewardRecorded_ = false;
    bool trialExitConfirmationOpen_ = false;
    std::set<int64_t> recordedPvpProgressCommands_;
    // The id a match played on the device is recorded under, so its rewards are paid once.
    std::string localMatchId_;
    std::unique_ptr<BattleResultModalContext> resultContext_;
    Platform::Canvas::Ref<BattleResultModalView> resultView_;

    // The screen.
    Platform::Canvas::Ref<Platform::Canvas::Node> screen_;
    Platform::Canvas::Ref<Platform::Canvas::Node> enemyArena_;
    Platform::Canvas::Ref<Platform::Canvas::Node> enemyLayer_;
    Platform::Canvas::Ref<Platform::Canvas::Node> battleGrid_;
    std::vector<Platform::Canvas::Node*> battleGrids_;
    std::vector<Platform::Canvas::Button*> trialBoardSelectors_;
    std::vector<Platform::Canvas::Image*> trialBoardBorders_;
    bool useRoyalSoloArena_ = false;
    std::unique_ptr<EnemyVisualPool> soloEnemyPool_;
    std::unique_ptr<EnemyVisualPool> partnerEnemyPool_;
    std::unique_ptr<PvpDualLaneArenaContext> pvpArenaContext_;
    std::unique_ptr<PvpDualLaneArenaContext> retiredPvpArenaContext_;
    std::vector<Platform::Canvas::Node*> partnerCells_;
    std::vector<RenderKey> partnerKeys_;
    std::vector<std::unique_ptr<BoardOrbEffects>> partnerEffects_;
    std::unique_ptr<CoopBattleHud> coopHud_;
    PvpDualLaneArenaController* pvpArena_ = nullptr;
    std::string coopPartnerId_;
    Visuals::CombatParticleSystem* combatParticles_ = nullptr;
    Visuals::DamageNumberSystem* soloDamageNumbers_ = nullptr;
    Platform::Canvas::Ref<Platform::Canvas::Text> battleStatus_;
    Platform::Canvas::Ref<Platform::Canvas::Text> opponentStatus_;
    Platform::Canvas::Ref<Platform::Canvas::Button> battleSpeedButton_;
    Platform::Canvas::Ref<Platform::Canvas::Text> battleCurrencyLabel_;
    Platform::Canvas::Ref<Platform::Canvas::Button> summonButton_;
    Platform::Canvas::Ref<Platform::Canvas::Text> summonCostLabel_;
    Platform::Canvas::Ref<Platform::Canvas::Node> resultStatus_;
    std::vector<std::string> battleUnitUpgradeIds_;
    std::vector<std::unique_ptr<BattleUpgradeCardView>> battleUpgradeCards_;

    // The board.
    std::vector<Platform::Canvas::Node*> battleCells_;
    std::vector<RenderKey> renderedKeys_;
    std::vector<std::unique_ptr<BoardOrbEffects>> boardEffects_;
    int32_t selectedTrialBoardIndex_ = 0;
    int32_t selectedSlot_ = -1;
    int32_t mergeDragSlot_ = -1;
    float battleTimeScale_ = 1.0f;
    float frameStepLimit_ = std::numeric_limits<float>::infinity();
    float combatPresentationAccumulator_ = 0.0f;
    std::string transientBattleFeedback_;
    // The trial strip's wave and count as last shown; the strip is written only when they change.
    std::pair<int32_t, int32_t> shownTrialWaveStatus_{-1, -1};
    float transientBattleFeedbackUntil_ = 0.0f;

    // The visuals.
    std::unique_ptr<BoardUpgradeTargets> localUpgradeTargets_;
    std::unique_ptr<BattleLaneEffects> ownEffects_;
    Platform::Subscription launchSubscription_;
    Platform::Subscription resolutionSubscription_;
    // The co-op partner's lane, drawn like the own: its shots, hits and merges on the upper board.
    std::unique_ptr<BattleLaneEffects> partnerLaneEffects_;
    std::unique_ptr<BoardUpgradeTargets> partnerUpgradeTargets_;
    Platform::Subscription partnerLaunchSubscription_;
    Platform::Subscription partnerResolutionSubscription_;
    std::vector<int32_t> liveProjectileIds_;
    // The Taiji formation over each own board and over the partner's.
    std::vector<Platform::Canvas::Ref<Visuals::TaijiFormationBoardVfx>> taijiFormationVfx_;
    Platform::Canvas::Ref<Visuals::TaijiFormationBoardVfx> partnerFormation_;
    // Visual ids of the shots already started, sorted and kept to the shots alive in the lane; its
    // capacity is kept, so a steady battle allocates nothing here.
    std::vector<int32_t> seenProjectileIds_;
    // The lane's newer damage events, read in place: a copy would copy their texts each frame.
    std::vector<const Core::Records::DamageAppliedEvent*> soloDamageBuffer_;
    int64_t latestSoloDamageSequence_ = 0;
    int64_t partnerDamageSequence_ = 0;
    Platform::Canvas::Ref<Platform::Canvas::Node> battleEntryPresentation_;
    int64_t battleEntryPresentationGeneration_ = 0;
    bool battleEntryTransitionActive_ = false;
    Platform::Canvas::Ref<OverclockOpeningSelectionView> overclockOpening_;
    std::optional<std::string> overclockOpeningUnit_;
    std::optional<std::string> overclockIntroMatch_;
    float nextOverclockPresentationPoll_ = 0.0f;
    Platform::Canvas::Ref<Platform::Canvas::Node> overclockWaiting_;
    std::unique_ptr<HunterBladeEventPresenter> hunterBladeEvents_;
    Platform::Canvas::Ref<Visuals::HunterBladeVfxController> hunterBladeVfx_;

    // Visual caches, for the host's lifetime.
    std::map<std::string, std::shared_ptr<const Core::Units::BallVisualDefinition>, std::less<>> ballVisualCache_;
    std::map<std::string, std::shared_ptr<Core::Units::BallVisualDefinition>, std::less<>> composedUnitVisualCache_;
    // Battlefield looks by key; a key whose load failed is kept as none so it is read once.
    std::map<std::string, std::shared_ptr<const Visuals::BattlefieldVisualDefinition>, std::less<>>
        battlefieldVisualCache_;
    const Visuals::BattlefieldVisualDefinition* LoadBattlefieldVisual(std::string_view assetReference);
    // The default battlefield (read on first use) and the last battle intro resolved.
    std::optional<const Visuals::BattlefieldVisualDefinition*> battlefieldVisual_;
    const Visuals::BattlefieldVisualDefinition* battleIntroVisual_ = nullptr;
    struct BattlefieldPicture {
        std::shared_ptr<Platform::Render::Texture2D> texture;
        Platform::Canvas::SpriteRef sprite;
    };
    std::map<std::string, BattlefieldPicture, std::less<>> battlefieldPictures_;
    uint64_t battlefieldPictureGeneration_ = 0;

    // The trial checkpoint retry.
    // Ends with the road, so an upload or a call answered later touches nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool syncingTrialCheckpoint_ = false;
    double nextTrialCheckpointRetry_ = 0.0;
};

} // namespace Pelloran::Screens::Battle
