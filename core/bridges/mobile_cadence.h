#pragma once

#include <cstdint>

#include "core/match/match_fwd.h"
#include "core/records/match_mode.h"
#include "core/settings/frame_health.h"

namespace Pelloran::Platform {
class IFramePacing;
}

namespace Pelloran::Core::Settings {

class IDeviceStatus;

} // namespace Pelloran::Core::Settings

namespace Pelloran::Core::Bridges {

// The battle frame-rate governor: it lowers the engine's target rate below the player's chosen rate
// while the device saves power or runs hot, restores the chosen rate when the match ends, and keeps
// the frame statistics of the match. Main thread only; its state is not locked.
struct MobileCadence {
    // The engine and the device it governs; binding starts the governor afresh. Unbound, `Tick` does
    // nothing.
    static void Bind(Platform::IFramePacing* engine, Settings::IDeviceStatus* device);

    // Once per frame. `game` is the running match or none; `active` is false while the battle is not
    // really being played this frame; `selected` is the player's chosen rate.
    static void Tick(const Match::IRunningMatch* game, Records::MatchMode mode, bool active, int32_t selected);
    // On application pause and again on resume.
    static void Suspend();
    // When the host goes away, and when the tracked match ends.
    static void Leave();
    // At most every 5 seconds of unscaled time; never throws.
    static void ReadDevice();

    // Statistics of the tracked (or last tracked) match.
    static const Settings::FrameHealth& Previous();
    static Records::MatchMode Mode();
    static int32_t Level();
    static bool Economy();
    static bool HasSample();
    static int32_t PanelHz();
};

} // namespace Pelloran::Core::Bridges
