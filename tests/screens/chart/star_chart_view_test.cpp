/*
 * Builds chart pages on a headless canvas and checks their texts, anchors and buttons by node
 * name, without drawing a pixel. A test fills the profile and units, wraps them in a context,
 * builds the page under a new host and reads it back. Pressing a button runs a context callback
 * that writes into the shared Calls record. The page does not turn itself: a press records the tab
 * and page wanted, and the test builds that page when it wants to see it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/profile/field_report.h"
#include "screens/chart/star_chart_view.h"
#include "tests/screens/chart/chart_fixture.h"
#include "tests/support/headless_canvas.h"
#include "ui/kit/season_orbit.h"

namespace Pelloran::Screens::Chart {
namespace {

namespace Ui = Platform::Canvas;
using namespace Testing;

// The assertion returns from this helper only, so a caller that goes on to use the node has to
// check it for null as well. The tolerance absorbs rounding where the expected anchors are
// computed.
void ExpectAnchors(const Ui::Node* node, float x0, float y0, float x1, float y1) {
    ASSERT_NE(node, nullptr);
    const auto& t = node->Transform();
    EXPECT_NEAR(t.AnchorMin().x, x0, 1e-4f) << node->Name();
    EXPECT_NEAR(t.AnchorMin().y, y0, 1e-4f) << node->Name();
    EXPECT_NEAR(t.AnchorMax().x, x1, 1e-4f) << node->Name();
    EXPECT_NEAR(t.AnchorMax().y, y1, 1e-4f) << node->Name();
}

class StarChartViewTest : public ::testing::Test {
protected:
    StarChartViewTest() { route = FixedRoute(); }

    // A fresh chart on the tab and page.
    Ui::Node& Build(ChartTab tab, int32_t page, const ChartContext* with = nullptr) {
        // The counter gives Host1, Host2 and so on. Earlier hosts stay on the canvas, so a test
        // can hold two pages at once, but lookups must start from the returned host and not from
        // the canvas root.
        Ui::Node& host = canvas.root.CreateChild("Host" + std::to_string(++hosts));
        // The default context carries no units, so pages built this way have no hero definitions
        // to show.
        const ChartContext c = with ? *with : Context(profile, calls);
        StarChartView::Build(host, c, tab, page);
        return host;
    }
    // Every loaned hero but the last has a definition.
    void LendHeroes() {
        // Writing i + 1 < size leaves out the last hero and also holds for an empty route, where
        // size - 1 would wrap around. Five heroes give units for indices 0 to 3.
        for (size_t i = 0; i + 1 < route.Heroes().size(); ++i)
            units.push_back(Unit(route.Heroes()[i], "借將" + std::to_string(i)));
    }
    // Takes the units as they stand at the call, so a test adds its heroes first.
    ChartContext WithUnits() {
        ChartContext c = Context(profile, calls);
        c.Units = units;
        return c;
    }
    // A missing button is reported by name and nothing is pressed; the test itself goes on.
    void Press(Ui::Node& root, std::string_view name) {
        Ui::Button* button = ButtonOf(root, name);
        ASSERT_NE(button, nullptr) << name;
        button->Press();
    }

    Pelloran::Testing::HeadlessCanvas canvas;
    Core::Profile::PlayerProfile profile;
    Calls calls;
    Core::Battle::StarExpedition route = FixedRoute();
    std::vector<std::shared_ptr<const Core::Units::UnitDefinition>> units;
    int hosts = 0;
};

TEST_F(StarChartViewTest, TheTodayPageShowsTheDaysRouteAndTheJournal) {
    LendHeroes();
    profile.Journal.Days = {{"2027-01-02", 2}, {"2027-01-01", 3}};
    const ChartContext c = WithUnits();
    Ui::Node& root = Build(ChartTab::Today, 0, &c);

    // Asserted first, because the calendar, the marks and the month of the halo below all follow
    // from this date.
    ASSERT_EQ(route.Date(), "2027-01-02");
    EXPECT_EQ(Shown(root, "ChartTitle"), "星　圖");
    EXPECT_EQ(Shown(root, "ExpeditionTitle"), route.Title());
    EXPECT_EQ(Shown(root, "Calendar"), "2027 / 01 / 02　每日 08:00 更新（台灣）");
    EXPECT_EQ(Shown(root, "ExpeditionRules"), "借用英雄　等級 3　無星命及模組");
    EXPECT_EQ(Shown(root, "Tip"), route.Tip());
    // The 2 comes from the entry for the route's own date; the 3 marks of the day before do not
    // count as today's best.
    EXPECT_EQ(Shown(root, "ExpeditionBest"), "今日最佳　2 / 3 枚星印");
    EXPECT_EQ(Shown(root, "Objective"), "通關　·　滿生命　·　" + route.Objective());
    EXPECT_EQ(Shown(root, "HaloName"), "2027-01　" + UI::SeasonOrbit::Legend("2027-01"));
    // Both recorded days lie in January, which makes two of the three days needed for the month's
    // halo.
    EXPECT_EQ(Shown(root, "HaloGoal"), "本月通關 2 / 3 天可獲得");
    // The caption offers another run because today already has marks; without any it reads
    // differently, as the next test shows.
    EXPECT_EQ(Caption(root, "ExpeditionStart"), "再戰一次");

    // Five loan cards across the page; a hero without a definition is unrecorded and shows no ball.
    ASSERT_EQ(route.Heroes().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const Ui::Node* card = root.FindDescendant("Loan_" + std::to_string(i), false);
        // Centres are 0.188 apart and cards 0.166 wide, which leaves gaps of 0.022. Card 4 is
        // centred at 0.876 and spans 0.793 to 0.959.
        const float x = 0.124f + 0.188f * static_cast<float>(i);
        ExpectAnchors(card, x - 0.083f, 0.627f, x + 0.083f, 0.811f);
        // Needed although ExpectAnchors checks the same pointer, as that check cannot stop this
        // test before the dereference below.
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(Shown(*card, "Name"), i < 4 ? "借將" + std::to_string(i) : "未記錄");
    }
    EXPECT_EQ(root.FindDescendant("Loan_4", false)->FindChild("Portrait")->ChildCount(), 0u);
    ExpectAnchors(root.FindDescendant("ExpeditionTitle", false), 0.08f, 0.898f, 0.92f, 1);
    ExpectAnchors(root.FindDescendant("EquippedOrbit", false), 0.035f, 0.118f, 0.265f, 0.278f);
    // The ring is present even though this profile owns no halo.
    EXPECT_NE(root.FindDescendant("EquippedOrbit", false)->FindChild("SeasonOrbit"), nullptr);
    ExpectAnchors(root.FindDescendant("ChartFolio", false), 0.024f, 0.024f, 0.976f, 0.848f);
    EXPECT_EQ(root.FindDescendant("ChartBody", false)->Parent()->Name(), "ChartFolio");

    Press(root, "ExpeditionStart");
    EXPECT_EQ(calls.Launched, 1);
}

TEST_F(StarChartViewTest, WithoutAHaloWonTheStartIsCentredAndNothingCanBeWorn) {
    Ui::Node& root = Build(ChartTab::Today, 0);
    EXPECT_EQ(ButtonOf(root, "NextOrbit"), nullptr);
    EXPECT_EQ(ButtonOf(root, "EquipOrbit"), nullptr);
    EXPECT_EQ(Caption(root, "ExpeditionStart"), "開始挑戰");
    // The span 0.211 to 0.789 is centred on 0.5. Once a halo is owned the button moves right, to
    // 0.407 through 0.968, as the next test checks.
    ExpectAnchors(root.FindDescendant("ExpeditionStart", false), 0.211f, 0.016f, 0.789f, 0.12f);
}

TEST_F(StarChartViewTest, TheWornHaloComesOffAndTheRingsCycleBackToTheFirst) {
    // Stored out of date order on purpose for the check: the page has to move the current month to
    // the front and leave the rest as stored.
    profile.Journal.Haloes = {"2026-11", "2027-01", "2026-12"};
    profile.Journal.EquippedHalo = "2027-01";
    profile.Journal.Days = {{"2027-01-01", 3}, {"2027-01-02", 3}, {"2026-12-30", 3}};

    Ui::Node& first = Build(ChartTab::Today, 0);
    // January has only two recorded days here, yet the goal reads as collected, since the halo is
    // already among those owned.
    EXPECT_EQ(Shown(first, "HaloGoal"), "已收藏　·　本機頭像裝飾");
    EXPECT_EQ(Caption(first, "EquipOrbit"), "卸下星環");
    ExpectAnchors(first.FindDescendant("ExpeditionStart", false), 0.407f, 0.016f, 0.968f, 0.12f);
    Press(first, "EquipOrbit");
    ASSERT_EQ(calls.Equipped.size(), 1u);
    // The button of the ring being worn sends an empty optional, which is the request to take it
    // off.
    EXPECT_EQ(calls.Equipped[0], std::nullopt);
    Press(first, "NextOrbit");

    // The current month first, then the others in stored order: 2027-01, 2026-11, 2026-12.
    Ui::Node& last = Build(ChartTab::Today, 2);
    // The first seven characters are the month; the legend that follows it is not compared.
    EXPECT_EQ(Shown(last, "HaloName").substr(0, 7), "2026-12");
    EXPECT_EQ(Caption(last, "EquipOrbit"), "戴上星環");
    Press(last, "EquipOrbit");
    Press(last, "NextOrbit");
    ASSERT_EQ(calls.Equipped.size(), 2u);
    EXPECT_EQ(calls.Equipped[1], std::optional<std::string>("2026-12"));
    // Next leads from ring 0 to 1, and from the last ring, 2, back round to 0.
    const std::vector<std::pair<ChartTab, int32_t>> opened{{ChartTab::Today, 1}, {ChartTab::Today, 0}};
    EXPECT_EQ(calls.Opened, opened);
}

TEST_F(StarChartViewTest, PagesOutOfRangeAreClampedOnEveryTab) {
    // With the current month, which is listed even when not won, these two make three pages of
    // rings.
    profile.Journal.Haloes = {"2026-11", "2026-12"};
    // Seven heroes at five to a page fill two pages; the three reports below take one page each.
    for (int i = 0; i < 7; ++i) units.push_back(Unit("h" + std::to_string(i), "英雄" + std::to_string(i)));
    for (int i = 0; i < 3; ++i) {
        Core::Profile::FieldReport report;
        report.Wave = 10 + i;
        profile.Journal.Reports.push_back(report);
    }
    const ChartContext c = WithUnits();
    struct Case {
        ChartTab Tab;
        std::string Probe;
        std::string First;
        std::string Last;
    };
    const Case cases[] = {
        {ChartTab::Today, "HaloName", "2027-01", "2026-12"},
        {ChartTab::Collection, "PageNumber", "1 / 2", "2 / 2"},
        {ChartTab::Recap, "PageNumber", "1 / 3", "3 / 3"},
    };
    for (const Case& k : cases) {
        // Pages -4 and 99 lie outside the range on all three tabs, so they must land on the first
        // and last page.
        const std::string low = Shown(Build(k.Tab, -4, &c), k.Probe);
        const std::string high = Shown(Build(k.Tab, 99, &c), k.Probe);
        // Only the start is compared, because on the Today tab the halo's legend follows the
        // month.
        EXPECT_EQ(low.substr(0, k.First.size()), k.First) << static_cast<int>(k.Tab);
        EXPECT_EQ(high.substr(0, k.Last.size()), k.Last) << static_cast<int>(k.Tab);
    }
    // The guide has a single page whatever is asked.
    EXPECT_EQ(Shown(Build(ChartTab::Guide, 99, &c), "GuideTitle"), "出戰修行");
}

TEST_F(StarChartViewTest, TheGuildTabWithoutAnActionKeepsTheFrameAndAnEmptyBody) {
    // The default context has no Guild action, so the body has nothing to fill it while the title,
    // tabs and back button remain.
    Ui::Node& bare = Build(ChartTab::Guild, 0);
    EXPECT_EQ(bare.FindDescendant("ChartBody", false)->ChildCount(), 0u);
    EXPECT_NE(ButtonOf(bare, "ChartBack"), nullptr);
    EXPECT_EQ(Shown(bare, "ChartTitle"), "星　圖");
    const char* tabs[] = {"ChartToday", "ChartCollection", "ChartRecap", "ChartGuide", "ChartGuild"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Caption(bare, tabs[i]), StarChartView::Tabs[static_cast<size_t>(i)]);
        // Five equal tabs share a width of 0.938, so each takes 0.1876. Tab 2 starts at 0.4062 and
        // the last one ends at 0.969.
        const float x0 = 0.031f + 0.938f * static_cast<float>(i) / 5;
        ExpectAnchors(bare.FindDescendant(tabs[i], false), x0, 0.845f, x0 + 0.938f / 5, 0.914f);
    }
    Press(bare, "ChartRecap");
    ASSERT_EQ(calls.Opened.size(), 1u);
    // Changing tab asks for page 0 of the new tab.
    EXPECT_EQ(calls.Opened[0], std::make_pair(ChartTab::Recap, 0));

    // With one, it is handed the body.
    ChartContext c = Context(profile, calls);
    const Ui::Node* given = nullptr;
    c.Guild = [&given](Ui::Node& body) { given = &body; };
    Ui::Node& guild = Build(ChartTab::Guild, 0, &c);
    // Compares addresses, so the action must have run during Build and received this very body,
    // not a copy or another node.
    EXPECT_EQ(given, guild.FindDescendant("ChartBody", false));
}

TEST_F(StarChartViewTest, TheCollectionPagesFiveHeroesOwnedAndMostPractisedFirst) {
    for (int i = 0; i < 12; ++i) {
        char id[8];
        // Two digits with a leading zero make the order of the ids as text match their order as
        // numbers, which the sorting check relies on.
        std::snprintf(id, sizeof id, "h%02d", i);
        units.push_back(Unit(id, std::string("英雄") + id));
    }
    profile.UnlockedUnits = {"h05", "h07", "h09"};
    // h02 has the most battles but is not owned, h05 is owned with an empty entry, and h09 is
    // owned with no entry at all. Together they separate ownership, battles and id as sorting
    // keys.
    profile.Journal.Practice = {{"h07", 25, 10, 3}, {"h05", 0, 0, 0}, {"h02", 60, 30, 4}};
    const ChartContext c = WithUnits();

    Ui::Node& first = Build(ChartTab::Collection, 0, &c);
    EXPECT_EQ(Shown(first, "IndexTitle"), "英雄收藏　3 / 12");
    // The two at mastery are h07 with 25 battles and h02 with 60, so a hero who is not owned still
    // counts in this summary.
    EXPECT_EQ(Shown(first, "PracticeSummary"), "出戰 3 位　·　精通以上 2 位");
    // Owned by battles, then the rest by battles and id.
    std::vector<std::string> order;
    // The order of the body's children is the order of the list, so walking them by index reads
    // the sorting. Children without the prefix are not hero rows.
    const Ui::Node* listed = first.FindDescendant("ChartBody", false);
    for (size_t k = 0; k < listed->ChildCount(); ++k)
        if (listed->Child(k).Name().rfind("Mastery_", 0) == 0) order.push_back(listed->Child(k).Name());
    // Among the owned, h07 leads on battles, and h05 and h09 tie at none and fall back to id. Then
    // h02 leads the others with 60 battles, and h00 is the first by id of those left.
    const std::vector<std::string> expected{"Mastery_h07", "Mastery_h05", "Mastery_h09", "Mastery_h02", "Mastery_h00"};
    EXPECT_EQ(order, expected);
    const Ui::Node& master = *first.FindDescendant("Mastery_h07", false);
    EXPECT_EQ(Shown(master, "Grade"), "精通");
    EXPECT_EQ(Shown(master, "Practice"), "25 / 50 場　·　最高 3 星　·　10 勝");
    EXPECT_EQ(Shown(*first.FindDescendant("Mastery_h05", false), "Practice"), "首次留場可點亮初識");
    // The 60 battles of h02 are not shown on its row: without ownership it gets a fixed note and
    // no progress track.
    const Ui::Node& stranger = *first.FindDescendant("Mastery_h02", false);
    EXPECT_EQ(Shown(stranger, "Grade"), "未收藏");
    EXPECT_EQ(Shown(stranger, "Practice"), "收藏後可累積熟練度");
    EXPECT_EQ(stranger.FindChild("Track"), nullptr);
    // 25 of 50 battles fills half the track.
    EXPECT_NEAR(master.FindChild("Track")->FindChild("Fill")->Transform().AnchorMax().x, 0.5f, 1e-4f);
    EXPECT_EQ(ButtonOf(first, "ChartPrev"), nullptr);
    EXPECT_NE(ButtonOf(first, "ChartNext"), nullptr);

    Ui::Node& middle = Build(ChartTab::Collection, 1, &c);
    EXPECT_NE(ButtonOf(middle, "ChartPrev"), nullptr);
    EXPECT_NE(ButtonOf(middle, "ChartNext"), nullptr);

    Ui::Node& last = Build(ChartTab::Collection, 2, &c);
    EXPECT_EQ(Shown(last, "PageNumber"), "3 / 3");
    int rows = 0;
    const Ui::Node* body = last.FindDescendant("ChartBody", false);
    for (size_t k = 0; k < body->ChildCount(); ++k) rows += body->Child(k).Name().rfind("Mastery_", 0) == 0;
    // Twelve heroes at five to a page leave two for the third page.
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(ButtonOf(last, "ChartNext"), nullptr);
    Press(last, "ChartPrev");
    // Pages are counted from zero, so the page labelled 3 / 3 is page 2 and its back button asks
    // for page 1.
    EXPECT_EQ(calls.Opened.back(), std::make_pair(ChartTab::Collection, 1));
}

TEST_F(StarChartViewTest, TheCollectionWithoutHeroesIsOnePageOfNone) {
    // Page 3 is asked for on purpose: an empty list still counts as one page, so the request is
    // clamped to that page and neither arrow is built.
    Ui::Node& root = Build(ChartTab::Collection, 3);
    EXPECT_EQ(Shown(root, "IndexTitle"), "英雄收藏　0 / 0");
    EXPECT_EQ(Shown(root, "PageNumber"), "1 / 1");
    EXPECT_EQ(ButtonOf(root, "ChartPrev"), nullptr);
    EXPECT_EQ(ButtonOf(root, "ChartNext"), nullptr);
}

TEST_F(StarChartViewTest, AReportShowsItsRoundsItsFirstFiveHeroesAndItsScope) {
    units.push_back(Unit("arc", "弧光"));
    Core::Profile::FieldReport base;
    base.Wave = 12;
    base.Seconds = 125;
    base.Kills = 12345;
    base.Outcome = Core::Profile::FieldReport::OutcomeVictory;
    // Seven heroes exceed the five rows of a page, and only the first has a definition, so the
    // others show the general name.
    for (int i = 0; i < 7; ++i) base.Heroes.push_back({i == 0 ? "arc" : "ghost" + std::to_string(i), 2, 3, 1, 1500});
    struct Case {
        int32_t Mode;
        int32_t Assists;
        std::string Round;
        std::string Scope;
    };
    // Versus counts rounds where the other modes count waves. The last two cases differ only in
    // Assists: -1 keeps the note on scope, while 4 replaces it with the support counts.
    const Case cases[] = {
        {Core::Profile::FieldReport::ModeVersus, -1, "第 12 回合", "僅列出結算時仍在場上的英雄"},
        {Core::Profile::FieldReport::ModeEndless, -1, "第 12 波", "僅列出結算時仍在場上的英雄"},
        {Core::Profile::FieldReport::ModeCoop, -1, "第 12 波", "僅列出結算時仍在場上的英雄"},
        {Core::Profile::FieldReport::ModeCoop, 4, "第 12 波", "援助 4 次　·　共鳴 0 次　·　連動 0 次"},
    };
    for (const Case& k : cases) {
        Core::Profile::FieldReport report = base;
        report.Mode = k.Mode;
        report.Assists = k.Assists;
        // Assigned and not appended, so the journal holds one report in each case and the page
        // number stays 1 / 1.
        profile.Journal.Reports = {report};
        const ChartContext c = WithUnits();
        Ui::Node& root = Build(ChartTab::Recap, 0, &c);
        const std::string date = Shown(root, "ReportDate");
        // 125 seconds reads as 2:05. The search leaves the date in front of it unchecked.
        EXPECT_NE(date.find("　·　" + k.Round + "　·　2:05"), std::string::npos) << date;
        EXPECT_EQ(Shown(root, "ReportScope"), k.Scope);
        EXPECT_EQ(Shown(root, "ReportTitle"), report.ModeName() + "　·　勝利");
        // The total stays 0 although the seven heroes carry 1,500 each, so it is read from the
        // report and not summed from its rows.
        EXPECT_EQ(Shown(root, "Totals"), "我的擊敗數　12,345　　　傷害　0");
        EXPECT_NE(root.FindDescendant("ReportHero4", false), nullptr);
        // Rows are numbered from zero, so ReportHero4 is the fifth and last one.
        EXPECT_EQ(root.FindDescendant("ReportHero5", false), nullptr);
        EXPECT_EQ(Shown(*root.FindDescendant("ReportHero0", false), "Name"), "弧光 ×3");
        // The hero has no definition, yet the row still shows the copies, damage and upgrade
        // stored in the report.
        EXPECT_EQ(Shown(*root.FindDescendant("ReportHero1", false), "Name"), "英雄 ×3");
        EXPECT_EQ(Shown(*root.FindDescendant("ReportHero1", false), "Damage"), "1,500");
        EXPECT_EQ(Shown(*root.FindDescendant("ReportHero1", false), "Upgrade"), "+1");
        EXPECT_EQ(Shown(root, "PageNumber"), "1 / 1");
    }
}

TEST_F(StarChartViewTest, WithoutReportsTheRecapPointsToTheGuide) {
    // Page 5 is asked for with no reports at all; the page shows the empty notice and has no page
    // number to clamp.
    Ui::Node& root = Build(ChartTab::Recap, 5);
    EXPECT_EQ(Shown(root, "EmptyTitle"), "第一份戰報");
    EXPECT_EQ(TextOf(root, "PageNumber"), nullptr);
    Press(root, "GoGuide");
    EXPECT_EQ(calls.Opened.back(), std::make_pair(ChartTab::Guide, 0));
}

TEST_F(StarChartViewTest, TheGuideCaptionsFollowWhatIsDone) {
    struct Case {
        bool AllDone;
        std::vector<std::string> Captions;
    };
    const Case cases[] = {
        {false, {"開始", "練習", "練習", "練習"}},
        {true, {"重玩", "重玩", "重玩", "重玩"}},
    };
    for (const Case& k : cases) {
        ChartContext c = Context(profile, calls);
        c.TrialDone = c.VersusDone = k.AllDone;
        profile.Journal.RelayLesson = k.AllDone;
        // The profile lasts through the loop, so the days are reset for each case before being
        // filled.
        profile.Journal.Days.clear();
        if (k.AllDone) profile.Journal.Days = {{"2027-01-01", 1}};
        Ui::Node& root = Build(ChartTab::Guide, 0, &c);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Caption(root, "LessonStart" + std::to_string(i)), k.Captions[static_cast<size_t>(i)])
                << i << (k.AllDone ? " all done" : " none done");
    }
    Ui::Node& root = Build(ChartTab::Guide, 0);
    // The profile still holds the finished state from the last case, and the buttons must act all
    // the same.
    for (int i = 0; i < 4; ++i) Press(root, "LessonStart" + std::to_string(i));
    EXPECT_EQ(calls.Trials, 1);
    EXPECT_EQ(calls.Versus, 1);
    EXPECT_EQ(calls.Relays, 1);
    // Three lessons run their own action; the remaining one opens the Today page and does not
    // start the expedition directly.
    EXPECT_EQ(calls.Opened.back(), std::make_pair(ChartTab::Today, 0));
}

TEST_F(StarChartViewTest, TheLobbyTileIsBuiltOnlyWithAnOpenAction) {
    Ui::Node& without = canvas.root.CreateChild("Without");
    // A null action must leave the parent untouched, with no empty tile in it.
    StarChartView::Entry(without, nullptr);
    EXPECT_EQ(without.ChildCount(), 0u);

    Ui::Node& with = canvas.root.CreateChild("With");
    int opened = 0;
    StarChartView::Entry(with, [&opened] { ++opened; });
    // The tile is centred across the lobby, as 0.268 and 0.732 lie equally far from 0.5.
    ExpectAnchors(with.FindChild("OpenStarChart"), 0.268f, 0.102f, 0.732f, 0.183f);
    EXPECT_EQ(Shown(with, "StarChartLabel"), "星圖 · 每日挑戰");
    Press(with, "OpenStarChart");
    EXPECT_EQ(opened, 1);
}

} // namespace
} // namespace Pelloran::Screens::Chart
