#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/backend/runtime/server_clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/routine.h"
#include "platform/storage/stored_settings.h"
#include "screens/battle/road/battle_road_controller.h"
#include "shell/context/area_context.h"
#include "shell/context/game_definitions.h"
#include "shell/context/host_state.h"
#include "shell/context/online_stack.h"
#include "shell/context/player_runtime.h"
#include "shell/context/screen_model.h"
#include "shell/host/battle_road_binding.h"
#include "shell/host/device_status_adapter.h"
#include "shell/host/host_parts.h"
#include "shell/host/hosted_match_recovery.h"
#include "shell/host/launch_clock.h"
#include "shell/host/lobby_controller.h"
#include "shell/host/match_entry.h"
#include "shell/host/progress_uploads.h"
#include "shell/host/session_guard.h"
#include "shell/host/settings_overlay.h"
#include "shell/host/shell_platform.h"
#include "shell/host/sign_in_progress.h"
#include "shell/host/sign_in_roads.h"
#include "visuals/balls/ball_thumbnail_source.h"

namespace Pelloran::UI {
class LobbyTextStyle;
}

namespace Pelloran::Shell {

class BootSequence;
class IContentUpdater;
class ProfileAudioSettings;
class StoreController;
class SummonController;
class ModuleController;
class PassController;
class MissionController;
class GrowthController;
class ChartController;
class EventController;
class FestivalController;
class CommunityController;
class WardrobeController;
class FormationController;
class HeroDetailController;
class GuildController;

// The one host of the game: the composition root of every service, the boot, the frame loop and the
// screen model. It lives from the program's start to its end; controllers hold its parts.
class PelloranApp final : public Platform::IHostObject, public IHostParts {
public:
    friend struct PelloranAppTestAccess;
    // Creates the host on the engine unless one exists; answers the host.
    static PelloranApp& Bootstrap(ShellPlatform platform);
    explicit PelloranApp(ShellPlatform platform);
    ~PelloranApp() override;
    PelloranApp(const PelloranApp&) = delete;
    PelloranApp& operator=(const PelloranApp&) = delete;
    // The audio service over the device, with the player's sound settings; once.
    void InstallAudio(std::unique_ptr<Platform::Audio::IAudioDevice> device);
    bool AudioInstalled() const { return audioInstalled_; }
    // Releases everything the host holds that outlives a frame; also run by the destructor.
    void Teardown();
    void TrackApplicationPause(bool paused, Platform::Time::TimePoint now);

    // The parts the composition root made.
    ScreenModel& Screens() override { return screens_; }
    HostState& State() override { return state_; }
    PlayerRuntime* Runtime() const override { return runtime_.get(); }
    const GameDefinitions& Definitions() const override { return definitions_; }
    OnlineStack* Online() const override { return online_.get(); }
    Platform::Canvas::Node* Canvas() const override { return canvas_.Get(); }
    LobbyController& Lobby() { return *lobby_; }
    SignInRoads& SignIn() override { return *signInRoads_; }
    MatchEntry& Entry() override { return *entry_; }
    HostedMatchRecovery& Recovery() override { return *recovery_; }
    SessionGuard& Guard() override { return *guard_; }
    SettingsOverlay& Settings() override { return *settings_; }
    ProgressUploads& Uploads() override { return *uploads_; }
    Screens::Battle::BattleRoadController& Road() override { return road_; }
    Screens::Battle::IBattleRoadHost& RoadHost() override { return roadHost_; }
    const LaunchClock& Clock() const override { return clock_; }
    Core::Backend::ServerClock& ServerTime() override { return serverClock_; }
    const SignInProgress& SignInLayer() const { return signIn_; }
    const ICaptureMode* CaptureMode() const override { return captureMode_.get(); }

    // What the tests drive the host by.
    Platform::Canvas::Node& BeginScreen(std::string_view name) override;
    void ShowLobby() override;
    LobbyPageCache& LobbyPages() override;
    LobbyPageFreshness LobbyFreshness() const override;
    void ShowSettingsOverlay() override { settings_->Show(); }
    void BuildMatch(Core::Records::MatchMode mode,
                    const Screens::Battle::HostedMatchStart* hostedStart = nullptr) override;
    void InitializePlayerRuntime(std::string_view playerId) override;
    void BeginLoginProgress(std::string_view task) override;
    void BeginPlayerSync() override;
    void ShowSignInProgress(int32_t percent, std::string_view caption) override { signIn_.Show(percent, caption); }
    std::optional<Core::Online::OnlineSessionSnapshot> CurrentOnlineSession() const override;
    Platform::Time::TimePoint ServerUtcNow() const override;
    double UnscaledTimeNow() const override;
    double RealtimeNow() const override { return engine_.RealtimeSinceStartupAsDouble(); }
    std::filesystem::path ProfileRoot() const override;
    bool DevelopmentMode() const override { return developmentMode_; }
    int32_t& ProbeFailures() override { return probeFailures_; }

private:
    // The boot, the frame loop and the capture mode reach the host through these.
    struct Bindings;
    // A hosted battle's frame stream is judged only after this grace from a screen change.
    static constexpr double ForegroundGraceSeconds = 6;

    // IHostObject.
    void Update() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    // A formation's drags and tap selection end when the window loses focus.
    void OnApplicationFocus(bool focused) override;
    void OnLowMemory() override;

    // The rest of what the areas and the host's parts use.
    void ConfigureLobbyPage(Screens::Lobby::LobbyPage page) override;
    void RefreshPersistentCurrency() override;
    void ReleaseLobbyCache() override;
    std::function<bool()> StillShowing(Platform::Canvas::Node& root) override;
    void UseStoreCatalog(std::shared_ptr<const Core::Store::StoreCatalog> catalog) override;
    std::string ResolveUnitLook(const Core::Units::UnitDefinition& unit) override;
    Core::Online::RemoteBackendConfiguration ServerConfiguration() const override;
    std::shared_ptr<const Core::Online::BackendConnectionSettings> ConnectionSettings() const override;
    std::shared_ptr<Core::Online::RemoteBackendGateway> RewardGateway() const override;
    bool HasLiveHostedBattle() const override;
    void ShowInviteCount(const std::string& playerId, int32_t count) override;
    void SignOut() override { guard_->SignOut(); }
    Platform::Engine* EngineOf() const override { return &engine_; }
    Platform::Time::UtcNow ServiceClock() const override;
    bool AppPaused() const override { return clock_.AppPaused(); }
    const std::vector<std::string>& Args() const override { return platform_.args; }
    bool OffersFirstRunStory() const override { return platform_.offerFirstRunStory; }
    bool TornDown() const override { return tornDown_; }
    IMatchStarts& MatchStarts() override { return *entry_; }
    const AreaDirectory& Areas() const override { return areas_; }
    void ShowLogin() override;
    void EndLoginProgress(bool success) override;
    void CloseSignInProgress(bool success, std::string_view caption) override { signIn_.Close(success, caption); }
    bool SignInLayerShown() const override { return signIn_.Exists(); }
    void RevealDestination(std::string_view caption) override;
    void ApplyPlayerSettings() override;

    // The composition root's own steps.
    void CreateCanvas();
    void CreateAreas();
    void LoadDefinitions();
    void InitializeStartupPlayer();
    void InitializeOnlineServices();
    void StartBoot();
    void RetryBoot();
    void InstallHeroThumbnails();
    // The content updater of the boot, installed as the process-wide one.
    std::unique_ptr<IContentUpdater> CreateContentUpdater() const;
    // The road's battle as the frame routine sees it, read before each frame.
    void MirrorBattle();
    Platform::Routine PrepareHomeLabels(std::shared_ptr<const bool> cancelled);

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
    std::unique_ptr<Bindings> bindings_;
    std::unique_ptr<SignInRoads> signInRoads_ = std::make_unique<SignInRoads>(*this);
    std::unique_ptr<MatchEntry> entry_ = std::make_unique<MatchEntry>(*this);
    std::unique_ptr<HostedMatchRecovery> recovery_ = std::make_unique<HostedMatchRecovery>(*this);
    std::unique_ptr<SessionGuard> guard_ = std::make_unique<SessionGuard>(*this);
    std::unique_ptr<SettingsOverlay> settings_ = std::make_unique<SettingsOverlay>(*this);
    std::unique_ptr<ProgressUploads> uploads_ = std::make_unique<ProgressUploads>(*this);
    std::unique_ptr<IContentUpdater> contentUpdates_;
    std::unique_ptr<BootSequence> boot_;
    std::shared_ptr<ProfileAudioSettings> audioSettings_;
    DeviceStatusAdapter deviceStatus_;
    Platform::Canvas::Ref<Platform::Canvas::Node> canvas_;
    Platform::Canvas::Ref<UI::LobbyTextStyle> lobbyTextStyle_;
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
    Screens::Battle::BattleRoadController road_{roadHost_};
};

} // namespace Pelloran::Shell
