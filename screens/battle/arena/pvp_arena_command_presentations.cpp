/*
 * Holds submitted merges and summons by command sequence until a match frame carries the answering
 * event, then plays the effect or drops the entry. Each waiting entry has a stamp in match seconds
 * under the same key, and the two are added and erased together, so an unanswered command can time
 * out. Boss casts need no waiting list: they are found by comparing the cast time of each enemy
 * with the clocks of two lane snapshots, and drawn through lane geometry callbacks.
 */
#include "screens/battle/arena/pvp_arena_command_presentations.h"

#include <algorithm>

#include "audio/service/game_audio_service.h"
#include "core/battle/pvp_boss_catalog.h"
#include "core/units/ball_visual_definition.h"
#include "platform/canvas/node.h"
#include "screens/battle/arena/pvp_arena_scene.h"
#include "screens/battle/effects/boss_cast_flourish.h"
#include "screens/battle/hud/duel_merge_feedback.h"
#include "screens/battle/lanes/battle_lane_view.h"
#include "visuals/balls/ball_sprites.h"
#include "visuals/effects/hunter_blade_vfx_controller.h"
#include "visuals/effects/shot_impacts.h"

namespace Pelloran::Screens::Battle {

using Core::Records::LaneSnapshot;
using Core::Records::MatchSnapshot;
using Platform::Vector2;
using Platform::Canvas::Node;

namespace {

// Board masks are 32 bits wide: slots past that cannot be named by a cast.
constexpr int32_t MaskSlots = 32;

} // namespace

PvpArenaCommandPresentations::PvpArenaCommandPresentations(PvpArenaScene& sceneRef) : scene(sceneRef) {}

// Without a frame the stamp stays unknown, and the first Expired call that sees it fills in that
// frame's clock, so the wait is counted from there.
PvpArenaCommandPresentations::Stamp PvpArenaCommandPresentations::Now() const {
    if (!scene.Snapshot) return {};
    return {scene.Snapshot->ElapsedSeconds, true};
}

bool PvpArenaCommandPresentations::Expired(Stamp& stamp, const MatchSnapshot& value) {
    // A clock that went back (a restored match) starts the wait again rather than ending it.
    if (!stamp.Known || value.ElapsedSeconds < stamp.Seconds) {
        stamp = {value.ElapsedSeconds, true};
        return false;
    }
    // Strictly greater: a command stamped at 10.0 still waits at 15.0 and is given up on the first
    // later frame.
    return value.ElapsedSeconds - stamp.Seconds > PendingAnswerTimeoutSeconds;
}

void PvpArenaCommandPresentations::AddSummonSound(int64_t sequence) {
    if (sequence <= 0) return;
    // Only a new sequence can push another out. Adding one that is already waiting merely restarts
    // its stamp, even when the set is full.
    if (!pendingSummonSounds.contains(sequence) && pendingSummonSounds.size() >= MaxPendingSummonSounds) {
        // The stamp goes first because its key is read from the front of the set, which the next
        // statement removes.
        soundStamps.erase(*pendingSummonSounds.begin());
        pendingSummonSounds.erase(pendingSummonSounds.begin());
    }
    pendingSummonSounds.insert(sequence);
    soundStamps[sequence] = Now();
}

void PvpArenaCommandPresentations::AddMergePresentation(int64_t sequence,
                                                        const PendingMergePresentation& presentation) {
    if (sequence <= 0) return;
    if (!pendingMergePresentations.contains(sequence) &&
        pendingMergePresentations.size() >= MaxPendingMergePresentations) {
        // Same order as for sounds: the key must be read from the map's front before that entry is
        // erased.
        mergeStamps.erase(pendingMergePresentations.begin()->first);
        pendingMergePresentations.erase(pendingMergePresentations.begin());
    }
    // Adding a sequence again replaces its presentation and restarts its wait.
    pendingMergePresentations[sequence] = presentation;
    mergeStamps[sequence] = Now();
}

void PvpArenaCommandPresentations::Clear() {
    pendingMergePresentations.clear();
    completedMergeSequences.clear();
    pendingSummonSounds.clear();
    completedSoundCommands.clear();
    mergeStamps.clear();
    soundStamps.clear();
}

PvpArenaCommandPresentations::MergeOutcome
PvpArenaCommandPresentations::ResolveAuthoritativeMergeOutcome(const MatchSnapshot* value, std::string_view playerId,
                                                               int64_t sequence) {
    if (!value) return MergeOutcome::Unknown;
    const Core::Records::MatchEvent* last = nullptr;
    // No early exit, so a later event in the list overrides an earlier one for the same command.
    for (const auto& e : value->RecentEvents)
        if (e.CommandSequence == sequence && e.PlayerId == playerId && e.EventId == "Merge") last = &e;
    if (!last) return MergeOutcome::Unknown;
    // All three fields must agree: a positive value with a failure code, or with another message,
    // still counts as rejected.
    return last->Value > 0 && last->Message == "accepted" && last->FailureCode.empty() ? MergeOutcome::Accepted
                                                                                       : MergeOutcome::Rejected;
}

void PvpArenaCommandPresentations::SyncMergePresentations(const MatchSnapshot* value) {
    if (!value || pendingMergePresentations.empty()) return;
    // Finished sequences are collected here and erased after the loop, since erasing from the map
    // while the range loop stands on that entry would invalidate its iterator.
    completedMergeSequences.clear();
    const bool vibrate = scene.Context && scene.Context->MergeVibration;
    for (const auto& [sequence, presentation] : pendingMergePresentations) {
        const MergeOutcome outcome = ResolveAuthoritativeMergeOutcome(value, scene.LocalPlayerId, sequence);
        if (outcome == MergeOutcome::Unknown) {
            if (Expired(mergeStamps[sequence], *value)) completedMergeSequences.push_back(sequence);
            continue;
        }
        if (outcome == MergeOutcome::Accepted) {
            // Runs for an accepted merge even when the scene has no particle layer; only the
            // flight below depends on one.
            DuelMergeFeedback::Confirm(vibrate);
            if (scene.Particles)
                Visuals::CombatImpacts::PlayBoardMerge(*scene.Particles, presentation.Source, presentation.Target,
                                                       presentation.Color, presentation.ResultRank, presentation.Taiji,
                                                       true);
        }
        // Reached by accepted and rejected merges alike, so a rejected one leaves the waiting list
        // without showing anything.
        completedMergeSequences.push_back(sequence);
    }
    for (int64_t sequence : completedMergeSequences) {
        pendingMergePresentations.erase(sequence);
        mergeStamps.erase(sequence);
    }
}

void PvpArenaCommandPresentations::SyncCommandSounds(const MatchSnapshot* value) {
    if (!value || pendingSummonSounds.empty()) return;
    completedSoundCommands.clear();
    for (int64_t sequence : pendingSummonSounds) {
        const auto& events = value->RecentEvents;
        // Here the first matching event decides, unlike merges, where the last one does.
        const auto answer = std::find_if(events.begin(), events.end(), [&](const Core::Records::MatchEvent& e) {
            return e.CommandSequence == sequence && e.PlayerId == scene.LocalPlayerId && e.EventId == "Summon";
        });
        if (answer == events.end()) {
            if (Expired(soundStamps[sequence], *value)) completedSoundCommands.push_back(sequence);
            continue;
        }
        if (answer->Value == 1 && answer->Message == "accepted" && answer->FailureCode.empty())
            Audio::GameAudioService::PlayRuntimeSound(Audio::GameSfx::Summon);
        completedSoundCommands.push_back(sequence);
    }
    for (int64_t sequence : completedSoundCommands) {
        pendingSummonSounds.erase(sequence);
        soundStamps.erase(sequence);
    }
}

// False when there is no root or the point cannot be transformed; callers then skip what they
// wanted to draw.
bool PvpArenaCommandPresentations::ToRoot(Vector2 world, Vector2& local) const {
    return scene.Root && scene.Root->Transform().InverseTransformPoint(world, local);
}

void PvpArenaCommandPresentations::PresentBossCasts(BattleLaneView& lane, const LaneSnapshot& prior,
                                                    const LaneSnapshot& current) {
    // The callbacks hold the lane view by reference, which suffices because geometry is used only
    // within this call.
    LaneGeometry geometry;
    geometry.PathWorldPosition = [&lane](int64_t progress, Vector2& world) {
        return lane.TryEvaluatePathWorldPositionFixed(progress, world);
    };
    geometry.SlotImpactGeometry = [&lane](int32_t slot, const Node* viewport, Vector2& centre, float& size) {
        return lane.TryGetSlotImpactGeometry(slot, viewport, centre, size);
    };
    PresentBossCasts(geometry, prior, current);
}

void PvpArenaCommandPresentations::PresentBossCasts(const LaneGeometry& lane, const LaneSnapshot& prior,
                                                    const LaneSnapshot& current) {
    Node* root = scene.Root;
    // Path positions are required for any cast. Slot geometry is optional, and without it only the
    // effects on board cells are left out.
    if (!root || !lane.PathWorldPosition) return;
    auto pathPoint = [&](int64_t progress, Vector2& local) {
        Vector2 world;
        return lane.PathWorldPosition(progress, world) && ToRoot(world, local);
    };
    // Multiplied in 64 bits and clamped, so the shift by slot below stays under the mask's width:
    // 4 by 5 gives 20 slots, 6 by 6 gives 32 instead of 36, and a negative product gives none.
    const int64_t slotCount =
        std::clamp<int64_t>(static_cast<int64_t>(current.BoardRows) * current.BoardColumns, 0, MaskSlots);

    for (const auto& boss : current.EnemyStates) {
        // With prior at 10.0 and current at 10.5, a cast at 10.2 shows, while one at 9.8 belongs
        // to an earlier pair. Once the prior clock has passed 10.2 the same cast is skipped, which
        // keeps it from repeating.
        if (boss.LastBossCastTime <= 0.0f || boss.LastBossCastTime <= prior.CombatElapsedSeconds ||
            current.CombatElapsedSeconds - boss.LastBossCastTime > FreshCastSeconds)
            continue;
        const int32_t skill = Core::Battle::PvpBossCatalog::SkillFor(boss.EnemyId);
        Vector2 bossPoint;
        // A boss whose path point cannot be found shows nothing of its cast, board effects
        // included.
        if (!pathPoint(boss.PathProgressFixed, bossPoint)) continue;
        BossCastFlourish::Seal(root, bossPoint, scene.ResolveEnemySprite(boss.EnemyId), skill);

        // Draws in each ordinary enemy that stood in the prior snapshot and is missing from the
        // current one. Its place comes from the prior snapshot, the only one of the two that still
        // lists it.
        if (skill == 1) {
            for (const auto& mob : prior.EnemyStates) {
                if (mob.IsBoss) continue;
                const bool gone = std::none_of(current.EnemyStates.begin(), current.EnemyStates.end(),
                                               [&](const auto& e) { return e.RuntimeId == mob.RuntimeId; });
                Vector2 from;
                if (gone && pathPoint(mob.PathProgressFixed, from))
                    BossCastFlourish::Absorb(root, from, bossPoint, scene.ResolveEnemySprite(mob.EnemyId));
            }
        }

        if ((skill != 3 && skill != 7 && skill != 4) || !lane.SlotImpactGeometry) continue;
        // Unsigned, so the highest bit can be tested like the others.
        const auto mask = static_cast<uint32_t>(boss.BossCastSlotMask);
        bool slashed = false;
        for (int32_t slot = 0; slot < slotCount; ++slot) {
            if ((mask & (1u << slot)) == 0) continue;
            Vector2 centre;
            float size = 0.0f;
            if (skill == 4) {
                if (!lane.SlotImpactGeometry(slot, root, centre, size)) continue;
                // Looked up by slot, never indexed: a stale board may not hold that many cells.
                Platform::Canvas::SpriteRef oldHero;
                // The sprite is taken from the prior board, as it stood before the cast. If the
                // unit, its definition or its visual is not found, oldHero keeps its default and
                // the reweave still runs.
                const auto unit =
                    std::find_if(prior.Board.begin(), prior.Board.end(), [&](const auto& u) { return u.Slot == slot; });
                if (unit != prior.Board.end())
                    if (const auto* definition = scene.ResolveUnit(unit->UnitId))
                        if (const auto* visual = scene.ResolveVisual(definition))
                            oldHero = Visuals::BallSprites::Find(visual->CompositeSprite());
                BossCastFlourish::Reweave(root, centre, size, oldHero);
                continue;
            }
            // Slashes are placed in the space of the root's parent, where the blade controller is
            // created, while the reweave above uses the root itself. The same node must serve both
            // the controller and the geometry query.
            Node* viewport = root->Parent() ? root->Parent() : root;
            // Recorded in the scene, so the arena's release takes down blades a boss slash made first.
            if (!scene.HunterBladeVfx) scene.HunterBladeVfx = Visuals::HunterBladeVfxController::GetOrCreate(viewport);
            Visuals::HunterBladeVfxController* blades = scene.HunterBladeVfx;
            if (!blades || !lane.SlotImpactGeometry(slot, viewport, centre, size)) continue;
            blades->PlayBossSlash(centre, size, skill == 3, !slashed);
            // Set only after a slash was really played, so if the first masked slot has no
            // geometry, the next one that does is passed as the first.
            slashed = true;
        }
    }
}

} // namespace Pelloran::Screens::Battle
