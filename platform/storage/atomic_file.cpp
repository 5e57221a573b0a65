#include "platform/storage/atomic_file.h"

#include <optional>
#include <string>

#include "platform/base/guid.h"
#include "platform/base/log.h"

namespace Pelloran::Platform::Storage {

namespace {

// Deletes a temporary file on every way out unless it was consumed by a rename.
class TemporaryFile {
public:
    TemporaryFile(IFileSystem& files, std::filesystem::path path) : files_(files), path_(std::move(path)) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (!consumed_) files_.Remove(path_);
    }
    const std::filesystem::path& Path() const { return path_; }
    void Consumed() { consumed_ = true; }

private:
    IFileSystem& files_;
    std::filesystem::path path_;
    bool consumed_ = false;
};

// A second name for the target's current content beside the backup, made without touching the
// target; it becomes the backup once the new content is in place.
void PrepareBackup(IFileSystem& files, const std::filesystem::path& target, TemporaryFile& copy) {
    try {
        files.Link(target, copy.Path());
    } catch (const StorageError&) {
        // Some file systems have no hard links: copy the bytes instead.
        files.Remove(copy.Path());
        files.WriteNewFile(copy.Path(), files.ReadAllText(target));
        files.SyncFile(copy.Path());
    }
}

} // namespace

std::filesystem::path AtomicFile::TemporaryPathFor(const std::filesystem::path& path) {
    std::string name = path.string();
    name.append(".").append(Guid::NewGuid()).append(".tmp");
    return name;
}

void AtomicFile::Replace(IFileSystem& files, const std::filesystem::path& target, std::string_view content,
                         const std::filesystem::path& backup) {
    const std::filesystem::path folder = target.parent_path();
    if (!folder.empty()) files.CreateDirectories(folder);

    TemporaryFile temporary(files, TemporaryPathFor(target));
    files.WriteNewFile(temporary.Path(), content);
    files.SyncFile(temporary.Path());

    std::optional<TemporaryFile> previous;
    if (!backup.empty() && files.Exists(target)) {
        previous.emplace(files, AtomicFile::TemporaryPathFor(backup));
        PrepareBackup(files, target, *previous);
    }

    files.Rename(temporary.Path(), target);
    temporary.Consumed();

    // The new content is in place from here on: what follows can no longer fail the replacement.
    if (previous) {
        try {
            files.Rename(previous->Path(), backup);
            previous->Consumed();
        } catch (const StorageError& error) {
            std::string line = "The backup of a replaced file could not be kept: ";
            Log::Warning(line.append(error.what()));
        }
    }
    files.SyncDirectory(folder);
}

int32_t AtomicFile::RemoveLeftovers(IFileSystem& files, const std::filesystem::path& path) {
    const std::string prefix = path.filename().string() + ".";
    constexpr std::string_view suffix = ".tmp";
    int32_t removed = 0;
    for (const std::string& name : files.ListFolder(path.parent_path())) {
        if (name.size() != prefix.size() + 32 + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix))
            continue;
        const std::string_view hex = std::string_view(name).substr(prefix.size(), 32);
        if (hex.find_first_not_of("0123456789abcdef") != std::string_view::npos) continue;
        if (files.Remove(path.parent_path() / name)) ++removed;
    }
    if (removed > 0)
        Log::Info("Removed " + std::to_string(removed) + " unfinished save file(s) of " + path.filename().string() +
                  ".");
    return removed;
}

} // namespace Pelloran::Platform::Storage
