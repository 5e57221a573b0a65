// The harbor festival against a real game server: the opening visit, a claim paid once through the
// ledger with its tray and top bar, an unmet or stale action answered by a notice, a reset dropping the
// call in flight; and the page's offline form without a server.
#include <gtest/gtest.h>

#include <string>

#include "core/festival/festival_rules.h"
#include "core/online/backend_connection_settings.h"
#include "core/online/remote_backend_gateway.h"
#include "platform/canvas/text.h"
#include "shell/host/pelloran_app.h"
#include "tests/shell/host/module_flow_steps.h"
#include "tests/support/app_test_access.h"
#include "tests/support/game_server.h"

namespace Pelloran::Shell {
namespace {

using Core::Festival::FestivalRequest;
using Screens::Festival::HarborFestivalView;

// Monday 2026-12-07 12:00 UTC: inside the default snow season.
constexpr int64_t Monday = 1796083200 + 6 * 86400 + 43200;

// Each test gets a server of its own with its clock set to Monday, and an account registered on
// it. Tests send a request, wait with Settle() until no harbor call is left, and then compare the
// profile, the shown book and the notice.
class HarborFlowsOnlineTest : public ModuleFlowSteps {
protected:
    FestivalController& FestivalArea() { return PelloranAppTestAccess::Festival(*app); }
    void SetUp() override {
        owned = std::make_unique<Testing::GameServer>();
        // Set before the boot, so that the sign-in and the first visit already fall on the day the
        // tests expect.
        Server().SetClock(Monday);
        auto connection = std::make_shared<Core::Online::BackendConnectionSettings>();
        connection->Configure(Core::Online::BackendConnectionMode::LocalServer, Server().HttpBase(),
                              Server().WebSocketBase(), 6.0, false);
        Boot({.FolderPrefix = "pelloran-harbor-online", .Connection = connection});
        ASSERT_TRUE(FramesUntil([&] { return app->Screens().CurrentScreenName() == "LoginScreenHost"; }));
        UseMemorySettings();
        // The remainder keeps the suffix between 0 and 99999; a seed of 12345 gives harbor12345.
        RegisterOn(Server(), "harbor" + std::to_string(::testing::UnitTest::GetInstance()->random_seed() % 100000));
        // The sign-in's album upload visits the harbor when it lands: landed before a test, it brings no
        // book (and no notice) into the middle of one.
        CommunityController& community = PelloranAppTestAccess::Community(*app);
        // The order of the two waits matters. The harbor visit starts when the upload lands, so
        // waiting for the harbor first could pass before that visit had begun.
        ASSERT_TRUE(FramesUntil([&] { return !community.AlbumDirty() && community.AlbumRequest() == nullptr; }));
        ASSERT_TRUE(FramesUntil([&] { return FestivalArea().HarborCall() == nullptr; }));
    }
    void TearDown() override {
        StopWatchdog();
        ModuleFlowSteps::TearDown();
    }
    Testing::GameServer& Server() { return *owned; }
    // True means just that no call is in flight, not that one succeeded. RequestHarbor sets the
    // call before it returns, so Settle() can follow it directly without passing too early.
    bool Settle() {
        return FramesUntil([&] { return FestivalArea().HarborCall() == nullptr; });
    }
    // Call it only while the harbor page is shown, as it hands out a reference.
    HarborFestivalView& Page() {
        HarborFestivalView* page = FestivalArea().CurrentHarborPage();
        EXPECT_NE(page, nullptr);
        return *page;
    }
    std::string Notice() { return TextIn("HarborFestivalScreen", "HarborNotice"); }
    // A request from the shown book, as the page would raise it.
    FestivalRequest From(std::string action, int32_t option = 0) {
        FestivalRequest request;
        request.Action = std::move(action);
        request.Option = option;
        // Day, revision and season are copied at this moment. A request made now and sent after
        // another action therefore carries an old revision, which the stale-book test relies on.
        // The page must already hold a book.
        request.Day = Page().Book()->Day;
        request.Revision = Page().Book()->Revision;
        request.Season = Page().State()->Window.Key;
        return request;
    }

    // Destroyed with the fixture, after TearDown, so the server is still up while the base class
    // takes the app down.
    std::unique_ptr<Testing::GameServer> owned;
};

TEST_F(HarborFlowsOnlineTest, TheOpeningVisitShowsTheServersBookForThisPlayer) {
    FestivalArea().OpenHarbor(false, 0, 0);
    EXPECT_EQ(app->Screens().CurrentScreenName(), "HarborFestivalScreen");
    // Opening the page sends the visit by itself; no request is raised here.
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(FestivalArea().Harbor().has_value());
    EXPECT_EQ(FestivalArea().Harbor()->PlayerId, Profile().PlayerId);
    EXPECT_FALSE(Page().Offline());
    ASSERT_NE(Page().Book(), nullptr);
    // The book's day follows the server's clock, which SetUp fixed, and not the clock of the
    // machine.
    EXPECT_EQ(Page().Book()->Day, Core::Festival::FestivalRules::Date(Monday));
    EXPECT_TRUE(Page().Ready(0)) << "a new player's check-in waits";
}

TEST_F(HarborFlowsOnlineTest, AClaimPaysOnceThroughTheLedgerAndAnUnmetOneOnlySaysSo) {
    FestivalArea().OpenHarbor(false, 0, 0);
    ASSERT_TRUE(Settle());
    // Read after the visit has settled, so the difference below comes from the claim alone.
    const int32_t gold = Profile().Currencies.Gold;
    FestivalArea().RequestHarbor(From("check"));
    ASSERT_TRUE(Settle());
    ASSERT_NE(At("MessageModal"), nullptr) << "the tray shows what was won";
    // The amount comes from the rules and not from a fixed number, so a change of the rewards does
    // not break the test.
    EXPECT_EQ(Profile().Currencies.Gold, gold + Core::Festival::FestivalRules::ChestGold(1));
    EXPECT_GE(Profile().FestivalPaid.Serial, 1);
    EXPECT_FALSE(Page().Ready(0));
    EXPECT_EQ(Page().Book()->LastCheckIn, Page().Book()->Day);

    // The same claim again: the server refuses it, nothing is paid and no tray opens.
    app->Screens().DismissTransientModal(At("MessageModal"));
    Frames(20);
    const int32_t paid = Profile().Currencies.Gold;
    // From() reads the book again, so this request has the current revision. It is refused because
    // the condition is no longer met, not because the book is stale, and the notice below tells
    // the two apart.
    FestivalArea().RequestHarbor(From("check"));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Profile().Currencies.Gold, paid);
    EXPECT_EQ(Notice(), "目前未達成條件");
}

TEST_F(HarborFlowsOnlineTest, AnActionOnAStaleBookIsAnsweredWithTheFreshOne) {
    FestivalArea().OpenHarbor(false, 0, 2);
    ASSERT_TRUE(Settle());
    // Built before the check-in but sent after it. The check-in moves the book's revision on, so
    // this request still names the old one.
    FestivalRequest stale = From("route", 1);
    FestivalArea().RequestHarbor(From("check"));
    ASSERT_TRUE(Settle());
    app->Screens().DismissTransientModal(At("MessageModal"));
    Frames(20);
    const int64_t revision = Page().Book()->Revision;
    FestivalArea().RequestHarbor(stale);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Notice(), "進度已同步，請確認後再操作");
    EXPECT_EQ(Page().Book()->Route, 0) << "nothing was chosen on the stale book";
    // A refused action leaves the book as it was, so the revision is the one read after the
    // check-in.
    EXPECT_EQ(Page().Book()->Revision, revision);
}

TEST_F(HarborFlowsOnlineTest, AResetDropsTheCallInFlight) {
    FestivalArea().OpenHarbor(false, 0, -1);
    ASSERT_TRUE(Settle());
    FestivalArea().ResetHarbor();
    // The reset clears the book as well as the call, so the final check can only fail if a late
    // reply fills it again.
    EXPECT_FALSE(FestivalArea().Harbor().has_value());
    FestivalRequest visit;
    // Set by hand, since From() needs a shown book to copy from.
    visit.Action = "visit";
    // Held on the server, so the call is still in flight however the machine schedules its reply.
    Server().InjectFault(
        {{"Method", "POST"},
         {"PathPrefix", "/profiles/" + Core::Online::EscapeUriDataString(Profile().PlayerId) + "/harbor"},
         {"DelayMilliseconds", 1500},
         {"Times", 2}});
    FestivalArea().RequestHarbor(visit);
    ASSERT_NE(FestivalArea().HarborCall(), nullptr);
    // Asked again while the first is in flight. The fault holds up to two replies, so this one
    // would be held as well if it reached the server.
    FestivalArea().RequestHarbor(visit);
    FestivalArea().ResetHarbor();
    EXPECT_EQ(FestivalArea().HarborCall(), nullptr);
    ASSERT_TRUE(UntilNetworkIdle()) << "the held replies came back or were dropped";
    // Frames and quiet time after the replies are in give the app every chance to take one by
    // mistake before the check.
    Frames(60);
    QuietFor(1.0);
    EXPECT_FALSE(FestivalArea().Harbor().has_value()) << "the dropped reply is never taken";
}

class HarborFlowsOfflineTest : public ModuleFlowSteps {};

TEST_F(HarborFlowsOfflineTest, WithoutAServerThePageShowsItsOfflineForm) {
    Boot({.FolderPrefix = "pelloran-harbor-offline"});
    ASSERT_TRUE(FramesUntil([&] { return app->Screens().CurrentScreenName() == "LobbyScreen"; }));
    PelloranAppTestAccess::Festival(*app).OpenHarbor(false, 1, -1);
    Frames(4);
    // Checked after some frames, so a visit sent late by the page would show as well.
    EXPECT_EQ(PelloranAppTestAccess::Festival(*app).HarborCall(), nullptr) << "nothing was sent";
    HarborFestivalView* page = PelloranAppTestAccess::Festival(*app).CurrentHarborPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->Offline());
    // The page has its offline form while the controller holds no book, so code that reads
    // Harbor() must expect it to be empty with the page open.
    EXPECT_FALSE(PelloranAppTestAccess::Festival(*app).Harbor().has_value());
    EXPECT_EQ(TextIn("HarborFestivalScreen", "HarborNotice"), "連線後可確認活動進度");
    EXPECT_NE(At("ReconnectHarbor"), nullptr);
}

} // namespace
} // namespace Pelloran::Shell
