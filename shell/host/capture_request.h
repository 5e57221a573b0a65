#pragma once

// The two capture switches the host itself reads at start: whether the run is a capture, and the
// language it shows. A switch is an exact, case-sensitive whole argument; its value is the argument
// after it, and a switch that is the last argument counts as absent.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Pelloran::Shell {

struct CaptureRequest {
    static constexpr std::string_view CapturePathSwitch = "-previewCapturePath";
    static constexpr std::string_view LanguageSwitch = "-previewLanguage";

    static std::optional<std::string> Value(const std::vector<std::string>& args, std::string_view name);
    // The mode is on exactly when the capture path switch has a value.
    static bool Requested(const std::vector<std::string>& args);
    // The language code a capture shows its screens in; empty outside capture mode.
    static std::string Language(const std::vector<std::string>& args);
};

} // namespace Pelloran::Shell
