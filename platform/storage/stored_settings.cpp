/*
 * Keeps string settings in memory, one kind for the object's life and one backed by a JSON file.
 * The file-backed kind calls Load at the start of each read, change and save, and only the first
 * call does work. Load sorts the entries into strings and foreign JSON text, and Save merges both
 * maps into one object and hands it to AtomicFile. Changes stay in memory until Save is called.
 */
#include "platform/storage/stored_settings.h"

#include "platform/base/guid.h"
#include "platform/base/json_fields.h"
#include "platform/base/log.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/data_folder_lock.h"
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
    // The map's transparent comparison lets find take a string_view without building a string, so
    // the erase goes through the iterator.
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

FileStoredSettings::FileStoredSettings(std::filesystem::path file, IFileSystem& files)
    : file_(std::move(file)), files_(&files) {}

FileStoredSettings& FileStoredSettings::Default() {
    // The path is fixed at the first call; an override of the data folder set later does not move
    // these settings.
    static FileStoredSettings settings(PersistentDataFolder::Path() / "stored-settings.json");
    return settings;
}

void FileStoredSettings::Load() {
    if (loaded_) return;
    // Set before the work, so a failed load is not tried again and cannot replace values set
    // since.
    loaded_ = true;
    RemoveLeftovers();
    std::string reason;
    try {
        if (!files_->Exists(file_)) return;
        const Json::json j = Json::json::parse(files_->ReadAllText(file_));
        if (!j.is_object()) throw std::runtime_error("not an object");
        // A file holding {"a":"x","n":3} puts x under a in values_ and the text 3 under n in
        // foreign_; Save parses that text, so n is written as a number again.
        for (const auto& [key, value] : j.items()) {
            if (value.is_string())
                values_.insert_or_assign(key, value.get<std::string>());
            else
                foreign_.insert_or_assign(key, value.dump());
        }
        return;
    } catch (const std::exception& e) {
        // The failure may come after some entries were stored, and half a file must not pass for
        // the settings.
        values_.clear();
        foreign_.clear();
        reason = e.what();
    }
    std::filesystem::path aside = file_;
    aside += ".unreadable-" + Guid::NewGuid();
    try {
        files_->Rename(file_, aside);
    } catch (const std::exception& e) {
        // Saving now would write over the only copy: reads start empty, saves are refused.
        unsavable_ = "Stored settings " + file_.string() + " could not be read (" + reason + ") nor moved aside (" +
                     e.what() + ")";
        Log::Warning(unsavable_ + "; they will not be saved.");
        return;
    }
    Log::Warning("Stored settings " + file_.string() + " could not be read (" + reason +
                 "); starting empty, the file was kept as '" + aside.filename().string() + "'.");
}

void FileStoredSettings::RemoveLeftovers() {
    // The lock lasts only for this statement, so it covers the clean-up and not later saves.
    try {
        // Only while no other game process holds the folder: its save may be under way.
        if (auto lock = DataFolderLock::TryAcquire(file_.parent_path())) AtomicFile::RemoveLeftovers(*files_, file_);
    } catch (const std::exception& e) {
        // Leftovers do not affect the settings themselves, so a failed clean-up is logged and
        // loading goes on.
        Log::Warning("Unfinished saves of " + file_.string() + " could not be cleaned: " + e.what());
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
    // A key may be in one map only: a foreign entry left here would come back after the string is
    // deleted.
    if (auto it = foreign_.find(key); it != foreign_.end()) foreign_.erase(it);
}

void FileStoredSettings::DeleteKey(std::string_view key) {
    Load();
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    if (auto it = foreign_.find(key); it != foreign_.end()) foreign_.erase(it);
}

void FileStoredSettings::Save() {
    // Without this, a Save before any read would replace the file with an empty object.
    Load();
    if (!unsavable_.empty()) throw StorageError(unsavable_);
    Json::json j = Json::json::object();
    for (const auto& [key, value] : foreign_) j[key] = Json::json::parse(value);
    for (const auto& [key, value] : values_) j[key] = value;
    // No backup path is given, so the previous content is not kept once the rename is done.
    AtomicFile::Replace(*files_, file_, j.dump(2));
}

} // namespace Pelloran::Platform::Storage
