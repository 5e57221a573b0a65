// The guild panel and the cloud fleet on the booted host against a real game server: a guild made on
// the star chart's guild tab, joined by a second account and left again, and no call once the panel's
// screen has gone; the fleet's first visit and its way back from each tab it opens on, the decks it
// refuses and its one order at a time; and both without a server, with the guild's boss portraits.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/festival/festival_rules.h"
#include "core/online/backend_connection_settings.h"
#include "core/online/cloud_fleet.h"
#include "core/online/remote_backend_gateway.h"
#include "platform/base/time.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "screens/chart/star_chart_view.h"
#include "screens/fleet/cloud_fleet_view.h"
#include "screens/guild/guild_page.h"
#include "shell/host/pelloran_app.h"
#include "tests/shell/host/community_steps.h"
#include "tests/shell/host/module_flow_steps.h"
#include "tests/support/app_test_access.h"
#include "tests/support/game_server.h"

namespace Pelloran::Shell {
namespace {

namespace Ui = Platform::Canvas;
using Core::Online::CloudFleet;
using Core::Online::FleetDeck;
using Core::Online::FleetOrder;
using Core::Online::PublicPlayerData;
using Screens::Chart::ChartContext;
using Screens::Chart::ChartTab;
using Screens::Fleet::CloudFleetView;
using Screens::Guild::GuildPage;
using json = nlohmann::json;
using Tab = CloudFleetView::Tab;

constexpr std::string_view ChartScreen = "StarChartScreen";

// What both fixtures read off the shown screen (not off one still leaving).
Ui::Node* Shown(PelloranApp& app, std::string_view name) {
    // No screen gives null, so callers can poll this every frame while screens change.
    Ui::Node* screen = app.Screens().Screen();
    return screen ? screen->FindDescendant(name, false) : nullptr;
}
// The page component sits on the chart's body node. Null means that no chart is shown or that its
// body holds something other than the guild page, so a caller can wait for it with FramesUntil.
GuildPage* GuildShown(PelloranApp& app) {
    Ui::Node* body = Shown(app, "ChartBody");
    return body ? body->GetComponent<GuildPage>() : nullptr;
}
// Checks the screen's name before looking for the view, which sits on the screen's root node. Any
// other current screen gives null, even if a fleet view is still leaving.
CloudFleetView* FleetShown(PelloranApp& app) {
    Ui::Node* screen = app.Screens().Screen();
    if (!screen || app.Screens().CurrentScreenName() != GuildController::FleetScreenName) return nullptr;
    return screen->GetComponent<CloudFleetView>();
}
std::string TextOf(Ui::Node* node) {
    if (Ui::Node* label = node ? node->FindDescendant("Label", false) : nullptr) node = label;
    auto* text = node ? node->GetComponent<Ui::Text>() : nullptr;
    return text ? text->GetText() : "<none>";
}
// Fills just the id, the name and the relationship, and leaves the rest of the record at its
// defaults. It stands for the friend's data that a caller of OpenFleet already has at hand.
PublicPlayerData FriendRecord(std::string id, std::string name) {
    PublicPlayerData person;
    person.PlayerId = std::move(id);
    person.DisplayName = std::move(name);
    person.Relationship = "Friend";
    return person;
}

// Signs one account in through the app and lets a second one act by plain HTTP calls, so a test
// can change the server behind the app's back. Tests compare what the views hold with the server's
// request log, which the two call counters read.
class GuildFleetOnlineTest : public CommunitySteps {
protected:
    GuildController& Guild() const { return PelloranAppTestAccess::Guild(*app); }
    // The community steps' boot, under a folder of its own.
    void SetUp() override {
        connection = std::make_shared<Core::Online::BackendConnectionSettings>();
        connection->Configure(Core::Online::BackendConnectionMode::LocalServer, server.HttpBase(),
                              server.WebSocketBase(), 6.0, false);
        Boot({.FolderPrefix = "pelloran-guild-fleet", .Connection = connection});
        ASSERT_TRUE(FramesUntil([&] { return app->Screens().CurrentScreenName() == "LoginScreenHost"; }));
        UseMemorySettings();
        SignInAs("captain");
        app->State().checkHostedMatchAfterLogin = false;
        // Records the tab of the latest chart build. The callback captures the fixture, so
        // TearDown has to clear it again.
        PelloranAppTestAccess::Chart(*app).chartBuilt = [this](const ChartContext&, ChartTab tab, int32_t) {
            chartTab = tab;
        };
    }
    void TearDown() override {
        // The app is null if SetUp failed before the boot was done. The hook goes first because
        // the base teardown may still run the app, and the hook writes into this fixture.
        if (app) PelloranAppTestAccess::Chart(*app).chartBuilt = nullptr;
        CommunitySteps::TearDown();
    }

    // Another player signed in on the server with a development identity, which keeps the name.
    Player Named(const std::string& subject, const std::string& name) {
        const auto reply =
            server.Call("POST", "/auth/identity",
                        json{{"Provider", "test"}, {"IdentityToken", "dev-" + subject}, {"DisplayName", name}}.dump());
        // EXPECT and not ASSERT, because gtest's ASSERT macros cannot be used in a function that
        // returns a value.
        EXPECT_EQ(reply.Status, 200) << reply.Body;
        const json session = reply.Json()["Session"];
        return {session.value("PlayerId", ""), session.value("AccessToken", "")};
    }

    // The guild tab's page once it holds the server's answer.
    GuildPage* GuildAnswered() {
        // Looks the page up again on each frame, since the chart may not be built yet or may be
        // built anew. Not being busy is not enough: a page that has not asked yet has no data. A
        // timeout gives null.
        GuildPage* page = nullptr;
        const bool answered = FramesUntil([&] {
            page = GuildShown(*app);
            return page && !page->Busy() && page->Data().has_value();
        });
        return answered ? page : nullptr;
    }
    // Zero means either no answer or an answer without a guild. A test that must tell them apart
    // checks Data() as well.
    size_t Members(const GuildPage& page) const { return page.Data() ? page.Data()->Members.size() : 0; }
    void TapShown(std::string_view name) {
        Tap(OnScreen(name));
        Frames(2);
    }
    // Guild calls the server answered, either method.
    int GuildCalls() const { return Logged(" /community/guild "); }
    // The id is escaped as it is in the request's path. The space after fleet ends the path, so a
    // longer path that starts the same way is not counted.
    int FleetCalls() const { return Logged("POST /profiles/" + Core::Online::EscapeUriDataString(MyId()) + "/fleet "); }
    // The fleet screen once its order was answered, by the shell as by the view.
    CloudFleetView* FleetAnswered() {
        // There are two gates: the view's own Busy and the shell's FleetBusy. They can open at
        // different moments, as OneOrderAtATime shows, so a test that sends another order must see
        // both open.
        CloudFleetView* view = nullptr;
        const bool answered = FramesUntil([&] {
            view = FleetShown(*app);
            return view && !view->Busy() && !Guild().FleetBusy();
        });
        return answered ? view : nullptr;
    }

    std::shared_ptr<Core::Online::BackendConnectionSettings> connection;
    // Empty until the chart is built. A test resets it before a step to prove that this step built
    // the chart again.
    std::optional<ChartTab> chartTab;
};

TEST_F(GuildFleetOnlineTest, TwoAccountsShareAGuildUntilOneLeavesAndAGonePanelAsksNothing) {
    PelloranAppTestAccess::Chart(*app).OpenStarChart();
    TapShown("ChartGuild");
    GuildPage* page = GuildAnswered();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(chartTab, ChartTab::Guild);
    // GuildAnswered has already seen data, so zero members here is the server's answer that this
    // account has no guild.
    EXPECT_EQ(Members(*page), 0u);

    TapShown("NewGuild");
    TapShown("ConfirmGuild");
    // The wait names the member count too, because a page that has not yet sent its order is not
    // busy either and would pass at once with the old data.
    ASSERT_TRUE(FramesUntil([&] { return !page->Busy() && Members(*page) == 1; }));
    EXPECT_TRUE(page->Data()->Leader);
    EXPECT_EQ(page->Notice(), "星盟已建立，現在可以邀請好友。");
    const std::string invite = page->Data()->Invite;
    // The second account joins with this code, so a malformed one stops the test here and not at a
    // less clear refusal below.
    ASSERT_EQ(invite.size(), 8u);

    const Player mate = Named("guild-mate", "波波 Bo");
    // The join goes straight to the server under the other player's token. The app is not told, so
    // the page goes on showing one member until CheckGuild asks again.
    const auto joined =
        server.Call("POST", "/community/guild", json{{"Action", "join"}, {"Invite", invite}}.dump(), mate.token);
    ASSERT_EQ(joined.Status, 200) << joined.Body;
    EXPECT_EQ(Members(*page), 1u) << "nothing changes before a refresh";

    TapShown("CheckGuild");
    ASSERT_TRUE(FramesUntil([&] { return !page->Busy() && Members(*page) == 2; }));
    EXPECT_EQ(TextOf(OnScreen("Members")), "成員 2 / 20");
    TapShown("Members");
    // The player's own row carries the suffix （我）, while the other member's row below is the bare
    // name.
    EXPECT_EQ(TextOf(OnScreen("Member0")), "星核指揮官（我）");
    EXPECT_EQ(TextOf(OnScreen("Member1")), "波波 Bo") << "a member's name is shown as typed";
    EXPECT_EQ(TextOf(OnScreen("Role0")), "盟主");

    // Leaving takes two taps: the first asks for it and the second confirms it.
    TapShown("MemberLeave");
    TapShown("ApproveChange");
    // Members() is also zero without data, so Data() is checked to make sure that the server's
    // answer is what emptied the guild.
    ASSERT_TRUE(FramesUntil([&] { return !page->Busy() && page->Data() && Members(*page) == 0; }));
    EXPECT_EQ(page->Notice(), "已離開星盟，個人進度保留。");
    // Asked with the other player's token, since the app's own account no longer belongs to the
    // guild. One member has to be left, and that one must now lead.
    const json left = server.Call("GET", "/community/guild", "", mate.token).Json();
    ASSERT_EQ(left["Members"].size(), 1u);
    EXPECT_TRUE(left.value("Leader", false)) << "the lead passed to the one who stayed";

    // Another screen takes over while the panel is still leaving: its next request goes nowhere.
    const int calls = GuildCalls();
    // The old screen may be destroyed during any later frame. The Ref then turns false, where a
    // plain pointer would dangle, so it is tested before each use after frames have run.
    const Ui::Ref<GuildPage> gone = page;
    PelloranAppTestAccess::Chart(*app).OpenChart(ChartTab::Today, 0);
    ASSERT_TRUE(gone) << "the panel leaves with the old screen's exit";
    gone->Fetch();
    // Two endings are fine: the page is destroyed while it waits, or it gets its answer first. The
    // checks on its notice and data apply just to the second.
    ASSERT_TRUE(FramesUntil([&] { return !gone || !gone->Busy(); }));
    if (gone) {
        EXPECT_EQ(gone->Notice(), "請重新登入後查看星盟。") << "answered as signed out";
        EXPECT_FALSE(gone->Data().has_value()) << "a 401 drops the guild shown";
    }
    // Gives a stray request time to reach the server's log before the count is compared.
    QuietFor(0.5);
    EXPECT_EQ(GuildCalls(), calls) << "the server never heard of it";
}

TEST_F(GuildFleetOnlineTest, TheFirstVisitAsksTheServerAndBackLeadsWhereTheFleetWasOpened) {
    const Player mate = Named("fleet-mate", "波波 Bo");
    // The third case opens this player's mailbox, so the friendship has to exist on the server
    // first.
    Befriend(mate);
    // The friendId goes into OpenFleet and must come back as the deck's Friend. The profile is the
    // player whose page Back() leads to: one's own for the cabinet, the friend's for the mailbox.
    const struct {
        const char* name;
        Tab tab;
        std::string friendId;
        std::string_view backTo;
        // Whose profile the way back shows; empty for the chart.
        std::string profile;
    } cases[] = {
        {"the guild tab's door", Tab::Home, "", ChartScreen, ""},
        {"one's own cabinet", Tab::Display, "", CommunityController::PlayerProfileScreenName, MyId()},
        {"a friend's mailbox", Tab::Mail, mate.id, CommunityController::PlayerProfileScreenName, mate.id},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log keeps growing over the cases, so each pass counts from its own start and expects
        // exactly one call more.
        const int before = FleetCalls();
        // The first reply is held, so the view is seen waiting for it however the machine schedules it.
        server.InjectFault({{"Method", "POST"},
                            {"PathPrefix", "/profiles/" + Core::Online::EscapeUriDataString(MyId()) + "/fleet"},
                            {"DelayMilliseconds", 1000},
                            {"Times", 1}});
        if (c.tab == Tab::Home) {
            PelloranAppTestAccess::Chart(*app).OpenChart(ChartTab::Guild, 0);
            ASSERT_NE(GuildAnswered(), nullptr);
            // No frame after the tap: a quick server answers within two.
            Tap(OnScreen("FleetDoor"));
        } else {
            // A friend's record is passed just when there is a friend. The player's own cabinet
            // goes without one.
            Guild().OpenFleet(c.tab, c.friendId,
                              c.friendId.empty() ? std::nullopt : std::optional(FriendRecord(c.friendId, "波波 Bo")));
        }
        CloudFleetView* view = FleetShown(*app);
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->Busy()) << "waiting for the first reply";
        view = FleetAnswered();
        ASSERT_NE(view, nullptr);
        // Waits for at least one new call, as the log entry may show up later than the reply. The
        // equality below then catches a second call that the wait alone would let through.
        ASSERT_TRUE(FramesUntil([&] { return FleetCalls() >= before + 1; }));
        EXPECT_EQ(FleetCalls(), before + 1);
        ASSERT_TRUE(view->State().has_value()) << "the server's deck is shown";
        EXPECT_EQ(view->State()->Status, "ok");
        // The owner stays the signed-in player even in a friend's mailbox; the friend is named in
        // a field of its own.
        EXPECT_EQ(view->State()->Owner, MyId());
        EXPECT_EQ(view->State()->Friend, c.friendId);
        EXPECT_FALSE(view->Offline());
        EXPECT_EQ(view->Location(), c.tab);

        // Cleared so that the check for the guild tab below can be met only by a chart that Back()
        // built.
        chartTab.reset();
        view->Back();
        EXPECT_EQ(app->Screens().CurrentScreenName(), c.backTo);
        if (c.profile.empty()) {
            EXPECT_EQ(chartTab, ChartTab::Guild);
            EXPECT_NE(GuildShown(*app), nullptr);
        } else {
            // The screen changes at once but its details arrive from the server later, so they are
            // waited for before the player's id is compared.
            ASSERT_TRUE(FramesUntil([&] { return Community().VisibleProfileDetails().has_value(); }));
            EXPECT_EQ(Community().VisibleProfileDetails()->Player->PlayerId, c.profile);
        }
    }
}

// Holds the first reply for three seconds and opens the view's gate by hand, which leaves the
// shell's gate as the one thing between a second order and the server.
TEST_F(GuildFleetOnlineTest, OneOrderAtATime) {
    const int before = FleetCalls();
    server.InjectFault({{"Method", "POST"},
                        {"PathPrefix", "/profiles/" + Core::Online::EscapeUriDataString(MyId()) + "/fleet"},
                        {"DelayMilliseconds", 3000},
                        {"Times", 1}});
    Guild().OpenFleet(Tab::Home);
    CloudFleetView* view = FleetShown(*app);
    ASSERT_NE(view, nullptr);
    // One frame only: on a loaded machine ten rendered frames outlasted the held reply.
    Frames(1);
    EXPECT_TRUE(Guild().FleetBusy()) << "while the reply is held";
    EXPECT_TRUE(view->Busy());

    // A deck handed to the view lets its own gate go, so its next order reaches the shell.
    FleetDeck held;
    // A minimal deck, just enough for Receive. The held reply replaces it later.
    held.Status = "ok";
    held.Owner = MyId();
    view->Receive(held, FleetOrder{});
    ASSERT_FALSE(view->Busy());
    view->Reload();
    // The view marks itself busy although the shell drops this order. It is still waiting when the
    // first order's reply comes in.
    EXPECT_TRUE(view->Busy());
    ASSERT_TRUE(FramesUntil([&] { return !Guild().FleetBusy(); }));
    QuietFor(0.5);
    EXPECT_EQ(FleetCalls(), before + 1) << "the order sent while one was held went nowhere";
    // The dropped order gets no reply of its own, so the held one must free the view. Without that
    // the view would stay busy and take no further order.
    EXPECT_FALSE(view->Busy()) << "the held reply answered the view";
    ASSERT_TRUE(view->State().has_value());
    EXPECT_EQ(view->State()->Owner, MyId());

    view->Reload();
    // The shell's gate closes within the Reload call itself, before any frame runs.
    EXPECT_TRUE(Guild().FleetBusy());
    ASSERT_NE(FleetAnswered(), nullptr);
    ASSERT_TRUE(FramesUntil([&] { return FleetCalls() >= before + 2; }));
    EXPECT_EQ(FleetCalls(), before + 2) << "once the reply is in, the next order goes";
}

// Boots without connection settings, so the app goes to the lobby with no login screen between.
class GuildFleetOfflineTest : public ModuleFlowSteps {
protected:
    GuildController& Guild() const { return PelloranAppTestAccess::Guild(*app); }
    void SetUp() override {
        Boot({.FolderPrefix = "pelloran-guild-fleet-offline"});
        ASSERT_TRUE(FramesUntil([&] { return app->Screens().CurrentScreenName() == "LobbyScreen"; }));
    }
};

TEST_F(GuildFleetOfflineTest, TheGuildTabHasNoRequestAndTheFleetOpensOnALocalDeck) {
    PelloranAppTestAccess::Chart(*app).OpenChart(ChartTab::Guild, 0);
    // No frames are awaited: without a server the page is complete as soon as the chart is open.
    GuildPage* page = GuildShown(*app);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Notice(), "登入遊戲帳號後可參加每週挑戰和星盟。");
    // The notice is checked twice, as the page's state and as the text on screen, so a value that
    // never reaches its label is caught.
    EXPECT_EQ(TextOf(Shown(*app, "GuildNotice")), "登入遊戲帳號後可參加每週挑戰和星盟。");
    EXPECT_FALSE(page->Busy());
    EXPECT_FALSE(page->Data().has_value());
    EXPECT_EQ(Shown(*app, "CheckGuild"), nullptr) << "nothing to refresh without a request";

    Ui::Node* door = Shown(*app, "FleetDoor");
    ASSERT_NE(door, nullptr);
    door->GetComponent<Ui::Button>()->OnClick().Raise();
    CloudFleetView* view = FleetShown(*app);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->Offline());
    EXPECT_FALSE(view->Busy()) << "the local deck needs no wait";
    EXPECT_FALSE(Guild().FleetBusy());
    ASSERT_TRUE(view->State().has_value());
    // A reference into the view's state, so it must not be used once Back() has left the screen.
    const FleetDeck& deck = *view->State();
    // Taken from the app's server clock and turned into a festival date by the same rule, so the
    // test holds on whatever day it runs.
    const int64_t day = Core::Festival::FestivalRules::Date(Platform::Time::ToUnixSeconds(app->ServerUtcNow()));
    EXPECT_EQ(deck.Status, "ok");
    EXPECT_EQ(deck.Owner, Profile().PlayerId);
    EXPECT_EQ(deck.Day, day);
    EXPECT_EQ(deck.Shell, 180);
    EXPECT_EQ(deck.Target, CloudFleet::Target(day, 0));
    EXPECT_EQ(deck.Friend, "");

    view->Back();
    EXPECT_EQ(app->Screens().CurrentScreenName(), ChartScreen);
    EXPECT_NE(GuildShown(*app), nullptr);
}

TEST_F(GuildFleetOfflineTest, OnlyTheSevenBossesHaveAPortrait) {
    // Runs one step past both ends: 0 and 8 must give no portrait, 1 to 7 must give one.
    for (int32_t skill = 0; skill <= 8; ++skill) {
        EXPECT_EQ(Guild().GuildBossArt(skill) != nullptr, skill >= 1 && skill <= 7) << "skill " << skill;
    }
}

} // namespace
} // namespace Pelloran::Shell
