#include "ui/kit/painted_sprite.h"

#include "ui/kit/ui_kit.h"

namespace Pelloran::UI {

Platform::Ui::SpriteRef PaintedSprite::Get(const Painter& paint) {
    if (sprite_ && generation_ == UiKit::Generation()) return sprite_;
    std::shared_ptr<Platform::Render::Texture2D> texture;
    Platform::Ui::SpriteRef sprite = paint(DeviceOr(fallback_), texture);
    generation_ = UiKit::Generation();
    texture_ = std::move(texture);
    sprite_ = std::move(sprite);
    return sprite_;
}

Platform::Render::IGraphicsDevice&
PaintedSprite::DeviceOr(std::unique_ptr<Platform::Render::NullGraphicsDevice>& fallback) {
    if (Platform::Render::IGraphicsDevice* device = UiKit::Host().Device) return *device;
    if (!fallback) fallback = std::make_unique<Platform::Render::NullGraphicsDevice>();
    return *fallback;
}

} // namespace Pelloran::UI
