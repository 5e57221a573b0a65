/*
 * Shows an artwork through a RawImage by choosing which part of the texture is visible, so the
 * picture fills its rect without distortion. Create builds the node, loads the texture and binds
 * the image through Initialize; from then on UpdateCrop works out the uv rect from the two aspect
 * ratios, the zoom and the alignment. The crop is recomputed on a change of rect or zoom, in
 * LateUpdate and just before rendering, so it follows layout changes within the same frame.
 */
#include "screens/battle/look/battle_presentation_art.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/assets/asset_database.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "platform/render/graphics_device.h"
#include "screens/battle/look/battlefield_presentation_theme.h"
#include "ui/kit/ui_kit.h"

namespace Pelloran::Screens::Battle {

BattlePresentationArt& BattlePresentationArt::Create(Platform::Canvas::Node& parent, std::string_view resourcePath,
                                                     bool alignTop) {
    Platform::Canvas::Node& node = parent.CreateChild("ImportedBattleArtwork");
    node.Transform().Stretch();
    auto& raw = node.AddComponent<Platform::Canvas::RawImage>();
    raw.SetRaycastTarget(false);
    // Stays null both when there is no graphics device and when loading fails, and both cases end
    // in the plain colour below.
    std::shared_ptr<Platform::Render::Texture2D> texture;
    if (Platform::Render::IGraphicsDevice* device = UI::UiKit::Host().Device)
        texture = device->LoadTexture(Platform::AssetDatabase::Default(), resourcePath);
    if (texture)
        raw.SetTexture(texture->Handle());
    else
        raw.SetColor(BattlefieldPresentationTheme::Navy); // not a white sheet over the screen
    auto& art = node.AddComponent<BattlePresentationArt>();
    art.Initialize(&raw, alignTop);
    return art;
}

void BattlePresentationArt::Initialize(Platform::Canvas::RawImage* image, bool alignTop) {
    image_ = image;
    alignTop_ = alignTop;
    UpdateCrop();
}

void BattlePresentationArt::PaintWhereMissing(std::string_view name, int32_t width, int32_t height,
                                              const UI::KitTextures::Painter& paint) {
    Platform::Canvas::RawImage* image = image_.Get();
    // A texture id other than 0 means a picture is already showing, so loaded artwork is kept and
    // a second call after a successful paint does nothing.
    if (!image || image->Texture().id != 0) return;
    const auto picture = UI::KitTextures::CodeOnly(name, width, height, paint);
    if (!picture) return;
    image->SetTexture(picture->Handle());
    // Create tinted the empty image navy, and that tint would colour the painted picture too.
    image->SetColor(Platform::Color::White());
    UpdateCrop();
}

// Values below 1 are raised to 1, since a zoom of 0.5 would ask for a uv rect twice the size of
// the texture.
void BattlePresentationArt::SetZoom(float value) {
    // NaN would poison the uv rect: it reads as no zoom.
    zoom_ = std::isnan(value) ? 1.0f : std::max(1.0f, value);
    UpdateCrop();
}

// The dimension in which the texture is relatively too long is cut, and zoom then shrinks both. A
// texture of aspect 2 in a square rect at zoom 1 shows w 0.5 and h 1 from x 0.25. At zoom 2 that
// is 0.25 by 0.5, with y 0.25 when centred or 0.5 when aligned to the top, as v grows upwards.
Platform::Rect BattlePresentationArt::CoverUv(float textureAspect, float rectAspect, float zoom, bool alignTop) {
    float w = 1.0f / zoom;
    float h = 1.0f / zoom;
    if (textureAspect > rectAspect)
        w = (rectAspect / textureAspect) / zoom;
    else
        h = (textureAspect / rectAspect) / zoom;
    const float y = alignTop ? 1.0f - h : (1.0f - h) / 2.0f;
    return {(1.0f - w) / 2.0f, y, w, h};
}

void BattlePresentationArt::UpdateCrop() {
    Platform::Canvas::RawImage* image = image_.Get();
    // Id 0 is the plain white texture: no artwork was loaded.
    if (!image || image->Texture().id == 0) return;
    const auto& texture = image->Texture();
    if (texture.width <= 0 || texture.height <= 0) return;
    const Platform::Rect rect = Transform().GetRect();
    // Before layout the rect can be empty, which would divide by zero. The negated form also turns
    // away NaN.
    if (!(rect.width > 0.0f) || !(rect.height > 0.0f)) return;
    const float a = static_cast<float>(texture.width) / static_cast<float>(texture.height);
    const float r = rect.width / rect.height;
    const Platform::Rect uv = CoverUv(a, r, zoom_, alignTop_);
    const Platform::Rect old = image->UvRect();
    // This runs several times a frame, so the image is touched only when the crop really differs.
    if (old.x != uv.x || old.y != uv.y || old.width != uv.width || old.height != uv.height) image->SetUvRect(uv);
}

void BattlePresentationArt::OnEnable() {
    ReceiveUpdates(false, true);
    // The rect may still change in layout after the frame's updates: crop again just before drawing.
    beforeRender_ = GetScene().GetEngine().BeforeRender.Subscribe([this] { UpdateCrop(); });
    UpdateCrop();
}

void BattlePresentationArt::OnDisable() {
    ReceiveUpdates(false, false);
    // The callback captures this component, so it must not stay subscribed once the component is
    // disabled.
    beforeRender_.Reset();
}

void BattlePresentationArt::LateUpdate(float /*unscaledDeltaTime*/) { UpdateCrop(); }

} // namespace Pelloran::Screens::Battle
