// The road's lifetime: the per-frame drive of a running battle, its teardown, the trial exit and the
// trial checkpoint marker.
#include "screens/battle/road/battle_road_controller.h"

#include <algorithm>

#include "audio/service/game_audio_service.h"
#include "core/combat/combat_runtime.h"
#include "core/profile/player_service.h"
#include "platform/assets/asset_database.h"
#include "platform/storage/stored_settings.h"
#include "screens/battle/arena/hunter_blade_event_presenter.h"
#include "screens/battle/arena/pvp_dual_lane_arena_context.h"
#include "screens/battle/arena/pvp_dual_lane_arena_controller.h"
#include "screens/battle/coop/coop_battle_hud.h"
#include "screens/battle/effects/board_orb_effects.h"
#include "screens/battle/effects/board_upgrade_targets.h"
#include "screens/battle/enemies/enemy_visual_pool.h"
#include "screens/battle/hud/battle_upgrade_card_view.h"
#include "screens/battle/lanes/battle_lane_effects.h"
#include "screens/battle/results/battle_result_modal_context.h"
#include "screens/battle/trials/trial_exit_summary_view.h"

namespace Pelloran::Screens::Battle {

using Core::Records::MatchMode;
using Core::Records::MatchOutcome;
using Platform::Canvas::Node;

// Hero definitions are stored twice, by id for lookup and as a list that keeps load order; both
// share the same objects. The map keeps the last of two equal ids, while the list keeps both.
BattleRoadDefinitions BattleRoadDefinitions::LoadDefault() {
    Platform::AssetDatabase& db = Platform::AssetDatabase::Default();
    BattleRoadDefinitions d;
    d.Rules = Core::Battle::BattleRulesDefinition::LoadRequired(db);
    for (auto& unit : Core::Units::UnitDefinition::LoadEveryHero(db)) {
        d.UnitsById[unit->Id()] = unit;
        d.AllUnits.push_back(unit);
    }
    if (auto it = d.UnitsById.find("ruzezire"); it != d.UnitsById.end()) d.PurpleSwordUnit = it->second;
    // Without that hero the first loaded one stands in, so the pointer stays null only when no
    // hero was loaded.
    if (!d.PurpleSwordUnit && !d.AllUnits.empty()) d.PurpleSwordUnit = d.AllUnits.front();
    // Each call fills a new pool from one folder. A folder without enemies gives an empty pool,
    // not a null one.
    auto pool = [&](std::string_view folder) {
        auto enemies = std::make_shared<Core::Battle::EnemyPool>();
        for (auto& e : db.LoadAll<Core::Battle::EnemyDefinition>(folder)) enemies->push_back(e);
        return enemies;
    };
    d.AllEnemies = pool(Core::Battle::EnemyDefinition::SoloResourceFolder);
    d.VersusEnemies = pool(Core::Battle::EnemyDefinition::VersusResourceFolder);
    d.BattleUpgrades =
        std::make_shared<const Core::Battle::BattleUpgradeCatalog>(Core::Battle::BattleUpgradeCatalog::FromAssets(db));
    d.PvpMode = db.Load<Core::Maps::BattleModeDefinition>("Definitions/BattleMaps/BattleMode_Pvp");
    d.MapRegistry = db.Load<Core::Maps::BattleMapRegistry>("Definitions/BattleMaps/BattleMapRegistry_Default");
    d.SoloProgression = Core::Battle::SoloModeProgressionDefinition::LoadOrFallback(
        db, Core::Battle::SoloModeProgressionDefinition::DefaultResourcePath);
    return d;
}

void IBattleRoadHost::PlayMusic(Audio::GameMusicContext context) { Audio::GameAudioService::PlayMusic(context); }
void IBattleRoadHost::PlaySound(Audio::GameSfx cue) { Audio::GameAudioService::PlayRuntimeSound(cue); }

BattleRoadController::BattleRoadController(IBattleRoadHost& host) : host_(host) {}

// Suspended coroutines hold their own share of the flag, so they can still read it after the road
// is gone. It is cleared before the teardown starts.
BattleRoadController::~BattleRoadController() {
    *alive_ = false;
    DropBattle();
}

// Ends the battle but leaves the mode, the hosted flag, the expedition, the selection and the
// reward flag alone. The exit methods rely on this: they set the reward flag before the call, and
// ShowTrialExitSummary reads the expedition after it.
void BattleRoadController::DropBattle() {
    ClearBattleVisualOverlays();
    DetachSoloProjectileVisuals();
    // The views that follow the lanes go before the match they point into.
    coopHud_.reset();
    soloEnemyPool_.reset();
    partnerEnemyPool_.reset();
    battleUpgradeCards_.clear();
    battleUnitUpgradeIds_.clear();
    boardEffects_.clear();
    partnerEffects_.clear();
    battleCells_.clear();
    renderedKeys_.clear();
    partnerCells_.clear();
    partnerKeys_.clear();
    battleGrids_.clear();
    taijiFormationVfx_.clear();
    partnerFormation_ = nullptr;
    trialBoardSelectors_.clear();
    trialBoardBorders_.clear();
    pvpArena_ = nullptr;
    combatParticles_ = nullptr;
    soloDamageNumbers_ = nullptr;
    authority_.reset();
    match_.reset();
    // These two are plain pointers that own nothing, so they are cleared together with the match.
    // The null checks in the frame and exit methods depend on it.
    battle_ = nullptr;
    combat_ = nullptr;
    activePvpMap_.reset();
    coopPartnerId_.clear();
    battleTimeScale_ = 1.0f;
    combatPresentationAccumulator_ = 0.0f;
    shownTrialWaveStatus_ = {-1, -1};
    selectedSlot_ = -1;
    mergeDragSlot_ = -1;
    trialExitConfirmationOpen_ = false;
    screen_ = nullptr;
}

void BattleRoadController::Frame(float unscaledDeltaSeconds) {
    // After DropBattle all three are empty, which makes a frame between battles do nothing.
    if (!match_ || !authority_ || !screen_) return;
    unscaledDeltaSeconds = std::min(unscaledDeltaSeconds, frameStepLimit_);
    // With a dual-lane arena the arena does the frame's work, so the local tick, the result check
    // and the board refresh below are skipped.
    if (pvpArena_) {
        pvpArena_->Advance(unscaledDeltaSeconds);
        // The opening choice follows the authority here too: it closes once the choice is made or its
        // time runs out.
        UpdateOverclockOpeningPresentation();
        return;
    }
    // Once the result is taken the battle stands still: no tick, no view step and no second
    // result.
    if (matchRewardRecorded_) return;
    const float step = unscaledDeltaSeconds * battleTimeScale_;
    // The entry presentation and the exit confirmation hold a local battle still.
    if (!battleEntryTransitionActive_ && !trialExitConfirmationOpen_) authority_->Tick(step);
    // Checked right after the tick, so a match that ends in this frame shows its result in the
    // same frame and its views are not stepped again.
    if (match_->Outcome() != MatchOutcome::Playing) {
        ShowMatchResult();
        return;
    }
    AdvanceViews(unscaledDeltaSeconds);
    // Accelerated co-op refreshes the board sooner. At speed 2 a 0.016 s frame gives a step of
    // 0.032 and adds 0.064, so the 0.15 interval is reached on the third frame instead of the
    // fifth.
    const float coopBoost = match_->Team() && match_->Team()->CanAccelerate() && battleTimeScale_ > 1.5f ? 2.0f : 1.0f;
    combatPresentationAccumulator_ += step * coopBoost;
    // A waiting upgrade target does not wait for the interval; it forces the refresh in this
    // frame.
    if (combatPresentationAccumulator_ >= CombatUiInterval || UpgradeTargetsPending()) RefreshFrame();
}

// Takes unscaled time, so double speed moves the battle faster without also speeding up the enemy
// pools' own animation.
void BattleRoadController::AdvanceViews(float unscaledDeltaSeconds) {
    if (!match_ || !battle_) return;
    SyncProjectileVisuals();
    SyncSoloDamageNumbers();
    if (hunterBladeEvents_) hunterBladeEvents_->Present(match_->Events());
    UpdateOverclockOpeningPresentation();
    if (soloEnemyPool_ && combat_) {
        // The pool gets the battle clock and the current enemy list before it advances, so it
        // steps on this frame's state.
        soloEnemyPool_->BattleSeconds = combat_->ElapsedSeconds();
        soloEnemyPool_->Bind(&combat_->Enemies());
        soloEnemyPool_->Advance(unscaledDeltaSeconds);
    }
    if (partnerEnemyPool_) partnerEnemyPool_->Advance(unscaledDeltaSeconds);
    const float now = host_.UnscaledTime();
    // The index is the board slot the effect belongs to. Slots without an effect hold null and are
    // skipped.
    for (size_t i = 0; i < boardEffects_.size(); ++i)
        if (boardEffects_[i]) boardEffects_[i]->Tick(*battle_, combat_, static_cast<int32_t>(i), now);
}

bool BattleRoadController::UpgradeTargetsPending() const {
    return localUpgradeTargets_ && localUpgradeTargets_->HasPending();
}

void BattleRoadController::RefreshFrame() {
    if (!authority_) return;
    // Starts again from zero and drops any surplus: after 0.192 the next interval counts from 0,
    // not from 0.042. A refresh asked for from outside restarts the interval too.
    combatPresentationAccumulator_ = 0.0f;
    RefreshBattle();
    RefreshOpponentStatus();
}

void BattleRoadController::RetryPendingTrialCheckpoint() { static_cast<void>(RetryTrialCheckpoint(this, alive_)); }

// Static, with the road as a pointer, because the road may be destroyed while the upload is
// awaited. After the await the flag must be read before anything reached through self.
Platform::Task<void> BattleRoadController::RetryTrialCheckpoint(BattleRoadController* self,
                                                                std::shared_ptr<const bool> alive) {
    IBattleRoadHost& host = self->host_;
    // Lets one upload run at a time, and only with a server session and after the waiting time has
    // passed.
    if (self->syncingTrialCheckpoint_ || !host.ServerSessionOfPlayer() ||
        host.RealtimeSinceStartup() < self->nextTrialCheckpointRetry_)
        co_return;
    auto* settings = host.StoredSettings();
    if (!settings) co_return;
    // The key is fixed before the await, so a profile change during the upload cannot make the
    // deletion hit another player's marker.
    const std::string key = TrialCheckpointKey(host.Players().Profile().PlayerId);
    const std::optional<std::string> marker = settings->GetString(key);
    if (!marker || marker->empty()) co_return;
    // Set before the await, so calls made while the upload is pending return at the check above.
    self->syncingTrialCheckpoint_ = true;
    bool synced = false;
    try {
        synced = co_await host.SyncTrialClear();
    } catch (const std::exception&) {
        synced = false;
    }
    if (!*alive) co_return;
    self->syncingTrialCheckpoint_ = false;
    if (!synced) {
        // The wait counts from the moment the failure is known: a failure at 100 s allows the next
        // try from 115 s. A success sets no wait, so a newer marker can go up on the next call.
        self->nextTrialCheckpointRetry_ = host.RealtimeSinceStartup() + 15.0;
    } else if (settings->GetString(key) == marker) {
        // A newer clear written meanwhile keeps its marker for the next upload.
        settings->DeleteKey(key);
        settings->Save();
    }
}

void BattleRoadController::ExitTrialMatch() {
    if (activeMode_ != MatchMode::Challenge || !match_ || !combat_ || trialExitConfirmationOpen_ ||
        matchRewardRecorded_)
        return;
    // The battle may have ended before the player asked to leave; then the earned result is shown
    // instead of the exit question.
    if (match_->Outcome() != MatchOutcome::Playing) {
        ShowMatchResult();
        return;
    }
    // While this is set, Frame does not tick the authority and a second exit request is ignored.
    // Cancelling the dialog clears it.
    trialExitConfirmationOpen_ = true;
    std::string_view title = "退出本次試煉？";
    std::string_view message = "退出後可查看本場紀錄。\n本次不計通關，不發放獎勵。";
    // An exhibition is also an expedition, so it has to be tested first to get its own text.
    if (activeExpedition_ && activeExpedition_->Exhibition()) {
        title = "退出星命演武？";
        message = "退出後不記錄本場勳章。";
    } else if (activeExpedition_) {
        title = "退出每日挑戰？";
        message = "這次不記星印，保留今日最佳成績。";
    }
    host_.ShowConfirmation(
        title, message, [this] { ShowTrialExitSummary(); }, [this] { trialExitConfirmationOpen_ = false; });
}

void BattleRoadController::ShowTrialExitSummary() {
    // An expedition left early stores no seal and goes back to its page.
    if (activeExpedition_ && match_ && !matchRewardRecorded_) {
        // Marks the result as taken before the battle goes, so no later step can pay it.
        matchRewardRecorded_ = true;
        DropBattle();
        if (activeExpedition_->Exhibition())
            host_.ReturnToExhibition();
        else
            host_.OpenStarChart();
        return;
    }
    // The state is checked again because it may have changed while the dialog was open. Clearing
    // the flag lets a battle that is still there run on.
    if (activeMode_ != MatchMode::Challenge || !match_ || !combat_ || matchRewardRecorded_) {
        trialExitConfirmationOpen_ = false;
        return;
    }
    if (hosted_) {
        // The confirmation flag stays set during the server call, so the player cannot start a
        // second exit meanwhile.
        static_cast<void>(LeaveOnServer(this, alive_));
        return;
    }
    FinishTrialExit();
}

// A hosted trial is given up, a hosted co-op match left, on the server first.
Platform::Task<void> BattleRoadController::LeaveOnServer(BattleRoadController* self,
                                                         std::shared_ptr<const bool> alive) {
    // Kept only to compare identity after the await: if another match has replaced this one, the
    // answer no longer concerns the running battle. The mode is saved for the same reason.
    const Core::Match::MatchSession* left = self->match_.get();
    const bool coop = self->activeMode_ == MatchMode::Coop;
    bool heard = false;
    try {
        const std::string id = self->match_->Descriptor().MatchId;
        heard = co_await (coop ? self->host_.LeaveHostedCoop(id) : self->host_.AbandonHostedTrial(id));
    } catch (const std::exception&) {
        heard = false;
    }
    // The flag comes first because self may only be read while the road exists.
    if (!*alive || self->match_.get() != left || !left) co_return;
    // The server did not hear it: the battle goes on and the way out works again (a co-op player is
    // told, to try once more).
    if (!heard) {
        self->trialExitConfirmationOpen_ = false;
        if (coop) self->host_.ShowMessage("無法離開", "連線尚未恢復，請稍後重試", [] {});
        co_return;
    }
    if (coop)
        self->FinishCoopExit();
    else
        self->FinishTrialExit();
}

void BattleRoadController::ExitCoopMatch() {
    if (activeMode_ != MatchMode::Coop || !match_ || trialExitConfirmationOpen_ || matchRewardRecorded_) return;
    if (match_->Outcome() != MatchOutcome::Playing) {
        ShowMatchResult();
        return;
    }
    trialExitConfirmationOpen_ = true;
    host_.ShowConfirmation(
        "離開合作？", "離開後由夥伴獨自守線，你不會回到這一局，\n本局不發放獎勵。",
        [this] {
            if (hosted_)
                static_cast<void>(LeaveOnServer(this, alive_));
            else
                FinishCoopExit();
        },
        [this] { trialExitConfirmationOpen_ = false; });
}

void BattleRoadController::FinishCoopExit() {
    // Cleared before the checks, so a refused exit does not leave the battle held still.
    trialExitConfirmationOpen_ = false;
    if (activeMode_ != MatchMode::Coop || !match_ || matchRewardRecorded_) return;
    // Nothing pays this match later: its result is taken as left.
    matchRewardRecorded_ = true;
    if (hosted_) host_.LeaveOnlineMatch();
    DropBattle();
    host_.ShowLobby();
}

void BattleRoadController::FinishTrialExit() {
    if (activeMode_ != MatchMode::Challenge || !match_ || !combat_ || matchRewardRecorded_) {
        trialExitConfirmationOpen_ = false;
        return;
    }
    // Everything the summary shows is copied here, because DropBattle below clears the match and
    // the combat pointer.
    const bool leaveServer = hosted_;
    const bool periodic = displayRules_ && displayRules_->RunKind() == Core::Battle::SoloRunKind::PeriodicTrial;
    // The run kind picks the number: with stage 3 and floor 12 selected, a periodic trial reports
    // 3 and any other run, or one without rules, reports 12.
    const int32_t stage = periodic ? selection_.PeriodicTrialStage : selection_.ChallengeFloor;
    const int32_t wave = combat_->Wave();
    const int32_t waveLimit = displayRules_ ? displayRules_->WaveLimit() : 0;
    const int32_t kills = combat_->DefeatedEnemies();
    const float damage = combat_->TotalDamage();
    const float elapsed = match_->ElapsedSeconds();
    // No rewards, no record and no first clear: the result is taken so nothing pays it later.
    matchRewardRecorded_ = true;
    if (leaveServer) host_.LeaveOnlineMatch();
    DropBattle();
    Node& screen = host_.BeginScreen(TrialExitScreenName);
    // Set after DropBattle, which clears it. Frame stays idle on this screen because there is no
    // match.
    screen_ = &screen;
    host_.PlayMusic(Audio::GameMusicContext::Lobby);

    const TrialExitSummaryContext context(periodic, stage, wave, waveLimit, elapsed, kills, damage);
    // The road's selection still holds the stage, so a retry plays it again.
    const TrialExitSummaryView view = TrialExitSummaryView::Build(
        &screen, &context, [this] { host_.RequestMatchStart(MatchMode::Challenge); },
        [this] { host_.ShowChallengeLanding(); });
    resultStatus_ = view.Title ? &view.Title->GetNode() : nullptr;
}

} // namespace Pelloran::Screens::Battle
