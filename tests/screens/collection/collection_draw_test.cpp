// The hero hub's panes drawn on Mesa at 1080 x 1920 through the screen scaler in each of the six
// languages, where the collection page holds them: the recommended teams with their hero balls and
// the personalization with its preview and card grid. Every label shows whole and reads on what is
// drawn under it, and the panes are drawn, not left empty.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/units/unit_definition.h"
#include "platform/assets/asset_database.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/text.h"
#include "screens/collection/personalization_view.h"
#include "screens/collection/recommended_teams_view.h"
#include "screens/collection/unit_management_hub_view.h"
#include "tests/screens/collection/collection_fixture.h"
#include "tests/support/contrast.h"
#include "tests/ui/kit/hero_reference_screen_fixture.h"
#include "ui/kit/hero_thumbnail_source.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"
#include "visuals/balls/ball_thumbnail_source.h"

namespace Pelloran::Screens::Collection {
namespace {

namespace Ui = Platform::Ui;
using UI::GameLanguage;

class CollectionDrawTest : public UI::Testing::HeroReferenceScreenTest {
protected:
    CollectionDrawTest() : HeroReferenceScreenTest("Collection") {}

    // The hub as the collection page holds it: between the top bar and the bottom navigation.
    UnitManagementHubView& BuildHub(std::string_view tab) {
        while (root->ChildCount() > 0) root->Child(root->ChildCount() - 1).DestroyImmediate();
        UI::UiFactory::Panel("Backdrop", *root, {0.12f, 0.07f, 0.27f, 1}, {0, 0}, {1, 1});
        Ui::Node& frame = UI::UiFactory::Rect("PageFrame", *root, {0, 0.11f}, {1, 0.9f});
        Ui::Node& body = UI::UiFactory::Rect("PageBody", frame, {0.015f, 0.02f}, {0.985f, 0.87f});
        UnitManagementHubContext hub;
        hub.InitialTabId = std::string(tab);
        hub.Tabs = {UnitManagementTabDefinition("recommended", "推薦編隊",
                                                [this](Ui::Node& pane) {
                                                    RecommendedTeamsContext c;
                                                    c.Service = &teams.service;
                                                    c.Units = units;
                                                    c.OwnedUnitIds = Testing::StarterHeroes();
                                                    c.TargetPresets = {{"team-1", "隊伍 1"}, {"team-2", "隊伍 2"}};
                                                    c.OpenJourney = [](const std::string&) {};
                                                    RecommendedTeamsView::Build(&pane, &c);
                                                }),
                    UnitManagementTabDefinition("backpack", "背包", [this](Ui::Node& pane) {
                        PersonalizationContext c;
                        c.Service = &cosmetics.service;
                        c.InitialType = Core::Cosmetics::CosmeticType::UnitFrame;
                        PersonalizationView::Build(&pane, &c);
                    })};
        UnitManagementHubView& view = UnitManagementHubView::Build(&body, hub);
        for (int i = 0; i < 20; ++i) engine.Frame(1 / 30.0);
        return view;
    }
    const Ui::Node* At(std::string_view name) const { return root->FindDescendant(name, false); }
    // Every shown label under a node: its ink against what the frame drew under it.
    void ExpectInksRead(const Ui::Node& under, std::string_view code) {
        std::vector<Ui::Text*> texts;
        under.GetComponentsInChildren(texts, false);
        int checked = 0;
        for (const Ui::Text* t : texts) {
            if (!t->GetNode().ActiveInHierarchy() || t->GetText().empty() || t->GetText() == "✦") continue;
            EXPECT_GE(InkContrast(*t), 4.5f) << Pelloran::Testing::PathOf(t->GetNode(), *root) << " in " << code;
            ++checked;
        }
        EXPECT_GT(checked, 5) << code;
    }

    Testing::Recommendations teams{Testing::TwoTeams()};
    Testing::Cosmetics cosmetics;
};

TEST_F(CollectionDrawTest, TheRecommendedTeamsShowWholeAndReadInEveryLanguage) {
    if (!Ready()) return;
    for (std::string_view code : GameLanguage::Codes) {
        GameLanguage::Select(code);
        BuildHub("recommended");
        ASSERT_NO_FATAL_FAILURE(Draw());
        EXPECT_EQ(CutLabels(*root), "") << code;
        SaveFrame("collection_recommended_" + std::string(code));
        ExpectInksRead(*At("RecommendedTeamsPanel"), code);
        // Each hero chip shows a lit ball, not a flat plate.
        for (const char* chip : {"RecommendedUnit_flare", "RecommendedUnit_volt"}) {
            const Ui::Node* portrait = At(chip)->FindDescendant("Portrait", false);
            ASSERT_NE(portrait, nullptr) << chip;
            EXPECT_GT(ShadeSpread(portrait->Transform().WorldBounds()), 0.15f) << chip << " in " << code;
        }
    }
}

TEST_F(CollectionDrawTest, ThePersonalizationShowsWholeAndReadsInEveryLanguage) {
    if (!Ready()) return;
    for (std::string_view code : GameLanguage::Codes) {
        GameLanguage::Select(code);
        BuildHub("backpack");
        ASSERT_NO_FATAL_FAILURE(Draw());
        EXPECT_EQ(CutLabels(*root), "") << code;
        SaveFrame("collection_personalization_" + std::string(code));
        ExpectInksRead(*At("PersonalizationPanel"), code);
        // The preview's crystal and each card's icon are drawn on their plates.
        for (const char* drawn : {"CosmeticPreviewVisual", "CosmeticCard_frame-gilt"}) {
            const Ui::Node* node = At(drawn);
            ASSERT_NE(node, nullptr) << drawn;
            EXPECT_GT(ShadeSpread(node->Transform().WorldBounds()), 0.1f) << drawn << " in " << code;
        }
    }
}

} // namespace
} // namespace Pelloran::Screens::Collection
