// The connection modal on a headless canvas: the stage lines and details of every kind of connection,
// the mode titles, the trophy line, the queue clock as the session's ticket resynchronises it, the
// search hints, the back button after a failure and closing.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/scene.h"
#include "platform/canvas/text.h"
#include "platform/engine/engine.h"
#include "screens/online/match_connection_overlay_view.h"
#include "tests/support/headless_canvas.h"
#include "ui/kit/ui_kit.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Online {
namespace {

namespace Ui = Platform::Canvas;
using Core::Online::OnlineConnectionStage;
using Core::Online::OnlineMatchTicket;
using Core::Online::OnlineSessionSnapshot;
using Stage = OnlineConnectionStage;

// The settings a modal is opened with. Tests fill it by position, so the order of the fields is
// part of its use: {true, true, "", 30} is a ranked, targeted rematch whose offer runs 30 seconds.
// A reunion above zero makes it a rematch, and the defaults describe an open co-op search.
struct Connection {
    bool ranked = false;
    bool targeted = false;
    std::string contest = "";
    int32_t reunion = 0;
    int32_t trophies = 0;
};

const Connection Versus{true};
const Connection Coop{};

// Holds one open modal and the ticket its session would report. The modal polls the ticket while
// frames run, so a test changes the ticket, runs frames and then reads the labels. Counters record
// how often the ticket was read and the cancel callback ran.
class ConnectionModalTest : public ::testing::Test, protected Testing::HeadlessCanvas {
protected:
    // The source captures the fixture, not a copy of the ticket, so a ticket set after opening is
    // seen at the next read. Opening again replaces the handle but does not remove the earlier
    // modal, which is why tests with several cases destroy its root first.
    std::shared_ptr<MatchConnectionOverlayHandle> Open(const Connection& c, Stage stage = Stage::Idle) {
        handle = MatchConnectionOverlayView::Build(
            root, stage, [this] { ++cancels; }, c.trophies, c.ranked,
            [this]() -> std::optional<OnlineSessionSnapshot> {
                // Counted before the check for a ticket, so a read that finds none still counts as
                // a read.
                ++reads;
                if (!ticket) return std::nullopt;
                OnlineSessionSnapshot snapshot;
                snapshot.MatchmakingTicket = ticket;
                return snapshot;
            },
            c.targeted, c.contest, c.reunion);
        return handle;
    }
    // Frame length matters as much as the count: 30 frames are half a second by default and a
    // whole one at 1/30.
    void Frames(int count, double seconds = 1 / 60.0) {
        for (int i = 0; i < count; ++i) engine.Frame(seconds);
    }
    // Whole seconds of frames at 60 a second.
    void Seconds(int seconds) { Frames(seconds * 60); }
    // A quarter of a second and a frame: the ticket has been read again.
    void Read() { Frames(16); }
    // Replaces the whole ticket without making the modal read it. The id tells one search from
    // another, and the stamp tells a newer report of the same search from one already seen.
    // Trophies and range fall back to zero when left out.
    void Ticket(std::string id, std::string stamp, double waited, int32_t trophies = 0, int32_t range = 0) {
        ticket = OnlineMatchTicket{std::move(id), std::move(stamp), waited, trophies, range, false, {}};
    }
    // Null covers a modal that was not opened, one already closed, a missing node and a node
    // without text, so a test can ask for a label that should not exist.
    Ui::Text* TextAt(std::string_view path) const {
        Ui::Node* modal = handle ? handle->Root() : nullptr;
        Ui::Node* node = modal ? modal->Find(path) : nullptr;
        return node ? node->GetComponent<Ui::Text>() : nullptr;
    }
    std::string Shown(std::string_view path) const {
        const Ui::Text* text = TextAt(path);
        return text ? text->GetText() : "<none>";
    }
    std::string Clock() const { return Shown(Card + "QueueClock/QueueWaitSeconds"); }
    std::string Detail() const { return handle->DetailLabel()->GetText(); }
    // Hiding a parent counts as hidden too. The label itself must exist at every stage, since the
    // result of the lookup is used unchecked.
    bool ClockShown() const { return TextAt(Card + "QueueClock/QueueWaitSeconds")->GetNode().ActiveInHierarchy(); }

    // Relative to the modal's root, not the canvas; the closing slash lets a test append a child's
    // path directly.
    static inline const std::string Card = "ConnectionSafeArea/ConnectionBounds/ConnectionCard/";

    std::shared_ptr<MatchConnectionOverlayHandle> handle;
    std::optional<OnlineMatchTicket> ticket;
    int cancels = 0;
    int reads = 0;
};

TEST_F(ConnectionModalTest, EveryStageShowsItsLineAndItsDefaultOrGivenDetail) {
    struct Case {
        const char* name;
        Connection connection;
        Stage stage;
        std::optional<std::string> detail;
        const char* line;
        const char* shownDetail;
    };
    const Connection friendDuel{true, true};
    const Connection friendCoop{false, true};
    const Connection mirror{true, false, "mirror"};
    const Connection rematch{true, true, "", 30};
    // No detail asks for the stage's default. A rematch at the queue keeps its own text even when
    // one is given, while other queues take the given one. The value 42 lies outside the named
    // stages and has to read like Idle.
    const std::vector<Case> cases = {
        {"idle", Versus, Stage::Idle, std::nullopt, "準備出征", "正在確認連線，請稍候。"},
        {"unnamed value", Versus, static_cast<Stage>(42), std::nullopt, "準備出征", "正在確認連線，請稍候。"},
        {"health", Coop, Stage::Health, std::nullopt, "確認連線", "正在確認連線，請稍候。"},
        {"authenticate", Coop, Stage::Authenticate, std::nullopt, "準備你的隊伍", "正在確認連線，請稍候。"},
        {"queue ranked", Versus, Stage::Queue, std::nullopt, "搜尋對手中", "正在尋找獎盃數相近的對手。"},
        {"queue co-op", Coop, Stage::Queue, std::nullopt, "搜尋隊友中", "正在尋找一同出戰的隊友。"},
        {"queue friend", friendDuel, Stage::Queue, std::nullopt, "等候好友", "只有受邀好友能加入。"},
        {"queue friend co-op", friendCoop, Stage::Queue, std::nullopt, "等候好友", "只有受邀好友能加入。"},
        {"queue mirror", mirror, Stage::Queue, std::nullopt, "搜尋對手中", "同期隊伍相同，勝負不影響獎盃。"},
        {"queue rematch", rematch, Stage::Queue, std::nullopt, "等候夥伴", "夥伴可在上一局結算畫面回應。"},
        {"queue rematch given detail", rematch, Stage::Queue, "別的說明", "等候夥伴", "夥伴可在上一局結算畫面回應。"},
        {"queue given detail", Versus, Stage::Queue, "別的說明", "搜尋對手中", "別的說明"},
        {"connect", Versus, Stage::Connect, std::nullopt, "正在連接戰場", ""},
        {"ready", Coop, Stage::Ready, std::nullopt, "準備出戰", ""},
        {"cancelled", Versus, Stage::Cancelled, std::nullopt, "已取消配對", "隨時都能再次加入對戰。"},
        {"failed", Versus, Stage::Failed, std::nullopt, "暫時無法連線", "請檢查網路後再試一次。"},
        {"failed friend", friendDuel, Stage::Failed, std::nullopt, "邀請未成立", "請檢查網路後再試一次。"},
        {"failed with message", Coop, Stage::Failed, "伺服器忙碌", "暫時無法連線", "伺服器忙碌"},
        {"rematch failed", rematch, Stage::Failed, std::nullopt, "邀請未成立", "請檢查網路後再試一次。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each modal opens at Idle and is then moved, and no frame runs before the labels are
        // read. The text therefore comes from SetStage itself; at the queue of an invitation the
        // first frame replaces it with the countdown's own hint.
        Open(c.connection)->SetStage(c.stage, c.detail);
        EXPECT_EQ(handle->StageLabel()->GetText(), c.line);
        EXPECT_EQ(Detail(), c.shownDetail);
        handle->Root()->DestroyImmediate();
    }
}

// The card's middle never stands empty while the player waits: beating dots until the queue, the clock
// at the queue, and neither once the connection has ended.
TEST_F(ConnectionModalTest, TheMiddleOfTheCardShowsTheWaitAtEveryStage) {
    struct Case {
        Stage stage;
        bool dots;
        bool clock;
    };
    // The order walks one modal through the stages, so the dots have to go at the queue and come
    // back at Connect, and the clock has to disappear again.
    const Case cases[] = {
        {Stage::Idle, true, false},    {Stage::Health, true, false},     {Stage::Authenticate, true, false},
        {Stage::Queue, false, true},   {Stage::Connect, true, false},    {Stage::Ready, false, false},
        {Stage::Failed, false, false}, {Stage::Cancelled, false, false},
    };
    // Run from both starting points, because a modal built at the queue sets its first visibility
    // in Build rather than through a later stage change.
    for (const bool openedAtQueue : {false, true}) {
        Open(Coop, openedAtQueue ? Stage::Queue : Stage::Idle);
        for (const Case& c : cases) {
            SCOPED_TRACE(static_cast<int>(c.stage));
            handle->SetStage(c.stage);
            const Ui::Node* dots = handle->Root()->Find(Card + "ConnectionPulse/LoadingDots");
            // The dots are hidden, not removed, so the node has to be found even at stages that do
            // not show them.
            ASSERT_NE(dots, nullptr);
            EXPECT_EQ(dots->ActiveInHierarchy(), c.dots);
            EXPECT_EQ(ClockShown(), c.clock);
        }
        handle->Root()->DestroyImmediate();
    }
}

TEST_F(ConnectionModalTest, TheHeaderNamesTheKindOfConnection) {
    struct Case {
        Connection connection;
        const char* title;
    };
    // The table fixes which setting wins: a rematch over a friend match, a friend match over a
    // contest, and a contest only when ranked. A contest name without a title of its own, here
    // "weekly", falls back to the trophy title.
    const std::array<Case, 9> cases{{
        {{true, true, "", 30}, "夥伴再戰"}, // a rematch before being a friend match
        {{false, false, "", 1}, "夥伴再戰"},
        {{true, false, "summit"}, "巔峰對戰"},
        {{true, false, "mirror"}, "鏡像競技"},
        {{true, true, "mirror"}, "好友切磋"}, // a contest is no friend match
        {{false, false, "mirror"}, "雙人合作"},
        {{false, true}, "好友合作"},
        {{true, false, "weekly"}, "獎盃對戰"},
        {Coop, "雙人合作"},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Open(c.connection);
        EXPECT_EQ(Shown(Card + "ModeHeader/ConnectionMode"), c.title);
        handle->Root()->DestroyImmediate();
    }
    // The header reads in the selected language.
    UI::GameLanguage::Select("en");
    Open(Versus);
    Frames(1);
    EXPECT_EQ(Shown(Card + "ModeHeader/ConnectionMode"), UI::GameLanguage::Translate("獎盃對戰"));
    // Translate could hand back the source text unchanged, and the check before would then pass
    // without any translation; this one rules that out.
    EXPECT_NE(Shown(Card + "ModeHeader/ConnectionMode"), "獎盃對戰");
}

TEST_F(ConnectionModalTest, OnlyAnOpenTrophySearchShowsTheTrophyLineNeverBelowZero) {
    struct Case {
        const char* name;
        Connection connection;
        const char* line; // none when null
    };
    // The fifth value is the profile's trophy count. The last four cases carry 980 as well, so a
    // missing line comes from the kind of connection and not from an empty count.
    const std::array<Case, 7> cases{{
        {"versus", {true, false, "", 0, 12345}, "12,345 獎盃"},
        {"negative count", {true, false, "", 0, -40}, "0 獎盃"},
        {"summit", {true, false, "summit", 0, 980}, "980 獎盃"},
        {"mirror", {true, false, "mirror", 0, 980}, nullptr},
        {"friend duel", {true, true, "", 0, 980}, nullptr},
        {"rematch", {true, true, "", 20, 980}, nullptr},
        {"co-op", {false, false, "", 0, 980}, nullptr},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.connection, Stage::Queue);
        const Ui::Text* line = TextAt(Card + "QueuePlayerTrophies");
        if (c.line) {
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->GetText(), c.line);
        } else {
            // The label is absent altogether, not merely blank or hidden.
            EXPECT_EQ(line, nullptr);
        }
        handle->Root()->DestroyImmediate();
    }
    // The ticket's count replaces the profile's, also clamped at zero.
    Open({true, false, "", 0, 100}, Stage::Queue);
    // Set after opening, and one frame is enough: the first frame at the queue reads the ticket
    // without waiting a quarter of a second.
    Ticket("t1", "s1", 0, 1520);
    Frames(1);
    EXPECT_EQ(Shown(Card + "QueuePlayerTrophies"), "1,520 獎盃");
    // The new stamp marks this as a fresh report of the same search.
    Ticket("t1", "s2", 1, -3);
    Read();
    EXPECT_EQ(Shown(Card + "QueuePlayerTrophies"), "0 獎盃");
}

TEST_F(ConnectionModalTest, TheClockCountsOnFromTheServerAndNeverRunsBackwards) {
    // Counts sit half a second off the whole seconds, so that a frame more or less never shows.
    Open(Versus, Stage::Health);
    EXPECT_FALSE(ClockShown());
    handle->SetStage(Stage::Queue);
    EXPECT_TRUE(ClockShown());
    Frames(1);
    EXPECT_EQ(Clock(), "等待 00:00"); // no ticket yet

    Ticket("t1", "s1", 10.5);
    Read();
    EXPECT_EQ(Clock(), "等待 00:10");
    Seconds(5);
    // The server said 10.5 and about five seconds ran locally, which makes a little over 15.5. The
    // modal counts on by itself between reports.
    EXPECT_EQ(Clock(), "等待 00:15");
    // A newer stamp whose count lags the local one is ignored ...
    Ticket("t1", "s2", 12.5);
    Read();
    // 12.5 is behind the local count of nearly 16, and taking it would make the clock jump back.
    EXPECT_EQ(Clock(), "等待 00:15");
    // ... one ahead of it is taken.
    Ticket("t1", "s3", 70.5);
    Read();
    // 70.5 seconds is ahead, so it is taken and shown as one minute and ten.
    EXPECT_EQ(Clock(), "等待 01:10");
    // Queue again keeps the clock running.
    handle->SetStage(Stage::Queue);
    Seconds(2);
    EXPECT_EQ(Clock(), "等待 01:12");

    // Leaving the queue freezes and hides the clock; its time stays counted.
    handle->SetStage(Stage::Connect);
    EXPECT_FALSE(ClockShown());
    // Thirty seconds away from the queue must add nothing, or the clock would return at about
    // 01:42 instead of 01:12.
    Seconds(30);
    handle->SetStage(Stage::Queue);
    Frames(1);
    EXPECT_EQ(Clock(), "等待 01:12");

    // A new ticket restarts from the server's count; a count that is no number, or below zero, is zero.
    Ticket("t2", "s1", 3.5);
    Read();
    // Lower than the 01:12 before it, which is allowed because the id changed: the rule against
    // running backwards holds within one ticket.
    EXPECT_EQ(Clock(), "等待 00:03");
    // A NaN compares false with everything, so a plain test for "below zero" would let it through
    // to the clock.
    Ticket("t3", "s1", std::numeric_limits<double>::quiet_NaN());
    Read();
    EXPECT_EQ(Clock(), "等待 00:00");
    Ticket("t4", "s1", -20);
    Read();
    EXPECT_EQ(Clock(), "等待 00:00");
    // A ticket without an id is not one.
    Ticket("", "s9", 500);
    Read();
    // Had this ticket been taken, 500 seconds would read 08:20.
    EXPECT_EQ(Clock(), "等待 00:00");
}

TEST_F(ConnectionModalTest, TheTicketIsReadFourTimesASecondAndOnlyAtTheQueue) {
    Open(Coop, Stage::Authenticate);
    Seconds(2);
    // Two seconds before the queue cause no read at all, so the session is not asked while there
    // is no search to report on.
    EXPECT_EQ(reads, 0);
    handle->SetStage(Stage::Queue);
    Seconds(1);
    EXPECT_EQ(reads, 4);
    // The same second in half as many frames: four more reads show that the pace follows time, not
    // the number of frames.
    Frames(30, 1 / 30.0);
    EXPECT_EQ(reads, 8);
    handle->SetStage(Stage::Connect);
    Seconds(1);
    // The count stays at 8 after leaving the queue.
    EXPECT_EQ(reads, 8);
}

TEST_F(ConnectionModalTest, TheRingTurnsOnlyAtTheQueue) {
    Open(Versus, Stage::Health);
    Ui::Node* ring = handle->Root()->Find(Card + "QueueClock/QueueSpinner");
    ASSERT_NE(ring, nullptr);
    EXPECT_FALSE(ring->ActiveSelf());
    handle->SetStage(Stage::Queue);
    EXPECT_TRUE(ring->ActiveSelf());
    Frames(30);
    // Half a second clockwise at 210 degrees a second.
    EXPECT_NEAR(std::fmod(ring->Transform().Rotation() + 720.0f, 360.0f), 360.0f - 105.0f, 0.5f);
    handle->SetStage(Stage::Failed);
    EXPECT_FALSE(ring->ActiveSelf());
}

TEST_F(ConnectionModalTest, AnInvitationCountsDownAndThenWaitsForTheAnswer) {
    struct Case {
        const char* name;
        Connection connection;
        double waited; // below zero: no ticket
        const char* clock;
        const char* detail;
    };
    // An invitation runs 75 seconds, so 20 waited leaves 55. A rematch runs for the seconds it was
    // opened with, here 30. Both stop at zero however long the wait, and at zero the hint changes
    // from asking the friend to confirming the answer.
    const std::array<Case, 6> cases{{
        {"no ticket yet", {false, true}, -1, "剩餘 01:15", "請好友到「好友」頁接受邀請。"},
        {"some waited", {true, true}, 20, "剩餘 00:55", "請好友到「好友」頁接受邀請。"},
        {"at zero", {false, true}, 75, "剩餘 00:00", "正在確認回覆。"},
        {"past zero", {true, true}, 300, "剩餘 00:00", "正在確認回覆。"},
        {"rematch offer", {true, true, "", 30}, -1, "剩餘 00:30", "夥伴可在上一局結算畫面回應。"},
        {"rematch at zero", {true, true, "", 30}, 31, "剩餘 00:00", "正在確認回覆。"},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The ticket belongs to the fixture and outlives a case, so a case without one would
        // otherwise inherit the one before.
        ticket.reset();
        if (c.waited >= 0) Ticket("invite", "s1", c.waited);
        Open(c.connection, Stage::Queue);
        Frames(1);
        EXPECT_EQ(Clock(), c.clock);
        EXPECT_EQ(Detail(), c.detail);
        handle->Root()->DestroyImmediate();
    }
}

TEST_F(ConnectionModalTest, ACoopSearchChangesItsHintAsTheWaitGrows) {
    struct Case {
        double waited;
        const char* hint;
    };
    // The hint changes at 15 and at 45 seconds. The values just below leave room for the one frame
    // that runs: 14.9 plus a sixtieth is still under 15.
    const std::array<Case, 5> cases{{
        {0, "正在尋找一同出戰的隊友。"},
        {14.9, "正在尋找一同出戰的隊友。"},
        {15, "和隊友接連升星，能打斷首領。"},
        {44.5, "和隊友接連升星，能打斷首領。"},
        {45, "仍在配對中，可隨時取消。"},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.waited);
        Ticket("coop", "s1", c.waited);
        Open(Coop, Stage::Queue);
        Frames(1);
        EXPECT_EQ(Detail(), c.hint);
        handle->Root()->DestroyImmediate();
    }
    // A trophy search keeps its own detail, however long it waits.
    Ticket("duel", "s1", 120);
    // 120 seconds is past both limits of the co-op hints, so the unchanged text shows that they do
    // not apply here.
    Open(Versus, Stage::Queue);
    Frames(1);
    EXPECT_EQ(Detail(), "正在尋找獎盃數相近的對手。");
}

TEST_F(ConnectionModalTest, AWidenedTrophyRangeIsTold) {
    Open(Versus, Stage::Queue);
    // The first range of a ticket is the baseline; it is not itself a widening.
    Ticket("t1", "s1", 0, 1000, 100);
    Frames(1);
    EXPECT_EQ(Detail(), "正在尋找獎盃數相近的對手。");
    Ticket("t1", "s2", 5, 1000, 100);
    Seconds(1);
    // A newer report with the same range of 100 changes nothing.
    EXPECT_EQ(Detail(), "正在尋找獎盃數相近的對手。");
    Ticket("t1", "s3", 10, 1000, 250);
    Seconds(1);
    // 250 is above the baseline of 100, so the hint now tells of the wider search.
    EXPECT_EQ(Detail(), "已擴大搜尋範圍，繼續尋找對手。");
    // A new ticket starts from its own range.
    Ticket("t2", "s1", 0, 1000, 400);
    Seconds(1);
    // 400 is wider than anything before, yet it is the first range of t2, so the hint returns to
    // the plain one.
    EXPECT_EQ(Detail(), "正在尋找獎盃數相近的對手。");
    // The mirror contest keeps its own detail.
    handle->Root()->DestroyImmediate();
    Open({true, false, "mirror"}, Stage::Queue);
    Ticket("m1", "s1", 0, 1000, 100);
    Frames(1);
    // From 100 to 300 would count as a widening in a plain trophy search.
    Ticket("m1", "s2", 5, 1000, 300);
    Seconds(1);
    EXPECT_EQ(Detail(), "同期隊伍相同，勝負不影響獎盃。");
}

TEST_F(ConnectionModalTest, TheModalCoversTheScreenAboveItAndCancels) {
    Open(Versus, Stage::Queue);
    Ui::Node* modal = handle->Root();
    EXPECT_EQ(modal->Name(), "MatchConnectionOverlay");
    const auto* canvas = modal->GetComponent<Ui::Canvas>();
    ASSERT_NE(canvas, nullptr);
    // The modal sorts as a canvas of its own, so its order, not its place among the siblings, puts
    // it over the screen.
    EXPECT_GE(canvas->SortingOrder(), 200);
    // The full-size image takes the pointer, so presses beside the card do not reach the screen
    // below.
    EXPECT_TRUE(modal->GetComponent<Ui::Image>()->RaycastTarget());
    EXPECT_EQ(Shown(Card + "CancelConnection/Artwork/Label"), "取消匹配");
    Seconds(1);
    handle->ActionButton()->Press();
    EXPECT_EQ(cancels, 1);
    handle->Root()->DestroyImmediate();
    Open({false, true}, Stage::Idle);
    // The caption depends on the kind of connection and not on the stage, so an invitation shows
    // it at Idle already.
    EXPECT_EQ(Shown(Card + "CancelConnection/Artwork/Label"), "取消邀請");
}

TEST_F(ConnectionModalTest, DismissModeTurnsTheButtonIntoBack) {
    Open(Versus, Stage::Queue);
    Seconds(1);
    int dismissed = 0;
    handle->SetStage(Stage::Failed, "伺服器忙碌");
    handle->SetDismissMode([&] { ++dismissed; });
    EXPECT_EQ(Shown(Card + "CancelConnection/Artwork/Label"), "返回");
    handle->ActionButton()->Press();
    EXPECT_EQ(dismissed, 1);
    // The new action replaces the cancel callback instead of running along with it; otherwise
    // backing out of a failure would also cancel.
    EXPECT_EQ(cancels, 0);
    // No action is allowed: the press does nothing else.
    handle->SetDismissMode(nullptr);
    // With no action set, the button does not fall back to cancelling.
    handle->ActionButton()->Press();
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(cancels, 0);
}

TEST_F(ConnectionModalTest, CloseRemovesTheModalAndLaterCallsChangeNothing) {
    Open(Versus, Stage::Queue);
    Seconds(1);
    handle->Close();
    // A second call has to be harmless, since a button press and the end of a connection may both
    // close the modal.
    handle->Close();
    // Gives the closing time to finish before the node is looked for.
    Seconds(2);
    // The test still holds the handle after the node is gone, so the handle must report null
    // rather than a dead node.
    EXPECT_EQ(handle->Root(), nullptr);
    EXPECT_EQ(root.FindChild("MatchConnectionOverlay"), nullptr);
    handle->SetStage(Stage::Failed);
    handle->SetDismissMode([] {});
    handle->Close();
    // The calls above ran without a modal to act on; the labels are given as null, so callers must
    // check before using them.
    EXPECT_EQ(handle->StageLabel(), nullptr);
    // Closing is not cancelling: the callback stays unused.
    EXPECT_EQ(cancels, 0);
}

} // namespace
} // namespace Pelloran::Screens::Online
