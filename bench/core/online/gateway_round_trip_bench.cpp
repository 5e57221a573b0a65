// Loopback HTTP round trips: a bare synchronous Beast client (connect, GET, read, close) gives the
// floor; the gateway does the same through the transport, the network thread and the main-thread
// queue. floor_ratio is the gateway's wall time per call over the floor's, both measured in this run
// against the same server.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include "core/online/remote_backend_gateway.h"
#include "core/online/remote_http_transport.h"
#include "platform/async/main_thread.h"
#include "platform/net/http_client.h"
#include "tests/support/loopback_server.h"

namespace {

using namespace Pelloran;
using Testing::LoopbackReply;
using Testing::LoopbackRequest;
using Testing::LoopbackServer;

// Started on the first call and shared by all benchmarks here. It gives any request the same small
// JSON reply, so the differences measured lie on the client's side.
LoopbackServer& Server() {
    static LoopbackServer server([](const LoopbackRequest&) { return LoopbackReply{200, "{\"Ok\":true}"}; });
    return server;
}

// Mean seconds per bare round trip, written by BM_BareBeastRoundTrip and read by
// BM_GatewayRoundTrip. Zero means that the floor has not been measured, so the bare benchmark has
// to be registered first.
double floorSeconds = 0;

void BM_BareBeastRoundTrip(benchmark::State& state) {
    namespace asio = boost::asio;
    namespace http = boost::beast::http;
    asio::io_context io;
    asio::ip::tcp::resolver resolver(io);
    // Resolved once, ahead of the clock, so the floor holds no name lookup.
    const auto endpoints = resolver.resolve("127.0.0.1", std::to_string(Server().Port()));
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // A new stream for each iteration makes the connection part of the measured round trip.
        boost::beast::tcp_stream stream(io);
        stream.connect(endpoints);
        // The 11 stands for HTTP/1.1.
        http::request<http::empty_body> request(http::verb::get, "/health", 11);
        request.set(http::field::host, "127.0.0.1");
        request.set(http::field::accept, "application/json");
        http::write(stream, request);
        boost::beast::flat_buffer buffer;
        http::response<http::string_body> response;
        http::read(stream, buffer, response);
        benchmark::DoNotOptimize(response.body());
        // The server may have closed its end already, so an error on shutdown does not matter.
        boost::system::error_code ignored;
        stream.socket().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    }
    // The library may run this function several times while it settles the iteration count; the
    // last run's mean is the one that stays.
    floorSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                   static_cast<double>(state.iterations());
}
// Real time is used because much of a round trip is spent waiting, which this thread's CPU time
// would not show.
BENCHMARK(BM_BareBeastRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The platform client alone: its share of the gateway's time.
void BM_HttpClientRoundTrip(benchmark::State& state) {
    Platform::HttpClient client;
    auto& main = Platform::MainThreadQueue::Default();
    Platform::HttpRequest request;
    request.Url = Server().Url("http", "/health");
    for (auto _ : state) {
        auto call = client.SendAsync(request);
        // The calling thread has to pump the queue itself, as completion arrives through it; the
        // 10.0 limits the wait.
        main.PumpUntil([&] { return call.IsCompleted(); }, 10.0);
        benchmark::DoNotOptimize(call.Get().Ok());
    }
}
BENCHMARK(BM_HttpClientRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_GatewayRoundTrip(benchmark::State& state) {
    Core::Online::RemoteBackendConfiguration configuration;
    configuration.ApiBaseUrl = Server().Url();
    Core::Online::RemoteBackendGateway gateway(configuration, std::make_shared<Core::Online::RemoteHttpTransport>());
    auto& main = Platform::MainThreadQueue::Default();
    int64_t failures = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        auto call = gateway.CheckHealthAsync();
        main.PumpUntil([&] { return call.IsCompleted(); }, 10.0);
        // Failed calls are counted and not thrown out, so a nonzero counter warns that the timing
        // includes them.
        if (!call.Get().Success) ++failures;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                           static_cast<double>(state.iterations());
    state.counters["failures"] = static_cast<double>(failures);
    // Left out when the bare benchmark was filtered away, which also avoids a division by zero. A
    // floor of 100 microseconds and a gateway call of 150 give 1.5.
    if (floorSeconds > 0) state.counters["floor_ratio"] = seconds / floorSeconds;
}
BENCHMARK(BM_GatewayRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
