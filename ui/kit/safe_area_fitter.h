#pragma once

#include <vector>

#include "platform/canvas/node.h"

namespace Pelloran::UI {

// Keeps its rectangle on the device safe area whenever the screen or the safe area changes. Its parent
// is taken to span the whole screen (a screen root).
class SafeAreaFitter final : public Platform::Canvas::Component {
public:
    // Keeps the artwork, a child of the fitted rectangle, covering the whole viewport.
    void CoverViewport(Platform::Canvas::Node& artwork);
    // Fits now.
    void Apply();
    // The anchors of a safe area inside a screen.
    static void SafeAnchors(Platform::Rect safeArea, Platform::Vector2 screen, Platform::Vector2& min,
                            Platform::Vector2& max);

    void LateUpdate(float unscaledDeltaTime) override;

protected:
    void Awake() override { ReceiveUpdates(false, true); }
    void OnEnable() override { Apply(); }

private:
    std::vector<Platform::Canvas::Ref<Platform::Canvas::Node>> covers_;
    Platform::Rect lastSafe_{-1, -1, -1, -1};
    Platform::Vector2 lastScreen_;
};

// Keeps a reward overlay's root on the whole screen and its safe content on the safe area.
class RewardOverlayViewport final : public Platform::Canvas::Component {
public:
    void SetSafeContent(Platform::Canvas::Node* rect);
    Platform::Canvas::Node* SafeContent() const { return content_.Get(); }
    void Apply();
    void LateUpdate(float unscaledDeltaTime) override;

protected:
    void Awake() override { ReceiveUpdates(false, true); }
    void OnEnable() override { Apply(); }

private:
    Platform::Canvas::Ref<Platform::Canvas::Node> content_;
    Platform::Rect lastSafe_{-1, -1, -1, -1};
    Platform::Vector2 lastScreen_;
};

} // namespace Pelloran::UI
