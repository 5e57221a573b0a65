#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/base/vector2.h"
#include "platform/canvas/node.h"
#include "screens/lobby/lobby_page.h"
#include "screens/lobby/lobby_swipe_gesture.h"

namespace Pelloran::Screens::Lobby {

// The pointer as the frame loop last saw it: the primary touch, else the mouse.
struct LobbyPointerSample {
    bool TouchSupported = false;
    bool TouchPressed = false;
    Platform::Vector2 TouchPosition{};
    bool MousePresent = false;
    Platform::Vector2 MousePosition{};
    bool LeftPressed = false;
};

// Sits on every lobby page root: drags the page with a sideways swipe, shows the neighbour sliding
// in beside it and on release settles back or hands the host the page to open.
class LobbySwipeNavigator final : public Platform::Canvas::Component {
public:
    using PointerReader = std::function<LobbyPointerSample()>;
    // The app installs the reader of its input; without one the navigator sees no pointer.
    static void UsePointerReader(PointerReader reader);

    void Configure(LobbyPage currentPage, std::function<void(LobbyPage)> navigate,
                   std::function<bool()> navigationAllowed, const std::vector<Platform::Canvas::Node*>& followers);
    void ConfigureAdjacentPreview(std::function<Platform::Canvas::Node*(LobbyPage)> acquirePreview,
                                  std::function<void(Platform::Canvas::Node*)> releasePreview,
                                  std::function<void(LobbyPage, float)> swipeNavigation);

    // Controls that drag sideways themselves hold the swipe off while they drag.
    void SetInteractionBlocked(const void* owner, bool blocked);
    bool IsInteractionBlocked() const { return !blocks_.empty(); }

    static bool IsHorizontalSwipe(float dx, float dy) { return LobbySwipeGesture::IsHorizontalSwipe(dx, dy); }
    float ResolvePageWidth() const;

    // One frame of the pointer (the per-frame poll calls it; tests drive it directly).
    void Track(Platform::Vector2 position, bool pressed);
    void OnFocusLost();

    LobbyPage Current() const { return current_; }
    Platform::Canvas::Node* AdjacentPreview() const { return preview_.Get(); }
    int32_t AdjacentDirection() const { return previewDirection_; }
    Platform::Canvas::Node* PendingReleasePreview() const { return pendingPreview_.Get(); }
    size_t FollowerCount() const { return followers_.size(); }

protected:
    void Awake() override { ReceiveUpdates(true, false); }
    void Update(float unscaledDeltaTime) override;
    void OnDisable() override;

private:
    bool Allowed() const { return !canNavigate_ || canNavigate_(); }
    double Now() const;
    void ApplyDragVisual(float dx, float offset);
    void UpdateAdjacentPreview(float dx, float offset);
    void SnapBack();
    void AnimateAdjacentPreviewBack();
    void ReleaseAdjacentPreviewImmediately();
    void ResetGestureImmediately();
    void Release(Platform::Canvas::Node* root);

    LobbyPage current_ = LobbyPage::Battle;
    std::function<void(LobbyPage)> navigate_;
    std::function<bool()> canNavigate_;
    std::function<Platform::Canvas::Node*(LobbyPage)> acquirePreview_;
    std::function<void(Platform::Canvas::Node*)> releasePreview_;
    std::function<void(LobbyPage, float)> navigateFromSwipe_;
    std::vector<Platform::Canvas::Ref<Platform::Canvas::Node>> followers_;
    std::vector<const void*> blocks_;
    LobbySwipeGesture gesture_;
    bool trackingTouch_ = false;
    Platform::Canvas::Ref<Platform::Canvas::Node> preview_;
    int32_t previewDirection_ = 0;
    Platform::Canvas::Ref<Platform::Canvas::Node> pendingPreview_;
    double pendingReleaseAt_ = 0;
};

} // namespace Pelloran::Screens::Lobby
