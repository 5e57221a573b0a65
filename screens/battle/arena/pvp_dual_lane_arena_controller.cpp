/*
 * Turns the authority's match frames into a running two-lane arena. Initialize fills the shared
 * scene, builds the parts and accepts the first frame. After that Advance ticks the authority if
 * asked to, pulls a new frame and moves the animations on. A frame passes through AcceptFrame,
 * which validates it, then SwapIn, which makes it current, then PresentFrame, which compares it
 * with the one before to pick upgrades, boss casts and the finish report. The parts reach the
 * current frame through pointers in the scene, so these must be reset whenever the frame behind
 * them changes.
 */
#include "screens/battle/arena/pvp_dual_lane_arena_controller.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "audio/service/game_audio_service.h"
#include "core/battle/enemy_definition.h"
#include "core/battle/pvp_boss_catalog.h"
#include "core/maps/battle_map_definition.h"
#include "core/match/battle_authority.h"
#include "core/match/local_battle_authority.h"
#include "core/match/match_session.h"
#include "core/units/unit_definition.h"
#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "platform/base/numbers.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/scene.h"
#include "screens/battle/arena/arena_presentation_sync.h"
#include "screens/battle/arena/pvp_arena_command_presentations.h"
#include "screens/battle/arena/pvp_arena_controls.h"
#include "screens/battle/arena/pvp_boss_draw_view.h"
#include "screens/battle/arena/pvp_dispatch_strip.h"
#include "screens/battle/arena/pvp_monster_shop.h"
#include "screens/battle/enemies/enemy_visual_pool.h"
#include "screens/battle/lanes/battle_lane_effects.h"
#include "screens/battle/lanes/battle_lane_view.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"
#include "visuals/effects/combat_particle_system.h"
#include "visuals/effects/damage_number_system.h"

namespace Pelloran::Screens::Battle {

using Core::Match::IServerOrderedBattleAuthority;
using Core::Match::IVersionedBattleAuthority;
using Core::Match::LocalBattleAuthority;
using Core::Match::PvpMatchSnapshotValidator;
using Core::Records::MatchOutcome;
using Core::Records::MatchPhase;
using Platform::InvalidOperationError;

namespace {

using Platform::Numbers::Clamp01;

// A boss that reached the goal may still be listed in the lane, so being listed is not enough to
// count as live.
bool HasLiveBoss(const Core::Records::LaneSnapshot& lane) {
    return std::any_of(lane.EnemyStates.begin(), lane.EnemyStates.end(),
                       [](const Core::Records::EnemySnapshot& e) { return e.IsBoss && !e.ReachedGoal; });
}

} // namespace

// Defined here rather than in the header because the members own types that are only
// forward-declared there.
PvpDualLaneArenaController::PvpDualLaneArenaController() = default;

// The blade effects live beside the root and may already be gone here; OnDestroy released them.
PvpDualLaneArenaController::~PvpDualLaneArenaController() { ReleaseAll(false); }

// The parts ask this through scene.Blocked. With an authority that is not server-ordered, only
// disposal blocks.
bool PvpDualLaneArenaController::Blocked() const {
    if (disposed) return true;
    const auto* server = ServerOrdered();
    return server && server->Restoring();
}

void PvpDualLaneArenaController::Initialize(Platform::Canvas::Node& arenaRoot,
                                            const PvpDualLaneArenaContext* arenaContext,
                                            const MatchSnapshot& acceptedInitial) {
    // Checked before any member is touched, so a refused context leaves the controller as it was.
    if (!arenaContext || !arenaContext->Map) throw Platform::ArgumentError("PvP arena map is missing.", "arenaContext");
    root = &arenaRoot;
    context = *arenaContext;
    // These three point into the object that context.Authority keeps alive. Each is null when the
    // authority is not of that kind, and the rest of the code branches on that.
    versionedAuthority = dynamic_cast<IVersionedBattleAuthority*>(context.Authority.get());
    localAuthority = dynamic_cast<LocalBattleAuthority*>(context.Authority.get());
    serverOrderedAuthority = dynamic_cast<IServerOrderedBattleAuthority*>(context.Authority.get());
    authorityMap = context.Map;
    authorityEnemies = context.Enemies;

    scene.Context = &context;
    scene.Root = &arenaRoot;
    // A given id wins, and a blank one takes the authority's. With neither an id nor an authority
    // it stays blank, since there is nobody to ask.
    scene.LocalPlayerId = !context.LocalPlayerId.empty() || !context.Authority ? context.LocalPlayerId
                                                                               : context.Authority->LocalPlayerId();
    // Parts that ask for a refresh get the version that ends the match on a refused frame, so the
    // refusal does not surface inside their own call.
    scene.Refresh = [this] { RefreshOrEndOutOfStep(); };
    scene.Blocked = [this] { return Blocked(); };
    commands = std::make_unique<PvpArenaCommandPresentations>(scene);
    scene.Commands = commands.get();
    // Null and id-less definitions are skipped. If two share an id, the later one in the list
    // replaces the earlier.
    for (const auto& unit : context.Units)
        if (unit && !unit->Id().empty()) scene.Units[unit->Id()] = unit;
    for (const auto& enemy : authorityEnemies)
        if (enemy && !enemy->Id().empty()) scene.Enemies[enemy->Id()] = enemy;

    BuildCosmicBackground();

    // Set before the lanes and controls are built, so scene.Snapshot already points at a real
    // frame while they are being made.
    snapshot = PvpMatchSnapshotValidator::CloneSnapshot(&acceptedInitial);
    hasFrame = true;
    scene.Snapshot = &snapshot;
    scene.Particles = &Visuals::CombatParticleSystem::GetOrCreate(arenaRoot);

    BuildLanes(snapshot);
    BuildHeader();
    BuildCenterRoundBar();
    controls = std::make_unique<PvpArenaControls>(scene);
    controls->BuildControls();
    if (Platform::Canvas::Text* titleText = title.Get()) titleText->SetColor(UI::CrystalUi::Ink());

    presentation = std::make_unique<ArenaPresentationSync>(scene);
    presentation->Prime(acceptedInitial);

    auto& numbers =
        Visuals::DamageNumberSystem::GetOrCreate(&arenaRoot, context.DamageNumberStyles, DamageNumberPoolSize);
    scene.DamageNumbers = &numbers;
    for (const auto& view : laneViews) view->ObserveDamage(&numbers);

    BuildRoundTransition();

    // Without a skill of at least 1 for the round's boss there is no draw view, so every use of
    // bossDraw tests for null.
    if (Core::Battle::PvpBossCatalog::SkillFor(acceptedInitial.RoundBossId) >= 1) {
        bossDraw = std::make_unique<PvpBossDrawView>(
            &arenaRoot, title.Get(), [this](const std::string& id) { return scene.ResolveEnemySprite(id); });
    }
    if (snapshot.Descriptor && snapshot.Descriptor->ArenaShop && snapshot.Outcome == MatchOutcome::Playing)
        controls->Shop().PrepareMonsterShop();

    // Every rectangle has its final size before the first bind places anything.
    Platform::Canvas::LayoutUtility::ForceRebuildLayoutImmediate(arenaRoot);
    // Must come before AcceptFrame below, which binds the lanes and so places things by these
    // sizes.
    arenaRoot.GetScene().UpdateCanvas();

    // No floor exists yet, so this frame is not compared with an earlier one. The previous frame
    // it is presented against is the same initial state, so no kill or breach count differs
    // between the two.
    MatchSnapshot first = PvpMatchSnapshotValidator::CloneSnapshot(&acceptedInitial);
    AcceptFrame(&first, false);
}

void PvpDualLaneArenaController::ValidateEnemyPresentationSnapshot(const MatchSnapshot* value,
                                                                   const Core::Maps::BattleMapInstance* map) {
    if (!value || !value->Descriptor || !map)
        throw InvalidOperationError("PvP enemy presentation preflight is missing authority inputs.");
    const auto& players = value->Descriptor->Players;
    for (const LaneSnapshot& lane : value->Lanes) {
        const Core::Records::MatchPlayerDescriptor* player = nullptr;
        int32_t owners = 0;
        // Counts all matches instead of stopping at the first, so a player listed twice is refused
        // just like one not listed at all.
        for (const auto& candidate : players) {
            if (candidate.PlayerId != lane.PlayerId) continue;
            player = &candidate;
            ++owners;
        }
        if (owners != 1) throw InvalidOperationError("PvP enemy presentation player mapping must be unique.");
        const Core::Maps::BattleLaneInstance* mapLane = nullptr;
        int32_t slots = 0;
        for (const auto& candidate : map->Lanes()) {
            // The lane is tied to the map by the player's slot index, not by its position in
            // either list.
            if (candidate.PlayerSlotIndex() != player->PlayerSlotIndex) continue;
            mapLane = &candidate;
            ++slots;
        }
        if (slots != 1) throw InvalidOperationError("PvP enemy presentation map slot mapping must be unique.");
        EnemyVisualPool::ValidateCanonicalSnapshotInputs(&lane.EnemyStates, mapLane->Path().get());
    }
}

void PvpDualLaneArenaController::PreflightLanePresentations(const MatchSnapshot* value) const {
    // Goes first because it also rejects a null value, which the loop below reads without a check.
    ValidateEnemyPresentationSnapshot(value, authorityMap.get());
    for (const LaneSnapshot& lane : value->Lanes) {
        const BattleLaneView* view = ResolveLaneView(lane.PlayerId);
        if (!view) throw InvalidOperationError("PvP enemy presentation has no resolved lane view.");
        view->PreflightEnemyPresentation(&lane.EnemyStates);
    }
}

void PvpDualLaneArenaController::Advance(float deltaSeconds) {
    if (disposed || !context.Authority || outOfStep) return;
    // A negative frame time counts as zero, so no timer can run backwards.
    const float delta = std::max(0.0f, deltaSeconds);
    // Ticking before the refresh lets the result of this tick appear in the same frame.
    if (context.DriveAuthority) context.Authority->Tick(delta);
    if (bossDraw) bossDraw->Advance(delta);
    RefreshOrEndOutOfStep();
    for (const auto& view : laneViews) view->Advance(delta);
    AdvanceTransientUi(delta);
    // Added last, so whatever runs earlier in this call still reads the time as it stood before
    // the frame.
    scene.UnscaledSeconds += delta;
}

void PvpDualLaneArenaController::Render(const MatchSnapshot& value) {
    MatchSnapshot copy = PvpMatchSnapshotValidator::CloneSnapshot(&value);
    AcceptFrame(&copy, false);
}

void PvpDualLaneArenaController::RefreshAuthoritySnapshot() {
    if (disposed || outOfStep || !context.Authority) return;
    IVersionedBattleAuthority* versioned = Versioned();
    // The revision starts at the lowest int64 value, so the first pull normally goes through even
    // though Initialize has already shown a frame. An authority without revisions is read on every
    // call.
    if (versioned && versioned->SnapshotRevision() == renderedAuthorityRevision) return;
    MatchSnapshot frame;
    bool detached = false;
    if (LocalBattleAuthority* local = Local()) {
        // The frame is built with the arena's own buffers, which PresentFrame feeds again by
        // retiring the frame it replaced.
        frame = local->GetArenaFrame(&frameBuffers);
        detached = true;
    } else {
        frame = context.Authority->GetSnapshot();
        // A server-ordered authority's frame is taken over without a copy. A frame from any other
        // kind is cloned in AcceptFrame.
        detached = ServerOrdered() != nullptr;
    }
    AcceptFrame(&frame, detached);
    // Recorded only after the frame was accepted. If AcceptFrame throws, the old revision stays
    // and the frame does not count as shown.
    if (versioned) renderedAuthorityRevision = versioned->SnapshotRevision();
}

void PvpDualLaneArenaController::RefreshOrEndOutOfStep() {
    try {
        RefreshAuthoritySnapshot();
    } catch (const std::exception& error) {
        // Only a refused frame ends the match here; any other fault is the caller's.
        if (!frameRefused) throw;
        EndOutOfStep(error.what());
    }
}

void PvpDualLaneArenaController::EndOutOfStep(const std::string& reason) {
    // Cleared here because the refusal has now been dealt with.
    frameRefused = false;
    if (outOfStep) return;
    // Set before the callback at the end, so a call back into the arena from there finds it
    // already stopped.
    outOfStep = true;
    outOfStepReason = reason;
    Platform::Log::Error(std::string(OutOfStepLog) + reason);
    // The last frame shown, ended without a winner: this device can no longer tell how the match went.
    MatchSnapshot result = PvpMatchSnapshotValidator::CloneSnapshot(&snapshot);
    result.Phase = MatchPhase::Finished;
    result.Outcome = MatchOutcome::Draw;
    result.WinnerPlayerId.clear();
    result.EndReason = Core::Records::MatchEndReason::DisconnectTimeout;
    outOfStepResult = std::move(result);
    exposedSnapshot.reset();
    // Both pointers move to the finished copy together. LocalLane points inside a snapshot, so it
    // has to be read again from the new one.
    scene.Snapshot = &*outOfStepResult;
    scene.LocalLane = ReadLane(scene.Snapshot, scene.LocalPlayerId);
    // If a frame with an outcome was already reported, the draw made here is not reported on top
    // of it.
    if (finishNotified) return;
    finishNotified = true;
    if (context.MatchFinished) context.MatchFinished(*outOfStepResult);
}

void PvpDualLaneArenaController::AcceptFrame(MatchSnapshot* value, bool detached) {
    if (!value || disposed || outOfStep) return;
    frameRefused = false;
    std::optional<MatchSnapshot> floor;
    // Everything that can refuse the frame happens in this block, before the current frame is
    // touched. That is why EndOutOfStep can still clone the last good one.
    try {
        snapshotValidator.ValidateFrame(value, authorityMap.get(), &authorityEnemies);
        // The floor is either the separate capture or, after a detached frame, the current
        // snapshot itself. On the very first frame there is neither.
        if (acceptedAuthorityFloor || floorIsSnapshot) {
            snapshotValidator.ValidateAgainstAcceptedSnapshot(value,
                                                              floorIsSnapshot ? &snapshot : &*acceptedAuthorityFloor);
        }
        PreflightLanePresentations(value);
        // A detached frame needs no capture, because it becomes the snapshot that the next frame
        // is checked against.
        if (!detached) floor = PvpMatchSnapshotValidator::CaptureAcceptedAuthorityFloor(value);
    } catch (...) {
        frameRefused = true;
        throw;
    }
    MatchSnapshot frame = detached ? std::move(*value) : PvpMatchSnapshotValidator::CloneSnapshot(value);
    SwapIn(std::move(frame), std::move(floor), detached);
    // Outside the try on purpose: a fault while presenting is not a refusal, so it reaches the
    // caller and does not end the match as out of step.
    PresentFrame(&previousSnapshot);
}

void PvpDualLaneArenaController::SwapIn(MatchSnapshot&& frame, std::optional<MatchSnapshot> floor, bool floorIsFrame) {
    // Moving keeps the lane records where the lane views point until they are bound again.
    previousSnapshot = std::move(snapshot);
    snapshot = std::move(frame);
    hasFrame = true;
    // The cached copy belongs to the old frame. Snapshot() makes a new one when next asked.
    exposedSnapshot.reset();
    acceptedAuthorityFloor = std::move(floor);
    floorIsSnapshot = floorIsFrame;
    scene.Snapshot = &snapshot;
    scene.Previous = &previousSnapshot;
}

void PvpDualLaneArenaController::PresentFrame(const MatchSnapshot* previous) {
    for (const LaneSnapshot& lane : snapshot.Lanes) {
        BattleLaneView* view = ResolveLaneView(lane.PlayerId);
        if (!view) continue;
        view->Bind(&lane, ReadCaptain(&snapshot, lane.PlayerId));
        if (const LaneSnapshot* prior = ReadLane(previous, lane.PlayerId)) {
            // PresentUpgrades stands first so that it runs for both lanes, while the sound plays
            // for the local player's lane alone.
            if (view->PresentUpgrades(prior, &lane, &snapshot.RecentEvents) && lane.PlayerId == scene.LocalPlayerId)
                Audio::GameAudioService::PlayRuntimeSound(Audio::GameSfx::Upgrade);
            if (commands) commands->PresentBossCasts(*view, *prior, lane);
        }
        if (!lane.PlayerId.empty()) scene.LaneByPlayer[lane.PlayerId] = view;
    }

    const LaneSnapshot* local = ReadLane(&snapshot, scene.LocalPlayerId);
    // Set before ShowBossDefeated, which reads it. It is null when the local id matches no lane,
    // and the local-only steps are then skipped.
    scene.LocalLane = local;
    if (local) {
        if (controls) controls->BindControls(*local);
        ShowBossDefeated(ReadLane(previous, scene.LocalPlayerId));
    }

    BindRound(snapshot);
    if (controls) {
        controls->Shop().BindMonsterShop();
        if (PvpDispatchStrip* strip = controls->DispatchStrip()) strip->Bind(snapshot, local);
        controls->BindTactics(snapshot, local);
    }
    if (bossDraw) bossDraw->Bind(snapshot, local);

    if (commands) {
        commands->SyncMergePresentations(&snapshot);
        commands->SyncCommandSounds(&snapshot);
    }
    if (presentation) presentation->Sync(snapshot);

    // Waits until the lanes are bound to the new frame and the comparisons are done, since both
    // use the old records. Only a local authority builds frames from these buffers.
    if (Local()) frameBuffers.Retire(&previousSnapshot);
    scene.Previous = nullptr;

    if (snapshot.Outcome != MatchOutcome::Playing && !finishNotified) {
        // Set before the callback, so a frame accepted from inside it cannot report the finish
        // twice.
        finishNotified = true;
        if (context.MatchFinished) context.MatchFinished(*Snapshot());
    }
}

void PvpDualLaneArenaController::ShowBossDefeated(const LaneSnapshot* previousLocal) {
    const LaneSnapshot* local = scene.LocalLane;
    if (!previousLocal || !local || snapshot.Outcome != MatchOutcome::Playing) return;
    // A kill has to be added and no boss let through. Kills going from 41 to 42 with breaches
    // still at 0 passes, while breaches going from 0 to 1 shows nothing.
    if (previousLocal->BossBreaches != local->BossBreaches || previousLocal->Kills >= local->Kills) return;
    // The boss must have been live before and gone now. If another live boss is in the lane by
    // this frame, the message is left out.
    if (!HasLiveBoss(*previousLocal) || HasLiveBoss(*local)) return;
    if (scene.ShowFeedback) scene.ShowFeedback(BossDefeatedText);
    Audio::GameAudioService::PlayRuntimeSound(Audio::GameSfx::UiConfirm);
}

void PvpDualLaneArenaController::AdvanceTransientUi(float deltaSeconds) {
    if (controls) {
        if (PvpDispatchStrip* strip = controls->DispatchStrip()) strip->Advance(deltaSeconds);
    }
    if (roundTransitionSeconds > 0.0f) {
        roundTransitionSeconds = std::max(0.0f, roundTransitionSeconds - deltaSeconds);
        const float t = roundTransitionSeconds / RoundTransitionDuration;
        // The alpha stays at 1 until t drops below about 0.56, roughly 0.47 seconds before the
        // end, then falls evenly to 0. At t = 0.5 it is 0.9.
        if (auto* group = roundTransitionGroup.Get()) group->SetAlpha(Clamp01(1.8f * t));
        if (auto* label = roundTransitionLabel.Get()) {
            // The label grows as time runs out, from 0.86 at t = 1 through 0.95 at the halfway
            // point to 1.04 at the end.
            const float scale = 1.04f - 0.18f * Clamp01(t);
            label->GetNode().Transform().SetLocalScale({scale, scale, scale});
        }
    }
    if (controls) {
        controls->AdvanceFeedback(deltaSeconds);
        // Answers that never came give their buttons back after a while of unscaled time.
        controls->AdvancePending(deltaSeconds);
    }
}

const Core::Records::MatchSnapshot* PvpDualLaneArenaController::Snapshot() {
    // Comes first so that a match ended out of step keeps giving the reported result rather than
    // the last frame still held in snapshot.
    if (outOfStepResult) return &*outOfStepResult;
    if (!hasFrame) return nullptr;
    if (!exposedSnapshot) exposedSnapshot = PvpMatchSnapshotValidator::CloneSnapshot(&snapshot);
    return &*exposedSnapshot;
}

Platform::Canvas::Node* PvpDualLaneArenaController::HunterBladeViewport() const {
    return presentation ? presentation->Lanes().HunterBladeViewport() : nullptr;
}

void PvpDualLaneArenaController::RequestSurrender() {
    if (scene.RequestSurrender) scene.RequestSurrender();
}

// Needs the lane views to exist still. It can run again during later teardown, when the list of
// effects is already empty.
void PvpDualLaneArenaController::DetachLaneEffects() {
    for (const auto& bridge : laneEffects) bridge->Dispose();
    laneEffects.clear();
    scene.LaneEffects.clear();
    for (const auto& view : laneViews) view->DetachUpgrades();
}

void PvpDualLaneArenaController::Dispose() {
    if (disposed) return;
    // Set before anything is released, so Blocked, Advance and AcceptFrame already turn calls away
    // while the parts are being taken down.
    disposed = true;
    DetachLaneEffects();
    if (controls) controls->Dispose();
    if (scene.DamageNumbers) scene.DamageNumbers->ReleaseAll();
    if (presentation) presentation->Release();
    if (Platform::Canvas::Node* node = root.Get()) node->Destroy();
}

void PvpDualLaneArenaController::OnDestroy() {
    // Covers a node destroyed without Dispose having run first.
    disposed = true;
    ReleaseAll(true);
}

// Runs from OnDestroy and again from the destructor, so each step has to cope with work already
// done. The destructor passes false to leave the presentation's effects alone.
void PvpDualLaneArenaController::ReleaseAll(bool releaseEffects) {
    DetachLaneEffects();
    if (presentation && releaseEffects) presentation->Release();
    if (commands) commands->Clear();
    // Emptied before laneViews below, because it holds plain pointers to the views that laneViews
    // owns and destroys.
    scene.LaneByPlayer.clear();
    scene.LaneViews.clear();
    laneViews.clear();
    runtimeFallbackResolver.reset();
    runtimeFallbackBoardSkin.reset();
    runtimeFallbackBoardMetrics.reset();
}

} // namespace Pelloran::Screens::Battle
