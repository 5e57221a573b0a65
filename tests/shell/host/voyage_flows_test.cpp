// The seven-day chart's steps and the hero routes through the host: what makes each day's step done,
// where each tap leads (the lessons come back to the chart on their day), the hero the upgrade step
// picks, and the routes page: its rows, its guarded travel and its two ways back.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/bridges/challenge_progression_service.h"
#include "core/festival/festival_records.h"
#include "core/missions/service/mission_service.h"
#include "core/profile/transaction_service.h"
#include "screens/collection/unit_management_hub_view.h"
#include "screens/heroes/unit_detail_tabs_view.h"
#include "screens/onboarding/mission_trial_tutorial.h"
#include "screens/voyage/first_week.h"
#include "screens/voyage/growth_journey_view.h"
#include "shell/host/pelloran_app.h"
#include "tests/shell/host/module_flow_steps.h"
#include "tests/support/app_test_access.h"
#include "ui/language/game_language.h"

namespace Pelloran::Shell {
namespace {

using Core::Missions::TutorialLesson;
using Platform::Canvas::Node;
using Screens::Lobby::LobbyPage;

// Drives the chart's steps and the routes page through the host's controllers and reads the result
// from the current screen. Most helpers arrange the profile directly, because the tests are about
// which step counts and where a tap leads, not about how heroes are earned.
class VoyageFlowsTest : public ModuleFlowSteps {
protected:
    FestivalController& FestivalArea() { return PelloranAppTestAccess::Festival(*app); }
    FormationController& FormationArea() { return PelloranAppTestAccess::Formation(*app); }
    HeroDetailController& HeroDetailArea() { return PelloranAppTestAccess::HeroDetail(*app); }
    void SetUp() override {
        Boot({.FolderPrefix = "pelloran-voyage"});
        UI::GameLanguage::Select(UI::GameLanguage::SourceCode);
    }
    std::string Screen() const { return app->Screens().CurrentScreenName(); }
    // Returns the first component of the type on the current screen, or null when there is no
    // screen or no such component; callers check before they use it.
    template <typename T>
    T* Find() const {
        std::vector<T*> found;
        if (Node* screen = app->Screens().Screen()) screen->GetComponentsInChildren(found, false);
        return found.empty() ? nullptr : found.front();
    }
    // The heroes owned, each at level 1 with shards enough for any upgrade.
    void OwnOnly(std::vector<std::string> ids) {
        // The shards are handed out before the list is moved into the profile; after the move the
        // ids could no longer be read here. Clearing the unit entries drops any level set earlier,
        // so SetLevel has to come after this call.
        for (const std::string& id : ids) Profile().InventoryFor("unit_shard:" + id).Amount = 100000;
        Profile().UnlockedUnits = std::move(ids);
        Profile().Units.clear();
    }
    // Changes the entry if the hero has one and adds one otherwise, so repeated calls never leave
    // two entries for a hero. Ownership is not touched: a level can be set for a hero the player
    // does not own.
    void SetLevel(const std::string& id, int32_t level) {
        for (auto& entry : Profile().Units)
            if (entry.UnitId == id) {
                entry.Level = level;
                return;
            }
        Core::Profile::UnitProgressionEntry entry;
        entry.UnitId = id;
        entry.Level = level;
        Profile().Units.push_back(entry);
    }
    int32_t Cap(const std::string& id) { return app->Runtime()->playerService->UnitLevelCap(id); }
    // The route rows of the page shown, by their names.
    std::vector<Node*> Ways() const {
        // Collects the direct children of Content whose names start with "Way", in child order,
        // which the layout test takes as top to bottom. Without a screen or without Content the
        // loop does not run and the list is empty.
        std::vector<Node*> rows;
        Node* screen = app->Screens().Screen();
        Node* content = screen ? screen->FindDescendant("Content", false) : nullptr;
        for (size_t i = 0; content && i < content->ChildCount(); ++i)
            if (Node& child = content->Child(i); child.Name().starts_with("Way")) rows.push_back(&child);
        return rows;
    }
    Node* OnScreen(std::string_view name) const {
        Node* screen = app->Screens().Screen();
        return screen ? screen->FindDescendant(name, false) : nullptr;
    }
    // A text of the current screen (the one before may still be leaving).
    std::string ShownText(std::string_view name) const {
        Node* node = OnScreen(name);
        auto* text = node ? node->GetComponent<Platform::Canvas::Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    }
    std::vector<std::string> AllHeroes() const {
        std::vector<std::string> all;
        for (const auto& unit : app->Definitions().allUnits) all.push_back(unit->Id());
        return all;
    }
};

// The rows share one profile and build on each other. Each step is checked as not done before its
// action, which also shows that none of the earlier actions completes it by accident.
TEST_F(VoyageFlowsTest, EachStepIsDoneByWhatItAsksFor) {
    struct Case {
        int32_t Day;
        std::function<void()> Do;
    };
    const std::vector<Case> cases{
        {1, [this] { app->Runtime()->missionService->CompleteLesson(TutorialLesson::Versus); }},
        {2, [this] { app->Runtime()->missionService->CompleteLesson(TutorialLesson::Trial); }},
        {3,
         [this] {
             // A level on a hero the player does not own does not count.
             OwnOnly({"frost"});
             // Level 2 on the hero not owned must leave the step open; the same level on frost
             // then completes it. That makes ownership the deciding difference.
             SetLevel("flare", 2);
             EXPECT_FALSE(FestivalArea().HasVoyageStep(3));
             SetLevel("frost", 2);
         }},
        {4,
         [this] {
             // The floor is completed under a newly made transaction id.
             app->Runtime()->challengeProgression->CompleteFloor(1, true,
                                                                 Core::Profile::TransactionService::NewId("floor"));
         }},
        {5,
         [this] {
             // The entry's first number decides: with 0 the step stays open, with 1 it is done,
             // even though the second number is 1 in the entry refused and 0 in the one accepted.
             Profile().Journal.Exhibition.push_back({"frost", 0, 1});
             EXPECT_FALSE(FestivalArea().HasVoyageStep(5)) << "a medal of no count";
             Profile().Journal.Exhibition.push_back({"moonfan", 1, 0});
         }},
        {6, [this] { Profile().Journal.RelayLesson = true; }},
        {7, [this] { Profile().ClaimedGrowthDays.push_back(7); }},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(FestivalArea().HasVoyageStep(c.Day)) << c.Day;
        c.Do();
        EXPECT_TRUE(FestivalArea().HasVoyageStep(c.Day)) << c.Day;
    }
    // Asked once all seven steps are done, so these days are refused for being out of range and
    // not for want of progress.
    for (int32_t day : {0, 8, -1}) EXPECT_FALSE(FestivalArea().HasVoyageStep(day)) << day;

    // Without a mission service no lesson counts as done, and the lesson still opens.
    auto missions = std::move(app->Runtime()->missionService);
    // Both lessons were completed above, so false can only come from the service being gone.
    EXPECT_FALSE(FestivalArea().HasVoyageStep(1));
    EXPECT_FALSE(FestivalArea().HasVoyageStep(2));
    FestivalArea().VisitVoyageStep(1);
    EXPECT_EQ(Screen(), "MissionTutorialBattle");
    // The service goes back before the fixture is torn down, so the app closes with the parts it
    // was booted with.
    app->Runtime()->missionService = std::move(missions);
}

TEST_F(VoyageFlowsTest, EachStepLeadsToItsPlace) {
    struct Case {
        int32_t Day;
        std::string Screen;
    };
    // Day 7 stays on the chart, and so does day 9, which has no step.
    const std::vector<Case> cases{{1, "MissionTutorialBattle"}, {2, "MissionTutorialBattle"},
                                  {3, "UnitDetailScreen"},      {4, "ChallengeLobbyScreen"},
                                  {6, "RelayGuideScreen"},      {7, "GrowthJourneyScreen"},
                                  {9, "GrowthJourneyScreen"}};
    for (const Case& c : cases) {
        // Every row starts from the chart, so a screen opened by the row before cannot pass for
        // the result of this one.
        PelloranAppTestAccess::Growth(*app).ShowGrowthJourneyAt("journey");
        // Set for each row so that day 4 has something to undo: its visit must clear the choice of
        // the periodic trial before the challenge lobby opens.
        app->Road().Selection().PeriodicTrialSelected = true;
        FestivalArea().VisitVoyageStep(c.Day);
        Frames(2);
        EXPECT_EQ(Screen(), c.Screen) << c.Day;
        if (c.Day == 4) {
            EXPECT_FALSE(app->Road().Selection().PeriodicTrialSelected) << "the tower, not the trial";
        }
    }
}

TEST_F(VoyageFlowsTest, ALessonComesBackToTheChartOnItsDay) {
    // Starts on another tab. Coming back to "journey" then shows that the lesson chose the tab and
    // that it was not simply left open.
    PelloranAppTestAccess::Growth(*app).ShowGrowthJourneyAt("legendary");
    FestivalArea().VisitVoyageStep(2);
    auto* lesson = app->Screens().Screen()->GetComponent<Screens::Onboarding::MissionTrialTutorial>();
    ASSERT_NE(lesson, nullptr);
    // Plays the lesson to its end through its own actions; the last one brings the chart back.
    lesson->Act();
    lesson->SelectBoard(1);
    lesson->Act();
    lesson->SelectBoard(0);
    lesson->Act();
    Frames(5);
    ASSERT_EQ(Screen(), "GrowthJourneyScreen");
    ASSERT_NE(PelloranAppTestAccess::Growth(*app).GrowthJourneyShown(), nullptr);
    EXPECT_EQ(PelloranAppTestAccess::Growth(*app).GrowthJourneyShown()->SelectedTabId(), "journey");
    ASSERT_NE(PelloranAppTestAccess::Growth(*app).GrowthJourneyShown()->Plan(), nullptr);
    // The chart returns on day 2, the day whose step opened the lesson.
    EXPECT_EQ(PelloranAppTestAccess::Growth(*app).GrowthJourneyShown()->Plan()->Selected(), 2);
    EXPECT_TRUE(FestivalArea().HasVoyageStep(2));
}

// Works through the order of choice one rule at a time: heroes that can be upgraded first, then
// members of the team, then the lower price, then the lower id. When nobody can be upgraded, an
// owned hero is still opened.
TEST_F(VoyageFlowsTest, TheUpgradeStepOpensTheBestCandidate) {
    struct Case {
        std::string Name;
        std::vector<std::string> Owned;
        std::vector<std::string> Team;
        // Heroes held at their level cap, which cannot be upgraded.
        std::vector<std::string> Capped;
        int32_t Gold;
        std::string Expected;
    };
    // In the third row frost is in the team but held at its cap, so flare wins; in the fourth
    // nobody is capped and the team decides. The first two rows have a single hero that cannot be
    // upgraded, once for its level and once for the gold.
    const std::vector<Case> cases{
        {"one owned hero that cannot be upgraded", {"frost"}, {}, {"frost"}, 100000, "frost"},
        {"no gold: still the owned hero", {"frost"}, {}, {}, 0, "frost"},
        {"upgradable before the team", {"frost", "flare"}, {"frost"}, {"frost"}, 100000, "flare"},
        {"the team before the rest", {"frost", "flare"}, {"frost"}, {}, 100000, "frost"},
        {"a hero without a definition is passed over", {"no-such-hero", "frost"}, {}, {}, 100000, "frost"},
    };
    for (const Case& c : cases) {
        OwnOnly(c.Owned);
        Profile().Team = c.Team;
        Profile().Currencies.Gold = c.Gold;
        // Levels are set after OwnOnly, which clears them. The cap is asked for each hero and not
        // written as a number.
        for (const std::string& id : c.Capped) SetLevel(id, Cap(id));
        FestivalArea().VisitVoyageStep(3);
        Frames(2);
        EXPECT_EQ(Screen(), "UnitDetailScreen") << c.Name;
        EXPECT_EQ(HeroDetailArea().SelectedDetailUnitId(), c.Expected) << c.Name;
        auto* tabs = Find<Screens::Heroes::UnitDetailTabsView>();
        ASSERT_NE(tabs, nullptr) << c.Name;
        EXPECT_EQ(tabs->SelectedTabId(), std::optional<std::string>("attributes")) << c.Name;
    }

    // Among equals the cheaper upgrade comes first, and at the same price the lower id.
    const auto cost = [this](const std::string& id) { return app->Runtime()->playerService->UnitUpgradeCost(id); };
    std::vector<std::string> all = AllHeroes();
    // Sorted so that of any pair i < j the first is the lower id, which the two tie rules below
    // rely on.
    std::sort(all.begin(), all.end());
    // Pairs are picked from the real prices, so the test holds no hero names that a change of
    // prices would make wrong. Prices are read after the table above, whose last row cleared all
    // levels and set none.
    std::vector<Case> priced;
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) {
            const std::string &low = all[i], &high = all[j];
            // Fills the list in a fixed order: a pair of equal price first, then one where the
            // higher id is cheaper. With a and b at 200 and c at 150, the pair a, b gives the
            // first case and a, c the second. The expected hero stands last in both owned lists,
            // so merely taking the first owned hero would fail.
            if (cost(low) == cost(high) && priced.empty())
                priced.push_back({"the same price: by id", {high, low}, {}, {}, 1000000, low});
            if (cost(high) < cost(low) && priced.size() == 1)
                priced.push_back({"the cheaper before the lower id", {low, high}, {}, {}, 1000000, high});
        }
    ASSERT_EQ(priced.size(), 2u) << "no heroes of equal and of different prices";
    for (const Case& c : priced) {
        OwnOnly(c.Owned);
        // An empty team takes that rule out of play and leaves price and id to decide.
        Profile().Team.clear();
        Profile().Currencies.Gold = c.Gold;
        FestivalArea().VisitVoyageStep(3);
        EXPECT_EQ(HeroDetailArea().SelectedDetailUnitId(), c.Expected) << c.Name;
    }

    // Owning no hero leads to the collection.
    OwnOnly({});
    // With no hero to open, the step has no detail page to lead to.
    FestivalArea().VisitVoyageStep(3);
    Frames(2);
    EXPECT_EQ(Screen(), "CollectionScreen");
}

// A row's height is the page's 0.754 divided by the number of rows, but never by fewer than three.
// Five rows get 0.1508 each; one or two get about 0.2513, as three would.
TEST_F(VoyageFlowsTest, FewRoutesKeepTheHeightOfThreeAndFiveShareThePage) {
    const std::vector<std::string> all = AllHeroes();
    struct Case {
        std::string Name;
        std::function<void()> Arrange;
        // Bounds on the number of rows a hero's page must show to serve for the case; Row is the
        // height then expected for each of them.
        size_t Least, Most;
        float Row;
    };
    const std::vector<Case> cases{
        // Every hero owned, the seventh day still to come and the festival's wish open: the most routes.
        {"five", [&] { Profile().UnlockedUnits = all; }, 5, 5, 0.754f / 5},
        // Nothing owned, the seventh day taken and the wish switched off: a summon and a trial at most.
        {"one or two",
         [&] {
             // This arrangement is not undone afterwards, so it has to be the last case: the taken
             // day and the closed wish would remove routes that the case of five needs.
             Profile().UnlockedUnits.clear();
             Profile().ClaimedGrowthDays.push_back(7);
             Core::Festival::FestivalSnapshot festival;
             festival.PlayerId = Profile().PlayerId;
             // Disabled is a set of bits, one per event, at the position of the event's value;
             // this sets the bit of the wish and no other.
             festival.Window.Disabled = 1 << static_cast<int32_t>(Core::Festival::HarborEvent::Wish);
             FestivalArea().AcceptHarbor(festival);
         },
         1, 2, 0.754f / 3},
    };
    for (const Case& c : cases) {
        c.Arrange();
        std::string hero;
        for (const std::string& id : all) {
            FestivalArea().OpenHeroRoutes(id, false);
            // Which hero offers how many routes depends on the definitions, so the page of each is
            // opened in turn until one fits. The loop stops there and leaves that hero's page open
            // for the measuring below.
            if (const size_t rows = Ways().size(); rows >= c.Least && rows <= c.Most) {
                hero = id;
                break;
            }
        }
        ASSERT_FALSE(hero.empty()) << "no hero with " << c.Name << " routes";
        const std::vector<Node*> rows = Ways();
        for (size_t i = 0; i < rows.size(); ++i) {
            // Tops start at 0.762 and step down by one row height. Of five rows the second has its
            // top at 0.762 - 0.1508 = 0.6112 and its bottom at 0.6112 - 0.1508 + 0.009 = 0.4694;
            // the 0.009 is the gap to the next row.
            const float top = 0.762f - c.Row * static_cast<float>(i);
            EXPECT_NEAR(rows[i]->Transform().AnchorMax().y, top, 1e-4f) << hero << " row " << i;
            EXPECT_NEAR(rows[i]->Transform().AnchorMin().y, top - c.Row + 0.009f, 1e-4f) << hero << " row " << i;
        }
    }
}

TEST_F(VoyageFlowsTest, TheHeroCardShowsTheShardsOfAnOwnedHero) {
    OwnOnly({"frost"});
    // Set after OwnOnly, which has just given the hero 100000. A number of four digits also shows
    // the grouping, 1,234.
    Profile().InventoryFor("unit_shard:frost").Amount = 1234;
    FestivalArea().OpenHeroRoutes("frost", false);
    ASSERT_EQ(Screen(), "HeroRouteScreen");
    EXPECT_EQ(ShownText("Stock"), "專屬碎片 1,234");
    FestivalArea().OpenHeroRoutes("moonfan", false);
    EXPECT_EQ(ShownText("Stock"), "尚未解鎖");

    // An id without a definition opens nothing.
    Node* shown = app->Screens().Screen();
    FestivalArea().OpenHeroRoutes("no-such-hero", false);
    // The same screen object as before: the call neither leaves the page nor builds it again.
    EXPECT_EQ(app->Screens().Screen(), shown);
}

TEST_F(VoyageFlowsTest, ARouteWaitsForARunningSummonPull) {
    const std::vector<std::string> all = AllHeroes();
    Profile().UnlockedUnits = all;
    std::string hero;
    for (const std::string& id : all) {
        // Only some heroes may have the summon among their routes, so pages are opened until one
        // has its button.
        FestivalArea().OpenHeroRoutes(id, true);
        if (OnScreen("GoDraw")) {
            hero = id;
            break;
        }
    }
    ASSERT_FALSE(hero.empty()) << "no hero the summon offers";
    // Sets the flag without a pull, so the press is held back by the flag alone. Once it is
    // cleared, the same button on the same page has to travel.
    PelloranAppTestAccess::Summon(*app).SetPullInProgress(true);
    Press("GoDraw");
    EXPECT_EQ(Screen(), "HeroRouteScreen");
    PelloranAppTestAccess::Summon(*app).SetPullInProgress(false);
    // Selects another pool first; arriving on pool 0 then shows that the route picks the pool
    // itself.
    PelloranAppTestAccess::Summon(*app).SelectPool(1);
    Press("GoDraw");
    EXPECT_EQ(Screen(), "GachaScreen");
    EXPECT_EQ(PelloranAppTestAccess::Summon(*app).SelectedPool(), 0);
}

TEST_F(VoyageFlowsTest, BackReturnsToWhereTheRoutesWereOpenedFrom) {
    // The collection is opened on "units", yet the way back lands on "recommended", so the tab
    // comes from the return and not from what was last shown.
    FormationArea().ShowFormationPage(LobbyPage::Collection, "units");
    FestivalArea().OpenHeroRoutes("frost", true);
    Press("Back");
    EXPECT_EQ(Screen(), "CollectionScreen");
    std::vector<Screens::Collection::UnitManagementHubView*> hubs;
    app->Screens().Screen()->GetComponentsInChildren(hubs, false);
    ASSERT_FALSE(hubs.empty());
    EXPECT_EQ(hubs.front()->SelectedTabId(), "recommended");

    // With false the page counts as opened from the hero, and Back leads to that hero's detail
    // page instead of the collection.
    FestivalArea().OpenHeroRoutes("frost", false);
    Press("Back");
    EXPECT_EQ(Screen(), "UnitDetailScreen");
    EXPECT_EQ(HeroDetailArea().SelectedDetailUnitId(), "frost");
}

} // namespace
} // namespace Pelloran::Shell
