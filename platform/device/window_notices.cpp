/*
 * Turns SDL window and memory events into engine pause, focus and low-memory calls, through an
 * event watch that holds this object's address from Install until the destructor.
 */
#include "platform/device/window_notices.h"

#include <SDL.h>

#include "platform/engine/engine.h"

namespace Pelloran::Platform::Device {

WindowNotices::~WindowNotices() {
    if (installed_) SDL_DelEventWatch(&WindowNotices::Watch, this);
}

void WindowNotices::Install() {
    // A second watch would deliver each event twice.
    if (installed_) return;
    SDL_AddEventWatch(&WindowNotices::Watch, this);
    installed_ = true;
}

int WindowNotices::Watch(void* self, SDL_Event* e) {
    static_cast<WindowNotices*>(self)->Handle(*e);
    return 1;
}

bool WindowNotices::Handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            away_ = true;
            engine_->SetPaused(true);
            return true;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            // A restore or show without an earlier minimise or hide, such as the window's first
            // show, must not end a pause set elsewhere.
            if (away_) {
                away_ = false;
                engine_->SetPaused(false);
            }
            return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED: engine_->SetFocus(true); return true;
        case SDL_WINDOWEVENT_FOCUS_LOST: engine_->SetFocus(false); return true;
        default: return false;
        }
    case SDL_APP_LOWMEMORY: engine_->NotifyLowMemory(); return true;
    default: return false;
    }
}

} // namespace Pelloran::Platform::Device
