#include "shell/host/hosted_match_recovery.h"

#include "shell/host/pelloran_app.h"

namespace Pelloran::Shell {

HostedMatchRecovery::HostedMatchRecovery(PelloranApp& app) : app_(app) {}
HostedMatchRecovery::~HostedMatchRecovery() = default;

bool HostedMatchRecovery::HasLiveHostedBattle() const { return false; }
bool HostedMatchRecovery::RecoveringHostedMatch() const {
    return app_.Screens().CurrentScreenName() == PelloranApp::HostedRecoveryScreen;
}
bool HostedMatchRecovery::PlayingLocalTrial() const { return false; }
bool HostedMatchRecovery::IsRestoringBattle() const { return false; }
void HostedMatchRecovery::ShowBattleDisconnectNotice() {}
void HostedMatchRecovery::RecoverHostedMatch() {}
void HostedMatchRecovery::ReconnectOnForeground(std::string) {}
void HostedMatchRecovery::CancelForegroundRecovery() {}
bool HostedMatchRecovery::TryCollectFinishedLoginBattle(bool, const Core::Online::OnlineMatchSnapshot*,
                                                        const std::string&) {
    return false;
}

} // namespace Pelloran::Shell
