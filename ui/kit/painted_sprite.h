#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/canvas/handles.h"
#include "platform/render/graphics_device.h"

namespace Pelloran::UI {

// A sprite painted in code once per graphics device: the texture lives with the device it was made
// on, so a new device (a new UI kit generation) paints it again. Without a device it paints on a
// device of its own that draws nothing, so layout and tests still get a sprite.
class PaintedSprite {
public:
    // Makes the texture on the device, paints it and returns the sprite over it; `texture` keeps it.
    using Painter = std::function<Platform::Canvas::SpriteRef(Platform::Render::IGraphicsDevice& device,
                                                              std::shared_ptr<Platform::Render::Texture2D>& texture)>;

    Platform::Canvas::SpriteRef Get(const Painter& paint);

    // A square white sprite of `size` pixels whose alpha is alpha(x, y), pivot at the centre: the
    // painter of most ring and halo sprites.
    static Platform::Canvas::SpriteRef WhiteMask(Platform::Render::IGraphicsDevice& device,
                                                 std::shared_ptr<Platform::Render::Texture2D>& texture, int32_t size,
                                                 const char* textureName, const char* spriteName, float pixelsPerUnit,
                                                 const std::function<uint8_t(int32_t x, int32_t y)>& alpha);

    // The UI kit's device, or `fallback` (created on first use) when there is none.
    static Platform::Render::IGraphicsDevice& DeviceOr(std::unique_ptr<Platform::Render::NullGraphicsDevice>& fallback);

private:
    uint64_t generation_ = 0;
    std::unique_ptr<Platform::Render::NullGraphicsDevice> fallback_;
    std::shared_ptr<Platform::Render::Texture2D> texture_;
    Platform::Canvas::SpriteRef sprite_;
};

} // namespace Pelloran::UI
