// The host's decision tables: the hero index of the definitions, the lobby entry, the purchase
// messages and the development switches.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/profile/json_player_repository.h"
#include "core/units/unit_definition.h"
#include "shell/context/development_mode.h"
#include "shell/context/game_definitions.h"
#include "shell/context/online_stack.h"
#include "shell/host/lobby_entry.h"
#include "shell/host/resume_decision.h"
#include "shell/store/purchase_messages.h"

namespace Pelloran::Shell {
namespace {

// Calls the host's rule functions with plain values and compares their answers, without booting
// the app. The larger rules are written as tables whose neighbouring rows differ in few inputs, so
// a row shows which input outranks another or where a limit lies. Two tests work on objects
// instead: the definitions build their index from a list, and the local session adapter keeps its
// session between calls, so its checks depend on their order. The device id is followed one step
// further, into the folder name made from it.
TEST(GameDefinitions, TheIndexKeepsTheLaterOfTwoHeroesWithOneIdAndSkipsBlankIds) {
    const auto hero = [](std::string id, std::string name) {
        auto unit = std::make_shared<Core::Units::UnitDefinition>();
        unit->Configure(std::move(id), std::move(name), 24, 1, Core::Units::UnitRarity::Common, nullptr);
        return unit;
    };
    GameDefinitions definitions;
    definitions.allUnits = {hero("frost", "first frost"), nullptr, hero("", "nameless"), hero("flare", "flare"),
                            hero("frost", "second frost")};
    definitions.IndexUnits();
    // Five entries leave two: the null and the blank id are passed over and the second "frost"
    // replaces the first. The size is asserted because at() throws on a missing key.
    ASSERT_EQ(definitions.unitsById.size(), 2u);
    EXPECT_EQ(definitions.unitsById.at("frost")->DisplayName(), "second frost");
    EXPECT_EQ(definitions.unitsById.at("flare")->DisplayName(), "flare");
    EXPECT_FALSE(definitions.unitsById.contains(""));
    EXPECT_EQ(definitions.allUnits.size(), 5u) << "the list itself is left as loaded";
}

TEST(LobbyEntry, DecidesInItsOrder) {
    struct Case {
        LobbyEntryState state;
        LobbyEntryRoute expected;
    };
    // The six flags are filled by position, so reordering the fields of LobbyEntryState would
    // change what every row means without a compile error. The rows show precedence: the fifth
    // flag alone goes Home, and still does with the first one added, but the fifth with the sixth
    // goes to ModuleRecovery, while the first or the sixth alone asks for CommanderSetup.
    const Case cases[] = {
        {{true, true, true, true, true, true}, LobbyEntryRoute::LoginMatchCheck},
        {{true, false, false, false, false, false}, LobbyEntryRoute::CommanderSetup},
        {{false, false, false, false, false, true}, LobbyEntryRoute::CommanderSetup},
        {{false, false, true, false, false, false}, LobbyEntryRoute::Home},
        {{false, false, false, true, false, false}, LobbyEntryRoute::Home},
        {{false, false, false, false, true, false}, LobbyEntryRoute::Home},
        {{false, false, false, false, true, true}, LobbyEntryRoute::ModuleRecovery},
        {{true, false, false, false, true, false}, LobbyEntryRoute::Home},
    };
    for (const Case& c : cases) EXPECT_EQ(LobbyEntry::Decide(c.state), c.expected);
}

TEST(ResumeDecision, ChoosesBetweenResumingReconnectingAndQuiet) {
    // Startup counts as finished here, so a row differs only in the four values given; the
    // remaining fields keep their defaults unless set afterwards.
    auto make = [](bool live, double away, bool interrupted, bool token) {
        ResumeState s;
        s.StartupReady = true;
        s.LiveHostedBattle = live;
        s.AwaySeconds = away;
        s.InterruptedForegroundCheck = interrupted;
        s.RemoteSessionWithToken = token;
        return s;
    };
    struct Case {
        ResumeState state;
        bool boardFailed;
        ResumeAction expected;
    };
    // These two would resume the board after 1 second away. Getting Nothing instead shows that an
    // unfinished startup and a running recovery are decided before the time away.
    ResumeState booting = make(true, 1, false, true);
    booting.StartupReady = false;
    ResumeState recovering = make(true, 1, false, true);
    recovering.RecoveringHostedMatch = true;
    // Without the trial flag 40 seconds and a token would mean Reconnect, as in the 31-second row;
    // the trial turns it into NoReconnectRoad.
    ResumeState trial = make(false, 40, false, true);
    trial.PlayingLocalTrial = true;
    // A live battle resumes at 2.9 seconds and reconnects from exactly 3.0; a negative time away
    // also reconnects. Without a live battle 29 seconds stay quiet and 31 do not. An interrupted
    // check reconnects however short the absence, and a failed board does so even within the 3
    // seconds.
    const Case cases[] = {
        {make(true, 2.9, false, true), false, ResumeAction::ResumeBoard},
        {make(true, 2.9, false, true), true, ResumeAction::Reconnect},
        {make(true, 3.0, false, true), false, ResumeAction::Reconnect},
        {make(true, 1, true, true), false, ResumeAction::Reconnect},
        {make(true, -1, false, true), false, ResumeAction::Reconnect},
        {make(false, 29, false, true), false, ResumeAction::Quiet},
        {make(false, 31, false, true), false, ResumeAction::Reconnect},
        {make(false, 5, true, true), false, ResumeAction::Reconnect},
        {make(false, 31, false, false), false, ResumeAction::NoReconnectRoad},
        {trial, false, ResumeAction::NoReconnectRoad},
        {booting, false, ResumeAction::Nothing},
        {recovering, false, ResumeAction::Nothing},
    };
    int i = 0;
    for (const Case& c : cases) EXPECT_EQ(ResumeDecision::Decide(c.state, c.boardFailed), c.expected) << "case " << i++;
}

TEST(PurchaseMessages, EachReceiptHasItsTitleTextAndReturn) {
    struct Case {
        std::string product;
        bool success, premium, onTrophyRoad;
        std::string title, text;
        PurchaseReturn back;
    };
    // A failed purchase keeps the product's own return but shows the store's message. For a
    // successful one, premium picks between the two collector pass texts, and onTrophyRoad sends
    // the collector pass and the diamonds back to the road.
    const Case cases[] = {
        {"monthly_copper_twd170", true, false, false, "月卡已啟用", "每日獎勵可在月卡頁領取，期滿不會自動續費。",
         PurchaseReturn::MonthlyAgreement},
        {"monthly_copper_twd170", false, false, true, "付款狀態", "store says no", PurchaseReturn::MonthlyAgreement},
        {"trophy_road_lifetime_990", true, false, false, "購買完成", "里程碑永久卡已啟用。",
         PurchaseReturn::TrophyRoad},
        {"collector_pass_monthly_330", true, true, false, "購買完成", "本季典藏已啟用。", PurchaseReturn::BattlePass},
        {"collector_pass_monthly_330", true, false, true, "購買完成", "訂單已處理，購買的賽季已結束。",
         PurchaseReturn::TrophyRoad},
        {"taiji_special_offer", true, false, false, "購買完成", "太極獎勵已送達；已擁有時轉為 20 個太極星命碎片。",
         PurchaseReturn::Lobby},
        {"diamond_pack_small", true, false, false, "購買完成", "鑽石已送達。", PurchaseReturn::Store},
        {"diamond_pack_small", true, false, true, "購買完成", "鑽石已送達。", PurchaseReturn::TrophyRoad},
        {"taiji_special_offer", false, false, false, "付款狀態", "store says no", PurchaseReturn::Lobby},
        {"diamond_pack_small", false, false, false, "付款狀態", "store says no", PurchaseReturn::Store},
    };
    for (const Case& c : cases) {
        // The store's message is passed on success too, so the rows also prove that it does not
        // leak into a successful receipt.
        const PurchaseMessage m =
            PurchaseMessages::For({c.product, c.success, "store says no"}, c.premium, c.onTrophyRoad);
        EXPECT_EQ(m.Title, c.title) << c.product;
        EXPECT_EQ(m.Text, c.text) << c.product;
        EXPECT_EQ(m.Return, c.back) << c.product;
    }
}

TEST(PurchaseMessages, ALegendaryStarterProductSaysSo) {
    const PurchaseMessage m = PurchaseMessages::For({"legendary_starter_starfall", true, ""}, false, false);
    EXPECT_EQ(m.Text, "傳奇啟航禮已入帳，可至角色與錢包查看。");
    EXPECT_EQ(m.Return, PurchaseReturn::Store);
}

TEST(DevelopmentMode, IsOffUnlessTheBuildOrTheSwitchSaysSo) {
    EXPECT_FALSE(DevelopmentMode::Enabled({}, false));
    // The switch has to match whole: a longer argument that merely begins with it does not count.
    EXPECT_FALSE(DevelopmentMode::Enabled({"--orlune-development-x"}, false));
    EXPECT_TRUE(DevelopmentMode::Enabled({"--orlune-development"}, false));
    EXPECT_TRUE(DevelopmentMode::Enabled({}, true));
}

TEST(DevelopmentMode, DevelopmentTokensAreHonouredOnlyInDevelopmentMode) {
    for (std::string_view token : {std::string_view("dev-alice"), DevelopmentMode::LocalSessionToken}) {
        EXPECT_FALSE(DevelopmentMode::HonoursDevelopmentToken(token, false)) << token;
        EXPECT_TRUE(DevelopmentMode::HonoursDevelopmentToken(token, true)) << token;
    }
    // The prefix with nothing after it names nobody and is refused even in development mode, like
    // any token without the prefix.
    EXPECT_FALSE(DevelopmentMode::HonoursDevelopmentToken("dev-", true));
    EXPECT_FALSE(DevelopmentMode::HonoursDevelopmentToken("real-token", true));
    EXPECT_FALSE(DevelopmentMode::HonoursDevelopmentToken("", true));
}

TEST(LocalSession, IsNeverARealLoginAndCarriesTheLocalTokenOnlyInDevelopment) {
    LocalOnlineGameSessionAdapter local;
    EXPECT_TRUE(local.Begin("p1", false).AccessToken.empty());
    EXPECT_FALSE(local.Current().IsRealLogin());
    // The same adapter begins again and now holds a token, yet it still is no real login: that
    // answer cannot be derived from the token being present.
    EXPECT_EQ(local.Begin("p1", true).AccessToken, DevelopmentMode::LocalSessionToken);
    EXPECT_FALSE(local.Current().IsRealLogin());
}

TEST(DevelopmentInstanceIdentity, TakesTheDeviceIdSwitchAndKeepsItOutOfPaths) {
    EXPECT_EQ(DevelopmentInstanceIdentity::ResolveDeviceId({}), "orlune-local-player");
    // The switch as the last argument has no value after it, so the default id is used and nothing
    // is read past the end.
    EXPECT_EQ(DevelopmentInstanceIdentity::ResolveDeviceId({"--orlune-device-id"}), "orlune-local-player");
    const std::string hostile = "../../etc/x";
    // The id comes back unchanged. Making one folder name of it is the work of SanitizeFileName,
    // whose result must hold no slash and must not be the parent directory.
    EXPECT_EQ(DevelopmentInstanceIdentity::ResolveDeviceId({"--orlune-device-id", hostile}), hostile);
    const auto folder = Core::Profile::JsonPlayerRepository::SanitizeFileName(hostile);
    EXPECT_EQ(folder.string().find('/'), std::string::npos);
    EXPECT_NE(folder.string(), "..");
}

} // namespace
} // namespace Pelloran::Shell
