#pragma once

#include <functional>
#include <string_view>

#include "core/online/remote_call_result.h"
#include "core/online/session/online_session_records.h"
#include "platform/async/task.h"

namespace Pelloran::Shell {

using ResumeReply = Core::Online::RemoteCallResult<Core::Online::OnlineAuthenticationEnvelope>;
using StatusReply = Core::Online::RemoteCallResult<Core::Online::CommunityReply>;

// What a resume's answer allows before anything is judged.
enum class ResumeAnswer {
    Restore,  // the server handed over the session of the remembered player
    Mismatch, // a session for another player: a failure, the remembered session stays
    Refused,  // no session: judge it
};

ResumeAnswer ReadResumeAnswer(const ResumeReply& reply, std::string_view savedPlayerId);

// What becomes of a remembered session the server did not resume.
enum class ResumeVerdict {
    HandleReplaced, // replaced by a sign-in elsewhere while this process held it: the replaced notice
    Forget,         // expired (401), or replaced before this process used it: forget it
    Keep,           // unreachable or another refusal: keep it for a retry
};

// The session status says it was taken over.
bool StatusSaysReplaced(const StatusReply& reply);

// The judgement once it is known whether the session was replaced.
ResumeVerdict JudgeResume(int64_t statusCode, bool replaced, bool ownsToken);

// Judges a refused resume. A 401 on a token this process holds asks the session status (not watching)
// whether it was taken over; ownsToken is read again after that wait.
Platform::Task<ResumeVerdict> JudgeRefusedResume(ResumeReply refused, std::function<bool()> ownsToken,
                                                 std::function<Platform::Task<StatusReply>()> sessionStatus);

} // namespace Pelloran::Shell
