// The code mail per address: who may send when, what the form reads meanwhile, and that only a send
// leaves a state behind.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/async/main_thread.h"
#include "shell/signin/email_send_states.h"

namespace Pelloran::Shell {
namespace {

using Core::Online::RegistrationCodeResponse;
using Reply = EmailSendStates::Reply;

// A mail service whose answers the test hands out one request at a time.
struct FakeMailer {
    // Both lists grow together in Sender, so pending[i] answers requests[i].
    std::vector<std::pair<std::string, std::string>> requests;
    std::vector<Platform::TaskCompletionSource<Reply>> pending;

    EmailSendStates::Sender Sender() {
        // The lambda keeps a pointer to this mailer, so the mailer must outlive the sender.
        return [this](std::string account, std::string email) {
            requests.emplace_back(std::move(account), std::move(email));
            pending.emplace_back();
            // The task stays open until the test sets a result on its source, which lets a test
            // look at the state in the middle of a send.
            return pending.back().GetTask();
        };
    }
};

Reply Answered(bool success, int retryAfter, std::string code = {}, std::string message = {}) {
    RegistrationCodeResponse response;
    response.Success = success;
    response.RetryAfterSeconds = retryAfter;
    response.ErrorCode = std::move(code);
    response.Message = std::move(message);
    // A refusal is a successful call with status 200 too; only Success in the body tells them
    // apart. A call that failed is built with Reply::Rejected instead.
    return Reply::Succeeded(200, response);
}

std::string Finish(const Platform::Task<std::string>& task) {
    // The send completes through the main thread's queue, so the test has to pump it, for at most
    // 5 s. EXPECT is used because ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(Platform::MainThreadQueue::Default().PumpUntil([&] { return task.IsCompleted(); }, 5));
    return task.Get();
}

class EmailSendStatesTest : public ::testing::Test {
protected:
    // Time moves only when a test changes this, so the edges of a cooldown can be hit exactly.
    double now = 100;
    EmailSendStates states;
    FakeMailer mailer;

    Platform::Task<std::string> Send(std::string email) {
        return states.Send(
            "  player01 ", std::move(email), [this] { return now; }, mailer.Sender());
    }
};

TEST_F(EmailSendStatesTest, QuestionsLeaveNoStateBehind) {
    // These are the steps of typing an address. If a question created an entry, each keystroke
    // would leave one behind.
    for (const char* typed : {"a", "ab", "ab@", "ab@x.io"}) {
        EXPECT_EQ(states.RetrySeconds(typed, now), 0);
        EXPECT_FALSE(states.WasSent(typed));
        EXPECT_FALSE(states.IsSending(typed));
    }
    EXPECT_EQ(states.Count(), 0u);
}

TEST_F(EmailSendStatesTest, ResendLifecycleForOneAddress) {
    auto first = Send(" Mia@Example.COM ");
    ASSERT_EQ(mailer.requests.size(), 1u);
    EXPECT_EQ(mailer.requests[0].first, "player01");
    // The mail goes out trimmed but with its capitals kept, while the state is found under the
    // lower-case spelling.
    EXPECT_EQ(mailer.requests[0].second, "Mia@Example.COM");
    EXPECT_TRUE(states.IsSending("mia@example.com"));

    // Another spelling of the same address shares the state.
    EXPECT_EQ(Finish(Send("MIA@example.com")), "驗證碼正在寄送中。");
    // The repeated send got its answer while the first was still open, and no second request left.
    EXPECT_EQ(mailer.requests.size(), 1u);

    mailer.pending[0].TrySetResult(Answered(true, 60, {}, "驗證碼已寄出。"));
    EXPECT_EQ(Finish(first), "驗證碼已寄出。");
    EXPECT_FALSE(states.IsSending("mia@example.com"));
    EXPECT_TRUE(states.WasSent("mia@example.com"));
    // The code went out at 100, so the wait ends at 160. Seconds are rounded up: at 100.5 the
    // remaining 59.5 read 60, at 159.2 the remaining 0.8 read 1, and after 160 it is 0.
    EXPECT_EQ(states.RetrySeconds("mia@example.com", now), 60);
    EXPECT_EQ(states.RetrySeconds("mia@example.com", now + 0.5), 60);
    EXPECT_EQ(states.RetrySeconds("mia@example.com", now + 59.2), 1);
    EXPECT_EQ(states.RetrySeconds("mia@example.com", now + 61), 0);

    // At 130 half of the wait is left, so the send is refused without a request.
    now += 30;
    EXPECT_EQ(Finish(Send("mia@example.com")), "請等待倒數結束後再重新發送。");
    EXPECT_EQ(mailer.requests.size(), 1u);

    // Another address is free all along.
    EXPECT_EQ(states.RetrySeconds("other@example.com", now), 0);
    EXPECT_EQ(states.Count(), 1u);

    // The clock now reads 161, one second past the end of the wait.
    now += 31;
    auto again = Send("mia@example.com");
    EXPECT_EQ(mailer.requests.size(), 2u);
    mailer.pending[1].TrySetResult(Answered(false, 0, "email-not-configured", "smtp down"));
    // The error code picks the text; the server's own "smtp down" is not shown.
    EXPECT_EQ(Finish(again), "寄信服務尚未設定，請稍後再試。");
    // Sent stays once a code went out.
    EXPECT_TRUE(states.WasSent("mia@example.com"));
}

TEST(EmailSendStates, CooldownAfterEachKindOfAnswer) {
    // An earlier code went out at 100 with a 20 s cooldown; the next request goes out at 130.
    struct Case {
        const char* name;
        std::optional<Reply> reply; // nothing: the call itself failed
        double nextSend;
        int retrySecondsAt130;
        const char* answer;
    };
    // The next send is 130 plus the answer's seconds: 45 gives 175, and -5 counts as 0 and gives
    // 130. A failed call brings no new time, so 100 + 20 = 120 stays, which is already past at
    // 130.
    const Case cases[] = {
        {"negative retry starts none", Answered(true, -5, {}, "ok"), 130, 0, "ok"},
        {"refused reply sets its own", Answered(false, 45, "rate-limited", "慢一點。"), 175, 45, "慢一點。"},
        {"refused reply without retry", Answered(false, 0, "invalid-account", ""), 130, 0,
         "帳號需要 4–20 位英文字母或數字。"},
        {"failed call keeps the earlier", std::nullopt, 120, 0,
         "目前無法連上遊戲伺服器，請確認伺服器已啟動後重新登入。"},
    };
    for (const auto& c : cases) {
        EmailSendStates states;
        FakeMailer mail;
        double now = 100;
        auto clock = [&now] { return now; };
        auto first = states.Send("player01", "a@b.io", clock, mail.Sender());
        mail.pending.back().TrySetResult(Answered(true, 20, {}, "sent"));
        // The first send has to end before the clock moves, or the second would be turned away as
        // still sending.
        Finish(first);

        now = 130;
        auto task = states.Send("player01", "a@b.io", clock, mail.Sender());
        ASSERT_EQ(mail.requests.size(), 2u) << c.name;
        mail.pending.back().TrySetResult(c.reply ? *c.reply : Reply::Rejected(0, "transport-error", "refused"));
        EXPECT_EQ(Finish(task), c.answer) << c.name;
        ASSERT_NE(states.Find("a@b.io"), nullptr);
        EXPECT_DOUBLE_EQ(states.Find("a@b.io")->NextSend, c.nextSend) << c.name;
        EXPECT_EQ(states.RetrySeconds("a@b.io", now), c.retrySecondsAt130) << c.name;
        EXPECT_TRUE(states.WasSent("a@b.io")) << c.name;
        EXPECT_FALSE(states.IsSending("a@b.io")) << c.name;
    }
}

TEST_F(EmailSendStatesTest, ThrowingSenderFailsTheAnswerAndFreesTheAddress) {
    auto task = states.Send(
        "player01", "x@y.io", [this] { return now; },
        [](std::string, std::string) -> Platform::Task<Reply> { throw std::runtime_error("no transport"); });
    // Finish is not used here because it would go on to call Get() on a faulted task.
    EXPECT_TRUE(Platform::MainThreadQueue::Default().PumpUntil([&] { return task.IsCompleted(); }, 5));
    EXPECT_TRUE(task.IsFaulted());
    // An address left marked as sending would turn away every later send.
    EXPECT_FALSE(states.IsSending("x@y.io"));
    EXPECT_EQ(states.RetrySeconds("x@y.io", now), 0);
}

TEST_F(EmailSendStatesTest, StartedRunsOnlyWhenTheRequestGoesOut) {
    int started = 0;
    auto first = states.Send(
        "p", "a@b.io", [this] { return now; }, mailer.Sender(), [&] { ++started; });
    // This send is turned away while the first is open, so its callback must not run.
    auto second = states.Send(
        "p", "a@b.io", [this] { return now; }, mailer.Sender(), [&] { ++started; });
    EXPECT_EQ(started, 1);
    mailer.pending[0].TrySetResult(Answered(true, 0, {}, "ok"));
    Finish(first);
    Finish(second);
}

} // namespace
} // namespace Pelloran::Shell
