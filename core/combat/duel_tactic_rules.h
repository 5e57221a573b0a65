#pragma once

#include <string_view>

namespace Pelloran::Core::Records {

struct LaneSnapshot;

} // namespace Pelloran::Core::Records

namespace Pelloran::Core::Combat {

// The one duel tactic each versus player may start per match: ids, lengths, effect constants and the
// checks a snapshot's tactic state must pass.
struct DuelTacticRules {
    static constexpr std::string_view Nova = "nova";
    static constexpr std::string_view Stasis = "stasis";
    static constexpr std::string_view Pulse = "pulse";
    static constexpr std::string_view Aegis = "aegis";
    static constexpr float NovaRateBonus = 0.35f;
    static constexpr float StasisSlow = 0.45f;
    static constexpr float PulseMultiplier = 1.5f;

    // Seconds; 0 for an unknown id.
    static float Duration(std::string_view tacticId);
    static bool IsKnown(std::string_view tacticId) { return Duration(tacticId) > 0.0f; }
    // Below 0.002 s a tactic counts as over, so float drift cannot keep it alive.
    static float Remaining(std::string_view tacticId, float startedAt, float now);
    // Throws InvalidOperationError "Invalid duel tactic or activation time.".
    static void Validate(const Records::LaneSnapshot& lane, bool enabled);
    // Throws InvalidOperationError "A duel tactic cannot be refunded, replaced or extended.".
    static void ValidateContinuation(std::string_view usedTacticId, float startedAt, float remaining,
                                     const Records::LaneSnapshot& next);
};

} // namespace Pelloran::Core::Combat
