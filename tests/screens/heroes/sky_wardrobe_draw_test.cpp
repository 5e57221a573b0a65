// The style wardrobe drawn on Mesa at 1080 x 1920 through the screen scaler in each of the six
// languages: the cabinet on a drawer of owned and missing items, and the fund ledger with claimable,
// taken and previewed tiers; every label whole and reading on what lies under it.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas/text.h"
#include "screens/heroes/sky_wardrobe_view.h"
#include "tests/support/contrast.h"
#include "tests/ui/kit/reference_screen_fixture.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Heroes {
namespace {

namespace Ui = Platform::Canvas;
using Core::Online::HarborWardrobe;
using Pelloran::Testing::ReadableContrast;
using UI::GameLanguage;

// The state behind all four drawings: Orb 1 and 2 and Card 1 are granted, Orb 2 is worn and 7
// sails are done. Orb 3, the items 2 of the Board, Gate, Victory and Title slots and the later
// fund tiers stay out of reach, so one wardrobe serves the marked tiles, the source notes and the
// ledger.
HarborWardrobe Wardrobe() {
    HarborWardrobe w;
    // Owned has one entry per slot and starts at zero, so the grants below decide what is owned
    // beyond the plain item 0.
    w.Owned.assign(HarborWardrobe::SlotCount, 0);
    for (const int32_t item : {1, 2}) w.Grant(HarborWardrobe::Orb, item);
    w.Grant(HarborWardrobe::Card, 1);
    w.Code = HarborWardrobe::Set(0, HarborWardrobe::Orb, 2);
    w.Sails = 7;
    w.Free = 1;
    w.Revision = 3;
    return w;
}

class SkyWardrobeDrawTest : public UI::Testing::ReferenceScreenTest {
protected:
    SkyWardrobeDrawTest() : ReferenceScreenTest("SkyWardrobe") {}

    // Builds the whole screen again under the fixture's root, on the cabinet or, with fund true,
    // on the ledger. The old children are destroyed first, so a view returned by an earlier call
    // is dangling after the next one. Select the language before calling, so that the screen is
    // built in it.
    SkyWardrobeView& Open(bool fund) {
        while (root->ChildCount() > 0) root->Child(root->ChildCount() - 1).DestroyImmediate();
        Ui::Node& screen = UI::UiFactory::Rect("WardrobeScreen", *root, {0, 0}, {1, 1});
        SkyWardrobeView& view = screen.AddComponent<SkyWardrobeView>();
        SkyWardrobeView::HeroList heroes;
        for (const char* id : {"flare", "volt", "frost", "tide"}) {
            auto unit = std::make_shared<Core::Units::UnitDefinition>();
            unit->Configure(id, id, 10, 1, Core::Units::UnitRarity::Common, nullptr);
            heroes.push_back(unit);
        }
        // The callbacks do nothing because these tests look only at the picture. The wardrobe is
        // shown offline (the first flag), and the second flag picks the face.
        view.Show(
            Wardrobe(), "Captain Nova", "volt", heroes,
            [](const Core::Units::UnitDefinition&) { return std::string(); }, [](const Core::Online::TailorRequest&) {},
            [](std::string_view) {}, [] {}, false, fund);
        // Twenty steps of 1/30 s move the engine on by about 0.67 s before a test picks or draws
        // anything.
        for (int i = 0; i < 20; ++i) engine.Frame(1 / 30.0);
        return view;
    }
    // Finds a label by name below the given node and checks that it has words and enough contrast.
    // Each test draws first, since the contrast concerns the label in the picture. A fatal
    // assertion here leaves only this helper; the calling test goes on.
    void ExpectReads(const Ui::Node& under, const char* name) {
        const Ui::Node* node = under.FindDescendant(name, false);
        ASSERT_NE(node, nullptr) << name;
        const Ui::Text* label = node->GetComponent<Ui::Text>();
        // A button such as Wear has no text of its own and keeps its words in a Label descendant,
        // so a name passed in needs one or the other.
        if (!label) label = node->FindDescendant("Label", true)->GetComponent<Ui::Text>();
        ASSERT_FALSE(label->GetText().empty()) << name;
        EXPECT_GE(InkContrast(*label), ReadableContrast) << name << " \"" << label->GetText() << "\"";
    }
};

TEST_F(SkyWardrobeDrawTest, TheCabinetShowsWholeAndReadsInEveryLanguage) {
    // Without a ready renderer the test ends here and checks no picture.
    if (!Ready()) return;
    for (std::string_view code : GameLanguage::Codes) {
        SCOPED_TRACE(code);
        GameLanguage::Select(code);
        SkyWardrobeView& view = Open(false);
        // The unowned item 3 shows its source.
        view.Pick(HarborWardrobe::Orb, 3);
        for (int i = 0; i < 4; ++i) engine.Frame(1 / 30.0);
        // A fatal failure inside Draw would only return from Draw; the macro ends the test too,
        // before it saves or measures a frame.
        ASSERT_NO_FATAL_FAILURE(Draw());
        SaveFrame("sky_wardrobe_cabinet_" + std::string(code));
        EXPECT_EQ(CutLabels(*root), "");
        const Ui::Node& drawer = *root->FindDescendant("InlaidDrawer", false);
        for (const char* name : {"Source", "Wear"}) ExpectReads(drawer, name);
        // The item names are the name card's words; they read on the drawer's paper once given.
        const Ui::Text* itemName = drawer.FindDescendant("Name", false)->GetComponent<Ui::Text>();
        if (!itemName->GetText().empty()) {
            EXPECT_GE(InkContrast(*itemName), ReadableContrast);
        }
        // Orb 3 is not granted and so has the seal, while the worn Orb 2 has the worn mark.
        // Starting at the tile keeps the search from finding another tile's mark.
        ExpectReads(*root->FindDescendant("TryStyle3", false), "Seal");
        ExpectReads(*root->FindDescendant("TryStyle2", false), "Worn");
        ExpectReads(*root, "PageTitle");
        // The showroom is painted, not a flat card.
        const Ui::Node* scenery = root->FindDescendant("Scenery", false);
        EXPECT_GT(ShadeSpread(scenery->Transform().WorldBounds()), 0.05f);
    }
}

TEST_F(SkyWardrobeDrawTest, TheFundLedgerShowsWholeAndReadsInEveryLanguage) {
    if (!Ready()) return;
    for (std::string_view code : GameLanguage::Codes) {
        SCOPED_TRACE(code);
        GameLanguage::Select(code);
        Open(true);
        ASSERT_NO_FATAL_FAILURE(Draw());
        SaveFrame("sky_wardrobe_fund_" + std::string(code));
        EXPECT_EQ(CutLabels(*root), "");
        for (const char* name : {"Voyages", "Earned", "Task", "Free", "Paid", "Criteria"}) ExpectReads(*root, name);
        // The names read tier, then track, with 0 the free track and 1 the paid one. Tier 0 is
        // taken on the free track, tier 1 is reached by 7 sails on both, and tier 4 lies beyond
        // them.
        for (const char* card : {"Payday0_0", "Payday1_0", "Payday1_1", "Payday4_1"}) {
            SCOPED_TRACE(card);
            const Ui::Node& face = *root->FindDescendant(card, false);
            ExpectReads(face, "State");
        }
        // Goal is also found on other tracks, so the search starts at the third tier.
        ExpectReads(*root->FindDescendant("Track2", false), "Goal");
    }
}

TEST_F(SkyWardrobeDrawTest, TheBoardGateVictoryAndTitlePreviewsShowWhole) {
    if (!Ready()) return;
    for (std::string_view code : {std::string_view("en"), std::string_view("vi")}) {
        GameLanguage::Select(code);
        SkyWardrobeView& view = Open(false);
        for (const int32_t slot :
             {HarborWardrobe::Board, HarborWardrobe::Gate, HarborWardrobe::Victory, HarborWardrobe::Title}) {
            SCOPED_TRACE(std::string(code) + " slot " + std::to_string(slot));
            // Item 2 is not granted in any of these four slots, so the drawer's Source has to say
            // where it comes from.
            view.Pick(slot, 2);
            for (int i = 0; i < 4; ++i) engine.Frame(1 / 30.0);
            ASSERT_NO_FATAL_FAILURE(Draw());
            SaveFrame("sky_wardrobe_slot" + std::to_string(slot) + "_" + std::string(code));
            EXPECT_EQ(CutLabels(*root), "");
            ExpectReads(*root->FindDescendant("InlaidDrawer", false), "Source");
            if (slot == HarborWardrobe::Gate)
                for (const char* name : {"Inlet", "Outlet"}) ExpectReads(*root, name);
        }
    }
}

TEST_F(SkyWardrobeDrawTest, TheHostsAnswersShowWholeOnTheDrawerInEveryLanguage) {
    if (!Ready()) return;
    // The longest of the words a tailor answer brings.
    const std::string_view answers[] = {"其他裝置已更新，請重新選擇"};
    for (std::string_view code : GameLanguage::Codes) {
        GameLanguage::Select(code);
        SkyWardrobeView& view = Open(false);
        for (size_t i = 0; i < std::size(answers); ++i) {
            SCOPED_TRACE(std::string(code) + " " + std::string(answers[i]));
            // Receive gets a copy, so its pointer does not lead into the journal the view itself
            // holds. The content is unchanged, which leaves the caption as the thing that differs.
            const HarborWardrobe shown = view.Journal();
            view.Receive(&shown, answers[i], false);
            for (int f = 0; f < 4; ++f) engine.Frame(1 / 30.0);
            ASSERT_NO_FATAL_FAILURE(Draw());
            SaveFrame("sky_wardrobe_answer" + std::to_string(i) + "_" + std::string(code));
            EXPECT_EQ(CutLabels(*root), "");
            ExpectReads(*root->FindDescendant("InlaidDrawer", false), "Source");
        }
    }
}

} // namespace
} // namespace Pelloran::Screens::Heroes
