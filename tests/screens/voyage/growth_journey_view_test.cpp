// The growth journey screen: the login days, the commands waiting for the shell, the tabs and their
// panes, the shard workshop's slider and the seven-day chart on top.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas/controls.h"
#include "screens/voyage/first_week.h"
#include "screens/voyage/growth_journey_view.h"
#include "tests/screens/voyage/journey_fixture.h"
#include "tests/support/headless_canvas.h"
#include "ui/kit/ui_transition.h"

namespace Pelloran::Screens::Voyage {
namespace {

namespace Ui = Platform::Canvas;
using Testing::Give;
using Testing::Journey;
using Testing::MakeHero;
using Testing::UnitRarity;

std::string TextOf(const Ui::Node* node) {
    const auto* text = node ? node->GetComponent<Ui::Text>() : nullptr;
    return text ? text->GetText() : std::string("<none>");
}
// The button itself must not be null; a missing label is handled by TextOf.
std::string LabelOf(const Ui::Button* button) { return TextOf(button->GetNode().FindChild("Label")); }

class GrowthJourneyViewTest : public ::testing::Test {
protected:
    GrowthJourneyViewTest() {
        journey.days = 3;
        // Two of the four heroes below are owned. The tests lean on this split: moonfan and volt
        // stand for heroes that cannot receive shards yet.
        profile.UnlockedUnits = {"frost", "flare"};
        context.Profile = &profile;
        context.Service = &journey;
        context.Units = {MakeHero("frost", "霜之子"), MakeHero("flare", "烈焰"),
                         MakeHero("moonfan", "月扇", UnitRarity::Legendary),
                         MakeHero("volt", "雷伏", UnitRarity::Epic)};
        // Refers to moonfan by its position in Units, so reordering that list would change which
        // hero the legendary tab offers.
        journey.choices = {context.Units[2]};
        context.ClaimDay = [this](int32_t day) { claims.push_back(day); };
        context.ClaimDaily = [this] { ++dailies; };
        context.RedeemShards = [this](const std::string& id, int32_t amount) { redeemed.emplace_back(id, amount); };
        context.VisitStep = [this](int32_t day) { visits.push_back(day); };
    }

    // Stores the view for Day and ShownDays, which follow that pointer unchecked and so need Open
    // to have run.
    GrowthJourneyView& Open() {
        view = GrowthJourneyView::Build(canvas.root, &context);
        EXPECT_NE(view, nullptr);
        return *view;
    }
    // Returns a reference into the view's own cards. An unknown day throws, which ends the test as
    // failed.
    const GrowthJourneyView::DayCard& Day(int32_t day) const {
        for (const auto& card : view->DayCards())
            if (card.Day == day) return card;
        throw std::out_of_range("no such day");
    }
    // The day rows in the order the list shows them.
    std::vector<int32_t> ShownDays() const {
        // Pairs each card's place among its siblings with its day and sorts by place. Pairs (0,
        // 1), (6, 2), (1, 3) give the days 1, 3, 2.
        std::vector<std::pair<int, int32_t>> shown;
        for (const auto& card : view->DayCards()) shown.emplace_back(card.Root->SiblingIndex(), card.Day);
        std::sort(shown.begin(), shown.end());
        std::vector<int32_t> days;
        for (const auto& [index, day] : shown) days.push_back(day);
        return days;
    }

    Pelloran::Testing::HeadlessCanvas canvas;
    Core::Profile::PlayerProfile profile;
    Journey journey;
    GrowthJourneyContext context;
    GrowthJourneyView* view = nullptr;
    std::vector<int32_t> claims, visits;
    std::vector<std::pair<std::string, int32_t>> redeemed;
    int32_t dailies = 0;
};

TEST_F(GrowthJourneyViewTest, WithoutAProfileOrAServiceTheStateCardShowsInstead) {
    for (const bool withProfile : {false, true}) {
        // A fresh canvas for each pass, so the state panel found below cannot be the one left by
        // the pass before.
        Pelloran::Testing::HeadlessCanvas fresh;
        GrowthJourneyContext missing = context;
        if (withProfile)
            missing.Service = nullptr;
        else
            missing.Profile = nullptr;
        EXPECT_EQ(GrowthJourneyView::Build(fresh.root, &missing), nullptr);
        Ui::Node* state = fresh.root.FindChild("StatePanel");
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(TextOf(state->Find("Title")), "補給暫時無法開啟");
        EXPECT_EQ(state->Find("Retry"), nullptr);
    }
    EXPECT_EQ(GrowthJourneyView::Build(canvas.root, nullptr), nullptr);
}

TEST_F(GrowthJourneyViewTest, ThreeLoginDaysOpenTheFirstThreeAndCountTheRest) {
    Open();
    struct Case {
        int32_t day;
        const char* claim;
        bool enabled;
        const char* status;
    };
    // The wait is the day less the login days: with 3 logins, day 4 needs 1 more and day 7 needs
    // 4. An open day has no status text. None is claimed, so no row is shaded.
    const Case cases[] = {
        {1, "領取", true, ""},
        {2, "領取", true, ""},
        {3, "領取", true, ""},
        {4, "未解鎖", false, "再累積 1 天"},
        {5, "未解鎖", false, "再累積 2 天"},
        {7, "未解鎖", false, "再累積 4 天"},
    };
    for (const Case& c : cases) {
        const auto& card = Day(c.day);
        EXPECT_EQ(LabelOf(card.Claim), c.claim) << c.day;
        EXPECT_EQ(card.Claim->Interactable(), c.enabled) << c.day;
        EXPECT_EQ(card.Status->GetText(), c.status) << c.day;
        EXPECT_FALSE(card.Shade->GetNode().ActiveSelf()) << c.day;
    }
}

TEST_F(GrowthJourneyViewTest, AClaimedDayWaitsOnItsButtonThenSinksBelowTheUnclaimedDaysShaded) {
    Open();
    EXPECT_EQ(ShownDays(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));
    // Pressing sends the day and marks "day:2" as pending. The row keeps its place until the
    // command completes.
    Day(2).Claim->Press();
    EXPECT_EQ(claims, (std::vector<int32_t>{2}));
    EXPECT_TRUE(view->Pending("day:2"));
    EXPECT_EQ(LabelOf(Day(2).Claim), "處理中");
    EXPECT_FALSE(Day(2).Claim->Interactable());
    // A second press while it waits sends nothing.
    Day(2).Claim->Press();
    EXPECT_EQ(claims.size(), 1u);

    // The claim has to be in the journey before CompleteCommand, because that call is where the
    // view rereads it, clears the pending mark and sorts the rows again.
    journey.claimed.insert(2);
    view->CompleteCommand(&profile);
    EXPECT_FALSE(view->Pending("day:2"));
    EXPECT_EQ(ShownDays(), (std::vector<int32_t>{1, 3, 4, 5, 6, 7, 2}));
    EXPECT_EQ(LabelOf(Day(2).Claim), "已領取");
    EXPECT_FALSE(Day(2).Claim->Interactable());
    EXPECT_TRUE(Day(2).Shade->GetNode().ActiveSelf());
    EXPECT_EQ(Day(2).Status->GetText(), "");
}

// A button whose command is missing, or whose command the shell answers at once without any change,
// must come back instead of staying on "處理中".
TEST_F(GrowthJourneyViewTest, ACommandWithNothingToDoDoesNotStayPending) {
    context.ClaimDaily = nullptr;
    Open();
    view->DailyClaim()->Press();
    EXPECT_FALSE(view->Pending("daily"));
    EXPECT_EQ(LabelOf(view->DailyClaim()), "免費領取");
    EXPECT_TRUE(view->DailyClaim()->Interactable());

    // The shell refuses the claim and completes at once, refreshing the context the command came from.
    GrowthJourneyContext replaced = context;
    // The new claim command calls Refresh while it is itself running, so the view swaps out the
    // very context that holds the command. The view has to survive losing that callable in the
    // middle of the call.
    view->Refresh([&] {
        GrowthJourneyContext c = context;
        c.ClaimDay = [&](int32_t) {
            view->Refresh(replaced);
            view->CompleteCommand(&profile);
        };
        return c;
    }());
    // CompleteCommand runs inside this press. The day therefore has to be marked pending before
    // the command is called; marked afterwards, it would stay on "處理中" with nothing left to clear
    // it.
    Day(3).Claim->Press();
    EXPECT_FALSE(view->Pending("day:3"));
    EXPECT_EQ(LabelOf(Day(3).Claim), "領取");
    EXPECT_TRUE(Day(3).Claim->Interactable());
    // The shell may also hand back no profile after such a command: the one held stays.
    view->CompleteCommand(nullptr);
    EXPECT_EQ(LabelOf(Day(1).Claim), "領取");
}

TEST_F(GrowthJourneyViewTest, TheDailySupplyReadsItsState) {
    Open();
    view->DailyClaim()->Press();
    EXPECT_EQ(dailies, 1);
    EXPECT_EQ(LabelOf(view->DailyClaim()), "處理中");
    // Closing the supply first is what makes the button settle on "今日已領取"; while the supply is
    // still open it goes back to "免費領取".
    journey.dailyOpen = false;
    view->CompleteCommand(&profile);
    EXPECT_EQ(LabelOf(view->DailyClaim()), "今日已領取");
    EXPECT_FALSE(view->DailyClaim()->Interactable());
}

TEST_F(GrowthJourneyViewTest, TabsBuildTheirPaneOnceAndRefuseUnknownIds) {
    Open();
    EXPECT_EQ(view->SelectedTabId(), "journey");
    EXPECT_FALSE(view->SelectTab("unknown"));
    EXPECT_EQ(view->SelectedTabId(), "journey");

    Ui::Node* pane = canvas.root.Find("GrowthSafeArea/GrowthPane_shards");
    ASSERT_NE(pane, nullptr);
    // The pane's node exists from the start but stays empty until its tab is first selected.
    EXPECT_EQ(pane->ChildCount(), 0u);
    EXPECT_TRUE(view->SelectTab("shards"));
    EXPECT_TRUE(pane->ActiveSelf());
    EXPECT_FALSE(canvas.root.Find("GrowthSafeArea/GrowthPane_journey")->ActiveSelf());
    auto* motion = pane->GetComponent<UI::UiTransition>();
    ASSERT_NE(motion, nullptr);
    EXPECT_TRUE(motion->Entering());
    // Ends the entry motion by hand. Otherwise it would still be running from the first selection,
    // and the last check could not tell whether selecting the same tab again had restarted it.
    motion->CompleteImmediately();
    const size_t children = pane->ChildCount();
    const size_t cards = view->ShardCards().size();
    EXPECT_TRUE(view->SelectTab("shards"));
    EXPECT_EQ(pane->ChildCount(), children);
    EXPECT_EQ(view->ShardCards().size(), cards);
    EXPECT_FALSE(motion->Entering());
}

TEST_F(GrowthJourneyViewTest, AnUnknownFirstTabOpensTheJourney) {
    context.InitialTabId = "unknown";
    Open();
    EXPECT_EQ(view->SelectedTabId(), "journey");
    EXPECT_TRUE(canvas.root.Find("GrowthSafeArea/GrowthPane_journey")->ActiveSelf());
}

// Rarest first, as the hero lists sort: a legendary hero leads every other rarity, then names.
TEST_F(GrowthJourneyViewTest, ShardTargetsPutTheLegendaryHeroFirstAndSelectTheFirstOwned) {
    context.InitialTabId = "shards";
    Open();
    std::vector<std::string> order;
    for (const auto& card : view->ShardCards()) order.push_back(card.Unit->Id());
    // Fatal, because the lines below index the first four cards.
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order.front(), "moonfan");
    EXPECT_EQ(order[1], "volt");
    // The owned heroes keep their names' order; "烈焰" sorts before "霜之子".
    EXPECT_EQ(order[2], "flare");
    EXPECT_EQ(order[3], "frost");
    // Selection skips the two leading cards, whose heroes are not owned, and lands on flare, the
    // first that can take shards.
    EXPECT_EQ(LabelOf(view->ShardCards()[2].Action), "已選擇");
    EXPECT_EQ(LabelOf(view->ShardCards()[3].Action), "選擇");
    EXPECT_EQ(LabelOf(view->ShardCards()[0].Action), "未取得");
    EXPECT_FALSE(view->ShardCards()[0].Action->Interactable());
    EXPECT_EQ(view->ShardCards()[0].Status->GetText(), "取得英雄後開放");
}

// Flare is the hero selected on opening, so its entry in shardChoices sets the slider's range and
// the amount on the button.
TEST_F(GrowthJourneyViewTest, TheSliderFollowsTheChoiceShardsAvailable) {
    struct Case {
        int32_t available;
        float min, max;
        bool movable, redeem;
        const char* label;
    };
    // With 5 shards the slider runs from 1 to 5. With 1 both ends meet, so it cannot move, yet
    // that one shard can be exchanged. With 0 the range falls to 0 to 0 and the button is off as
    // well.
    const Case cases[] = {
        {5, 1, 5, true, true, "兌換 5 片"}, {1, 1, 1, false, true, "兌換 1 片"}, {0, 0, 0, false, false, "兌換 0 片"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.available);
        Pelloran::Testing::HeadlessCanvas fresh;
        journey.shardChoices["flare"] = c.available;
        context.InitialTabId = "shards";
        GrowthJourneyView* shown = GrowthJourneyView::Build(fresh.root, &context);
        ASSERT_NE(shown, nullptr);
        Ui::Slider& slider = *shown->ShardQuantity();
        EXPECT_EQ(slider.MinValue(), c.min);
        EXPECT_EQ(slider.MaxValue(), c.max);
        EXPECT_EQ(slider.Interactable(), c.movable);
        EXPECT_EQ(shown->RedeemButton()->Interactable(), c.redeem);
        slider.SetValue(c.max);
        EXPECT_EQ(shown->SelectedShardAmount(), c.available);
        EXPECT_EQ(LabelOf(shown->RedeemButton()), c.label);
        // Pressed in the 0 case too, to show that a disabled button sends nothing.
        shown->RedeemButton()->Press();
        if (c.redeem) {
            ASSERT_EQ(redeemed.size(), 1u);
            EXPECT_EQ(redeemed.back(), (std::pair<std::string, int32_t>{"flare", c.available}));
            EXPECT_TRUE(shown->Pending("shards"));
            EXPECT_FALSE(shown->RedeemButton()->Interactable());
        } else {
            EXPECT_TRUE(redeemed.empty());
        }
        // Each pass expects exactly one exchange, so the record starts empty again.
        redeemed.clear();
    }
}

TEST_F(GrowthJourneyViewTest, AnExchangeThatNoLongerFitsIsNotSent) {
    journey.shardChoices["flare"] = 5;
    context.InitialTabId = "shards";
    Open();
    view->ShardQuantity()->SetValue(5);
    // The choices shrank since the page was drawn.
    journey.shardChoices["flare"] = 2;
    // The view has not been told about the change, so the press itself must compare the amount of
    // 5 with the 2 now available. It sends nothing, leaves nothing pending, and pulls the slider's
    // maximum and the chosen amount down to 2.
    view->RedeemButton()->Press();
    EXPECT_TRUE(redeemed.empty());
    EXPECT_FALSE(view->Pending("shards"));
    EXPECT_EQ(view->ShardQuantity()->MaxValue(), 2);
    EXPECT_EQ(view->SelectedShardAmount(), 2);
}

TEST_F(GrowthJourneyViewTest, FocusingAHeroBringsItsCardForwardOnlyWhenItCan) {
    context.InitialTabId = "shards";
    Open();
    // Returns a copy of the card, found anew on each call. The pointers in the copy still lead to
    // the live nodes, so labels and positions are current. An unknown id gives an empty card whose
    // pointers must not be followed.
    const auto cardOf = [&](std::string_view id) {
        for (const auto& card : view->ShardCards())
            if (card.Unit->Id() == id) return card;
        return GrowthJourneyView::ChoiceCard{};
    };
    const int before = cardOf("moonfan").Root->SiblingIndex();
    view->FocusHero("volt"); // not owned: nothing moves, the selection stays
    EXPECT_EQ(LabelOf(cardOf("flare").Action), "已選擇");
    EXPECT_EQ(cardOf("moonfan").Root->SiblingIndex(), before);
    EXPECT_EQ(cardOf("volt").Root->SiblingIndex(), 1);

    // An owned hero moves to the front of the list, takes the selection from flare and becomes the
    // named exchange target.
    view->FocusHero("frost");
    EXPECT_EQ(cardOf("frost").Root->SiblingIndex(), 0);
    EXPECT_EQ(LabelOf(cardOf("frost").Action), "已選擇");
    EXPECT_EQ(LabelOf(cardOf("flare").Action), "選擇");
    EXPECT_EQ(TextOf(canvas.root.Find("GrowthSafeArea/GrowthPane_shards/ShardWorkshopActions/SelectedShardUnit")),
              "兌換目標 · 霜之子");

    // On the journey tab focusing does nothing.
    view->SelectTab("journey");
    view->SelectTab("shards");
    view->SelectTab("journey");
    // The shard cards are built by now, but the journey tab is the selected one. Frost keeping its
    // mark shows that focusing depends on the selected tab, not on whether the cards exist.
    view->FocusHero("flare");
    EXPECT_EQ(LabelOf(cardOf("frost").Action), "已選擇");
}

TEST_F(GrowthJourneyViewTest, TheLegendaryPaneCountsTokensAndOffersTheHeroes) {
    context.InitialTabId = "legendary";
    Give(profile, "legendary_choice_token", 2);
    std::vector<std::string> chosen;
    context.RedeemLegendary = [&](const std::string& id) { chosen.push_back(id); };
    Open();
    EXPECT_EQ(TextOf(canvas.root.Find("GrowthSafeArea/GrowthPane_legendary/GrowthLegendaryScrollViewport/"
                                      "GrowthLegendaryScrollContent/GrowthLegendaryHero/HeroSubtitle")),
              "已持有 2 張");
    ASSERT_EQ(view->LegendaryCards().size(), 1u);
    // This reference is read again after CompleteCommand, so the view has to update its legendary
    // cards in place; rebuilding the list would leave it dangling.
    const auto& card = view->LegendaryCards()[0];
    EXPECT_EQ(card.Status->GetText(), "解鎖這位傳奇英雄");
    EXPECT_EQ(LabelOf(card.Action), "選擇這顆");
    card.Action->Press();
    EXPECT_EQ(chosen, (std::vector<std::string>{"moonfan"}));
    // The button is off while the choice waits for its answer.
    EXPECT_FALSE(card.Action->Interactable());

    // Once the hero is owned, the card offers 20 shards in place of the unlock. The button stays
    // off although the command has completed, as Give was passed 0 tokens.
    profile.UnlockedUnits.push_back("moonfan");
    Give(profile, "legendary_choice_token", 0);
    view->CompleteCommand(&profile);
    EXPECT_EQ(card.Status->GetText(), "已擁有 · 兌換 20 星命碎片");
    EXPECT_EQ(LabelOf(card.Action), "兌換碎片");
    EXPECT_FALSE(card.Action->Interactable());
}

TEST_F(GrowthJourneyViewTest, TheChartJumpVisitsADayOrTurnsToTheSeventhReward) {
    Open();
    view->Go(3);
    EXPECT_EQ(visits, (std::vector<int32_t>{3}));
    // Day 7 never reaches VisitStep. Unclaimed, it shows the journey tab; claimed, it opens the
    // legendary tab. Go reads the claim when called, so no CompleteCommand is needed in between.
    view->Go(7);
    EXPECT_EQ(view->SelectedTabId(), "journey");
    journey.claimed.insert(7);
    view->Go(7);
    EXPECT_EQ(view->SelectedTabId(), "legendary");
    // Selecting a day turns back to the journey tab and moves the chart, but sends no visit, so
    // the count stays at the one from Go(3).
    view->SelectDay(5);
    EXPECT_EQ(view->SelectedTabId(), "journey");
    EXPECT_EQ(view->Plan()->Selected(), 5);
    EXPECT_EQ(visits.size(), 1u);
}

class FirstWeekChartTest : public GrowthJourneyViewTest {
protected:
    std::string Found(std::string_view path) const {
        return TextOf(canvas.root.Find(std::string("GrowthSafeArea/") + std::string(path)));
    }
};

TEST_F(FirstWeekChartTest, TheChartOpensOnTheLoginDayAndCountsAtMostSeven) {
    struct Case {
        int32_t days;
        int32_t selected;
        const char* logins;
    };
    // The selected day is the login count held between 1 and 7, while the banner caps the count at
    // 7 and lets it be 0. With 0 logins the chart therefore selects day 1 but reads "登入 0 / 7".
    for (const Case c : {Case{0, 1, "登入 0 / 7"}, Case{9, 7, "登入 7 / 7"}, Case{4, 4, "登入 4 / 7"}}) {
        SCOPED_TRACE(c.days);
        Pelloran::Testing::HeadlessCanvas fresh;
        journey.days = c.days;
        GrowthJourneyView* shown = GrowthJourneyView::Build(fresh.root, &context);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->Plan()->Selected(), c.selected);
        EXPECT_EQ(TextOf(fresh.root.Find("GrowthSafeArea/SupplyBanner/Logins")), c.logins);
        for (int32_t d = 1; d <= 7; ++d) {
            const std::string cell = "GrowthSafeArea/Week/DayStrip/PlanDay" + std::to_string(d);
            // Emblems count from 0 and days from 1, so day 7 carries Emblem6.
            auto* emblem = fresh.root.Find(cell + "/DaymarkBounds/Daymark/Emblem" + std::to_string(d - 1));
            ASSERT_NE(emblem, nullptr) << d;
            // With 4 logins days 1 to 4 are bright. With none, day 1 is still bright because it is
            // selected.
            const bool bright = d == c.selected || d <= c.days;
            EXPECT_EQ(emblem->GetComponent<Ui::RawImage>()->GetColor() == Platform::Color::White(), bright) << d;
            EXPECT_EQ(fresh.root.Find(cell + "/Selected")->ActiveSelf(), d == c.selected) << d;
        }
    }
}

TEST_F(FirstWeekChartTest, ADayShowsItsGoalStampAndButton) {
    // Day 2 is the one completed goal, although three login days have been reached. Day 3 must
    // stay unstamped, which shows that the stamp follows CompletedStep and not the logins.
    context.CompletedStep = [](int32_t day) { return day == 2; };
    Open();
    view->Plan()->Select(2);
    EXPECT_EQ(Found("Week/Route/Inside/DayLabel"), "第 2 天　·　已完成");
    EXPECT_EQ(Found("Week/Route/Inside/Goal"), "學會在兩座棋盤分別召喚英雄");
    EXPECT_EQ(Found("Week/Route/Inside/PracticeDay/Label"), "切換練習");
    EXPECT_TRUE(canvas.root.Find("GrowthSafeArea/Week/DayStrip/PlanDay2/GoalReached")->ActiveSelf());
    EXPECT_FALSE(canvas.root.Find("GrowthSafeArea/Week/DayStrip/PlanDay3/GoalReached")->ActiveSelf());
    // Day 0 lies outside the week, so the selection stays on 2.
    view->Plan()->Select(0); // ignored
    EXPECT_EQ(view->Plan()->Selected(), 2);
    view->Plan()->Select(3);
    EXPECT_EQ(Found("Week/Route/Inside/DayLabel"), "第 3 天　·　航行目標");
    // The button acts on the day selected at the moment of the press, here 3.
    canvas.root.Find("GrowthSafeArea/Week/Route/Inside/PracticeDay")->GetComponent<Ui::Button>()->Press();
    EXPECT_EQ(visits, (std::vector<int32_t>{3}));
}

TEST_F(FirstWeekChartTest, TheSeventhDayOffersItsRewardUntilClaimed) {
    journey.days = 7;
    Open();
    view->Plan()->Select(7);
    EXPECT_EQ(Found("Week/Route/Inside/PracticeDay/Label"), "查看獎勵");
    // Unlike Go, the button's label is refreshed through CompleteCommand, so the claim is recorded
    // first and the label read after that call.
    journey.claimed.insert(7);
    view->CompleteCommand(&profile);
    EXPECT_EQ(Found("Week/Route/Inside/PracticeDay/Label"), "傳奇自選");
}

} // namespace
} // namespace Pelloran::Screens::Voyage
