#pragma once

#include <string>

#include "core/online/session/online_match_records.h"

namespace Pelloran::Shell {

class PelloranApp;

// A hosted match that lost its channel: resuming in place, the sync cover, the foreground and
// disconnect checks, the recovery screen with its back-off, and settling a match that finished
// while the player was away. Main thread only.
class HostedMatchRecovery {
public:
    explicit HostedMatchRecovery(PelloranApp& app);
    ~HostedMatchRecovery();
    HostedMatchRecovery(const HostedMatchRecovery&) = delete;
    HostedMatchRecovery& operator=(const HostedMatchRecovery&) = delete;

    bool HasLiveHostedBattle() const;
    bool RecoveringHostedMatch() const;
    bool PlayingLocalTrial() const;
    bool IsRestoringBattle() const;
    bool ReplacingBattleConnection() const { return replacingBattleConnection_; }
    void ClearReplacingBattleConnection() { replacingBattleConnection_ = false; }
    void ShowBattleDisconnectNotice();
    void RecoverHostedMatch();
    void ReconnectOnForeground(std::string access);
    void CancelForegroundRecovery();
    bool TryCollectFinishedLoginBattle(bool afterLogin, const Core::Online::OnlineMatchSnapshot* start,
                                       const std::string& playerId);

private:
    PelloranApp& app_;
    bool replacingBattleConnection_ = false;
};

} // namespace Pelloran::Shell
