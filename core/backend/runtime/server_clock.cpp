/*
 * Keeps server time as an offset that is added to the device clock on each read. SynchroniseAsync
 * times a health call and passes the reply to Observe, which alone writes the offset.
 */
#include "core/backend/runtime/server_clock.h"

namespace Pelloran::Core::Backend {

ServerClock::ServerClock(Platform::Time::UtcNow device)
    : device_(device ? std::move(device) : Platform::Time::UtcNow(Platform::Time::Now)) {}

Platform::Time::TimePoint ServerClock::Now() const {
    return device_() + Platform::Time::TimePoint::duration(offsetTicks_.load());
}

Platform::Time::UtcNow ServerClock::AsUtcNow() const {
    return [this] { return Now(); };
}

bool ServerClock::Observe(std::string_view serverTimeUtc, Platform::Time::TimePoint receivedAt,
                          std::chrono::steady_clock::duration roundTrip) {
    const auto told = Platform::Time::ParseRoundTrip(serverTimeUtc);
    if (!told || roundTrip < std::chrono::steady_clock::duration::zero()) return false;
    // A reply received at 12:00:10 after a 4 s round trip was written at about 12:00:08; if it
    // tells 12:01:08, the offset is +60 s.
    const auto written = receivedAt - std::chrono::duration_cast<Platform::Time::TimePoint::duration>(roundTrip / 2);
    offsetTicks_.store((*told - written).count());
    // Set after the offset, so a thread that sees true also reads an adopted offset.
    synchronised_.store(true);
    return true;
}

Platform::Task<bool> ServerClock::SynchroniseAsync(Online::RemoteBackendGateway& gateway,
                                                   Platform::CancellationToken cancellation) {
    // The steady clock keeps the measured trip free of adjustments to the system time.
    const auto sent = std::chrono::steady_clock::now();
    const auto health = co_await gateway.CheckHealthAsync(std::move(cancellation));
    const auto roundTrip = std::chrono::steady_clock::now() - sent;
    if (!health.Success || !health.Value || !health.Value->Ok) co_return false;
    co_return Observe(health.Value->ServerTimeUtc, device_(), roundTrip);
}

} // namespace Pelloran::Core::Backend
