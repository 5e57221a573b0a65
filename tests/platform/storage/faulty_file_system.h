#pragma once

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/file_system.h"
#include "tests/support/temp_folder.h"

namespace Pelloran::Tests {

// The real file system with chosen calls made to fail: one call of a kind (a plain error), or every
// mutating call from the n-th on (a crash: nothing after it reaches the disk, not even clean-up).
class FaultyFileSystem final : public Platform::Storage::IFileSystem {
public:
    enum class Op { Exists, Read, CreateDirectories, Write, SyncFile, SyncDirectory, Rename, Link, Remove, List };

    // The nth (from 0) call of op from now on fails; a failing write first writes half the content.
    void FailAt(Op op, int nth = 0) { failures_[op] = calls_[op] + nth; }
    // The nth (from 0) mutating call from now on and every later one fail.
    void CrashAt(int nth) { crashAt_ = mutating_ + nth; }
    int Calls(Op op) const {
        const auto it = calls_.find(op);
        return it == calls_.end() ? 0 : it->second;
    }
    int MutatingCalls() const { return mutating_; }

    bool Exists(const std::filesystem::path& path) override {
        Enter(Op::Exists, false);
        return real_.Exists(path);
    }
    std::string ReadAllText(const std::filesystem::path& path) override {
        Enter(Op::Read, false);
        return real_.ReadAllText(path);
    }
    void CreateDirectories(const std::filesystem::path& path) override {
        Enter(Op::CreateDirectories, true);
        real_.CreateDirectories(path);
    }
    void WriteNewFile(const std::filesystem::path& path, std::string_view content) override {
        if (Failing(Op::Write, true)) {
            real_.WriteNewFile(path, content.substr(0, content.size() / 2)); // a torn write
            throw Platform::Storage::StorageError("injected write failure", EIO);
        }
        real_.WriteNewFile(path, content);
    }
    void SyncFile(const std::filesystem::path& path) override {
        Enter(Op::SyncFile, true);
        real_.SyncFile(path);
    }
    void SyncDirectory(const std::filesystem::path& path) override {
        Enter(Op::SyncDirectory, true);
        real_.SyncDirectory(path);
    }
    void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        Enter(Op::Rename, true);
        real_.Rename(from, to);
    }
    void Link(const std::filesystem::path& existing, const std::filesystem::path& newPath) override {
        Enter(Op::Link, true);
        real_.Link(existing, newPath);
    }
    bool Remove(const std::filesystem::path& path) noexcept override {
        if (Failing(Op::Remove, true)) return false;
        return real_.Remove(path);
    }
    std::vector<std::string> ListFolder(const std::filesystem::path& path) override {
        Enter(Op::List, false);
        return real_.ListFolder(path);
    }

private:
    bool Failing(Op op, bool mutating) {
        const int call = calls_[op]++;
        bool fail = false;
        if (mutating) fail = crashAt_ >= 0 && mutating_ >= crashAt_;
        if (mutating) ++mutating_;
        const auto it = failures_.find(op);
        if (it != failures_.end() && it->second == call) fail = true;
        return fail;
    }
    void Enter(Op op, bool mutating) {
        if (Failing(op, mutating)) throw Platform::Storage::StorageError("injected failure", EIO);
    }

    Platform::Storage::PosixFileSystem real_;
    std::map<Op, int> calls_;
    std::map<Op, int> failures_;
    int mutating_ = 0;
    int crashAt_ = -1;
};

// A whole file's bytes; empty when it cannot be read.
inline std::string ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The names in a folder, sorted.
inline std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// A fresh folder under the system's temporary folder, removed afterwards.
using TemporaryFolder = Testing::TempFolder;

} // namespace Pelloran::Tests
