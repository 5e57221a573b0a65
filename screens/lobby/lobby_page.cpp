#include "screens/lobby/lobby_page.h"

namespace Pelloran::Screens::Lobby {

int32_t LobbyRouteRegistry::IndexOf(LobbyPage page) {
    if (page == LobbyPage::Events || page == LobbyPage::Team) page = LobbyPage::Battle;
    for (size_t i = 0; i < Order.size(); ++i)
        if (Order[i] == page) return static_cast<int32_t>(i);
    return 2;
}

std::string_view LobbyRouteRegistry::Label(LobbyPage page) {
    switch (page) {
    case LobbyPage::Store: return "商城";
    case LobbyPage::Collection: return "角色";
    case LobbyPage::Social: return "好友";
    case LobbyPage::Gacha: return "抽獎";
    case LobbyPage::Modules: return "模組";
    default: return "戰鬥";
    }
}

} // namespace Pelloran::Screens::Lobby
