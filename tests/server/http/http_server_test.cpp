// The HTTP server in this process, against raw clients: limits, timeouts and channel refusals. Every
// wait on the network is bounded, so a server that never answers fails the test instead of hanging it.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include "server/http/fault_table.h"
#include "server/http/http_message.h"
#include "server/http/http_server.h"
#include "server/http/router.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_certificates.h"

namespace {

using namespace Pelloran::Server::Http;
using namespace std::chrono_literals;
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

// Longer than anything a healthy server takes on a loaded machine.
constexpr auto Patience = 10s;

// Runs the client's operations until they are done or the wait is over, then cancels what is left.
void RunFor(asio::io_context& io, tcp::socket& socket, std::chrono::milliseconds wait) {
    // A context that ran out of work stays stopped, and run_for on it would return at once.
    // Restarting first lets one connection be used for several exchanges.
    io.restart();
    io.run_for(wait);
    // Stopped here means run_for ran out of work before the time was up, so nothing is left to
    // cancel.
    if (io.stopped()) return;
    beast::error_code ignored;
    // Cancelled operations still have to deliver their handlers, with operation_aborted. The
    // second run below does that before the caller's locals, which those handlers refer to, go out
    // of scope.
    socket.cancel(ignored);
    io.restart();
    io.run();
}

// One client connection, plain or over TLS.
class Peer {
public:
    // The TLS context is borrowed and must outlive the peer. Connecting and shaking hands both
    // finish in the constructor, so a Peer that exists is ready to send.
    explicit Peer(uint16_t port, ssl::context* tls = nullptr) {
        // A connect succeeds as soon as the system has queued the connection, even if the server
        // then refuses it. That is why the cap test looks for a close afterwards and not for a
        // failed connect.
        socket_.connect({asio::ip::make_address("127.0.0.1"), port});
        if (tls) {
            tls_.emplace(socket_, *tls);
            tls_->handshake(ssl::stream_base::client);
        }
    }

    // A GET on this connection: the reply's status and body, status 0 when none came in the wait.
    std::pair<int, std::string> Get(std::string_view path) {
        // 11 is HTTP/1.1, where a connection stays open after a reply unless one side says
        // otherwise.
        http::request<http::empty_body> request{http::verb::get, std::string(path), 11};
        request.set(http::field::host, "127.0.0.1");
        request.keep_alive(true);
        http::response<http::string_body> response;
        bool answered = false;
        // Generic so that the same write and read run over the bare socket or the TLS stream. The
        // request, response and flag are locals captured by reference, which is sound only because
        // RunFor leaves no handler pending.
        const auto exchange = [&](auto& stream) {
            http::async_write(stream, request, [&](beast::error_code ec, size_t) {
                if (ec) return;
                // Set only once a whole response has been read. A close halfway through a reply
                // therefore counts as no answer, status 0.
                http::async_read(stream, buffer_, response, [&](beast::error_code ec, size_t) { answered = !ec; });
            });
        };
        if (tls_)
            exchange(*tls_);
        else
            exchange(socket_);
        RunFor(io_, socket_, Patience);
        if (!answered) return {0, {}};
        return {static_cast<int>(response.result_int()), response.body()};
    }

    // Writes straight to the socket, below any TLS, and reads nothing back, so it suits plain
    // connections whose reply the test does not wait for.
    void Send(std::string_view bytes) { asio::write(socket_, asio::buffer(bytes)); }

    // Whether the server closed the connection within the wait, while the client sends `head` and
    // then one byte of `trickle` every `every` (nothing when trickle is empty).
    bool ClosedWithin(std::chrono::milliseconds wait, std::string head = {}, char trickle = 0,
                      std::chrono::milliseconds every = 50ms) {
        bool closed = false;
        std::array<char, 512> in{};
        // A std::function that holds itself by reference so the read handler can start the next
        // read. It must stay alive until the context has been drained at the end.
        std::function<void()> read = [&] {
            const auto onRead = [&](beast::error_code ec, size_t) {
                // Cancelled by the end of the wait, not closed by the server.
                if (ec == asio::error::operation_aborted) return;
                // An orderly end, a reset or a cut TLS stream all arrive as an error, and each
                // counts as closed.
                if (ec) {
                    closed = true;
                    beast::error_code ignored;
                    // Cancelling the timer and any write under way leaves the context without
                    // work, so run_for returns now and does not sit out the whole wait.
                    timer_.cancel();
                    socket_.cancel(ignored);
                    return;
                }
                // Received bytes are thrown away and reading goes on, so a reply sent just before
                // the close does not end the watch early.
                read();
            };
            if (tls_)
                tls_->async_read_some(asio::buffer(in), onRead);
            else
                socket_.async_read_some(asio::buffer(in), onRead);
        };
        read();
        // The head and the trickle go to the bare socket even when TLS is on. The TLS case leaves
        // both empty.
        if (!head.empty()) asio::write(socket_, asio::buffer(head));
        // The write refers to this byte without copying it, so it has to live outside the
        // handlers.
        std::string byte(1, trickle);
        // The next timer is armed only after the last write has finished, so two writes never
        // overlap on the socket.
        std::function<void()> drip = [&] {
            timer_.expires_after(every);
            timer_.async_wait([&](beast::error_code ec) {
                // The timer may already have expired when it is cancelled, and its handler then
                // comes without an error. The check of closed covers that order.
                if (ec || closed) return;
                asio::async_write(socket_, asio::buffer(byte), [&](beast::error_code ec, size_t) {
                    if (!ec) drip();
                });
            });
        };
        if (trickle) drip();
        io_.restart();
        io_.run_for(wait);
        timer_.cancel();
        beast::error_code ignored;
        socket_.cancel(ignored);
        io_.restart();
        // The read and drip handlers refer to locals of this function, so they are run out before
        // it returns. The aborted read leaves closed as it was.
        io_.run();
        return closed;
    }

private:
    // The order of these members matters: the socket and timer need the context, and the TLS
    // stream refers to the socket. Destruction runs the other way round.
    asio::io_context io_;
    tcp::socket socket_{io_};
    asio::steady_timer timer_{io_};
    std::optional<ssl::stream<tcp::socket&>> tls_;
    // Kept between requests because a read may take in more than one reply's bytes. The rest
    // belongs to the next reply on this connection.
    beast::flat_buffer buffer_;
};

// A channel client: what it reads back, or the close code that ended the channel.
class ChannelPeer {
public:
    explicit ChannelPeer(uint16_t port) {
        ws_.next_layer().connect({asio::ip::make_address("127.0.0.1"), port});
        ws_.handshake("127.0.0.1", "/echo");
        // 0 lifts the client's own size limit, so a close seen in Exchange is the server's
        // decision and not the client's.
        ws_.read_message_max(0);
    }

    // The echo of the text, or the close code when the server closed the channel instead (0: neither
    // came in the wait).
    std::pair<std::optional<std::string>, int> Exchange(const std::string& text) {
        std::optional<std::string> echo;
        int code = 0;
        // The read starts only after the whole text is written. If the write fails or the wait
        // runs out, the result stays empty with code 0.
        ws_.async_write(asio::buffer(text), [&](beast::error_code ec, size_t) {
            if (ec) return;
            ws_.async_read(buffer_, [&](beast::error_code ec, size_t) {
                if (ec == websocket::error::closed)
                    code = ws_.reason().code;
                else if (!ec)
                    echo = beast::buffers_to_string(buffer_.data());
                // Reads append to the buffer, so without this the next echo would come back with
                // the previous one in front of it.
                buffer_.consume(buffer_.size());
            });
        });
        RunFor(io_, ws_.next_layer(), Patience);
        return {echo, code};
    }

private:
    asio::io_context io_;
    websocket::stream<tcp::socket> ws_{io_};
    beast::flat_buffer buffer_;
};

// The server under test with a few routes: "/health", "/peer" (the caller's address), "/hold" (blocks
// its worker until released) and the echo channel "/echo".
class Served {
public:
    // The fault table is borrowed and must outlive this object. All routes are added before the
    // server is built and started.
    explicit Served(HttpServerOptions options, FaultTable* faults = nullptr) {
        router_.Add("GET", "/health", [](HttpRequest&) { return HttpReply::Json(200, {{"Status", "Ok"}}); });
        router_.Add("GET", "/peer", [](HttpRequest& request) {
            return HttpReply::Json(200, {{"RemoteAddress", request.RemoteAddress}});
        });
        // One condition variable serves both directions: the handler announces itself to
        // AwaitHolding, then waits for Release. Each waiter checks its own condition, and the wait
        // gives up the mutex so the other side can take it.
        router_.Add("GET", "/hold", [this](HttpRequest&) {
            std::unique_lock lock(mutex_);
            ++holding_;
            released_.notify_all();
            released_.wait(lock, [this] { return release_; });
            return HttpReply::Json(200, {{"Held", true}});
        });
        router_.AddSocket("/echo", [](const std::shared_ptr<WebSocketChannel>& channel, const HttpRequest&) {
            // The callback holds the channel weakly and so does not keep it alive. A message that
            // finds the channel gone is dropped.
            std::weak_ptr<WebSocketChannel> weak = channel;
            ChannelCallbacks callbacks;
            callbacks.OnMessage = [weak](const std::string& text) {
                if (auto open = weak.lock()) open->Send(text);
            };
            return callbacks;
        });
        // Port 0 lets the system pick a free port, so test runs side by side do not collide. Start
        // returns the port that was picked.
        options.Port = 0;
        server_.emplace(router_, std::move(options), faults);
        port_ = server_->Start();
    }
    ~Served() {
        // Must come before Stop: a handler in /hold waits without a time limit and would otherwise
        // still occupy its worker.
        Release();
        server_->Stop();
    }

    uint16_t Port() const { return port_; }
    bool AwaitHolding() {
        std::unique_lock lock(mutex_);
        return released_.wait_for(lock, Patience, [this] { return holding_ > 0; });
    }
    // The flag is never taken back, so later calls to /hold return at once and the destructor can
    // call this again without harm.
    void Release() {
        std::lock_guard lock(mutex_);
        release_ = true;
        released_.notify_all();
    }

private:
    Router router_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
    int holding_ = 0;
    // Optional because it is built in the constructor's body, after the routes. Declared below the
    // router, mutex and condition variable, it is destroyed before what its handlers use.
    std::optional<HttpServer> server_;
    uint16_t port_ = 0;
};

TEST(HttpServer, KeepsAConnectionForSeveralRequestsAndNamesThePeer) {
    Served served({});
    Peer peer(served.Port());
    EXPECT_EQ(peer.Get("/health").first, 200);
    const auto [status, body] = peer.Get("/peer");
    EXPECT_EQ(status, 200);
    EXPECT_EQ(nlohmann::json::parse(body, nullptr, false).value("RemoteAddress", ""), "127.0.0.1") << body;
}

TEST(HttpServer, RefusesConnectionsPastTheCapAtOnceWhileOpenOnesAreAnswered) {
    HttpServerOptions options;
    // The kept connection and the three idle ones fill the four places exactly, so the next one is
    // already past the cap.
    options.MaxConnections = 4;
    Served served(options);
    Peer kept(served.Port());
    ASSERT_EQ(kept.Get("/health").first, 200);
    std::vector<std::unique_ptr<Peer>> idle;
    for (int i = 0; i < 3; ++i) idle.push_back(std::make_unique<Peer>(served.Port()));
    for (int i = 0; i < 3; ++i) {
        Peer excess(served.Port());
        EXPECT_TRUE(excess.ClosedWithin(Patience)) << "connection " << i << " past the cap was kept open";
    }
    EXPECT_EQ(kept.Get("/health").first, 200);
    // A slot given back takes a new connection; the server sees the close a moment later.
    idle.pop_back();
    // Until the server has noticed the close, a new connection may still be refused and Get
    // returns 0. The loop tries again until the deadline, and each attempt closes its own
    // connection before the next.
    int status = 0;
    for (auto until = std::chrono::steady_clock::now() + Patience;
         status != 200 && std::chrono::steady_clock::now() < until;) {
        Peer fresh(served.Port());
        status = fresh.Get("/health").first;
    }
    EXPECT_EQ(status, 200);
}

TEST(HttpServer, ClosesSlowAndIdleConnectionsAfterTheirTimeouts) {
    Pelloran::Testing::TempFolder folder;
    Pelloran::Testing::TestAuthority authority;
    const auto certificate = authority.Issue({"IP:127.0.0.1"});
    // The temporary stream is closed at the end of the statement, so the file is complete before a
    // server reads it.
    std::ofstream(folder.Path() / "server.pem") << certificate.CertificatePem;
    std::ofstream(folder.Path() / "server.key") << certificate.KeyPem;
    ssl::context client(ssl::context::tls_client);
    // The client has not been given the test authority to check against, and this test is about
    // timeouts only.
    client.set_verify_mode(ssl::verify_none);

    // Each case sets one timeout to 300 ms and the other to 60 s, far beyond the 10 s of Patience.
    // A close in time can therefore only come from the timeout under test.
    const struct {
        const char* Name;
        std::chrono::milliseconds Header, Idle;
        bool Tls;
        // Sent before waiting: a whole request leaves the connection idle after its reply.
        bool AskFirst;
        // The slow header never reaches its blank line. A byte every 50 ms keeps the connection
        // busy, so only a limit on the header as a whole, passed after about six bytes, can end
        // it.
        std::string Head;
        char Trickle;
    } cases[] = {
        {"a header sent a byte at a time", 300ms, 60s, false, false, "GET /health HTTP/1.1\r\nX-Slow: ", 'a'},
        {"a connection that never sends", 60s, 300ms, false, false, "", 0},
        {"a keep-alive connection after its reply", 60s, 300ms, false, true, "", 0},
        {"a keep-alive connection over TLS", 60s, 300ms, true, true, "", 0},
    };
    for (const auto& c : cases) {
        HttpServerOptions options;
        options.HeaderTimeout = c.Header;
        options.IdleTimeout = c.Idle;
        if (c.Tls) {
            options.TlsCertificate = folder.Path() / "server.pem";
            options.TlsKey = folder.Path() / "server.key";
        }
        Served served(options);
        Peer peer(served.Port(), c.Tls ? &client : nullptr);
        if (c.AskFirst) {
            EXPECT_EQ(peer.Get("/health").first, 200) << c.Name;
        }
        EXPECT_TRUE(peer.ClosedWithin(Patience, c.Head, c.Trickle)) << c.Name << " was kept open";
    }
}

TEST(HttpServer, ABlockedHandlerOrAnInjectedDelayHoldsNoOtherRequest) {
    HttpServerOptions options;
    options.Workers = 2;
    FaultTable faults;
    // 60 s is longer than Patience, so a delay that occupied a worker would show up below as
    // status 0.
    faults.Add({.Method = "", .PathPrefix = "/peer", .DelayMilliseconds = 60000});
    Served served(options, &faults);
    Peer delayed(served.Port());
    delayed.Send("GET /peer HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    // On a thread of its own because Get blocks until the route is released. It must be answered
    // within Patience, so Release comes before the result is asked for.
    auto held = std::async(std::launch::async, [&] { return Peer(served.Port()).Get("/hold").first; });
    ASSERT_TRUE(served.AwaitHolding());
    // One worker is blocked; a delay that slept on the other would leave none for health.
    EXPECT_EQ(Peer(served.Port()).Get("/health").first, 200);
    served.Release();
    EXPECT_EQ(held.get(), 200);
}

TEST(HttpServer, AChannelMessagePastALimitClosesThatChannelOnly) {
    HttpServerOptions options;
    options.MaxChannelMessageBytes = 4096;
    Served served(options);
    // The text is twice as long as it is deep: a depth of 300000 makes 600000 bytes, past both
    // limits. The last case thus shows that the size is judged before the nesting.
    const auto nested = [](size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    const struct {
        const char* Name;
        std::string Text;
        // Codes of the WebSocket standard: 1009 for a message too big, 1008 for one that breaks a
        // policy.
        int Code;
    } cases[] = {
        {"a message past the size limit", std::string(4097, 'a'), 1009},
        {"a message nested past the depth limit", nested(MaxJsonDepth + 1), 1008},
        {"a deep nesting past the size limit", nested(300000), 1009},
    };
    // Stays open through all the cases, so each closing is also checked for its effect on a
    // neighbour.
    ChannelPeer other(served.Port());
    for (const auto& c : cases) {
        ChannelPeer refused(served.Port());
        // Shows the channel worked before it was refused, and that text which is not JSON is
        // echoed too.
        ASSERT_EQ(refused.Exchange("first").first, "first") << c.Name;
        const auto [echo, code] = refused.Exchange(c.Text);
        EXPECT_FALSE(echo) << c.Name;
        EXPECT_EQ(code, c.Code) << c.Name;
        // Exactly at the depth limit and still echoed, while one level more was refused with 1008.
        EXPECT_EQ(other.Exchange(nested(MaxJsonDepth)).first, nested(MaxJsonDepth)) << c.Name;
        EXPECT_EQ(Peer(served.Port()).Get("/health").first, 200) << c.Name;
    }
}

} // namespace
