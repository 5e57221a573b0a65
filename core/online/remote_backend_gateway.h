#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/online/remote_backend_configuration.h"
#include "core/online/remote_backend_replies.h"
#include "core/online/remote_call_result.h"
#include "core/online/remote_http_transport.h"
#include "platform/async/cancellation.h"
#include "platform/async/task.h"
#include "platform/base/json_fields.h"

namespace Pelloran::Core::Profile {
struct PlayerProfile;
}

namespace Pelloran::Core::Online {

// An id as one path segment: A-Z a-z 0-9 - . _ ~ stay, every other UTF-8 byte becomes %XX (upper case).
std::string EscapeUriDataString(std::string_view text);

// The server's address and a route, with one '/' between them.
std::string JoinUrl(std::string_view base, std::string_view path);

// JSON calls to the game server over one HTTP transport.
class RemoteBackendGateway {
public:
    RemoteBackendGateway(RemoteBackendConfiguration configuration, std::shared_ptr<IRemoteHttpTransport> transport);

    const RemoteBackendConfiguration& Configuration() const { return configuration_; }

    // The time-out of one call: the configured one, or the long poll's wait + 3 s when longer (1 s
    // without a wait).
    static double EffectiveTimeout(double configuredSeconds, double responseWaitSeconds);

    // Sends `body` (JSON text; empty for none) to the API base + path with "Accept", with a body
    // "Content-Type" "application/json", and "Authorization" "Bearer " + the trimmed token when one
    // is given. On a 2xx answer Value is the reply read as T; every failure is a result.
    template <class T>
    Platform::Task<RemoteCallResult<T>>
    SendAsync(RemoteHttpMethod method, std::string path, std::string body, std::string accessToken,
              Platform::CancellationToken cancellation = {}, double responseWaitSeconds = 0);

    // The reply as JSON, for SendAsync and callers that read it themselves.
    Platform::Task<RemoteCallResult<Platform::Json::json>> SendJsonAsync(RemoteHttpMethod method, std::string path,
                                                                         std::string body, std::string accessToken,
                                                                         Platform::CancellationToken cancellation = {},
                                                                         double responseWaitSeconds = 0);

    // GET "/health".
    Platform::Task<RemoteCallResult<ServerHealthResponse>>
    CheckHealthAsync(Platform::CancellationToken cancellation = {});

    // PUT "/profiles/" + the escaped trimmed id with {RequestId, ExpectedRevision, Profile}; a blank
    // request id becomes a new GUID. A blank player id or no profile is refused here, as
    // "invalid-profile", without a call.
    Platform::Task<RemoteCallResult<SavePlayerProfileResponse>>
    SaveProfileAsync(std::string playerId, std::string accessToken, const Profile::PlayerProfile* profile,
                     int64_t expectedRevision, std::string requestId, Platform::CancellationToken cancellation = {});

private:
    template <class T>
    static RemoteCallResult<T> ReadReply(const RemoteCallResult<Platform::Json::json>& reply);

    RemoteBackendConfiguration configuration_;
    std::shared_ptr<IRemoteHttpTransport> transport_;
};

template <class T>
RemoteCallResult<T> RemoteBackendGateway::ReadReply(const RemoteCallResult<Platform::Json::json>& reply) {
    if (!reply.Success) return reply.template Map<T>([](const Platform::Json::json&) { return T{}; });
    T value{};
    if (!Platform::Json::ReadValue(*reply.Value, value))
        return RemoteCallResult<T>::Rejected(reply.StatusCode, "invalid-json",
                                             "The server's reply is not of the expected form.");
    return RemoteCallResult<T>::Succeeded(reply.StatusCode, std::move(value));
}

template <class T>
Platform::Task<RemoteCallResult<T>>
RemoteBackendGateway::SendAsync(RemoteHttpMethod method, std::string path, std::string body, std::string accessToken,
                                Platform::CancellationToken cancellation, double responseWaitSeconds) {
    auto reply = co_await SendJsonAsync(method, std::move(path), std::move(body), std::move(accessToken),
                                        std::move(cancellation), responseWaitSeconds);
    if constexpr (std::is_same_v<T, Platform::Json::json>)
        co_return reply;
    else
        co_return ReadReply<T>(reply);
}

} // namespace Pelloran::Core::Online
