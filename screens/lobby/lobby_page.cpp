/*
 * Turns pages into positions in the navigation row and back, with pages outside the row counted at
 * Battle's position.
 */
#include "screens/lobby/lobby_page.h"

#include <algorithm>

namespace Pelloran::Screens::Lobby {

int32_t LobbyRouteRegistry::IndexOf(LobbyPage page) {
    for (int32_t i = 0; i < Count; ++i)
        if (OrderedPages[static_cast<size_t>(i)] == page) return i;
    return BattleIndex;
}

LobbyPage LobbyRouteRegistry::PageAt(int32_t index) {
    return OrderedPages[static_cast<size_t>(std::clamp(index, 0, Count - 1))];
}

// Stepping from Events with direction 7 uses index 2 + 1 and gives Social. At either end nothing
// wraps around.
std::pair<bool, LobbyPage> LobbyRouteRegistry::TryGetAdjacent(LobbyPage page, int32_t direction) {
    const int32_t step = (direction > 0) - (direction < 0);
    const int32_t i = IndexOf(page) + step;
    if (i < 0 || i >= Count) return {false, page};
    return {true, OrderedPages[static_cast<size_t>(i)]};
}

std::string_view LobbyRouteRegistry::Label(LobbyPage page) { return Items[static_cast<size_t>(IndexOf(page))].Label; }

} // namespace Pelloran::Screens::Lobby
