#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/online/session/online_match_records.h"
#include "core/records/match_mode.h"
#include "platform/async/cancellation.h"
#include "screens/online/match_connection_overlay_view.h"

namespace Pelloran::Shell {

class PelloranApp;

// The road from a start request to a built match: the local entry with its curtain, the one
// cancellable online connection with its modal, the draft practice and the league. Main thread only.
class MatchEntry {
public:
    using Operation = std::shared_ptr<Platform::CancellationSource>;

    explicit MatchEntry(PelloranApp& app);
    ~MatchEntry();
    MatchEntry(const MatchEntry&) = delete;
    MatchEntry& operator=(const MatchEntry&) = delete;

    void RequestMatchStart(Core::Match::MatchMode mode);
    void ConnectBattle(Core::Match::MatchMode mode, bool resumeOnly, bool afterLogin);
    void ConnectSelected(Core::Match::MatchMode mode, bool resumeOnly, bool afterLogin, std::string friendId,
                         std::string inviteId);
    void ConnectContest(Core::Match::MatchMode mode, bool resumeOnly, bool afterLogin, std::string friendId,
                        std::string inviteId, std::string contest, std::string reunion, int reunionSeconds);
    void JoinContest(std::string_view kind);

    bool LobbyMatchNavigationLocked() const;
    // The one online operation in progress (a connection or a sign-in flow), or none.
    const Operation& OnlineOperation() const { return onlineOperation_; }
    bool LoginProbeRunning() const { return loginMatchProbe_ != nullptr; }
    bool OwnsOnlineOperation(const Operation& operation) const;
    void ResetOnlineOperation();
    void DisposeOnlineOperation();
    void CompleteOnlineOperation(const Operation& operation);
    void CancelOnlineOperation(bool closeOverlay);
    // Closes the connection modal, if one is open, and forgets it.
    void CloseConnectionOverlay();
    bool ConnectionOverlayOpen() const;
    void LeaveOnlineMatchAsync();

private:
    PelloranApp& app_;
    Operation onlineOperation_;
    Operation loginMatchProbe_;
    std::shared_ptr<Screens::Online::MatchConnectionOverlayHandle> matchConnectionOverlay_;
};

} // namespace Pelloran::Shell
