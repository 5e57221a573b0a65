/*
 * Carries requests over the platform's HTTP client, translating the request on the way out and the
 * result on the way back. An answer with any status is passed on as a response; only a missing one
 * becomes a failure. All transports share one count of running requests.
 */
#include "core/online/remote_http_transport.h"

#include <atomic>

#include "platform/net/http_client.h"

namespace Pelloran::Core::Online {

namespace {

Platform::HttpMethod ToPlatform(RemoteHttpMethod method) {
    switch (method) {
    case RemoteHttpMethod::Post: return Platform::HttpMethod::Post;
    case RemoteHttpMethod::Put: return Platform::HttpMethod::Put;
    case RemoteHttpMethod::Delete: return Platform::HttpMethod::Delete;
    case RemoteHttpMethod::Get: break;
    }
    return Platform::HttpMethod::Get;
}

// Atomic, so that the count can be read and changed from several threads at once.
std::atomic<int64_t> requestsInFlight{0};

// Counts a request from its sending until its answer reached the main thread, or its task went.
struct InFlight {
    InFlight() { ++requestsInFlight; }
    ~InFlight() { --requestsInFlight; }
    // A copy would not count up but would still count down, leaving the total too low.
    InFlight(const InFlight&) = delete;
    InFlight& operator=(const InFlight&) = delete;
};

} // namespace

int64_t RemoteHttpTransport::RequestsInFlight() { return requestsInFlight.load(); }

RemoteHttpTransport::RemoteHttpTransport() : RemoteHttpTransport(Platform::TlsOptions{}) {}

RemoteHttpTransport::RemoteHttpTransport(Platform::TlsOptions tls)
    : client_(std::make_unique<Platform::HttpClient>(std::move(tls))) {}

// Defined here, where the included client header completes the type the owning pointer must
// delete.
RemoteHttpTransport::~RemoteHttpTransport() = default;

Platform::Task<RemoteHttpResponse> RemoteHttpTransport::SendAsync(RemoteHttpRequest request,
                                                                  Platform::CancellationToken cancellation) {
    // Must be a named local: it then lives in the coroutine's frame across the co_await, while a
    // temporary would count down again at once.
    const InFlight counted;
    Platform::HttpRequest http;
    http.Method = ToPlatform(request.Method);
    http.Url = std::move(request.Url);
    for (auto& header : request.Headers) http.Headers.push_back({std::move(header.Name), std::move(header.Value)});
    http.Body = std::move(request.Body);
    http.TimeoutSeconds = request.TimeoutSeconds;
    const Platform::HttpResult result = co_await client_->SendAsync(std::move(http), std::move(cancellation));

    RemoteHttpResponse response;
    if (result.Response) {
        response.StatusCode = result.Response->StatusCode;
        for (const auto& header : result.Response->Headers) response.Headers.push_back({header.Name, header.Value});
        response.Body = result.Response->Body;
    } else {
        // Only an abort counts as cancelled; any other error kind becomes a transport failure,
        // which the gateway logs as a warning.
        response.Failure = result.Error.Kind == Platform::NetErrorKind::Aborted ? RemoteHttpFailure::Cancelled
                                                                                : RemoteHttpFailure::Transport;
        response.FailureMessage = result.Error.Message;
    }
    co_return response;
}

} // namespace Pelloran::Core::Online
