// The hero detail screen through the host: an unknown hero is refused; the pages' ranks say what each
// one needs, only the owned hero's next rank can be unlocked; an upgrade or an unlock tapped twice
// spends once, and each reopens the screen on its page (an unlock on the rank it just won); the pages
// offer the hero's routes and its trial.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/missions/game_event.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "screens/heroes/unit_constellation_art_view.h"
#include "screens/heroes/unit_detail_screen_view.h"
#include "screens/heroes/unit_detail_tabs_view.h"
#include "shell/host/pelloran_app.h"
#include "tests/support/app_boot.h"
#include "tests/support/app_test_access.h"

namespace Pelloran::Shell {
namespace {

using Platform::Canvas::Node;
using Screens::Heroes::UnitConstellationArtView;
using Screens::Heroes::UnitDetailTabsView;

// Needs no server: the tests write gold, shards and owned heroes straight into the live profile
// and then drive the controller or the buttons. After a spend they read the profile again and look
// up the rebuilt screen anew.
class HeroDetailFlowsTest : public Testing::AppBootTest {
protected:
    HeroDetailController& HeroDetailArea() { return PelloranAppTestAccess::HeroDetail(*app); }
    void SetUp() override { Boot({.FolderPrefix = "pelloran-detail"}); }
    // Each step is a thirtieth of a second, so 10 frames are a third of a second and 20 are two
    // thirds. The canvas is updated after each one, which keeps the nodes in step with the engine.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Frame(1 / 30.0);
            scene->UpdateCanvas();
        }
    }
    // Searches the whole canvas, so it finds a message modal too, while Find() looks just inside
    // the current screen.
    Node* At(std::string_view name) const { return app->Canvas()->FindDescendant(name, false); }
    std::string MessageText(std::string_view name) const {
        Node* modal = At("MessageModal");
        Node* node = modal ? modal->FindDescendant(name, false) : nullptr;
        auto* text = node ? node->GetComponent<Platform::Canvas::Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    }
    // Gives the first match in the current screen, or null. An upgrade or an unlock builds the
    // screen again, so a pointer from before must not be used after it; call Find() once more.
    template <typename T>
    T* Find() const {
        std::vector<T*> found;
        if (Node* screen = app->Screens().Screen()) screen->GetComponentsInChildren(found, false);
        return found.empty() ? nullptr : found.front();
    }
    // A live reference, not a copy: what a test writes here is what the game's services see.
    Core::Profile::PlayerProfile& Profile() { return app->Runtime()->playerService->Profile(); }
    void Own(const std::string& id) {
        auto& owned = Profile().UnlockedUnits;
        // Adds the id just once, so a hero the profile already has is not listed twice.
        if (std::find(owned.begin(), owned.end(), id) == owned.end()) owned.push_back(id);
    }
    int32_t Constellation(const std::string& id) {
        for (const auto& entry : Profile().Units)
            if (entry.UnitId == id) return entry.Constellation;
        // A hero without an entry has no rank unlocked yet, so 0 is the answer and not an error.
        return 0;
    }
    int32_t Level(const std::string& id) {
        for (const auto& entry : Profile().Units)
            if (entry.UnitId == id) return entry.Level;
        // A hero without an entry counts as level 1, so a first upgrade reads as 1 before and 2
        // after.
        return 1;
    }
    // Builds the pages' data without opening a screen, from the profile as it is now, so it has to
    // be called again after each change. An id missing from the definitions throws, since at() is
    // used.
    Screens::Heroes::UnitDetailTabsContext Tabs(const std::string& id) {
        return HeroDetailArea().BuildUnitDetailTabs(
            app->Runtime()->unitDetails->Build(app->Definitions().unitsById.at(id)), "details");
    }
};

TEST_F(HeroDetailFlowsTest, AnUnknownHeroIsRefusedWithAMessage) {
    HeroDetailArea().OpenStarFolio("no-such-hero", "details", 0);
    Frames(5);
    EXPECT_EQ(MessageText("Title"), "找不到英雄");
    EXPECT_EQ(MessageText("Message"), "這位英雄的正式資料尚未載入。");
    EXPECT_NE(app->Screens().CurrentScreenName(), "UnitDetailScreen");
}

TEST_F(HeroDetailFlowsTest, OnlyTheOwnedHerosNextRankCanBeUnlocked) {
    const std::string hero = "moonfan";
    // Given before the hero is owned, so the refusals below come from the missing hero and not
    // from missing shards.
    Profile().InventoryFor("unit_shard:" + hero).Amount = 500;

    // Not owned: every locked rank asks for the hero and names no shard count.
    for (const auto& node : Tabs(hero).Constellations) {
        EXPECT_EQ(node.RequiredResource, "先取得英雄") << node.Index;
        EXPECT_FALSE(node.ShardsRequired.has_value()) << node.Index;
        EXPECT_FALSE(node.CanUnlock) << node.Index;
    }

    Own(hero);
    // Goes through the service, which spends shards and records the rank. The amount is therefore
    // read again below and not assumed to be 500.
    ASSERT_TRUE(app->Runtime()->playerService->TryUnlockConstellation(hero));
    const auto tabs = Tabs(hero);
    // ASSERT, because the lines below index the list from 0 to 4.
    ASSERT_EQ(tabs.Constellations.size(), 5u);
    EXPECT_EQ(tabs.Constellations[0].RequiredResource, "已解鎖");
    EXPECT_TRUE(tabs.Constellations[0].Unlocked);
    // Enough shards for every rank, yet only the next one may be unlocked.
    for (size_t i = 1; i < 5; ++i) {
        // With one rank unlocked the next is at index 1, so i = 1 must be open and 2, 3 and 4
        // closed.
        EXPECT_EQ(tabs.Constellations[i].CanUnlock, i == 1) << i;
        ASSERT_TRUE(tabs.Constellations[i].ShardsRequired.has_value()) << i;
    }
    // The text is the shards owned, a slash and the shards needed. With 450 owned and 60 needed it
    // would read 450/60 星命碎片.
    EXPECT_EQ(tabs.Constellations[1].RequiredResource,
              std::to_string(Profile().InventoryFor("unit_shard:" + hero).Amount) + "/" +
                  std::to_string(*tabs.Constellations[1].ShardsRequired) + " 星命碎片");
}

TEST_F(HeroDetailFlowsTest, AnUpgradeTappedTwiceSpendsOnceAndReopensTheAttributes) {
    const std::string hero = "frost";
    Own(hero);
    Profile().Currencies.Gold = 100000;
    // Declared before the subscription, so it is destroyed after it; the callback writes into this
    // list by reference.
    std::vector<Core::Missions::GameEvent> events;
    auto subscription =
        app->Runtime()->gameEvents->Subscribe([&](const Core::Missions::GameEvent& e) { events.push_back(e); });
    const int32_t before = Level(hero);
    // Both taps below pass this same preview, as two quick taps on one page would.
    const Core::Profile::UnitUpgradePreview preview = app->Runtime()->unitProgression->Preview(hero);
    ASSERT_TRUE(preview.CanUpgrade) << preview.UnavailableReason;
    const int32_t gold = Profile().Currencies.Gold;

    HeroDetailArea().RequestUnitUpgrade(hero, preview);
    HeroDetailArea().RequestUnitUpgrade(hero, preview);
    Frames(5);
    // One level up, not two: from level 1 the hero must be at 2. The gold below must have fallen
    // by one preview's cost for the same reason.
    EXPECT_EQ(Level(hero), before + 1);
    EXPECT_EQ(Profile().Currencies.Gold, gold - preview.GoldCost);
    // Counts by type, because the list takes in whatever else is published meanwhile.
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const auto& e) { return e.Type == Core::Missions::GameEventType::UnitUpgraded; }),
              1);
    EXPECT_EQ(MessageText("Title"), "升級完成");
    // From level 1 the receipt has to contain Lv.1 → Lv.2.
    EXPECT_NE(MessageText("Message").find("Lv." + std::to_string(before) + " → Lv." + std::to_string(before + 1)),
              std::string::npos)
        << MessageText("Message");
    // The receipt names its stats in the game's words, as the upgrade page does.
    EXPECT_NE(MessageText("Message").find("攻擊力"), std::string::npos) << MessageText("Message");
    EXPECT_EQ(MessageText("Message").find("Attack"), std::string::npos) << MessageText("Message");

    // Another hero's preview, or none, does nothing.
    HeroDetailArea().RequestUnitUpgrade("stone", preview);
    HeroDetailArea().RequestUnitUpgrade(hero, std::nullopt);
    // Neither call may raise the level: one pairs this preview with another hero, the other has no
    // preview at all.
    EXPECT_EQ(Level(hero), before + 1);

    Node* close = At("MessageModal") ? At("MessageModal")->FindDescendant("Close", false) : nullptr;
    ASSERT_NE(close, nullptr);
    // The detail screen is checked after the receipt is closed, with frames in between for the
    // modal to go and the screen to be up.
    close->GetComponent<Platform::Canvas::Button>()->OnClick().Raise();
    Frames(20);
    EXPECT_EQ(app->Screens().CurrentScreenName(), "UnitDetailScreen");
    auto* tabs = Find<UnitDetailTabsView>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->SelectedTabId(), std::optional<std::string>("attributes"));
}

TEST_F(HeroDetailFlowsTest, AnUnlockTappedTwiceSpendsOnceAndTheChartOpensOnTheNewRank) {
    const std::string hero = "moonfan";
    Own(hero);
    Profile().InventoryFor("unit_shard:" + hero).Amount = 500;
    HeroDetailArea().OpenStarFolio(hero, "constellation", 0);
    Frames(10);
    auto* chart = Find<UnitConstellationArtView>();
    ASSERT_NE(chart, nullptr);
    // Nodes on the chart count from 1, while the Constellations list counts from 0. Node 1 is the
    // first rank, still locked here.
    EXPECT_EQ(chart->SelectedNodeIndex(), 1);
    // Held as a Ref because the first tap may rebuild the screen and destroy this button. The
    // second tap tests it and is skipped if it has gone.
    Platform::Canvas::Ref<Platform::Canvas::Button> unlock = chart->PrimaryActionButton();
    ASSERT_TRUE(unlock && unlock->IsInteractable());
    const int32_t shards = Profile().InventoryFor("unit_shard:" + hero).Amount;

    unlock->OnClick().Raise();
    if (unlock) unlock->OnClick().Raise();
    Frames(10);
    // A second unlock would give 2 here, as there are shards enough for it.
    EXPECT_EQ(Constellation(hero), 1);
    const auto tabs = Tabs(hero);
    EXPECT_LT(Profile().InventoryFor("unit_shard:" + hero).Amount, shards);
    // The page's own count must match the inventory after the spend, so the pages show no amount
    // from before it.
    EXPECT_EQ(Profile().InventoryFor("unit_shard:" + hero).Amount, tabs.Constellations[1].ShardsOwned);

    // The screen was built again on the rank just won, which the chart selects.
    chart = Find<UnitConstellationArtView>();
    ASSERT_NE(chart, nullptr);
    // The number is the same as before the unlock but means something else: it was the next rank
    // to win and is now the one just won.
    EXPECT_EQ(chart->SelectedNodeIndex(), 1);
    // The rebuilt chart must not be left waiting for the unlock that has already gone through.
    EXPECT_FALSE(chart->UnlockPending());
}

TEST_F(HeroDetailFlowsTest, TheRoutesAndTheTrialAreOfferedAndTheRoutesComeBackToTheHero) {
    const std::string hero = "moonfan";
    // The hero is not given to the player in this test, so the routes and the trial have to be
    // offered without owning it.
    const auto tabs = Tabs(hero);
    EXPECT_TRUE(tabs.ShowRoutes);
    EXPECT_TRUE(tabs.RequestExhibition);
    HeroDetailArea().OpenStarFolio(hero, "constellation", 0);
    Frames(10);
    EXPECT_NE(app->Screens().Screen()->FindDescendant("TrialFate", false), nullptr);

    HeroDetailArea().OpenStarFolio(hero, "details", 0);
    Frames(10);
    Node* sources = app->Screens().Screen()->FindDescendant("FindHeroSources", false);
    ASSERT_NE(sources, nullptr);
    sources->GetComponent<Platform::Canvas::Button>()->OnClick().Raise();
    Frames(5);
    ASSERT_EQ(app->Screens().CurrentScreenName(), "HeroRouteScreen");
    Node* back = app->Screens().Screen()->FindDescendant("Back", false);
    ASSERT_NE(back, nullptr);
    back->GetComponent<Platform::Canvas::Button>()->OnClick().Raise();
    Frames(5);
    // Back from the routes must return to the detail screen with the same hero chosen, which the
    // next check confirms by id.
    EXPECT_EQ(app->Screens().CurrentScreenName(), "UnitDetailScreen");
    EXPECT_EQ(HeroDetailArea().SelectedDetailUnitId(), hero);
}

} // namespace
} // namespace Pelloran::Shell
