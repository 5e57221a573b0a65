// The community page against a real game server: the search and its pages, the friends warm-up
// shared with the page's first request, the long poll that rebuilds only a changed page and keeps what
// the player was doing, the back-off after a failure, the per-session caches and the invitation count;
// and the page's offline form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas/controls.h"
#include "screens/social/community_screen_view.h"
#include "tests/shell/host/community_steps.h"

namespace Pelloran::Shell {
namespace {

namespace Ui = Platform::Canvas;
using Screens::Lobby::LobbyPage;

class CommunityFlowsOnlineTest : public CommunitySteps {
protected:
    Ui::InputField* Search() const {
        Ui::Node* field = OnScreen("FriendSearchInput");
        return field ? field->GetComponent<Ui::InputField>() : nullptr;
    }
    // Types into the search card and presses its button, as the player would.
    void SearchFor(const std::string& text) {
        ASSERT_NE(Search(), nullptr);
        Search()->SetText(text);
        Tap(OnScreen("SearchPlayers"));
    }
    Ui::ScrollRect* List() const {
        Ui::Node* viewport = OnScreen("CommunityScrollViewport");
        return viewport ? viewport->GetComponent<Ui::ScrollRect>() : nullptr;
    }
};

TEST_F(CommunityFlowsOnlineTest, ASearchPagesThirtyAtATimeAndABlankOneListsTheFriendsAgain) {
    SignInAs("seeker");
    for (int i = 0; i < 31; ++i) Make("scout" + std::to_string(100 + i));
    Community().ShowSocialLanding();
    ASSERT_TRUE(Shows("還沒有好友或申請"));

    SearchFor("  scout ");
    EXPECT_EQ(Community().Lists().query, "scout") << "trimmed";
    EXPECT_FALSE(Community().Lists().friends);
    EXPECT_FALSE(Community().IsFriendsLanding());
    ASSERT_TRUE(Shows("共 31 位玩家"));
    EXPECT_EQ(Rows().size(), 30u);
    EXPECT_EQ(ScreenText("CommunityPage"), "1 / 2");
    EXPECT_EQ(Search()->GetText(), "scout") << "the new page shows what was searched";

    Tap(OnScreen("NextCommunityPage"));
    ASSERT_TRUE(FramesUntil([&] { return ScreenText("CommunityPage") == "2 / 2"; }));
    EXPECT_EQ(Community().Lists().page, 1);
    EXPECT_EQ(Rows().size(), 1u);

    // White space is no search: the friends list comes back from its first page.
    SearchFor("   ");
    EXPECT_TRUE(Community().IsFriendsLanding());
    EXPECT_EQ(Community().Lists().page, 0);
    EXPECT_FALSE(Community().Lists().query.has_value());
    ASSERT_TRUE(Shows("還沒有好友或申請"));
    EXPECT_TRUE(Rows().empty());
}

TEST_F(CommunityFlowsOnlineTest, TheFriendsListWarmsUpAtSignInAndThePageSharesItsRequest) {
    SignInAs("warmer");
    SignOut();
    ASSERT_EQ(Community().Lists().cachedFriends, nullptr);
    const int signedOut = ListAnswers();
    SignInWith("warmer");
    // Asked for while the lobby's pages were prepared, and shown on the friends page kept behind it.
    ASSERT_NE(Community().Lists().cachedFriends, nullptr);
    EXPECT_EQ(Community().Lists().cachedFriends->Me->PlayerId, MyId());
    EXPECT_EQ(ListAnswers(), signedOut + 1);
    Ui::Node* kept = app->Lobby().ValidLobbyPage(LobbyPage::Social);
    ASSERT_NE(kept, nullptr);
    Ui::Node* status = kept->FindDescendant("CommunityStatus", true);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->GetComponent<Ui::Text>()->GetText(), "還沒有好友或申請");

    // The page opened while a warm-up runs waits for that request rather than sending its own.
    Community().ClearCommunityLists();
    Community().PrefetchFriends();
    ASSERT_TRUE(Community().Lists().pendingFriends.has_value());
    const int before = ListAnswers();
    app->Lobby().NavigateLobbyPage(LobbyPage::Social);
    EXPECT_EQ(app->Screens().CurrentScreenName(), "SocialScreen");
    ASSERT_TRUE(Shows("還沒有好友或申請"));
    // The next request is the long poll, which an unchanged page keeps open.
    ASSERT_TRUE(FramesUntil([&] { return ListAnswers() > before; }));
    QuietFor(1);
    EXPECT_EQ(ListAnswers(), before + 1);
    EXPECT_FALSE(Community().Lists().pendingFriends.has_value());
}

TEST_F(CommunityFlowsOnlineTest, TheLongPollRebuildsOnlyAChangedPage) {
    SignInAs("watcher");
    Community().ShowSocialLanding();
    ASSERT_TRUE(Shows("還沒有好友或申請"));
    const Ui::Ref<Ui::Node> summary = OnScreen("CommunitySummary");
    ASSERT_TRUE(summary);
    QuietFor(1.5);
    EXPECT_TRUE(summary) << "an unchanged page is not built again";

    const Player asker = Make("asker");
    Ask(asker.token, MyId());
    ASSERT_TRUE(FramesUntil([&] { return Rows() == std::vector<std::string>{"Player_" + asker.id}; }));
    EXPECT_FALSE(summary) << "the changed page was built again";
    EXPECT_EQ(ScreenText("Relationship"), "待接受");
    EXPECT_EQ(Community().Lists().cachedFriends->Players.size(), 1u);

    // Another screen ends the watch.
    app->Lobby().NavigateLobbyPage(LobbyPage::Battle);
    EXPECT_EQ(Community().Lists().watch, nullptr);
}

TEST_F(CommunityFlowsOnlineTest, ALiveUpdateKeepsTheScrollPositionAndTheSearchTextBeingTyped) {
    SignInAs("keeper");
    for (int i = 0; i < 8; ++i) Ask(Make("fan" + std::to_string(i)).token, MyId());
    Community().ShowSocialLanding();
    ASSERT_TRUE(FramesUntil([&] { return Rows().size() == 8; }));
    Frames(2);
    ASSERT_NE(List(), nullptr);
    ASSERT_GT(List()->ContentSize().y, List()->ViewportSize().y);
    List()->SetVerticalNormalizedPosition(0.5f);
    Search()->ActivateInputField();
    Search()->SetText("nov");

    Ask(Make("latecomer").token, MyId());
    ASSERT_TRUE(FramesUntil([&] { return Rows().size() == 9; }));
    ASSERT_NE(Search(), nullptr);
    EXPECT_EQ(Search()->GetText(), "nov");
    EXPECT_TRUE(Search()->IsFocused());
    EXPECT_NEAR(List()->VerticalNormalizedPosition(), 0.5f, 0.01f);
    EXPECT_TRUE(Community().IsFriendsLanding()) << "typing is no search until it is sent";
}

TEST_F(CommunityFlowsOnlineTest, AFailedFirstRequestSaysSoAndIsRetriedThreeSecondsLater) {
    SignInAs("retrier");
    Community().ClearCommunityLists(); // nothing cached to keep showing
    server.InjectFault({{"Method", "GET"}, {"PathPrefix", "/community/players"}, {"Status", 503}, {"Times", 1}});
    const int before = ListAnswers();
    Community().ShowSocialLanding();
    ASSERT_TRUE(Shows("連線中斷，正在自動重試…"));
    EXPECT_EQ(ScreenText("StateDetail"), "連線中斷，正在自動重試…");
    // A retry would be answered at once: none comes before the wait is over.
    QuietFor(2);
    EXPECT_EQ(ListAnswers(), before);
    EXPECT_EQ(Status(), "連線中斷，正在自動重試…");
    ASSERT_TRUE(Shows("還沒有好友或申請"));
    EXPECT_EQ(ListAnswers(), before + 1);
}

TEST_F(CommunityFlowsOnlineTest, SigningInWithAnotherAccountClearsBothCachedPagesFirst) {
    const Player other = Make("second");
    SignInAs("first");
    const std::string first = MyId();
    Community().ShowSocialLanding();
    ASSERT_TRUE(Shows("還沒有好友或申請"));
    Community().ShowLeaderboard();
    ASSERT_TRUE(Shows("共 2 位玩家"));
    ASSERT_NE(Community().Lists().cachedFriends, nullptr);
    ASSERT_NE(Community().Lists().cachedRanking, nullptr);

    // Back to the friends landing: its cached page shows at once, before any reply.
    Community().ShowFriends();
    EXPECT_EQ(Status(), "還沒有好友或申請");

    SignOut();
    EXPECT_EQ(Community().Lists().cachedFriends, nullptr);
    EXPECT_EQ(Community().Lists().cachedRanking, nullptr);

    SignInWith("second");
    ASSERT_EQ(MyId(), other.id);
    EXPECT_EQ(Community().Lists().cachedRanking, nullptr);
    EXPECT_TRUE(!Community().Lists().cachedFriends || Community().Lists().cachedFriends->Me->PlayerId == other.id);
    Community().ShowLeaderboard();
    // The leaderboard waits for its own page: empty, unless its reply was already in when the page
    // awaited it (a request the loopback server answers while a loaded machine holds the game thread
    // back), and then it is the second account's.
    if (!Community().Lists().cachedRanking) {
        EXPECT_EQ(ScreenText("CommunityPage"), "") << "the leaderboard waits for its own page";
        EXPECT_EQ(ScreenText("MyRank"), "");
    } else {
        EXPECT_EQ(Community().Lists().cachedRanking->Me->PlayerId, other.id);
    }
    ASSERT_TRUE(Shows("共 2 位玩家"));
    EXPECT_EQ(Community().Lists().cachedRanking->Me->PlayerId, other.id);
    EXPECT_NE(Community().Lists().cachedRanking->Me->PlayerId, first);
}

TEST_F(CommunityFlowsOnlineTest, TheInvitationCountIsTakenUnlessAFullPageOfInvitationsHasMoreBeyondIt) {
    SignInAs("popular");
    StopWatchdog(); // its status replies tell the count too
    std::vector<Player> friends;
    std::vector<std::string> tickets;
    friends.push_back(Make("mate100"));
    Befriend(friends.back());
    tickets.push_back(Invite(friends.back(), "coop"));

    // The whole list on one page: its one invitation is the count.
    Community().ShowSocialLanding();
    ASSERT_TRUE(Shows("共 1 位玩家"));
    EXPECT_EQ(app->State().inviteOwner, MyId());
    EXPECT_EQ(app->State().openInvites, 1);

    // Thirty-one inviting friends: the first page is all invitations and says nothing of the rest.
    app->Lobby().NavigateLobbyPage(LobbyPage::Battle);
    for (int i = 1; i < 31; ++i) {
        friends.push_back(Make("mate" + std::to_string(100 + i)));
        Befriend(friends.back());
        tickets.push_back(Invite(friends.back(), i % 2 ? "versus" : "coop"));
    }
    app->Lobby().NavigateLobbyPage(LobbyPage::Social);
    ASSERT_TRUE(Shows("共 31 位玩家"));
    EXPECT_EQ(app->State().openInvites, 1) << "kept";

    // Two invitations withdrawn: the first page holds a friend without one, so its count is taken.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(server.Call("DELETE", "/matchmaking/tickets/" + tickets[i], "", friends[i].token).Status, 200);
    ASSERT_TRUE(FramesUntil([&] { return app->State().openInvites == 29; }));
}

class CommunityFlowsOfflineTest : public ModuleFlowSteps {
protected:
    CommunityController& Community() const { return PelloranAppTestAccess::Community(*app); }
};

TEST_F(CommunityFlowsOfflineTest, WithoutAServerTheSocialPageAsksForAGameAccount) {
    Boot({.FolderPrefix = "pelloran-community-offline"});
    ASSERT_TRUE(FramesUntil([&] { return app->Screens().CurrentScreenName() == "LobbyScreen"; }));
    app->Lobby().NavigateLobbyPage(LobbyPage::Social);
    Frames(8);
    ASSERT_EQ(app->Screens().CurrentScreenName(), "SocialScreen");
    Ui::Node* body = app->Screens().Screen()->FindChild(CommunityController::CommunityContentName);
    ASSERT_NE(body, nullptr);
    Ui::Node* detail = body->FindDescendant("StateDetail", false);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->GetComponent<Ui::Text>()->GetText(), Screens::Social::CommunityScreenView::SignedOutDetail);
    Ui::Node* status = body->FindDescendant("CommunityStatus", true);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->GetComponent<Ui::Text>()->GetText(), "請使用遊戲帳號登入後查看。");
    EXPECT_EQ(body->FindDescendant("RetryCommunity", false), nullptr);
    EXPECT_EQ(Community().Lists().watch, nullptr) << "nothing to watch";
}

} // namespace
} // namespace Pelloran::Shell
