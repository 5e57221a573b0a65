// The shared hero shelf: one page of up to a batch of cards in rows of four, the focus tinted, the
// badges where marks gives a number, the picks, and the pager's counter, buttons and moves.
#include "screens/wish/star_hero_shelf.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "tests/screens/wish/wish_fixture.h"
#include "tests/support/headless_canvas.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/star_court_medal.h"

namespace Pelloran::Screens::Wish {
namespace {

namespace Ui = Platform::Canvas;
using namespace Testing;

class StarHeroShelfTest : public ::testing::Test {
protected:
    // Builds a new page for each call and records what the shelf reports back. The marks callback
    // gives 2 to "flare" and 0 to the others, so one card should carry a badge.
    Ui::Node& Fill(const UnitList& roster, const Core::Units::UnitDefinition* focus, int32_t start, int32_t batch) {
        // The old page goes first, so that lookups by name cannot find its cards. References into
        // it are no longer valid after this.
        if (page) page->DestroyImmediate();
        page = &canvas.root.CreateChild("Page");
        page->Transform().Stretch();
        StarHeroShelf::Fill(
            *page, roster, focus, nullptr, start, batch, [](std::string_view id) { return id == "flare" ? 2 : 0; },
            [this](const Core::Units::UnitDefinition& unit) { picked.push_back(unit.Id()); },
            [this](int32_t to) { moves.push_back(to); });
        return *page;
    }
    // Reads the card names in child order, which is the order shown. Needs a page, so Fill has to
    // come first.
    std::vector<std::string> CardsShown() const {
        std::vector<std::string> names;
        const Ui::Node& shelf = Find(*page, "WishRoster");
        for (size_t i = 0; i < shelf.ChildCount(); ++i) names.push_back(shelf.Child(i).Name());
        return names;
    }

    Pelloran::Testing::HeadlessCanvas canvas;
    Ui::Node* page = nullptr;
    std::vector<std::string> picked;
    std::vector<int32_t> moves;
};

TEST_F(StarHeroShelfTest, PagesThroughTheRosterInBatches) {
    const UnitList roster = Heroes(12); // 17 heroes
    const struct {
        int32_t start;
        const char* counter;
        size_t cards;
        bool previous, next;
    } cases[] = {{0, "1 / 2", 16, false, true}, {16, "2 / 2", 1, true, false}};
    // 17 heroes in batches of 16 make two pages: 16 cards from index 0, then the one left at index
    // 16.
    for (const auto& c : cases) {
        Ui::Node& shown = Fill(roster, nullptr, c.start, 16);
        EXPECT_EQ(Shown(shown, "Shelf"), c.counter);
        EXPECT_EQ(CardsShown().size(), c.cards);
        EXPECT_EQ(CardsShown().front(), "Pick_" + roster[static_cast<size_t>(c.start)]->Id());
        EXPECT_EQ(Enabled(shown, "WishPrev"), c.previous) << c.start;
        EXPECT_EQ(Enabled(shown, "WishNext"), c.next) << c.start;
        // Both buttons are pressed on both pages, so a disabled one that still reacted would add
        // an extra entry to moves.
        ButtonOf(shown, "WishPrev").Press();
        ButtonOf(shown, "WishNext").Press();
    }
    // Only the enabled buttons moved: forward from the first page, back from the second.
    EXPECT_EQ(moves, (std::vector<int32_t>{16, 0}));
}

TEST_F(StarHeroShelfTest, AnEmptyRosterOrAnEmptyBatchStillPagesSafely) {
    const struct {
        size_t heroes;
        int32_t batch;
        const char* counter;
        size_t cards;
        bool next;
    } cases[] = {{0, 16, "1 / 1", 0, false}, {5, 0, "1 / 5", 1, true}, {5, -3, "1 / 5", 1, true}};
    for (const auto& c : cases) {
        const UnitList all = Heroes();
        // Takes the first heroes of the fixture's list; the count must not exceed its length.
        const UnitList roster(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(c.heroes));
        Ui::Node& shown = Fill(roster, nullptr, 0, c.batch);
        EXPECT_EQ(Shown(shown, "Shelf"), c.counter) << c.heroes << " / " << c.batch;
        EXPECT_EQ(CardsShown().size(), c.cards) << c.heroes << " / " << c.batch;
        EXPECT_FALSE(Enabled(shown, "WishPrev"));
        EXPECT_EQ(Enabled(shown, "WishNext"), c.next) << c.heroes << " / " << c.batch;
    }
}

TEST_F(StarHeroShelfTest, CardsSitInRowsOfFourWithTheFocusTintedAndMarksBadged) {
    const UnitList roster = Heroes();
    Ui::Node& shown = Fill(roster, roster[2].get(), 0, 16);
    // Index 4 is row 1, column 0, as 4 / 4 is 1 with no remainder.
    const Ui::Node& fifth = Find(shown, "Pick_" + roster[4]->Id());
    // The fifth card opens the second row at the left.
    EXPECT_FLOAT_EQ(fifth.Transform().AnchorMin().x, 0.004f);
    // Anchors grow upwards and a row is a quarter of the height, so the second row's top edge is
    // at 0.75, less the same 0.004 gap as at the left.
    EXPECT_FLOAT_EQ(fifth.Transform().AnchorMax().y, 0.75f - 0.004f);
    for (size_t i = 0; i < roster.size(); ++i) {
        const Ui::Node& card = Find(shown, "Pick_" + roster[i]->Id());
        const Platform::Color tint = card.GetComponent<UI::StarCourtMedal>()->Enamel();
        // The focus was passed as the hero at index 2, so that card alone takes the other tint.
        EXPECT_EQ(tint, i == 2 ? UI::StarCourtArt::Jade : UI::StarCourtArt::Deep) << roster[i]->Id();
        const bool marked = roster[i]->Id() == "flare";
        EXPECT_EQ(card.FindDescendant("Collected", false) != nullptr, marked) << roster[i]->Id();
        if (marked) {
            EXPECT_EQ(Shown(card, "Number"), "2");
        }
    }
    // Picking reports the pressed card's hero, here index 3, and not the focused one.
    ButtonOf(shown, "Select_" + roster[3]->Id()).Press();
    EXPECT_EQ(picked, (std::vector<std::string>{roster[3]->Id()}));
}

TEST_F(StarHeroShelfTest, TheGalleryPicksAHeroAndDropsTheOtherHerosBoard) {
    WishServices services(Heroes(12));
    Ui::Node& screen = canvas.root.CreateChild("WishVoyageScreen");
    screen.Transform().Stretch();
    StarWishView& view = services.Open(screen);
    // Starts and turns a board for the hero the screen opened on, so that there is one to lose
    // when another hero is picked.
    ButtonOf(screen, "Route1").Press();
    ButtonOf(screen, "Prism_0").Press();
    ButtonOf(screen, "WishBack").Press();
    ButtonOf(screen, "ChooseHero").Press();
    EXPECT_EQ(Shown(screen, "Shelf"), "1 / 2");
    // The last of 17 heroes is on the second page, so its button exists only after this move.
    ButtonOf(screen, "WishNext").Press();
    EXPECT_EQ(Shown(screen, "Shelf"), "2 / 2");
    // A copy of the id, so the checks after the press do not depend on the roster.
    const std::string last = view.Roster().back()->Id();
    ButtonOf(screen, "Select_" + last).Press();
    EXPECT_EQ(view.Focus()->Id(), last);
    // The old board has to be gone from both the view and the services; if the services kept it,
    // it could come back on a later opening.
    EXPECT_EQ(view.Game(), nullptr);
    EXPECT_EQ(services.heroId, last);
    EXPECT_EQ(services.puzzle, nullptr);
    EXPECT_EQ(view.Page()->Name(), "WishHarbour");
}

} // namespace
} // namespace Pelloran::Screens::Wish
