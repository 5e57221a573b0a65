#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/async/cancellation.h"
#include "platform/async/task.h"

namespace Pelloran::Core::Online {

// Probes the game server at an interval and tells once when it stopped answering. Main thread only.
class ServerConnectionWatchdog {
public:
    // True when the server answered. A throw counts as a failure, like false.
    using Probe = std::function<Platform::Task<bool>(Platform::CancellationToken)>;

    ServerConnectionWatchdog() = default;
    ~ServerConnectionWatchdog();
    ServerConnectionWatchdog(const ServerConnectionWatchdog&) = delete;
    ServerConnectionWatchdog& operator=(const ServerConnectionWatchdog&) = delete;

    // Stops a running watch, then probes after every interval. An answer resets the count of
    // failures; at `consecutiveFailures` in a row (at least 1) `disconnected` runs once and the
    // watch ends. Throws ArgumentError for a probe that is empty or an interval that is not positive.
    void Start(Probe probe, std::function<void()> disconnected, double intervalSeconds, int32_t consecutiveFailures);
    // Ends the watch; a probe running then neither counts nor reports. Nothing when none runs.
    void Stop();
    bool IsRunning() const;

private:
    struct Watch;
    static Platform::Task<> Run(std::shared_ptr<Watch> watch);

    std::shared_ptr<Watch> current_;
};

} // namespace Pelloran::Core::Online
