// The profile load from file bytes. Each input is written as the profile file of a player in a
// scratch data folder and loaded through the JSON repository. The load must not throw and must never
// lose the file: an unreadable one stays on disk byte for byte (moved aside under a name of its own,
// out of reach of the next save), a readable one stays where it was. A loaded profile must save and
// load back to the same fields, and the save must keep the original bytes as its backup.
#include "core/profile/json_player_repository.h"
#include "core/profile/player_profile_json.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/scratch_folder.h"
#include "platform/base/log.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace fs = std::filesystem;
using Pelloran::Core::Profile::JsonPlayerRepository;
using Pelloran::Core::Profile::PlayerProfileJson;

namespace {

const fs::path& ScratchFolder() { return PelloranFuzz::QuietScratchFolder("profile"); }

std::string ReadFile(const fs::path& path) { return PelloranFuzz::ReadWholeFile(path); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path& root = ScratchFolder();
    fs::remove_all(root / "Profiles");
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    JsonPlayerRepository repository(root, "fuzz-player");
    const fs::path folder = repository.SavePath().parent_path();
    fs::create_directories(folder);
    std::ofstream(repository.SavePath(), std::ios::binary) << bytes;

    std::shared_ptr<Pelloran::Core::Profile::PlayerProfile> profile;
    try {
        profile = repository.Load();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "load threw: %s\n", error.what());
        FUZZ_CHECK(false, "loading a profile file threw");
    }

    const auto kept = [&] {
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (ReadFile(entry.path()) == bytes) return true;
        }
        return false;
    };
    if (!profile) {
        FUZZ_CHECK(kept(), "an unreadable profile file was not kept on disk");
        FUZZ_CHECK(!fs::exists(repository.SavePath()),
                   "an unreadable profile file was left where a save would replace it");
        // The game then starts a new profile and saves it.
        repository.Save(std::make_shared<Pelloran::Core::Profile::PlayerProfile>());
        FUZZ_CHECK(kept(), "the first save after an unreadable profile destroyed it");
        return 0;
    }
    FUZZ_CHECK(ReadFile(repository.SavePath()) == bytes, "loading changed the profile file");

    const std::string written = PlayerProfileJson::Serialize(*profile, true);
    try {
        repository.Save(profile);
        const auto reloaded = JsonPlayerRepository(root, "fuzz-player").Load();
        FUZZ_CHECK(reloaded != nullptr, "a saved profile does not load");
        FUZZ_CHECK(PlayerProfileJson::Serialize(*reloaded, true) == written, "a saved profile loads back different");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "save threw: %s\n", error.what());
        FUZZ_CHECK(false, "saving a loaded profile threw");
    }
    FUZZ_CHECK(ReadFile(repository.BackupPath()) == bytes, "the save did not keep the loaded file as its backup");
    return 0;
}
