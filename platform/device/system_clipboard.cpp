#include "platform/device/system_clipboard.h"

#include <SDL.h>

#include <string>
#include <utility>

#include "platform/base/log.h"

namespace Pelloran::Platform::Device {

namespace {

SystemClipboard::Writer& CurrentWriter() {
    static SystemClipboard::Writer writer;
    return writer;
}

bool WriteToSdl(std::string_view text) {
    // Without the video subsystem SDL has no clipboard and would only set its error.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    return SDL_SetClipboardText(std::string(text).c_str()) == 0;
}

} // namespace

bool SystemClipboard::SetText(std::string_view text) {
    const bool taken = CurrentWriter() ? CurrentWriter()(text) : WriteToSdl(text);
    if (!taken) Log::Warning("The text could not be put on the clipboard.");
    return taken;
}

void SystemClipboard::SetWriter(Writer writer) { CurrentWriter() = std::move(writer); }

} // namespace Pelloran::Platform::Device
