#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "platform/storage/file_system.h"

namespace Pelloran::Platform::Storage {

// Crash-safe replacement of a whole file.
struct AtomicFile {
    // Writes the content to a temporary file beside the target ("<target>.<32 hex>.tmp"), flushes
    // it, and renames it over the target, then flushes the folder. When a backup path is given and
    // a file is at the target, that file becomes the backup (an older backup is replaced) before
    // the new content takes its place. The target's folder is created when missing.
    //
    // At every moment the target holds its old or its new complete content. Any failure before the
    // new content is in place is raised, with the target and the backup as they were and no
    // temporary file left behind. A failed flush of the folder after the rename is raised too: the
    // target may then read as new but is not yet safe from a power loss, so the caller must not
    // report the content as kept. A failure to keep the backup after the rename is only logged.
    static void Replace(IFileSystem& files, const std::filesystem::path& target, std::string_view content,
                        const std::filesystem::path& backup = {});

    // "<path>.<32 lower-case hex>.tmp".
    static std::filesystem::path TemporaryPathFor(const std::filesystem::path& path);
    // Deletes the temporary files a replacement of `path` killed before its end left beside it;
    // answers how many. Call only while no other replacement of `path` can be running.
    static int32_t RemoveLeftovers(IFileSystem& files, const std::filesystem::path& path);
};

} // namespace Pelloran::Platform::Storage
