// How many versus matches one core keeps at the lane cadence, and how long a command takes to come
// back as a frame over loopback.
//
// BM_VersusMatchTicks ticks many server rooms in turn on one thread (commands taken, the session's
// tick, the frame captured and written as the change since the last), next to the same matches as
// bare sessions that only tick, measured in the same run: matches_per_core is 100 ms over the time of
// one room's tick. Each room's first player takes changes, the way the game does; the frames it was
// sent give the frame sizes, beside the whole snapshot a frame carried before.
// BM_CommandToFrameLatency plays one match through the whole server: a command sent on the channel
// at a random moment, through the game's own channel that takes frames as changes, until the first frame that took it
// (the wait for the next tick, 50 ms on average, is most of it), next to a text echoed by the server's echo socket.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>

#include "core/online/session/remote_match_socket.h"
#include "core/records/match_snapshot.h"
#include "platform/assets/asset_database.h"
#include "platform/async/main_thread.h"
#include "platform/net/websocket_client.h"
#include "server/host/server_host.h"
#include "server/matches/match_room.h"

namespace {

using namespace Pelloran;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

// Used for the rooms, the bare sessions and the tickets alike. Each name must be a key of the
// content's UnitsById, where at() throws on an unknown one.
const std::vector<std::string> Team = {"flare", "frost", "arc", "volt", "nova"};

// Loaded on the first call and shared from then on. BM_VersusMatchTicks makes that call while
// setting up, so loading is not part of a timed tick.
std::shared_ptr<const Server::Matches::MatchContent> Content() {
    static const auto content = Server::Matches::MatchContent::Load(Platform::AssetDatabase::Default());
    return content;
}

// Derives all of a match from its index: 3 gives "bench-3", seed 1003 and players "bench-3-a" and
// "bench-3-b". The tick loop builds the same names again for its commands, so both places must
// change together. Fixed seeds start every run from the same matches.
Server::Matches::Matchmaker::Match VersusMatch(int index) {
    Server::Matches::Matchmaker::Match match;
    match.MatchId = "bench-" + std::to_string(index);
    match.Mode = "versus";
    match.PvpRevision = "skyport-5";
    match.Seed = static_cast<uint32_t>(1000 + index);
    for (const char* side : {"a", "b"}) {
        const std::string id = match.MatchId + "-" + side;
        match.PlayerIds.push_back(id);
        match.Players.push_back({{"PlayerId", id}, {"DisplayName", id}, {"TeamUnitIds", Team}});
    }
    return match;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Builds each match twice, as a room and as a bare session with the same seed, players and
// commands, then ticks all rooms and all sessions in turn and times the two groups apart. The
// difference is what the room adds around the session.
void BM_VersusMatchTicks(benchmark::State& state) {
    const int matches = static_cast<int>(state.range(0));
    // At one tick per 100 ms this is a minute of play for each match.
    constexpr int Ticks = 600;
    for (auto _ : state) {
        std::vector<std::unique_ptr<Server::Matches::MatchRoom>> rooms;
        std::vector<std::unique_ptr<Core::Match::MatchSession>> bare;
        // Sized at once because each session's setup keeps a pointer to its element; growing the
        // vector would move the elements and leave those pointers dangling.
        std::vector<Core::Records::BattleMatchDescriptor> descriptors(matches);
        // One outbox per room, that of its first player; the frame sizes come from these.
        std::vector<std::shared_ptr<Server::Matches::ChannelOutbox>> channels;
        for (int i = 0; i < matches; ++i) {
            const auto match = VersusMatch(i);
            rooms.push_back(std::make_unique<Server::Matches::MatchRoom>(match, Content()));
            for (const auto& id : match.PlayerIds) {
                auto outbox = std::make_shared<Server::Matches::ChannelOutbox>();
                rooms.back()->Attach(id, 0, outbox, true);
                // Both players are attached once, but only the first stays on a channel, so just
                // one outbox per room has to be emptied.
                if (id == match.PlayerIds.front())
                    channels.push_back(outbox);
                else
                    rooms.back()->Detach(id, outbox);
            }
            // Takes off a message that attaching may have queued, so it does not count among the
            // frames of the ticks.
            channels.back()->TryPop();
            // Mode, seed, players and match id repeat those of the room's match, to keep the two
            // sides comparable.
            descriptors[i] = Core::Records::BattleMatchDescriptor::CreateLocal(Core::Records::MatchMode::Versus,
                                                                               static_cast<int32_t>(match.Seed),
                                                                               match.PlayerIds[0], match.PlayerIds[1]);
            descriptors[i].MatchId = match.MatchId;
            descriptors[i].OpeningManuals = true;
            Core::Match::MatchSessionSetup setup;
            setup.Mode = Core::Records::MatchMode::Versus;
            setup.Rules = Content()->Rules;
            for (const auto& id : Team) setup.PlayerRoster.push_back(Content()->UnitsById.at(id));
            setup.PartnerRoster = setup.PlayerRoster;
            setup.Enemies = Content()->VersusEnemies;
            setup.Seed = descriptors[i].Seed;
            setup.LocalPlayerId = match.PlayerIds[0];
            setup.Descriptor = &descriptors[i];
            setup.BattleUpgrades = Content()->BattleUpgrades;
            setup.BattleMap = Content()->PvpMap;
            setup.RemotePlayersAreHuman = true;
            bare.push_back(std::make_unique<Core::Match::MatchSession>(std::move(setup)));
        }
        // Both players summon once a second, into the room and into the bare session alike.
        const auto summon = [](const std::string& player, int64_t sequence) {
            return json{{"Sequence", sequence}, {"PlayerId", player}, {"Type", 0}};
        };
        std::vector<double> frames;
        // Room for one frame per match and tick, 9,600 with 16 matches, so the vector need not
        // grow while the loop runs.
        frames.reserve(static_cast<size_t>(matches) * Ticks);
        Clock::duration roomTime{};
        Clock::duration bareTime{};
        // Counts from 1 so that every tenth tick gives the next sequence: tick 10 sends 1, tick 20
        // sends 2 and tick 600 sends 60. From 0 the first command would carry sequence 0.
        for (int tick = 1; tick <= Ticks; ++tick) {
            const auto roomStart = Clock::now();
            for (int i = 0; i < matches; ++i) {
                // Ten ticks of 100 ms are the one second between summons. Building the JSON
                // command is part of the room's time.
                if (tick % 10 == 0)
                    for (const char* side : {"-a", "-b"})
                        rooms[i]->Offer("bench-" + std::to_string(i) + side,
                                        summon("bench-" + std::to_string(i) + side, tick / 10));
                rooms[i]->Advance(0.0);
            }
            // One reading ends the rooms' span and begins the sessions', so no time falls between
            // the two.
            const auto bareStart = Clock::now();
            roomTime += bareStart - roomStart;
            for (int i = 0; i < matches; ++i) {
                if (tick % 10 == 0)
                    for (const char* side : {"-a", "-b"}) {
                        // The same player and sequence as the room was offered, but as a ready
                        // command with no JSON to build or parse.
                        Core::Records::MatchCommand command;
                        command.PlayerId = "bench-" + std::to_string(i) + side;
                        command.Sequence = tick / 10;
                        bare[i]->Submit(command);
                    }
                bare[i]->Tick(Server::Matches::MatchRoom::TickSeconds);
            }
            bareTime += Clock::now() - bareStart;
            // Emptied after both spans are closed, so popping and measuring the messages costs
            // neither side. Doing it every tick also keeps the outboxes from filling up.
            for (const auto& channel : channels)
                while (auto message = channel->TryPop()) frames.push_back(static_cast<double>((*message)->size()));
        }
        // Averages over matches times ticks, so 16 matches divide the total by 9,600.
        const double perRoomTick = Seconds(roomTime) / (matches * Ticks);
        const double perBareTick = Seconds(bareTime) / (matches * Ticks);
        state.SetIterationTime(Seconds(roomTime));
        state.counters["room_tick_us"] = perRoomTick * 1e6;
        state.counters["bare_tick_us"] = perBareTick * 1e6;
        // A room tick of 50 us would give 0.1 s / 50 us = 2,000 matches, each due once in 100 ms.
        state.counters["matches_per_core"] = 0.1 / perRoomTick;
        state.counters["ratio_to_floor"] = perRoomTick / perBareTick;
        // The whole board of the first session after its last tick, written as JSON text: the size
        // to hold the changes against.
        const size_t frameBytes = Core::Records::ToJson(bare.front()->CreateSnapshot()).dump().size();
        double sent = 0;
        for (const double bytes : frames) sent += bytes;
        const double average = frames.empty() ? 0 : sent / static_cast<double>(frames.size());
        // Sorted only for the percentile below. 9,600 frames give index 9,504, and an empty list
        // gives 0 instead of an index.
        std::sort(frames.begin(), frames.end());
        const double p99 = frames.empty() ? 0 : frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
        state.counters["whole_frame_kib"] = static_cast<double>(frameBytes) / 1024.0;
        state.counters["frame_kib"] = average / 1024.0;
        state.counters["frame_p99_kib"] = p99 / 1024.0;
        std::printf("%d matches x %d ticks: %.1f us a room tick (bare session %.1f us, %.2fx): %.0f matches per core "
                    "at 100 ms (bare %.0f); frames sent %.1f KiB on average, p99 %.1f KiB, against a late whole "
                    "snapshot of %.1f KiB\n",
                    matches, Ticks, perRoomTick * 1e6, perBareTick * 1e6, perRoomTick / perBareTick, 0.1 / perRoomTick,
                    0.1 / perBareTick, average / 1024.0, p99 / 1024.0, static_cast<double>(frameBytes) / 1024.0);
    }
}
// One iteration is already 600 ticks of 16 matches, and its time is the rooms' share alone.
BENCHMARK(BM_VersusMatchTicks)->Arg(16)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();

// A bare synchronous HTTP call to the server.
json Call(uint16_t port, boost::beast::http::verb method, const std::string& target, const json& body,
          const std::string& token = "") {
    namespace beast = boost::beast;
    namespace http = beast::http;
    // Opens a connection for this one request. No error code is passed, so a failed connect, write
    // or read throws.
    boost::asio::io_context io;
    boost::asio::ip::tcp::socket socket(io);
    socket.connect({boost::asio::ip::make_address("127.0.0.1"), port});
    http::request<http::string_body> request{method, target, 11};
    request.set(http::field::host, "127.0.0.1");
    request.set(http::field::content_type, "application/json");
    if (!token.empty()) request.set(http::field::authorization, "Bearer " + token);
    // A null body is sent as no body at all, where dump() would write the word "null"; the GET for
    // the first ticket depends on it.
    request.body() = body.is_null() ? std::string() : body.dump();
    request.prepare_payload();
    http::write(socket, request);
    beast::flat_buffer buffer;
    http::response<http::string_body> response;
    http::read(socket, buffer, response);
    // Text that is not JSON comes back as a discarded value instead of an exception.
    return json::parse(response.body(), nullptr, false);
}

// Waits by running the main-thread queue instead of blocking, so that work posted there goes on
// while the task is pending; a plain blocking wait here would hold that work up.
template <class T>
T Await(const Platform::Task<T>& task) {
    Platform::MainThreadQueue::Default().PumpUntil([&] { return task.IsCompleted(); }, 30.0);
    return task.Get();
}

// Works on its own sorted copy. For 100 samples 0.5 takes index 50 and 0.99 takes index 99, the
// slowest one; no values give 0.
double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())))];
}

// Pairs two players over HTTP, opens both match channels, then times 100 commands of the first
// player one after another. Each command waits until a frame confirms it, so there is never more
// than one under way.
void BM_CommandToFrameLatency(benchmark::State& state) {
    namespace http = boost::beast::http;
    constexpr int Samples = 100;
    // The name is the same in every run, so the folder may already be there, which
    // create_directories accepts.
    const auto folder = std::filesystem::temp_directory_path() / "pelloran-match-bench";
    std::filesystem::create_directories(folder);
    for (auto _ : state) {
        // Players "p0" and "p1" are used in every run; a new database keeps what an earlier one
        // stored about them out of this one.
        std::filesystem::remove_all(folder / "bench.db");
        Server::Host::ServerOptions options;
        options.Port = 0;
        options.DatabasePath = folder / "bench.db";
        options.DevTokens = true;
        options.FaultInjection = true;
        Server::Host::ServerHost server(options);
        const uint16_t port = server.Port();
        const std::string base = "ws://127.0.0.1:" + std::to_string(port);

        std::vector<std::string> tokens;
        std::string matchId;
        std::vector<std::string> matchTokens(2);
        std::string firstTicket;
        // The order matters: the first player's ticket finds nobody and waits, the second
        // completes the pair and its answer already carries the match id and a token.
        for (int i = 0; i < 2; ++i) {
            tokens.push_back(
                Call(port, http::verb::post, "/dev/tokens", {{"PlayerId", "p" + std::to_string(i)}})["AccessToken"]);
            const json ticket = Call(
                port, http::verb::post, "/matchmaking/tickets",
                {{"Mode", "versus"}, {"PvpRevision", "skyport-5"}, {"Player", {{"TeamUnitIds", Team}}}}, tokens.back());
            // Kept because the first player's own match token has to be fetched through this
            // ticket later.
            if (i == 0) firstTicket = ticket["Ticket"]["TicketId"];
            if (i == 1) {
                matchId = ticket["MatchId"];
                matchTokens[1] = ticket["MatchToken"];
            }
        }
        // Possible only after the loop, once the second ticket has made the match.
        matchTokens[0] =
            Call(port, http::verb::get, "/matchmaking/tickets/" + firstTicket, nullptr, tokens[0])["MatchToken"];
        // The game's own channel: it asks for changes and applies them to the board it reads.
        std::vector<std::unique_ptr<Core::Online::RemoteMatchSocket>> channels;
        // Both players open a channel although only the first sends; each uses its own access
        // token and match token.
        for (int i = 0; i < 2; ++i) {
            channels.push_back(std::make_unique<Core::Online::RemoteMatchSocket>());
            if (!Await(channels.back()->ConnectAsync({base, matchId, tokens[i], matchTokens[i]}, 0)).Success) {
                state.SkipWithError("a match channel did not open");
                return;
            }
        }
        std::vector<double> latencies;
        // Sent at a spread of moments within the cadence, as a player's taps fall, not just after a frame.
        std::mt19937 spread(7);
        Core::Online::MatchFrame frame;
        // Sequences begin at 1 and rise by one, and each names its own sample: a frame belongs to
        // the command whose sequence it reports as accepted.
        for (int64_t sequence = 1; sequence <= Samples; ++sequence) {
            std::this_thread::sleep_for(std::chrono::milliseconds(spread() % 100));
            // Clears the frames that came during the sleep, so that the wait below begins with new
            // ones instead of working through a backlog.
            while (channels[0]->TryReadFrame(frame)) {}
            // Taken before the command is built and sent, so the latency covers sending, the wait
            // for the tick and the way back.
            const auto sent = Clock::now();
            Core::Records::MatchCommand command;
            command.Sequence = sequence;
            command.PlayerId = "p0";
            Await(channels[0]->SendCommandAsync(command));
            bool taken = false;
            // Reads one frame at a time, since a frame from a tick before the command was taken
            // may arrive first. Equality is enough, as the next sequence is not sent until this
            // one is settled.
            while (!taken) {
                // When the pump ends with no frame queued, the wait for this sample ends too, so a
                // silent channel cannot hold the benchmark for ever.
                if (!Platform::MainThreadQueue::Default().PumpUntil([&] { return channels[0]->HasQueuedFrames(); },
                                                                    30.0))
                    break;
                channels[0]->TryReadFrame(frame);
                for (const auto& entry : frame.Snapshot.PlayerCommandSequences)
                    taken = taken || (entry.PlayerId == "p0" && entry.LastAcceptedSequence == sequence);
            }
            latencies.push_back(Seconds(Clock::now() - sent) * 1e3);
            // The second player's frames are read and dropped after the time is taken, so they do
            // not pile up over 100 samples.
            while (channels[1]->TryReadFrame(frame)) {}
        }
        // The same loopback and server without a match: an echo waits for no tick, so its time is
        // that of the way there and back.
        Platform::WebSocketClient echo;
        Await(echo.ConnectAsync(base + "/dev/echo"));
        std::vector<double> floor;
        for (int i = 0; i < Samples; ++i) {
            const auto sent = Clock::now();
            Await(echo.SendTextAsync("{\"Type\":\"command\"}"));
            Await(echo.ReceiveAsync());
            floor.push_back(Seconds(Clock::now() - sent) * 1e3);
        }
        // The benchmark's time is the median command, turned from milliseconds into seconds, not
        // the sum of all samples.
        state.SetIterationTime(Percentile(latencies, 0.5) / 1e3);
        state.counters["p50_ms"] = Percentile(latencies, 0.5);
        state.counters["p99_ms"] = Percentile(latencies, 0.99);
        state.counters["echo_p50_ms"] = Percentile(floor, 0.5);
        // Grows mainly with the wait for the tick: a median of 50 ms over an echo of 0.1 ms would
        // give 500, so it says little about the transport alone.
        state.counters["ratio_to_floor"] = Percentile(latencies, 0.5) / Percentile(floor, 0.5);
        std::printf("command to frame over loopback: p50 %.1f ms, p99 %.1f ms (tick every 100 ms; echo floor p50 %.3f "
                    "ms)\n",
                    Percentile(latencies, 0.5), Percentile(latencies, 0.99), Percentile(floor, 0.5));
        // The clients let go of their connections first and the server stops last.
        for (auto& channel : channels) channel->Dispose();
        echo.Close();
        server.Stop();
    }
    // The server is local to the loop body, so it has let go of the database by now.
    std::filesystem::remove_all(folder);
}
// A single iteration, because the 100 samples behind the percentiles are taken inside it.
BENCHMARK(BM_CommandToFrameLatency)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
