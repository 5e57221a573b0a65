/*
 * Reads and writes PNG through libpng's simplified API, keeping pixels as RGBA rows with the
 * bottom one first. DecodeFile loads the bytes and passes them to Decode, which parses the header,
 * and Finish then checks the size and reads the pixels. EncodeFile goes the other way through a
 * temporary file.
 */
#include "platform/render/png_codec.h"

#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace Pelloran::Platform::Render {

namespace {

bool Finish(png_image& img, PngImage& image, std::string& error) {
    // Checked before the buffer is allocated, so a header claiming a huge size costs no memory.
    // The caller's image is still untouched here.
    if (img.width == 0 || img.height == 0 || img.width > 16384 || img.height > 16384) {
        png_image_free(&img);
        error = "the picture's size is out of range";
        return false;
    }
    img.format = PNG_FORMAT_RGBA;
    image.Width = static_cast<int32_t>(img.width);
    image.Height = static_cast<int32_t>(img.height);
    image.Pixels.assign(PNG_IMAGE_SIZE(img), 0);
    // A negative stride writes the rows bottom first.
    const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(img));
    // A 3x2 picture has stride -12 and 24 bytes: its top row lands at byte 12, its bottom row at
    // byte 0. On success libpng frees its own read state.
    if (!png_image_finish_read(&img, nullptr, image.Pixels.data(), stride, nullptr)) {
        error = img.message;
        png_image_free(&img);
        image = {};
        return false;
    }
    return true;
}

} // namespace

bool PngCodec::Decode(const std::vector<uint8_t>& bytes, PngImage& image, std::string& error) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    // The empty test comes first, so libpng is not called for an empty buffer.
    if (bytes.empty() || !png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) {
        error = bytes.empty() ? "empty file" : img.message;
        png_image_free(&img);
        return false;
    }
    return Finish(img, image, error);
}

bool PngCodec::DecodeFile(const std::filesystem::path& file, PngImage& image, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string();
        return false;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Decode(bytes, image, error);
}

bool PngCodec::EncodeFile(const std::filesystem::path& file, const PngImage& image, std::string& error) {
    if (image.Width <= 0 || image.Height <= 0 ||
        image.Pixels.size() != static_cast<size_t>(image.Width) * static_cast<size_t>(image.Height) * 4) {
        error = "the pixels do not match the size";
        return false;
    }
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(image.Width);
    img.height = static_cast<png_uint_32>(image.Height);
    img.format = PNG_FORMAT_RGBA;
    std::filesystem::path temp = file;
    // Appended to the full name ("a.png" becomes "a.png.tmp"), so the file stays in the same
    // directory for the rename.
    temp += ".tmp";
    const auto stride = -static_cast<png_int_32>(image.Width * 4);
    if (!png_image_write_to_file(&img, temp.c_str(), 0, image.Pixels.data(), stride, nullptr)) {
        error = img.message;
        png_image_free(&img);
        std::error_code ec;
        std::filesystem::remove(temp, ec);
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        // Copied before the cleanup, because remove overwrites ec.
        error = ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

} // namespace Pelloran::Platform::Render
