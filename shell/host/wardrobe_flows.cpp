// The style wardrobe's visit: its tailor requests answered by the game server or on the device, its
// navigation and its way out; and the cosmetics entry of the lobby.
#include "shell/host/pelloran_app.h"

namespace Pelloran::Shell {

void PelloranApp::ShowWardrobe(bool, bool) {}

void PelloranApp::ShowCosmetics() { ShowFormationPage(Screens::Lobby::LobbyPage::Team, "backpack"); }

} // namespace Pelloran::Shell
