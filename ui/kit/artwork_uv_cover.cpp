/*
 * Crops a uv rectangle about its centre so the artwork fills a rectangle of another aspect, and
 * reapplies the crop to the node's RawImage on Initialize and on rect changes.
 */
#include "ui/kit/artwork_uv_cover.h"

#include <algorithm>

#include "platform/canvas/graphic.h"

namespace Pelloran::UI {

using Platform::Rect;

Rect ArtworkUvCover::Cover(Rect uv, float artworkAspect, float rectAspect) {
    const float art = std::max(artworkAspect, 0.001f);
    if (!(rectAspect > 0)) return uv;
    if (rectAspect > art) {
        // A wider rectangle: keep the full width, crop top and bottom.
        const float h = uv.height * art / rectAspect;
        // For art aspect 1, rectangle aspect 2 and a full 0..1 uv, h is 0.5 and the crop starts at
        // y = 0.25.
        return {uv.x, uv.y + (uv.height - h) * 0.5f, uv.width, h};
    }
    const float w = uv.width * rectAspect / art;
    return {uv.x + (uv.width - w) * 0.5f, uv.y, w, uv.height};
}

void ArtworkUvCover::Initialize(Rect uv, float aspect) {
    uv_ = uv;
    aspect_ = std::max(aspect, 0.001f);
    initialized_ = true;
    Apply();
}

void ArtworkUvCover::Apply() {
    if (!initialized_) return;
    auto* image = GetNode().GetComponent<Platform::Canvas::RawImage>();
    if (!image) return;
    const Rect r = Transform().GetRect();
    image->SetUvRect(r.height > 0 ? Cover(uv_, aspect_, r.width / r.height) : uv_);
}

} // namespace Pelloran::UI
