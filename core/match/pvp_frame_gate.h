#pragma once

#include "core/records/battle_match_descriptor.h"
#include "core/records/match_snapshot.h"

namespace Pelloran::Core::Match {

// The acceptance checks a pinned versus session puts outside data through before it takes any of
// it. Every operation throws InvalidOperationError naming the first rule that failed and changes
// nothing.
class IPvpFrameGate {
public:
    virtual ~IPvpFrameGate() = default;
    // The pinned descriptor against the map and the enemy registry, before every command and tick.
    virtual void ValidateDescriptor(const BattleMatchDescriptor& descriptor) = 0;
    // A server frame as a restore source and against the session's current state.
    virtual void ValidateRestore(const MatchSnapshot& snapshot) = 0;
    // A terminal server frame: frame validation and the accepted authority floor.
    virtual void ValidateHostedFrame(const MatchSnapshot& snapshot) = 0;
};

} // namespace Pelloran::Core::Match
