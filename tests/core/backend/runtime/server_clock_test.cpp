/*
 * Checks how a server clock turns a time told by the server into its own reading, first with fixed
 * numbers and then against a running game server. In both tests a good answer moves the clock, and
 * a bad one afterwards must leave that reading untouched.
 */
#include "core/backend/runtime/server_clock.h"

#include <gtest/gtest.h>

#include <chrono>

#include "tests/core/backend/runtime/runtime_test_support.h"

using namespace std::chrono_literals;
using Pelloran::Core::Backend::ServerClock;
using Pelloran::Platform::Time::FormatRoundTrip;
using Pelloran::Platform::Time::FromUnixSeconds;
using Pelloran::Platform::Time::Now;
using Pelloran::Platform::Time::TimePoint;
using Pelloran::Testing::GameServer;
using Pelloran::Tests::Await;
using Pelloran::Tests::GatewayTo;

TEST(ServerClock, TakesTheServersTimeAtTheMiddleOfTheRoundTrip) {
    const TimePoint device = FromUnixSeconds(1'800'000'000);
    ServerClock clock([device] { return device; });
    EXPECT_EQ(clock.Now(), device) << "the device's time until a server tells its own";
    EXPECT_FALSE(clock.Synchronised());

    // The server's text says device + 90 s and the round trip took 2 s. Half of that trip is added
    // for the way back, so the clock reads device + 91 s.
    EXPECT_TRUE(clock.Observe(FormatRoundTrip(device + 90s), device, 2s));
    EXPECT_EQ(clock.Now(), device + 91s) << "written a second before the reply came";
    EXPECT_TRUE(clock.Synchronised());

    // The last text has the shape of a time but names month 13, so matching the layout is not
    // enough to be accepted.
    for (const char* told : {"", "soon", "2026-13-40T00:00:00Z"}) EXPECT_FALSE(clock.Observe(told, device, 0s)) << told;
    EXPECT_FALSE(clock.Observe(FormatRoundTrip(device), device, -1s));
    EXPECT_EQ(clock.Now(), device + 91s) << "what cannot be read keeps the clock";
}

TEST(ServerClock, FollowsTheGameServersClock) {
    GameServer server;
    auto gateway = GatewayTo(server.HttpBase());
    ServerClock clock;
    // Three hours is far beyond the 5 s tolerance below, so a clock still following the device
    // would fail the check.
    server.AdvanceClock(3 * 3600);
    ASSERT_TRUE(Await(clock.SynchroniseAsync(gateway, {})));
    EXPECT_LT(std::chrono::abs(clock.Now() - (Now() + 3h)), 5s);

    // An unhealthy answer keeps the time already learnt.
    server.InjectFault({{"PathPrefix", "/health"}, {"Status", 503}, {"Times", 1}});
    // The single injected fault is used up by this attempt. Falling back to the device's time
    // would show as a three-hour difference in the next check.
    EXPECT_FALSE(Await(clock.SynchroniseAsync(gateway, {})));
    EXPECT_LT(std::chrono::abs(clock.Now() - (Now() + 3h)), 5s);
}
