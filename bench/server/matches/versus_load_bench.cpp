// Versus matches held at their cadence, over the wire: N matches, each two bare WebSocket clients
// that queue tickets, open the match channel, send "ready" asking for changes, read every frame and summon once a
// second. Over a window in which every match plays, reported: ticks a second per match, the p99 gap
// between a client's frames, the server process's CPU (cores, so matches per core can be read), and
// its resident memory before the matches, at the window's last tick and after they ended, per match.
// The floor is a bare Beast WebSocket server in the same run that sends frames of the same mean size
// at the same cadence to the same clients. Both servers run in child processes.
//
// PELLORAN_LOAD_SECONDS plays a longer window than the short default, to reach late-match frames.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

#include "bench/server/server_process.h"
#include "server/host/server_host.h"

namespace {

using namespace Pelloran::Bench;
namespace websocket = beast::websocket;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

const std::vector<std::string> Team = {"flare", "frost", "arc", "volt", "nova"};
constexpr double CadenceSeconds = 0.1;

struct Seat {
    std::string PlayerId;
    std::string Token;
    std::string MatchToken;
    std::string Target;
    bool Surrenders = false;
    // The floor plays no match: its clients hang up when the window closes.
    bool HangsUp = false;
};

struct Frame {
    Clock::time_point At;
    int64_t Tick = 0;
    size_t Bytes = 0;
    bool Terminal = false;
};

struct ChannelRun {
    std::vector<Frame> Frames;
    bool Ended = false;
    bool Failed = false;
};

int64_t TickOf(const std::string& text) {
    static const std::string head = R"({"Type":"frame","Tick":)";
    if (text.compare(0, head.size(), head) != 0) return -1;
    return std::strtoll(text.c_str() + head.size(), nullptr, 10);
}

// One player's channel until the window closes: the surrendering side then gives up and both read on
// to the terminal frame; against the floor the client just hangs up.
ChannelRun Play(uint16_t port, const Seat& seat, const std::atomic<bool>& stop, std::atomic<int>& playing) {
    ChannelRun run;
    asio::io_context io;
    websocket::stream<tcp::socket> ws(io);
    beast::error_code ec;
    ws.next_layer().connect({asio::ip::make_address("127.0.0.1"), port}, ec);
    if (ec) {
        run.Failed = true;
        return run;
    }
    GiveUpReadsAfter(ws.next_layer(), 15);
    // Small commands held back behind unacknowledged frames would skew the gaps measured.
    ws.next_layer().set_option(tcp::no_delay(true), ec);
    ws.set_option(websocket::stream_base::decorator([&seat](websocket::request_type& request) {
        request.set(http::field::authorization, "Bearer " + seat.Token);
        request.set("X-Match-Token", seat.MatchToken);
    }));
    ws.read_message_max(64 * 1024 * 1024);
    ws.handshake("127.0.0.1", seat.Target, ec);
    // Frames as changes since the frame before, as the game asks for them; only the tick and the end are read.
    if (!ec) ws.write(asio::buffer(json{{"Type", "ready"}, {"LastTick", 0}, {"Frames", "change"}}.dump()), ec);
    int64_t sequence = 0;
    bool surrendered = false;
    beast::flat_buffer buffer;
    while (!ec) {
        buffer.clear();
        ws.read(buffer, ec);
        if (ec) break;
        const auto at = Clock::now();
        const std::string text = beast::buffers_to_string(buffer.data());
        const int64_t tick = TickOf(text);
        if (tick < 0) continue;
        if (run.Frames.empty()) ++playing;
        const bool terminal =
            text.find(R"("Terminal":true)", text.size() > 200 ? text.size() - 200 : 0) != std::string::npos;
        run.Frames.push_back({at, tick, text.size(), terminal});
        if (terminal) {
            run.Ended = true;
            break;
        }
        if (stop && seat.HangsUp) break;
        json command;
        if (stop && !surrendered) {
            command = {{"Sequence", ++sequence}, {"PlayerId", seat.PlayerId}, {"Type", 4}};
            surrendered = true;
        } else if (!stop && tick % 10 == 0) {
            command = {{"Sequence", ++sequence}, {"PlayerId", seat.PlayerId}, {"Type", 0}};
        }
        if (!command.is_null()) ws.write(asio::buffer(json{{"Type", "command"}, {"Command", command}}.dump()), ec);
    }
    run.Failed = !run.Ended && !(stop && seat.HangsUp);
    ws.next_layer().shutdown(tcp::socket::shutdown_both, ec);
    ws.next_layer().close(ec);
    return run;
}

// Sends every channel a frame of the given size at the cadence, and reads what comes in between.
FloorServer::Serve SendFramesOf(size_t frameBytes) {
    return [pad = std::string(frameBytes, 'x')](tcp::socket socket, const std::atomic<bool>& stopping) {
        beast::error_code ec;
        socket.set_option(tcp::no_delay(true), ec);
        websocket::stream<tcp::socket> ws(std::move(socket));
        ws.accept(ec);
        beast::flat_buffer buffer;
        if (!ec) ws.read(buffer, ec);
        auto next = Clock::now();
        for (int64_t tick = 1; !ec && !stopping; ++tick) {
            next += std::chrono::milliseconds(100);
            std::this_thread::sleep_until(next);
            while (!ec && ws.next_layer().available() > 0) {
                buffer.clear();
                ws.read(buffer, ec);
            }
            if (!ec)
                ws.write(asio::buffer(R"({"Type":"frame","Tick":)" + std::to_string(tick) + R"(,"Pad":")" + pad +
                                      R"(","Terminal":false})"),
                         ec);
        }
    };
}

struct Window {
    double Seconds = 0;
    double CpuSeconds = 0;
    double MeanTicksPerSecond = 0;
    double WorstTicksPerSecond = 0;
    double GapP99Ms = 0;
    double MeanFrameBytes = 0;
    double LateFrameBytes = 0;
    double LateResidentMiB = 0;
    int Playing = 0;
    int Ended = 0;
    int EndedEarly = 0;
    int Failed = 0;
};

// Plays the seats (two a match, side by side) against a server and measures the window in which
// every channel has had its first frame.
Window Measure(const ServerProcess& server, const std::vector<Seat>& seats, double seconds,
               const std::function<void(size_t)>& beforeMatch = {}) {
    std::atomic<bool> stop{false};
    std::atomic<int> playing{0};
    std::vector<ChannelRun> runs(seats.size());
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seats.size(); ++i) {
        if (beforeMatch && i % 2 == 0) beforeMatch(i / 2);
        threads.emplace_back([&, i] { runs[i] = Play(server.Port(), seats[i], stop, playing); });
    }
    const auto waitUntil = Clock::now() + std::chrono::seconds(60);
    while (playing < static_cast<int>(seats.size()) && Clock::now() < waitUntil)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Window window;
    window.Playing = playing;
    const auto begin = Clock::now();
    const double cpuBefore = server.CpuSeconds();
    std::this_thread::sleep_until(begin + std::chrono::duration<double>(seconds));
    const auto end = Clock::now();
    window.CpuSeconds = server.CpuSeconds() - cpuBefore;
    window.LateResidentMiB = server.ResidentMiB();
    window.Seconds = std::chrono::duration<double>(end - begin).count();
    stop = true;
    for (auto& thread : threads) thread.join();

    std::vector<double> gaps;
    std::vector<double> rates;
    double bytes = 0;
    double frames = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
        window.Ended += runs[i].Ended ? 1 : 0;
        window.Failed += runs[i].Failed ? 1 : 0;
        int ticks = 0;
        double span = window.Seconds;
        for (size_t f = 0; f < runs[i].Frames.size(); ++f) {
            const Frame& frame = runs[i].Frames[f];
            if (frame.At < begin || frame.At > end) continue;
            ++ticks;
            bytes += static_cast<double>(frame.Bytes);
            ++frames;
            window.LateFrameBytes = std::max(window.LateFrameBytes, static_cast<double>(frame.Bytes));
            if (f > 0 && runs[i].Frames[f - 1].At >= begin)
                gaps.push_back(std::chrono::duration<double, std::milli>(frame.At - runs[i].Frames[f - 1].At).count());
            // A match decided inside the window kept its cadence only until then.
            if (frame.Terminal) span = std::chrono::duration<double>(frame.At - begin).count();
        }
        if (i % 2 == 0 && span < window.Seconds) ++window.EndedEarly;
        // A match's rate is what its first player saw.
        if (i % 2 == 0) rates.push_back(span > 0 ? ticks / span : 0);
    }
    for (double rate : rates) window.MeanTicksPerSecond += rate / static_cast<double>(rates.size());
    window.WorstTicksPerSecond = rates.empty() ? 0 : *std::min_element(rates.begin(), rates.end());
    window.GapP99Ms = Percentile(gaps, 0.99);
    window.MeanFrameBytes = frames > 0 ? bytes / frames : 0;
    return window;
}

double PlaySeconds(const benchmark::State& state) {
    if (const char* text = std::getenv("PELLORAN_LOAD_SECONDS"); text && std::atof(text) > 0) return std::atof(text);
    return static_cast<double>(state.range(1));
}

void BM_VersusLoad(benchmark::State& state) {
    const int matches = static_cast<int>(state.range(0));
    const double seconds = PlaySeconds(state);
    const std::string folder = TemporaryFolder();
    if (folder.empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    for (auto _ : state) {
        std::filesystem::remove_all(std::filesystem::path(folder) / "load.db");
        Window played;
        double beforeMiB = 0;
        double afterMiB = 0;
        bool paired = true;
        {
            ServerProcess server([&folder] {
                Pelloran::Server::Host::ServerOptions options;
                options.Port = 0;
                options.DatabasePath = std::filesystem::path(folder) / "load.db";
                options.DevTokens = true;
                // Sized for every player of the run at once, as a server is for its players.
                options.MaxConnections = 4000;
                auto host = std::make_shared<Pelloran::Server::Host::ServerHost>(options);
                return Listening{host, host->Port()};
            });
            if (server.Port() == 0) {
                state.SkipWithError("the server did not start");
                break;
            }
            beforeMiB = server.ResidentMiB();
            // Each match is queued just before its channels open, so no match waits long for its players.
            std::vector<Seat> seats(2 * static_cast<size_t>(matches));
            HttpConnection connection(server.Port());
            const auto call = [&connection](http::verb method, const std::string& target, const json& body,
                                            const std::string& token) {
                return json::parse(connection.Send(method, target, body.is_null() ? "" : body.dump(), token).Body,
                                   nullptr, false);
            };
            const json ticket = {{"Mode", "versus"}, {"PvpRevision", "skyport-5"}, {"Player", {{"TeamUnitIds", Team}}}};
            const auto queue = [&](size_t match) {
                Seat& a = seats[2 * match];
                Seat& b = seats[2 * match + 1];
                a.PlayerId = "vs-" + std::to_string(match) + "-a";
                b.PlayerId = "vs-" + std::to_string(match) + "-b";
                a.Surrenders = true;
                for (Seat* seat : {&a, &b})
                    seat->Token = call(http::verb::post, "/dev/tokens", {{"PlayerId", seat->PlayerId}}, "")
                                      .value("AccessToken", "");
                const json waiting = call(http::verb::post, "/matchmaking/tickets", ticket, a.Token);
                const json matched = call(http::verb::post, "/matchmaking/tickets", ticket, b.Token);
                const std::string ticketId =
                    waiting.contains("Ticket") ? waiting["Ticket"].value("TicketId", "") : std::string();
                const json found = call(http::verb::get, "/matchmaking/tickets/" + ticketId, nullptr, a.Token);
                const std::string matchId = matched.value("MatchId", "");
                a.MatchToken = found.value("MatchToken", "");
                b.MatchToken = matched.value("MatchToken", "");
                a.Target = b.Target = "/matches/" + matchId + "?revision=skyport-5";
                if (matchId.empty() || a.MatchToken.empty() || b.MatchToken.empty()) paired = false;
            };
            played = Measure(server, seats, seconds, queue);
            // Settled results are written and the rooms let go within a few ticks of the end.
            std::this_thread::sleep_for(std::chrono::seconds(3));
            afterMiB = server.ResidentMiB();
        }
        if (!paired) {
            state.SkipWithError("a match could not be queued");
            break;
        }

        std::vector<Seat> floorSeats(2 * static_cast<size_t>(matches));
        for (size_t i = 0; i < floorSeats.size(); ++i) {
            floorSeats[i].Target = "/matches/floor-" + std::to_string(i / 2);
            floorSeats[i].HangsUp = true;
        }
        const size_t frameBytes = static_cast<size_t>(played.MeanFrameBytes);
        ServerProcess bare([frameBytes] {
            auto floor = std::make_shared<FloorServer>(SendFramesOf(frameBytes));
            return Listening{floor, floor->Port()};
        });
        const Window floor = Measure(bare, floorSeats, seconds);

        const double cores = played.CpuSeconds / played.Seconds;
        const double floorCores = floor.CpuSeconds / floor.Seconds;
        // Matches one core keeps, counted only as far as they keep the cadence.
        const double held = std::min(1.0, played.MeanTicksPerSecond * CadenceSeconds);
        state.SetIterationTime(played.Seconds);
        state.counters["ticks_per_s"] = played.MeanTicksPerSecond;
        state.counters["worst_ticks_per_s"] = played.WorstTicksPerSecond;
        state.counters["gap_p99_ms"] = played.GapP99Ms;
        state.counters["server_cores"] = cores;
        state.counters["matches_per_core"] = cores > 0 ? matches * held / cores : 0;
        state.counters["frame_kib"] = played.MeanFrameBytes / 1024.0;
        state.counters["late_frame_kib"] = played.LateFrameBytes / 1024.0;
        state.counters["ended_early"] = played.EndedEarly;
        state.counters["rss_before_mib"] = beforeMiB;
        state.counters["rss_late_per_match_mib"] = (played.LateResidentMiB - beforeMiB) / matches;
        state.counters["rss_after_per_match_mib"] = (afterMiB - beforeMiB) / matches;
        state.counters["floor_ticks_per_s"] = floor.MeanTicksPerSecond;
        state.counters["floor_gap_p99_ms"] = floor.GapP99Ms;
        state.counters["floor_cores"] = floorCores;
        state.counters["gap_p99_ratio"] = played.GapP99Ms / std::max(1e-3, floor.GapP99Ms);
        state.counters["cores_ratio"] = cores / std::max(1e-3, floorCores);
        state.counters["ended"] = played.Ended / 2;
        state.counters["failed"] = played.Failed;
        std::printf("%d versus matches over %.0f s: %.2f ticks/s a match (worst %.2f), frame gap p99 %.0f ms, server "
                    "%.2f cores (%.0f matches a core), frames %.1f KiB (largest %.1f KiB); RSS %.0f MiB before, +%.2f "
                    "MiB a match at the "
                    "last tick, +%.2f MiB a match after; %d of %d matches ended (%d inside the window), %d channels "
                    "failed, %d of %d playing "
                    "| bare Beast floor: %.2f ticks/s, gap p99 %.0f ms, %.2f cores\n",
                    matches, played.Seconds, played.MeanTicksPerSecond, played.WorstTicksPerSecond, played.GapP99Ms,
                    cores, cores > 0 ? matches * held / cores : 0, played.MeanFrameBytes / 1024.0,
                    played.LateFrameBytes / 1024.0, beforeMiB, (played.LateResidentMiB - beforeMiB) / matches,
                    (afterMiB - beforeMiB) / matches, played.Ended / 2, matches, played.EndedEarly, played.Failed,
                    played.Playing, 2 * matches, floor.MeanTicksPerSecond, floor.GapP99Ms, floorCores);
        if (played.Playing < 2 * matches) state.SkipWithError("a match's channel never had a frame");
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_VersusLoad)
    ->Args({20, 20})
    ->Args({200, 20})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

} // namespace
