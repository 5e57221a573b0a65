#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/canvas/controls.h"
#include "platform/canvas/node.h"

namespace Pelloran::UI {

struct CommercialModalHandle {
    Platform::Canvas::Node* Overlay = nullptr;
    Platform::Canvas::Node* Card = nullptr;
    Platform::Canvas::Node* Content = nullptr;
    Platform::Canvas::Button* CloseButton = nullptr;
};

// The commercial modal: a veil on its own modal layer over the whole screen, and a rounded card with a
// left-aligned "Title", a divider, the named close button and a "Content" area.
struct CommercialModalView {
    // The close button, and a tap on the veil when dismissOnBackdrop, call close.
    static CommercialModalHandle Build(Platform::Canvas::Node& parent, std::string overlayName, std::string cardName,
                                       std::string_view title, std::function<void()> close, bool dismissOnBackdrop,
                                       std::string closeButtonName = "Close");

    // Makes the parent a full-screen veil on a modal layer that blocks the screen under it; a tap on the
    // veil itself (not on what lies on it) calls onBackdrop when given.
    static Platform::Canvas::Node& Veil(Platform::Canvas::Node& parent, std::string name,
                                        std::function<void()> onBackdrop);
    // Makes a node on a veil swallow taps, so they never reach the veil.
    static void CatchTaps(Platform::Canvas::Node& node);
};

} // namespace Pelloran::UI
