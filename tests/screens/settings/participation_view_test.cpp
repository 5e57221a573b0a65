// The play-statistics page on a headless canvas: which replies pass, which answer a change, what the
// page sends and shows for each, and how it ends when the account or the panel changed meanwhile.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/async/main_thread.h"
#include "platform/async/task.h"
#include "platform/base/json_fields.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/scene.h"
#include "platform/canvas/text.h"
#include "platform/engine/engine.h"
#include "screens/settings/participation_view.h"
#include "tests/support/headless_canvas.h"
#include "ui/kit/ui_kit.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Settings {
namespace {

namespace Ui = Platform::Canvas;

// The default format is the one the page accepts, so most cases only need to give the revision and
// the choice.
ParticipationReply Reply(int64_t revision, bool enabled, std::string format = "port-choice-1") {
    return {revision, enabled, std::move(format)};
}

TEST(ParticipationReplyTest, ValidOnlyInTheFormatWithTheChoiceInTheRevisionsParity) {
    struct Case {
        ParticipationReply reply;
        bool valid;
    };
    // An even revision goes with off and an odd one with on: 4 is valid only as off, 3 only as on.
    // The revision must not be negative, even where the parity fits, as with -1 and on, and the
    // format must match exactly. The largest 64-bit value is odd and passes as on.
    const Case cases[] = {
        {Reply(0, false), true},      {Reply(3, true), true},
        {Reply(4, false), true},      {Reply(4, true), false},
        {Reply(3, false), false},     {Reply(-1, true), false},
        {Reply(-2, false), false},    {Reply(3, true, "port-choice-2"), false},
        {Reply(0, false, ""), false}, {Reply(INT64_MAX, true), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.reply.Valid(), c.valid) << c.reply.Revision << " " << c.reply.Enabled << " " << c.reply.Format;
}

TEST(ParticipationReplyTest, AChangeIsAnsweredOnlyByItsChoiceAtANewerRevision) {
    struct Case {
        const char* name;
        std::optional<ParticipationReply> reply;
        std::optional<ParticipationChange> change;
        bool accepted;
    };
    // Without a change any valid reply will do. With one, the reply must also carry the requested
    // choice and a revision above the one the change was based on, so 6 and off answers a
    // switch-off from 5, but 4 and off does not.
    const Case cases[] = {
        {"a plain read", Reply(4, false), std::nullopt, true},
        {"no reply", std::nullopt, std::nullopt, false},
        {"an invalid read", Reply(4, true), std::nullopt, false},
        {"turned off from 5", Reply(6, false), ParticipationChange{5, false}, true},
        {"valid but not newer", Reply(4, false), ParticipationChange{5, false}, false},
        {"the same revision", Reply(5, true), ParticipationChange{5, true}, false},
        {"newer but the other choice", Reply(7, true), ParticipationChange{5, false}, false},
        {"turned on from 0", Reply(1, true), ParticipationChange{0, true}, true},
        {"newer but invalid", Reply(8, true), ParticipationChange{5, true}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(ParticipationView::Accepts(c.reply, c.change), c.accepted) << c.name;
}

TEST(ParticipationReplyTest, TheWireRecordsUseTheFieldNames) {
    // The whole string is compared, so the order of the two fields is pinned along with their
    // names.
    EXPECT_EQ(ToJson(ParticipationChange{5, false}).dump(), R"({"Revision":5,"Enabled":false})");
    ParticipationReply read;
    FromJson(Platform::Json::json::parse(R"({"Revision":3,"Enabled":true,"Format":"port-choice-1"})"), read);
    EXPECT_TRUE(read.Valid());
    EXPECT_EQ(read.Revision, 3);
}

class ParticipationPageTest : public ::testing::Test, protected Testing::HeadlessCanvas {
protected:
    // Each request waits for the test to answer it.
    ParticipationView& Open(bool online) {
        // The page gets two callbacks: one tells whether it is still wanted, the other sends a
        // request. The second records what was asked and returns a task that stays open until
        // Answer completes it, so a test can look at the page while it waits. An empty change
        // stands for a plain read.
        view = &ParticipationView::Show(
            root, online, [this] { return current; },
            [this](std::optional<ParticipationChange> change, Platform::CancellationToken token) {
                sent.push_back(change);
                tokens.push_back(token);
                pending.emplace_back();
                return pending.back().GetTask();
            });
        return *view;
    }
    void Answer(std::optional<ParticipationReply> reply) {
        ASSERT_FALSE(pending.empty());
        // Requests are answered oldest first. The source is copied out and removed before it is
        // completed, so a request that the page sent in response would join a list that no longer
        // holds the finished one.
        Platform::TaskCompletionSource<std::optional<ParticipationReply>> source = pending.front();
        pending.erase(pending.begin());
        source.TrySetResult(std::move(reply));
        // The page takes up the reply through the main-thread queue, and handling one item may
        // queue another, so the queue is pumped until a pass runs nothing.
        while (Platform::MainThreadQueue::Default().Pump() > 0) {}
    }
    Ui::Node* Node(const std::string& name) const { return root.FindDescendant(name); }
    // A button keeps its words in a child named Label, while a plain text row carries them itself;
    // this reads either by the same kind of name.
    std::string TextOf(const std::string& name) const {
        Ui::Node* node = Node(name);
        if (Ui::Node* label = node->FindChild("Label")) node = label;
        return node->GetComponent<Ui::Text>()->GetText();
    }
    // Looks at the node's own flag, not at its parents, and a node that does not exist counts as
    // not shown.
    bool Shown(const std::string& name) const { return Node(name) && Node(name)->ActiveSelf(); }

    ParticipationView* view = nullptr;
    bool current = true;
    std::vector<std::optional<ParticipationChange>> sent;
    std::vector<Platform::CancellationToken> tokens;
    std::vector<Platform::TaskCompletionSource<std::optional<ParticipationReply>>> pending;
};

TEST_F(ParticipationPageTest, ReadsThenTurnsTheChoiceOffWithTheRevisionItRead) {
    Open(true);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(sent[0].has_value());
    EXPECT_EQ(TextOf("Notice"), "正在確認帳號設定…");
    Answer(Reply(5, true));
    EXPECT_EQ(TextOf("Status"), "已參加統計");
    EXPECT_EQ(TextOf("Notice"), "這項設定適用於同一帳號的所有裝置。");
    EXPECT_EQ(TextOf("ChangeStats"), "關閉並清除");
    EXPECT_TRUE(Shown("ChangeStats"));
    EXPECT_FALSE(Shown("ReloadStats"));

    Node("ChangeStats")->GetComponent<Ui::Button>()->Press();
    ASSERT_EQ(sent.size(), 2u);
    ASSERT_TRUE(sent[1].has_value());
    // The change carries the revision that was read, 5, which lets the reply with 6 be recognised
    // as newer.
    EXPECT_EQ(sent[1]->Revision, 5);
    EXPECT_FALSE(sent[1]->Enabled);
    EXPECT_EQ(TextOf("Notice"), "正在儲存選擇…");
    EXPECT_FALSE(Node("ChangeStats")->GetComponent<Ui::Button>()->Interactable());
    // Calls the page directly, past the disabled button, to show that the page itself refuses a
    // second request while one is running.
    view->Switch();
    EXPECT_EQ(sent.size(), 2u) << "no second request while one runs";
    Answer(Reply(6, false));
    EXPECT_EQ(TextOf("Status"), "未參加統計");
    EXPECT_EQ(TextOf("Notice"), "已關閉並清除統計紀錄。");
    EXPECT_EQ(TextOf("ChangeStats"), "同意開啟");
    EXPECT_EQ(view->Value()->Revision, 6);
}

TEST_F(ParticipationPageTest, AnUnconfirmedChangeAsksForAReload) {
    Open(true);
    Answer(Reply(5, true));
    view->Switch();
    Answer(Reply(4, false)); // valid, but not newer than what it changed
    // The old value is dropped too, not just the reply: after an unclear answer the page no longer
    // claims to know the choice.
    EXPECT_FALSE(view->Value().has_value());
    EXPECT_EQ(TextOf("Status"), "尚未確認");
    EXPECT_EQ(TextOf("Notice"), "請重新讀取最新選擇。遊戲進度不受影響。");
    EXPECT_FALSE(Shown("ChangeStats"));
    EXPECT_TRUE(Shown("ReloadStats"));
    view->Switch();
    EXPECT_EQ(sent.size(), 2u) << "nothing to switch without a value";
    Node("ReloadStats")->GetComponent<Ui::Button>()->Press();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_FALSE(sent[2].has_value());
    // The reload is a plain read, so 6 is accepted for being valid and is not measured against the
    // failed change.
    Answer(Reply(6, false));
    EXPECT_EQ(TextOf("Status"), "未參加統計");
    EXPECT_TRUE(Shown("ChangeStats"));
}

TEST_F(ParticipationPageTest, OfflineItAsksNothingAndCentresTheWayBack) {
    Open(false);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(TextOf("Notice"), "本機練習不計入。請登入連線帳號後再查看設定。");
    EXPECT_FLOAT_EQ(Node("LeaveStats")->Transform().AnchorMin().x, 0.226f);
    EXPECT_FALSE(Shown("ChangeStats"));
    EXPECT_FALSE(Shown("ReloadStats"));
}

TEST_F(ParticipationPageTest, APageNoLongerCurrentClosesInsteadOfShowingTheReply) {
    Open(true);
    // The page was current when it asked and stops being so while the reply is under way, so the
    // question has to be asked again when the reply arrives. The reply itself is a valid one.
    current = false;
    Answer(Reply(1, true));
    EXPECT_TRUE(view->Closed());
    // Closing leaves the overlay in the tree but inactive, which is why it can still be found by
    // name here.
    EXPECT_FALSE(Node(std::string(ParticipationView::OverlayName))->ActiveSelf());
}

TEST_F(ParticipationPageTest, ClosingCancelsTheRequestAndALateReplyChangesNothing) {
    Open(true);
    Node("LeaveStats")->GetComponent<Ui::Button>()->Press();
    EXPECT_TRUE(view->Closed());
    EXPECT_TRUE(tokens[0].IsCancellationRequested());
    // The fake sender ignores the cancelled token and answers anyway, with a valid reply, so it is
    // the page that has to turn it away.
    Answer(Reply(1, true));
    EXPECT_FALSE(view->Value().has_value());
}

} // namespace
} // namespace Pelloran::Screens::Settings
