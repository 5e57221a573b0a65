#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/profile/player_profile.h"
#include "platform/base/vector2.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/handles.h"
#include "platform/canvas/node.h"
#include "ui/kit/lobby_chrome.h"

namespace Pelloran::Screens::Social {

// What the commander bar shows and may ask for; filled by the owning screen before each build.
struct PlayerTopBarContext {
    // Read once while building the full bar: name, commander level, gold and diamonds.
    const Core::Profile::PlayerProfile* Profile = nullptr;
    std::function<void()> OpenProfile;
    std::function<void()> OpenGold;
    std::function<void()> OpenDiamonds;
    std::function<void()> OpenSettings;
    // The avatar picture; none shows the shield.
    Platform::Canvas::SpriteRef AvatarSprite;
    // Only the settings button, and the profile is not read.
    bool HideCommander = false;
};

// The commander bar other screens place across their top: the commander chip, the gold and diamond
// chips and the settings button. The owner rebuilds it when the profile changes.
struct PlayerTopBarView {
    static constexpr int32_t NameMinimumSize = 22;
    static constexpr int32_t AmountMinimumSize = 21;

    // Builds the bar into the root and answers the bar's rectangle. The full bar needs a profile.
    static Platform::Canvas::Node& Build(Platform::Canvas::Node& root, const PlayerTopBarContext& context);
    // One currency chip: the icon and the amount text, a tap runs the action.
    static Platform::Canvas::Button& Resource(Platform::Canvas::Node& parent, std::string name, std::string_view value,
                                              UI::LobbyIcon icon, Platform::Vector2 min, Platform::Vector2 max,
                                              std::function<void()> action);
};

} // namespace Pelloran::Screens::Social
