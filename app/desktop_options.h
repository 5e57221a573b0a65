#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Pelloran::App {

// Development switches of the desktop program.
struct DesktopOptions {
    // "--screenshot PATH": write the window to this PNG after the last frame and quit; without
    // "--frames", once the lobby is interactive (or after LobbyWaitSeconds, whatever is shown then).
    std::string screenshotPath;
    // "--frames N": quit after N frames (0 runs until the window closes).
    int64_t frames = 0;
    bool untilLobby = false;
    static constexpr double LobbyWaitSeconds = 60;

    // False, with the reason, for an unknown switch or a missing or bad value.
    static bool Parse(const std::vector<std::string>& args, DesktopOptions& options, std::string& error);
};

} // namespace Pelloran::App
