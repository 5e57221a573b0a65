#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/rect.h"
#include "platform/canvas/handles.h"
#include "platform/canvas/ui_math.h"

namespace Pelloran::Platform::Render {

enum class TextureFormat : uint8_t {
    RGBA32, // four 8-bit channels
    Alpha8, // one 8-bit channel (glyph distance fields)
};
enum class FilterMode : uint8_t { Point, Bilinear };

class Texture2D;

// Where a texture's pixels go on the graphics device; owned by the device, which may go first.
class ITextureBackend {
public:
    virtual ~ITextureBackend() = default;
    virtual void Allocate(const Texture2D& texture) = 0;
    // Uploads the block (x, y, width, height) from `pixels`, rows bottom first, `rowLength` pixels apart.
    virtual void Upload(const Texture2D& texture, int32_t x, int32_t y, int32_t width, int32_t height,
                        const uint8_t* pixels, int32_t rowLength) = 0;
    virtual void FilterChanged(const Texture2D& texture) = 0;
    virtual void Release(uint32_t id) = 0;
};

// A run-time texture: pixels kept in memory while readable, written pixel by pixel and then applied to
// the device. Row 0 is the bottom row; clamped at the edges, no mip levels.
class Texture2D {
public:
    Texture2D(std::weak_ptr<ITextureBackend> backend, uint32_t id, int32_t width, int32_t height, TextureFormat format,
              std::string name, FilterMode filter);
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    uint32_t Id() const { return id_; }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    TextureFormat Format() const { return format_; }
    int32_t BytesPerPixel() const { return format_ == TextureFormat::RGBA32 ? 4 : 1; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    FilterMode Filter() const { return filter_; }
    void SetFilter(FilterMode filter);
    // A single-channel distance field, drawn by the text shader unless a material says otherwise.
    bool SignedDistance() const { return signedDistance_; }
    void SetSignedDistance(bool value) { signedDistance_ = value; }

    // The handle the canvas draws with.
    Canvas::TextureHandle Handle() const { return {id_, width_, height_, name_}; }

    // Pixel access needs a readable texture (throws InvalidOperationError after MakeUnreadable).
    bool IsReadable() const { return readable_; }
    void SetPixel(int32_t x, int32_t y, Canvas::Color32 color);
    Canvas::Color32 GetPixel(int32_t x, int32_t y) const;
    // All pixels, rows bottom first; the count must be width x height.
    void SetPixels32(const std::vector<Canvas::Color32>& pixels);
    std::vector<Canvas::Color32> GetPixels32() const;
    // The raw bytes, rows bottom first (RGBA or one byte per pixel).
    std::vector<uint8_t>& RawData();
    const std::vector<uint8_t>& RawData() const;

    // Sends the pixels to the device; with makeNoLongerReadable the memory copy is dropped.
    void Apply(bool makeNoLongerReadable = false);
    // Sends only a block of the memory copy.
    void ApplyRegion(int32_t x, int32_t y, int32_t width, int32_t height);
    // Sends a block from outside memory (rows bottom first, `rowLength` pixels apart) to the device.
    void UploadRegion(int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t* pixels, int32_t rowLength);
    void MakeUnreadable();

private:
    void RequireReadable() const;
    void CheckBlock(int32_t x, int32_t y, int32_t width, int32_t height) const;

    std::weak_ptr<ITextureBackend> backend_;
    uint32_t id_;
    int32_t width_;
    int32_t height_;
    TextureFormat format_;
    std::string name_;
    FilterMode filter_;
    bool signedDistance_ = false;
    bool readable_ = true;
    std::vector<uint8_t> pixels_;
};

// A sprite cut from a texture: a rectangle in texture pixels (from the lower-left corner), a pivot,
// pixels per unit and an optional nine-slice border (left, bottom, right, top). Throws
// ArgumentOutOfRangeError when the rectangle leaves the texture or the border does not fit in it.
Canvas::SpriteRef CreateSprite(const Texture2D& texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                               float pixelsPerUnit = 100.0f, Canvas::Vector4 border = {}, std::string name = {});

} // namespace Pelloran::Platform::Render
