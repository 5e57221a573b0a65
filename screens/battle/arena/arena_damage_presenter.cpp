/*
 * Turns the recent damage events of a match snapshot into effect calls, a sound and a vibration.
 * SyncDamageNumbers keeps one sequence cursor per player, sorts the events above it and hands each
 * new one with a positive amount to Present. Present finds a root-local point for the hit and fans
 * the event out to the effect player by ability, source unit and outcome. The event pointers refer
 * into the snapshot, so they are used and dropped within a single lane's pass.
 */
#include "screens/battle/arena/arena_damage_presenter.h"

#include <algorithm>
#include <functional>

#include "audio/service/game_audio_service.h"
#include "core/units/hero_combat_traits.h"
#include "core/units/hunter_x_definition.h"
#include "core/units/unit_definition.h"
#include "screens/battle/arena/arena_effect_player.h"
#include "screens/battle/arena/arena_lane_probe.h"
#include "screens/battle/arena/arena_projectile_sync.h"
#include "screens/battle/arena/pvp_arena_scene.h"
#include "screens/battle/hud/duel_merge_feedback.h"
#include "visuals/effects/hero_visual_traits.h"

namespace Pelloran::Screens::Battle {

using Core::Records::DamageAppliedEvent;
using Core::Records::DamageSourceKind;
using Core::Records::LaneSnapshot;
using Core::Units::UnitDefinition;
using Platform::Color;
using Platform::Vector2;

// The scene, the probe and the effect player are held by reference, so they must outlive the
// presenter.
ArenaDamagePresenter::ArenaDamagePresenter(PvpArenaScene& scene, IArenaLaneProbe& lanes, IArenaEffectPlayer& effects)
    : scene_(scene), lanes_(lanes), effects_(effects) {
    // The list is reused by every lane, so it allocates only when a single lane brings more than
    // 256 new events at once.
    orderedDamageEvents.reserve(256);
    pathSamples_.reserve(PathSampleCount);
}

// With the cursors gone, the next sync primes each lane again: events already in that snapshot are
// skipped and only later ones show.
void ArenaDamagePresenter::Clear() {
    latestDamageSequence.clear();
    orderedDamageEvents.clear();
    seenRuzezireBlazeCues.Clear();
}

// On failure `position` is left untouched, so callers must check the result before they use it.
bool ArenaDamagePresenter::TryResolveDamageAnchor(std::string_view playerId, const DamageAppliedEvent& damage,
                                                  Vector2& position) const {
    const int32_t lane = lanes_.ResolveLane(playerId);
    if (lane < 0) return false;
    std::optional<Vector2> world = lanes_.EnemyWorld(lane, damage.TargetRuntimeId);
    // The fallback covers an enemy the probe no longer places; a negative progress means the event
    // carries no path point.
    if (!world && damage.TargetPathProgressFixed >= 0)
        world = lanes_.PathWorldFixed(lane, damage.TargetPathProgressFixed);
    if (!world) return false;
    position = lanes_.WorldToRootLocal(*world);
    return true;
}

// The list is cleared before the lane check, so a negative lane yields an empty list and not the
// samples of an earlier call.
void ArenaDamagePresenter::BuildLanePathSamples(int32_t lane, std::vector<Vector2>& samples) const {
    samples.clear();
    if (lane < 0) return;
    for (int32_t i = 0; i < PathSampleCount; ++i) {
        // Dividing by the count less one makes both ends of the path exact: index 0 gives 0, 48
        // gives 0.5 and 96 gives 1.
        const float progress = static_cast<float>(i) / static_cast<float>(PathSampleCount - 1);
        if (std::optional<Vector2> world = lanes_.PathWorld(lane, progress))
            samples.push_back(lanes_.WorldToRootLocal(*world));
    }
}

// With a cursor at 10 and events 12, 11, 11 and 9, the 9 is filtered out, the rest sort to 11, 11,
// 12, the second 11 is dropped and the cursor ends at 12.
void ArenaDamagePresenter::SyncDamageNumbers(const Core::Records::MatchSnapshot& matchSnapshot) {
    for (const LaneSnapshot& value : matchSnapshot.Lanes) {
        // A player without a lane gets no cursor either, so priming waits until the lane is known.
        const int32_t lane = lanes_.LaneOf(value.PlayerId);
        if (lane < 0) continue;
        auto cursor = latestDamageSequence.find(value.PlayerId);
        if (cursor == latestDamageSequence.end()) {
            // Starting from 0 means a lane first seen without events still gets a cursor, and its
            // first event with sequence 1 will show.
            int64_t newest = 0;
            for (const DamageAppliedEvent& e : value.RecentDamageEvents) newest = std::max(newest, e.Sequence);
            latestDamageSequence.emplace(value.PlayerId, newest);
            continue;
        }
        const bool audible = value.PlayerId == scene_.LocalPlayerId;
        int64_t sequence = cursor->second;
        orderedDamageEvents.clear();
        for (const DamageAppliedEvent& e : value.RecentDamageEvents)
            if (e.Sequence > sequence) orderedDamageEvents.push_back(&e);
        // Equal sequences keep the list's order: the events sit in one vector, so their addresses are that
        // order. (std::stable_sort would take a heap buffer on every frame with hits.)
        std::sort(orderedDamageEvents.begin(), orderedDamageEvents.end(),
                  [](const DamageAppliedEvent* a, const DamageAppliedEvent* b) {
                      return a->Sequence != b->Sequence ? a->Sequence < b->Sequence : std::less<>{}(a, b);
                  });
        for (const DamageAppliedEvent* e : orderedDamageEvents) {
            // The filter above compared with the old cursor, so two events with equal sequences
            // both pass it; `sequence` has moved on by the second one, which stops here.
            if (e->Sequence <= sequence) continue;
            sequence = e->Sequence;
            // This check comes after the sequence has advanced, so an event that applied nothing
            // counts as handled and is not looked at again.
            if (e->AppliedAmount <= 0.0f) continue;
            Present(*e, value.PlayerId, lane, audible);
        }
        // The pointers are dropped here because they would dangle once the snapshot's event list
        // changes or goes away.
        orderedDamageEvents.clear();
        cursor->second = sequence;
    }
}

// The order matters: the vibration and the lane pulse need no position and happen even when no
// anchor is found, while everything after the anchor check is skipped in that case.
void ArenaDamagePresenter::Present(const DamageAppliedEvent& e, const std::string& playerId, int32_t lane,
                                   bool audible) {
    if (audible && e.Critical && e.SourceKind == DamageSourceKind::Basic)
        DuelMergeFeedback::Critical(scene_.Context && scene_.Context->MergeVibration);
    const bool borrowForce = e.AbilityId == "taiji.borrow-force";
    if (borrowForce) lanes_.PulseBorrowForce(lane);

    Vector2 anchor;
    if (!TryResolveDamageAnchor(playerId, e, anchor)) return;
    const bool layer = effects_.HasLayer();

    if (layer && (e.Killed || e.Critical))
        if (const UnitDefinition* unit = lanes_.ResolveUnit(e.SourceUnitId))
            effects_.PlayDamageAccent(anchor, unit->ImpactColor(), e.Killed);
    if (layer && borrowForce) effects_.PlayBorrowForceStrike(anchor);
    // The cue window is asked last, so an event that fails the layer or ability test never reaches
    // it.
    if (layer && e.AbilityId == "ruzezire.blaze.initial" &&
        seenRuzezireBlazeCues.First(audible, e.ServerTick, e.SourceRuntimeId)) {
        // A caster without a position loses only the ignition; the path effect below still plays.
        if (std::optional<Vector2> caster = lanes_.UnitWorld(lane, e.SourceRuntimeId))
            effects_.PlayRuzezireIgnition(lanes_.WorldToRootLocal(*caster));
        BuildLanePathSamples(lane, pathSamples_);
        // The key joins player and caster, so player "p1" with source 7 gives "p1:7"; the member
        // string is refilled to reuse its buffer.
        pathKey_.assign(playerId);
        pathKey_ += ':';
        pathKey_ += std::to_string(e.SourceRuntimeId);
        effects_.PlayRuzezirePathInferno(pathSamples_, pathKey_, audible);
    }
    if (layer && Visuals::HeroVisualTraits::For(e.SourceUnitId).SwordOnHit && e.AbilityId != "ruzezire.blaze.tick") {
        // The callback may run after this event is gone, so it copies the lane and target id and
        // reads the enemy's position anew on each call. It keeps a bare pointer to the probe,
        // which must stay alive as long as the callback does.
        const IArenaLaneProbe* probe = &lanes_;
        const int32_t target = e.TargetRuntimeId;
        std::optional<Color> color;
        if (const UnitDefinition* unit = lanes_.ResolveUnit(e.SourceUnitId)) color = unit->ImpactColor();
        effects_.PlayConfirmedSword([probe, lane, target]() { return probe->EnemyVfxPosition(lane, target); },
                                    e.Critical, color, anchor, audible);
    }
    if (layer && Core::Units::HeroCombatTraits::For(e.SourceUnitId).MoonShots && e.AbilityId.starts_with("moonfan.c"))
        effects_.PlayMoonfanConstellation(anchor, e.AbilityId);
    // This cue does not depend on the layer. The anchor goes from root-local back to world first,
    // because the blades are placed in their own viewport.
    if (e.AbilityId == Core::Units::HunterXDefinition::SwiftBladeAbilityId)
        effects_.PlaySwiftBladeCut(lanes_.HunterBladePosition(lanes_.RootLocalToWorld(anchor)),
                                   ArenaProjectileSync::ComposeVisualRuntimeId(playerId, e.TargetRuntimeId),
                                   SwiftBladeMonsterSize, audible);
    if (e.AbilityId == "elite.shield-break") {
        if (layer) effects_.PlayEliteShieldBreak(anchor);
        // The sound sits outside the layer test, so the local player hears the break even when
        // nothing is drawn.
        if (audible) Audio::GameAudioService::PlayRuntimeSound(Audio::GameSfx::EliteShieldBreak);
    }
    effects_.ShowDamageNumber(e, anchor,
                              scene_.Context ? scene_.Context->DamageNumberMode
                                             : Core::Profile::DamageNumberDisplayMode::Floating);
}

} // namespace Pelloran::Screens::Battle
