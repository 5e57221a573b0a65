#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/online/session/community_records.h"
#include "platform/storage/file_system.h"

namespace Pelloran::Core::Online {

// The online match results a player still has to get settled, one file per player in a folder:
// "pending-results-" + the upper-case SHA-256 of the player id + ".json", holding the queue as
// {"Results":[{"MatchId":..,"WinnerPlayerId":..}]} without indentation.
class PendingResultsStore final {
public:
    explicit PendingResultsStore(std::filesystem::path folder, Platform::Storage::IFileSystem& files =
                                                                   Platform::Storage::PosixFileSystem::Instance());

    static std::string FileName(std::string_view playerId);
    static std::string Serialize(const PendingCommunityResults& queue);

    std::filesystem::path PathOf(std::string_view playerId) const;
    // The player's queue: empty without a file, or for an empty file or a JSON null. A file that does
    // not read as a queue is kept for support beside it ("<file>.corrupt-<unix ms>") and an empty
    // queue answers, so that the results queued after it are not lost with it. A file that cannot
    // be read or moved raises StorageError.
    PendingCommunityResults Read(std::string_view playerId) const;
    // Replaces the file in one step (through a temporary ".tmp" file beside it); the folder is made
    // when missing.
    void Write(std::string_view playerId, const PendingCommunityResults& queue) const;

private:
    std::filesystem::path folder_;
    Platform::Storage::IFileSystem* files_;
};

} // namespace Pelloran::Core::Online
