// Many players at once against the whole server, each on its own keep-alive connection as a game
// would be: signs in through the dev token route, saves its profile five times with revisions and
// reads it back after each save, asks "/community/me" and queues a versus ticket. Reported: the
// profile read's and save's p50/p99, requests a second and the server's CPU in cores, next to the
// same requests answered by a bare Beast server in the same run; afterwards every acknowledged save
// must be there. Both servers run in child processes, so the server's CPU is its own.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/server/server_process.h"
#include "core/profile/player_profile.h"
#include "server/host/server_host.h"

namespace {

using namespace Pelloran::Bench;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

// Each player sends 13 requests: one sign-in, five saves each followed by a read, one community
// request and one ticket. A run of 1,000 players is therefore 13,000 requests.
constexpr int Saves = 5;

// One body that reads as any of the routes' answers: the floor of the transport.
constexpr std::string_view FloorAnswer =
    R"({"Success":true,"AccessToken":"floor","Revision":1,"ErrorCode":"","Message":""})";

// What one session leaves behind for the totals and for CountLost. Acknowledged is the last
// revision the server confirmed, not a tally, so it is 5 after a full run and 0 when no save went
// through. Token is kept because the check after the load reads each profile as its owner.
struct PlayerRun {
    std::string Token;
    int Acknowledged = 0;
    int Unexpected = 0;
    std::vector<double> Reads;
    std::vector<double> Saves;
    std::vector<double> Others;
};

// Play and CountLost both build the name from the index, so Players[7] must stay the run of
// "load-7"; reordering the vector would pair tokens with the wrong profiles.
std::string PlayerOf(int index) { return "load-" + std::to_string(index); }

// One player's session; answers are checked only against the real server.
PlayerRun Play(uint16_t port, int index, const std::string& profileText, std::latch& start, bool check) {
    const std::string player = PlayerOf(index);
    // The connection object and the parsed profile are made before the latch, so that none of this
    // work falls between two of the player's requests.
    HttpConnection connection(port);
    PlayerRun run;
    // Every thread parses its own copy, since it writes its own PlayerId into it.
    json profile = json::parse(profileText);
    profile["PlayerId"] = player;
    // The floor's fixed body says Revision 1 for ever, so from the second save on it could not
    // pass these checks; with check false nothing is counted against it.
    const auto expect = [&run, check](const Answer& answer, bool fine) {
        if (check && (answer.Status != 200 || !fine)) ++run.Unexpected;
    };
    // Holds the player until all the others and Load itself have arrived, so the sessions begin
    // together. Each thread must arrive exactly once, or the latch never opens.
    start.arrive_and_wait();

    auto signIn = connection.Send(http::verb::post, "/dev/tokens", json{{"PlayerId", player}}.dump());
    run.Others.push_back(signIn.Milliseconds);
    // FloorAnswer has an AccessToken as well, so the run against the bare server also sends a
    // token with its later requests.
    run.Token = json::parse(signIn.Body, nullptr, false).value("AccessToken", "");
    expect(signIn, !run.Token.empty());
    // The loop counter doubles as the revision the player holds before the save: a new player
    // expects 0 and must be told 1, and the fifth save expects 4 and must be told 5.
    for (int revision = 0; revision < Saves; ++revision) {
        const auto saved = connection.Send(http::verb::put, "/profiles/" + player,
                                           json{{"RequestId", "save-" + player + "-" + std::to_string(revision)},
                                                {"ExpectedRevision", revision},
                                                {"Profile", profile}}
                                               .dump(),
                                           run.Token);
        run.Saves.push_back(saved.Milliseconds);
        // Parsing with exceptions off gives a discarded value for a body that is not JSON. The
        // is_object test has to come before value(), which throws on anything but an object.
        const auto savedBody = json::parse(saved.Body, nullptr, false);
        const bool acknowledged = saved.Status == 200 && savedBody.is_object() && savedBody.value("Success", false) &&
                                  savedBody.value("Revision", 0) == revision + 1;
        if (acknowledged) run.Acknowledged = revision + 1;
        expect(saved, acknowledged);
        // Sent straight after the save on the same connection. The revision must match exactly, so
        // a read that still shows the one before counts as unexpected.
        const auto read = connection.Send(http::verb::get, "/profiles/" + player, "", run.Token);
        run.Reads.push_back(read.Milliseconds);
        const auto readBody = json::parse(read.Body, nullptr, false);
        expect(read, readBody.is_object() && readBody.value("Revision", 0) == revision + 1);
    }
    // For this request and the ticket only the status is checked; their times go to Others
    // together with the sign-in.
    const auto community = connection.Send(http::verb::get, "/community/me", "", run.Token);
    run.Others.push_back(community.Milliseconds);
    expect(community, true);
    const auto ticket = connection.Send(http::verb::post, "/matchmaking/tickets",
                                        json{{"Mode", "versus"},
                                             {"PvpRevision", "skyport-5"},
                                             {"Player", {{"TeamUnitIds", {"flare", "frost", "arc", "volt", "nova"}}}}}
                                            .dump(),
                                        run.Token);
    run.Others.push_back(ticket.Milliseconds);
    expect(ticket, true);
    return run;
}

// Wall time and the server's CPU time over the same span; their quotient is the cores in use, so 3
// CPU seconds in 2 seconds is 1.5 cores.
struct LoadRun {
    std::vector<PlayerRun> Players;
    double Seconds = 0;
    double CpuSeconds = 0;
};

// Runs one thread per player against either server. With the same players and profile both servers
// get the same sequence of requests, which is what makes their times comparable.
LoadRun Load(const ServerProcess& server, int players, const std::string& profileText, bool check) {
    LoadRun load;
    // Sized before the first thread starts: each thread writes only its own element, which needs
    // no lock as long as the vector does not grow.
    load.Players.resize(players);
    // One place more than there are players, for this thread, which arrives only after taking its
    // first readings.
    std::latch start(players + 1);
    std::vector<std::thread> threads;
    for (int i = 0; i < players; ++i)
        threads.emplace_back([&, i] { load.Players[i] = Play(server.Port(), i, profileText, start, check); });
    // CPU is read before the clock here and after it at the end, so the CPU span encloses the wall
    // span.
    const double cpuBefore = server.CpuSeconds();
    const auto began = Clock::now();
    start.arrive_and_wait();
    // The span ends with the slowest player, and joining makes every result visible to this
    // thread.
    for (auto& thread : threads) thread.join();
    load.Seconds = std::chrono::duration<double>(Clock::now() - began).count();
    load.CpuSeconds = server.CpuSeconds() - cpuBefore;
    return load;
}

// Every acknowledged revision, read back by its owner once the load is over.
int CountLost(uint16_t port, const std::vector<PlayerRun>& players) {
    // Reader r takes players r, r + 32, r + 64 and so on. With 100 players reader 0 checks 0, 32,
    // 64 and 96, and each player is checked by exactly one reader.
    constexpr int Readers = 32;
    std::atomic<int> lost{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < Readers; ++r)
        readers.emplace_back([&, r] {
            HttpConnection connection(port);
            for (size_t i = r; i < players.size(); i += Readers) {
                // Without an acknowledged save there is no promise to check.
                if (players[i].Acknowledged == 0) continue;
                const auto read = connection.Send(http::verb::get, "/profiles/" + PlayerOf(static_cast<int>(i)), "",
                                                  players[i].Token);
                const auto body = json::parse(read.Body, nullptr, false);
                // A later revision than the acknowledged one is fine, since a save may be stored
                // although its answer did not count. The revision inside the profile must also
                // agree with the one beside it.
                const bool kept = read.Status == 200 && body.is_object() &&
                                  body.value("Revision", 0) >= players[i].Acknowledged &&
                                  body["Profile"].value("AppliedServerProfileRevision", 0) == body.value("Revision", 0);
                // Counts players, not saves: one adds at most one, however many revisions are
                // gone. The readers share the counter, hence the atomic.
                if (!kept) ++lost;
            }
        });
    for (auto& reader : readers) reader.join();
    return lost;
}

void BM_ProfileLoad(benchmark::State& state) {
    const int players = static_cast<int>(state.range(0));
    const std::string folder = TemporaryFolder();
    if (folder.empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string profileText =
        ToJson(Pelloran::Core::Profile::PlayerProfile::CreateDefault({"flare", "frost", "volt"}, "x")).dump();

    for (auto _ : state) {
        // Each save names the revision it expects, starting at 0, so players left from an earlier
        // iteration would make the first saves fail.
        std::filesystem::remove_all(std::filesystem::path(folder) / "load.db");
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
        ServerProcess bare([] {
            auto floor = std::make_shared<FloorServer>(AnswerEveryRequestWith(std::string(FloorAnswer)));
            return Listening{floor, floor->Port()};
        });
        // Leaves the loop by break rather than return, so the folder is still removed below.
        if (server.Port() == 0 || bare.Port() == 0) {
            state.SkipWithError("a server did not start");
            break;
        }

        const LoadRun floor = Load(bare, players, profileText, false);
        const LoadRun load = Load(server, players, profileText, true);
        // Runs after Load has taken its readings, so these reads count neither in the time nor in
        // the CPU.
        const int lost = CountLost(server.Port(), load.Players);
        // Only the real server's run is the benchmark's time; the floor appears in counters alone.
        state.SetIterationTime(load.Seconds);

        std::vector<double> reads, saves, others, floorReads, floorSaves;
        int unexpected = 0;
        int acknowledged = 0;
        for (const auto& run : load.Players) {
            reads.insert(reads.end(), run.Reads.begin(), run.Reads.end());
            saves.insert(saves.end(), run.Saves.begin(), run.Saves.end());
            others.insert(others.end(), run.Others.begin(), run.Others.end());
            unexpected += run.Unexpected;
            acknowledged += run.Acknowledged;
        }
        for (const auto& run : floor.Players) {
            floorReads.insert(floorReads.end(), run.Reads.begin(), run.Reads.end());
            floorSaves.insert(floorSaves.end(), run.Saves.begin(), run.Saves.end());
        }
        // With 100 players this is 500 + 500 + 300 = 1,300. The floor was sent just as many, so
        // its rate uses the same number.
        const double requests = static_cast<double>(reads.size() + saves.size() + others.size());
        state.counters["read_p50_ms"] = Percentile(reads, 0.50);
        state.counters["read_p99_ms"] = Percentile(reads, 0.99);
        state.counters["save_p50_ms"] = Percentile(saves, 0.50);
        state.counters["save_p99_ms"] = Percentile(saves, 0.99);
        state.counters["other_p99_ms"] = Percentile(others, 0.99);
        state.counters["floor_read_p99_ms"] = Percentile(floorReads, 0.99);
        state.counters["floor_save_p99_ms"] = Percentile(floorSaves, 0.99);
        // The lower bound of a thousandth of a millisecond keeps the divisor above zero.
        state.counters["read_p99_ratio"] = Percentile(reads, 0.99) / std::max(1e-3, Percentile(floorReads, 0.99));
        state.counters["requests_per_s"] = requests / load.Seconds;
        state.counters["floor_requests_per_s"] = requests / floor.Seconds;
        state.counters["ratio_to_floor"] = load.Seconds / floor.Seconds;
        state.counters["server_cores"] = load.CpuSeconds / load.Seconds;
        state.counters["floor_cores"] = floor.CpuSeconds / floor.Seconds;
        state.counters["acknowledged"] = acknowledged;
        state.counters["unexpected"] = unexpected;
        state.counters["lost"] = lost;
        std::printf("%d players: read p50 %.1f / p99 %.1f ms, save p50 %.1f / p99 %.1f ms, others p99 %.1f ms; "
                    "%.0f requests/s on %.2f cores (bare Beast floor: read p99 %.2f ms, save p99 %.2f ms, %.0f "
                    "requests/s on %.2f cores; %.1fx its wall time); %d saves acknowledged, %d lost, %d answers "
                    "unexpected\n",
                    players, Percentile(reads, 0.50), Percentile(reads, 0.99), Percentile(saves, 0.50),
                    Percentile(saves, 0.99), Percentile(others, 0.99), requests / load.Seconds,
                    load.CpuSeconds / load.Seconds, Percentile(floorReads, 0.99), Percentile(floorSaves, 0.99),
                    requests / floor.Seconds, floor.CpuSeconds / floor.Seconds, load.Seconds / floor.Seconds,
                    acknowledged, lost, unexpected);
        // Only a lost save fails the benchmark; unexpected answers are reported as a counter.
        if (lost != 0) state.SkipWithError("an acknowledged save was lost");
    }
    // Both servers belong to the loop body, so they are gone before their folder is.
    std::filesystem::remove_all(folder);
}
// One iteration is a whole load. Manual time is needed for SetIterationTime to count, as the loop
// body also starts servers and runs the floor.
BENCHMARK(BM_ProfileLoad)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
