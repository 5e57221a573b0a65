/*
 * Decides what happens to a remembered session after the server answers a resume. ReadResumeAnswer
 * sorts the reply first; for a refusal JudgeRefusedResume gathers what is still unknown and
 * JudgeResume, which has no side effects, gives the verdict.
 */
#include "shell/signin/resume_judgement.h"

#include <string>
#include <utility>

namespace Pelloran::Shell {
namespace {

constexpr std::string_view SessionReplaced = "session-replaced";

} // namespace

ResumeAnswer ReadResumeAnswer(const ResumeReply& reply, std::string_view savedPlayerId) {
    // A successful reply without a session counts as a refusal too.
    if (!reply.Success || !reply.Value || !reply.Value->Session) return ResumeAnswer::Refused;
    return reply.Value->Session->PlayerId == savedPlayerId ? ResumeAnswer::Restore : ResumeAnswer::Mismatch;
}

bool StatusSaysReplaced(const StatusReply& reply) {
    return (reply.Value && reply.Value->Replaced) || reply.ErrorCode == SessionReplaced;
}

ResumeVerdict JudgeResume(int64_t statusCode, bool replaced, bool ownsToken) {
    // Tested before the 401 case: a 401 for a replaced session this process held must end in the
    // notice, not in silent forgetting.
    if (replaced && ownsToken) return ResumeVerdict::HandleReplaced;
    if (replaced || statusCode == 401) return ResumeVerdict::Forget;
    return ResumeVerdict::Keep;
}

Platform::Task<ResumeVerdict> JudgeRefusedResume(ResumeReply refused, std::function<bool()> ownsToken,
                                                 std::function<Platform::Task<StatusReply>()> sessionStatus) {
    bool replaced = refused.ErrorCode == SessionReplaced;
    // The extra call is spared when the reply already names the replacement, or when the token is
    // not held: a 401 then ends in Forget either way.
    if (!replaced && refused.StatusCode == 401 && ownsToken()) {
        const StatusReply status = co_await sessionStatus();
        replaced = StatusSaysReplaced(status);
    }
    co_return JudgeResume(refused.StatusCode, replaced, ownsToken());
}

} // namespace Pelloran::Shell
