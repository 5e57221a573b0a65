/*
 * Turns a snapshot of entry flags into one route; the first matching test wins.
 */
#include "shell/host/lobby_entry.h"

namespace Pelloran::Shell {

LobbyEntryRoute LobbyEntry::Decide(const LobbyEntryState& s) {
    if (s.CheckHostedMatchAfterLogin && s.RemoteServerSession) return LobbyEntryRoute::LoginMatchCheck;
    // Any one of these three flags being true skips the route.
    if (!s.MissionIntroPresentedThisSession && !s.NewPlayerMissionIntroduced && !s.CommanderLanguageSupported)
        return LobbyEntryRoute::CommanderSetup;
    if (s.PendingModuleOfThisSession) return LobbyEntryRoute::ModuleRecovery;
    return LobbyEntryRoute::Home;
}

} // namespace Pelloran::Shell
