#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace Pelloran::Screens::Lobby {

enum class LobbyPage : int32_t {
    Store = 0,
    Collection = 1,
    Battle = 2,
    Events = 3,
    Social = 4,
    Gacha = 5,
    Team = 6,
    Modules = 7,
};

// The pages in swipe and navigation order. Events and Team stand at the Battle position.
struct LobbyRouteRegistry {
    static constexpr std::array<LobbyPage, 6> Order = {LobbyPage::Store,  LobbyPage::Collection, LobbyPage::Battle,
                                                       LobbyPage::Social, LobbyPage::Gacha,      LobbyPage::Modules};
    static int32_t IndexOf(LobbyPage page);
    // The bottom navigation's label of a page in the order above.
    static std::string_view Label(LobbyPage page);
};

} // namespace Pelloran::Screens::Lobby
