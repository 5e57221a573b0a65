// The constellation record list and the star-fate ribbon drawn on Mesa at 1080 x 1920 through the
// screen scaler in each of the six languages, on the detail pages' paper: every label shows whole and
// reads on what is drawn under it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/units/unit_definition.h"
#include "platform/assets/asset_database.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/text.h"
#include "screens/heroes/star_fate_text.h"
#include "screens/heroes/unit_constellation_art_view.h"
#include "screens/heroes/unit_detail_tabs_view.h"
#include "tests/support/contrast.h"
#include "tests/ui/kit/hero_reference_screen_fixture.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Heroes {
namespace {

namespace Ui = Platform::Canvas;
using UI::GameLanguage;

// Builds a hero's constellation list or fate ribbon on the detail paper, runs frames until the
// layout has settled, then draws and measures the labels. The language is selected before Page and
// Context run, since the texts are put in while the page is built. Check does the drawing and the
// measuring: it looks for cut labels, saves the frame, and compares the ink of the labels in view
// with what is drawn behind them. Both tests share the fixture's root, which Page empties before
// building again.
class ConstellationRecordsDrawTest : public UI::Testing::HeroReferenceScreenTest {
protected:
    ConstellationRecordsDrawTest() : HeroReferenceScreenTest("ConstellationRecords") {}

    // The hero as the shell fills it: at rank 2 with the third rank ready, or not owned at all.
    UnitDetailTabsContext Context(std::string_view id, bool owned) {
        UnitDetailTabsContext context;
        context.Definition = Core::Units::UnitDefinition::Load(Platform::AssetDatabase::Default(), id);
        EXPECT_NE(context.Definition, nullptr) << id;
        if (!context.Definition) return context;
        if (owned) {
            Core::Profile::UnitProgressionEntry progression;
            progression.UnitId = std::string(id);
            progression.Constellation = 2;
            context.Progression = progression;
        }
        context.RequestConstellationUnlock = [](const std::string&) {};
        int32_t rank = 0;
        // The rank goes up before the empty slot is skipped, so a gap keeps its number: with slots
        // 1, empty, 3 the list gets nodes with Index 1 and 3, not 1 and 2.
        for (const auto& slot : context.Definition->Constellation().Nodes()) {
            ++rank;
            if (!slot || rank > 5) continue;
            UnitDetailConstellationNodeContext node;
            node.Id = slot->Id();
            node.Index = rank;
            node.Name = StarFateText::Name(id, rank, slot->DisplayName());
            node.Description = slot->Description();
            node.Effect = StarFateText::Extra(id, rank);
            node.Unlocked = owned && rank <= 2;
            // A cost of 0 or less counts as 1. Rank 3 holds exactly its cost and so is ready; the
            // others hold a third by integer division, so a cost of 40 gives 13 and a cost of 2
            // gives 0.
            const int32_t cost = std::max(slot->ShardCost(), 1);
            node.ShardsOwned = rank == 3 ? cost : cost / 3;
            // Without the hero the requirement stays unset, which is a different state from a cost
            // of zero.
            if (owned) node.ShardsRequired = cost;
            node.CanUnlock = owned && rank == 3;
            // The blank text belongs to the owned hero's ranks 3 to 5, where the shard numbers
            // tell the state instead.
            node.RequiredResource = node.Unlocked ? "已解鎖" : owned ? "" : "先取得英雄";
            context.Constellations.push_back(node);
        }
        return context;
    }
    // The detail pages' paper under the tab content rectangle.
    Ui::Node& Page() {
        while (root->ChildCount() > 0) root->Child(root->ChildCount() - 1).DestroyImmediate();
        // The old page is gone by now, so a later search by name cannot find a node of the
        // previous language or state.
        Ui::Node& sheet = UI::UiFactory::Rect("DetailSheet", *root, {0, 0}, {1, 1});
        UnitConstellationArtView::Paper(sheet, "DetailFolio");
        // The pairs are the lower and upper anchors: on a 1080 x 1920 parent they give a box of
        // about 907 x 1175.
        return UI::UiFactory::Rect("UnitDetailTabContent", sheet, {0.08f, 0.068f}, {0.92f, 0.68f});
    }
    // Eight steps of a thirtieth of a second, about 0.27 s, give layout and scrolling time to
    // reach their final bounds before anything is measured.
    void Settle() {
        for (int i = 0; i < 8; ++i) engine.Frame(1 / 30.0);
    }
    // Compares heights alone, with one unit of slack at both ends. For a viewport from 100 to 600,
    // a label from 99.5 to 600.5 is inside and one starting at 98 is not.
    static bool Inside(const Ui::Text& label, const Ui::Node& viewport) {
        const Platform::Rect r = label.GetNode().Transform().WorldBounds();
        const Platform::Rect v = viewport.Transform().WorldBounds();
        return r.y >= v.y - 1 && r.y + r.height <= v.y + v.height + 1;
    }
    void Check(const std::string& frame, std::string_view code, int minimum = 8) {
        ASSERT_NO_FATAL_FAILURE(Draw());
        EXPECT_EQ(CutLabels(*root), "") << frame << " in " << code;
        SaveFrame(frame + "_" + std::string(code));
        std::vector<Ui::Text*> texts;
        root->GetComponentsInChildren(texts, false);
        int checked = 0;
        // A page without this viewport gives null here, and then no label is skipped for being
        // scrolled away.
        const Ui::Node* viewport = root->FindDescendant("DetailConstellationViewport", false);
        for (const Ui::Text* t : texts) {
            if (!t->GetNode().ActiveInHierarchy() || t->GetText().empty()) continue;
            // What the list has scrolled out of sight is checked once it is scrolled to.
            if (viewport && t->GetNode().IsChildOf(*viewport) && !Inside(*t, *viewport)) continue;
            EXPECT_GE(InkContrast(*t), Pelloran::Testing::ReadableContrast)
                << Pelloran::Testing::PathOf(t->GetNode(), *root) << " \"" << t->GetText() << "\" in " << code;
            ++checked;
        }
        // Skipped labels are not failures, so without this floor a page that shows nothing would
        // pass.
        EXPECT_GE(checked, minimum) << frame << " in " << code;
    }
};

TEST_F(ConstellationRecordsDrawTest, TheRecordListShowsWholeAndReadsInEveryLanguage) {
    if (!Ready()) return;
    for (std::string_view code : GameLanguage::Codes) {
        SCOPED_TRACE(code);
        GameLanguage::Select(code);
        for (const bool owned : {true, false}) {
            UnitDetailTabsView::BuildConstellations(Page(), Context("flare", owned), nullptr);
            Settle();
            const std::string frame = owned ? "constellation_records" : "constellation_records_unowned";
            Check(frame, code);
            auto* scroll = root->FindDescendant("DetailConstellationViewport", false)->GetComponent<Ui::ScrollRect>();
            // Position 0 is the end of the list. The frames run before the second Check so that
            // Inside sees the scrolled bounds.
            scroll->SetVerticalNormalizedPosition(0);
            Settle();
            Check(frame + "_end", code);
            // Every card stands inside the list's viewport, one under the other.
            const Ui::Node* list = root->FindDescendant("DetailConstellationList", false);
            ASSERT_NE(list, nullptr);
            ASSERT_EQ(list->ChildCount(), 5u);
            // World y grows upward, so a card's top may reach at most one unit above the bottom of
            // the card before it: with card 0 at y 800, card 1 at y 600 and 190 high ends at 790
            // and passes.
            for (size_t i = 1; i < list->ChildCount(); ++i)
                EXPECT_LE(list->Child(i).Transform().WorldBounds().y + list->Child(i).Transform().WorldBounds().height,
                          list->Child(i - 1).Transform().WorldBounds().y + 1)
                    << i;
        }
    }
}

TEST_F(ConstellationRecordsDrawTest, TheFateRibbonShowsWholeAndReadsInEveryLanguage) {
    if (!Ready()) return;
    for (std::string_view code : GameLanguage::Codes) {
        SCOPED_TRACE(code);
        GameLanguage::Select(code);
        Ui::Node& column = UI::UiFactory::Rect("DetailColumn", Page(), {0, 1}, {1, 1});
        // Both anchors lie on the page's top edge, so with the pivot at the top the column grows
        // downward from there.
        column.Transform().SetPivot({0.5f, 1});
        auto& stack = column.AddComponent<Ui::VerticalLayoutGroup>();
        stack.SetChildControlSize(true, true);
        stack.SetChildForceExpand(true, false);
        // The column takes its height from its content and the group does not stretch children
        // vertically, so the height checked below is the one the ribbon asks for.
        column.AddComponent<Ui::ContentSizeFitter>().SetVerticalFit(Ui::ContentSizeFitter::FitMode::PreferredSize);
        UnitDetailTabsView::BuildFateRibbon(column, Context("flare", true));
        Settle();
        // Seven is the header, the progress count and the five station names.
        Check("fate_ribbon", code, 7);
        const Ui::Node* ribbon = root->FindDescendant("FateRibbon", false);
        ASSERT_NE(ribbon, nullptr);
        EXPECT_NEAR(ribbon->Transform().GetRect().height, 276, 1);
        // The stations are drawn medals, not flat fills.
        EXPECT_GT(ShadeSpread(root->FindDescendant("InspectFate_1", false)->Transform().WorldBounds()), 0.1f);
    }
}

} // namespace
} // namespace Pelloran::Screens::Heroes
