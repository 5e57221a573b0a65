#include "platform/device/safe_area_simulation.h"

#include <charconv>
#include <cmath>

#include "platform/engine/engine.h"

namespace Pelloran::Platform::Device {

std::optional<SafeAreaInsets> SafeAreaSimulation::Parse(std::string_view value) {
    float parts[4] = {};
    size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        const size_t comma = value.find(',', start);
        const bool last = i == 3;
        if (last != (comma == std::string_view::npos)) return std::nullopt;
        const std::string_view item = value.substr(start, last ? std::string_view::npos : comma - start);
        float v = 0;
        auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), v);
        if (ec != std::errc() || end != item.data() + item.size() || !std::isfinite(v) || v < 0) return std::nullopt;
        parts[i] = v;
        start = comma + 1;
    }
    return SafeAreaInsets{parts[0], parts[1], parts[2], parts[3]};
}

std::optional<SafeAreaInsets> SafeAreaSimulation::FromCommandLine(const std::vector<std::string>& args) {
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == Switch) return Parse(args[i + 1]);
    return std::nullopt;
}

void SafeAreaSimulation::Apply(Engine& engine, const SafeAreaInsets& insets) {
    engine.SetSafeAreaInsets(insets.Left, insets.Bottom, insets.Right, insets.Top);
}

} // namespace Pelloran::Platform::Device
