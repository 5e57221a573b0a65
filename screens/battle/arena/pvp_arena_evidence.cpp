/*
 * Primes the damage-number cursors for a capture and answers read-only questions about what the
 * arena is showing: damage numbers, the round banner and the enemy crowds. Both Prepare methods go
 * through one shared routine that checks its input before it changes anything. The damage queries
 * reach the layer through one accessor, so a disposed arena answers false instead of touching a
 * layer that may be gone. Each query resets its output first, so a failed call leaves no value
 * from an earlier one.
 */
#include <string>
#include <utility>

#include "platform/base/errors.h"
#include "platform/base/text.h"
#include "platform/canvas/canvas.h"
#include "screens/battle/arena/arena_presentation_sync.h"
#include "screens/battle/arena/pvp_dual_lane_arena_controller.h"
#include "screens/battle/enemies/enemy_crowd_presentation_evidence.h"
#include "screens/battle/lanes/battle_lane_view.h"
#include "visuals/effects/damage_number_system.h"

namespace Pelloran::Screens::Battle {

using Platform::Vector2;

namespace {

constexpr float VisibleAlpha = 0.05f;
constexpr float SettledAlpha = 0.001f;

const char* Word(bool value) { return value ? "True" : "False"; }

} // namespace

Visuals::DamageNumberSystem* PvpDualLaneArenaController::DamageLayer() const {
    // A disposed arena's layer may already be gone with its root.
    return disposed ? nullptr : scene.DamageNumbers;
}

// Requires as many entries as there are lanes, each naming a known lane with a sequence of at
// least the minimum. The whole map is checked before the first change, so a throw leaves both the
// numbers on screen and the cursors as they were.
void PvpDualLaneArenaController::PrimeDamageCursors(const DamageSequenceByPlayer* sequences, int64_t minimum,
                                                    int64_t offset, const char* message, const char* paramName) {
    bool valid = sequences && sequences->size() == laneViews.size();
    if (valid) {
        for (const auto& [playerId, sequence] : *sequences) {
            const auto lane = scene.LaneByPlayer.find(playerId);
            if (Platform::Text::IsBlank(playerId) || lane == scene.LaneByPlayer.end() || !lane->second ||
                sequence < minimum) {
                valid = false;
                break;
            }
        }
    }
    if (!valid) throw Platform::ArgumentError(message, paramName);
    if (Visuals::DamageNumberSystem* layer = DamageLayer()) layer->ReleaseAll();
    // Without a presentation the input has still been checked and the layer emptied; only the
    // cursors have nowhere to go.
    if (!presentation) return;
    auto& cursors = presentation->Damage().latestDamageSequence;
    // With offset 1 a selected sequence 7 stores cursor 6, just before the chosen number; with
    // offset 0 it stores 7 itself.
    for (const auto& [playerId, sequence] : *sequences) cursors[playerId] = sequence - offset;
}

// Minimum and offset are both 1, so the lowest stored cursor is 0.
void PvpDualLaneArenaController::PrepareDamageNumberEvidence(const DamageSequenceByPlayer* selectedSequenceByPlayer) {
    PrimeDamageCursors(selectedSequenceByPlayer, 1, 1,
                       "Damage evidence must select one positive sequence for every lane.", "selectedSequenceByPlayer");
}

void PvpDualLaneArenaController::PrepareGeometryEvidence(const DamageSequenceByPlayer* latestSequenceByPlayer) {
    PrimeDamageCursors(latestSequenceByPlayer, 0, 0,
                       "Geometry evidence must prime one non-negative cursor for every lane.",
                       "latestSequenceByPlayer");
}

bool PvpDualLaneArenaController::TryGetVisibleDamageNumberEvidence(std::string_view playerId, int64_t sequence,
                                                                   std::string& text, Vector2& position) const {
    text.clear();
    position = {};
    const Visuals::DamageNumberSystem* layer = DamageLayer();
    if (!layer) return false;
    std::string shown;
    Vector2 at;
    float alpha = 0.0f;
    Platform::Rect bounds;
    if (!layer->TryGetActiveEvidence(playerId, sequence, at, shown, alpha, bounds)) return false;
    // Written as a negated comparison so that a NaN alpha is rejected too.
    if (Platform::Text::IsBlank(shown) || !(alpha > VisibleAlpha)) return false;
    const Platform::Rect area = layer->GetNode().Transform().GetRect();
    // The number must lie wholly inside the layer; touching an edge still passes.
    if (bounds.xMin() < area.xMin() || bounds.yMin() < area.yMin() || bounds.xMax() > area.xMax() ||
        bounds.yMax() > area.yMax())
        return false;
    text = std::move(shown);
    position = at;
    return true;
}

bool PvpDualLaneArenaController::TryGetActiveDamageNumberPosition(int64_t sequence, Vector2& position) const {
    position = {};
    const Visuals::DamageNumberSystem* layer = DamageLayer();
    return layer && layer->TryGetActivePosition(sequence, position);
}

bool PvpDualLaneArenaController::TryGetActiveDamageNumberStartPosition(std::string_view playerId, int64_t sequence,
                                                                       Vector2& position) const {
    position = {};
    const Visuals::DamageNumberSystem* layer = DamageLayer();
    return layer && layer->TryGetActiveStartPosition(playerId, sequence, position);
}

// A missing banner reports alpha 1 and not settled. Otherwise the countdown must have run out and
// the alpha have dropped to the threshold, since either one alone can hold mid-transition.
bool PvpDualLaneArenaController::TryGetPvpEvidenceTransientUiSettled(float& roundTransitionAlpha) const {
    const Platform::Canvas::CanvasGroup* banner = roundTransitionGroup.Get();
    roundTransitionAlpha = banner ? banner->Alpha() : 1.0f;
    return banner && roundTransitionSeconds <= 0.0f && roundTransitionAlpha <= SettledAlpha;
}

bool PvpDualLaneArenaController::TryGetEnemyCrowdPresentationEvidence(int32_t firstRelevantSegmentIndex,
                                                                      int32_t targetSegmentIndex,
                                                                      int64_t minimumProgressFixed,
                                                                      int64_t maximumProgressFixed,
                                                                      std::string& summary) const {
    summary.clear();
    if (laneViews.size() != 2) return false;
    struct Side {
        LaneOrientation orientation;
        const char* name;
    };
    std::string parts;
    bool allQueried = true;
    bool allSeparated = true;
    bool representative = false;
    // The fixed order puts the top lane first in the summary, whatever the order of the lane
    // views.
    for (const Side side : {Side{LaneOrientation::Top, "top"}, Side{LaneOrientation::Bottom, "bottom"}}) {
        const BattleLaneView* view = nullptr;
        for (const auto& candidate : laneViews) {
            if (candidate && candidate->Orientation() == side.orientation) {
                view = candidate.get();
                break;
            }
        }
        if (!view) return false;
        EnemyCrowdPresentationEvidence evidence;
        // The non-short-circuiting &= queries the second lane even after the first has failed, so
        // the summary describes both.
        allQueried &= view->TryGetEnemyCrowdPresentationEvidence(firstRelevantSegmentIndex, targetSegmentIndex,
                                                                 minimumProgressFixed, maximumProgressFixed, evidence);
        const int32_t target = evidence.TargetRuntimeId();
        // An id below 1 means no target, which counts as separated. With a target, a failed lookup
        // counts as not separated.
        bool separated = target < 1;
        if (!separated && !view->TryGetEnemyPresentationSeparatedFromSpawn(target, separated)) separated = false;
        if (!parts.empty()) parts += "; ";
        parts += side.name;
        parts += '[';
        parts += evidence.ToString();
        parts += ",targetSpawnSeparated=";
        parts += Word(separated);
        parts += ']';
        if (!separated) {
            allSeparated = false;
            continue;
        }
        // One lane with a representative target is enough. If top has target 0 and bottom has a
        // separated, representative target 12, the answer is true provided both queries succeeded;
        // with no target in either lane it is false.
        representative |= target > 0 && evidence.TargetIsRepresentative();
    }
    // The summary is filled even when the answer is false, so a caller can see which condition
    // failed.
    summary.assign(CrowdEvidencePolicy);
    summary += parts;
    return allQueried && allSeparated && representative;
}

} // namespace Pelloran::Screens::Battle
