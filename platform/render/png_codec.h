#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Pelloran::Platform::Render {

// 8-bit RGBA pixels, rows bottom first (as textures keep them).
struct PngImage {
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<uint8_t> Pixels;
};

struct PngCodec {
    // Any PNG colour type, converted to 8-bit RGBA. False (with the reason) when it cannot be read.
    static bool DecodeFile(const std::filesystem::path& file, PngImage& image, std::string& error);
    static bool Decode(const std::vector<uint8_t>& bytes, PngImage& image, std::string& error);
    // Writes the image (rows bottom first) as an RGBA PNG through a temporary file, so a reader never
    // sees half a picture.
    static bool EncodeFile(const std::filesystem::path& file, const PngImage& image, std::string& error);
};

} // namespace Pelloran::Platform::Render
