// The hero hub's tabs: the tabs kept, the one it starts on, and panes built once, when first shown.
#include "screens/collection/unit_management_hub_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/errors.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "ui/kit/ui_kit.h"

namespace Pelloran::Screens::Collection {
namespace {

namespace Ui = Platform::Ui;

class UnitManagementHubViewTest : public ::testing::Test {
protected:
    UnitManagementHubViewTest() : scene(engine), canvas(scene.CreateRoot("Canvas")) {
        canvas.AddComponent<Ui::Canvas>();
        UI::UiKit::Attach({&engine, nullptr, nullptr});
    }
    ~UnitManagementHubViewTest() override { UI::UiKit::Detach(); }

    UnitManagementHubContext Context(std::string initial) {
        UnitManagementHubContext c;
        c.InitialTabId = std::move(initial);
        for (const char* id : {"recommended", " ", "backpack"})
            c.Tabs.emplace_back(id, "推薦編隊", [this, id = std::string(id)](Ui::Node&) { built.push_back(id); });
        return c;
    }

    Platform::Engine engine;
    Ui::Scene scene;
    Ui::Node& canvas;
    std::vector<std::string> built;
};

TEST_F(UnitManagementHubViewTest, ItStartsOnTheAskedTabOrTheFirstAndBuildsEachPaneOnce) {
    const std::pair<const char*, const char*> starts[] = {
        {"backpack", "backpack"}, {"units", "recommended"}, {"", "recommended"}};
    for (const auto& [asked, shown] : starts) {
        built.clear();
        Ui::Node& screen = canvas.CreateChild(std::string("Hub_") + asked);
        UnitManagementHubView& hub = UnitManagementHubView::Build(&screen, Context(asked));
        EXPECT_EQ(hub.SelectedTabId(), shown) << asked;
        EXPECT_EQ(built, std::vector<std::string>{shown}) << asked;
        // The blank tab is left out.
        EXPECT_EQ(screen.FindDescendant("HubTab_"), nullptr);
    }
    Ui::Node& screen = canvas.CreateChild("Hub");
    built.clear();
    UnitManagementHubView& hub = UnitManagementHubView::Build(&screen, Context("recommended"));
    screen.FindDescendant("HubTab_backpack")->GetComponent<Ui::Button>()->OnClick().Raise();
    EXPECT_TRUE(hub.SelectTab("recommended"));
    EXPECT_TRUE(hub.SelectTab("backpack"));
    EXPECT_FALSE(hub.SelectTab("units"));
    EXPECT_EQ(hub.SelectedTabId(), "backpack");
    EXPECT_EQ(built, (std::vector<std::string>{"recommended", "backpack"}));
    EXPECT_TRUE(hub.Pane("backpack")->ActiveSelf());
    EXPECT_FALSE(hub.Pane("recommended")->ActiveSelf());
}

TEST_F(UnitManagementHubViewTest, ItNeedsAScreenAndATab) {
    EXPECT_THROW(UnitManagementHubView::Build(nullptr, Context("")), Platform::ArgumentNullError);
    UnitManagementHubContext none;
    none.Tabs.emplace_back("  ", "背包", nullptr);
    Ui::Node& screen = canvas.CreateChild("Hub");
    try {
        UnitManagementHubView::Build(&screen, none);
        FAIL() << "built without a tab";
    } catch (const Platform::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "At least one hub tab is required.");
        EXPECT_EQ(e.ParamName(), "context");
    }
}

} // namespace
} // namespace Pelloran::Screens::Collection
