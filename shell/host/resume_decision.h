#pragma once

namespace Pelloran::Shell {

// What a return to the foreground asks for.
enum class ResumeAction {
    Nothing,         // not the moment (recovery screen, start-up, sign-in or a disconnect check runs)
    ResumeBoard,     // a quick return to a live hosted battle: try to resume the board in place
    Quiet,           // a short return with nothing hosted: nothing to reconnect
    Reconnect,       // reconnect with the remote session's access token
    NoReconnectRoad, // a longer return, but no remote session with a token (or a local trial)
};

struct ResumeState {
    bool RecoveringHostedMatch = false;
    bool StartupReady = false;
    bool LoginBusy = false;
    bool CheckingBattleDisconnect = false;
    bool LiveHostedBattle = false;
    bool InterruptedForegroundCheck = false;
    double AwaySeconds = 0;
    bool RemoteSessionWithToken = false;
    bool PlayingLocalTrial = false;
    bool CanvasExists = true;
};

struct ResumeDecision {
    static constexpr double QuickResumeSeconds = 3;
    static constexpr double QuietReturnSeconds = 30;

    // The first choice; when ResumeBoard was tried and failed, ask again with `boardResumeFailed` set.
    static ResumeAction Decide(const ResumeState& state, bool boardResumeFailed = false);
};

} // namespace Pelloran::Shell
