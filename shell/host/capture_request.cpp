/*
 * Looks switches up in the argument list by a plain forward scan, on which both the capture test
 * and the language query rest.
 */
#include "shell/host/capture_request.h"

namespace Pelloran::Shell {

std::optional<std::string> CaptureRequest::Value(const std::vector<std::string>& args, std::string_view name) {
    // The first match wins. Writing the bound as a sum also covers an empty list, where size() - 1
    // would wrap around.
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == name) return args[i + 1];
    return std::nullopt;
}

bool CaptureRequest::Requested(const std::vector<std::string>& args) {
    return Value(args, CapturePathSwitch).has_value();
}

std::string CaptureRequest::Language(const std::vector<std::string>& args) {
    if (!Requested(args)) return {};
    return Value(args, LanguageSwitch).value_or("");
}

} // namespace Pelloran::Shell
