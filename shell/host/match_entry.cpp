#include "shell/host/match_entry.h"

#include "shell/host/pelloran_app.h"

namespace Pelloran::Shell {

MatchEntry::MatchEntry(PelloranApp& app) : app_(app) {}
MatchEntry::~MatchEntry() = default;

void MatchEntry::RequestMatchStart(Core::Match::MatchMode mode) { app_.BuildMatch(mode); }
void MatchEntry::ConnectBattle(Core::Match::MatchMode, bool, bool) {}
void MatchEntry::ConnectSelected(Core::Match::MatchMode, bool, bool, std::string, std::string) {}
void MatchEntry::ConnectContest(Core::Match::MatchMode, bool, bool, std::string, std::string, std::string, std::string,
                                int) {}
void MatchEntry::JoinContest(std::string_view) {}
bool MatchEntry::LobbyMatchNavigationLocked() const { return onlineOperation_ != nullptr; }
bool MatchEntry::OwnsOnlineOperation(const Operation& operation) const {
    return operation && operation == onlineOperation_ && !operation->IsCancellationRequested();
}
void MatchEntry::ResetOnlineOperation() {
    if (onlineOperation_) onlineOperation_->Cancel();
    DisposeOnlineOperation();
}
void MatchEntry::DisposeOnlineOperation() {
    onlineOperation_.reset();
    loginMatchProbe_.reset();
}
void MatchEntry::CompleteOnlineOperation(const Operation& operation) {
    if (operation && operation == onlineOperation_) DisposeOnlineOperation();
}
void MatchEntry::CancelOnlineOperation(bool) { ResetOnlineOperation(); }
void MatchEntry::CloseConnectionOverlay() {
    if (matchConnectionOverlay_) matchConnectionOverlay_->Close();
    matchConnectionOverlay_.reset();
}
bool MatchEntry::ConnectionOverlayOpen() const { return matchConnectionOverlay_ != nullptr; }
void MatchEntry::LeaveOnlineMatchAsync() {}

} // namespace Pelloran::Shell
