/*
 * Holds one process-wide sink pointer in a function-local static; each lookup reads it afresh and
 * falls back to a static desktop sink while it is null.
 */
#include "platform/haptics/haptics.h"

namespace Pelloran::Platform {

namespace {

DesktopHaptics& Desktop() {
    static DesktopHaptics desktop;
    return desktop;
}

IHapticSink*& Installed() {
    static IHapticSink* sink = nullptr;
    return sink;
}

} // namespace

IHapticSink& Haptics::Sink() {
    IHapticSink* sink = Installed();
    return sink ? *sink : Desktop();
}

void Haptics::Install(IHapticSink* sink) { Installed() = sink; }

} // namespace Pelloran::Platform
