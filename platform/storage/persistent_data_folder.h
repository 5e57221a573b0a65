#pragma once

#include <filesystem>

namespace Pelloran::Platform::Storage {

// The application's writable per-user folder.
struct PersistentDataFolder {
    // The override when one is set; otherwise $XDG_DATA_HOME/pelloran when that is an absolute path,
    // else ~/.local/share/pelloran.
    static std::filesystem::path Path();
    // Puts every save under another folder (tests, preview roots); an empty path clears it.
    static void SetOverride(std::filesystem::path folder);
};

} // namespace Pelloran::Platform::Storage
