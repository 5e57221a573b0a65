#pragma once

#include <cstdint>
#include <string_view>

#include "platform/canvas/node.h"

namespace Pelloran::Screens::Summons {

// The body of a summon's confirmation: the receipt as its "Message" in a reading size, over a
// "CostPlate" that shows the price with the ticket's or the diamond's picture. The dialogue's window
// is fitted to them, so the question stands without a hollow round it.
struct SummonConfirmationView {
    // `amount` is the tickets spent when `tickets`, else the diamonds.
    static void Build(Platform::Canvas::Node& body, std::string_view receipt, bool tickets, int32_t amount);
    static constexpr float MessageSize = 38;
    static constexpr float CostSize = 40;
    // The window's fitted band of the screen's height.
    static constexpr float WindowBottom = 0.335f, WindowTop = 0.665f;
};

} // namespace Pelloran::Screens::Summons
