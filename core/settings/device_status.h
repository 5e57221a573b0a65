#pragma once

#include <cstdint>

namespace Pelloran::Core::Settings {

// The phone's power service as the frame-rate governor asks it. Any call may throw when the device
// side fails; the governor then stops asking.
class IDeviceStatus {
public:
    virtual ~IDeviceStatus() = default;
    // False when there is no current activity or it gives no power service; nothing else is asked then.
    virtual bool PowerServiceAvailable() = 0;
    virtual bool IsPowerSaveMode() = 0;
    // The operating system's API level.
    virtual int32_t SdkInt() = 0;
    // The raw thermal status: 0 none, 1 light, 2 moderate, 3 severe, 4 critical and up.
    virtual int32_t CurrentThermalStatus() = 0;
};

// A desktop has no power service to ask: the governor keeps unknown heat and no power saving.
class DesktopDeviceStatus final : public IDeviceStatus {
public:
    bool PowerServiceAvailable() override { return false; }
    bool IsPowerSaveMode() override { return false; }
    int32_t SdkInt() override { return 0; }
    int32_t CurrentThermalStatus() override { return 0; }
};

} // namespace Pelloran::Core::Settings
