// The hero hub through the host: the collection page opens on the team formation with its grid and
// keeps its other tabs; a confirmed copy writes the active preset and tells the missions once, a
// refused one tells them nothing, and either message reopens the hub on the tab it came from; the
// formation's assignments, the backpack's routes, the crew chart, a missing hero's routes and the
// step-by-step build.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/missions/game_event.h"
#include "core/overclock/overclock_catalog.h"
#include "core/rewards/ancient_chest_rules.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "screens/collection/owned_unit_grid_view.h"
#include "screens/collection/team_formation_screen_view.h"
#include "screens/collection/unit_management_hub_view.h"
#include "screens/heroes/unit_detail_tabs_view.h"
#include "screens/lobby/lobby_home_view.h"
#include "shell/host/pelloran_app.h"
#include "tests/support/app_boot.h"
#include "tests/support/app_test_access.h"

namespace Pelloran::Shell {
namespace {

using Platform::Canvas::Node;
using Screens::Collection::OwnedUnitGridView;
using Screens::Collection::TeamFormationScreenView;
using Screens::Collection::UnitManagementHubView;
using Screens::Lobby::LobbyPage;

// Boots the app for each test and drives its hero hub from inside the process, through the lobby
// and formation controllers or by raising the click of a named button. Results are read from three
// places: the current screen's name, the nodes and labels on the canvas, and the live player
// profile with its presets. Frames have to run between an action and a check on anything that is
// built or animated over time. Tests that count team changes first subscribe to the game events,
// which collect in a list the fixture owns. Screens are rebuilt along the way, so hubs and nodes
// are looked up again after navigation rather than kept.
class FormationHubTest : public Testing::AppBootTest {
protected:
    FormationController& FormationArea() { return PelloranAppTestAccess::Formation(*app); }
    HeroDetailController& HeroDetailArea() { return PelloranAppTestAccess::HeroDetail(*app); }
    void SetUp() override { Boot({.FolderPrefix = "pelloran-hub"}); }
    // One turn advances the engine by a thirtieth of a second and then updates the canvas, so
    // Frames(20) is about 0.67 s of game time.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Frame(1 / 30.0);
            scene->UpdateCanvas();
        }
    }
    Node* Canvas() const { return app->Canvas(); }
    // The search covers the whole canvas and not just the current screen, which is how the tests
    // reach modals as well. The false leaves inactive nodes out.
    Node* At(std::string_view name) const { return Canvas()->FindDescendant(name, false); }
    // The click event is raised directly, without pointer input, so the interactable check has to
    // be made here: a disabled button would otherwise still run its handler. It can't tell whether
    // something covers the button. Pass within for common names such as Confirm, Close or Back, so
    // that the right one is pressed. A failed ASSERT leaves only this helper, and the calling test
    // goes on with its next line.
    void Press(std::string_view name, std::string_view within = {}) {
        Node* scope = within.empty() ? Canvas() : At(within);
        ASSERT_NE(scope, nullptr) << within;
        Node* node = scope->FindDescendant(name, false);
        ASSERT_NE(node, nullptr) << name;
        auto* button = node->GetComponent<Platform::Canvas::Button>();
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->IsInteractable()) << name;
        button->OnClick().Raise();
        // A question leaves with its exit motion before its answer runs.
        Frames(20);
    }
    std::string TextOf(std::string_view name) const {
        Node* node = At(name);
        auto* text = node ? node->GetComponent<Platform::Canvas::Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    }
    // A text of the open message.
    std::string MessageText(std::string_view name) const {
        // Only the subtree of the modal is searched, because a name like Title can also occur on
        // the page behind it.
        Node* modal = At("MessageModal");
        Node* node = modal ? modal->FindDescendant(name, false) : nullptr;
        auto* text = node ? node->GetComponent<Platform::Canvas::Text>() : nullptr;
        // The marker keeps a missing message or label apart from one whose text is empty, and
        // shows up readably in a failed comparison.
        return text ? text->GetText() : "<none>";
    }
    // Gives the first component of that type below the current screen, or null when there is no
    // screen or no match. Unlike At, it starts at the screen and not at the canvas.
    template <typename T>
    T* Find() const {
        std::vector<T*> found;
        if (Node* screen = app->Screens().Screen()) screen->GetComponentsInChildren(found, false);
        return found.empty() ? nullptr : found.front();
    }
    // Null when the current screen holds no hub. Callers ask again after each navigation, since a
    // rebuilt page has a new hub and an old pointer would dangle.
    UnitManagementHubView* Hub() const {
        std::vector<UnitManagementHubView*> hubs;
        if (Node* screen = app->Screens().Screen()) screen->GetComponentsInChildren(hubs, false);
        return hubs.empty() ? nullptr : hubs.front();
    }
    // Every hero of the starter team owned, so that its copy can go.
    void OwnTheStarters() {
        // This is a reference into the live profile, so the heroes count as owned at once. Ids
        // already present are skipped to keep the list free of duplicates. The ids have to cover
        // the team that the starter-balance copy writes.
        auto& owned = app->Runtime()->playerService->Profile().UnlockedUnits;
        for (const char* id : {"flare", "frost", "volt", "void", "ruzezire"})
            if (std::find(owned.begin(), owned.end(), id) == owned.end()) owned.emplace_back(id);
    }
    // Counts only what the test's own subscription has recorded. Without a subscription the answer
    // is 0 whatever happens, so a test expecting 0 must subscribe too.
    int TeamChanges() {
        return static_cast<int>(std::count_if(events.begin(), events.end(), [](const Core::Missions::GameEvent& e) {
            return e.Type == Core::Missions::GameEventType::TeamChanged;
        }));
    }
    std::vector<Core::Missions::GameEvent> events;
};

TEST_F(FormationHubTest, TheLobbyHomesEntriesOpenTheirScreens) {
    using Action = std::function<void()> Screens::Lobby::LobbyHomeContext::*;
    // The table holds pointers to members, not functions, so each entry is read from the context
    // fetched in its own round.
    const std::pair<Action, const char*> entries[] = {
        {&Screens::Lobby::LobbyHomeContext::OpenTeam, "TeamUpgradeScreen"},
        {&Screens::Lobby::LobbyHomeContext::OpenCosmetics, "TeamUpgradeScreen"},
        {&Screens::Lobby::LobbyHomeContext::OpenCollection, "CollectionScreen"},
        {&Screens::Lobby::LobbyHomeContext::OpenStore, "StoreScreen"},
        {&Screens::Lobby::LobbyHomeContext::OpenLeaderboard, "LeaderboardScreen"},
        {&Screens::Lobby::LobbyHomeContext::OpenProfile, "PlayerProfileScreen"},
    };
    for (const auto& [entry, screen] : entries) {
        SCOPED_TRACE(screen);
        // Going back to the lobby first keeps the previous round's screen from passing the check.
        // The first two entries both expect TeamUpgradeScreen, so without this the second could
        // pass without opening anything.
        app->Lobby().ShowLobby();
        Frames(2);
        const Screens::Lobby::LobbyHomeContext home = app->Lobby().HomeContext();
        // An unset entry is an empty std::function, and calling it would throw instead of failing
        // with the traced screen name.
        ASSERT_TRUE(home.*entry);
        (home.*entry)();
        Frames(2);
        EXPECT_EQ(app->Screens().CurrentScreenName(), screen);
    }
    // The team page is the hero hub on its units tab, as the collection page is.
    app->Lobby().HomeContext().OpenTeam();
    Frames(20);
    ASSERT_NE(Hub(), nullptr);
    EXPECT_EQ(Hub()->SelectedTabId(), "units");
    EXPECT_NE(Find<TeamFormationScreenView>(), nullptr);
    const Screens::Lobby::LobbyHomeContext home = app->Lobby().HomeContext();
    // These entries are only checked to be set; they are not called here.
    EXPECT_TRUE(home.ResolveVisual);
    EXPECT_TRUE(home.OpenGoldExchange && home.OpenDiamondStore && home.OpenSettings);
}

TEST_F(FormationHubTest, TheBattleRoadIsAnsweredTheOwnedWornCosmeticOfEachType) {
    using Core::Cosmetics::CosmeticType;
    Screens::Battle::IBattleRoadHost& road = app->RoadHost();
    auto& profile = app->Runtime()->playerService->Profile();
    // A new player wears the default battlefield it owns.
    const auto worn = road.EquippedCosmeticFor(CosmeticType::BattlefieldSkin, {});
    EXPECT_EQ(worn.Id, "Battlefield_DefaultSpaceArena");
    EXPECT_EQ(worn.AssetReference, "Battlefields/Battlefield_DefaultSpaceArena");
    // A look worn but not owned, or of another type, is none.
    auto& store = *app->Runtime()->cosmeticProfileStore;
    // The id belongs to another type than the slot it is put in, and the road has to answer with
    // an empty Id rather than pass it on.
    store.SetEquippedCosmetic(CosmeticType::BattlefieldSkin, "BallVisual_PurpleSword");
    EXPECT_TRUE(road.EquippedCosmeticFor(CosmeticType::BattlefieldSkin, {}).Id.empty());
    // The matching look is worn again before its ownership is removed, so the next empty answer
    // can come only from the missing ownership and not from the wrong type.
    store.SetEquippedCosmetic(CosmeticType::BattlefieldSkin, "Battlefield_DefaultSpaceArena");
    std::erase(profile.OwnedCosmetics, std::string("Battlefield_DefaultSpaceArena"));
    EXPECT_TRUE(road.EquippedCosmeticFor(CosmeticType::BattlefieldSkin, {}).Id.empty());
    EXPECT_TRUE(road.EquippedCosmeticFor(CosmeticType::BattleIntro, {}).Id.empty());
}

TEST_F(FormationHubTest, TheCollectionPageOpensOnTheFormationAndKeepsItsOtherTabs) {
    app->Lobby().NavigateLobbyPage(LobbyPage::Collection);
    Frames(20);
    EXPECT_EQ(app->Screens().CurrentScreenName(), "CollectionScreen");
    ASSERT_NE(Hub(), nullptr);
    EXPECT_EQ(Hub()->SelectedTabId(), "units");
    auto* formation = Find<TeamFormationScreenView>();
    ASSERT_NE(formation, nullptr);
    ASSERT_NE(formation->Grid(), nullptr);
    EXPECT_FALSE(formation->Grid()->Cards().empty());
    // The formation shows five slots, as many as the starter team has heroes.
    EXPECT_EQ(formation->Slots().size(), 5u);
    Press("HubTab_recommended");
    EXPECT_EQ(Hub()->SelectedTabId(), "recommended");
    EXPECT_NE(At("RecommendedTeam_starter-balance"), nullptr);
    Press("HubTab_backpack");
    EXPECT_EQ(Hub()->SelectedTabId(), "backpack");
    EXPECT_NE(At("BackpackPanel"), nullptr);
}

TEST_F(FormationHubTest, AnAssignmentWritesTheActivePresetAndIsAnnouncedOnce) {
    OwnTheStarters();
    // The handle stays in a local for the whole test so that the subscription lasts until the last
    // count.
    auto subscription =
        app->Runtime()->gameEvents->Subscribe([this](const Core::Missions::GameEvent& e) { events.push_back(e); });
    FormationArea().ShowCollection();
    Frames(5);
    auto* formation = Find<TeamFormationScreenView>();
    ASSERT_NE(formation, nullptr);
    const auto* active = app->Runtime()->teamPresets->ActivePreset();
    ASSERT_NE(active, nullptr);
    // An owned hero outside the team takes the first slot.
    std::string newcomer;
    // The loop doesn't stop at the first match, so the last owned hero outside the team is taken.
    // If every owned hero is already in the team, newcomer stays empty and the assert below ends
    // the test.
    for (const std::string& id : app->Runtime()->playerService->Profile().UnlockedUnits)
        if (std::find(active->UnitIds.begin(), active->UnitIds.end(), id) == active->UnitIds.end()) newcomer = id;
    ASSERT_FALSE(newcomer.empty());
    ASSERT_TRUE(formation->AssignUnit(0, newcomer));
    // The preset is fetched again so that the check reads what is active after the write. Slot 0
    // of the view is the front of UnitIds.
    EXPECT_EQ(app->Runtime()->teamPresets->ActivePreset()->UnitIds.front(), newcomer);
    EXPECT_EQ(TeamChanges(), 1);
    // A hero the player does not own is refused and announces nothing.
    EXPECT_FALSE(formation->AssignUnit(1, "no-such-hero"));
    // Still 1 from the accepted assignment: the refused one must not add a second event.
    EXPECT_EQ(TeamChanges(), 1);
}

TEST_F(FormationHubTest, AConfirmedCopyWritesTheActivePresetAndIsAnnouncedOnce) {
    OwnTheStarters();
    auto subscription =
        app->Runtime()->gameEvents->Subscribe([this](const Core::Missions::GameEvent& e) { events.push_back(e); });
    FormationArea().ShowFormationPage(LobbyPage::Collection, "recommended");
    Frames(5);
    Press("CopyRecommended_starter-balance");
    ASSERT_NE(At("ConfirmationModal"), nullptr);
    Press("Confirm", "ConfirmationModal");
    EXPECT_EQ(TeamChanges(), 1);
    const auto* active = app->Runtime()->teamPresets->ActivePreset();
    ASSERT_NE(active, nullptr);
    // Comparing vectors checks the order as well as the members, so the copy must keep the team's
    // slot order.
    EXPECT_EQ(active->UnitIds, (std::vector<std::string>{"flare", "frost", "volt", "void", "ruzezire"}));
    EXPECT_EQ(MessageText("Title"), "編隊已複製");

    // Closing the message rebuilds the hub on the tab the copy came from.
    Press("Close", "MessageModal");
    Frames(5);
    ASSERT_NE(Hub(), nullptr);
    EXPECT_EQ(Hub()->SelectedTabId(), "recommended");
    // Closing the message and rebuilding the hub must not announce the copy a second time.
    EXPECT_EQ(TeamChanges(), 1);
}

TEST_F(FormationHubTest, ARefusedCopyIsReportedAndAnnouncesNothing) {
    OwnTheStarters();
    auto subscription =
        app->Runtime()->gameEvents->Subscribe([this](const Core::Missions::GameEvent& e) { events.push_back(e); });
    FormationArea().ShowFormationPage(LobbyPage::Collection, "recommended");
    Frames(5);
    Press("CopyRecommended_starter-balance");
    // The heroes go while the player reads the question.
    app->Runtime()->playerService->Profile().UnlockedUnits.clear();
    // All five heroes were owned when the question opened, so the refusal shows that ownership is
    // checked again on confirming.
    Press("Confirm", "ConfirmationModal");
    EXPECT_EQ(TeamChanges(), 0);
    EXPECT_EQ(MessageText("Title"), "無法複製編隊");
    EXPECT_EQ(MessageText("Message"), "隊伍或收藏已變更，請重新確認。");
}

TEST_F(FormationHubTest, TheBackpackHandsItsRoutesOnAndAsksBeforeAnAmplifierIsTaken) {
    FormationArea().ShowFormationPage(LobbyPage::Collection, "backpack");
    Frames(5);
    // A hero's shards open that hero's constellation.
    FormationArea().OpenBackpackItem("unit_shard:frost");
    Frames(5);
    EXPECT_EQ(app->Screens().CurrentScreenName(), "UnitDetailScreen");
    EXPECT_EQ(HeroDetailArea().SelectedDetailUnitId(), "frost");
    auto* tabs = Find<Screens::Heroes::UnitDetailTabsView>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->SelectedTabId(), std::optional<std::string>("constellation"));

    // The shard route left for the hero's detail screen, so the backpack page is opened again
    // before the next route.
    FormationArea().ShowFormationPage(LobbyPage::Collection, "backpack");
    Frames(5);
    FormationArea().OpenBackpackItem("shards");
    ASSERT_NE(PelloranAppTestAccess::Growth(*app).GrowthJourneyShown(), nullptr);
    EXPECT_EQ(PelloranAppTestAccess::Growth(*app).GrowthJourneyShown()->SelectedTabId(), "shards");
    FormationArea().OpenBackpackItem("legendary");
    EXPECT_EQ(PelloranAppTestAccess::Growth(*app).GrowthJourneyShown()->SelectedTabId(), "legendary");
    FormationArea().OpenBackpackItem("somewhere-else");
    // An unknown route changes nothing: the growth screen from the calls before it stays up.
    EXPECT_EQ(app->Screens().CurrentScreenName(), "GrowthJourneyScreen");

    // Only a selectable amplifier is offered, and only once the player agrees.
    std::string amplifier;
    // No particular module is assumed. The last selectable one in the catalog is used, and the
    // assert below stops the test if there is none.
    for (const auto& module : Core::Overclock::OverclockCatalog::All())
        if (Core::Rewards::AncientChestRules::IsSelectable(module.Id)) amplifier = module.Id;
    ASSERT_FALSE(amplifier.empty());
    FormationArea().OpenBackpackItem("choose-chest-amp:no-such-module");
    EXPECT_EQ(At("ConfirmationModal"), nullptr);
    FormationArea().OpenBackpackItem("choose-chest-amp:" + amplifier);
    Frames(5);
    ASSERT_NE(At("ConfirmationModal"), nullptr);
    Core::Profile::PlayerProfile& profile = app->Runtime()->playerService->Profile();
    // The ticket is added only after the question is open, so asking doesn't depend on holding
    // one. Confirming then takes the amount from 1 to 0 and the owned count of the module from 0
    // to 1.
    profile.InventoryFor(Core::Rewards::AncientChestRules::AmplifierChoice).Amount = 1;
    EXPECT_EQ(profile.Overclock.Owned(amplifier), 0);
    Press("Confirm", "ConfirmationModal");
    Frames(5);
    // On a device profile the ticket becomes the module at once.
    EXPECT_EQ(profile.Overclock.Owned(amplifier), 1);
    EXPECT_EQ(profile.InventoryFor(Core::Rewards::AncientChestRules::AmplifierChoice).Amount, 0);
    EXPECT_EQ(MessageText("Title"), "增幅已加入背包");

    FormationArea().OpenBackpackItem("units");
    Frames(5);
    ASSERT_NE(Hub(), nullptr);
    EXPECT_EQ(Hub()->SelectedTabId(), "units");
}

TEST_F(FormationHubTest, TheRecommendedTeamsOpenTheCrewChartWhichAppliesAndReturns) {
    OwnTheStarters();
    auto subscription =
        app->Runtime()->gameEvents->Subscribe([this](const Core::Missions::GameEvent& e) { events.push_back(e); });
    FormationArea().ShowFormationPage(LobbyPage::Collection, "recommended");
    Frames(5);
    Press("SmartForm");
    EXPECT_EQ(app->Screens().CurrentScreenName(), "CrewChart");
    Node* apply = At("ApplyCrew");
    ASSERT_NE(apply, nullptr);
    // Whether the chart has a crew to apply depends on its state, and Press fails on a disabled
    // button. With the button disabled, the test checks only that the chart opens and has its
    // button.
    if (apply->GetComponent<Platform::Canvas::Button>()->IsInteractable()) {
        Press("ApplyCrew");
        EXPECT_EQ(TeamChanges(), 1);
        Press("CrewDone");
        Frames(5);
        ASSERT_NE(Hub(), nullptr);
        EXPECT_EQ(Hub()->SelectedTabId(), "recommended");
    }
}

TEST_F(FormationHubTest, AMissingRecommendedHeroOpensItsRoutesWhichComeBackToTheTeams) {
    // With flare alone owned, the other four heroes of the starter team are missing, which gives
    // the card its button for finding them.
    app->Runtime()->playerService->Profile().UnlockedUnits = {"flare"};
    FormationArea().ShowFormationPage(LobbyPage::Collection, "recommended");
    Frames(5);
    Node* find = At("FindMissing_starter-balance");
    ASSERT_NE(find, nullptr);
    Press("FindMissing_starter-balance");
    ASSERT_EQ(app->Screens().CurrentScreenName(), "HeroRouteScreen");
    Press("Back", "HeroRouteScreen");
    Frames(5);
    ASSERT_NE(Hub(), nullptr);
    EXPECT_EQ(Hub()->SelectedTabId(), "recommended");
}

TEST_F(FormationHubTest, BehindTheLobbyTheFormationIsBuiltACardPerStep) {
    // This root is built without being shown as the current screen, so the views are collected
    // from it directly instead of through Find.
    Node& root = app->Lobby().NewTabRoot(LobbyPage::Collection);
    LobbyPageBuild build = app->Lobby().BuildTabContents(LobbyPage::Collection, root);
    build.RunBatch(1, 1, {});
    std::vector<TeamFormationScreenView*> views;
    // Here inactive nodes are included, so the view is found whether or not the page behind the
    // lobby is active yet.
    root.GetComponentsInChildren(views, true);
    ASSERT_EQ(views.size(), 1u);
    // The hub and its units tab are there at once; the grid's cards come one step at a time.
    size_t steps = 1;
    while (!build.Done()) {
        build.RunBatch(1, 1, {});
        ++steps;
    }
    ASSERT_NE(views.front()->Grid(), nullptr);
    const size_t cards = views.front()->Grid()->Cards().size();
    EXPECT_GT(cards, 0u);
    // Holds only if no step adds several cards. With 8 cards built two at a time after the first
    // batch, the count would be 1 + 4 = 5 and the check would fail.
    EXPECT_GE(steps, cards);
    EXPECT_TRUE(views.front()->Grid()->FirstViewportReady());
    // The test made this tree and takes it down itself. The pointers in views lead into it and
    // must not be used afterwards.
    root.DestroyImmediate();
}

} // namespace
} // namespace Pelloran::Shell
