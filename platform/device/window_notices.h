#pragma once

union SDL_Event;

namespace Pelloran::Platform {
class Engine;
}

namespace Pelloran::Platform::Device {

// The phone's lifecycle notices from the desktop window: minimised or hidden is the pause, restored
// or shown again the resume; a focus change is only a focus notice; the system's low-memory event is
// the low-memory notice. Install it before the input pump; it watches events without consuming them.
class WindowNotices {
public:
    explicit WindowNotices(Engine& engine) : engine_(&engine) {}
    WindowNotices(const WindowNotices&) = delete;
    WindowNotices& operator=(const WindowNotices&) = delete;
    ~WindowNotices();

    // Watches the SDL event queue from now on.
    void Install();
    // One event; answers whether it was a lifecycle notice.
    bool Handle(const SDL_Event& e);

private:
    static int Watch(void* self, SDL_Event* e);
    Engine* engine_;
    bool installed_ = false;
    bool away_ = false; // paused by a minimise or hide of ours
};

} // namespace Pelloran::Platform::Device
