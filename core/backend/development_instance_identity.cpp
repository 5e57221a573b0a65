/*
 * Picks the device id from the first usable command-line value, then the fallback, then the
 * default.
 */
#include "core/backend/development_instance_identity.h"

#include "platform/base/text.h"

namespace Pelloran::Core::Backend {

std::string DevelopmentInstanceIdentity::ResolveDeviceId(const std::vector<std::string>& arguments,
                                                         std::string_view fallback) {
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        std::string value;
        if (argument == DeviceIdSwitch) {
            if (i + 1 < arguments.size()) value = arguments[i + 1];
        } else if (argument.size() > DeviceIdSwitch.size() && argument.starts_with(DeviceIdSwitch) &&
                   argument[DeviceIdSwitch.size()] == '=') {
            // The check for '=' keeps longer names out: "--orlune-device-idx=5" is skipped, while
            // "--orlune-device-id= p2 " gives "p2".
            value = argument.substr(DeviceIdSwitch.size() + 1);
        } else {
            continue;
        }
        value = Platform::Text::Trim(value);
        // A value starting with "--" is taken for another switch, so "--orlune-device-id --other"
        // yields nothing and the search goes on.
        if (!value.empty() && !value.starts_with("--")) return value;
    }
    const std::string trimmed = Platform::Text::Trim(fallback);
    return trimmed.empty() ? std::string(DefaultDeviceId) : trimmed;
}

} // namespace Pelloran::Core::Backend
