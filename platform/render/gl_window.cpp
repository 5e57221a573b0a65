/*
 * Opens an SDL window with a current OpenGL ES 3 context and answers questions about its size,
 * display and buffer swaps. Create starts video, sets the context attributes, then makes the
 * window and the context in that order. The object exists before its window does, so any later
 * failure is cleaned up by the destructor.
 */
#include "platform/render/gl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace Pelloran::Platform::Render {

bool GlWindow::StartVideo(std::string& error) {
    // EGL pairs with the GL ES library we link, on X11 and on Wayland alike. SDL reads these when
    // its video starts, not when the window is made.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no video: ") + SDL_GetError();
        return false;
    }
    return true;
}

std::unique_ptr<GlWindow> GlWindow::Create(const Options& options, std::string& error) {
    if (!StartVideo(error)) return nullptr;
    // Built only after StartVideo succeeded, so the destructor's SDL_QuitSubSystem matches a
    // reference really taken. The constructor is private, which rules out std::make_unique.
    std::unique_ptr<GlWindow> w(new GlWindow());
    // These attributes must be set before SDL_CreateWindow, which picks the framebuffer format
    // from them; the stencil bits cannot be added afterwards.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(1, options.width), std::max(1, options.height), flags);
    if (!w->window_) {
        error = std::string("no window: ") + SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("no OpenGL ES 3 context: ") + SDL_GetError();
        return nullptr;
    }
    if (SDL_GL_MakeCurrent(w->window_, w->context_) != 0) {
        error = std::string("cannot make the GL context current: ") + SDL_GetError();
        return nullptr;
    }
    return w;
}

// Releases in reverse order of creation: context, window, then the video reference. The null
// checks cover a Create that stopped halfway.
GlWindow::~GlWindow() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

uint32_t GlWindow::WindowId() const { return SDL_GetWindowID(window_); }

Vector2Int GlWindow::WindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

Vector2Int GlWindow::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

bool GlWindow::SetSwapInterval(int32_t interval) { return SDL_GL_SetSwapInterval(interval) == 0; }

void GlWindow::Swap() { SDL_GL_SwapWindow(window_); }

int32_t GlWindow::DisplayRefreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    // Failure to find the display or its mode gives 0, which is also SDL's own value for an
    // unspecified rate.
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

// Scales both sides by the tightest ratio, capped at 1: 1080 x 1920 in 1920 x 1080 uses 0.5625 and
// gives 607 x 1080. Rounding down keeps the result inside the area, and the floor of 1 keeps a
// very thin reference from vanishing. An unknown area, such as the (0, 0) from UsableDisplayArea,
// returns the reference unscaled.
Vector2Int GlWindow::FitToArea(Vector2Int reference, Vector2Int available) {
    if (reference.x <= 0 || reference.y <= 0) return {0, 0};
    if (available.x <= 0 || available.y <= 0) return reference;
    const double scale =
        std::min({1.0, static_cast<double>(available.x) / reference.x, static_cast<double>(available.y) / reference.y});
    return {std::max(1, static_cast<int32_t>(std::floor(reference.x * scale))),
            std::max(1, static_cast<int32_t>(std::floor(reference.y * scale)))};
}

Vector2Int GlWindow::UsableDisplayArea() {
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(0, &r) != 0) return {0, 0};
    return {r.w, r.h};
}

} // namespace Pelloran::Platform::Render
