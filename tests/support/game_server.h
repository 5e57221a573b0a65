#pragma once

// Starts pelloran-server for a test: its own process on an ephemeral loopback port, with a fresh
// database in a folder of its own, and waits until health answers. Link the test program with
// pelloran_test_game_server (tests/<layer>/<folder>/libs.cmake), which builds the server first and
// tells this header where it is.

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>

#ifndef PELLORAN_SERVER_PROGRAM
#error "Link the test with pelloran_test_game_server, which names the server program"
#endif

namespace Pelloran::Testing {

struct ServerReply {
    int Status = 0;
    std::string Body;
    nlohmann::json Json() const { return nlohmann::json::parse(Body, nullptr, false); }
};

class GameServer {
public:
    struct Options {
        // POST "/dev/tokens" grants tokens (GrantToken needs it).
        bool DevTokens = true;
        // Registration codes go to the development mailbox (MailedCode reads it), and "dev-" identity
        // tokens sign in.
        bool DevAccounts = true;
        // PBKDF2 rounds of new password hashes: the least the server takes, so tests run quickly.
        int64_t PasswordIterations = 10000;
        // "/dev/faults", the "/dev/echo" socket and "/dev/clock" (InjectFault and AdvanceClock need it).
        bool FaultInjection = true;
        // Matches tick only by StepMatches: a match moves by the test's steps, not the machine's speed.
        bool SteppedMatches = false;
        bool LogRequests = true;
        // Both set: the server speaks HTTPS and WSS (health is then not awaited over plain HTTP).
        std::filesystem::path TlsCertificate{};
        std::filesystem::path TlsKey{};
        // Kept from an earlier server when set: a restart on the same file.
        std::filesystem::path DatabasePath{};
        // Both set: content releases are published from the folder, signed with the PEM key.
        std::filesystem::path ContentFolder{};
        std::filesystem::path ContentSigningKey{};
        // Set: purchase receipts signed by this PEM public key's private half are verified.
        std::filesystem::path BillingSandboxKey{};
    };

    GameServer() : GameServer(Options{}) {}
    explicit GameServer(Options options) : options_(std::move(options)) {
        std::string pattern = (std::filesystem::temp_directory_path() / "pelloran-server-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("Cannot make a folder for the test server");
        folder_ = pattern;
        if (options_.DatabasePath.empty()) options_.DatabasePath = folder_ / "server.db";
        Start();
    }

    ~GameServer() {
        Stop();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    uint16_t Port() const { return port_; }
    bool Tls() const { return !options_.TlsCertificate.empty(); }
    std::string HttpBase() const {
        return std::string(Tls() ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_);
    }
    std::string WebSocketBase() const {
        return std::string(Tls() ? "wss" : "ws") + "://127.0.0.1:" + std::to_string(port_);
    }
    const std::filesystem::path& DatabasePath() const { return options_.DatabasePath; }
    // A folder removed with the server, for a test's own files.
    const std::filesystem::path& Folder() const { return folder_; }

    // Everything the server wrote to standard output and standard error so far.
    std::string Log() const {
        std::ifstream in(folder_ / "server.log");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Ends the server (SIGTERM) and starts it again on the same database; the port changes.
    void Restart() {
        Stop();
        Start();
    }

    // A plain HTTP/1.1 exchange with the server (not over TLS), for setting up and checking a test.
    // `from` is the loopback address the request comes from: the server limits some requests per
    // client address, so a test that stands for many players gives each its own.
    ServerReply Call(std::string_view method, std::string_view target, std::string_view body = {},
                     std::string_view token = {}, std::string_view from = "127.0.0.1") const {
        namespace beast = boost::beast;
        namespace http = beast::http;
        boost::asio::io_context io;
        boost::asio::ip::tcp::socket socket(io);
        beast::error_code ec;
        socket.open(boost::asio::ip::tcp::v4(), ec);
        if (!ec) socket.bind({boost::asio::ip::make_address(std::string(from)), 0}, ec);
        if (ec) return {0, {}};
        socket.connect({boost::asio::ip::make_address("127.0.0.1"), port_}, ec);
        if (ec) return {0, {}};
        http::request<http::string_body> request{http::string_to_verb(std::string(method)), std::string(target), 11};
        request.set(http::field::host, "127.0.0.1");
        if (!body.empty()) {
            request.set(http::field::content_type, "application/json");
            request.body() = std::string(body);
        }
        if (!token.empty()) request.set(http::field::authorization, "Bearer " + std::string(token));
        request.prepare_payload();
        http::write(socket, request, ec);
        if (ec) return {0, {}};
        beast::flat_buffer buffer;
        http::response<http::string_body> response;
        http::read(socket, buffer, response, ec);
        if (ec) return {0, {}};
        return {static_cast<int>(response.result_int()), response.body()};
    }

    // A token for playerId (needs DevTokens).
    std::string GrantToken(std::string_view playerId) const {
        const auto reply = Call("POST", "/dev/tokens", nlohmann::json{{"PlayerId", playerId}}.dump());
        const auto body = reply.Json();
        if (reply.Status != 200 || !body.contains("AccessToken")) throw std::runtime_error("No token: " + reply.Body);
        return body["AccessToken"].get<std::string>();
    }

    // A rule with the keys Method, PathPrefix, DelayMilliseconds, Status, Drop, DropAfterApplying and
    // Times (needs FaultInjection). Drop on a socket path cuts the connection in the middle of the
    // server's next message.
    void InjectFault(const nlohmann::json& rule) const {
        const auto reply = Call("POST", "/dev/faults", rule.dump());
        if (reply.Status != 200) throw std::runtime_error("Fault refused: " + reply.Body);
    }
    void ClearFaults() const { Call("DELETE", "/dev/faults"); }

    // The newest registration code mailed to the address, empty when none (needs DevAccounts).
    std::string MailedCode(std::string_view email) const {
        const auto reply = Call("POST", "/dev/mailbox", nlohmann::json{{"Email", email}}.dump());
        const auto body = reply.Json();
        return reply.Status == 200 && body.contains("Code") ? body["Code"].get<std::string>() : std::string();
    }

    // Moves the server's clock forward, to reach expiries (needs FaultInjection).
    void AdvanceClock(int64_t seconds) const {
        const auto reply = Call("POST", "/dev/clock", nlohmann::json{{"AdvanceSeconds", seconds}}.dump());
        if (reply.Status != 200) throw std::runtime_error("Clock refused: " + reply.Body);
    }

    // Sets the server's clock to a moment, back or forth (needs FaultInjection).
    void SetClock(int64_t unixSeconds) const {
        const auto reply = Call("POST", "/dev/clock", nlohmann::json{{"UnixSeconds", unixSeconds}}.dump());
        if (reply.Status != 200) throw std::runtime_error("Clock refused: " + reply.Body);
    }

    // Ticks every running match of a stepped server (needs SteppedMatches): each kept match's id and
    // its tick after them.
    std::map<std::string, int64_t> StepMatches(int ticks = 1) const {
        const auto reply = Call("POST", "/dev/matches/step", nlohmann::json{{"Ticks", ticks}}.dump());
        const auto body = reply.Json();
        if (reply.Status != 200 || !body.contains("Matches")) throw std::runtime_error("Step refused: " + reply.Body);
        std::map<std::string, int64_t> ticksOf;
        for (const auto& match : body["Matches"]) ticksOf[match["MatchId"].get<std::string>()] = match["Tick"];
        return ticksOf;
    }

private:
    void Start() {
        std::vector<std::string> arguments = {PELLORAN_SERVER_PROGRAM, "--port", "0", "--database",
                                              options_.DatabasePath.string()};
        if (options_.DevTokens) arguments.emplace_back("--dev-tokens");
        if (options_.DevAccounts) arguments.emplace_back("--dev-accounts");
        arguments.insert(arguments.end(), {"--password-iterations", std::to_string(options_.PasswordIterations)});
        if (options_.FaultInjection) arguments.emplace_back("--fault-injection");
        if (options_.SteppedMatches) arguments.emplace_back("--stepped-matches");
        if (options_.LogRequests) arguments.emplace_back("--log-requests");
        if (!options_.ContentFolder.empty()) {
            arguments.insert(arguments.end(), {"--content-folder", options_.ContentFolder.string(),
                                               "--content-signing-key", options_.ContentSigningKey.string()});
        }
        if (!options_.BillingSandboxKey.empty())
            arguments.insert(arguments.end(), {"--billing-sandbox-key", options_.BillingSandboxKey.string()});
        if (Tls()) {
            arguments.insert(arguments.end(), {"--tls-certificate", options_.TlsCertificate.string(), "--tls-key",
                                               options_.TlsKey.string()});
        }
        std::vector<char*> argv;
        for (auto& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        const std::string log = (folder_ / "server.log").string();
        const int logFd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (logFd < 0) throw std::runtime_error("Cannot open the server log");
        const auto logStart = std::filesystem::file_size(log);

        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(logFd, STDOUT_FILENO);
            ::dup2(logFd, STDERR_FILENO);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(logFd);
        if (pid_ < 0) throw std::runtime_error("Cannot start the server");

        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        constexpr std::string_view Ready = "pelloran-server listening on ";
        while (port_ == 0) {
            const std::string text = Log().substr(logStart);
            if (const size_t at = text.find(Ready); at != std::string::npos) {
                const size_t colon = text.find(':', text.find("127.0.0.1", at));
                const size_t end = text.find('\n', colon);
                if (colon != std::string::npos && end != std::string::npos)
                    port_ = static_cast<uint16_t>(std::stoi(text.substr(colon + 1, end - colon - 1)));
            }
            if (port_ != 0) break;
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                throw std::runtime_error("The server ended before it listened:\n" + text);
            }
            if (std::chrono::steady_clock::now() > deadline) {
                Stop();
                throw std::runtime_error("The server did not start in time:\n" + text);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // The listening line comes once the database is open; health proves the routes answer too.
        if (Tls()) return;
        while (Call("GET", "/health").Status != 200) {
            if (std::chrono::steady_clock::now() > deadline) {
                Stop();
                throw std::runtime_error("The server's health did not answer:\n" + Log());
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    void Stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        // A server that hangs on its way out is not left behind.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        pid_ = -1;
        port_ = 0;
    }

    Options options_;
    std::filesystem::path folder_;
    pid_t pid_ = -1;
    uint16_t port_ = 0;
};

} // namespace Pelloran::Testing
