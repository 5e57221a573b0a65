/*
 * Turns the device safe area into normalised anchors and places nodes again when it changes.
 * SafeAnchors does the arithmetic for both components. Each Apply stores the safe area and screen
 * size it worked from, and LateUpdate calls Apply again once the scene no longer matches that
 * pair.
 */
#include "ui/kit/safe_area_fitter.h"

#include <algorithm>

#include "platform/canvas/scene.h"

namespace Pelloran::UI {

using namespace Platform::Canvas;
using Platform::Vector2;

namespace {
bool Same(const Platform::Rect& a, const Platform::Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
} // namespace

void SafeAreaFitter::SafeAnchors(Platform::Rect safe, Vector2 screen, Vector2& min, Vector2& max) {
    // With no usable screen size the division below has no meaning, so the anchors span the full
    // parent.
    if (screen.x <= 0 || screen.y <= 0) {
        min = {0, 0};
        max = {1, 1};
        return;
    }
    min = {std::clamp(safe.x / screen.x, 0.0f, 1.0f), std::clamp(safe.y / screen.y, 0.0f, 1.0f)};
    // Using min as the lower bound keeps max from dropping below it. On a screen 1000 wide, a safe
    // x of 100 and width of 800 give 0.1 and 0.9.
    max = {std::clamp((safe.x + safe.width) / screen.x, min.x, 1.0f),
           std::clamp((safe.y + safe.height) / screen.y, min.y, 1.0f)};
}

void SafeAreaFitter::CoverViewport(Node& artwork) {
    covers_.emplace_back(&artwork);
    lastScreen_ = {};
    Apply();
}

void SafeAreaFitter::Apply() {
    const Scene& scene = GetScene();
    lastSafe_ = scene.SafeArea();
    lastScreen_ = scene.ScreenSize();
    Vector2 min, max;
    SafeAnchors(lastSafe_, lastScreen_, min, max);
    GetNode().Transform().Place(min, max);
    // The inverse of the safe anchors, so that the artwork spans the parent (the screen) again.
    const Vector2 size{std::max(max.x - min.x, 1e-6f), std::max(max.y - min.y, 1e-6f)};
    // Emptied references must go before the loop dereferences what is left.
    std::erase_if(covers_, [](const Ref<Node>& n) { return !n; });
    // With min 0.1 and max 0.9 the size is 0.8, so a cover runs from -0.125 to 1.125 of the fitted
    // node, which is 0 to 1 of the screen.
    for (const Ref<Node>& cover : covers_)
        cover->Transform().Place({-min.x / size.x, -min.y / size.y},
                                 {(1.0f - min.x) / size.x, (1.0f - min.y) / size.y});
}

void SafeAreaFitter::LateUpdate(float) {
    const Scene& scene = GetScene();
    if (!Same(scene.SafeArea(), lastSafe_) || !(scene.ScreenSize() == lastScreen_)) Apply();
}

void RewardOverlayViewport::SetSafeContent(Node* rect) {
    content_ = rect;
    Apply();
}

void RewardOverlayViewport::Apply() {
    const Scene& scene = GetScene();
    lastSafe_ = scene.SafeArea();
    lastScreen_ = scene.ScreenSize();
    // The root itself stays full size; only the content node is narrowed.
    GetNode().Transform().Stretch();
    if (Node* content = content_.Get()) {
        Vector2 min, max;
        SafeAreaFitter::SafeAnchors(lastSafe_, lastScreen_, min, max);
        content->Transform().Place(min, max);
    }
}

void RewardOverlayViewport::LateUpdate(float) {
    const Scene& scene = GetScene();
    if (!Same(scene.SafeArea(), lastSafe_) || !(scene.ScreenSize() == lastScreen_)) Apply();
}

} // namespace Pelloran::UI
