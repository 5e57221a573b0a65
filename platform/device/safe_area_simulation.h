#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Pelloran::Platform {
class Engine;
}

namespace Pelloran::Platform::Device {

// Simulated safe-area insets, so that a desktop window shows what a notched phone would:
// "--safe-area-insets LEFT,BOTTOM,RIGHT,TOP" in screen pixels. Off unless given.
struct SafeAreaInsets {
    float Left = 0, Bottom = 0, Right = 0, Top = 0;
};

struct SafeAreaSimulation {
    static constexpr std::string_view Switch = "--safe-area-insets";

    // Four non-negative finite numbers separated by commas; none for anything else.
    static std::optional<SafeAreaInsets> Parse(std::string_view value);
    // The switch's insets from the command line, when given and valid.
    static std::optional<SafeAreaInsets> FromCommandLine(const std::vector<std::string>& args);
    static void Apply(Engine& engine, const SafeAreaInsets& insets);
};

} // namespace Pelloran::Platform::Device
