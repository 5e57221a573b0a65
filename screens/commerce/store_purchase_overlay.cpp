/*
 * Covers the screen with a veil and a turning ring of dots while a payment runs. Show builds the
 * nodes and attaches the component; after that the per-frame Step turns the ring, counts the time
 * and fires the timeout action.
 */
#include "screens/commerce/store_purchase_overlay.h"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "platform/canvas/graphic.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::Screens::Commerce {

namespace Ui = Platform::Canvas;

Platform::Color StorePurchaseOverlay::DotColor(int index) {
    return {1, 0.87f, 0.35f, 0.18f + 0.82f * static_cast<float>(index) / static_cast<float>(DotCount - 1)};
}

StorePurchaseOverlay* StorePurchaseOverlay::Show(Ui::Node& parent, std::function<void()> onWaitingTooLong) {
    Ui::Image& panel = UI::UiFactory::Panel("StorePurchaseOverlay", parent, Veil, {0, 0}, {1, 1});
    // The veil takes every touch, so nothing underneath can be bought twice.
    panel.SetRaycastTarget(true);
    Ui::Node& root = panel.GetNode();
    root.SetAsLastSibling();
    auto& overlay = root.AddComponent<StorePurchaseOverlay>();
    overlay.waitingTooLong_ = std::move(onWaitingTooLong);

    const float half = RingSize / 2;
    Ui::Node& ring =
        UI::UiFactory::Rect("WaitingSpinner", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {-half, -half}, {half, half});
    overlay.ring_ = &ring;
    for (int i = 0; i < DotCount; ++i) {
        // Measured clockwise from the top, hence sine for x: dot 0 sits at (0, 43) and dot 3 at
        // (43, 0). The brightest dot therefore leads the clockwise spin.
        const float theta = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / DotCount;
        const Platform::Vector2 centre{DotRadius * std::sin(theta), DotRadius * std::cos(theta)};
        const Platform::Vector2 extent{DotSize / 2, DotSize / 2};
        Ui::Node& dot = UI::UiFactory::CirclePanel("Dot" + std::to_string(i), ring, DotColor(i), {0.5f, 0.5f},
                                                   {0.5f, 0.5f}, centre - extent, centre + extent);
        dot.GetComponent<Ui::Image>()->SetRaycastTarget(false);
    }
    return &overlay;
}

void StorePurchaseOverlay::Step(float unscaledDeltaTime) {
    if (Ui::Node* ring = ring_.Get()) {
        // Turning the other way from the angle's sense is clockwise on screen.
        ring->Transform().SetRotation(
            std::fmod(ring->Transform().Rotation() - SpinDegreesPerSecond * unscaledDeltaTime, 360.0f));
    }
    elapsed_ += unscaledDeltaTime;
    if (elapsed_ >= WaitingTooLongSeconds && waitingTooLong_) {
        // Cleared before it runs: the action closes this overlay.
        std::function<void()> action = std::move(waitingTooLong_);
        // A moved-from std::function has no guaranteed state, so it is emptied explicitly.
        waitingTooLong_ = nullptr;
        // Must stay last: the overlay may be gone when this returns.
        action();
    }
}

} // namespace Pelloran::Screens::Commerce
