#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/canvas/node.h"
#include "platform/canvas/text.h"

namespace Pelloran::Screens::Lobby {

// What the lobby's top bar shows and may ask for.
struct LobbyTopBarContext {
    std::function<void()> OpenProfile;
    std::function<void()> OpenSettings;
};

// The account chip (avatar, name, level) and the settings button along the top of the lobby.
struct LobbyTopBar {
    static constexpr const char* RootName = "LobbyTopBar";
    static Platform::Canvas::Node& Build(Platform::Canvas::Node& parent, const LobbyTopBarContext& context);
    // Puts the player's name and "指揮官 Lv.{0}" into the chip.
    static void ShowAccount(Platform::Canvas::Node& topBar, std::string_view displayName, int32_t accountLevel);
    // A round avatar "PlayerAvatar" of the hero look inside the chip: the installed hero thumbnail, else
    // a drawn star crest.
    static Platform::Canvas::Node& BuildAvatar(Platform::Canvas::Node& chip, std::string_view avatarId);
};

// A currency chip: the glyph in "RewardIconSlot/RewardArtwork", the amount "Value" and a plus badge;
// a tap runs the action.
struct LobbyCurrencyChip {
    static Platform::Canvas::Node& Build(std::string name, Platform::Canvas::Node& parent, bool diamonds, float xMin,
                                         float xMax, std::function<void()> action);
};

} // namespace Pelloran::Screens::Lobby
