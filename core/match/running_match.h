#pragma once

#include <cstdint>

#include "core/match/match_fwd.h"
#include "core/records/match_enums.h"

namespace Pelloran::Core::Match {

// What the co-op team and the frame-rate governor read of the match that is running; the match
// session implements it.
class IRunningMatch {
public:
    virtual ~IRunningMatch() = default;
    // Match seconds; they advance only through the session's tick.
    virtual float ElapsedSeconds() const = 0;
    virtual int32_t RoundIndex() const = 0;
    virtual Records::MatchOutcome Outcome() const = 0;
    virtual bool OverclockSelectionPending() const = 0;
    // None outside co-op.
    virtual const CoopTeam* Team() const = 0;
};

} // namespace Pelloran::Core::Match
