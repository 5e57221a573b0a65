#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "server/http/fault_table.h"
#include "server/http/router.h"

namespace Pelloran::Server::Http {

struct HttpServerOptions {
    std::string Address = "127.0.0.1";
    // 0: an ephemeral port, which Start answers.
    uint16_t Port = 5050;
    // A larger body is refused with 413 before it is read whole.
    size_t MaxBodyBytes = 1024 * 1024;
    // Both set: HTTPS and WSS with this PEM certificate chain and private key; both empty: plain.
    std::filesystem::path TlsCertificate;
    std::filesystem::path TlsKey;
    // One log line per answered request: method, path (never the query) and status.
    bool LogRequests = false;
    // Connections past this many are accepted and closed at once, so that idle sockets cannot take
    // every descriptor the process has.
    size_t MaxConnections = 900;
    // From the first byte of a request (or the TLS handshake) to the end of its header.
    std::chrono::milliseconds HeaderTimeout{10000};
    // For a request's body, and for sending a reply.
    std::chrono::milliseconds ReadTimeout{30000};
    // How long a connection may wait for its next request.
    std::chrono::milliseconds IdleTimeout{60000};
    // A larger channel message closes its channel with 1009.
    size_t MaxChannelMessageBytes = 64 * 1024;
    // The threads that run the sockets; route handlers never run on them.
    size_t IoThreads = 2;
    // The threads route handlers and channel callbacks run on; they may block (the database). Reads
    // (GET and HEAD) run on as many of their own.
    size_t Workers = 32;
};

// One open WebSocket, as a socket route's handler sees it. Safe to call from any thread.
class WebSocketChannel {
public:
    virtual ~WebSocketChannel() = default;
    // Queues a text message; false once the channel is closing or gone. A channel that falls too far
    // behind is closed rather than queued without end.
    virtual bool Send(std::shared_ptr<const std::string> text) = 0;
    bool Send(std::string text) { return Send(std::make_shared<const std::string>(std::move(text))); }
    // Sends what is queued, then closes with the code and reason.
    virtual void Close(uint16_t code = 1000, std::string reason = {}) = 0;
};

// HTTP/1.1 with keep-alive and WebSocket upgrades over Boost.Beast: the sockets run asynchronously on
// a few threads, each connection on a strand of its own, while route handlers and channel callbacks
// run on a bounded pool of workers, where one may block on the database without stalling a socket.
class HttpServer final {
public:
    // faults is consulted for every request except those to "/dev/faults" when given; null in normal runs.
    // Throws when the TLS certificate or key cannot be read.
    HttpServer(const Router& router, HttpServerOptions options, FaultTable* faults = nullptr);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds and starts accepting; answers the bound port. Throws when the address cannot be bound.
    uint16_t Start();
    // Stops accepting, ends every open connection and waits for the handlers under way.
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace Pelloran::Server::Http
