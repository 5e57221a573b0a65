#include "screens/commerce/store_purchase_overlay.h"

namespace Pelloran::Screens::Commerce {

StorePurchaseOverlay* StorePurchaseOverlay::Show(Platform::Ui::Node& parent, std::function<void()> onWaitingTooLong) {
    auto& overlay = parent.AddComponent<StorePurchaseOverlay>();
    overlay.waitingTooLong_ = std::move(onWaitingTooLong);
    return &overlay;
}

void StorePurchaseOverlay::Step(float) {}

} // namespace Pelloran::Screens::Commerce
