#pragma once

#include "platform/base/color.h"
#include "platform/base/vector2.h"
#include "platform/canvas/node.h"

namespace Pelloran::UI {

// The text look of the lobby's screens: while it is enabled, the localised texts under it carry its
// outline. Enabling or disabling it re-styles them at once.
class LobbyTextStyle final : public Platform::Canvas::Component {
public:
    Platform::Color OutlineColor{0.1f, 0.06f, 0.24f, 0.62f};
    Platform::Vector2 OutlineDistance{1.2f, -1.2f};

    // The style in force for a node: the nearest one above it, when that one is enabled.
    static const LobbyTextStyle* For(const Platform::Canvas::Node& node);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Pelloran::UI
