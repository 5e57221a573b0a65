/*
 * Advances the program one frame at a time and holds the state its parts share: clocks, screen,
 * lifecycle and quit request. Frame moves the clocks first, then calls the host, event
 * subscribers, listeners and routines in a fixed order, so later phases see what earlier ones
 * changed. The setters that notify store the new value first, so a receiver can read it back.
 */
#include "platform/engine/engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/async/main_thread.h"
#include "platform/base/errors.h"

namespace Pelloran::Platform {

Engine::Engine() {
    const auto start = std::chrono::steady_clock::now();
    monotonic_ = [start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
}

Engine::~Engine() {
    // Routines may hold references to the host; end them first.
    routines_.StopAll();
    // Reset here, while the other members still exist, so the host's destructor can still call the
    // engine; as the first private member it would otherwise go after routines_ and listeners_.
    host_.reset();
}

void Engine::SetHost(std::unique_ptr<IHostObject> host) {
    RequireNotNull(host, "host");
    if (host_) throw InvalidOperationError("The engine already has a host object.");
    host_ = std::move(host);
}

void Engine::SetTimeScale(float scale) {
    // The negated comparison also catches NaN, which would spread into time_ for good.
    if (!(scale >= 0.0f) || !std::isfinite(scale))
        throw ArgumentOutOfRangeError("scale", "Time scale must be a finite value of 0 or more.");
    timeScale_ = scale;
}

double Engine::MonotonicSeconds() const { return monotonic_(); }

void Engine::SetMonotonicClock(std::function<double()> clock) { monotonic_ = RequireNotNull(clock, "clock"); }

void Engine::SetRefreshRate(uint32_t numerator, uint32_t denominator) {
    if (denominator == 0) throw ArgumentOutOfRangeError("denominator", "The denominator must be positive.");
    refreshNumerator_ = numerator;
    refreshDenominator_ = denominator;
}

void Engine::SetQualityLevel(int32_t level) { qualityLevel_ = std::max<int32_t>(0, level); }

void Engine::SetScreenSize(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) throw ArgumentOutOfRangeError("width", "The screen size must be positive.");
    if (width == screenWidth_ && height == screenHeight_) return;
    screenWidth_ = width;
    screenHeight_ = height;
    ScreenChanged.Raise();
}

Rect Engine::SafeArea() const {
    // Insets larger than the screen give a size of 0, not a negative one. With 1080 x 1920, bottom
    // 60 and top 120, the height is 1740 and the area starts at 60.
    const float w = std::max(0.0f, screenWidth_ - insetLeft_ - insetRight_);
    const float h = std::max(0.0f, screenHeight_ - insetBottom_ - insetTop_);
    return {insetLeft_, insetBottom_, w, h};
}

void Engine::SetSafeAreaInsets(float left, float bottom, float right, float top) {
    insetLeft_ = std::max(0.0f, left);
    insetBottom_ = std::max(0.0f, bottom);
    insetRight_ = std::max(0.0f, right);
    insetTop_ = std::max(0.0f, top);
    ScreenChanged.Raise();
}

void Engine::SetPaused(bool paused) {
    if (paused == paused_) return;
    // Stored before the host hears of it, so a repeat call from inside the notice changes nothing.
    paused_ = paused;
    if (host_) host_->OnApplicationPause(paused);
    Paused.Raise(paused);
}

void Engine::SetFocus(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    if (host_) host_->OnApplicationFocus(focused);
    FocusChanged.Raise(focused);
}

void Engine::NotifyLowMemory() {
    if (host_) host_->OnLowMemory();
    LowMemory.Raise();
}

void Engine::Quit(int32_t exitCode) {
    // The first call wins: Quit(3) followed by Quit(0) leaves exit code 3.
    if (quitRequested_) return;
    quitRequested_ = true;
    exitCode_ = exitCode;
}

RoutineHandle Engine::StartRoutine(Routine routine, std::weak_ptr<const void> owner, const void* ownerKey) {
    return routines_.Start(std::move(routine), Clock(), std::move(owner), ownerKey);
}

void Engine::AddFrameListener(IFrameListener* listener) {
    RequireNotNull(listener, "listener");
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) listeners_.push_back(listener);
}

void Engine::RemoveFrameListener(IFrameListener* listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    // Erasing during a notification would shift the next listener into a slot already passed; a
    // null keeps the positions until Notify ends.
    if (notifying_)
        *it = nullptr;
    else
        listeners_.erase(it);
}

template <class F>
void Engine::Notify(F f) {
    ++notifying_;
    // Listeners added by a callback lie past this count and wait for a later notification. An
    // index is used because such an addition may reallocate the vector.
    const size_t count = listeners_.size();
    for (size_t i = 0; i < count; ++i) {
        if (listeners_[i]) f(*listeners_[i]);
    }
    if (--notifying_ == 0)
        listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), nullptr), listeners_.end());
}

void Engine::Frame(double realDeltaSeconds) {
    const double dt = (std::isfinite(realDeltaSeconds) && realDeltaSeconds > 0.0) ? realDeltaSeconds : 0.0;
    ++frameCount_;
    unscaledDeltaTime_ = dt;
    // A step of 0.02 at scale 0.5 adds 0.01 to scaled time and 0.02 to the unscaled and real
    // clocks.
    deltaTime_ = dt * timeScale_;
    unscaledTime_ += dt;
    time_ += deltaTime_;
    realTime_ += dt;

    // Task continuations resume here, on the main thread, before anything of the frame reads state.
    MainThreadQueue::Default().Pump();
    FrameStarted.Raise();
    if (host_) host_->Update();
    Updated.Raise();
    Notify([](IFrameListener& l) { l.OnFrameUpdate(); });
    routines_.StepFrame(Clock());
    if (host_) host_->LateUpdate();
    LateUpdated.Raise();
    Notify([](IFrameListener& l) { l.OnFrameLateUpdate(); });
    BeforeRender.Raise();
    Render.Raise();
    Notify([](IFrameListener& l) { l.OnFrameRender(); });
    ++renderedFrameCount_;
    EndOfFrame.Raise();
    Notify([](IFrameListener& l) { l.OnFrameEnd(); });
    routines_.StepEndOfFrame(Clock());
}

} // namespace Pelloran::Platform
