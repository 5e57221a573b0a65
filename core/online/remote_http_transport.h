#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/async/cancellation.h"
#include "platform/async/task.h"
#include "platform/net/tls_options.h"

namespace Pelloran::Platform {
class HttpClient;
}

namespace Pelloran::Core::Online {

enum class RemoteHttpMethod : int32_t { Get = 0, Post = 1, Put = 2, Delete = 3 };

struct RemoteHttpHeader {
    std::string Name;
    std::string Value;
};

struct RemoteHttpRequest {
    RemoteHttpMethod Method = RemoteHttpMethod::Get;
    // Absolute: the API base with the route.
    std::string Url;
    std::vector<RemoteHttpHeader> Headers;
    // Bytes; empty for none.
    std::string Body;
    double TimeoutSeconds = 6.0;
};

// Why no response came.
enum class RemoteHttpFailure : int32_t { None = 0, Transport = 1, Cancelled = 2 };

struct RemoteHttpResponse {
    // The HTTP status; 0 when no response came.
    int64_t StatusCode = 0;
    std::vector<RemoteHttpHeader> Headers;
    std::string Body;
    RemoteHttpFailure Failure = RemoteHttpFailure::None;
    // What went wrong, when no response came: never a query, a header or a body.
    std::string FailureMessage;
};

// The one HTTP interface of the game. A call never throws for the network: what happened is in
// the response, and the task completes on the main thread.
class IRemoteHttpTransport {
public:
    virtual ~IRemoteHttpTransport() = default;
    virtual Platform::Task<RemoteHttpResponse> SendAsync(RemoteHttpRequest request,
                                                         Platform::CancellationToken cancellation) = 0;
};

// The transport over the platform's HTTP client. TLS trusts the system's authorities, or the given
// ones instead.
class RemoteHttpTransport final : public IRemoteHttpTransport {
public:
    RemoteHttpTransport();
    explicit RemoteHttpTransport(Platform::TlsOptions tls);
    ~RemoteHttpTransport() override;

    Platform::Task<RemoteHttpResponse> SendAsync(RemoteHttpRequest request,
                                                 Platform::CancellationToken cancellation) override;

    // The requests of every transport of the process sent and not yet answered on the main thread,
    // so a test can wait for the answers it caused rather than for a while.
    static int64_t RequestsInFlight();

private:
    std::unique_ptr<Platform::HttpClient> client_;
};

} // namespace Pelloran::Core::Online
