/*
 * Shows single gems of a three-by-three atlas by moving the texture rectangle of a raw image, so
 * one texture serves all nine cells. Gem builds the nodes and hands the image to Set, which can be
 * called again later to swap the picture without rebuilding.
 */
#include "screens/battle/enemies/twin_art.h"

#include "platform/canvas/layout.h"
#include "ui/kit/kit_icons.h"

namespace Pelloran::Screens::Battle {

// Cells count from the top row but texture rows from the bottom, hence 2 - i / 3: cell 5 gives x
// 2/3, y 1/3. Nothing clamps i; it must be 0 to 8.
Platform::Rect TwinArt::Cell(int32_t i) {
    constexpr float Third = 1.0f / 3.0f;
    return {static_cast<float>(i % 3) * Third, static_cast<float>(2 - i / 3) * Third, Third, Third};
}

void TwinArt::Set(Platform::Canvas::RawImage& image, int32_t i) {
    const Platform::Rect cell = Cell(i);
    const Platform::Rect old = image.UvRect();
    if (old.x != cell.x || old.y != cell.y || old.width != cell.width || old.height != cell.height)
        image.SetUvRect(cell);
}

Platform::Canvas::RawImage& TwinArt::Gem(Platform::Canvas::Node& host, const std::string& id, int32_t index, float l,
                                         float b, float r, float t) {
    // The mount keeps the requested anchors while the fitter resizes only its child, so the gem
    // stays square in a box of another shape.
    Platform::Canvas::Node& mount = host.CreateChild(id + "Mount");
    mount.Transform().Place({l, b}, {r, t});
    Platform::Canvas::Node& node = mount.CreateChild(id);
    node.Transform().Stretch();
    auto& fitter = node.AddComponent<Platform::Canvas::AspectRatioFitter>();
    fitter.SetAspectMode(Platform::Canvas::AspectRatioFitter::AspectMode::FitInParent);
    fitter.SetAspectRatio(1.0f);
    auto& image = node.AddComponent<Platform::Canvas::RawImage>();
    image.SetRaycastTarget(false);
    // The spirits are painted in code into the same cells when the authored atlas does not ship.
    image.SetTexture(UI::KitIcons::Spirits(AtlasResource));
    Set(image, index);
    return image;
}

} // namespace Pelloran::Screens::Battle
