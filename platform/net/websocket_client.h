#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/async/cancellation.h"
#include "platform/async/task.h"
#include "platform/net/http_client.h"
#include "platform/net/net_error.h"
#include "platform/net/tls_options.h"

namespace Pelloran::Platform {

// One received text message, or why no more will come.
struct WebSocketReceiveResult {
    NetError Error;
    std::string Text;

    bool Ok() const { return Error.Ok(); }
};

// A WebSocket client for text messages. Once open, a receive loop on the network thread queues every
// whole message; a message cut off by a closing connection is never delivered. Sends go out one at a
// time in call order. Plain ws is refused unless the host is the loopback host.
class WebSocketClient {
public:
    explicit WebSocketClient(TlsOptions tls = {});
    // Closes the connection (without waiting for the peer).
    ~WebSocketClient();
    WebSocketClient(const WebSocketClient&) = delete;
    WebSocketClient& operator=(const WebSocketClient&) = delete;

    // Connects and completes the opening handshake within the time-out. One connection per client.
    Task<NetError> ConnectAsync(std::string url, std::vector<HttpHeader> headers = {}, double timeoutSeconds = 10.0,
                                CancellationToken cancellation = {});

    Task<NetError> SendTextAsync(std::string text);

    // The next message; after the connection ended and the queue is drained, the ending error.
    // Cancelling gives up the wait (kind Aborted) and keeps the connection and the queue.
    Task<WebSocketReceiveResult> ReceiveAsync(CancellationToken cancellation = {});

    // A queued message without waiting; false when none is queued. Safe from any thread.
    bool TryReceive(std::string& text);

    bool IsOpen() const;

    // Sends a normal close and ends the connection; pending receives end with kind Closed.
    void Close();

    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
    TlsOptions tlsOptions_;
};

} // namespace Pelloran::Platform
