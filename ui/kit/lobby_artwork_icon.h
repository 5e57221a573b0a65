#pragma once

#include <string>
#include <string_view>

#include "platform/base/vector2.h"
#include "platform/canvas/node.h"

namespace Pelloran::UI {

// A square artwork icon of the lobby, "UI/LobbyRefresh/" + resource. Without the authored picture the kit
// paints a jewelled medallion whose colour follows the resource name, so each icon stays itself.
struct LobbyArtworkIcon {
    static constexpr std::string_view Folder = "UI/LobbyRefresh/";
    static constexpr int32_t PaintedSize = 128;

    // A box name + "Bounds" on the anchors holding the picture fitted 1:1, not hit-testable; answers the box.
    static Platform::Canvas::Node& Draw(std::string name, Platform::Canvas::Node& parent, std::string_view resource,
                                        Platform::Vector2 anchorMin, Platform::Vector2 anchorMax);
};

} // namespace Pelloran::UI
