#pragma once

#include <string>

#include "platform/canvas/node.h"

namespace Pelloran::UI {

// The anchor-box kit of the meta pages.
struct StarCourtArt {
    // A named rectangle under the parent on the anchors (left, bottom)-(right, top) with zero offsets.
    static Platform::Ui::Node& Box(Platform::Ui::Node& parent, std::string name, float left, float bottom, float right,
                                   float top);
};

} // namespace Pelloran::UI
