// The weekly cards from fixed books: the wish card's forms and what its footer raises, the hero shelf's
// picks and pages, the bingo board's cells, rule and claim, and the guest hero's weekly rotation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/screens/festival/festival_cards_fixture.h"

namespace Pelloran::Screens::Festival {
namespace {

using namespace Testing;

// With three activities to a group, the wish card opens in group 0 and the guest and bingo cards
// in group 1.
constexpr int32_t WishCard = 1, GuestCard = 4, BingoCard = 5;

class WeeklyCardsTest : public FestivalCardTest {
protected:
    // Heroes configures each unit with its id in both strings, so the tests can compare the page's
    // captions with ids. An index past the list throws instead of reading beyond it.
    std::string Id(size_t k) const { return units.at(k)->Id(); }
};

// A suggestion takes over the card only while no milestone is claimed and it differs from the
// current wish. The milestones ask for 1, 3 and 6 matches, and the meter is capped at the goal of
// the next one: four matches after one claim read 3 / 3, and nine after all three read 6 / 6.
TEST_F(WeeklyCardsTest, TheWishCardTakesTheFormOfItsWeek) {
    ASSERT_GE(units.size(), 3u);
    const std::string a = Id(0), b = Id(1);
    const struct {
        const char* name;
        std::string wish;
        int32_t tier;
        int32_t matches;
        std::string suggested;
        std::string lead;
        std::string tip;
        std::string footer;
        bool swap;
        std::string meter; // "" when the card has none
    } cases[] = {
        {"suggested without a wish", "", 0, 0, b, "指定心願　·　" + b, "首次領取後，本週心願就會鎖定。", "設為本週心願",
         false, ""},
        {"suggested over a wish", a, 0, 0, b, "指定心願　·　" + b, "將取代目前心願「" + a + "」。", "設為本週心願",
         false, ""},
        {"suggested once locked", a, 1, 1, b, "本週心願　·　" + a, "完成連線戰鬥，累積心願碎片。", "前往試煉", false,
         "1 / 3"},
        {"suggested the wish itself", a, 0, 0, a, "本週心願　·　" + a, "首次領取後，本週心願就會鎖定。", "前往試煉",
         true, ""},
        {"no wish", "", 0, 0, "", "選擇心願", "首次領取後，本週心願就會鎖定。", "選擇心願", false, "0 / 1"},
        {"a wish, nothing played", a, 0, 0, "", "本週心願　·　" + a, "首次領取後，本週心願就會鎖定。", "前往試煉", true,
         ""},
        {"first milestone ready", a, 0, 1, "", "本週心願　·　" + a, "首次領取後，本週心願就會鎖定。", "領取碎片", true,
         ""},
        {"second milestone ready", a, 1, 4, "", "本週心願　·　" + a, "完成連線戰鬥，累積心願碎片。", "領取碎片", false,
         "3 / 3"},
        {"all three claimed", a, 3, 9, "", "本週心願　·　" + a, "完成連線戰鬥，累積心願碎片。", "stamp: 本週已完成",
         false, "6 / 6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FestivalSnapshot s = Snapshot();
        s.Book->Wish = c.wish;
        s.Book->WishTier = c.tier;
        s.Book->Matches = c.matches;
        HarborFestivalView& page = Open(WishCard, s);
        // The suggestion is made on the open page, so the frame below has to run before the card
        // is read in its new form.
        if (!c.suggested.empty()) page.SuggestWish(c.suggested);
        canvas.engine.Frame(0);
        EXPECT_EQ(Shown("Goal"), c.lead);
        EXPECT_EQ(Shown("Conditions"), c.tip);
        EXPECT_EQ(Footer(), c.footer);
        // The wish can be swapped only while it is set, unlocked and not covered by an offer. A
        // first milestone that is ready but unclaimed does not lock it yet.
        EXPECT_EQ(Find("SwapWish") != nullptr, c.swap);
        EXPECT_EQ(Find("ClaimProgress") != nullptr, c.swap);
        EXPECT_EQ(c.meter.empty() ? "" : Shown("Amount"), c.meter);
        // The lead's prefix tells an offer from the week's own wish, so the table needs no extra
        // column for it.
        const bool offer = c.lead.starts_with("指定心願");
        // The offer page shows its hero and nothing of the week's milestones.
        EXPECT_EQ(Find("Milestone0") == nullptr, offer);
        // An empty slot and a hero exclude each other: an offer shows its hero even when the book
        // holds no wish.
        EXPECT_EQ(Find("Vacant") != nullptr, c.wish.empty() && !offer);
        EXPECT_EQ(Find("Champion") != nullptr, !c.wish.empty() || offer);
    }
}

TEST_F(WeeklyCardsTest, TheMilestonesClaimedAreJadeAndReadTheirGoals) {
    FestivalSnapshot s = Snapshot();
    s.Book->Wish = Id(0);
    s.Book->WishTier = 2;
    // Three matches meet the first two goals, and both are claimed, so only the third medal, at
    // six matches, keeps the Deep enamel.
    s.Book->Matches = 3;
    Open(WishCard, s);
    const char* goals[] = {"1 場　·　碎片 ×1", "3 場　·　碎片 ×2", "6 場　·　碎片 ×3"};
    for (int32_t t = 0; t < 3; ++t) {
        const Platform::Canvas::Node* milestone = Find("Milestone" + std::to_string(t));
        ASSERT_NE(milestone, nullptr);
        const auto* medal = milestone->GetComponent<UI::StarCourtMedal>();
        ASSERT_NE(medal, nullptr);
        EXPECT_EQ(medal->Enamel(), t < 2 ? UI::StarCourtArt::Jade : UI::StarCourtArt::Deep) << t;
        EXPECT_EQ(Shown("Milestone" + std::to_string(t) + "/Description"), goals[t]);
    }
}

// One button does three things depending on the book. A suggestion is sent as a wish with the
// suggested hero, a met goal is claimed with the current wish, and two matches out of three start
// a challenge and send nothing.
TEST_F(WeeklyCardsTest, TheWishFooterRaisesItsAction) {
    const std::string a = Id(0), b = Id(2);
    const struct {
        const char* name;
        std::string wish;
        int32_t tier;
        int32_t matches;
        std::string suggested;
        std::string action; // "" when nothing is sent
        int32_t option;
        std::string hero;
        int32_t challenges;
    } cases[] = {
        {"take the suggestion", a, 0, 0, b, "wish", 0, b, 0},
        {"claim the second milestone", a, 1, 3, "", "shards", 1, a, 0},
        {"go and play", a, 1, 2, "", "", 0, "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sent.clear();
        played.clear();
        FestivalSnapshot s = Snapshot();
        s.Book->Wish = c.wish;
        s.Book->WishTier = c.tier;
        s.Book->Matches = c.matches;
        HarborFestivalView& page = Open(WishCard, s);
        if (!c.suggested.empty()) page.SuggestWish(c.suggested);
        Press("HarborPrimary");
        ASSERT_EQ(sent.size(), c.action.empty() ? 0u : 1u);
        if (!c.action.empty()) {
            EXPECT_EQ(sent[0].Action, c.action);
            // The option of a claim counts from zero: with one milestone claimed, the second is
            // sent as 1.
            EXPECT_EQ(sent[0].Option, c.option);
            EXPECT_EQ(sent[0].Hero, c.hero);
            // The request repeats the day, revision and season of the snapshot the page was opened
            // on.
            EXPECT_EQ(sent[0].Day, SaturdayDay);
            EXPECT_EQ(sent[0].Revision, 7);
            EXPECT_EQ(sent[0].Season, s.Window.Key);
        }
        EXPECT_EQ(static_cast<int32_t>(played.size()), c.challenges);
        if (!played.empty()) {
            EXPECT_EQ(played[0], MatchMode::Challenge);
        }
    }
}

TEST_F(WeeklyCardsTest, TheShelfSendsOnlyAnotherHeroAndPagesOnItsOwn) {
    // The shelf must hold more heroes than one batch, or WishNext further down would have no
    // second page to reach.
    ASSERT_GT(units.size(), static_cast<size_t>(HarborFestivalView::ShelfBatch));
    // Two heroes of the shelf's first page, in the page's own order.
    const Wish::UnitList shelf = Open(WishCard, Snapshot()).Heroes();
    const std::string wish = shelf.at(0)->Id(), other = shelf.at(3)->Id();
    const struct {
        const char* name;
        std::string pick;
        size_t sends;
        // HeroPage is the index of the first hero on the shown shelf page, and -1 when the shelf
        // is closed. Picking the current wish closes the shelf without a request; picking another
        // hero sends one and leaves the shelf open at 0.
        int32_t shelfAfter;
    } cases[] = {{"the current wish", wish, 0, -1}, {"another hero", other, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sent.clear();
        FestivalSnapshot s = Snapshot();
        s.Book->Wish = wish;
        HarborFestivalView& page = Open(WishCard, s);
        Press("SwapWish");
        EXPECT_EQ(page.HeroPage(), 0);
        EXPECT_EQ(Shown("HarborTitle"), "選擇心願");
        EXPECT_EQ(Shown("WishNote"), "首次領取後，本週心願就會鎖定。");
        // The shelf has no footer, so a hero is chosen only through the Select buttons.
        EXPECT_EQ(Find("HarborActions"), nullptr);
        Press("Select_" + c.pick);
        ASSERT_EQ(sent.size(), c.sends);
        if (c.sends) {
            EXPECT_EQ(sent[0].Action, "wish");
            EXPECT_EQ(sent[0].Hero, other);
        }
        EXPECT_EQ(page.HeroPage(), c.shelfAfter);
    }

    // Without a wish the footer opens the shelf; its pages move by a batch and the back step closes it.
    FestivalSnapshot s = Snapshot();
    HarborFestivalView& page = Open(WishCard, s);
    page.SuggestWish(Id(1));
    Press("HarborPrimary");
    EXPECT_EQ(page.HeroPage(), -1) << "the suggestion's footer sends, it opens no shelf";
    sent.clear();
    // This Open destroys the page held by the reference above, so the checks from here on go
    // through view.
    Open(WishCard, s);
    Press("HarborPrimary");
    ASSERT_EQ(view->HeroPage(), 0);
    Press("WishNext");
    EXPECT_EQ(view->HeroPage(), HarborFestivalView::ShelfBatch);
    EXPECT_NE(Find("Pick_" + view->Heroes().at(HarborFestivalView::ShelfBatch)->Id()), nullptr);
    // The back step is taken from the second shelf page and closes the whole shelf rather than
    // turning one page back. The wish card stays selected.
    view->Back();
    canvas.engine.Frame(0);
    EXPECT_EQ(view->HeroPage(), -1);
    EXPECT_EQ(view->Selected(), WishCard);
    EXPECT_TRUE(sent.empty());
}

// Counters that stamp both upper rows and nothing else: two lines.
FestivalSnapshot TwoLines(int32_t claims) {
    FestivalSnapshot s = Snapshot();
    FestivalBook& b = *s.Book;
    // One match stamps cell 0 but not cell 8, which asks for four. Two visits stamp both cell 2
    // and the centre, and the kills, the coop and the ranked match fill cells 1, 3 and 5.
    b.Matches = 1;
    b.Kills = 50;
    b.VisitedThisWeek = 2;
    b.Coop = 1;
    b.Ranked = 1;
    b.BingoTiers = claims;
    return s;
}

// The first claim needs one line and the second three, so two lines with one claim lead back to
// play. Adding cell 6 to the upper rows completes 0-3-6 and 2-4-6, which makes four lines and
// opens the second claim. After three claims the footer is a stamp, whatever the number of lines.
TEST_F(WeeklyCardsTest, TheBingoBoardReadsItsCellsAndClaims) {
    FestivalSnapshot four = TwoLines(1);
    four.Book->Wins = 1; // the first column and the rising diagonal
    FestivalSnapshot done = TwoLines(3);
    FestivalSnapshot fresh = Snapshot();
    fresh.Book->VisitedThisWeek = 1;
    const struct {
        const char* name;
        FestivalSnapshot shown;
        int32_t stamps;
        std::string lead;
        std::string tip;
        std::string footer;
    } cases[] = {
        {"first visit of the week", fresh, 1 << 4, "已連成 0 線　·　每週可領三次", "1 線可領　400 金幣　·　雪晶 ×2",
         "前往試煉"},
        {"two lines, no claim", TwoLines(0), 0x3f, "已連成 2 線　·　每週可領三次", "1 線可領　400 金幣　·　雪晶 ×2",
         "領取獎勵"},
        {"two lines, one claim", TwoLines(1), 0x3f, "已連成 2 線　·　每週可領三次", "3 線可領　800 金幣　·　雪晶 ×3",
         "前往試煉"},
        {"four lines, one claim", four, 0x7f, "已連成 4 線　·　每週可領三次", "3 線可領　800 金幣　·　雪晶 ×3",
         "領取獎勵"},
        {"three claims", done, 0x3f, "已連成 2 線　·　每週可領三次", "本週已完成", "stamp: 本週已完成"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(BingoCard, c.shown);
        EXPECT_EQ(Shown("Goal"), c.lead);
        EXPECT_EQ(Shown("Conditions"), c.tip);
        EXPECT_EQ(Footer(), c.footer);
        for (int32_t k = 0; k < 9; ++k) {
            const std::string tile = "Tile" + std::to_string(k);
            // Bit k of the mask is cell k, counted row by row: 0x3f has bits 0 to 5 set, so cell 5
            // is stamped and cell 6 is not.
            const bool stamped = (c.stamps >> k & 1) != 0;
            EXPECT_EQ(Find(tile + "/Star") != nullptr, stamped) << tile;
            const auto* now = Find(tile + "/Now")->GetComponent<Platform::Canvas::Text>();
            EXPECT_EQ(now->GetColor(), stamped ? UI::StarCourtArt::Gilt : UI::StarCourtArt::Ivory) << tile;
        }
    }
}

// Cells 0 and 4 are stamped, and cell 2 counts login days that no battle can add, so these three
// have no button. Their mode in the table is never read.
TEST_F(WeeklyCardsTest, OnlyUnstampedBattleCellsStartTheirBattle) {
    const struct {
        int32_t cell;
        const char* target;
        const char* now;
        bool touch;
        MatchMode mode;
    } cells[] = {
        {0, "完成戰鬥", "1 / 1", false, MatchMode::Challenge}, {1, "擊倒怪物", "12 / 50", true, MatchMode::Challenge},
        {2, "登入天數", "1 / 2", false, MatchMode::Challenge}, {3, "雙人合作", "0 / 1", true, MatchMode::Coop},
        {4, "到達星港", "1 / 1", false, MatchMode::Challenge}, {5, "排位對戰", "0 / 1", true, MatchMode::Versus},
        {6, "取得勝利", "0 / 1", true, MatchMode::Challenge},  {7, "最高波次", "2 / 3", true, MatchMode::Challenge},
        {8, "完成戰鬥", "1 / 4", true, MatchMode::Challenge},
    };
    FestivalSnapshot s = Snapshot();
    // Some counters feed two cells with different goals: one match reads 1 / 1 in cell 0 and 1 / 4
    // in cell 8, and one visit reads 1 / 2 in cell 2 and 1 / 1 in cell 4.
    s.Book->Matches = 1;
    s.Book->Kills = 12;
    s.Book->VisitedThisWeek = 1;
    s.Book->Longest = 2;
    Open(BingoCard, s);
    for (const auto& c : cells) {
        const std::string tile = "Tile" + std::to_string(c.cell);
        SCOPED_TRACE(tile);
        EXPECT_EQ(Shown(tile + "/Target"), c.target);
        EXPECT_EQ(Shown(tile + "/Now"), c.now);
        Platform::Canvas::Button* button = ButtonOf(tile);
        ASSERT_EQ(button != nullptr, c.touch);
        if (!button) continue;
        played.clear();
        // The button is pressed directly, without the frame that the fixture's Press runs, so the
        // table is checked against the one board opened above.
        button->Press();
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0], c.mode);
    }
    // Nothing clears this list during the loop, so the check covers every cell pressed.
    EXPECT_TRUE(sent.empty());
}

// With two lines and no claim the first tier is open, and tiers count from zero, so the option is
// 0. The hero stays empty because a bingo claim concerns none.
TEST_F(WeeklyCardsTest, TheBingoClaimSendsItsTier) {
    Open(BingoCard, TwoLines(0));
    Press("HarborPrimary");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Action, "bingo");
    EXPECT_EQ(sent[0].Option, 0);
    EXPECT_EQ(sent[0].Hero, "");
}

TEST_F(WeeklyCardsTest, TheGuestHeroRotatesEachWeekThroughTheEightVisitors) {
    const int32_t first = SaturdayDay / 7;
    // Week 2974 gives 2974 % 8 = 6, so the visitors run 6, 7, 0 and on to 5, and the ninth round
    // comes back to the one of the first.
    for (int32_t w = 0; w < 9; ++w) {
        SCOPED_TRACE(w);
        practised.clear();
        FestivalSnapshot s = Snapshot();
        s.Book->Week = first + w;
        Open(GuestCard, s);
        const std::string visitor(FestivalRules::Visitors[static_cast<size_t>((first + w) % 8)]);
        EXPECT_EQ(Shown("Goal"), "本週客將　·　" + visitor);
        EXPECT_EQ(Shown("Conditions"), "本週免費試用滿星命英雄。試戰不消耗道具，也不計入戰績。");
        EXPECT_NE(Find("GuestHero"), nullptr);
        Press("HarborPrimary");
        ASSERT_EQ(practised.size(), 1u);
        EXPECT_EQ(practised[0], visitor);
        // The guest card must not report itself ready, even with a trial open to the player.
        EXPECT_FALSE(view->Ready(GuestCard));
    }
}

TEST_F(WeeklyCardsTest, AGuestTheShelfLacksShowsTheFirstPageHero) {
    const FestivalSnapshot s = Snapshot();
    const std::string visitor(FestivalRules::Visitor(s.Book->Week));
    // The visitor is removed before Open because the page is given units when it opens.
    std::erase_if(units, [&](const auto& unit) { return unit->Id() == visitor; });
    HarborFestivalView& page = Open(GuestCard, s);
    ASSERT_FALSE(page.Heroes().empty());
    // The fallback is the front of the page's own hero list, which need not be the front of units.
    // The trial below must start with the same hero that the caption names.
    const std::string first = page.Heroes().front()->Id();
    EXPECT_EQ(Shown("Goal"), "本週客將　·　" + first);
    Press("HarborPrimary");
    ASSERT_EQ(practised.size(), 1u);
    EXPECT_EQ(practised[0], first);
}

} // namespace
} // namespace Pelloran::Screens::Festival
