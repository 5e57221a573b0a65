// The style wardrobe as the shell runs it: offline rebuilt from the profile's code and answered on the
// device; online the server's wardrobe with the opening visit, claims and equips, one request at a time,
// an older reply never replacing the kept wardrobe, and a reply for a switched player dropped; its way
// out and its navigation.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "audio/service/game_audio_service.h"
#include "audio/service/game_audio_settings.h"
#include "core/online/backend_connection_settings.h"
#include "core/online/harbor_wardrobe.h"
#include "platform/assets/asset_database.h"
#include "screens/heroes/sky_wardrobe_view.h"
#include "server/matches/match_host.h"
#include "server/store/database.h"
#include "shell/host/pelloran_app.h"
#include "tests/audio/service/recording_audio_device.h"
#include "tests/shell/host/module_flow_steps.h"
#include "tests/support/app_test_access.h"
#include "tests/support/game_server.h"

namespace Pelloran::Shell {
namespace {

using Core::Online::HarborWardrobe;
using Core::Online::TailorRequest;
using Screens::Heroes::SkyWardrobeView;

// Opens the wardrobe screen in a booted app and checks what its view, the kept closet, the profile
// and the game server hold afterwards. Two fixtures share WardrobeSteps: one boots with no
// connection, the other registers a player on a game server and records the clips played. Online,
// ShowWardrobe sends a visit and RequestTailor a request, and Settle must run after each before
// its answer is read. HoldWardrobe has to come just before the call it should delay, since it acts
// on a single call.
constexpr std::string_view Screen = "WardrobeScreen";

// An equip names a slot and an item, while the claims below pass slot 0 and give the fund tier as
// the item. A visit needs neither, so both default to -1. The tests usually take the revision from
// the wardrobe they have just read.
TailorRequest Ask(std::string action, int32_t slot = -1, int32_t item = -1, int64_t revision = 0) {
    TailorRequest request;
    request.Action = std::move(action);
    request.Slot = slot;
    request.Item = item;
    request.Revision = revision;
    return request;
}

// Wardrobe() and View() look their object up again on each call, so a test can reopen the wardrobe
// in a loop without holding on to an earlier view.
class WardrobeSteps : public ModuleFlowSteps {
protected:
    WardrobeController& Wardrobe() const { return PelloranAppTestAccess::Wardrobe(*app); }
    // Call this only while the wardrobe is shown, because the pointer is dereferenced. A test that
    // expects no view asks WardrobeShown() directly.
    SkyWardrobeView& View() {
        SkyWardrobeView* view = Wardrobe().WardrobeShown();
        EXPECT_NE(view, nullptr);
        return *view;
    }
    // Runs frames until the controller has no request outstanding. It says nothing about how the
    // request went, so callers still check Failed(), Caption() or the journal.
    bool Settle() {
        return FramesUntil([&] { return !Wardrobe().WardrobeBusy(); });
    }
    // The stored text itself, not a parsed code, so a comparison also notices a rewrite that would
    // parse to the same number.
    std::string GuestPort() { return Profile().EquippedCosmeticFor("guest-port"); }
};

class WardrobeFlowsOfflineTest : public WardrobeSteps {
protected:
    // With no connection given, the app comes up in the lobby without a login. A failed ASSERT
    // here makes the test body be skipped.
    void SetUp() override {
        Boot({.FolderPrefix = "pelloran-wardrobe-offline"});
        ASSERT_TRUE(FramesUntil([&] { return app->Screens().CurrentScreenName() == "LobbyScreen"; }));
    }
};

// Set changes one slot and returns the new code, so the calls nest. From 0, the all-plain code,
// Orb gets item 2 and Card item 1. Rebuilding must bring that back to 0.
TEST_F(WardrobeFlowsOfflineTest, TheWardrobeIsRebuiltFromTheProfilesCodeKeepingOnlyWhatThePlayerOwns) {
    // Offline the player owns only the plain looks, so any item the code names is shown plain.
    const int32_t dressed =
        HarborWardrobe::Set(HarborWardrobe::Set(0, HarborWardrobe::Orb, 2), HarborWardrobe::Card, 1);
    // Three routes to the same plain wardrobe: a well-formed code naming looks that are not owned,
    // text that is no number, and no text at all.
    for (const std::string& stored : {std::to_string(dressed), std::string("not a code"), std::string()}) {
        SCOPED_TRACE(stored);
        Profile().SetEquippedCosmetic("guest-port", stored);
        Wardrobe().ShowWardrobe(false, false);
        ASSERT_EQ(app->Screens().CurrentScreenName(), Screen);
        EXPECT_FALSE(View().Remote());
        EXPECT_EQ(View().Journal().Owner, Profile().PlayerId);
        EXPECT_EQ(View().Journal().Code, 0);
        // ASSERT rather than EXPECT, because the next line dereferences the optional.
        ASSERT_TRUE(Wardrobe().Closet().has_value());
        EXPECT_EQ(Wardrobe().Closet()->Owner, Profile().PlayerId);
        EXPECT_FALSE(Wardrobe().WardrobeBusy()) << "nothing is sent offline on opening";
    }
}

// A refusal is an answer, not a failure: the caption explains it while Failed() stays false. Orb
// item 2 would have made the code nonzero, so 0 in both the view and the profile shows that
// nothing was applied.
TEST_F(WardrobeFlowsOfflineTest, AnEquipOfALookNotOwnedIsRefusedAndLeavesTheProfilesCode) {
    Profile().SetEquippedCosmetic("guest-port", "0");
    Wardrobe().ShowWardrobe(false, false);
    Wardrobe().RequestTailor(Ask("equip", HarborWardrobe::Orb, 2));
    // No frame has run since the request, so the offline answer must have been given inside
    // RequestTailor itself.
    EXPECT_FALSE(Wardrobe().WardrobeBusy());
    EXPECT_EQ(View().Caption(), "尚未取得此外觀");
    EXPECT_FALSE(View().Failed());
    EXPECT_EQ(View().Journal().Code, 0);
    EXPECT_EQ(GuestPort(), "0");
}

// The wardrobe is first brought to a refusal, so that the empty caption at the end proves the old
// words were cleared rather than never set.
TEST_F(WardrobeFlowsOfflineTest, AClaimOrAVisitAnswersTheUnchangedWardrobeWithoutACaption) {
    for (const std::string action : {"claim", "visit"}) {
        SCOPED_TRACE(action);
        Wardrobe().ShowWardrobe(false, false);
        // An earlier refusal's word is not carried into the next answer.
        Wardrobe().RequestTailor(Ask("equip", HarborWardrobe::Gate, 3));
        ASSERT_EQ(View().Caption(), "尚未取得此外觀");
        // Taken by value, so the next answer cannot change what it is compared with.
        const HarborWardrobe before = View().Journal();
        Wardrobe().RequestTailor(Ask(action, 0, 0));
        EXPECT_FALSE(View().Waiting());
        EXPECT_FALSE(View().Failed());
        EXPECT_EQ(View().Caption(), "");
        EXPECT_EQ(View().Journal().Code, before.Code);
        EXPECT_EQ(View().Journal().Revision, before.Revision);
        EXPECT_EQ(View().Journal().Free, before.Free);
    }
}

// The first argument of ShowWardrobe records where the player came from and decides where Back
// leads: true goes to the store, false to the player's profile.
TEST_F(WardrobeFlowsOfflineTest, ItsWayOutAndItsNavigationGoWhereTheyLead) {
    struct Case {
        bool fromShop;
        std::vector<std::string> presses;
        std::string_view screen;
    };
    const Case cases[] = {
        {true, {"Back"}, "StoreScreen"},
        {false, {"Back"}, "PlayerProfileScreen"},
        // The fund ledger's lifetime card leads to the trophy road.
        {false, {"Secondary", "Secondary"}, "TrophyRoadScreen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        Wardrobe().ShowWardrobe(c.fromShop, false);
        // Each press names the wardrobe screen, the second Secondary included, so the first one
        // must stay inside the wardrobe and only the second leaves it.
        for (const std::string& name : c.presses) Press(name, Screen);
        // The next screen may take some frames to appear, so its name is polled. On a timeout the
        // message shows which screen was there instead.
        EXPECT_TRUE(FramesUntil([&] { return app->Screens().CurrentScreenName() == c.screen; }))
            << app->Screens().CurrentScreenName();
    }
}

// Uses the real buttons on both pages instead of calling ShowWardrobe, so it covers the wiring the
// other tests bypass.
TEST_F(WardrobeFlowsOfflineTest, TheStoreAndTheProfileOpenIt) {
    PelloranAppTestAccess::Store(*app).ShowStore();
    Press("ShopWardrobe");
    EXPECT_EQ(app->Screens().CurrentScreenName(), Screen);
    PelloranAppTestAccess::Community(*app).ShowPlayerProfile();
    // The profile's button may not exist right after the page is shown, so frames run until it can
    // be found.
    ASSERT_TRUE(FramesUntil([&] { return At("OpenWardrobe") != nullptr; }));
    Press("OpenWardrobe");
    EXPECT_EQ(app->Screens().CurrentScreenName(), Screen);
}

// Against a real game server, with the sounds heard recorded.
class WardrobeFlowsOnlineTest : public WardrobeSteps {
protected:
    // The order matters: the connection must hold the server's addresses before Boot receives it,
    // and registering starts from the login screen. The recording device goes in last, so sounds
    // from the sign-in are not among its plays.
    void SetUp() override {
        auto connection = std::make_shared<Core::Online::BackendConnectionSettings>();
        connection->Configure(Core::Online::BackendConnectionMode::LocalServer, server.HttpBase(),
                              server.WebSocketBase(), 6.0, false);
        Boot({.FolderPrefix = "pelloran-wardrobe-online", .Connection = connection});
        ASSERT_TRUE(FramesUntil([&] { return app->Screens().CurrentScreenName() == "LoginScreenHost"; }));
        UseMemorySettings();
        // The modulo keeps the suffix to at most five digits: a seed of 1234567 gives
        // wardrobe34567.
        RegisterOn(server, "wardrobe" + std::to_string(::testing::UnitTest::GetInstance()->random_seed() % 100000));
        app->State().checkHostedMatchAfterLogin = false;
        auto device = std::make_unique<Audio::Testing::RecordingAudioDevice>();
        // The plain pointer is taken before the move, after which device is empty. The audio
        // service owns the recorder, and sounds only looks at it.
        sounds = device.get();
        Audio::GameAudioService::Install({&engine, std::move(device),
                                          std::make_shared<Audio::DefaultGameAudioSettings>(),
                                          Platform::AssetDatabase::Default().Root()});
        // Past every cue's cooldown.
        engine.Frame(10.0);
    }
    // An override replaces the base's TearDown, so it has to be called here by hand.
    void TearDown() override {
        StopWatchdog();
        WardrobeSteps::TearDown();
    }
    // Read from the profile on every call, so it follows a switch of player. A test that needs the
    // earlier id must copy it first.
    std::string Me() { return Profile().PlayerId; }
    // The next wardrobe call is held on the server, so it is seen in flight however the machine
    // schedules its reply.
    void HoldWardrobe() {
        // Times 1 spends the fault on the first matching call, and later ones are answered without
        // the delay. The id is escaped so that the prefix matches the path in the form it takes in
        // a URL.
        server.InjectFault({{"Method", "POST"},
                            {"PathPrefix", "/profiles/" + Core::Online::EscapeUriDataString(Me()) + "/wardrobe"},
                            {"DelayMilliseconds", 600},
                            {"Times", 1}});
    }
    // Needs a signed-in player, since the current session is dereferenced.
    std::string Token() const { return app->Online()->RemoteSession().Current()->AccessToken; }
    // Asks the server directly and goes around the controller, so neither the view nor the kept
    // closet changes. It posts to the path that WardrobeCalls counts, so keep it out from between
    // two counts.
    HarborWardrobe OnServer() {
        const auto reply =
            server.Call("POST", "/profiles/" + Me() + "/wardrobe", Core::Online::ToJson(Ask("visit")).dump(), Token());
        EXPECT_EQ(reply.Status, 200) << reply.Body;
        HarborWardrobe wardrobe;
        Core::Online::FromJson(reply.Json(), wardrobe);
        return wardrobe;
    }
    // A finished match counts towards the fund's first tier.
    void FinishMatch() {
        // The result is written straight into the server's database and the app is not told. It
        // has to be there before the request whose answer should reflect it, which is why the
        // tests call this before ShowWardrobe.
        Server::Store::Database database(server.DatabasePath());
        Server::Matches::MatchSettlement settled;
        settled.MatchId = "wardrobe-match";
        settled.Mode = "versus";
        settled.WinnerPlayerId = Me();
        settled.PlayerIds = {Me(), "rival"};
        settled.PlayerNames = {"w", "l"};
        settled.Ranked = true;
        // Set explicitly because a default nlohmann::json is null, not an empty object or array.
        settled.Descriptor = nlohmann::json::object();
        settled.Commands = nlohmann::json::array();
        Server::Matches::MatchRecords(database).Record(settled, 1797336000);
    }
    // Counts every wardrobe post of this player in the server's log, the visit sent on opening
    // included. Only the difference between two counts is meaningful.
    size_t WardrobeCalls() {
        const std::string log = server.Log();
        const std::string line = "POST /profiles/" + Me() + "/wardrobe";
        size_t n = 0;
        // Searching on from at + 1 steps past the match just found; starting at at again would
        // find it forever.
        for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++n;
        return n;
    }
    // Matches part of the clip's name, over all plays since the list was last cleared. Clear Plays
    // before the action whose sound is in question.
    bool Heard(std::string_view clip) const {
        for (const auto& play : sounds->Plays)
            if (play.Clip.find(clip) != std::string::npos) return true;
        return false;
    }
    // The fund's first free tier and the item it gives.
    static constexpr int32_t FirstTier = 0;
    // Slot and item are looked up in the fund's own table, so the tests hold if the prize changes.
    // The false picks the free reward of the tier.
    static int32_t PrizeSlot() { return HarborWardrobe::FundSlot(FirstTier, false); }
    static int32_t PrizeItem() { return HarborWardrobe::FundItem(FirstTier, false); }

    // Built with the fixture, so it exists before SetUp asks for its addresses, and it is
    // destroyed only after TearDown has run.
    Testing::GameServer server;
    Audio::Testing::RecordingAudioDevice* sounds = nullptr;
};

// Looks at three moments: after the sign-in, with the visit in flight, and once it is answered.
TEST_F(WardrobeFlowsOnlineTest, TheOpeningVisitShowsTheServersWardrobe) {
    ASSERT_TRUE(Wardrobe().Closet().has_value()) << "the sign-in kept the server's wardrobe";
    EXPECT_EQ(Wardrobe().Closet()->Owner, Me());
    HoldWardrobe();
    Wardrobe().ShowWardrobe(true, false);
    // No frame has run since ShowWardrobe, so the request was started by the opening itself.
    EXPECT_TRUE(Wardrobe().WardrobeBusy()) << "the visit goes out at once";
    EXPECT_TRUE(View().Waiting());
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(View().Remote());
    EXPECT_FALSE(View().Waiting());
    EXPECT_FALSE(View().Failed());
    EXPECT_EQ(View().Caption(), "");
    EXPECT_EQ(View().Journal().Owner, Me());
    EXPECT_EQ(View().Journal().Status, "ok");
    ASSERT_TRUE(Wardrobe().Closet().has_value());
    EXPECT_EQ(Wardrobe().Closet()->Owner, Me());
}

// Carries one prize all the way: a finished match opens the tier, the claim makes the item owned,
// and the equip then puts it on. Orb item 4 stays in the profile throughout as a marker that no
// online step may touch.
TEST_F(WardrobeFlowsOnlineTest, AClaimAndAnEquipAreAppliedByTheServerAndLeaveTheProfilesCodeAlone) {
    // What the device keeps offline is not the signed-in player's wardrobe, and is never overwritten by it.
    Profile().SetEquippedCosmetic("guest-port", std::to_string(HarborWardrobe::Set(0, HarborWardrobe::Orb, 4)));
    FinishMatch();
    Wardrobe().ShowWardrobe(false, false);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(View().Journal().Code, 0) << "the server's code, not the device's";
    // The one match recorded above, which is what makes the claim of the first tier possible.
    EXPECT_EQ(View().Journal().Sails, 1);

    sounds->Plays.clear();
    // The revision is read from the view again for each request, so the equip below carries the
    // one that the claim's answer left behind.
    Wardrobe().RequestTailor(Ask("claim", 0, FirstTier, View().Journal().Revision));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(View().Caption(), "已加入收藏");
    EXPECT_TRUE(View().Journal().Owns(PrizeSlot(), PrizeItem()));
    EXPECT_TRUE(Heard("RewardClaim"));

    sounds->Plays.clear();
    Wardrobe().RequestTailor(Ask("equip", PrizeSlot(), PrizeItem(), View().Journal().Revision));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(View().Caption(), "外觀已更新");
    EXPECT_FALSE(Heard("RewardClaim")) << "only a claim rings";
    // From here on this local hides the fixture's server member, so in the rest of the test the
    // name means the wardrobe read back.
    const HarborWardrobe server = OnServer();
    EXPECT_EQ(HarborWardrobe::At(server.Code, PrizeSlot()), PrizeItem());
    EXPECT_EQ(View().Journal().Code, server.Code);
    EXPECT_EQ(Wardrobe().Closet()->Revision, server.Revision);
    EXPECT_EQ(GuestPort(), std::to_string(HarborWardrobe::Set(0, HarborWardrobe::Orb, 4)));
    // One's own profile card wears the style just equipped, not the device's offline code.
    EXPECT_EQ(Wardrobe().CurrentStyle(), server.VisibleCode());
    // Without this the line above would also pass with 0 on both sides, had the equip changed
    // nothing.
    EXPECT_NE(Wardrobe().CurrentStyle(), 0);
}

// A tap made while a request is out is dropped, not queued.
TEST_F(WardrobeFlowsOnlineTest, TwoQuickTapsSendOneRequest) {
    FinishMatch();
    Wardrobe().ShowWardrobe(false, false);
    ASSERT_TRUE(Settle());
    // Counted after the opening visit has been answered, so that call is already in the number.
    const size_t before = WardrobeCalls();
    const int64_t revision = View().Journal().Revision;
    HoldWardrobe();
    Wardrobe().RequestTailor(Ask("claim", 0, FirstTier, revision));
    // The first claim is still held on the server, so this one meets a busy controller.
    Wardrobe().RequestTailor(Ask("claim", 0, FirstTier, revision));
    ASSERT_TRUE(Settle());
    // Gives a wrongly queued second claim time to go out and appear in the log before the count.
    QuietFor(0.5);
    EXPECT_EQ(WardrobeCalls(), before + 1);
    EXPECT_EQ(View().Caption(), "已加入收藏") << "the first tap's answer, not a refusal of a second";
}

TEST_F(WardrobeFlowsOnlineTest, AnOlderReplyLeavesTheKeptWardrobeAndPlaysNoClaimSound) {
    FinishMatch();
    // A kept wardrobe with revision 50, far ahead of the new account on the server, makes each
    // later reply the older one. The item it wears is granted too, so that its code and its
    // ownership agree.
    HarborWardrobe kept;
    kept.Owner = Me();
    kept.Revision = 50;
    kept.Code = HarborWardrobe::Set(0, HarborWardrobe::Orb, 1);
    kept.Grant(HarborWardrobe::Orb, 1);
    ASSERT_TRUE(Wardrobe().KeepCloset(Me(), &kept));
    Wardrobe().ShowWardrobe(false, false);
    EXPECT_EQ(View().Journal().Revision, 50) << "the kept wardrobe shows until the visit answers";
    ASSERT_TRUE(Settle());
    EXPECT_EQ(View().Journal().Revision, 50);
    EXPECT_EQ(View().Journal().Code, kept.Code);

    sounds->Plays.clear();
    // The server applies the claim at its own revision, which is still older than the kept one.
    Wardrobe().RequestTailor(Ask("claim", 0, FirstTier, 0));
    ASSERT_TRUE(Settle());
    // Shows that the claim really went through, so the silence and the unchanged revision come
    // from the reply being older, not from a refusal.
    EXPECT_TRUE(OnServer().Taken(FirstTier, false));
    EXPECT_FALSE(Heard("RewardClaim"));
    EXPECT_EQ(Wardrobe().Closet()->Revision, 50);
    EXPECT_EQ(View().Journal().Revision, 50);
    // An outdated reply is set aside without being shown as an error.
    EXPECT_FALSE(View().Failed());
}

// The controller must come to rest after the switch, with the first player's closet exactly as it
// was before the claim.
TEST_F(WardrobeFlowsOnlineTest, AReplyInFlightForAPlayerSignedOutIsDropped) {
    FinishMatch();
    Wardrobe().ShowWardrobe(false, false);
    ASSERT_TRUE(Settle());
    // Copied now, because Me() gives the new player's id after the switch.
    const std::string me = Me();
    const int64_t revision = Wardrobe().Closet()->Revision;
    HoldWardrobe();
    Wardrobe().RequestTailor(Ask("claim", 0, FirstTier, revision));
    // If the answer were already back, the switch would come too late and the test would prove
    // nothing.
    ASSERT_TRUE(Wardrobe().WardrobeBusy());
    // Another account's player takes the device before the answer is back.
    app->InitializePlayerRuntime("someone-else");
    // Settle is not enough here: it watches the controller's busy flag, while this has to outlast
    // the reply itself.
    ASSERT_TRUE(UntilNetworkIdle()) << "the held answer came back or was dropped";
    QuietFor(1.0);
    EXPECT_FALSE(Wardrobe().WardrobeBusy());
    ASSERT_TRUE(Wardrobe().Closet().has_value());
    EXPECT_EQ(Wardrobe().Closet()->Owner, me);
    EXPECT_EQ(Wardrobe().Closet()->Revision, revision) << "the dropped answer is never kept";
    EXPECT_EQ(Wardrobe().WardrobeShown(), nullptr);
}

// Calls KeepCloset directly, with no request sent. Revisions are compared only within one owner: 3
// replaces the other player's 9, but 2 does not replace 3.
TEST_F(WardrobeFlowsOnlineTest, ASignInKeepsTheServersWardrobeUnlessTheHeldOneIsNewer) {
    HarborWardrobe other;
    other.Owner = "someone-else";
    other.Revision = 9;
    ASSERT_TRUE(Wardrobe().KeepCloset("someone-else", &other));
    HarborWardrobe offered;
    offered.Owner = Me();
    offered.Revision = 3;
    EXPECT_TRUE(Wardrobe().KeepCloset(Me(), &offered)) << "another player's wardrobe is no measure";
    HarborWardrobe older = offered;
    older.Revision = 2;
    EXPECT_FALSE(Wardrobe().KeepCloset(Me(), &older));
    EXPECT_EQ(Wardrobe().Closet()->Revision, 3);
    // Offering nothing for a different player returns false, yet still clears what was held.
    EXPECT_FALSE(Wardrobe().KeepCloset("someone-else", nullptr));
    EXPECT_FALSE(Wardrobe().Closet().has_value()) << "a switch forgets the last player's wardrobe";
}

} // namespace
} // namespace Pelloran::Shell
