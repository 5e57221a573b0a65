#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Pelloran::Platform {

// The queue of work for the main thread. Any thread may post; the frame loop pumps it once a frame,
// so every task continuation runs on the main thread, in the order it was posted.
class MainThreadQueue {
public:
    // The queue the engine pumps.
    static MainThreadQueue& Default();

    void Post(std::function<void()> work);

    // Runs what is queued, including work posted meanwhile, up to a bound so that a task that keeps
    // posting cannot hold the frame. The calling thread becomes the main thread. Answers the count run.
    size_t Pump();

    // Pumps, waiting for posted work in between, until `done` holds or the time is up; answers `done`.
    // For tests, benchmarks and shutdown, never for the frame loop.
    bool PumpUntil(const std::function<bool()>& done, double timeoutSeconds);

    // Wakes a PumpUntil without posting work: something it may be waiting for changed (a task that
    // nobody awaits completed).
    void Wake();

    // True on the thread that last pumped (or before any pump, on none).
    bool IsMainThread() const;

    size_t PendingCount() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<std::function<void()>> queue_;
    std::thread::id mainThread_;
    uint64_t wakes_ = 0;
};

} // namespace Pelloran::Platform
