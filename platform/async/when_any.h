#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/async/task.h"

namespace Pelloran::Platform {

// The index of the first of several tasks to complete (lowest index among those already done). The
// others keep running; a failure counts as completing, so await the winner to see its outcome.
template <class... Ts>
Task<size_t> WhenAny(const Task<Ts>&... tasks) {
    static_assert(sizeof...(Ts) > 0, "WhenAny needs at least one task.");
    TaskCompletionSource<size_t> source;
    size_t index = 0;
    (tasks.OnCompleted([source, i = index++] { source.TrySetResult(i); }), ...);
    return source.GetTask();
}

template <class T>
Task<size_t> WhenAny(const std::vector<Task<T>>& tasks) {
    if (tasks.empty()) throw ArgumentError("WhenAny needs at least one task.", "tasks");
    TaskCompletionSource<size_t> source;
    for (size_t i = 0; i < tasks.size(); ++i) tasks[i].OnCompleted([source, i] { source.TrySetResult(i); });
    return source.GetTask();
}

// Completes once every task has completed, whatever their outcomes.
template <class... Ts>
Task<> WhenAll(const Task<Ts>&... tasks) {
    TaskCompletionSource<> source;
    auto remaining = std::make_shared<size_t>(sizeof...(Ts));
    if (*remaining == 0) source.TrySetResult();
    // Continuations all run on the main thread, so the count needs no lock.
    (tasks.OnCompleted([source, remaining] {
        if (--*remaining == 0) source.TrySetResult();
    }),
     ...);
    return source.GetTask();
}

} // namespace Pelloran::Platform
