// Public profiles: one's own public data and appearance kept in step with the community server, the
// profile page of oneself or another player, its friend button, the appearance editors and the paid
// rename.
#include "shell/host/pelloran_app.h"

namespace Pelloran::Shell {

void PelloranApp::CompleteProfileSync(Core::Online::OnlineSessionSnapshot,
                                      std::optional<Core::Online::RemoteCallResult<Core::Online::CommunityReply>>,
                                      Platform::CancellationToken) {}
Platform::Task<void> PelloranApp::RefreshProfileAppearance(Core::Online::OnlineSessionSnapshot) {
    return Platform::CompletedTask();
}
void PelloranApp::ApplyProfileAppearance(const Core::Online::PlayerProfileDetails*, std::string_view) {}
void PelloranApp::ShowPlayerProfile() {}
void PelloranApp::OpenPlayerProfile(std::string, std::optional<Core::Online::PublicPlayerData>) {}
void PelloranApp::ShowProfileAvatarEditor() {}
void PelloranApp::ShowProfileBiographyEditor() {}
void PelloranApp::SaveProfileAppearance(std::shared_ptr<Screens::Social::ProfileEditDialog>, std::string, std::string,
                                        std::string, int64_t) {}
void PelloranApp::ShowRenamePlayerModal() {}
Platform::Task<void> PelloranApp::RenamePlayer(std::string, std::string) { return Platform::CompletedTask(); }

} // namespace Pelloran::Shell
