/*
 * Drives an Engine by hand, one Frame(seconds) call at a time, and checks what each frame does and
 * in which order. A recording host and event subscribers write to one shared log, so the order
 * between them can be read as a single list. The later tests run coroutines on the same frames,
 * and count their steps and destructor runs to show when a routine waits, stops and is destroyed.
 * Waits follow the seconds passed to Frame, so no test has to sleep.
 */
#include "platform/engine/engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/async/main_thread.h"
#include "platform/base/errors.h"
#include "platform/base/log.h"
#include <cmath>
#include <stdexcept>

using namespace Pelloran::Platform;

namespace {

// Writes one word for each host call, with two different words for the two values of a flag. The
// engine owns the host, while the log stays with the test.
struct RecordingHost final : IHostObject {
    std::vector<std::string>* log;
    explicit RecordingHost(std::vector<std::string>* l) : log(l) {}
    void Update() override { log->push_back("update"); }
    void LateUpdate() override { log->push_back("late"); }
    void OnApplicationPause(bool paused) override { log->push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { log->push_back(focused ? "focus" : "blur"); }
    void OnLowMemory() override { log->push_back("low-memory"); }
};

} // namespace

TEST(Engine, FramePhasesRunInOrder) {
    Engine engine;
    std::vector<std::string> log;
    engine.SetHost(std::make_unique<RecordingHost>(&log));
    auto s1 = engine.FrameStarted.Subscribe([&] { log.push_back("started"); });
    auto s2 = engine.BeforeRender.Subscribe([&] { log.push_back("before-render"); });
    auto s3 = engine.Render.Subscribe([&] { log.push_back("render"); });
    auto s4 = engine.EndOfFrame.Subscribe([&] { log.push_back("end"); });
    // The log is passed as a parameter, not captured. Parameters are copied into the coroutine
    // frame, but captures live in the lambda object, a temporary that is gone before the first
    // resume.
    engine.StartRoutine([](std::vector<std::string>* l) -> Routine {
        for (;;) {
            co_await NextFrame();
            l->push_back("routine");
        }
    }(&log));
    engine.Frame(0.016);
    EXPECT_EQ(log,
              (std::vector<std::string>{"started", "update", "routine", "late", "before-render", "render", "end"}));
    EXPECT_EQ(engine.FrameCount(), 1);
    EXPECT_EQ(engine.RenderedFrameCount(), 1);
}

TEST(Engine, TaskContinuationsRunAtTheStartOfTheFrame) {
    Engine engine;
    std::vector<std::string> log;
    engine.SetHost(std::make_unique<RecordingHost>(&log));
    auto started = engine.FrameStarted.Subscribe([&] { log.push_back("started"); });
    // Posted from outside the frame. Frame empties the queue before it raises FrameStarted, so
    // subscribers already see the results of finished tasks.
    MainThreadQueue::Default().Post([&] { log.push_back("continuation"); });
    engine.Frame(0.016);
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], "continuation");
    EXPECT_EQ(log[1], "started");
    EXPECT_EQ(MainThreadQueue::Default().PendingCount(), 0u);
}

TEST(Engine, SecondHostIsRefused) {
    Engine engine;
    std::vector<std::string> log;
    engine.SetHost(std::make_unique<RecordingHost>(&log));
    EXPECT_THROW(engine.SetHost(std::make_unique<RecordingHost>(&log)), InvalidOperationError);
    // A host is already set here, yet null still gives the argument error: that check comes before
    // the one for a second host.
    EXPECT_THROW(engine.SetHost(nullptr), ArgumentNullError);
}

TEST(Engine, ClocksFollowTheTimeScale) {
    Engine engine;
    // Frames of 0.5, 0.25 and 0.25 s run at scales 1, 0 and 2. Both clocks end at 1.0, so the
    // deltas of the last frame tell them apart: 0.25 s unscaled and 0.25 x 2 = 0.5 scaled.
    engine.Frame(0.5);
    engine.SetTimeScale(0.0f);
    engine.Frame(0.25);
    engine.SetTimeScale(2.0f);
    engine.Frame(0.25);
    EXPECT_FLOAT_EQ(engine.UnscaledTime(), 1.0f);
    EXPECT_DOUBLE_EQ(engine.RealtimeSinceStartupAsDouble(), 1.0);
    EXPECT_DOUBLE_EQ(engine.TimeAsDouble(), 1.0); // 0.5 + 0 + 0.5
    EXPECT_FLOAT_EQ(engine.DeltaTime(), 0.5f);
    EXPECT_FLOAT_EQ(engine.UnscaledDeltaTime(), 0.25f);
    EXPECT_THROW(engine.SetTimeScale(-1.0f), ArgumentOutOfRangeError);
}

TEST(Engine, BadFrameTimesCountAsZero) {
    Engine engine;
    // A negative or NaN time still counts as a frame but adds nothing to the clock. One NaN let
    // into the sum would stay there for good.
    engine.Frame(-1.0);
    engine.Frame(std::nan(""));
    EXPECT_EQ(engine.FrameCount(), 2);
    EXPECT_EQ(engine.UnscaledTime(), 0.0f);
}

TEST(Engine, MonotonicClockIsInjectable) {
    Engine engine;
    double now = 41.5;
    // The function is asked on every call, so changing the captured variable is enough to move the
    // clock.
    engine.SetMonotonicClock([&] { return now; });
    EXPECT_EQ(engine.MonotonicSeconds(), 41.5);
    now = 42.0;
    EXPECT_EQ(engine.MonotonicSeconds(), 42.0);
}

TEST(Engine, FramePacingReadsBackExactly) {
    Engine engine;
    IFramePacing& pacing = engine;
    pacing.SetTargetFrameRate(30);
    pacing.SetVSyncCount(0);
    EXPECT_EQ(pacing.TargetFrameRate(), 30);
    EXPECT_EQ(pacing.VSyncCount(), 0);
    EXPECT_EQ(pacing.RefreshRateNumerator(), 60u);
    EXPECT_EQ(pacing.RefreshRateDenominator(), 1u);
    EXPECT_THROW(engine.SetRefreshRate(60, 0), ArgumentOutOfRangeError);
    // The starting level is not 0, so the 0 read back below shows that -3 was raised to the lowest
    // level and not ignored.
    EXPECT_NE(engine.QualityLevel(), 0);
    engine.SetQualityLevel(-3);
    EXPECT_EQ(engine.QualityLevel(), 0);
}

TEST(Engine, NoticesWithTheStateAlreadyHeldDoNothing) {
    Engine engine;
    std::vector<std::string> log;
    engine.SetHost(std::make_unique<RecordingHost>(&log));
    int pauses = 0;
    auto sub = engine.Paused.Subscribe([&](bool) { ++pauses; });
    // A new engine is unpaused and focused, so this call and SetFocus(true) below are silent. Of
    // the four pause calls just two change the state. Low memory has no state to compare and is
    // passed on.
    engine.SetPaused(false);
    engine.SetPaused(true);
    engine.SetPaused(true);
    engine.SetPaused(false);
    engine.SetFocus(true);
    engine.SetFocus(false);
    engine.NotifyLowMemory();
    EXPECT_EQ(pauses, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"pause", "resume", "blur", "low-memory"}));
}

TEST(Engine, SafeAreaIsTheScreenLessInsets) {
    Engine engine;
    engine.SetScreenSize(1080, 2340);
    EXPECT_EQ(engine.SafeArea(), Rect(0, 0, 1080, 2340));
    int changes = 0;
    auto sub = engine.ScreenChanged.Subscribe([&] { ++changes; });
    // The height left is 2340 - 60 - 120 = 2160, and the second inset is the one that moves the
    // origin to y = 60. The subscription was made after the screen size was set, so it counts this
    // change alone.
    engine.SetSafeAreaInsets(0, 60, 0, 120);
    EXPECT_EQ(engine.SafeArea(), Rect(0, 60, 1080, 2160));
    EXPECT_EQ(changes, 1);
    EXPECT_THROW(engine.SetScreenSize(0, 10), ArgumentOutOfRangeError);
}

TEST(Engine, QuitKeepsTheFirstExitCode) {
    Engine engine;
    EXPECT_TRUE(engine.IsPlaying());
    engine.Quit(2);
    engine.Quit(0);
    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_FALSE(engine.IsPlaying());
    EXPECT_EQ(engine.ExitCode(), 2);
}

// ---- Routines ----

namespace {

// One wait of each kind, with a log line after each. The body runs up to its first wait inside
// StartRoutine, so "start" is logged before any frame.
Routine Steps(std::vector<std::string>* log) {
    log->push_back("start");
    co_await NextFrame();
    log->push_back("frame");
    co_await WaitFrames(2);
    log->push_back("two frames");
    co_await WaitSeconds(1.0);
    log->push_back("second");
    co_await WaitEndOfFrame();
    log->push_back("end of frame");
}

// Counts destructor runs. As a local of a coroutine it is destroyed with the coroutine frame,
// which shows that a stopped routine really releases what it holds.
struct Cleanup {
    int* count;
    ~Cleanup() { ++*count; }
};

// Never returns by itself, so its cleanup can run only when it is stopped. The step is counted
// before the wait, so starting it already makes one step.
Routine Forever(int* cleanups, int* steps) {
    Cleanup c{cleanups};
    for (;;) {
        ++*steps;
        co_await NextFrame();
    }
}

} // namespace

TEST(Routines, WaitsEndWhenTheirFrameOrTimeComes) {
    Engine engine;
    std::vector<std::string> log;
    auto end = engine.EndOfFrame.Subscribe([&] { log.push_back("| frame " + std::to_string(engine.FrameCount())); });
    const RoutineHandle h = engine.StartRoutine(Steps(&log));
    EXPECT_TRUE(engine.Routines().IsRunning(h));
    // The one-second wait begins at 1.2 s and is due at 2.2 s. Frame 5 is at 2.0 s, too early, so
    // frame 6 at 2.4 s ends it. The end-of-frame wait resumes after the EndOfFrame subscribers.
    for (int i = 0; i < 6; ++i) engine.Frame(0.4);
    // Started before the first frame: the frame wait ends in frame 1, the two-frame wait in frame 3 (at
    // 1.2 s), the one-second wait at 2.4 s in frame 6, and the end-of-frame wait in that same frame.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "frame", "| frame 1", "| frame 2", "two frames", "| frame 3",
                                             "| frame 4", "| frame 5", "second", "| frame 6", "end of frame"}));
    EXPECT_FALSE(engine.Routines().IsRunning(h));
}

TEST(Routines, ScaledWaitsStopWithTheTimeScaleAndRealWaitsWithPause) {
    Engine engine;
    bool scaled = false, real = false;
    engine.StartRoutine([](bool* done) -> Routine {
        co_await WaitSeconds(0.5);
        *done = true;
    }(&scaled));
    engine.StartRoutine([](bool* done) -> Routine {
        co_await WaitRealSeconds(0.5);
        *done = true;
    }(&real));
    engine.SetTimeScale(0.0f);
    engine.SetPaused(true);
    for (int i = 0; i < 10; ++i) engine.Frame(0.1);
    EXPECT_FALSE(scaled);
    EXPECT_FALSE(real) << "while the app is paused the wait does not end";
    engine.SetPaused(false);
    // This frame adds no time, yet the real wait ends in it: the time that passed during the pause
    // counted, and the pause only held back the resume.
    engine.Frame(0.0);
    EXPECT_TRUE(real);
    EXPECT_FALSE(scaled);
    engine.SetTimeScale(1.0f);
    // The scaled clock stood still until now, so this one frame supplies the whole 0.5 s.
    engine.Frame(0.5);
    EXPECT_TRUE(scaled);
}

TEST(Routines, StopRunsTheCleanUpOnce) {
    Engine engine;
    int cleanups = 0, steps = 0;
    const RoutineHandle h = engine.StartRoutine(Forever(&cleanups, &steps));
    engine.Frame(0.1);
    engine.StopRoutine(h);
    // A handle whose routine is gone is accepted and does nothing, so callers need not track
    // whether it has ended.
    engine.StopRoutine(h);
    engine.Frame(0.1);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(cleanups, 1);
}

TEST(Routines, StoppingAllOrAnOwnersStopsEveryOneOnce) {
    // Declared outside the engine's scope because the engine's destructor still writes to them
    // through the routines it destroys.
    int cleanups = 0, steps = 0;
    {
        Engine engine;
        // Only the address matters, as a tag for a group of routines. The empty second argument
        // below means no owner whose life is watched.
        const int key = 0;
        for (int i = 0; i < 3; ++i) engine.StartRoutine(Forever(&cleanups, &steps));
        for (int i = 0; i < 3; ++i) engine.StartRoutine(Forever(&cleanups, &steps), {}, &key);
        engine.Frame(0.1);
        engine.Routines().StopOwnedBy(&key);
        EXPECT_EQ(cleanups, 3);
        EXPECT_EQ(engine.Routines().Count(), 3u);
        engine.Routines().StopAll();
        EXPECT_EQ(cleanups, 6);
        EXPECT_EQ(engine.Routines().Count(), 0u);
        for (int i = 0; i < 3; ++i) engine.StartRoutine(Forever(&cleanups, &steps));
    }
    EXPECT_EQ(cleanups, 9) << "the engine stops the routines still running when it goes";
}

TEST(Routines, AnOwnedRoutineEndsWithItsOwner) {
    Engine engine;
    int cleanups = 0, steps = 0;
    auto owner = std::make_shared<int>(0);
    engine.StartRoutine(Forever(&cleanups, &steps), owner);
    engine.Frame(0.1);
    // The engine cannot be sharing ownership, or this would not end the routine. The next frame
    // finds the owner gone and destroys the routine without resuming it, so the steps stay at 2.
    owner.reset();
    engine.Frame(0.1);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(cleanups, 1);
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST(Routines, ARoutineMayStopItselfAndStartOthers) {
    Engine engine;
    std::vector<std::string> log;
    // The handle exists only once StartRoutine returns, so the routine gets a pointer to it and
    // reads it after its first wait.
    RoutineHandle self;
    self = engine.StartRoutine([](Engine* e, RoutineHandle* me, std::vector<std::string>* l) -> Routine {
        co_await NextFrame();
        // The child runs to its own first wait inside this call, so "child" is logged before
        // "after stop".
        e->StartRoutine([](std::vector<std::string>* l2) -> Routine {
            l2->push_back("child");
            co_await NextFrame();
            l2->push_back("child again");
        }(l));
        e->StopRoutine(*me);
        l->push_back("after stop"); // the body runs on to its next wait
        co_await NextFrame();
        l->push_back("never");
    }(&engine, &self, &log));
    engine.Frame(0.1);
    engine.Frame(0.1);
    engine.Frame(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"child", "after stop", "child again"}));
}

TEST(Routines, AnExceptionIsLoggedAndEndsTheRoutine) {
    Engine engine;
    std::vector<std::string> lines;
    // The sink is global and refers to a local list, so it is taken out before the ASSERT below,
    // which may leave the test early.
    Log::SetSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    engine.StartRoutine([]() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("boom");
    }());
    engine.Frame(0.1);
    // A second frame shows that the failed routine is neither resumed nor logged again.
    engine.Frame(0.1);
    Log::SetSink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("boom"), std::string::npos);
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST(Routines, ARoutineThatNeverWaitsAnswersNoHandle) {
    Engine engine;
    int n = 0;
    const RoutineHandle h = engine.StartRoutine([](int* c) -> Routine {
        ++*c;
        co_return;
    }(&n));
    EXPECT_EQ(n, 1);
    // The body has finished before StartRoutine returns, so there is nothing left to stop and the
    // handle is empty.
    EXPECT_FALSE(h);
}
