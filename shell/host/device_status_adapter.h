/*
 * Bridges the settings layer's device interface to the platform by forwarding its four questions
 * to static DevicePowerState calls; the adapter keeps no state or cache of its own, so its
 * instances are interchangeable.
 */
#pragma once

#include "core/settings/device_status.h"
#include "platform/device/device_power_state.h"

namespace Pelloran::Shell {

// The frame-rate governor's device questions answered by the platform's power state.
class DeviceStatusAdapter final : public Core::Settings::IDeviceStatus {
public:
    bool PowerServiceAvailable() override { return Platform::Device::DevicePowerState::PowerServiceAvailable(); }
    bool IsPowerSaveMode() override { return Platform::Device::DevicePowerState::IsPowerSaveMode(); }
    int32_t SdkInt() override { return Platform::Device::DevicePowerState::SdkInt(); }
    int32_t CurrentThermalStatus() override { return Platform::Device::DevicePowerState::CurrentThermalStatus(); }
};

} // namespace Pelloran::Shell
