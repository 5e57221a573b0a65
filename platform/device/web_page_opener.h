#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Pelloran::Platform::Device {

// Opens a web page in the desktop's default browser (xdg-open). Only absolute http and https
// addresses without spaces or control characters are opened; the address is handed over as one
// argument, never through a shell.
struct WebPageOpener {
    // How the opener starts the handler: the argument vector, answering whether it started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    static bool IsOpenableAddress(std::string_view url);
    // False for an address that is refused or a handler that could not be started.
    static bool Open(std::string_view url);
    // Tests replace the launcher; an empty one restores posix_spawn.
    static void SetLauncher(Launcher launcher);
};

} // namespace Pelloran::Platform::Device
