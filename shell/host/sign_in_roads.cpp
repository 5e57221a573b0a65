/*
 * Takes a player from the sign-in screen to the lobby by platform identity, game account or a
 * saved session, and handles commander naming. An entry method checks the busy flag, starts a
 * fresh cancellable operation and launches a static coroutine; the three roads meet in EnterLobby,
 * which imports the profile, activates the player and opens the lobby. The shared state is the
 * host's busy flag, the feedback line, the current operation and an alive flag. After a wait, a
 * road must test the alive flag before it touches the object, and then that its operation is still
 * the current one.
 */
#include "shell/host/sign_in_roads.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "audio/service/game_audio_service.h"
#include "audio/service/game_music_context.h"
#include "core/accounts/game_account_credentials.h"
#include "core/accounts/game_account_input_policy.h"
#include "core/accounts/google_sign_in_exception.h"
#include "core/backend/runtime/assigned_profile_importer.h"
#include "core/online/remote_backend_gateway.h"
#include "core/online/remote_http_transport.h"
#include "core/online/session/community_profile_revision_tracker.h"
#include "core/online/session/player_community_client.h"
#include "core/online/session/remote_online_http_gateway.h"
#include "core/profile/json_player_repository.h"
#include "core/profile/player_name_policy.h"
#include "platform/async/main_thread.h"
#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "screens/opening/startup_sequence.h"
#include "screens/signin/commander_profile_view.h"
#include "screens/signin/login_screen_view.h"
#include "shell/host/pelloran_app.h"
#include "shell/host/progress_uploads.h"
#include "shell/host/startup_performance.h"
#include "shell/missions/reward_claims.h"
#include "shell/signin/online_error_text.h"
#include "shell/signin/resume_judgement.h"
#include "ui/content/workshop_update_strip.h"
#include "ui/kit/crystal_ui.h"
#include "ui/language/game_language.h"

namespace Pelloran::Shell {

namespace {

using Core::Online::OnlineConnectionStage;
using Core::Online::OnlineSessionSnapshot;
using Core::Online::OnlineTransportKind;

// Doubles as a key: ShowLogin and LoginStage compare the current screen's name with it to tell
// whether the sign-in screen is already open and can be rebuilt in place.
constexpr std::string_view LoginScreenName = "LoginScreenHost";
constexpr std::string_view CancelledText = "登入已取消。";

// substr clamps to the token's length, so a token shorter than four characters, or an empty one,
// just compares unequal: "dev" gives false, "dev-1" gives true.
bool StartsWithDev(std::string_view token) { return token.substr(0, 4) == "dev-"; }

// One code mail on a gateway of its own; the gateway lives as long as the call.
Platform::Task<EmailSendStates::Reply> SendCodeMail(Core::Online::RemoteBackendConfiguration server,
                                                    std::string account, std::string email) {
    // A local of the coroutine, so it stays in the frame across the wait below. Returning the
    // gateway's task without awaiting it would destroy the gateway while the request is still
    // running.
    Core::Online::RemoteOnlineHttpGateway gateway(std::move(server),
                                                  std::make_shared<Core::Online::RemoteHttpTransport>());
    auto sent = gateway.SendRegistrationCodeAsync(std::move(account), std::move(email));
    co_return co_await sent;
}

// The states live until the mail's answer, even when the host goes first.
Platform::Task<std::string> KeepWhileSending(std::shared_ptr<EmailSendStates> states,
                                             Platform::Task<std::string> sent) {
    (void)states;
    // The states parameter sits in this coroutine's frame until the wait ends, and that is its
    // whole purpose; returning the inner task directly would drop the shared reference at once.
    co_return co_await sent;
}

} // namespace

SignInRoads::SignInRoads(IHostParts& app) : app_(app) {}

// Coroutines share the flag's storage, so they can still read false after this object is gone. The
// flag is lowered before the cancel, so a road that wakes because of the cancel already sees it
// and leaves the object alone.
SignInRoads::~SignInRoads() {
    *alive_ = false;
    if (operation_) operation_->Cancel();
}

// Makes the new source the only current one. An earlier road is cancelled and also stops matching
// operation_, so even an answer that ignores the cancel is dropped at its next ownership check.
SignInRoads::Operation SignInRoads::ResetOnlineOperation() {
    if (operation_) operation_->Cancel();
    operation_ = std::make_shared<Platform::CancellationSource>();
    return operation_;
}

// Ownership is pointer identity plus not being cancelled. A null operation owns nothing, which
// also covers a weak pointer that has expired.
bool SignInRoads::OwnsOnlineOperation(const Operation& operation) const {
    return operation && operation == operation_ && !operation->IsCancellationRequested();
}

// Clears the slot only for the operation that still holds it, so an old road that ends late cannot
// wipe out a newer one. Calling it twice does no harm.
void SignInRoads::CompleteOnlineOperation(const Operation& operation) {
    if (operation && operation == operation_) operation_.reset();
}

// Builds the callback the session calls with each connection stage. It holds only weak references,
// so a session that keeps the callback prolongs neither the operation nor this object, and a late
// stage changes nothing.
Core::Online::OnlineStageProgress SignInRoads::StageReporter(const Operation& operation) {
    std::weak_ptr<bool> alive = alive_;
    std::weak_ptr<Platform::CancellationSource> weak = operation;
    return [this, alive, weak](OnlineConnectionStage stage) {
        // Both tests are needed: the lock fails once nobody holds the flag, but it succeeds with
        // the value false while a suspended coroutine still shares it after destruction.
        const auto living = alive.lock();
        if (!living || !*living) return;
        if (OwnsOnlineOperation(weak.lock())) LoginStage(stage);
    };
}

// An empty preview root gives nullopt, which leaves the choice of folder to the store; otherwise
// the saved login is read and written under the preview's own folder.
RememberedLogin::Folder SignInRoads::StoreFolder() const {
    const std::string& preview = app_.State().previewProfileRoot;
    if (preview.empty()) return std::nullopt;
    return std::filesystem::path(preview);
}

// Returns true when the sign-in was refused, and the screen then already shows the reason. Callers
// ask before ResetOnlineOperation and before raising the busy flag, so a refusal leaves no
// operation behind.
bool SignInRoads::CaptureRefusesSignIn() {
    // A capture's throw-away profile never meets a server session, so nothing of it is synced or
    // uploaded, even when the capture is kept open and played.
    if (app_.State().previewProfileRoot.empty()) return false;
    EndIdle("預覽擷取不會登入伺服器。");
    return true;
}

// Ends a road on the sign-in screen. Flag and feedback must be set before ShowLogin, which closes
// the progress displays only when not busy and copies both values into the view's context. It does
// not release the operation; a road does that itself afterwards.
void SignInRoads::EndIdle(std::string feedback) {
    app_.State().loginBusy = false;
    feedback_ = std::move(feedback);
    ShowLogin();
}

// Takes a snapshot of the form state together with callbacks into this object. The values are
// copies, so a change of feedback or mode shows only after the view is built again with a new
// context.
Screens::SignIn::LoginScreenContext SignInRoads::BuildContext() {
    Screens::SignIn::LoginScreenContext context;
    using Core::Accounts::PlatformIdentityAvailability;
    OnlineStack* online = app_.Online();
    Core::Accounts::IPlatformIdentityAdapter* google = online ? online->GoogleIdentity() : nullptr;
    Core::Accounts::IPlatformIdentityAdapter* apple = online ? online->AppleIdentity() : nullptr;
    // Without an online stack, or without an adapter for that provider, the availability reads
    // NotConfigured. The callback below may then capture a null adapter, which SignIn ignores.
    context.GoogleAvailability = google ? google->Availability() : PlatformIdentityAvailability::NotConfigured;
    context.AppleAvailability = apple ? apple->Availability() : PlatformIdentityAvailability::NotConfigured;
    context.Feedback = feedback_;
    context.Busy = app_.State().loginBusy;
    context.GameAccountMode = formMode_;
    context.GameAccountName = gameAccountName_;
    context.GameAccountEmail = gameAccountEmail_;
    // The callback is set only when a saved login exists for the current store folder; otherwise
    // it keeps its default value.
    if (SavedLogin()) context.ResumeLogin = [this] { ResumeRememberedLogin(); };
    context.SignInGoogle = [this, google] { SignIn(google); };
    context.SignInApple = [this, apple] { SignIn(apple); };
    context.OpenGameAccount = [this] { SetGameAccountMode(FormMode::Login); };
    context.ShowGameAccountLogin = [this] { SetGameAccountMode(FormMode::Login); };
    context.ShowGameAccountRegister = [this] { SetGameAccountMode(FormMode::Register); };
    context.CloseGameAccount = [this] { SetGameAccountMode(FormMode::None); };
    context.LoginGameAccount = [this](std::string account, std::string password) {
        AuthenticateGameAccount(std::move(account), std::move(password), std::nullopt, false);
    };
    context.RegisterGameAccount = [this](std::string account, std::string password, std::string confirmation,
                                         std::string email, std::string code) {
        RegisterVerifiedGameAccount(std::move(account), std::move(password), std::move(confirmation), std::move(email),
                                    std::move(code));
    };
    context.SendRegistrationCode = [this](std::string account, std::string email) {
        return SendRegistrationCode(std::move(account), std::move(email));
    };
    context.EmailRetrySeconds = [this](std::string_view email) {
        return emails_->RetrySeconds(email, app_.RealtimeNow());
    };
    context.EmailWasSent = [this](std::string_view email) { return emails_->WasSent(email); };
    context.EmailSending = [this](std::string_view email) { return emails_->IsSending(email); };
    return context;
}

// Serves the idle and the busy screen alike. While a road is running the progress displays stay up
// and neither the ready mark nor the reveal is made, so a rebuild in the middle of a sign-in does
// not end its progress.
void SignInRoads::ShowLogin() {
    HostState& state = app_.State();
    if (!state.loginBusy) {
        app_.EndLoginProgress(false);
        app_.CloseSignInProgress(false, "");
    }
    // The counterpart of the start in ActivateAuthenticatedPlayer: the watchdog does not run while
    // the sign-in screen is shown.
    app_.Guard().StopServerWatchdog();
    Audio::GameAudioService::PlayMusic(Audio::GameMusicContext::Login);
    Platform::Canvas::Node* screen = app_.Screens().Screen();
    // An open sign-in screen is reused and only its modal is closed, so a change of feedback does
    // not begin a new screen. From any other screen, or none, a new one is begun.
    if (!screen || app_.Screens().CurrentScreenName() != LoginScreenName)
        screen = &app_.BeginScreen(LoginScreenName);
    else
        app_.Screens().CloseTransientModal();
    Screens::SignIn::LoginScreenView::Build(*screen, BuildContext());
    if (!state.loginBusy) {
        StartupPerformance::State(StartupPhase::LoginReady);
        // Only the first idle showing starts the waiting measurement; coming back here after a
        // failed sign-in or a sign-out does not start a second one.
        if (!loginReadyShown_) {
            loginReadyShown_ = true;
            state.loginWait = StartupPerformance::Begin("WaitingForPlayer");
        }
        // Feedback left by a failed or refused road selects the "sign in again" caption; with an
        // empty line the plain ready caption is used.
        app_.RevealDestination(feedback_.empty() ? "登入畫面已就緒" : "請重新登入");
    }
    UI::WorkshopUpdateStrip::Attach(*screen);
}

void SignInRoads::SetGameAccountMode(FormMode mode) {
    // The form cannot change under a running sign-in, whose feedback line would otherwise be
    // cleared below.
    if (app_.State().loginBusy) return;
    formMode_ = mode;
    feedback_.clear();
    ShowLogin();
}

void SignInRoads::SignIn(Core::Accounts::IPlatformIdentityAdapter* identity) {
    if (app_.State().loginBusy || !identity) return;
    if (CaptureRefusesSignIn()) return;
    // The operation, the busy flag and the progress come before ShowLogin, so the screen is built
    // in its busy form. The busy flag then turns away a second press in the entry methods.
    const Operation operation = ResetOnlineOperation();
    app_.State().loginBusy = true;
    app_.BeginLoginProgress("PlatformLogin");
    feedback_ = "正在驗證登入資料…";
    ShowLogin();
    // The returned task is not awaited, so the coroutine must report its own failures. It is
    // static and receives the alive flag beside the pointer, which lets it test the object's life
    // before using it.
    RunSignIn(this, alive_, operation, identity);
}

// Acquires the platform credential, signs in to the local session, then to the remote one, and
// enters the lobby only if both succeed. Any exception on the way, from the lobby step too, ends
// in the handling below the try block.
Platform::Task<void> SignInRoads::RunSignIn(SignInRoads* self, std::shared_ptr<const bool> alive, Operation operation,
                                            Core::Accounts::IPlatformIdentityAdapter* identity) {
    const Platform::CancellationToken cancellation = operation->Token();
    std::exception_ptr failure;
    bool cancelled = false;
    try {
        Platform::Task<Core::Online::PlatformIdentityCredential> acquired =
            identity->AcquireCredentialAsync(cancellation);
        const Core::Online::PlatformIdentityCredential credential = co_await acquired;
        // The order matters: self may dangle once the flag is false, so the flag is read first. A
        // road that lost ownership leaves silently, because the screen and the busy flag now
        // belong to whoever replaced it.
        if (!*alive || !self->OwnsOnlineOperation(operation)) co_return;
        OnlineStack& online = *self->app_.Online();
        Core::Online::PlatformIdentityCredential local = credential;
        // The local session does not get the real platform token. "dev-1" is passed on unchanged,
        // while a token such as "abc" is replaced by the placeholder; the untouched credential
        // goes to the remote session below.
        if (!StartsWithDev(credential.IdentityToken)) local.IdentityToken = std::string(LocalPlaceholderToken);
        Platform::Task<Core::Online::OnlineSignInResult> localSignIn =
            online.LocalSession().SignInAsync(local, {}, cancellation);
        const Core::Online::OnlineSignInResult localResult = co_await localSignIn;
        if (!*alive || !self->OwnsOnlineOperation(operation)) co_return;
        if (!localResult.Success) {
            self->EndIdle(LocalizeOnlineError(localResult.ErrorCode, localResult.Message));
            self->CompleteOnlineOperation(operation);
            co_return;
        }
        self->activeCredential_ = credential;
        Platform::Task<Core::Online::OnlineSignInResult> remoteSignIn =
            online.RemoteSession().SignInAsync(credential, self->StageReporter(operation), cancellation);
        const Core::Online::OnlineSignInResult remote = co_await remoteSignIn;
        if (!*alive || !self->OwnsOnlineOperation(operation)) co_return;
        // Success alone is not enough, since the snapshot is dereferenced for EnterLobby; an
        // answer without one is treated as a failure.
        if (!remote.Success || !remote.Snapshot) {
            self->EndIdle(LocalizeOnlineError(remote.ErrorCode, remote.Message));
            self->CompleteOnlineOperation(operation);
            co_return;
        }
        Platform::Task<void> entered = EnterLobby(self, alive, operation, *remote.Snapshot, credential, cancellation);
        co_await entered;
        // Nothing to clean up on this path: EnterLobby has either released the operation or left
        // because the operation was no longer its own.
        co_return;
    } catch (const Platform::OperationCancelledError&) {
        cancelled = true;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!*alive) co_return;
    // A cancelled operation no longer counts as owned, so the second half lets a cancel that was
    // not followed by a new operation still bring back the idle screen. If a newer road has taken
    // the slot, both halves are false and its screen stays untouched.
    if (self->OwnsOnlineOperation(operation) || (cancelled && operation == self->operation_)) {
        if (cancelled) {
            self->EndIdle(std::string(CancelledText));
        } else {
            // The player sees this general line unless the failure is a GoogleSignInException,
            // whose own text is shown instead. Details of other failures go to the log only.
            std::string message = "登入暫時無法完成，請稍後再試。";
            try {
                std::rethrow_exception(failure);
            } catch (const Core::Accounts::GoogleSignInException& e) {
                message = e.what();
            } catch (...) {}
            Platform::Log::Error("Platform sign-in failed: " + Platform::MessageOf(failure));
            self->EndIdle(std::move(message));
        }
    }
    self->CompleteOnlineOperation(operation);
}

// Shared entry for login and registration. Input is checked before an operation exists, so a
// refusal only rebuilds the form with the reason and never reaches the server.
void SignInRoads::AuthenticateGameAccount(std::string account, std::string password,
                                          std::optional<std::string> confirmation, bool registration) {
    if (app_.State().loginBusy || !app_.Online()) return;
    if (CaptureRefusesSignIn()) return;
    Core::Accounts::GameAccountCredentials credentials;
    // Only the account name is trimmed; spaces in a password may be intended and are passed on as
    // typed.
    credentials.AccountName = std::string(Platform::Text::Trim(account));
    credentials.Password = std::move(password);
    credentials.ConfirmPassword = confirmation.value_or(std::string());
    if (registration) {
        credentials.Email = registrationEmail_;
        credentials.VerificationCode = registrationCode_;
    }
    // The address and code have been copied into the credentials if they were needed. Clearing
    // them here, before validation, keeps a refused registration from leaving its code for the
    // next attempt.
    registrationEmail_.clear();
    registrationCode_.clear();
    gameAccountName_ = credentials.AccountName;
    // An empty string means the input is accepted; any other text is the reason, ready to be shown
    // to the player.
    const std::string refusal = Core::Accounts::GameAccountInputPolicy::Validate(credentials, registration);
    if (!refusal.empty()) {
        credentials.ClearSecrets();
        feedback_ = refusal;
        ShowLogin();
        return;
    }
    const Operation operation = ResetOnlineOperation();
    app_.State().loginBusy = true;
    app_.BeginLoginProgress(registration ? "Registration" : "AccountLogin");
    feedback_ = registration ? "正在建立遊戲帳號…" : "正在登入遊戲帳號…";
    ShowLogin();
    RunGameAccount(this, alive_, operation, std::move(credentials), registration);
}

// Runs login or registration against the remote session. Unlike the platform road it has no
// credential to hand on, so ActivateAuthenticatedPlayer makes one from the snapshot.
Platform::Task<void> SignInRoads::RunGameAccount(SignInRoads* self, std::shared_ptr<const bool> alive,
                                                 Operation operation,
                                                 Core::Accounts::GameAccountCredentials credentials,
                                                 bool registration) {
    const Platform::CancellationToken cancellation = operation->Token();
    std::exception_ptr failure;
    bool cancelled = false;
    try {
        Core::Online::RemoteOnlineGameSessionAdapter& remote = self->app_.Online()->RemoteSession();
        // The session wipes its own copy once sent; this one is wiped as the road ends.
        // Each wait on its own statement: the compiler mishandles an awaited choice's temporaries.
        Platform::Task<Core::Online::OnlineSignInResult> pending =
            registration ? remote.RegisterGameAccountAsync(credentials, self->StageReporter(operation), cancellation)
                         : remote.LoginGameAccountAsync(credentials, self->StageReporter(operation), cancellation);
        const Core::Online::OnlineSignInResult result = co_await pending;
        // Wiped as soon as the answer is in and before the ownership check, so that the early
        // exits below do not keep the password in the frame during the import that follows.
        credentials.ClearSecrets();
        if (!*alive || !self->OwnsOnlineOperation(operation)) co_return;
        if (!result.Success || !result.Snapshot) {
            self->EndIdle(LocalizeOnlineError(result.ErrorCode, result.Message));
            self->CompleteOnlineOperation(operation);
            co_return;
        }
        Platform::Task<void> entered = EnterLobby(self, alive, operation, *result.Snapshot, std::nullopt, cancellation);
        co_await entered;
        co_return;
    } catch (const Platform::OperationCancelledError&) {
        cancelled = true;
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached only after an exception, which may have skipped the wipe above. The credentials
    // belong to this frame, so they can be cleared before asking whether the host still lives.
    credentials.ClearSecrets();
    if (!*alive) co_return;
    if (self->OwnsOnlineOperation(operation) || (cancelled && operation == self->operation_)) {
        if (cancelled) {
            self->EndIdle(std::string(CancelledText));
        } else {
            Platform::Log::Error("Game-account sign-in failed: " + Platform::MessageOf(failure));
            self->EndIdle("目前無法完成登入，請確認伺服器已啟動。");
        }
    }
    self->CompleteOnlineOperation(operation);
}

// Hands the address and code over through members, because AuthenticateGameAccount takes neither
// as a parameter. gameAccountEmail_ is the lasting copy that fills the form again, while the
// registration fields are for one attempt.
void SignInRoads::RegisterVerifiedGameAccount(std::string account, std::string password, std::string confirmation,
                                              std::string email, std::string code) {
    if (app_.State().loginBusy) return;
    registrationEmail_ = email;
    gameAccountEmail_ = std::move(email);
    registrationCode_ = std::move(code);
    AuthenticateGameAccount(std::move(account), std::move(password), std::move(confirmation), true);
}

// Wires the shared mail states to this host through callbacks that survive it. The states object
// does the sending and its bookkeeping; the lambdas supply the clock, the gateway call and the
// update of the form.
Platform::Task<std::string> SignInRoads::SendRegistrationCode(std::string account, std::string email) {
    OnlineStack* online = app_.Online();
    // Built once here and copied into the sender, so the request needs neither the online stack
    // nor this object later. Without a stack the configuration is a default one.
    Core::Online::RemoteBackendConfiguration server =
        online ? online->Settings().BuildConfiguration() : Core::Online::RemoteBackendConfiguration{};
    std::weak_ptr<bool> alive = alive_;
    // Copied now because email is moved into Send below, while the started callback still needs
    // the text exactly as it was typed.
    const std::string typed = email;
    Platform::Engine* engine = app_.EngineOf();
    // The engine pointer is used only while the host lives; after that the clock answers 0.0
    // instead of touching it.
    auto clock = [alive, engine] {
        const auto living = alive.lock();
        return living && *living ? engine->RealtimeSinceStartupAsDouble() : 0.0;
    };
    auto sender = [server](std::string trimmedAccount, std::string trimmedEmail) {
        return SendCodeMail(server, std::move(trimmedAccount), std::move(trimmedEmail));
    };
    auto started = [this, alive, typed] {
        if (const auto living = alive.lock(); living && *living) gameAccountEmail_ = typed;
    };
    Platform::Task<std::string> sent =
        emails_->Send(std::move(account), std::move(email), std::move(clock), std::move(sender), std::move(started));
    return KeepWhileSending(emails_, std::move(sent));
}

const std::optional<Core::Accounts::RememberedSession>& SignInRoads::SavedLogin() {
    return remembered_.Saved(StoreFolder());
}

void SignInRoads::RememberAuthenticated(const OnlineSessionSnapshot& snapshot) {
    remembered_.Remember(snapshot, StoreFolder());
}

void SignInRoads::ForgetLogin(std::string_view accessToken) { remembered_.Forget(accessToken, StoreFolder()); }

// The session's current token is passed along with the question, and it stays empty when there is
// no online stack or no remote session.
bool SignInRoads::OwnsAuthenticatedToken(std::string_view accessToken) const {
    std::string current;
    if (OnlineStack* online = app_.Online())
        if (const auto snapshot = online->RemoteSession().Current()) current = snapshot->AccessToken;
    return remembered_.OwnsToken(accessToken, current);
}

void SignInRoads::ResumeRememberedLogin() {
    if (app_.State().loginBusy || !app_.Online()) return;
    if (CaptureRefusesSignIn()) return;
    // A copy, not a reference into the store: the token must outlast a later ForgetLogin or
    // RememberAuthenticated.
    const std::optional<Core::Accounts::RememberedSession> saved = SavedLogin();
    if (!saved) return;
    const Operation operation = ResetOnlineOperation();
    app_.State().loginBusy = true;
    feedback_ = "正在恢復登入…";
    app_.BeginLoginProgress("SessionResume");
    // During the opening the resume runs behind it and no sign-in screen is built; a refusal or
    // failure shows the screen later.
    if (!app_.State().openingView) ShowLogin();
    RunResume(this, alive_, operation, *saved);
}

// Trades the saved token for a live session. A good answer leads to the lobby; a refusal is judged
// further, because a server that cannot be reached must not cost the player the saved login.
Platform::Task<void> SignInRoads::RunResume(SignInRoads* self, std::shared_ptr<const bool> alive, Operation operation,
                                            Core::Accounts::RememberedSession saved) {
    const Platform::CancellationToken cancellation = operation->Token();
    try {
        OnlineStack& online = *self->app_.Online();
        const std::optional<std::string>& held = self->remembered_.AuthenticatedToken();
        // True unless the token already authenticated in this run equals the saved one. With
        // nothing held, as after a fresh start, it is true; with "A" held and "A" saved it is
        // false.
        const bool newClient = !held || *held != saved.AccessToken;
        Platform::Task<ResumeReply> resumed = online.Community().Resume(saved.AccessToken, cancellation, newClient);
        const ResumeReply reply = co_await resumed;
        if (!*alive || !self->OwnsOnlineOperation(operation)) co_return;
        switch (ReadResumeAnswer(reply, saved.PlayerId)) {
        // The throw goes to the catch-all below, so a session for another player is never entered.
        // The player gets the retry message and the saved record is not removed here.
        case ResumeAnswer::Mismatch: throw Platform::InvalidOperationError("Saved identity mismatch");
        case ResumeAnswer::Restore: {
            const OnlineSessionSnapshot snapshot =
                *online.RemoteSession().RestoreValidatedSession(*reply.Value->Session).Snapshot;
            // The old token stopped working with the rotation: the new one is kept before any wait.
            self->RememberAuthenticated(snapshot);
            Platform::Task<void> entered = EnterLobby(self, alive, operation, snapshot, std::nullopt, cancellation);
            co_await entered;
            co_return;
        }
        case ResumeAnswer::Refused: break;
        }
        const std::string token = saved.AccessToken;
        // The flag is read before self, so the judgement can ask this after the host is gone and
        // simply gets false.
        std::function<bool()> owns = [self, alive, token] { return *alive && self->OwnsAuthenticatedToken(token); };
        std::function<Platform::Task<StatusReply>()> status = [&online, token, cancellation] {
            return online.Community().SessionStatus(token, cancellation, false);
        };
        // Combines the refusal with a status query, if the judgement makes one, and with whether
        // the token is still ours. Only its Forget verdict removes the record here.
        Platform::Task<ResumeVerdict> judged = JudgeRefusedResume(reply, std::move(owns), std::move(status));
        const ResumeVerdict verdict = co_await judged;
        if (!*alive || !self->OwnsOnlineOperation(operation)) co_return;
        switch (verdict) {
        case ResumeVerdict::HandleReplaced:
            // The operation is released first, so the guard's handling does not run while this
            // road still counts as current.
            self->CompleteOnlineOperation(operation);
            self->app_.Guard().HandleReplacedLogin(saved.AccessToken);
            co_return;
        case ResumeVerdict::Forget:
            // Works on this coroutine's own copy of the session, so removing the stored record
            // does not pull the token away from under the call.
            self->ForgetLogin(saved.AccessToken);
            self->feedback_ = "登入已失效，請重新登入。";
            break;
        case ResumeVerdict::Keep: self->feedback_ = "暫時無法連線；登入紀錄仍保留，可按「恢復登入」重試。"; break;
        }
        // Spelled out instead of calling EndIdle, because the feedback was already set in the
        // switch; the flag must still fall before ShowLogin, which reads it.
        self->app_.State().loginBusy = false;
        self->CompleteOnlineOperation(operation);
        self->ShowLogin();
        co_return;
    } catch (...) {
        // Cancellation lands here as well as real failures. The ownership test below keeps a
        // cancelled or replaced road from drawing over the screen.
        if (*alive) Platform::Log::Warning("The remembered session could not be resumed.");
    }
    if (!*alive) co_return;
    if (self->OwnsOnlineOperation(operation)) self->EndIdle("無法恢復登入，請重試連線。");
    self->CompleteOnlineOperation(operation);
}

// The common last stretch. The import comes before activation so that the player's runtime starts
// from the profile the server keeps. An exception from the import passes to the calling road,
// which shows the message, and no player is activated.
Platform::Task<void> SignInRoads::EnterLobby(SignInRoads* self, std::shared_ptr<const bool> alive, Operation operation,
                                             OnlineSessionSnapshot snapshot,
                                             std::optional<Core::Online::PlatformIdentityCredential> credential,
                                             Platform::CancellationToken cancellation) {
    Platform::Task<void> imported = self->ImportAuthenticatedProfile(snapshot, cancellation);
    co_await imported;
    if (!*alive || !self->OwnsOnlineOperation(operation)) co_return;
    self->ActivateAuthenticatedPlayer(snapshot, credential);
    self->RememberAuthenticated(snapshot);
    // The public data is synced, and the results kept while signed out go, without holding up the lobby.
    self->app_.Areas().Community().SyncProfileAfterSignIn(snapshot, cancellation);
    // A server that keeps no profile of this player yet is given the device's, also in the background.
    if (snapshot.Transport == OnlineTransportKind::RemoteServer) self->app_.Uploads().UploadFirstProfile(cancellation);
    // State is settled before the lobby opens: left busy, the flag would make the entry methods
    // ignore the next sign-in, and old feedback or an open form would reappear on the next sign-in
    // screen.
    self->app_.State().loginBusy = false;
    self->feedback_.clear();
    self->formMode_ = FormMode::None;
    // From here a late stage report is ignored. This object also no longer cancels the token,
    // which the background work started above still carries.
    self->CompleteOnlineOperation(operation);
    self->app_.ShowLobby();
}

// A member coroutine, so it must prove after each wait that the object still lives. It reports a
// lost host by throwing rather than returning; otherwise the caller could not tell an abandoned
// import from a finished one.
Platform::Task<void> SignInRoads::ImportAuthenticatedProfile(OnlineSessionSnapshot snapshot,
                                                             Platform::CancellationToken cancellation) {
    // A session that does not come from the remote server has no server profile to fetch, so the
    // local one is used as it is.
    if (snapshot.Transport != OnlineTransportKind::RemoteServer) co_return;
    app_.BeginPlayerSync();
    OnlineStack* online = app_.Online();
    if (!online) co_return;
    std::weak_ptr<bool> alive = alive_;
    // A module operation left on the device settles against the local file before the server's
    // profile replaces it.
    Platform::Task<void> recovered = app_.Areas().Modules().RecoverPendingModuleBeforeImport(snapshot, cancellation);
    co_await recovered;
    cancellation.ThrowIfCancellationRequested();
    if (const auto living = alive.lock(); !living || !*living) throw Platform::OperationCancelledError();
    Core::Online::RemoteBackendGateway gateway(online->Settings().BuildConfiguration(),
                                               std::make_shared<Core::Online::RemoteHttpTransport>());
    Core::Profile::JsonPlayerRepository repository(app_.ProfileRoot(), snapshot.PlayerId);
    PlayerRuntime* runtime = app_.Runtime();
    // The running service is passed only if it belongs to this same player. Signing in as B while
    // A's runtime is still up gives null, so A's service is not mixed into B's import.
    Core::Profile::PlayerService* earlier =
        runtime && runtime->playerId == snapshot.PlayerId ? runtime->playerService.get() : nullptr;
    Platform::Task<void> imported = Core::Backend::AssignedProfileImporter::ImportAsync(
        gateway, repository, snapshot.PlayerId, snapshot.AccessToken, cancellation, earlier);
    co_await imported;
    cancellation.ThrowIfCancellationRequested();
    // The token alone does not cover this: cancellation and the end of the host are separate
    // signals, and the member calls that follow need the host.
    if (const auto living = alive.lock(); !living || !*living) throw Platform::OperationCancelledError();
    // The bundles the server knows were bought; a failed read keeps the import going without them.
    auto progress = gateway.SendAsync<RechargeProgress>(Core::Online::RemoteHttpMethod::Get,
                                                        RewardClaims::ProgressRoute(snapshot.PlayerId), {},
                                                        snapshot.AccessToken, cancellation);
    const auto read = co_await progress;
    cancellation.ThrowIfCancellationRequested();
    const auto living = alive.lock();
    if (!living || !*living) throw Platform::OperationCancelledError();
    // The wardrobe the server keeps, unless the one held for this player is newer.
    app_.Areas().Wardrobe().KeepCloset(
        snapshot.PlayerId, read.Success && read.Value && read.Value->Closet ? &*read.Value->Closet : nullptr);
    if (read.Success && read.Value) {
        app_.Areas().Store().KeepVerifiedBundles(snapshot.PlayerId, read.Value->OwnedBundles);
    } else {
        Platform::Log::Warning("The bought bundles could not be read at sign-in: " + read.ErrorCode);
    }
    // Two bars may show the same step, each on its own scale: 74 on the sign-in layer and 86 in
    // the opening, if one is on screen.
    app_.ShowSignInProgress(74, "正在同步隊伍與獎盃…");
    if (Screens::Opening::StartupSequence* opening = app_.State().openingView.Get())
        opening->Report(86, "正在同步隊伍與獎盃…");
}

// Makes the snapshot's player the active one: runtime first, then name and settings, then both
// sessions and the watchdog. A blank player id changes nothing, since a runtime cannot be tied to
// it.
void SignInRoads::ActivateAuthenticatedPlayer(const OnlineSessionSnapshot& snapshot,
                                              std::optional<Core::Online::PlatformIdentityCredential> credential) {
    if (Platform::Text::IsBlank(snapshot.PlayerId)) return;
    app_.Settings().GoogleLink().Reset();
    HostState& state = app_.State();
    state.nextLoginMatchCheck = 0;
    // A server sign-in first probes for a hosted match still running for this player.
    state.checkHostedMatchAfterLogin = snapshot.Transport == OnlineTransportKind::RemoteServer;
    app_.InitializePlayerRuntime(snapshot.PlayerId);
    if (PlayerRuntime* runtime = app_.Runtime())
        runtime->playerService->InitializeAuthenticatedDisplayName(snapshot.DisplayName);
    app_.ApplyPlayerSettings();
    // Game-account and resume roads arrive without a credential. One is made from the snapshot,
    // with the player id as its token and "game-account" when the provider is blank; a provider
    // that is present is kept.
    if (!credential) {
        Core::Online::PlatformIdentityCredential made;
        made.Provider = Platform::Text::IsBlank(snapshot.Provider) ? std::string("game-account") : snapshot.Provider;
        made.IdentityToken = snapshot.PlayerId;
        made.Nonce = std::string(Core::Online::LocalMirrorNonce);
        made.DisplayName = snapshot.DisplayName;
        credential = std::move(made);
    }
    activeCredential_ = credential;
    OnlineStack& online = *app_.Online();
    // The local session is signed in under the server's player id, not the platform token, so the
    // mirror carries the same identity whichever road was taken.
    Core::Online::PlatformIdentityCredential mirror;
    mirror.Provider = activeCredential_->Provider;
    mirror.IdentityToken = snapshot.PlayerId;
    mirror.Nonce = std::string(Core::Online::LocalMirrorNonce);
    mirror.DisplayName = snapshot.DisplayName;
    // The local session completes at once; nothing waits for it.
    online.LocalSession().SignInAsync(std::move(mirror), {}, {});
    online.AdoptRemoteSession(snapshot);
    if (snapshot.Transport == OnlineTransportKind::RemoteServer) app_.Guard().StartServerWatchdog();
}

// Updates the feedback line, the progress bar and an open sign-in screen for one connection stage.
// It runs through StageReporter, which has already checked that the operation is current.
void SignInRoads::LoginStage(OnlineConnectionStage stage) {
    const std::string_view text = LoginStageText(stage);
    feedback_ = std::string(text);
    // A stage whose percentage is zero or less changes the text only and leaves the bar where it
    // is.
    if (const int percent = LoginStagePercent(stage); percent > 0) app_.ShowSignInProgress(percent, text);
    // The open sign-in screen shows the new line in place; behind the opening nothing is built.
    if (Platform::Canvas::Node* screen = app_.Screens().Screen();
        screen && app_.Screens().CurrentScreenName() == LoginScreenName)
        Screens::SignIn::LoginScreenView::Build(*screen, BuildContext());
}

void SignInRoads::ShowCommanderSetup() {
    Platform::Canvas::Node& screen = app_.BeginScreen("CommanderProfileScreen");
    UI::CrystalUi::Background(screen, "CrystalBackdrop", "UI/LobbyBackgrounds/CelestialPlaza");
    Screens::SignIn::CommanderProfileView::Build(screen, [this](std::string name, std::string language) {
        return SubmitCommanderProfile(std::move(name), std::move(language));
    });
}

// Returns a message when the card should stay and show it, and nullopt when the profile was saved
// or the card no longer matters. With a server session the server is asked first, and local data
// changes only after its answer.
Platform::Task<std::optional<std::string>> SignInRoads::SubmitCommanderProfile(std::string name, std::string language) {
    std::string normalised, code, message;
    if (!Core::Profile::PlayerNamePolicy::TryNormalize(name, normalised, code, message)) co_return message;
    // The screen at the moment of the click; stillOwned compares it with the current one to notice
    // that the player has moved on.
    const Platform::Canvas::Ref<Platform::Canvas::Node> owner = app_.Screens().Screen();
    PlayerRuntime* runtime = app_.Runtime();
    // Held weakly so that a waiting request does not keep a former player's service alive; with no
    // runtime it is empty and stillOwned is false.
    const std::weak_ptr<Core::Profile::PlayerService> service =
        runtime ? runtime->playerService : std::shared_ptr<Core::Profile::PlayerService>();
    const std::weak_ptr<bool> alive = alive_;
    // A card left meanwhile, or another player's runtime, applies nothing.
    auto stillOwned = [this, alive, owner, service] {
        const auto living = alive.lock();
        const auto players = service.lock();
        return living && *living && players && owner && owner.Get() == app_.Screens().Screen() && app_.Runtime() &&
               app_.Runtime()->playerService == players;
    };
    OnlineStack* online = app_.Online();
    const std::optional<OnlineSessionSnapshot> session =
        online ? online->RemoteSession().Current() : std::optional<OnlineSessionSnapshot>();
    if (session && session->Transport == OnlineTransportKind::RemoteServer) {
        auto renamed = online->Community().Rename(session->AccessToken, normalised, language);
        const auto reply = co_await renamed;
        // stillOwned comes first because it proves the host is alive before app_ is read. The
        // session must also still be the one that asked, or a rename for one login could be
        // written into the next.
        if (!stillOwned() || !app_.Online() ||
            !Core::Online::CommunityProfileRevisionTracker::OwnsSession(session,
                                                                        app_.Online()->RemoteSession().Current()))
            co_return std::nullopt;
        // A reply for another player id is refused just like a failed one, so a foreign profile is
        // never written into this player's file.
        if (!reply.Success || !reply.Value || !reply.Value->Player ||
            reply.Value->Player->PlayerId != session->PlayerId)
            co_return std::string("無法儲存個人檔案，請重試。");
        const Core::Online::PublicPlayerData player = *reply.Value->Player;
        app_.Areas().Community().ApplyCommunityProfile(&player, session->PlayerId);
        // The server's values win over what was typed. The chosen language stays only when the
        // server names one the game does not support.
        if (UI::GameLanguage::Supports(player.CommanderLanguage)) language = player.CommanderLanguage;
        normalised = player.DisplayName;
    } else {
        // Saved on a later turn of the main thread: the lobby replaces the card, which is still in
        // its button's click.
        Platform::TaskCompletionSource<> turn;
        // The lambda holds its own copy of the completion source, and the wait below resumes when
        // the main thread reaches the posted entry.
        Platform::MainThreadQueue::Default().Post([turn]() mutable { turn.TrySetResult(); });
        co_await turn.GetTask();
        if (!stillOwned()) co_return std::nullopt;
    }
    // The lock cannot come back empty: both branches have just passed stillOwned and no wait lies
    // between.
    const std::shared_ptr<Core::Profile::PlayerService> players = service.lock();
    Core::Profile::PlayerProfile& profile = players->Profile();
    profile.DisplayName = normalised;
    profile.CommanderLanguage = language;
    players->Save();
    // The language is selected before the lobby is built, so its texts already appear in the
    // chosen one.
    UI::GameLanguage::Select(UI::GameLanguage::ForProfile(profile));
    app_.ShowLobby();
    co_return std::nullopt;
}

} // namespace Pelloran::Shell
