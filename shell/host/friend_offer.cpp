// The sheet that offers a friend a friendly duel or a co-op match, or answers the friend's invitation.
#include "shell/host/pelloran_app.h"

namespace Pelloran::Shell {

void PelloranApp::ShowFriendOffer(const Core::Online::PublicPlayerData&) {}

} // namespace Pelloran::Shell
