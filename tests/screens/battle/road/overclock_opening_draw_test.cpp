// The counted heading of the opening module choice, drawn with the game's fonts: translated with its
// numbers and shown whole in every language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/overclock/overclock_catalog.h"
#include "platform/canvas/text.h"
#include "screens/battle/hud/overclock_opening_selection_view.h"
#include "screens/battle/road/battle_road_controller.h"
#include "screens/meta_art/module_presentation.h"
#include "tests/ui/kit/reference_screen_fixture.h"

namespace Pelloran::Screens::Battle {
namespace {

class OpeningHeadingDrawTest : public UI::Testing::ReferenceScreenTest {
protected:
    OpeningHeadingDrawTest() : ReferenceScreenTest("OpeningHeading") {}
};

// OverclockHeroLabel(1, 3) takes a zero-based position, so the second of three choices must read
// "2/3" whatever the language.
TEST_F(OpeningHeadingDrawTest, CountedHeadingShowsWholeInEveryLanguage) {
    if (!Ready()) return;
    std::vector<MetaArt::OverclockPresentationItem> items;
    // The catalogue supplies real module ids; the loop keeps the first two and passes over the
    // rest.
    for (const auto& module : Core::Overclock::OverclockCatalog::All())
        if (items.size() < 2) items.push_back(MetaArt::ModulePresentationStyle::Presentation(module.Id));
    ASSERT_EQ(items.size(), 2u);
    for (std::string_view code : UI::GameLanguage::Codes) {
        UI::GameLanguage::Select(code);
        OverclockOpeningSelectionView* view = OverclockOpeningSelectionView::Show(
            root, BattleRoadController::OverclockHeroLabel(1, 3), items, nullptr, 6, false);
        ASSERT_NE(view, nullptr);
        // 45 frames of 1/30 second give the overlay 1.5 seconds of engine time before it is drawn
        // and measured.
        for (int f = 0; f < 45; ++f) {
            engine.Frame(1.0f / 30.0f);
            scene->UpdateCanvas();
        }
        ASSERT_NO_FATAL_FAILURE(Draw());
        const Platform::Canvas::Node* hero = view->GetNode().FindDescendant("Hero", false);
        ASSERT_NE(hero, nullptr);
        // This is a reference into the view's text component, so it must not be read after the
        // view is destroyed below.
        const std::string& heading = hero->GetComponent<Platform::Canvas::Text>()->GetText();
        EXPECT_NE(heading.find("2/3"), std::string::npos) << code << ": " << heading;
        if (code == "en") {
            // rfind with position 0 matches at the start alone, so this tests the prefix and
            // leaves the rest of the heading free.
            EXPECT_EQ(heading.rfind("Battle team  2/3 · ", 0), 0u) << heading;
        }
        // Source wording left in another language means that the heading was not translated.
        if (code != UI::GameLanguage::SourceCode) {
            EXPECT_EQ(heading.find("出戰隊伍"), std::string::npos) << code;
        }
        EXPECT_EQ(CutLabels(view->GetNode()), "") << code;
        SaveFrame("opening_heading_" + std::string(code));
        // Removed at once, so the next language starts without this view under the same root.
        view->GetNode().DestroyImmediate();
    }
}

} // namespace
} // namespace Pelloran::Screens::Battle
