#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/event.h"
#include "platform/base/rect.h"
#include "platform/engine/routine.h"

namespace Pelloran::Platform {

// What the core reads and sets of the frame pacing; the engine implements it, tests may fake it.
class IFramePacing {
public:
    virtual ~IFramePacing() = default;
    virtual int32_t TargetFrameRate() const = 0;
    virtual void SetTargetFrameRate(int32_t rate) = 0;
    virtual int32_t VSyncCount() const = 0;
    virtual void SetVSyncCount(int32_t count) = 0;
    virtual float UnscaledTime() const = 0;
    virtual float UnscaledDeltaTime() const = 0;
    // The refresh rate of the screen's current resolution as numerator and denominator.
    virtual uint32_t RefreshRateNumerator() const = 0;
    virtual uint32_t RefreshRateDenominator() const = 0;
};

// The one persistent object the engine updates every frame (the application shell).
class IHostObject {
public:
    virtual ~IHostObject() = default;
    virtual void Update() {}
    // After every regular per-frame update and the frame's routine step.
    virtual void LateUpdate() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnLowMemory() {}
};

// A platform part stepped with the frame (the canvas): called after the matching events, without
// allocating. Listeners remove themselves before they are destroyed.
class IFrameListener {
public:
    virtual ~IFrameListener() = default;
    virtual void OnFrameUpdate() {}
    virtual void OnFrameLateUpdate() {}
    virtual void OnFrameRender() {}
    virtual void OnFrameEnd() {}
};

enum class ScreenOrientation {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5
};

// The host and the frame loop. A caller (the desktop app, a test) drives each frame with the elapsed
// real time; nothing in here reads a clock except the injectable monotonic one.
//
// One frame: frame count + 1, clocks advance; task continuations (MainThreadQueue::Default);
// FrameStarted (input); host Update,
// then Updated; routine step; host LateUpdate, then LateUpdated; BeforeRender; Render; rendered-frame
// count + 1; EndOfFrame; end-of-frame routines.
class Engine final : public IFramePacing {
public:
    Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine() override;

    // Runs one frame that took `realDeltaSeconds` of real time (negative or NaN counts as 0).
    void Frame(double realDeltaSeconds);

    // The persistent host: set once; a second host is refused.
    IHostObject* Host() const { return host_.get(); }
    void SetHost(std::unique_ptr<IHostObject> host);
    template <class T, class... Args>
    T& GetOrCreateHost(Args&&... args) {
        if (!host_) SetHost(std::make_unique<T>(std::forward<Args>(args)...));
        return dynamic_cast<T&>(*host_);
    }

    // Clocks. Scaled time stops with the time scale; unscaled and real time do not.
    int64_t FrameCount() const { return frameCount_; }
    int64_t RenderedFrameCount() const { return renderedFrameCount_; }
    float DeltaTime() const { return static_cast<float>(deltaTime_); }
    float UnscaledDeltaTime() const override { return static_cast<float>(unscaledDeltaTime_); }
    float Time() const { return static_cast<float>(time_); }
    double TimeAsDouble() const { return time_; }
    float UnscaledTime() const override { return static_cast<float>(unscaledTime_); }
    double UnscaledTimeAsDouble() const { return unscaledTime_; }
    double RealtimeSinceStartupAsDouble() const { return realTime_; }
    float RealtimeSinceStartup() const { return static_cast<float>(realTime_); }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale);
    // Monotonic seconds from the injected clock (a steady clock unless replaced).
    double MonotonicSeconds() const;
    void SetMonotonicClock(std::function<double()> clock);

    // Frame pacing.
    int32_t TargetFrameRate() const override { return targetFrameRate_; }
    void SetTargetFrameRate(int32_t rate) override { targetFrameRate_ = rate; }
    int32_t VSyncCount() const override { return vSyncCount_; }
    void SetVSyncCount(int32_t count) override { vSyncCount_ = count; }
    uint32_t RefreshRateNumerator() const override { return refreshNumerator_; }
    uint32_t RefreshRateDenominator() const override { return refreshDenominator_; }
    void SetRefreshRate(uint32_t numerator, uint32_t denominator);

    // Quality level 0 is the lowest, where decorative effects are reduced.
    int32_t QualityLevel() const { return qualityLevel_; }
    void SetQualityLevel(int32_t level);
    static constexpr int32_t DefaultQualityLevel = 2;

    // Screen, orientation and safe area. The safe area is the whole screen minus test insets.
    int32_t ScreenWidth() const { return screenWidth_; }
    int32_t ScreenHeight() const { return screenHeight_; }
    void SetScreenSize(int32_t width, int32_t height);
    ScreenOrientation Orientation() const { return orientation_; }
    void SetOrientation(ScreenOrientation orientation) { orientation_ = orientation; }
    Rect SafeArea() const;
    void SetSafeAreaInsets(float left, float bottom, float right, float top);
    Event<> ScreenChanged;

    // Lifecycle notices. A notice with the state already held does nothing.
    bool IsPaused() const { return paused_; }
    bool HasFocus() const { return focused_; }
    void SetPaused(bool paused);
    void SetFocus(bool focused);
    void NotifyLowMemory();
    int32_t SystemMemoryMegabytes() const { return systemMemoryMb_; }
    void SetSystemMemoryMegabytes(int32_t mb) { systemMemoryMb_ = mb; }
    Event<bool> Paused;
    Event<bool> FocusChanged;
    Event<> LowMemory;

    // How diagnostics name the program and the engine under it.
    static constexpr std::string_view ProductName = "Pelloran";
    static constexpr std::string_view EngineName = "pelloran_engine";
    static constexpr std::string_view EngineVersion = "1.0";

    // True from construction until Quit.
    bool IsPlaying() const { return !quitRequested_; }
    void Quit(int32_t exitCode = 0);
    bool QuitRequested() const { return quitRequested_; }
    int32_t ExitCode() const { return exitCode_; }

    // Frame phases for other parts of the platform (the canvas lays out and draws in Render).
    Event<> FrameStarted;
    Event<> Updated;
    Event<> LateUpdated;
    Event<> BeforeRender;
    Event<> Render;
    Event<> EndOfFrame;

    void AddFrameListener(IFrameListener* listener);
    void RemoveFrameListener(IFrameListener* listener);

    // Routines with no owner, or owned by whoever holds the life token.
    RoutineHandle StartRoutine(Routine routine, std::weak_ptr<const void> owner = {}, const void* ownerKey = nullptr);
    void StopRoutine(RoutineHandle handle) { routines_.Stop(handle); }
    RoutineRunner& Routines() { return routines_; }
    RoutineClock Clock() const { return {frameCount_, time_, realTime_, paused_}; }

private:
    std::unique_ptr<IHostObject> host_;
    RoutineRunner routines_;
    std::function<double()> monotonic_;
    std::vector<IFrameListener*> listeners_;
    int notifying_ = 0;
    template <class F>
    void Notify(F f);

    int64_t frameCount_ = 0;
    int64_t renderedFrameCount_ = 0;
    double deltaTime_ = 0.0;
    double unscaledDeltaTime_ = 0.0;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double realTime_ = 0.0;
    float timeScale_ = 1.0f;

    int32_t targetFrameRate_ = -1;
    int32_t vSyncCount_ = 1;
    uint32_t refreshNumerator_ = 60;
    uint32_t refreshDenominator_ = 1;
    int32_t qualityLevel_ = DefaultQualityLevel;

    int32_t screenWidth_ = 1080;
    int32_t screenHeight_ = 1920;
    ScreenOrientation orientation_ = ScreenOrientation::Portrait;
    float insetLeft_ = 0, insetBottom_ = 0, insetRight_ = 0, insetTop_ = 0;

    bool paused_ = false;
    bool focused_ = true;
    int32_t systemMemoryMb_ = 8192;
    bool quitRequested_ = false;
    int32_t exitCode_ = 0;
};

} // namespace Pelloran::Platform
