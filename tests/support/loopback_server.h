/*
 * Runs one thread that accepts connections and a further thread per connection, which reads
 * requests in a loop until the client leaves, an answer ends the connection or the server stops. A
 * request is recorded first, then goes to the socket handler if it asks for an upgrade and such a
 * handler was given, otherwise to the request handler. Both handlers run on connection threads
 * without the server's lock, so state they share with a test needs its own guarding. The
 * destructor wakes blocked socket calls and delays, then joins the threads, so a handler that does
 * not return keeps it waiting.
 */
#pragma once

// A small HTTP and WebSocket server on an ephemeral loopback port, for client tests: a handler
// answers each request (or delays it, or drops the connection), and an optional WebSocket handler
// talks to each upgraded connection. With a certificate it speaks TLS only.

#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

namespace Pelloran::Testing {

struct LoopbackRequest {
    std::string Method;
    std::string Target;                         // path and query
    std::map<std::string, std::string> Headers; // names in lower case
    std::string Body;

    // An absent header and one sent without a value both give an empty string. The lookup is
    // exact: "content-type" can match, "Content-Type" cannot.
    std::string Header(const std::string& lowerName) const {
        auto it = Headers.find(lowerName);
        return it == Headers.end() ? std::string() : it->second;
    }
};

struct LoopbackReply {
    int Status = 200;
    std::string Body;
    std::string ContentType = "application/json";
    double DelaySeconds = 0;
    // Closes the connection without answering (after the delay).
    bool Drop = false;
};

// One upgraded WebSocket connection, as the handler sees it.
class LoopbackSocket {
public:
    virtual ~LoopbackSocket() = default;
    // Gives nothing once the peer has closed or the read failed; text and binary messages come
    // back alike.
    virtual std::optional<std::string> Read() = 0;
    virtual bool Write(const std::string& text) = 0;
    // Sends the first half of `text` as an unfinished message, then drops the connection.
    virtual void WriteHalfAndDrop(const std::string& text) = 0;
    virtual void Close() = 0;
};

class LoopbackServer {
public:
    using Handler = std::function<LoopbackReply(const LoopbackRequest&)>;
    using SocketHandler = std::function<void(LoopbackSocket&, const LoopbackRequest&)>;

    struct Tls {
        std::string CertificatePem;
        std::string KeyPem;
    };

    explicit LoopbackServer(Handler handler, SocketHandler sockets = {}, std::optional<Tls> tls = std::nullopt)
        : handler_(std::move(handler)), sockets_(std::move(sockets)), acceptor_(io_) {
        namespace asio = boost::asio;
        if (tls) {
            tls_.emplace(asio::ssl::context::tls_server);
            tls_->use_certificate_chain(asio::buffer(tls->CertificatePem));
            tls_->use_private_key(asio::buffer(tls->KeyPem), asio::ssl::context::pem);
        }
        // Port 0 lets the system pick a free port, which is read back after the bind.
        const asio::ip::tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
        acceptor_.open(endpoint.protocol());
        acceptor_.set_option(asio::socket_base::reuse_address(true));
        acceptor_.bind(endpoint);
        acceptor_.listen();
        port_ = acceptor_.local_endpoint().port();
        // Started last, because the thread uses the acceptor, the lock and the lists at once; a
        // failed bind or a bad certificate throws before there is a thread to join.
        acceptThread_ = std::thread([this] { AcceptLoop(); });
    }

    ~LoopbackServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            // Shutting a socket down makes a blocked read or write on it return, while closing it
            // stays with the connection's own thread.
            for (int fd : open_) ::shutdown(fd, SHUT_RDWR);
        }
        wake_.notify_all();
        ::shutdown(acceptor_.native_handle(), SHUT_RDWR);
        // Joined before the list is taken: once this thread has ended nothing adds to threads_, so
        // the swap below gets them all.
        if (acceptThread_.joinable()) acceptThread_.join();
        std::vector<std::thread> threads;
        {
            std::lock_guard lock(mutex_);
            threads.swap(threads_);
        }
        // Joined without the lock, since a connection thread takes it to erase its descriptor
        // before it ends.
        for (auto& thread : threads)
            if (thread.joinable()) thread.join();
    }

    uint16_t Port() const { return port_; }
    std::string Url(const std::string& scheme = "http", const std::string& pathAndQuery = "",
                    const std::string& host = "127.0.0.1") const {
        return scheme + "://" + host + ":" + std::to_string(port_) + pathAndQuery;
    }

    std::vector<LoopbackRequest> Requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    size_t RequestCount() const {
        std::lock_guard lock(mutex_);
        return requests_.size();
    }

private:
    using Tcp = boost::asio::ip::tcp;

    void AcceptLoop() {
        for (;;) {
            boost::system::error_code ec;
            Tcp::socket socket(io_);
            // The error code form keeps a failed accept from throwing out of the thread, which
            // would end the process.
            acceptor_.accept(socket, ec);
            // Held to the end of the pass, so a new connection is either in open_ when the
            // destructor shuts the sockets down, or is accepted after stopping_ was set and
            // dropped here.
            std::lock_guard lock(mutex_);
            if (stopping_) return;
            if (ec) continue;
            socket.set_option(Tcp::no_delay(true), ec);
            const int fd = socket.native_handle();
            open_.insert(fd);
            // The descriptor is captured apart from the socket because ServeTls moves the socket
            // away, and the number is still needed for the erase.
            threads_.emplace_back([this, s = std::make_shared<Tcp::socket>(std::move(socket)), fd]() mutable {
                try {
                    if (tls_)
                        ServeTls(std::move(*s));
                    else
                        Serve(*s);
                } catch (const std::exception&) {
                    // A client that went away or failed its handshake ends only its own connection.
                }
                std::lock_guard lock(mutex_);
                open_.erase(fd);
            });
        }
    }

    void ServeTls(Tcp::socket socket) {
        boost::asio::ssl::stream<Tcp::socket> stream(std::move(socket), *tls_);
        stream.handshake(boost::asio::ssl::stream_base::server);
        Serve(stream);
    }

    // Waits out a reply's delay, or less when the server stops.
    void Wait(double seconds) {
        std::unique_lock lock(mutex_);
        // The predicate makes a wait that begins after the stop return immediately, and ignores
        // spurious wakeups.
        wake_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopping_; });
    }

    template <class Stream>
    void Serve(Stream& stream) {
        namespace http = boost::beast::http;
        // Lives across requests, as a read may take in bytes of the next request along with the
        // current one.
        boost::beast::flat_buffer buffer;
        for (;;) {
            http::request_parser<http::string_body> parser;
            // A body over 64 MiB (67,108,864 bytes) makes the read fail, which ends the connection
            // without an answer.
            parser.body_limit(64 * 1024 * 1024);
            boost::system::error_code ec;
            http::read(stream, buffer, parser, ec);
            if (ec) return;
            auto message = parser.release();
            LoopbackRequest request;
            request.Method = std::string(message.method_string());
            request.Target = std::string(message.target());
            for (const auto& field : message) {
                std::string name(field.name_string());
                std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
                // A header name sent more than once keeps its last value.
                request.Headers[name] = std::string(field.value());
            }
            request.Body = message.body();
            {
                std::lock_guard lock(mutex_);
                // Recorded before a handler runs, so a test that has its answer also finds the
                // request here, and dropped or delayed requests count too.
                requests_.push_back(request);
            }
            // Without a socket handler an upgrade request is answered like an ordinary one. With
            // one, the connection is not read as HTTP again and ends when the handler returns.
            if (sockets_ && boost::beast::websocket::is_upgrade(message)) return ServeSocket(stream, message, request);
            LoopbackReply reply = handler_(request);
            if (reply.DelaySeconds > 0) Wait(reply.DelaySeconds);
            if (reply.Drop) return;
            http::response<http::string_body> response(static_cast<http::status>(reply.Status), 11);
            response.set(http::field::content_type, reply.ContentType);
            response.body() = reply.Body;
            // Follows the client's wish: with "Connection: close" the loop ends after this answer,
            // otherwise it reads the next request on the same connection.
            response.keep_alive(message.keep_alive());
            response.prepare_payload();
            http::write(stream, response, ec);
            if (ec || !response.keep_alive()) return;
        }
    }

    template <class Stream, class Message>
    void ServeSocket(Stream& stream, const Message& upgrade, const LoopbackRequest& request) {
        namespace websocket = boost::beast::websocket;
        struct Socket final : LoopbackSocket {
            explicit Socket(Stream& next) : ws(next) {}
            // Refers to the caller's stream without owning it, so the same code serves plain and
            // TLS connections.
            websocket::stream<Stream&> ws;
            std::optional<std::string> Read() override {
                boost::beast::flat_buffer buffer;
                boost::system::error_code ec;
                ws.read(buffer, ec);
                if (ec) return std::nullopt;
                return boost::beast::buffers_to_string(buffer.data());
            }
            bool Write(const std::string& text) override {
                boost::system::error_code ec;
                ws.text(true);
                ws.write(boost::asio::buffer(text), ec);
                return !ec;
            }
            void WriteHalfAndDrop(const std::string& text) override {
                boost::system::error_code ec;
                ws.text(true);
                // The false marks the message as unfinished. The half is counted in bytes and
                // rounded down: of 7 bytes 3 are sent.
                ws.write_some(false, boost::asio::buffer(text.data(), text.size() / 2), ec);
                // Goes beneath the WebSocket and TLS layers, so the peer sees the connection end
                // with no closing message from either.
                auto& socket = boost::beast::get_lowest_layer(ws);
                socket.shutdown(Tcp::socket::shutdown_both, ec);
                socket.close(ec);
            }
            void Close() override {
                boost::system::error_code ec;
                ws.close(websocket::close_code::normal, ec);
            }
        };
        Socket socket(stream);
        // Throws when the handshake fails, which ends this connection in AcceptLoop's catch before
        // the handler is called.
        socket.ws.accept(upgrade);
        sockets_(socket, request);
    }

    Handler handler_;
    SocketHandler sockets_;
    boost::asio::io_context io_;
    std::optional<boost::asio::ssl::context> tls_;
    Tcp::acceptor acceptor_;
    uint16_t port_ = 0;
    std::thread acceptThread_;
    // Guards stopping_, open_, threads_ and requests_; port_ needs no lock, being set before the
    // first thread starts.
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::set<int> open_;
    std::vector<std::thread> threads_;
    std::vector<LoopbackRequest> requests_;
};

} // namespace Pelloran::Testing
