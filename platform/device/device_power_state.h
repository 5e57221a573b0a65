#pragma once

#include <cstdint>

namespace Pelloran::Platform::Device {

// The phone's power service as the desktop answers it: mains power, never saving, normal heat.
struct DevicePowerState {
    static constexpr int32_t ThermalNone = 0;

    // The desktop has no power service to ask, so callers keep their defaults.
    static bool PowerServiceAvailable() { return false; }
    static bool IsPowerSaveMode() { return false; }
    static int32_t SdkInt() { return 0; }
    static int32_t CurrentThermalStatus() { return ThermalNone; }
};

} // namespace Pelloran::Platform::Device
