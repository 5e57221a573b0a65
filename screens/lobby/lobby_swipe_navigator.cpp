/*
 * Drives a lobby page from touch or mouse input. Each Update samples the pointer and passes it
 * through Track to the gesture, whose answer moves the page and its followers, slides them back to
 * rest, or hands the target page to a callback. During a drag the neighbouring page is borrowed as
 * a preview through the acquire callback and given back through the release callback. A preview is
 * in use, waiting for its slide back to finish, or released, and each change of state clears the
 * reference before the release callback runs.
 */
#include "screens/lobby/lobby_swipe_navigator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "screens/lobby/lobby_page_slide.h"

namespace Pelloran::Screens::Lobby {

namespace Ui = Platform::Canvas;
using G = LobbySwipeGesture;

namespace {

// One reader is shared by all navigators. While it is empty, Update works with a default sample.
LobbySwipeNavigator::PointerReader& Reader() {
    static LobbySwipeNavigator::PointerReader reader;
    return reader;
}

void CompleteSlide(Ui::Node& root) {
    if (auto* slide = root.GetComponent<LobbyPageSlideTransition>()) slide->CompleteImmediately();
}

void PutX(Ui::Node& root, float x) {
    Ui::RectTransform& rect = root.Transform();
    rect.SetAnchoredPosition({x, rect.AnchoredPosition().y});
}

// A settle slide that neither parks nor destroys; a root already at rest is left alone.
void SlideToRest(Ui::Node& root) {
    const float x = root.Transform().AnchoredPosition().x;
    if (std::fabs(x) <= G::RestTolerance) return;
    LobbyPageSlideTransition::Play(&root, x, 0, false);
}

} // namespace

void LobbySwipeNavigator::UsePointerReader(PointerReader reader) { Reader() = std::move(reader); }

double LobbySwipeNavigator::Now() const { return GetScene().GetEngine().UnscaledTimeAsDouble(); }

// Replaces the earlier page, callbacks and followers. Null entries, this page itself and
// duplicates are dropped, so each follower is moved once per step.
void LobbySwipeNavigator::Configure(LobbyPage currentPage, std::function<void(LobbyPage)> navigate,
                                    std::function<bool()> navigationAllowed, const std::vector<Ui::Node*>& followers) {
    current_ = currentPage;
    navigate_ = std::move(navigate);
    canNavigate_ = std::move(navigationAllowed);
    followers_.clear();
    for (Ui::Node* f : followers) {
        if (!f || f == &GetNode()) continue;
        if (std::any_of(followers_.begin(), followers_.end(), [f](const auto& r) { return r.Is(f); })) continue;
        followers_.emplace_back(f);
    }
}

void LobbySwipeNavigator::ConfigureAdjacentPreview(std::function<Ui::Node*(LobbyPage)> acquirePreview,
                                                   std::function<void(Ui::Node*)> releasePreview,
                                                   std::function<void(LobbyPage, float)> swipeNavigation) {
    acquirePreview_ = std::move(acquirePreview);
    releasePreview_ = std::move(releasePreview);
    navigateFromSwipe_ = std::move(swipeNavigation);
}

// The owner pointer serves only as an identity. Each owner is listed once, so a single unblock
// undoes any number of its blocks, and interaction stays blocked until the last owner has gone.
void LobbySwipeNavigator::SetInteractionBlocked(const void* owner, bool blocked) {
    if (!owner) return;
    const auto it = std::find(blocks_.begin(), blocks_.end(), owner);
    if (blocked && it == blocks_.end()) blocks_.push_back(owner);
    if (!blocked && it != blocks_.end()) blocks_.erase(it);
    if (!blocks_.empty()) ResetGestureImmediately();
}

float LobbySwipeNavigator::ResolvePageWidth() const {
    const Ui::Node& page = GetNode();
    const float own = page.Transform().GetRect().width;
    const float parent = page.Parent() ? page.Parent()->Transform().GetRect().width : 0;
    return G::ResolvePageWidth(parent, own);
}

void LobbySwipeNavigator::Update(float /*unscaledDeltaTime*/) {
    // Runs before the block check. The 0.22 s delay is longer than the 0.2 s slide, so the preview
    // has left the view before it is handed back.
    if (pendingPreview_ && Now() >= pendingReleaseAt_) {
        Ui::Node* root = pendingPreview_.Get();
        pendingPreview_ = nullptr;
        Release(root);
    }
    if (IsInteractionBlocked()) {
        ResetGestureImmediately();
        return;
    }
    const PointerReader& reader = Reader();
    const LobbyPointerSample sample = reader ? reader() : LobbyPointerSample{};
    // The flag keeps the touch route for one frame after the finger lifts, so Track receives the
    // release before mouse input can take over.
    if (sample.TouchSupported && (sample.TouchPressed || trackingTouch_)) {
        trackingTouch_ = sample.TouchPressed;
        Track(sample.TouchPosition, sample.TouchPressed);
        return;
    }
    if (sample.MousePresent) {
        Track(sample.MousePosition, sample.LeftPressed);
        return;
    }
    // With no usable pointer a press can no longer end in a release, so leftover gesture state is
    // dropped and the page slides back.
    if (gesture_.Tracking() || gesture_.Horizontal() || gesture_.Vertical() || trackingTouch_) {
        gesture_.Reset();
        trackingTouch_ = false;
        SnapBack();
        AnimateAdjacentPreviewBack();
    }
}

void LobbySwipeNavigator::Track(Platform::Vector2 position, bool pressed) {
    // Has to be read before the gesture's Track, which marks the press as tracked.
    const bool began = pressed && !gesture_.Tracking();
    const int32_t index = LobbyRouteRegistry::IndexOf(current_);
    const bool allowed = Allowed();
    const G::Step step = gesture_.Track(position, pressed, Now(), index, allowed);
    if (began) {
        // A new press finishes a slide still running on the page, so the drag does not compete
        // with it for the position.
        CompleteSlide(GetNode());
        return;
    }
    switch (step.Kind) {
    case G::Phase::Dragging: ApplyDragVisual(step.Dx, step.Offset); return;
    case G::Phase::Settle:
        if (!allowed) trackingTouch_ = false;
        SnapBack();
        AnimateAdjacentPreviewBack();
        return;
    case G::Phase::Navigate: {
        // Positions are saved before the callback, which may move or remove the followers.
        std::vector<std::pair<Ui::Ref<Ui::Node>, float>> captured;
        for (const auto& f : followers_)
            if (Ui::Node* n = f.Get()) captured.emplace_back(n, n->Transform().AnchoredPosition().x);
        const float width = ResolvePageWidth();
        float incomingX = step.Target < index ? -width : width;
        // A visible preview carries on from where the finger left it; otherwise the incoming page
        // starts a full width away, on the left for a lower index.
        if (Ui::Node* preview = preview_.Get()) incomingX = preview->Transform().AnchoredPosition().x;
        const LobbyPage target = LobbyRouteRegistry::PageAt(step.Target);
        Ui::Ref<LobbySwipeNavigator> self(this);
        if (navigateFromSwipe_)
            navigateFromSwipe_(target, incomingX);
        else if (navigate_)
            navigate_(target);
        // The callback may destroy this navigator, so no member may be used until this check has
        // passed.
        if (!self) return;
        ReleaseAdjacentPreviewImmediately();
        // Followers resume from their dragged position and glide to rest, whatever the callback
        // did to their x.
        for (auto& [follower, x] : captured) {
            if (Ui::Node* n = follower.Get()) {
                PutX(*n, x);
                SlideToRest(*n);
            }
        }
        return;
    }
    default: return;
    }
}

void LobbySwipeNavigator::ApplyDragVisual(float dx, float offset) {
    // The gesture is judged in screen pixels, but the page is placed in its parent's units: on a
    // scaled canvas it must still stay under the finger.
    if (const Ui::Node* parent = GetNode().Parent()) {
        Platform::Vector2 origin, step;
        if (parent->Transform().ScreenPointToLocalPoint({0, 0}, origin) &&
            parent->Transform().ScreenPointToLocalPoint({100, 0}, step)) {
            // Units per screen pixel, averaged over 100 pixels: if they span 50 local units, a
            // drag of 80 pixels moves the page 40. When the conversion fails or is not positive,
            // the pixel offset is used unchanged.
            const float perPixel = (step.x - origin.x) / 100.0f;
            if (std::isfinite(perPixel) && perPixel > 0) offset *= perPixel;
        }
    }
    PutX(GetNode(), offset);
    for (const auto& f : followers_)
        if (Ui::Node* n = f.Get()) PutX(*n, offset);
    UpdateAdjacentPreview(dx, offset);
}

// Here dx is still in screen pixels and only gives the direction, while offset is already in the
// parent's units.
void LobbySwipeNavigator::UpdateAdjacentPreview(float dx, float offset) {
    if (std::fabs(dx) <= G::RestTolerance) {
        ReleaseAdjacentPreviewImmediately();
        return;
    }
    const int32_t direction = dx < 0 ? 1 : -1;
    const int32_t neighbour = LobbyRouteRegistry::IndexOf(current_) + direction;
    if (neighbour < 0 || neighbour >= LobbyRouteRegistry::Count) {
        ReleaseAdjacentPreviewImmediately();
        return;
    }
    if (!preview_ || previewDirection_ != direction) {
        // Also gives back a preview that is still sliding away, before another is requested.
        ReleaseAdjacentPreviewImmediately();
        preview_ = acquirePreview_ ? acquirePreview_(LobbyRouteRegistry::PageAt(neighbour)) : nullptr;
        previewDirection_ = direction;
    }
    if (Ui::Node* preview = preview_.Get()) {
        CompleteSlide(*preview);
        // The preview stays one page width to the side of the dragged page: with width 1080 and
        // offset -200, the next page sits at 880.
        PutX(*preview, ResolvePageWidth() * static_cast<float>(direction) + offset);
    }
}

void LobbySwipeNavigator::SnapBack() {
    SlideToRest(GetNode());
    for (const auto& f : followers_)
        if (Ui::Node* n = f.Get()) SlideToRest(*n);
}

// Slides the preview back to its own side and detaches it, so a new drag can acquire one while
// this one waits for its delayed release.
void LobbySwipeNavigator::AnimateAdjacentPreviewBack() {
    Ui::Node* preview = preview_.Get();
    if (!preview) return;
    const int32_t direction = previewDirection_;
    preview_ = nullptr;
    previewDirection_ = 0;
    LobbyPageSlideTransition::Play(preview, preview->Transform().AnchoredPosition().x,
                                   ResolvePageWidth() * static_cast<float>(direction), false);
    // Only one preview can wait at a time, so an earlier one is released now.
    if (Ui::Node* earlier = pendingPreview_.Get()) {
        pendingPreview_ = nullptr;
        Release(earlier);
    }
    pendingPreview_ = preview;
    pendingReleaseAt_ = GetScene().GetEngine().UnscaledTimeAsDouble() + G::PreviewReleaseDelay;
}

void LobbySwipeNavigator::ReleaseAdjacentPreviewImmediately() {
    if (Ui::Node* pending = pendingPreview_.Get()) {
        pendingPreview_ = nullptr;
        Release(pending);
    }
    pendingPreview_ = nullptr;
    Ui::Node* preview = preview_.Get();
    preview_ = nullptr;
    previewDirection_ = 0;
    if (preview) Release(preview);
}

// Brings the page and its followers to x 0 without animation. The slides are completed first,
// since a running one would overwrite the position on its next update.
void LobbySwipeNavigator::ResetGestureImmediately() {
    gesture_.Reset();
    trackingTouch_ = false;
    CompleteSlide(GetNode());
    PutX(GetNode(), 0);
    for (const auto& f : followers_) {
        if (Ui::Node* n = f.Get()) {
            CompleteSlide(*n);
            PutX(*n, 0);
        }
    }
    ReleaseAdjacentPreviewImmediately();
}

// The page still glides to rest, but the preview is released at once instead of sliding back.
void LobbySwipeNavigator::OnFocusLost() {
    gesture_.Reset();
    trackingTouch_ = false;
    SnapBack();
    ReleaseAdjacentPreviewImmediately();
}

// Blocks do not survive disabling, so an owner has to block again afterwards. The page's x is left
// alone, because a leaving page is disabled by the slide that is moving it.
void LobbySwipeNavigator::OnDisable() {
    blocks_.clear();
    gesture_.Reset();
    trackingTouch_ = false;
    ReleaseAdjacentPreviewImmediately();
}

void LobbySwipeNavigator::Release(Ui::Node* root) {
    if (root && releasePreview_) releasePreview_(root);
}

} // namespace Pelloran::Screens::Lobby
