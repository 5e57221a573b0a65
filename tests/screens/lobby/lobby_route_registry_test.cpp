// The page row: which pages take part, in which order, and their neighbours.
#include "screens/lobby/lobby_page.h"

#include <gtest/gtest.h>

namespace Pelloran::Screens::Lobby {
namespace {

using R = LobbyRouteRegistry;

// Row positions run from 0 to 5. Events and Team have no place of their own and share position 2
// with Battle, while PageAt clamps its index: -1 gives the first page and 99 the last.
TEST(LobbyRouteRegistryTest, PagesOutsideTheRowStandAtTheBattlePosition) {
    EXPECT_EQ(R::Count, 6);
    EXPECT_EQ(R::IndexOf(LobbyPage::Social), 3);
    EXPECT_EQ(R::IndexOf(LobbyPage::Modules), 5);
    EXPECT_EQ(R::IndexOf(LobbyPage::Events), 2);
    EXPECT_EQ(R::IndexOf(LobbyPage::Team), 2);
    EXPECT_EQ(R::PageAt(-1), LobbyPage::Store);
    EXPECT_EQ(R::PageAt(99), LobbyPage::Modules);
    EXPECT_EQ(R::PageAt(4), LobbyPage::Gacha);
}

// The step is one place however large the direction: from Social at 3, +3 gives 4 and -7 gives 2.
// At either end nothing is found and the starting page itself comes back, so callers must look at
// the flag. Events and Team step from position 2.
TEST(LobbyRouteRegistryTest, AdjacentPagesFollowOnlyTheSignOfTheDirection) {
    struct Case {
        LobbyPage From;
        int32_t Direction;
        bool Found;
        LobbyPage Adjacent;
    };
    const Case cases[] = {
        {LobbyPage::Store, -1, false, LobbyPage::Store},     {LobbyPage::Store, +1, true, LobbyPage::Collection},
        {LobbyPage::Social, +3, true, LobbyPage::Gacha},     {LobbyPage::Social, -7, true, LobbyPage::Battle},
        {LobbyPage::Modules, +1, false, LobbyPage::Modules}, {LobbyPage::Events, +1, true, LobbyPage::Social},
        {LobbyPage::Team, -1, true, LobbyPage::Collection},
    };
    for (const Case& c : cases) {
        const auto [found, adjacent] = R::TryGetAdjacent(c.From, c.Direction);
        EXPECT_EQ(found, c.Found) << static_cast<int>(c.From) << " " << c.Direction;
        EXPECT_EQ(adjacent, c.Adjacent) << static_cast<int>(c.From) << " " << c.Direction;
    }
}

// The items and PageAt must list the same pages in the same order, since an index from one is used
// with the other. Team has no item and takes the label that reads as battle.
TEST(LobbyRouteRegistryTest, TheBarItemsFollowTheRow) {
    for (int32_t i = 0; i < R::Count; ++i) EXPECT_EQ(R::Items[static_cast<size_t>(i)].Page, R::PageAt(i));
    EXPECT_EQ(R::Items[3].ObjectName, "NavFriends");
    EXPECT_EQ(R::Label(LobbyPage::Team), "戰鬥");
    EXPECT_TRUE(R::Items[5].ArtRegion.Empty());
}

} // namespace
} // namespace Pelloran::Screens::Lobby
