#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

namespace Pelloran::Tests {

// Holds a data folder as another game process would: a descriptor of its own, which the game's lock
// (one per process) conflicts with.
class ForeignFolderLock {
public:
    explicit ForeignFolderLock(const std::filesystem::path& folder) {
        std::filesystem::create_directories(folder);
        fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0) throw std::runtime_error("open failed");
    }
    ForeignFolderLock(const ForeignFolderLock&) = delete;
    ForeignFolderLock& operator=(const ForeignFolderLock&) = delete;
    ~ForeignFolderLock() { ::close(fd_); }
    // False while the game holds the folder.
    bool TryLock() { return ::flock(fd_, LOCK_EX | LOCK_NB) == 0; }
    void Unlock() { ::flock(fd_, LOCK_UN); }

private:
    int fd_ = -1;
};

} // namespace Pelloran::Tests
