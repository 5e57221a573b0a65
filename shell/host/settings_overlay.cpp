/*
 * Builds the settings panel, carries out what its controls ask for and shows the outcome in the
 * same panel. Show gathers a fresh context from the services, then refreshes the open panel or
 * builds a new one; the setting callbacks in that context change a service, store a feedback line
 * and come back to Show. overlay_ names the current panel, and the exit animation and the
 * participation modal compare against it before they act. The class also serves the Google link
 * flow as its host, supplying sessions, credentials and server calls.
 */
#include "shell/host/settings_overlay.h"

#include <exception>
#include <utility>

#include "core/accounts/android_google_identity_adapter.h"
#include "core/accounts/google_account_link_service.h"
#include "core/accounts/google_sign_in_exception.h"
#include "core/online/remote_http_transport.h"
#include "core/settings/game_settings_service.h"
#include "platform/base/json_fields.h"
#include "platform/base/text.h"
#include "platform/device/web_page_opener.h"
#include "screens/settings/battle_frame_report.h"
#include "screens/settings/settings_menu_view.h"
#include "shell/host/pelloran_app.h"
#include "ui/kit/ui_transition.h"
#include "ui/language/game_language.h"

namespace Pelloran::Shell {

namespace Ui = Platform::Canvas;
using Core::Online::OnlineSessionSnapshot;
using Core::Online::RemoteHttpMethod;
using Core::Profile::DamageNumberDisplayMode;
using Screens::Settings::ParticipationChange;
using Screens::Settings::ParticipationReply;
using Screens::Settings::SettingsMenuContext;
using Screens::Settings::SettingsMenuView;
using UI::GameLanguage;

SettingsOverlay::SettingsOverlay(IHostParts& app) : app_(app) {}

SettingsOverlay::~SettingsOverlay() {
    *alive_ = false;
    googleLink_.Reset();
}

// The device's own Google sign-in, which links on the game server.
bool SettingsOverlay::IsNativeGoogleIdentity() const {
    OnlineStack* online = app_.Online();
    // dynamic_cast turns a null identity into null, so no online stack, no identity and any other
    // kind of adapter all answer false.
    return online && dynamic_cast<Core::Accounts::AndroidGoogleIdentityAdapter*>(online->GoogleIdentity()) != nullptr;
}

std::optional<OnlineSessionSnapshot> SettingsOverlay::RemoteSnapshot() const {
    OnlineStack* online = app_.Online();
    return online ? online->RemoteSession().Current() : std::nullopt;
}

// A panel playing its exit animation counts as not shown, although overlay_ still refers to it
// until the animation ends. The untyped pointer serves to tell one panel from another.
const void* SettingsOverlay::ShownSettingsOverlay() const {
    Ui::Node* overlay = overlay_.Get();
    if (!overlay || !overlay->ActiveInHierarchy()) return nullptr;
    if (const auto* transition = overlay->GetComponent<UI::UiTransition>(); transition && transition->Closing())
        return nullptr;
    return overlay;
}

// The server's session wins over the local one, but a session with a blank player id is passed
// over: a remote id of " " beside a local "p1" gives the local session.
std::optional<OnlineSessionSnapshot> SettingsOverlay::ResolveSignedInSession() const {
    OnlineStack* online = app_.Online();
    if (!online) return std::nullopt;
    auto remote = online->RemoteSession().Current();
    if (remote && !Platform::Text::IsBlank(remote->PlayerId)) return remote;
    auto local = online->LocalSession().Current();
    if (local && !Platform::Text::IsBlank(local->PlayerId)) return local;
    return std::nullopt;
}

// Needs a runtime whose settings, account links and player service exist, because they are
// dereferenced here. The values are a snapshot of this moment, while the callbacks look up the
// runtime or online stack again when pressed.
SettingsMenuContext SettingsOverlay::BuildContext() {
    PlayerRuntime& runtime = *app_.Runtime();
    const std::optional<OnlineSessionSnapshot> signedIn = ResolveSignedInSession();
    SettingsMenuContext c;
    c.Settings = runtime.gameSettings->Current();
    c.GoogleAccount = runtime.googleAccountLinks->Current();
    // On the device's own sign-in the link runs through googleLink_ and the server, so the local
    // link service is not asked whether it is available.
    c.GoogleAvailability = IsNativeGoogleIdentity() ? Core::Accounts::AccountLinkAvailability::Ready
                                                    : runtime.googleAccountLinks->Availability();
    c.LinkStatus = googleLink_.CurrentStatus();
    c.GoogleLinkBusy = googleLink_.Busy();
    c.SignedIn = signedIn.has_value();
    const std::string& profileName = runtime.playerService->Profile().DisplayName;
    // Provider and name fall back separately. A session with a blank provider and the name "Mei"
    // takes its provider from the active credential but keeps "Mei"; a blank name gives way to the
    // profile's.
    if (signedIn && !Platform::Text::IsBlank(signedIn->Provider)) {
        c.SignedInProvider = signedIn->Provider;
        c.SignedInDisplayName = Platform::Text::IsBlank(signedIn->DisplayName) ? profileName : signedIn->DisplayName;
    } else {
        const auto& credential = app_.SignIn().ActiveCredential();
        c.SignedInProvider = credential ? credential->Provider : std::string();
        c.SignedInDisplayName =
            signedIn && !Platform::Text::IsBlank(signedIn->DisplayName) ? signedIn->DisplayName : profileName;
    }
    c.Feedback = feedback_;

    // The message is stored before Show, which copies feedback_ into the next context. The
    // callbacks capture this helper by value because they outlive the call that made it.
    auto after = [this](std::string message) {
        feedback_ = std::move(message);
        Show();
    };
    c.ToggleMusic = [this, after] {
        PlayerRuntime* r = app_.Runtime();
        if (!r) return;
        // The present setting is read at the press rather than taken from the context, so two
        // presses on the same panel switch the music off and on again.
        const bool on = !r->gameSettings->Current().MusicEnabled;
        r->gameSettings->SetMusicEnabled(on);
        after(on ? "音樂已開啟" : "音樂已關閉");
    };
    c.ToggleSound = [this, after] {
        PlayerRuntime* r = app_.Runtime();
        if (!r) return;
        const bool on = !r->gameSettings->Current().SoundEnabled;
        r->gameSettings->SetSoundEnabled(on);
        after(on ? "音效已開啟" : "音效已關閉");
    };
    c.SetDamageNumberMode = [this, after](DamageNumberDisplayMode mode) {
        PlayerRuntime* r = app_.Runtime();
        if (!r) return;
        r->gameSettings->SetDamageNumberDisplayMode(mode);
        after(mode == DamageNumberDisplayMode::Stationary ? "傷害數字已改為定點顯示"
              : mode == DamageNumberDisplayMode::Off      ? "傷害數字已關閉"
                                                          : "傷害數字已改為浮動顯示");
    };
    c.SetFrameRate = [this, after](int32_t rate) {
        PlayerRuntime* r = app_.Runtime();
        if (!r) return;
        r->gameSettings->SetTargetFrameRate(rate);
        after(GameLanguage::Format("幀率上限已設為 {0} FPS", rate));
    };
    c.OpenStats = [this](Ui::Node& overlay) { OpenParticipation(overlay); };
    c.OpenPerformance = [this](Ui::Node& overlay) {
        // A press from a panel that is no longer the current one is ignored.
        if (overlay_.Is(&overlay)) Screens::Settings::BattleFrameReport::Open(overlay);
    };
    c.SetLanguage = [this](std::string code) { ChangeInterfaceLanguage(std::move(code)); };
    c.SignInGoogle = [this] {
        // Closing first also cancels a link or status request in progress, before the sign-in
        // begins.
        Close();
        if (OnlineStack* online = app_.Online()) app_.SignIn().SignIn(online->GoogleIdentity());
    };
    c.ManageGoogleLink = [this] { ManageGoogleLink(); };
    c.RefreshGoogleLinkStatus = [this] { googleLink_.RefreshStatus(); };
    c.Logout = [this] { app_.Guard().SignOut(); };
    c.Close = [this] { Close(); };
    c.OpenPrivacyPolicy = [this] { OpenWebPage(PrivacyPath); };
    c.RequestAccountDeletion = [this] { OpenWebPage(AccountDeletionPath); };
    return c;
}

void SettingsOverlay::Show() {
    Ui::Node* canvas = app_.Canvas();
    PlayerRuntime* runtime = app_.Runtime();
    if (!app_.Screens().Screen() || !canvas || !runtime || !runtime->gameSettings || !runtime->googleAccountLinks)
        return;
    // Runs before BuildContext, which reads the link flow's status and busy flag.
    const std::optional<OnlineSessionSnapshot> linkSession = googleLink_.PrepareSession();
    // Taken before overlay_ is assigned below. It is true at the end only when an open panel could
    // not be refreshed in place, and then no new status request is sent.
    const bool wasOpen = static_cast<bool>(overlay_);
    const SettingsMenuContext context = BuildContext();
    if (Ui::Node* open = overlay_.Get(); open && SettingsMenuView::Refresh(*open, context)) return;
    Ui::Node& overlay = SettingsMenuView::Build(*canvas, context);
    overlay_ = &overlay;
    app_.Screens().SetSettingsOverlay(&overlay);
    if (linkSession && !wasOpen) googleLink_.RefreshStatus();
}

void SettingsOverlay::Close() {
    Ui::Node* overlay = overlay_.Get();
    // Cleared even when no panel is open, so that the next opening does not repeat an old message.
    feedback_.clear();
    if (!overlay) return;
    googleLink_.CancelStatusRequest();
    // Closing the panel also ends a link in progress: its answer is no longer shown.
    googleLink_.CancelLink();
    Ui::Ref<Ui::Node> closing = overlay;
    UI::UiTransition::ExitAndDestroy(closing, [this, closing, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.expired()) return;
        // Another panel may have taken the reference while this one was animating out; only the
        // closing panel's own reference, or an empty one, is reset.
        if (overlay_ == closing || !overlay_) overlay_ = nullptr;
    });
}

// Drops the reference at once with no exit animation, because the panel goes with its screen.
// Unlike Close, it does not cancel a link in progress.
void SettingsOverlay::OnBeginScreen() {
    googleLink_.CancelStatusRequest();
    feedback_.clear();
    overlay_ = nullptr;
}

void SettingsOverlay::ManageGoogleLink() {
    if (IsNativeGoogleIdentity()) {
        googleLink_.Link();
        return;
    }
    // A link stored on this device alone, without the server, is a development convenience.
    if (!app_.DevelopmentMode()) return;
    PlayerRuntime* runtime = app_.Runtime();
    if (!runtime || !runtime->googleAccountLinks) return;
    if (runtime->googleAccountLinks->IsLinked()) {
        runtime->googleAccountLinks->Unlink();
        feedback_ = "Google 帳號連結已解除";
        Show();
        return;
    }
    RunDevelopmentLink(this, alive_);
}

// Static, with the flag passed by value, so that the coroutine keeps the flag itself and can test
// it after the wait before it uses self.
Platform::Task<void> SettingsOverlay::RunDevelopmentLink(SettingsOverlay* self, std::shared_ptr<const bool> alive) {
    PlayerRuntime* runtime = self->app_.Runtime();
    Core::Accounts::GoogleIdentityResult result = co_await runtime->googleAccountLinks->Link({});
    if (!*alive) co_return;
    self->feedback_ = result.Message;
    self->Show();
}

void SettingsOverlay::OpenWebPage(std::string_view path) {
    Platform::Device::WebPageOpener::Open(std::string(WebSite) + std::string(path));
}

void SettingsOverlay::ChangeInterfaceLanguage(std::string code) {
    PlayerRuntime* runtime = app_.Runtime();
    if (!GameLanguage::Supports(code) || !overlay_ || !runtime || !runtime->playerService) return;
    if (runtime->playerService->Profile().Settings.InterfaceLanguage != code)
        runtime->playerService->UpdateSettings(
            [&code](Core::Profile::PlayerSettingsData& s) { s.InterfaceLanguage = code; });
    // A preview session leaves the login screen's stored language alone.
    if (Platform::Text::IsBlank(app_.State().previewProfileRoot)) GameLanguage::SetLoginLocale(code);
    // Selected before the panel is rebuilt, so that its texts are made in the new language.
    GameLanguage::Select(code);
    feedback_ = "顯示語言已儲存";
    // The panel is built again rather than refreshed, so that its own texts take the new language too.
    if (Ui::Node* old = overlay_.Get()) old->DestroyImmediate();
    // With no reference left, Show cannot take its refresh path and has to build.
    overlay_ = nullptr;
    Show();
    // The player already had the panel open, so the rebuilt one skips its entrance.
    if (Ui::Node* overlay = overlay_.Get())
        if (auto* transition = overlay->GetComponent<UI::UiTransition>()) transition->CompleteImmediately();
    GameLanguage::RefreshLabels(app_.Screens().Screen());
    if (auto* navigation = app_.Screens().Navigation()) GameLanguage::RefreshLabels(&navigation->GetNode());
    GameLanguage::RefreshLabels(app_.Screens().PersistentCurrency());
    GameLanguage::RefreshLabels(overlay_.Get());
    // Pages kept for the swipe were built in the old language: they are built again when shown.
    app_.ReleaseLobbyCache();
}

void SettingsOverlay::OpenParticipation(Ui::Node& overlay) {
    PlayerRuntime* runtime = app_.Runtime();
    OnlineStack* online = app_.Online();
    if (!runtime || !overlay_.Is(&overlay)) return;
    // One modal per panel: a second press while it is open does nothing.
    if (overlay.FindDescendant(Screens::Settings::ParticipationView::OverlayName)) return;
    const std::string playerId = runtime->playerId;
    // Without the online services the modal still opens, in its offline form.
    const OnlineSession* session = online ? &online->Current() : nullptr;
    // The server is used only when its session belongs to the profile now running. A session for
    // player "a" while the runtime holds "b" opens the offline form.
    const bool remote = session && session->Transport == SessionTransport::RemoteServer && !session->PlayerId.empty() &&
                        !session->AccessToken.empty() && session->PlayerId == playerId;
    const std::string token = remote ? session->AccessToken : std::string();
    Ui::Ref<Ui::Node> owner = &overlay;
    std::weak_ptr<bool> alive = alive_;
    auto service = runtime->playerService;
    // Tells whether an answer still belongs here: the same panel, player service and player. For a
    // remote modal the access token must match too, so a renewed token also makes earlier requests
    // stale.
    auto current = [this, alive, owner, service, playerId, remote, token] {
        if (alive.expired() || !owner || !overlay_.Is(owner.Get())) return false;
        PlayerRuntime* r = app_.Runtime();
        if (!r || r->playerService != service || r->playerId != playerId) return false;
        if (!remote) return true;
        OnlineStack* o = app_.Online();
        return o && o->Current().AccessToken == token;
    };
    auto gateway = remote ? Gateway() : nullptr;
    auto request = [gateway, playerId, token, remote, current](
                       std::optional<ParticipationChange> change,
                       Platform::CancellationToken cancellation) -> Platform::Task<std::optional<ParticipationReply>> {
        // An offline, stale or cancelled request gets an empty answer at once, without a network
        // call.
        if (!remote || !current() || cancellation.IsCancellationRequested())
            return Platform::FromResult(std::optional<ParticipationReply>());
        return RequestParticipation(gateway, playerId, token, change, std::move(cancellation), current);
    };
    Screens::Settings::ParticipationView::Show(overlay, remote, current, request);
}

// Touches no member: its inputs are held by value, and current tests the weak alive_ before it
// looks at the overlay.
Platform::Task<std::optional<ParticipationReply>>
SettingsOverlay::RequestParticipation(std::shared_ptr<Core::Online::RemoteBackendGateway> gateway, std::string playerId,
                                      std::string accessToken, std::optional<ParticipationChange> change,
                                      Platform::CancellationToken cancellation, std::function<bool()> current) {
    const std::string path =
        "/profiles/" + Core::Online::EscapeUriDataString(playerId) + std::string(ParticipationRoute);
    // With a change this is a PUT carrying JSON; without one it is a GET with an empty body.
    const std::string body = change ? Screens::Settings::ToJson(*change).dump() : std::string();
    auto reply = co_await gateway->SendAsync<ParticipationReply>(change ? RemoteHttpMethod::Put : RemoteHttpMethod::Get,
                                                                 path, body, accessToken, std::move(cancellation));
    // current is asked again because the panel or session may have changed during the wait. A
    // stale reply and a failed one both come back empty.
    if (!reply.Success || !reply.Value || !current()) co_return std::nullopt;
    co_return *reply.Value;
}

// Made on first use and then kept, so the connection settings are read once. It stays null until
// the online stack exists.
std::shared_ptr<Core::Online::RemoteBackendGateway> SettingsOverlay::Gateway() {
    if (!gateway_ && app_.Online())
        gateway_ = std::make_shared<Core::Online::RemoteBackendGateway>(
            app_.Online()->Settings().BuildConfiguration(), std::make_shared<Core::Online::RemoteHttpTransport>());
    return gateway_;
}

Platform::Task<Core::Online::RemoteCallResult<GoogleLinkStatusResponse>>
SettingsOverlay::RequestLinkStatus(std::string accessToken, Platform::CancellationToken cancellation) {
    auto gateway = Gateway();
    co_return co_await gateway->SendAsync<GoogleLinkStatusResponse>(
        RemoteHttpMethod::Get, "/auth/game-account/google/status", {}, std::move(accessToken), std::move(cancellation));
}

Platform::Task<Core::Online::PlatformIdentityCredential>
SettingsOverlay::AcquireGoogleCredential(Platform::CancellationToken cancellation) {
    OnlineStack* online = app_.Online();
    // This is no coroutine, so the exception leaves the call itself, before there is a task to
    // await.
    if (!online || !online->GoogleIdentity()) throw Core::Accounts::GoogleSignInException("Google 登入目前無法使用。");
    return online->GoogleIdentity()->AcquireCredentialAsync(std::move(cancellation));
}

Platform::Task<void> SettingsOverlay::PostLink(Core::Online::PlatformIdentityCredential credential,
                                               std::string accessToken, Platform::CancellationToken cancellation) {
    auto* google = dynamic_cast<Core::Accounts::AndroidGoogleIdentityAdapter*>(
        app_.Online() ? app_.Online()->GoogleIdentity() : nullptr);
    if (!google) throw Core::Accounts::GoogleSignInException("Google 登入目前無法使用。");
    // Trailing slashes are removed so that the join has exactly one: "host/api//" becomes
    // "host/api" before the route is added.
    std::string base = google->ApiBaseUrl();
    while (!base.empty() && base.back() == '/') base.pop_back();
    co_await google->Post(base + "/auth/game-account/google/link", Core::Online::ToJson(credential).dump(),
                          std::move(accessToken), std::move(cancellation));
}

} // namespace Pelloran::Shell
