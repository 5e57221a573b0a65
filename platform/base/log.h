#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace Pelloran::Platform {

enum class LogLevel { Info, Warning, Error, Exception };

// English lines on standard error: the engine's log. Never log a token, password, code or key.
struct Log {
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    // Writes the exception's type name and message.
    static void Exception(const std::exception& error);
    // The exception's readable type name, for warnings that name the failure without its message.
    static std::string TypeName(const std::exception& error);

    // Tests capture lines here; an empty sink restores standard error.
    using Sink = std::function<void(LogLevel, std::string_view)>;
    static void SetSink(Sink sink);
};

} // namespace Pelloran::Platform
