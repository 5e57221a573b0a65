// The first-run story overlay: its pages, the one honoured choice and the landed opening.
#include "screens/onboarding/first_beacon.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "tests/support/headless_canvas.h"
#include "ui/kit/combat_visual_layers.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::Screens::Onboarding {
namespace {

using Platform::Canvas::Node;
using UI::StarCourtArt;

// Runs the story overlay on a headless canvas and counts what its buttons report. Open builds the
// overlay with five callbacks, each raising its own slot of calls; a test presses controls by node
// name and reads both the expected slot and the total, which would reveal a second callback fired
// beside the right one. Open also stores the layer that Press and LabelOf search, so it has to run
// before them. The enum values serve as indexes into calls, and the last one gives the array its
// size.
enum Exit { Leave, Missions, Start, Journey, Map, Exits };

class FirstBeaconTest : public ::testing::Test {
protected:
    // Build tells the callbacks apart by position alone, so the order here must match its
    // parameters. With landed false the story opens on page 0, with true on page 2.
    FirstBeacon& Open(bool landed) {
        Node& layer = FirstBeacon::Build(
            ui.root, landed, [this] { ++calls[Leave]; }, [this] { ++calls[Missions]; }, [this] { ++calls[Start]; },
            [this] { ++calls[Journey]; }, [this] { ++calls[Map]; });
        layer_ = &layer;
        return *layer.GetComponent<FirstBeacon>();
    }
    void Press(const char* name) {
        Node* node = layer_->FindDescendant(name);
        // A fatal assertion leaves only this helper; the calling test carries on after a missing
        // node is reported.
        ASSERT_NE(node, nullptr) << name;
        node->GetComponent<Platform::Canvas::Button>()->Press();
    }
    int Total() const {
        int n = 0;
        for (int c : calls) n += c;
        return n;
    }
    std::string LabelOf(const char* button) const {
        return layer_->FindDescendant(button)->FindChild("Label")->GetComponent<Platform::Canvas::Text>()->GetText();
    }

    Testing::HeadlessCanvas ui;
    std::array<int, Exits> calls{};
    Node* layer_ = nullptr;
};

TEST_F(FirstBeaconTest, EveryExitInvokesItsOneCallbackOnceAndClosesTheOverlay) {
    struct Case {
        const char* Button;
        bool Landed;
        Exit Expected;
    };
    // GuideNext is listed for the landed story alone, where it reports Journey. The lesson start
    // is reached from page 1 and has its own test below.
    const Case cases[] = {
        {"MissionIntroClose", false, Leave},
        {"SkipNewPlayerMissions", false, Leave},
        {"OpenNewPlayerMissions", false, Missions},
        {"HarborMap", false, Map},
        {"MissionIntroClose", true, Leave},
        {"SkipNewPlayerMissions", true, Leave},
        {"OpenNewPlayerMissions", true, Missions},
        {"HarborMap", true, Map},
        {"GuideNext", true, Journey},
    };
    // The pressed control is in this list too, so the loop also covers a double click on the exit
    // itself.
    const char* every[] = {"MissionIntroClose", "SkipNewPlayerMissions", "OpenNewPlayerMissions", "HarborMap",
                           "GuideNext",         "TouchPanorama"};
    for (const Case& k : cases) {
        // One fixture serves all the cases, so the counters start again from zero for each.
        calls = {};
        FirstBeacon& beacon = Open(k.Landed);
        Press(k.Button);
        EXPECT_TRUE(beacon.Closed()) << k.Button;
        // Every later click, on any control, is ignored.
        for (const char* other : every) Press(other);
        EXPECT_EQ(calls[k.Expected], 1) << k.Button << (k.Landed ? " landed" : "");
        EXPECT_EQ(Total(), 1) << k.Button << (k.Landed ? " landed" : "");
        // The overlay leaves its removal to the shell.
        EXPECT_FALSE(layer_->IsDestroyed());
        // The overlay only reports its exit, so the test removes it before the next Open builds
        // another under the same root.
        layer_->DestroyImmediate();
    }
}

TEST_F(FirstBeaconTest, TheFirstPageAdvancesByTouchToTheLessonPageWhichStartsTheLessonOnce) {
    FirstBeacon& beacon = Open(false);
    EXPECT_EQ(beacon.Page(), 0);
    EXPECT_EQ(beacon.Heading()->GetText(), "星港熄燈了");
    EXPECT_EQ(beacon.Folio()->GetText(), "星港序章　1 / 3");
    EXPECT_EQ(LabelOf("GuideNext"), "打開羅盤");
    EXPECT_EQ(LabelOf("SkipNewPlayerMissions"), "略過");
    EXPECT_FALSE(beacon.Cue().has_value());
    // The first page reads the top band of the picture book.
    EXPECT_NEAR(beacon.Scene()->UvRect().y, 2.0f / 3.0f + 0.002f, 1e-4f);

    Press("TouchPanorama");
    EXPECT_EQ(beacon.Page(), 1);
    EXPECT_EQ(Total(), 0);
    EXPECT_FALSE(beacon.Closed());
    EXPECT_EQ(beacon.Heading()->GetText(), "烈焰醒來了");
    EXPECT_EQ(beacon.Lead()->GetText(), "第一位同行者");
    EXPECT_EQ(beacon.Story()->GetText(), "召喚兩顆一星烈焰，把牠們合成二星。和烈焰一起守住核心，重新點亮航道。");
    EXPECT_EQ(LabelOf("GuideNext"), "出發守護航道");
    EXPECT_EQ(beacon.Folio()->GetText(), "星港序章　2 / 3");
    EXPECT_EQ(beacon.Cue(), Audio::GameSfx::FireIgnite);
    EXPECT_EQ(beacon.Lights()->Scene(), 1);
    // One page on is one third lower in the book: v was about 0.6687 on page 0 and is about 0.3353
    // here, with the same margin of 0.002.
    EXPECT_NEAR(beacon.Scene()->UvRect().y, 1.0f / 3.0f + 0.002f, 1e-4f);
    // On page 1 the first two stops are gilt and the third is still jade; on the last page all
    // three are gilt.
    const Platform::Color tints[] = {StarCourtArt::Gilt, StarCourtArt::Gilt, StarCourtArt::Jade};
    for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(beacon.Stop(k)->Enamel(), tints[k]) << k;

    // Two quick clicks on the lesson button start it once.
    Press("GuideNext");
    Press("GuideNext");
    EXPECT_EQ(calls[Start], 1);
    EXPECT_EQ(Total(), 1);
    // Starting the lesson does not turn the page, although the same button stays on show.
    EXPECT_EQ(beacon.Page(), 1);
}

TEST_F(FirstBeaconTest, ALandedStoryOpensOnTheLastPageWithEveryStationGilt) {
    FirstBeacon& beacon = Open(true);
    EXPECT_EQ(beacon.Page(), 2);
    EXPECT_EQ(beacon.Folio()->GetText(), "星港序章　3 / 3");
    EXPECT_EQ(beacon.Heading()->GetText(), "船隊回港了");
    EXPECT_EQ(LabelOf("SkipNewPlayerMissions"), "返回大廳");
    EXPECT_EQ(LabelOf("GuideNext"), "查看七日航海圖");
    EXPECT_EQ(beacon.Cue(), Audio::GameSfx::AccentDawnray);
    for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(beacon.Stop(k)->Enamel(), StarCourtArt::Gilt) << k;

    // The scene no longer advances on the last page; the main button opens the chart once.
    Press("TouchPanorama");
    EXPECT_EQ(Total(), 0);
    EXPECT_FALSE(beacon.Closed());
    Press("GuideNext");
    Press("GuideNext");
    EXPECT_EQ(calls[Journey], 1);
    EXPECT_EQ(Total(), 1);
}

TEST_F(FirstBeaconTest, TheOverlaySortsAtLeastAt225AndKeepsAHigherOrder) {
    Node& first = FirstBeacon::Build(ui.root, false, {}, {}, {}, {}, {});
    EXPECT_EQ(first.GetComponent<Platform::Canvas::Canvas>()->SortingOrder(), 225);

    // With many modal layers open the next free order is above 225 and stays.
    for (int i = 0; i < 40; ++i)
        UI::CombatVisualLayers::ConfigureModalLayer(
            &UI::UiFactory::Rect("Modal" + std::to_string(i), ui.root, {0, 0}, {1, 1}));
    // Read before the second Build, which is expected to take exactly this order.
    const int32_t next = UI::CombatVisualLayers::NextModalOrder();
    // Makes sure the 40 modal layers really went past the floor of 225; otherwise the next
    // comparison could not tell a kept higher order from the floor.
    ASSERT_GT(next, 225);
    Node& layer = FirstBeacon::Build(ui.root, false, {}, {}, {}, {}, {});
    EXPECT_EQ(layer.GetComponent<Platform::Canvas::Canvas>()->SortingOrder(), next);
}

} // namespace
} // namespace Pelloran::Screens::Onboarding
