/*
 * Turns calls to the game server into HTTP requests and their answers into results. The health and
 * profile calls build a route and a body and pass them to SendAsync, which awaits SendJsonAsync
 * and reads the JSON as the wanted reply type. SendJsonAsync refuses what cannot be sent, sends
 * the rest through the transport and sorts the answer into cancelled, failed, refused or
 * succeeded. The gateway holds only its configuration and a shared transport.
 */
#include "core/online/remote_backend_gateway.h"

#include <algorithm>
#include <exception>

#include "core/profile/player_profile.h"
#include "core/profile/player_profile_json.h"
#include "platform/base/guid.h"
#include "platform/base/log.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Online {

namespace Json = Platform::Json;

namespace {

std::string_view MethodName(RemoteHttpMethod method) {
    switch (method) {
    case RemoteHttpMethod::Post: return "POST";
    case RemoteHttpMethod::Put: return "PUT";
    case RemoteHttpMethod::Delete: return "DELETE";
    // Get shares the return after the switch, which also covers a value outside the enum.
    case RemoteHttpMethod::Get: break;
    }
    return "GET";
}

// The route without its query, which may carry what a log must not hold.
std::string_view RouteForLog(std::string_view path) { return path.substr(0, path.find('?')); }

// The server's own code and message from a refusal's body, when it has them.
void ReadServerError(std::string_view body, std::string& code, std::string& message) {
    // Parsing with exceptions off turns a broken body into a discarded value, which is no object,
    // so the caller's defaults stand.
    const Json::json parsed = Json::json::parse(body, nullptr, false);
    if (!parsed.is_object()) return;
    std::string serverCode, serverMessage;
    Json::Read(parsed, "ErrorCode", serverCode);
    Json::Read(parsed, "Message", serverMessage);
    // Code and message are replaced separately: a body with only a message keeps the code
    // "http-error".
    if (!Platform::Text::IsBlank(serverCode)) code = serverCode;
    if (!Platform::Text::IsBlank(serverMessage)) message = serverMessage;
}

} // namespace

std::string JoinUrl(std::string_view base, std::string_view path) {
    std::string url(base);
    while (!url.empty() && url.back() == '/') url.pop_back();
    // The base has lost all its trailing slashes, so "host//" with "health" or "/health" gives
    // "host/health". The empty test must come first, as front() needs a character.
    if (path.empty() || path.front() != '/') url += '/';
    url += path;
    return url;
}

std::string EscapeUriDataString(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, a byte above 0x7F would be negative and give a wrong index into
        // Hex after the shift.
        const auto byte = static_cast<unsigned char>(c);
        // '%' is not in the list, so text that is already escaped gets escaped again: "%20"
        // becomes "%2520".
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
            byte == '-' || byte == '.' || byte == '_' || byte == '~') {
            out += c;
        } else {
            out += '%';
            // The high four bits give the first digit and the low four the second: 0xC3 becomes 12
            // and 3, written "C3".
            out += Hex[byte >> 4];
            out += Hex[byte & 0x0F];
        }
    }
    return out;
}

RemoteBackendGateway::RemoteBackendGateway(RemoteBackendConfiguration configuration,
                                           std::shared_ptr<IRemoteHttpTransport> transport)
    : configuration_(std::move(configuration)), transport_(std::move(transport)) {}

double RemoteBackendGateway::EffectiveTimeout(double configuredSeconds, double responseWaitSeconds) {
    // The 3 s on top let the server use its whole wait before the client gives up. With 6 s
    // configured, a wait of 25 s gives 28 s, while a wait of 2 s gives 5 s and so stays at 6 s.
    const double floor = responseWaitSeconds > 0 ? responseWaitSeconds + 3.0 : 1.0;
    return std::max(floor, configuredSeconds);
}

// The strings come by value because a coroutine keeps its own copies, while a reference could
// outlive its text across a suspension.
Platform::Task<RemoteCallResult<Json::json>>
RemoteBackendGateway::SendJsonAsync(RemoteHttpMethod method, std::string path, std::string body,
                                    std::string accessToken, Platform::CancellationToken cancellation,
                                    double responseWaitSeconds) {
    using Result = RemoteCallResult<Json::json>;
    // Held here so that the call outlives a gateway dropped meanwhile.
    const std::shared_ptr<IRemoteHttpTransport> transport = transport_;
    const std::string route = std::string(MethodName(method)) + " " + std::string(RouteForLog(path));
    if (!transport || Platform::Text::IsBlank(configuration_.ApiBaseUrl)) {
        Platform::Log::Warning("Game server call " + route + " not sent: no server address is configured.");
        co_return Result::Rejected(0, "transport-error", "No game server address is configured.");
    }
    // Tested before the request is built, so a call cancelled beforehand does not reach the
    // transport.
    if (cancellation.IsCancellationRequested()) co_return Result::Rejected(0, "cancelled", "The call was cancelled.");

    RemoteHttpRequest request;
    request.Method = method;
    request.Url = JoinUrl(configuration_.ApiBaseUrl, path);
    request.Headers.push_back({"Accept", "application/json"});
    if (!body.empty()) request.Headers.push_back({"Content-Type", "application/json"});
    // A blank token adds no header, rather than a "Bearer " with nothing after it.
    const std::string token = Platform::Text::Trim(accessToken);
    if (!token.empty()) request.Headers.push_back({"Authorization", "Bearer " + token});
    request.Body = std::move(body);
    request.TimeoutSeconds = EffectiveTimeout(configuration_.TimeoutSeconds, responseWaitSeconds);

    // The gateway may be gone when this resumes, so the code below uses locals only; reading
    // configuration_ or transport_ there would break that.
    const RemoteHttpResponse response = co_await transport->SendAsync(std::move(request), cancellation);

    // The token is asked again because an answer may arrive although the caller has cancelled.
    // Even a 2xx is then reported as cancelled, so this result does not prove that the server did
    // nothing.
    if (response.Failure == RemoteHttpFailure::Cancelled || cancellation.IsCancellationRequested())
        co_return Result::Rejected(0, "cancelled", "The call was cancelled.");
    if (response.Failure == RemoteHttpFailure::Transport) {
        Platform::Log::Warning("Game server call " + route + " failed: " + response.FailureMessage);
        co_return Result::Rejected(0, "transport-error", response.FailureMessage);
    }
    // Must come before the range test, which would report a missing answer as "HTTP 0".
    if (response.StatusCode == 0) co_return Result::Rejected(0, "empty-response", "No response came.");
    if (response.StatusCode < 200 || response.StatusCode > 299) {
        // These stand unless the body brings its own: a 503 with an HTML page gives "http-error"
        // and "The server answered HTTP 503."
        std::string code = "http-error";
        std::string message = "The server answered HTTP " + std::to_string(response.StatusCode) + ".";
        ReadServerError(response.Body, code, message);
        co_return Result::Rejected(response.StatusCode, std::move(code), std::move(message));
    }
    // A success must carry a value, so even a 204 without a body is rejected; its status stays in
    // the result.
    if (Platform::Text::IsBlank(response.Body))
        co_return Result::Rejected(response.StatusCode, "empty-response", "The server's reply is empty.");
    Json::json parsed = Json::json::parse(response.Body, nullptr, false);
    // A reply of plain null is valid JSON and passes; whether it fits the wanted type is decided
    // in ReadReply.
    if (parsed.is_discarded())
        co_return Result::Rejected(response.StatusCode, "invalid-json", "The server's reply is not JSON.");
    co_return Result::Succeeded(response.StatusCode, std::move(parsed));
}

Platform::Task<RemoteCallResult<ServerHealthResponse>>
RemoteBackendGateway::CheckHealthAsync(Platform::CancellationToken cancellation) {
    // With no body and no token, the request carries neither a Content-Type nor an Authorization
    // header.
    return SendAsync<ServerHealthResponse>(RemoteHttpMethod::Get, "/health", "", "", std::move(cancellation));
}

// This is no coroutine: the profile is turned into text before the method returns, so the pointer
// need not stay valid while the save is under way.
Platform::Task<RemoteCallResult<SavePlayerProfileResponse>>
RemoteBackendGateway::SaveProfileAsync(std::string playerId, std::string accessToken,
                                       const Profile::PlayerProfile* profile, int64_t expectedRevision,
                                       std::string requestId, Platform::CancellationToken cancellation) {
    using Result = RemoteCallResult<SavePlayerProfileResponse>;
    const std::string id = Platform::Text::Trim(playerId);
    if (id.empty() || !profile) {
        // Without co_return here, a refusal needs a task that is already complete, so the caller
        // awaits it like any other.
        Platform::TaskCompletionSource<Result> refused;
        refused.TrySetResult(
            Result::Rejected(0, "invalid-profile",
                             id.empty() ? "A profile save needs a player id." : "A profile save needs a profile."));
        return refused.GetTask();
    }
    std::string request = Platform::Text::Trim(requestId);
    // Each blank id gets a new GUID, so a caller repeating a save under the same id must pass that
    // id itself.
    if (request.empty()) request = Platform::Guid::NewGuid();
    // The profile goes in as its save-file text, so its numbers keep their exact digits.
    std::string body =
        "{\"RequestId\":" + Json::json(request).dump(-1, ' ', false, Json::json::error_handler_t::replace) +
        ",\"ExpectedRevision\":" + std::to_string(expectedRevision) +
        ",\"Profile\":" + Profile::PlayerProfileJson::Serialize(*profile, false) + "}";
    // Escaping keeps the id in one path segment: "a/b" is sent as "a%2Fb".
    return SendAsync<SavePlayerProfileResponse>(RemoteHttpMethod::Put, "/profiles/" + EscapeUriDataString(id),
                                                std::move(body), std::move(accessToken), std::move(cancellation));
}

} // namespace Pelloran::Core::Online
