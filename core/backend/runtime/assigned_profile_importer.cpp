/*
 * Brings a signed-in player's server profile into the local repository. The fetch comes first, and
 * its outcome decides whether to stop, fail or go on to load, merge and save. The gateway,
 * repository and earlier service must outlive the task, which uses them across its suspension.
 */
#include "core/backend/runtime/assigned_profile_importer.h"

#include <memory>

#include "core/backend/runtime/profile_progress_merge.h"
#include "core/backend/runtime/server_profile_reader.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Backend {

Platform::Task<void> AssignedProfileImporter::ImportAsync(Online::RemoteBackendGateway& gateway,
                                                          Profile::IPlayerRepository& repository, std::string playerId,
                                                          std::string accessToken,
                                                          Platform::CancellationToken cancellation,
                                                          Profile::PlayerService* earlierService) {
    const std::string id = Platform::Text::Trim(playerId);
    if (id.empty()) throw AssignedProfileImportError(ReadFailedMessage);
    ServerProfileRead read = co_await ServerProfileRead::FetchAsync(gateway, id, std::move(accessToken), cancellation);
    switch (read.Result) {
    case ServerProfileRead::Outcome::Missing: co_return;
    case ServerProfileRead::Outcome::Failed: throw AssignedProfileImportError(ReadFailedMessage);
    case ServerProfileRead::Outcome::Inconsistent: throw AssignedProfileImportError(InconsistentMessage);
    case ServerProfileRead::Outcome::Found: break;
    }

    std::shared_ptr<Profile::PlayerProfile> local = repository.Load();
    // Another player's local profile must not feed the merge; it is dropped and the server's is
    // saved unmerged.
    if (local && local->PlayerId != id) local.reset();
    // With revision 7 already applied and 7 fetched, nothing is saved and the earlier service is
    // not retired.
    if (local && local->AppliedServerProfileRevision == read.Revision) co_return;

    auto merged = std::make_shared<Profile::PlayerProfile>(std::move(read.Profile));
    if (local) ProfileProgressMerge::Assigned(*local, *merged);
    // Stamped before the save, so that the next import can compare revisions.
    merged->AppliedServerProfileRevision = read.Revision;
    if (earlierService && earlierService->Profile().PlayerId == id) earlierService->Retire();
    repository.Save(merged);
}

} // namespace Pelloran::Core::Backend
