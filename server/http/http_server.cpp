#include "server/http/http_server.h"

#include <sys/socket.h>

#include <chrono>
#include <exception>
#include <future>
#include <mutex>
#include <stdexcept>
#include <utility>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "platform/base/log.h"

namespace Pelloran::Server::Http {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

constexpr std::string_view FaultControlPath = "/dev/faults";

// After the upgrade the socket's operations run asynchronously on the server's one socket thread, so
// that a frame pushed from another thread never meets a read in progress on the stream: a Beast
// stream takes one read and one write at a time, started from the thread that runs it.
template <class Stream>
class BeastChannel final : public WebSocketChannel {
public:
    BeastChannel(websocket::stream<Stream&>& ws, tcp::socket& socket, asio::io_context& io, bool closeMidMessage)
        : ws_(ws), socket_(socket), io_(io), closeMidMessage_(closeMidMessage) {
        ws_.text(true);
    }

    std::optional<std::string> Read() override {
        beast::flat_buffer buffer;
        std::promise<bool> done;
        auto read = done.get_future();
        asio::post(io_, [&] { ws_.async_read(buffer, [&](beast::error_code ec, size_t) { done.set_value(!ec); }); });
        if (!read.get()) return std::nullopt;
        return beast::buffers_to_string(buffer.data());
    }

    bool Write(std::string_view text) override {
        std::lock_guard one(writing_);
        std::promise<bool> done;
        auto written = done.get_future();
        asio::post(io_, [&] {
            if (closeMidMessage_) {
                // The first half goes out as an unfinished message, then the connection is cut.
                ws_.async_write_some(false, asio::buffer(text.data(), text.size() / 2), [&](beast::error_code, size_t) {
                    beast::error_code ignored;
                    socket_.shutdown(tcp::socket::shutdown_both, ignored);
                    done.set_value(false);
                });
                return;
            }
            ws_.async_write(asio::buffer(text.data(), text.size()),
                            [&](beast::error_code ec, size_t) { done.set_value(!ec); });
        });
        return written.get();
    }

    void Close() override {
        std::lock_guard one(writing_);
        std::promise<void> done;
        auto closed = done.get_future();
        asio::post(
            io_, [&] { ws_.async_close(websocket::close_code::normal, [&](beast::error_code) { done.set_value(); }); });
        closed.get();
    }

private:
    websocket::stream<Stream&>& ws_;
    tcp::socket& socket_;
    asio::io_context& io_;
    bool closeMidMessage_;
    // One write (or close) at a time: the stream takes no second one while one is under way.
    std::mutex writing_;
};

http::response<http::string_body> ToResponse(const HttpReply& reply, unsigned version, bool keepAlive) {
    http::response<http::string_body> response{static_cast<http::status>(reply.Status), version};
    response.set(http::field::server, "pelloran-server");
    response.set(http::field::content_type, reply.ContentType);
    response.keep_alive(keepAlive);
    response.body() = reply.Body;
    response.prepare_payload();
    return response;
}

} // namespace

struct HttpServer::Impl {
    Impl(const Router& r, HttpServerOptions o, FaultTable* f) : router(r), options(std::move(o)), faults(f) {
        if (options.TlsCertificate.empty() != options.TlsKey.empty())
            throw std::runtime_error("TLS needs both a certificate chain and its private key");
        if (options.TlsCertificate.empty()) return;
        tls.emplace(asio::ssl::context::tls_server);
        tls->set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                         asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 | asio::ssl::context::no_tlsv1_1);
        tls->use_certificate_chain_file(options.TlsCertificate.string());
        tls->use_private_key_file(options.TlsKey.string(), asio::ssl::context::pem);
    }

    const Router& router;
    HttpServerOptions options;
    FaultTable* faults;
    std::optional<asio::ssl::context> tls;
    asio::io_context io;
    tcp::acceptor acceptor{io};
    std::thread acceptThread;
    // Runs the asynchronous operations of open WebSockets; kept busy until Stop.
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> socketWork;
    std::thread socketThread;
    std::atomic<bool> stopping{false};
    std::mutex mutex;
    std::condition_variable idle;
    std::unordered_map<uint64_t, tcp::socket*> open;
    uint64_t nextId = 0;

    void AcceptLoop() {
        while (!stopping) {
            tcp::socket socket(io);
            beast::error_code ec;
            acceptor.accept(socket, ec);
            if (stopping) break;
            if (ec) {
                // Out of descriptors, say: wait for connections to close rather than spin.
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                continue;
            }
            std::lock_guard lock(mutex);
            const uint64_t id = nextId++;
            auto owned = std::make_shared<tcp::socket>(std::move(socket));
            open.emplace(id, owned.get());
            std::thread([this, id, owned]() mutable {
                Serve(*owned);
                // The socket goes before the server may: Stop returns once the list is empty.
                owned.reset();
                std::lock_guard done(mutex);
                open.erase(id);
                idle.notify_all();
            }).detach();
        }
    }

    void Serve(tcp::socket& socket) {
        if (!tls) {
            Serve(socket, socket);
        } else {
            asio::ssl::stream<tcp::socket&> stream(socket, *tls);
            beast::error_code ec;
            stream.handshake(asio::ssl::stream_base::server, ec);
            if (!ec) Serve(stream, socket);
        }
        beast::error_code ignored;
        socket.shutdown(tcp::socket::shutdown_both, ignored);
        socket.close(ignored);
    }

    template <class Stream>
    void Serve(Stream& socket, tcp::socket& raw) {
        beast::flat_buffer buffer;
        while (!stopping) {
            http::request_parser<http::string_body> parser;
            parser.body_limit(options.MaxBodyBytes);
            beast::error_code ec;
            http::read(socket, buffer, parser, ec);
            if (ec == http::error::body_limit) {
                Send(socket, HttpReply::Error(413, "payload-too-large", "The body is larger than the server takes."),
                     11, false);
                break;
            }
            if (ec == http::error::end_of_stream || ec == asio::error::eof || ec == asio::error::connection_reset ||
                ec == asio::error::operation_aborted || ec == asio::error::bad_descriptor ||
                ec == asio::error::not_connected)
                break;
            if (ec) {
                if (!stopping)
                    Send(socket, HttpReply::Error(400, "bad-request", "The request is not valid HTTP."), 11, false);
                break;
            }
            auto message = parser.release();
            HttpRequest request;
            request.Stopping = &stopping;
            beast::error_code peer;
            if (const auto remote = raw.remote_endpoint(peer); !peer)
                request.RemoteAddress = remote.address().to_string();
            request.Method = std::string(message.method_string());
            const std::string_view target(message.target().data(), message.target().size());
            const size_t query = target.find('?');
            request.Path = std::string(target.substr(0, query));
            if (query != std::string_view::npos) request.Query = std::string(target.substr(query + 1));
            for (const auto& field : message)
                request.Headers[std::string(field.name_string())] = std::string(field.value());
            request.Body = std::move(message.body());

            std::optional<FaultRule> fault;
            if (faults && request.Path != FaultControlPath) fault = faults->Take(request.Method, request.Path);
            if (fault && fault->DelayMilliseconds > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(fault->DelayMilliseconds));
            const bool upgrade = websocket::is_upgrade(message);
            if (fault && fault->Drop && !upgrade) {
                beast::error_code ignored;
                raw.shutdown(tcp::socket::shutdown_both, ignored);
                break;
            }
            if (fault && fault->Status != 0) {
                if (!Send(socket,
                          HttpReply::Error(fault->Status, "injected-fault", "This answer was injected for a test."),
                          message.version(), message.keep_alive()) ||
                    !message.keep_alive())
                    break;
                continue;
            }
            if (upgrade) {
                ServeSocket(socket, raw, message, request, fault && fault->Drop);
                break;
            }
            HttpReply reply;
            try {
                reply = router.Dispatch(request);
            } catch (const std::exception& error) {
                Platform::Log::Error(std::string("A route failed: ") + error.what());
                reply = HttpReply::Error(500, "internal-error", "The server could not answer this request.");
            }
            // The path only: a query may carry a token.
            if (options.LogRequests)
                Platform::Log::Info(request.Method + " " + request.Path + " " + std::to_string(reply.Status));
            if (fault && fault->DropAfterApplying) {
                beast::error_code ignored;
                raw.shutdown(tcp::socket::shutdown_both, ignored);
                break;
            }
            if (!Send(socket, reply, message.version(), message.keep_alive()) || !message.keep_alive()) break;
        }
    }

    template <class Stream>
    void ServeSocket(Stream& socket, tcp::socket& raw, const http::request<http::string_body>& message,
                     HttpRequest& request, bool closeMidMessage) {
        const Router::SocketHandler* handler = router.FindSocket(request);
        if (!handler) {
            Send(socket, HttpReply::Error(404, "route-not-found", "No socket route has this path."), message.version(),
                 false);
            return;
        }
        if (auto refusal = router.AdmitSocket(request)) {
            Send(socket, *refusal, message.version(), false);
            return;
        }
        websocket::stream<Stream&> ws(socket);
        beast::error_code ec;
        ws.accept(message, ec);
        if (ec) return;
        BeastChannel<Stream> channel(ws, raw, io, closeMidMessage);
        try {
            (*handler)(channel, request);
        } catch (const std::exception& error) {
            Platform::Log::Error(std::string("A socket route failed: ") + error.what());
        }
    }

    template <class Stream>
    bool Send(Stream& socket, const HttpReply& reply, unsigned version, bool keepAlive) {
        auto response = ToResponse(reply, version, keepAlive);
        beast::error_code ec;
        http::write(socket, response, ec);
        return !ec;
    }
};

HttpServer::HttpServer(const Router& router, HttpServerOptions options, FaultTable* faults)
    : impl_(std::make_unique<Impl>(router, std::move(options), faults)) {}

HttpServer::~HttpServer() { Stop(); }

uint16_t HttpServer::Start() {
    const tcp::endpoint endpoint(asio::ip::make_address(impl_->options.Address), impl_->options.Port);
    impl_->acceptor.open(endpoint.protocol());
    impl_->acceptor.set_option(asio::socket_base::reuse_address(true));
    impl_->acceptor.bind(endpoint);
    impl_->acceptor.listen(asio::socket_base::max_listen_connections);
    const uint16_t port = impl_->acceptor.local_endpoint().port();
    impl_->socketWork.emplace(impl_->io.get_executor());
    impl_->socketThread = std::thread([this] { impl_->io.run(); });
    impl_->acceptThread = std::thread([this] { impl_->AcceptLoop(); });
    return port;
}

void HttpServer::Stop() {
    if (!impl_ || !impl_->acceptThread.joinable()) return;
    impl_->stopping = true;
    // shutdown() wakes a thread blocked in accept() or read(); close() from another thread would not.
    ::shutdown(impl_->acceptor.native_handle(), SHUT_RDWR);
    impl_->acceptThread.join();
    beast::error_code ignored;
    impl_->acceptor.close(ignored);
    std::unique_lock lock(impl_->mutex);
    for (auto& [id, socket] : impl_->open) ::shutdown(socket->native_handle(), SHUT_RDWR);
    impl_->idle.wait(lock, [this] { return impl_->open.empty(); });
    lock.unlock();
    impl_->socketWork.reset();
    impl_->io.stop();
    impl_->socketThread.join();
}

} // namespace Pelloran::Server::Http
