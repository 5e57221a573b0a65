#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/base/log.h"

namespace PelloranFuzz {

// A folder of one fuzz process's own, removed when the process ends. It lives on the memory file
// system where there is one: the targets write files for every input, and saves sync them.
class ScratchFolder {
public:
    explicit ScratchFolder(std::string_view name) {
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string pattern = (base / ("pelloran-fuzz-" + std::string(name) + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A scratch folder for a target whose code under test logs every refusal: the logs would bury the
// fuzzer's own output, so the first use silences them.
inline const std::filesystem::path& QuietScratchFolder(std::string_view name) {
    static const ScratchFolder folder(name);
    static const bool quiet = [] {
        Pelloran::Platform::Log::SetSink([](Pelloran::Platform::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    return folder.Path();
}

inline std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace PelloranFuzz
