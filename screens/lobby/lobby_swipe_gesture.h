#pragma once

#include <cstdint>

#include "platform/base/vector2.h"

namespace Pelloran::Screens::Lobby {

// The page swipe's reading of one press: tells a sideways page swipe from a vertical scroll, gives
// the page offset while dragging and the page to open on release. Pure, so drags can be replayed.
class LobbySwipeGesture {
public:
    // Screen pixels and seconds.
    static constexpr float MinimumSwipe = 64;
    static constexpr float DragActivation = 12;
    static constexpr float MinimumFlickDistance = 24;
    static constexpr float FlickVelocity = 620;
    static constexpr float HorizontalDominance = 1.05f;
    static constexpr float EdgeResistance = 0.26f;
    static constexpr float MinimumPageWidth = 1080;
    static constexpr float VelocitySmoothing = 0.45f;
    static constexpr double SmallestStep = 0.001;
    static constexpr double PreviewReleaseDelay = 0.22;
    static constexpr float RestTolerance = 0.01f;

    static bool IsHorizontalSwipe(float dx, float dy);
    static int32_t ResolveReleaseTargetIndex(int32_t currentIndex, float dx, float dy, float horizontalVelocity);
    static int32_t ResolveTargetIndex(int32_t currentIndex, float dx, float dy);
    static float ResolveVisualOffset(int32_t currentIndex, float dx);
    static float ResolvePageWidth(float parentWidth, float pageWidth);

    enum class Phase : uint8_t {
        Idle,     // no press
        Pressed,  // pressed, not yet a page drag (unclassified or vertical)
        Dragging, // a horizontal drag: the page follows with Offset
        Settle,   // released without a page change: the page slides back to rest
        Navigate, // released with a page change to Target
    };
    struct Step {
        Phase Kind = Phase::Idle;
        // The finger's horizontal travel and the page offset it gives, while dragging.
        float Dx = 0;
        float Offset = 0;
        int32_t Target = 0;
    };

    // One frame of the pointer. A press that begins answers Pressed; the page index is the page
    // shown, and navigation when not allowed keeps the page still and settles on release.
    Step Track(Platform::Vector2 position, bool pressed, double now, int32_t currentIndex, bool navigationAllowed);
    // Forgets the press and its classification (blocked, disabled, focus lost).
    void Reset();

    bool Tracking() const { return tracking_; }
    bool Horizontal() const { return horizontal_; }
    bool Vertical() const { return vertical_; }
    float VelocityX() const { return velocityX_; }

private:
    bool tracking_ = false;
    bool horizontal_ = false;
    bool vertical_ = false;
    Platform::Vector2 start_{};
    Platform::Vector2 last_{};
    double lastTime_ = 0;
    float velocityX_ = 0;
};

} // namespace Pelloran::Screens::Lobby
