#pragma once

#include <cstdint>
#include <string_view>

#include "platform/base/event.h"
#include "platform/base/rect.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/node.h"
#include "ui/kit/icon_canvas.h"

namespace Pelloran::Screens::Battle {

// Shows an imported artwork texture over its parent, always filling it: the texture is cropped,
// never stretched, anchored to the top or the centre, with an optional zoom.
class BattlePresentationArt final : public Platform::Canvas::Component {
public:
    // A full rect "ImportedBattleArtwork" under the parent showing the texture at the resource path.
    static BattlePresentationArt& Create(Platform::Canvas::Node& parent, std::string_view resourcePath, bool alignTop);

    // Binds the image to crop (the component's own node must carry it) and crops at once.
    void Initialize(Platform::Canvas::RawImage* image, bool alignTop);
    Platform::Canvas::RawImage* Image() const { return image_.Get(); }
    float Zoom() const { return zoom_; }
    bool AlignTop() const { return alignTop_; }
    void SetZoom(float value);
    void UpdateCrop();
    // A picture painted in code (once per kit generation) in place of an artwork that did not load;
    // nothing when the artwork loaded.
    void PaintWhereMissing(std::string_view name, int32_t width, int32_t height, const UI::KitTextures::Painter& paint);

    // The uv rect that covers a rect of aspect rectAspect with a texture of aspect textureAspect.
    static Platform::Rect CoverUv(float textureAspect, float rectAspect, float zoom, bool alignTop);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnRectChanged() override { UpdateCrop(); }
    void LateUpdate(float unscaledDeltaTime) override;

private:
    Platform::Canvas::Ref<Platform::Canvas::RawImage> image_;
    Platform::Subscription beforeRender_;
    float zoom_ = 1.0f;
    bool alignTop_ = false;
};

} // namespace Pelloran::Screens::Battle
