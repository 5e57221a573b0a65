/*
 * Ends a session in one of three ways: the server stops answering, the account is signed in
 * elsewhere, or the player signs out. A watchdog runs the probe, whose answers lead to the
 * disconnect or replaced-login notice; the disconnect notice then checks the server at growing
 * intervals and resumes a saved login. Coroutines that outlive a call share the `alive_` flag and
 * test it before touching the guard. The current online operation marks which sign-out may still
 * change the screen, while `loginBusy` keeps sign-in and sign-out from overlapping.
 */
#include "shell/host/session_guard.h"

#include <exception>
#include <optional>

#include "core/accounts/android_google_identity_adapter.h"
#include "core/online/remote_backend_gateway.h"
#include "core/online/remote_http_transport.h"
#include "platform/async/when_any.h"
#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/canvas/text.h"
#include "screens/meta_art/dialogue_view.h"
#include "shell/host/pelloran_app.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/ui_transition.h"
#include "ui/language/game_language.h"

namespace Pelloran::Shell {

namespace {

namespace Ui = Platform::Canvas;
using Core::Online::RemoteBackendGateway;

constexpr std::string_view DisconnectTitle = "與伺服器斷開連線";
constexpr std::string_view SignedOutUnconfirmed = "已登出此裝置；伺服器登出確認未完成。";

// Works on its own configuration, so the probe timeout doesn't affect other gateways. `Online()`
// must not be null, which both callers have checked beforehand.
std::shared_ptr<RemoteBackendGateway> ProbeGateway(const IHostParts& app) {
    Core::Online::RemoteBackendConfiguration server = app.Online()->Settings().BuildConfiguration();
    server.TimeoutSeconds = SessionGuard::ProbeTimeoutSeconds;
    return std::make_shared<RemoteBackendGateway>(std::move(server),
                                                  std::make_shared<Core::Online::RemoteHttpTransport>());
}

// The gateway stays with the call until it is sent.
Platform::Task<bool> Healthy(std::shared_ptr<RemoteBackendGateway> gateway, Platform::CancellationToken cancellation) {
    auto checked = gateway->CheckHealthAsync(std::move(cancellation));
    const auto health = co_await checked;
    co_return health.Success&& health.Value&& health.Value->Ok;
}

// `done` is a copy that completes the same task RealSeconds has handed out, so it may outlive that
// call.
Platform::Routine CompleteAfter(double seconds, Platform::TaskCompletionSource<> done) {
    co_await Platform::WaitRealSeconds(seconds);
    done.TrySetResult();
}

} // namespace

SessionGuard::SessionGuard(IHostParts& app) : app_(app) {}

// The flag falls first, so a coroutine that wakes later finds it false. They hold the flag by
// shared pointer and can read it after the guard is gone.
SessionGuard::~SessionGuard() {
    *alive_ = false;
    serverWatchdog_.Stop();
}

// Empty stands for "no remote session", and callers rely on it: SignOut then turns to the saved
// token.
std::string SessionGuard::RemoteAccessToken() const {
    if (OnlineStack* online = app_.Online())
        if (const auto current = online->RemoteSession().Current()) return current->AccessToken;
    return {};
}

std::string SessionGuard::RemotePlayerId() const {
    if (OnlineStack* online = app_.Online())
        if (const auto current = online->RemoteSession().Current()) return current->PlayerId;
    return {};
}

// True from the time a server-ordered match has its authority until its reward is recorded.
// Meanwhile a lost connection must not sign the player out.
bool SessionGuard::ServerOrderedMatchUnsettled() const {
    const BattleReferences& battle = app_.State().battle;
    return battle.serverOrdered && battle.authority && !battle.matchRewardRecorded;
}

bool SessionGuard::IsNativeGoogleIdentity() const {
    OnlineStack* online = app_.Online();
    return online && dynamic_cast<Core::Accounts::AndroidGoogleIdentityAdapter*>(online->GoogleIdentity()) != nullptr;
}

// Both holders are reset, because OwnsOnlineOperation is false as long as Entry still has an
// operation of its own. The one from SignIn is the one returned.
SessionGuard::Operation SessionGuard::ResetOnlineOperation() {
    app_.Entry().ResetOnlineOperation();
    return app_.SignIn().ResetOnlineOperation();
}

bool SessionGuard::OwnsOnlineOperation(const Operation& operation) const {
    return app_.SignIn().OwnsOnlineOperation(operation) && !app_.Entry().OnlineOperation();
}

void SessionGuard::CompleteOnlineOperation(const Operation& operation) {
    app_.SignIn().CompleteOnlineOperation(operation);
}

// Also used to begin again after an excused disconnect; each start builds a new probe gateway.
void SessionGuard::StartServerWatchdog() {
    if (!app_.Online()) return;
    probeGateway_ = ProbeGateway(app_);
    serverWatchdog_.Start([this](Platform::CancellationToken cancellation) { return Probe(cancellation); },
                          [this] { HandleServerDisconnected(); }, ProbeIntervalSeconds, ProbeFailureLimit);
}

Platform::Task<bool> SessionGuard::Probe(Platform::CancellationToken cancellation) {
    return RunProbe(this, alive_, std::move(cancellation));
}

// Returns false only for a failure that should count towards the limit. Moments that say nothing
// about the server, such as a pause or a changed token, return true. It is static and takes
// `alive` by value, so the flag can be read even if `self` is gone.
Platform::Task<bool> SessionGuard::RunProbe(SessionGuard* self, std::shared_ptr<const bool> alive,
                                            Platform::CancellationToken cancellation) {
    IHostParts& app = self->app_;
    // A paused app, a return to the foreground or a recovery speak for the server themselves.
    auto standingAside = [&app] {
        return app.Clock().AppPaused() || app.State().foregroundCheckRunning || app.Recovery().RecoveringHostedMatch();
    };
    if (standingAside() || !app.Online()) co_return true;
    const std::string access = self->RemoteAccessToken();
    // A restart can replace `probeGateway_` during the wait; the local pointer keeps this one
    // usable for the health check.
    std::shared_ptr<RemoteBackendGateway> gateway = self->probeGateway_;
    auto watched = app.Online()->Community().SessionStatus(access, cancellation, true);
    const auto status = co_await watched;
    if (!*alive) co_return true;
    // A different token means the player signed out or in during the wait, so the answer concerns
    // an older session and must not be acted on.
    if (cancellation.IsCancellationRequested() || app.State().foregroundCheckRunning || app.Clock().AppPaused() ||
        self->RemoteAccessToken() != access)
        co_return true;
    // Tested before the match and trial excuses below, so a replaced login takes effect even then.
    // It returns true because the notice is already up and no disconnect should follow.
    if ((status.Value && status.Value->Replaced) || status.ErrorCode == "session-replaced") {
        self->HandleReplacedLogin(access);
        co_return true;
    }
    // Both the call and the reply itself must report success.
    const bool answered = status.Success && status.Value && status.Value->Success;
    if (answered) {
        self->ShowInviteCount(self->RemotePlayerId(), status.Value->PendingInvites);
        app.Road().RetryPendingTrialCheckpoint();
    }
    if (app.Clock().AppPaused() || app.Recovery().PlayingLocalTrial() || self->ServerOrderedMatchUnsettled())
        co_return true;
    // A server without the status route still counts while its health answers.
    if (status.StatusCode == 404 && gateway) {
        auto healthy = Healthy(gateway, cancellation);
        co_return co_await healthy;
    }
    co_return answered;
}

// The owner is stored beside the count, so a number can be matched to its player. It is kept in
// the state even when no navigation is there to show it.
void SessionGuard::ShowInviteCount(const std::string& playerId, int32_t count) {
    HostState& state = app_.State();
    state.inviteOwner = playerId;
    state.openInvites = count;
    if (auto* navigation = app_.Screens().Navigation()) navigation->PendingInvites(count);
}

void SessionGuard::HandleServerDisconnected() {
    if (!*alive_ || !app_.Canvas() || !app_.Online()) return;
    // A match that still needs the server, or a trial on the device, keeps the session and watches on.
    if (app_.Clock().AppPaused() || app_.Recovery().PlayingLocalTrial() || ServerOrderedMatchUnsettled()) {
        // The failure limit has been reached, so watching begins anew and the question comes up
        // again after further failed probes.
        StartServerWatchdog();
        return;
    }
    serverWatchdog_.Stop();
    ResetOnlineOperation();
    app_.Entry().CloseConnectionOverlay();
    // Forgets the active credential but not the saved login, which is why the check below can
    // still offer to resume.
    LocalSignOut();

    if (app_.SignIn().HasSavedLogin()) {
        // The owner screen is known once the notice is built; the buttons read it then.
        auto owned = std::make_shared<Ui::Ref<Ui::Node>>();
        // Shared by the retry button and the background wait. The screen and `loginBusy` tests let
        // whichever comes first act, and the other then does nothing.
        std::function<void()> resume = [this, owned] {
            if (!*owned || app_.Screens().Screen() != owned->Get() || app_.State().loginBusy) return;
            // The saved login may have disappeared while the notice was open; the login page is
            // then the only way on.
            if (!app_.SignIn().HasSavedLogin()) {
                app_.ShowLogin();
                return;
            }
            app_.Screens().CloseTransientModal();
            app_.SignIn().ResumeRememberedLogin();
        };
        auto backToLogin = [this, owned] {
            if (*owned && app_.Screens().Screen() == owned->Get()) app_.ShowLogin();
        };
        Ui::Ref<Ui::Node> dialog;
        ShowNotice(DisconnectedScreen, DisconnectNotice, DisconnectTitle, "正在等候網路恢復…", true, resume,
                   backToLogin, "立即重試", "回到登入", owned.get(), &dialog);
        app_.EngineOf()->StartRoutine(WaitForLobbyConnection(*owned, dialog, resume), alive_);
        return;
    }
    ShowNotice(DisconnectedScreen, DisconnectNotice, DisconnectTitle, "請確認網路狀態後重新登入。", false,
               [this] { app_.ShowLogin(); }, nullptr, "回到登入", {});
}

Platform::Routine SessionGuard::WaitForLobbyConnection(Ui::Ref<Ui::Node> owner, Ui::Ref<Ui::Node> dialog,
                                                       std::function<void()> resume) {
    // Holds while this very notice is in front, visible and not closing, and no sign-in runs. It
    // is asked again after each wait, because the player may have pressed a button meanwhile.
    auto active = [this, owner, dialog] {
        Ui::Node* shown = dialog.Get();
        if (!owner || app_.Screens().Screen() != owner.Get() || !shown || app_.Screens().TransientModal() != shown ||
            !shown->ActiveInHierarchy() || app_.State().loginBusy)
            return false;
        const UI::UiTransition* transition = shown->GetComponent<UI::UiTransition>();
        return !transition || !transition->Closing();
    };
    auto status = [dialog](const std::string& text) {
        if (Ui::Node* shown = dialog.Get())
            if (Ui::Node* message = shown->FindDescendant("Message", true))
                if (auto* label = message->GetComponent<Ui::Text>()) label->SetText(text);
    };
    std::shared_ptr<RemoteBackendGateway> gateway = ProbeGateway(app_);
    // Seconds before the next check, doubled after each failure: 1, 2, 4 and so on, until the
    // value exceeds LongestReconnectDelay.
    int32_t delay = 1;
    while (delay <= LongestReconnectDelay && active()) {
        // Waits second by second rather than once for the whole delay, so the countdown moves and
        // a closed notice ends the routine within about a second.
        for (int32_t left = delay; left >= 1; --left) {
            status(UI::GameLanguage::Translate("網路恢復後將自動連回大廳。") + "\n" +
                   UI::GameLanguage::Format("{0} 秒後再次檢查", left));
            co_await Platform::WaitRealSeconds(1);
            if (!active()) co_return;
        }
        status(UI::GameLanguage::Translate("正在確認伺服器連線…"));
        Platform::CancellationSource check;
        Platform::Task<bool> healthy = Healthy(gateway, check.Token());
        // Polled frame by frame instead of awaited, so that closing the notice can cancel a check
        // still under way.
        while (!healthy.IsCompleted()) {
            co_await Platform::NextFrame();
            if (!active()) {
                check.Cancel();
                co_return;
            }
        }
        bool ok = false;
        try {
            // Get rethrows what the check threw; an error counts as "not reachable" and leads to
            // the next delay.
            ok = healthy.Get();
        } catch (...) {
            ok = false;
        }
        if (ok) {
            while (app_.Clock().AppPaused()) co_await Platform::NextFrame();
            // The app may have been paused for long, so the notice is tested again before the
            // login resumes.
            if (active() && resume) resume();
            co_return;
        }
        delay *= 2;
    }
    // Automatic checks end here, but the notice stays and its retry button still works.
    if (active()) status(UI::GameLanguage::Translate("暫時無法連線。請檢查網路後按「立即重試」。"));
}

// Comes from the probe. A token that is no longer the authenticated one is ignored, and a second
// report while the notice is up changes nothing.
void SessionGuard::HandleReplacedLogin(std::string access) {
    if (!app_.SignIn().OwnsAuthenticatedToken(access)) return;
    if (app_.Screens().CurrentScreenName() == ReplacedScreen || !app_.Canvas()) return;
    app_.Recovery().CancelForegroundRecovery();
    serverWatchdog_.Stop();
    ResetOnlineOperation();
    app_.State().checkHostedMatchAfterLogin = false;
    app_.Entry().CloseConnectionOverlay();
    app_.RevealDestination("請重新登入");
    // Unlike a lost connection, this also forgets the saved login, so the player has to sign in
    // again instead of being resumed.
    app_.SignIn().ForgetLogin(access);
    LocalSignOut();
    ShowNotice(ReplacedScreen, ReplacedNotice, "登入通知", "您的帳號在別處登入！", false, [this] { app_.ShowLogin(); },
               nullptr, {}, {});
}

// Hides the current screen, begins a new one and places the dialogue over it. `owner` and `dialog`
// are optional outputs, filled last, so callbacks that read them must not do so while the notice
// is being built.
void SessionGuard::ShowNotice(std::string_view screen, std::string_view name, std::string_view title,
                              std::string_view message, bool confirmation, std::function<void()> accept,
                              std::function<void()> cancel, std::string_view acceptLabel, std::string_view cancelLabel,
                              Ui::Ref<Ui::Node>* owner, Ui::Ref<Ui::Node>* dialog) {
    if (Ui::Node* current = app_.Screens().Screen()) current->SetActive(false);
    Ui::Node& root = app_.BeginScreen(screen);
    // The notice stands over the game's own backdrop, not an empty screen.
    UI::CrystalUi::Background(root, "CrystalBackdrop", "UI/LobbyBackgrounds/CelestialPlaza");
    ScreenModel& screens = app_.Screens();
    Ui::Node& shown = Screens::MetaArt::DialogueView::Build(
        *app_.Canvas(), std::string(name), title, message, confirmation, std::move(accept), std::move(cancel),
        [&screens](Ui::Node* overlay) { screens.DismissTransientModal(overlay); }, true, acceptLabel, false, {},
        nullptr, cancelLabel);
    screens.SetTransientModal(&shown);
    if (owner) *owner = &root;
    if (dialog) *dialog = &shown;
}

// Lets a task finish with nobody waiting for it: cancellation is expected and stays silent, other
// errors are logged. An invalid task means there was nothing to do.
Platform::Task<void> SessionGuard::ObserveDisconnectCleanup(Platform::Task<void> task) {
    if (!task.IsValid()) co_return;
    try {
        co_await task;
    } catch (const Platform::OperationCancelledError&) {
    } catch (...) {
        Platform::Log::Warning("Disconnected session cleanup: " + Platform::MessageOf(std::current_exception()));
    }
}

void SessionGuard::LocalSignOut() {
    app_.Settings().GoogleLink().Reset();
    SignInRoads& roads = app_.SignIn();
    roads.ForgetActiveCredential();
    if (OnlineStack* online = app_.Online()) {
        // Started while the sessions still exist, before DropRemoteSession. The tasks are not
        // awaited, so the notice doesn't depend on a server that may be unreachable.
        if (online->RemoteSession().Current()) ObserveDisconnectCleanup(online->RemoteSession().SignOutAsync({}));
        if (online->LocalSession().Current()) ObserveDisconnectCleanup(online->LocalSession().SignOutAsync({}));
        online->DropRemoteSession();
    }
    app_.Areas().Community().ClearCommunityLists();
    app_.ReleaseLobbyCache();
    HostState& state = app_.State();
    app_.Areas().Missions().SetMissionIntroPresentedThisSession(false);
    roads.ResetGameAccountForm(false);
    state.loginBusy = false;
    roads.SetFeedback({});
}

// Counts failures only while the probe screen is shown. There the first failure waits 1 second,
// the second 3 seconds, and the third gives up and opens the login page. Away from that screen the
// count stays as it is.
void SessionGuard::RetryLoginMatchCheck() {
    HostState& state = app_.State();
    int32_t& failures = app_.ProbeFailures();
    if (app_.Screens().CurrentScreenName() == ProbeScreen) {
        const int32_t count = failures;
        failures = count + 1;
        if (count >= 2) {
            state.checkHostedMatchAfterLogin = false;
            state.loginBusy = false;
            app_.SignIn().SetFeedback("無法確認戰局狀態，請檢查網路後重新登入。");
            app_.ShowLogin();
            return;
        }
    }
    state.checkHostedMatchAfterLogin = true;
    state.nextLoginMatchCheck = app_.UnscaledTimeNow() + (failures == 1 ? 1.0 : 3.0);
}

void SessionGuard::SignOut() {
    HostState& state = app_.State();
    if (state.loginBusy || !app_.Online()) return;
    app_.Settings().Close();
    app_.Settings().GoogleLink().Reset();
    SignInRoads& roads = app_.SignIn();
    // Saved login, tokens, provider and player id are all read before the steps that forget them;
    // in a later order there would be nothing left to revoke.
    const std::optional<Core::Accounts::RememberedSession> saved = roads.SavedLogin();
    std::string revoke = RemoteAccessToken();
    if (revoke.empty() && saved) revoke = saved->AccessToken;
    const std::string provider = roads.ActiveCredential() ? roads.ActiveCredential()->Provider : std::string();
    roads.ForgetLogin(revoke);
    const std::string player = RemotePlayerId();
    // The saved token can differ from the live one. It is forgotten too if it belongs to the same
    // player; another player's saved login stays.
    if (saved && saved->AccessToken != revoke && !player.empty() && saved->PlayerId == player)
        roads.ForgetLogin(saved->AccessToken);
    roads.ForgetActiveCredential();

    const Operation operation = ResetOnlineOperation();
    // Set after the reset and held until RunSignOut ends, so a second press returns at the top of
    // this method.
    state.loginBusy = true;
    serverWatchdog_.Stop();
    roads.SetFeedback("正在安全登出…");
    if (PlayerRuntime* runtime = app_.Runtime())
        if (runtime->playerService) runtime->playerService->Save();
    RunSignOut(this, alive_, operation, std::move(revoke), provider);
}

// Asks the server to end the token, for at most RevocationLimitSeconds. False means "not
// confirmed" and changes only the feedback, not the local sign-out. No token means nothing to
// revoke, hence true.
Platform::Task<bool> SessionGuard::Revoke(SessionGuard* self, std::string token) {
    if (token.empty()) co_return true;
    Platform::Task<Core::Online::RemoteCallResult<Core::Online::CommunityReply>> logout =
        self->app_.Online()->Community().Logout(token);
    Platform::Task<void> limit = self->RealSeconds(RevocationLimitSeconds);
    auto first = Platform::WhenAny(logout, limit);
    const size_t winner = co_await first;
    // The index follows the argument order: 0 is the logout, 1 the time limit.
    if (winner != 0) {
        // The request goes on unobserved by the player; its end is only logged.
        auto settled = [](Platform::Task<Core::Online::RemoteCallResult<Core::Online::CommunityReply>> call)
            -> Platform::Task<void> {
            auto finished = call;
            (void)co_await finished;
        };
        ObserveDisconnectCleanup(settled(logout));
        co_return false;
    }
    try {
        const auto reply = logout.Get();
        // 401 counts as done, because the server no longer accepts the token.
        co_return reply.Success || reply.StatusCode == 401;
    } catch (...) {
        co_return false;
    }
}

Platform::Task<void> SessionGuard::RealSeconds(double seconds) {
    Platform::TaskCompletionSource<> done;
    app_.EngineOf()->StartRoutine(CompleteAfter(seconds, done), alive_);
    return done.GetTask();
}

// An invalid task means no platform sign-out applies, and the caller must test for that before
// awaiting. Google is tested first and, with the native adapter, matches whatever the provider
// name says.
Platform::Task<void> SessionGuard::PlatformSignOut(const std::string& provider,
                                                   Platform::CancellationToken cancellation) {
    OnlineStack* online = app_.Online();
    if (!online) return Platform::Task<void>();
    Core::Accounts::IPlatformIdentityAdapter* google = online->GoogleIdentity();
    Core::Accounts::IPlatformIdentityAdapter* apple = online->AppleIdentity();
    if ((IsNativeGoogleIdentity() || Platform::Text::EqualsOrdinalIgnoreCase(provider, "google")) && google)
        return google->SignOutAsync(std::move(cancellation));
    if (Platform::Text::EqualsOrdinalIgnoreCase(provider, "apple") && apple)
        return apple->SignOutAsync(std::move(cancellation));
    return Platform::Task<void>();
}

Platform::Task<void> SessionGuard::RunSignOut(SessionGuard* self, std::shared_ptr<const bool> alive,
                                              Operation operation, std::string revokeToken, std::string provider) {
    const Platform::CancellationToken cancellation = operation->Token();
    // Started before the sessions are dropped and left running beside the local steps, so its time
    // limit overlaps with them.
    Platform::Task<bool> revocation = Revoke(self, std::move(revokeToken));
    bool cancelled = false;
    std::exception_ptr failure;
    try {
        OnlineStack& online = *self->app_.Online();
        Platform::Task<void> remote = online.RemoteSession().Current()
                                          ? online.RemoteSession().SignOutAsync(cancellation)
                                          : Platform::CompletedTask();
        Platform::Task<void> local = online.LocalSession().Current() ? online.LocalSession().SignOutAsync(cancellation)
                                                                     : Platform::CompletedTask();
        online.DropRemoteSession();
        auto both = Platform::WhenAll(remote, local);
        co_await both;
        // Each task is awaited by itself as well, so that an error in either one surfaces here and
        // reaches the handlers below.
        co_await remote;
        co_await local;
        // A newer operation may have taken over during the wait. It then owns the screen and
        // `loginBusy`, so this one leaves without touching them.
        if (!*alive || !self->OwnsOnlineOperation(operation)) co_return;
        Platform::Task<void> platform = self->PlatformSignOut(provider, cancellation);
        if (platform.IsValid()) co_await platform;
        const bool revoked = co_await revocation;
        if (!*alive || !self->OwnsOnlineOperation(operation)) co_return;
        IHostParts& app = self->app_;
        app.Areas().Community().ClearCommunityLists();
        app.ReleaseLobbyCache();
        HostState& state = app.State();
        app.Areas().Missions().SetMissionIntroPresentedThisSession(false);
        app.SignIn().ResetGameAccountForm(true);
        state.loginBusy = false;
        app.SignIn().SetFeedback(revoked ? std::string() : std::string(SignedOutUnconfirmed));
        self->CompleteOnlineOperation(operation);
        app.ShowLogin();
        co_return;
    } catch (const Platform::OperationCancelledError&) {
        // C++ forbids co_await inside a handler, so the handlers only note what happened and the
        // work follows after them.
        cancelled = true;
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        // Lets the revocation finish before the login page returns; its result no longer matters
        // on this road.
        co_await revocation;
    } catch (...) {}
    if (!*alive) co_return;
    // Cancellation can itself end ownership, so a cancelled operation still counts as current if
    // SignIn holds the same one and Entry has none. Without this, `loginBusy` would stay set after
    // a cancelled sign-out.
    const bool current =
        self->OwnsOnlineOperation(operation) ||
        (cancelled && operation == self->app_.SignIn().CurrentOperation() && !self->app_.Entry().OnlineOperation());
    if (current) {
        IHostParts& app = self->app_;
        app.State().loginBusy = false;
        if (cancelled) {
            app.SignIn().SetFeedback("已清除本機登入狀態。");
        } else {
            app.SignIn().SetFeedback("登出未完整完成，已清除本機登入狀態。");
            app.SignIn().ForgetActiveCredential();
            Platform::Log::Warning("Sign-out did not complete: " + Platform::MessageOf(failure));
        }
        self->CompleteOnlineOperation(operation);
        app.ShowLogin();
    }
    self->CompleteOnlineOperation(operation);
}

} // namespace Pelloran::Shell
