#pragma once

#include <functional>

#include "platform/canvas/node.h"

namespace Pelloran::Screens::Commerce {

// The touch-blocking spinner over the screen while a payment is in progress; after 60 s it runs its
// waiting-too-long action once.
class StorePurchaseOverlay final : public Platform::Ui::Component {
public:
    static constexpr float WaitingTooLongSeconds = 60;

    static StorePurchaseOverlay* Show(Platform::Ui::Node& parent, std::function<void()> onWaitingTooLong);
    void Step(float unscaledDeltaTime);
    void Update(float unscaledDeltaTime) override { Step(unscaledDeltaTime); }

protected:
    void Awake() override { ReceiveUpdates(true, false); }

private:
    std::function<void()> waitingTooLong_;
    float elapsed_ = 0;
};

} // namespace Pelloran::Screens::Commerce
