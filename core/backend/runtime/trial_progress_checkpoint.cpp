/*
 * Runs a read, merge and save cycle: it fetches the server's profile, merges the device's trial
 * progress into it and saves the result against the revision just read. Only a revision conflict
 * leads to a second round, which starts from a fresh read so that the other writer's changes are
 * kept.
 */
#include "core/backend/runtime/trial_progress_checkpoint.h"

#include "core/backend/runtime/profile_progress_merge.h"
#include "core/backend/runtime/server_profile_reader.h"
#include "platform/base/guid.h"

namespace Pelloran::Core::Backend {

Platform::Task<std::optional<int64_t>> TrialProgressCheckpoint::SaveAsync(Online::RemoteBackendGateway& gateway,
                                                                          Profile::PlayerProfile local,
                                                                          std::string accessToken,
                                                                          Platform::CancellationToken cancellation) {
    constexpr int Attempts = 2;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        ServerProfileRead read =
            co_await ServerProfileRead::FetchAsync(gateway, local.PlayerId, accessToken, cancellation);
        // A player the server does not know starts from an empty profile at revision 0.
        if (read.Result == ServerProfileRead::Outcome::Missing) {
            read.Profile = Profile::PlayerProfile{};
            read.Profile.PlayerId = local.PlayerId;
            read.Revision = 0;
        } else if (read.Result != ServerProfileRead::Outcome::Found) {
            co_return std::nullopt;
        }
        // This also stops a Missing profile when the device has already applied a revision: 0 is
        // below 4, so no new profile is uploaded.
        if (read.Profile.PlayerId != local.PlayerId || read.Revision < local.AppliedServerProfileRevision)
            co_return std::nullopt;
        // With the server at 9 and the device at 7 this answers 7, since the device has not
        // applied the newer revision.
        if (!ProfileProgressMerge::TrialProgress(local, read.Profile)) co_return local.AppliedServerProfileRevision;

        const auto saved = co_await gateway.SaveProfileAsync(local.PlayerId, accessToken, &read.Profile, read.Revision,
                                                             Platform::Guid::NewGuid(), cancellation);
        cancellation.ThrowIfCancellationRequested();
        if (saved.Success && saved.Value && saved.Value->Success) co_return saved.Value->Revision;
        // The conflict may show in the status, in the call's error code or in the reply's body.
        const bool conflict = saved.StatusCode == 409 || saved.ErrorCode == "revision-conflict" ||
                              (saved.Value && saved.Value->ErrorCode == "revision-conflict");
        if (!conflict) co_return std::nullopt;
    }
    co_return std::nullopt;
}

} // namespace Pelloran::Core::Backend
