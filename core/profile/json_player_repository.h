#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/profile/player_repository.h"
#include "platform/storage/data_folder_lock.h"
#include "platform/storage/file_system.h"

namespace Pelloran::Core::Profile {

// One player's profile in a JSON file under the data folder:
//   <directory>/Profiles/<encoded player id>/profile-v7.json, its ".backup", and optionally the
//   older game version's <directory>/pelloran-profile-v5.json.
// Another game process holds the data folder: this one must neither read a profile the other is
// changing nor write over it.
class ProfileInUseError : public std::runtime_error {
public:
    ProfileInUseError() : std::runtime_error("The player profile is in use by another game process.") {}
};

// Saves go through a temporary file and keep the replaced file as the backup.
class JsonPlayerRepository final : public IPlayerRepository {
public:
    static constexpr std::string_view ProfileFileName = "profile-v7.json";
    static constexpr std::string_view LegacyFileName = "pelloran-profile-v5.json";
    static constexpr std::string_view DefaultPlayerId = "development-unassigned";

    // A blank directory is the persistent data folder; a blank player id is "development-unassigned".
    // The legacy file is adopted only when allowLegacyFallback is set (a development setting).
    JsonPlayerRepository(std::filesystem::path directory, std::string_view playerId, bool allowLegacyFallback = false,
                         Platform::Storage::IFileSystem* files = nullptr);

    // The first of the profile file, its backup and (when enabled) the legacy file that holds a
    // profile; none when there is none. A file that exists but cannot be read is moved aside under a
    // new name (and a warning logged) before this returns, so that nothing written afterwards can
    // replace it; when that move fails the error is raised rather than letting a new profile be
    // started over it. Load and Save first take the data folder for this process (ProfileInUseError
    // while another holds it), and Load removes the temporary files of saves killed before their end.
    std::shared_ptr<PlayerProfile> Load() override;
    void Save(const std::shared_ptr<PlayerProfile>& profile) override;

    // The profile in one file, or none (missing, unreadable or malformed; the last two are logged).
    static std::shared_ptr<PlayerProfile> Read(const std::filesystem::path& path,
                                               Platform::Storage::IFileSystem* files = nullptr);

    // The player id as one safe folder name: kept readable when already safe, escaped otherwise, and
    // never the same for two ids.
    static std::filesystem::path SanitizeFileName(std::string_view playerId);

    const std::filesystem::path& SavePath() const { return savePath_; }
    const std::filesystem::path& BackupPath() const { return backupPath_; }
    const std::optional<std::filesystem::path>& LegacyPath() const { return legacyPath_; }

private:
    enum class ReadStatus { Missing, Unreadable, Loaded };
    struct ReadResult {
        ReadStatus Status = ReadStatus::Missing;
        std::shared_ptr<PlayerProfile> Profile;
        std::string Error;
    };
    static ReadResult TryRead(Platform::Storage::IFileSystem& files, const std::filesystem::path& path);
    // Renames an unreadable file to a new name beside it and logs the one warning about it.
    void MoveAside(const std::filesystem::path& path, const std::string& error);
    void HoldFolder();

    Platform::Storage::IFileSystem& files_;
    std::filesystem::path directory_;
    std::shared_ptr<Platform::Storage::DataFolderLock> lock_;
    std::filesystem::path savePath_;
    std::filesystem::path backupPath_;
    std::optional<std::filesystem::path> legacyPath_;
    // The text of the last save, kept so that the next one writes into memory already in place.
    std::string saveText_;
};

} // namespace Pelloran::Core::Profile
