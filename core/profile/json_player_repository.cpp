/*
 * Loads and saves one player's profile file, with a backup beside it and an optional legacy file
 * as the last source. Load and Save both take the data folder first and keep it through lock_.
 * Reading sorts a file into missing, unreadable or loaded, and Load uses that to choose the next
 * source and to rename broken files before a later save can replace them. Save serializes the
 * profile into a reused buffer and swaps the file in, passing the old one on to the backup path.
 */
#include "core/profile/json_player_repository.h"

#include "core/backend/game_identity.h"
#include "core/profile/player_profile_json.h"
#include "platform/base/errors.h"
#include "platform/base/guid.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/safe_file_name.h"

namespace Pelloran::Core::Profile {

namespace Storage = Platform::Storage;
using Platform::Log;

// Only paths are worked out here; the folder is not locked until Load or Save. A file system
// passed in is held by reference and must outlive the repository.
JsonPlayerRepository::JsonPlayerRepository(std::filesystem::path directory, std::string_view playerId,
                                           bool allowLegacyFallback, Storage::IFileSystem* files)
    : files_(files ? *files : Storage::PosixFileSystem::Instance()) {
    if (Platform::Text::IsBlank(directory.string())) directory = Backend::GameIdentity::PersistentDataPath();
    directory_ = directory;
    const std::string_view id = Platform::Text::IsBlank(playerId) ? DefaultPlayerId : playerId;
    savePath_ = directory / "Profiles" / SanitizeFileName(id) / ProfileFileName;
    backupPath_ = savePath_;
    // Appends to the file name instead of adding a folder level, giving profile-v7.json.backup.
    backupPath_ += ".backup";
    if (allowLegacyFallback) legacyPath_ = directory / LegacyFileName;
}

std::filesystem::path JsonPlayerRepository::SanitizeFileName(std::string_view playerId) {
    return Storage::SafeFileName::EncodePath(playerId);
}

// Keeps a missing file apart from a broken one, since only a broken one has to be moved aside.
JsonPlayerRepository::ReadResult JsonPlayerRepository::TryRead(Storage::IFileSystem& files,
                                                               const std::filesystem::path& path) {
    if (path.empty() || !files.Exists(path)) return {};
    try {
        std::string error;
        auto parsed = PlayerProfileJson::Parse(files.ReadAllText(path), &error);
        // Thrown into the catch below, so that malformed text and a failed read end in the same
        // Unreadable result.
        if (!parsed) throw std::runtime_error(error);
        return {ReadStatus::Loaded, std::make_shared<PlayerProfile>(std::move(*parsed)), {}};
    } catch (const std::exception& error) {
        return {ReadStatus::Unreadable, nullptr, error.what()};
    }
}

namespace {
void WarnUnreadable(const std::string& error, const std::string& detail = {}) {
    Log::Warning("Player profile could not be loaded: " + error + detail);
}
} // namespace

// Takes no folder lock and leaves a broken file where it is. A null result does not tell a missing
// file from an unreadable one; only the log does.
std::shared_ptr<PlayerProfile> JsonPlayerRepository::Read(const std::filesystem::path& path,
                                                          Storage::IFileSystem* files) {
    ReadResult result = TryRead(files ? *files : Storage::PosixFileSystem::Instance(), path);
    if (result.Status == ReadStatus::Unreadable) WarnUnreadable(result.Error);
    return result.Profile;
}

void JsonPlayerRepository::MoveAside(const std::filesystem::path& path, const std::string& error) {
    std::filesystem::path aside = path;
    // The new GUID gives each broken file its own name, so an earlier one kept aside is not
    // replaced.
    aside += ".unreadable-" + Platform::Guid::NewGuid();
    try {
        files_.Rename(path, aside);
    } catch (const std::exception& renameError) {
        WarnUnreadable(error, std::string(" (and it could not be moved aside: ") + renameError.what() + ")");
        // The caller must not go on to write a new profile over the old one.
        throw;
    }
    WarnUnreadable(error, "; the file was kept as '" + aside.filename().string() + "'");
}

// Does nothing once the lock is held. After a failure lock_ stays empty, so the next Load or Save
// tries again.
void JsonPlayerRepository::HoldFolder() {
    if (lock_) return;
    lock_ = Storage::DataFolderLock::TryAcquire(directory_);
    if (!lock_) throw ProfileInUseError();
}

// With a broken profile file and a good backup, the profile file is renamed and the backup's
// profile returned, while the backup file stays in place. Null means that no source held a
// profile.
std::shared_ptr<PlayerProfile> JsonPlayerRepository::Load() {
    HoldFolder();
    try {
        Storage::AtomicFile::RemoveLeftovers(files_, savePath_);
        Storage::AtomicFile::RemoveLeftovers(files_, backupPath_);
    } catch (const std::exception& error) {
        // Leftovers only take room; the profile opens without their clean-up.
        Log::Warning(std::string("Unfinished save files could not be cleaned: ") + error.what());
    }
    // The lock must be held before this read, or another process could be changing the file
    // meanwhile.
    const ReadResult current = TryRead(files_, savePath_);
    if (current.Profile) return current.Profile;
    const ReadResult backup = TryRead(files_, backupPath_);
    // An unreadable profile file would become the backup at the next save and push the good
    // backup out; keep it under a name of its own instead.
    if (current.Status == ReadStatus::Unreadable) MoveAside(savePath_, current.Error);
    if (backup.Profile) return backup.Profile;
    if (backup.Status == ReadStatus::Unreadable) MoveAside(backupPath_, backup.Error);
    // The older game's file is never written here, so it is left where it is.
    if (legacyPath_) return Read(*legacyPath_, &files_);
    return nullptr;
}

void JsonPlayerRepository::Save(const std::shared_ptr<PlayerProfile>& profile) {
    Platform::RequireNotNull(profile, "profile");
    HoldFolder();
    // The text is built in a member, so two saves on one repository must not overlap.
    PlayerProfileJson::SerializeInto(saveText_, *profile, true);
    Storage::AtomicFile::Replace(files_, savePath_, saveText_, backupPath_);
}

} // namespace Pelloran::Core::Profile
