// The guild page on a headless canvas, fed fixed replies: what a player outside a guild, a member and a
// leader see, the create, join, invite, member-list and leave dialogs, one request at a time with its
// progress, the replies that are refused, and the offline page.
#include "screens/guild/guild_page.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/match/coop_week.h"
#include "platform/async/main_thread.h"
#include "platform/async/task.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "platform/device/system_clipboard.h"
#include "tests/support/headless_canvas.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Guild {
namespace {

namespace Ui = Platform::Canvas;
using Core::Match::CoopWeek;
using Core::Online::GuildAction;
using Core::Online::GuildMemberData;
using Core::Online::GuildSummary;

// Drives GuildPage on a canvas without a picture, with every reply and timer under the test's
// control. The fixture hands the page request and wait functions whose tasks stay open; Answer
// completes the oldest request, Slow the newest timer, and both pump the main thread queue so the
// page has reacted before the next check. Tests click buttons by node name, then read labels,
// fills and the recorded actions. Most begin with Online, which starts the page and answers its
// first request with a given summary.
constexpr const char* Monday = "2027-01-04";

GuildSummary Alone(int32_t personal = 2) {
    GuildSummary s;
    s.Week = Monday;
    s.Boss = CoopWeek::Boss(Monday);
    s.Personal = personal;
    return s;
}

// Extends Alone with four personal points. Points is set apart from the members' contributions,
// which run 0, 1, 2 and so on, so the two need not add up.
GuildSummary InGuild(int32_t members, bool leader, int32_t points = 9) {
    GuildSummary s = Alone(4);
    s.Name = CoopWeek::Name(3);
    s.Invite = "K7M2Q9XZ";
    s.Seat = "seat-1";
    s.Points = points;
    s.Leader = leader;
    for (int32_t i = 0; i < members; ++i) {
        GuildMemberData m;
        m.DisplayName = "Pilot " + std::to_string(i + 1);
        m.Contribution = i;
        // The player is the first row in both cases. When they do not lead, the second row does,
        // so a guild without the player as leader needs at least two members to have one.
        m.Leader = leader ? i == 0 : i == 1;
        m.Self = i == 0;
        s.Members.push_back(m);
    }
    return s;
}

GuildPage::Reply Ok(GuildSummary s) { return GuildPage::Reply::Succeeded(200, std::move(s)); }
// The message is left empty, so the notice a test reads has to come from the status and code.
// Status 0 serves as a request that got no answer.
GuildPage::Reply Failed(int64_t status, std::string code) {
    return GuildPage::Reply::Rejected(status, std::move(code), "");
}

class GuildPageTest : public ::testing::Test, protected Testing::HeadlessCanvas {
protected:
    GuildPageTest() {
        body = &root.CreateChild("ChartBody");
        body->Transform().Stretch();
        page = &body->AddComponent<GuildPage>();
        // The requested delay is ignored and the timer stays open until a test completes it, so
        // nothing here waits on a real clock. It is set before StartPage, which already sends the
        // first request.
        page->Wait = [this](double, Platform::CancellationToken) {
            timers.emplace_back();
            return timers.back().GetTask();
        };
        page->Fleet = [this] { ++fleets; };
    }
    // Requests and timers still open end as cancelled, so no suspended request outlives its test.
    ~GuildPageTest() override {
        // The clipboard writer is shared by the whole process, and the copying test installs one
        // that refers to its own locals, so it is removed before later tests run.
        Platform::Device::SystemClipboard::SetWriter({});
        for (auto& source : pending) source.TrySetCancelled();
        for (auto& timer : timers) timer.TrySetCancelled();
        // Runs the code resumed by the cancellations now, while the page and the canvas in the
        // base class still exist.
        Pump();
    }

    // With online false the page gets an empty request function, which is its offline state.
    // Calling it again restarts the same page, while sent, tokens and timers keep growing.
    void Start(bool online = true, std::string week = Monday) {
        GuildPage::Request request;
        if (online)
            request = [this](std::optional<GuildAction> action, Platform::CancellationToken token) {
                sent.push_back(action);
                tokens.push_back(token);
                pending.emplace_back();
                return pending.back().GetTask();
            };
        page->StartPage(std::move(week), std::move(request), nullptr, [this] { ++plays; });
    }
    static void Pump() {
        // Repeats until a pass runs nothing, because a resumed step may queue another.
        while (Platform::MainThreadQueue::Default().Pump() > 0) {}
    }
    void Answer(GuildPage::Reply reply) {
        ASSERT_FALSE(pending.empty());
        // The source is copied out and removed before it is completed: the page may react by
        // sending a new request, which appends to pending and could move its elements.
        auto source = pending.front();
        pending.erase(pending.begin());
        source.TrySetResult(std::move(reply));
        Pump();
    }
    void Slow() {
        ASSERT_FALSE(timers.empty());
        // The newest timer belongs to the request now running; older ones stay in the list after
        // their requests have ended.
        timers.back().TrySetResult();
        Pump();
    }
    void Online(GuildSummary first) {
        Start();
        Answer(Ok(std::move(first)));
    }
    // Searches the current page on each call. A redraw may replace nodes, so look a node up again
    // after a reply instead of keeping the pointer.
    Ui::Node* At(std::string_view name) const {
        return page->Page() ? page->Page()->FindDescendant(name, false) : nullptr;
    }
    std::string TextOf(std::string_view name) const {
        Ui::Node* node = At(name);
        // A missing node gives a marker rather than an empty string, so the two can be told apart.
        // For a button the text is taken from its Label child.
        if (!node) return "<none>";
        if (Ui::Node* label = node->FindChild("Label")) node = label;
        return node->GetComponent<Ui::Text>()->GetText();
    }
    Ui::Button* ButtonOf(std::string_view name) const {
        Ui::Node* node = At(name);
        return node ? node->GetComponent<Ui::Button>() : nullptr;
    }
    // False for a missing button as well as for a disabled one; pair it with At when the
    // difference matters.
    bool Live(std::string_view name) const { return ButtonOf(name) && ButtonOf(name)->IsInteractable(); }
    void Click(std::string_view name) {
        Ui::Button* button = ButtonOf(name);
        ASSERT_NE(button, nullptr) << name;
        // A disabled button ignores the click, as it would for a player, while a missing one fails
        // the test. Tests that expect nothing to happen rely on this.
        if (button->IsInteractable()) button->OnClick().Raise();
    }
    // The fill of the page's n-th progress track.
    float Fill(size_t n) const {
        std::vector<Ui::Node*> tracks;
        // Direct children are taken in page order, so track 0 is the personal goal and track 1 the
        // guild's. A missing track throws from at.
        for (size_t i = 0; i < page->Page()->ChildCount(); ++i)
            if (page->Page()->Child(i).Name() == "Track") tracks.push_back(&page->Page()->Child(i));
        // The fill's right anchor is the filled share of the track: 2 of 6 points gives about
        // 0.333.
        return tracks.at(n)->FindChild("Fill")->Transform().AnchorMax().x;
    }
    Ui::InputField& Input() const { return *At("GuildInput")->GetComponent<Ui::InputField>(); }

    Ui::Node* body = nullptr;
    GuildPage* page = nullptr;
    // One entry per request in the order sent; an entry without a value is a plain read of the
    // state.
    std::vector<std::optional<GuildAction>> sent;
    // Shares its index with sent, as nothing is removed from either.
    std::vector<Platform::CancellationToken> tokens;
    // Holds just the unanswered requests, oldest first, so its indexes do not match those of sent.
    std::vector<Platform::TaskCompletionSource<GuildPage::Reply>> pending;
    std::vector<Platform::TaskCompletionSource<>> timers;
    int fleets = 0, plays = 0;
};

TEST_F(GuildPageTest, APlayerOutsideAGuildSeesTheBossTheirPointsAndTheWaysIn) {
    Start();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(sent[0].has_value()) << "the first request reads the state";
    EXPECT_TRUE(page->Busy());
    EXPECT_EQ(TextOf("TeamUp"), "個人目標 6 點　·　星盟合力 24 點") << "drawn at once, before any reply";
    EXPECT_FALSE(Live("CheckGuild"));
    Answer(Ok(Alone(2)));
    EXPECT_FALSE(page->Busy());
    EXPECT_EQ(TextOf("WeeklyTitle"), "每週合作首領　·　第 5 波");
    EXPECT_NE(TextOf("BossName"), "");
    EXPECT_EQ(TextOf("MyScore"), "個人討伐");
    EXPECT_EQ(TextOf("PersonalPoints"), "2 / 6");
    EXPECT_NEAR(Fill(0), 2.0f / 6.0f, 1e-5f);
    EXPECT_EQ(TextOf("FormParty"), "加入星盟，一起累積 24 點攻克首領");
    EXPECT_EQ(TextOf("NewGuild"), "建立星盟");
    EXPECT_EQ(TextOf("JoinGuild"), "輸入邀請碼");
    EXPECT_EQ(At("GuildName"), nullptr);
    EXPECT_EQ(At("TeamUp"), nullptr);
    EXPECT_EQ(TextOf("GuildNotice"), "每週一早上八點更新（台灣）");
    Click("PlayTogether");
    Click("FleetDoor");
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(fleets, 1);
    Click("CheckGuild");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_FALSE(sent[1].has_value());
}

TEST_F(GuildPageTest, AMemberSeesTheGuildsPointsAndMembersAndOnlyALeaderMayRenewTheCode) {
    struct Case {
        bool leader;
        bool cleared;
        std::string name;
        bool rotate;
        float copyRight;
    };
    // The last number is the right edge of the copy button: it reaches 0.957 alone, but stops at
    // 0.696 for a leader, whose invite page also has the renew button.
    const Case cases[] = {{false, false, CoopWeek::Name(3) + "　共討", false, 0.957f},
                          {true, true, CoopWeek::Name(3) + "　已攻克", true, 0.696f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leader);
        // 30 points against a goal of 24 would fill the track to 1.25, so this also covers the
        // upper limit.
        GuildSummary s = InGuild(13, c.leader, 30);
        s.Cleared = c.cleared;
        s.PersonalComplete = true;
        Online(s);
        EXPECT_EQ(TextOf("MyScore"), "每週討伐達成");
        EXPECT_EQ(TextOf("GuildName"), c.name);
        EXPECT_EQ(TextOf("GuildPoints"), "30 / 24");
        EXPECT_FLOAT_EQ(Fill(1), 1.0f) << "the track stops full";
        EXPECT_EQ(TextOf("Members"), "成員 13 / 20");
        EXPECT_EQ(At("NewGuild"), nullptr);
        Click("GuildInvite");
        EXPECT_EQ(page->Showing(), GuildPage::View::Invite);
        EXPECT_EQ(TextOf("PrivateCode"), "K7M2Q9XZ");
        EXPECT_EQ(TextOf("InvitationTitle"), CoopWeek::Name(3) + "　邀請碼");
        EXPECT_EQ(At("RotateCode") != nullptr, c.rotate);
        EXPECT_FLOAT_EQ(At("CopyCode")->Transform().AnchorMax().x, c.copyRight);
        Click("InviteBack");
        EXPECT_EQ(page->Showing(), GuildPage::View::Main);
    }
}

TEST_F(GuildPageTest, CopyingPutsTheCodeOnTheClipboardAndSaysSoOnlyWhenItWasTaken) {
    std::vector<std::string> copied;
    bool takes = false;
    // The writer's result stands for whether the device accepted the text. Both clicks reach it,
    // so copied ends with two entries, but just the second one changes the hint.
    Platform::Device::SystemClipboard::SetWriter([&](std::string_view text) {
        copied.emplace_back(text);
        return takes;
    });
    Online(InGuild(3, false));
    Click("GuildInvite");
    Click("CopyCode");
    EXPECT_EQ(TextOf("InvitationHint"), "只分享給想邀請的好友。\n成員退出或盟主換碼後，舊碼會失效。");
    takes = true;
    Click("CopyCode");
    EXPECT_EQ(copied, (std::vector<std::string>{"K7M2Q9XZ", "K7M2Q9XZ"}));
    EXPECT_EQ(TextOf("InvitationHint"), "已複製邀請碼。");
}

TEST_F(GuildPageTest, CreatingPicksABuiltInNameThatWrapsBothWays) {
    Online(Alone());
    Click("NewGuild");
    EXPECT_EQ(page->Showing(), GuildPage::View::Create);
    EXPECT_EQ(TextOf("BannerName"), CoopWeek::Name(0));
    Click("PriorBanner");
    EXPECT_EQ(page->Banner(), 15) << "back from the first name is the last of the 16";
    EXPECT_EQ(TextOf("BannerName"), CoopWeek::Name(15));
    // From 15 the first step wraps to 0 and the second reaches 1, which is the banner the create
    // request must carry.
    Click("NextBanner");
    Click("NextBanner");
    EXPECT_EQ(page->Banner(), 1);
    Click("ConfirmGuild");
    ASSERT_EQ(sent.size(), 2u);
    ASSERT_TRUE(sent[1].has_value());
    EXPECT_EQ(sent[1]->Action, "create");
    EXPECT_EQ(sent[1]->Banner, 1);
    EXPECT_EQ(page->Showing(), GuildPage::View::Main) << "an action redraws the main page at once";
    Answer(Ok(InGuild(1, true)));
    EXPECT_EQ(TextOf("GuildNotice"), "星盟已建立，現在可以邀請好友。");
    EXPECT_EQ(TextOf("Members"), "成員 1 / 20");
}

TEST_F(GuildPageTest, JoiningTakesOnlyAWholeCodeOfTheCodesLetters) {
    Online(Alone());
    Click("JoinGuild");
    Ui::InputField& input = Input();
    EXPECT_EQ(input.CharacterLimit(), 8);
    input.ActivateInputField();
    // Typed one by one: a becomes A, then 1, o and i are dropped, then K, 7 and M follow, giving
    // four characters.
    input.AppendText("a1oik7m");
    EXPECT_EQ(input.GetText(), "AK7M") << "o, 1 and i add nothing; letters are upper-cased";
    input.AppendText("2q9");
    EXPECT_EQ(input.GetText(), "AK7M2Q9");
    Click("ConfirmJoin");
    EXPECT_EQ(sent.size(), 1u) << "seven characters send nothing";
    EXPECT_EQ(TextOf("JoinHint"), "請輸入完整的八碼邀請碼。");
    // The field found earlier is still in use, so the refused confirm must leave the dialog and
    // its text in place. The x fills the eighth place and the z is dropped.
    input.AppendText("xz");
    EXPECT_EQ(input.GetText(), "AK7M2Q9X") << "eight at most";
    Click("ConfirmJoin");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1]->Action, "join");
    EXPECT_EQ(sent[1]->Invite, "AK7M2Q9X");
    Answer(Failed(409, "guild-full"));
    EXPECT_EQ(TextOf("GuildNotice"), "該星盟的名額已滿。");
    ASSERT_TRUE(page->Data().has_value()) << "a refusal keeps the last state";
    EXPECT_EQ(TextOf("NewGuild"), "建立星盟");
}

TEST_F(GuildPageTest, TheMemberListPagesBySix) {
    // Thirteen members at six a page make pages of 6, 6 and 1.
    Online(InGuild(13, true));
    Click("Members");
    EXPECT_TRUE(page->ShowingMembers());
    EXPECT_EQ(TextOf("MembersTitle"), CoopWeek::Name(3) + "　13 / 20");
    EXPECT_EQ(TextOf("Member0"), "Pilot 1（我）");
    EXPECT_EQ(TextOf("Member1"), "Pilot 2");
    EXPECT_EQ(TextOf("Role0"), "盟主");
    EXPECT_EQ(TextOf("Role1"), "成員");
    EXPECT_EQ(TextOf("Contribution5"), "5 點");
    EXPECT_EQ(TextOf("MemberPage"), "1 / 3");
    EXPECT_EQ(At("MemberPrev"), nullptr);
    Click("MemberNext");
    Click("MemberNext");
    EXPECT_EQ(TextOf("MemberPage"), "3 / 3");
    // Row names restart at zero on each page: the first row of page three is index 12, which
    // InGuild names Pilot 13.
    EXPECT_EQ(TextOf("Member0"), "Pilot 13");
    EXPECT_EQ(At("Member1"), nullptr) << "the third page holds one row";
    EXPECT_EQ(At("MemberNext"), nullptr);
    Click("MemberPrev");
    EXPECT_EQ(TextOf("MemberPage"), "2 / 3");
    EXPECT_EQ(At("CheckGuild"), nullptr) << "no refresh on the member list";
    Click("MemberBack");
    EXPECT_FALSE(page->ShowingMembers());
    EXPECT_EQ(page->Showing(), GuildPage::View::Main);
}

TEST_F(GuildPageTest, LeavingSaysWhatHappensToTheGuildAndAsksFirst) {
    struct Case {
        int32_t members;
        bool leader;
        std::string effect;
    };
    const std::string kept = "\n個人討伐進度保留，貢獻不會轉移到新星盟。";
    // Three outcomes for the guild: the last member's leaving dissolves it, a leader's hands it to
    // the next member, and an ordinary member's changes just the invite code.
    const Case cases[] = {{1, true, "你是最後一名成員，退出會解散星盟。" + kept},
                          {4, true, "下一位成員將接任盟主，邀請碼會更新。" + kept},
                          {4, false, "退出後，星盟邀請碼會更新。" + kept}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        Online(InGuild(c.members, c.leader));
        Click("Members");
        Click("MemberLeave");
        EXPECT_EQ(TextOf("ConfirmTitle"), "退出星盟？");
        EXPECT_EQ(TextOf("ConfirmEffect"), c.effect);
        EXPECT_EQ(TextOf("ApproveChange"), "確認退出");
        Click("CancelChange");
        // Cancelling goes back to the member list the question came from, not to the main page.
        EXPECT_EQ(page->Showing(), GuildPage::View::Members);
        Click("MemberLeave");
        // Requests from earlier cases are still in sent, so the count is compared with the one
        // before the click.
        const size_t before = sent.size();
        Click("ApproveChange");
        ASSERT_EQ(sent.size(), before + 1);
        EXPECT_EQ(sent.back()->Action, "leave");
        // Leaving sends back the invite code and seat from the last summary, so they have to
        // survive from the reply to the confirmation.
        EXPECT_EQ(sent.back()->Invite, "K7M2Q9XZ");
        EXPECT_EQ(sent.back()->Seat, "seat-1");
        EXPECT_FALSE(page->ShowingMembers());
        Answer(Ok(Alone()));
        EXPECT_EQ(TextOf("GuildNotice"), "已離開星盟，個人進度保留。");
        EXPECT_EQ(TextOf("FormParty"), "加入星盟，一起累積 24 點攻克首領");
    }
}

TEST_F(GuildPageTest, TheLeaderRenewsTheCodeAfterConfirming) {
    Online(InGuild(5, true));
    Click("GuildInvite");
    Click("RotateCode");
    EXPECT_EQ(TextOf("ConfirmTitle"), "更新邀請碼？");
    EXPECT_EQ(TextOf("ConfirmEffect"), "舊邀請碼立即失效，不影響現有成員。");
    EXPECT_EQ(TextOf("ApproveChange"), "更新邀請碼");
    Click("ApproveChange");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1]->Action, "rotate");
    // The new code comes with the reply. Opening the invite page again shows that the page took it
    // over from there.
    GuildSummary renewed = InGuild(5, true);
    renewed.Invite = "P3W8N4HT";
    Answer(Ok(renewed));
    EXPECT_EQ(TextOf("GuildNotice"), "邀請碼已更新。");
    Click("GuildInvite");
    EXPECT_EQ(TextOf("PrivateCode"), "P3W8N4HT");
}

TEST_F(GuildPageTest, OneRequestRunsAtATimeAndOnlyASlowOneShowsTheSyncNotice) {
    Online(InGuild(3, false));
    Click("CheckGuild");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(page->Busy());
    for (const char* name : {"CheckGuild", "FleetDoor", "PlayTogether", "Members", "GuildInvite"})
        EXPECT_FALSE(Live(name)) << name;
    // These calls go round the disabled buttons, so the methods themselves must refuse while a
    // request is running.
    page->Fetch();
    page->Change("leave");
    page->ShowInvite();
    page->ShowMembers();
    EXPECT_EQ(sent.size(), 2u) << "nothing more while one runs";
    EXPECT_EQ(page->Showing(), GuildPage::View::Main);
    // The usual notice stays until the timer ends; being busy is not enough to show the sync text.
    EXPECT_EQ(TextOf("GuildNotice"), "每週一早上八點更新（台灣）");
    Slow();
    EXPECT_TRUE(page->Delayed());
    EXPECT_EQ(TextOf("GuildNotice"), "同步中…");
    Answer(Ok(InGuild(4, false)));
    EXPECT_FALSE(page->Busy());
    EXPECT_EQ(TextOf("GuildNotice"), "每週一早上八點更新（台灣）");
    EXPECT_EQ(TextOf("Members"), "成員 4 / 20") << "the reply redraws the page";
    EXPECT_TRUE(Live("CheckGuild"));
}

TEST_F(GuildPageTest, AQuickReplyNeverShowsTheSyncNotice) {
    Online(InGuild(3, false));
    Click("CheckGuild");
    Answer(Ok(InGuild(3, false)));
    ASSERT_FALSE(timers.empty());
    // The timer ends after its request was answered, and must not mark the page as delayed.
    timers.back().TrySetResult();
    Pump();
    EXPECT_FALSE(page->Delayed());
    EXPECT_EQ(TextOf("GuildNotice"), "每週一早上八點更新（台灣）");
}

TEST_F(GuildPageTest, RefusedRepliesSayWhyAndSomeForgetTheGuild) {
    struct Case {
        const char* why;
        GuildPage::Reply reply;
        std::string notice;
        bool forgets;
    };
    GuildSummary otherBoss = InGuild(3, false);
    // Picks a different boss for any value from 1 to 7: 3 becomes 4, and 7 wraps to 1.
    otherBoss.Boss = otherBoss.Boss % 7 + 1;
    // The status says success, yet the boss is not the one of the page's week, so the page must
    // refuse the summary. The error code set next decides which notice appears.
    GuildPage::Reply wrongBoss = Ok(otherBoss);
    wrongBoss.ErrorCode = "guild-invite";
    // The last column says whether the guild data is dropped. It is for a lost sign-in, a
    // forbidden reply and membership that has changed; the other refusals keep the last state on
    // screen.
    const Case cases[] = {
        {"signed out", Failed(401, "signed-out"), "請重新登入後查看星盟。", true},
        {"forbidden", Failed(403, ""), "未取得最新紀錄，請重新整理確認。", true},
        {"stale", Failed(409, "guild-stale"), "成員資料已更新，請重新整理。", true},
        {"already a member", Failed(409, "guild-already-member"), "成員資料已更新，請重新整理。", true},
        {"not the leader", Failed(409, "guild-leader"), "只有盟主可以更新邀請碼。", false},
        {"no answer", Failed(0, "transport-error"), "未取得最新紀錄，請重新整理確認。", false},
        {"another week's boss", wrongBoss, "邀請碼無效或已更新，請向成員索取新碼。", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Starts each case with a loaded guild again, since the one before may have cleared it.
        Online(InGuild(3, false));
        Click("CheckGuild");
        Answer(c.reply);
        EXPECT_EQ(TextOf("GuildNotice"), c.notice);
        EXPECT_EQ(!page->Data().has_value(), c.forgets);
        EXPECT_EQ(At("TeamUp") != nullptr, c.forgets) << "without data the page falls back";
        EXPECT_EQ(At("PlayTogether") == nullptr, c.forgets);
    }
}

TEST_F(GuildPageTest, AFailedRequestSaysSoUnlessItWasAbandoned) {
    Online(InGuild(3, false));
    Click("CheckGuild");
    // The copy completes the same task as the stored source. Clearing pending leaves the next
    // request at the front for Answer.
    auto failing = pending.front();
    pending.clear();
    failing.TrySetException(std::make_exception_ptr(std::runtime_error("broken")));
    Pump();
    EXPECT_FALSE(page->Busy());
    EXPECT_EQ(TextOf("GuildNotice"), "未取得最新紀錄，請重新整理確認。");

    Click("CheckGuild");
    // The start, the failed refresh and this refresh make three, so index 2 is the token of the
    // request still open.
    ASSERT_EQ(tokens.size(), 3u);
    page->SetEnabled(false);
    EXPECT_TRUE(tokens[2].IsCancellationRequested()) << "the host's disabling abandons the request";
    EXPECT_FALSE(page->Busy());
    // Answers the abandoned request late. Alone has no members, so finding three afterwards proves
    // the old summary was kept.
    Answer(Ok(Alone()));
    EXPECT_EQ(page->Data()->Members.size(), 3u) << "the abandoned reply is dropped";
    page->SetEnabled(true);
    page->Fetch();
    // Three earlier requests plus this Fetch: enabling the page again sends nothing by itself.
    EXPECT_EQ(sent.size(), 4u);
}

TEST_F(GuildPageTest, OfflineThePageAsksToSignInAndHasNoRefresh) {
    Start(false);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(TextOf("GuildNotice"), "登入遊戲帳號後可參加每週挑戰和星盟。");
    EXPECT_EQ(At("CheckGuild"), nullptr);
    EXPECT_EQ(At("PlayTogether"), nullptr);
    EXPECT_NE(At("FleetDoor"), nullptr);
    EXPECT_EQ(TextOf("TeamUp"), "個人目標 6 點　·　星盟合力 24 點");
    // Without a request function Fetch has to return quietly instead of calling an empty one.
    page->Fetch();
    EXPECT_TRUE(sent.empty());
}

TEST_F(GuildPageTest, AnInvalidWeekLeavesThePageEmpty) {
    // The day after the Monday used elsewhere: a week has to be named by its Monday. The page node
    // is still made, but nothing is drawn on it.
    Start(false, "2027-01-05");
    ASSERT_NE(page->Page(), nullptr);
    EXPECT_EQ(page->Page()->ChildCount(), 0u);
}

TEST(GuildPageCodeTest, TheInputKeepsOnlyTheCodesLettersUpperCased) {
    struct Case {
        char32_t typed;
        char32_t kept;
    };
    const Case cases[] = {{U'a', U'A'}, {U'Z', U'Z'}, {U'2', U'2'}, {U'9', U'9'}, {U'o', 0}, {U'O', 0},
                          {U'1', 0},    {U'i', 0},    {U'l', U'L'}, {U'0', 0},    {U'-', 0}, {U'\u661F', 0}};
    for (const Case& c : cases) EXPECT_EQ(GuildPage::CodeCharacter(c.typed), c.kept) << static_cast<uint32_t>(c.typed);
}

TEST(GuildPageErrorTest, UnknownAndMissingCodesReadAsNoLatestRecord) {
    // No code and an unlisted code share one fallback notice, so a new server code shows this text
    // until it has an entry of its own.
    EXPECT_EQ(GuildPage::Error(""), "未取得最新紀錄，請重新整理確認。");
    EXPECT_EQ(GuildPage::Error("http-error"), "未取得最新紀錄，請重新整理確認。");
}

} // namespace
} // namespace Pelloran::Screens::Guild
