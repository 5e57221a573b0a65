// The community body: loading, failure and empty states, paging, the player rows by relationship, the
// search card and the callbacks each control hands on.
#include "screens/social/community_screen_view.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/text.h"
#include "tests/support/headless_canvas.h"
#include "ui/kit/orlune_ui.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Social {
namespace {

namespace Ui = Platform::Canvas;
using Core::Online::CommunityPageData;
using Core::Online::PublicPlayerData;
using UI::GameLanguage;

// Builds the community body on a headless canvas and checks the resulting node tree by name,
// without drawing pixels. Each test makes a page with Someone and Page, hands it to the fixture's
// Build, and reads labels, states and colours through small lookup helpers. Click raises a
// button's event, and the callbacks that Build installs record what arrives in the fixture's lists
// and counters. These records live on across rebuilds within a test, so a test that loops over
// cases clears them or expects the sum. The Chinese literals are the source texts that
// GameLanguage::Translate takes as keys.
PublicPlayerData Someone(std::string id, std::string name, std::string relationship, int32_t rank = 4) {
    PublicPlayerData p;
    p.PlayerId = std::move(id);
    p.DisplayName = std::move(name);
    p.Relationship = std::move(relationship);
    p.Trophies = 12480;
    p.VersusWins = 1203;
    p.Rank = rank;
    return p;
}

// The total is set apart from the rows, so a test can claim thousands of players while listing
// one. The page index counts from zero and is passed on unchecked, which lets a test hand in a
// negative one.
CommunityPageData Page(int32_t total, int32_t page, std::vector<PublicPlayerData> players) {
    CommunityPageData data;
    data.Total = total;
    data.Page = page;
    data.Players = std::move(players);
    return data;
}

class CommunityScreenViewTest : public ::testing::Test, protected Testing::HeadlessCanvas {
protected:
    // The body is made once per test. Build only replaces its children, so this pointer holds for
    // the whole test.
    CommunityScreenViewTest() {
        body = &root.CreateChild("CommunityBody");
        body->Transform().Stretch();
    }

    // Clears the body, builds it anew and steps one frame. The status label returned, like any
    // node found earlier, belongs to this build and is gone after the next one.
    Ui::Text& Build(bool ranking, const CommunityPageData* data, std::optional<std::string> message = std::nullopt,
                    std::optional<std::string> query = std::nullopt) {
        // Goes from the last child to the first, so that a removal can't shift those still to
        // come. With three children the indices are 2, 1, 0, and testing before the decrement
        // keeps the unsigned index from wrapping when there are none.
        for (size_t i = body->ChildCount(); i-- > 0;) body->Child(i).DestroyImmediate();
        // The callbacks go by position: search, page, select, friend list, refresh, leaderboard,
        // invite. Three of them take no argument, so two swapped by mistake would still compile
        // and show up only in the counters.
        Ui::Text& status = CommunityScreenView::Build(
            *body, ranking, std::move(query), data, std::move(message),
            [this](const std::string& text) { searches.push_back(text); },
            [this](int32_t page) { pages.push_back(page); },
            [this](const PublicPlayerData& p) { selected.push_back(p.PlayerId); }, [this] { ++friendLists; },
            [this] { ++refreshes; }, [this] { ++leaderboards; },
            [this](const PublicPlayerData& p) { invited.push_back(p.PlayerId); });
        engine.Frame(1 / 30.0);
        return status;
    }
    // The true argument makes hidden nodes count as found, which the loading test needs to read
    // ActiveSelf on a hidden frame. The result is null when no node has the name.
    Ui::Node* At(std::string_view name) const { return body->FindDescendant(name, true); }
    // Searches inside one card, since names such as "Name" and "Rank" occur in each player row. A
    // missing card gives null, just like a missing child.
    Ui::Node* In(std::string_view card, std::string_view name) const {
        Ui::Node* c = At(card);
        return c ? c->FindDescendant(name, true) : nullptr;
    }
    static std::string TextOf(const Ui::Node* node) {
        auto* text = node ? node->GetComponent<Ui::Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    }
    std::string Shown(std::string_view name) const { return TextOf(At(name)); }
    // A missing node counts as disabled, so a false result doesn't prove that the control exists.
    // A node that is found must hold a button or an input field, as the last line reads the field
    // without a check.
    bool Enabled(std::string_view name) const {
        Ui::Node* node = At(name);
        if (!node) return false;
        if (auto* button = node->GetComponent<Ui::Button>()) return button->IsInteractable();
        return node->GetComponent<Ui::InputField>()->IsInteractable();
    }
    // Acts as a tap would: a button that isn't interactable ignores it. The ASSERT leaves only
    // this helper, so the calling test goes on after a missing node. The named node must carry a
    // Button.
    void Click(std::string_view name) {
        Ui::Node* node = At(name);
        ASSERT_NE(node, nullptr) << name;
        auto* button = node->GetComponent<Ui::Button>();
        if (button->IsInteractable()) button->OnClick().Raise();
    }

    Ui::Node* body = nullptr;
    // Filled in call order, with players noted by their id, so that one comparison checks number,
    // order and target.
    std::vector<std::string> searches, selected, invited;
    std::vector<int32_t> pages;
    int friendLists = 0, refreshes = 0, leaderboards = 0;
};

// With no page, a missing or blank message means loading, and so does 讀取中 with or without its
// ellipsis. Any other text is a failure, even 讀取中 after a leading space, so the text isn't trimmed
// before that comparison.
TEST_F(CommunityScreenViewTest, NoPageIsLoadingUntilTheFlowSaysWhatWentWrong) {
    struct Case {
        std::optional<std::string> message;
        bool loading;
    };
    const Case cases[] = {{std::nullopt, true}, {"", true},        {"  \t", true},
                          {"讀取中…", true},    {"讀取中", true},  {"連線逾時，請稍後再試。", false},
                          {"請先登入", false},  {" 讀取中", false}};
    for (const bool ranking : {true, false})
        for (const Case& c : cases) {
            const std::string what = c.message.value_or("<none>") + (ranking ? " ranking" : " friends");
            Build(ranking, nullptr, c.message);
            EXPECT_EQ(At("LoadingDots") != nullptr, c.loading) << what;
            EXPECT_EQ(At("CommunityErrorState") != nullptr, !c.loading) << what;
            // The frame stays in the tree while loading and is merely switched off, unlike the
            // dots and the error card, which exist only in their own state.
            EXPECT_EQ(At("PlayerCountFrame")->ActiveSelf(), !c.loading) << what;
            // The message is dereferenced only for failures, so a case without a message has to be
            // marked as loading.
            EXPECT_EQ(Shown("CommunityStatus"), c.loading ? "" : *c.message) << what;
            EXPECT_EQ(Shown("MyRank"), c.loading ? "" : "查看玩家資料，認識新的隊友") << what;
            EXPECT_EQ(Shown("CommunityPage"), "") << what;
            EXPECT_FALSE(Enabled("PreviousCommunityPage")) << what;
            EXPECT_FALSE(Enabled("NextCommunityPage")) << what;
            if (ranking) continue;
            EXPECT_EQ(Enabled("FriendSearchInput"), !c.loading) << what;
            EXPECT_EQ(Enabled("SearchPlayers"), !c.loading) << what;
            EXPECT_EQ(Enabled("FriendList"), !c.loading) << what;
            // Stays usable while loading, so the player can leave for the leaderboard without
            // waiting.
            EXPECT_TRUE(Enabled("FriendsLeaderboard")) << what;
        }
}

// A page holds thirty players and there is at least one page: 95 players make three full pages and
// five left over, so index 2 of four reads "3 / 4". A negative index is shown as the first page.
TEST_F(CommunityScreenViewTest, PagingAsksForTheNeighbourOfTheBuiltPage) {
    struct Case {
        int32_t total, page;
        const char* label;
        bool previous, next;
    };
    // At the largest total, 2147483647 = 71582788 * 30 + 7, so there are 71582789 pages. Rounding
    // up by adding 29 before the division would overflow int32_t.
    const int32_t most = std::numeric_limits<int32_t>::max();
    const Case cases[] = {
        {0, 0, "1 / 1", false, false},
        {31, 0, "1 / 2", false, true},
        {31, 1, "2 / 2", true, false},
        {30, 0, "1 / 1", false, false},
        {31, -3, "1 / 2", false, true},
        {95, 2, "3 / 4", true, true},
        {most, 71582787, "71582788 / 71582789", true, true},
        {most, 71582788, "71582789 / 71582789", true, false},
    };
    for (const Case& c : cases) {
        const CommunityPageData data = Page(c.total, c.page, {Someone("p-1", "Nova", "Friend")});
        Build(true, &data);
        const std::string what = std::to_string(c.total) + " @ " + std::to_string(c.page);
        EXPECT_EQ(Shown("CommunityPage"), c.label) << what;
        EXPECT_EQ(Enabled("PreviousCommunityPage"), c.previous) << what;
        EXPECT_EQ(Enabled("NextCommunityPage"), c.next) << what;
        // The list still holds what the earlier cases asked for.
        pages.clear();
        // Both buttons are pressed on the same build, as the callback only records. A disabled one
        // adds nothing, so index 2 of four pages yields {1, 3} and the last page only its
        // predecessor.
        Click("PreviousCommunityPage");
        Click("NextCommunityPage");
        std::vector<int32_t> asked;
        // Repeats the view's clamp: for page -3 the current page is 0, and next asks for 1, not
        // -2.
        const int32_t current = std::max(0, c.page);
        if (c.previous) asked.push_back(current - 1);
        if (c.next) asked.push_back(current + 1);
        EXPECT_EQ(pages, asked) << what;
    }
}

// The reason depends on the mode first and the query second: the leaderboard ignores its query,
// and on the friends page a query of blanks counts as none.
TEST_F(CommunityScreenViewTest, AnEmptyPageSaysWhyAndShowsItsCard) {
    struct Case {
        bool ranking;
        std::optional<std::string> query;
        const char *status, *title, *detail;
    };
    const Case cases[] = {
        {true, "Nova", "目前沒有排名資料", "等待新的挑戰者", "完成對戰後，就能在這裡查看排名。"},
        {false, std::nullopt, "還沒有好友或申請", "一起尋找新隊友",
         "在上方輸入名稱或玩家 ID，\n查看玩家並送出好友申請。"},
        {false, "   ", "還沒有好友或申請", "一起尋找新隊友", "在上方輸入名稱或玩家 ID，\n查看玩家並送出好友申請。"},
        {false, "Nova", "沒有符合的搜尋結果", "沒有找到這位玩家", "確認名稱或玩家 ID 後，\n再試一次搜尋。"},
    };
    for (const Case& c : cases) {
        const CommunityPageData data = Page(0, 0, {});
        // The message passed here must not appear, because for an empty page the status gives the
        // reason instead.
        Ui::Text& status = Build(c.ranking, &data, "已更新", c.query);
        const std::string what = c.query.value_or("<none>");
        EXPECT_EQ(status.GetText(), c.status) << what;
        // The caller gets the very label in the tree, not a copy, so it can change the status
        // later without a rebuild.
        EXPECT_EQ(&status, At("CommunityStatus")->GetComponent<Ui::Text>());
        EXPECT_EQ(TextOf(In("CommunityEmptyState", "StateTitle")), c.title) << what;
        EXPECT_EQ(TextOf(In("CommunityEmptyState", "StateDetail")), c.detail) << what;
        EXPECT_EQ(At("CommunityErrorState"), nullptr);
        EXPECT_EQ(At("LoadingDots"), nullptr);
        EXPECT_EQ(Shown("CommunityPage"), "1 / 1");
    }
}

TEST_F(CommunityScreenViewTest, AFailureAsksForASignInOrOffersARetry) {
    struct Case {
        const char* message;
        const char *title, *detail;
        bool retry;
    };
    // A sign-in message stands once, on the status strip; the card says what the page will list.
    const Case cases[] = {{"請先登入遊戲帳號", "登入後查看玩家", CommunityScreenView::SignedOutDetail.data(), false},
                          {"伺服器忙碌中", "暫時無法載入", "伺服器忙碌中", true}};
    for (const Case& c : cases) {
        Build(false, nullptr, c.message);
        EXPECT_EQ(TextOf(In("CommunityErrorState", "StateTitle")), c.title);
        EXPECT_EQ(TextOf(In("CommunityErrorState", "StateDetail")), c.detail);
        EXPECT_EQ(Shown("CommunityStatus"), c.message);
        ASSERT_EQ(At("RetryCommunity") != nullptr, c.retry) << c.message;
        if (c.retry) Click("RetryCommunity");
    }
    // One click over both cases, since the sign-in card has no retry button to press.
    EXPECT_EQ(refreshes, 1);

    // BuildError is called directly to reach its defaults: no message gives a general text, and no
    // callback leaves out the retry button. The lookups start at this new area because the body
    // still holds the error card of the last build.
    Ui::Node& area = body->CreateChild("Area");
    CommunityScreenView::BuildError(area, std::nullopt, nullptr);
    EXPECT_EQ(TextOf(area.FindDescendant("StateDetail", false)), "請稍後再試。");
    EXPECT_EQ(area.FindDescendant("RetryCommunity", false), nullptr);
}

// A friend off the leaderboard gets an invite button in place of a badge. Its title is the plain
// one without an invite id, the co-op one for "coop", and the duel one for "duel" or an empty
// mode. The comparison respects case, so "friend" is treated like "None".
TEST_F(CommunityScreenViewTest, EachRowShowsItsRelationshipAndOnlyAFriendOffTheLeaderboardHasAnInvite) {
    struct Case {
        const char* relationship;
        const char* inviteId;
        const char* inviteMode;
        bool ranking;
        const char* badge;  // the badge text, or none when an invite button shows
        const char* button; // the invite button's title
        // The short id appears for players who are neither the user nor a friend:
        // "player-0123456789" shows as 23456789.
        bool showsId;
    };
    const Case cases[] = {
        {"Self", "", "", false, "我", nullptr, false},
        {"Friend", "", "", false, nullptr, "邀請", false},
        {"Friend", "inv-1", "coop", false, nullptr, "合作邀請", false},
        {"Friend", "inv-2", "duel", false, nullptr, "切磋邀請", false},
        {"Friend", "inv-3", "", false, nullptr, "切磋邀請", false},
        {"Friend", "", "", true, "好友", nullptr, false},
        {"Received", "", "", false, "待接受", nullptr, true},
        {"Sent", "", "", true, "已申請", nullptr, true},
        {"None", "", "", false, "查看 ›", nullptr, true},
        {"friend", "", "", false, "查看 ›", nullptr, true},
    };
    for (const Case& c : cases) {
        PublicPlayerData p = Someone("player-0123456789", "Nova", c.relationship);
        p.InviteId = c.inviteId;
        p.InviteMode = c.inviteMode;
        const CommunityPageData data = Page(1, 0, {p});
        Build(c.ranking, &data);
        const std::string what = std::string(c.relationship) + " " + c.inviteMode + (c.ranking ? " ranking" : "");
        const std::string card = "Player_player-0123456789";
        ASSERT_NE(At(card), nullptr) << what;
        EXPECT_EQ(TextOf(In(card, "Relationship")), c.badge ? c.badge : "<none>") << what;
        const Ui::Node* offer = In(card, "FriendOffer");
        EXPECT_EQ(TextOf(offer ? offer->FindChild("Label") : nullptr), c.button ? c.button : "<none>") << what;
        EXPECT_EQ(TextOf(In(card, "Details")),
                  std::string("獎盃 12,480　勝場 1,203") + (c.showsId ? "\n編號 23456789" : ""))
            << what;
        invited.clear();
        // Click searches the whole body, which is unambiguous here because the page has a single
        // row.
        if (c.button) Click("FriendOffer");
        EXPECT_EQ(invited.size(), c.button ? 1u : 0u) << what;
    }
}

// Rows keep the order of the page and aren't sorted by rank: the player ranked first stays second
// in the list. A negative rank shows as #0, and an empty name as the general word for a player.
TEST_F(CommunityScreenViewTest, TappingARowSelectsThatPlayerAndTheSummaryShowsMyStanding) {
    CommunityPageData data = Page(
        3, 0,
        {Someone("p-me", "Me", "Self", 2), Someone("p-top", "Nova", "Friend", 1), Someone("p-low", "", "None", -5)});
    // The summary reads Me and not the "Self" row, so both have to be filled.
    data.Me = Someone("p-me", "Me", "Self", 2);
    Build(true, &data);
    EXPECT_EQ(Shown("MyRank"), "我的排名 #2　獎盃 12,480　勝場 1,203");
    EXPECT_EQ(Shown("CommunityStatus"), "共 3 位玩家");
    // A fatal check, as the next line reads the child at index 1.
    ASSERT_EQ(At("CommunityScrollContent")->ChildCount(), 3u);
    EXPECT_EQ(At("CommunityScrollContent")->Child(1).Name(), "Player_p-top");
    EXPECT_EQ(TextOf(In("Player_p-low", "Rank")), "#0");
    EXPECT_EQ(TextOf(In("Player_p-low", "Name")), "玩家");
    Click("Player_p-top");
    Click("Player_p-low");
    EXPECT_EQ(selected, (std::vector<std::string>{"p-top", "p-low"}));
    // The player's own card is outlined in gold, the others in the border colour.
    EXPECT_EQ(At("Player_p-me")->GetComponent<Ui::Outline>()->EffectColor(), UI::OrluneUi::Gold());
    EXPECT_EQ(At("Player_p-top")->GetComponent<Ui::Outline>()->EffectColor(), UI::OrluneUi::Border());
}

TEST_F(CommunityScreenViewTest, TypedNamesStayAsTypedInAnyLanguage) {
    GameLanguage::Select("en");
    const CommunityPageData data =
        Page(2, 0, {Someone("p-1", "好友", "None"), Someone("p-2", "", "None"), Someone("p-3", "<b>Nova</b>", "Sent")});
    Build(false, &data, std::nullopt, "好友");
    EXPECT_EQ(TextOf(In("Player_p-1", "Name")), "好友");
    EXPECT_EQ(TextOf(In("Player_p-2", "Name")), GameLanguage::Translate("玩家"));
    // Guards the line before it: if English had no entry and Translate gave the key back, that
    // comparison would pass without proving anything.
    EXPECT_NE(TextOf(In("Player_p-2", "Name")), "玩家");
    EXPECT_EQ(TextOf(In("Player_p-3", "Name")), "<b>Nova</b>");
    // With rich text off, the tags in a name show as plain letters and can't style the label.
    EXPECT_FALSE(In("Player_p-3", "Name")->GetComponent<Ui::Text>()->RichText());
    EXPECT_EQ(Shown("CommunityHeading"), GameLanguage::Translate("好友與玩家"));
    EXPECT_NE(Shown("CommunityHeading"), "好友與玩家");
    // The search box keeps the query as typed, too.
    EXPECT_EQ(At("FriendSearchInput")->GetComponent<Ui::InputField>()->GetText(), "好友");
}

TEST_F(CommunityScreenViewTest, SearchHandsOnTheTypedTextUntrimmedAndTheModeButtonsTheirCallbacks) {
    const CommunityPageData data = Page(1, 0, {Someone("p-1", "Nova", "Friend")});
    Build(false, &data, std::nullopt, "No");
    auto* input = At("FriendSearchInput")->GetComponent<Ui::InputField>();
    EXPECT_EQ(input->CharacterLimit(), CommunityScreenView::QueryLimit);
    // Replaces the "No" that the query put there. The single entry expected in searches also shows
    // that changing the text doesn't start a search by itself.
    input->SetText("  Nova 7 ");
    Click("SearchPlayers");
    Click("FriendList");
    Click("FriendsLeaderboard");
    EXPECT_EQ(searches, (std::vector<std::string>{"  Nova 7 "}));
    EXPECT_EQ(friendLists, 1);
    EXPECT_EQ(leaderboards, 1);

    // Without callbacks every control is still there and does nothing.
    for (size_t i = body->ChildCount(); i-- > 0;) body->Child(i).DestroyImmediate();
    // Calls the view directly, because the fixture's Build always passes callbacks. Here the
    // friend's row falls back to the badge, as an invite button would have nothing to call.
    CommunityScreenView::Build(*body, false, std::nullopt, &data, std::nullopt, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr, nullptr);
    for (const char* name : {"SearchPlayers", "FriendList", "FriendsLeaderboard", "Player_p-1"}) Click(name);
    EXPECT_EQ(In("Player_p-1", "FriendOffer"), nullptr);
    EXPECT_NE(In("Player_p-1", "RelationshipBadge"), nullptr);
}

// Five players fit on one page, so both paging buttons start out disabled.
TEST_F(CommunityScreenViewTest, AnUnavailableButtonGreysItsFaceAndTexts) {
    const CommunityPageData data = Page(5, 0, {});
    Build(true, &data);
    auto* previous = At("PreviousCommunityPage")->GetComponent<Ui::Button>();
    auto* next = At("NextCommunityPage")->GetComponent<Ui::Button>();
    EXPECT_EQ(previous->TargetGraphic()->GetColor(), UI::OrluneUi::Disabled());
    EXPECT_EQ(At("PreviousCommunityPage")->FindChild("Label")->GetComponent<Ui::Text>()->GetColor(),
              UI::OrluneUi::Muted());
    // Enables the button in place, without a rebuild. The face has to turn white again, or it
    // would look disabled while taking clicks.
    CommunityScreenView::PresentAvailability(*next, true);
    EXPECT_TRUE(next->IsInteractable());
    EXPECT_EQ(next->TargetGraphic()->GetColor(), Platform::Color::White());
}

// A plain TEST, since ShortId works on text alone and needs no canvas. It counts characters and
// not bytes: the id of eleven Chinese characters loses its first three, where a cut at eight bytes
// would split one. An id of eight or fewer comes back whole.
TEST(CommunityScreenViewText, ShortIdKeepsTheLastEightCharacters) {
    struct Case {
        const char *id, *shown;
    };
    const Case cases[] = {{"", ""},
                          {"abc", "abc"},
                          {"12345678", "12345678"},
                          {"player-0123456789", "23456789"},
                          {"玩家編號甲乙丙丁戊己庚", "號甲乙丙丁戊己庚"},
                          {"星星月月日日雲雲風風", "月月日日雲雲風風"}};
    for (const Case& c : cases) EXPECT_EQ(CommunityScreenView::ShortId(c.id), c.shown) << c.id;
}

} // namespace
} // namespace Pelloran::Screens::Social
