#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/online/remote_backend_configuration.h"
#include "core/online/remote_backend_gateway.h"
#include "core/online/remote_backend_replies.h"
#include "core/online/remote_call_result.h"
#include "core/online/remote_http_transport.h"
#include "core/overclock/overclock_operation_result.h"
#include "core/records/overclock_loadout.h"
#include "platform/async/cancellation.h"
#include "platform/async/task.h"
#include "platform/base/json_fwd.h"

namespace Pelloran::Core::Profile {
struct PlayerProfile;
}

namespace Pelloran::Core::Overclock {

// The body of POST "/overclock/{id}/draw".
struct OverclockDrawRequest {
    bool TacticalGear = true;
    std::string PoolId;
    int32_t Count = 0;
    std::string RequestId;
    int64_t ExpectedRevision = 0;
};

// The body of POST "/overclock/{id}/equip".
struct OverclockEquipRequest {
    Records::OverclockLoadout Loadout;
    int64_t ExpectedRevision = 0;
    std::string RequestId;
};

void FromJson(const Platform::Json::json& j, OverclockDrawRequest& value);
Platform::Json::json ToJson(const OverclockDrawRequest& value);
void FromJson(const Platform::Json::json& j, OverclockEquipRequest& value);
Platform::Json::json ToJson(const OverclockEquipRequest& value);

// The game server's overclock calls. Every path is "/overclock/" + the escaped player id. Failures are
// results, never thrown. The calls are virtual so the journal can be driven without a server.
class OverclockClient {
public:
    OverclockClient(Online::RemoteBackendConfiguration configuration,
                    std::shared_ptr<Online::IRemoteHttpTransport> transport);
    virtual ~OverclockClient() = default;

    // GET "/overclock/{id}".
    virtual Platform::Task<Online::RemoteCallResult<OverclockOperationResult>>
    State(std::string accessToken, std::string playerId, Platform::CancellationToken cancellation = {});

    // POST "/overclock/{id}/draw".
    virtual Platform::Task<Online::RemoteCallResult<OverclockOperationResult>>
    Draw(std::string accessToken, std::string playerId, std::string poolId, int32_t count, std::string requestId,
         int64_t expectedRevision, Platform::CancellationToken cancellation = {});

    // POST "/overclock/{id}/equip".
    virtual Platform::Task<Online::RemoteCallResult<OverclockOperationResult>>
    Equip(std::string accessToken, std::string playerId, Records::OverclockLoadout loadout, int64_t expectedRevision,
          std::string requestId, Platform::CancellationToken cancellation = {});

    // The profile saved as a checkpoint (PUT "/profiles/{id}") with the request id
    // "overclock-checkpoint-" + requestId. A missing profile, another player's profile or a blank
    // request id is refused here ("invalid-checkpoint", "無法同步帳號資料。") without a call.
    virtual Platform::Task<Online::RemoteCallResult<Online::SavePlayerProfileResponse>>
    Checkpoint(std::string accessToken, std::string playerId, const Profile::PlayerProfile* profile,
               std::string requestId, Platform::CancellationToken cancellation = {});

protected:
    Online::RemoteBackendGateway gateway_;
};

} // namespace Pelloran::Core::Overclock
