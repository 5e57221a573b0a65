/*
 * Keeps one code-painted sprite together with its texture, and paints again once the UI kit's
 * generation has moved on. Painters get the kit's device or a drawing-free fallback owned by the
 * object, and WhiteMask is a ready painter body for them.
 */
#include "ui/kit/painted_sprite.h"

#include <vector>

#include "platform/render/texture.h"
#include "ui/kit/ui_kit.h"

namespace Pelloran::UI {

Platform::Canvas::SpriteRef PaintedSprite::Get(const Painter& paint) {
    if (sprite_ && generation_ == UiKit::Generation()) return sprite_;
    std::shared_ptr<Platform::Render::Texture2D> texture;
    // Painting goes into locals, so the old texture and sprite stay held until the new pair is
    // ready.
    Platform::Canvas::SpriteRef sprite = paint(DeviceOr(fallback_), texture);
    generation_ = UiKit::Generation();
    texture_ = std::move(texture);
    sprite_ = std::move(sprite);
    return sprite_;
}

Platform::Canvas::SpriteRef PaintedSprite::WhiteMask(Platform::Render::IGraphicsDevice& device,
                                                     std::shared_ptr<Platform::Render::Texture2D>& texture,
                                                     int32_t size, const char* textureName, const char* spriteName,
                                                     float pixelsPerUnit,
                                                     const std::function<uint8_t(int32_t x, int32_t y)>& alpha) {
    texture = device.CreateTexture(size, size, Platform::Render::TextureFormat::RGBA32, textureName,
                                   Platform::Render::FilterMode::Bilinear);
    std::vector<uint8_t>& raw = texture->RawData();
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            // Rows are packed at four bytes a pixel: for size 64, x = 3, y = 2 starts at byte 524.
            uint8_t* px =
                raw.data() + (static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4;
            // Colour stays white even at zero alpha, so bilinear filtering brings no dark fringe
            // into soft edges.
            px[0] = px[1] = px[2] = 255;
            px[3] = alpha(x, y);
        }
    }
    texture->Apply(true);
    const float side = static_cast<float>(size);
    return Platform::Render::CreateSprite(*texture, {0, 0, side, side}, {0.5f, 0.5f}, pixelsPerUnit, {}, spriteName);
}

Platform::Render::IGraphicsDevice&
PaintedSprite::DeviceOr(std::unique_ptr<Platform::Render::NullGraphicsDevice>& fallback) {
    if (Platform::Render::IGraphicsDevice* device = UiKit::Host().Device) return *device;
    // Made once; the returned reference lives only as long as the caller's pointer.
    if (!fallback) fallback = std::make_unique<Platform::Render::NullGraphicsDevice>();
    return *fallback;
}

} // namespace Pelloran::UI
