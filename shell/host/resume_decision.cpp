/*
 * Reduces a state snapshot to one action; the tests run in order and the first match wins.
 */
#include "shell/host/resume_decision.h"

namespace Pelloran::Shell {

ResumeAction ResumeDecision::Decide(const ResumeState& s, bool boardResumeFailed) {
    if (s.RecoveringHostedMatch || !s.StartupReady || s.LoginBusy || s.CheckingBattleDisconnect)
        return ResumeAction::Nothing;
    if (!boardResumeFailed && s.LiveHostedBattle && !s.InterruptedForegroundCheck && s.AwaySeconds >= 0 &&
        s.AwaySeconds < QuickResumeSeconds)
        return ResumeAction::ResumeBoard;
    // A live battle never counts as quiet: 2 seconds away with a failed board resume goes on to
    // the reconnect test.
    const bool quiet = !s.LiveHostedBattle && s.AwaySeconds < QuietReturnSeconds && !s.InterruptedForegroundCheck;
    if (quiet) return ResumeAction::Quiet;
    if (s.RemoteSessionWithToken && !s.PlayingLocalTrial && s.CanvasExists) return ResumeAction::Reconnect;
    return ResumeAction::NoReconnectRoad;
}

} // namespace Pelloran::Shell
