/*
 * Checks how the development device id is chosen from the command line, a fallback and a built-in
 * default.
 */
#include "core/backend/development_instance_identity.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using Pelloran::Core::Backend::DevelopmentInstanceIdentity;

TEST(DevelopmentInstanceIdentity, TakesTheSwitchThenTheFallbackThenTheDefault) {
    struct Case {
        std::vector<std::string> arguments;
        std::string fallback;
        std::string expected;
    };
    // A switch followed by another switch has no value, and a value of spaces counts as none; both
    // go on to the fallback. The fallback is trimmed, so " fb " gives fb, and an empty one gives
    // orlune-local-player.
    const Case cases[] = {
        {{"pelloran", "--orlune-device-id", "device-b"}, "fallback", "device-b"},
        {{"pelloran", "--orlune-device-id=device-c", "--other"}, "", "device-c"},
        {{"pelloran", "--orlune-display-name", "Ann"}, "fallback", "fallback"},
        {{"pelloran", "--orlune-device-id"}, "", "orlune-local-player"},
        {{"pelloran", "--orlune-device-id", "--orlune-display-name", "Ann"}, "", "orlune-local-player"},
        {{"pelloran", "--orlune-device-id", "  "}, " fb ", "fb"},
        {{}, "", "orlune-local-player"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DevelopmentInstanceIdentity::ResolveDeviceId(c.arguments, c.fallback), c.expected)
            << (c.arguments.size() > 1 ? c.arguments[1] : "");
}
