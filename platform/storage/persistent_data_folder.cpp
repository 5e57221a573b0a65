/*
 * Works out the per-user data folder anew on each call, so a changed override or environment shows
 * at the next one. The override and its mutex are function statics, built on first use, and are
 * read and written under that mutex. The folder is only named here, not created.
 */
#include "platform/storage/persistent_data_folder.h"

#include <cstdlib>
#include <mutex>
#include <pwd.h>
#include <unistd.h>

namespace Pelloran::Platform::Storage {

namespace {

std::mutex& OverrideLock() {
    static std::mutex lock;
    return lock;
}

std::filesystem::path& OverrideFolder() {
    static std::filesystem::path folder;
    return folder;
}

std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') return home;
    // With HOME unset or empty the user's password entry decides, and failing that the working
    // directory.
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    return std::filesystem::current_path();
}

} // namespace

std::filesystem::path PersistentDataFolder::Path() {
    {
        std::lock_guard guard(OverrideLock());
        if (!OverrideFolder().empty()) return OverrideFolder();
    }
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr) {
        const std::filesystem::path base(xdg);
        // A relative value would make the folder depend on where the process was started.
        if (base.is_absolute()) return base / "pelloran";
    }
    return HomeFolder() / ".local" / "share" / "pelloran";
}

void PersistentDataFolder::SetOverride(std::filesystem::path folder) {
    std::lock_guard guard(OverrideLock());
    OverrideFolder() = std::move(folder);
}

} // namespace Pelloran::Platform::Storage
