/*
 * Runs an HTTP request as a chain of asynchronous steps: look-up, connect, TLS handshake if
 * secure, write, read. SendAsync rejects bad requests on the calling thread, then hands the rest
 * to an Exchange whose steps run on the network thread. Pending handlers hold shared pointers to
 * the exchange, which keep it alive until the last one has run. The deadline, a cancellation and
 * the steps themselves all end in Finish, where the first result wins and later ones are ignored.
 * The TLS context is shared by the client's requests.
 */
#include "platform/net/http_client.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <mutex>
#include <optional>

#include <boost/asio/connect.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>

#include "platform/async/network_thread.h"
#include "platform/net/net_detail.h"

namespace Pelloran::Platform {

using namespace NetDetail;
namespace http = boost::beast::http;

namespace {

// Large enough for any profile or content file the game reads in one piece.
constexpr uint64_t MaxResponseBytes = 64ull * 1024 * 1024;

// The sizes are compared first, so std::equal cannot run past the end of b. The characters are
// taken as unsigned because std::tolower is undefined for negative values other than EOF.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

http::verb VerbOf(HttpMethod method) {
    switch (method) {
    case HttpMethod::Post: return http::verb::post;
    case HttpMethod::Put: return http::verb::put;
    case HttpMethod::Delete: return http::verb::delete_;
    case HttpMethod::Get: break;
    }
    return http::verb::get;
}

// One request on its own connection. Every member is touched on the network thread only.
class Exchange : public std::enable_shared_from_this<Exchange> {
public:
    Exchange(asio::io_context& io, std::shared_ptr<ssl::context> tls, NetUrl url, HttpRequest request,
             TaskCompletionSource<HttpResult> done)
        : io_(io), tls_(std::move(tls)), url_(std::move(url)), request_(std::move(request)), done_(std::move(done)),
          resolver_(io), deadline_(io) {}

    void Start(CancellationToken cancellation) {
        // Registered on the network thread like every other touch of the exchange; a cancel that
        // comes before it still aborts, since Register then calls back at once.
        asio::post(io_, [self = shared_from_this(), cancellation = std::move(cancellation)] {
            // Holds the exchange weakly, so a registration does not keep a finished exchange
            // alive. The callback only posts, which brings Abort to the network thread whichever
            // thread cancels.
            self->registration_ = cancellation.Register([weak = self->weak_from_this(), &io = self->io_] {
                asio::post(io, [weak] {
                    if (auto exchange = weak.lock()) exchange->Abort(false);
                });
            });
            self->Begin();
        });
    }

private:
    // Needs one of the two streams to exist. Abort and Finish test for that before calling it.
    beast::tcp_stream& Tcp() { return secure_ ? secure_->next_layer() : *plain_; }

    void Begin() {
        if (finished_) return;
        deadline_.expires_after(TimeoutOf(request_.TimeoutSeconds));
        deadline_.async_wait([self = shared_from_this()](const ErrorCode& ec) {
            // Finish cancels the timer, which runs this handler with an error set; only a real
            // expiry aborts.
            if (!ec) self->Abort(true);
        });
        if (url_.IsSecure()) {
            secure_.emplace(io_, *tls_);
            // Must come before the handshake, since that is when the server name is sent and the
            // certificate is checked against the host.
            if (!PrepareTlsStream(secure_->native_handle(), url_.Host))
                return Finish(MakeError(NetErrorKind::Tls, url_, "the host name could not be set for verification"));
        } else {
            plain_.emplace(io_);
        }
        ResolveHost(resolver_, url_,
                    [self = shared_from_this()](const ErrorCode& ec, tcp::resolver::results_type results) {
                        self->OnResolved(ec, std::move(results));
                    });
    }

    void OnResolved(const ErrorCode& ec, const tcp::resolver::results_type& results) {
        if (finished_) return;
        if (ec) return Finish(Failure(NetErrorKind::Refused, "the host could not be found", ec));
        auto allowed = AllowedEndpoints(results, url_.IsSecure());
        // For plain http only loopback addresses are left, so a "localhost" that resolves
        // elsewhere ends here before any connection is opened.
        if (allowed.empty()) return Finish(InsecureError(url_));
        Tcp().async_connect(allowed, [self = shared_from_this()](const ErrorCode& error, const tcp::endpoint&) {
            self->OnConnected(error);
        });
    }

    void OnConnected(const ErrorCode& ec) {
        if (finished_) return;
        if (ec) return Finish(Failure(ConnectFailureKind(ec), "could not connect", ec));
        if (!secure_) return Write();
        // The certificate and host name are verified in this step, so no part of the request is
        // written before they are accepted.
        secure_->async_handshake(ssl::stream_base::client, [self = shared_from_this()](const ErrorCode& error) {
            if (self->finished_) return;
            if (error) return self->Finish(self->Failure(NetErrorKind::Tls, "TLS handshake failed", error));
            self->Write();
        });
    }

    void Write() {
        message_.method(VerbOf(request_.Method));
        message_.target(url_.Target());
        message_.version(11);
        message_.set(http::field::host, url_.HostHeader());
        message_.set(http::field::user_agent, "Pelloran");
        // Set replaces a field of the same name, so a caller's header overrides the two above, and
        // of two equal names in the request the last one is sent.
        for (const auto& header : request_.Headers) message_.set(header.Name, header.Value);
        message_.body() = std::move(request_.Body);
        // Works out the length from the body, so the body has to be in place first. An empty Post
        // still announces a length of 0; a Get without a body is sent without one.
        if (request_.Method != HttpMethod::Get || !message_.body().empty()) message_.prepare_payload();
        auto onWritten = [self = shared_from_this()](const ErrorCode& ec, size_t) {
            if (self->finished_) return;
            if (ec) return self->Finish(self->Failure(NetErrorKind::Protocol, "the request could not be sent", ec));
            self->Read();
        };
        if (secure_)
            http::async_write(*secure_, message_, std::move(onWritten));
        else
            http::async_write(*plain_, message_, std::move(onWritten));
    }

    void Read() {
        // Has to be set before reading starts. A longer body fails the read, which is reported as
        // Protocol.
        parser_.body_limit(MaxResponseBytes);
        auto onRead = [self = shared_from_this()](const ErrorCode& ec, size_t) { self->OnRead(ec); };
        if (secure_)
            http::async_read(*secure_, buffer_, parser_, std::move(onRead));
        else
            http::async_read(*plain_, buffer_, parser_, std::move(onRead));
    }

    void OnRead(const ErrorCode& ec) {
        if (finished_) return;
        if (ec) return Finish(Failure(NetErrorKind::Protocol, "no valid response", ec));
        auto& message = parser_.get();
        HttpResponse response;
        response.StatusCode = static_cast<int32_t>(message.result_int());
        // Repeated fields stay separate entries in the order received, so several Set-Cookie lines
        // all survive.
        for (const auto& field : message)
            response.Headers.push_back({std::string(field.name_string()), std::string(field.value())});
        response.Body = std::move(message.body());
        HttpResult result;
        // From 400 up, the result carries both the error and the response, so a caller can still
        // read the body. Redirects are not followed: a 302 comes back as an ordinary response with
        // no error set.
        if (response.StatusCode >= 400)
            result.Error =
                MakeError(NetErrorKind::HttpStatus, url_, "HTTP status " + std::to_string(response.StatusCode));
        result.Response = std::move(response);
        Finish(std::move(result));
    }

    // A failure as reported, unless the deadline or the caller closed the connection under it.
    NetError Failure(NetErrorKind kind, std::string_view what, const ErrorCode& ec) {
        if (aborted_) return MakeError(NetErrorKind::Aborted, url_, "the request was aborted");
        if (timedOut_) return MakeError(NetErrorKind::Timeout, url_, "the request timed out");
        // TLS can also fail while writing or reading, after the handshake; such errors are
        // reported as Tls instead of Protocol.
        if (kind == NetErrorKind::Protocol && IsTlsError(ec)) kind = NetErrorKind::Tls;
        return MakeError(kind, url_, what, ec);
    }

    void Abort(bool timedOut) {
        if (finished_) return;
        (timedOut ? timedOut_ : aborted_) = true;
        // Closing ends every pending operation; its handler reports the abort or the time-out.
        resolver_.cancel();
        if (plain_ || secure_) {
            ErrorCode ignored;
            Tcp().socket().close(ignored);
        }
        // Failure picks the kind from the flag set above, so a time-out is reported as Timeout
        // despite the kind passed here. Handlers that the close ends afterwards find finished_ set
        // and return.
        Finish(Failure(NetErrorKind::Aborted, "", {}));
    }

    void Finish(NetError error) {
        HttpResult result;
        result.Error = std::move(error);
        Finish(std::move(result));
    }

    void Finish(HttpResult result) {
        // A deadline, a cancel and a completed step can all be queued together; only the first to
        // get here sets the result.
        if (finished_) return;
        finished_ = true;
        // Without this the waiting timer handler would hold the exchange in memory until the
        // deadline.
        deadline_.cancel();
        registration_.Reset();
        if (plain_ || secure_) {
            ErrorCode ignored;
            Tcp().socket().shutdown(tcp::socket::shutdown_both, ignored);
            Tcp().socket().close(ignored);
        }
        done_.TrySetResult(std::move(result));
    }

    asio::io_context& io_;
    // Shared, so a running request keeps its context even if the HttpClient is destroyed. Null for
    // plain http.
    std::shared_ptr<ssl::context> tls_;
    NetUrl url_;
    HttpRequest request_;
    TaskCompletionSource<HttpResult> done_;
    tcp::resolver resolver_;
    asio::steady_timer deadline_;
    // Begin fills either this or secure_ according to the scheme, never both.
    std::optional<beast::tcp_stream> plain_;
    std::optional<ssl::stream<beast::tcp_stream>> secure_;
    // The message, parser and buffer are members because Beast works on them by reference until
    // its handlers run.
    http::request<http::string_body> message_;
    http::response_parser<http::string_body> parser_;
    beast::flat_buffer buffer_;
    CancellationRegistration registration_;
    bool finished_ = false;
    bool timedOut_ = false;
    bool aborted_ = false;
};

} // namespace

// The TLS context is made by the first secure request: reading the system's certificates costs a
// start-up that speaks only to loopback for nothing.
struct HttpClient::Shared {
    TlsOptions options;
    std::once_flag made;
    std::shared_ptr<ssl::context> tls;
    std::string tlsError;

    const std::shared_ptr<ssl::context>& Tls() {
        // Concurrent first requests wait here for a single load. A failed load is not tried again:
        // tls stays null and later secure requests report the same tlsError.
        std::call_once(made, [this] { tls = MakeTlsContext(options, tlsError); });
        return tls;
    }
};

std::string HttpResponse::Header(std::string_view name) const {
    for (const auto& header : Headers)
        if (EqualsIgnoreCase(header.Name, name)) return header.Value;
    // A missing header and one with an empty value look the same to the caller.
    return {};
}

HttpClient::HttpClient(TlsOptions tls) : shared_(std::make_shared<Shared>()) { shared_->options = std::move(tls); }

HttpClient::~HttpClient() = default;

Task<HttpResult> HttpClient::SendAsync(HttpRequest request, CancellationToken cancellation) const {
    TaskCompletionSource<HttpResult> done;
    // Completes the task before SendAsync returns, so a refused request never reaches the network
    // thread.
    auto fail = [&](NetError error) {
        HttpResult result;
        result.Error = std::move(error);
        done.TrySetResult(std::move(result));
        return done.GetTask();
    };
    NetUrl url;
    std::string parseError;
    if (!NetUrl::TryParse(request.Url, url, parseError) || url.Scheme == "ws" || url.Scheme == "wss")
        return fail(MakeError(NetErrorKind::InvalidRequest,
                              "not an http or https address: " + (parseError.empty() ? url.Scheme : parseError)));
    // "localhost" is checked again after the lookup: only loopback answers are used.
    if (!url.IsSecure() && !IsLoopbackHostName(url.Host)) return fail(InsecureError(url));
    // Write copies headers into the message as they stand. A value with a line break in it, such
    // as one followed by "X: b", would otherwise go out as an extra header.
    for (const auto& header : request.Headers)
        if (IsUnsafeHeader(header.Name, header.Value))
            return fail(MakeError(NetErrorKind::InvalidRequest, url, "a header name or value is malformed"));
    // The first secure request loads the certificates here, on the calling thread.
    if (url.IsSecure() && !shared_->Tls()) return fail(MakeError(NetErrorKind::Tls, url, shared_->tlsError));
    if (cancellation.IsCancellationRequested())
        return fail(MakeError(NetErrorKind::Aborted, url, "the request was aborted"));
    // The scheme can still be read next to std::move(url), which is only a cast; the address is
    // moved out later, inside the constructor.
    auto exchange =
        std::make_shared<Exchange>(NetworkThread::Default().Context(), url.IsSecure() ? shared_->Tls() : nullptr,
                                   std::move(url), std::move(request), done);
    exchange->Start(cancellation);
    return done.GetTask();
}

} // namespace Pelloran::Platform
