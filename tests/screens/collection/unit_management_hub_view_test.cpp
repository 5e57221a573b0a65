// The hero hub: the tabs kept and the one it starts on, its regions, panes built once when first
// shown, the tab buttons' look and the pane's fade-and-grow on real frame time.
#include "screens/collection/unit_management_hub_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/errors.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/safe_area_fitter.h"
#include "ui/kit/ui_kit.h"

namespace Pelloran::Screens::Collection {
namespace {

namespace Ui = Platform::Canvas;

// The engine and the kit are shared by the whole suite, while each test gets its own scene, canvas
// and build log. State left on the engine therefore reaches the next test unless the constructor
// resets it.
class UnitManagementHubViewTest : public ::testing::Test {
protected:
    // One kit for the suite: its painted backdrop and icon sheets are made once.
    static void SetUpTestSuite() {
        // The kit is handed a raw pointer to the engine, so the engine is made first, and at the
        // end the kit is detached before the engine is destroyed.
        engine = std::make_unique<Platform::Engine>();
        UI::UiKit::Attach({engine.get(), nullptr, nullptr});
    }
    static void TearDownTestSuite() {
        UI::UiKit::Detach();
        engine.reset();
    }
    UnitManagementHubViewTest() : scene(*engine), canvas(scene.CreateRoot("Canvas")) {
        canvas.AddComponent<Ui::Canvas>();
        // Two tests set the shared engine's time scale to 0, so every test starts by putting it
        // back to 1.
        engine->SetTimeScale(1);
    }

    // The tabs are two usable ones with a blank id between them, and "recommended" is first, so it
    // is the fallback. Each builder only writes its id to the log, which shows which panes were
    // built and in what order. The builders hold this fixture, so a context must not outlive the
    // test.
    UnitManagementHubContext Context(std::string initial) {
        UnitManagementHubContext c;
        c.InitialTabId = std::move(initial);
        for (const char* id : {"recommended", " ", "backpack"})
            c.Tabs.emplace_back(id, "推薦編隊", [this, id = std::string(id)](Ui::Node&) { built.push_back(id); });
        return c;
    }
    // Each call makes a new numbered screen and leaves the earlier ones in the scene. Several hubs
    // can therefore hold nodes of the same name, and lookups have to start at the hub's own node,
    // not at the canvas.
    UnitManagementHubView& Build(const UnitManagementHubContext& context) {
        Ui::Node& screen = canvas.CreateChild("Hub" + std::to_string(++screens));
        return UnitManagementHubView::Build(&screen, context);
    }
    // The region has to exist in the hub, as the node found is used directly. The result is the
    // anchor's lower edge as a fraction of the parent's height.
    static float AnchorBottom(const UnitManagementHubView& hub, std::string_view region) {
        return hub.GetNode().FindDescendant(region)->Transform().AnchorMin().y;
    }

    // Set only between the suite's set-up and tear-down; the fixture's constructor relies on it.
    static inline std::unique_ptr<Platform::Engine> engine;
    // The scene has to stay declared before the canvas, because the canvas refers to a root node
    // that the scene creates and owns.
    Ui::Scene scene;
    Ui::Node& canvas;
    std::vector<std::string> built;
    int screens = 0;
};

TEST_F(UnitManagementHubViewTest, ItStartsOnTheAskedTabOrTheFirstAndBuildsEachPaneOnce) {
    // Ids match exactly: "Backpack" is not "backpack".
    const std::pair<const char*, const char*> starts[] = {
        {"backpack", "backpack"}, {"units", "recommended"}, {"", "recommended"}, {"Backpack", "recommended"}};
    for (const auto& [asked, shown] : starts) {
        // The log grows with every hub, so it is emptied to leave just what this one builds. A
        // single id in it shows that the tabs not yet opened have built nothing.
        built.clear();
        UnitManagementHubView& hub = Build(Context(asked));
        EXPECT_EQ(hub.SelectedTabId(), shown) << asked;
        EXPECT_EQ(built, std::vector<std::string>{shown}) << asked;
        // The blank tab is left out.
        EXPECT_EQ(hub.GetNode().FindDescendant("HubTab_"), nullptr);
        EXPECT_EQ(hub.GetNode().FindDescendant("HubPane_"), nullptr);
    }
    built.clear();
    UnitManagementHubView& hub = Build(Context("recommended"));
    // A click takes the same route as SelectTab. It builds the backpack pane, so the later calls
    // find both panes made and the log stays at two entries. The refused ids, unknown or blank,
    // return false and leave the selection alone.
    hub.GetNode().FindDescendant("HubTab_backpack")->GetComponent<Ui::Button>()->OnClick().Raise();
    EXPECT_TRUE(hub.SelectTab("recommended"));
    EXPECT_TRUE(hub.SelectTab("backpack"));
    EXPECT_FALSE(hub.SelectTab("units"));
    EXPECT_FALSE(hub.SelectTab(" "));
    EXPECT_EQ(hub.SelectedTabId(), "backpack");
    EXPECT_EQ(built, (std::vector<std::string>{"recommended", "backpack"}));
    // Switching away only deactivates the old pane. It stays in the hub, which is why coming back
    // to it needs no second build.
    EXPECT_TRUE(hub.Pane("backpack")->ActiveSelf());
    EXPECT_FALSE(hub.Pane("recommended")->ActiveSelf());
    EXPECT_EQ(hub.Pane("backpack")->Name(), "HubPane_backpack");
}

TEST_F(UnitManagementHubViewTest, ItNeedsAScreenAndATab) {
    EXPECT_THROW(UnitManagementHubView::Build(nullptr, Context("")), Platform::ArgumentNullError);
    UnitManagementHubContext none;
    // The context does hold a tab, but its id is only spaces. Tabs are counted after the blank
    // ones are dropped, so this one counts as none.
    none.Tabs.emplace_back("  ", "背包", nullptr);
    Ui::Node& screen = canvas.CreateChild("Hub");
    // Caught by hand because the message and the parameter name are checked as well as the type.
    // FAIL leaves the test at once if nothing was thrown.
    try {
        UnitManagementHubView::Build(&screen, none);
        FAIL() << "built without a tab";
    } catch (const Platform::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "At least one hub tab is required.");
        EXPECT_EQ(e.ParamName(), "context");
    }
}

TEST_F(UnitManagementHubViewTest, TheRegionsSitInTheSafeAreaWithTheTopBarOnlyWhenOneIsBuilt) {
    // No top bar builder is set, so the hub must not create even an empty region for it.
    UnitManagementHubContext plain = Context("recommended");
    UnitManagementHubView& bare = Build(plain);
    EXPECT_EQ(bare.GetNode().FindDescendant("UnitManagementTopBarRoot"), nullptr);
    Ui::Node* safe = bare.GetNode().FindChild("UnitManagementSafeArea");
    ASSERT_NE(safe, nullptr);
    EXPECT_NE(safe->GetComponent<UI::SafeAreaFitter>(), nullptr);
    for (const char* region : {"UnitManagementFirstLayerTabs", "UnitManagementTabContent"})
        EXPECT_NE(safe->FindChild(region), nullptr) << region;

    UnitManagementHubContext topped = Context("recommended");
    Ui::Node* given = nullptr;
    // Keeps the address of the node the builder receives, to show that it is the top bar region
    // itself and not some parent or copy.
    topped.BuildPlayerTopBar = [&](Ui::Node& region) { given = &region; };
    UnitManagementHubView& hub = Build(topped);
    Ui::Node* topBar = hub.GetNode().FindDescendant("UnitManagementTopBarRoot");
    ASSERT_NE(topBar, nullptr);
    EXPECT_EQ(given, topBar);
    EXPECT_EQ(topBar->Parent()->Name(), "UnitManagementSafeArea");

    // The pane area's bottom leaves room for the bottom navigation, within 0..0.3.
    const std::pair<float, float> insets[] = {{-1, 0}, {0.5f, 0.3f}, {0.13f, 0.13f}};
    // An inset of -1 is raised to 0, 0.5 is cut to 0.3 and 0.13 passes unchanged. The upper edge
    // stays at 0.805, so a larger inset shrinks the pane area from below, to 0.505 of the height
    // at the least.
    for (const auto& [asked, bottom] : insets) {
        UnitManagementHubContext c = Context("recommended");
        c.BottomNavigationInset = asked;
        UnitManagementHubView& view = Build(c);
        EXPECT_FLOAT_EQ(AnchorBottom(view, "UnitManagementTabContent"), bottom) << asked;
        EXPECT_FLOAT_EQ(view.GetNode().FindDescendant("UnitManagementTabContent")->Transform().AnchorMax().y, 0.805f);
    }
}

TEST_F(UnitManagementHubViewTest, TheDefaultTabsCarryTheirIconsAndAnUnknownTabOnlyItsLabel) {
    std::vector<std::string> calls;
    UnitManagementHubContext c;
    // The builders are passed in tab order: units, recommended, backpack. Each logs its own name,
    // so a swapped pair would show up as the wrong entry for the first pane.
    c.Tabs = UnitManagementHubContext::CreateDefaultTabs([&](Ui::Node&) { calls.push_back("units"); },
                                                         [&](Ui::Node&) { calls.push_back("recommended"); },
                                                         [&](Ui::Node&) { calls.push_back("backpack"); });
    // The spaces around the label are trimmed by the time it is read back below. The null builder
    // is allowed and is used at the end of the test.
    c.Tabs.emplace_back("events", " 活動 ", nullptr);
    ASSERT_EQ(c.Tabs.size(), 4u);
    EXPECT_EQ(c.Tabs[0].Label, "英雄資訊");
    EXPECT_EQ(c.Tabs[1].Label, "推薦編隊");
    EXPECT_EQ(c.Tabs[2].Label, "背包");
    EXPECT_EQ(c.Tabs[3].Label, "活動");
    UnitManagementHubView& hub = Build(c);
    EXPECT_EQ(hub.SelectedTabId(), "units");
    EXPECT_EQ(calls, std::vector<std::string>{"units"});

    // A null icon name marks the tab that should carry a label and nothing else.
    const std::pair<const char*, const char*> icons[] = {
        {"units", "GuideIconSlot"}, {"recommended", "TeamIconSlot"}, {"backpack", "BagIconSlot"}, {"events", nullptr}};
    Ui::Node* bar = hub.GetNode().FindDescendant("UnitManagementFirstLayerTabs");
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->GetComponent<Ui::HorizontalLayoutGroup>()->Spacing(), 12);
    for (const auto& [id, icon] : icons) {
        Ui::Node* button = bar->FindChild(std::string("HubTab_") + id);
        ASSERT_NE(button, nullptr) << id;
        const Ui::RectTransform& label = button->FindChild("Label")->Transform();
        // With an icon the label starts at 0.3 of the button's width, which leaves the left part
        // to the icon. Without one it starts before 0.1, and the single child shows that no empty
        // icon slot was left behind.
        if (icon) {
            EXPECT_NE(button->FindChild(icon), nullptr) << id;
            EXPECT_FLOAT_EQ(label.AnchorMin().x, 0.3f) << id;
            EXPECT_FLOAT_EQ(label.AnchorMax().x, 0.96f) << id;
        } else {
            EXPECT_EQ(button->ChildCount(), 1u) << id;
            EXPECT_LT(label.AnchorMin().x, 0.1f) << id;
        }
    }
    // A tab without a builder shows an empty pane.
    EXPECT_TRUE(hub.SelectTab("events"));
    EXPECT_TRUE(hub.Pane("events")->ActiveSelf());
    EXPECT_EQ(hub.Pane("events")->ChildCount(), 0u);
}

TEST_F(UnitManagementHubViewTest, TheSelectedTabLooksGoldAndTheOthersPlain) {
    UnitManagementHubView& hub = Build(Context("recommended"));
    // Reads the outline and label colors from the live nodes on every call, so the same helper
    // serves before and after a switch.
    auto look = [&](const char* id) {
        Ui::Node* button = hub.GetNode().FindDescendant(std::string("HubTab_") + id);
        return std::pair{button->GetComponent<Ui::Outline>()->EffectColor(),
                         button->FindChild("Label")->GetComponent<Ui::Text>()->GetColor()};
    };
    EXPECT_EQ(look("recommended").first, UI::OrluneUi::Gold());
    EXPECT_EQ(look("recommended").second, UI::CrystalUi::InkOn(2));
    EXPECT_EQ(look("backpack").first, UI::OrluneUi::Border());
    EXPECT_EQ(look("backpack").second, UI::CrystalUi::MutedInk());
    // Built without animation: nothing runs.
    UnitManagementTabController* tabs = hub.Controller();
    ASSERT_NE(tabs, nullptr);
    EXPECT_FALSE(tabs->ButtonView("recommended")->Running());

    // No frame runs between the switch and the color checks, so the colors change at once and only
    // the animation needs time.
    ASSERT_TRUE(hub.SelectTab("backpack"));
    EXPECT_EQ(look("backpack").first, UI::OrluneUi::Gold());
    EXPECT_EQ(look("recommended").second, UI::CrystalUi::MutedInk());
    UnitManagementTabButtonView* backpack = tabs->ButtonView("backpack");
    EXPECT_TRUE(backpack->Running());
    EXPECT_FLOAT_EQ(backpack->Duration(), 0.18f);
    // Real frame time: a paused game does not hold the tabs.
    engine->SetTimeScale(0);
    // The switch lasts 0.18 seconds. One frame of 0.1 leaves it running and the second brings it
    // to 0.2, past the end, where the scale must be exactly 1 again.
    engine->Frame(0.1);
    EXPECT_TRUE(backpack->Running());
    engine->Frame(0.1);
    EXPECT_FALSE(backpack->Running());
    EXPECT_EQ(backpack->GetNode().Transform().LocalScale().x, 1);
}

TEST_F(UnitManagementHubViewTest, AShownPaneFadesAndGrowsOverTheThemesClampedTabTime) {
    struct Case {
        bool theme;
        bool animation;
        float token;
        float seconds;
    };
    // Without a theme, or with a theme that has no animation part, the time is 0.18. A given time
    // is held within 0.15 to 0.22: 0.5 becomes 0.22, 0.05 becomes 0.15 and 0.2 stays.
    const Case cases[] = {{false, false, 0, 0.18f},
                          {true, false, 0, 0.18f},
                          {true, true, 0.5f, 0.22f},
                          {true, true, 0.05f, 0.15f},
                          {true, true, 0.2f, 0.2f}};
    for (const Case& k : cases) {
        UI::UIThemeDefinition theme;
        if (k.animation) {
            theme.Animation.emplace();
            theme.Animation->TabSeconds = k.token;
        }
        UnitManagementHubContext c = Context("recommended");
        c.Theme = k.theme ? &theme : nullptr;
        UnitManagementHubView& hub = Build(c);
        Ui::Node* pane = hub.Pane("recommended");
        auto* first = pane->GetComponent<UnitManagementPaneTransition>();
        ASSERT_NE(first, nullptr);
        // The initial tab shows at once.
        EXPECT_FALSE(first->Running());
        EXPECT_EQ(pane->GetComponent<Ui::CanvasGroup>()->Alpha(), 1);
        // Only a switch after the build animates. The pane and the tab button must get the same
        // duration, so that they finish together.
        ASSERT_TRUE(hub.SelectTab("backpack"));
        auto* shown = hub.Pane("backpack")->GetComponent<UnitManagementPaneTransition>();
        EXPECT_FLOAT_EQ(shown->Duration(), k.seconds) << k.token;
        EXPECT_FLOAT_EQ(hub.Controller()->ButtonView("backpack")->Duration(), k.seconds) << k.token;
    }

    // A bare node without a hub, so the fade can be followed frame by frame. It has no CanvasGroup
    // beforehand; Play has to add one.
    Ui::Node& pane = canvas.CreateChild("Pane");
    UnitManagementPaneTransition* fade = UnitManagementPaneTransition::Play(&pane, 0.2f);
    auto* group = pane.GetComponent<Ui::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Alpha(), 0);
    EXPECT_FLOAT_EQ(pane.Transform().LocalScale().x, 0.985f);
    engine->SetTimeScale(0);
    // 0.1 of 0.2 seconds is half the way: the alpha is 0.5 and the scale 0.985 + 0.5 * 0.015 =
    // 0.9925. The time scale is 0, so this progress comes from real time.
    engine->Frame(0.1);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
    EXPECT_FLOAT_EQ(pane.Transform().LocalScale().y, 0.9925f);
    // The total is now 0.25 seconds, past the 0.2 asked for. The end values must be exactly 1,
    // with no overshoot.
    engine->Frame(0.15);
    EXPECT_EQ(group->Alpha(), 1);
    EXPECT_EQ(pane.Transform().LocalScale().x, 1);
    EXPECT_FALSE(fade->Running());
    // Negative seconds show at once; losing the alpha handle stops a running fade.
    EXPECT_EQ(UnitManagementPaneTransition::Play(&pane, -1)->Duration(), 0);
    EXPECT_EQ(group->Alpha(), 1);
    UnitManagementPaneTransition::Play(&pane, 1);
    // Only 0.2 of the 1 second passes in the two frames below, so the fade cannot have run out by
    // itself; it stops because its alpha group is gone.
    group->Destroy();
    engine->Frame(0.1);
    engine->Frame(0.1);
    EXPECT_FALSE(fade->Running());
    // A missing pane gives null back instead of an error, unlike building a hub on a missing
    // screen.
    EXPECT_EQ(UnitManagementPaneTransition::Play(nullptr, 1), nullptr);
}

TEST_F(UnitManagementHubViewTest, SelectingTheShownTabAgainNeitherRebuildsNorRestartsTheFade) {
    UnitManagementHubView& hub = Build(Context("recommended"));
    ASSERT_TRUE(hub.SelectTab("backpack"));
    auto* fade = hub.Pane("backpack")->GetComponent<UnitManagementPaneTransition>();
    // Brings the 0.18 second fade partway, so that a restart would be visible as an elapsed time
    // back at 0.
    engine->Frame(0.1);
    const float elapsed = fade->Elapsed();
    EXPECT_GT(elapsed, 0);
    // True means that the tab is the one shown, even when nothing had to change. No frame runs
    // before the next check, so the elapsed time has to match exactly.
    EXPECT_TRUE(hub.SelectTab("backpack"));
    EXPECT_EQ(fade->Elapsed(), elapsed);
    EXPECT_TRUE(fade->Running());
    EXPECT_EQ(built, (std::vector<std::string>{"recommended", "backpack"}));
}

} // namespace
} // namespace Pelloran::Screens::Collection
