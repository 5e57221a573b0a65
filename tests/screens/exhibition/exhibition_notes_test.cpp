// The notes of one hero's star fates: the record count (four ranks for the duel hero), the status of
// each rank from the journal and the last battle, the socket colours, the first selection and the
// texts a selection shows.
#include "screens/exhibition/exhibition_notes.h"

#include <gtest/gtest.h>

#include <string>

#include "screens/heroes/star_fate_text.h"
#include "tests/screens/exhibition/exhibition_fixture.h"
#include "tests/support/headless_canvas.h"
#include "ui/kit/hero_detail_style.h"
#include "ui/kit/star_court_art.h"
#include "visuals/effects/star_fate_light.h"

namespace Pelloran::Screens::Exhibition {
namespace {

namespace Ui = Platform::Canvas;
using namespace Testing;
using Platform::Color;
using UI::StarCourtArt;

// Each test works on one notes page at a time. The hero is held here because the page is built
// from a reference to it and tests read its nodes afterwards.
class ExhibitionNotesTest : public ::testing::Test {
protected:
    // Bit r - 1 of seen and recent stands for rank r. A second call destroys the first page, so a
    // reference returned earlier must not be used after it.
    ExhibitionNotes& Build(const std::string& hero, int32_t seen, int32_t recent, std::string tip = "") {
        // The old page goes before unit is reassigned, so it never outlives the hero it was built
        // from.
        if (page) page->DestroyImmediate();
        page = &canvas.root.CreateChild("StarNotes");
        page->Transform().Stretch();
        unit = Hero(hero);
        ExhibitionNotes::Build(*page, *unit, nullptr, seen, recent, std::move(tip), [this] { ++backs; });
        // The component sits on the page node itself, so it is fetched from there after the build.
        ExhibitionNotes* notes = page->GetComponent<ExhibitionNotes>();
        if (!notes) throw std::runtime_error("no notes");
        return *notes;
    }
    const Ui::Node& Rank(int32_t r) const { return Find(*page, "Observed_" + std::to_string(r)); }
    // Ranks count from 1 here and in the node names, while Selected() counts from 0.
    void Pick(int32_t r) { ButtonOf(*page, "Observed_" + std::to_string(r)).Press(); }
    Color StatusColour() const { return Find(*page, "SealStatus").GetComponent<Ui::Text>()->GetColor(); }

    Pelloran::Testing::HeadlessCanvas canvas;
    std::shared_ptr<Core::Units::UnitDefinition> unit;
    // Points into the canvas tree and is null until the first Build.
    Ui::Node* page = nullptr;
    int32_t backs = 0;
};

// The count is the number of set bits among the ranks the hero can show: 0b10101 has three, giving
// 3 / 5. The duel hero's total is 4, so 0b00110 gives 2 / 4.
TEST_F(ExhibitionNotesTest, CountsTheRanksSeenOutOfTheRanksTheHeroHas) {
    const struct {
        const char* hero;
        int32_t seen;
        const char* count;
    } cases[] = {
        {"flare", 0, "通關紀錄　0 / 5"},
        {"flare", 0b10101, "通關紀錄　3 / 5"},
        {"flare", 0b11111, "通關紀錄　5 / 5"},
        {"hunter-x", 0b00110, "通關紀錄　2 / 4"},
        // The duel-only first rank is never counted, whatever the journal holds.
        {"hunter-x", 0b11111, "通關紀錄　4 / 4"},
    };
    for (const auto& c : cases) {
        Build(c.hero, c.seen, 0);
        EXPECT_EQ(Shown(*page, "NotesCount"), c.count) << c.hero << " / " << c.seen;
    }
}

// Seen holds ranks 2 and 3, recent holds 3 and 4. Rank 3 is in both and reads as fired last time,
// so recent wins over seen; rank 4 is in recent alone and still counts as known; ranks 1 and 5 are
// in neither.
TEST_F(ExhibitionNotesTest, EachRankTellsWhetherItFiredLastTimeBeforeOrNever) {
    ExhibitionNotes& notes = Build("flare", 0b00110, 0b01100);
    const struct {
        int32_t rank;
        const char* status;
        bool known;
    } cases[] = {{1, "尚未觸發", false},
                 {2, "曾經觸發", true},
                 {3, "上場觸發", true},
                 {4, "上場觸發", true},
                 {5, "尚未觸發", false}};
    for (const auto& c : cases) {
        Pick(c.rank);
        // Rank 4, for example, is selected index 3.
        EXPECT_EQ(notes.Selected(), c.rank - 1);
        EXPECT_EQ(Shown(*page, "SealStatus"), c.status) << c.rank;
        EXPECT_EQ(StatusColour(), c.known ? UI::HeroDetailStyle::Teal : Color::FromBytes(111, 62, 35, 255)) << c.rank;
        const UI::StarCourtMedal& socket = MedalOf(Rank(c.rank), "Socket");
        // The socket follows the same known flag as the status colour: jade for a rank in either
        // mask, ink otherwise.
        EXPECT_EQ(socket.Enamel(), c.known ? StarCourtArt::Jade : StarCourtArt::Ink) << c.rank;
        EXPECT_EQ(Rank(c.rank).FindDescendant("Collected") != nullptr, c.known) << c.rank;
        // Only the selected rank carries the cursor.
        for (int32_t r = 1; r <= 5; ++r)
            EXPECT_EQ(Find(*page, "Observed_" + std::to_string(r)).FindDescendant("Selected", false) != nullptr,
                      r == c.rank)
                << c.rank << "/" << r;
        // Stops the test here when there is no light, since the next lines dereference it. Its
        // tier counts from 1, like the ranks.
        ASSERT_NE(notes.Light(), nullptr);
        EXPECT_EQ(notes.Light()->Tier(), c.rank);
        EXPECT_FALSE(notes.Light()->Celebration());
    }
}

// The lowest usable bit of recent decides: 0b10100 holds ranks 3 and 5, so index 2 opens. Seen has
// no say, as the second row shows. For the duel hero 0b00011 loses its first bit, which leaves
// rank 2, index 1.
TEST_F(ExhibitionNotesTest, OpensOnTheFirstRankOfTheLastBattleElseTheFirst) {
    const struct {
        const char* hero;
        int32_t seen, recent, selected;
    } cases[] = {
        {"flare", 0, 0, 0},
        {"flare", 0b00001, 0, 0},
        {"flare", 0b00001, 0b10100, 2},
        {"flare", 0, 0b10000, 4},
        // The duel hero's first rank is not one of its exhibition ranks.
        {"hunter-x", 0, 0b00011, 1},
    };
    for (const auto& c : cases) {
        ExhibitionNotes& notes = Build(c.hero, c.seen, c.recent);
        EXPECT_EQ(notes.Selected(), c.selected) << c.hero << " " << c.seen << " " << c.recent;
    }
}

// With no recent rank the duel hero opens on index 0 too, although that rank is duel-only: it is
// left out of the count but still has a socket and can be picked.
TEST_F(ExhibitionNotesTest, NothingSeenLeavesEverySocketInkAndEveryRankUnfired) {
    for (const char* hero : {"flare", "hunter-x"}) {
        ExhibitionNotes& notes = Build(hero, 0, 0);
        EXPECT_EQ(notes.Selected(), 0);
        for (int32_t r = 1; r <= 5; ++r) {
            EXPECT_EQ(MedalOf(Rank(r), "Socket").Enamel(), StarCourtArt::Ink) << hero << " " << r;
            Pick(r);
            const bool duel = std::string(hero) == "hunter-x" && r == 1;
            EXPECT_EQ(Shown(*page, "SealStatus"), duel ? "限對戰" : "尚未觸發") << hero << " " << r;
        }
    }
}

// Both masks have the first bit set, yet its status and socket ignore them. Rank 2 is the control:
// it shows that the same masks do reach the page.
TEST_F(ExhibitionNotesTest, DuelHerosFirstRankIsDuelOnlyWhateverTheMasksSay) {
    Build("hunter-x", 0b11111, 0b11111);
    Pick(1);
    EXPECT_EQ(Shown(*page, "SealStatus"), "限對戰");
    EXPECT_EQ(MedalOf(Rank(1), "Socket").Enamel(), StarCourtArt::Ink);
    Pick(2);
    EXPECT_EQ(Shown(*page, "SealStatus"), "上場觸發");
}

TEST_F(ExhibitionNotesTest, SelectionShowsTheRanksNameAndEffectAndTheTip) {
    // "alpha" has only its own nodes; "arc" has written star fates with their own names and a second line.
    Build("alpha", 0, 0, "把金幣留給主角，強化後迎戰首領。");
    // Index 2 is rank 3. The reference points into the current hero, so it is read only before the
    // second Build replaces unit.
    const auto& own = *unit->Constellation().Nodes()[2];
    Pick(3);
    EXPECT_EQ(Shown(*page, "NotesName"), own.DisplayName());
    EXPECT_EQ(Shown(*page, "SealEffect"), own.Description());
    EXPECT_EQ(Shown(*page, "SealTip"), "把金幣留給主角，強化後迎戰首領。");
    ButtonOf(*page, "NotesBack").Press();
    EXPECT_EQ(backs, 1);

    // This replaces the "alpha" page, so the lookups below can only find the texts of "arc".
    Build("arc", 0, 0);
    const auto& written = *unit->Constellation().Nodes()[0];
    Pick(1);
    EXPECT_EQ(Shown(*page, "NotesName"), "電離");
    const std::string extra = Heroes::StarFateText::Extra("arc", 1);
    // Without an extra line the expectation below would end in a bare line break and no longer
    // test two joined lines.
    ASSERT_FALSE(extra.empty());
    EXPECT_EQ(Shown(*page, "SealEffect"), written.Description() + "\n" + extra);
}

// Builds the page by hand, because the fixture's Build makes its own hero and leaves no room to
// change a description first.
TEST_F(ExhibitionNotesTest, BlankEffectLinesAreLeftOut) {
    if (page) page->DestroyImmediate();
    auto hero = Hero("alpha");
    auto nodes = Core::Units::ConstellationDefinition::StandardNodes("alpha");
    // Index 1 is rank 2. Two spaces rather than an empty text, so the test covers trimming as well
    // as emptiness.
    nodes[1].description = "  ";
    hero->Constellation().Configure(nodes);
    page = &canvas.root.CreateChild("StarNotes");
    ExhibitionNotes::Build(*page, *hero, nullptr, 0, 0, "", [] {});
    Pick(2);
    EXPECT_EQ(Shown(*page, "SealEffect"), "");
    // Another rank of the same hero keeps its line, so the blank one affects only itself.
    Pick(1);
    EXPECT_EQ(Shown(*page, "SealEffect"), nodes[0].description);
}

} // namespace
} // namespace Pelloran::Screens::Exhibition
