#pragma once

#include <string>

#include "platform/base/color.h"
#include "platform/canvas/node.h"

namespace Pelloran::UI {

// The commerce pages' shared pieces. For now the scroll list the store, pass and growth pages fill.
struct CommerceUi {
    // A clipped viewport name + "Viewport" at (0.025, 0.022)-(0.975, 0.978) of the root, tinted dark
    // unless light, scrolling vertically (elastic, deceleration 0.12, sensitivity 48), holding a
    // top-anchored name + "Content" that stacks its children by their preferred heights (margins
    // 8/8/12/48, spacing 24); returns the content.
    static Platform::Ui::Node& ScrollContent(Platform::Ui::Node& root, const std::string& name, bool light);

    static constexpr Platform::Color ViewportTint{0.02f, 0.05f, 0.12f, 0.08f};
    static constexpr float Deceleration = 0.12f;
    static constexpr float Sensitivity = 48;
    static constexpr float Spacing = 24;
};

} // namespace Pelloran::UI
