/*
 * Serves a Router's routes over HTTP and WebSocket, with TLS when a certificate is set. Accepted
 * sockets become HttpSessions, which read a request, apply any injected fault, run the route on a
 * thread pool, write the reply and read again; an upgrade moves the stream and its slot into a
 * ChannelSession. Socket work belongs to a strand per connection, and pool threads post their
 * results back to it, so most session state needs no lock. Connections counts the slots and keeps
 * a closer for each, which lets Stop end every connection and wait for the last before it joins
 * the threads.
 */
#include "server/http/http_server.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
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

// Requests to this path skip the fault table, so a rule for "/" cannot cut off the route that
// controls the faults.
constexpr std::string_view FaultControlPath = "/dev/faults";
// A channel this many sends behind its peer is closed; its client reconnects and catches up.
constexpr size_t MostQueuedSends = 160;
// A message is read this much at a time, so that one past the limit is never held whole.
constexpr size_t ReadChunk = 16 * 1024;

using PlainStream = beast::tcp_stream;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;
using Message = http::request<http::string_body>;

// prepare_payload derives Content-Length from the body, so it has to come after the body is
// assigned. keep_alive writes the Connection header that suits the version.
http::response<http::string_body> ToResponse(const HttpReply& reply, unsigned version, bool keepAlive) {
    http::response<http::string_body> response{static_cast<http::status>(reply.Status), version};
    response.set(http::field::server, "pelloran-server");
    response.set(http::field::content_type, reply.ContentType);
    response.keep_alive(keepAlive);
    response.body() = reply.Body;
    response.prepare_payload();
    return response;
}

// The open connections, so that the cap can be counted and Stop can end them all.
class Connections {
public:
    explicit Connections(size_t most) : most_(most) {}

    // A slot for a new connection; none past the cap.
    std::optional<uint64_t> Open() {
        // The entry is made without a closer, so the connection counts toward the cap before its
        // session exists. Ids only count up, so a late call with an old id cannot touch a newer
        // connection.
        std::lock_guard lock(mutex_);
        if (closers_.size() >= most_) return std::nullopt;
        const uint64_t id = nextId_++;
        closers_.emplace(id, nullptr);
        return id;
    }
    void SetCloser(uint64_t id, std::function<void()> closer) {
        std::lock_guard lock(mutex_);
        // An upgraded connection keeps its id, so the channel's closer simply replaces that of the
        // HTTP session. An id already released is ignored.
        if (auto it = closers_.find(id); it != closers_.end()) it->second = std::move(closer);
    }
    void Release(uint64_t id) {
        std::lock_guard lock(mutex_);
        closers_.erase(id);
        empty_.notify_all();
    }
    void CloseAll() {
        // The closers are copied and their entries stay. An entry goes only when its Slot is
        // destroyed, which is what AwaitEmpty waits for.
        std::vector<std::function<void()>> closers;
        {
            std::lock_guard lock(mutex_);
            for (auto& [id, closer] : closers_)
                if (closer) closers.push_back(closer);
        }
        // Outside the lock: a closer may drop the last hold on a connection, which releases its slot.
        for (auto& closer : closers) closer();
    }
    // Ends only if no further slots are opened, so accepting has to be over before this is called.
    void AwaitEmpty() {
        std::unique_lock lock(mutex_);
        empty_.wait(lock, [this] { return closers_.empty(); });
    }

private:
    const size_t most_;
    std::mutex mutex_;
    std::condition_variable empty_;
    std::unordered_map<uint64_t, std::function<void()>> closers_;
    uint64_t nextId_ = 0;
};

// A connection's place among the open ones, given back when the connection (HTTP or WebSocket) goes.
class Slot {
public:
    Slot(Connections& connections, uint64_t id) : connections_(&connections), id_(id) {}
    // The source is left with a null pointer, so its destructor releases nothing and the place is
    // given back exactly once. Id and Of are for a Slot that still holds its place: Of
    // dereferences the pointer.
    Slot(Slot&& other) noexcept : connections_(std::exchange(other.connections_, nullptr)), id_(other.id_) {}
    Slot& operator=(Slot&&) = delete;
    ~Slot() {
        if (connections_) connections_->Release(id_);
    }
    uint64_t Id() const { return id_; }
    Connections& Of() const { return *connections_; }

private:
    Connections* connections_;
    uint64_t id_;
};

// Works on the TCP socket under any TLS or WebSocket layer, so no closing message of those
// protocols is sent. Operations still pending on the socket complete with an error, which lets go
// of the session references their handlers hold. Errors are ignored because the peer may already
// have gone.
template <class Stream>
void CloseSocket(Stream& stream) {
    beast::error_code ignored;
    auto& socket = beast::get_lowest_layer(stream).socket();
    socket.shutdown(tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
}

// Everything the connections share.
struct ServerState {
    // connections and both pools are sized from the options member, not from the moved-out
    // parameter, so options must stay declared before them. Zero counts are raised to 1: a cap of
    // 0 would refuse every connection and a pool without threads would never run a route. A
    // certificate or key that cannot be loaded throws here, before anything listens.
    ServerState(const Router& r, HttpServerOptions o, FaultTable* f)
        : router(r), options(std::move(o)), faults(f), connections(std::max<size_t>(options.MaxConnections, 1)),
          workers(std::max<size_t>(options.Workers, 1)), readers(std::max<size_t>(options.Workers, 1)) {
        if (options.TlsCertificate.empty() != options.TlsKey.empty())
            throw std::runtime_error("TLS needs both a certificate chain and its private key");
        if (options.TlsCertificate.empty()) return;
        tls.emplace(asio::ssl::context::tls_server);
        // With the older protocols switched off, TLS 1.2 is the lowest version a client can agree
        // on.
        tls->set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                         asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 | asio::ssl::context::no_tlsv1_1);
        tls->use_certificate_chain_file(options.TlsCertificate.string());
        tls->use_private_key_file(options.TlsKey.string(), asio::ssl::context::pem);
    }

    // Held by reference, and sessions keep pointers to handlers inside it, so the router must
    // outlive the server.
    const Router& router;
    HttpServerOptions options;
    // Null when no faults are to be injected.
    FaultTable* faults;
    std::optional<asio::ssl::context> tls;
    Connections connections;
    asio::io_context io;
    // On a strand of its own, so that the accept handler and the close that Stop posts never run
    // at the same time.
    tcp::acceptor acceptor{asio::make_strand(io)};
    // Keeps io.run() from returning while no operation is pending; Stop resets it.
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
    std::vector<std::thread> ioThreads;
    asio::thread_pool workers;
    // Reads have workers of their own: a read never queues behind saves waiting for their commit.
    asio::thread_pool readers;
    // Atomic because routes poll it from pool threads through HttpRequest::Stopping while Stop
    // sets it from another.
    std::atomic<bool> stopping{false};
    // Neither atomic nor locked, so Start and Stop must not be called at the same time from
    // different threads.
    bool started = false;

    void Accept();
    template <class Stream>
    void Open(Stream stream, Slot slot, std::string remote);
};

template <class Stream>
class ChannelSession;

// One HTTP connection, handling one request at a time: nothing is read while a route runs, so the
// pool thread has request_ to itself. Each pending operation or task holds a shared_ptr to the
// session. When the last one goes, the session is destroyed and its slot freed.
template <class Stream>
class HttpSession final : public std::enable_shared_from_this<HttpSession<Stream>> {
public:
    HttpSession(ServerState& server, Stream stream, Slot slot, std::string remote)
        : server_(server), stream_(std::move(stream)), slot_(std::move(slot)), remote_(std::move(remote)),
          delay_(stream_.get_executor()) {}

    // Separate from the constructor because shared_from_this needs an owning shared_ptr first. The
    // closer holds only a weak pointer: a strong one would keep the session, and with it the slot,
    // alive for ever. It posts to the stream's executor because Stop calls it from a foreign
    // thread.
    void Start() {
        std::weak_ptr<HttpSession> weak = this->shared_from_this();
        slot_.Of().SetCloser(slot_.Id(), [weak, executor = stream_.get_executor()] {
            asio::post(executor, [weak] {
                if (auto self = weak.lock()) self->Abort();
            });
        });
        if constexpr (std::is_same_v<Stream, TlsStream>) {
            // The handshake gets the header timeout. When it fails nothing is answered; the
            // handler drops the last reference and the socket closes with the session.
            Lowest().expires_after(server_.options.HeaderTimeout);
            stream_.async_handshake(asio::ssl::stream_base::server,
                                    [self = this->shared_from_this()](beast::error_code ec) {
                                        if (!ec) self->ReadNext();
                                    });
        } else {
            ReadNext();
        }
    }

private:
    beast::tcp_stream& Lowest() { return beast::get_lowest_layer(stream_); }

    // Cuts the connection without an answer. The timer is cancelled as well, since a waiting fault
    // delay of up to 60 seconds would otherwise keep the session and its slot alive.
    void Abort() {
        aborted_ = true;
        delay_.cancel();
        CloseSocket(stream_);
    }

    void ReadNext() {
        if (aborted_ || server_.stopping) return;
        // A request parser serves a single message, so each request gets a fresh one.
        parser_.emplace();
        parser_->body_limit(server_.options.MaxBodyBytes);
        // Bytes of a pipelined request may already have arrived with the previous one. Waiting for
        // more input could then stall until the idle timeout.
        if (buffer_.size() > 0) return ReadHeader();
        // Waiting for a request is idle time; the header timeout starts with its first byte.
        Lowest().expires_after(server_.options.IdleTimeout);
        stream_.async_read_some(buffer_.prepare(4096),
                                [self = this->shared_from_this()](beast::error_code ec, size_t read) {
                                    if (ec) return self->End();
                                    self->buffer_.commit(read);
                                    self->ReadHeader();
                                });
    }

    // Two deadlines in turn: the header must be complete within HeaderTimeout, then the body gets
    // a new one of ReadTimeout. buffer_ is passed to both reads because it may hold body bytes
    // that came with the header.
    void ReadHeader() {
        Lowest().expires_after(server_.options.HeaderTimeout);
        http::async_read_header(
            stream_, buffer_, *parser_, [self = this->shared_from_this()](beast::error_code ec, size_t) {
                if (ec) return self->Failed(ec);
                self->Lowest().expires_after(self->server_.options.ReadTimeout);
                http::async_read(self->stream_, self->buffer_, *self->parser_, [self](beast::error_code ec, size_t) {
                    if (ec) return self->Failed(ec);
                    self->OnRequest();
                });
            });
    }

    // Answers given here close the connection: the rest of the bad request is still on the wire
    // and could not be told from the next one. The version is given as 11, Beast's form of
    // HTTP/1.1, since parsing may have failed before a version was known.
    void Failed(beast::error_code ec) {
        if (ec == http::error::body_limit)
            return Reply(HttpReply::Error(413, "payload-too-large", "The body is larger than the server takes."), 11,
                         false);
        // A peer that went or stalled gets no answer; only a request that is not HTTP gets one.
        if (ec == http::error::end_of_stream || ec == asio::error::eof || ec == beast::error::timeout ||
            ec == asio::error::operation_aborted || ec == asio::error::connection_reset ||
            ec == asio::error::bad_descriptor || ec == asio::error::not_connected || aborted_ || server_.stopping ||
            ec.category() == asio::error::get_ssl_category() || ec == asio::ssl::error::stream_truncated)
            return End();
        Reply(HttpReply::Error(400, "bad-request", "The request is not valid HTTP."), 11, false);
    }

    void OnRequest() {
        message_ = parser_->release();
        parser_.reset();
        request_ = HttpRequest();
        request_.Stopping = &server_.stopping;
        request_.RemoteAddress = remote_;
        request_.Method = std::string(message_.method_string());
        // Split at the first "?" only: "/a?b=1?c" gives the path "/a" and the query "b=1?c".
        // Without one, find returns npos and the whole target is the path.
        const std::string_view target(message_.target().data(), message_.target().size());
        const size_t query = target.find('?');
        request_.Path = std::string(target.substr(0, query));
        if (query != std::string_view::npos) request_.Query = std::string(target.substr(query + 1));
        // Names differing only in case share an entry, so of a repeated header the last value is
        // kept.
        for (const auto& field : message_)
            request_.Headers[std::string(field.name_string())] = std::string(field.value());
        // Only the body is moved out. Proceed, Upgrade and the reply still read the method,
        // version and headers from message_.
        request_.Body = std::move(message_.body());

        fault_.reset();
        // Take uses up one count of the rule, so it is asked once per request and the answer kept
        // for the later steps.
        if (server_.faults && request_.Path != FaultControlPath)
            fault_ = server_.faults->Take(request_.Method, request_.Path);
        if (fault_ && fault_->DelayMilliseconds > 0) {
            // The body's deadline is lifted so that it does not run on through the injected delay.
            Lowest().expires_never();
            delay_.expires_after(std::chrono::milliseconds(fault_->DelayMilliseconds));
            delay_.async_wait([self = this->shared_from_this()](beast::error_code ec) {
                if (!ec && !self->aborted_) self->Proceed();
            });
            return;
        }
        Proceed();
    }

    // The order settles which fault wins: Drop comes before Status, and Status before the route
    // runs, so neither carries the request out. On an upgrade Drop is passed on instead, to cut
    // the channel in the middle of a message. DropAfterApplying is looked at only once the route
    // has returned.
    void Proceed() {
        const bool upgrade = websocket::is_upgrade(message_);
        const bool keepAlive = message_.keep_alive();
        if (fault_ && fault_->Drop && !upgrade) return Abort();
        if (fault_ && fault_->Status != 0)
            return Reply(HttpReply::Error(fault_->Status, "injected-fault", "This answer was injected for a test."),
                         message_.version(), keepAlive);
        // The handler may block; the socket waits for it without a deadline of its own.
        Lowest().expires_never();
        if (upgrade) return Upgrade(fault_ && fault_->Drop);
        const bool reading = message_.method() == http::verb::get || message_.method() == http::verb::head;
        // The route runs on a pool thread, never on a socket thread, so a slow one does not hold
        // up other connections' input and output. An exception that left a pool task would end the
        // process, which is why it is turned into a 500 here.
        asio::post(reading ? server_.readers : server_.workers, [self = this->shared_from_this()] {
            HttpReply reply;
            try {
                reply = self->server_.router.Dispatch(self->request_);
            } catch (const std::exception& error) {
                Platform::Log::Error(std::string("A route failed: ") + error.what());
                reply = HttpReply::Error(500, "internal-error", "The server could not answer this request.");
            }
            // The path only: a query may carry a token.
            if (self->server_.options.LogRequests)
                Platform::Log::Info(self->request_.Method + " " + self->request_.Path + " " +
                                    std::to_string(reply.Status));
            // Back on the connection's strand before the stream is touched. The connection may
            // have been aborted in the meantime: what the route did then stands and only its reply
            // is dropped.
            asio::post(self->stream_.get_executor(), [self, reply = std::move(reply)]() mutable {
                if (self->aborted_) return;
                if (self->fault_ && self->fault_->DropAfterApplying) return self->Abort();
                self->Reply(reply, self->message_.version(), self->message_.keep_alive());
            });
        });
    }

    // Finds and admits the socket route on a worker, since the check may block, and settles the
    // outcome on the strand. An empty refusal means admitted, and handler is then not null. A
    // refusal is sent as an ordinary HTTP reply, after which the connection closes.
    void Upgrade(bool closeMidMessage) {
        asio::post(server_.workers, [self = this->shared_from_this(), closeMidMessage] {
            std::optional<HttpReply> refusal;
            const Router::SocketHandler* handler = nullptr;
            try {
                handler = self->server_.router.FindSocket(self->request_);
                if (!handler)
                    refusal = HttpReply::Error(404, "route-not-found", "No socket route has this path.");
                else
                    refusal = self->server_.router.AdmitSocket(self->request_);
            } catch (const std::exception& error) {
                Platform::Log::Error(std::string("A socket gate failed: ") + error.what());
                refusal = HttpReply::Error(500, "internal-error", "The server could not answer this request.");
            }
            asio::post(self->stream_.get_executor(), [self, handler, refusal = std::move(refusal), closeMidMessage] {
                if (self->aborted_ || self->server_.stopping) return;
                if (refusal) return self->Reply(*refusal, self->message_.version(), false);
                // Stream, slot and request move into the channel, so the connection keeps its
                // place in the count throughout. This session is then an empty shell that nothing
                // may use, and it goes when its last task returns.
                std::make_shared<ChannelSession<Stream>>(self->server_, std::move(self->stream_),
                                                         std::move(self->slot_), *handler, std::move(self->request_),
                                                         closeMidMessage)
                    ->Start(std::move(self->message_));
            });
        });
    }

    // async_write needs the message to stay in place until it completes, so the response is a
    // member and is reset only in the handler. The write gets ReadTimeout as its deadline, and the
    // next request is read only after it has finished.
    void Reply(const HttpReply& reply, unsigned version, bool keepAlive) {
        response_ = ToResponse(reply, version, keepAlive);
        Lowest().expires_after(server_.options.ReadTimeout);
        http::async_write(stream_, *response_,
                          [self = this->shared_from_this(), keepAlive](beast::error_code ec, size_t) {
                              self->response_.reset();
                              if (ec || !keepAlive) return self->End();
                              self->ReadNext();
                          });
    }

    // aborted_ doubles as the mark that the socket is closed, so a second call, or one after
    // Abort, does nothing.
    void End() {
        if (!aborted_) CloseSocket(stream_);
        aborted_ = true;
    }

    ServerState& server_;
    Stream stream_;
    Slot slot_;
    std::string remote_;
    asio::steady_timer delay_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    Message message_;
    HttpRequest request_;
    std::optional<FaultRule> fault_;
    std::optional<http::response<http::string_body>> response_;
    bool aborted_ = false;
};

// An open WebSocket: reads one message at a time and hands it to the route's callbacks on a strand of
// the worker pool, reading the next once they are done; sends go out of a bounded queue.
template <class Stream>
class ChannelSession final : public WebSocketChannel, public std::enable_shared_from_this<ChannelSession<Stream>> {
public:
    // calls_ is a strand on the write workers, so channel callbacks share those threads with
    // changing requests and not with the readers.
    ChannelSession(ServerState& server, Stream stream, Slot slot, const Router::SocketHandler& handler,
                   HttpRequest request, bool closeMidMessage)
        : server_(server), ws_(std::move(stream)), slot_(std::move(slot)), handler_(handler),
          request_(std::move(request)), calls_(asio::make_strand(server.workers)), closeMidMessage_(closeMidMessage) {}

    // Completes the WebSocket handshake, lets the route build its callbacks and only then begins
    // to read, so no message can arrive before callbacks_ is set. The closer registered here
    // replaces that of the HTTP session, which no longer owns the stream.
    void Start(Message upgrade) {
        std::weak_ptr<ChannelSession> weak = this->shared_from_this();
        slot_.Of().SetCloser(slot_.Id(), [weak, executor = ws_.get_executor()] {
            asio::post(executor, [weak] {
                if (auto self = weak.lock()) {
                    CloseSocket(self->ws_);
                    self->End();
                }
            });
        });
        // Stop may have taken the closers between the upgrade and here.
        if (server_.stopping) {
            CloseSocket(ws_);
            return;
        }
        // The WebSocket layer keeps its own timeouts, set on the next line; the TCP stream's timer
        // has to be off or the two would interfere.
        beast::get_lowest_layer(ws_).expires_never();
        ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
        // The size limit is kept here rather than by the stream's read_message_max: the stream's own
        // refusal cuts the connection while the peer is still sending, so the peer never reads the
        // 1009 it was sent. A close of ours reads past the rest of the message first.
        ws_.read_message_max(0);
        ws_.text(true);
        ws_.async_accept(upgrade, [self = this->shared_from_this()](beast::error_code ec) {
            if (ec) return self->End();
            self->open_ = true;
            asio::post(self->calls_, [self] {
                try {
                    self->callbacks_ = self->handler_(self, self->request_);
                } catch (const std::exception& error) {
                    Platform::Log::Error(std::string("A socket route failed: ") + error.what());
                    self->Refuse(websocket::close_code::internal_error, "internal-error");
                    return;
                }
                asio::post(self->ws_.get_executor(), [self] { self->Read(); });
            });
        });
    }

    using WebSocketChannel::Send;
    // May be called from any thread. True means only that the text was handed on, not that it was
    // sent: the strand checks again, as the channel may close in between. The text is shared, so
    // one string can go to many channels without being copied.
    bool Send(std::shared_ptr<const std::string> text) override {
        if (closing_ || ended_) return false;
        asio::post(ws_.get_executor(), [self = this->shared_from_this(), text = std::move(text)]() mutable {
            if (self->closing_ || self->ended_) return;
            // The message being written has already left the queue, so up to 160 can wait behind
            // it; the next one cuts the channel.
            if (self->queue_.size() >= MostQueuedSends) {
                // A peer this far behind may have stopped reading, so a close frame would wait behind
                // the write under way for ever: the connection is cut instead.
                CloseSocket(self->ws_);
                return self->End();
            }
            self->queue_.push_back(std::move(text));
            if (!self->writing_) self->WriteNext();
        });
        return true;
    }

    // closing_ is set on the caller's thread, so Send refuses from here on, even before the posted
    // part runs. The first reason given is kept. A write under way is allowed to finish, and its
    // handler then calls CloseNow; messages still queued behind it are dropped.
    void Close(uint16_t code, std::string reason) override {
        closing_ = true;
        asio::post(ws_.get_executor(), [self = this->shared_from_this(), code, reason = std::move(reason)]() mutable {
            if (self->closeReason_ || self->ended_) return;
            websocket::close_reason why;
            why.code = code;
            why.reason = reason;
            self->closeReason_ = why;
            if (!self->writing_) self->CloseNow();
        });
    }

private:
    void Read() {
        if (closing_ || ended_) return;
        ws_.async_read_some(in_, ReadChunk, [self = this->shared_from_this()](beast::error_code ec, size_t) {
            if (ec) return self->End();
            // A message of exactly the limit passes. As the test follows each chunk, the buffer
            // exceeds the limit by at most one: with a limit of 65536 it never holds more than
            // 81920 bytes.
            if (self->in_.size() > self->server_.options.MaxChannelMessageBytes) {
                self->in_.clear();
                return self->Refuse(websocket::close_code::too_big, "too-big");
            }
            if (!self->ws_.is_message_done()) return self->Read();
            auto text = beast::buffers_to_string(self->in_.data());
            self->in_.clear();
            // Parsing recurses once per level: a deep enough message would end the whole server.
            if (!NestingWithin(text, MaxJsonDepth))
                return self->Refuse(websocket::close_code::policy_error, "too-deep");
            // The next read is posted only after OnMessage returns, so messages reach the route in
            // order and a slow route slows its peer instead of piling up input.
            asio::post(self->calls_, [self, text = std::move(text)] {
                try {
                    if (self->callbacks_.OnMessage) self->callbacks_.OnMessage(text);
                } catch (const std::exception& error) {
                    Platform::Log::Error(std::string("A socket route failed: ") + error.what());
                    // This is posted to the strand ahead of the Read below and sets closing_
                    // there, so that Read returns without reading.
                    self->Refuse(websocket::close_code::internal_error, "internal-error");
                }
                asio::post(self->ws_.get_executor(), [self] { self->Read(); });
            });
        });
    }

    // Closes at once, dropping what is queued.
    void Refuse(websocket::close_code code, std::string reason) {
        // Posted because it is also called from the worker strand, while queue_ belongs to the
        // socket's strand. A write already under way still completes before the close frame goes
        // out.
        asio::post(ws_.get_executor(), [self = this->shared_from_this(), code, reason = std::move(reason)] {
            self->queue_.clear();
            self->Close(static_cast<uint16_t>(code), reason);
        });
    }

    // Needs a queue that is not empty and no write under way, since a WebSocket stream allows one
    // write at a time. The handler captures text, which keeps the buffer alive until the write is
    // done.
    void WriteNext() {
        writing_ = true;
        const auto text = std::move(queue_.front());
        queue_.pop_front();
        if (closeMidMessage_) {
            // The first half goes out as an unfinished message, then the connection is cut.
            ws_.async_write_some(false, asio::buffer(text->data(), text->size() / 2),
                                 [self = this->shared_from_this(), text](beast::error_code, size_t) {
                                     beast::error_code ignored;
                                     beast::get_lowest_layer(self->ws_).socket().shutdown(tcp::socket::shutdown_both,
                                                                                          ignored);
                                     // writing_ stays true on this path, so no later send or close
                                     // starts a write after the half message.
                                     self->End();
                                 });
            return;
        }
        ws_.async_write(asio::buffer(text->data(), text->size()),
                        [self = this->shared_from_this(), text](beast::error_code ec, size_t) {
                            // A requested close goes before the queue: once closeReason_ is set,
                            // nothing further is sent.
                            self->writing_ = false;
                            if (ec) return self->End();
                            if (self->closeReason_) return self->CloseNow();
                            if (!self->queue_.empty()) self->WriteNext();
                        });
    }

    void CloseNow() {
        // Before the handshake completes there is no WebSocket on which to send a close frame, so
        // the socket is simply cut.
        if (!open_) {
            CloseSocket(ws_);
            return End();
        }
        closing_ = true;
        queue_.clear();
        // Sends the close frame, then reads and discards input until the peer's own close arrives
        // or the stream's timeout ends the wait. The result does not matter, as the socket is
        // closed either way.
        ws_.async_close(*closeReason_, [self = this->shared_from_this()](beast::error_code) {
            CloseSocket(self->ws_);
            self->End();
        });
    }

    // Once, whatever ended the channel: the route hears of it after its last message.
    void End() {
        // A failing read, a failing write and a close can each arrive here; only the first gets
        // past, so OnClose is called at most once.
        if (ended_) return;
        ended_ = true;
        closing_ = true;
        queue_.clear();
        // Goes through the same strand as the messages, so OnClose runs after every callback
        // posted before it and never alongside one.
        asio::post(calls_, [self = this->shared_from_this()] {
            try {
                if (self->callbacks_.OnClose) self->callbacks_.OnClose();
            } catch (const std::exception& error) {
                Platform::Log::Error(std::string("A socket route failed on closing: ") + error.what());
            }
            // The callbacks may hold this channel; letting them go lets it go.
            self->callbacks_ = {};
        });
    }

    ServerState& server_;
    websocket::stream<Stream> ws_;
    Slot slot_;
    // Refers to the handler inside the router; it is not copied.
    const Router::SocketHandler& handler_;
    HttpRequest request_;
    // The route's callbacks, one at a time and in order.
    asio::strand<asio::thread_pool::executor_type> calls_;
    ChannelCallbacks callbacks_;
    beast::flat_buffer in_;
    std::deque<std::shared_ptr<const std::string>> queue_;
    // Set once a close has been asked for. It holds the first reason and tells the write handler
    // to close rather than continue.
    std::optional<websocket::close_reason> closeReason_;
    bool closeMidMessage_;
    // Set when the handshake has succeeded; until then CloseNow cannot send a close frame.
    bool open_ = false;
    bool writing_ = false;
    // Read from other threads by Send and Close.
    std::atomic<bool> closing_{false};
    std::atomic<bool> ended_{false};
};

// Keeps one accept outstanding: the handler deals with a socket and then calls Accept again. Each
// new socket is given its own strand, on which the handlers of its connection later run.
void ServerState::Accept() {
    acceptor.async_accept(asio::make_strand(io), [this](beast::error_code ec, tcp::socket socket) {
        if (stopping) return;
        if (ec) {
            // Out of descriptors, say: wait for connections to close rather than spin.
            auto timer = std::make_shared<asio::steady_timer>(acceptor.get_executor(), std::chrono::milliseconds(50));
            // The handler captures the timer, which would otherwise be destroyed on return and
            // cancel its own wait.
            timer->async_wait([this, timer](beast::error_code) {
                if (!stopping) Accept();
            });
            return;
        }
        const auto id = connections.Open();
        if (!id) {
            // Refused at once: a closed socket tells the client more quickly than a wait would.
            beast::error_code ignored;
            socket.close(ignored);
        } else {
            // Fails when the peer has already gone. The address is then left empty and the session
            // finds the loss on its first read.
            beast::error_code unknown;
            const auto peer = socket.remote_endpoint(unknown);
            std::string remote = unknown ? std::string() : peer.address().to_string();
            // Frames and small replies go out at once rather than wait on the peer's delayed
            // acknowledgement, which adds tens of milliseconds to every match frame.
            beast::error_code nodelay;
            socket.set_option(tcp::no_delay(true), nodelay);
            beast::tcp_stream stream(std::move(socket));
            if (tls)
                Open(TlsStream(std::move(stream), *tls), Slot(connections, *id), std::move(remote));
            else
                Open(std::move(stream), Slot(connections, *id), std::move(remote));
        }
        // Also reached after a refusal, so the server keeps accepting at the cap and serves again
        // as soon as a slot is free.
        Accept();
    });
}

template <class Stream>
void ServerState::Open(Stream stream, Slot slot, std::string remote) {
    std::make_shared<HttpSession<Stream>>(*this, std::move(stream), std::move(slot), std::move(remote))->Start();
}

} // namespace

// Gives the file-local ServerState a name that HttpServer can own through a pointer.
struct HttpServer::Impl : ServerState {
    using ServerState::ServerState;
};

HttpServer::HttpServer(const Router& router, HttpServerOptions options, FaultTable* faults)
    : impl_(std::make_unique<Impl>(router, std::move(options), faults)) {}

// The threads and handlers refer to impl_, so they must be finished before it is destroyed. Stop
// returns at once if the server never started or was stopped already.
HttpServer::~HttpServer() { Stop(); }

// Opening, binding and listening throw on failure. started is set only after they succeed, so a
// failed Start leaves no threads behind and nothing for Stop to do.
uint16_t HttpServer::Start() {
    auto& impl = *impl_;
    const tcp::endpoint endpoint(asio::ip::make_address(impl.options.Address), impl.options.Port);
    impl.acceptor.open(endpoint.protocol());
    // Has to precede bind. It lets a restarted server take its port again while old connections
    // linger in TIME_WAIT.
    impl.acceptor.set_option(asio::socket_base::reuse_address(true));
    impl.acceptor.bind(endpoint);
    impl.acceptor.listen(asio::socket_base::max_listen_connections);
    // Read back from the socket, because with port 0 the system picks the number at bind.
    const uint16_t port = impl.acceptor.local_endpoint().port();
    impl.work.emplace(impl.io.get_executor());
    impl.started = true;
    asio::post(impl.acceptor.get_executor(), [&impl] { impl.Accept(); });
    for (size_t i = 0; i < std::max<size_t>(impl.options.IoThreads, 1); ++i)
        impl.ioThreads.emplace_back([&impl] { impl.io.run(); });
    return port;
}

// The order matters: raise the flag, end accepting, close the connections, wait for them, then
// join the pools and the socket threads. It must not be called from a route or a socket handler,
// as it would wait for the very thread it runs on.
void HttpServer::Stop() {
    if (!impl_ || !impl_->started) return;
    auto& impl = *impl_;
    impl.started = false;
    impl.stopping = true;
    std::promise<void> closed;
    asio::post(impl.acceptor.get_executor(), [&impl, &closed] {
        beast::error_code ignored;
        impl.acceptor.close(ignored);
        closed.set_value();
    });
    // An accept handler already running may still open a slot. As the close is queued behind it on
    // the acceptor's strand, waiting here makes sure that CloseAll sees that connection too. It
    // also keeps closed alive while the posted task refers to it.
    closed.get_future().wait();
    // Handlers under way see Stopping and answer; their connections then go.
    impl.connections.CloseAll();
    // Sessions end through handlers on the socket threads and tasks on the pools, so both have to
    // be running still. Joining or stopping either first could leave slots that are never
    // released.
    impl.connections.AwaitEmpty();
    impl.workers.join();
    impl.readers.join();
    impl.work.reset();
    impl.io.stop();
    for (auto& thread : impl.ioThreads) thread.join();
    impl.ioThreads.clear();
}

} // namespace Pelloran::Server::Http
