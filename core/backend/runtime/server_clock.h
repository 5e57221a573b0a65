#pragma once

#include <atomic>
#include <cstdint>
#include <string_view>

#include "core/online/remote_backend_gateway.h"
#include "platform/async/cancellation.h"
#include "platform/async/task.h"
#include "platform/base/time.h"

namespace Pelloran::Core::Backend {

// The game server's UTC time on this device: the device's clock moved by the difference the last
// health reply showed. Until a server has told its time, it is the device's clock. Shared by every
// service clock of the process, so it lives as long as the process and may be read from any thread.
class ServerClock {
public:
    // No device clock: the system's UTC clock.
    explicit ServerClock(Platform::Time::UtcNow device = {});

    Platform::Time::TimePoint Now() const;
    // A clock function that reads this clock; the clock must outlive it.
    Platform::Time::UtcNow AsUtcNow() const;

    // Adopts the server's time told in a reply that came back `roundTrip` after its request left:
    // the server wrote it about half-way. A text that is no time changes nothing; answers whether
    // the time was adopted.
    bool Observe(std::string_view serverTimeUtc, Platform::Time::TimePoint receivedAt,
                 std::chrono::steady_clock::duration roundTrip);
    // GET "/health" and adopt the time it tells. Answers false when the server did not answer, was
    // unhealthy or told no time (the clock then keeps what it had).
    Platform::Task<bool> SynchroniseAsync(Online::RemoteBackendGateway& gateway,
                                          Platform::CancellationToken cancellation);

    bool Synchronised() const { return synchronised_.load(); }

private:
    Platform::Time::UtcNow device_;
    // Server time minus device time, in the clock's ticks.
    std::atomic<int64_t> offsetTicks_{0};
    std::atomic<bool> synchronised_{false};
};

} // namespace Pelloran::Core::Backend
