#pragma once

#include <filesystem>
#include <memory>

namespace Pelloran::Platform::Storage {

// One game process at a time on a data folder: two processes saving one profile would each write
// over the other's matches. The lock is advisory (flock on the folder itself, so taking it writes
// nothing) and ends with the process, however it ends.
class DataFolderLock {
public:
    // The folder's lock for this process, shared by every holder in it; none while another process
    // holds it. The folder is created when missing. Other failures raise StorageError.
    static std::shared_ptr<DataFolderLock> TryAcquire(const std::filesystem::path& folder);

    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    const std::filesystem::path& Folder() const { return folder_; }

private:
    DataFolderLock(std::filesystem::path folder, int descriptor)
        : folder_(std::move(folder)), descriptor_(descriptor) {}

    std::filesystem::path folder_;
    int descriptor_;
};

} // namespace Pelloran::Platform::Storage
