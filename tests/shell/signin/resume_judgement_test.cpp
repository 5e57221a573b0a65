// The judgement of a remembered session the server would not resume: 401 forgets, unreachable keeps,
// replaced notifies (only when this process held the token).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/async/main_thread.h"
#include "shell/signin/resume_judgement.h"

namespace Pelloran::Shell {
namespace {

using Core::Online::CommunityReply;
using Core::Online::OnlineAuthenticationEnvelope;
using Core::Online::OnlineAuthenticationSession;

// A refused or answered resume is judged in two steps: ReadResumeAnswer sorts the reply, and
// JudgeRefusedResume decides what becomes of the remembered session. The second takes callbacks
// for token ownership and for the status question, so the tests control both and can count the
// questions. It returns a task, which is pumped to completion before its verdict is read.
ResumeReply SessionFor(std::string playerId) {
    OnlineAuthenticationEnvelope envelope;
    envelope.Success = true;
    envelope.Session = OnlineAuthenticationSession{std::move(playerId), "next-token", "Mia", "game-account"};
    return ResumeReply::Succeeded(200, envelope);
}

TEST(ResumeJudgement, ReadsTheAnswer) {
    EXPECT_EQ(ReadResumeAnswer(SessionFor("p1"), "p1"), ResumeAnswer::Restore);
    EXPECT_EQ(ReadResumeAnswer(SessionFor("p2"), "p1"), ResumeAnswer::Mismatch);
    // A 200 is not enough: an envelope without success and session counts as refused.
    EXPECT_EQ(ReadResumeAnswer(ResumeReply::Succeeded(200, OnlineAuthenticationEnvelope{}), "p1"),
              ResumeAnswer::Refused);
    EXPECT_EQ(ReadResumeAnswer(ResumeReply::Rejected(401, "invalid-session", ""), "p1"), ResumeAnswer::Refused);
}

TEST(ResumeJudgement, JudgesRefusals) {
    struct Case {
        const char* name;
        ResumeReply refused;
        bool owns;
        std::optional<StatusReply> status; // nothing: the status must not be asked
        ResumeVerdict verdict;
    };
    CommunityReply replacedReply;
    replacedReply.Replaced = true;
    // Only a 401 on a token this process holds leads to the status question. A session-replaced
    // reply is settled by ownership alone, and replies with code 0 or 503 keep the session whether
    // or not the token is held.
    const Case cases[] = {
        {"401 on a token from the device", ResumeReply::Rejected(401, "invalid-session", ""), false, std::nullopt,
         ResumeVerdict::Forget},
        {"401, status alive", ResumeReply::Rejected(401, "invalid-session", ""), true,
         StatusReply::Succeeded(200, CommunityReply{}), ResumeVerdict::Forget},
        {"401, status says replaced", ResumeReply::Rejected(401, "invalid-session", ""), true,
         StatusReply::Succeeded(200, replacedReply), ResumeVerdict::HandleReplaced},
        {"401, status answers session-replaced", ResumeReply::Rejected(401, "invalid-session", ""), true,
         StatusReply::Rejected(401, "session-replaced", ""), ResumeVerdict::HandleReplaced},
        {"401, status unreachable", ResumeReply::Rejected(401, "invalid-session", ""), true,
         StatusReply::Rejected(0, "transport-error", ""), ResumeVerdict::Forget},
        {"replaced, held by this process", ResumeReply::Rejected(409, "session-replaced", ""), true, std::nullopt,
         ResumeVerdict::HandleReplaced},
        {"replaced on the first resume after launch", ResumeReply::Rejected(409, "session-replaced", ""), false,
         std::nullopt, ResumeVerdict::Forget},
        {"unreachable", ResumeReply::Rejected(0, "transport-error", "refused"), true, std::nullopt,
         ResumeVerdict::Keep},
        {"server error", ResumeReply::Rejected(503, "http-error", ""), false, std::nullopt, ResumeVerdict::Keep},
        {"answer without a session", ResumeReply::Succeeded(200, OnlineAuthenticationEnvelope{}), true, std::nullopt,
         ResumeVerdict::Keep},
    };
    for (const auto& c : cases) {
        int asked = 0;
        auto task = JudgeRefusedResume(
            c.refused, [&c] { return c.owns; },
            [&]() -> Platform::Task<StatusReply> {
                ++asked;
                // The substitute only gives the callback something to return; a row that expects
                // no question then fails on the count below.
                return Platform::FromResult(c.status.value_or(StatusReply{}));
            });
        ASSERT_TRUE(Platform::MainThreadQueue::Default().PumpUntil([&] { return task.IsCompleted(); }, 5)) << c.name;
        EXPECT_EQ(task.Get(), c.verdict) << c.name;
        EXPECT_EQ(asked, c.status ? 1 : 0) << c.name;
    }
}

TEST(ResumeJudgement, OwnershipIsReadAgainAfterTheStatusWait) {
    // Ownership must start out true, or the 401 would be judged without asking for the status.
    bool owns = true;
    CommunityReply replacedReply;
    replacedReply.Replaced = true;
    // Left incomplete, this holds the judgement at its wait while ownership changes.
    Platform::TaskCompletionSource<StatusReply> status;
    auto task = JudgeRefusedResume(
        ResumeReply::Rejected(401, "invalid-session", ""), [&] { return owns; }, [&] { return status.GetTask(); });
    // A sign-out elsewhere in the process lets go of the token meanwhile.
    owns = false;
    // The same replaced answer gives HandleReplaced in the table above while the token is held;
    // here ownership is gone by the time it arrives, so the verdict is Forget.
    status.TrySetResult(StatusReply::Succeeded(200, replacedReply));
    ASSERT_TRUE(Platform::MainThreadQueue::Default().PumpUntil([&] { return task.IsCompleted(); }, 5));
    EXPECT_EQ(task.Get(), ResumeVerdict::Forget);
}

} // namespace
} // namespace Pelloran::Shell
