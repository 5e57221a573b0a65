// The replay player over films of matches played in the core and filmed as the server films them:
// what it shows at a moment is what the match held then; play, pause, restart, speed, the slider, the
// key moments and the damage page. Then the spectating page's three states.
#include "screens/replay/arena_film_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/errors.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "tests/screens/replay/recorded_match.h"
#include "tests/support/headless_canvas.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::Screens::Replay {
namespace {

namespace Ui = Platform::Canvas;
using Core::Online::ArenaReel;
using Core::Online::CupFrame;
using Core::Online::CupLane;
using Core::Online::SkyBroadcast;
using Testing::RecordedMatch;

// The match is played on the first call and kept for the life of the process. It is const, so no
// test can change it for another.
const RecordedMatch& Recorded() {
    // Two minutes: the opening line-up, boards filling, lives lost and rounds won.
    static const RecordedMatch match = RecordedMatch::Play(1200);
    return match;
}

// Builds a lane from its first few cells. A cell code is seat * 8 + stars, and 0 is an empty cell:
// 9 is seat 1 with 1 star, 10 is seat 1 with 2 stars, 17 is seat 2 with 1 star.
CupLane Lane(std::vector<int32_t> slots, int32_t lives = 20) {
    CupLane lane;
    lane.Lives = lives;
    // Pads the board to its 15 cells with empty ones; a longer list would be cut. It has to come
    // before the move, which gives the vector away.
    slots.resize(15, 0);
    lane.Slots = std::move(slots);
    // One damage figure for each of the five seats.
    lane.Damage.assign(5, 0);
    return lane;
}

CupFrame At(int64_t tick, int32_t round, CupLane near, CupLane far) {
    return CupFrame{tick, round, std::move(near), std::move(far)};
}

// A small film: line-up at 0, first balls at 40, a rival's life lost at 100, the end at 200.
ArenaReel Small(int32_t outcome = 1, std::string reason = "LivesDepleted") {
    ArenaReel reel;
    reel.Id = "m-small";
    reel.Outcome = outcome;
    reel.EndReason = std::move(reason);
    reel.A = Testing::RecordedTeam();
    reel.B = Testing::RecordedTeam();
    // The expected values of many tests come from these ticks. At 20 ticks a second, 200 ticks
    // make the 00:10 length, and the rival's lives go from 20 to 18 at tick 100.
    reel.Frames = {At(0, 0, Lane({}), Lane({})), At(40, 1, Lane({9}), Lane({}, 20)),
                   At(100, 1, Lane({9, 10}), Lane({17}, 18)), At(200, 2, Lane({9, 10}), Lane({17}, 18))};
    // Damage stands on the frame at tick 100 alone, so the frames at 40 and 200 serve as moments
    // without any. The sizes are picked apart: one above 999,999, one below, and a rival's figure
    // at exactly half the leader's.
    reel.Frames[2].Near.Damage = {1'500'000, 2'345, 0, 0, 0};
    reel.Frames[2].Far.Damage = {0, 0, 750'000, 0, 0};
    return reel;
}

class ArenaFilmViewTest : public ::testing::Test, protected Testing::HeadlessCanvas {
protected:
    // The view is given the reel's address, so the callers keep the reel in a variable that
    // outlives their use of the view.
    ArenaFilmView& Open(const ArenaReel& reel) {
        view = &Host().AddComponent<ArenaFilmView>();
        view->Open(&reel, Testing::RecordedHero, [this] { ++backs; });
        return *view;
    }
    // Each call makes a new full-size "Film" node, so calling it twice leaves two of them under
    // the root.
    Ui::Node& Host() { return UI::UiFactory::Rect("Film", root, {0, 0}, {1, 1}); }
    // A page that is switched off is not found this way, which lets the tests use Find to tell
    // which page is showing.
    Ui::Node* Find(std::string_view name) const { return root.FindDescendant(name, false); }
    Ui::Button* ButtonOf(std::string_view name) const {
        Ui::Node* node = Find(name);
        return node ? node->GetComponent<Ui::Button>() : nullptr;
    }
    // Raises the click event directly, without a pointer and without asking Interactable, so
    // whether a button is enabled has to be checked on its own. The ASSERT leaves this helper
    // only, not the calling test.
    void Click(std::string_view name) {
        Ui::Button* button = ButtonOf(name);
        ASSERT_NE(button, nullptr) << name;
        button->OnClick().Raise();
    }
    std::string Label(std::string_view button) const {
        Ui::Node* node = Find(button);
        return node ? node->FindDescendant("Label", true)->GetComponent<Ui::Text>()->GetText() : "<none>";
    }
    static std::string Shown(Ui::Text* text) { return text ? text->GetText() : "<none>"; }

    // Every cell of a shown board against the match's own lane at that film tick.
    void ExpectBoardsOf(const RecordedMatch& match, int64_t tick) {
        const ArenaReel& reel = match.Reel;
        for (const bool near : {true, false}) {
            // The expected board comes from the match's own record and not from the reel, so an
            // error made in filming would show up as well as one made in drawing.
            const Core::Records::LaneSnapshot* lane = match.OwnLane(tick, near);
            ASSERT_NE(lane, nullptr) << tick;
            const ArenaFilmView::Table* table = near ? view->Near() : view->Far();
            // Starts with 15 empty cells; an empty id is what a cell without a unit must paint.
            std::vector<std::string> ids(15);
            std::vector<int32_t> stars(15, 0);
            for (const auto& unit : lane->Board)
                if (unit.Slot >= 0 && unit.Slot < 15) {
                    ids[static_cast<size_t>(unit.Slot)] = unit.UnitId;
                    // Ranks above 7 are expected to show as 7, the highest the cell code can hold:
                    // seat 0 with 8 stars would read as 8, which already falls in seat 1's range.
                    stars[static_cast<size_t>(unit.Slot)] = std::min(unit.StarRank, 7);
                }
            for (int32_t i = 0; i < 15; ++i) {
                const auto cell = static_cast<size_t>(i);
                EXPECT_EQ(table->Painted(i), ids[cell]) << "tick " << tick << " near " << near << " cell " << i;
                EXPECT_EQ(table->Cell(i)->ActiveSelf(), !ids[cell].empty()) << tick << " cell " << i;
                // An empty cell's rank text is not compared, since its node is inactive.
                if (!ids[cell].empty()) {
                    EXPECT_EQ(Shown(table->Rank(i)), std::to_string(stars[cell])) << tick << " cell " << i;
                }
            }
            // Counters are skipped while the view is in its opening briefing. The rfind at
            // position 0 is a prefix test, so the line may go on after the lives and kills.
            if (!view->Briefing()) {
                const std::string counters =
                    "生命 " + std::to_string(lane->Lives) + "\u3000擊敗 " + std::to_string(lane->Kills);
                EXPECT_EQ(Shown(table->Stats()).rfind(counters, 0), 0u) << Shown(table->Stats());
            }
        }
        (void)reel;
    }

    // Points to the component last added; the node tree owns it, so it dangles once that node is
    // destroyed.
    ArenaFilmView* view = nullptr;
    int backs = 0;
};

TEST_F(ArenaFilmViewTest, ARecordedMatchShowsTheMatchsOwnBoardsWhereverItIsPlayedSoughtOrPaused) {
    const RecordedMatch& match = Recorded();
    const ArenaReel& reel = match.Reel;
    ASSERT_TRUE(reel.Readable());
    // With at least 100 frames the loop's step of 7 checks no fewer than 15 moments.
    ASSERT_GE(reel.Frames.size(), 100u);
    Open(reel);
    bool sawUnits = false;
    // Seeking to every frame and between frames.
    for (size_t i = 0; i < reel.Frames.size(); i += 7) {
        const int64_t tick = reel.Frames[i].Tick;
        view->Seek(static_cast<double>(tick));
        // The index can match exactly because ticks in a readable reel rise strictly, so no two
        // frames share one.
        ASSERT_EQ(view->Frame(), static_cast<int32_t>(i));
        ExpectBoardsOf(match, tick);
        if (i + 1 < reel.Frames.size()) {
            // Ticks are whole numbers, so half a tick further always falls before the next frame.
            view->Seek(static_cast<double>(tick) + 0.5);
            EXPECT_EQ(view->Frame(), static_cast<int32_t>(i)) << "between two frames the earlier shows";
        }
        for (int32_t c = 0; c < 15; ++c) sawUnits = sawUnits || !view->Near()->Painted(c).empty();
    }
    EXPECT_TRUE(sawUnits) << "the match placed heroes";

    // Playing from a third of the way for a few seconds, then pausing: still the match's own.
    view->Seek(static_cast<double>(view->Last()) / 3);
    view->SetPlaying(true);
    // 90 frames of 1/30 s are three seconds, about 60 ticks at normal speed.
    for (int i = 0; i < 90; ++i) engine.Frame(1 / 30.0);
    view->SetPlaying(false);
    // The cursor may rest between two frames, so the comparison uses the tick of the frame being
    // shown.
    const int64_t paused = reel.Frames[static_cast<size_t>(view->Frame())].Tick;
    ExpectBoardsOf(match, paused);
    const double cursor = view->Cursor();
    for (int i = 0; i < 30; ++i) engine.Frame(1 / 30.0);
    EXPECT_EQ(view->Cursor(), cursor) << "paused stays put";
}

TEST_F(ArenaFilmViewTest, PlayPauseRestartAndTheThreeSpeeds) {
    const ArenaReel reel = Small();
    Open(reel);
    EXPECT_EQ(Label("Toggle"), "播放");
    // The line-up frame carries round 0 and is shown as round 1.
    EXPECT_EQ(Shown(view->Ticker()), "第 1 回合\u3000·\u300000:00 / 00:10");
    EXPECT_TRUE(view->Briefing());
    EXPECT_EQ(Shown(view->Moment()), "開局佈陣");

    Click("Toggle");
    EXPECT_TRUE(view->Playing());
    EXPECT_EQ(Label("Toggle"), "暫停");
    // The fourth entry checks that the speed button wraps from 4× back to 1×.
    const struct {
        const char* rate;
        float speed;
    } speeds[] = {{"1×", 1}, {"2×", 2}, {"4×", 4}, {"1×", 1}};
    for (size_t n = 0; n < std::size(speeds); ++n) {
        // The first entry checks the starting speed, so it goes without a click.
        if (n > 0) Click("Rate");
        EXPECT_EQ(Label("Rate"), speeds[n].rate);
        // Seek leaves playback running, unlike the slider. Going back to 20 each time keeps the
        // step clear of the end: at 4× the cursor reaches 60 of 200.
        view->Seek(20);
        const double before = view->Cursor();
        // Half a second is 10 ticks at 1×, so 20 at 2× and 40 at 4×. Update is called directly so
        // that the elapsed time is exact.
        view->Update(0.5f);
        EXPECT_DOUBLE_EQ(view->Cursor() - before, 10.0 * speeds[n].speed) << speeds[n].rate;
    }
    Click("Toggle");
    EXPECT_FALSE(view->Playing());
    EXPECT_EQ(Label("Toggle"), "播放");

    // Played to the end it stops exactly there with the result word; play again starts over.
    view->SetPlaying(true);
    // Playback is back at 1× and the cursor is at 30. Thirty seconds would add 600 ticks, so the
    // cursor must be held at 200 and not run past it.
    for (int i = 0; i < 30; ++i) view->Update(1.0f);
    EXPECT_FALSE(view->Playing());
    EXPECT_EQ(view->Cursor(), 200);
    EXPECT_EQ(Shown(view->Ticker()), "勝利\u3000·\u300000:10 / 00:10");
    EXPECT_EQ(Label("Toggle"), "播放");
    Click("Toggle");
    EXPECT_TRUE(view->Playing());
    // The cursor is allowed a little above 0, as the test asks only that play began again from the
    // start.
    EXPECT_LT(view->Cursor(), 1);

    view->Seek(150);
    Click("Restart");
    EXPECT_FALSE(view->Playing());
    EXPECT_EQ(view->Cursor(), 0);
    EXPECT_EQ(view->Frame(), 0);
}

TEST_F(ArenaFilmViewTest, TheResultWordOfEachOutcomeAndASurrenderOnTheLastFrame) {
    const struct {
        int32_t outcome;
        const char* reason;
        const char* word;
        const char* moment;
    } cases[] = {{1, "OpponentSurrender", "勝利", "對手投降"},
                 {2, "SelfSurrender", "戰敗", "我方投降"},
                 {0, "Timeout", "平手", "對局結束"},
                 {2, "OpponentSurrender", "戰敗", "對局結束"}};
    for (const auto& c : cases) {
        ArenaReel reel = Small(c.outcome, c.reason);
        reel.Frames.back().Round = 1; // nothing changes on the last frame: only the end has a word
        // A position far beyond the film is held at its last tick, as the 00:10 / 00:10 clock
        // shows.
        Open(reel).Seek(1e9);
        EXPECT_EQ(Shown(view->Ticker()), std::string(c.word) + "\u3000·\u300000:10 / 00:10") << c.reason;
        EXPECT_EQ(Shown(view->Moment()), c.moment) << c.reason;
        // The view goes before the reel it was opened on leaves scope, and the next case starts
        // without an old "Film" node that Find could hit first.
        view->GetNode().DestroyImmediate();
    }
}

TEST_F(ArenaFilmViewTest, AFilmThatEndsAtTickZeroCannotPlay) {
    ArenaReel reel = Small();
    // Leaves just the frame at tick 0, so the start is already the end and pressing play has
    // nowhere to go.
    reel.Frames.resize(1);
    Open(reel);
    Click("Toggle");
    EXPECT_FALSE(view->Playing());
    EXPECT_EQ(Label("Toggle"), "播放");
}

TEST_F(ArenaFilmViewTest, TheSliderAndTheKeyMomentButtonsSeek) {
    const ArenaReel reel = Small();
    Open(reel);
    auto* slider = Find("Timeline")->GetComponent<Ui::Slider>();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->MaxValue(), 200);
    view->SetPlaying(true);
    // Setting the value acts like a viewer's drag. Position 120 lies between the frames at 100 and
    // 200, so frame 2 shows, with its caption for the two lives lost.
    slider->SetValue(120);
    EXPECT_FALSE(view->Playing()) << "touching the time line pauses";
    EXPECT_EQ(view->Frame(), 2);
    EXPECT_EQ(Shown(view->Moment()), "對手生命\u3000\u22122");

    view->Seek(0);
    EXPECT_FALSE(ButtonOf("Earlier")->Interactable()) << "nothing before the first frame";
    EXPECT_TRUE(ButtonOf("Later")->Interactable());
    Click("Later");
    EXPECT_EQ(view->Cursor(), 40) << "the first balls";
    EXPECT_EQ(Shown(view->Moment()), "球球上場");
    // Had the slider's own update counted as a drag, it would have sought a second time and paused
    // playback.
    EXPECT_EQ(slider->Value(), 40) << "the slider follows without seeking again";
    Click("Later");
    EXPECT_EQ(view->Cursor(), 100);
    Click("Later");
    EXPECT_EQ(view->Cursor(), 200) << "no key moment ahead: the end";
    EXPECT_FALSE(ButtonOf("Later")->Interactable());
    Click("Earlier");
    EXPECT_EQ(view->Cursor(), 100);
    // The first of these two clicks goes from 100 to 40, the second from 40 to the start, which
    // can be reached although it is no key moment.
    Click("Earlier");
    Click("Earlier");
    EXPECT_EQ(view->Cursor(), 0);
}

TEST_F(ArenaFilmViewTest, TheDamagePageSharesOneScaleAndNamesTheLeader) {
    const ArenaReel reel = Small();
    Open(reel);
    view->Seek(100);
    EXPECT_EQ(Label("Secondary"), "傷害");
    view->ToggleDetails();
    EXPECT_TRUE(view->Inspecting());
    EXPECT_EQ(Label("Secondary"), "棋盤");
    EXPECT_FALSE(Find("Boards")) << "the board page is hidden";
    ReplayRoster* own = view->Attackers();
    ReplayRoster* rival = view->Defenders();
    ASSERT_TRUE(own && rival);
    // Accepts either suffix, so the test does not fix the exact shortened form of 1,500,000.
    EXPECT_NE(Shown(own->Value(0)).find_first_of("KM"), std::string::npos) << "compact above 999,999";
    EXPECT_EQ(Shown(own->Value(1)), "2,345");
    EXPECT_EQ(Shown(own->Value(2)), "0");
    EXPECT_FLOAT_EQ(own->Bar(0)->Transform().AnchorMax().x, 1.0f);
    // The rival's 750,000 is measured against the 1,500,000 of the other side. On a scale of its
    // own this bar would be full.
    EXPECT_FLOAT_EQ(rival->Bar(2)->Transform().AnchorMax().x, 0.5f) << "one scale for both sides";
    EXPECT_TRUE(own->Lead(0)->ActiveSelf());
    EXPECT_FALSE(own->Lead(1)->ActiveSelf());
    // The lead mark is given per side, so the rival's best seat has one although it trails the
    // other side.
    EXPECT_TRUE(rival->Lead(2)->ActiveSelf());
    EXPECT_EQ(Shown(own->Field(0)), "—") << "seat 0 has no ball on the board";
    // Cells 9 and 10 both belong to seat 1, with 1 and 2 stars, and the field adds them up.
    EXPECT_EQ(Shown(own->Field(1)), "共 3 星") << "a 1-star and a 2-star";
    EXPECT_EQ(Shown(own->Field(3)), "—");
    // The total is written out in full: 1,500,000 + 2,345.
    EXPECT_EQ(Shown(own->Total()), "累計傷害\u30001,502,345");

    // Seeking on the damage page keeps it current; with no damage no leader and empty bars.
    view->Seek(40);
    for (int32_t s = 0; s < 5; ++s) {
        EXPECT_FALSE(own->Lead(s)->ActiveSelf()) << s;
        EXPECT_FLOAT_EQ(own->Bar(s)->Transform().AnchorMax().x, 0.0f) << s;
    }
    view->ToggleDetails();
    EXPECT_TRUE(Find("Boards"));
    EXPECT_EQ(view->Near()->Code(0), 9) << "the boards show the frame sought meanwhile";
}

TEST(ArenaFilmViewText, CaptionsInTheirOrderAndTheClock) {
    const CupFrame base = At(10, 2, Lane({1, 2, 3}), Lane({1}));
    // Copies the base frame, moves it to a later tick and applies one case's change, so whatever
    // the case leaves alone is equal in both frames.
    auto with = [&](auto change) {
        CupFrame next = base;
        next.Tick = 20;
        change(next);
        return next;
    };
    // Several cases change more than one thing to fix which caption wins: lost lives and a new
    // seven-star come before a new round, and a new round comes before sent monsters.
    const struct {
        CupFrame at;
        const char* caption;
    } cases[] = {
        {with([](CupFrame& f) {
             // Lives start at 20, so 17 and 19 read as losses of 3 and 1. When both sides lose
             // lives they share one caption.
             f.Near.Lives = 17;
             f.Far.Lives = 19;
             f.Round = 3;
         }),
         "我方 \u22123\u3000對手 \u22121"},
        {with([](CupFrame& f) { f.Near.Lives = 18; }), "我方生命\u3000\u22122"},
        {with([](CupFrame& f) {
             // Code 7 is seat 0 with seven stars, in a cell that was empty before.
             f.Far.Slots[4] = 7;
             f.Round = 3;
         }),
         "對手新增七星"},
        {with([](CupFrame& f) {
             // 15 is 1 * 8 + 7 and 23 is 2 * 8 + 7, so both sides gain a seven-star between the
             // same two frames.
             f.Near.Slots[5] = 15;
             f.Far.Slots[5] = 23;
         }),
         "雙方新增七星"},
        {with([](CupFrame& f) {
             f.Round = 3;
             f.Near.Sent = 4;
         }),
         "進入第 3 回合"},
        {with([](CupFrame& f) { f.Near.Sent = 4; }), "我方派遣怪物"},
        {with([](CupFrame& f) { f.Far.Slots.assign(15, 9); }), "對手滿盤"},
        {with([](CupFrame& f) { f.Near.Gold = 999; }), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ArenaFilmView::Caption(&base, c.at), c.caption) << c.caption;
    // Units that disappear with nothing else changed earn no caption.
    EXPECT_EQ(ArenaFilmView::Caption(&base, At(30, 2, Lane({}), Lane({}))), "");
    const CupFrame empty = At(0, 0, Lane({}), Lane({}));
    // The first-balls caption needs boards that were empty before, which is why the cases above,
    // starting from filled ones, do not meet it.
    EXPECT_EQ(ArenaFilmView::Caption(&empty, At(5, 0, Lane({9}), Lane({}))), "球球上場");
    // The first frame has no predecessor, so a null one gives an empty caption.
    EXPECT_EQ(ArenaFilmView::Caption(nullptr, base), "");
    EXPECT_EQ(ArenaFilmView::Clock(0), "00:00");
    // 39 ticks are 1.95 seconds; the clock drops the fraction. Below, 754 seconds are 12 * 60 +
    // 34.
    EXPECT_EQ(ArenaFilmView::Clock(39), "00:01");
    EXPECT_EQ(ArenaFilmView::Clock(20 * 754), "12:34");
}

TEST_F(ArenaFilmViewTest, AMissingOrUnreadableFilmIsRefused) {
    view = &Host().AddComponent<ArenaFilmView>();
    EXPECT_THROW(view->Open(nullptr, nullptr, nullptr), Platform::ArgumentError);
    ArenaReel broken = Small();
    // The ticks now run 0, 0, 100, 200; two equal ones are enough for a refusal.
    broken.Frames[1].Tick = 0;
    try {
        view->Open(&broken, nullptr, nullptr);
        ADD_FAILURE() << "ticks that do not rise are refused";
    } catch (const Platform::ArgumentError& error) {
        EXPECT_STREQ(error.what(), "Invalid tactical recording.");
    }
}

TEST(ArenaHighlightsPlace, FewFramesNoneAndCrowdedMomentsKeepTheMoreImportant) {
    ArenaReel reel = Small();
    reel.Frames.resize(2);
    EXPECT_TRUE(ArenaHighlights::Place(reel, 0, 1000, 10).empty()) << "fewer than three frames";

    reel = Small();
    // First balls (12) at 40 and a life lost (7) at 100: apart on a wide strip, one on a narrow one.
    auto wide = ArenaHighlights::Place(reel, 0, 1000, 10);
    ASSERT_EQ(wide.size(), 2u);
    // The mark is placed in proportion to its tick: 40 / 200 * 1000 = 200. The lost life stands at
    // 500, far enough away for both to stay.
    EXPECT_FLOAT_EQ(wide[0].X, 200);
    EXPECT_EQ(ArenaHighlights::Tint(wide[1].Bits), ArenaHighlights::LossColor);
    // On a width of 50 the marks would stand at 10 and 25, too close together, so one gives way
    // and the first balls win.
    auto narrow = ArenaHighlights::Place(reel, 0, 50, 10);
    ASSERT_EQ(narrow.size(), 1u);
    EXPECT_EQ(narrow[0].Bits & Core::Online::ReelGuide::FirstUnits, Core::Online::ReelGuide::FirstUnits);
    // A tie keeps the earlier one.
    for (CupFrame& frame : reel.Frames) {
        // Clearing the boards, lives and rounds removes the other key moments, leaving the sent
        // monsters set below as the sole cause of marks.
        frame.Near = Lane({});
        frame.Far = Lane({});
        frame.Round = 0;
    }
    // The count rises by one at tick 40 and again at 100, two moments of equal weight. It stays at
    // 2 on the last frame so that no further change arises there.
    reel.Frames[1].Near.Sent = 1;
    reel.Frames[2].Near.Sent = 2;
    reel.Frames[3].Near.Sent = 2;
    auto tie = ArenaHighlights::Place(reel, 0, 50, 10);
    ASSERT_EQ(tie.size(), 1u);
    EXPECT_FLOAT_EQ(tie[0].X, 10) << "the earlier of two equal ones";
    EXPECT_FLOAT_EQ(ArenaHighlights::Radius(100), 15);
    // The radius has a floor: 100 gives 15, but 10 gives 7 where plain proportion would give 1.5.
    EXPECT_FLOAT_EQ(ArenaHighlights::Radius(10), 7);
}

// ---- Spectating ----

SkyBroadcast Live(int64_t tick, bool coop = false) {
    SkyBroadcast feed;
    feed.State = "live";
    feed.Coop = coop;
    feed.Tick = tick;
    feed.Round = 2;
    // Codes 9 and 2 are seat 1 with 1 star and seat 0 with 2 stars. The 17 below is seat 2 with 1
    // star, so the far cell takes its name from the third entry of B.
    feed.Near = Lane({9, 2});
    feed.Near.Kills = 7;
    feed.Near.Enemies = 4;
    feed.Far = Lane({17});
    feed.A = Testing::RecordedTeam();
    feed.B = {"nova", "arc", "volt", "frost", "flare"};
    return feed;
}

// Reuses the replay fixture's helpers, but SetUp starts the view in spectating mode, so these
// tests feed it through Project and never call Open.
class SpectatingTest : public ArenaFilmViewTest {
protected:
    void SetUp() override {
        view = &Host().AddComponent<ArenaFilmView>();
        view->Watch(
            Testing::RecordedHero, [this] { ++backs; }, [this] { ++retries; });
    }
    int retries = 0;
};

TEST_F(SpectatingTest, NothingToWatchShowsTheClosedPageWithItsRetry) {
    EXPECT_GT(view->Gallery()->ChildCount(), 0u) << "the loading dots first";
    SkyBroadcast invalid = Live(40);
    // A live feed whose team is short of its five seats is treated like no feed at all.
    invalid.A.resize(3);
    for (const std::optional<SkyBroadcast>& feed : {std::optional<SkyBroadcast>(), std::optional(invalid)}) {
        view->Project(feed);
        ASSERT_TRUE(Find("Closed"));
        EXPECT_EQ(view->Near(), nullptr);
        // Clicked once per pass, so the count of 2 below also shows that the second closed page
        // still has a working button.
        Click("Retry");
    }
    EXPECT_EQ(retries, 2);
}

TEST_F(SpectatingTest, TheWaitingPageCountsDownInPlace) {
    SkyBroadcast waiting;
    waiting.State = "waiting";
    waiting.Wait = 18;
    view->Project(waiting);
    // The node's address is kept because a rebuilt page could show the right seconds too; finding
    // the same node again tells the two apart.
    Ui::Node* paper = Find("Delay");
    ASSERT_TRUE(paper);
    EXPECT_EQ(Shown(view->Ticker()), "觀戰準備中\u3000·\u3000約 18 秒");
    waiting.Wait = 12;
    view->Project(waiting);
    EXPECT_EQ(Find("Delay"), paper) << "updated, not rebuilt";
    EXPECT_EQ(Shown(view->Ticker()), "觀戰準備中\u3000·\u3000約 12 秒");
}

TEST_F(SpectatingTest, SuccessiveBroadcastsUpdateTheBoardsAndANewMatchOrModeRebuildsThem) {
    view->Project(Live(40));
    ArenaFilmView::Table* near = view->Near();
    ASSERT_TRUE(near && view->Far());
    // Code 9 is seat 1, whose unit in the recorded team is "frost".
    EXPECT_EQ(near->Painted(0), "frost") << "seat 1 of the friend";
    EXPECT_EQ(view->Far()->Painted(0), "volt") << "seat 2 of the other lane";
    EXPECT_EQ(Shown(near->Stats()), "生命 20\u3000·\u3000擊敗 7");
    EXPECT_EQ(Shown(near->Ace()), "場上怪物\u30004");
    EXPECT_EQ(Shown(view->Ticker()), "第 2 回合\u3000·\u300000:02");
    EXPECT_FALSE(Find("StarterDeck")) << "no line-up when spectating";

    SkyBroadcast later = Live(80);
    // 11 is 1 * 8 + 3, so the first cell keeps its seat and rises to 3 stars.
    later.Near.Slots[0] = 11;
    // A changed roster with a rising tick does not count as a new match. Code 18 below is seat 2,
    // so the new name must reach the board.
    later.B[2] = "flare";
    later.Far.Slots[3] = 18;
    view->Project(later);
    EXPECT_EQ(view->Near(), near) << "the same match: updated in place";
    EXPECT_EQ(Shown(near->Rank(0)), "3");
    EXPECT_EQ(view->Far()->Painted(3), "flare") << "the roster refilled in place";

    // The tick falls from 80 to 20, and the first cell must return from code 11 to 9.
    view->Project(Live(20));
    EXPECT_NE(view->Near(), nullptr);
    EXPECT_EQ(view->Near()->Code(0), 9) << "a tick going back is a new match";
    ArenaFilmView::Table* rebuilt = view->Near();
    // The tick rises from 20 to 60, so the change of mode is the one reason left for new boards.
    view->Project(Live(60, true));
    EXPECT_NE(view->Near(), rebuilt) << "co-op rebuilds";
    EXPECT_EQ(Shown(view->Ticker()), "第 2 波\u3000·\u300000:03");
    Ui::Node* upper = Find("Upper");
    ASSERT_TRUE(upper);
    // In co-op the upper board belongs to a teammate, so its side label must say so.
    EXPECT_EQ(upper->FindDescendant("Side")->GetComponent<Ui::Text>()->GetText(), "隊友");
}

} // namespace
} // namespace Pelloran::Screens::Replay
