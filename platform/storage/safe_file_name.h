#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Pelloran::Platform::Storage {

// Turns an outside id (a player id) into a file name that cannot leave its folder and that no other
// id shares: A-Z, a-z, 0-9, "_" and "-" stay as they are; every other byte, "%" included, becomes
// "%" and two upper-case hex digits. "/", NUL, "." and ".." therefore never reach a path.
struct SafeFileName {
    static std::string Encode(std::string_view id);
    // The encoded id as a relative path: one name, or, past the file system's name length, several
    // nested names of at most MaxSegment bytes (still one path per id).
    static std::filesystem::path EncodePath(std::string_view id);
    static constexpr size_t MaxSegment = 200;
};

} // namespace Pelloran::Platform::Storage
