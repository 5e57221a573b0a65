#pragma once

// What the server load benchmarks share: a server run in a child process of the benchmark, so that
// the CPU time and resident memory read from /proc are the server's own and not its clients', and a
// bare blocking HTTP client on one keep-alive connection.
#include <dirent.h>
#include <malloc.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

namespace Pelloran::Bench {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

// What the child starts: it serves while Holder lives.
struct Listening {
    std::shared_ptr<void> Holder;
    uint16_t Port = 0;
};

class ServerProcess final {
public:
    // Forks while the benchmark has no other thread, so the child starts from a clean copy.
    explicit ServerProcess(const std::function<Listening()>& start) {
        int portPipe[2];
        int stopPipe[2];
        if (::pipe(portPipe) != 0 || ::pipe(stopPipe) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(portPipe[0]);
            ::close(stopPipe[1]);
            // Another child's stop pipe held open here would keep that child from ever seeing its end.
            CloseAllBut({portPipe[1], stopPipe[0]});
            // The benchmark's freed heap, copied here still resident, would otherwise take the server's
            // first allocations without a page being counted.
            ::malloc_trim(0);
            Listening listening;
            try {
                listening = start();
            } catch (...) {
                listening = {};
            }
            const ssize_t written = ::write(portPipe[1], &listening.Port, sizeof listening.Port);
            ::close(portPipe[1]);
            char byte = 0;
            while (written > 0 && ::read(stopPipe[0], &byte, 1) > 0) {}
            listening.Holder.reset();
            ::_exit(0);
        }
        ::close(portPipe[1]);
        ::close(stopPipe[0]);
        stop_ = stopPipe[1];
        if (pid_ > 0 && ::read(portPipe[0], &port_, sizeof port_) != sizeof port_) port_ = 0;
        ::close(portPipe[0]);
    }
    ~ServerProcess() {
        if (stop_ >= 0) ::close(stop_);
        if (pid_ <= 0) return;
        // A server that cannot stop within half a minute is not waited for.
        for (int i = 0; i < 300; ++i) {
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    uint16_t Port() const { return port_; }

    // User and system time of the child so far, to the kernel's tick (10 ms).
    double CpuSeconds() const {
        std::ifstream file("/proc/" + std::to_string(pid_) + "/stat");
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const size_t name = text.rfind(')');
        if (name == std::string::npos) return 0;
        std::istringstream fields(text.substr(name + 1));
        std::string skipped;
        for (int i = 0; i < 11; ++i) fields >> skipped;
        double user = 0;
        double system = 0;
        fields >> user >> system;
        return (user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
    }

    double ResidentMiB() const {
        std::ifstream file("/proc/" + std::to_string(pid_) + "/status");
        std::string line;
        while (std::getline(file, line))
            if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
        return 0;
    }

private:
    static void CloseAllBut(std::initializer_list<int> kept) {
        std::vector<int> open;
        if (DIR* dir = ::opendir("/proc/self/fd")) {
            while (const dirent* entry = ::readdir(dir)) {
                const int fd = std::atoi(entry->d_name);
                if (fd > 2 && fd != ::dirfd(dir) && std::find(kept.begin(), kept.end(), fd) == kept.end())
                    open.push_back(fd);
            }
            ::closedir(dir);
        }
        for (int fd : open) ::close(fd);
    }

    pid_t pid_ = -1;
    int stop_ = -1;
    uint16_t port_ = 0;
};

// A floor beside the server: accepts on loopback and hands each connection, on a thread of its own,
// to `serve`, which ends its loop once `stopping` turns true.
class FloorServer final {
public:
    using Serve = std::function<void(tcp::socket, const std::atomic<bool>& stopping)>;
    explicit FloorServer(Serve serve) : acceptor_(io_, {asio::ip::make_address("127.0.0.1"), 0}) {
        thread_ = std::thread([this, serve = std::move(serve)] {
            while (true) {
                tcp::socket socket(io_);
                beast::error_code ec;
                acceptor_.accept(socket, ec);
                if (ec || stopping_) return;
                workers_.emplace_back(
                    [this, serve, s = std::move(socket)]() mutable { serve(std::move(s), stopping_); });
            }
        });
    }
    ~FloorServer() {
        stopping_ = true;
        beast::error_code ec;
        tcp::socket poke(io_);
        poke.connect(acceptor_.local_endpoint(), ec);
        thread_.join();
        for (auto& worker : workers_) worker.join();
    }
    FloorServer(const FloorServer&) = delete;
    FloorServer& operator=(const FloorServer&) = delete;
    uint16_t Port() const { return acceptor_.local_endpoint().port(); }

private:
    asio::io_context io_;
    tcp::acceptor acceptor_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
    std::vector<std::thread> workers_;
};

// A floor's serve function: answers every request on the connection with the one body.
inline FloorServer::Serve AnswerEveryRequestWith(std::string body) {
    return [body = std::move(body)](tcp::socket s, const std::atomic<bool>&) {
        beast::flat_buffer buffer;
        beast::error_code ec;
        while (true) {
            http::request<http::string_body> request;
            http::read(s, buffer, request, ec);
            if (ec) return;
            http::response<http::string_body> response{http::status::ok, 11};
            response.body() = body;
            response.prepare_payload();
            http::write(s, response, ec);
            if (ec) return;
        }
    };
}

// A blocking read that gives up, so a stalled server fails a run instead of hanging it.
inline void GiveUpReadsAfter(tcp::socket& socket, int seconds) {
    timeval limit{seconds, 0};
    ::setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
}

struct Answer {
    int Status = 0;
    std::string Body;
    double Milliseconds = 0;
};

// One client's keep-alive connection; a broken one is opened again for the next request.
class HttpConnection final {
public:
    explicit HttpConnection(uint16_t port) : port_(port), socket_(io_) { Open(); }

    Answer Send(http::verb method, const std::string& target, const std::string& body = "",
                const std::string& token = "") {
        const auto start = std::chrono::steady_clock::now();
        if (!socket_.is_open()) Open();
        http::request<http::string_body> request{method, target, 11};
        request.set(http::field::host, "127.0.0.1");
        request.set(http::field::content_type, "application/json");
        if (!token.empty()) request.set(http::field::authorization, "Bearer " + token);
        request.body() = body;
        request.prepare_payload();
        beast::error_code ec;
        http::write(socket_, request, ec);
        http::response<http::string_body> response;
        if (!ec) http::read(socket_, buffer_, response, ec);
        Answer answer;
        if (!ec) {
            answer.Status = static_cast<int>(response.result_int());
            answer.Body = std::move(response.body());
        }
        if (ec || !response.keep_alive()) {
            socket_.close(ec);
            buffer_.clear();
        }
        answer.Milliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        return answer;
    }

private:
    void Open() {
        beast::error_code ec;
        socket_ = tcp::socket(io_);
        socket_.connect({asio::ip::make_address("127.0.0.1"), port_}, ec);
        if (ec) {
            socket_.close(ec);
            return;
        }
        GiveUpReadsAfter(socket_, 60);
        socket_.set_option(tcp::no_delay(true), ec);
    }

    uint16_t port_;
    asio::io_context io_;
    tcp::socket socket_;
    beast::flat_buffer buffer_;
};

inline double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())));
    return values[at];
}

inline std::string TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pelloran-load-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

} // namespace Pelloran::Bench
