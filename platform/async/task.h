#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/async/cancellation.h"
#include "platform/async/main_thread.h"
#include "platform/base/errors.h"

namespace Pelloran::Platform {

namespace Detail {

template <class T>
using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

// The shared outcome of one task. It completes once, from any thread; continuations always run
// later on the main thread, never inline on the completing thread.
template <class T>
class TaskState {
public:
    explicit TaskState(MainThreadQueue& queue) : queue_(&queue) {}

    bool TrySetValue(Stored<T> value) {
        return Complete([&] { value_.emplace(std::move(value)); });
    }
    bool TrySetException(std::exception_ptr error) {
        return Complete([&] { error_ = std::move(error); });
    }

    bool IsCompleted() const {
        std::lock_guard lock(mutex_);
        return done_;
    }
    // Only after completion.
    const std::optional<Stored<T>>& Value() const { return value_; }
    const std::exception_ptr& Error() const { return error_; }

    void OnCompleted(std::function<void()> continuation) {
        {
            std::lock_guard lock(mutex_);
            if (!done_) {
                continuations_.push_back(std::move(continuation));
                return;
            }
        }
        queue_->Post(std::move(continuation));
    }

private:
    template <class F>
    bool Complete(F&& set) {
        std::vector<std::function<void()>> continuations;
        {
            std::lock_guard lock(mutex_);
            if (done_) return false;
            set();
            done_ = true;
            continuations.swap(continuations_);
        }
        if (continuations.empty()) queue_->Wake();
        for (auto& c : continuations) queue_->Post(std::move(c));
        return true;
    }

    MainThreadQueue* queue_;
    mutable std::mutex mutex_;
    bool done_ = false;
    std::optional<Stored<T>> value_;
    std::exception_ptr error_;
    std::vector<std::function<void()>> continuations_;
};

template <class T>
class TaskPromise;

} // namespace Detail

// An awaited operation. Awaiting it (co_await) resumes on the main thread; several consumers may
// await or watch the same task. A function returning Task<T> may itself be a coroutine: it starts
// at once on the calling thread and its outcome lands in the task.
template <class T = void>
class Task {
public:
    using promise_type = Detail::TaskPromise<T>;

    Task() = default;
    explicit Task(std::shared_ptr<Detail::TaskState<T>> state) : state_(std::move(state)) {}

    bool IsValid() const { return state_ != nullptr; }
    bool IsCompleted() const { return state_ && state_->IsCompleted(); }
    bool IsFaulted() const { return IsCompleted() && state_->Error() != nullptr; }
    bool IsCancelled() const {
        if (!IsFaulted()) return false;
        try {
            std::rethrow_exception(state_->Error());
        } catch (const OperationCancelledError&) {
            return true;
        } catch (...) {
            return false;
        }
    }

    // The outcome of a completed task: its value, or its error thrown again.
    decltype(auto) Get() const {
        if (!IsCompleted()) throw InvalidOperationError("The task has not completed.");
        if (state_->Error()) std::rethrow_exception(state_->Error());
        if constexpr (!std::is_void_v<T>) return static_cast<const T&>(*state_->Value());
    }

    // Runs on the main thread once the task completes (at the next pump when it already has).
    void OnCompleted(std::function<void()> continuation) const { state_->OnCompleted(std::move(continuation)); }

    bool await_ready() const { return IsCompleted(); }
    void await_suspend(std::coroutine_handle<> handle) const {
        state_->OnCompleted([handle] { handle.resume(); });
    }
    auto await_resume() const {
        if (state_->Error()) std::rethrow_exception(state_->Error());
        if constexpr (!std::is_void_v<T>) return T(*state_->Value());
    }

private:
    std::shared_ptr<Detail::TaskState<T>> state_;
};

// Completes a task from outside: from a callback, another thread, a timer.
template <class T = void>
class TaskCompletionSource {
public:
    explicit TaskCompletionSource(MainThreadQueue& queue = MainThreadQueue::Default())
        : state_(std::make_shared<Detail::TaskState<T>>(queue)) {}

    Task<T> GetTask() const { return Task<T>(state_); }

    template <class U = T>
    bool TrySetResult(std::enable_if_t<!std::is_void_v<U>, U> value) const {
        return state_->TrySetValue(std::move(value));
    }
    template <class U = T>
    std::enable_if_t<std::is_void_v<U>, bool> TrySetResult() const {
        return state_->TrySetValue(std::monostate{});
    }
    bool TrySetException(std::exception_ptr error) const { return state_->TrySetException(std::move(error)); }
    bool TrySetCancelled() const { return TrySetException(std::make_exception_ptr(OperationCancelledError())); }

private:
    std::shared_ptr<Detail::TaskState<T>> state_;
};

// A task already done.
template <class T>
Task<T> FromResult(T value) {
    TaskCompletionSource<T> source;
    source.TrySetResult(std::move(value));
    return source.GetTask();
}
inline Task<> CompletedTask() {
    TaskCompletionSource<> source;
    source.TrySetResult();
    return source.GetTask();
}

namespace Detail {

template <class T>
class TaskPromiseBase {
public:
    TaskPromiseBase() : state_(std::make_shared<TaskState<T>>(MainThreadQueue::Default())) {}
    Task<T> get_return_object() { return Task<T>(state_); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void unhandled_exception() { state_->TrySetException(std::current_exception()); }

protected:
    std::shared_ptr<TaskState<T>> state_;
};

template <class T>
class TaskPromise : public TaskPromiseBase<T> {
public:
    void return_value(T value) { this->state_->TrySetValue(std::move(value)); }
};

template <>
class TaskPromise<void> : public TaskPromiseBase<void> {
public:
    void return_void() { this->state_->TrySetValue(std::monostate{}); }
};

} // namespace Detail

} // namespace Pelloran::Platform
