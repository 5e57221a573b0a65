// Command to frame over loopback, client side: a scripted match answers every "command" with the next
// tick's "frame". The floor is a bare synchronous Beast WebSocket client sending the same command and
// reading the frame from the same server; the channel adds the network thread, the receive loop, the
// main-thread queue and the frame's parse. floor_ratio is the channel's wall time per command over
// the floor's, both measured in this run.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <string>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

#include "core/online/session/remote_match_socket.h"
#include "platform/async/main_thread.h"
#include "tests/support/loopback_server.h"

namespace {

using namespace Pelloran;
using Json = nlohmann::json;
using Testing::LoopbackReply;
using Testing::LoopbackRequest;
using Testing::LoopbackServer;
using Testing::LoopbackSocket;

// Builds a whole frame: two lanes that differ only in PlayerId, with the tick written both as Tick
// and as the snapshot's ServerTick. Serve also cuts the Snapshot out of FrameText(0) for its
// starting state, so the keys here shape that message too.
std::string FrameText(int64_t tick) {
    Json lanes = Json::array();
    for (const char* player : {"p1", "p2"})
        lanes.push_back({{"PlayerId", player}, {"Gold", 120}, {"Hp", 10}, {"Wave", 3}});
    return Json{{"Type", "frame"},          {"Tick", tick},      {"Snapshot", {{"ServerTick", tick}, {"Lanes", lanes}}},
                {"Refused", Json::array()}, {"Terminal", false}, {"WinnerPlayerId", ""}}
        .dump();
}

// The frame after `tick` as the change since it, for a channel that asks for changes as the game does.
std::string ChangeText(int64_t tick) {
    // ChangeText(4) gives Tick 5, Base 4 and a Change that holds ServerTick 5 alone. The lanes are
    // left out because FrameText gives them the same values at any tick.
    return Json{
        {"Type", "frame"},          {"Tick", tick + 1},  {"Base", tick},        {"Change", {{"ServerTick", tick + 1}}},
        {"Refused", Json::array()}, {"Terminal", false}, {"WinnerPlayerId", ""}}
        .dump();
}

// Plays one connection's match until Read returns nothing. The tick and the frame style are
// locals, so a new connection starts again at tick 0 whatever an earlier one did.
void Serve(LoopbackSocket& socket, const LoopbackRequest&) {
    int64_t tick = 0;
    bool changes = false;
    while (auto text = socket.Read()) {
        const auto message = Json::parse(*text, nullptr, false);
        const std::string type = message.value("Type", "");
        if (type == "ready") {
            // The style is settled once, by the client's "ready". The bare client sends no Frames
            // field, so it gets whole frames and a start without State.
            changes = message.value("Frames", "") == "change";
            Json start = {{"MatchId", "m-1"}, {"ServerTick", 0}};
            // The board a change applies to.
            if (changes) start["State"] = Json::parse(FrameText(0))["Snapshot"];
            socket.Write(Json{{"Type", "start"}, {"Match", start}}.dump());
        } else if (type == "command") {
            // Both forms announce tick + 1: the first command yields frame 1, sent whole or as a
            // change with Base 0. The tick moves on only after the text is built, because
            // ChangeText needs the old value as its base.
            socket.Write(changes ? ChangeText(tick) : FrameText(tick + 1));
            ++tick;
        }
    }
}

// The server starts on first use and is shared by both benchmarks, so they talk to the same port
// and handler. Plain HTTP requests get a 404; sockets go to Serve.
LoopbackServer& Server() {
    static LoopbackServer server([](const LoopbackRequest&) { return LoopbackReply{404, "{}"}; }, Serve);
    return server;
}

std::string CommandText(int64_t sequence) {
    return Json{{"Type", "command"}, {"Command", {{"Sequence", sequence}, {"PlayerId", "p1"}, {"Type", 0}}}}.dump();
}

// Seconds per command of the bare client, left here for the channel's benchmark, which is
// registered after it. It stays 0 when the floor did not run, for example under a filter, and a
// later run of the floor overwrites it.
double floorSeconds = 0;

void BM_BareWebSocketCommandToFrame(benchmark::State& state) {
    namespace asio = boost::asio;
    namespace websocket = boost::beast::websocket;
    asio::io_context io;
    asio::ip::tcp::resolver resolver(io);
    websocket::stream<boost::beast::tcp_stream> ws(io);
    boost::beast::get_lowest_layer(ws).connect(resolver.resolve("127.0.0.1", std::to_string(Server().Port())));
    ws.handshake("127.0.0.1", "/matches/m-1?revision=skyport-5");
    ws.text(true);
    boost::beast::flat_buffer buffer;
    // The ready and start exchange is finished before the clock starts. Were the start message
    // left unread, the first timed read would return it and each reply would be matched to the
    // wrong command.
    ws.write(asio::buffer(std::string(R"({"Type":"ready","LastTick":0})")));
    ws.read(buffer);
    buffer.consume(buffer.size());
    int64_t sequence = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // The command's text is a temporary, which is enough because write is synchronous and
        // returns before the full expression ends.
        ws.write(asio::buffer(CommandText(++sequence)));
        ws.read(buffer);
        benchmark::DoNotOptimize(Json::parse(boost::beast::buffers_to_string(buffer.data())));
        // A read appends to the buffer, so it must be emptied each time. Otherwise the second
        // parse would meet two JSON texts in a row and throw.
        buffer.consume(buffer.size());
    }
    // Wall time of the whole loop over its iterations: 0.05 s for 1,000 commands is 50
    // microseconds each.
    floorSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                   static_cast<double>(state.iterations());
    // The overload with an error code keeps a failed close from throwing after the measurement is
    // done.
    boost::system::error_code ignored;
    ws.close(websocket::close_code::normal, ignored);
}
// Most of a round trip may be spent waiting on the socket, which costs this thread little CPU
// time, so wall time is what gets reported and what sets the iteration count.
BENCHMARK(BM_BareWebSocketCommandToFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_MatchChannelCommandToFrame(benchmark::State& state) {
    auto& main = Platform::MainThreadQueue::Default();
    Core::Online::RemoteMatchSocket socket;
    auto open = socket.ConnectAsync({Server().Url("ws", ""), "m-1", "access", "match"}, 0);
    // The connection is opened outside the timing, and this thread has to pump the main-thread
    // queue while it waits, for at most 10 seconds.
    main.PumpUntil([&] { return open.IsCompleted(); }, 10.0);
    if (!open.Get().Success) {
        state.SkipWithError("the channel did not open");
        return;
    }
    int64_t sequence = 0;
    int64_t lost = 0;
    Core::Online::MatchFrame frame;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        Core::Records::MatchCommand command;
        command.Sequence = ++sequence;
        command.PlayerId = "p1";
        socket.SendCommandAsync(command);
        // One command is in flight at a time: send, pump until a frame is queued, then read it
        // before the next send. A wait that reaches 10 seconds counts as lost but its time stays
        // in the average, so read floor_ratio together with lost.
        if (!main.PumpUntil([&] { return socket.HasQueuedFrames(); }, 10.0)) ++lost;
        socket.TryReadFrame(frame);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                           static_cast<double>(state.iterations());
    state.counters["lost"] = static_cast<double>(lost);
    // With 90 microseconds here and a floor of 60 the ratio is 1.5. Without a floor the counter is
    // left out rather than dividing by zero.
    if (floorSeconds > 0) state.counters["floor_ratio"] = seconds / floorSeconds;
}
BENCHMARK(BM_MatchChannelCommandToFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
