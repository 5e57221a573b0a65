#include "platform/async/main_thread.h"

#include <algorithm>
#include <chrono>

namespace Pelloran::Platform {

MainThreadQueue& MainThreadQueue::Default() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::Post(std::function<void()> work) {
    if (!work) return;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(work));
    }
    posted_.notify_all();
}

size_t MainThreadQueue::Pump() {
    // Enough for a chain of awaits to finish in one frame, short of an endless re-posting loop.
    constexpr size_t maxPerPump = 4096;
    size_t ran = 0;
    {
        std::lock_guard lock(mutex_);
        mainThread_ = std::this_thread::get_id();
    }
    while (ran < maxPerPump) {
        std::function<void()> work;
        {
            std::lock_guard lock(mutex_);
            if (queue_.empty()) break;
            work = std::move(queue_.front());
            queue_.pop_front();
        }
        work();
        ++ran;
    }
    return ran;
}

bool MainThreadQueue::PumpUntil(const std::function<bool()>& done, double timeoutSeconds) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(timeoutSeconds > 0 ? timeoutSeconds : 0));
    for (;;) {
        // Read before `done`, so that a wake between the two is not missed.
        uint64_t seen = 0;
        {
            std::lock_guard lock(mutex_);
            seen = wakes_;
        }
        Pump();
        if (done()) return true;
        if (Clock::now() >= deadline) return false;
        // Short waits still: what `done` reads may change without a post or a wake.
        std::unique_lock lock(mutex_);
        posted_.wait_until(lock, std::min(deadline, Clock::now() + std::chrono::milliseconds(2)),
                           [this, seen] { return !queue_.empty() || wakes_ != seen; });
    }
}

void MainThreadQueue::Wake() {
    {
        std::lock_guard lock(mutex_);
        ++wakes_;
    }
    posted_.notify_all();
}

bool MainThreadQueue::IsMainThread() const {
    std::lock_guard lock(mutex_);
    return mainThread_ == std::this_thread::get_id();
}

size_t MainThreadQueue::PendingCount() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

} // namespace Pelloran::Platform
