#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/vector2.h"

struct SDL_Window;

namespace Pelloran::Platform::Render {

// An SDL window with a current OpenGL ES 3.0 context (8-bit stencil), on EGL. One per process in the
// app; tests make a small hidden one.
class GlWindow {
public:
    struct Options {
        std::string title = "Pelloran";
        int32_t width = 540;
        int32_t height = 960;
        bool hidden = false;
        bool resizable = true;
    };

    // Starts SDL's video with the GL ES and EGL choices already made, so that the driver is loaded
    // once: video started without them brings up GLX first and EGL on top when the window comes.
    // Each successful call holds one reference to the video subsystem (SDL_QuitSubSystem drops it).
    static bool StartVideo(std::string& error);
    // None, with the reason, when there is no display or no GL ES 3 context can be had.
    static std::unique_ptr<GlWindow> Create(const Options& options, std::string& error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* Native() const { return window_; }
    uint32_t WindowId() const;
    // In window coordinates (what mouse events use) and in framebuffer pixels.
    Vector2Int WindowSize() const;
    Vector2Int DrawableSize() const;
    // 0 draws at once, 1 waits for the vertical blank. False when the driver refuses.
    bool SetSwapInterval(int32_t interval);
    void Swap();
    // The refresh rate of the window's display in hertz, or 0 when it is not reported.
    int32_t DisplayRefreshRate() const;

    // The largest size of the reference's aspect that fits in `available`, never larger than the
    // reference itself (a portrait 1080 x 1920 on a 1080-high desktop becomes about 540 x 960).
    static Vector2Int FitToArea(Vector2Int reference, Vector2Int available);
    // The usable area of the first display, or none (0, 0) when it cannot be read.
    static Vector2Int UsableDisplayArea();

private:
    GlWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

} // namespace Pelloran::Platform::Render
