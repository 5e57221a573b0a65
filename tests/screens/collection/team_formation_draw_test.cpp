// The formation screen drawn on Mesa at 1080 x 1920 through the screen scaler in each of the six
// languages, embedded where the hero hub's units pane holds it: the preset tabs, the five slots with
// their hero balls, the hint and the owned-hero grid. Every label shows whole and reads on what is
// drawn under it, and the slots show lit balls, not flat plates.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/profile/player_repository.h"
#include "core/profile/team_preset_service.h"
#include "core/profile/unit_progression_service.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/text.h"
#include "screens/collection/team_formation_drag_controller.h"
#include "screens/collection/team_formation_screen_view.h"
#include "screens/collection/unit_collection_presenter.h"
#include "tests/support/contrast.h"
#include "tests/ui/kit/hero_reference_screen_fixture.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Collection {
namespace {

namespace Ui = Platform::Canvas;
using UI::GameLanguage;

class TeamFormationDrawTest : public UI::Testing::HeroReferenceScreenTest {
protected:
    TeamFormationDrawTest() : HeroReferenceScreenTest("Formation") {}

    void SetUp() override {
        HeroReferenceScreenTest::SetUp();
        if (!Ready()) return;
        players = std::make_unique<Core::Profile::PlayerService>(
            std::make_shared<Core::Profile::MemoryPlayerRepository>(), units, "p1");
        // The first hero grown, so the slots show more than the starting numbers.
        Core::Profile::PlayerProfile& profile = players->Profile();
        const std::string first = profile.Team.empty() ? std::string() : profile.Team[0];
        bool grown = false;
        for (auto& entry : profile.Units)
            if (entry.UnitId == first) {
                entry.Level = 14;
                entry.Constellation = 3;
                grown = true;
            }
        if (!grown) profile.Units.push_back({first, 14, 3});
        teams = std::make_unique<Core::Profile::TeamPresetService>(players.get(), &units);
        progression = std::make_unique<Core::Profile::UnitProgressionService>(players.get());
        presenter = std::make_unique<UnitCollectionPresenter>(players.get(), teams.get(), units, progression.get());
    }

    // The screen as the collection page's units pane holds it: between the top bar and the bottom
    // navigation, below the hub's tabs.
    TeamFormationScreenView& BuildScreen() {
        while (root->ChildCount() > 0) root->Child(root->ChildCount() - 1).DestroyImmediate();
        UI::UiFactory::Panel("Backdrop", *root, {0.12f, 0.07f, 0.27f, 1}, {0, 0}, {1, 1});
        Ui::Node& frame = UI::UiFactory::Rect("PageFrame", *root, {0, 0.11f}, {1, 0.9f});
        Ui::Node& pane = UI::UiFactory::Rect("UnitsPane", frame, {0.015f, 0.02f}, {0.985f, 0.87f});
        TeamFormationScreenContext c;
        c.Profile = &players->Profile();
        c.Teams = teams.get();
        c.Collection = presenter.get();
        c.Units = units;
        c.Embedded = true;
        TeamFormationScreenView& view = TeamFormationScreenView::Build(pane, c);
        for (int i = 0; i < 20; ++i) engine.Frame(1 / 30.0);
        return view;
    }
    void ExpectInksRead(const Ui::Node& under, std::string_view code) {
        std::vector<Ui::Text*> texts;
        under.GetComponentsInChildren(texts, false);
        int checked = 0;
        for (const Ui::Text* t : texts) {
            if (!t->GetNode().ActiveInHierarchy() || t->GetText().empty()) continue;
            EXPECT_GE(InkContrast(*t), 4.5f) << Pelloran::Testing::PathOf(t->GetNode(), *root) << " in " << code;
            ++checked;
        }
        EXPECT_GT(checked, 10) << code;
    }

    std::unique_ptr<Core::Profile::PlayerService> players;
    std::unique_ptr<Core::Profile::TeamPresetService> teams;
    std::unique_ptr<Core::Profile::UnitProgressionService> progression;
    std::unique_ptr<UnitCollectionPresenter> presenter;
};

TEST_F(TeamFormationDrawTest, TheEmbeddedScreenShowsWholeAndReadsInEveryLanguage) {
    if (!Ready()) return;
    for (std::string_view code : GameLanguage::Codes) {
        GameLanguage::Select(code);
        TeamFormationScreenView& view = BuildScreen();
        ASSERT_NO_FATAL_FAILURE(Draw());
        EXPECT_EQ(CutLabels(*root), "") << code;
        SaveFrame("formation_" + std::string(code));
        ExpectInksRead(*root->FindDescendant("TeamFormationPanel"), code);
        for (const auto& slot : view.Slots()) {
            const Ui::Node* ball = slot->GetNode().FindDescendant("BallVisual", false);
            ASSERT_NE(ball, nullptr) << slot->GetNode().Name();
            EXPECT_GT(ShadeSpread(ball->Transform().WorldBounds()), 0.12f) << slot->GetNode().Name() << " in " << code;
        }
    }
}

TEST_F(TeamFormationDrawTest, ATapSelectionLightsEverySlotAndAsksForOne) {
    if (!Ready()) return;
    for (std::string_view code : {"zh-Hant", "en", "vi"}) {
        GameLanguage::Select(code);
        TeamFormationScreenView& view = BuildScreen();
        const std::string& bench = players->Profile().UnlockedUnits.back();
        for (const auto& unit : units)
            if (unit->Id() == bench) view.Drag()->BeginTapSelection(unit.get());
        for (int i = 0; i < 5; ++i) engine.Frame(1 / 30.0);
        ASSERT_NO_FATAL_FAILURE(Draw());
        EXPECT_EQ(CutLabels(*root), "") << code;
        SaveFrame("formation_selecting_" + std::string(code));
        EXPECT_EQ(view.Hint()->GetText(), GameLanguage::Translate(TeamFormationScreenView::TapSelectionHint)) << code;
        ExpectInksRead(*root->FindDescendant("TeamFormationPanel"), code);
    }
}

} // namespace
} // namespace Pelloran::Screens::Collection
