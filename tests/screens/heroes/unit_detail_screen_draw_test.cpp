// The hero detail screen drawn on Mesa at 1080 x 1920 through the screen scaler in each of the six
// languages: the tabbed screen's header (between the tab dock and the pages) and the column of sections shown
// without tabs. Every label shows whole and reads on what is drawn under it, and the folio's scroll
// and the portrait are painted pictures, not flat fills.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/units/unit_definition.h"
#include "platform/assets/asset_database.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "screens/heroes/unit_detail_presenter.h"
#include "screens/heroes/unit_detail_screen_view.h"
#include "tests/support/contrast.h"
#include "tests/ui/kit/hero_reference_screen_fixture.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"
#include "visuals/balls/hero_ball_visuals.h"

namespace Pelloran::Screens::Heroes {
namespace {

namespace Ui = Platform::Canvas;
using UI::GameLanguage;

// Builds the whole detail screen for a hero, with or without tabs, lets it run, then draws it and
// measures labels, pictures and bounds. Model makes the data and Show turns it into a screen under
// the fixture's root, replacing the one before. Draw has to follow Show and any scrolling, since
// the contrast and shade checks look at the drawn picture. At finds nodes by name, and CheckInk
// counts the labels it could test so that a test can demand a minimum.
class UnitDetailScreenDrawTest : public UI::Testing::HeroReferenceScreenTest {
protected:
    UnitDetailScreenDrawTest() : HeroReferenceScreenTest("UnitDetailScreen") {}

    // The hero at level 12 with two ranks open and shards toward the third.
    static UnitDetailViewModel Model(std::string_view id) {
        // With no services the presenter supplies the hero's own data, and the values that would
        // come from a profile are written by hand below.
        const UnitDetailPresenter presenter{nullptr, nullptr, nullptr};
        UnitDetailViewModel model =
            presenter.Build(Core::Units::UnitDefinition::Load(Platform::AssetDatabase::Default(), id));
        // A fatal assertion cannot be used in a function that returns a value, so a failed load is
        // recorded and the function goes on.
        EXPECT_NE(model.Definition, nullptr) << id;
        model.Progression.Level = 12;
        model.Progression.Constellation = 2;
        // The nodes were made before the rank was set to 2, so their flags have to be brought into
        // line here.
        for (size_t i = 0; i < model.Constellations.size(); ++i) model.Constellations[i].Unlocked = i < 2;
        model.Shards = 1240;
        model.Upgrade.UnitId = std::string(id);
        model.Upgrade.CurrentLevel = 12;
        model.Upgrade.NextLevel = 13;
        model.Upgrade.LevelCap = 30;
        model.Upgrade.GoldCost = 4800;
        model.Upgrade.CurrentGold = 125000;
        model.Upgrade.ShardCost = 20;
        // The same amount as Shards above; the two must agree, as both describe this hero's stock.
        model.Upgrade.CurrentShards = 1240;
        // This fits the numbers: level 12 is below the cap of 30, 4800 gold is covered by 125000,
        // and 20 shards by 1240.
        model.Upgrade.CanUpgrade = true;
        return model;
    }
    UnitDetailScreenView& Show(std::string_view id, bool tabbed) {
        while (root->ChildCount() > 0) root->Child(root->ChildCount() - 1).DestroyImmediate();
        UnitDetailScreenContext context;
        // Set before the tabs, which copy their data from this model.
        context.Model = Model(id);
        context.Back = [] {};
        context.RequestUpgradeConfirmation = [](const std::string&, const Core::Profile::UnitUpgradePreview&) {};
        context.OpenCosmetics = [](const std::string&) {};
        context.VisualDefinition = Visuals::HeroBallVisuals::For(id);
        // Without this block Tabs stays unset, and the screen shows its single column of sections
        // instead.
        if (tabbed) {
            UnitDetailTabsContext tabs;
            // The reference points into the context, so it may be used only until the context is
            // moved into Build below.
            const UnitDetailViewModel& model = *context.Model;
            tabs.Definition = model.Definition;
            tabs.Progression = model.Progression;
            tabs.Upgrade = model.Upgrade;
            tabs.PassiveName = model.PassiveName;
            tabs.PassiveDescription = model.PassiveDescription;
            for (size_t i = 0; i < model.Constellations.size(); ++i) {
                UnitDetailConstellationNodeContext entry;
                entry.Id = model.Constellations[i].Id;
                // Ranks count from 1, so the node at position 0 gets Index 1.
                entry.Index = static_cast<int32_t>(i) + 1;
                entry.Name = model.Constellations[i].Name;
                entry.Description = model.Constellations[i].Description;
                // All nodes show the hero's one stock of 1240 shards, while the requirement is the
                // node's own cost and may be absent.
                entry.ShardsOwned = model.Shards;
                entry.ShardsRequired = model.Constellations[i].ShardCost;
                entry.Unlocked = model.Constellations[i].Unlocked;
                tabs.Constellations.push_back(entry);
            }
            context.Tabs = std::move(tabs);
        }
        Ui::Node& screen = UI::UiFactory::Rect("Screen", *root, {0, 0}, {1, 1});
        UnitDetailScreenView& view = UnitDetailScreenView::Build(&screen, std::move(context));
        // Twelve steps of a thirtieth of a second, 0.4 s in all, let the layout settle before the
        // first draw.
        for (int i = 0; i < 12; ++i) engine.Frame(1 / 30.0);
        return view;
    }
    // A missing node is recorded as a failure and the root is returned in its place, so the caller
    // has a valid reference and the test can go on.
    const Ui::Node& At(std::string_view name) const {
        const Ui::Node* node = root->FindDescendant(name, false);
        EXPECT_NE(node, nullptr) << name;
        return node ? *node : *root;
    }
    // Every shown label under the node whose box lies inside `inside` reads on what is drawn under it.
    int32_t CheckInk(const Ui::Node& under, const Platform::Rect& inside, std::string_view code) const {
        std::vector<Ui::Text*> texts;
        under.GetComponentsInChildren(texts, false);
        int32_t checked = 0;
        for (const Ui::Text* t : texts) {
            if (!t->GetNode().ActiveInHierarchy() || t->GetText().empty()) continue;
            const Platform::Rect box = t->GetNode().Transform().WorldBounds();
            // Only the height is compared, and with no slack. For a window from 400 to 700, a
            // label from 690 to 710 is cut by the edge and skipped, as its ink would be measured
            // against something outside the window.
            if (box.y < inside.y || box.y + box.height > inside.y + inside.height) continue;
            EXPECT_GE(InkContrast(*t), Pelloran::Testing::ReadableContrast)
                << Pelloran::Testing::PathOf(t->GetNode(), *root) << " \"" << t->GetText() << "\" in " << code;
            ++checked;
        }
        return checked;
    }
};

TEST_F(UnitDetailScreenDrawTest, TheHeaderShowsWholeAboveTheTabsAndReadsInEveryLanguage) {
    if (!Ready()) return;
    for (std::string_view id : {"flare", "moonfan"}) {
        for (std::string_view code : GameLanguage::Codes) {
            SCOPED_TRACE(std::string(id) + " " + std::string(code));
            GameLanguage::Select(code);
            UnitDetailScreenView& view = Show(id, true);
            ASSERT_NO_FATAL_FAILURE(Draw());
            SaveFrame("unit_detail_" + std::string(id) + "_" + std::string(code));
            const Ui::Node& header = At("UnitDetailHero");
            // Confined to the header; the pages below are tested for contrast alone.
            EXPECT_EQ(CutLabels(header), "");
            const Platform::Rect bounds = header.Transform().WorldBounds();
            EXPECT_GE(CheckInk(header, bounds, code), 6);
            // The scroll and the portrait are pictures, and the hero's five ranks ring it.
            EXPECT_GT(ShadeSpread(At("UnitDetailHeroCard").Transform().WorldBounds()), 0.1f);
            EXPECT_GT(ShadeSpread(At("UnitDetailPortrait").Transform().WorldBounds()), 0.15f);
            // The gems are numbered from 0, so the fifth is FateGem4.
            EXPECT_NE(root->FindDescendant("FateGem4", false), nullptr);
            // The header sits between the tab dock above it and the pages below it, clear of both.
            const Platform::Rect pages = At("UnitDetailTabContent").Transform().WorldBounds();
            // World y grows upward, so this holds the top of the pages against the bottom of the
            // header: with the header's bottom at 1300, the pages may reach 1301 at most.
            EXPECT_LE(pages.y + pages.height, bounds.y + 1.0f);
            // The reverse of the check above: the bottom edge of the dock and of the back button
            // may dip at most one unit below the header's top.
            for (std::string_view above : {"UnitDetailTabDock", "BackFromUnitDetail"})
                EXPECT_GE(At(above).Transform().WorldBounds().y + 1.0f, bounds.y + bounds.height) << above;
            EXPECT_GE(CheckInk(At("UnitDetailTabContent"), pages, code), 6);
            EXPECT_TRUE(view.HasSky());
        }
    }
}

TEST_F(UnitDetailScreenDrawTest, TheFallbackColumnShowsWholeAndReadsInEveryLanguage) {
    if (!Ready()) return;
    for (std::string_view code : GameLanguage::Codes) {
        SCOPED_TRACE(code);
        GameLanguage::Select(code);
        Show("frostqueen", false);
        ASSERT_NO_FATAL_FAILURE(Draw());
        SaveFrame("unit_detail_fallback_" + std::string(code));
        const Ui::Node& host = At("UnitDetailContentHost");
        EXPECT_EQ(CutLabels(host), "");
        // The window is the viewport, not the host, which can be taller than what is shown. Labels
        // below the fold are skipped here and come up in the second pass.
        EXPECT_GE(CheckInk(host, At("UnitDetailScrollViewport").Transform().WorldBounds(), code), 6);
        EXPECT_GT(ShadeSpread(At("UnitDetailPortraitVisual").Transform().WorldBounds()), 0.15f);
        // The lower sections, scrolled into view.
        auto* scroll = At("UnitDetailScrollViewport").GetComponent<Ui::ScrollRect>();
        // The pointer is used on the next line, so a missing scroll component has to stop the test
        // here.
        ASSERT_NE(scroll, nullptr);
        scroll->SetVerticalNormalizedPosition(0);
        for (int i = 0; i < 4; ++i) engine.Frame(1 / 30.0);
        // Drawn again because the last picture still shows the top of the column, while the
        // labels' bounds have moved with the scroll.
        ASSERT_NO_FATAL_FAILURE(Draw());
        SaveFrame("unit_detail_fallback_lower_" + std::string(code));
        // Position 0 is the end of the column, so this pass covers the labels that stand in the
        // viewport there, with the same minimum of six.
        EXPECT_GE(CheckInk(host, At("UnitDetailScrollViewport").Transform().WorldBounds(), code), 6);
    }
}

} // namespace
} // namespace Pelloran::Screens::Heroes
