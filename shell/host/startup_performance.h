#pragma once

#include <cstdint>
#include <string_view>

namespace Pelloran::Shell {

enum class StartupPhase : int32_t {
    AppLaunch = 0,
    EngineInitialization = 1,
    Bootstrap = 2,
    VersionChecking = 3,
    ResourceLoading = 4,
    Authentication = 5,
    PlayerDataSync = 6,
    LoginReady = 7,
    LobbyReady = 8,
    LobbyTransition = 9,
    DeferredLoading = 10,
    Completed = 11,
    Failed = 12,
    Maintenance = 13,
    NetworkDisconnected = 14,
};

// The start-up phase recorder. Its timing hooks record nothing on this platform; only the phase is
// kept, for diagnostics and tests.
struct StartupPerformance {
    static StartupPhase Phase();
    static void State(StartupPhase phase);
    static void Reset() { State(StartupPhase::EngineInitialization); }
    static int32_t Begin(std::string_view) { return -1; }
    static void End(int32_t, bool = true) {}
    static void Point(std::string_view) {}
    static void Finish() {}
};

} // namespace Pelloran::Shell
