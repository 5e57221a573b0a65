#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/online/remote_backend_gateway.h"
#include "platform/canvas/node.h"
#include "screens/settings/participation_view.h"
#include "screens/settings/settings_menu_context.h"
#include "shell/host/host_parts.h"
#include "shell/signin/google_link_flow.h"

namespace Pelloran::Shell {

// The settings panel over whatever screen shows: it builds the panel's context from the services,
// performs each change the panel asks for, and keeps the game account's Google link beside it.
class SettingsOverlay final : private IGoogleLinkHost {
public:
    // The maker's web site that carries the two account pages.
    static constexpr std::string_view WebSite = "https://vexmoor.com";
    static constexpr std::string_view PrivacyPath = "/vexmoor/privacy/";
    static constexpr std::string_view AccountDeletionPath = "/vexmoor/account-deletion/";
    static constexpr std::string_view ParticipationRoute = "/participation";

    explicit SettingsOverlay(IHostParts& app);
    ~SettingsOverlay() override;
    SettingsOverlay(const SettingsOverlay&) = delete;
    SettingsOverlay& operator=(const SettingsOverlay&) = delete;

    // Opens the panel, or refreshes the open one in place.
    void Show();
    void Close();
    void ChangeInterfaceLanguage(std::string code);
    void OpenParticipation(Platform::Canvas::Node& overlay);
    // A new screen closed the panel with the screen it stood on.
    void OnBeginScreen();

    Screens::Settings::SettingsMenuContext BuildContext();
    Platform::Canvas::Node* Overlay() const { return overlay_.Get(); }
    const std::string& Feedback() const { return feedback_; }
    GoogleLinkFlow& GoogleLink() { return googleLink_; }
    bool IsNativeGoogleIdentity() const override;

private:
    // IGoogleLinkHost.
    std::optional<Core::Online::OnlineSessionSnapshot> RemoteSnapshot() const override;
    const void* ShownSettingsOverlay() const override;
    void ShowSettingsOverlay() override { Show(); }
    void SetSettingsFeedback(std::string message) override { feedback_ = std::move(message); }
    Platform::Task<Core::Online::RemoteCallResult<GoogleLinkStatusResponse>>
    RequestLinkStatus(std::string accessToken, Platform::CancellationToken cancellation) override;
    Platform::Task<Core::Online::PlatformIdentityCredential>
    AcquireGoogleCredential(Platform::CancellationToken cancellation) override;
    Platform::Task<void> PostLink(Core::Online::PlatformIdentityCredential credential, std::string accessToken,
                                  Platform::CancellationToken cancellation) override;

    std::optional<Core::Online::OnlineSessionSnapshot> ResolveSignedInSession() const;
    std::shared_ptr<Core::Online::RemoteBackendGateway> Gateway();
    void ManageGoogleLink();
    void OpenWebPage(std::string_view path);
    static Platform::Task<void> RunDevelopmentLink(SettingsOverlay* self, std::shared_ptr<const bool> alive);
    static Platform::Task<std::optional<Screens::Settings::ParticipationReply>>
    RequestParticipation(std::shared_ptr<Core::Online::RemoteBackendGateway> gateway, std::string playerId,
                         std::string accessToken, std::optional<Screens::Settings::ParticipationChange> change,
                         Platform::CancellationToken cancellation, std::function<bool()> current);

    IHostParts& app_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    Platform::Canvas::Ref<Platform::Canvas::Node> overlay_;
    std::string feedback_;
    std::shared_ptr<Core::Online::RemoteBackendGateway> gateway_;
    GoogleLinkFlow googleLink_{*this};
};

} // namespace Pelloran::Shell
