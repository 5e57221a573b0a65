/*
 * Takes an exclusive, non-waiting flock on a folder and hands out one shared owner of it within
 * the process. TryAcquire creates the folder, turns its path into a key and looks in a
 * mutex-guarded registry before it opens a descriptor. The registry holds weak pointers, so it
 * does not keep a lock alive: the last holder to let go runs the destructor.
 */
#include "platform/storage/data_folder_lock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <map>
#include <mutex>

#include "platform/storage/storage_error.h"

namespace Pelloran::Platform::Storage {

namespace {

// flock conflicts between two descriptors of one process too, so the process keeps one per folder.
struct Registry {
    std::mutex mutex;
    std::map<std::filesystem::path, std::weak_ptr<DataFolderLock>> held;
};

Registry& Locks() {
    static Registry registry;
    return registry;
}

} // namespace

std::shared_ptr<DataFolderLock> DataFolderLock::TryAcquire(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        throw StorageError("Creating the folder failed for '" + folder.string() + "': " + error.message(),
                           error.value());
    // Two spellings of one folder, such as "a/../b" and "b", must give one key, or the second
    // would meet this process's own lock and be refused.
    std::filesystem::path key = std::filesystem::weakly_canonical(folder, error);
    if (error) key = std::filesystem::absolute(folder).lexically_normal();

    Registry& registry = Locks();
    const std::lock_guard guard(registry.mutex);
    // An entry that is new, expired or left empty by a failed attempt yields null here and goes on
    // to a fresh open.
    if (auto held = registry.held[key].lock()) return held;

    const int fd = ::open(key.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        throw StorageError("Locking the folder failed for '" + key.string() + "': " + std::strerror(code), code);
    }
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        // Saved first because close may change errno.
        const int code = errno;
        ::close(fd);
        if (code == EWOULDBLOCK) return nullptr;
        throw StorageError("Locking the folder failed for '" + key.string() + "': " + std::strerror(code), code);
    }
    std::shared_ptr<DataFolderLock> lock(new DataFolderLock(key, fd));
    registry.held[key] = lock;
    return lock;
}

DataFolderLock::~DataFolderLock() {
    // Closing the last descriptor of the folder releases the lock.
    ::close(descriptor_);
}

} // namespace Pelloran::Platform::Storage
