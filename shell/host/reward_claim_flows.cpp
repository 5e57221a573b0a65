// The server-backed claims: the cumulative top-up rewards and the ancient chests.
#include "shell/host/pelloran_app.h"

#include "screens/commerce/ancient_chest_dialogue.h"
#include "screens/commerce/season_treasury.h"

namespace Pelloran::Shell {

void PelloranApp::ShowRecharge(bool) {}
void PelloranApp::ClaimProgressReward(std::string, std::function<void()>) {}
void PelloranApp::ShowAncientChest() {}
void PelloranApp::CompleteAncientChest(int32_t, std::optional<std::string>) {}

} // namespace Pelloran::Shell
