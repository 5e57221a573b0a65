#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Pelloran::Core::Backend {

// Which local player this process plays as, so that two game instances on one machine can be two
// players during development.
struct DevelopmentInstanceIdentity {
    static constexpr std::string_view DeviceIdSwitch = "--orlune-device-id";
    static constexpr std::string_view DefaultDeviceId = "orlune-local-player";

    // The value after "--orlune-device-id" (or of "--orlune-device-id=value"), else the fallback,
    // else "orlune-local-player". Blank values count as missing.
    static std::string ResolveDeviceId(const std::vector<std::string>& arguments, std::string_view fallback = {});
};

} // namespace Pelloran::Core::Backend
