#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/canvas/node.h"

namespace Pelloran::Screens::Social {

// What the social landing shows and may ask for.
struct SocialLandingContext {
    // Blank when the player has not signed in.
    std::string PlayerId;
    std::string DisplayName;
    std::function<void()> Coop;
    std::function<void()> Back;
};

// The social landing: the co-op call to action, the player's identity card with a button that copies
// the player id, and the ways on to the co-op challenge and back to the battle lobby.
struct SocialLandingView {
    static void Build(Platform::Canvas::Node& parent, const SocialLandingContext& context);
    // The identity card's id line: "玩家 ID  " and the id, or "尚未登入" for a blank one.
    static std::string PlayerIdText(std::string_view playerId);
};

} // namespace Pelloran::Screens::Social
