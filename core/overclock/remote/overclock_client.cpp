/*
 * Turns state, draw and equip requests into calls on one gateway, and checkpoints into profile
 * saves on that same gateway. Draw and equip fill a request struct, serialise it to JSON and post
 * it under the player's route. Request ids and expected revisions come from the caller, so a retry
 * has to pass the same values again. Only the checkpoint tests its arguments before calling; the
 * others pass theirs on as given.
 */
#include "core/overclock/remote/overclock_client.h"

#include "core/profile/player_profile.h"
#include "platform/base/json_fields.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Overclock {

using Online::RemoteCallResult;
using Online::RemoteHttpMethod;
using Platform::Json::json;
using Platform::Json::Read;
using Platform::Json::Write;

// Reads the same five keys that ToJson writes, so a key renamed in one has to be renamed in the
// other.
void FromJson(const json& j, OverclockDrawRequest& value) {
    Read(j, "TacticalGear", value.TacticalGear);
    Read(j, "PoolId", value.PoolId);
    Read(j, "Count", value.Count);
    Read(j, "RequestId", value.RequestId);
    Read(j, "ExpectedRevision", value.ExpectedRevision);
}

json ToJson(const OverclockDrawRequest& value) {
    json j = json::object();
    Write(j, "TacticalGear", value.TacticalGear);
    Write(j, "PoolId", value.PoolId);
    Write(j, "Count", value.Count);
    Write(j, "RequestId", value.RequestId);
    Write(j, "ExpectedRevision", value.ExpectedRevision);
    return j;
}

void FromJson(const json& j, OverclockEquipRequest& value) {
    Read(j, "Loadout", value.Loadout);
    Read(j, "ExpectedRevision", value.ExpectedRevision);
    Read(j, "RequestId", value.RequestId);
}

json ToJson(const OverclockEquipRequest& value) {
    json j = json::object();
    Write(j, "Loadout", value.Loadout);
    Write(j, "ExpectedRevision", value.ExpectedRevision);
    Write(j, "RequestId", value.RequestId);
    return j;
}

namespace {
// The id is escaped before it joins the path, and the draw and equip calls add their endings after
// it.
std::string RouteOf(const std::string& playerId) { return "/overclock/" + Online::EscapeUriDataString(playerId); }
} // namespace

OverclockClient::OverclockClient(Online::RemoteBackendConfiguration configuration,
                                 std::shared_ptr<Online::IRemoteHttpTransport> transport)
    : gateway_(std::move(configuration), std::move(transport)) {}

Platform::Task<RemoteCallResult<OverclockOperationResult>>
OverclockClient::State(std::string accessToken, std::string playerId, Platform::CancellationToken cancellation) {
    // A read sends an empty body and carries neither a request id nor an expected revision.
    return gateway_.SendAsync<OverclockOperationResult>(RemoteHttpMethod::Get, RouteOf(playerId), {},
                                                        std::move(accessToken), std::move(cancellation));
}

Platform::Task<RemoteCallResult<OverclockOperationResult>>
OverclockClient::Draw(std::string accessToken, std::string playerId, std::string poolId, int32_t count,
                      std::string requestId, int64_t expectedRevision, Platform::CancellationToken cancellation) {
    // TacticalGear is not assigned here, so the body carries its default, true.
    OverclockDrawRequest request;
    request.PoolId = std::move(poolId);
    request.Count = count;
    request.RequestId = std::move(requestId);
    request.ExpectedRevision = expectedRevision;
    // The JSON text is produced before the function returns, so the task does not depend on the
    // local request.
    return gateway_.SendAsync<OverclockOperationResult>(RemoteHttpMethod::Post, RouteOf(playerId) + "/draw",
                                                        ToJson(request).dump(), std::move(accessToken),
                                                        std::move(cancellation));
}

Platform::Task<RemoteCallResult<OverclockOperationResult>>
OverclockClient::Equip(std::string accessToken, std::string playerId, Records::OverclockLoadout loadout,
                       int64_t expectedRevision, std::string requestId, Platform::CancellationToken cancellation) {
    OverclockEquipRequest request;
    request.Loadout = std::move(loadout);
    request.ExpectedRevision = expectedRevision;
    request.RequestId = std::move(requestId);
    return gateway_.SendAsync<OverclockOperationResult>(RemoteHttpMethod::Post, RouteOf(playerId) + "/equip",
                                                        ToJson(request).dump(), std::move(accessToken),
                                                        std::move(cancellation));
}

Platform::Task<RemoteCallResult<Online::SavePlayerProfileResponse>>
OverclockClient::Checkpoint(std::string accessToken, std::string playerId, const Profile::PlayerProfile* profile,
                            std::string requestId, Platform::CancellationToken cancellation) {
    // The null test must come first because the next one reads through the pointer. The id test
    // keeps one player's data from being saved under another's account. The refusal is an already
    // finished task with status 0, so the journal recognises it by its code.
    if (profile == nullptr || profile->PlayerId != playerId || Platform::Text::Trim(requestId).empty()) {
        return Platform::FromResult(RemoteCallResult<Online::SavePlayerProfileResponse>::Rejected(
            0, "invalid-checkpoint", "無法同步帳號資料。"));
    }
    // The revision passed is the one the profile itself holds. The prefix keeps this id apart from
    // the operation's own: for r1 the save uses overclock-checkpoint-r1, while the draw or equip
    // that follows sends r1.
    return gateway_.SaveProfileAsync(std::move(playerId), std::move(accessToken), profile,
                                     profile->AppliedServerProfileRevision, "overclock-checkpoint-" + requestId,
                                     std::move(cancellation));
}

} // namespace Pelloran::Core::Overclock
