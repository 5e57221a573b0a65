// The crew plan page drawn on Mesa at 1080 x 1920 through the screen scaler in each of the six
// languages, before and after applying, over the game's own heroes: every label shows whole and the
// portraits and emblems are drawn.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/profile/player_repository.h"
#include "core/profile/player_service.h"
#include "core/profile/team_preset_service.h"
#include "platform/canvas/controls.h"
#include "screens/collection/charted_crew_view.h"
#include "screens/collection/recommended_teams_view.h"
#include "tests/screens/collection/collection_fixture.h"
#include "tests/ui/kit/hero_reference_screen_fixture.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Collection {
namespace {

namespace Ui = Platform::Canvas;
using Core::Records::MatchMode;
using UI::GameLanguage;

class ChartedCrewDrawTest : public UI::Testing::HeroReferenceScreenTest {
protected:
    ChartedCrewDrawTest() : HeroReferenceScreenTest("CrewChart") {}

    // When the base fixture is not ready, players and teams stay null. That is why each test makes
    // the same Ready() check before it touches them.
    void SetUp() override {
        HeroReferenceScreenTest::SetUp();
        if (!Ready()) return;
        players = std::make_unique<Core::Profile::PlayerService>(
            std::make_shared<Core::Profile::MemoryPlayerRepository>(), units, "p1");
        // The team service is handed a pointer to the player service, so players must be created
        // first. Being declared first, it is also destroyed last.
        teams = std::make_unique<Core::Profile::TeamPresetService>(players.get(), &units);
    }
    // Replaces whatever the root holds with a new full-size page. Removing the last child until
    // none is left works because DestroyImmediate lowers the count at once; a delayed removal
    // would loop forever.
    ChartedCrewView& Open(MatchMode mode) {
        while (root->ChildCount() > 0) root->Child(root->ChildCount() - 1).DestroyImmediate();
        Ui::Node& screen = UI::UiFactory::Rect("CrewChart", *root, {0, 0}, {1, 1});
        // Both services belong to the fixture, so a team applied on one page is still applied on
        // the next one opened. The change and back callbacks do nothing, since only the picture
        // matters here.
        ChartedCrewView& view = ChartedCrewView::Open(
            screen, mode, &players->Profile(), teams.get(), units, nullptr, nullptr, [] {}, [] {});
        // Ten frames of 1/30 s, a third of a second in all, run before the page is drawn or
        // queried.
        for (int i = 0; i < 10; ++i) engine.Frame(1 / 30.0);
        return view;
    }
    const Ui::Node* At(std::string_view name) const { return root->FindDescendant(name, false); }
    // Judges by the pixels inside the node's bounds: the shades there must spread by more than
    // 0.12, which an area filled with one flat colour does not. A node that exists but paints
    // nothing visible therefore fails.
    void ExpectDrawn(std::string_view name, std::string_view code) {
        const Ui::Node* node = At(name);
        ASSERT_NE(node, nullptr) << name;
        EXPECT_GT(ShadeSpread(node->Transform().WorldBounds()), 0.12f) << name << " in " << code;
    }

    std::unique_ptr<Core::Profile::PlayerService> players;
    std::unique_ptr<Core::Profile::TeamPresetService> teams;
};

TEST_F(ChartedCrewDrawTest, ThePageShowsWholeInEveryLanguage) {
    if (!Ready()) return;
    // One player serves the whole loop, so each language has to leave the active team as it found
    // it.
    for (std::string_view code : GameLanguage::Codes) {
        GameLanguage::Select(code);
        for (const MatchMode mode : {MatchMode::Challenge, MatchMode::Coop}) {
            ChartedCrewView& view = Open(mode);
            // A complete plan has all five places filled, which "Plan4", the last of them, needs
            // further down.
            ASSERT_TRUE(view.Plan().Complete()) << code;
            ASSERT_NO_FATAL_FAILURE(Draw());
            EXPECT_EQ(CutLabels(*root), "") << code;
            // The coop pictures get a prefix, for example "crew_chart_en" and
            // "crew_chart_coop_en", so the second mode does not overwrite the first.
            SaveFrame("crew_chart_" + std::string(mode == MatchMode::Coop ? "coop_" : "") + std::string(code));
            for (const char* drawn : {"Emblem7", "From0", "Plan0", "Plan4"}) ExpectDrawn(drawn, code);
        }
        // Applied: the undo and done buttons and the saved texts.
        Ui::Node* apply = root->FindDescendant("ApplyCrew", false);
        ASSERT_NE(apply, nullptr);
        apply->GetComponent<Ui::Button>()->Press();
        for (int i = 0; i < 5; ++i) engine.Frame(1 / 30.0);
        // "UndoCrew" appears once the team has been applied, so finding it proves that the press
        // worked before the second picture is taken.
        ASSERT_NE(At("UndoCrew"), nullptr) << code;
        ASSERT_NO_FATAL_FAILURE(Draw());
        EXPECT_EQ(CutLabels(*root), "") << code;
        SaveFrame("crew_chart_applied_" + std::string(code));
        // Puts the original team back for the next language. Without this the coop suggestion
        // would already be the active team when that page opens, and its apply button would be
        // disabled.
        root->FindDescendant("UndoCrew", false)->GetComponent<Ui::Button>()->Press();
    }
}

// The recommended teams' chart button carries the crew emblem beside its label.
TEST_F(ChartedCrewDrawTest, TheChartButtonShowsTheCrewEmblem) {
    if (!Ready()) return;
    Testing::Recommendations recommendations{Testing::TwoTeams()};
    for (std::string_view code : {"zh-Hant", "en"}) {
        GameLanguage::Select(code);
        while (root->ChildCount() > 0) root->Child(root->ChildCount() - 1).DestroyImmediate();
        UI::UiFactory::Panel("Backdrop", *root, {0.12f, 0.07f, 0.27f, 1}, {0, 0}, {1, 1});
        // The pane is inset by 1.5% of the width on either side and by 12% of the height at top
        // and bottom, with the backdrop showing around it.
        Ui::Node& pane = UI::UiFactory::Rect("Pane", *root, {0.015f, 0.12f}, {0.985f, 0.88f});
        RecommendedTeamsContext c;
        c.Service = &recommendations.service;
        c.Units = units;
        c.OwnedUnitIds = Testing::StarterHeroes();
        c.TargetPresets = {{"team-1", "隊伍 1"}};
        // The chart button is drawn but never pressed here, so an empty handler is enough.
        c.OpenChart = [] {};
        RecommendedTeamsView::Build(&pane, &c);
        for (int i = 0; i < 10; ++i) engine.Frame(1 / 30.0);
        ASSERT_NO_FATAL_FAILURE(Draw());
        EXPECT_EQ(CutLabels(*root), "") << code;
        SaveFrame("crew_chart_button_" + std::string(code));
        // Looks for the emblem beneath "SmartForm" rather than from the root, so an emblem
        // elsewhere on the page cannot satisfy the check.
        const Ui::Node* emblem = At("SmartForm")->FindDescendant("Emblem7", false);
        ASSERT_NE(emblem, nullptr);
        EXPECT_GT(ShadeSpread(emblem->Transform().WorldBounds()), 0.12f) << code;
    }
}

} // namespace
} // namespace Pelloran::Screens::Collection
