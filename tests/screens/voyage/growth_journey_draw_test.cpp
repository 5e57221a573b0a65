// The growth journey drawn at 1080 x 1920 through the screen scaler over the game's own heroes, on
// each of its three tabs and in each of the six languages: every label shows whole and reads on
// what is drawn under it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "screens/voyage/growth_journey_view.h"
#include "tests/screens/voyage/journey_fixture.h"
#include "tests/ui/kit/hero_reference_screen_fixture.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Voyage {
namespace {

namespace Ui = Platform::Canvas;
using UI::GameLanguage;

// Builds the growth journey screen over a filled-in profile and service, draws it, and measures
// the labels and pictures on the result. SetUp prepares the data once, and Open replaces the whole
// screen for each tab. The language has to be selected before Open, and the frame drawn before
// shade or contrast is measured. The context points at the fixture's own profile and journey, so a
// view built on it relies on both staying alive.
class GrowthJourneyDrawTest : public UI::Testing::HeroReferenceScreenTest {
protected:
    GrowthJourneyDrawTest() : HeroReferenceScreenTest("GrowthJourney") {}

    void SetUp() override {
        HeroReferenceScreenTest::SetUp();
        if (!Ready()) return;
        // Three login days with day 1 claimed put every kind of row on the list: one claimed, two
        // open and four still locked.
        journey.days = 3;
        journey.claimed = {1};
        for (const auto& unit : units)
            if (unit->Rarity() == Core::Units::UnitRarity::Legendary && journey.choices.size() < 3)
                journey.choices.push_back(unit);
        // Up to three heroes of other rarities are owned. The first legendary choice is added to
        // them afterwards, so the legendary tab shows an owned hero beside any further choices
        // that are not owned.
        for (const auto& unit : units)
            if (unit->Rarity() != Core::Units::UnitRarity::Legendary && profile.UnlockedUnits.size() < 3)
                profile.UnlockedUnits.push_back(unit->Id());
        if (!journey.choices.empty()) profile.UnlockedUnits.push_back(journey.choices.front()->Id());
        // Runs after the last hero is added to the profile, so each owned hero has 25 shards to
        // exchange.
        for (const std::string& id : profile.UnlockedUnits) journey.shardChoices[id] = 25;
        Testing::Give(profile, "legendary_choice_token", 1);
        context.Profile = &profile;
        context.Service = &journey;
        context.Units = units;
        context.CompletedStep = [](int32_t day) { return day == 1; };
        context.ClaimDay = [](int32_t) {};
        context.ClaimDaily = [] {};
        context.RedeemLegendary = [](const std::string&) {};
        context.RedeemShards = [](const std::string&, int32_t) {};
    }

    // The loop ends when no child is left, so each child has to go at once; one merely queued for
    // removal would keep the count up. Clearing the root also keeps later searches by name from
    // finding nodes of the previous tab.
    GrowthJourneyView& Open(std::string tab) {
        while (root->ChildCount() > 0) root->Child(root->ChildCount() - 1).DestroyImmediate();
        Ui::Node& screen = UI::UiFactory::Rect(std::string(GrowthJourneyView::ScreenName), *root, {0, 0}, {1, 1});
        context.InitialTabId = std::move(tab);
        GrowthJourneyView* view = GrowthJourneyView::Build(screen, &context);
        EXPECT_NE(view, nullptr);
        // Ten frames of 1/30 s give the new screen a third of a second to lay out and move before
        // it is measured.
        for (int i = 0; i < 10; ++i) engine.Frame(1 / 30.0);
        return *view;
    }

    static bool Inside(const Platform::Rect& r, const Platform::Rect& bounds) {
        return r.y >= bounds.y && r.y + r.height <= bounds.y + bounds.height && r.x >= bounds.x &&
               r.x + r.width <= bounds.x + bounds.width;
    }
    // A label clipped even partly by a mask above it counts as out of view. With a viewport ending
    // at 100, a label from 90 to 110 is passed over, since part of its ink is not drawn. Touching
    // edges still count as inside.
    static bool InView(const Ui::Node& node) {
        const Platform::Rect r = node.Transform().WorldBounds();
        if (!Inside(r, {0, 0, static_cast<float>(W), static_cast<float>(H)})) return false;
        for (const Ui::Node* up = node.Parent(); up; up = up->Parent())
            if (up->GetComponent<Ui::RectMask>() && !Inside(r, up->Transform().WorldBounds())) return false;
        return true;
    }

    // Every visible label of the names under the node reads on what lies under it.
    void ExpectLegible(const Ui::Node& under, std::string_view code, std::string_view tab) {
        std::vector<Ui::Text*> labels;
        under.GetComponentsInChildren(labels, false);
        for (const Ui::Text* label : labels) {
            if (label->GetText().empty()) continue;
            const std::string& name = label->GetNode().Name();
            // Inside a list only the rows in its viewport are drawn.
            if (!InView(label->GetNode())) continue;
            // A non-fatal check, so one pale label does not hide the others; the message names
            // label, tab and language.
            EXPECT_GE(InkContrast(*label), 3.0f)
                << name << " \"" << label->GetText() << "\" on " << tab << " in " << code;
        }
    }

    Core::Profile::PlayerProfile profile;
    Testing::Journey journey;
    GrowthJourneyContext context;
};

TEST_F(GrowthJourneyDrawTest, EachTabShowsWholeAndLegibleInEveryLanguage) {
    if (!Ready()) return;
    // Without a legendary hero the legendary tab would have no portrait to measure, so the test
    // stops here with a plain cause.
    ASSERT_FALSE(journey.choices.empty());
    for (std::string_view code : GameLanguage::Codes) {
        GameLanguage::Select(code);
        for (const char* tab : {"journey", "legendary", "shards"}) {
            SCOPED_TRACE(std::string(tab) + " " + std::string(code));
            Open(tab);
            ASSERT_NO_FATAL_FAILURE(Draw());
            SaveFrame(std::string("growth_journey_") + tab + "_" + std::string(code));
            EXPECT_EQ(CutLabels(*root), "");
            ExpectLegible(*root, code, tab);
            // The chart's emblems and the backdrop are drawn, not flat fills.
            const Ui::Node* emblem = root->FindDescendant("Emblem0", false);
            ASSERT_NE(emblem, nullptr);
            EXPECT_GT(ShadeSpread(emblem->Transform().WorldBounds()), 0.12f);
            // The journey tab may have no portrait, so a missing one is an error on the other two
            // tabs alone.
            const Ui::Node* portrait = root->FindDescendant("Portrait", false);
            if (std::string_view(tab) != "journey") {
                ASSERT_NE(portrait, nullptr);
                EXPECT_GT(ShadeSpread(portrait->Transform().WorldBounds()), 0.12f);
            }
        }
        // The seventh day brought into view: its claim button stands inside the list's viewport.
        GrowthJourneyView& view = Open("journey");
        // The list needs frames after the jump before the button's bounds are read.
        view.FocusSeventh();
        for (int i = 0; i < 10; ++i) engine.Frame(1 / 30.0);
        ASSERT_NO_FATAL_FAILURE(Draw());
        SaveFrame("growth_journey_seventh_" + std::string(code));
        EXPECT_EQ(CutLabels(*root), "") << code;
        ExpectLegible(*root, code, "seventh");
        const Platform::Rect claim = root->FindDescendant("ClaimGrowthDay_7", false)->Transform().WorldBounds();
        const Platform::Rect viewport =
            root->FindDescendant("GrowthJourneyScrollViewport", false)->Transform().WorldBounds();
        // Both ends are checked: in a viewport from 200 to 1100, a button 80 high must start
        // between 200 and 1020.
        EXPECT_GE(claim.y, viewport.y) << code;
        EXPECT_LE(claim.y + claim.height, viewport.y + viewport.height) << code;
    }
}

} // namespace
} // namespace Pelloran::Screens::Voyage
