// The star-fate ribbon of the attributes page: its count, where its five stations sit, how each looks
// for its rank's state, and that a station opens the chart page on its rank.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/units/unit_definition.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/text.h"
#include "screens/heroes/unit_constellation_art_view.h"
#include "screens/heroes/unit_detail_tabs_view.h"
#include "tests/support/headless_canvas.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/star_court_medal.h"
#include "ui/kit/star_court_motion.h"

namespace Pelloran::Screens::Heroes {
namespace {

namespace Ui = Platform::Canvas;
using Platform::Color;

// Builds the fate ribbon on a headless canvas and checks its nodes directly, without drawing.
// Context supplies a hero with two ranks lit, the third ready and the last two locked, and the
// first test compares position, name, medal, spark and emblem colour with that state. The second
// test builds the tabs as well and presses a station, following the press through to the selected
// tab and the chart's selected rank.
constexpr Color HeroColour{0.9f, 0.4f, 0.2f, 1};
// The channels are 161, 164, 154 and 247 divided by 255.
constexpr Color DimEnamel{0.6313726f, 0.6431373f, 0.6039216f, 0.96862745f};

UnitDetailTabsContext Context() {
    auto hero = std::make_shared<Core::Units::UnitDefinition>();
    hero->Configure("flare", "烈焰", 24, 1, Core::Units::UnitRarity::Legendary, nullptr);
    hero->ConfigureCombat(Core::Units::UnitCombatStyle::Single, 1, 1, 1, 0, 1, 0, 0.45f, HeroColour);
    UnitDetailTabsContext context;
    context.Definition = hero;
    Core::Profile::UnitProgressionEntry progression;
    progression.UnitId = "flare";
    // This rank has to agree with the Unlocked flags set below; the ribbon's count is expected to
    // read 2 of 5.
    progression.Constellation = 2;
    context.Progression = progression;
    const char* names[] = {"初耀", "天穹", "第3命", "星河", "終焉"};
    for (int32_t i = 1; i <= 5; ++i) {
        UnitDetailConstellationNodeContext node;
        node.Index = i;
        node.Name = names[i - 1];
        node.Unlocked = i <= 2;
        node.CanUnlock = i == 3;
        context.Constellations.push_back(node);
    }
    return context;
}

// The tolerance absorbs float rounding yet stays far below one step of an 8-bit channel, about
// 0.0039, so neighbouring byte colours still differ. Alpha counts too.
bool Same(Color a, Color b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f &&
           std::abs(a.a - b.a) < 1e-4f;
}

class FateRibbonTest : public ::testing::Test {
protected:
    // The stations use the same child names, such as StarName and Gilt, so a search for one of
    // those must pass the station as `under`; a search from the root could not tell them apart.
    Ui::Node* At(std::string_view name, const Ui::Node* under = nullptr) const {
        return (under ? *under : canvas.root).FindDescendant(name, false);
    }

    Pelloran::Testing::HeadlessCanvas canvas;
};

TEST_F(FateRibbonTest, FiveStationsSitEvenlyAndEachShowsItsRanksState) {
    Ui::Node& column = canvas.root.CreateChild("Column");
    column.Transform().Stretch();
    UnitDetailTabsView::BuildFateRibbon(column, Context());
    Ui::Node* ribbon = At("FateRibbon");
    ASSERT_NE(ribbon, nullptr);
    EXPECT_EQ(At("FateProgress")->GetComponent<Ui::Text>()->GetText(), "2 / 5 已啟動");
    EXPECT_EQ(At("FateHeader")->GetComponent<Ui::Text>()->GetText(), "星命");

    struct Case {
        float x;
        std::string name;
        Color medal;
        bool spark;
    };
    // The centres lie 0.177 apart around the middle: 0.146, 0.323, 0.5, 0.677, 0.854. A ready rank
    // has the same Ink medal as a locked one, and is told apart by its spark and its emblem
    // colour.
    const Case cases[] = {
        {0.146f, "初耀", HeroColour, true},
        {0.323f, "天穹", HeroColour, true},
        {0.5f, "第3命", UI::StarCourtArt::Ink, true},
        {0.677f, "星河", UI::StarCourtArt::Ink, false},
        {0.854f, "終焉", UI::StarCourtArt::Ink, false},
    };
    for (size_t i = 0; i < 5; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const Ui::Node* box = At("InspectFate_" + std::to_string(i + 1), ribbon);
        ASSERT_NE(box, nullptr);
        // The centre is the mean of the left and right anchors, so the station's width may change
        // without failing this.
        EXPECT_NEAR((box->Transform().AnchorMin().x + box->Transform().AnchorMax().x) / 2, c.x, 1e-4f);
        EXPECT_NE(box->GetComponent<Ui::Button>(), nullptr);
        EXPECT_EQ(At("StarName", box)->GetComponent<Ui::Text>()->GetText(), c.name);
        const auto* gilt = At("Gilt", box)->GetComponent<UI::StarCourtMedal>();
        EXPECT_EQ(gilt->Shape(), UI::StarCourtMedal::Cut::Seal);
        EXPECT_TRUE(Same(gilt->Enamel(), c.medal));
        const Ui::Node* spark = At("Spark", box);
        // Presence is compared both ways: a spark on a locked station fails as much as a missing
        // one on a lit or ready station.
        ASSERT_EQ(spark != nullptr, c.spark);
        if (spark) {
            EXPECT_NE(spark->GetComponent<UI::StarCourtMotion>(), nullptr);
        }
        // The rank's emblem is drawn in the motif: white when lit, ivory when ready, dim otherwise.
        std::vector<Ui::Graphic*> emblem;
        At("Motif", box)->GetComponentsInChildren(emblem, false);
        ASSERT_FALSE(emblem.empty());
        // The index starts at 0, so i < 2 covers ranks 1 and 2, and i == 2 is rank 3.
        const Color enamel = i < 2 ? Color::White() : i == 2 ? UI::StarCourtArt::Ivory : DimEnamel;
        // The colour is read from the last graphic collected under the motif; the assertion above
        // keeps back() off an empty list.
        EXPECT_TRUE(Same(emblem.back()->GetColor(), enamel));
    }
}

TEST_F(FateRibbonTest, AStationOpensTheChartPageOnItsRank) {
    canvas.root.Transform().Stretch();
    UnitDetailTabsView& tabs = UnitDetailTabsView::Build(&canvas.root, Context());
    if (!tabs.Pane("constellation")) GTEST_SKIP() << "the tabs have no constellation page here";
    Ui::Node& column = canvas.root.CreateChild("Column");
    column.Transform().Stretch();
    // The ribbon gets the context the tabs hold, because a fresh Context() would have no link to
    // them and the press could not change their page.
    UnitDetailTabsView::BuildFateRibbon(column, tabs.Context());
    // Checked before the press, so that the change of tab below is known to come from it.
    ASSERT_EQ(tabs.SelectedTabId(), std::optional<std::string>("attributes"));
    At("InspectFate_4")->GetComponent<Ui::Button>()->Press();
    EXPECT_EQ(tabs.SelectedTabId(), std::optional<std::string>("constellation"));
    std::vector<UnitConstellationArtView*> charts;
    tabs.Pane("constellation")->GetComponentsInChildren(charts, true);
    // Without chart art the test ends here, with the change of tab already checked.
    if (!tabs.HasArtConstellation()) return;
    ASSERT_FALSE(charts.empty());
    // Ranks count from 1 here, so InspectFate_4 selects 4 and not 3.
    EXPECT_EQ(charts.front()->SelectedNodeIndex(), 4);
    EXPECT_FALSE(charts.front()->LedgerShown());
}

} // namespace
} // namespace Pelloran::Screens::Heroes
