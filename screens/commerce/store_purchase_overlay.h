#pragma once

#include <functional>

#include "platform/base/color.h"
#include "platform/canvas/node.h"

namespace Pelloran::Screens::Commerce {

// The touch-blocking spinner over the screen while a payment is in progress; after 60 s it runs its
// waiting-too-long action once.
class StorePurchaseOverlay final : public Platform::Canvas::Component {
public:
    static constexpr float WaitingTooLongSeconds = 60;
    // Clockwise, in degrees a second.
    static constexpr float SpinDegreesPerSecond = 240;
    static constexpr int DotCount = 12;
    static constexpr float RingSize = 112, DotSize = 14, DotRadius = 43;
    static constexpr Platform::Color Veil{0.05f, 0.08f, 0.18f, 0.46f};

    static StorePurchaseOverlay* Show(Platform::Canvas::Node& parent, std::function<void()> onWaitingTooLong);
    // The colour of dot i: a warm gold fading in from dot 0 to dot 11.
    static Platform::Color DotColor(int index);

    void Step(float unscaledDeltaTime);
    void Update(float unscaledDeltaTime) override { Step(unscaledDeltaTime); }

    Platform::Canvas::Node* Ring() const { return ring_.Get(); }
    float Elapsed() const { return elapsed_; }
    bool WaitingActionPending() const { return static_cast<bool>(waitingTooLong_); }

protected:
    void Awake() override { ReceiveUpdates(true, false); }

private:
    Platform::Canvas::Ref<Platform::Canvas::Node> ring_;
    std::function<void()> waitingTooLong_;
    float elapsed_ = 0;
};

} // namespace Pelloran::Screens::Commerce
