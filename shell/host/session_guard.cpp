#include "shell/host/session_guard.h"

#include "shell/host/pelloran_app.h"

namespace Pelloran::Shell {

SessionGuard::SessionGuard(PelloranApp& app) : app_(app) {}
SessionGuard::~SessionGuard() = default;

void SessionGuard::StartServerWatchdog() {}
void SessionGuard::HandleServerDisconnected() {}
void SessionGuard::HandleReplacedLogin(std::string) {}
void SessionGuard::RetryLoginMatchCheck() {}
void SessionGuard::SignOut() {}

} // namespace Pelloran::Shell
