// 1,000 profile saves from 50 clients at once against the whole server (routes, checks, SQLite with
// a sync per commit), next to the same requests answered by a bare Beast server that does nothing,
// measured in the same run. Each client is a bare Beast client on one keep-alive connection that
// saves 20 players once each; afterwards every player must hold revision 1.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>

#include "bench/server/server_process.h"
#include "bench/support/smoke.h"
#include "core/profile/player_profile.h"
#include "server/host/server_host.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using nlohmann::json;

// 50 clients with 20 saves each make 1,000 saves, every one for a player of its own, so no two
// saves compete for the same profile.
constexpr int Clients = 50;
constexpr int SavesPerClient = 20;

// One request to send. An empty Token means that no authorization header is set, as for the token
// grants.
struct Exchange {
    http::verb Method;
    std::string Target;
    std::string Body;
    std::string Token;
};

// Status 0 means that no answer came: the connection failed or broke off before this exchange was
// done.
struct Answer {
    int Status = 0;
    std::string Body;
    double Milliseconds = 0;
};

// One client: its exchanges in order on one connection.
std::vector<Answer> RunClient(uint16_t port, const std::vector<Exchange>& exchanges) {
    // The context is never run; connect, write and read block the calling thread and need no event
    // loop.
    asio::io_context io;
    tcp::socket socket(io);
    beast::error_code ec;
    socket.connect({asio::ip::make_address("127.0.0.1"), port}, ec);
    // Sized up front, so a failed connection or a broken exchange still returns one answer per
    // exchange and callers can index by position.
    std::vector<Answer> answers(exchanges.size());
    if (ec) return answers;
    // Shared by all reads on the connection: a read may take in more bytes than its response
    // needs, and those belong to the next one.
    beast::flat_buffer buffer;
    for (size_t i = 0; i < exchanges.size(); ++i) {
        // Starts before the request is built, so a latency covers building, sending and reading
        // the whole answer.
        const auto start = std::chrono::steady_clock::now();
        // 11 is HTTP/1.1, whose connections stay open unless one side says otherwise; the loop
        // relies on that.
        http::request<http::string_body> request{exchanges[i].Method, exchanges[i].Target, 11};
        request.set(http::field::host, "127.0.0.1");
        request.set(http::field::content_type, "application/json");
        if (!exchanges[i].Token.empty()) request.set(http::field::authorization, "Bearer " + exchanges[i].Token);
        request.body() = exchanges[i].Body;
        // Sets the content length from the body, so it has to come after the body is assigned.
        request.prepare_payload();
        http::write(socket, request, ec);
        // After an error the connection is of no further use; this exchange and those after it
        // keep Status 0.
        if (ec) break;
        http::response<http::string_body> response;
        http::read(socket, buffer, response, ec);
        if (ec) break;
        answers[i] = {static_cast<int>(response.result_int()), std::move(response.body()),
                      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count()};
    }
    return answers;
}

// Runs each client on its own thread and returns answers[c][s] for perClient[c][s]. The outer
// vector is sized first and each thread fills only its own slot. The threads borrow the exchanges
// by reference, which holds because all are joined before the return.
std::vector<std::vector<Answer>> RunClients(uint16_t port, const std::vector<std::vector<Exchange>>& perClient) {
    std::vector<std::vector<Answer>> answers(perClient.size());
    std::vector<std::thread> threads;
    for (size_t c = 0; c < perClient.size(); ++c)
        threads.emplace_back([&, c] { answers[c] = RunClient(port, perClient[c]); });
    for (auto& thread : threads) thread.join();
    return answers;
}

// Sorts its own copy and takes the element at share times the count, rounded down: of 1,000 values
// 0.50 gives index 500 and 0.99 gives index 990. The bound keeps a share of 1 on the last element,
// and no values give 0.
double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())));
    return values[at];
}

void BM_ConcurrentProfileSaves(benchmark::State& state) {
    // mkdtemp replaces the six X in place, so the string must be writable, and it holds the real
    // folder name only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "pelloran-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::filesystem::path folder = pattern;
    const std::string profileText =
        ToJson(Pelloran::Core::Profile::PlayerProfile::CreateDefault({"flare", "frost", "volt"}, "x")).dump();

    for (auto _ : state) {
        // The player names repeat in every iteration and each save expects revision 0, so the
        // database must start empty.
        std::filesystem::remove_all(folder / "bench.db");
        Pelloran::Server::Host::ServerOptions options;
        options.Port = 0;
        options.DatabasePath = folder / "bench.db";
        options.DevTokens = true;
        // The server runs inside this process, so it shares the machine's cores and the process
        // with the 50 client threads.
        Pelloran::Server::Host::ServerHost server(options);

        // One player per save, each with its own token, granted before timing.
        std::vector<std::vector<Exchange>> grants(Clients);
        for (int c = 0; c < Clients; ++c)
            for (int s = 0; s < SavesPerClient; ++s)
                grants[c].push_back({http::verb::post, "/dev/tokens",
                                     json{{"PlayerId", "bench-" + std::to_string(c) + "-" + std::to_string(s)}}.dump(),
                                     ""});
        // Answers come back in the order of the exchanges, so tokens[c][s] belongs to player
        // "bench-c-s".
        const auto tokens = RunClients(server.Port(), grants);
        std::vector<std::vector<Exchange>> saves(Clients);
        for (int c = 0; c < Clients; ++c)
            for (int s = 0; s < SavesPerClient; ++s) {
                // Must be spelled exactly as in the grants above, because the token was asked for
                // under that name.
                const std::string player = "bench-" + std::to_string(c) + "-" + std::to_string(s);
                json profile = json::parse(profileText);
                profile["PlayerId"] = player;
                // Built before either clock starts; the two timed runs then send the very same
                // requests.
                saves[c].push_back(
                    {http::verb::put, "/profiles/" + player,
                     json{{"RequestId", "save-" + player}, {"ExpectedRevision", 0}, {"Profile", profile}}.dump(),
                     json::parse(tokens[c][s].Body, nullptr, false).value("AccessToken", "")});
            }

        // The floor of the transport: every request answered with a save's body.
        Pelloran::Bench::FloorServer bare(Pelloran::Bench::AnswerEveryRequestWith(
            R"({"Success":true,"Duplicate":false,"Revision":1,"ErrorCode":"","Message":""})"));
        // This span and the server's below both include starting the threads and connecting, so
        // the cost of the clients weighs on both alike.
        const auto floorStart = std::chrono::steady_clock::now();
        const auto floorAnswers = RunClients(bare.Port(), saves);
        const double floorSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - floorStart).count();

        const auto start = std::chrono::steady_clock::now();
        const auto answers = RunClients(server.Port(), saves);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Grants, floor and read-back stay out of the benchmark's time.
        state.SetIterationTime(seconds);

        int answered = 0;
        std::vector<double> latencies;
        std::vector<double> floorLatencies;
        for (int c = 0; c < Clients; ++c)
            for (int s = 0; s < SavesPerClient; ++s) {
                // The status is tested first, so the empty body of an exchange without an answer
                // never reaches value(), which throws on anything but an object.
                const auto body = json::parse(answers[c][s].Body, nullptr, false);
                if (answers[c][s].Status == 200 && body.value("Success", false) && body.value("Revision", 0) == 1)
                    ++answered;
                latencies.push_back(answers[c][s].Milliseconds);
                floorLatencies.push_back(floorAnswers[c][s].Milliseconds);
            }
        // None lost: every player reads back the revision its save made.
        int kept = 0;
        // A read goes to the same target with the same token as the save, only with GET, so each
        // player is asked for by its owner.
        std::vector<std::vector<Exchange>> reads(Clients);
        for (int c = 0; c < Clients; ++c)
            for (int s = 0; s < SavesPerClient; ++s)
                reads[c].push_back({http::verb::get, saves[c][s].Target, "", saves[c][s].Token});
        // Counts what the server gives back after all saves are done, apart from what it answered
        // at the time: a save may be answered and not kept, or kept and not answered.
        for (const auto& client : RunClients(server.Port(), reads))
            for (const auto& read : client)
                if (read.Status == 200 && json::parse(read.Body, nullptr, false).value("Revision", 0) == 1) ++kept;

        const int total = Clients * SavesPerClient;
        // Counters are set anew in each iteration, so the report shows those of the last one.
        state.counters["answered"] = answered;
        state.counters["lost"] = total - kept;
        state.counters["p50_ms"] = Percentile(latencies, 0.50);
        state.counters["p99_ms"] = Percentile(latencies, 0.99);
        state.counters["floor_p99_ms"] = Percentile(floorLatencies, 0.99);
        state.counters["saves_per_s"] = total / seconds;
        state.counters["ratio_to_floor"] = seconds / floorSeconds;
        std::printf("%d saves from %d clients: %d answered, %d lost, p99 %.2f ms (bare Beast floor %.2f ms), "
                    "%.1fx the floor's wall time\n",
                    total, Clients, answered, total - kept, Percentile(latencies, 0.99),
                    Percentile(floorLatencies, 0.99), seconds / floorSeconds);
        // Both counts must reach all 1,000; the figures are printed first, so they can be read
        // even when the run fails.
        if (answered != total || kept != total) state.SkipWithError("a save was not answered or was lost");
    }
    // The server ends with its iteration, so the database is no longer in use here.
    std::filesystem::remove_all(folder);
}
// Manual time is what makes the benchmark use the span given to SetIterationTime instead of the
// whole loop body.
BENCHMARK(BM_ConcurrentProfileSaves)
    ->Iterations(Pelloran::Bench::Iterations(3))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

} // namespace
