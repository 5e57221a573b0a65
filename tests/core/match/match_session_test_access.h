#pragma once

// The match session's parts, checks and helpers, for the tests that look at one of them directly.
// Each forwarder takes the session first, then the member's own arguments.

#include <optional>

#include "core/match/match_session.h"

namespace Pelloran::Core::Match {

struct MatchSessionTestAccess {
    using ValidatedChoices = MatchSession::ValidatedChoices;

    static constexpr float OverclockSelectionDuration = MatchSession::OverclockSelectionDuration;
    static constexpr float OverclockPreparationDuration = MatchSession::OverclockPreparationDuration;

    static const PvpGoalTransitionState* PvpGoalTransitions(const MatchSession& session) {
        return session.PvpGoalTransitions();
    }
    static std::optional<Records::PvpGoalTransitionSnapshot>
    LastPvpPostTransitionSnapshot(const MatchSession& session) {
        return session.LastPvpPostTransitionSnapshot();
    }
    static ValidatedChoices ValidateOverclockSnapshot(const MatchSession& session,
                                                      const Records::MatchSnapshot& snapshot) {
        return session.ValidateOverclockSnapshot(snapshot);
    }
    static bool DescriptorPinsEqual(const Records::BattleMatchDescriptor* left,
                                    const Records::BattleMatchDescriptor* right) {
        return MatchSession::DescriptorPinsEqual(left, right);
    }
};

} // namespace Pelloran::Core::Match
