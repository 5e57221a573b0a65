#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>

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
};

// One open WebSocket, as a socket route's handler sees it.
class WebSocketChannel {
public:
    virtual ~WebSocketChannel() = default;
    // The next text message; none once the peer closed or the connection broke.
    virtual std::optional<std::string> Read() = 0;
    // False once the connection is gone.
    virtual bool Write(std::string_view text) = 0;
    virtual void Close() = 0;
};

// HTTP/1.1 with keep-alive and WebSocket upgrades over Boost.Beast, one thread per connection: a
// development and test server, where a handler may block on the database without stalling others.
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
    // Stops accepting, ends every open connection and waits for their threads.
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace Pelloran::Server::Http
