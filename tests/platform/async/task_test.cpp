/*
 * Exercises tasks, coroutines, timers and cancellation that all meet in one main-thread queue. A
 * task may be completed from any thread, but its continuations are queued and run when the main
 * thread pumps. The tests therefore start work, pump until a condition holds or a time limit
 * passes, and then inspect the result. Most share the default queue, so several pump it first to
 * clear leftover work, while the last two build their own. Long delays of 5 or 30 seconds stand
 * for work that must not finish by itself within the limit.
 */
#include "platform/async/task.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/async/cancellation.h"
#include "platform/async/delay.h"
#include "platform/async/main_thread.h"
#include "platform/async/when_any.h"

using namespace Pelloran::Platform;

namespace {

MainThreadQueue& Main() { return MainThreadQueue::Default(); }

template <class T>
bool Settle(const Task<T>& task, double seconds = 5.0) {
    // Blocking on the task instead of pumping would hang, because this thread is the one that must
    // run its continuations. A false result means the time ran out.
    return Main().PumpUntil([&] { return task.IsCompleted(); }, seconds);
}

// The integers are copied into the coroutine frame, but the vector is held by reference and must
// outlive the task.
Task<int> AddAfterDelay(int a, int b, std::vector<std::thread::id>& resumedOn) {
    co_await Delay(0.01);
    resumedOn.push_back(std::this_thread::get_id());
    co_return a + b;
}

// Gives 1 + 2 = 3, then 3 + 10 = 13, recording one thread id for each of the two resumptions.
Task<int> Chain(std::vector<std::thread::id>& resumedOn) {
    const int first = co_await AddAfterDelay(1, 2, resumedOn);
    const int second = co_await AddAfterDelay(first, 10, resumedOn);
    co_return second;
}

// The exception is stored in the task instead of leaving the call, so nobody sees it until the
// task is awaited or Get is called.
Task<> Throws() {
    co_await Delay(0);
    throw std::runtime_error("boom");
}

Task<std::string> Catches() {
    try {
        // Awaiting a faulted task rethrows the stored exception here with its original type, so an
        // ordinary catch works across coroutines.
        co_await Throws();
    } catch (const std::runtime_error& error) {
        co_return std::string("caught ") + error.what();
    }
    co_return "none";
}

} // namespace

TEST(Task, ContinuationsRunOnTheMainThreadOnlyWhenPumped) {
    Main().Pump();
    const auto mainId = std::this_thread::get_id();
    TaskCompletionSource<int> source;
    std::thread::id ranOn;
    int seen = 0;
    source.GetTask().OnCompleted([&] {
        ranOn = std::this_thread::get_id();
        seen = source.GetTask().Get();
    });
    std::thread worker([&] { source.TrySetResult(7); });
    worker.join();
    // The worker has been joined, so the task is complete and the read is not a race. The value is
    // still 0 because nothing has pumped the queue yet.
    EXPECT_EQ(seen, 0) << "a continuation ran on the completing thread";
    ASSERT_TRUE(Main().PumpUntil([&] { return seen != 0; }, 5.0));
    EXPECT_EQ(seen, 7);
    EXPECT_EQ(ranOn, mainId);
}

TEST(Task, CoroutinesResumeOnTheMainThreadAfterNetworkTimers) {
    Main().Pump();
    std::vector<std::thread::id> resumedOn;
    Task<int> task = Chain(resumedOn);
    // Holds however slowly this thread runs: even if the timer has fired, the coroutine cannot
    // continue before a pump.
    EXPECT_FALSE(task.IsCompleted());
    ASSERT_TRUE(Settle(task));
    EXPECT_EQ(task.Get(), 13);
    ASSERT_EQ(resumedOn.size(), 2u);
    for (const auto& id : resumedOn) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(Task, ErrorsTravelThroughAwaitAndGet) {
    Task<std::string> caught = Catches();
    ASSERT_TRUE(Settle(caught));
    EXPECT_EQ(caught.Get(), "caught boom");

    Task<> thrown = Throws();
    ASSERT_TRUE(Settle(thrown));
    EXPECT_TRUE(thrown.IsFaulted());
    EXPECT_FALSE(thrown.IsCancelled());
    EXPECT_THROW(thrown.Get(), std::runtime_error);
}

TEST(Task, TwoConsumersAwaitOneTask) {
    TaskCompletionSource<int> source;
    // The task is taken by value so that the coroutine frame keeps its own copy. A reference would
    // dangle, since GetTask() returns a temporary. co_await binds tighter than the multiplication,
    // so the result is doubled.
    auto consume = [](Task<int> task) -> Task<int> { co_return co_await task * 2; };
    Task<int> a = consume(source.GetTask());
    Task<int> b = consume(source.GetTask());
    EXPECT_TRUE(source.TrySetResult(21));
    // The late 5 is refused and both consumers still see 21, hence 42 each.
    EXPECT_FALSE(source.TrySetResult(5)) << "a task completes once";
    ASSERT_TRUE(Settle(a));
    ASSERT_TRUE(Settle(b));
    EXPECT_EQ(a.Get(), 42);
    EXPECT_EQ(b.Get(), 42);
}

TEST(Task, GetBeforeCompletionIsAContractFault) {
    TaskCompletionSource<int> source;
    // Get never waits. Calling it early throws, where blocking the main thread could deadlock.
    EXPECT_THROW(source.GetTask().Get(), InvalidOperationError);
    source.TrySetResult(1);
    Settle(source.GetTask());
}

TEST(Cancellation, CancellingEndsADelayAtOnceWithTheCancelledError) {
    CancellationSource cancel;
    Task<> delay = Delay(30.0, cancel.Token());
    Main().Pump();
    EXPECT_FALSE(delay.IsCompleted());
    cancel.Cancel();
    // The limit of 2 seconds is far below the 30 second delay, so passing proves that the cancel
    // ended it and not the timer.
    ASSERT_TRUE(Settle(delay, 2.0));
    EXPECT_TRUE(delay.IsCancelled());
    EXPECT_THROW(delay.Get(), OperationCancelledError);
}

TEST(Cancellation, AnAlreadyCancelledTokenFailsAtOnce) {
    CancellationSource cancel;
    cancel.Cancel();
    Task<> delay = Delay(30.0, cancel.Token());
    // Already cancelled when Delay returns, with no pump in between.
    EXPECT_TRUE(delay.IsCancelled());
    int calls = 0;
    auto registration = cancel.Token().Register([&] { ++calls; });
    // The callback runs inside Register, so whatever it touches must be ready before registering.
    EXPECT_EQ(calls, 1) << "registering on a cancelled token runs the callback at once";
}

TEST(Cancellation, CancelAfterCancelsByItself) {
    CancellationSource cancel;
    cancel.CancelAfter(0.02);
    Task<> delay = Delay(30.0, cancel.Token());
    ASSERT_TRUE(Settle(delay, 5.0));
    EXPECT_TRUE(delay.IsCancelled());
    EXPECT_TRUE(cancel.IsCancellationRequested());
}

TEST(Cancellation, ACancelFromAnotherThreadStillResumesOnTheMainThread) {
    Main().Pump();
    CancellationSource cancel;
    std::thread::id resumedOn;
    bool cancelled = false;
    // This coroutine reaches its captures through the lambda object, not through its own frame.
    // The lambda must stay alive until the task settles, so it is a named local and not a
    // temporary called in place.
    auto wait = [&]() -> Task<> {
        try {
            co_await Delay(30.0, cancel.Token());
        } catch (const OperationCancelledError&) {
            cancelled = true;
        }
        resumedOn = std::this_thread::get_id();
    };
    Task<> task = wait();
    // Joined at once, so the cancel has fully happened before this thread starts pumping.
    std::thread([&] { cancel.Cancel(); }).join();
    ASSERT_TRUE(Settle(task, 2.0));
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

TEST(Cancellation, ATimeOutStillReachesTheTokensOfADroppedSource) {
    CancellationToken token;
    {
        CancellationSource cancel;
        token = cancel.Token();
        cancel.CancelAfter(0.01);
    }
    // The source is gone by now, so the pending timer and the token must keep the cancellation
    // state alive between them.
    EXPECT_TRUE(Main().PumpUntil([&] { return token.IsCancellationRequested(); }, 5.0));
}

TEST(Cancellation, ADroppedRegistrationIsNotCalledAndCallbacksRunOnce) {
    CancellationSource cancel;
    int dropped = 0, kept = 0;
    {
        // The registration object owns the callback: leaving this scope unregisters it, so the
        // later cancel does not call it.
        auto registration = cancel.Token().Register([&] { ++dropped; });
    }
    // Must stay in a named variable. A discarded return value would be destroyed immediately and
    // the callback lost.
    auto registration = cancel.Token().Register([&] { ++kept; });
    cancel.Cancel();
    // A second cancel does nothing, so the count stays at 1.
    cancel.Cancel();
    EXPECT_EQ(dropped, 0);
    EXPECT_EQ(kept, 1);
    EXPECT_FALSE(CancellationToken::None().IsCancellationRequested());
    EXPECT_FALSE(CancellationToken::None().CanBeCancelled());
}

TEST(WhenAny, AnswersTheFirstToComplete) {
    Task<> slow = Delay(5.0);
    Task<> fast = Delay(0.01);
    TaskCompletionSource<std::string> never;
    Task<size_t> first = WhenAny(slow, fast, never.GetTask());
    ASSERT_TRUE(Settle(first));
    // The result is the zero-based argument position, and fast comes second.
    EXPECT_EQ(first.Get(), 1u);
    // Losing does not cancel a task. The slow delay keeps running and the caller has to stop it if
    // it is no longer wanted.
    EXPECT_FALSE(slow.IsCompleted());
    never.TrySetResult("done");
    // A condition that is never true makes this pump for the full 0.01 seconds, which lets queued
    // continuations run.
    Main().PumpUntil([&] { return false; }, 0.01);
}

TEST(WhenAny, AmongTasksAlreadyDoneTheLowestIndexWins) {
    TaskCompletionSource<int> pending;
    std::vector<Task<int>> tasks = {pending.GetTask(), FromResult(2), FromResult(3)};
    Task<size_t> first = WhenAny(tasks);
    ASSERT_TRUE(Settle(first));
    // Index 0 is still pending and 1 and 2 are both done, so the lower of the finished ones is
    // chosen.
    EXPECT_EQ(first.Get(), 1u);
    // The error leaves the call itself, not a returned task, so no await is needed to notice it.
    EXPECT_THROW(WhenAny(std::vector<Task<int>>{}), ArgumentError);
    pending.TrySetResult(1);
    Main().PumpUntil([&] { return false; }, 0.01);
}

TEST(WhenAny, AFailureCountsAsCompletion) {
    CancellationSource cancel;
    Task<> cancelled = Delay(30.0, cancel.Token());
    Task<> slow = Delay(5.0);
    Task<size_t> first = WhenAny(slow, cancelled);
    cancel.Cancel();
    ASSERT_TRUE(Settle(first));
    // The cancelled delay wins at index 1. The index does not tell whether that task succeeded, so
    // callers must look at the task.
    EXPECT_EQ(first.Get(), 1u);
}

TEST(WhenAll, WaitsForEveryTask) {
    TaskCompletionSource<> a;
    TaskCompletionSource<int> b;
    Task<> all = WhenAll(a.GetTask(), b.GetTask());
    a.TrySetResult();
    Main().PumpUntil([&] { return false; }, 0.01);
    EXPECT_FALSE(all.IsCompleted());
    b.TrySetException(std::make_exception_ptr(std::runtime_error("x")));
    ASSERT_TRUE(Settle(all));
    // One input failed, yet the combined task did not. Callers have to check each input for errors
    // themselves.
    EXPECT_FALSE(all.IsFaulted());
}

TEST(MainThreadQueue, PumpRunsWorkPostedWhileRunningInOrder) {
    MainThreadQueue queue;
    std::vector<int> order;
    queue.Post([&] {
        order.push_back(1);
        queue.Post([&] { order.push_back(3); });
    });
    queue.Post([&] { order.push_back(2); });
    // The nested item lands behind the second one, giving 1, 2, 3, and the same pump still runs it
    // and counts it.
    EXPECT_EQ(queue.Pump(), 3u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(queue.IsMainThread());
    // Starts as true so that a false afterwards proves the other thread really wrote the answer.
    bool otherIsMain = true;
    std::thread([&] { otherIsMain = queue.IsMainThread(); }).join();
    EXPECT_FALSE(otherIsMain);
}

TEST(MainThreadQueue, AWorkItemThatKeepsRepostingDoesNotHoldTheFrame) {
    MainThreadQueue queue;
    size_t runs = 0;
    // Captures itself by reference in order to repost, which needs the declared std::function type
    // because auto could not name itself here. It must outlive the queued work.
    std::function<void()> again = [&] {
        ++runs;
        if (runs < 100000) queue.Post(again);
    };
    queue.Post(again);
    const size_t ran = queue.Pump();
    // A single pump has a limit, so endless reposting delays work to later pumps instead of
    // freezing the caller.
    EXPECT_LT(ran, 100000u);
    // Each run posts exactly one successor, so a pump that stops early leaves one item waiting.
    EXPECT_EQ(queue.PendingCount(), 1u);
    // Run 100000 does not repost, so the queue finally empties and the loop ends with nothing lost
    // between pumps.
    while (queue.Pump() > 0) {}
    EXPECT_EQ(runs, 100000u);
}
