#pragma once

#include <memory>
#include <string>

#include "core/accounts/game_account_credentials.h"
#include "core/online/platform_identity_credential.h"
#include "core/online/remote_backend_gateway.h"
#include "core/online/remote_call_result.h"
#include "core/online/session/online_match_records.h"
#include "core/online/session/online_session_records.h"

namespace Pelloran::Core::Online {

// The sign-in routes of the game server.
class RemoteOnlineHttpGateway {
public:
    RemoteOnlineHttpGateway(RemoteBackendConfiguration configuration, std::shared_ptr<IRemoteHttpTransport> transport);

    Platform::Task<OnlineCallResult<ServerHealthResponse>> CheckHealthAsync(Platform::CancellationToken cancellation);
    // POST "/auth/identity" with the credential: the identity exchange.
    Platform::Task<OnlineCallResult<OnlineAuthenticationEnvelope>>
    ExchangeIdentityAsync(const Online::PlatformIdentityCredential& credential,
                          Platform::CancellationToken cancellation);
    // POST "/auth/game-account/login" with the name and password.
    Platform::Task<OnlineCallResult<OnlineAuthenticationEnvelope>>
    LoginGameAccountAsync(const Accounts::GameAccountCredentials& credentials,
                          Platform::CancellationToken cancellation);
    // POST "/auth/game-account/register" with the name, password, confirmation, e-mail and code.
    Platform::Task<OnlineCallResult<OnlineAuthenticationEnvelope>>
    RegisterGameAccountAsync(const Accounts::GameAccountCredentials& credentials,
                             Platform::CancellationToken cancellation);
    // POST "/auth/game-account/send-code" with the account and the e-mail address.
    Platform::Task<OnlineCallResult<RegistrationCodeResponse>>
    SendRegistrationCodeAsync(std::string account, std::string email, Platform::CancellationToken cancellation = {});

    // POST "/matchmaking/tickets" with the request's ticket body.
    Platform::Task<OnlineCallResult<OnlineTicketReply>> CreateTicketAsync(std::string accessToken,
                                                                          const OnlineMatchRequest& request,
                                                                          Platform::CancellationToken cancellation);
    // GET "/matchmaking/tickets/" + the escaped id.
    Platform::Task<OnlineCallResult<OnlineTicketReply>> PollTicketAsync(std::string accessToken, std::string ticketId,
                                                                        Platform::CancellationToken cancellation);
    // DELETE "/matchmaking/tickets/" + the escaped id.
    Platform::Task<OnlineCallResult<OnlineTicketReply>> CancelTicketAsync(std::string accessToken,
                                                                          std::string ticketId);

    const RemoteBackendConfiguration& Configuration() const { return configuration_; }

private:
    RemoteBackendConfiguration configuration_;
    RemoteBackendGateway gateway_;
};

} // namespace Pelloran::Core::Online
