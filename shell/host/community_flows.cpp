// The social page's flows: the friends landing, the leaderboard and the search, the long-poll watch
// of the shown page, the per-session caches and the friends warm-up after sign-in.
#include "shell/host/pelloran_app.h"

namespace Pelloran::Shell {

bool CommunityLists::Landing() const { return false; }
bool CommunityLists::FriendsLanding() const { return false; }

void PelloranApp::ShowSocialLanding() {}
void PelloranApp::ShowFriends() {}
void PelloranApp::ShowLeaderboard() {}
void PelloranApp::LoadCommunityPage() {}
void PelloranApp::PrefetchFriends() {}
void PelloranApp::BuildFriendsContent(Platform::Ui::Node&) {}
Platform::Ui::Node& PelloranApp::CreateCommunityBody(Platform::Ui::Node& root, bool) { return root; }
void PelloranApp::BuildCommunityBody(Platform::Ui::Node&, bool, std::optional<std::string>,
                                     const Core::Online::CommunityPageData*, std::optional<std::string>) {}
void PelloranApp::ShowCommunityPlayer(const Core::Online::PublicPlayerData*) {}
void PelloranApp::ClearCommunityLists() {}
void PelloranApp::CancelFriendsWarmup() {}
bool PelloranApp::CanLoadFriends(const std::optional<Core::Online::OnlineSessionSnapshot>&) { return false; }

} // namespace Pelloran::Shell
