// The owned-hero grid drawn on Mesa at 1080 x 1920 through the screen scaler in each of the six
// languages, as the formation page holds it: owned heroes with their levels and ranks, heroes not yet
// owned, a team member and a tap-selected hero. Every label shows whole and reads on its card.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/canvas/text.h"
#include "screens/collection/owned_unit_grid_view.h"
#include "screens/collection/team_formation_drag_controller.h"
#include "tests/ui/kit/hero_reference_screen_fixture.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Collection {
namespace {

namespace Ui = Platform::Canvas;
using UI::GameLanguage;

class OwnedUnitGridDrawTest : public UI::Testing::HeroReferenceScreenTest {
protected:
    OwnedUnitGridDrawTest() : HeroReferenceScreenTest("OwnedUnitGrid") {}

    OwnedUnitGridView& BuildGrid() {
        while (root->ChildCount() > 0) root->Child(root->ChildCount() - 1).DestroyImmediate();
        UI::UiFactory::Panel("Backdrop", *root, {0.12f, 0.07f, 0.27f, 1}, {0, 0}, {1, 1});
        Ui::Node& page = UI::UiFactory::Rect("FormationPage", *root, {0, 0.11f}, {1, 0.9f});
        TeamFormationDragController& drag = page.AddComponent<TeamFormationDragController>();
        items.clear();
        int index = 0;
        for (const auto& unit : units) {
            if (!unit || !unit->DefaultVisual()) continue;
            auto item = std::make_shared<UnitCollectionItemViewModel>();
            item->Definition = unit;
            item->IsOwned = index < 9;
            item->IsLocked = !item->IsOwned;
            item->Level = 1 + (index * 7) % 30;
            item->Constellation = index % 6;
            items.push_back(item);
            ++index;
        }
        OwnedUnitGridView& grid = OwnedUnitGridView::BuildWithQuery(
            page, [this](UnitCollectionFilter, UnitCollectionSort) { return items; }, &drag, [](std::string_view) {},
            nullptr, true, false);
        const std::set<std::string, std::less<>> team = {items[0]->Definition->Id(), items[2]->Definition->Id()};
        grid.RefreshEquipped(&team);
        drag.BeginTapSelection(items[5]->Definition.get());
        for (int i = 0; i < 20; ++i) engine.Frame(1 / 30.0);
        return grid;
    }

    UnitCollectionItems items;
};

TEST_F(OwnedUnitGridDrawTest, TheGridShowsWholeAndReadsInEveryLanguage) {
    if (!Ready()) return;
    for (std::string_view code : GameLanguage::Codes) {
        GameLanguage::Select(code);
        OwnedUnitGridView& grid = BuildGrid();
        ASSERT_GE(grid.Cards().size(), 12u);
        ASSERT_NO_FATAL_FAILURE(Draw());
        EXPECT_EQ(CutLabels(*root), "") << code;
        SaveFrame("owned_unit_grid_" + std::string(code));
        std::vector<Ui::Text*> texts;
        grid.GetNode().GetComponentsInChildren(texts, false);
        int checked = 0;
        for (const Ui::Text* t : texts) {
            if (!t->GetNode().ActiveInHierarchy() || t->GetText().empty()) continue;
            // Only labels inside the viewport are drawn whole.
            const Platform::Rect r = t->GetNode().Transform().WorldBounds();
            const Platform::Rect v = grid.Scroll()->GetNode().Transform().WorldBounds();
            if (t->GetNode().Parent() != &grid.GetNode() && (r.y < v.y || r.y + r.height > v.y + v.height)) continue;
            EXPECT_GE(InkContrast(*t), 4.5f) << Pelloran::Testing::PathOf(t->GetNode(), *root) << " in " << code;
            ++checked;
        }
        EXPECT_GT(checked, 12) << code;
        // Each card's ball is drawn lit, not a flat plate.
        for (size_t i : {size_t{0}, size_t{10}}) {
            const Ui::Node* portrait = grid.Cards()[i]->GetNode().FindDescendant("Portrait", false);
            ASSERT_NE(portrait, nullptr);
            EXPECT_GT(ShadeSpread(portrait->Transform().WorldBounds()), 0.1f) << i << " in " << code;
        }
        // Scrolled down to the heroes not yet owned, rebound from the same cards.
        grid.Content()->Transform().SetAnchoredPosition({0, 700});
        for (int i = 0; i < 3; ++i) engine.Frame(1 / 60.0);
        ASSERT_NO_FATAL_FAILURE(Draw());
        EXPECT_EQ(CutLabels(*root), "") << code;
        SaveFrame("owned_unit_grid_scrolled_" + std::string(code));
    }
}

} // namespace
} // namespace Pelloran::Screens::Collection
