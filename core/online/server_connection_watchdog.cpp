/*
 * Runs one probe loop per Start as a coroutine and reports a lost connection through a callback.
 * Each loop shares ownership of its own Watch, so it can outlast a Stop, a restart or the watchdog
 * itself. Stop marks that Watch as ended and cancels its token, and the loop reads the mark after
 * each await, before it counts or reports.
 */
#include "core/online/server_connection_watchdog.h"

#include <algorithm>
#include <exception>

#include "platform/async/delay.h"
#include "platform/base/errors.h"

namespace Pelloran::Core::Online {

struct ServerConnectionWatchdog::Watch {
    Probe probe;
    std::function<void()> disconnected;
    double interval = 0;
    int32_t limit = 1;
    Platform::CancellationSource cancellation;
    bool ended = false;
};

ServerConnectionWatchdog::~ServerConnectionWatchdog() { Stop(); }

void ServerConnectionWatchdog::Start(Probe probe, std::function<void()> disconnected, double intervalSeconds,
                                     int32_t consecutiveFailures) {
    // Both checks come before Stop, so a refused Start leaves the running watch as it was.
    if (!probe) throw Platform::ArgumentNullError("probe");
    // A zero interval would probe on every pump of the frame loop.
    if (!(intervalSeconds > 0)) throw Platform::ArgumentError("The interval must be positive.", "intervalSeconds");
    Stop();
    auto watch = std::make_shared<Watch>();
    watch->probe = std::move(probe);
    watch->disconnected = std::move(disconnected);
    watch->interval = intervalSeconds;
    watch->limit = std::max<int32_t>(1, consecutiveFailures);
    current_ = watch;
    Run(std::move(watch));
}

void ServerConnectionWatchdog::Stop() {
    if (!current_) return;
    // Marked before the cancel, so a loop that wakes during Cancel already finds its watch ended.
    current_->ended = true;
    current_->cancellation.Cancel();
    current_.reset();
}

// A watch that ended by itself stays in current_, so the pointer alone does not answer this.
bool ServerConnectionWatchdog::IsRunning() const { return current_ && !current_->ended; }

Platform::Task<> ServerConnectionWatchdog::Run(std::shared_ptr<Watch> watch) {
    const auto token = watch->cancellation.Token();
    int32_t failures = 0;
    while (!watch->ended) {
        try {
            co_await Platform::Delay(watch->interval, token);
        } catch (const Platform::OperationCancelledError&) {
            co_return;
        }
        if (watch->ended) co_return;
        bool answered = false;
        try {
            const auto probed = watch->probe(token);
            if (probed.IsValid()) answered = co_await probed;
        } catch (...) {
            answered = false;
        }
        if (watch->ended) co_return;
        // With a limit of 3, the run fail, fail, answer, fail counts 1, 2, 0, 1 and reports
        // nothing.
        failures = answered ? 0 : failures + 1;
        if (failures >= watch->limit) {
            // Marked before the callback, which then sees IsRunning as false and may call Start or
            // Stop: this frame's own pointer keeps the Watch alive.
            watch->ended = true;
            if (watch->disconnected) watch->disconnected();
            co_return;
        }
    }
}

} // namespace Pelloran::Core::Online
