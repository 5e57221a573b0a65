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
#include "core/festival/festival_records.h"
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
#include "core/profile/star_wish_puzzle.h"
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
#include "screens/collection/recommended_teams_view.h"
#include "screens/collection/team_formation_screen_view.h"
#include "screens/commerce/store_purchase_overlay.h"
#include "screens/commerce/store_screen_context.h"
#include "screens/festival/harbor_festival_view.h"
#include "screens/fleet/cloud_fleet_view.h"
#include "screens/heroes/unit_detail_presenter.h"
#include "screens/heroes/unit_detail_tabs_context.h"
#include "screens/lobby/lobby_home_view.h"
#include "screens/lobby/lobby_page.h"
#include "screens/lobby/lobby_swipe_navigator.h"
#include "screens/modules/overclock_equipment_view.h"
#include "screens/modules/owned_modules_view.h"
#include "screens/pass/battle_pass_screen_view.h"
#include "screens/pass/trophy_road_screen_view.h"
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
#include "shell/host/content_updater.h"
#include "shell/host/device_status_adapter.h"
#include "shell/host/frame_loop.h"
#include "shell/host/hosted_match_recovery.h"
#include "shell/host/launch_clock.h"
#include "shell/host/match_entry.h"
#include "shell/host/match_history_page.h"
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
#include "shell/preview/combat_vfx_evidence_recorder.h"
#include "shell/store/store_controller.h"
#include "shell/summons/summons_controller.h"
#include "shell/wardrobe/wardrobe_controller.h"
#include "ui/kit/module_presentation.h"
#include "visuals/balls/ball_thumbnail_source.h"

namespace Pelloran::Platform::Ui {
class Button;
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
namespace Pelloran::Screens::Heroes {
class SkyWardrobeView;
}
namespace Pelloran::Screens::Replay {
class ArenaFilmView;
}

namespace Pelloran::Core::Battle {
class EnemyDefinition;
}
namespace Pelloran::Core::Battle::Maps {
class BattleMapInstance;
}

namespace Pelloran::Shell::Preview {
struct PreviewCaptureHost;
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
    std::function<void(std::string path, std::function<void(bool written)> done)> requestScreenshot;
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
};

// The one host of the game: the composition root of every service, the boot, the frame loop and the
// screen model. It lives from the program's start to its end; controllers hold its parts.
class PelloranApp final : public Platform::IHostObject,
                          public IAreaContext,
                          public IStoreArea,
                          public ISummonArea,
                          public IModuleArea,
                          public IPassArea,
                          public IMissionArea,
                          public IGrowthArea,
                          public IChartArea,
                          public IEventArea,
                          public IFestivalArea,
                          public IWardrobeArea,
                          public IFormationArea,
                          public IHeroDetailArea,
                          public IGuildArea,
                          private IBootHost,
                          private IFrameLoopHost {
public:
    friend struct PelloranAppTestAccess;
    // The area context.
    const AreaDirectory& Areas() const override { return areas_; }
    IMatchStarts& MatchStarts() override { return *entry_; }
    bool TornDown() const override { return tornDown_; }
    bool HasLiveHostedBattle() const override;
    void ShowInviteCount(const std::string& playerId, int32_t count) override;

    static constexpr std::string_view WeeklyTrial = "@weekly";
    static constexpr float CombatUiInterval = FrameLoop::CombatUiInterval;
    static constexpr std::string_view HostedRecoveryScreen = "HostedRecoveryScreen";
    static constexpr double ForegroundGraceSeconds = 6;
    static constexpr double QuickResumeSeconds = 3;
    static constexpr double QuietReturnSeconds = 30;
    // Logged once when the lobby first takes input (the start-up benchmark waits for it).
    static constexpr std::string_view LobbyReadyLine = "Startup reached the interactive lobby after ";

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
    static bool HasPreviewCaptureRequest(const std::vector<std::string>& args);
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
    void NavigateLobbyPage(Screens::Lobby::LobbyPage page);
    void NavigateLobbyPageFromSwipe(Screens::Lobby::LobbyPage page, float incomingStartX);
    Platform::Ui::Node& AddHeader(std::string_view title, bool showBack, std::function<void()> backAction,
                                  std::string_view backObjectName = "Back", std::string_view backLabel = "‹",
                                  Platform::Ui::Node* parent = nullptr) {
        return screens_.AddHeader(title, showBack, std::move(backAction), backObjectName, backLabel, parent);
    }
    Platform::Ui::Node& ScreenContent(std::string_view name, Platform::Ui::Node* parent = nullptr) {
        return screens_.ScreenContent(name, parent);
    }
    void RefreshPersistentCurrency();

    // The lobby pages kept across slides, lent to the swipe as previews and built behind the screen.
    LobbyPageFreshness LobbyFreshness() const override;
    Platform::Ui::Node* ValidLobbyPage(Screens::Lobby::LobbyPage page);
    Platform::Ui::Node* AcquireLobbyPagePreview(Screens::Lobby::LobbyPage page);
    void ReleaseLobbyPagePreview(Platform::Ui::Node* root);
    void ReleaseLobbyCache();
    Platform::Ui::Node& BuildMissingTab(Screens::Lobby::LobbyPage page);
    Platform::Ui::Node& NewTabRoot(Screens::Lobby::LobbyPage page);
    LobbyPageBuild BuildTabContents(Screens::Lobby::LobbyPage page, Platform::Ui::Node& root);
    void StartCollectionPreparation(Platform::Ui::Node& root, std::shared_ptr<LobbyPageBuild> steps);
    Platform::Ui::Node* PreparingCollection() const { return preparingCollection_.Get(); }
    bool LobbyNavigationAllowed() const;
    LobbyPageCache& LobbyPages() { return lobbyPages_; }
    // The page frame of a page whose own screen is still to come: its header over an empty body.
    void BuildPageFrame(Screens::Lobby::LobbyPage page, Platform::Ui::Node& root);
    // The home page's context: the profile and the battle starts.
    Screens::Lobby::LobbyHomeContext HomeContext();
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

    // The hero hub on the collection page, on a tab; the openers clear the hero the hub was opened for.
    void ShowCollection();
    void ShowFormationPage(Screens::Lobby::LobbyPage page, std::string_view initialTabId,
                           std::string_view unitCosmeticId = {});
    // Step by step, with the units tab first, it answers the formation screen's remaining steps.
    std::optional<Screens::Collection::TeamFormationBuildSteps>
    BuildFormationHub(Platform::Ui::Node& root, std::string_view initialTabId, bool stepByStep = false);
    Screens::Collection::TeamFormationScreenContext FormationContext();
    void HandlePresetCopyCompleted(const Core::Economy::TransactionResult& result);
    // What a backpack slot's use asks for.
    void OpenBackpackItem(std::string_view route);
    // The crew plan page for a mode, from the recommended teams and the battle advice.
    void ShowCrewChart(Core::Match::MatchMode mode);
    void UseStockedBackpack(std::shared_ptr<Core::Profile::PlayerProfile> profile) override {
        previewBackpackProfile_ = std::move(profile);
    }
    Screens::Lobby::LobbyPage FormationReturnPage() const override { return formationReturnPage_; }
    void SetFormationReturnPage(Screens::Lobby::LobbyPage page) override { formationReturnPage_ = page; }
    // The hero's ways to be had, and where each leads; back goes to the recommended teams or the hero.
    void OpenHeroRoutes(std::string_view unitId, bool fromTeams);
    // The seven-day chart's steps: whether a day's step is done, and where its tap leads.
    bool HasVoyageStep(int32_t day);
    void VisitVoyageStep(int32_t day);
    // The style wardrobe, from the store or the profile page; fund opens it on its growth fund.
    void ShowWardrobe(bool fromShop, bool fund);
    // A tailor request of the open wardrobe, as its own buttons send them; the view while it is shown.
    void RequestTailor(const Core::Online::TailorRequest& request);
    Screens::Heroes::SkyWardrobeView* WardrobeShown() const;
    bool WardrobeBusy() const;
    // The last accepted wardrobe of a player, kept between visits. Another player's is forgotten; the
    // offered one is kept unless the kept one is this player's and newer (true when kept).
    const std::optional<Core::Online::HarborWardrobe>& Closet() const { return closet_; }
    bool KeepCloset(std::string_view playerId, const Core::Online::HarborWardrobe* offered);
    // The hero hub on its backpack tab, opened as the team upgrade page.
    void ShowCosmetics();

    // The fate exhibition: its page for a hero (none for the hero of the day) from an origin (none for
    // the events list, "@weekly" for the festival, else the hero's own page), the battle of a route, the
    // battle's entry title, board and result, and the way back. Star masks have bit r - 1 for rank r.
    void OpenExhibition(std::optional<std::string> hero, std::optional<std::string> origin, bool timed, bool awakened,
                        int32_t witnessed);
    void StartExhibition(const Core::Battle::StarExpedition& route);
    void ExhibitionOpening(Platform::Ui::Node& root);
    void StartExhibitionBoard();
    void ReturnToExhibition();
    void ShowExhibitionResult(Core::Match::MatchOutcome outcome, std::string_view playerId);
    int32_t WitnessedStars() const { return witnessedStars_; }
    // The advice of a lost battle on its result modal, with what its practice buttons open.
    void AttachBattleAdvice(UI::BattleResultModalView* result, const Core::Match::MatchSnapshot* final,
                            std::string_view localId, Core::Match::MatchOutcome outcome, bool fixedTeam,
                            const Core::Profile::FieldReport* recorded);
    // Where the advice's practice leads: a lesson, the hero's exhibition, the relay lesson or the crew chart.
    void FollowBattleAdvice(const UI::BattleAdvice& plan);
    // The hero's ball with its equipped cosmetics.
    const Visuals::BallVisualDefinition* ResolveUnitVisual(const Core::Units::UnitDefinition& unit) {
        return road_.ResolveUnitVisual(&unit);
    }
    // The id of that look, for the kit's portraits; empty for the hero's default look.
    std::string ResolveUnitLook(const Core::Units::UnitDefinition& unit) override;
    // The growth journey: reopened on the tab the player left it on (else "journey"), or on a tab
    // ("journey", "legendary", "shards"); the refresh acts only while its view is on the current screen.
    void ShowGrowthJourney();
    void ShowGrowthJourneyAt(std::string_view tab);
    void RefreshGrowthJourney();
    Screens::Voyage::GrowthJourneyView* GrowthJourneyShown() const { return growthJourneyView_.Get(); }
    Screens::Voyage::GrowthJourneyContext GrowthJourneyContextFor(std::string_view tab);
    // How many times the shell completed the kept view's commands (diagnostics and tests).
    int32_t GrowthJourneyCompletions() const { return growthJourneyCompletions_; }
    // The trial landing in the mode last chosen (the periodic trial or the tower), and what it is
    // built from: the mode's stages and progress, and the mode switch and stage start.
    void ShowChallengeLanding();
    UI::TrialLandingContext ChallengeLandingContext();
    // What builds the two pages from the contexts the shell fills; the screens' own builders when
    // empty (tests put recording builders here).
    std::function<Screens::Voyage::GrowthJourneyView*(Platform::Ui::Node&,
                                                      const Screens::Voyage::GrowthJourneyContext*)>
        buildGrowthJourney;
    std::function<void(Platform::Ui::Node&, const UI::TrialLandingContext&)> buildTrialLanding;

    // The star chart on a tab and page; the Today tab's first page; the guide tab.
    void OpenChart(Screens::Chart::ChartTab tab, int32_t page);
    void OpenStarChart() { OpenChart(Screens::Chart::ChartTab::Today, 0); }
    void GoToGuide() { OpenChart(Screens::Chart::ChartTab::Guide, 0); }
    // The day's expedition from the route the chart showed; the battle header while one is active; the
    // summary after its battle (records the seals, offers the retry).
    void BeginDaily(const Core::Battle::StarExpedition& shown);
    std::string ExpeditionHeading() const;
    void ShowExpeditionSummary(Core::Match::MatchOutcome outcome, std::string_view playerId);
    // The live-ops server's UTC time, else the device's.
    Platform::Time::TimePoint ServerUtcNow() const;
    // The route handed to the next battle screen, which takes it (pending becomes active there).
    const std::optional<Core::Battle::StarExpedition>& PendingExpedition() const { return pendingExpedition_; }
    bool HasPendingExpedition() const override { return pendingExpedition_.has_value(); }
    void SetPendingExpedition(Core::Battle::StarExpedition route) override { pendingExpedition_ = std::move(route); }
    std::optional<Core::Battle::StarExpedition> TakePendingExpedition() {
        return std::exchange(pendingExpedition_, {});
    }
    // Missions, the tutorial lessons and the first run. At most one overlay (missions, first-run story
    // or lobby tour) is open over the screen; opening one closes the previous one.
    void ShowDailyMissions() { ShowMissions(Core::Missions::MissionCategory::Daily); }
    void ShowNewPlayerMissions() { ShowMissions(Core::Missions::MissionCategory::NewPlayer); }
    void ShowMissions(Core::Missions::MissionCategory category);
    // The category shown last (the return of a claim's result).
    void ShowMissions() { ShowMissions(activeMissionCategory_); }
    void CloseMissionOverlay();
    void ClaimMission(const std::string& missionId);
    // The first-run story, offered once a run until the new-player missions are introduced.
    void PresentMissionIntro();
    void PresentFirstBeacon(bool landed);
    void ShowNewPlayerMissionIntro();
    void StartMissionTutorial();
    void OpenTutorialLesson(Core::Missions::TutorialLesson lesson) {
        OpenLesson(lesson, [this] { StartMissionTutorial(); });
    }
    void OpenLesson(Core::Missions::TutorialLesson lesson, std::function<void()> back);
    void OpenRelayLesson() {
        OpenRelayLessonWithReturn([this] { GoToGuide(); });
    }
    void OpenRelayLessonWithReturn(std::function<void()> back);
    Platform::Ui::Node* MissionOverlay() const { return screens_.MissionOverlay(); }
    Core::Missions::MissionCategory ActiveMissionCategory() const { return activeMissionCategory_; }
    // Told every context the chart is built from (tests read the callbacks here).
    std::function<void(const Screens::Chart::ChartContext&, Screens::Chart::ChartTab, int32_t)> chartBuilt;

    // The remote session now; none without the online services.
    std::optional<Core::Online::OnlineSessionSnapshot> CurrentOnlineSession() const;
    // The guild panel, the cloud fleet, spectating a friend and a finished match's film. Each lives as
    // long as its screen: a reply is applied only while that screen, the player and the session last.
    static constexpr std::string_view FleetScreenName = "SkyFleet";
    static constexpr std::string_view TheatreScreenName = "SkyTheatre";
    static constexpr std::string_view FilmScreenName = "TheatreScreen";
    static constexpr std::string_view FilmMissing = "暫時無法讀取，或重播已超過保存期限。";
    void BindGuild(Platform::Ui::Node& body);
    void OpenFleet(Screens::Fleet::CloudFleetView::Tab first, std::string friendId = {},
                   std::optional<Core::Online::PublicPlayerData> person = std::nullopt);
    void OpenTheatre(std::string friendId, std::optional<Core::Online::PublicPlayerData> person);
    void ShowFilm(std::string matchId, int32_t page, bool season);
    void ShowMatchHistory() { LoadMatchHistory(0, false); }
    void LoadMatchHistory(int32_t page, bool season);
    void ShowMatchHistoryPreview() override { history_->ShowPreview(); }
    // The guild's boss portrait for a skill number 1..7; null for any other or a boss not loaded.
    Platform::Ui::SpriteRef GuildBossArt(int32_t skill) const;
    bool FleetBusy() const;
    // The hero detail screen on a tab; after an unlock on the rank just unlocked, which it celebrates.
    void ShowUnitDetail(std::string_view unitId, std::string_view tabId) { OpenStarFolio(unitId, tabId, 0); }
    void OpenUnitCosmetics(std::string_view unitId) { OpenStarFolio(unitId, "overclock", 0); }
    void OpenStarFolio(std::string_view unitId, std::string_view initialTabId, int32_t unlockedRank);
    Screens::Heroes::UnitDetailTabsContext BuildUnitDetailTabs(const Screens::Heroes::UnitDetailViewModel& model,
                                                               std::string_view initialTabId);
    // Only a preview that still matches the hero's level upgrades, so a repeated tap spends once.
    void RequestUnitUpgrade(std::string_view unitId, const std::optional<Core::Profile::UnitUpgradePreview>& preview);
    void ApplyUnitUpgrade(std::string_view unitId);
    void RequestConstellationUnlock(std::string_view unitId) { RequestConstellationUnlockWithResult(unitId, nullptr); }
    void RequestConstellationUnlockWithResult(std::string_view unitId, std::function<void(bool)> completed);
    const std::string& SelectedDetailUnitId() const { return selectedDetailUnitId_; }
    Screens::Collection::RecommendedTeamsContext RecommendedContext();
    Screens::Collection::PersonalizationContext BuildPersonalizationContext(Core::Cosmetics::CosmeticType initialType);
    // A cosmetic drawn into a rectangle: the ball it puts on (animated for the large preview), else the
    // screen's fallback drawing.
    void RenderCosmeticPreview(Platform::Ui::Node* root, const Core::Cosmetics::CosmeticDefinition* cosmetic,
                               bool animated);
    void PublishTeamChanged();
    void HandleRecommendationCopyCompleted(const Core::Recommendations::RecommendationCopyCommitResult& result);

    // The store: the lobby's store page, the two stand-alone commerce screens, the context every
    // commerce page is built from, and what their callbacks ask for.
    static constexpr std::string_view StoreScreenName = "StoreScreen";
    static constexpr std::string_view StoreContentName = "StoreContent";
    void ShowStore();
    void ShowGoldExchange();
    void ShowDiamondStore();
    Screens::Commerce::StoreScreenContext BuildStoreContext(std::function<void()> returnAction = nullptr);
    Platform::Ui::Node& CommercePageContent(std::string_view name, std::string_view title, std::function<void()> back);
    void BuildStoreContent(Platform::Ui::Node& root);
    Platform::Ui::Node& CreateStoreContent(Platform::Ui::Node& root);
    void PurchaseIap(std::string_view productId);
    void RequestGoldExchange(std::string_view exchangeId);
    void PurchaseFlashSale(std::string_view offerId);
    void RefreshFlashSaleWithGold();
    void ShowAdPrivacyOptions();
    // Rebuilds an open store page in place, scrolled where it was; a cached one is rebuilt later.
    void RefreshStoreAfterTransaction();
    void ClosePurchaseOverlay();
    Screens::Commerce::StorePurchaseOverlay* PurchaseOverlay() const { return purchaseOverlay_.Get(); }
    // The unlocked heroes now, and the legendary presentation of those a grant added since.
    std::set<std::string, std::less<>> SnapshotUnlockedUnits() const;
    void PresentNewLegendaryUnits(const std::set<std::string, std::less<>>& previouslyOwned,
                                  std::function<void()> completed);
    // The message of a flash-sale claim: the rewards' receipt, or the service's own text for a failure
    // or a claim without rewards.
    static std::string FlashSaleClaimText(const Core::Store::FlashSaleCommandResult& result);
    // The catalogue's enabled products as the sandbox store lists them: platform id and price.
    static std::vector<Platform::Device::SandboxProduct> SandboxProducts(const Core::Store::StoreCatalog* catalog);
    // A catalogue and a purchase service (a stand-in store) in place of the authored ones, with the
    // store services and the purchase handlers over them.
    void UseStore(std::shared_ptr<const Core::Store::StoreCatalog> catalog,
                  std::unique_ptr<Core::Iap::IIapService> service);
    // The battle pass, its collector track and its claims; the seals of the claims being shown.
    static constexpr std::string_view BattlePassScreenName = "BattlePassScreen";
    static constexpr std::string_view CollectorPassProduct = Core::BattlePass::BattlePassService::CollectorProductId;
    using PassClaim = std::pair<int32_t, bool>;
    void ShowBattlePass();
    void RefreshBattlePass() override;
    void PurchasePremiumPass();
    void ClaimBattlePass(int32_t level, bool premium);
    void ClaimAllBattlePass();
    void ClaimPassRewards(std::function<void()> returnTo);
    std::function<void()> ShowPassSeals(std::function<void()> show, const std::vector<PassClaim>& claims);
    bool IsFreshPassSeal(int32_t level, bool premium) const;
    // The store's price of the collector track now, none when it cannot be bought at this moment.
    std::optional<std::string> CollectorPassPrice() const;
    // What builds the two pages from the contexts the shell fills; the screens' own views when empty
    // (tests put a recording builder here).
    std::function<Screens::Pass::BattlePassScreenView::ScreenRefresher(Platform::Ui::Node&,
                                                                       const Screens::Pass::BattlePassScreenContext&)>
        buildBattlePassPage;
    std::function<std::function<void()>(Platform::Ui::Node&, const Screens::Pass::TrophyRoadScreenContext*)>
        buildTrophyRoadPage;
    // The trophy road; its refresh stays with the shell and does nothing once the page is gone.
    static constexpr std::string_view TrophyRoadScreenName = "TrophyRoadScreen";
    void ShowTrophyRoad() override;
    void ClaimTrophyRoad(std::string_view milestoneId);
    void ClaimAllTrophyRoad();
    void RefreshTrophyRoad();
    // The monthly agreements.
    static constexpr std::string_view MonthlyAgreementScreenName = "MonthlyAgreementScreen";
    void ShowMonthlyAgreement();
    void PurchaseMonthlyAgreement(std::string_view productId);
    void ClaimMonthlyAgreement(std::string_view agreementId);
    // The cumulative top-up page and its server claims (also the server-verified mission claims).
    static constexpr std::string_view RechargeScreenName = "RechargeRewardsScreen";
    void ShowRecharge(bool missionsOnly);
    // The events list and its timed-missions form (only mission events), rebuilt on every visit; one
    // event's main reward, whose result runs returnToScreen when it is closed.
    static constexpr std::string_view EventScreenName = "EventScreen";
    static constexpr std::string_view TimedMissionScreenName = "TimedMissionScreen";
    void ShowEvents();
    void ShowTimedMissions();
    void BuildEventScreen(bool missionsOnly);
    // The harbor festival page (tab 0..2, selected -1 for the index or an activity 0..8, both clamped by
    // the page), shown from the cached snapshot and refreshed by a visit.
    void OpenHarbor(bool timed, int32_t tab, int32_t selected);
    // A visit unless the cached snapshot is this player's, of today and younger than ten minutes.
    void VisitHarborIfNeeded();
    // Forgets the snapshot and the page and cancels a running call.
    void ResetHarbor();
    // Sends one festival action; one call at a time (a second is dropped).
    void RequestHarbor(const Core::Festival::FestivalRequest& request);
    const std::optional<Core::Festival::FestivalSnapshot>& Harbor() const { return harbor_; }
    const std::shared_ptr<Platform::CancellationSource>& HarborCall() const { return harborCall_; }
    void EndHarborCall() { harborCall_ = nullptr; }
    void AcceptHarbor(Core::Festival::FestivalSnapshot snapshot);
    // The festival page while it is the shell's screen; none otherwise.
    Screens::Festival::HarborFestivalView* CurrentHarborPage() const;
    // The star wish voyage, back to the events screen of the given form.
    void OpenWishVoyage(bool timed);
    void ClaimEvent(std::string_view eventId, std::function<void()> returnToScreen);
    void ClaimProgressReward(std::string key, std::function<void()> returnToScreen);
    bool ProgressClaimPending() const { return progressClaimPending_; }
    void SetProgressClaimPending(bool pending) { progressClaimPending_ = pending; }
    // A tier's claim from the page, which reopens the page when it is still shown for the same player.
    void ClaimRechargeTier(const std::string& key, bool missionsOnly);
    std::shared_ptr<Core::Online::RemoteBackendGateway> RewardGateway() const;
    Platform::Time::UtcNow RewardClock() const { return ServiceClock(); }
    // The ancient chest dialogue and its operation: local on a device profile, else on the server.
    void ShowAncientChest();
    void CompleteAncientChest(int32_t count, std::optional<std::string> choice);
    bool ChestOperationPending() const { return chestOperationPending_; }
    void SetChestOperationPending(bool pending) { chestOperationPending_ = pending; }
    void ShowChestResult(const std::vector<Core::Rewards::AncientChestPrize>& prizes, int32_t count, bool choice);

    // The summon hub: the hero summon (pool 0) and the two module pools, each built once on demand.
    using PoolViews = std::function<Platform::Ui::Node*(int32_t)>;
    void ShowGacha();
    bool PullInProgress() const override { return state_.gachaPullInProgress; }
    PoolViews BuildGachaContent(Platform::Ui::Node& root);
    PoolViews BuildOverclockGachaHub(Platform::Ui::Node& root);
    void BuildModulePool(Platform::Ui::Node& root, bool amplifier);
    void PullGacha(int32_t count) {
        PullGacha(count, [this] { ShowStore(); });
    }
    void PullGacha(int32_t count, std::function<void()> returnAction);
    void CommitGachaPull(const Core::Gacha::GachaQuote& quote, std::function<void()> returnAction);
    Screens::Summons::GachaPresentationController* GachaPresentation();
    void ShowModuleCatalogue(bool amplifier);

    // The owned modules page and the owners screen of one module.
    void ShowOwnedModules();
    Platform::Ui::Node* BuildOwnedModuleContent(Platform::Ui::Node& root);
    void LoadModuleEquipment(Screens::Modules::OverclockEquipmentContext::LoadAnswer answer);
    void ShowModuleOwners(const Core::Overclock::OverclockModuleDefinition& module);
    void TapModuleHeroSlot(const Screens::Modules::ModuleOwnerSlotTap& tap,
                           const Core::Overclock::OverclockModuleDefinition& module);
    // Shows a stocked throw-away copy of the module record; the live profile is never touched.
    void PreviewOwnedModules();

    // Overclock operations on the game server and the record that makes them safe to retry.
    using ModuleSession = Core::Online::OnlineSessionSnapshot;
    // The game server the shell's own calls go to: the online stack's, else the connection settings'.
    Core::Online::RemoteBackendConfiguration ServerConfiguration() const;
    std::shared_ptr<Core::Overclock::OverclockClient> ModuleClient() const;
    std::optional<ModuleSession> CurrentModuleSession() const;
    bool OwnsModuleSession(const std::optional<ModuleSession>& session) const;
    Platform::Task<void> RequireModuleServer(ModuleSession session);
    Platform::Ui::Node* ModuleOperationBlocker(std::string_view name, std::string_view title);
    void ApplyModuleState(const ModuleSession& session, const Core::Overclock::OverclockOperationResult* result);
    static std::string DrawReceipt(int32_t count, int32_t diamondCost, bool tickets,
                                   std::optional<std::string_view> category);
    static UI::OverclockPresentationItem ModulePresentation(std::string_view moduleId) {
        return UI::ModulePresentationStyle::Presentation(moduleId);
    }
    Platform::Task<Core::Overclock::OverclockOperationResult>
    RunPendingModule(ModuleSession session, Core::Overclock::PendingOverclockOperation record);
    Platform::Task<void> RecoverPendingModuleBeforeImport(ModuleSession session,
                                                          Platform::CancellationToken cancellation);
    std::shared_ptr<Screens::Modules::OverclockEquipmentContext>
    BuildOverclockEquipmentContext(std::string_view unitId);
    void EquipModule(std::shared_ptr<Screens::Modules::OverclockEquipmentContext> context, std::string slot,
                     std::string moduleId, int32_t index,
                     Screens::Modules::OverclockEquipmentContext::EquipAnswer answer);
    static std::string PendingModuleKey(std::string_view ownerId);
    void SavePendingModule(std::string_view ownerId, const Core::Overclock::PendingOverclockOperation& record);
    void ClearPendingModule(std::string_view ownerId);
    std::optional<Core::Overclock::PendingOverclockOperation> ReadPendingModule(std::string_view ownerId);
    void RequestModuleDraw(std::string_view poolId, int32_t count);
    void DrawModules(std::string poolId, int32_t count);
    void ShowModuleRecovery(const Core::Overclock::PendingOverclockOperation& record);
    // Where the pending records are kept: the device's stored settings, a capture's own, or a test's.
    void UseModuleSettings(Platform::Storage::IStoredSettings* settings) { moduleSettings_ = settings; }
    Platform::Storage::IStoredSettings& ModuleSettings();
    bool OverclockTransactionPending() const override { return overclockTransactionPending_; }
    void SetOverclockTransactionPending(bool pending);
    // Whether a record was set aside at sign-in and not yet told; telling it once clears it.
    bool TakeSetAsideModuleNotice();
    // The support copy of a record that could never settle: "Support/overclock-<id>.json" in the
    // player's profile folder.
    static std::filesystem::path SetAsideRecordPath(const std::filesystem::path& profileFolder,
                                                    std::string_view requestId);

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
    void ShowSettingsOverlay() { settings_->Show(); }
    // Failed post-login probes on the probe screen; a new sign-in starts the count again.
    int32_t& ProbeFailures() { return probeFailures_; }
    // The folder the player profiles live under: the preview's, the platform's, else empty (the
    // persistent data folder).
    std::filesystem::path ProfileRoot() const;

    // The capture mode.
    void TryStartPreviewCapture();
    // Starts the capture mode's frame recorder on the shell when its switches ask for one.
    void StartEvidenceRecorder();
    const Preview::EvidenceRecorderOwner& EvidenceRecorder() const { return evidenceRecorder_; }
    static bool InPreviewRouteTable(std::string_view route);

    // ---- The PvP evidence capture (route "pvp") ----
    // It plays a fixed local Versus match, steps the authority itself until the wanted situation is in
    // its snapshot, shows exactly that snapshot and captures only once the arena shows it. After the
    // match has started every failure logs one FAILED line and quits with code 2.
    static constexpr std::string_view PvpEvidenceStateSwitch = "-previewPvpEvidenceState";
    static constexpr std::string_view PvpEvidenceBoardTargetSwitch = "-previewPvpEvidenceBoardTarget";
    static constexpr double PvpEvidenceTransitionSettleSeconds = 0.85;
    static constexpr int64_t PvpVerticalEvidenceMinimumProgressFixed = 850;
    static constexpr int64_t PvpVerticalEvidenceMaximumProgressFixed = 2667;
    static constexpr int64_t PvpCornerEvidenceMinimumProgressFixed = 3167;
    static constexpr int64_t PvpCornerEvidenceMaximumProgressFixed = 3367;
    static constexpr int32_t PvpEvidenceMaximumBoardTarget = 15;

    // The hit one lane's damage number must show for "multi-damage".
    struct PvpDamageEvidenceKey {
        std::string PlayerId;
        int64_t Sequence = 0;
        int32_t TargetRuntimeId = 0;
        std::string ExpectedText;
        bool Killed = false;
        int64_t EventProgressFixed = 0;
        // The event's progress for a kill, else the live enemy's.
        int64_t AnchorProgressFixed = 0;
        std::string ToEvidenceString() const;
    };
    using PvpEnemyDefinitionList = std::vector<std::shared_ptr<const Core::Battle::EnemyDefinition>>;

    // Set only while the harness runs; the battle road plays the evidence match while the state is set.
    std::string previewPvpEvidenceState;
    int32_t previewPvpEvidenceBoardTarget = 0;
    // While set, the frame loop leaves the arena to the harness.
    bool previewPvpCaptureOwnsArenaUpdate = false;
    int32_t previewPvpEvidenceSummonSuccessCount = 0;
    std::string previewPvpEvidenceFailureDetail;

    // Reads the switches and starts the harness; a refused state or board target logs its error and
    // starts nothing.
    void StartPvpEvidenceCapture(std::shared_ptr<Preview::PreviewCaptureHost> host, std::string path);
    static bool TryResolvePvpEvidenceBoardTarget(std::string_view state, const std::optional<std::string>& rawValue,
                                                 int32_t& target);
    Platform::Routine CapturePvpPreview(std::shared_ptr<Preview::PreviewCaptureHost> host, std::string path,
                                        std::string state);
    bool HasReadyPvpEvidenceGeometry() const;
    bool SeedPvpEvidenceBoard(int32_t count);
    bool TrySubmitPvpEvidenceSummon();
    static bool IsAcceptedPvpEvidenceSummon(const Core::Match::MatchSnapshot* before,
                                            const Core::Match::MatchSnapshot* after, std::string_view playerId,
                                            int64_t commandSequence);
    static bool CanSubmitPvpEvidenceSummonTowardTarget(const Core::Match::MatchSnapshot* snapshot,
                                                       std::string_view playerId, int32_t target);
    static bool HasReachedPvpEvidenceBoardTarget(const Core::Match::MatchSnapshot* snapshot, std::string_view playerId,
                                                 int32_t target);
    bool TryPreparePvpEvidenceState(std::string_view state, std::optional<Core::Match::MatchSnapshot>& prepared,
                                    std::vector<PvpDamageEvidenceKey>& keys);
    static bool HasPvpEvidenceShapingCandidate(const Core::Match::MatchSnapshot* snapshot,
                                               int32_t firstRelevantSegmentIndex, int32_t targetSegmentIndex,
                                               int64_t minimumProgressFixed, int64_t maximumProgressFixed);
    // False with the error word of the first rule the schedule snapshot breaks.
    static bool TryValidatePvpDamageScheduleSnapshot(const Core::Match::MatchSnapshot* baseline,
                                                     const Core::Match::MatchSnapshot* snapshot,
                                                     const Core::Battle::Maps::BattleMapInstance* map,
                                                     const PvpEnemyDefinitionList* enemyDefinitions,
                                                     std::string_view localPlayerId, int32_t boardTarget,
                                                     int32_t successCount, bool requireFinalState, std::string& error);
    static bool TrySelectPvpDamageEvidence(const Core::Match::MatchSnapshot& snapshot,
                                           std::vector<PvpDamageEvidenceKey>& keys);
    std::string DescribePvpEvidenceSnapshot(const Core::Match::MatchSnapshot* snapshot) const;
    // The fixed authority steps of "multi-damage": 0.02 s, 5 s, then 0.1 s thirty times.
    static std::vector<float> PvpDamageEvidenceSchedule();

    // The capture mode's evidence fixtures; outside the mode each returns at once.
    // Prepares the throw-away profile for a constellation route; false refuses the route.
    bool ConfigureConstellationArtPreview(std::string_view route);
    // Drives the chart with its real buttons and logs what it found.
    Platform::Routine PreviewConstellationArt(std::string route);
    // Presses a button as a tap would: only one that exists, is active and enabled, and can be pressed.
    static bool InvokeConstellationPreviewButton(Platform::Ui::Button* button);
    // Fills every board of the running premium battle with its fixed heroes.
    void PopulatePremiumCombatCaptureFixture();
    // Lifts a ball out of its cell by drag, then merges it by drag.
    Platform::Routine PreviewWholeBallDrag();
    // A second shot at an enemy the first shot kills must be cancelled without damage.
    Platform::Routine PreviewProjectileCancellation();

    // Hooks of the screens that come later: while one is not installed its road goes on to the lobby
    // (commander setup) or does nothing.
    std::function<void()> showCommanderSetup;

    // State for diagnostics and tests.
    HostState& State() { return state_; }
    ScreenModel& Screens() { return screens_; }
    PlayerRuntime* Runtime() const { return runtime_.get(); }
    const GameDefinitions& Definitions() const { return definitions_; }
    OnlineStack* Online() const { return online_.get(); }
    Platform::Ui::Node* Canvas() const { return canvas_.Get(); }
    bool DevelopmentMode() const { return developmentMode_; }
    const LaunchClock& Clock() const { return clock_; }
    // The game server's time every service clock of the player reads.
    Core::Backend::ServerClock& ServerTime() { return serverClock_; }
    const std::vector<std::string>& Args() const { return platform_.args; }

private:
    // The folder the preview's throw-away profiles go under: the platform's temporary cache folder.
    std::filesystem::path PreviewTemporaryFolder() const;
    // The run's profile lives in its own folder under the throw-away profiles' folder.
    bool PreviewProfileIsolated() const;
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
    bool PreviewOwnsArenaUpdate() const override { return previewPvpCaptureOwnsArenaUpdate; }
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
    Platform::Routine RecordLobbyReady(Platform::Ui::Ref<Platform::Ui::Node> page);
    Platform::Routine PrepareLoginTabs(Platform::Ui::Ref<Platform::Ui::Node> home, int32_t epoch);
    Platform::Routine PrepareCollectionFromHome(Platform::Ui::Ref<Platform::Ui::Node> home, int32_t epoch);
    Platform::Routine FinishCollection(Platform::Ui::Ref<Platform::Ui::Node> root,
                                       std::shared_ptr<LobbyPageBuild> steps);
    void ShowLobbyPage(Screens::Lobby::LobbyPage page);
    void ForgetCollectionPreparation();
    Platform::Time::UtcNow ServiceClock() const;
    void InstallHeroThumbnails();
    // The purchase road of the runtime's store and its events; the sandbox store's products.
    PurchaseRoad PurchaseRoadOf(std::string_view playerId);
    void InstallPurchaseHandlers(PlayerRuntime& runtime);
    // The desktop's sandbox store: the switch's outcome and the catalogue's products with their prices.
    void ConfigureSandboxStore();

    void ShowPurchaseCompleted(const Core::Iap::IapPurchaseResult& receipt);
    // The growth journey's four commands; each ends in a dialogue whose close completes the view.
    void ClaimGrowthDay(int32_t day);
    void ClaimGrowthDaily();
    void RedeemGrowthLegendary(const std::string& unitId);
    void RedeemGrowthShards(const std::string& unitId, int32_t amount);
    // A catalogue table's rewards; empty when it is missing.
    std::vector<Core::Rewards::RewardDefinition> TableRewards(std::string_view tableId) const;
    // A local claim's outcome: the legendary heroes it unlocked, then "領取成功" with the rewards'
    // receipt or "無法領取" with the refusal; closing it runs back.
    void PresentClaimOutcome(const Core::Economy::TransactionResult& result,
                             std::vector<Core::Rewards::RewardDefinition> rewards,
                             const std::set<std::string, std::less<>>& owned, std::function<void()> back);
    // The lessons' practice hero, partner and monster; none when not loaded.
    std::shared_ptr<const Core::Units::UnitDefinition> LessonUnit(std::string_view id) const;
    std::shared_ptr<const Core::Battle::EnemyDefinition> LessonEnemy() const;
    // Whether a callback made for this root still speaks for the screen and player of its making.
    std::function<bool()> StillShowing(Platform::Ui::Node& root);
    void MarkMissionIntroSeen();
    void OpenNewPlayerMissionsAfterIntro();
    void StartFirstVoyage();

    void ShowCommerceScreen(std::string_view screenName, std::string_view contentName, std::string_view title,
                            std::string_view missingTitle, std::string_view scrollName, bool diamonds);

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
    std::unique_ptr<MatchHistoryPage> history_ = std::make_unique<MatchHistoryPage>(*this);
    std::unique_ptr<IContentUpdater> contentUpdates_;
    std::unique_ptr<BootSequence> boot_;
    std::shared_ptr<ProfileAudioSettings> audioSettings_;
    DeviceStatusAdapter deviceStatus_;
    Platform::Ui::Ref<Platform::Ui::Node> canvas_;
    Platform::Ui::Ref<UI::LobbyTextStyle> lobbyTextStyle_;
    std::shared_ptr<bool> launchCancelled_;
    Platform::RoutineHandle bootRoutine_;
    Platform::RoutineHandle labelRoutine_;
    // A Social page kept for one session: both sessions as LobbyFreshness holds them.
    static bool OwnsLobbySession(const LobbySessionKey& cached, const LobbySessionKey& now);
    LobbyPageCache lobbyPages_{[](Screens::Lobby::LobbyPage page) { return ScreenModel::LobbyRootName(page); },
                               OwnsLobbySession};
    Platform::Ui::Ref<Screens::Commerce::StorePurchaseOverlay> purchaseOverlay_;
    Platform::Ui::Ref<Platform::Ui::Node> preparingCollection_;
    std::shared_ptr<LobbyPageBuild> preparingSteps_;
    // Held while the host stands; the lobby's background routines end with it.
    std::shared_ptr<bool> lobbyLife_ = std::make_shared<bool>(true);
    // The harbor festival: the last accepted snapshot, when it came (real time), the last page opened
    // and the one call in flight, whose identity is its generation.
    std::optional<Core::Festival::FestivalSnapshot> harbor_;
    double harborRead_ = 0;
    Platform::Ui::Ref<Screens::Festival::HarborFestivalView> harborView_;
    std::shared_ptr<Platform::CancellationSource> harborCall_;
    // The wish voyage's hero and unfinished puzzle, for this run only.
    std::string wishHeroId_;
    std::shared_ptr<Core::Profile::StarWishPuzzle> inProgressWish_;
    bool developmentMode_ = false;
    bool tornDown_ = false;
    bool audioInstalled_ = false;
    Platform::Storage::MemoryStoredSettings previewSettings_;
    // The language reads previewSettings_ until teardown, whatever becomes of the preview's root.
    bool previewSettingsInstalled_ = false;
    // The capture route "backpack-stocked"'s copy of the profile, which its backpack shows.
    std::shared_ptr<Core::Profile::PlayerProfile> previewBackpackProfile_;
    // The connection modal the capture route "connection" opened.
    std::shared_ptr<Screens::Online::MatchConnectionOverlayHandle> previewConnectionOverlay_;
    Preview::EvidenceRecorderOwner evidenceRecorder_;
    Visuals::BallThumbnailSource heroThumbnails_;
    // The page the hero hub was opened as, the tab its next build starts on and its hero.
    Screens::Lobby::LobbyPage formationReturnPage_ = Screens::Lobby::LobbyPage::Collection;
    std::string formationTab_ = "units";
    std::string selectedDetailUnitId_;
    // The summon and module flows.
    Platform::Ui::Ref<Platform::Ui::Node> gachaPresentationHost_;
    bool overclockTransactionPending_ = false;
    std::map<std::string, int64_t, std::less<>> overclockRevisions_;
    Platform::Storage::IStoredSettings* moduleSettings_ = nullptr;
    Screens::Modules::ModuleFilter moduleFilter_ = Screens::Modules::ModuleFilter::All;
    // The module record the owned modules screens show: the capture's stocked copy, else the profile's.
    const Core::Overclock::OverclockProfileData* ShownModuleRecord() const;
    // The capture route "modules-stocked"'s copy of the module record, which its page shows.
    std::optional<Core::Overclock::OverclockProfileData> previewModules_;
    // A record set aside at sign-in, told to the player once the lobby opens.
    bool setAsideModuleNotice_ = false;
    std::function<bool()> refreshPassOffer_;
    std::set<PassClaim> freshPassSeals_;
    std::function<void()> refreshTrophyRoad_;
    Platform::Ui::Ref<Screens::Voyage::GrowthJourneyView> growthJourneyView_;
    int32_t growthJourneyCompletions_ = 0;
    // The tab the journey was left on, once its view has gone with its screen.
    std::string growthJourneyTab_;
    Core::Missions::MissionCategory activeMissionCategory_ = Core::Missions::MissionCategory::NewPlayer;
    std::optional<Core::Battle::StarExpedition> pendingExpedition_;
    // Where the exhibition was opened from and its missions-only flag, kept for the way back, and the
    // featured hero's star fates seen in the running exhibition battle.
    std::optional<std::string> exhibitionOrigin_;
    bool exhibitionTimed_ = false;
    int32_t witnessedStars_ = 0;
    Platform::Subscription exhibitionFates_;
    // The style wardrobe: the last accepted one, shared between visits, and the latest visit with the
    // checks its callbacks and replies pass (current: same player and session; active: and its screen).
    struct FleetVisit;
    std::shared_ptr<FleetVisit> fleetVisit_;
    bool FleetLive(const FleetVisit& visit) const;
    Platform::Task<void> SendFleet(std::shared_ptr<FleetVisit> visit, Core::Online::FleetOrder order);
    Platform::Task<void> WatchTheatre(Platform::Ui::Ref<Platform::Ui::Node> host,
                                      Platform::Ui::Ref<Screens::Replay::ArenaFilmView> view,
                                      std::shared_ptr<Platform::CancellationSource> ended, std::string friendId,
                                      std::optional<Core::Online::OnlineSessionSnapshot> session, std::string player);
    Platform::Task<void> LoadFilm(Platform::Ui::Ref<Platform::Ui::Node> host, Platform::Ui::Ref<Platform::Ui::Node> box,
                                  Core::Online::OnlineSessionSnapshot session, std::string matchId, int32_t page,
                                  bool season);
    struct WardrobeVisit;
    std::optional<Core::Online::HarborWardrobe> closet_;
    std::shared_ptr<WardrobeVisit> wardrobeVisit_;
    bool WardrobeCurrent(const WardrobeVisit& visit) const;
    bool WardrobeActive(const WardrobeVisit& visit) const;
    Platform::Task<void> Tailor(std::shared_ptr<WardrobeVisit> visit, Core::Online::TailorRequest request);
    void WardrobeNavigate(std::string_view page);
    bool progressClaimPending_ = false;
    bool chestOperationPending_ = false;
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
    // Declared last: the road's teardown still reaches the screen model and the runtime.
    BattleRoadBinding roadHost_{*this};
    UI::BattleRoadController road_{roadHost_};
};

} // namespace Pelloran::Shell
