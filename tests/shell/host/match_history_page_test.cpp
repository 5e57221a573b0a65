// The match history page from the league: offline it asks for a game-account sign-in, and its back
// leads to where it was opened from.
#include <gtest/gtest.h>

#include <string>

#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "shell/guild/match_history_page.h"
#include "shell/host/match_entry.h"
#include "shell/host/pelloran_app.h"
#include "tests/support/app_boot.h"
#include "tests/support/app_test_access.h"

namespace Pelloran::Shell {
namespace {

using Platform::Canvas::Node;

// Boots the host for each test, opens the match history through the guild controller and reads the
// outcome off the current screen by node name. Find, TextOf and Back search only under
// app->Screens().Screen(), so after each move they look at whichever page is showing then. The
// unit name test skips that road and asks a directly built MatchHistoryPage.
class MatchHistoryPageTest : public Testing::AppBootTest {
protected:
    GuildController& Guild() const { return PelloranAppTestAccess::Guild(*app); }
    void SetUp() override { Boot({.FolderPrefix = "pelloran-history"}); }
    Node* Find(std::string_view name) const {
        Node* screen = app->Screens().Screen();
        return screen ? screen->FindDescendant(name, false) : nullptr;
    }
    std::string TextOf(std::string_view name) const {
        Node* node = Find(name);
        return node ? node->GetComponent<Platform::Canvas::Text>()->GetText() : "<none>";
    }
    void Back() {
        Node* back = Find("Back");
        ASSERT_NE(back, nullptr);
        back->GetComponent<Platform::Canvas::Button>()->OnClick().Raise();
        GameSeconds(0.2);
    }
};

TEST_F(MatchHistoryPageTest, OfflineThePageAsksForASignInAndGoesBackWhereItCameFrom) {
    struct Case {
        bool season;
        std::string_view backTo;
    };
    // Both cases share one booted app, so the second opens the page from the screen the first went
    // back to.
    for (const Case c :
         {Case{true, MatchEntry::SkyCupScreenName}, Case{false, CommunityController::PlayerProfileScreenName}}) {
        Guild().LoadMatchHistory(0, c.season);
        GameSeconds(0.2);
        ASSERT_EQ(app->Screens().CurrentScreenName(), MatchHistoryPage::ScreenName);
        EXPECT_EQ(TextOf("HistoryStatus"), MatchHistoryPage::SignInFirst);
        EXPECT_NE(Find("MatchHistoryContent"), nullptr);
        EXPECT_EQ(Find("LoadingDots"), nullptr) << "nothing is being asked for";
        // An ASSERT inside Back only leaves Back; this wrapper ends the test as well.
        ASSERT_NO_FATAL_FAILURE(Back());
        EXPECT_EQ(app->Screens().CurrentScreenName(), c.backTo) << c.season;
    }
}

TEST_F(MatchHistoryPageTest, UnitNamesComeFromTheHeroDefinitions) {
    const auto& units = app->Definitions().allUnits;
    ASSERT_FALSE(units.empty());
    MatchHistoryPage page(*app);
    EXPECT_EQ(page.ResolveUnitName(units.front()->Id()), units.front()->DisplayName());
    // An unknown id gives an empty name, not the id itself.
    EXPECT_EQ(page.ResolveUnitName("no-such-hero"), "");
}

} // namespace
} // namespace Pelloran::Shell
