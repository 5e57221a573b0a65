// The attributes page of a legendary hero drawn on Mesa at 1080 x 1920 through the screen scaler in
// each of the six languages, on the detail screen's paper: the tab dock, the combat values, the trait
// text, an opened skill row, the other values and the upgrade footer. Every label shows whole and
// reads on what is drawn under it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/units/unit_definition.h"
#include "platform/assets/asset_database.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "screens/heroes/unit_detail_tabs_view.h"
#include "tests/support/contrast.h"
#include "tests/ui/kit/hero_reference_screen_fixture.h"
#include "ui/kit/hero_detail_style.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"
#include "visuals/balls/hero_ball_visuals.h"

namespace Pelloran::Screens::Heroes {
namespace {

namespace Ui = Platform::Canvas;
using Core::Units::UnitStatPresentedValue;
using UI::GameLanguage;

// Builds the complete tabs view for one hero from a hand-filled context, lets it settle, draws it
// and measures the labels for contrast and for cut text. Open empties the root, so each language
// starts from a fresh view, and Check works on whatever the root holds at that moment. The page is
// measured twice per language: as it opens, then with a skill row open and the column scrolled to
// its end. The language is chosen before Open, and every change to the tree is followed by Settle
// before the next Check.
class UnitDetailAttributesDrawTest : public UI::Testing::HeroReferenceScreenTest {
protected:
    UnitDetailAttributesDrawTest() : HeroReferenceScreenTest("UnitDetailAttributes") {}

    // The page as the detail screen shows it: the paper under the safe area, the tabs on it.
    UnitDetailTabsView& Open(std::string_view id) {
        while (root->ChildCount() > 0) root->Child(root->ChildCount() - 1).DestroyImmediate();
        auto loaded = Core::Units::UnitDefinition::Load(Platform::AssetDatabase::Default(), id);
        EXPECT_NE(loaded, nullptr) << id;
        // Two skill rows written from the game's own texts of the hero's frost.
        auto hero = std::make_shared<Core::Units::UnitDefinition>(*loaded);
        // The texts are read from the loaded definition while the rows are written to the copy.
        const auto& mechanic = loaded->Mechanic();
        hero->Mechanic().ConfigureDetails({{"core", mechanic.Title(), "普攻命中已減速的怪物", mechanic.Description()},
                                           {"passive", "霜縛力場", "普攻命中已定身的怪物", mechanic.Description()}});
        UnitDetailTabsContext context;
        context.Definition = hero;
        context.Portrait = Visuals::HeroBallVisuals::For(id);
        Core::Profile::UnitProgressionEntry progression;
        progression.UnitId = std::string(id);
        progression.Level = 12;
        progression.Constellation = 2;
        context.Progression = progression;
        // The attack row feeds the combat values. At least one row outside the combat set is
        // needed too, because the other values section is not built without one and the test looks
        // it up by name.
        context.PresentedStats = {UnitStatPresentedValue("attack", "攻擊力", "1,284", {}, false, 0),
                                  UnitStatPresentedValue("slow", "減速", "45%", {}, false, 0),
                                  UnitStatPresentedValue("bonus-damage", "傷害", "65%", {}, false, 0),
                                  UnitStatPresentedValue("area", "範圍", "1.5", {}, false, 0)};
        Core::Profile::UnitUpgradePreview preview;
        preview.UnitId = std::string(id);
        preview.CurrentLevel = 12;
        preview.NextLevel = 13;
        preview.LevelCap = 30;
        preview.GoldCost = 12500;
        preview.ShardCost = 3;
        preview.CurrentShards = 1;
        // One shard of three with a reason given makes the footer write its long line: gold,
        // shards, shards held and the reason together.
        preview.CanUpgrade = false;
        preview.UnavailableReason = "專屬碎片不足";
        context.Upgrade = preview;
        context.RequestUpgradeConfirmation = [](const std::string&, const Core::Profile::UnitUpgradePreview&) {};
        // A routes handler puts the second button into the footer, which leaves the upgrade button
        // the narrower place to fit its label.
        context.ShowRoutes = [](const std::string&) {};
        UI::UiFactory::Panel("UnitDetailPaper", *root, UI::HeroDetailStyle::Paper, {0, 0}, {1, 1});
        Ui::Node& safe = UI::UiFactory::Rect("UnitDetailSafeArea", *root, {0, 0}, {1, 1});
        UnitDetailTabsView& view = UnitDetailTabsView::Build(&safe, context);
        Settle();
        return view;
    }
    void Settle() {
        // Twelve frames of 1/30 s advance the engine by 0.4 s before anything is measured.
        for (int i = 0; i < 12; ++i) engine.Frame(1 / 30.0);
    }
    void Press(std::string_view name) {
        Ui::Node* node = root->FindDescendant(name, false);
        ASSERT_NE(node, nullptr) << name;
        node->GetComponent<Ui::Button>()->Press();
        Settle();
    }
    // Whether the label lies inside the scroll viewport (the rest is scrolled out of sight).
    bool InSight(const Ui::Text& label, const Ui::Node* viewport) const {
        // Labels outside the scroll column, such as the dock and the footer, count as in sight.
        if (!viewport || !label.GetNode().IsChildOf(*viewport)) return true;
        const Platform::Rect shown = viewport->Transform().WorldBounds();
        const Platform::Rect box = label.GetNode().Transform().WorldBounds();
        // A label cut by the viewport's edge counts as out of sight, with one unit allowed for
        // rounding. With a viewport from 400 to 1300, a label from 1250 to 1310 is left out, since
        // 1310 is past 1301.
        return box.y >= shown.y - 1 && box.y + box.height <= shown.y + shown.height + 1;
    }
    void Check(const std::string& frame, std::string_view code) {
        // A fatal failure while drawing ends the check here, so no contrast is measured on a frame
        // that was not drawn.
        ASSERT_NO_FATAL_FAILURE(Draw());
        SaveFrame(frame + "_" + std::string(code));
        const Ui::Node* viewport = root->FindDescendant("UnitDetailDetailsScrollViewport", false);
        std::vector<Ui::Text*> texts;
        root->GetComponentsInChildren(texts, false);
        int checked = 0;
        for (const Ui::Text* t : texts) {
            if (t->GetText().empty() || !InSight(*t, viewport)) continue;
            EXPECT_GE(InkContrast(*t), Pelloran::Testing::ReadableContrast)
                << Pelloran::Testing::PathOf(t->GetNode(), *root) << " \"" << t->GetText() << "\" in " << code;
            ++checked;
        }
        // Guards against passing with next to nothing measured: fewer than 11 labels in sight
        // fails.
        EXPECT_GT(checked, 10) << frame << " in " << code;
    }
};

TEST_F(UnitDetailAttributesDrawTest, ALegendaryHerosAttributesShowWholeAndReadInEveryLanguage) {
    if (!Ready()) return;
    for (std::string_view code : GameLanguage::Codes) {
        SCOPED_TRACE(code);
        GameLanguage::Select(code);
        UnitDetailTabsView& view = Open("frostqueen");
        ASSERT_EQ(view.SelectedTabId(), std::optional<std::string>("attributes"));
        Check("unit_detail_attributes_top", code);
        // CutLabels reports the labels that do not fit, so an empty string means all under that
        // node show whole.
        EXPECT_EQ(CutLabels(*root->FindDescendant("UnitDetailTabDock")), "") << code;
        EXPECT_EQ(CutLabels(*root->FindDescendant("DetailBaseStats")), "") << code;
        EXPECT_EQ(CutLabels(*root->FindDescendant("DetailUpgradeFooter")), "") << code;

        // Opening the row swaps its summary for the description and makes the column taller. Press
        // settles the layout first, so the scroll position below is applied to the new height; 0
        // is the bottom end.
        Press("MechanicDetail_core");
        auto* scroll = root->FindDescendant("UnitDetailDetailsScrollViewport")->GetComponent<Ui::ScrollRect>();
        scroll->SetVerticalNormalizedPosition(0);
        Settle();
        Check("unit_detail_attributes_bottom", code);
        EXPECT_EQ(CutLabels(*root->FindDescendant("DetailMechanicBreakdown")), "") << code;
        EXPECT_EQ(CutLabels(*root->FindDescendant("DetailCharacterStats")), "") << code;
    }
}

} // namespace
} // namespace Pelloran::Screens::Heroes
