#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/storage_error.h"

namespace Pelloran::Platform::Storage {

// The file operations the game's saves are built from. Every failure throws StorageError.
// Tests put a failing implementation in place of the real one to prove that no step of a save can
// leave a file without its old or its new content.
class IFileSystem {
public:
    virtual ~IFileSystem() = default;

    // False only when nothing is at the path; a path that cannot be examined counts as present.
    virtual bool Exists(const std::filesystem::path& path) = 0;
    virtual std::string ReadAllText(const std::filesystem::path& path) = 0;
    // Creates the folder and its parents; nothing when it exists.
    virtual void CreateDirectories(const std::filesystem::path& path) = 0;
    // Creates a new file (failing when one exists) and writes the whole content.
    virtual void WriteNewFile(const std::filesystem::path& path, std::string_view content) = 0;
    // Flushes a file's content to the device.
    virtual void SyncFile(const std::filesystem::path& path) = 0;
    // Flushes a folder's entries (names created or renamed in it) to the device.
    virtual void SyncDirectory(const std::filesystem::path& path) = 0;
    // Renames in one step, replacing whatever is at the destination.
    virtual void Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // A second name for an existing file (a hard link); the new name must not exist.
    virtual void Link(const std::filesystem::path& existing, const std::filesystem::path& newPath) = 0;
    // Deletes a file; false when there was nothing to delete or it could not be deleted.
    virtual bool Remove(const std::filesystem::path& path) noexcept = 0;
    // The names of the entries of a folder, in no order; none for a folder that does not exist.
    virtual std::vector<std::string> ListFolder(const std::filesystem::path& path) = 0;
};

// The real POSIX file system.
class PosixFileSystem final : public IFileSystem {
public:
    bool Exists(const std::filesystem::path& path) override;
    std::string ReadAllText(const std::filesystem::path& path) override;
    void CreateDirectories(const std::filesystem::path& path) override;
    void WriteNewFile(const std::filesystem::path& path, std::string_view content) override;
    void SyncFile(const std::filesystem::path& path) override;
    void SyncDirectory(const std::filesystem::path& path) override;
    void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    void Link(const std::filesystem::path& existing, const std::filesystem::path& newPath) override;
    bool Remove(const std::filesystem::path& path) noexcept override;
    std::vector<std::string> ListFolder(const std::filesystem::path& path) override;

    // The process-wide instance.
    static PosixFileSystem& Instance();
};

} // namespace Pelloran::Platform::Storage
