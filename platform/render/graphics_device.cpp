/*
 * Implements the texture loading and read-back that every graphics device shares, and the null
 * device that keeps objects in memory without drawing. The shared helpers rest on the virtual
 * CreateTexture and ReadPixels, so they work the same on either device. LoadTexture turns a
 * resource path into a file and hands it to LoadPng.
 */
#include "platform/render/graphics_device.h"

#include <cstring>

#include "platform/assets/asset_database.h"
#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "platform/render/png_codec.h"

namespace Pelloran::Platform::Render {

std::shared_ptr<Texture2D> IGraphicsDevice::LoadPng(const std::filesystem::path& file, FilterMode filter) {
    PngImage image;
    std::string error;
    if (!PngCodec::DecodeFile(file, image, error)) {
        Log::Warning("Texture " + file.string() + " could not be read: " + error);
        return nullptr;
    }
    auto texture = CreateTexture(image.Width, image.Height, TextureFormat::RGBA32, file.stem().string(), filter);
    // Replaces the texture's storage whole, so the size and RGBA32 format given above have to
    // match the decoded image. Apply comes after the pixels are in place.
    texture->RawData() = std::move(image.Pixels);
    texture->Apply();
    return texture;
}

std::shared_ptr<Texture2D> IGraphicsDevice::LoadTexture(const AssetDatabase& assets, std::string_view resourcePath,
                                                        FilterMode filter) {
    // Checked before joining, because an absolute right-hand path would replace the root in
    // std::filesystem's `/`.
    if (!AssetDatabase::IsSafeResourcePath(resourcePath)) {
        Log::Warning("Texture path '" + std::string(resourcePath) + "' is not a safe resource path.");
        return nullptr;
    }
    std::filesystem::path file = assets.Root() / std::filesystem::path(std::string(resourcePath));
    // Appends rather than replacing an extension: "a.b" becomes "a.b.png", where replace_extension
    // would give "a.png".
    file += ".png";
    std::error_code ec;
    // A missing file returns null without a warning, and the error_code overload keeps file system
    // errors from throwing.
    if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
    return LoadPng(file, filter);
}

std::shared_ptr<Texture2D> IGraphicsDevice::ReadPixelsToTexture(const RenderTarget& target, std::string name) {
    std::vector<Canvas::Color32> pixels;
    if (!ReadPixels(target, pixels)) return nullptr;
    auto texture =
        CreateTexture(target.Width(), target.Height(), TextureFormat::RGBA32, std::move(name), FilterMode::Point);
    texture->SetPixels32(pixels);
    texture->Apply();
    return texture;
}

// ---- NullGraphicsDevice ----

NullGraphicsDevice::NullGraphicsDevice() {
    // Takes id 1, as nextId_ starts there; textures, materials and targets draw from the same
    // counter, so no two share an id.
    white_ = CreateTexture(1, 1, TextureFormat::RGBA32, "WhiteTexture", FilterMode::Point);
    white_->SetPixel(0, 0, {255, 255, 255, 255});
}

std::shared_ptr<Texture2D> NullGraphicsDevice::CreateTexture(int32_t width, int32_t height, TextureFormat format,
                                                             std::string name, FilterMode filter) {
    // The empty weak_ptr means the texture has no backend to reach.
    return std::make_shared<Texture2D>(std::weak_ptr<ITextureBackend>{}, nextId_++, width, height, format,
                                       std::move(name), filter);
}

std::shared_ptr<Material> NullGraphicsDevice::CreateMaterial(std::shared_ptr<const Shader> shader, std::string name) {
    RequireNotNull(shader, "shader");
    return std::make_shared<Material>(nextId_++, std::move(shader), std::move(name));
}

std::shared_ptr<RenderTarget> NullGraphicsDevice::CreateRenderTarget(int32_t width, int32_t height, std::string name) {
    if (width <= 0 || height <= 0) throw ArgumentOutOfRangeError("width", "A render target needs a positive size.");
    return std::make_shared<RenderTarget>(nextId_++, width, height, std::move(name));
}

bool NullGraphicsDevice::ReadPixels(const RenderTarget& target, std::vector<Canvas::Color32>& pixels) {
    // Widening before multiplying keeps a large target's pixel count from overflowing 32 bits.
    // Reporting success lets ReadPixelsToTexture return a texture here too.
    pixels.assign(static_cast<size_t>(target.Width()) * static_cast<size_t>(target.Height()), Canvas::Color32{});
    return true;
}

} // namespace Pelloran::Platform::Render
