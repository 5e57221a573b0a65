// The missions screen drawn at 1080 x 1920 through the screen scaler over the game's own missions and
// reward tables, both lists in each of the six languages: every label shows whole and reads on what
// is drawn under it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset_database.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "screens/onboarding/mission_screen_view.h"
#include "tests/screens/onboarding/mission_screen_fixture.h"
#include "tests/ui/kit/reference_screen_fixture.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Onboarding {
namespace {

namespace Ui = Platform::Canvas;
using Core::Missions::MissionCategory;
using UI::GameLanguage;

// The base fixture supplies the root, the engine and the drawing; this class adds the mission data
// and the checks on drawn labels. When Ready() is false, SetUp() leaves world null and the test
// body returns before using it.
class MissionScreenDrawTest : public UI::Testing::ReferenceScreenTest {
protected:
    MissionScreenDrawTest() : ReferenceScreenTest("MissionScreen") {}

    void SetUp() override {
        ReferenceScreenTest::SetUp();
        if (!Ready()) return;
        Platform::AssetDatabase& db = Platform::AssetDatabase::Default();
        auto missions = db.Load<Core::Missions::MissionCatalog>(Core::Missions::MissionCatalog::ResourcePath);
        auto tables = db.Load<Core::Rewards::RewardCatalog>(Core::Rewards::RewardCatalog::ResourcePath);
        // A fatal failure in SetUp() keeps the test body from running, so a missing catalogue does
        // not end in a null world there.
        ASSERT_TRUE(missions && tables);
        world = std::make_unique<Testing::MissionWorld>(missions, tables);
        // Every state a card can be in, on both lists.
        world->Set("newbie-tutorial", 0, false, true);
        // The values after the id are progress, claimed, trial lesson and versus lesson. This
        // mission is therefore already claimed, while the next one has progress 10 and is still
        // unclaimed.
        world->Set("newbie-team", 1, true);
        world->Set("newbie-summon", 10);
        world->Set("newbie-merge", 2);
        world->Set("daily-battles", 3);
        world->Set("daily-summon", 12);
        world->Set("daily-merge", 15, true);
        world->Set("weekly-battles", 20);
    }

    // The former screen is removed first, from the last child back, so that lookups by name from
    // root cannot hit nodes of an earlier list. The world is kept, so progress set before this
    // call shows on the new screen.
    void Open(MissionCategory category) {
        while (root->ChildCount() > 0) root->Child(root->ChildCount() - 1).DestroyImmediate();
        Ui::Node& screen = UI::UiFactory::Rect("MissionScreen", *root, {0, 0}, {1, 1});
        MissionScreenContext context;
        context.Service = &world->missions;
        context.Rewards = &world->rewards;
        context.Category = category;
        // Empty actions instead of null ones: the header leaves out buttons whose action is
        // missing, and this test needs them drawn.
        context.StartTutorial = [] {};
        context.OpenLobbyGuide = [] {};
        context.OpenChart = [] {};
        context.Claim = [](const std::string&) {};
        context.Close = [] {};
        MissionScreenView::Build(screen, context);
        // Runs a third of a second of engine time before bounds are read or anything is drawn.
        for (int i = 0; i < 10; ++i) engine.Frame(1 / 30.0);
    }

    // The whole rectangle must fit; shared edges still count as inside.
    static bool Inside(const Platform::Rect& r, const Platform::Rect& bounds) {
        return r.y >= bounds.y && r.y + r.height <= bounds.y + bounds.height && r.x >= bounds.x &&
               r.x + r.width <= bounds.x + bounds.width;
    }
    // Only the cards inside the list's viewport are drawn.
    bool InView(const Ui::Node& node) const {
        const Platform::Rect r = node.Transform().WorldBounds();
        if (!Inside(r, {0, 0, static_cast<float>(W), static_cast<float>(H)})) return false;
        // Climbs through all ancestors, since a label is clipped by any mask above it and not just
        // by its parent's. A label cut by the edge of the list therefore counts as out of view and
        // its contrast is not judged.
        for (const Ui::Node* up = node.Parent(); up; up = up->Parent())
            if (up->GetComponent<Ui::RectMask>() && !Inside(r, up->Transform().WorldBounds())) return false;
        return true;
    }

    // Call it after Draw(), as the contrast is measured against what has been drawn under the
    // label.
    void ExpectLegible(std::string_view code, std::string_view list) {
        std::vector<Ui::Text*> labels;
        root->GetComponentsInChildren(labels, false);
        for (const Ui::Text* label : labels) {
            if (label->GetText().empty() || !InView(label->GetNode())) continue;
            EXPECT_GE(InkContrast(*label), 3.0f)
                << label->GetNode().Name() << " \"" << label->GetText() << "\" on " << list << " in " << code;
        }
    }

    // Held by pointer because the catalogues it needs are loaded in SetUp(), after the fixture is
    // constructed.
    std::unique_ptr<Testing::MissionWorld> world;
};

TEST_F(MissionScreenDrawTest, BothListsShowWholeAndLegibleInEveryLanguage) {
    if (!Ready()) return;
    struct List {
        const char* name;
        MissionCategory category;
        const char* firstCard;
        bool tutorialClaimed; // the lessons are then open again from the header
    };
    // Daily has to stay last: the scrolling check after the loop works on whichever screen was
    // opened last.
    const List lists[] = {{"new_player", MissionCategory::NewPlayer, "Mission_newbie-tutorial", false},
                          {"new_player_tutorial_done", MissionCategory::NewPlayer, "Mission_newbie-tutorial", true},
                          {"daily", MissionCategory::Daily, "Mission_daily-battles", false}};
    for (std::string_view code : GameLanguage::Codes) {
        // Selected before Open(), so that the screens built below take their labels in this
        // language.
        GameLanguage::Select(code);
        for (const List& list : lists) {
            SCOPED_TRACE(std::string(list.name) + " " + std::string(code));
            // Both branches write the full state, because the world lives on across lists and
            // languages. Without the reset, the claimed tutorial would carry over into the daily
            // list and the next language.
            if (list.tutorialClaimed)
                world->Set("newbie-tutorial", 1, true, true, true);
            else
                world->Set("newbie-tutorial", 0, false, true);
            Open(list.category);
            EXPECT_EQ(root->FindDescendant("ReplayTutorial") != nullptr, list.tutorialClaimed);
            // A fatal failure inside Draw() returns from Draw() alone; this wrapper stops the test
            // as well, so no old or empty picture is judged.
            ASSERT_NO_FATAL_FAILURE(Draw());
            SaveFrame(std::string("missions_") + list.name + "_" + std::string(code));
            EXPECT_EQ(CutLabels(*root), "");
            ExpectLegible(code, list.name);
            // The list starts at its first card, and the backdrop and cards are drawn, not flat fills.
            const Ui::Node* first = root->FindDescendant(list.firstCard, false);
            ASSERT_NE(first, nullptr);
            EXPECT_TRUE(InView(*first));
            // A flat fill would have a spread near zero, so even these low limits tell drawn art
            // from a plain colour.
            EXPECT_GT(ShadeSpread(first->Transform().WorldBounds()), 0.05f);
            EXPECT_GT(ShadeSpread({0, 1500, static_cast<float>(W), 160}), 0.02f);
        }
        // The end of the daily list: the weekly cards, one of them with three rewards on two rows.
        auto* scroll = root->FindDescendant("MissionScrollViewport")->GetComponent<Ui::ScrollRect>();
        // Zero is the bottom of the list. The frames that follow let the content move before it is
        // drawn and its bounds are read.
        scroll->SetVerticalNormalizedPosition(0);
        for (int i = 0; i < 5; ++i) engine.Frame(1 / 30.0);
        ASSERT_NO_FATAL_FAILURE(Draw());
        SaveFrame("missions_daily_end_" + std::string(code));
        ExpectLegible(code, "daily end");
        const Ui::Node* last = root->FindDescendant("Mission_weekly-upgrade", false);
        ASSERT_NE(last, nullptr);
        // The last card has to lie wholly inside the viewport, which shows that the list can be
        // scrolled to its very end.
        EXPECT_TRUE(InView(*last)) << code;
    }
}

} // namespace
} // namespace Pelloran::Screens::Onboarding
