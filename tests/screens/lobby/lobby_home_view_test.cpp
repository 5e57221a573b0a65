// The home page: its three build steps, the progression cards and their refreshes, the pass strip's
// window, the harbor layout on two phone shapes, the captain medallion at rest and the live entries
// with their detail modal.
#include "screens/lobby/lobby_home_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/online/game_content_release.h"
#include "platform/base/json_fields.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/scene.h"
#include "platform/canvas/text.h"
#include "platform/engine/engine.h"
#include "screens/lobby/harbor_layout.h"
#include "screens/lobby/home_pass_strip.h"
#include "screens/lobby/live_lobby_entries.h"
#include "screens/lobby/lobby_top_bar.h"
#include "screens/lobby/pass_engraving.h"
#include "tests/screens/lobby/home_fixture.h"
#include "ui/kit/ui_kit.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Lobby {
namespace {

namespace Ui = Platform::Canvas;
using namespace Core;
using Testing::Services;

// Builds the home page on a bare engine and canvas and follows it through refreshes, scrolling,
// layout, live entries and modals by reading the node tree, without drawing. Context makes a new
// set of services and hands out a context pointing into them, so a test calls it first, then sets
// up the player, then builds the page. Work that components do over time is advanced by running
// frames, and the live strip reads its time from a replaceable clock. Tests that build several
// pages empty the screen before asking for the next context.
class LobbyHomeViewTest : public ::testing::Test {
protected:
    LobbyHomeViewTest() : scene(engine), canvas(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(1080, 1920);
        canvas.AddComponent<Ui::Canvas>();
        UI::UiKit::Attach({&engine, nullptr, nullptr});
        UI::GameLanguage::Select("zh-Hant");
        screen = &UI_Screen();
    }
    // The clock is set statically and may still hold a lambda over a test's local variable, so it
    // is cleared here. The kit is detached while the engine it was given still exists.
    ~LobbyHomeViewTest() override {
        LiveLobbyEntries::UseClock(nullptr);
        UI::UiKit::Detach();
    }
    Ui::Node& UI_Screen() {
        Ui::Node& node = canvas.CreateChild("LobbyScreen");
        node.Transform().Place({0, 0}, {1, 1});
        node.AddComponent<Ui::Image>();
        return node;
    }
    // Each call replaces the services. A context obtained earlier, and a page built from it, must
    // not be used afterwards.
    LobbyHomeContext Context(int32_t tiers = 30) {
        services = std::make_unique<Services>(tiers);
        return Testing::ContextOver(*services);
    }
    Profile::PlayerProfile& Player() { return services->players.Profile(); }
    // Paths start below the safe area, and a node that is missing, or a page not built at all,
    // gives null.
    Ui::Node* Find(const std::string& path) const {
        return screen->Find(std::string(LobbyHomeView::SafeAreaName) + "/" + path);
    }
    // A missing node or a node without text returns a marker holding the path, so a failed
    // comparison names what was not found instead of crashing.
    std::string Text(const std::string& path) const {
        Ui::Node* n = Find(path);
        const Ui::Text* t = n ? n->GetComponent<Ui::Text>() : nullptr;
        return t ? t->GetText() : "<missing " + path + ">";
    }
    // Counts in sixtieths of a second: 30 frames are half a second of engine time.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1 / 60.0);
    }

    // Declared ahead of the scene, which is constructed from it and must be destroyed before it.
    Platform::Engine engine;
    Ui::Scene scene;
    Ui::Node& canvas;
    Ui::Node* screen = nullptr;
    std::unique_ptr<Services> services;
};

TEST_F(LobbyHomeViewTest, ThePageIsBuiltInThreeStepsAndNotAtAllWithoutAProfile) {
    LobbyHomeContext none;
    // Without a profile the first step already reports that nothing is left, and it must not leave
    // an empty safe area behind.
    LobbyHomeSteps nothing = LobbyHomeView::BuildInSteps(*screen, none);
    EXPECT_FALSE(nothing.Next());
    EXPECT_EQ(screen->FindChild(LobbyHomeView::SafeAreaName), nullptr);

    LobbyHomeSteps steps = LobbyHomeView::BuildInSteps(*screen, Context());
    EXPECT_TRUE(steps.Next());
    EXPECT_NE(Find("TrophyRoad"), nullptr);
    EXPECT_NE(Find("AncientChest"), nullptr);
    EXPECT_NE(screen->FindChild("LobbyArenaArtwork"), nullptr);
    EXPECT_EQ(Find("StarPass"), nullptr);
    EXPECT_TRUE(steps.Next());
    EXPECT_NE(Find("StarPass"), nullptr);
    EXPECT_EQ(Find("BattleSandbox"), nullptr);
    // False arrives together with the last piece of work: this third call builds the modes, the
    // start button and the shortcuts, and then reports that no step remains. A caller looping on
    // Next therefore needs no extra call.
    EXPECT_FALSE(steps.Next());
    EXPECT_TRUE(steps.Done());
    for (const char* name : {"ModeStrip", "ModeDescriptionPlate", "BattleSandbox", "OpenStarChart",
                             HarborLayout::CaptainName, "DailyMissionQuick"})
        EXPECT_NE(Find(name), nullptr) << name;
    EXPECT_EQ(Text("BattleSandbox/Label"), "開始試煉");
}

TEST_F(LobbyHomeViewTest, TheTrophyCardAimsAtTheNextHundredAndFollowsRefreshes) {
    struct Case {
        int32_t Rating;
        const char* Text;
        float Fill;
    };
    // The rows go up and down again, so a refresh has to set the bar from the rating alone and not
    // from what it showed before. For 1250 the fill is 0.012 + 0.976 * 1250 / 1300, about 0.950.
    const Case cases[] = {{0, "0 / 100", 0.012f},
                          {250, "250 / 300", 0.012f + 0.976f * 250 / 300},
                          {300, "300 / 400", 0.012f + 0.976f * 300 / 400},
                          {-20, "0 / 100", 0.012f},
                          {1250, "1,250 / 1,300", 0.012f + 0.976f * 1250 / 1300}};
    LobbyHomeContext context = Context();
    // Set before the build, which reads the rating from the profile. The refreshes below pass
    // theirs as an argument and leave the profile as it is.
    Player().PvPRating = 250;
    LobbyHomeView::Build(*screen, context);
    EXPECT_EQ(Text("TrophyRoad/Rating"), "250 / 300");
    for (const Case& c : cases) {
        LobbyHomeView::RefreshTrophies(*screen, c.Rating);
        EXPECT_EQ(Text("TrophyRoad/Rating"), c.Text) << c.Rating;
        EXPECT_NEAR(Find("TrophyRoad/TrophyProgressTrack/Fill")->Transform().AnchorMax().x, c.Fill, 1e-5f) << c.Rating;
    }
}

TEST_F(LobbyHomeViewTest, TheChestCardReadsTheCoopRecord) {
    struct Case {
        int32_t BestWave;
        bool Final;
        int32_t Claimed;
        const char* Text;
    };
    // The best wave is the one reached, so 38 means 37 cleared, enough for 37 / 5 = 7 chests. With
    // 5 claimed two are ready; with 7 claimed the next is due at 40. Wave 800 counts as cleared
    // only through the final flag, which makes all 160 chests.
    const Case cases[] = {{38, false, 7, "合作 37 / 40 回合"},
                          {38, false, 5, "可領取 ×2"},
                          {1, false, 0, "合作 0 / 5 回合"},
                          {800, true, 160, "已全數領取"}};
    // Each row starts from an emptied screen, since a second page beside the first would let the
    // path lookups find the older one.
    for (const Case& c : cases) {
        while (screen->ChildCount() > 0) screen->Child(0).DestroyImmediate();
        LobbyHomeContext context = Context();
        Player().CoopBestWave = c.BestWave;
        Player().CompletedCoopFinalWave = c.Final;
        Player().AncientChestsClaimed = c.Claimed;
        LobbyHomeView::Build(*screen, context);
        EXPECT_EQ(Text("AncientChest/Progress"), c.Text) << c.BestWave << " " << c.Claimed;
    }
}

TEST_F(LobbyHomeViewTest, MissionShortcutBadgesCapAt99AndHideAtZero) {
    LobbyHomeView::Build(*screen, Context());
    // The last number of each group is the badge count: 120 for the daily missions and 0 for the
    // new player's. The second refresh swaps the roles, so a badge must be able to hide and to
    // come back on the same page.
    LobbyHomeView::RefreshMissionShortcuts(*screen, {3, 3, 120}, {1, 1, 0});
    EXPECT_EQ(Text("DailyMissionQuick/NotificationBadge/Count"), "99+");
    EXPECT_TRUE(Find("DailyMissionQuick/NotificationBadge")->ActiveSelf());
    EXPECT_FALSE(Find("NewPlayerMissionQuick/NotificationBadge")->ActiveSelf());
    LobbyHomeView::RefreshMissionShortcuts(*screen, {3, 3, 0}, {1, 1, 4});
    EXPECT_FALSE(Find("DailyMissionQuick/NotificationBadge")->ActiveSelf());
    EXPECT_EQ(Text("NewPlayerMissionQuick/NotificationBadge/Count"), "4");
}

TEST_F(LobbyHomeViewTest, RefreshAvatarRebuildsTheChipsAvatarOnceAndSkipsAPageWithoutTheChip) {
    LobbyHomeView::Build(*screen, Context());
    LobbyHomeView::RefreshAvatar(*screen, Player()); // no top bar on the page: nothing happens
    Ui::Node& bar = LobbyTopBar::Build(*screen->FindChild(LobbyHomeView::SafeAreaName), {});
    Player().AvatarUnitId = "volt";
    // Called twice with an unchanged avatar. The second call must not add another node beside the
    // one already standing in the chip.
    LobbyHomeView::RefreshAvatar(*screen, Player());
    LobbyHomeView::RefreshAvatar(*screen, Player());
    Ui::Node* chip = bar.FindChild("AccountChip");
    ASSERT_NE(chip, nullptr);
    // Counts direct children by name, because a lookup by path would find the first avatar and
    // miss a duplicate.
    int avatars = 0;
    for (size_t i = 0; i < chip->ChildCount(); ++i) avatars += chip->Child(i).Name() == "PlayerAvatar";
    EXPECT_EQ(avatars, 1);
}

TEST_F(LobbyHomeViewTest, ThePassStripBindsTheWindowAroundThePlayersLevel) {
    struct Case {
        int32_t Tiers, Level, First;
        std::vector<std::string> Columns;
    };
    const Case cases[] = {
        {30, 1, 0, {"Tier_1", "Tier_2", "Tier_3", "Tier_4", "Tier_5", "Tier_6", "Tier_7"}},
        // A level's own scroll position lands on its tier, never one short.
        {30, 16, 14, {"Tier_15", "Tier_16", "Tier_17", "Tier_18", "Tier_19", "Tier_20", "Tier_21"}},
        {3, 2, 0, {"Tier_1", "Tier_2", "Tier_3"}},
    };
    for (const Case& c : cases) {
        while (screen->ChildCount() > 0) screen->Child(0).DestroyImmediate();
        LobbyHomeContext context = Context(c.Tiers);
        // Reached after Context, which creates the pass, and before the build, which opens the
        // strip at the current level.
        Testing::ReachPassLevel(*services, c.Level);
        ASSERT_EQ(services->pass.CurrentLevel(), c.Level);
        LobbyHomeView::Build(*screen, context);
        auto* strip = Find("StarPass")->GetComponent<HomePassStrip>();
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->First(), c.First) << c.Tiers << " at " << c.Level;
        std::vector<std::string> names;
        // The ring is listed by slot, not by position on the screen. A tier index goes to the slot
        // index % 7, so a window starting at 14 happens to fill slots 0 to 6 in order, and the
        // names can be compared directly.
        for (const HomePassStrip::Column& column : strip->Ring())
            names.push_back(column.Root ? column.Root->Name() : "");
        EXPECT_EQ(names, c.Columns) << c.Tiers << " at " << c.Level;
        EXPECT_EQ(Text("StarPass/Level"), std::to_string(c.Level) + "/" + std::to_string(c.Tiers));
        const Ui::Node* track = strip->Track();
        // Four tiers fill the viewport, so 30 tiers need a track 30 / 4 = 7.5 viewports wide,
        // while 3 tiers keep the width of one.
        EXPECT_NEAR(track->Transform().AnchorMax().x - track->Transform().AnchorMin().x,
                    std::max(1.0f, static_cast<float>(c.Tiers) / 4), 1e-4f);
    }
}

TEST_F(LobbyHomeViewTest, ThePassCardIsEngravedUnderItsLabelsWithTheCollectorOwnership) {
    for (const bool owned : {false, true}) {
        while (screen->ChildCount() > 0) screen->Child(0).DestroyImmediate();
        LobbyHomeContext context = Context();
        Testing::ReachPassLevel(*services, 2);
        // The ownership is read while the card is built, so it is set beforehand and each value
        // gets a page of its own.
        Player().BattlePass.PremiumOwned = owned;
        LobbyHomeView::Build(*screen, context);
        Ui::Node* card = Find("StarPass");
        ASSERT_NE(card, nullptr);
        ASSERT_GT(card->ChildCount(), 1u);
        // The first child is drawn first, so the engraving has to stand at index 0 for the labels
        // to lie over it.
        auto* engraving = card->Child(0).GetComponent<Lobby::PassEngraving>();
        ASSERT_NE(engraving, nullptr) << card->Child(0).Name();
        EXPECT_EQ(engraving->Premium(), owned);
        // The engraving covers the card, so it must let pointer hits through to what lies under or
        // around it.
        EXPECT_FALSE(engraving->RaycastTarget());
    }
}

TEST_F(LobbyHomeViewTest, ScrollingOneTierRebindsOneColumnAndKeepsMatchingCardsWithTheirSeals) {
    LobbyHomeContext context = Context(30);
    services->pass.RefreshSeason();
    // Tiers 2 and 3 are claimed before the build so that their free cards carry a seal from the
    // start, which gives the scroll below something to preserve.
    Player().BattlePass.ClaimedFreeLevels = {2, 3};
    LobbyHomeView::Build(*screen, context);
    auto* strip = Find("StarPass")->GetComponent<HomePassStrip>();
    ASSERT_EQ(strip->First(), 0);
    // Kept as an address: after scrolling, the same pointer in the same slot shows that the card
    // was neither rebuilt nor moved.
    const HomePassStrip::Card* secondFree = strip->Ring()[1].Free;
    ASSERT_NE(secondFree, nullptr);
    ASSERT_NE(secondFree->Seal.Get(), nullptr);
    EXPECT_TRUE(secondFree->Seal->ActiveSelf());
    const Ui::Node* sixth = strip->Ring()[6].Root.Get();

    // Positions run over 30 - 4 = 26 steps, and the window keeps one tier to the left of the
    // position. Position 2 / 26 therefore binds from index 1.
    strip->ShowWindow(2.0f / 26.0f); // one tier on
    EXPECT_EQ(strip->First(), 1);
    // The window now covers indices 1 to 7. Index 7 lands in slot 7 % 7 = 0, which tier 1 has just
    // left, while the other six slots keep their columns.
    EXPECT_EQ(strip->Ring()[0].Root->Name(), "Tier_8"); // the slot that fell out of view comes round
    EXPECT_EQ(strip->Ring()[1].Free, secondFree);
    EXPECT_EQ(strip->Ring()[6].Root.Get(), sixth);
    // Cards released by the rebinding wait in a pool for reuse, and its limit keeps repeated
    // scrolling from piling them up.
    EXPECT_LE(strip->IdleCards(), static_cast<size_t>(HomePassStrip::PoolLimit));
}

TEST_F(LobbyHomeViewTest, TheHarborLayoutLiftsTheStartButtonOnWidePhonesOnly) {
    struct Case {
        int32_t Width, Height;
        float Bottom, PlayMin;
    };
    const Case cases[] = {{1440, 1920, 0.1395f, 0.2015f}, {1080, 1920, 0.1054f, 0.187f}};
    for (const Case& c : cases) {
        while (screen->ChildCount() > 0) screen->Child(0).DestroyImmediate();
        // The screen takes its shape before the page is built, and the two frames afterwards let
        // the layout apply it to the anchors.
        engine.SetScreenSize(c.Width, c.Height);
        LobbyHomeView::Build(*screen, Context());
        Frames(2);
        EXPECT_NEAR(Find("BattleSandbox")->Transform().AnchorMin().y, c.PlayMin, 5e-4f) << c.Width;
        EXPECT_NEAR(Find("OpenStarChart")->Transform().AnchorMin().y, c.Bottom, 5e-4f) << c.Width;
        EXPECT_NEAR(Find(HarborLayout::CaptainName)->Transform().AnchorMin().y, c.Bottom - 0.001f, 5e-4f) << c.Width;
        // The chart ends 0.003 below the harbor's top: 0.2015 - 0.003 = 0.1985 on the wide screen
        // and 0.187 - 0.003 = 0.184 on the narrow one.
        EXPECT_NEAR(Find("OpenStarChart")->Transform().AnchorMax().y, std::max(0.187f, c.Bottom + 0.062f) - 0.003f,
                    5e-4f);
    }
}

TEST_F(LobbyHomeViewTest, TheCaptainLeadsFromTheActivePresetAndRestsUnderReducedEffects) {
    LobbyHomeContext context = Context();
    // The team list names flare first and the active preset volt, so the two sources give
    // different leaders. The active id keeps its default here, which selects team-1.
    Player().Teams = {{"team-1", "", {"volt", "flare"}}, {"team-2", "", {"flare"}}};
    Player().Team = {"flare"};
    LobbyHomeView::Build(*screen, context);
    auto* layout = screen->FindChild(LobbyHomeView::SafeAreaName)->GetComponent<HarborLayout>();
    ASSERT_NE(layout, nullptr);
    HarborCaptain* captain = layout->Medallion();
    ASSERT_NE(captain, nullptr);
    EXPECT_EQ(captain->Leader(), "volt");
    ASSERT_NE(captain->Portrait(), nullptr);
    EXPECT_EQ(captain->Portrait()->Name(), "Captain_volt");

    Frames(30);
    EXPECT_FALSE(captain->Sleeping());
    EXPECT_GT(captain->Time(), 0);

    // Quality level 0 stands for reduced effects. The change is noticed while frames run, so 40 of
    // them pass before the medallion is expected to sleep.
    engine.SetQualityLevel(0);
    Frames(40);
    EXPECT_TRUE(captain->Sleeping());
    EXPECT_EQ(captain->Time(), 0);
    // Exact comparisons, as falling asleep must put the portrait back to its resting pose instead
    // of freezing it somewhere in its bob.
    EXPECT_EQ(captain->Portrait()->Transform().AnchoredPosition().y, 0);
    EXPECT_EQ(captain->Portrait()->Transform().LocalScale().x, 1);
    engine.SetQualityLevel(2);

    // Enabled again after a team change, the new leader stands there.
    Player().ActiveTeamPresetId = "team-2";
    captain->GetNode().SetActive(false);
    captain->GetNode().SetActive(true);
    EXPECT_EQ(captain->Leader(), "flare");
    EXPECT_EQ(captain->Portrait()->Name(), "Captain_flare");
}

TEST_F(LobbyHomeViewTest, LiveEntriesFollowTheirTimesAndRefuseTapsWhileTheLobbyIsLocked) {
    int64_t now = 1'800'000'000;
    // The clock captures the variable by reference, so a test moves time on simply by changing it.
    LiveLobbyEntries::UseClock([&now] { return now; });
    LobbyHomeContext context = Context();
    bool locked = false;
    int daily = 0;
    context.CanNavigate = [&locked] { return !locked; };
    context.OpenDailyMissions = [&daily] { ++daily; };
    LobbyHomeView::Build(*screen, context);
    auto* live = screen->FindChild(LobbyHomeView::SafeAreaName)->GetComponent<LiveLobbyEntries>();
    ASSERT_NE(live, nullptr);
    // Compared by address: the strip tells a changed release by the directory object, so it has to
    // show the very one that is current.
    EXPECT_EQ(live->Shown(), LiveLobbyEntries::Current().get());
    EXPECT_EQ(LiveLobbyEntries::Current(), LiveLobbyEntries::Current()); // one object, not one per frame
    const Online::LobbyEntry* entry = nullptr;
    // Searched by route instead of position, which keeps the test independent of the order in the
    // directory. The pointer refers into the shown entries and is used before any frame could
    // replace them.
    for (const auto& e : live->Shown()->entries)
        if (e.route == "daily") entry = &e;
    ASSERT_NE(entry, nullptr);
    live->Open(*entry);
    EXPECT_EQ(daily, 1);
    locked = true;
    // The lock is asked at the moment of the tap, so an entry that opened a line earlier is
    // refused although the strip has not been refreshed.
    live->Open(*entry);
    EXPECT_EQ(daily, 1);
    EXPECT_EQ(Find("DailyMissionQuick")->Transform().AnchorMin().y, 0.418f);
}

// A content updater whose active release carries the lobby file given.
class ReleaseWith final : public Online::WorkshopContentUpdates {
public:
    // Each install raises the version, so a later release differs from the one before it even with
    // similar contents. The assertion returns from this method only; callers wrap the call so that
    // a lobby file that fails to parse ends the test.
    void Install(const Platform::Json::json& lobby) {
        std::string error;
        release = Online::GameContentRelease::FromFiles(++version, {{"lobby.json", lobby.dump()}}, error);
        ASSERT_NE(release, nullptr) << error;
    }
    // Hands out a shared pointer by value, so a holder of the previous release keeps it alive
    // after another one is installed.
    std::shared_ptr<const Online::GameContentRelease> Current() const override { return release; }
    std::shared_ptr<const Online::GameContentRelease> release;
    int64_t version = 0;
};

// Builds the entry as it stands in the lobby file. Times of 0 leave the entry open at that side,
// and the default route lets a test count openings through the store callback.
Platform::Json::json Entry(const std::string& id, int64_t start = 0, int64_t end = 0) {
    return {{"id", id}, {"title", "港口特賣"}, {"route", "store"}, {"icon", 1}, {"startUtc", start}, {"endUtc", end}};
}

TEST_F(LobbyHomeViewTest, LiveEntriesPageAroundARingAndFollowTheRelease) {
    int64_t now = 1'800'000'000;
    LiveLobbyEntries::UseClock([&now] { return now; });
    auto updates = std::make_shared<ReleaseWith>();
    // Five entries are visible and a sixth waits a minute, so the strip starts just past the four
    // that fit on one page.
    ASSERT_NO_FATAL_FAILURE(updates->Install(
        {{"entries", {Entry("a"), Entry("b"), Entry("c"), Entry("d"), Entry("e"), Entry("later", now + 60)}},
         {"hiddenHome", {"StarPass"}}}));
    // Set before the build, since the strip takes its first directory and the hidden cards from
    // the installed updater.
    Online::WorkshopContentUpdates::SetInstance(updates);
    // The updater is global, so a guard takes it out again even when an assertion leaves the test
    // early.
    struct Restore {
        ~Restore() { Online::WorkshopContentUpdates::SetInstance(nullptr); }
    } restore;
    int stores = 0;
    LobbyHomeContext context = Context();
    context.OpenStore = [&stores] { ++stores; };
    LobbyHomeView::Build(*screen, context);
    auto* live = screen->FindChild(LobbyHomeView::SafeAreaName)->GetComponent<LiveLobbyEntries>();
    ASSERT_NE(live, nullptr);
    // A hidden card is still built and can be found; it is merely inactive, which is what allows a
    // later release to show it again.
    EXPECT_FALSE(Find("StarPass")->ActiveSelf());
    EXPECT_TRUE(Find("TrophyRoad")->ActiveSelf());
    ASSERT_NE(Find("LobbyEntry_d"), nullptr);
    EXPECT_EQ(Find("LobbyEntry_e"), nullptr);
    EXPECT_NEAR(Find("LobbyEntry_a")->Transform().AnchorMin().x, 0.077f, 1e-5f); // narrow, between arrows
    EXPECT_EQ(live->NextBoundary(), now + 60);

    // "‹" on the first page wraps to the last, which holds the fifth entry alone.
    Find("PreviousLobbyEntries")->GetComponent<Ui::Button>()->OnClick().Raise();
    Frames(30); // the press settles before the click runs
    EXPECT_EQ(live->Page(), 1);
    EXPECT_NE(Find("LobbyEntry_e"), nullptr);
    EXPECT_EQ(Find("LobbyEntry_a"), nullptr);

    // A minute later the waiting entry shows by itself.
    now += 60;
    Frames(1);
    // The sixth entry lands on page 1 beside the fifth, so the refresh at the boundary has to
    // redraw the page the player is on.
    EXPECT_NE(Find("LobbyEntry_later"), nullptr);

    // A new release without the hidden card brings it back; four entries take the wide layout.
    ASSERT_NO_FATAL_FAILURE(updates->Install({{"entries", {Entry("a"), Entry("b")}}}));
    // A copy, because the strip will drop the directory it came from once it follows the new
    // release.
    const Online::LobbyEntry stale = live->Shown()->entries.front();
    live->Open(stale); // drawn from the old release: refused until the strip is refreshed
    EXPECT_EQ(stores, 0);
    // A single frame is enough for the strip to notice the new release, redraw and accept taps
    // again.
    Frames(1);
    EXPECT_TRUE(Find("StarPass")->ActiveSelf());
    // Page 1 no longer exists with two entries, so the page has to fall back into range along with
    // the arrows disappearing.
    EXPECT_EQ(live->Page(), 0);
    EXPECT_EQ(Find("PreviousLobbyEntries"), nullptr);
    EXPECT_NEAR(Find("LobbyEntry_a")->Transform().AnchorMin().x, 0.035f, 1e-5f);
    live->Open(live->Shown()->entries.front());
    EXPECT_EQ(stores, 1);
}

TEST_F(LobbyHomeViewTest, ADetailEntryOpensItsModalWhoseActionClosesItAndFollowsTheTarget) {
    int64_t now = 1'800'000'000;
    LiveLobbyEntries::UseClock([&now] { return now; });
    auto updates = std::make_shared<ReleaseWith>();
    Platform::Json::json offer = Entry("harbour-sale");
    offer["route"] = "detail";
    offer["body"] = "港口特賣今日開放，限時折扣只到午夜。";
    offer["action"] = "前往商店";
    offer["target"] = "store";
    Platform::Json::json notice = Entry("harbour-notice");
    // Carries neither an action nor a target, so its modal can offer nothing but closing.
    notice["route"] = "detail";
    notice["body"] = "今晚港口維修，航線暫停一小時。";
    ASSERT_NO_FATAL_FAILURE(updates->Install({{"entries", {offer, notice}}}));
    Online::WorkshopContentUpdates::SetInstance(updates);
    struct Restore {
        ~Restore() { Online::WorkshopContentUpdates::SetInstance(nullptr); }
    } restore;
    int stores = 0;
    bool locked = false;
    LobbyHomeContext context = Context();
    context.OpenStore = [&stores] { ++stores; };
    context.CanNavigate = [&locked] { return !locked; };
    LobbyHomeView::Build(*screen, context);
    auto* live = screen->FindChild(LobbyHomeView::SafeAreaName)->GetComponent<LiveLobbyEntries>();
    ASSERT_NE(live, nullptr);
    ASSERT_EQ(live->Shown()->entries.size(), 2u);
    // Both entries are copied so that they stay usable through the openings, closings and frames
    // that follow.
    const Online::LobbyEntry withTarget = live->Shown()->entries[0];
    const Online::LobbyEntry bodyOnly = live->Shown()->entries[1];
    // Counts by name on the root canvas, so that a modal left behind after a replacement is seen
    // even when the strip no longer refers to it.
    const auto modals = [this] {
        int count = 0;
        for (size_t i = 0; i < canvas.ChildCount(); ++i)
            if (canvas.Child(i).Name() == "LiveActivityDetail") ++count;
        return count;
    };
    // Accepts a null modal and reports the missing button by name. The assertion leaves the lambda
    // only, so the test goes on to its next expectation.
    const auto press = [this](Ui::Node* modal, const char* name) {
        Ui::Node* node = modal ? modal->FindDescendant(name, false) : nullptr;
        ASSERT_NE(node, nullptr) << name;
        node->GetComponent<Ui::Button>()->OnClick().Raise();
        Frames(30); // the press settles before the click runs
    };
    const auto body = [](Ui::Node* modal) {
        Ui::Node* node = modal ? modal->FindDescendant("ActivityBody", false) : nullptr;
        return node ? node->GetComponent<Ui::Text>()->GetText() : "<none>";
    };

    // On the strip's root canvas, over the page; a second tap replaces the first modal.
    live->Open(bodyOnly);
    live->Open(withTarget);
    EXPECT_EQ(modals(), 1);
    Ui::Node* modal = live->Detail();
    ASSERT_NE(modal, nullptr);
    // The modal hangs on the root canvas and not inside the page, which is why the counter above
    // looks there.
    EXPECT_EQ(modal->Parent(), &canvas);
    EXPECT_EQ(body(modal), "港口特賣今日開放，限時折扣只到午夜。");
    Ui::Node* action = modal->FindDescendant("ActivityAction", false);
    ASSERT_NE(action, nullptr);
    std::vector<Ui::Text*> labels;
    action->GetComponentsInChildren(labels);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.front()->GetText(), "前往商店");
    // Opening the entry must not follow its target by itself; the store waits for the press below.
    EXPECT_EQ(stores, 0) << "the modal only tells";
    press(modal, "ActivityAction");
    // The action both closes the modal and opens the target, and the count of one shows that a
    // single press is followed once.
    EXPECT_EQ(live->Detail(), nullptr);
    EXPECT_EQ(modals(), 0);
    EXPECT_EQ(stores, 1);

    // Without a target: the body and the close button only.
    live->Open(bodyOnly);
    modal = live->Detail();
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(body(modal), "今晚港口維修，航線暫停一小時。");
    EXPECT_EQ(modal->FindDescendant("ActivityAction", false), nullptr);
    press(modal, "ModalClose");
    EXPECT_EQ(live->Detail(), nullptr);
    EXPECT_EQ(stores, 1);

    // A lobby locked while the modal is open: the action only closes it.
    live->Open(withTarget);
    // Locked after the modal has opened, so the check has to happen again when the action is
    // pressed and not only when the entry was tapped.
    locked = true;
    press(live->Detail(), "ActivityAction");
    EXPECT_EQ(live->Detail(), nullptr);
    EXPECT_EQ(stores, 1);
    locked = false;

    // The strip switched off takes its modal with it.
    live->Open(bodyOnly);
    ASSERT_NE(live->Detail(), nullptr);
    // The modal lives outside the strip's own nodes, so it would stay on the canvas unless
    // switching the strip off removes it explicitly.
    live->SetEnabled(false);
    EXPECT_EQ(live->Detail(), nullptr);
    EXPECT_EQ(modals(), 0);
}

} // namespace
} // namespace Pelloran::Screens::Lobby
