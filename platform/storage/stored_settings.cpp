#include "platform/storage/stored_settings.h"

#include "platform/base/json_fields.h"
#include "platform/base/log.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/persistent_data_folder.h"

namespace Pelloran::Platform::Storage {

std::optional<std::string> MemoryStoredSettings::GetString(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void MemoryStoredSettings::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
}

void MemoryStoredSettings::DeleteKey(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

FileStoredSettings::FileStoredSettings(std::filesystem::path file, IFileSystem& files)
    : file_(std::move(file)), files_(&files) {}

FileStoredSettings& FileStoredSettings::Default() {
    static FileStoredSettings settings(PersistentDataFolder::Path() / "stored-settings.json");
    return settings;
}

void FileStoredSettings::Load() {
    if (loaded_) return;
    loaded_ = true;
    try {
        if (!files_->Exists(file_)) return;
        const Json::json j = Json::json::parse(files_->ReadAllText(file_));
        if (!j.is_object()) throw std::runtime_error("not an object");
        for (const auto& [key, value] : j.items())
            if (value.is_string()) values_.insert_or_assign(key, value.get<std::string>());
    } catch (const std::exception& e) {
        values_.clear();
        Log::Warning("Stored settings " + file_.string() + " could not be read (" + e.what() + "); starting empty.");
    }
}

std::optional<std::string> FileStoredSettings::GetString(std::string_view key) {
    Load();
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void FileStoredSettings::SetString(std::string_view key, std::string_view value) {
    Load();
    values_.insert_or_assign(std::string(key), std::string(value));
}

void FileStoredSettings::DeleteKey(std::string_view key) {
    Load();
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

void FileStoredSettings::Save() {
    Load();
    Json::json j = Json::json::object();
    for (const auto& [key, value] : values_) j[key] = value;
    AtomicFile::Replace(*files_, file_, j.dump(2));
}

} // namespace Pelloran::Platform::Storage
