#pragma once

#include <memory>
#include <string>

#include "core/accounts/local_authentication_service.h"
#include "core/match/battle_authority.h"
#include "core/match/match_session.h"
#include "core/online/live_ops_service.h"

namespace Pelloran::Core::Backend {

// Battles the backend runs.
class IBattleService {
public:
    virtual ~IBattleService() = default;
    // An authority on the device for a session (Endless, Versus and Coop of the local backend).
    virtual std::unique_ptr<Match::IBattleAuthority>
    CreateLocalAuthority(std::string playerId, std::shared_ptr<Match::MatchSession> session) = 0;
};

// The backend a player runtime is built over.
class IBackendService {
public:
    virtual ~IBackendService() = default;
    // May be none.
    virtual Online::ILiveOpsService* LiveOps() = 0;
    virtual Accounts::IAuthenticationService& Authentication() = 0;
    virtual IBattleService& Battles() = 0;
};

} // namespace Pelloran::Core::Backend
