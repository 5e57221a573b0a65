#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/online/platform_identity_credential.h"
#include "core/online/remote_call_result.h"
#include "core/online/session/online_session_records.h"
#include "platform/async/cancellation.h"
#include "platform/async/task.h"
#include "screens/settings/settings_menu_context.h"

namespace Pelloran::Shell {

// GET "/auth/game-account/google/status".
struct GoogleLinkStatusResponse {
    bool Linked = false;
};

// What the Google link of a game account needs of the host.
class IGoogleLinkHost {
public:
    virtual ~IGoogleLinkHost() = default;
    virtual bool IsNativeGoogleIdentity() const = 0;
    // The game server session's current snapshot, or none.
    virtual std::optional<Core::Online::OnlineSessionSnapshot> RemoteSnapshot() const = 0;
    // The open settings panel, while it is shown and not closing; null otherwise.
    virtual const void* ShownSettingsOverlay() const = 0;
    virtual void ShowSettingsOverlay() = 0;
    virtual void SetSettingsFeedback(std::string message) = 0;
    virtual Platform::Task<Core::Online::RemoteCallResult<GoogleLinkStatusResponse>>
    RequestLinkStatus(std::string accessToken, Platform::CancellationToken cancellation) = 0;
    virtual Platform::Task<Core::Online::PlatformIdentityCredential>
    AcquireGoogleCredential(Platform::CancellationToken cancellation) = 0;
    // Raises with the refusal's message when the server refuses.
    virtual Platform::Task<void> PostLink(Core::Online::PlatformIdentityCredential credential, std::string accessToken,
                                          Platform::CancellationToken cancellation) = 0;
};

// The game account's Google link as the settings panel shows it: one status per session, asked of
// the server when the panel opens, and the link itself. Every late answer is dropped unless its
// generation, its panel and its session are still the ones shown.
class GoogleLinkFlow {
public:
    using Status = Screens::Settings::GoogleLinkStatus;

    static constexpr const char* ExpiredMessage = "登入已失效，請重新登入後確認 Google 綁定。";
    static constexpr const char* RetryMessage = "無法確認 Google 綁定狀態，請按「重試連線」。";
    static constexpr const char* SignInFirstMessage = "請先使用遊戲帳號登入，再綁定 Google 以保留進度。";
    static constexpr const char* OpeningMessage = "正在開啟 Google 帳號選擇…";
    static constexpr const char* LinkedMessage = "Google 已綁定，下次可使用 Google 登入原本帳號。";
    static constexpr const char* CancelledMessage = "已取消綁定，原本帳號不變。";

    explicit GoogleLinkFlow(IGoogleLinkHost& host) : host_(host) {}
    ~GoogleLinkFlow();
    GoogleLinkFlow(const GoogleLinkFlow&) = delete;
    GoogleLinkFlow& operator=(const GoogleLinkFlow&) = delete;

    void Reset();
    void CancelStatusRequest();
    // Ends a running link without forgetting the status; its busy flag clears when it returns.
    void CancelLink();
    std::optional<Core::Online::OnlineSessionSnapshot> PrepareSession();
    bool CanDisplayResult(const void* overlay, const Core::Online::OnlineSessionSnapshot& owner) const;
    void RefreshStatus();
    void Link();

    Status CurrentStatus() const { return status_; }
    bool Busy() const { return busy_; }
    int32_t StatusGeneration() const { return statusGeneration_; }
    int32_t LinkGeneration() const { return linkGeneration_; }

private:
    static Platform::Task<void> RunStatus(GoogleLinkFlow* self, std::shared_ptr<const bool> alive,
                                          Core::Online::OnlineSessionSnapshot session);
    static Platform::Task<void> RunLink(GoogleLinkFlow* self, std::shared_ptr<const bool> alive,
                                        Core::Online::OnlineSessionSnapshot session);

    IGoogleLinkHost& host_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    Status status_ = Status::Unknown;
    std::optional<std::string> statusPlayer_, statusToken_;
    int32_t statusGeneration_ = 0;
    std::shared_ptr<Platform::CancellationSource> statusOperation_;
    bool busy_ = false;
    std::shared_ptr<Platform::CancellationSource> linkOperation_;
    int32_t linkGeneration_ = 0;
};

void FromJson(const Platform::Json::json& j, GoogleLinkStatusResponse& value);

} // namespace Pelloran::Shell
