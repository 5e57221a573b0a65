/*
 * Freezes the launch clock at a pause and books the time away on the return.
 */
#include "shell/host/launch_clock.h"

#include <algorithm>

namespace Pelloran::Shell {

bool LaunchClock::Pause(double realTime, Platform::Time::TimePoint now) {
    if (appPaused_) return false;
    backgroundClockAt_ = realTime;
    appPaused_ = true;
    backgroundSince_ = now;
    return true;
}

bool LaunchClock::Resume(double realTime) {
    if (!appPaused_) return false;
    // Paused at 12 and resumed at 20 adds 8; a clock that ran backwards adds nothing.
    suspendedSeconds_ += std::max(0.0, realTime - backgroundClockAt_);
    appPaused_ = false;
    return true;
}

} // namespace Pelloran::Shell
