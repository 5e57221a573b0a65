#pragma once

#include <string_view>

namespace Pelloran::Shell {

// Where ShowLobby goes, checked in this order.
enum class LobbyEntryRoute {
    LoginMatchCheck, // a post-login probe for a live hosted match is due
    CommanderSetup,  // a new player chooses a commander language first
    ModuleRecovery,  // a pending overclock draw of this session is recovered on the summon page
    Home,            // the lobby home
};

struct LobbyEntryState {
    bool CheckHostedMatchAfterLogin = false;
    bool RemoteServerSession = false;
    bool MissionIntroPresentedThisSession = false;
    bool NewPlayerMissionIntroduced = false;
    bool CommanderLanguageSupported = false;
    bool PendingModuleOfThisSession = false;
};

struct LobbyEntry {
    static LobbyEntryRoute Decide(const LobbyEntryState& state);
};

} // namespace Pelloran::Shell
