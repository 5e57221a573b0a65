#pragma once

#include "platform/canvas/node.h"

namespace Pelloran::UI {

// The meta pages' frame helpers.
struct MetaCardUi {
    // Makes the masked viewport image behind a scroll content plain white, so the mask shows the
    // content unchanged; nothing when the content's parent is not a masked image.
    static void ClearViewport(Platform::Canvas::Node& content);
    // A full-stretch "RewardSafeArea" on the page that keeps itself inside the device's safe area.
    static Platform::Canvas::Node& SafeArea(Platform::Canvas::Node& page);
};

} // namespace Pelloran::UI
