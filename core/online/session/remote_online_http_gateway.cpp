/*
 * Turns each sign-in and matchmaking call into one HTTP request: the arguments become a JSON body
 * or a path, the backend gateway sends it, and its task goes straight back to the caller. No
 * session is kept here. The caller hands in the access token for each ticket call, and must hold
 * on to it and to the ticket id from creating a ticket through polling to cancelling it.
 */
#include "core/online/session/remote_online_http_gateway.h"

#include "platform/base/json_fields.h"

namespace Pelloran::Core::Online {

namespace Json = Platform::Json;

// configuration_ is declared before gateway_, so it is copied first and the parameter is moved on
// afterwards. With the two members swapped in the class, the copy would be taken from a
// configuration already moved away.
RemoteOnlineHttpGateway::RemoteOnlineHttpGateway(RemoteBackendConfiguration configuration,
                                                 std::shared_ptr<IRemoteHttpTransport> transport)
    : configuration_(configuration), gateway_(std::move(configuration), std::move(transport)) {}

Platform::Task<OnlineCallResult<ServerHealthResponse>>
RemoteOnlineHttpGateway::CheckHealthAsync(Platform::CancellationToken cancellation) {
    return gateway_.CheckHealthAsync(std::move(cancellation));
}

Platform::Task<OnlineCallResult<OnlineAuthenticationEnvelope>>
RemoteOnlineHttpGateway::ExchangeIdentityAsync(const Online::PlatformIdentityCredential& credential,
                                               Platform::CancellationToken cancellation) {
    // The method is no coroutine: the credential is read into the body before the task is
    // returned, so the caller may wipe or drop it as soon as the call is back. The other methods
    // that take a reference work the same way.
    const Json::json body = {{"Provider", credential.Provider},
                             {"IdentityToken", credential.IdentityToken},
                             {"Nonce", credential.Nonce},
                             {"DisplayName", credential.DisplayName}};
    return gateway_.SendAsync<OnlineAuthenticationEnvelope>(RemoteHttpMethod::Post, "/auth/identity", body.dump(), "",
                                                            std::move(cancellation));
}

Platform::Task<OnlineCallResult<OnlineAuthenticationEnvelope>>
RemoteOnlineHttpGateway::LoginGameAccountAsync(const Accounts::GameAccountCredentials& credentials,
                                               Platform::CancellationToken cancellation) {
    // Just the name and password go out, even when the same credentials object still holds an
    // e-mail or a code from a registration.
    const Json::json body = {{"AccountName", credentials.AccountName}, {"Password", credentials.Password}};
    return gateway_.SendAsync<OnlineAuthenticationEnvelope>(RemoteHttpMethod::Post, "/auth/game-account/login",
                                                            body.dump(), "", std::move(cancellation));
}

Platform::Task<OnlineCallResult<OnlineAuthenticationEnvelope>>
RemoteOnlineHttpGateway::RegisterGameAccountAsync(const Accounts::GameAccountCredentials& credentials,
                                                  Platform::CancellationToken cancellation) {
    // The two passwords are not compared here; a mismatch is sent like any other input and is for
    // the caller or the server to refuse.
    const Json::json body = {{"AccountName", credentials.AccountName},
                             {"Password", credentials.Password},
                             {"ConfirmPassword", credentials.ConfirmPassword},
                             {"Email", credentials.Email},
                             {"VerificationCode", credentials.VerificationCode}};
    return gateway_.SendAsync<OnlineAuthenticationEnvelope>(RemoteHttpMethod::Post, "/auth/game-account/register",
                                                            body.dump(), "", std::move(cancellation));
}

Platform::Task<OnlineCallResult<RegistrationCodeResponse>>
RemoteOnlineHttpGateway::SendRegistrationCodeAsync(std::string account, std::string email,
                                                   Platform::CancellationToken cancellation) {
    const Json::json body = {{"AccountName", account}, {"Email", email}};
    return gateway_.SendAsync<RegistrationCodeResponse>(RemoteHttpMethod::Post, "/auth/game-account/send-code",
                                                        body.dump(), "", std::move(cancellation));
}

Platform::Task<OnlineCallResult<OnlineTicketReply>>
RemoteOnlineHttpGateway::CreateTicketAsync(std::string accessToken, const OnlineMatchRequest& request,
                                           Platform::CancellationToken cancellation) {
    return gateway_.SendAsync<OnlineTicketReply>(RemoteHttpMethod::Post, "/matchmaking/tickets",
                                                 TicketBody(request).dump(), std::move(accessToken),
                                                 std::move(cancellation));
}

Platform::Task<OnlineCallResult<OnlineTicketReply>>
RemoteOnlineHttpGateway::PollTicketAsync(std::string accessToken, std::string ticketId,
                                         Platform::CancellationToken cancellation) {
    // Escaping keeps the id within one path segment; a slash inside it would otherwise lead to
    // another route.
    return gateway_.SendAsync<OnlineTicketReply>(RemoteHttpMethod::Get,
                                                 "/matchmaking/tickets/" + EscapeUriDataString(ticketId), "",
                                                 std::move(accessToken), std::move(cancellation));
}

Platform::Task<OnlineCallResult<OnlineTicketReply>> RemoteOnlineHttpGateway::CancelTicketAsync(std::string accessToken,
                                                                                               std::string ticketId) {
    // No cancellation token is taken, so a search that was itself cancelled can still withdraw its
    // ticket.
    return gateway_.SendAsync<OnlineTicketReply>(
        RemoteHttpMethod::Delete, "/matchmaking/tickets/" + EscapeUriDataString(ticketId), "", std::move(accessToken));
}

} // namespace Pelloran::Core::Online
