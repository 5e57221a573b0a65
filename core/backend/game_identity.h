#pragma once

#include <filesystem>

#include "platform/storage/persistent_data_folder.h"

namespace Pelloran::Core::Backend {

// Who the game is on this device: where its per-user files live.
struct GameIdentity {
    // The application's writable per-user folder: the default root of the profile files and the
    // remembered session.
    static std::filesystem::path PersistentDataPath() { return Platform::Storage::PersistentDataFolder::Path(); }
};

} // namespace Pelloran::Core::Backend
