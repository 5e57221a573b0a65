#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace Pelloran::Platform {

// What a suspended routine waits for. The runner checks it once per frame.
enum class RoutineWaitKind { None, Frames, Seconds, RealSeconds, EndOfFrame };

struct RoutineWait {
    RoutineWaitKind kind = RoutineWaitKind::None;
    int64_t frames = 0; // Frames: resume once the frame count reaches `frame`
    int64_t frame = 0;
    double seconds = 0.0; // the wait's length, turned into a deadline when the routine suspends
    double deadline = 0.0;
};

// A timed routine: a C++20 coroutine stepped once per frame by a RoutineRunner.
//
//     Routine Blink(Image& image) {
//         for (;;) { image.SetEnabled(!image.Enabled()); co_await WaitSeconds(0.5); }
//     }
//
// A routine is lazy: nothing of its body runs until a runner starts it. Destroying a routine that has
// not finished destroys its frame, so the destructors of its locals do the clean-up.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, nullptr)) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    Handle Release() { return std::exchange(handle_, nullptr); }

private:
    void Reset() {
        if (handle_) std::exchange(handle_, nullptr).destroy();
    }
    Handle handle_;
};

// Awaitables. Each stores its wait in the promise and suspends; the runner resumes the routine.
struct RoutineAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait = wait; }
    void await_resume() const noexcept {}
};

// Resumes on the next frame's routine step.
inline RoutineAwaiter NextFrame() { return {{RoutineWaitKind::Frames, 1}}; }
// Resumes after `count` frames (at least one).
inline RoutineAwaiter WaitFrames(int64_t count) { return {{RoutineWaitKind::Frames, count < 1 ? 1 : count}}; }
// Waits scaled game time: stops while the time scale is 0.
inline RoutineAwaiter WaitSeconds(double seconds) { return {{RoutineWaitKind::Seconds, 0, 0, seconds}}; }
// Waits real time; while the app is paused the wait does not end.
inline RoutineAwaiter WaitRealSeconds(double seconds) { return {{RoutineWaitKind::RealSeconds, 0, 0, seconds}}; }
// Resumes after everything of the current frame is drawn.
inline RoutineAwaiter WaitEndOfFrame() { return {{RoutineWaitKind::EndOfFrame}}; }

// Identifies a started routine; 0 is none.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// The clocks a routine step sees.
struct RoutineClock {
    int64_t frameCount = 0;
    double time = 0.0; // scaled
    double realTime = 0.0;
    bool paused = false;
};

// Steps routines once per frame. A routine may be owned by an object: it stops when the owner's life
// token expires, or when its owner stops it (a node that is deactivated or destroyed).
class RoutineRunner {
public:
    RoutineRunner() = default;
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    // Runs the routine's body at once up to its first wait. A routine that ends there answers no handle.
    RoutineHandle Start(Routine routine, const RoutineClock& clock, std::weak_ptr<const void> owner = {},
                        const void* ownerKey = nullptr);
    void Stop(RoutineHandle handle);
    void StopOwnedBy(const void* ownerKey);
    void StopAll();
    bool IsRunning(RoutineHandle handle) const;
    size_t Count() const;

    // The frame step: resumes routines whose frame or time wait has ended.
    void StepFrame(const RoutineClock& clock);
    // The end-of-frame step: resumes routines waiting for the end of the frame.
    void StepEndOfFrame(const RoutineClock& clock);

private:
    struct Entry {
        uint64_t id = 0;
        Routine::Handle handle;
        std::weak_ptr<const void> owner;
        const void* ownerKey = nullptr;
        bool owned = false;
        bool stopped = false;
        bool running = false;
    };
    void Resume(Entry& e, const RoutineClock& clock);
    bool Ready(const Entry& e, const RoutineClock& clock, bool endOfFrame) const;
    void Step(const RoutineClock& clock, bool endOfFrame);
    void Compact();
    static void Arm(RoutineWait& wait, const RoutineClock& clock);

    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t nextId_ = 0;
    int stepping_ = 0;
};

} // namespace Pelloran::Platform
