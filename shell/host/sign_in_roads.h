#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/accounts/game_account_credentials.h"
#include "core/accounts/platform_identity_adapter.h"
#include "core/online/platform_identity_credential.h"
#include "core/online/session/online_game_session.h"
#include "core/online/session/online_session_records.h"
#include "platform/async/cancellation.h"
#include "platform/async/task.h"
#include "screens/signin/login_screen_context.h"
#include "shell/host/host_parts.h"
#include "shell/signin/email_send_states.h"
#include "shell/signin/remembered_login.h"

namespace Pelloran::Shell {

// The host's side of signing a player in: the sign-in screen and its context, the four roads
// (platform credential, game-account login, registration with the mailed code, the remembered
// session), the profile import and the switch to the signed-in player. Main thread only.
class SignInRoads {
public:
    using FormMode = Screens::SignIn::GameAccountFormMode;
    // What the local session is given for a platform credential that is not a development one: the
    // local session only forms a player id from it and checks nothing.
    static constexpr std::string_view LocalPlaceholderToken = "platform-credential";

    explicit SignInRoads(IHostParts& app);
    ~SignInRoads();
    SignInRoads(const SignInRoads&) = delete;
    SignInRoads& operator=(const SignInRoads&) = delete;

    void ShowLogin();
    void SetGameAccountMode(FormMode mode);
    void SignIn(Core::Accounts::IPlatformIdentityAdapter* identity);
    void AuthenticateGameAccount(std::string account, std::string password, std::optional<std::string> confirmation,
                                 bool registration);
    void RegisterVerifiedGameAccount(std::string account, std::string password, std::string confirmation,
                                     std::string email, std::string code);
    Platform::Task<std::string> SendRegistrationCode(std::string account, std::string email);
    void ResumeRememberedLogin();

    bool HasSavedLogin() { return SavedLogin().has_value(); }
    const std::optional<Core::Accounts::RememberedSession>& SavedLogin();
    void RememberAuthenticated(const Core::Online::OnlineSessionSnapshot& snapshot);
    void ForgetLogin(std::string_view accessToken);
    bool OwnsAuthenticatedToken(std::string_view accessToken) const;
    // The token this process signed in with, while the remote session is rebuilt.
    void HoldAuthenticatedToken(std::string accessToken) { remembered_.Hold(std::move(accessToken)); }

    // The signed-in player's server profile written into the player's profile file. A local snapshot
    // imports nothing. Raises on a server profile that cannot be read or is inconsistent.
    Platform::Task<void> ImportAuthenticatedProfile(Core::Online::OnlineSessionSnapshot snapshot,
                                                    Platform::CancellationToken cancellation);
    void ActivateAuthenticatedPlayer(const Core::Online::OnlineSessionSnapshot& snapshot,
                                     std::optional<Core::Online::PlatformIdentityCredential> credential);
    void LoginStage(Core::Online::OnlineConnectionStage stage);

    // The first-run commander card on the crystal backdrop.
    void ShowCommanderSetup();
    // The card's submit: the name policy's message, or nothing once saved (the lobby then opens on
    // the next pump, after the card's click has ended).
    Platform::Task<std::optional<std::string>> SubmitCommanderProfile(std::string name, std::string language);

    Screens::SignIn::LoginScreenContext BuildContext();

    // State for the screen and tests.
    FormMode GameAccountMode() const { return formMode_; }
    const std::string& Feedback() const { return feedback_; }
    const std::string& GameAccountName() const { return gameAccountName_; }
    const std::string& GameAccountEmail() const { return gameAccountEmail_; }
    const EmailSendStates& EmailStates() const { return *emails_; }
    const std::optional<Core::Online::PlatformIdentityCredential>& ActiveCredential() const {
        return activeCredential_;
    }

    // What a sign-out or a lost session leaves of the form, and the line the sign-in screen shows next.
    void SetFeedback(std::string feedback) { feedback_ = std::move(feedback); }
    void ResetGameAccountForm(bool forgetName) {
        formMode_ = FormMode::None;
        if (forgetName) gameAccountName_.clear();
    }
    void ForgetActiveCredential() { activeCredential_.reset(); }

    using Operation = std::shared_ptr<Platform::CancellationSource>;
    // The operation pattern: a road begins by replacing whatever ran, continues after each wait only
    // while it still owns its operation and completes it at its end.
    Operation ResetOnlineOperation();
    bool OwnsOnlineOperation(const Operation& operation) const;
    void CompleteOnlineOperation(const Operation& operation);
    const Operation& CurrentOperation() const { return operation_; }

private:
    Core::Online::OnlineStageProgress StageReporter(const Operation& operation);
    RememberedLogin::Folder StoreFolder() const;
    // True (with its notice) when a capture is running: its profile never signs in.
    bool CaptureRefusesSignIn();
    void EndIdle(std::string feedback);

    static Platform::Task<void> RunSignIn(SignInRoads* self, std::shared_ptr<const bool> alive, Operation operation,
                                          Core::Accounts::IPlatformIdentityAdapter* identity);
    static Platform::Task<void> RunGameAccount(SignInRoads* self, std::shared_ptr<const bool> alive,
                                               Operation operation, Core::Accounts::GameAccountCredentials credentials,
                                               bool registration);
    static Platform::Task<void> RunResume(SignInRoads* self, std::shared_ptr<const bool> alive, Operation operation,
                                          Core::Accounts::RememberedSession saved);
    // Where every road ends: the server's profile imported, the player active and kept, the lobby shown.
    static Platform::Task<void> EnterLobby(SignInRoads* self, std::shared_ptr<const bool> alive, Operation operation,
                                           Core::Online::OnlineSessionSnapshot snapshot,
                                           std::optional<Core::Online::PlatformIdentityCredential> credential,
                                           Platform::CancellationToken cancellation);

    IHostParts& app_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    Operation operation_;
    FormMode formMode_ = FormMode::None;
    std::string feedback_;
    std::string gameAccountName_;
    std::string gameAccountEmail_;
    std::string registrationEmail_;
    std::string registrationCode_;
    // Shared with a code mail in flight, which may end after the host.
    std::shared_ptr<EmailSendStates> emails_ = std::make_shared<EmailSendStates>();
    RememberedLogin remembered_;
    std::optional<Core::Online::PlatformIdentityCredential> activeCredential_;
    bool loginReadyShown_ = false;
};

} // namespace Pelloran::Shell
