/*
 * Interprets a stream of pointer samples as a page swipe, without touching any node. Track
 * remembers where the press began, decides once whether it is horizontal or vertical, and on
 * release asks ResolveReleaseTargetIndex which page to open. It has to be called with the release
 * sample too, since that is the call that yields Navigate or Settle.
 */
#include "screens/lobby/lobby_swipe_gesture.h"

#include <algorithm>
#include <cmath>

#include "screens/lobby/lobby_page.h"

namespace Pelloran::Screens::Lobby {

namespace {

int32_t ClampIndex(int32_t index) { return std::clamp(index, 0, LobbyRouteRegistry::Count - 1); }

// A finger moving left brings the next page in from the right.
int32_t StepOf(float dx) { return dx < 0 ? 1 : -1; }

} // namespace

// With dy at 90, a dx of 100 beats 94.5 and counts as horizontal; with dy at 96 it falls short of
// 100.8. No movement at all is not a swipe.
bool LobbySwipeGesture::IsHorizontalSwipe(float dx, float dy) {
    return std::fabs(dx) > HorizontalDominance * std::fabs(dy);
}

int32_t LobbySwipeGesture::ResolveReleaseTargetIndex(int32_t currentIndex, float dx, float dy,
                                                     float horizontalVelocity) {
    const float distance = std::fabs(dx);
    const bool far = distance >= MinimumSwipe;
    // A fast flick may turn the page after 24 pixels instead of 64. Speed only qualifies the
    // swipe; its direction comes from the total travel.
    const bool flick = std::fabs(horizontalVelocity) >= FlickVelocity && distance >= MinimumFlickDistance;
    int32_t index = currentIndex;
    if ((far || flick) && IsHorizontalSwipe(dx, dy)) index += StepOf(dx);
    return ClampIndex(index);
}

int32_t LobbySwipeGesture::ResolveTargetIndex(int32_t currentIndex, float dx, float dy) {
    int32_t index = ClampIndex(currentIndex);
    if (std::fabs(dx) >= MinimumSwipe && IsHorizontalSwipe(dx, dy)) index = ClampIndex(index + StepOf(dx));
    return index;
}

// Dragging beyond either end of the row is damped: 100 pixels to the right on the first page move
// it 26.
float LobbySwipeGesture::ResolveVisualOffset(int32_t currentIndex, float dx) {
    const int32_t index = ClampIndex(currentIndex);
    const bool pastFirst = index == 0 && dx > 0;
    const bool pastLast = index == LobbyRouteRegistry::Count - 1 && dx < 0;
    return pastFirst || pastLast ? dx * EdgeResistance : dx;
}

float LobbySwipeGesture::ResolvePageWidth(float parentWidth, float pageWidth) {
    return std::max({MinimumPageWidth, parentWidth, pageWidth});
}

void LobbySwipeGesture::Reset() {
    tracking_ = false;
    horizontal_ = false;
    vertical_ = false;
    velocityX_ = 0;
}

LobbySwipeGesture::Step LobbySwipeGesture::Track(Platform::Vector2 position, bool pressed, double now,
                                                 int32_t currentIndex, bool navigationAllowed) {
    if (pressed && !tracking_) {
        horizontal_ = false;
        vertical_ = false;
        tracking_ = true;
        start_ = last_ = position;
        lastTime_ = now;
        velocityX_ = 0;
        return {Phase::Pressed};
    }
    if (pressed) {
        const Platform::Vector2 delta = position - start_;
        // The floor keeps two samples with the same timestamp from dividing by zero.
        const double dt = std::max(now - lastTime_, SmallestStep);
        // Smoothing damps single-frame spikes: from rest, samples of 1000 pixels per second give
        // 450 and then 697.5, so the flick speed is passed on the second.
        velocityX_ += (static_cast<float>((position.x - last_.x) / dt) - velocityX_) * VelocitySmoothing;
        last_ = position;
        lastTime_ = now;
        // Once set, either direction holds until release, so a scroll cannot turn into a page drag
        // midway.
        if (!horizontal_) {
            // Equal components stay unclassified and are tried again on the next frame.
            if (!vertical_ && delta.Magnitude() >= DragActivation) {
                if (IsHorizontalSwipe(delta.x, delta.y))
                    horizontal_ = true;
                else if (std::fabs(delta.y) > std::fabs(delta.x))
                    vertical_ = true;
            }
            if (!horizontal_) return {Phase::Pressed};
        }
        if (!navigationAllowed) return {Phase::Pressed};
        return {Phase::Dragging, delta.x, ResolveVisualOffset(currentIndex, delta.x), currentIndex};
    }
    if (!tracking_) return {Phase::Idle};

    tracking_ = false;
    if (!navigationAllowed) {
        Reset();
        return {Phase::Settle, 0, 0, currentIndex};
    }
    int32_t target = currentIndex;
    // Speed is the one from the last pressed frame, while distance uses the release position.
    if (horizontal_)
        target = ResolveReleaseTargetIndex(currentIndex, position.x - start_.x, position.y - start_.y, velocityX_);
    horizontal_ = false;
    vertical_ = false;
    // At the ends of the row the clamped target equals the current page, so an outward swipe
    // settles.
    if (target != currentIndex) return {Phase::Navigate, 0, 0, target};
    return {Phase::Settle, 0, 0, currentIndex};
}

} // namespace Pelloran::Screens::Lobby
