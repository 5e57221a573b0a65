/*
 * Keeps a texture's pixels in memory and passes them to the device's backend on request. Pixel
 * writes change only the memory copy until Apply or ApplyRegion sends it, while UploadRegion sends
 * the caller's pixels directly. The backend is held weakly, so once the device is gone the texture
 * still works in memory and the backend calls are skipped. MakeUnreadable drops the memory copy,
 * after which the pixel accessors throw. CreateSprite checks a rectangle and its border against a
 * texture and wraps them as a sprite.
 */
#include "platform/render/texture.h"

#include <cmath>

#include "platform/base/errors.h"

namespace Pelloran::Platform::Render {

Texture2D::Texture2D(std::weak_ptr<ITextureBackend> backend, uint32_t id, int32_t width, int32_t height,
                     TextureFormat format, std::string name, FilterMode filter)
    : backend_(std::move(backend)), id_(id), width_(width), height_(height), format_(format), name_(std::move(name)),
      filter_(filter) {
    // Thrown before Allocate; as the destructor does not run for a half-built object, Release is
    // not called for an id that was never allocated.
    if (width <= 0 || height <= 0)
        throw ArgumentOutOfRangeError("width", "A texture needs a positive width and height.");
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(BytesPerPixel()), 0);
    // Comes last, when the size, format and pixels that the backend may read are set.
    if (auto b = backend_.lock()) b->Allocate(*this);
}

Texture2D::~Texture2D() {
    if (auto b = backend_.lock()) b->Release(id_);
}

void Texture2D::SetFilter(FilterMode filter) {
    if (filter == filter_) return;
    filter_ = filter;
    if (auto b = backend_.lock()) b->FilterChanged(*this);
}

void Texture2D::RequireReadable() const {
    if (!readable_) throw InvalidOperationError("Texture '" + name_ + "' is not readable.");
}

void Texture2D::CheckBlock(int32_t x, int32_t y, int32_t width, int32_t height) const {
    // Subtracting avoids the overflow that x + width could hit with a huge x. A block wider than
    // the texture makes the right side negative and so fails, while an empty block at the far edge
    // passes.
    if (x < 0 || y < 0 || width < 0 || height < 0 || x > width_ - width || y > height_ - height)
        throw ArgumentOutOfRangeError("x", "The block lies outside the texture.");
}

void Texture2D::SetPixel(int32_t x, int32_t y, Canvas::Color32 color) {
    RequireReadable();
    // Unlike GetPixel, which clamps, a write outside the texture throws.
    CheckBlock(x, y, 1, 1);
    const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
    if (format_ == TextureFormat::RGBA32) {
        uint8_t* p = &pixels_[i * 4];
        p[0] = color.r, p[1] = color.g, p[2] = color.b, p[3] = color.a;
    } else {
        // A single-channel texture keeps just the alpha: {10, 20, 30, 40} reads back as {255, 255,
        // 255, 40}.
        pixels_[i] = color.a;
    }
}

Canvas::Color32 Texture2D::GetPixel(int32_t x, int32_t y) const {
    RequireReadable();
    // Clamped, as sampling is.
    x = x < 0 ? 0 : (x >= width_ ? width_ - 1 : x);
    y = y < 0 ? 0 : (y >= height_ ? height_ - 1 : y);
    const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
    if (format_ == TextureFormat::RGBA32) {
        const uint8_t* p = &pixels_[i * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    return {255, 255, 255, pixels_[i]};
}

void Texture2D::SetPixels32(const std::vector<Canvas::Color32>& pixels) {
    RequireReadable();
    // Checked before the first write, so a wrong count leaves the pixels as they were.
    if (pixels.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_))
        throw ArgumentError("pixels", "The pixel count must be the texture's width times its height.");
    for (size_t i = 0; i < pixels.size(); ++i) {
        if (format_ == TextureFormat::RGBA32) {
            pixels_[i * 4] = pixels[i].r;
            pixels_[i * 4 + 1] = pixels[i].g;
            pixels_[i * 4 + 2] = pixels[i].b;
            pixels_[i * 4 + 3] = pixels[i].a;
        } else {
            pixels_[i] = pixels[i].a;
        }
    }
}

std::vector<Canvas::Color32> Texture2D::GetPixels32() const {
    RequireReadable();
    std::vector<Canvas::Color32> out(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    for (int32_t y = 0; y < height_; ++y)
        for (int32_t x = 0; x < width_; ++x) out[static_cast<size_t>(y * width_ + x)] = GetPixel(x, y);
    return out;
}

std::vector<uint8_t>& Texture2D::RawData() {
    RequireReadable();
    // The caller may change the bytes but must keep the vector's size, since ApplyRegion computes
    // offsets from the texture's dimensions.
    return pixels_;
}

const std::vector<uint8_t>& Texture2D::RawData() const {
    RequireReadable();
    return pixels_;
}

void Texture2D::Apply(bool makeNoLongerReadable) {
    RequireReadable();
    // Must come before MakeUnreadable, which frees the pixels being sent.
    ApplyRegion(0, 0, width_, height_);
    if (makeNoLongerReadable) MakeUnreadable();
}

void Texture2D::ApplyRegion(int32_t x, int32_t y, int32_t width, int32_t height) {
    RequireReadable();
    CheckBlock(x, y, width, height);
    if (width == 0 || height == 0) return;
    // In bytes: with a width of 8 and four bytes per pixel, the block at (2, 3) starts at (3 * 8 +
    // 2) * 4 = 104. The row length passed below is in pixels instead.
    const size_t offset = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) *
                          static_cast<size_t>(BytesPerPixel());
    if (auto b = backend_.lock()) b->Upload(*this, x, y, width, height, pixels_.data() + offset, width_);
}

void Texture2D::UploadRegion(int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t* pixels,
                             int32_t rowLength) {
    // There is no readability check, so this works after MakeUnreadable, as the font atlas needs.
    // The memory copy of a readable texture is not updated, and a later Apply sends that copy over
    // the block.
    RequireNotNull(pixels, "pixels");
    CheckBlock(x, y, width, height);
    if (rowLength < width) throw ArgumentOutOfRangeError("rowLength", "A row cannot be shorter than the block.");
    if (width == 0 || height == 0) return;
    if (auto b = backend_.lock()) b->Upload(*this, x, y, width, height, pixels, rowLength);
}

void Texture2D::MakeUnreadable() {
    readable_ = false;
    pixels_.clear();
    // clear alone would keep the capacity allocated.
    pixels_.shrink_to_fit();
}

Canvas::SpriteRef CreateSprite(const Texture2D& texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                               Canvas::Vector4 border, std::string name) {
    const float tw = static_cast<float>(texture.Width()), th = static_cast<float>(texture.Height());
    // Written as !(a > 0) so that a NaN size is rejected too. The 1e-3 allows for float rounding:
    // on a 64-wide texture a right edge of 64.0005 passes and 64.002 does not.
    if (!(rect.width > 0 && rect.height > 0) || rect.x < 0 || rect.y < 0 || rect.x + rect.width > tw + 1e-3f ||
        rect.y + rect.height > th + 1e-3f)
        throw ArgumentOutOfRangeError("rect", "The sprite's rectangle must lie inside its texture.");
    // x and z are taken from the width, y and w from the height; together they may fill the
    // rectangle but not exceed it.
    if (border.x < 0 || border.y < 0 || border.z < 0 || border.w < 0 || border.x + border.z > rect.width + 1e-3f ||
        border.y + border.w > rect.height + 1e-3f)
        throw ArgumentOutOfRangeError("border", "The sprite's border must fit inside its rectangle.");
    // Infinity passes the first test, hence the second.
    if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit))
        throw ArgumentOutOfRangeError("pixelsPerUnit", "Pixels per unit must be a positive number.");
    auto s = std::make_shared<Canvas::Sprite>();
    s->name = name.empty() ? texture.Name() : std::move(name);
    s->texture = texture.Handle();
    s->rect = rect;
    s->pivot = pivot;
    s->pixelsPerUnit = pixelsPerUnit;
    s->border = border;
    return s;
}

} // namespace Pelloran::Platform::Render
