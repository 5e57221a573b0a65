// The friend offer against a real game server: who it opens for, the invitation answered with its id
// or a new one sent, one choice per sheet, and a decline that the server reports closed or fails.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/canvas/text.h"
#include "tests/shell/host/community_steps.h"

namespace Pelloran::Shell {
namespace {

namespace Ui = Platform::Canvas;
using Core::Online::PublicPlayerData;

// Opens the friend offer sheet in a running shell and judges a choice by what it leaves behind:
// the transient modal, the entry's online operation, and the server's tickets, friend lists and
// request log. Two tests go the whole way, from a befriended player through the row on the friends
// list to the sheet. The other two hand ShowFriendOffer a record built here, with an invitation
// only if an id is given. Server answers take frames to arrive, so their effects are awaited,
// while the closing of a sheet for a match is checked right after the tap.
PublicPlayerData Record(std::string id, std::string relationship, std::string invite = {}, std::string mode = {}) {
    PublicPlayerData player;
    player.PlayerId = std::move(id);
    player.DisplayName = "星核指揮官";
    player.Relationship = std::move(relationship);
    player.InviteId = std::move(invite);
    player.InviteMode = std::move(mode);
    return player;
}

class FriendOfferOnlineTest : public CommunitySteps {
protected:
    // Returns whichever transient modal is open, so a message dialogue counts too. Tests that must
    // tell them apart compare the name with FriendInvitation.
    Ui::Node* Sheet() const { return app->Screens().TransientModal(); }
    // Null both when no modal is open and when it has no such node, which lets a test check that a
    // button is absent.
    Ui::Node* InSheet(std::string_view name) const {
        Ui::Node* sheet = Sheet();
        return sheet ? sheet->FindDescendant(name, false) : nullptr;
    }
    std::string SheetText(std::string_view name, std::string_view under = {}) const {
        Ui::Node* scope = under.empty() ? Sheet() : InSheet(under);
        Ui::Node* node = scope ? scope->FindDescendant(name, false) : nullptr;
        auto* text = node ? node->GetComponent<Ui::Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    }
    // The friend's row on the shown friends list, once it is there.
    Ui::Node* RowOf(const Player& player) {
        // Stays null if the row never appears within the frames allowed, so callers assert on it
        // before tapping.
        Ui::Node* row = nullptr;
        FramesUntil([&] { return (row = OnScreen("Player_" + player.id)) != nullptr; });
        return row;
    }
    // Asks the server as that player, with their own token, so the answer doesn't depend on what
    // the shell believes.
    std::string TicketState(const Player& player, const std::string& ticket) {
        return server.Call("GET", "/matchmaking/tickets/" + ticket, "", player.token).Json().value("State", "");
    }
};

TEST_F(FriendOfferOnlineTest, OnlyAFriendsRecordOpensTheSheet) {
    SignInAs("host");
    // One's own record carries the Friend relationship and must still be refused, so the id counts
    // as well as the relationship.
    const struct {
        const char* name;
        PublicPlayerData player;
        bool opens;
    } cases[] = {
        {"a friend request", Record("p-other", "Received"), false},
        {"a request sent", Record("p-other", "Sent"), false},
        {"a stranger", Record("p-other", "None"), false},
        {"one's own record", Record(MyId(), "Friend"), false},
        {"a friend", Record("p-other", "Friend"), true},
    };
    for (const auto& c : cases) {
        Community().ShowFriendOffer(c.player);
        EXPECT_EQ(Sheet() != nullptr, c.opens) << c.name;
        if (Sheet()) {
            EXPECT_EQ(Sheet()->Name(), "FriendInvitation") << c.name;
        }
        // Without this a sheet left from one case would make the next one look opened.
        app->Screens().CloseTransientModal();
    }
}

TEST_F(FriendOfferOnlineTest, APendingCoopInvitationOffersOnlyCoopAndIsAcceptedByItsId) {
    SignInAs("guest");
    const Player friendly = Make("inviter");
    Befriend(friendly);
    // The ticket is kept because its state on the server later shows whether the acceptance
    // reached this very invitation.
    const std::string ticket = Invite(friendly, "coop");
    Community().ShowSocialLanding();
    Ui::Node* row = RowOf(friendly);
    ASSERT_NE(row, nullptr);
    Tap(row->FindDescendant("FriendOffer", false));
    ASSERT_NE(Sheet(), nullptr);
    EXPECT_EQ(SheetText("InvitationHeading"), "好友合作");
    EXPECT_EQ(SheetText("FriendName"), "inviter");
    EXPECT_EQ(SheetText("OfferMode"), "邀你一起守住防線");
    EXPECT_EQ(SheetText("Action", "OfferCoop"), "接受邀請");
    EXPECT_EQ(SheetText("Effect"), "挑戰每週首領，照常領獎");
    EXPECT_EQ(InSheet("OfferSpar"), nullptr);
    EXPECT_NE(InSheet("LaterOffer"), nullptr);
    // Withdrawing belongs to an offer of one's own; here the choices are to accept, decline or
    // leave it for later.
    EXPECT_EQ(InSheet("WithdrawOffer"), nullptr);

    // Both buttons are looked up before the first tap, since InSheet finds nothing once the sheet
    // has closed.
    Ui::Node* coop = InSheet("OfferCoop");
    Ui::Node* decline = InSheet("DeclineOffer");
    Tap(coop);
    EXPECT_EQ(Sheet(), nullptr) << "the sheet closes for the connection";
    ASSERT_NE(app->Entry().OnlineOperation(), nullptr);
    // Tapped again before the sheet is gone: no other choice acts.
    Tap(decline);
    // The answer named the invitation: the server pairs it with the friend's waiting ticket.
    ASSERT_TRUE(FramesUntil([&] { return TicketState(friendly, ticket) == "matched"; }));
    // The second tap must not have reached the server either; the log would show it.
    EXPECT_EQ(Logged("POST /community/decline"), 0);
}

TEST_F(FriendOfferOnlineTest, ANewOfferSendsAnInvitationOfItsOwn) {
    SignInAs("sender");
    const Player friendly = Make("receiver");
    Befriend(friendly);
    Community().ShowSocialLanding();
    Ui::Node* row = RowOf(friendly);
    ASSERT_NE(row, nullptr);
    Tap(row->FindDescendant("FriendOffer", false));
    ASSERT_NE(Sheet(), nullptr);
    EXPECT_EQ(SheetText("InvitationHeading"), "邀請好友");
    EXPECT_EQ(SheetText("Action", "OfferSpar"), "好友切磋");
    EXPECT_EQ(SheetText("Action", "OfferCoop"), "並肩合作");
    // With no invitation waiting there is nothing to decline, and the withdraw button is there
    // instead.
    EXPECT_EQ(InSheet("DeclineOffer"), nullptr);
    ASSERT_NE(InSheet("WithdrawOffer"), nullptr);

    Tap(InSheet("OfferSpar"));
    EXPECT_EQ(Sheet(), nullptr);
    // Looks from the friend's side: the sender's entry in the friend's list must carry an
    // invitation id, and only then is its mode compared. Until both hold, more frames are run.
    ASSERT_TRUE(FramesUntil([&] {
        const nlohmann::json list = FriendsOf(friendly);
        for (const auto& player : list["Players"])
            if (player.value("PlayerId", "") == MyId() && !player.value("InviteId", "").empty())
                return player.value("InviteMode", "") == "versus";
        return false;
    })) << "the friend sees a duel invitation";
}

TEST_F(FriendOfferOnlineTest, ADeclineActsOnceClosesTheSheetAndSpeaksOnlyOfARealFailure) {
    SignInAs("decliner");
    const struct {
        const char* name;
        // The server's answer to the decline: none for its own.
        std::optional<int> fault;
        bool message;
    } cases[] = {
        {"an invitation the server reports closed", std::nullopt, false},
        {"a failed reply", 500, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fault is used up by one request. Without it the server answers for itself about an
        // invitation id that was never created there.
        if (c.fault)
            server.InjectFault(
                {{"Method", "POST"}, {"PathPrefix", "/community/decline"}, {"Status", *c.fault}, {"Times", 1}});
        // The log runs on through both cases, so the count is compared with this starting value.
        const int declines = Logged("POST /community/decline");
        Community().ShowFriendOffer(Record("p-gone", "Friend", "invite-gone", "duel"));
        ASSERT_NE(Sheet(), nullptr);
        EXPECT_EQ(SheetText("InvitationHeading"), "好友切磋");
        EXPECT_EQ(SheetText("Action", "OfferSpar"), "接受邀請");
        Ui::Node* decline = InSheet("DeclineOffer");
        Ui::Node* spar = InSheet("OfferSpar");
        Tap(decline);
        Tap(decline);
        // A repeated decline and an acceptance after it are both tried on nodes fetched earlier;
        // neither may act.
        Tap(spar);
        EXPECT_EQ(app->Entry().OnlineOperation(), nullptr) << "no match after the decline";
        // Covers both endings: the sheet is simply gone, or a message dialogue with another name
        // has taken its place.
        ASSERT_TRUE(FramesUntil([&] { return Sheet() == nullptr || Sheet()->Name() != "FriendInvitation"; }));
        // Gives a late message or a second request time to show up before the checks below.
        Frames(5);
        if (!c.fault) {
            EXPECT_EQ(Logged("POST /community/decline"), declines + 1) << "sent once";
        }
        if (c.message) {
            ASSERT_NE(Sheet(), nullptr);
            EXPECT_EQ(SheetText("Title"), "尚未送出回覆");
            EXPECT_EQ(SheetText("Message"), "請確認連線，再試一次。");
        } else {
            EXPECT_EQ(Sheet(), nullptr);
        }
        app->Screens().CloseTransientModal();
    }
}

} // namespace
} // namespace Pelloran::Shell
