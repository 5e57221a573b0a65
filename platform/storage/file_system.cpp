/*
 * Carries out the file operations with direct POSIX calls, and with std::filesystem for creating
 * and listing folders. Failures go through Fail, which builds the StorageError from the operation,
 * the path and the error number; Exists and Remove answer with a bool instead. Descriptors sit in
 * a scoped owner, so a throw halfway still closes them. Writing, flushing and renaming are
 * separate steps, and a caller that wants a durable replacement must call them in that order.
 */
#include "platform/storage/file_system.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

namespace Pelloran::Platform::Storage {

namespace {

// The error number comes in by value, so building the message cannot change it.
[[noreturn]] void Fail(std::string_view operation, const std::filesystem::path& path, int error) {
    throw StorageError(std::string(operation) + " failed for '" + path.string() + "': " + std::strerror(error), error);
}

// Closes a descriptor when it leaves scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int Get() const { return fd_; }
    // Closes now so that a failed close is reported.
    int Close() {
        // The member is cleared before the close, so the destructor cannot close the same number
        // again after another open has been given it.
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd);
    }

private:
    int fd_;
};

// fsync works on the file and not on the descriptor that wrote it, so a newly opened read-only one
// is enough.
void SyncPath(const std::filesystem::path& path, int flags, std::string_view operation) {
    Descriptor fd(::open(path.c_str(), flags | O_CLOEXEC));
    if (fd.Get() < 0) Fail(operation, path, errno);
    if (::fsync(fd.Get()) != 0) Fail(operation, path, errno);
}

} // namespace

bool PosixFileSystem::Exists(const std::filesystem::path& path) {
    struct stat st {};
    // lstat looks at a symbolic link itself, so a link whose target is gone still counts as
    // present.
    if (::lstat(path.c_str(), &st) == 0) return true;
    return !(errno == ENOENT || errno == ENOTDIR);
}

std::string PosixFileSystem::ReadAllText(const std::filesystem::path& path) {
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) Fail("Reading", path, errno);
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0) Fail("Reading", path, errno);
    // Opening a folder read-only succeeds, so the type is checked here; whatever is not a regular
    // file is reported with this same code.
    if (!S_ISREG(st.st_mode)) Fail("Reading", path, EISDIR);
    std::string text;
    // The size is only a hint for the allocation: the loop reads until read returns 0, so a file
    // that grows or shrinks meanwhile is still read to its end.
    if (st.st_size > 0) text.reserve(static_cast<size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("Reading", path, errno);
        }
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    return text;
}

void PosixFileSystem::CreateDirectories(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) Fail("Creating the folder", path, error.value());
}

void PosixFileSystem::WriteNewFile(const std::filesystem::path& path, std::string_view content) {
    // O_EXCL makes the open fail when the name is taken, even by a symbolic link, so existing
    // content is not touched. Mode 0600 leaves the file to its owner alone.
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (fd.Get() < 0) Fail("Writing", path, errno);
    size_t written = 0;
    while (written < content.size()) {
        // write may take less than it was given: if 6 of 10 bytes go out, the next round starts at
        // offset 6 with 4 left.
        const ssize_t n = ::write(fd.Get(), content.data() + written, content.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("Writing", path, errno);
        }
        written += static_cast<size_t>(n);
    }
    // Some file systems report a failed write only at close, and the destructor would drop that
    // result.
    if (fd.Close() != 0) Fail("Writing", path, errno);
}

void PosixFileSystem::SyncFile(const std::filesystem::path& path) { SyncPath(path, O_RDONLY, "Flushing"); }

void PosixFileSystem::SyncDirectory(const std::filesystem::path& path) {
    // A bare file name has an empty parent path, which open would reject; it stands for the
    // current folder.
    SyncPath(path.empty() ? std::filesystem::path(".") : path, O_RDONLY | O_DIRECTORY, "Flushing the folder");
}

void PosixFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) Fail("Renaming to '" + to.string() + "'", from, errno);
}

void PosixFileSystem::Link(const std::filesystem::path& existing, const std::filesystem::path& newPath) {
    if (::link(existing.c_str(), newPath.c_str()) != 0) Fail("Linking to '" + newPath.string() + "'", existing, errno);
}

// Being noexcept lets destructors call it during a throw. unlink does not remove folders, so a
// folder gives false.
bool PosixFileSystem::Remove(const std::filesystem::path& path) noexcept { return ::unlink(path.c_str()) == 0; }

std::vector<std::string> PosixFileSystem::ListFolder(const std::filesystem::path& path) {
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator it(path.empty() ? std::filesystem::path(".") : path, error);
    if (error) {
        if (error == std::errc::no_such_file_or_directory) return names;
        Fail("Listing the folder", path, error.value());
    }
    for (const std::filesystem::directory_iterator end; it != end; it.increment(error)) {
        if (error) Fail("Listing the folder", path, error.value());
        names.push_back(it->path().filename().string());
    }
    // A failed increment turns the iterator into the end one and so ends the loop; without this
    // check a partial list would pass for a whole one.
    if (error) Fail("Listing the folder", path, error.value());
    return names;
}

PosixFileSystem& PosixFileSystem::Instance() {
    static PosixFileSystem instance;
    return instance;
}

} // namespace Pelloran::Platform::Storage
