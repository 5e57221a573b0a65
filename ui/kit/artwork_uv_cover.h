#pragma once

#include "platform/base/rect.h"
#include "platform/canvas/node.h"

namespace Pelloran::UI {

// Keeps a raw image's uv cropped so that its artwork covers the rectangle without stretching.
class ArtworkUvCover final : public Platform::Canvas::Component {
public:
    // The artwork's uv rectangle and its aspect (width / height, at least 0.001).
    void Initialize(Platform::Rect uv, float aspect);
    void Apply();
    // The centred crop of uv that covers a rectangle of rectAspect.
    static Platform::Rect Cover(Platform::Rect uv, float artworkAspect, float rectAspect);

protected:
    void OnRectChanged() override { Apply(); }

private:
    Platform::Rect uv_{0, 0, 1, 1};
    float aspect_ = 1;
    bool initialized_ = false;
};

} // namespace Pelloran::UI
