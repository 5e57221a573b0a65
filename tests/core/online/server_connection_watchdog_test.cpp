/*
 * Runs the watchdog on the main-thread queue, first with probes that follow a script and then with
 * a real gateway against a test server. A watch takes a probe, a callback for the lost connection,
 * an interval in seconds and a limit of failures in a row. Probes and callbacks reach into the
 * test's local counters by reference, and the tests see progress by pumping the queue until a
 * counter moves or a time limit passes. Short extra pumps then show that an ended watch stays
 * silent.
 */
#include "core/online/server_connection_watchdog.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/online/remote_backend_gateway.h"
#include "core/online/remote_http_transport.h"
#include "platform/async/main_thread.h"
#include "platform/base/errors.h"
#include "tests/support/game_server.h"

using namespace Pelloran::Core::Online;
using Pelloran::Platform::CancellationToken;
using Pelloran::Platform::FromResult;
using Pelloran::Platform::MainThreadQueue;
using Pelloran::Platform::Task;
using Pelloran::Testing::GameServer;

namespace {

constexpr double Interval = 0.01;

// Answers from a script: 'y' answered, 'n' not, 'x' throws. Past the script it answers.
struct ScriptedProbe {
    std::string script;
    int calls = 0;

    // The probe captures this, so the ScriptedProbe must stay in place and outlive the watch that
    // calls it. For "nxn" the three calls give false, a throw and false.
    ServerConnectionWatchdog::Probe Bind() {
        return [this](CancellationToken) -> Task<bool> {
            const char answer = calls < static_cast<int>(script.size()) ? script[calls] : 'y';
            // Advanced before the throw, so a probe that throws still counts as a call.
            ++calls;
            if (answer == 'x') throw std::runtime_error("probe failed");
            return FromResult(answer == 'y');
        };
    }
};

// The condition is never true, so the pump runs for the whole time and gives a late probe or
// callback the chance to show up.
void PumpFor(double seconds) {
    MainThreadQueue::Default().PumpUntil([] { return false; }, seconds);
}

} // namespace

TEST(ServerConnectionWatchdog, CountsConsecutiveFailuresToTheLimit) {
    struct Case {
        const char* name;
        std::string script;
        int limit;
        int expectedProbes; // when disconnected; 0: never disconnected
    };
    const std::vector<Case> cases = {
        {"three failures in a row", "nnn", 3, 3}, {"an answer resets the count", "nnynnn", 3, 6},
        {"a throwing probe counts", "nxn", 3, 3}, {"failures that never reach the limit", "nnynny", 3, 0},
        {"a limit below one is one", "n", 0, 1},
    };
    for (const auto& c : cases) {
        ScriptedProbe probe{c.script};
        int disconnected = 0;
        ServerConnectionWatchdog watchdog;
        watchdog.Start(
            probe.Bind(), [&] { ++disconnected; }, Interval, c.limit);
        // Without an expected disconnect the wait goes three probes past the script: "nnynny" has
        // 6 entries, so it waits for 9 calls, the last three of them answered.
        const int atLeast = c.expectedProbes ? c.expectedProbes : static_cast<int>(c.script.size()) + 3;
        MainThreadQueue::Default().PumpUntil([&] { return disconnected > 0 || probe.calls >= atLeast; }, 5.0);
        // Five more intervals would reveal a second report or a probe after the end.
        PumpFor(5 * Interval);
        if (c.expectedProbes) {
            EXPECT_EQ(disconnected, 1) << c.name;
            EXPECT_EQ(probe.calls, c.expectedProbes) << c.name << ": the watch ends once it reported";
            EXPECT_FALSE(watchdog.IsRunning()) << c.name;
        } else {
            EXPECT_EQ(disconnected, 0) << c.name;
            EXPECT_TRUE(watchdog.IsRunning()) << c.name;
        }
    }
}

TEST(ServerConnectionWatchdog, StopAndRestartEndTheEarlierWatch) {
    // Fifty failures are far more than the limit of 3, so this watch would report a disconnect if
    // it survived the restart.
    ScriptedProbe first{std::string(50, 'n')};
    ScriptedProbe second{"y"};
    int disconnected = 0;
    ServerConnectionWatchdog watchdog;
    watchdog.Stop(); // nothing runs yet
    watchdog.Start(
        first.Bind(), [&] { ++disconnected; }, Interval, 3);
    MainThreadQueue::Default().PumpUntil([&] { return first.calls >= 1; }, 5.0);
    watchdog.Start(
        second.Bind(), [&] { ++disconnected; }, Interval, 3);
    const int firstCalls = first.calls;
    MainThreadQueue::Default().PumpUntil([&] { return second.calls >= 5; }, 5.0);
    EXPECT_EQ(first.calls, firstCalls) << "a restart stops the earlier watch";
    EXPECT_EQ(disconnected, 0);

    watchdog.Stop();
    const int secondCalls = second.calls;
    PumpFor(10 * Interval);
    EXPECT_EQ(second.calls, secondCalls);
    EXPECT_FALSE(watchdog.IsRunning());

    // Bad arguments throw from Start itself, at the call, and not later from the queue.
    EXPECT_THROW(watchdog.Start({}, {}, Interval, 3), Pelloran::Platform::ArgumentError);
    EXPECT_THROW(watchdog.Start(second.Bind(), {}, 0, 3), Pelloran::Platform::ArgumentError);
}

TEST(ServerConnectionWatchdog, ReportsAServerWhoseHealthRouteAnswers404) {
    GameServer server;
    RemoteBackendConfiguration configuration;
    configuration.ApiBaseUrl = server.HttpBase();
    configuration.TimeoutSeconds = 3.0;
    RemoteBackendGateway gateway(configuration, std::make_shared<RemoteHttpTransport>());
    int probes = 0;
    int answers = 0;
    // The captures live in the closure and not in the coroutine's frame, so both the closure and
    // the locals it refers to must outlive a probe suspended at the co_await.
    const auto probe = [&](CancellationToken cancellation) -> Task<bool> {
        ++probes;
        const auto health = co_await gateway.CheckHealthAsync(cancellation);
        const bool ok = health.Success && health.Value && health.Value->Ok;
        if (ok) ++answers;
        co_return ok;
    };

    // The game's own setting: a probe every 3 s, disconnected at the third failure in a row.
    int disconnected = 0;
    ServerConnectionWatchdog watchdog;
    watchdog.Start(
        probe, [&] { ++disconnected; }, 3.0, 3);
    MainThreadQueue::Default().PumpUntil([&] { return answers >= 1; }, 10.0);
    EXPECT_EQ(disconnected, 0) << "a healthy server";

    server.InjectFault({{"Method", "GET"}, {"PathPrefix", "/health"}, {"Status", 404}});
    MainThreadQueue::Default().PumpUntil([&] { return disconnected > 0; }, 15.0);
    EXPECT_EQ(disconnected, 1);
    // One answered probe before the fault and three failed ones after it make 4.
    EXPECT_EQ(probes, 4);
}
