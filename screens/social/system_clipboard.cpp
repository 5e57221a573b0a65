/*
 * Hands a text to the writer installed through SetWriter, or to SDL's clipboard while none is set,
 * looking the writer up afresh on each Put.
 */
#include "screens/social/system_clipboard.h"

#include <SDL.h>

#include <string>
#include <utility>

#include "platform/base/log.h"

namespace Pelloran::Screens::Social {

namespace {

SystemClipboard::Writer& CurrentWriter() {
    static SystemClipboard::Writer writer;
    return writer;
}

bool PutOnSdlClipboard(std::string_view text) {
    // SDL reads up to a terminating null, which a string_view does not promise.
    const std::string terminated(text);
    if (SDL_SetClipboardText(terminated.c_str()) == 0) return true;
    Platform::Log::Warning(std::string("The system clipboard refused the text: ") + SDL_GetError());
    return false;
}

} // namespace

bool SystemClipboard::Put(std::string_view text) {
    return CurrentWriter() ? CurrentWriter()(text) : PutOnSdlClipboard(text);
}

void SystemClipboard::SetWriter(Writer writer) { CurrentWriter() = std::move(writer); }

} // namespace Pelloran::Screens::Social
