/*
 * Forwards calls and reads from the PvP arena tests straight into the arena under test. A test
 * pushes a snapshot in through Render, AcceptFrame or BindRound, moves the short-lived UI with
 * AdvanceTransientUi, and then reads labels, lane views or evidence back. Nothing is stored or
 * checked on the way, so whatever the arena demands of its arguments and call order holds for the
 * test as well.
 */
#pragma once

// What the PvP arena tests read and drive on the arena beyond its public face: what it built, the frames
// it shows and the preview capture's hooks.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/color.h"
#include "platform/base/vector2.h"
#include "screens/battle/arena/pvp_dual_lane_arena_controller.h"

namespace Pelloran::Screens::Battle {

// Members carry the name of the arena member they reach, and all are static, so no instance is
// needed. A renamed or re-typed arena member breaks the build here, in one place, and not in the
// tests that use it.
struct PvpDualLaneArenaControllerTestAccess {
    using Arena = PvpDualLaneArenaController;
    using MatchSnapshot = Arena::MatchSnapshot;
    using DamageSequenceByPlayer = Arena::DamageSequenceByPlayer;

    // Taking the constants from the arena keeps test expectations in step when a colour, duration
    // or log text changes. They must stay constant expressions there for these lines to compile.
    static constexpr Platform::Color SurrenderFill = Arena::SurrenderFill;
    static constexpr Platform::Color TimerWarning = Arena::TimerWarning;
    static constexpr float RoundTransitionDuration = Arena::RoundTransitionDuration;
    static constexpr std::string_view OutOfStepLog = Arena::OutOfStepLog;
    static constexpr std::string_view CrowdEvidencePolicy = Arena::CrowdEvidencePolicy;

    // Called on the class and not on an arena, so a lane lookup can be tested from a state pointer
    // and an id alone.
    static decltype(auto) ReadLane(const MatchSnapshot* state, std::string_view id) {
        return Arena::ReadLane(state, id);
    }

    static void Render(Arena& arena, const MatchSnapshot& value) { arena.Render(value); }
    // Unlike Render and BindRound, this takes a mutable pointer, so the arena is able to write to
    // the caller's frame. Pass a frame the test can afford to see changed.
    static void AcceptFrame(Arena& arena, MatchSnapshot* value, bool detached) { arena.AcceptFrame(value, detached); }
    static void AdvanceTransientUi(Arena& arena, float deltaSeconds) { arena.AdvanceTransientUi(deltaSeconds); }
    static void Dispose(Arena& arena) { arena.Dispose(); }
    static void BindRound(Arena& arena, const MatchSnapshot& value) { arena.BindRound(value); }
    // Needs a mutable arena, while the readers below accept a const one.
    static decltype(auto) Snapshot(Arena& arena) { return arena.Snapshot(); }
    static decltype(auto) IsDisposed(const Arena& arena) { return arena.IsDisposed(); }
    static decltype(auto) LocalPlayerId(const Arena& arena) { return arena.LocalPlayerId(); }
    static decltype(auto) OutOfStepReason(const Arena& arena) { return arena.OutOfStepReason(); }

    static void PrepareDamageNumberEvidence(Arena& arena, const DamageSequenceByPlayer* selectedSequenceByPlayer) {
        arena.PrepareDamageNumberEvidence(selectedSequenceByPlayer);
    }
    static void PrepareGeometryEvidence(Arena& arena, const DamageSequenceByPlayer* latestSequenceByPlayer) {
        arena.PrepareGeometryEvidence(latestSequenceByPlayer);
    }
    // The return value tells whether a matching number was found; check it before reading text or
    // position. The lookups here differ in their keys: this one and the start position need player
    // and sequence, the active position only the sequence.
    static bool TryGetVisibleDamageNumberEvidence(const Arena& arena, std::string_view playerId, int64_t sequence,
                                                  std::string& text, Platform::Vector2& position) {
        return arena.TryGetVisibleDamageNumberEvidence(playerId, sequence, text, position);
    }
    static bool TryGetActiveDamageNumberPosition(const Arena& arena, int64_t sequence, Platform::Vector2& position) {
        return arena.TryGetActiveDamageNumberPosition(sequence, position);
    }
    static bool TryGetActiveDamageNumberStartPosition(const Arena& arena, std::string_view playerId, int64_t sequence,
                                                      Platform::Vector2& position) {
        return arena.TryGetActiveDamageNumberStartPosition(playerId, sequence, position);
    }
    static bool TryGetPvpEvidenceTransientUiSettled(const Arena& arena, float& roundTransitionAlpha) {
        return arena.TryGetPvpEvidenceTransientUiSettled(roundTransitionAlpha);
    }
    // Two segment indices and two progress bounds stand side by side with equal types, so swapped
    // arguments still compile. Keep the order first, target, minimum, maximum.
    static bool TryGetEnemyCrowdPresentationEvidence(const Arena& arena, int32_t firstRelevantSegmentIndex,
                                                     int32_t targetSegmentIndex, int64_t minimumProgressFixed,
                                                     int64_t maximumProgressFixed, std::string& summary) {
        return arena.TryGetEnemyCrowdPresentationEvidence(firstRelevantSegmentIndex, targetSegmentIndex,
                                                          minimumProgressFixed, maximumProgressFixed, summary);
    }

    static decltype(auto) ResolveLaneView(const Arena& arena, std::string_view playerId) {
        return arena.ResolveLaneView(playerId);
    }
    // With decltype(auto) the readers return exactly what the arena returns, so a reference stays
    // a reference to the live object and not a copy. A test that holds on to one must not use it
    // after the arena is gone.
    static decltype(auto) Root(const Arena& arena) { return arena.Root(); }
    static decltype(auto) LaneViews(const Arena& arena) { return arena.LaneViews(); }
    static decltype(auto) LaneEffects(const Arena& arena) { return arena.LaneEffects(); }
    static decltype(auto) RoundLabel(const Arena& arena) { return arena.RoundLabel(); }
    static decltype(auto) TimerLabel(const Arena& arena) { return arena.TimerLabel(); }
    static decltype(auto) RoundTransitionLabel(const Arena& arena) { return arena.RoundTransitionLabel(); }
    static decltype(auto) RoundTransitionGroup(const Arena& arena) { return arena.RoundTransitionGroup(); }
    static decltype(auto) RoundTransitionSeconds(const Arena& arena) { return arena.RoundTransitionSeconds(); }
    static decltype(auto) RenderedAuthorityRevision(const Arena& arena) { return arena.RenderedAuthorityRevision(); }
    static decltype(auto) RuntimeFallbackBoardSkin(const Arena& arena) { return arena.RuntimeFallbackBoardSkin(); }
    static decltype(auto) HunterBladeViewport(const Arena& arena) { return arena.HunterBladeViewport(); }
    static decltype(auto) Controls(const Arena& arena) { return arena.Controls(); }
    static decltype(auto) BossDraw(const Arena& arena) { return arena.BossDraw(); }
    static decltype(auto) Presentation(const Arena& arena) { return arena.Presentation(); }
};

} // namespace Pelloran::Screens::Battle
