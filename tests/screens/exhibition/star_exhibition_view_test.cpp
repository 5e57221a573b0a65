// The exhibition page from fixed heroes and journals: the tip for each mode and last battle, the loaned
// team's notice, the medal strip, the mode buttons' calls, the gallery's progress line and start page,
// the notes hookup and the battle entry's title.
#include "screens/exhibition/star_exhibition_view.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "screens/exhibition/exhibition_notes.h"
#include "tests/screens/exhibition/exhibition_fixture.h"
#include "tests/support/headless_canvas.h"
#include "ui/kit/star_court_art.h"

namespace Pelloran::Screens::Exhibition {
namespace {

namespace Ui = Platform::Canvas;
using namespace Testing;
using UI::StarCourtArt;
using Cut = UI::StarCourtMedal::Cut;

// Tests change page first, its journal or its roster, then call Open and read the node tree and
// the recorded calls.
class StarExhibitionViewTest : public ::testing::Test {
protected:
    // Replaces the screen but not page, so recorded calls and the journal carry over from one Open
    // to the next within a test.
    StarExhibitionView& Open(std::string_view hero, bool awakened, int32_t triggered = 0) {
        if (screen) screen->DestroyImmediate();
        screen = &canvas.root.CreateChild("FateExhibitionScreen");
        screen->Transform().Stretch();
        return page.Open(*screen, hero, awakened, triggered);
    }
    // Searches the whole screen, so one helper serves the page, the gallery and the notes. A
    // button that is not there throws.
    void Press(std::string_view name) { ButtonOf(*screen, name).Press(); }
    // Works out the expected tip from a fresh hero with the same id and the same instant as the
    // page's route. It returns a text of its own, since the route is gone when the call ends.
    static std::string RouteTip(std::string_view hero, bool awakened) {
        const auto unit = Hero(std::string(hero));
        return Core::Battle::StarExpedition::Showcase(Noon, unit.get(), awakened).Tip();
    }

    Pelloran::Testing::HeadlessCanvas canvas;
    ExhibitionPage page;
    Ui::Node* screen = nullptr;
};

// The mode is looked at first: the dormant row has ranks 2 and 4 triggered and still shows the
// dormant text. Awakened, the mask is spelled out as rank numbers, so 0b10001 reads 1 · 5, and an
// empty mask falls back to the route's tip.
TEST_F(StarExhibitionViewTest, HeroTipFollowsTheModeAndTheLastBattlesStars) {
    const struct {
        bool awakened;
        int32_t triggered;
        std::string tip;
    } cases[] = {
        {false, 0b01010, "目前未開星命，僅保留原本的英雄技能。"},
        {true, 0b01010, "上場觸發的星命　2 · 4"},
        {true, 0b10001, "上場觸發的星命　1 · 5"},
        {true, 0, RouteTip("flare", true)},
    };
    for (const auto& c : cases) {
        Open("flare", c.awakened, c.triggered);
        EXPECT_EQ(Shown(*screen, "HeroTip"), c.tip) << c.awakened << " / " << c.triggered;
    }
    // Makes sure the fallback row compared a real text and not two empty ones.
    EXPECT_FALSE(RouteTip("flare", true).empty());
}

// Four heroes cover three texts: two share the one about a borrowed extra copy, and the others
// differ in the number of starting stars, 2 or 3.
TEST_F(StarExhibitionViewTest, NoticeTellsAMatchingPairFromTheStartingStars) {
    const struct {
        const char* hero;
        const char* notice;
    } cases[] = {
        {"taiji", "左側多借一顆二星主角。隊友未開星命。"},
        {"starfall", "左側多借一顆二星主角。隊友未開星命。"},
        {"flare", "主角與第二位英雄以 2 星開場。隊友未開星命。"},
        {"rankcatalyst", "主角與第二位英雄以 3 星開場。隊友未開星命。"},
    };
    for (const auto& c : cases) {
        Open(c.hero, true);
        EXPECT_EQ(Shown(*screen, "Notice"), c.notice) << c.hero;
    }
}

TEST_F(StarExhibitionViewTest, LoanedTeamShowsTheRouteHeroesWithTheFocusRingOnTheFirst) {
    Open("alpha", true);
    const auto unit = Hero("alpha");
    const auto route = Core::Battle::StarExpedition::Showcase(Noon, unit.get(), true);
    const std::vector<std::string>& heroes = route.Heroes();
    // The loop indexes five entries, so a shorter route must end the test here.
    ASSERT_EQ(heroes.size(), 5u);
    for (int32_t i = 0; i < 5; ++i) {
        const Ui::Node& member = Find(*screen, "Member" + std::to_string(i));
        // Route entries are ids; they match the shown names because the test heroes are named
        // after their ids.
        EXPECT_EQ(Shown(member, "Name"), heroes[static_cast<size_t>(i)]);
        EXPECT_EQ(member.FindDescendant("FocusRing") != nullptr, i == 0) << i;
        EXPECT_NE(member.FindDescendant("Borrowed"), nullptr) << i;
    }
    EXPECT_EQ(Shown(*screen, "ChampionName"), "alpha");
}

// Slot i is won when i is below the count: two medals light slots 0 and 1 and leave 2 in ink. The
// loop runs from none to a full strip.
TEST_F(StarExhibitionViewTest, MedalStripLightsOneSealAndStarPerMedal) {
    for (int32_t medals = 0; medals <= 3; ++medals) {
        // The second hero's three medals are there to show that the strip counts only the hero on
        // the page.
        page.journal.Exhibition = {Medal("flare", medals), Medal("frost", 3)};
        Open("flare", true);
        for (int32_t i = 0; i < 3; ++i) {
            const Ui::Node& slot = Find(*screen, "Medal" + std::to_string(i));
            const bool won = i < medals;
            const UI::StarCourtMedal& seal = MedalOf(slot, "Seal");
            EXPECT_EQ(seal.Shape(), Cut::Seal);
            EXPECT_EQ(seal.Enamel(), won ? StarCourtArt::Jade : StarCourtArt::Ink) << medals << "/" << i;
            EXPECT_EQ(slot.FindDescendant("Star") != nullptr, won) << medals << "/" << i;
        }
    }
}

// Pressing the mode already in use records nothing; pressing the other one records the hero with
// the new mode.
TEST_F(StarExhibitionViewTest, ModeButtonsAskOnlyForTheOtherMode) {
    Open("flare", true);
    Press("Awake");
    EXPECT_TRUE(page.changes.empty());
    Press("Dormant");
    EXPECT_EQ(page.changes, (std::vector<std::pair<std::string, bool>>{{"flare", false}}));

    // The record belongs to page and survives Open, so the first half's entry is cleared before
    // the second half expects an empty list.
    page.changes.clear();
    Open("flare", false);
    Press("Dormant");
    EXPECT_TRUE(page.changes.empty());
    Press("Awake");
    EXPECT_EQ(page.changes, (std::vector<std::pair<std::string, bool>>{{"flare", true}}));
}

// The counters must end at exactly one each, and neither button may ask for a change of hero or
// mode.
TEST_F(StarExhibitionViewTest, BackAndStartReachTheShell) {
    Open("flare", true);
    Press("TrialStart");
    Press("ArenaBack");
    EXPECT_EQ(page.launches, 1);
    EXPECT_EQ(page.backs, 1);
    EXPECT_TRUE(page.changes.empty());
}

TEST_F(StarExhibitionViewTest, GalleryCountsClearedHeroesAndMedalsOverTheRoster) {
    // Three entries, two of them cleared: a hero with zero medals adds nothing. The medals are 2 +
    // 3 + 0 = 5 of 27, which is three for each of the nine heroes.
    page.journal.Exhibition = {Medal("flare", 2), Medal("frost", 3), Medal("swift", 0)};
    StarExhibitionView& view = Open("flare", false);
    Press("PickChampion");
    ASSERT_NE(view.Gallery(), nullptr);
    EXPECT_FALSE(view.Page()->ActiveSelf());
    EXPECT_EQ(Shown(*screen, "Progress"), "已通關 2 / 9　·　勳章 5 / 27");
    // Badges are the medal counts.
    EXPECT_EQ(Shown(Find(*screen, "Pick_frost"), "Number"), "3");
    // An entry with zero medals gets no badge, the same as a hero the journal does not hold.
    EXPECT_EQ(Find(*screen, "Pick_swift").FindDescendant("Collected"), nullptr);

    // The request keeps the mode the page was opened in, here dormant. The recorded callback does
    // nothing else, so the gallery is still open for the dismissal below.
    Press("Select_taiji");
    EXPECT_EQ(page.changes, (std::vector<std::pair<std::string, bool>>{{"taiji", false}}));

    Press("ArenaDismiss");
    EXPECT_TRUE(view.Page()->ActiveSelf());
    EXPECT_EQ(view.Gallery(), nullptr);
}

TEST_F(StarExhibitionViewTest, GalleryOpensOnThePageHoldingTheFocus) {
    // Done before Open, because the view is given the roster and the index when it opens.
    page = ExhibitionPage(Roster(20));
    // 29 heroes by id; "zz27" is the 27th, on the second page of 16.
    StarExhibitionView& view = Open("zz27", true);
    // "zz27" has index 26, and 26 / 16 rounds down to page 1, which starts at 16. That page holds
    // the remaining 13 heroes.
    EXPECT_EQ(view.FocusStart(), 16);
    // The champion itself opens the gallery too, not only the button used in the other tests.
    ButtonOf(*screen, "Champion").Press();
    EXPECT_EQ(Shown(*screen, "Shelf"), "2 / 2");
    EXPECT_NE(screen->FindDescendant("Pick_zz27", false), nullptr);
    EXPECT_EQ(screen->FindDescendant("Pick_alpha", false), nullptr);
    Press("WishPrev");
    EXPECT_EQ(Shown(*screen, "Shelf"), "1 / 2");
    Press("Select_alpha");
    // The choice is made on the first page and carries the awakened mode along.
    EXPECT_EQ(page.changes, (std::vector<std::pair<std::string, bool>>{{"alpha", true}}));
}

TEST_F(StarExhibitionViewTest, NotesShowTheJournalsStarsAndTheLastBattlesAndReturn) {
    page.journal.Exhibition = {Medal("flare", 1, 0b00011)};
    StarExhibitionView& view = Open("flare", true, 0b01000);
    Press("ExhibitionGuide");
    ASSERT_NE(view.Notes(), nullptr);
    EXPECT_FALSE(view.Page()->ActiveSelf());
    const ExhibitionNotes* notes = view.Notes()->GetComponent<ExhibitionNotes>();
    ASSERT_NE(notes, nullptr);
    // The two masks arrive separately: rank 4 from the last battle is not merged into the seen
    // ranks 1 and 2.
    EXPECT_EQ(notes->Seen(), 0b00011);
    EXPECT_EQ(notes->Recent(), 0b01000);
    // Bit 3 of the last battle's mask is rank 4, index 3.
    EXPECT_EQ(notes->Selected(), 3);
    EXPECT_EQ(Shown(*screen, "SealTip"), RouteTip("flare", true));

    Press("NotesBack");
    EXPECT_EQ(view.Notes(), nullptr);
    EXPECT_TRUE(view.Page()->ActiveSelf());

    // One sub-page at a time: the notes replace an open gallery, and the gallery the notes.
    Press("PickChampion");
    // Called on the view directly, because the page with its buttons is inactive while the gallery
    // is open.
    view.OpenNotes();
    EXPECT_EQ(view.Gallery(), nullptr);
    ASSERT_NE(view.Notes(), nullptr);
    view.OpenGallery(0);
    EXPECT_EQ(view.Notes(), nullptr);
    ASSERT_NE(view.Gallery(), nullptr);
    // Swapping one sub-page for the other must not bring the main page back in between and leave
    // it showing.
    EXPECT_FALSE(view.Page()->ActiveSelf());
}

TEST_F(StarExhibitionViewTest, ArrivalNamesTheHeroAndTheMode) {
    const auto hero = Hero("flare");
    for (const bool awakened : {true, false}) {
        Ui::Node& root = canvas.root.CreateChild("ExhibitionOpening");
        // Runs without a visual, so the title must stand up to a null one.
        StarExhibitionView::Arrival(root, *hero, nullptr, awakened);
        // The node is created without Stretch: Arrival sets the anchors itself, from 0.09 to 0.91
        // across and 0.293 to 0.747 in height.
        EXPECT_EQ(root.Transform().AnchorMin(), (Platform::Vector2{0.09f, 0.293f}));
        EXPECT_EQ(root.Transform().AnchorMax(), (Platform::Vector2{0.91f, 0.747f}));
        EXPECT_EQ(Shown(root, "BattleEntryTitle"), "星命演武");
        EXPECT_EQ(Shown(root, "BattleEntryStage"), awakened ? "flare　·　主角滿星命" : "flare　·　主角未開星命");
        EXPECT_NE(root.FindDescendant("WarmLight"), nullptr);
        // Clears the node before the next mode makes one of the same name.
        root.DestroyImmediate();
    }
}

} // namespace
} // namespace Pelloran::Screens::Exhibition
