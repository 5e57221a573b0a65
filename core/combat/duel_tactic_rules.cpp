/*
 * Derives a duel tactic's remaining time from its id and start time, and checks snapshots against
 * that. Validate tests one snapshot on its own, while ValidateContinuation compares it with the
 * tactic already used. Both throw on a mismatch.
 */
#include "core/combat/duel_tactic_rules.h"

#include <cmath>

#include "core/records/lane_snapshot.h"
#include "platform/base/errors.h"

namespace Pelloran::Core::Combat {

float DuelTacticRules::Duration(std::string_view tacticId) {
    if (tacticId == Nova || tacticId == Aegis) return 6.0f;
    if (tacticId == Pulse || tacticId == Stasis) return 5.0f;
    // IsKnown relies on this zero to reject unknown ids.
    return 0.0f;
}

float DuelTacticRules::Remaining(std::string_view tacticId, float startedAt, float now) {
    // Nova started at 10 s has 6 - 4.5 = 1.5 s left at 14.5 s.
    const float left = Duration(tacticId) - (now - startedAt);
    return left > 0.002f ? left : 0.0f;
}

void DuelTacticRules::Validate(const Records::LaneSnapshot& lane, bool enabled) {
    bool valid = false;
    if (lane.DuelTacticId.empty()) {
        // Without a tactic both times must be exactly zero, whether or not tactics are enabled.
        valid = lane.DuelTacticStartedAt == 0.0f && lane.DuelTacticRemaining == 0.0f;
    } else {
        const float started = lane.DuelTacticStartedAt;
        const float remaining = lane.DuelTacticRemaining;
        // Written as positive comparisons so that NaN fails every one of them.
        valid = enabled && IsKnown(lane.DuelTacticId) && started >= 0.0f && started <= lane.CombatElapsedSeconds &&
                remaining >= 0.0f && remaining <= Duration(lane.DuelTacticId) &&
                std::fabs(remaining - Remaining(lane.DuelTacticId, started, lane.CombatElapsedSeconds)) <= 0.0001f;
    }
    if (!valid) throw Platform::InvalidOperationError("Invalid duel tactic or activation time.");
}

void DuelTacticRules::ValidateContinuation(std::string_view usedTacticId, float startedAt, float remaining,
                                           const Records::LaneSnapshot& next) {
    if (usedTacticId.empty()) return;
    // The start time must be carried over bit for bit, since it is compared without tolerance.
    // Negating the last comparison makes a NaN remainder fail too.
    if (next.DuelTacticId != usedTacticId || next.DuelTacticStartedAt != startedAt ||
        !(next.DuelTacticRemaining <= remaining)) {
        throw Platform::InvalidOperationError("A duel tactic cannot be refunded, replaced or extended.");
    }
}

} // namespace Pelloran::Core::Combat
