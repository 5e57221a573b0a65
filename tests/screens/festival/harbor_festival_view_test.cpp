// The festival page built from fixed snapshots without a graphics device: which activities are
// available and ready, the banner buttons, how opening clamps its arguments, the back step, the
// requests raised and their guards, the refresh clock on real time, which snapshots rebuild the page,
// and the three daily cards.
#include "screens/festival/harbor_festival_view.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/festival/festival_rules.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "screens/meta_art/harbor_relic.h"
#include "tests/screens/festival/festival_fixture.h"
#include "tests/support/headless_canvas.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/star_court_medal.h"
#include "ui/kit/star_court_motion.h"

namespace Pelloran::Screens::Festival {
namespace {

namespace Ui = Platform::Canvas;
using namespace Testing;
using Core::Festival::FestivalRules;
using Core::Records::MatchMode;
using UI::StarCourtArt;

// Drives one real HarborFestivalView on a canvas with no graphics device. Tests feed it snapshots
// through Open, press its named buttons, and read results from three places: the view's getters,
// the nodes under Page(), and the requests, battles and exits gathered in calls.
class HarborFestivalTest : public ::testing::Test {
protected:
    // The node is made from canvas.root, so canvas has to stay declared before screen: members are
    // initialised in declaration order, not in the order written here.
    HarborFestivalTest() : screen(canvas.root.CreateChild("HarborScreen")) {
        screen.Transform().Stretch();
        view = &screen.AddComponent<HarborFestivalView>();
    }
    // Opening again reuses the same view, which is how the tables below run many rows in one test.
    // The single frame of zero seconds lets the page settle without spending time on the refresh
    // clock, so the second counts in the clock test start from nothing.
    void Open(const FestivalSnapshot* saved, int32_t tab = 0, int32_t selected = -1) {
        calls.Open(*view, saved, tab, selected);
        Frames(1, 0);
    }
    void Open(const FestivalSnapshot& saved, int32_t tab = 0, int32_t selected = -1) { Open(&saved, tab, selected); }
    // count frames of `step` real seconds each.
    void Frames(int count, double step) {
        for (int i = 0; i < count; ++i) canvas.engine.Frame(step);
    }
    const Ui::Node& Page() const { return screen; }

    Pelloran::Testing::HeadlessCanvas canvas;
    Ui::Node& screen;
    // Set once in the constructor and not owned here; the component belongs to the screen node.
    HarborFestivalView* view = nullptr;
    FestivalCalls calls;
};

// Each row edits a fresh baseline snapshot, and the first row edits nothing, so the baseline
// itself has a check-in due. Ready has to combine the activity's own progress with its claimed
// state, its switch and, for the shop, the season.
TEST_F(HarborFestivalTest, ReadyFollowsEachActivitysBook) {
    const struct {
        const char* what;
        int32_t activity;
        std::function<void(FestivalSnapshot&)> change;
        bool ready;
    } cases[] = {
        {"checked in yesterday", 0, [](FestivalSnapshot&) {}, true},
        {"checked in today", 0, [](FestivalSnapshot& s) { s.Book->LastCheckIn = s.Book->Day; }, false},
        {"wish without a hero", 1, [](FestivalSnapshot& s) { s.Book->Matches = 99; }, false},
        {"wish at its goal", 1,
         [](FestivalSnapshot& s) {
             s.Book->Wish = "flare";
             // Reaching the goal exactly is enough. The row before shows that matches count for
             // nothing until a hero is wished for.
             s.Book->Matches = FestivalRules::WishGoal(0);
         },
         true},
        {"wish done", 1,
         [](FestivalSnapshot& s) {
             s.Book->Wish = "flare";
             // At tier 3 the wish is finished, so even 999 matches leave nothing to claim.
             s.Book->WishTier = 3;
             s.Book->Matches = 999;
         },
         false},
        {"route short of its target", 2,
         [](FestivalSnapshot& s) {
             s.Book->Route = 1;
             s.Book->RouteGoal = 30;
             // Kills count from the choice of route, with RouteGoal holding the day's total at
             // that moment. Route 1 needs 18, so 47 - 30 = 17 falls one short, and 48 in the next
             // row gives exactly 18.
             s.Book->TodayKills = 47;
         },
         false},
        {"route at its target", 2,
         [](FestivalSnapshot& s) {
             s.Book->Route = 1;
             s.Book->RouteGoal = 30;
             s.Book->TodayKills = 48;
         },
         true},
        {"route claimed", 2,
         [](FestivalSnapshot& s) {
             s.Book->Route = 2;
             s.Book->TodayCoop = 1;
             s.Book->VoyageClaimed = true;
         },
         false},
        {"a win today", 3, [](FestivalSnapshot& s) { s.Book->TodayWins = 1; }, true},
        {"chest opened", 3,
         [](FestivalSnapshot& s) {
             s.Book->TodayWins = 2;
             s.Book->WonChest = true;
         },
         false},
        {"guest hero", 4, [](FestivalSnapshot& s) { s.Book->Matches = 99; }, false},
        {"whale down with a hit of ours", 6,
         [](FestivalSnapshot& s) {
             // Two conditions must hold together: the shared damage has reached the whale's life,
             // and this player has dealt some of it. The next two rows drop one condition each.
             s.Book->WhaleDamage = 3;
             s.SharedDamage = s.Window.WhaleLife;
         },
         true},
        {"whale down without a hit", 6, [](FestivalSnapshot& s) { s.SharedDamage = s.Window.WhaleLife; }, false},
        {"whale standing", 6,
         [](FestivalSnapshot& s) {
             s.Book->WhaleDamage = 3;
             s.SharedDamage = s.Window.WhaleLife - 1;
         },
         false},
        {"not a returner", 7, [](FestivalSnapshot& s) { s.Book->HomeDays = 1; }, false},
        {"three crystals, pack unbought", 8, [](FestivalSnapshot& s) { s.Book->Frost = 3; }, true},
        {"three crystals, pack bought", 8,
         [](FestivalSnapshot& s) {
             s.Book->Frost = 3;
             // The same three crystals stop counting once today's pack is bought, since nothing
             // else is within reach at that price.
             s.Book->ShopToday = true;
         },
         false},
        {"eight crystals, portal owned", 8,
         [](FestivalSnapshot& s) {
             s.Book->Frost = 8;
             // ShopToday takes the pack out of the reckoning in this row and the next, leaving the
             // keepsakes to decide. Eight crystals offer nothing new with the portal owned, while
             // twelve reach the unowned board.
             s.Book->ShopToday = true;
             s.Book->Paid->Keepsakes = 2;
         },
         false},
        {"twelve crystals, board unowned", 8,
         [](FestivalSnapshot& s) {
             s.Book->Frost = 12;
             s.Book->ShopToday = true;
             s.Book->Paid->Keepsakes = 2;
         },
         true},
        {"switched off while due", 0, [](FestivalSnapshot& s) { s.Window.Disabled = 1; }, false},
        {"shop out of season", 8,
         [](FestivalSnapshot& s) {
             s.Book->Frost = 30;
             // The season ends at Closes itself, not a second after. Thirty crystals are well over
             // the twelve that were enough above, so only the date can make this row false.
             s.ServerUtc = s.Window.Closes;
         },
         false},
    };
    for (const auto& c : cases) {
        // Built anew for each row so that one change cannot leak into the next.
        FestivalSnapshot s = Snapshot();
        c.change(s);
        Open(s);
        EXPECT_EQ(view->Ready(c.activity), c.ready) << c.what;
    }
}

TEST_F(HarborFestivalTest, AvailableNeedsAnOnlineSnapshotAnEnabledActivityAndTheSnowSeasonForTheShop) {
    FestivalSnapshot s = Snapshot();
    // Disabled is a bit mask in which bit n switches off activity n. Here 1 << 5 is 32, so of the
    // nine activities only number 5 turns false below.
    s.Window.Disabled = 1 << 5;
    Open(s);
    std::vector<bool> shown;
    for (int32_t a = 0; a < 9; ++a) shown.push_back(view->Available(a));
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true, true, true, false, true, true, true}));

    // One second before the opening the shop is shut, while activity 7 from the same group stays
    // available: the season binds the shop alone.
    s.ServerUtc = s.Window.Opens - 1;
    Open(s);
    EXPECT_FALSE(view->Available(8));
    EXPECT_TRUE(view->Available(7));

    // Activity 0 was available a moment ago, so going offline, and then opening without a
    // snapshot, must each be enough to withdraw it.
    view->Unavailable();
    EXPECT_FALSE(view->Available(0));
    Open(nullptr);
    EXPECT_FALSE(view->Available(0));
}

// The caption comes from three states: claimable, not open at present, and a plain invitation to
// go in. The last also covers every case where progress is unknown.
TEST_F(HarborFestivalTest, BannerButtonsTellWhatEachActivityOffers) {
    FestivalSnapshot s = Snapshot();
    // Bit 2 switches off the voyage. Offline, its button still reads as the plain invitation,
    // because connection is judged before the switch.
    s.Window.Disabled = 1 << 2;
    s.Book->TodayWins = 1;
    const struct {
        const char* what;
        const FestivalSnapshot* saved;
        bool offline;
        std::vector<std::string> buttons; // activities 0, 2, 3
    } cases[] = {
        {"no snapshot yet", nullptr, false, {"前往", "前往", "前往"}},
        {"online", &s, false, {"可領取", "目前未開放", "可領取"}},
        {"offline", &s, true, {"前往", "前往", "前往"}},
    };
    for (const auto& c : cases) {
        Open(c.saved);
        // Has to follow Open, as it marks an already opened page offline. The frame after it lets
        // the banners show the change before they are read.
        if (c.offline) view->Unavailable();
        Frames(1, 0);
        std::vector<std::string> shown;
        for (const char* a : {"0", "2", "3"}) shown.push_back(Shown(Page(), std::string("EnterHarbor") + a));
        EXPECT_EQ(shown, c.buttons) << c.what;
    }
    // Relies on the offline row being the last in the table, since it reads the page that row left
    // behind.
    EXPECT_EQ(Shown(Page(), "HarborNotice"), "連線後可確認活動進度");
    EXPECT_NE(Find(Page(), "ReconnectHarbor"), nullptr);
}

// The tab is held to 0..2 and the activity to -1..8, where -1 means the group's index. So (5, 12)
// opens activity 8 in group 2, and (1, -7) opens the index of group 1.
TEST_F(HarborFestivalTest, OpenClampsTheTabAndTheActivity) {
    const FestivalSnapshot s = Snapshot();
    const struct {
        int32_t tab, selected;
        int32_t group, shown;
        const char* card;
    } cases[] = {
        {5, 12, 2, 8, "DetailScene8"},
        {1, -7, 1, -1, "HarborSlot4"},
        {-3, 3, 0, 3, "DetailScene3"},
    };
    for (const auto& c : cases) {
        Open(s, c.tab, c.selected);
        EXPECT_EQ(view->Group(), c.group) << c.tab;
        EXPECT_EQ(view->Selected(), c.shown) << c.selected;
        EXPECT_NE(Find(Page(), c.card), nullptr) << c.card;
    }
}

TEST_F(HarborFestivalTest, IndexShowsEachGroupsBannersAndNotice) {
    const FestivalSnapshot s = Snapshot();
    Open(s);
    // Group 0 comes last because the page opens on it. In this order each press moves to a
    // different group, so no row can pass on what was already showing.
    const struct {
        const char* tab;
        std::vector<const char*> slots;
        // 08:00 at UTC+8 is midnight UTC, the same boundary at which the refresh clock below makes
        // its visit.
        std::string notice;
    } groups[] = {
        {"HarborGroup1", {"HarborSlot1", "HarborSlot4", "HarborSlot5"}, "每週一 08:00（UTC+8）更新"},
        {"HarborGroup2", {"HarborSlot6", "HarborSlot7", "HarborSlot8"}, "星燈祭　12/01 08:00 – 01/15 08:00（UTC+8）"},
        {"HarborGroup0", {"HarborSlot0", "HarborSlot2", "HarborSlot3"}, "每日 08:00（UTC+8）更新"},
    };
    for (const auto& g : groups) {
        ASSERT_TRUE(Press(Page(), g.tab)) << g.tab;
        Frames(1, 0);
        for (const char* slot : g.slots) EXPECT_NE(Find(Page(), slot), nullptr) << g.tab << " " << slot;
        EXPECT_EQ(Shown(Page(), "HarborNotice"), g.notice) << g.tab;
    }
    // Slot 6 belongs to group 2, so its absence shows that changing tabs removes the earlier
    // banners instead of adding to them.
    EXPECT_EQ(Find(Page(), "HarborSlot6"), nullptr);
    // The painting opens its activity as the button does.
    ASSERT_TRUE(Press(Page(), "PaintingHit2"));
    // Read without running a frame: the selection changes within the press itself.
    EXPECT_EQ(view->Selected(), 2);
}

// Leaving is reported only from the index. From a card, the first step must return to the group
// the card was opened in, here 2, and raise no exit.
TEST_F(HarborFestivalTest, BackStepsFromTheActivityToItsGroupAndThenLeaves) {
    const FestivalSnapshot s = Snapshot();
    Open(s, 2, 7);
    ASSERT_TRUE(Press(Page(), "HarborBack"));
    Frames(1, 0);
    EXPECT_EQ(view->Selected(), -1);
    EXPECT_EQ(view->Group(), 2);
    EXPECT_NE(Find(Page(), "HarborSlot7"), nullptr);
    EXPECT_EQ(calls.exits, 0);
    ASSERT_TRUE(Press(Page(), "HarborBack"));
    EXPECT_EQ(calls.exits, 1);
}

// The wish hero shelf and the snow shop's confirmation, each opened from its card's own button.
TEST_F(HarborFestivalTest, ShelfAndConfirmationCloseOnBackOrAnAppliedActionButOutlastAPlainVisit) {
    FestivalSnapshot s = Snapshot();
    s.Book->Frost = 20;
    const struct {
        const char* what;
        int32_t tab, activity;
        const char* opener;
        // Asks the view's own state, not its nodes, so the checks below can follow a press or an
        // update at once. Confirmation holds the index of the goods being confirmed, which is 0
        // for GoGoods0.
        std::function<bool(const HarborFestivalView&)> open;
    } views[] = {
        {"hero shelf", 1, 1, "HarborPrimary", [](const HarborFestivalView& v) { return v.HeroPage() >= 0; }},
        {"exchange confirmation", 2, 8, "GoGoods0", [](const HarborFestivalView& v) { return v.Confirmation() == 0; }},
    };
    for (const auto& v : views) {
        // A plain visit keeps it open; an applied action closes it on the same card.
        Open(s, v.tab, v.activity);
        ASSERT_TRUE(Press(Page(), v.opener)) << v.what;
        ASSERT_TRUE(v.open(*view)) << v.what;
        // The snapshot is unchanged in both updates, so the approved flag alone decides whether
        // the shelf or confirmation closes.
        view->UpdateBook(s, false);
        EXPECT_TRUE(v.open(*view)) << v.what;
        view->UpdateBook(s, true);
        EXPECT_FALSE(v.open(*view)) << v.what;
        EXPECT_EQ(view->Selected(), v.activity) << v.what;

        // Back closes it first, then the card, then leaves.
        ASSERT_TRUE(Press(Page(), v.opener)) << v.what;
        Frames(1, 0);
        // The exit count runs on across both rows, so each row compares with its own starting
        // value.
        const int exits = calls.exits;
        view->Back();
        EXPECT_FALSE(v.open(*view)) << v.what;
        EXPECT_EQ(view->Selected(), v.activity) << v.what;
        view->Back();
        EXPECT_EQ(view->Selected(), -1) << v.what;
        EXPECT_EQ(view->Group(), v.tab) << v.what;
        EXPECT_EQ(calls.exits, exits) << v.what;
        view->Back();
        EXPECT_EQ(calls.exits, exits + 1) << v.what;
    }
}

// Send takes only the action and its arguments from the caller. The day, revision and season come
// from the snapshot on show, and nothing goes out when that snapshot cannot back the action.
TEST_F(HarborFestivalTest, SendFillsTheBooksDayRevisionAndSeasonAndIgnoresWhatCannotBeApplied) {
    FestivalSnapshot s = Snapshot();
    Open(s, 0, 0);
    ASSERT_TRUE(Press(Page(), "HarborPrimary"));
    ASSERT_EQ(calls.requests.size(), 1u);
    // Refers into calls.requests, so it must not be used after the loop below clears that vector.
    const FestivalRequest& r = calls.requests[0];
    EXPECT_EQ(r.Action, "check");
    EXPECT_EQ(r.Day, s.Book->Day);
    EXPECT_EQ(r.Revision, 14);
    EXPECT_EQ(r.Season, "first-snow");

    FestivalSnapshot off = s;
    off.Window.Disabled = 1;
    FestivalSnapshot broken = s;
    // Clears the book of this copy only; s keeps its own for the other rows.
    broken.Book.reset();
    const struct {
        const char* what;
        const FestivalSnapshot* saved;
        std::function<void(HarborFestivalView&)> then;
    } ignored[] = {
        {"waiting", &s, [](HarborFestivalView& v) { v.SetWaiting(true); }},
        {"offline", &s, [](HarborFestivalView& v) { v.Unavailable(); }},
        {"no snapshot", nullptr, [](HarborFestivalView&) {}},
        {"no book", &broken, [](HarborFestivalView&) {}},
        {"switched off", &off, [](HarborFestivalView&) {}},
    };
    for (const auto& c : ignored) {
        calls.requests.clear();
        Open(c.saved, 0, 0);
        c.then(*view);
        // Called directly, not through the button, so the guard inside Send is what gets tested.
        // The press above showed that the same check goes out when nothing stands in its way.
        view->Send("check", 0, "");
        EXPECT_TRUE(calls.requests.empty()) << c.what;
        // Undoes the first row's waiting so that it cannot be what silences the rows after it.
        view->SetWaiting(false);
    }
}

// Waiting blocks the actions of a card but not moving about: an activity can still be opened from
// the index, and its actions arrive already stilled.
TEST_F(HarborFestivalTest, WaitingStillsAnOpenActivityButNotTheIndex) {
    const FestivalSnapshot s = Snapshot();
    Open(s);
    view->SetWaiting(true);
    ASSERT_TRUE(Press(Page(), "EnterHarbor0"));
    EXPECT_EQ(view->Selected(), 0);
    Frames(1, 0);
    const Ui::Node* actions = Find(Page(), "HarborActions");
    ASSERT_NE(actions, nullptr);
    EXPECT_FALSE(actions->GetComponent<Ui::CanvasGroup>()->Interactable());
    // The same node is read again without a frame or a new search, so the end of waiting must
    // switch the existing group back on in place. Rebuilding the card here would leave this
    // pointer stale.
    view->SetWaiting(false);
    EXPECT_TRUE(actions->GetComponent<Ui::CanvasGroup>()->Interactable());
}

// The first visit falls at the nearest of the page's period, midnight UTC and the end of the
// season. The period is 120 seconds, or 30 on the whale card.
TEST_F(HarborFestivalTest, TheRefreshClockVisitsOnItsPeriodAndAtOnceOnANewDayOrSeason) {
    // Rounds up to the next multiple of 86400 seconds. A time of 100000 gives 1 + 1 = 2 days, or
    // 172800; a time exactly at midnight would give the midnight after it.
    const int64_t midnight = (Saturday / 86400 + 1) * 86400;
    FestivalSnapshot whale = Snapshot();
    FestivalSnapshot late = Snapshot(midnight - 10);
    FestivalSnapshot thaw = Snapshot();
    // The season ends 45 seconds after the snapshot's server time, well inside the 120 second
    // period, so the end of the season sets the visit.
    thaw.Window.Closes = thaw.ServerUtc + 45;
    const struct {
        const char* what;
        FestivalSnapshot saved;
        int32_t tab, selected;
        int seconds; // of the first visit
    } cases[] = {
        {"index", Snapshot(), 0, -1, 120},      {"check-in card", Snapshot(), 0, 0, 120},
        {"sky whale card", whale, 2, 6, 30},    {"00:00 UTC", late, 0, -1, 10},
        {"snow season's end", thaw, 0, -1, 45},
    };
    for (const auto& c : cases) {
        calls.requests.clear();
        Open(c.saved, c.tab, c.selected);
        // Stops one second short to show that nothing goes out early. The frame after it must then
        // raise exactly one visit.
        Frames(c.seconds - 1, 1.0);
        EXPECT_TRUE(calls.requests.empty()) << c.what;
        Frames(1, 1.0);
        ASSERT_EQ(calls.Actions(), std::vector<std::string>{"visit"}) << c.what;
        EXPECT_EQ(calls.requests[0].Revision, 14) << c.what;
    }
    // Waiting and offline pages stop the clock; a new snapshot restarts it.
    for (const bool offline : {false, true}) {
        calls.requests.clear();
        Open(Snapshot());
        if (offline)
            view->Unavailable();
        else
            view->SetWaiting(true);
        // Longer than a whole period, so a clock that was still running would have raised a visit
        // by now.
        Frames(200, 1.0);
        EXPECT_TRUE(calls.requests.empty()) << offline;
        view->SetWaiting(false);
        // This update ends the offline state in one row and restarts the count in both: 119
        // seconds stay quiet and the 120th visits, whatever time passed before.
        view->UpdateBook(Snapshot(), false);
        Frames(119, 1.0);
        EXPECT_TRUE(calls.requests.empty()) << offline;
        Frames(1, 1.0);
        EXPECT_EQ(calls.Actions(), std::vector<std::string>{"visit"}) << offline;
    }
}

// A plain visit usually brings back what is already on show, and rebuilding then would be
// needless. A new revision, shared damage or season key calls for a rebuild, as does any approved
// action, even with the same snapshot.
TEST_F(HarborFestivalTest, OnlyAChangedOrApprovedSnapshotRebuildsThePage) {
    const FestivalSnapshot s = Snapshot();
    FestivalSnapshot revised = s;
    // The row needs the copy to have a book of its own; with a shared one, s would carry revision
    // 15 too and there would be no change to notice.
    revised.Book->Revision = 15;
    FestivalSnapshot hit = s;
    hit.SharedDamage = 9;
    FestivalSnapshot season = s;
    season.Window.Key = "second-snow";
    const struct {
        const char* what;
        FestivalSnapshot next;
        bool approved;
        bool rebuilt;
    } cases[] = {
        {"same visit", s, false, false},    {"new revision", revised, false, true},
        {"whale damage", hit, false, true}, {"new season key", season, false, true},
        {"applied action", s, true, true},
    };
    for (const auto& c : cases) {
        Open(s, 0, 0);
        // Serves as an identity only. After a rebuild the node may be gone, so its address is
        // compared and never followed.
        const Ui::Node* before = Find(Page(), "FestivalFolio");
        view->UpdateBook(c.next, c.approved);
        Frames(1, 0);
        EXPECT_EQ(Find(Page(), "FestivalFolio") != before, c.rebuilt) << c.what;
    }
    // Back online with the same snapshot shows the card again.
    Open(s, 0, 0);
    // The snapshot that comes back is the one already held, which the first row above does not
    // rebuild for. Returning from offline must therefore count as a change in its own right.
    view->Unavailable();
    view->UpdateBook(s, false);
    Frames(1, 0);
    EXPECT_FALSE(view->Offline());
    EXPECT_NE(Find(Page(), "StampDay1"), nullptr);
}

TEST_F(HarborFestivalTest, DetailWithoutProgressSaysSoAndOfflineOffersARetry) {
    Open(nullptr, 0, 2);
    EXPECT_EQ(Shown(Page(), "Notice"), "連線後可確認活動進度");
    // Having no snapshot yet is not the same as being offline, so there is a notice but no retry.
    EXPECT_EQ(Find(Page(), "Retry"), nullptr);

    FestivalSnapshot s = Snapshot();
    Open(s, 0, 2);
    view->Unavailable();
    Frames(1, 0);
    // A wait that starts and ends while offline must leave the retry button usable.
    view->SetWaiting(true);
    view->SetWaiting(false);
    // The visit goes out although the page is offline, unlike the check that Send drops in the
    // same state; otherwise the page could not recover.
    ASSERT_TRUE(Press(Page(), "Retry"));
    EXPECT_EQ(calls.Actions(), std::vector<std::string>{"visit"});

    s.ServerUtc = s.Window.Closes + 3600;
    Open(s, 2, 8);
    EXPECT_EQ(Shown(Page(), "Notice"), "目前未開放");
    EXPECT_EQ(Shown(Page(), "HarborNotice"), "星燈祭　12/01 08:00 – 01/15 08:00（UTC+8）");
}

TEST_F(HarborFestivalTest, CheckInStampsFollowTheStreak) {
    using C = Platform::Color;
    // Jade marks a claimed day, copper the day due now, and deep a day still ahead.
    const C jade = StarCourtArt::Jade, copper = HarborFestivalView::Copper, deep = StarCourtArt::Deep;
    const struct {
        const char* what;
        int32_t lastBack; // days since the last check-in
        int32_t streak;
        std::string headline;
        std::vector<C> stamps; // days 1, 3 and 7
        std::string footer;
    } cases[] = {
        {"day three due", 1, 2, "第 3 天　·　300 金幣", {jade, copper, deep}, "簽到領取"},
        {"day three done", 0, 3, "第 3 天　·　300 金幣", {jade, jade, deep}, "今日已簽到"},
        {"a full week restarts", 1, 7, "第 1 天　·　200 金幣", {copper, deep, deep}, "簽到領取"},
        {"a missed day restarts", 2, 5, "第 1 天　·　200 金幣", {copper, deep, deep}, "簽到領取"},
        {"day seven due", 1, 6, "第 7 天　·　1,000 金幣", {jade, jade, copper}, "簽到領取"},
    };
    for (const auto& c : cases) {
        FestivalSnapshot s = Snapshot();
        // A gap of 0 means today is done, 1 keeps the streak going, and 2 breaks it. With a gap of
        // 1 and a streak of 2, day 3 is due; a streak of 7 starts again at day 1.
        s.Book->LastCheckIn = s.Book->Day - c.lastBack;
        s.Book->Streak = c.streak;
        Open(s, 0, 0);
        EXPECT_EQ(Shown(Page(), "Goal"), c.headline) << c.what;
        std::vector<C> tints;
        for (const char* d : {"StampDay1", "StampDay3", "StampDay7"})
            tints.push_back(Find(Page(), d)->GetComponent<UI::StarCourtMedal>()->Enamel());
        EXPECT_EQ(tints, c.stamps) << c.what;
        const bool stamped = c.lastBack == 0;
        // Once today is stamped, the footer carries a text in place of the button, so the row
        // looks under a different name.
        EXPECT_EQ(Shown(Page(), stamped ? "StampText" : "HarborPrimary"), c.footer) << c.what;
    }
    // The chest bobs until its day is claimed; claimed days read so.
    FestivalSnapshot s = Snapshot();
    s.Book->LastCheckIn = s.Book->Day;
    s.Book->Streak = 7;
    Open(s, 0, 0);
    // The streak of 7 was completed today, so the chest is claimed and still. With a streak of 3
    // below, day seven lies ahead and the chest moves again.
    EXPECT_EQ(Find(Page(), "SeventhChest")->GetComponent<UI::StarCourtMotion>(), nullptr);
    EXPECT_EQ(Shown(*Find(Page(), "StampDay7"), "Amount"), "已領取");
    s.Book->Streak = 3;
    Open(s, 0, 0);
    EXPECT_NE(Find(Page(), "SeventhChest")->GetComponent<UI::StarCourtMotion>(), nullptr);
    EXPECT_EQ(Shown(*Find(Page(), "StampDay7"), "Amount"), "1,000");
}

// Follows one day's voyage: no route chosen, under way, at the target, claimed. The snapshot s is
// carried on from step to step, so the order of the blocks matters.
TEST_F(HarborFestivalTest, VoyageCountsFromTheChoiceAndOffersWhatTheRouteNeeds) {
    FestivalSnapshot s = Snapshot();
    Open(s, 0, 2);
    EXPECT_EQ(Shown(Page(), "Goal"), "每天可選一條航線，選定後開始計算。");
    EXPECT_EQ(Shown(*Find(Page(), "Route1"), "Award"), "250 金幣　·　雪晶 ×2");
    EXPECT_EQ(Shown(Page(), "StampText"), "選定後當日無法更換");
    ASSERT_TRUE(Press(Page(), "GoRoute3"));
    ASSERT_EQ(calls.requests.size(), 1u);
    EXPECT_EQ(calls.requests[0].Action, "route");
    EXPECT_EQ(calls.requests[0].Option, 3);

    const struct {
        const char* what;
        int32_t kills;
        bool claimed;
        std::vector<std::string> captions;
        const char* footer;
    } cases[] = {
        {"under way", 40, false, {"10 / 18", "未選擇", "未選擇"}, "HarborPrimary"},
        {"past the target", 60, false, {"18 / 18", "未選擇", "未選擇"}, "HarborPrimary"},
        {"claimed", 60, true, {"18 / 18", "未選擇", "未選擇"}, "StampText"},
    };
    for (const auto& c : cases) {
        s.Book->Route = 1;
        s.Book->RouteGoal = 30;
        // Progress is TodayKills less RouteGoal, capped at the route's 18: 40 - 30 shows 10 / 18,
        // while 60 - 30 = 30 shows 18 / 18.
        s.Book->TodayKills = c.kills;
        s.Book->VoyageClaimed = c.claimed;
        Open(s, 0, 2);
        std::vector<std::string> captions;
        for (const char* r : {"Route1", "Route2", "Route3"}) captions.push_back(Shown(*Find(Page(), r), "State"));
        EXPECT_EQ(captions, c.captions) << c.what;
        // The choice holds for the day, so no route offers its button once one is chosen, not even
        // the chosen one.
        EXPECT_EQ(Find(Page(), "GoRoute1"), nullptr) << c.what;
        EXPECT_NE(Find(Page(), c.footer), nullptr) << c.what;
    }
    // Reads the page left by the last row, the claimed one.
    EXPECT_EQ(Shown(Page(), "StampText"), "今日已完成");

    // Under way the footer sails the route's battle; at the target it claims.
    calls.requests.clear();
    s.Book->VoyageClaimed = false;
    s.Book->TodayKills = 40;
    Open(s, 0, 2);
    EXPECT_EQ(Shown(Page(), "HarborPrimary"), "出航");
    ASSERT_TRUE(Press(Page(), "HarborPrimary"));
    EXPECT_EQ(calls.battles, std::vector<MatchMode>{MatchMode::Challenge});
    // 48 - 30 = 18 meets the target exactly, which turns the same button from sailing to claiming.
    s.Book->TodayKills = 48;
    Open(s, 0, 2);
    ASSERT_TRUE(Press(Page(), "HarborPrimary"));
    // The list was cleared before the sailing press, so a single entry also shows that setting out
    // for battle raises no request.
    EXPECT_EQ(calls.Actions(), std::vector<std::string>{"port"});

    // Outside the snow season the rewards are gold only.
    s.ServerUtc = s.Window.Closes + 60;
    Open(s, 0, 2);
    // The route chosen in season stays on show; only the snow crystals drop out of its award.
    EXPECT_EQ(Shown(*Find(Page(), "Route1"), "Award"), "250 金幣");
}

// One win is enough and further wins add nothing, so two wins still read 1 / 1. The trophy bobs
// only while the chest can be opened: not before the win, and not after the claim.
TEST_F(HarborFestivalTest, FirstWinMetersTodaysWinsAndOpensTheChestOnce) {
    const struct {
        const char* what;
        int32_t wins;
        bool opened;
        const char* amount;
        const char* footer;
        bool bobbing;
    } cases[] = {
        {"no win yet", 0, false, "0 / 1", "前往試煉", false},
        {"two wins", 2, false, "1 / 1", "開啟寶箱", true},
        {"chest opened", 2, true, "1 / 1", "今日已完成", false},
    };
    for (const auto& c : cases) {
        FestivalSnapshot s = Snapshot();
        s.Book->TodayWins = c.wins;
        s.Book->WonChest = c.opened;
        Open(s, 0, 3);
        EXPECT_EQ(Shown(Page(), "Goal"), "500 金幣　·　雪晶 ×2") << c.what;
        EXPECT_EQ(Shown(*Find(Page(), "ProgressWell"), "Amount"), c.amount) << c.what;
        EXPECT_EQ(Shown(Page(), c.opened ? "StampText" : "HarborPrimary"), c.footer) << c.what;
        EXPECT_EQ(Find(Page(), "FirstTrophy")->GetComponent<UI::StarCourtMotion>() != nullptr, c.bobbing) << c.what;
    }
    // The button has two uses: with a win it asks for the chest, and without one it leads to the
    // battle that can earn it.
    calls.requests.clear();
    FestivalSnapshot s = Snapshot();
    s.Book->TodayWins = 1;
    Open(s, 0, 3);
    ASSERT_TRUE(Press(Page(), "HarborPrimary"));
    EXPECT_EQ(calls.Actions(), std::vector<std::string>{"victory"});
    s.Book->TodayWins = 0;
    Open(s, 0, 3);
    ASSERT_TRUE(Press(Page(), "HarborPrimary"));
    EXPECT_EQ(calls.battles, std::vector<MatchMode>{MatchMode::Challenge});
}

TEST_F(HarborFestivalTest, KitTexts) {
    EXPECT_EQ(HarborFestivalView::Gold(12500), "12,500 金幣");
    // The count is capped at the goal, so 7 of 3 reads 3 / 3.
    EXPECT_EQ(HarborFestivalView::Fraction(7, 3), "3 / 3");
    // 1799971200 is a whole number of days, 20833 x 86400, and so midnight UTC. A minute earlier
    // is 23:59 UTC, which eight hours ahead reads 07:59 on the following date.
    EXPECT_EQ(HarborFestivalView::LocalDate(1799971200 - 60), "01/15 07:59");
    EXPECT_STREQ(HarborFestivalView::Keepsake(6), "霜花傳送門");
}

} // namespace
} // namespace Pelloran::Screens::Festival
