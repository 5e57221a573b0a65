#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "ui/kit/icon_canvas.h"

namespace Pelloran::UI {

// Code-made paintings kept on disk between runs, so that a start paints each one once. One file per
// painting, named by a hash of its key, its size and the program's build, holds all three and the
// pixels with their hash: a file that does not read back whole and true, or belongs to another build,
// is ignored and painted over.
struct PaintingStore {
    // Where to keep them and the build they belong to; an empty folder or build keeps none (the default).
    static void Use(std::filesystem::path folder, std::string build);
    static const std::filesystem::path& Folder();
    // The running program's own build id, empty when it carries none.
    static std::string ProgramBuild();

    static std::optional<IconCanvas> Read(std::string_view key, int32_t width, int32_t height);
    // Replaces the file whole (a new file renamed over it), so a reader never sees half of one.
    static void Write(std::string_view key, const IconCanvas& canvas);
    // The file a painting is kept in; empty when none are kept.
    static std::filesystem::path FileOf(std::string_view key, int32_t width, int32_t height);
};

} // namespace Pelloran::UI
