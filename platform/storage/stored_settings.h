#pragma once

#include <filesystem>
#include <map>

#include "platform/base/json_fwd.h"
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/file_system.h"

namespace Pelloran::Platform::Storage {

// Key-value settings kept on the device. A set or delete takes effect at once for readers and reaches
// the device at the next Save.
class IStoredSettings {
public:
    virtual ~IStoredSettings() = default;
    virtual std::optional<std::string> GetString(std::string_view key) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void Save() = 0;
};

// Settings that live only as long as the object (tests, preview runs).
class MemoryStoredSettings final : public IStoredSettings {
public:
    std::optional<std::string> GetString(std::string_view key) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void Save() override { ++saves_; }
    int32_t SaveCount() const { return saves_; }

private:
    std::map<std::string, std::string, std::less<>> values_;
    int32_t saves_ = 0;
};

// Settings in one JSON file of strings, read on first use and replaced atomically on Save. A file that
// cannot be read or parsed reads as no settings and is kept aside as "<file>.unreadable-<guid>"
// (logged), so the next Save cannot write over it; when it cannot be moved, Save is refused. The
// first read removes what saves killed before their end left beside the file. Entries that are not
// strings (a later version's, say) are not readable here but are written back as they were.
class FileStoredSettings final : public IStoredSettings {
public:
    explicit FileStoredSettings(std::filesystem::path file, IFileSystem& files = PosixFileSystem::Instance());
    // "stored-settings.json" in the persistent data folder.
    static FileStoredSettings& Default();

    std::optional<std::string> GetString(std::string_view key) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void Save() override;
    const std::filesystem::path& File() const { return file_; }

private:
    void Load();
    void RemoveLeftovers();
    std::filesystem::path file_;
    IFileSystem* files_;
    bool loaded_ = false;
    std::map<std::string, std::string, std::less<>> values_;
    std::map<std::string, std::string, std::less<>> foreign_; // entries that are not strings, as JSON text
    std::string unsavable_;                                   // why Save must not write, when it must not
};

} // namespace Pelloran::Platform::Storage
