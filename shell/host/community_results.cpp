// The pending online match results: the player's queue file and its flush to the community server.
#include "shell/host/pelloran_app.h"

namespace Pelloran::Shell {

// Both arguments are ignored: nothing is kept in memory or written to disk.
void PelloranApp::QueueOnlineResult(std::string_view, std::optional<std::string>) {}

// The co_return makes this a coroutine, which is how an empty body yields a Task<void>; it awaits
// nothing and does not look at the session.
Platform::Task<void> PelloranApp::FlushCommunityResults(std::optional<Core::Online::OnlineSessionSnapshot>) {
    co_return;
}

// False for every session, whoever is signed in.
bool PelloranApp::OwnsCommunityResultSession(const Core::Online::OnlineSessionSnapshot&) const { return false; }

void PelloranApp::CompleteCommunityResult(const Core::Online::OnlineSessionSnapshot&,
                                          const Core::Online::CommunityResultRequest&,
                                          const std::optional<Core::Online::MatchResultReceipt>&) {}

bool PelloranApp::OwnsResultView(std::string_view, std::string_view) const { return false; }

void PelloranApp::RefreshResultSettlementStatus(std::string_view, std::string_view, std::string_view) {}

// The path is empty for every player, so it names no file.
std::filesystem::path PelloranApp::ResultsPath(std::string_view) const { return {}; }

// Returns a default queue without reading the disk, so nothing given to WriteResults comes back
// here.
Core::Online::PendingCommunityResults PelloranApp::ReadResults(std::string_view) const { return {}; }

void PelloranApp::WriteResults(std::string_view, const Core::Online::PendingCommunityResults&) const {}

void PelloranApp::ApplyCommunityProfile(const Core::Online::PublicPlayerData*, std::string_view) {}

} // namespace Pelloran::Shell
