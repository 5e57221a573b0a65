// The battle pass and the trophy road: opening, claims, the collector purchase and the fresh seals.
#include "shell/host/pelloran_app.h"

#include "screens/pass/battle_pass_screen_view.h"
#include "screens/pass/trophy_road_screen_view.h"

namespace Pelloran::Shell {

void PelloranApp::ShowBattlePass() {}
void PelloranApp::RefreshBattlePass() {}
void PelloranApp::PurchasePremiumPass() {}
void PelloranApp::ClaimBattlePass(int32_t, bool) {}
void PelloranApp::ClaimAllBattlePass() {}
void PelloranApp::ClaimPassRewards(std::function<void()> returnTo) {
    if (returnTo) returnTo();
}
std::function<void()> PelloranApp::ShowPassSeals(std::function<void()> show, const std::vector<PassClaim>&) {
    return show;
}
bool PelloranApp::IsFreshPassSeal(int32_t level, bool premium) const {
    return freshPassSeals_.contains({level, premium});
}
void PelloranApp::ShowTrophyRoad() {}
void PelloranApp::ClaimTrophyRoad(std::string_view) {}
void PelloranApp::ClaimAllTrophyRoad() {}
void PelloranApp::RefreshTrophyRoad() {
    if (refreshTrophyRoad_) refreshTrophyRoad_();
}

} // namespace Pelloran::Shell
