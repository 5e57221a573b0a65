/*
 * Runs one WebSocket connection on the network thread and hands its results to callers as tasks.
 * The public methods check their input and post the work to that thread, where name lookup,
 * connect, TLS and the opening handshake follow each other as handlers. Once open, a read loop
 * feeds the received queue or a waiting receive, and sends leave the send queue one by one. The
 * mutex guards the receive queues and the ending error, which both sides use. Posted handlers hold
 * the state, so it outlives the client while work is under way.
 */
#include "platform/net/websocket_client.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <optional>
#include <variant>

#include <boost/asio/connect.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "platform/async/network_thread.h"
#include "platform/net/net_detail.h"

namespace Pelloran::Platform {

using namespace NetDetail;
namespace websocket = boost::beast::websocket;

namespace {

using PlainSocket = websocket::stream<beast::tcp_stream>;
using SecureSocket = websocket::stream<ssl::stream<beast::tcp_stream>>;

// Large enough for any battle snapshot frame.
constexpr size_t MaxMessageBytes = 16 * 1024 * 1024;

} // namespace

// Network-thread state, except the received queue and the open flag, which the main thread reads.
struct WebSocketClient::Impl : std::enable_shared_from_this<WebSocketClient::Impl> {
    explicit Impl(asio::io_context& context) : io(context), resolver(context), deadline(context) {}
    // The last owner can be the network context letting go of its handlers once its thread has stopped,
    // before any close ran: whatever still waits ends here, so that no continuation waiting on this
    // client is left holding what it captured.
    ~Impl() {
        const NetError closed = MakeError(NetErrorKind::Closed, url, "the connection was closed by this client");
        if (connectDone) connectDone->TrySetResult(closed);
        FailSends(closed);
        for (auto& [id, waiter] : waiting) waiter.TrySetResult(WebSocketReceiveResult{ended ? *ended : closed, {}});
    }

    asio::io_context& io;
    std::shared_ptr<ssl::context> tls;
    std::string tlsError;
    NetUrl url;
    std::vector<HttpHeader> headers;
    tcp::resolver resolver;
    asio::steady_timer deadline;
    // Begin fills one of the two by the scheme, and it stays filled. Tcp and WithSocket take the
    // plain one unless secure is set, so neither may run before Begin has got that far.
    std::optional<PlainSocket> plain;
    std::optional<SecureSocket> secure;
    beast::flat_buffer readBuffer;
    websocket::response_type handshakeResponse;
    // started is set and read on the caller's side alone; the flags after it belong to the network
    // thread, so they need no lock.
    bool started = false;
    bool connecting = false;
    bool timedOut = false;
    bool aborted = false;
    bool closing = false;
    std::optional<TaskCompletionSource<NetError>> connectDone;
    CancellationRegistration connectRegistration;

    struct Outgoing {
        std::string text;
        TaskCompletionSource<NetError> done;
    };
    std::deque<Outgoing> sendQueue;
    bool writing = false;

    // Shared with the main thread.
    std::mutex mutex;
    std::deque<std::string> received;
    // The number lets a cancelled receive find and remove its own entry among the others.
    std::deque<std::pair<uint64_t, TaskCompletionSource<WebSocketReceiveResult>>> waiting;
    uint64_t nextWaiter = 1;
    std::optional<NetError> ended;
    std::atomic<bool> open{false};

    beast::tcp_stream& Tcp() { return secure ? beast::get_lowest_layer(*secure) : beast::get_lowest_layer(*plain); }

    template <class F>
    void WithSocket(F&& f) {
        if (secure)
            f(*secure);
        else
            f(*plain);
    }

    void Begin(double timeoutSeconds) {
        // One timer spans name lookup, connect, TLS and handshake. When it is cancelled the
        // handler gets an error and does nothing.
        deadline.expires_after(TimeoutOf(timeoutSeconds));
        deadline.async_wait([self = shared_from_this()](const ErrorCode& ec) {
            if (!ec) self->AbortConnect(true);
        });
        if (url.IsSecure()) {
            secure.emplace(io, *tls);
            // The name has to be in place before the TLS handshake, which checks the certificate
            // against it.
            if (!PrepareTlsStream(secure->next_layer().native_handle(), url.Host))
                return ConnectFailed(
                    MakeError(NetErrorKind::Tls, url, "the host name could not be set for verification"));
        } else {
            plain.emplace(io);
        }
        ResolveHost(resolver, url,
                    [self = shared_from_this()](const ErrorCode& ec, tcp::resolver::results_type results) {
                        self->OnResolved(ec, results);
                    });
    }

    NetError Failure(NetErrorKind kind, std::string_view what, const ErrorCode& ec) {
        // Closing the socket makes pending steps fail with errors of their own, so the flags come
        // first: the caller learns of the abort or the time-out, not of its after-effects.
        if (aborted) return MakeError(NetErrorKind::Aborted, url, "the connection was aborted");
        if (timedOut) return MakeError(NetErrorKind::Timeout, url, "the connection timed out");
        if (kind == NetErrorKind::Protocol && IsTlsError(ec)) kind = NetErrorKind::Tls;
        return MakeError(kind, url, what, ec);
    }

    void OnResolved(const ErrorCode& ec, const tcp::resolver::results_type& results) {
        // An abort or a time-out can end the attempt while a step is pending. The step's handler
        // still runs, and this test, repeated in each one, makes it do nothing.
        if (!connecting) return;
        if (ec) return ConnectFailed(Failure(NetErrorKind::Refused, "the host could not be found", ec));
        // ConnectAsync checked the host by name; this looks at the addresses it resolved to. None
        // left counts as insecure, not as unreachable.
        auto allowed = AllowedEndpoints(results, url.IsSecure());
        if (allowed.empty()) return ConnectFailed(InsecureError(url));
        Tcp().async_connect(allowed, [self = shared_from_this()](const ErrorCode& error, const tcp::endpoint&) {
            self->OnConnected(error);
        });
    }

    void OnConnected(const ErrorCode& ec) {
        if (!connecting) return;
        if (ec) return ConnectFailed(Failure(ConnectFailureKind(ec), "could not connect", ec));
        if (!secure) return Handshake();
        secure->next_layer().async_handshake(
            ssl::stream_base::client, [self = shared_from_this()](const ErrorCode& error) {
                if (!self->connecting) return;
                if (error) return self->ConnectFailed(self->Failure(NetErrorKind::Tls, "TLS handshake failed", error));
                self->Handshake();
            });
    }

    void Handshake() {
        WithSocket([&](auto& ws) {
            // The websocket stream keeps its own time-outs; the connect deadline covers the handshake.
            Tcp().expires_never();
            ws.read_message_max(MaxMessageBytes);
            // The headers are copied into the decorator, which the stream calls when it builds the
            // request.
            ws.set_option(websocket::stream_base::decorator([headers = headers](websocket::request_type& request) {
                request.set(boost::beast::http::field::user_agent, "Pelloran");
                for (const auto& header : headers) request.set(header.Name, header.Value);
            }));
            ws.async_handshake(
                handshakeResponse, url.HostHeader(), url.Target(), [self = shared_from_this()](const ErrorCode& error) {
                    if (!self->connecting) return;
                    if (!error) return self->Opened();
                    // A server that refuses the upgrade (401 for a bad token) says so by status.
                    const unsigned status = self->handshakeResponse.result_int();
                    if (status >= 400 && !self->aborted && !self->timedOut)
                        return self->ConnectFailed(
                            MakeError(NetErrorKind::HttpStatus, self->url, "HTTP status " + std::to_string(status)));
                    self->ConnectFailed(self->Failure(NetErrorKind::Protocol, "the WebSocket handshake failed", error));
                });
        });
    }

    void Opened() {
        // The order matters: connecting must be false or WriteNext would hold back the sends that
        // waited, and open must be true before connectDone completes, so that a continuation finds
        // the client open.
        connecting = false;
        deadline.cancel();
        connectRegistration.Reset();
        WithSocket([](auto& ws) {
            ws.text(true);
            ws.set_option(websocket::stream_base::timeout::suggested(boost::beast::role_type::client));
        });
        open = true;
        if (connectDone) connectDone->TrySetResult(NetError{});
        ReadNext();
        WriteNext();
    }

    void ConnectFailed(NetError error) {
        // The deadline, a cancellation and a failing step can all arrive here; the first one
        // clears connecting and the rest return.
        if (!connecting) return;
        connecting = false;
        deadline.cancel();
        connectRegistration.Reset();
        CloseSocket();
        // Receives and sends that were waiting for the connection get the same error as the
        // connect call.
        End(error);
        if (connectDone) connectDone->TrySetResult(std::move(error));
    }

    void AbortConnect(bool byDeadline) {
        if (!connecting) return;
        (byDeadline ? timedOut : aborted) = true;
        // The flag set above decides the kind, so Failure ignores the one passed here.
        resolver.cancel();
        ConnectFailed(Failure(NetErrorKind::Aborted, "", {}));
    }

    void CloseSocket() {
        if (!plain && !secure) return;
        ErrorCode ignored;
        Tcp().socket().shutdown(tcp::socket::shutdown_both, ignored);
        Tcp().socket().close(ignored);
    }

    void ReadNext() {
        WithSocket([&](auto& ws) {
            ws.async_read(readBuffer, [self = shared_from_this()](const ErrorCode& ec, size_t) { self->OnRead(ec); });
        });
    }

    void OnRead(const ErrorCode& ec) {
        if (ec) {
            // A finished close handshake may bring the peer's reason, which goes into the message;
            // any other error counts as a lost connection.
            const bool clean = ec == websocket::error::closed;
            std::string reason = "the connection closed";
            if (clean) {
                WithSocket([&](auto& ws) {
                    const auto& said = ws.reason().reason;
                    if (!said.empty()) reason += ": " + std::string(said.begin(), said.end());
                });
            }
            End(clean ? MakeError(NetErrorKind::Closed, url, reason)
                      : MakeError(NetErrorKind::Closed, url, "the connection was lost", ec));
            CloseSocket();
            return;
        }
        std::string text = beast::buffers_to_string(readBuffer.data());
        // The buffer is emptied before the next read, which would otherwise append to the old
        // message.
        readBuffer.consume(readBuffer.size());
        Deliver(std::move(text));
        ReadNext();
    }

    void Deliver(std::string text) {
        std::optional<TaskCompletionSource<WebSocketReceiveResult>> waiter;
        {
            std::lock_guard lock(mutex);
            if (!waiting.empty()) {
                // Taken out under the lock but completed after it: a continuation may call
                // ReceiveAsync at once, which locks the same mutex.
                waiter = std::move(waiting.front().second);
                waiting.pop_front();
            } else {
                received.push_back(std::move(text));
            }
        }
        // A waiter that gave up meanwhile leaves the message first in the queue for the next one.
        if (waiter && !waiter->TrySetResult(WebSocketReceiveResult{{}, text})) {
            std::lock_guard lock(mutex);
            received.push_front(std::move(text));
        }
    }

    // Records why the connection ended and tells every waiting receive and send.
    void End(const NetError& error) {
        open = false;
        std::deque<std::pair<uint64_t, TaskCompletionSource<WebSocketReceiveResult>>> waiters;
        {
            std::lock_guard lock(mutex);
            // The first reason stays. A close by this client may end the pending read with an
            // error too, and whichever handler comes first names the cause.
            if (!ended) ended = error;
            // Swapped out so that the waiters are answered without the lock. Since ended is now
            // set, ReceiveAsync adds no new ones.
            waiters.swap(waiting);
        }
        for (auto& [id, waiter] : waiters) waiter.TrySetResult(WebSocketReceiveResult{*ended, {}});
        FailSends(*ended);
    }

    void FailSends(const NetError& error) {
        for (auto& outgoing : sendQueue) outgoing.done.TrySetResult(error);
        sendQueue.clear();
    }

    void WriteNext() {
        // Sends made while connecting wait for the connection.
        if (writing || sendQueue.empty() || connecting) return;
        // Covers sends after a failed connect or a lost connection, which get the recorded cause,
        // and sends made before ConnectAsync, for which there is none yet.
        if (!open) {
            std::optional<NetError> why;
            {
                std::lock_guard lock(mutex);
                why = ended;
            }
            FailSends(why ? *why : MakeError(NetErrorKind::Closed, url, "the connection is not open"));
            return;
        }
        // The stream takes one write at a time. The flag holds back later sends until the handler
        // clears it and starts the next.
        writing = true;
        WithSocket([&](auto& ws) {
            ws.async_write(asio::buffer(sendQueue.front().text), [self = shared_from_this()](const ErrorCode& ec,
                                                                                             size_t) {
                self->writing = false;
                if (self->sendQueue.empty()) return;
                auto outgoing = std::move(self->sendQueue.front());
                self->sendQueue.pop_front();
                outgoing.done.TrySetResult(
                    ec ? MakeError(NetErrorKind::Closed, self->url, "the message could not be sent", ec) : NetError{});
                self->WriteNext();
            });
        });
    }

    void CloseGracefully() {
        // Before the handshake is through there is no WebSocket to close in an orderly way, so the
        // attempt is aborted instead.
        if (connecting) return AbortConnect(false);
        if (!open) return;
        // Cleared at once, so that sends posted after this are refused while the close handshake
        // is still on its way.
        open = false;
        closing = true;
        WithSocket([&](auto& ws) {
            ws.async_close(websocket::close_code::normal, [self = shared_from_this()](const ErrorCode&) {
                self->End(MakeError(NetErrorKind::Closed, self->url, "the connection was closed by this client"));
                self->CloseSocket();
            });
        });
    }
};

WebSocketClient::WebSocketClient(TlsOptions tls)
    : impl_(std::make_shared<Impl>(NetworkThread::Default().Context())), tlsOptions_(std::move(tls)) {}

WebSocketClient::~WebSocketClient() {
    // The handler holds its own reference, so the state lives until the work is done on the
    // network thread even though the client is gone.
    auto impl = impl_;
    asio::post(impl->io, [impl] {
        if (impl->connecting) return impl->AbortConnect(false);
        impl->End(MakeError(NetErrorKind::Closed, impl->url, "the connection was closed by this client"));
        // A close already under way finishes on its own handler, which keeps the state until then.
        if (!impl->closing) impl->CloseSocket();
    });
}

Task<NetError> WebSocketClient::ConnectAsync(std::string url, std::vector<HttpHeader> headers, double timeoutSeconds,
                                             CancellationToken cancellation) {
    TaskCompletionSource<NetError> done;
    auto fail = [&](NetError error) {
        done.TrySetResult(std::move(error));
        return done.GetTask();
    };
    // started is set after all the checks have passed, so a refused address or header leaves the
    // client free to try again; from then on even a failed connect uses it up.
    if (impl_->started) return fail(MakeError(NetErrorKind::InvalidRequest, "this client has already connected"));
    NetUrl parsed;
    std::string parseError;
    if (!NetUrl::TryParse(url, parsed, parseError) || (parsed.Scheme != "ws" && parsed.Scheme != "wss"))
        return fail(MakeError(NetErrorKind::InvalidRequest,
                              "not a ws or wss address: " + (parseError.empty() ? parsed.Scheme : parseError)));
    if (!parsed.IsSecure() && !IsLoopbackHostName(parsed.Host)) return fail(InsecureError(parsed));
    for (const auto& header : headers)
        if (IsUnsafeHeader(header.Name, header.Value))
            return fail(MakeError(NetErrorKind::InvalidRequest, parsed, "a header name or value is malformed"));
    // The TLS context is made by the first secure connection, not at start-up.
    if (parsed.IsSecure() && !impl_->tls) impl_->tls = MakeTlsContext(tlsOptions_, impl_->tlsError);
    if (parsed.IsSecure() && !impl_->tls) return fail(MakeError(NetErrorKind::Tls, parsed, impl_->tlsError));
    if (cancellation.IsCancellationRequested())
        return fail(MakeError(NetErrorKind::Aborted, parsed, "the connection was aborted"));

    impl_->started = true;
    auto impl = impl_;
    asio::post(impl->io, [impl, parsed = std::move(parsed), headers = std::move(headers), timeoutSeconds, done,
                          cancellation]() mutable {
        impl->url = std::move(parsed);
        impl->headers = std::move(headers);
        impl->connectDone = done;
        impl->connecting = true;
        // Weak, because the state itself keeps this registration and a strong reference would hold
        // the state through it. The abort is posted, since a cancellation may come from another
        // thread.
        impl->connectRegistration = cancellation.Register([weak = std::weak_ptr<Impl>(impl), &io = impl->io] {
            asio::post(io, [weak] {
                if (auto i = weak.lock()) i->AbortConnect(false);
            });
        });
        impl->Begin(timeoutSeconds);
    });
    return done.GetTask();
}

namespace {

// The network context drops a posted handler unrun once its thread has stopped; a send left so still ends,
// as closed, or whatever waits on it would wait for ever holding what it captured.
struct PendingSend {
    std::string text;
    TaskCompletionSource<NetError> done;
    bool queued = false;
    ~PendingSend() {
        if (!queued) done.TrySetResult(MakeError(NetErrorKind::Closed, "the connection was closed by this client"));
    }
};

} // namespace

Task<NetError> WebSocketClient::SendTextAsync(std::string text) {
    auto pending = std::make_shared<PendingSend>();
    pending->text = std::move(text);
    auto task = pending->done.GetTask();
    auto impl = impl_;
    asio::post(impl->io, [impl, pending] {
        impl->sendQueue.push_back({std::move(pending->text), pending->done});
        // From here the queue answers for the send; before it, a handler destroyed unrun does so
        // through the destructor.
        pending->queued = true;
        impl->WriteNext();
    });
    return task;
}

Task<WebSocketReceiveResult> WebSocketClient::ReceiveAsync(CancellationToken cancellation) {
    TaskCompletionSource<WebSocketReceiveResult> done;
    uint64_t id = 0;
    {
        std::lock_guard lock(impl_->mutex);
        // Queued messages come before the ending error, so nothing already received is lost when
        // the connection ends.
        if (!impl_->received.empty()) {
            done.TrySetResult(WebSocketReceiveResult{{}, std::move(impl_->received.front())});
            impl_->received.pop_front();
            return done.GetTask();
        }
        if (impl_->ended || !impl_->started) {
            done.TrySetResult(WebSocketReceiveResult{
                impl_->ended ? *impl_->ended : MakeError(NetErrorKind::Closed, "the connection is not open"), {}});
            return done.GetTask();
        }
        id = impl_->nextWaiter++;
        // Added under the same lock that found the queue empty, so a message cannot arrive in
        // between and be missed.
        impl_->waiting.emplace_back(id, done);
    }
    if (cancellation.CanBeCancelled()) {
        auto registration = std::make_shared<CancellationRegistration>();
        *registration = cancellation.Register([weak = std::weak_ptr<Impl>(impl_), id, done] {
            // If Deliver or End has already taken the entry, nothing is erased and the first
            // TrySetResult wins. A message that loses goes back to the front of the queue in
            // Deliver.
            if (auto impl = weak.lock()) {
                std::lock_guard lock(impl->mutex);
                std::erase_if(impl->waiting, [id](const auto& entry) { return entry.first == id; });
            }
            done.TrySetResult(WebSocketReceiveResult{MakeError(NetErrorKind::Aborted, "the wait was cancelled"), {}});
        });
        // The registration lives until the receive completes either way.
        done.GetTask().OnCompleted([registration] { registration->Reset(); });
    }
    return done.GetTask();
}

bool WebSocketClient::TryReceive(std::string& text) {
    std::lock_guard lock(impl_->mutex);
    // Takes from the same queue as ReceiveAsync, so each message goes to one of the two.
    if (impl_->received.empty()) return false;
    text = std::move(impl_->received.front());
    impl_->received.pop_front();
    return true;
}

bool WebSocketClient::IsOpen() const { return impl_->open; }

void WebSocketClient::Close() {
    auto impl = impl_;
    asio::post(impl->io, [impl] { impl->CloseGracefully(); });
}

} // namespace Pelloran::Platform
