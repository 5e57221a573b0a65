#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/backend/runtime/server_clock.h"
#include "core/battlepass/service/battle_pass_service.h"
#include "core/gacha/gacha_service.h"
#include "core/missions/mission_definition.h"
#include "core/online/harbor_wardrobe.h"
#include "core/online/remote_backend_gateway.h"
#include "core/online/session/community_records.h"
#include "core/online/session/match_result_receipt.h"
#include "core/online/session/online_session_records.h"
#include "core/overclock/overclock_operation_result.h"
#include "core/overclock/remote/overclock_client.h"
#include "core/overclock/remote/pending_overclock_operation.h"
#include "core/records/match_snapshot.h"
#include "core/rewards/ancient_chest_rules.h"
#include "platform/async/cancellation.h"
#include "platform/async/task.h"
#include "platform/audio/audio_device.h"
#include "platform/canvas/node.h"
#include "platform/device/platform_store.h"
#include "platform/engine/engine.h"
#include "platform/engine/routine.h"
#include "platform/storage/stored_settings.h"
#include "screens/battle/road/battle_road_controller.h"
#include "screens/battle/trials/trial_landing_view.h"
#include "screens/chart/star_chart_view.h"
#include "screens/collection/personalization_view.h"
#include "screens/collection/team_formation_screen_view.h"
#include "screens/commerce/store_screen_context.h"
#include "screens/fleet/cloud_fleet_view.h"
#include "screens/lobby/lobby_home_view.h"
#include "screens/lobby/lobby_page.h"
#include "screens/lobby/lobby_swipe_navigator.h"
#include "screens/modules/overclock_equipment_view.h"
#include "screens/modules/owned_modules_view.h"
#include "screens/summons/gacha_presentation_controller.h"
#include "screens/voyage/growth_journey_view.h"
#include "shell/chart/chart_controller.h"
#include "shell/community/community_controller.h"
#include "shell/context/area_context.h"
#include "shell/context/game_definitions.h"
#include "shell/context/host_state.h"
#include "shell/context/online_stack.h"
#include "shell/context/player_runtime.h"
#include "shell/context/screen_model.h"
#include "shell/events/events_controller.h"
#include "shell/festival/festival_controller.h"
#include "shell/formation/formation_controller.h"
#include "shell/growth/growth_controller.h"
#include "shell/guild/guild_controller.h"
#include "shell/heroes/heroes_controller.h"
#include "shell/host/battle_road_binding.h"
#include "shell/host/boot_sequence.h"
#include "shell/host/capture_host.h"
#include "shell/host/content_updater.h"
#include "shell/host/device_status_adapter.h"
#include "shell/host/frame_loop.h"
#include "shell/host/hosted_match_recovery.h"
#include "shell/host/launch_clock.h"
#include "shell/host/lobby_controller.h"
#include "shell/host/match_entry.h"
#include "shell/host/profile_audio_settings.h"
#include "shell/host/session_guard.h"
#include "shell/host/settings_overlay.h"
#include "shell/host/sign_in_progress.h"
#include "shell/host/sign_in_roads.h"
#include "shell/missions/missions_controller.h"
#include "shell/modules/modules_controller.h"
#include "shell/pages/lobby_page_build.h"
#include "shell/pages/lobby_page_cache.h"
#include "shell/pass/pass_controller.h"
#include "shell/store/store_controller.h"
#include "shell/summons/summons_controller.h"
#include "shell/wardrobe/wardrobe_controller.h"
#include "shell/host/host_parts.h"
#include "ui/kit/module_presentation.h"
#include "visuals/balls/ball_thumbnail_source.h"

namespace Pelloran::Platform::Ui {
class Scene;
} // namespace Pelloran::Platform::Ui
namespace Pelloran::Platform::Render {
class IGraphicsDevice;
class SdfTextLayout;
} // namespace Pelloran::Platform::Render
namespace Pelloran::UI {
class BattleAdvice;
class LobbyTextStyle;
} // namespace Pelloran::UI

namespace Pelloran::Core::Battle {
class EnemyDefinition;
}

namespace Pelloran::Shell {

// What the program hands the host: the engine and the canvas scene, the drawing device and text
// layout when there is a window, the command line, and the screenshot of the next drawn frame.
struct ShellPlatform {
    Platform::Engine* engine = nullptr;
    Platform::Ui::Scene* scene = nullptr;
    Platform::Render::IGraphicsDevice* device = nullptr;
    Platform::Render::SdfTextLayout* textLayout = nullptr;
    std::vector<std::string> args;
    // A development build honours the development conveniences without the switch.
    bool developmentBuild = false;
    ScreenshotRequester requestScreenshot;
    // The pointer as the frame loop sees it, read by the lobby's page swipe.
    Screens::Lobby::LobbySwipeNavigator::PointerReader pointer;
    // Where the profiles live: the persistent data folder when empty.
    std::filesystem::path profileRoot;
    // The platform's temporary cache folder (the preview's throw-away profiles go under it).
    std::filesystem::path temporaryFolder;
    // The audio output. Without one the program installs it later (InstallAudio), after its first
    // frame, so that opening the sound system never holds back the window.
    std::unique_ptr<Platform::Audio::IAudioDevice> audioDevice;
    // The game server to use in place of the authored connection settings (tests point it at theirs).
    std::shared_ptr<const Core::Online::BackendConnectionSettings> connectionSettings;
    // Whether the lobby offers a new player the first-run story; hosts that drive the lobby
    // themselves (tests) turn it off.
    bool offerFirstRunStory = true;
    // The capture mode, made once a capture's lobby shows; without it a capture opens no route.
    CaptureModeFactory captureMode;
};

// The one host of the game: the composition root of every service, the boot, the frame loop and the
// screen model. It lives from the program's start to its end; controllers hold its parts.
class PelloranApp final : public Platform::IHostObject,
                          public IHostParts,
                          private IBootHost,
                          private IFrameLoopHost,
                          private ICaptureHost {
public:
    friend struct PelloranAppTestAccess;
    // The area context.
    const AreaDirectory& Areas() const override { return areas_; }
    IMatchStarts& MatchStarts() override { return *entry_; }
    bool TornDown() const override { return tornDown_; }
    bool HasLiveHostedBattle() const override;
    void ShowInviteCount(const std::string& playerId, int32_t count) override;
    std::shared_ptr<const Core::Online::BackendConnectionSettings> ConnectionSettings() const override;
    void UseStoreCatalog(std::shared_ptr<const Core::Store::StoreCatalog> catalog) override {
        definitions_.storeCatalog = std::move(catalog);
    }

    static constexpr std::string_view WeeklyTrial = "@weekly";
    static constexpr float CombatUiInterval = FrameLoop::CombatUiInterval;
    static constexpr std::string_view HostedRecoveryScreen = "HostedRecoveryScreen";
    static constexpr double ForegroundGraceSeconds = 6;
    static constexpr double QuickResumeSeconds = 3;
    static constexpr double QuietReturnSeconds = 30;
    // Logged once when the lobby first takes input (the start-up benchmark waits for it).
    static constexpr std::string_view LobbyReadyLine = LobbyController::LobbyReadyLine;

    // Creates the host on the engine unless one exists; answers the host.
    static PelloranApp& Bootstrap(ShellPlatform platform);
    explicit PelloranApp(ShellPlatform platform);
    ~PelloranApp() override;
    PelloranApp(const PelloranApp&) = delete;
    PelloranApp& operator=(const PelloranApp&) = delete;

    // The composition root and its parts.
    void CreateCanvas();
    void LoadDefinitions() override;
    void InitializeStartupPlayer() override;
    void InitializePlayerRuntime(std::string_view playerId);
    void ApplyPlayerSettings();
    void InitializeOnlineServices() override;
    void BuildLobbyLayers() override;
    void HandleLowMemory();
    // The audio service over the device, with the player's sound settings; once.
    void InstallAudio(std::unique_ptr<Platform::Audio::IAudioDevice> device);
    bool AudioInstalled() const { return audioInstalled_; }
    // Releases everything the host holds that outlives a frame; also run by the destructor.
    void Teardown();

    // The screen model.
    Platform::Ui::Node& BeginScreen(std::string_view name);
    void ShowLobby() override;
    void ConfigureLobbyPage(Screens::Lobby::LobbyPage page);
    Platform::Ui::Node& AddHeader(std::string_view title, bool showBack, std::function<void()> backAction,
                                  std::string_view backObjectName = "Back", std::string_view backLabel = "‹",
                                  Platform::Ui::Node* parent = nullptr) {
        return screens_.AddHeader(title, showBack, std::move(backAction), backObjectName, backLabel, parent);
    }
    Platform::Ui::Node& ScreenContent(std::string_view name, Platform::Ui::Node* parent = nullptr) {
        return screens_.ScreenContent(name, parent);
    }
    void RefreshPersistentCurrency();

    // The lobby's pages and their navigation.
    LobbyController& Lobby() { return *lobby_; }
    LobbyPageFreshness LobbyFreshness() const override;
    void ReleaseLobbyCache() override;
    LobbyPageCache& LobbyPages() override;
    void ShowMessage(std::string_view title, std::string_view message, std::function<void()> close) {
        screens_.ShowMessage(title, message, std::move(close));
    }
    void CloseTransientModal() { screens_.CloseTransientModal(); }
    // The confirmation and the reward result every commerce and claim flow shows (see ScreenModel).
    void ShowConfirmation(std::string_view title, std::string_view message, std::function<void()> confirm,
                          std::function<void()> cancel) {
        screens_.ShowConfirmation(title, message, std::move(confirm), std::move(cancel));
    }
    void ShowRewardResult(bool granted, std::string_view successTitle, std::string_view failureTitle,
                          std::string_view message, std::function<void()> close,
                          const std::vector<Core::Rewards::RewardDefinition>* rewards) {
        PresentPrizeTray(granted, successTitle, failureTitle, message, std::move(close), rewards, nullptr);
    }
    void PresentPrizeTray(bool granted, std::string_view successTitle, std::string_view failureTitle,
                          std::string_view message, std::function<void()> close,
                          const std::vector<Core::Rewards::RewardDefinition>* rewards,
                          std::function<void(Platform::Ui::Node&)> body) {
        screens_.PresentPrizeTray(granted, successTitle, failureTitle, message, std::move(close), rewards,
                                  std::move(body));
    }
    static bool IsPersistentLobbyScreen(std::string_view name) { return ScreenModel::IsPersistentLobbyScreen(name); }


    // The hero's ball with its equipped cosmetics.
    const Visuals::BallVisualDefinition* ResolveUnitVisual(const Core::Units::UnitDefinition& unit) {
        return road_.ResolveUnitVisual(&unit);
    }
    // The id of that look, for the kit's portraits; empty for the hero's default look.
    std::string ResolveUnitLook(const Core::Units::UnitDefinition& unit) override;
    // The live-ops server's UTC time, else the device's.
    Platform::Time::TimePoint ServerUtcNow() const;

    // The remote session now; none without the online services.
    std::optional<Core::Online::OnlineSessionSnapshot> CurrentOnlineSession() const;
    std::shared_ptr<Core::Online::RemoteBackendGateway> RewardGateway() const;

    // The session the shell's own server operations are made for.
    using ModuleSession = Core::Online::OnlineSessionSnapshot;
    // The game server the shell's own calls go to: the online stack's, else the connection settings'.
    Core::Online::RemoteBackendConfiguration ServerConfiguration() const;
    void SignOut() override { guard_->SignOut(); }

    // The battle road: the host's battle operations go to its one controller.
    void BuildMatch(Core::Match::MatchMode mode, const UI::HostedMatchStart* hostedStart = nullptr);
    void ShowMatchResult() override { road_.ShowMatchResult(); }
    void RefreshBattle() override { road_.RefreshFrame(); }
    void ExitTrialMatch() { road_.ExitTrialMatch(); }
    UI::BattleRoadController& Road() { return road_; }
    UI::IBattleRoadHost& RoadHost() { return roadHost_; }
    double UnscaledTimeNow() const { return UnscaledTime(); }
    double RealtimeNow() const { return engine_.RealtimeSinceStartupAsDouble(); }
    Platform::Engine* EngineOf() const { return &engine_; }

    // The boot.
    void StartBoot();
    void RetryBoot();
    void RevealDestination(std::string_view caption);
    // The sign-in road's progress: on the opening while it shows, else on the sign-in layer.
    void BeginLoginProgress(std::string_view task);
    void BeginPlayerSync();
    void EndLoginProgress(bool success);
    void ShowSignInProgress(int32_t percent, std::string_view caption) { signIn_.Show(percent, caption); }
    void CloseSignInProgress(bool success, std::string_view caption) { signIn_.Close(success, caption); }
    const SignInProgress& SignInLayer() const { return signIn_; }
    bool SignInLayerShown() const override { return signIn_.Exists(); }

    // The frame loop and the pause notice.
    void Update() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    // A formation's drags and tap selection end when the window loses focus.
    void OnApplicationFocus(bool focused) override;
    void OnLowMemory() override { HandleLowMemory(); }
    double LaunchSeconds() const override;
    void TrackApplicationPause(bool paused, Platform::Time::TimePoint now);

    // The sign-in screen and its roads.
    void ShowLogin() override;
    SignInRoads& SignIn() { return *signInRoads_; }

    // The online match road, the hosted-match recovery and the session guard.
    MatchEntry& Entry() { return *entry_; }
    HostedMatchRecovery& Recovery() { return *recovery_; }
    SessionGuard& Guard() { return *guard_; }
    // The settings panel over the current screen.
    SettingsOverlay& Settings() { return *settings_; }
    void ShowSettingsOverlay() override { settings_->Show(); }
    // Failed post-login probes on the probe screen; a new sign-in starts the count again.
    int32_t& ProbeFailures() { return probeFailures_; }
    // The folder the player profiles live under: the preview's, the platform's, else empty (the
    // persistent data folder).
    std::filesystem::path ProfileRoot() const;

    // The capture mode the battle road asks for the PvP evidence state; none outside a capture.
    const ICaptureMode* CaptureMode() const { return captureMode_.get(); }

    // State for diagnostics and tests.
    HostState& State() { return state_; }
    ScreenModel& Screens() { return screens_; }
    PlayerRuntime* Runtime() const { return runtime_.get(); }
    const GameDefinitions& Definitions() const { return definitions_; }
    OnlineStack* Online() const { return online_.get(); }
    Platform::Ui::Node* Canvas() const override { return canvas_.Get(); }
    bool DevelopmentMode() const { return developmentMode_; }
    const LaunchClock& Clock() const { return clock_; }
    // The game server's time every service clock of the player reads.
    Core::Backend::ServerClock& ServerTime() { return serverClock_; }
    const std::vector<std::string>& Args() const { return platform_.args; }
    bool OffersFirstRunStory() const override { return platform_.offerFirstRunStory; }

private:
    // ICaptureHost. The folder the preview's throw-away profiles go under: the platform's temporary
    // cache folder.
    std::filesystem::path PreviewTemporaryFolder() const override;
    void ShowCommanderSetup() override;
    void StartMatch(Core::Match::MatchMode mode) override;
    Platform::Ui::Scene* InputScene() const override { return platform_.scene; }
    ScreenshotRequester Screenshots() const override { return platform_.requestScreenshot; }
    // The content updater of the boot, installed as the process-wide one.
    std::unique_ptr<IContentUpdater> CreateContentUpdater() const;
    // IBootHost.
    IContentUpdater& ContentUpdates() override { return *contentUpdates_; }
    bool AppPaused() const override { return clock_.AppPaused(); }
    bool HasSavedLogin() override { return signInRoads_ && signInRoads_->HasSavedLogin(); }
    bool HasServer() const override { return online_ && online_->HasServer(); }
    bool ServerProbeRunning() const override { return online_ && online_->ProbeRunning(); }
    void ResumeRememberedLogin() override {
        if (signInRoads_) signInRoads_->ResumeRememberedLogin();
    }

    // IFrameLoopHost.
    void PumpAlbum() override { communityArea_->PumpAlbum(); }
    void RefreshBattlePass() override { passArea_->RefreshBattlePass(); }
    void ShowTrophyRoad() override { passArea_->ShowTrophyRoad(); }
    void TickCadence(bool interactive) override;
    bool RollSeasons() override { return runtime_ && runtime_->RollSeasons(); }
    std::string CurrentScreenName() const override { return screens_.CurrentScreenName(); }
    double UnscaledTime() const override;
    float UnscaledDeltaTime() const override;
    bool OnlineFlowRunning() const override { return entry_ && entry_->OnlineFlowRunning(); }
    void ConnectContestAfterLogin() override {
        if (entry_) entry_->ConnectBattle(Core::Match::MatchMode::Versus, true, true);
    }
    bool StepServerOrderedMatch() override { return recovery_ && recovery_->StepHostedFrame(); }
    void UpdateOverclockOpeningPresentation() override { road_.UpdateOverclockOpeningPresentation(); }
    bool ServerOrderedCanShowResult() const override { return !recovery_ || recovery_->CanShowHostedResult(); }
    bool HasPvpArena() const override { return road_.PvpArena() != nullptr; }
    bool PreviewOwnsArenaUpdate() const override { return captureMode_ && captureMode_->OwnsArenaUpdate(); }
    void AdvancePvpArena(float unscaledDeltaTime) override { road_.Frame(unscaledDeltaTime); }
    bool CoopAccelerated() const override;
    bool CoopBreakRunning() const override;
    void RefreshCoopHud() override { road_.RefreshCombatStatus(); }
    void SetProjectileTimeScale(float) override {}
    void AdvanceBattleViews(float) override { road_.AdvanceViews(UnscaledDeltaTime()); }
    bool UpgradeTargetsPending() const override { return road_.UpgradeTargetsPending(); }
    // The road's battle as the frame routine sees it, read before each frame.
    void MirrorBattle();

    Platform::Routine PrepareHomeLabels(std::shared_ptr<const bool> cancelled);
    Platform::Time::UtcNow ServiceClock() const;
    void InstallHeroThumbnails();
    // Whether a callback made for this root still speaks for the screen and player of its making.
    std::function<bool()> StillShowing(Platform::Ui::Node& root);

    ShellPlatform platform_;
    Platform::Engine& engine_;
    AreaDirectory areas_;
    HostState state_;
    ScreenModel screens_{state_};
    SignInProgress signIn_;
    int32_t probeFailures_ = 0;
    LaunchClock clock_;
    GameDefinitions definitions_;
    // The game server's time once a health reply told it, else the device's: every service clock of
    // every runtime reads it, so it outlives them.
    Core::Backend::ServerClock serverClock_;
    std::unique_ptr<PlayerRuntime> runtime_;
    std::unique_ptr<OnlineStack> online_;
    std::unique_ptr<SignInRoads> signInRoads_ = std::make_unique<SignInRoads>(*this);
    std::unique_ptr<MatchEntry> entry_ = std::make_unique<MatchEntry>(*this);
    std::unique_ptr<HostedMatchRecovery> recovery_ = std::make_unique<HostedMatchRecovery>(*this);
    std::unique_ptr<SessionGuard> guard_ = std::make_unique<SessionGuard>(*this);
    std::unique_ptr<SettingsOverlay> settings_ = std::make_unique<SettingsOverlay>(*this);
    std::unique_ptr<IContentUpdater> contentUpdates_;
    std::unique_ptr<BootSequence> boot_;
    std::shared_ptr<ProfileAudioSettings> audioSettings_;
    DeviceStatusAdapter deviceStatus_;
    Platform::Ui::Ref<Platform::Ui::Node> canvas_;
    Platform::Ui::Ref<UI::LobbyTextStyle> lobbyTextStyle_;
    std::shared_ptr<bool> launchCancelled_;
    Platform::RoutineHandle bootRoutine_;
    Platform::RoutineHandle labelRoutine_;
    bool developmentMode_ = false;
    bool tornDown_ = false;
    bool audioInstalled_ = false;
    Platform::Storage::MemoryStoredSettings previewSettings_;
    // The language reads previewSettings_ until teardown, whatever becomes of the preview's root.
    bool previewSettingsInstalled_ = false;
    // The capture mode of a capture run, none otherwise.
    std::unique_ptr<ICaptureMode> captureMode_;
    Visuals::BallThumbnailSource heroThumbnails_;
    // The areas, each owning its state and flows; reached from one another through areas_.
    std::unique_ptr<StoreController> storeArea_;
    std::unique_ptr<SummonController> summonsArea_;
    std::unique_ptr<ModuleController> modulesArea_;
    std::unique_ptr<PassController> passArea_;
    std::unique_ptr<MissionController> missionsArea_;
    std::unique_ptr<GrowthController> growthArea_;
    std::unique_ptr<ChartController> chartArea_;
    std::unique_ptr<EventController> eventsArea_;
    std::unique_ptr<FestivalController> festivalArea_;
    std::unique_ptr<CommunityController> communityArea_;
    std::unique_ptr<WardrobeController> wardrobeArea_;
    std::unique_ptr<FormationController> formationArea_;
    std::unique_ptr<HeroDetailController> heroDetailArea_;
    std::unique_ptr<GuildController> guildArea_;
    std::unique_ptr<LobbyController> lobby_;
    // Declared last: the road's teardown still reaches the screen model and the runtime.
    BattleRoadBinding roadHost_{*this};
    UI::BattleRoadController road_{roadHost_};
};

} // namespace Pelloran::Shell
