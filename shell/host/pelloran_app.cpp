/*
 * Hosts the game's shell: one object held by the engine builds the area controllers, the canvas
 * and the player runtime, then starts the asynchronous boot or, for a capture, runs the setup
 * steps straight through in its constructor. The controllers get a reference to the host, while
 * the boot, the frame loop and a capture go through its nested bindings. At each update the
 * battle's state is copied from the battle road into the shared state before the frame loop reads
 * it. Definitions come before the player runtime, which is created from them, and the runtime
 * before the online services, whose local session takes its player id. Teardown runs once, stops
 * controllers and routines, then releases the services and the hooks that point into the host.
 */
#include "shell/host/pelloran_app.h"

#include <chrono>
#include <system_error>

#include "audio/service/game_audio_service.h"
#include "audio/service/game_music_context.h"
#include "core/bridges/mobile_cadence.h"
#include "core/missions/service/mission_service.h"
#include "core/online/downloaded_workshop_content_updates.h"
#include "core/overclock/overclock_catalog.h"
#include "core/profile/json_player_repository.h"
#include "core/units/ball_visual_definition.h"
#include "core/units/unit_definition.h"
#include "platform/assets/asset_database.h"
#include "platform/base/guid.h"
#include "platform/base/log.h"
#include "platform/base/time.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/storage/file_system.h"
#include "platform/storage/persistent_data_folder.h"
#include "screens/collection/team_formation_screen_view.h"
#include "screens/lobby/lobby_home_view.h"
#include "screens/opening/startup_sequence.h"
#include "screens/summons/gacha_presentation_controller.h"
#include "shell/chart/chart_controller.h"
#include "shell/community/community_controller.h"
#include "shell/context/development_mode.h"
#include "shell/events/events_controller.h"
#include "shell/festival/festival_controller.h"
#include "shell/formation/formation_controller.h"
#include "shell/growth/growth_controller.h"
#include "shell/guild/guild_controller.h"
#include "shell/heroes/heroes_controller.h"
#include "shell/host/boot_sequence.h"
#include "shell/host/capture_request.h"
#include "shell/host/content_updater.h"
#include "shell/host/frame_loop.h"
#include "shell/host/lobby_entry.h"
#include "shell/host/profile_audio_settings.h"
#include "shell/host/startup_performance.h"
#include "shell/missions/missions_controller.h"
#include "shell/modules/modules_controller.h"
#include "shell/pass/pass_controller.h"
#include "shell/store/store_controller.h"
#include "shell/summons/summons_controller.h"
#include "shell/wardrobe/wardrobe_controller.h"
#include "ui/kit/hero_thumbnail_source.h"
#include "ui/kit/ui_kit.h"
#include "ui/kit/ui_motion_policy.h"
#include "ui/language/game_language.h"
#include "ui/language/game_typography.h"
#include "ui/language/lobby_text_style.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Shell {

namespace Ui = Platform::Canvas;
using Screens::Lobby::LobbyPage;
using Screens::Opening::StartupSequence;

// The boot, the frame loop and a capture see the host through these.
struct PelloranApp::Bindings final : IBootHost, IFrameLoopHost, ICaptureHost {
    explicit Bindings(PelloranApp& host) : app(host) {}
    // The host owns this object through bindings_, so the reference stays valid for as long as the
    // bindings themselves do.
    PelloranApp& app;

    // IBootHost.
    void LoadDefinitions() override { app.LoadDefinitions(); }
    void InitializeStartupPlayer() override { app.InitializeStartupPlayer(); }
    void BuildLobbyLayers() override { app.screens_.BuildLobbyLayers(); }
    void InitializeOnlineServices() override { app.InitializeOnlineServices(); }
    IContentUpdater& ContentUpdates() override { return *app.contentUpdates_; }
    double LaunchSeconds() const override {
        return app.clock_.LaunchSeconds(app.engine_.RealtimeSinceStartupAsDouble());
    }
    bool AppPaused() const override { return app.clock_.AppPaused(); }
    // This query and the two below answer false while the object behind them does not exist yet,
    // so the boot may ask at any stage of startup.
    bool HasSavedLogin() override { return app.signInRoads_ && app.signInRoads_->HasSavedLogin(); }
    bool HasServer() const override { return app.online_ && app.online_->HasServer(); }
    bool ServerProbeRunning() const override { return app.online_ && app.online_->ProbeRunning(); }
    void ResumeRememberedLogin() override {
        if (app.signInRoads_) app.signInRoads_->ResumeRememberedLogin();
    }
    void ShowLogin() override { app.ShowLogin(); }
    void ShowLobby() override { app.ShowLobby(); }

    // IFrameLoopHost.
    void PumpAlbum() override { app.communityArea_->PumpAlbum(); }
    // The rate comes from the player's settings, or is 60 before a runtime exists. The match is
    // passed on only while the battle has an authority; otherwise the cadence is told that there
    // is no match. Both battle values come from the mirrored state that Update refreshes just
    // before the frame loop runs.
    void TickCadence(bool interactive) override {
        const PlayerRuntime* runtime = app.runtime_.get();
        const int32_t rate = runtime ? runtime->playerService->Profile().Settings.TargetFrameRate : 60;
        const BattleReferences& battle = app.state_.battle;
        Core::Bridges::MobileCadence::Tick(battle.authority ? battle.match : nullptr, battle.activeMode, interactive,
                                           rate);
    }
    bool RollSeasons() override { return app.runtime_ && app.runtime_->RollSeasons(); }
    void RefreshBattlePass() override { app.passArea_->RefreshBattlePass(); }
    std::string CurrentScreenName() const override { return app.screens_.CurrentScreenName(); }
    void ShowTrophyRoad() override { app.passArea_->ShowTrophyRoad(); }
    double UnscaledTime() const override { return app.engine_.UnscaledTimeAsDouble(); }
    float UnscaledDeltaTime() const override { return app.engine_.UnscaledDeltaTime(); }
    bool OnlineFlowRunning() const override { return app.entry_ && app.entry_->OnlineFlowRunning(); }
    void ConnectContestAfterLogin() override {
        if (app.entry_) app.entry_->ConnectBattle(Core::Records::MatchMode::Versus, true, true);
    }
    bool StepServerOrderedMatch() override { return app.recovery_ && app.recovery_->StepHostedFrame(); }
    void UpdateOverclockOpeningPresentation() override { app.road_.UpdateOverclockOpeningPresentation(); }
    // Defaults to true, unlike the neighbouring queries: without a recovery object nothing can
    // hold the result back, and a false here would keep a local match's result hidden.
    bool ServerOrderedCanShowResult() const override { return !app.recovery_ || app.recovery_->CanShowHostedResult(); }
    bool HasPvpArena() const override { return app.road_.PvpArena() != nullptr; }
    bool PreviewOwnsArenaUpdate() const override { return app.captureMode_ && app.captureMode_->OwnsArenaUpdate(); }
    void AdvancePvpArena(float unscaledDeltaTime) override { app.road_.Frame(unscaledDeltaTime); }
    // Asks the road for the live match instead of using the mirrored state. A missing match, or a
    // match without a team, counts as not accelerated; the break query below follows the same
    // rule.
    bool CoopAccelerated() const override {
        const Core::Match::MatchSession* match = app.road_.Match();
        return match && match->Team() && match->Team()->Accelerated();
    }
    bool CoopBreakRunning() const override {
        const Core::Match::MatchSession* match = app.road_.Match();
        return match && match->Team() && match->Team()->BreakLeft() > 0;
    }
    void RefreshCoopHud() override { app.road_.RefreshCombatStatus(); }
    void SetProjectileTimeScale(float) override {}
    // Views advance by the engine's unscaled frame time. The value passed in is not used, so a
    // scale applied to it by the caller does not reach the views.
    void AdvanceBattleViews(float) override { app.road_.AdvanceViews(UnscaledDeltaTime()); }
    bool UpgradeTargetsPending() const override { return app.road_.UpgradeTargetsPending(); }
    void RefreshBattle() override { app.road_.RefreshFrame(); }
    void ShowMatchResult() override { app.road_.ShowMatchResult(); }

    // ICaptureHost.
    void ShowCommanderSetup() override { app.signInRoads_->ShowCommanderSetup(); }
    void ShowSettingsOverlay() override { app.settings_->Show(); }
    void StartMatch(Core::Records::MatchMode mode) override { app.entry_->StartMatch(mode); }
    Platform::Canvas::Node* Canvas() const override { return app.canvas_.Get(); }
    Platform::Canvas::Scene* InputScene() const override { return app.platform_.scene; }
    ScreenshotRequester Screenshots() const override { return app.platform_.requestScreenshot; }
    // The platform's temporary cache folder, else the system's.
    std::filesystem::path PreviewTemporaryFolder() const override {
        if (!app.platform_.temporaryFolder.empty()) return app.platform_.temporaryFolder;
        // With an error code the lookup reports failure by returning an empty path instead of
        // throwing.
        std::error_code ec;
        return std::filesystem::temp_directory_path(ec);
    }
};

// Returns the host the engine already has, if it is of this type; the platform passed in is then
// destroyed unused, along with any audio device it carries. The engine pointer must be set. Its
// reference is taken before the platform is moved, so the creating call does not depend on a
// moved-from object.
PelloranApp& PelloranApp::Bootstrap(ShellPlatform platform) {
    Platform::Engine& engine = *platform.engine;
    if (auto* existing = dynamic_cast<PelloranApp*>(engine.Host())) return *existing;
    return engine.GetOrCreateHost<PelloranApp>(std::move(platform));
}

// The initialiser of engine_ reads platform_, so platform_ has to be declared before engine_ in
// the class: members are initialised in declaration order, whatever order is written here.
PelloranApp::PelloranApp(ShellPlatform platform) : platform_(std::move(platform)), engine_(*platform_.engine) {
    bindings_ = std::make_unique<Bindings>(*this);
    // The controllers receive a host that is still being constructed. Their constructors may keep
    // the reference, but can count only on members set up before this point: the lobby, canvas and
    // runtime do not exist yet.
    storeArea_ = std::make_unique<StoreController>(*this);
    summonsArea_ = std::make_unique<SummonController>(*this);
    modulesArea_ = std::make_unique<ModuleController>(*this);
    passArea_ = std::make_unique<PassController>(*this);
    missionsArea_ = std::make_unique<MissionController>(*this);
    growthArea_ = std::make_unique<GrowthController>(*this);
    chartArea_ = std::make_unique<ChartController>(*this);
    eventsArea_ = std::make_unique<EventController>(*this);
    festivalArea_ = std::make_unique<FestivalController>(*this);
    communityArea_ = std::make_unique<CommunityController>(*this);
    wardrobeArea_ = std::make_unique<WardrobeController>(*this);
    formationArea_ = std::make_unique<FormationController>(*this);
    heroDetailArea_ = std::make_unique<HeroDetailController>(*this);
    guildArea_ = std::make_unique<GuildController>(*this);
    // Comes after the other controllers because it takes references to two of them, which must
    // already exist to be dereferenced.
    lobby_ = std::make_unique<LobbyController>(*this, *storeArea_, *communityArea_);
    // areas_ only borrows these pointers; the unique pointers above keep ownership. A controller
    // replaced later would need its entry here renewed as well.
    areas_.store = storeArea_.get();
    areas_.summons = summonsArea_.get();
    areas_.modules = modulesArea_.get();
    areas_.pass = passArea_.get();
    areas_.missions = missionsArea_.get();
    areas_.growth = growthArea_.get();
    areas_.chart = chartArea_.get();
    areas_.events = eventsArea_.get();
    areas_.festival = festivalArea_.get();
    areas_.community = communityArea_.get();
    areas_.wardrobe = wardrobeArea_.get();
    areas_.formation = formationArea_.get();
    areas_.heroDetail = heroDetailArea_.get();
    areas_.guild = guildArea_.get();
    developmentMode_ = DevelopmentMode::Enabled(platform_.args, platform_.developmentBuild);
    if (platform_.pointer) Screens::Lobby::LobbySwipeNavigator::UsePointerReader(platform_.pointer);
    // From here on a non-empty previewProfileRoot is what marks a capture run. It must be set
    // before the language, the content updater and the startup path are chosen below, since each
    // of them tests it. The new GUID gives every capture a profile folder of its own, so no
    // earlier run's data shows up in it.
    if (CaptureRequest::Requested(platform_.args)) {
        state_.previewProfileRoot =
            (bindings_->PreviewTemporaryFolder() / "OrluneVisualPreview" / Platform::Guid::NewGuid()).string();
        missionsArea_->SetMissionIntroPresentedThisSession(true);
    }
    if (state_.previewProfileRoot.empty()) {
        UI::GameLanguage::Select(UI::GameLanguage::LoginLocale());
    } else {
        // A capture neither reads nor writes the device's stored login language; it may be given one.
        UI::GameLanguage::UseSettings(&previewSettings_);
        // Teardown withdraws the settings object only when this flag is set, so a normal run
        // leaves the language's own settings alone.
        previewSettingsInstalled_ = true;
        UI::GameLanguage::SetLoginLocale(CaptureRequest::Language(platform_.args));
    }
    engine_.SetOrientation(Platform::ScreenOrientation::Portrait);

    UI::UiKit::Attach({&engine_, platform_.device, platform_.textLayout});
    InstallHeroThumbnails();
    audioSettings_ = std::make_shared<ProfileAudioSettings>();
    // The audio settings are created first because InstallAudio hands them to the service. The
    // move leaves platform_ without a device.
    if (platform_.audioDevice) InstallAudio(std::move(platform_.audioDevice));
    CreateCanvas();
    contentUpdates_ = CreateContentUpdater();
    Core::Bridges::MobileCadence::Bind(&engine_, &deviceStatus_);
    UI::UiMotionPolicy::UseEconomyCadence(&Core::Bridges::MobileCadence::Economy);

    // A capture does its setup synchronously, so the lobby is on screen and both startup flags are
    // set before the capture mode starts. The order of the first four calls matters: the player
    // needs the definitions, and the local online session needs the player's id.
    if (!state_.previewProfileRoot.empty()) {
        LoadDefinitions();
        InitializeStartupPlayer();
        screens_.BuildLobbyLayers();
        InitializeOnlineServices();
        state_.startupCoreReady = true;
        state_.startupReady = true;
        ShowLobby();
        // The factory may be unset and may also return nothing, hence the two checks. It comes
        // after ShowLobby, so the capture begins with a screen to work on.
        if (platform_.captureMode) captureMode_ = platform_.captureMode(*bindings_, *this);
        if (captureMode_) captureMode_->Start();
    } else {
        // Login counts as busy before the boot routine starts, so nothing that tests the flag can
        // take the launch for an idle login screen.
        state_.loginBusy = true;
        StartBoot();
    }
}

PelloranApp::~PelloranApp() { Teardown(); }

// Gives the id of the look that the battle road resolves for the unit, or an empty string when the
// road has none.
std::string PelloranApp::ResolveUnitLook(const Core::Units::UnitDefinition& unit) {
    const Core::Units::BallVisualDefinition* look = road_.ResolveUnitVisual(&unit);
    return look ? look->Id() : std::string();
}

// Yields the updater that the boot works with. Outside a capture it also registers the same
// updates object as the shared instance, which is why Teardown has to clear that instance
// separately.
std::unique_ptr<IContentUpdater> PelloranApp::CreateContentUpdater() const {
    // A capture shows the installed content and never reaches for a server.
    if (!state_.previewProfileRoot.empty()) return std::make_unique<OfflineContentUpdater>();
    auto& assets = Platform::AssetDatabase::Default();
    const auto server = Core::Online::BackendConnectionSettings::LoadOrFallback(assets)->BuildConfiguration();
    Core::Online::DownloadedWorkshopContentUpdates::Options options;
    options.ApiBaseUrl = server.ApiBaseUrl;
    options.TimeoutSeconds = server.TimeoutSeconds;
    // The content cache lives under the profile root when the platform names one, otherwise under
    // the persistent data folder, so a launch with its own root keeps its downloads apart too.
    const std::filesystem::path data =
        platform_.profileRoot.empty() ? Platform::Storage::PersistentDataFolder::Path() : platform_.profileRoot;
    options.CacheFolder = data / Core::Online::GameContentCache::FolderName;
    options.UtcNowMilliseconds = [] { return Platform::Time::ToUnixMilliseconds(Platform::Time::Now()); };
    // Durations use the steady clock, which does not jump when the device's time is changed. The
    // wall clock above is for comparing with calendar times.
    options.MonotonicSeconds = [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
    options.Localize = [](std::string_view text) { return UI::GameLanguage::Translate(text); };
    auto updates = Core::Online::DownloadedWorkshopContentUpdates::Create(
        std::move(options), std::make_shared<Core::Online::RemoteHttpTransport>(),
        Core::Online::GameContentTrust::LoadOrNone(assets), Platform::Storage::PosixFileSystem::Instance());
    // Must come before the next line, which moves updates away and leaves it empty.
    Core::Online::WorkshopContentUpdates::SetInstance(updates);
    return std::make_unique<WorkshopContentUpdater>(std::move(updates));
}

// The flag is set before any work, so a second call, such as the destructor's after an explicit
// teardown, returns at once, and so does a call made from within one of the steps. Controllers
// stop while the runtime and the services still exist, because those are released further down.
void PelloranApp::Teardown() {
    if (tornDown_) return;
    tornDown_ = true;
    lobby_->Stop();
    wardrobeArea_->Stop();
    guildArea_->Stop();
    festivalArea_->Stop();
    if (captureMode_) captureMode_->Teardown();
    modulesArea_->Stop();
    missionsArea_->Stop();
    communityArea_->Stop();
    if (platform_.pointer) Screens::Lobby::LobbySwipeNavigator::UsePointerReader(nullptr);
    Core::Bridges::MobileCadence::Leave();
    // The flag is shared with the boot and label routines, which see it even if they hold on to
    // their copy of the pointer. It is null when StartBoot never ran, as in a capture.
    if (launchCancelled_) *launchCancelled_ = true;
    engine_.StopRoutine(bootRoutine_);
    engine_.StopRoutine(labelRoutine_);
    road_.DropBattle();
    settings_->GoogleLink().Reset();
    guard_.reset();
    recovery_.reset();
    entry_.reset();
    signInRoads_.reset();
    runtime_.reset();
    Core::Online::WorkshopContentUpdates::SetInstance(nullptr);
    // Removes the audio service only if this host installed one.
    if (audioInstalled_) Audio::GameAudioService::Uninstall();
    // The thumbnail source and the preview settings are members of this object, so the pointers to
    // them must be withdrawn before it is destroyed.
    UI::HeroThumbnails::Install(nullptr);
    UI::UiMotionPolicy::UseEconomyCadence(nullptr);
    if (previewSettingsInstalled_) UI::GameLanguage::UseSettings(nullptr);
    UI::UiKit::Detach();
}

// Works once per host. A second call, or one after Teardown, installs nothing, and the device
// passed in is destroyed on return.
void PelloranApp::InstallAudio(std::unique_ptr<Platform::Audio::IAudioDevice> device) {
    if (audioInstalled_ || tornDown_) return;
    audioInstalled_ = true;
    Audio::GameAudioHost audio;
    audio.Engine = &engine_;
    audio.Device = std::move(device);
    audio.Settings = audioSettings_;
    audio.AssetRoot = Platform::AssetDatabase::Default().Root();
    Audio::GameAudioService::Install(std::move(audio));
}

void PelloranApp::InstallHeroThumbnails() {
    // The kit's avatars and portraits show the hero balls drawn by the visuals.
    UI::HeroThumbnails::Install(&heroThumbnails_);
}

// Builds the root canvas once and wires the screens to the controllers. The callbacks capture this
// and look up their controller when called, so they can be set here before a player exists, but
// must not be called once the host is gone.
void PelloranApp::CreateCanvas() {
    if (canvas_) return;
    Ui::Node& canvas = platform_.scene->CreateRoot("MobilePortraitCanvas");
    auto& style = canvas.AddComponent<UI::LobbyTextStyle>();
    style.SetEnabled(false);
    canvas.AddComponent<Ui::Canvas>().SetSortingOrder(100);
    auto& scaler = canvas.AddComponent<Ui::CanvasScaler>();
    // Screens are laid out in a portrait space of 1080 by 1920 units; 0.5 gives width and height
    // equal weight when that space is fitted to the device.
    scaler.SetReferenceResolution({1080, 1920});
    scaler.SetMatchWidthOrHeight(0.5f);
    canvas.AddComponent<Ui::GraphicRaycaster>();
    canvas_ = &canvas;
    lobbyTextStyle_ = &style;
    screens_.AttachCanvas(canvas, &style);
    LobbyCallbacks callbacks;
    callbacks.navigate = [this](LobbyPage page) { lobby_->NavigateLobbyPage(page); };
    callbacks.openProfile = [this] { Areas().Community().ShowPlayerProfile(); };
    callbacks.openSettings = [this] { ShowSettingsOverlay(); };
    callbacks.openGoldExchange = [this] { Areas().Store().ShowGoldExchange(); };
    callbacks.openDiamondStore = [this] { Areas().Store().ShowDiamondStore(); };
    callbacks.navigationAllowed = [this] { return lobby_->LobbyNavigationAllowed(); };
    callbacks.acquirePreview = [this](LobbyPage page) { return lobby_->AcquireLobbyPagePreview(page); };
    callbacks.releasePreview = [this](Ui::Node* root) { lobby_->ReleaseLobbyPagePreview(root); };
    callbacks.navigateFromSwipe = [this](LobbyPage page, float x) { lobby_->NavigateLobbyPageFromSwipe(page, x); };
    screens_.SetCallbacks(std::move(callbacks));
    screens_.AttachLobbyPages(&lobby_->Pages(), [this] { return lobby_->LobbyFreshness(); });
    screens_.SetSocialLanding([this] { return Areas().Community().IsFriendsLanding(); });
    // The profile is looked up at each request because InitializePlayerRuntime replaces the
    // runtime; a pointer stored by the screens would then dangle. Null means that no player is
    // loaded yet.
    screens_.SetProfileSource([this]() -> const Core::Profile::PlayerProfile* {
        return runtime_ && runtime_->playerService ? &runtime_->playerService->Profile() : nullptr;
    });
}

// Does nothing once the definitions are marked as loaded, so repeated calls cost nothing. The
// sandbox store is configured last, when the definitions are in place.
void PelloranApp::LoadDefinitions() {
    if (definitions_.loaded) return;
    definitions_.Load(Platform::AssetDatabase::Default());
    definitions_.battleRoad = Screens::Battle::BattleRoadDefinitions::LoadDefault();
    Areas().Store().ConfigureSandboxStore();
}

// Services get the host's server clock, the same one the server probe is given, and not the
// device's time directly.
Platform::Time::UtcNow PelloranApp::ServiceClock() const { return serverClock_.AsUtcNow(); }

void PelloranApp::InitializeStartupPlayer() {
    const std::string playerId = DevelopmentInstanceIdentity::ResolveDeviceId(platform_.args);
    InitializePlayerRuntime(playerId);
    // InitializePlayerRuntime has just switched to the profile's language, so the login language
    // has to be selected again after it, not before. A capture skips this and keeps the profile's
    // language.
    if (state_.previewProfileRoot.empty()) UI::GameLanguage::Select(UI::GameLanguage::LoginLocale());
    ApplyPlayerSettings();
}

void PelloranApp::InitializePlayerRuntime(std::string_view playerId) {
    // The old runtime goes first, so that nothing of it outlives the new one's subscriptions and its
    // hold on the data folder is released before the new repository takes it. Its payment's wait
    // overlay goes with it (nothing would ever close it), and so do the lobby pages built over it.
    Areas().Store().ClosePurchaseOverlay();
    lobby_->ForgetPlayer();
    // The explicit reset matters: a plain assignment would create the new runtime first and
    // destroy the old one afterwards, leaving both alive at once for a moment.
    runtime_.reset();
    runtime_ = PlayerRuntime::Create(definitions_, playerId, ProfileRoot(), ServiceClock(),
                                     Areas().Store().PurchaseRoadOf(playerId));
    // The purchase handlers and the album watch are tied to one runtime object, so they are set up
    // again for each new one. The language follows last, since it is read from the new profile.
    Areas().Store().InstallPurchaseHandlers(*runtime_);
    Areas().Community().WatchAlbum(runtime_->playerService);
    UI::GameLanguage::Select(UI::GameLanguage::ForProfile(runtime_->playerService->Profile()));
}

void PelloranApp::ApplyPlayerSettings() {
    if (runtime_) runtime_->ApplyPlayerSettings(engine_);
}

// Creates the stack once; later calls leave the existing one and its sessions untouched.
// Connection settings supplied by the platform win over those from the definitions, so the
// definitions must be loaded when the platform has none.
void PelloranApp::InitializeOnlineServices() {
    if (online_) return;
    online_ = std::make_unique<OnlineStack>(platform_.connectionSettings ? platform_.connectionSettings
                                                                         : definitions_.backendConnectionSettings);
    // Until a player signs in on the server, the local adapter holds the local profile's session.
    if (runtime_) online_->Local().Begin(runtime_->playerId, developmentMode_);
    // A capture never reaches for a server; otherwise the boot learns whether one answers.
    if (state_.previewProfileRoot.empty()) online_->ProbeServer(serverClock_);
}

// Starts the two startup routines, which share one cancel flag. The opening view is created first
// so that the boot has somewhere to show its progress.
void PelloranApp::StartBoot() {
    launchCancelled_ = std::make_shared<bool>(false);
    state_.openingView = StartupSequence::Begin(canvas_.Get());
    boot_ = std::make_unique<BootSequence>(state_, *bindings_);
    boot_->retry = [this] { RetryBoot(); };
    bootRoutine_ = engine_.StartRoutine(boot_->RunBoot(launchCancelled_));
    // Preparing the labels only helps while startup is still running, so it is skipped when the
    // core is already ready or when low memory has switched preloading off.
    if (!state_.startupCoreReady && !state_.skipPreload)
        labelRoutine_ = engine_.StartRoutine(PrepareHomeLabels(launchCancelled_));
}

// A retry is possible only while the opening is still showing and the launch has not been
// cancelled. It reuses the existing cancel flag, so Teardown ends the retried boot as well, and
// bootRoutine_ must be overwritten for StopRoutine to reach the new one. The label routine is not
// started again.
void PelloranApp::RetryBoot() {
    if (!boot_ || !state_.openingView || !launchCancelled_ || *launchCancelled_) return;
    boot_->PrepareRetry();
    bootRoutine_ = engine_.StartRoutine(boot_->RunBoot(launchCancelled_));
}

// First step of a sign-in: ends the measurement of the wait for the player and starts the one for
// authentication. A handle of -1 stands for no running measurement. BeginPlayerSync and
// EndLoginProgress carry the sequence on.
void PelloranApp::BeginLoginProgress(std::string_view task) {
    StartupPerformance::End(state_.loginWait);
    state_.loginWait = -1;
    probeFailures_ = 0;
    // The separate sign-in window is made only when no opening view is there to show progress, and
    // only if it does not exist yet. Each display has its own scale: the window goes from 5 to 54
    // at player sync, while the opening goes from 74 to 81, because the boot has already filled
    // the part before.
    if (!state_.openingView && !signIn_.Exists() && canvas_) {
        signIn_.Create(*canvas_);
        ShowSignInProgress(5, "正在驗證玩家身分…");
    }
    StartupPerformance::State(StartupPhase::Authentication);
    state_.startupAuth = StartupPerformance::Begin(task);
    if (StartupSequence* opening = state_.openingView.Get()) opening->Report(74, "正在驗證玩家身分…");
}

// Second step of a sign-in, after BeginLoginProgress: authentication time ends here and the
// profile's time begins, so the two are measured apart.
void PelloranApp::BeginPlayerSync() {
    StartupPerformance::End(state_.startupAuth);
    StartupPerformance::State(StartupPhase::PlayerDataSync);
    state_.startupProfile = StartupPerformance::Begin("PlayerDataSync");
    ShowSignInProgress(54, "正在同步玩家資料…");
    if (StartupSequence* opening = state_.openingView.Get()) opening->Report(81, "正在同步玩家資料…");
}

// Last step, for success and failure alike. Both handles go back to -1 so that the next attempt
// does not start with those of this one.
void PelloranApp::EndLoginProgress(bool success) {
    StartupPerformance::End(state_.startupAuth, success);
    StartupPerformance::End(state_.startupProfile, success);
    state_.startupAuth = -1;
    state_.startupProfile = -1;
}

// Finishes both progress displays. Clearing openingView also changes later behaviour: RetryBoot no
// longer does anything, and the next BeginLoginProgress creates the separate sign-in window.
void PelloranApp::RevealDestination(std::string_view caption) {
    CloseSignInProgress(true, caption);
    if (StartupSequence* opening = state_.openingView.Get()) opening->Complete(caption);
    state_.openingView = nullptr;
}

void PelloranApp::ShowLogin() {
    if (signInRoads_) signInRoads_->ShowLogin();
}

// A capture's own folder wins, which keeps it off the player's data. The result may be empty, when
// the platform names no root either.
std::filesystem::path PelloranApp::ProfileRoot() const {
    if (!state_.previewProfileRoot.empty()) return state_.previewProfileRoot;
    return platform_.profileRoot;
}

void PelloranApp::ShowLobby() { lobby_->ShowLobby(); }

LobbyPageFreshness PelloranApp::LobbyFreshness() const { return lobby_->LobbyFreshness(); }

void PelloranApp::ReleaseLobbyCache() { lobby_->ReleaseLobbyCache(); }

LobbyPageCache& PelloranApp::LobbyPages() { return lobby_->Pages(); }

// Changes the screen in a fixed order: the battle and the controllers let go of the old page, the
// new root is made, and then the lobby is told about it. A controller with something bound to its
// page has to release it in its OnBeginScreen, ahead of the swap.
Ui::Node& PelloranApp::BeginScreen(std::string_view name) {
    // The battle goes before its screen, so that no view outlives the lanes it shows.
    road_.DropBattle();
    summonsArea_->OnBeginScreen();
    if (entry_) entry_->OnBeginScreen(name);
    chartArea_->OnBeginScreen(name);
    if (settings_) settings_->OnBeginScreen();
    growthArea_->OnBeginScreen();
    // The direction is read before the swap and passed to the lobby afterwards, so a change to it
    // in between cannot alter whether this page slides in.
    const bool slide = state_.pendingLobbySlideDirection != 0;
    // The pass page's offer refresher belongs to the page that goes now.
    passArea_->OnBeginScreen();
    // The community page's live watch belongs to its screen.
    communityArea_->OnBeginScreen();
    Ui::Node& root = screens_.BeginScreen(name);
    lobby_->OnScreenBegun(root, slide);
    // A hosted battle's frame stream is judged only after this grace from the screen change.
    state_.battle.foregroundGraceUntil =
        (recovery_ ? recovery_->Link().MonotonicSeconds() : engine_.UnscaledTimeAsDouble()) + ForegroundGraceSeconds;
    if (recovery_) recovery_->ClearReplacingBattleConnection();
    return root;
}

// Without a runtime the page is configured with a null profile and an empty player id, so the
// lobby can be drawn before a player is loaded.
void PelloranApp::ConfigureLobbyPage(LobbyPage page) {
    const Core::Profile::PlayerProfile* profile = runtime_ ? &runtime_->playerService->Profile() : nullptr;
    screens_.ConfigureLobbyPage(page, profile, runtime_ ? std::string_view(runtime_->playerId) : std::string_view());
}

void PelloranApp::RefreshPersistentCurrency() {
    if (runtime_) screens_.RefreshPersistentCurrency(&runtime_->playerService->Profile());
}

// Translates the home screen's labels and prepares their glyphs a few at a time, so the first
// lobby does not have to do it all in one frame. The cancel flag is taken by value because the
// coroutine outlives the call that started it. It also uses this, so Teardown has to stop it.
Platform::Routine PelloranApp::PrepareHomeLabels(std::shared_ptr<const bool> cancelled) {
    static constexpr std::string_view Labels[] = {"里程碑",
                                                  "遠古寶箱",
                                                  "星際通行證",
                                                  "通行證詳情",
                                                  "免費",
                                                  "典藏",
                                                  "階級",
                                                  "金幣",
                                                  "鑽石",
                                                  "自選碎片",
                                                  "每日任務",
                                                  "新手任務",
                                                  "商城",
                                                  "角色",
                                                  "戰鬥",
                                                  "好友",
                                                  "抽獎",
                                                  "模組",
                                                  "對戰",
                                                  "合作",
                                                  "開始試煉",
                                                  "雙棋盤部署 · 挑戰試煉關卡",
                                                  "指揮官 Lv.1",
                                                  "正在同步隊伍與獎盃…",
                                                  "正在準備角色與隊伍…"};
    size_t next = 0;
    // Not in the first frame: opening the bold font would hold back the window's first picture.
    co_await Platform::WaitFrames(2);
    while (next < std::size(Labels)) {
        // Tested again on every pass, since any of these may change between frames: a teardown,
        // the end of startup, or a low memory warning that sets skipPreload.
        if ((cancelled && *cancelled) || state_.startupFinished || state_.skipPreload) co_return;
        // While the app is paused the routine keeps yielding without moving next, so no label is
        // lost and the work goes on after the return.
        if (!clock_.AppPaused()) {
            std::string batch;
            size_t characters = 0;
            // About 12 characters a frame keeps the atlas work small.
            while (next < std::size(Labels) && characters < 12) {
                // Labels are added whole and the limit is tested before each one, so a batch can
                // run over it. Untranslated, the first batch takes labels of 3, 4 and 5 characters
                // and stops at exactly 12; the second reaches 11 after four labels, takes one more
                // of 2 and ends at 13.
                const std::string label = UI::GameLanguage::Translate(Labels[next++]);
                // Counts characters, not bytes: in UTF-8 every byte after a character's first has
                // 10 as its top two bits and is skipped. A label of two Chinese characters takes
                // six bytes but adds 2.
                for (const char c : label)
                    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
                batch += label;
            }
            UI::VexmoorText::PrepareGlyphs(UI::GameTypography::BoldFont(), batch);
        }
        co_await Platform::NextFrame();
    }
}

// Does nothing until there is a player and a canvas. A hosted start is passed through as given.
void PelloranApp::BuildMatch(Core::Records::MatchMode mode, const Screens::Battle::HostedMatchStart* hostedStart) {
    if (!runtime_ || !canvas_) return;
    road_.BuildMatch(mode, hostedStart);
}

// Gives the frame loop and the controllers one view of the battle as it stood at the start of the
// update. The authority and match pointers are borrowed from the road, not owned, and the copy
// does not follow changes made later in the frame; bindings that need the current match ask the
// road.
void PelloranApp::MirrorBattle() {
    BattleReferences& battle = state_.battle;
    battle.authority = road_.Authority();
    battle.match = road_.Match();
    battle.activeMode = road_.ActiveMode();
    battle.serverOrdered = road_.Hosted();
    battle.restoring = recovery_ && recovery_->IsRestoringBattle();
    battle.matchRewardRecorded = road_.MatchRewardRecorded();
    battle.trialExitConfirmationOpen = road_.TrialExitConfirmationOpen();
    battle.battleEntryTransitionActive = road_.BattleEntryTransitionActive();
    battle.battleTimeScale = road_.BattleTimeScale();
}

// The mirror comes first: run the other way round, the loop would act on the previous frame's
// battle.
void PelloranApp::Update() {
    MirrorBattle();
    FrameLoop::Run(state_, clock_, *bindings_);
}

// Ends the label routine at its next check, or keeps StartBoot from launching it, and frees the
// cached lobby pages.
void PelloranApp::OnLowMemory() {
    state_.skipPreload = true;
    ReleaseLobbyCache();
}

// Done after the update, so that nodes added during this frame do not end up covering the sign-in
// window.
void PelloranApp::LateUpdate() { signIn_.KeepOnTop(); }

void PelloranApp::OnApplicationPause(bool paused) { TrackApplicationPause(paused, Platform::Time::Now()); }

// Only a loss of focus matters, and only once a canvas exists. The formation views are gathered
// into a list first, so what they do in response cannot disturb the search through the nodes.
void PelloranApp::OnApplicationFocus(bool focused) {
    Ui::Node* canvas = canvas_.Get();
    if (focused || !canvas) return;
    std::vector<Screens::Collection::TeamFormationScreenView*> formations;
    canvas->GetComponentsInChildren(formations, true);
    for (Screens::Collection::TeamFormationScreenView* formation : formations) formation->OnFocusLost();
}

// The clock decides whether a report is a real change; when it refuses one, such as a repeated
// pause, neither the cadence nor the recovery hears of it. The wall time comes in as a parameter,
// so the caller decides which moment counts.
void PelloranApp::TrackApplicationPause(bool paused, Platform::Time::TimePoint now) {
    const double real = engine_.RealtimeSinceStartupAsDouble();
    if (paused) {
        if (!clock_.Pause(real, now)) return;
        Core::Bridges::MobileCadence::Suspend();
        if (recovery_) recovery_->OnPaused();
        return;
    }
    if (!clock_.Resume(real)) return;
    Core::Bridges::MobileCadence::Suspend();
    // The deadline is in the recovery link's time when there is a recovery, and in the engine's
    // unscaled time otherwise. The two may start from different zero points, so compare it only
    // with the clock it was taken from. BeginScreen sets it by the same rule.
    state_.battle.foregroundGraceUntil =
        (recovery_ ? recovery_->Link().MonotonicSeconds() : engine_.UnscaledTimeAsDouble()) + ForegroundGraceSeconds;
    // The time away is wall time, converted to seconds: in the background since 12:00:00 and back
    // at 12:01:30 gives 90.0.
    if (recovery_) recovery_->OnResumed(std::chrono::duration<double>(now - clock_.BackgroundSince()).count());
}

double PelloranApp::UnscaledTimeNow() const { return engine_.UnscaledTimeAsDouble(); }

void PelloranApp::UseStoreCatalog(std::shared_ptr<const Core::Store::StoreCatalog> catalog) {
    definitions_.storeCatalog = std::move(catalog);
}

// An empty result means either that the online services are not set up yet or that they hold no
// remote session.
std::optional<Core::Online::OnlineSessionSnapshot> PelloranApp::CurrentOnlineSession() const {
    return online_ ? online_->RemoteSession().Current() : std::nullopt;
}

// Usable at any stage: the online stack's settings come first, then the platform's, then those of
// the definitions, and a default configuration when none is there. The last two steps match the
// choice that InitializeOnlineServices makes.
Core::Online::RemoteBackendConfiguration PelloranApp::ServerConfiguration() const {
    if (online_) return online_->Settings().BuildConfiguration();
    const auto& settings =
        platform_.connectionSettings ? platform_.connectionSettings : definitions_.backendConnectionSettings;
    return settings ? settings->BuildConfiguration() : Core::Online::RemoteBackendConfiguration{};
}

// Prefers the time of the runtime's live service and falls back to the host's server clock when
// there is no runtime, no backend or no such service.
Platform::Time::TimePoint PelloranApp::ServerUtcNow() const {
    const Core::Online::ILiveOpsService* liveOps =
        runtime_ && runtime_->backend ? runtime_->backend->LiveOps() : nullptr;
    return liveOps ? liveOps->ServerUtcNow() : serverClock_.Now();
}

// Makes a check for work that finishes later: it holds only while the page still exists and the
// same player service is loaded. The service is compared by address and never dereferenced through
// the stored pointer, so it may have been destroyed meanwhile. The function captures this, so it
// must not be called after the host is gone.
std::function<bool()> PelloranApp::StillShowing(Ui::Node& root) {
    return [this, root = Ui::Ref<Ui::Node>(&root), players = runtime_ ? runtime_->playerService.get() : nullptr] {
        return root && runtime_ && runtime_->playerService.get() == players;
    };
}

// Builds a new gateway with its own transport at each call, using the configuration valid at that
// moment. It shares no connection object with online_ and works without it.
std::shared_ptr<Core::Online::RemoteBackendGateway> PelloranApp::RewardGateway() const {
    return std::make_shared<Core::Online::RemoteBackendGateway>(ServerConfiguration(),
                                                                std::make_shared<Core::Online::RemoteHttpTransport>());
}

bool PelloranApp::HasLiveHostedBattle() const { return recovery_ && recovery_->HasLiveHostedBattle(); }

std::shared_ptr<const Core::Online::BackendConnectionSettings> PelloranApp::ConnectionSettings() const {
    return platform_.connectionSettings ? platform_.connectionSettings : definitions_.backendConnectionSettings;
}

// An invite count that arrives before the guard exists is dropped, not kept for later.
void PelloranApp::ShowInviteCount(const std::string& playerId, int32_t count) {
    if (guard_) guard_->ShowInviteCount(playerId, count);
}

} // namespace Pelloran::Shell
