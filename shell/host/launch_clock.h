#pragma once

#include "platform/base/time.h"

namespace Pelloran::Shell {

// The launch clock: seconds since start-up without the time spent in the background. Real time is
// the caller's (the engine's real time since start-up).
class LaunchClock {
public:
    // While paused it stands at the moment of the pause.
    double LaunchSeconds(double realTime) const {
        return (appPaused_ ? backgroundClockAt_ : realTime) - suspendedSeconds_;
    }
    // Answers whether the state changed (a notice with the state already held does nothing).
    bool Pause(double realTime, Platform::Time::TimePoint now);
    // Answers whether the state changed; the time away counts as suspended.
    bool Resume(double realTime);

    bool AppPaused() const { return appPaused_; }
    double SuspendedSeconds() const { return suspendedSeconds_; }
    Platform::Time::TimePoint BackgroundSince() const { return backgroundSince_; }

private:
    bool appPaused_ = false;
    double backgroundClockAt_ = 0;
    double suspendedSeconds_ = 0;
    Platform::Time::TimePoint backgroundSince_{};
};

} // namespace Pelloran::Shell
