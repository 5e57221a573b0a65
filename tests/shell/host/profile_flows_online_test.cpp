// Public profiles against a real game server: one's own public data taken only forward, another
// player's page (without a session too), a reply for the wrong player, the friend button, the
// appearance save with its refusals, the paid rename once per confirmation and the server's rename
// standing when the device's own fails; and the literal name on the page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/online/backend_connection_settings.h"
#include "core/online/session/player_community_client.h"
#include "core/profile/json_player_repository.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "platform/device/system_clipboard.h"
#include "screens/social/profile_edit_dialog.h"
#include "shell/host/pelloran_app.h"
#include "tests/shell/host/module_flow_steps.h"
#include "tests/support/app_test_access.h"
#include "tests/support/game_server.h"
#include "ui/language/game_language.h"

namespace Pelloran::Shell {
namespace {

using Core::Online::CommunityReply;
using Core::Online::OnlineSessionSnapshot;
using Core::Online::PublicPlayerData;
using Core::Online::RemoteCallResult;
using Screens::Social::ProfileEditDialog;
using UI::GameLanguage;
using json = nlohmann::json;

// Compared with CurrentScreenName(): OnPage() waits for it, and tests check it to prove that the
// page is still the current screen after a dialog has closed.
constexpr std::string_view Screen = "PlayerProfileScreen";

// What the page and its dialogs show, read off the canvas.
class ProfilePageSteps : public ModuleFlowSteps {
protected:
    // The community area of the app under test.
    CommunityController& Community() const { return PelloranAppTestAccess::Community(*app); }
    // A path ("Left/Value") under the first node of its section's name on the profile page.
    // Under the current screen only: the one it replaced may still be leaving.
    Platform::Canvas::Node* OnScreen(std::string_view name) const {
        Platform::Canvas::Node* screen = app->Screens().Screen();
        return screen ? screen->FindDescendant(name, false) : nullptr;
    }
    std::string PageText(std::string_view section, std::string_view path = {}) const {
        Platform::Canvas::Node* node = OnScreen(section);
        if (node && !path.empty()) {
            // The first segment is searched for at any depth below the section, the rest is
            // followed as a path from there. "Left/Value" cuts at 4: "Left" is searched, then
            // Find("Value"). For "Label" there is no slash, cut is npos, substr takes the whole
            // string and the second step is skipped.
            const size_t cut = path.find('/');
            node = node->FindDescendant(path.substr(0, cut), false);
            if (node && cut != std::string_view::npos) node = node->Find(path.substr(cut + 1));
        }
        auto* text = node ? node->GetComponent<Platform::Canvas::Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    }
    std::string Status() const { return PageText("ProfileStatus"); }
    // Reads the body of the message box by default; pass "Title" for its heading.
    std::string Message(std::string_view label = "Message") const { return TextIn("MessageModal", label); }
    bool OnPage() {
        return FramesUntil([&] { return app->Screens().CurrentScreenName() == Screen; });
    }
};

class ProfileFlowsOnlineTest : public ProfilePageSteps {
protected:
    // The server is a member of the fixture, so its addresses exist before the app boots with
    // them. The order matters: the connection is configured, the app boots to the login screen,
    // the player registers, and Settle() lets the sign-in traffic finish so that it cannot mix
    // with the calls of a test.
    void SetUp() override {
        auto connection = std::make_shared<Core::Online::BackendConnectionSettings>();
        connection->Configure(Core::Online::BackendConnectionMode::LocalServer, server.HttpBase(),
                              server.WebSocketBase(), 6.0, false);
        Boot({.FolderPrefix = "pelloran-profile-online", .Connection = connection});
        ASSERT_TRUE(FramesUntil([&] { return app->Screens().CurrentScreenName() == "LoginScreenHost"; }));
        UseMemorySettings();
        // The account name carries the run's random seed, cut to at most five digits: a seed of 42
        // signs in as "profile42".
        RegisterOn(server, "profile" + std::to_string(::testing::UnitTest::GetInstance()->random_seed() % 100000));
        app->State().checkHostedMatchAfterLogin = false;
        Settle();
    }
    void TearDown() override {
        StopWatchdog();
        ProfilePageSteps::TearDown();
        // The selected language is set through a static call and outlives the app, while the texts
        // expected here are written in the source language. It is put back so that the next test
        // does not start in another one.
        GameLanguage::Select(GameLanguage::SourceCode);
    }
    // Frames until the sign-in's own profile sync and any call of a test have answered.
    void Settle() { ASSERT_TRUE(UntilNetworkIdle()); }

    // Returned by value: a test holds the session as it was at the call. Current() is dereferenced
    // unchecked, so this needs a signed-in app.
    OnlineSessionSnapshot Session() const { return *app->Online()->RemoteSession().Current(); }
    std::string Token() const { return Session().AccessToken; }
    // Read from the device's profile and used in server paths as well, which works because both
    // sides know the player by the same id after signing in.
    std::string Me() { return Profile().PlayerId; }

    // Another account on the server, with its token.
    struct Other {
        std::string Id;
        std::string Token;
    };
    // Signed in on the server with a development identity, which keeps the name.
    Other Register(const std::string& subject, const std::string& name) {
        // The status is checked with EXPECT because gtest's ASSERT macros cannot be used in a
        // function that returns a value. The returned token lets a test act as this second player
        // while the app stays signed in as the first.
        const auto reply =
            server.Call("POST", "/auth/identity",
                        json{{"Provider", "test"}, {"IdentityToken", "dev-" + subject}, {"DisplayName", name}}.dump());
        EXPECT_EQ(reply.Status, 200) << reply.Body;
        const json session = reply.Json()["Session"];
        return {session["PlayerId"].get<std::string>(), session["AccessToken"].get<std::string>()};
    }
    // The server's saved copy of this player's profile: its diamonds and unlocked heroes.
    void SaveOnServer(int32_t diamonds, const std::vector<std::string>& unlocked) {
        // The save must name the revision it replaces, so the held one is read first; any answer
        // but 200 counts as no saved copy and gives 0. The request id is built from the same
        // number, for example "test-save-3" on top of revision 3, so saves over different
        // revisions do not share an id.
        const auto held = server.Call("GET", "/profiles/" + Me(), "", Token());
        const int64_t revision = held.Status == 200 ? held.Json()["Revision"].get<int64_t>() : 0;
        const auto saved = server.Call(
            "PUT", "/profiles/" + Me(),
            json{{"RequestId", "test-save-" + std::to_string(revision)},
                 {"ExpectedRevision", revision},
                 {"Profile",
                  {{"PlayerId", Me()}, {"Currencies", {{"Diamonds", diamonds}}}, {"UnlockedUnits", unlocked}}}}
                .dump(),
            Token());
        ASSERT_EQ(saved.Status, 200) << saved.Body;
    }
    // Reads the server's count, which is separate from Profile().Currencies.Diamonds on the
    // device. A rename is charged on both, so the tests check the two apart.
    int64_t ServerDiamonds() {
        return server.Call("GET", "/profiles/" + Me(), "", Token()).Json()["Profile"]["Currencies"]["Diamonds"];
    }
    std::string ServerName() {
        return server.Call("GET", "/community/me", "", Token()).Json()["Player"]["DisplayName"];
    }
    // The commander setup took the free first naming: a later one is paid from the server's saved
    // copy, so one is saved first with diamonds enough.
    void NameOnServer(const std::string& name, const std::string& requestId = "setup") {
        // Replaces the server's saved copy, so diamonds or unlocks a test needs must be saved
        // after this call. A test that names the player twice has to pass a fresh requestId, since
        // a repeated id is not handled as a new rename.
        SaveOnServer(100, {});
        ASSERT_EQ(server
                      .Call("POST", "/community/name",
                            json{{"DisplayName", name}, {"CommanderLanguage", ""}, {"RequestId", requestId}}.dump(),
                            Token())
                      .Status,
                  200);
    }
    // Calls the rename directly, without the name dialog, so that a test can choose the request
    // id. True needs both a finished task and a message box on screen; it does not say that the
    // rename succeeded, which the caller reads from the title.
    bool Rename(const std::string& name, const std::string& requestId) {
        Platform::Task<void> renamed = Community().RenamePlayer(name, requestId);
        return FramesUntil([&] { return renamed.IsCompleted(); }) && At("MessageModal") != nullptr;
    }
    // The extra frames let the box go away. Later steps wait until At("MessageModal") is not null,
    // and a box left from the step before would satisfy that wait too early.
    void CloseMessage() {
        Press("Close", "MessageModal");
        Frames(10);
    }

    // gtest builds a new fixture for each test, so each starts with its own server and no test
    // sees another's accounts or faults. As a member it is destroyed after TearDown() has run.
    Testing::GameServer server;
};

// ---- One's own public data ----

TEST_F(ProfileFlowsOnlineTest, PublicDataIsTakenOnlyForwardAndEqualDataIsNotSavedAgain) {
    // A change held only in memory reaches the file with the next save.
    const std::filesystem::path file = Core::Profile::JsonPlayerRepository(app->ProfileRoot(), Me()).SavePath();
    // Looks for the mark in the raw bytes of the save file, so the answer comes from disk and not
    // from the profile in memory. A file that does not exist yet reads as empty text and gives
    // false.
    const auto saved = [&](const std::string& mark) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str().find(mark) != std::string::npos;
    };
    // Kept from before the first step, for the check at the end that "en" really was a change.
    const std::string language = Profile().CommanderLanguage;
    struct Step {
        const char* why;
        int64_t revision;
        int32_t trophies, wins;
        const char* name;
        const char* commanderLanguage;
        // What the profile holds afterwards.
        int32_t rating, versusWins;
        // What the profile holds after the step, next to the card's own name above; they differ
        // where the card is turned down.
        const char* displayName;
        const char* heldLanguage;
        bool saved;
    };
    // The steps build on each other and must stay in this order. After the first, revision 50 is
    // held: 49 is older and changes nothing, 50 again brings nothing to write, 51 brings 1600
    // trophies but keeps "en" because "tlh" is not known, and 52 turns -30 and -2 into 0.
    const Step steps[] = {
        {"a newer record is taken whole", 50, 1500, 7, "曙光", "en", 1500, 7, "曙光", "en", true},
        {"an older one changes nothing", 49, 1, 1, "舊名", "ja", 1500, 7, "曙光", "en", false},
        {"the same data again is not saved", 50, 1500, 7, "曙光", "en", 1500, 7, "曙光", "en", false},
        {"an unknown language is left out", 51, 1600, 8, "晨星", "tlh", 1600, 8, "晨星", "en", true},
        {"negative counts are stored as 0", 52, -30, -2, "晨星", "en", 0, 0, "晨星", "en", true},
    };
    for (const Step& s : steps) {
        // Each step puts its own mark into the biography, in memory only. Finding it in the file
        // proves that this step saved; with one shared mark, the save of the first step would make
        // the later ones look saved too.
        const std::string mark = std::string("mark-") + s.why;
        Profile().Biography = mark;
        PublicPlayerData card;
        card.PlayerId = Me();
        card.Revision = s.revision;
        card.Trophies = s.trophies;
        card.VersusWins = s.wins;
        card.DisplayName = s.name;
        card.CommanderLanguage = s.commanderLanguage;
        CommunityReply reply;
        reply.Player = card;
        // The reply is handed straight to the step that completes a sync, with no request sent.
        // That allows revisions and counts a real server might not give, and the results can be
        // read on the next line without running frames.
        Community().CompleteProfileSync(Session(), RemoteCallResult<CommunityReply>::Succeeded(200, reply), {});
        EXPECT_EQ(Profile().PvPRating, s.rating) << s.why;
        EXPECT_EQ(Profile().VersusWins, s.versusWins) << s.why;
        EXPECT_EQ(Profile().DisplayName, s.displayName) << s.why;
        EXPECT_EQ(Profile().CommanderLanguage, s.heldLanguage) << s.why;
        EXPECT_EQ(saved(mark), s.saved) << s.why;
    }
    // If the profile had started in "en", the language check of the first step would pass even if
    // the language were never taken over.
    EXPECT_NE(language, "en") << "the first step had something to change";
}

TEST_F(ProfileFlowsOnlineTest, TheSignInSyncTakesTheServersNameAndAppearance) {
    NameOnServer("遠航者");
    // Saved past the app, directly on the server, so the device can learn these values only
    // through the sync. The save names revision 0 as the one it replaces and makes revision 1.
    ASSERT_EQ(
        server
            .Call("POST", "/community/profile",
                  json{{"AvatarUnitId", "flare"}, {"Biography", "早安"}, {"Region", "台北"}, {"ExpectedRevision", 0}}
                      .dump(),
                  Token())
            .Status,
        200);
    Platform::CancellationSource cancellation;
    Community().SyncProfileAfterSignIn(Session(), cancellation.Token());
    // The appearance revision moves from 0 to 1 when the reply is applied, which makes it the sign
    // to wait for before reading the fields.
    ASSERT_TRUE(FramesUntil([&] { return Profile().ProfileAppearanceRevision == 1; }));
    EXPECT_EQ(Profile().DisplayName, "遠航者");
    EXPECT_EQ(Profile().Biography, "早安");
    EXPECT_EQ(Profile().Region, "台北");

    // A sync whose sign-in was given up applies nothing.
    SaveOnServer(100, {});
    NameOnServer("不該出現", "later");
    // Cancelled before the sync starts, while the server already holds a different name that would
    // show up if the reply were applied. No change is expected that could be waited for, so the
    // test waits for the network to go idle and then checks that the old name stands.
    cancellation.Cancel();
    Community().SyncProfileAfterSignIn(Session(), cancellation.Token());
    Settle();
    EXPECT_EQ(Profile().DisplayName, "遠航者");
}

// ---- The profile page ----

TEST_F(ProfileFlowsOnlineTest, TheOwnPageSyncsAndTheChipOpensIt) {
    NameOnServer("遠航者");
    Platform::Canvas::Node* chip = At("AccountChip");
    ASSERT_NE(chip, nullptr);
    chip->GetComponent<Platform::Canvas::Button>()->OnClick().Raise();
    ASSERT_TRUE(OnPage());
    // The page comes up before the server has answered. VisibleProfileDetails() is filled by the
    // reply, so waiting for it separates the loaded page from one that shows local data.
    ASSERT_TRUE(FramesUntil([&] { return Community().VisibleProfileDetails().has_value(); }));
    EXPECT_EQ(Community().VisibleProfileDetails()->Player->PlayerId, Me());
    EXPECT_EQ(Profile().DisplayName, "遠航者") << "the page's own reply is applied";
    EXPECT_EQ(PageText("ProfileName"), "遠航者");
    EXPECT_TRUE(At("RenameProfile")->GetComponent<Platform::Canvas::Button>()->Interactable());
}

TEST_F(ProfileFlowsOnlineTest, AnotherPlayersPageShowsTheServersCardAndAFailedLoadSaysSo) {
    const Other bo = Register("bo", "波波");
    // The list card carries a different name from the one on the server, so the name on the page
    // tells which of the two sources it was drawn from.
    PublicPlayerData seed;
    seed.PlayerId = bo.Id;
    seed.DisplayName = "列表上的波波";
    Community().OpenPlayerProfile(bo.Id, seed);
    ASSERT_TRUE(FramesUntil([&] { return Community().VisibleProfileDetails().has_value(); }));
    EXPECT_EQ(PageText("ProfileName"), "波波");
    EXPECT_EQ(Status(), "等級、回合與收集數依帳號存檔顯示");

    // No card from the server (a reply about someone else is refused the same way): the list card
    // stays, and only one's own page asks to load again.
    server.InjectFault({{"Method", "GET"}, {"PathPrefix", "/community/profiles/"}, {"Status", 404}, {"Times", 1}});
    // The fault answers one matching request and is then used up. The details of the successful
    // load before must be gone after this failure, otherwise the page would go on showing an old
    // card as the server's.
    Community().OpenPlayerProfile(bo.Id, seed);
    ASSERT_TRUE(FramesUntil([&] { return Status() == "個人資訊讀取失敗，請重新整理。"; }));
    EXPECT_FALSE(Community().VisibleProfileDetails().has_value());
    EXPECT_EQ(PageText("ProfileName"), "列表上的波波");
    EXPECT_EQ(At("ConfirmationModal"), nullptr);

    // The same failure on one's own page leads to a question. The fault is spent by the first
    // load, so the reload after "Confirm" reaches the real server and succeeds.
    server.InjectFault({{"Method", "GET"}, {"PathPrefix", "/community/profiles/"}, {"Status", 500}, {"Times", 1}});
    Community().ShowPlayerProfile();
    ASSERT_TRUE(FramesUntil([&] { return At("ConfirmationModal") != nullptr; }));
    EXPECT_EQ(TextIn("ConfirmationModal", "Message"), "要重新載入個人資訊嗎？");
    Press("Confirm", "ConfirmationModal");
    ASSERT_TRUE(FramesUntil([&] { return Community().VisibleProfileDetails().has_value(); })) << "opened again";
    EXPECT_EQ(Community().VisibleProfileDetails()->Player->PlayerId, Me());
}

TEST_F(ProfileFlowsOnlineTest, AnAcceptedFriendRequestTurnsTheButtonIntoRemove) {
    const Other bo = Register("bo", "波波");
    // Sent with the other player's token, so from this player's side the request is a received
    // one, and the button offers to accept it.
    ASSERT_EQ(
        server.Call("POST", "/community/friends", json{{"PlayerId", Me()}, {"Action", "request"}}.dump(), bo.Token)
            .Status,
        200);
    Community().OpenPlayerProfile(bo.Id, std::nullopt);
    ASSERT_TRUE(FramesUntil([&] { return Community().VisibleProfileDetails().has_value(); }));
    EXPECT_EQ(PageText("ProfileFriendAction", "Label"), "接受好友申請");
    Press("ProfileFriendAction");
    EXPECT_EQ(TextIn("ConfirmationModal", "Message"), "接受好友申請？");
    Press("Confirm", "ConfirmationModal");
    ASSERT_TRUE(FramesUntil([&] { return Status() == "好友狀態已更新"; }));
    EXPECT_EQ(Community().VisibleProfileDetails()->Player->Relationship, "Friend");
    EXPECT_EQ(PageText("ProfileFriendAction", "Label"), "移除好友");
    // Asked with the other player's token: the friendship must hold on the server from both sides,
    // not just on this page.
    EXPECT_EQ(server.Call("GET", "/community/profiles/" + Me(), "", bo.Token).Json()["Player"]["Relationship"],
              "Friend");

    // A refused action keeps the page as it was, with the reason.
    server.InjectFault({{"Method", "POST"}, {"PathPrefix", "/community/friends"}, {"Status", 500}, {"Times", 1}});
    // The button now means removal. The server fails the request, so the label has to stay at
    // "remove" and the friendship must not look ended.
    Press("ProfileFriendAction");
    Press("Confirm", "ConfirmationModal");
    ASSERT_TRUE(FramesUntil([&] { return Status() == "好友更新失敗，請稍後再試。"; }));
    EXPECT_EQ(PageText("ProfileFriendAction", "Label"), "移除好友");
}

// ---- The appearance ----

TEST_F(ProfileFlowsOnlineTest, TheAppearanceSaveKeepsTheDialogOpenWithTheServersReason) {
    // Unlocked on the device in both cases, while the server's list differs from case to case. The
    // refusal is therefore the server's own and not a local check.
    Profile().UnlockedUnits = {"arc"};
    struct Case {
        const char* why;
        std::vector<std::string> serverUnlocks;
        bool changedElsewhere;
        const char* feedback;
    };
    // The order counts: the first save is refused and leaves the appearance at revision 0, which
    // the direct save of the second case relies on when it expects 0.
    const Case cases[] = {
        {"an avatar the server has not unlocked", {}, false, "此英雄尚未同步到帳號，請先選擇其他頭像。"},
        {"a revision older than the server's", {"arc"}, true, "資料已在其他裝置更新，請取消並重新開啟個人資訊。"},
    };
    for (const Case& c : cases) {
        SaveOnServer(100, c.serverUnlocks);
        Community().OpenPlayerProfile(Me(), std::nullopt);
        // The page has to hold the server's answer before the editor opens, because the editor
        // takes its revision from there.
        Settle();
        // The editor edits the revision the page showed; another device may save after it opened.
        Community().ShowProfileAvatarEditor();
        // The editor was opened at revision 0. This save from elsewhere moves the server to 1, so
        // the editor's own save, still naming 0, is refused as outdated.
        if (c.changedElsewhere) {
            ASSERT_EQ(
                server
                    .Call(
                        "POST", "/community/profile",
                        json{{"AvatarUnitId", "flare"}, {"Biography", "別處"}, {"Region", ""}, {"ExpectedRevision", 0}}
                            .dump(),
                        Token())
                    .Status,
                200);
        }
        Press("AvatarChoice_arc");
        Press(ProfileEditDialog::SaveName);
        ASSERT_TRUE(FramesUntil([&] { return TextIn("ProfileEditorOverlay", "EditorFeedback") == c.feedback; }))
            << c.why << ": " << TextIn("ProfileEditorOverlay", "EditorFeedback");
        // After a refusal the button must work again, or the player could not choose another
        // avatar and retry. The device keeps its old avatar, since nothing was accepted.
        EXPECT_TRUE(At(ProfileEditDialog::SaveName)->GetComponent<Platform::Canvas::Button>()->Interactable()) << c.why;
        EXPECT_NE(Profile().AvatarUnitId, "arc") << c.why;
    }
}

TEST_F(ProfileFlowsOnlineTest, AGoodSaveTakesTheServersAppearanceAndReopensThePage) {
    Profile().UnlockedUnits = {"arc"};
    SaveOnServer(100, {"arc"});
    Community().OpenPlayerProfile(Me(), std::nullopt);
    Settle();
    Community().ShowProfileBiographyEditor();
    // The input has outer spaces and a Windows line break. The saved text is trimmed and holds a
    // plain "\n", and device and server must agree on that form.
    At(ProfileEditDialog::BiographyInputName)
        ->GetComponent<Platform::Canvas::InputField>()
        ->SetText("  一起來玩\r\n吧  ");
    // Done once the save's own reply reopened the page: the page's load may bring the new revision first.
    const auto saved = [&](int64_t revision) {
        // Both conditions are needed: the revision shows that the new appearance was taken, the
        // missing overlay that the editor has closed.
        return FramesUntil(
            [&] { return Profile().ProfileAppearanceRevision == revision && At("ProfileEditorOverlay") == nullptr; });
    };
    Press(ProfileEditDialog::SaveName);
    ASSERT_TRUE(saved(1));
    EXPECT_EQ(Profile().Biography, "一起來玩\n吧");
    Community().ShowProfileAvatarEditor();
    Press("AvatarChoice_arc");
    Press(ProfileEditDialog::SaveName);
    // The second save builds on revision 1 from the first one. It reaches 2 only if the reopened
    // page passed the new revision on to the editor.
    ASSERT_TRUE(saved(2));
    EXPECT_EQ(Profile().AvatarUnitId, "arc");
    EXPECT_EQ(Profile().Biography, "一起來玩\n吧") << "the avatar editor kept the self-introduction";
    ASSERT_TRUE(OnPage());
    Frames(2);
    EXPECT_EQ(At("ProfileEditorOverlay"), nullptr) << "the page was opened again without the editor";
    // Read back from the server to show that both saves arrived there. Avatar and biography stand
    // at the top level of this reply, while name and relationship are under "Player".
    const json seen = server.Call("GET", "/community/profiles/" + Me(), "", Token()).Json();
    EXPECT_EQ(seen["AvatarUnitId"], "arc");
    EXPECT_EQ(seen["Biography"], "一起來玩\n吧");
}

// ---- The paid rename ----

TEST_F(ProfileFlowsOnlineTest, TheRenameModalPaysOnceForANewName) {
    struct Case {
        const char* why;
        // The device's diamonds, set anew in each case. The server's copy is saved once with 100,
        // so the refusal at 5 comes from the device's balance.
        int32_t diamonds;
        bool serverDown;
        const char* typed;
        const char* title;
        const char* message;
        int32_t diamondsAfter;
        // Empty when the name stays.
        const char* renamed;
    };
    // A rename costs 20: the third case goes from 100 to 80, while a refusal and a failed request
    // leave the count alone. " 星塵  旅人 " also loses its outer spaces and has the double space
    // inside reduced to one, and that form is what both the message and the server must show.
    const Case cases[] = {
        {"too few diamonds on the device", 5, false, "星塵", "無法變更名字", "鑽石不足。", 5, ""},
        {"no answer from the server", 100, true, "星塵", "無法變更名字", "未能連到伺服器，尚未扣除鑽石。", 100, ""},
        {"a new name", 100, false, " 星塵  旅人 ", "名字已更新", "你的新名字是「星塵 旅人」。\n已扣除 20 鑽石。", 80,
         "星塵 旅人"},
    };
    SaveOnServer(100, {});
    for (const Case& c : cases) {
        Profile().Currencies.Diamonds = c.diamonds;
        // Limited to the rename request, so the page opened next still loads normally and the
        // fault is left for the confirmation.
        if (c.serverDown)
            server.InjectFault({{"Method", "POST"}, {"PathPrefix", "/community/name"}, {"Status", 503}, {"Times", 1}});
        Community().ShowPlayerProfile();
        Settle();
        // The page took the server's name.
        const std::string before = Profile().DisplayName;
        EXPECT_EQ(before, ServerName()) << c.why;
        Press("RenameProfile");
        ASSERT_NE(At("PlayerNameModal"), nullptr) << c.why;
        At("PlayerNameInput")->GetComponent<Platform::Canvas::InputField>()->SetText(c.typed);
        Press("RenameConfirm");
        ASSERT_TRUE(FramesUntil([&] { return At("MessageModal") != nullptr; })) << c.why;
        EXPECT_EQ(Message("Title"), c.title) << c.why;
        EXPECT_EQ(Message(), c.message) << c.why;
        EXPECT_EQ(Profile().Currencies.Diamonds, c.diamondsAfter) << c.why;
        const bool renamed = *c.renamed != 0;
        EXPECT_EQ(Profile().DisplayName, renamed ? c.renamed : before) << c.why;
        EXPECT_EQ(ServerName(), renamed ? c.renamed : before) << c.why;
        // Must come before the next round, whose wait for a message box would otherwise end on
        // this one.
        CloseMessage();
        EXPECT_EQ(app->Screens().CurrentScreenName(), Screen) << c.why;
    }
}

TEST_F(ProfileFlowsOnlineTest, ARenameConfirmedTwiceIsPaidOnceOnBothSides) {
    NameOnServer("起名");
    // Saved after the naming, so the server starts at exactly 25: enough for one rename at 20, not
    // for two. The device gets 100, so a second charge there would show as 60 and not be stopped
    // by a lack of diamonds.
    SaveOnServer(25, {});
    Profile().Currencies.Diamonds = 100;
    for (int press = 0; press < 2; ++press) {
        // The same request id both times stands for one confirmation sent twice. The second call
        // must report success as well, yet the totals stay at 100 - 20 = 80 on the device and 25 -
        // 20 = 5 on the server.
        ASSERT_TRUE(Rename("星塵", "profile-rename-twice")) << press;
        EXPECT_EQ(Message("Title"), "名字已更新") << press;
        CloseMessage();
    }
    EXPECT_EQ(Profile().Currencies.Diamonds, 80);
    EXPECT_EQ(ServerDiamonds(), 5);
    EXPECT_EQ(Profile().DisplayName, "星塵");
}

TEST_F(ProfileFlowsOnlineTest, ARenameTheServerMadeStandsWhenTheDevicesOwnFails) {
    struct Case {
        const char* why;
        const char* name;
        // Between the request and its answer.
        std::function<void()> meanwhile;
        // Before the request.
        std::function<void()> before;
    };
    // Two ways for the device's own rename to fail after the server has agreed: the diamonds are
    // gone when the answer arrives, or the name is no change for the device. The server's copy is
    // set back to 100 each time so that the server itself can charge the 20.
    const Case cases[] = {
        {"the device's diamonds went meanwhile", "海鷗", [&] { Profile().Currencies.Diamonds = 0; },
         [&] { SaveOnServer(100, {}); }},
        {"the device already holds the name", "燈塔", [] {},
         [&] {
             SaveOnServer(100, {});
             Profile().DisplayName = "燈塔";
         }},
    };
    for (const Case& c : cases) {
        // Enough for the check before the request is sent; the first case takes the diamonds away
        // only afterwards.
        Profile().Currencies.Diamonds = 100;
        c.before();
        // No frames are run between this call and meanwhile(), so the change falls between the
        // request and the handling of its answer. The name is part of the request id, which keeps
        // the second case from counting as a repeat of the first.
        Platform::Task<void> renamed = Community().RenamePlayer(c.name, "profile-rename-" + std::string(c.name));
        c.meanwhile();
        ASSERT_TRUE(FramesUntil([&] { return renamed.IsCompleted(); })) << c.why;
        EXPECT_EQ(Message("Title"), "名字已更新") << c.why;
        // The text still reports the 20 diamonds, because the server did charge them, even where
        // the device had none left to take.
        EXPECT_EQ(Message(), GameLanguage::Format("你的新名字是「{0}」。\n已扣除 {1} 鑽石。", c.name, 20)) << c.why;
        EXPECT_EQ(Profile().DisplayName, c.name) << c.why;
        EXPECT_EQ(ServerName(), c.name) << c.why;
        CloseMessage();
    }
}

// ---- Without a game-account session ----

class ProfileFlowsOfflineTest : public ProfilePageSteps {
protected:
    // No connection is passed here, and the app goes to the lobby without stopping at the login
    // screen. That is the state without a session which these tests need.
    void SetUp() override {
        Boot({.FolderPrefix = "pelloran-profile-offline"});
        ASSERT_TRUE(FramesUntil([&] { return app->Screens().CurrentScreenName() == "LobbyScreen"; }));
    }
    void TearDown() override {
        ProfilePageSteps::TearDown();
        GameLanguage::Select(GameLanguage::SourceCode);
        // The writer is static and, in the clipboard test, holds a reference to a local vector of
        // that test. Left in place, it would point to a dead object once the test body has
        // returned.
        Platform::Device::SystemClipboard::SetWriter(nullptr);
    }
};

TEST_F(ProfileFlowsOfflineTest, AnotherPlayersPageShowsTheListCardAndAsksNothing) {
    PublicPlayerData seed;
    seed.PlayerId = "p-77";
    seed.DisplayName = "月港船長";
    seed.VersusWins = 1234;
    Community().OpenPlayerProfile("p-77", seed);
    // Nothing is expected to happen that could be waited for, so a fixed run of frames gives a
    // wrongly started load time to show itself in the status line.
    Frames(30);
    EXPECT_EQ(app->Screens().CurrentScreenName(), Screen);
    EXPECT_EQ(PageText("ProfileName"), "月港船長");
    // The list card's 1234 wins are shown with a thousands separator.
    EXPECT_EQ(PageText("RecordRow1", "Left/Value"), "1,234");
    EXPECT_EQ(Status(), "登入遊戲帳號後可同步個人資訊") << "no load was tried, so none failed";
    EXPECT_FALSE(Community().VisibleProfileDetails().has_value());
}

TEST_F(ProfileFlowsOfflineTest, TheFriendButtonFollowsTheRelationship) {
    // A null label means that the page has no friend button at all: nothing can be done about a
    // request already sent, or about oneself.
    const struct {
        const char* relationship;
        const char* label;
    } cases[] = {{"None", "加入好友"},
                 {"Received", "接受好友申請"},
                 {"Friend", "移除好友"},
                 {"Sent", nullptr},
                 {"Self", nullptr}};
    for (const auto& c : cases) {
        PublicPlayerData seed;
        seed.PlayerId = "p-9";
        seed.Relationship = c.relationship;
        Community().OpenPlayerProfile("p-9", seed);
        Frames(2);
        // Each round opens a new page while the one before may still be leaving. OnScreen() looks
        // below the current screen only, so an old button cannot be mistaken for one on the new
        // page.
        if (c.label)
            EXPECT_EQ(PageText("ProfileFriendAction", "Label"), c.label) << c.relationship;
        else
            EXPECT_EQ(OnScreen("ProfileFriendAction"), nullptr) << c.relationship;
    }
}

TEST_F(ProfileFlowsOfflineTest, TheOwnPageShowsATypedNameAsTypedAndSavesTheAppearanceOnTheDevice) {
    GameLanguage::Select("en");
    // Chosen because it is also a text of the game with an English translation. If the page
    // translated names, the player would see that translation instead; the last check of this
    // group makes sure that the two really differ.
    Profile().DisplayName = "取消";
    Community().ShowPlayerProfile();
    Frames(4);
    EXPECT_EQ(PageText("ProfileName"), "取消") << "a name is never looked up as a text";
    EXPECT_EQ(PageText("Header", "Title"), GameLanguage::Translate("個人資訊"));
    EXPECT_NE(GameLanguage::Translate("取消"), "取消");

    Community().ShowProfileBiographyEditor();
    At(ProfileEditDialog::BiographyInputName)->GetComponent<Platform::Canvas::InputField>()->SetText("離線也能改");
    Press(ProfileEditDialog::SaveName);
    // Without a session the save is done by the time Press() returns, so the checks follow with no
    // frames between. The revision stays 0, since it counts appearances saved on the server.
    EXPECT_EQ(Profile().Biography, "離線也能改");
    EXPECT_EQ(Profile().ProfileAppearanceRevision, 0);
    EXPECT_EQ(At("ProfileEditorOverlay"), nullptr);
    EXPECT_EQ(PageText("Biography"), "離線也能改");
}

TEST_F(ProfileFlowsOfflineTest, TheIdButtonPutsThePlayersIdOnTheClipboard) {
    std::vector<std::string> copied;
    // Replaces the real clipboard: the text lands in the vector, and returning true reports that
    // the copy worked.
    Platform::Device::SystemClipboard::SetWriter([&](std::string_view text) {
        copied.emplace_back(text);
        return true;
    });
    Community().ShowPlayerProfile();
    Frames(2);
    Press("CopyProfileId");
    ASSERT_NE(At("PlayerIdDialog"), nullptr);
    EXPECT_EQ(TextIn("PlayerIdDialog", "Message"), Profile().PlayerId);
    // Opening the dialog only shows the id. The copy is made by the dialog's button, which is
    // named "Close", and the message box that confirms it comes after that.
    EXPECT_TRUE(copied.empty());
    Press("Close", "PlayerIdDialog");
    EXPECT_EQ(copied, std::vector<std::string>{Profile().PlayerId});
    EXPECT_EQ(Message("Title"), "已複製");
}

} // namespace
} // namespace Pelloran::Shell
