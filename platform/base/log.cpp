/*
 * Sends each log line to one process-wide sink or, while none is set, to standard error. The
 * public methods choose a level and hand their text to one shared writer, which holds a mutex
 * while it looks up the sink and delivers the line, so that threads take turns and the sink cannot
 * be replaced in mid-call.
 */
#include "platform/base/log.h"

#include <cstdio>
#include <cxxabi.h>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

namespace Pelloran::Platform {

namespace {

std::mutex& LogMutex() {
    static std::mutex m;
    return m;
}

Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

void Write(LogLevel level, std::string_view message) {
    // The lock stays held while the sink runs, so a sink must not log or call SetSink itself: the
    // mutex is not recursive.
    std::lock_guard lock(LogMutex());
    if (auto& sink = CurrentSink()) {
        sink(level, message);
        return;
    }
    const char* prefix = level == LogLevel::Info ? "info" : level == LogLevel::Warning ? "warning" : "error";
    std::fprintf(stderr, "[%s] %.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

std::string ReadableType(const std::exception& e) {
    const char* mangled = typeid(e).name();
    int status = 0;
    // The demangled name comes from malloc, hence std::free; if demangling fails, the raw name is
    // returned.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

} // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }
void Log::Exception(const std::exception& error) {
    Write(LogLevel::Exception, ReadableType(error) + ": " + error.what());
}
std::string Log::TypeName(const std::exception& error) { return ReadableType(error); }

void Log::SetSink(Sink sink) {
    std::lock_guard lock(LogMutex());
    CurrentSink() = std::move(sink);
}

} // namespace Pelloran::Platform
