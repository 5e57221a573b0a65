#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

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

// A region of the painted navigation sheet in pixels from its top-left corner.
struct AtlasRegion {
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    bool Empty() const { return Width <= 0 || Height <= 0; }
};

// One item of the bottom navigation bar.
struct LobbyNavigationItemDefinition {
    LobbyPage Page;
    std::string_view ObjectName;
    AtlasRegion ArtRegion;
    std::string_view Label;
};

// The pages in swipe and navigation order. Events and Team are reached from buttons on the pages
// and stand at the Battle position wherever an index is asked for.
struct LobbyRouteRegistry {
    static constexpr std::array<LobbyPage, 6> OrderedPages = {LobbyPage::Store,  LobbyPage::Collection,
                                                              LobbyPage::Battle, LobbyPage::Social,
                                                              LobbyPage::Gacha,  LobbyPage::Modules};
    static constexpr int32_t Count = static_cast<int32_t>(OrderedPages.size());
    static constexpr int32_t BattleIndex = 2;

    // The bar's items in the order above; Modules has no region, its icon is drawn instead.
    static constexpr std::array<LobbyNavigationItemDefinition, 6> Items{{
        {LobbyPage::Store, "NavStore", {66, 6, 448, 382}, "商城"},
        {LobbyPage::Collection, "NavCollection", {558, 6, 443, 372}, "角色"},
        {LobbyPage::Battle, "NavBattle", {1081, 16, 364, 360}, "戰鬥"},
        {LobbyPage::Social, "NavFriends", {46, 438, 482, 289}, "好友"},
        {LobbyPage::Gacha, "NavGacha", {565, 420, 423, 327}, "抽獎"},
        {LobbyPage::Modules, "NavModules", {0, 0, 0, 0}, "模組"},
    }};

    static int32_t IndexOf(LobbyPage page);
    // The page at the index clamped into the row.
    static LobbyPage PageAt(int32_t index);
    // The page one step in the direction's sign (only the sign counts); false with the page itself
    // past either end.
    static std::pair<bool, LobbyPage> TryGetAdjacent(LobbyPage page, int32_t direction);
    // The bottom navigation's label of a page of the row (Battle's for the others).
    static std::string_view Label(LobbyPage page);
};

} // namespace Pelloran::Screens::Lobby
