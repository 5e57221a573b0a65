/*
 * Keeps the current start-up phase in one function-local static, which reads as AppLaunch until
 * State first changes it.
 */
#include "shell/host/startup_performance.h"

namespace Pelloran::Shell {

namespace {
StartupPhase& Current() {
    static StartupPhase phase = StartupPhase::AppLaunch;
    return phase;
}
} // namespace

StartupPhase StartupPerformance::Phase() { return Current(); }

void StartupPerformance::State(StartupPhase phase) {
    if (Current() != phase) Current() = phase;
}

} // namespace Pelloran::Shell
