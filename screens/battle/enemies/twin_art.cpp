#include "screens/battle/enemies/twin_art.h"

#include <memory>

#include "platform/assets/asset_database.h"
#include "platform/canvas/layout.h"
#include "platform/render/graphics_device.h"
#include "ui/kit/ui_kit.h"

namespace Pelloran::UI {

Platform::Rect TwinArt::Cell(int32_t i) {
    constexpr float Third = 1.0f / 3.0f;
    return {static_cast<float>(i % 3) * Third, static_cast<float>(2 - i / 3) * Third, Third, Third};
}

void TwinArt::Set(Platform::Ui::RawImage& image, int32_t i) {
    const Platform::Rect cell = Cell(i);
    const Platform::Rect old = image.UvRect();
    if (old.x != cell.x || old.y != cell.y || old.width != cell.width || old.height != cell.height)
        image.SetUvRect(cell);
}

Platform::Ui::RawImage& TwinArt::Gem(Platform::Ui::Node& host, const std::string& id, int32_t index, float l, float b,
                                     float r, float t) {
    Platform::Ui::Node& mount = host.CreateChild(id + "Mount");
    mount.Transform().Place({l, b}, {r, t});
    Platform::Ui::Node& node = mount.CreateChild(id);
    node.Transform().Stretch();
    auto& fitter = node.AddComponent<Platform::Ui::AspectRatioFitter>();
    fitter.SetAspectMode(Platform::Ui::AspectRatioFitter::AspectMode::FitInParent);
    fitter.SetAspectRatio(1.0f);
    auto& image = node.AddComponent<Platform::Ui::RawImage>();
    image.SetRaycastTarget(false);
    std::shared_ptr<Platform::Render::Texture2D> texture;
    if (Platform::Render::IGraphicsDevice* device = UiKit::Host().Device)
        texture = device->LoadTexture(Platform::AssetDatabase::Default(), AtlasResource);
    if (texture)
        image.SetTexture(texture->Handle());
    else
        image.SetColor({1.0f, 1.0f, 1.0f, 0.0f}); // a white square would read as a broken gem
    Set(image, index);
    return image;
}

} // namespace Pelloran::UI
