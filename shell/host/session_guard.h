#pragma once

#include <string>

namespace Pelloran::Shell {

class PelloranApp;

// The signed-in session's guard: the server watchdog, the server-disconnect dialog with its
// automatic retries, the replaced-session notice, the post-login probe retries and sign-out.
// Main thread only.
class SessionGuard {
public:
    explicit SessionGuard(PelloranApp& app);
    ~SessionGuard();
    SessionGuard(const SessionGuard&) = delete;
    SessionGuard& operator=(const SessionGuard&) = delete;

    void StartServerWatchdog();
    void HandleServerDisconnected();
    void HandleReplacedLogin(std::string access);
    void RetryLoginMatchCheck();
    void SignOut();

private:
    PelloranApp& app_;
};

} // namespace Pelloran::Shell
