/*
 * Fetches a player's profile from the server and sorts the reply into outcomes. Revision and
 * profile are filled in only after the checks have passed, so they mean something only with Found.
 */
#include "core/backend/runtime/server_profile_reader.h"

#include "core/profile/player_profile_json.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Backend {

Platform::Task<ServerProfileRead> ServerProfileRead::FetchAsync(Online::RemoteBackendGateway& gateway,
                                                                std::string playerId, std::string accessToken,
                                                                Platform::CancellationToken cancellation) {
    const std::string id = Platform::Text::Trim(playerId);
    const auto reply =
        co_await gateway.SendJsonAsync(Online::RemoteHttpMethod::Get, "/profiles/" + Online::EscapeUriDataString(id),
                                       "", std::move(accessToken), cancellation);
    // Comes before the reply is judged, so a cancelled call raises instead of passing for a failed
    // one.
    cancellation.ThrowIfCancellationRequested();
    ServerProfileRead read;
    read.StatusCode = reply.StatusCode;
    read.ErrorCode = reply.ErrorCode;
    if (!reply.Success || !reply.Value) {
        // Status and code must both match. TrialProgressCheckpoint starts an empty profile on
        // Missing, so a 404 with another code has to stay Failed.
        read.Result =
            reply.StatusCode == 404 && reply.ErrorCode == "profile-not-found" ? Outcome::Missing : Outcome::Failed;
        co_return read;
    }
    // Set ahead of the checks, so that each early return below reports a reply that arrived but
    // does not hold together.
    read.Result = Outcome::Inconsistent;
    const Platform::Json::json& body = *reply.Value;
    if (!body.is_object()) co_return read;
    const auto owner = body.find("PlayerId");
    const auto revision = body.find("Revision");
    const auto profile = body.find("Profile");
    if (owner == body.end() || !owner->is_string() || owner->get<std::string>() != id) co_return read;
    if (revision == body.end() || !revision->is_number_integer() || revision->get<int64_t>() < 0) co_return read;
    if (profile == body.end() || !profile->is_object()) co_return read;
    auto parsed = Profile::PlayerProfileJson::Parse(profile->dump());
    // The reply's own PlayerId was checked above; this checks the one inside the profile.
    if (!parsed || parsed->PlayerId != id) co_return read;
    read.Result = Outcome::Found;
    read.Revision = revision->get<int64_t>();
    read.Profile = std::move(*parsed);
    co_return read;
}

} // namespace Pelloran::Core::Backend
