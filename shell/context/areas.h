#pragma once

// The areas of the game as one another sees them. Each area's controller owns its state and flows;
// another area asks it for something only through the area's interface here, found in the directory.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/battle/star_expedition.h"
#include "core/missions/mission_definition.h"
#include "core/online/harbor_wardrobe.h"
#include "core/online/session/community_records.h"
#include "core/online/session/online_session_records.h"
#include "core/overclock/remote/pending_overclock_operation.h"
#include "core/profile/transaction_result.h"
#include "core/records/match_enums.h"
#include "core/records/match_mode.h"
#include "core/rewards/reward_definition.h"
#include "platform/async/cancellation.h"
#include "platform/async/task.h"
#include "platform/canvas/node.h"
#include "screens/chart/star_chart_view.h"
#include "screens/collection/personalization_view.h"
#include "screens/collection/team_formation_screen_view.h"
#include "screens/commerce/store_screen_context.h"
#include "screens/fleet/cloud_fleet_view.h"
#include "screens/heroes/unit_detail_presenter.h"
#include "screens/heroes/unit_detail_tabs_context.h"
#include "screens/lobby/lobby_page.h"
#include "shell/context/player_runtime.h"

namespace Pelloran::Screens::Battle {
class BattleResultModalView;
}
namespace Pelloran::Core::Records {
struct MatchSnapshot;
}
namespace Pelloran::Core::Profile {
class PlayerService;
struct PlayerProfile;
struct FieldReport;
} // namespace Pelloran::Core::Profile
namespace Pelloran::Screens::Voyage {
class GrowthJourneyView;
}
namespace Pelloran::Screens::Modules {
struct OverclockEquipmentContext;
}

namespace Pelloran::Shell {

// How other areas reach the store, its commerce pages and the purchase road.
class IStoreArea {
public:
    virtual void ShowStore() = 0;
    virtual void ShowGoldExchange() = 0;
    virtual void ShowDiamondStore() = 0;
    virtual Screens::Commerce::StoreScreenContext BuildStoreContext(std::function<void()> returnAction = nullptr) = 0;
    virtual Platform::Canvas::Node& CommercePageContent(std::string_view name, std::string_view title,
                                                        std::function<void()> back) = 0;
    virtual Platform::Canvas::Node& CreateStoreContent(Platform::Canvas::Node& root) = 0;
    virtual void PurchaseIap(std::string_view productId) = 0;
    virtual void ClosePurchaseOverlay() = 0;
    virtual std::set<std::string, std::less<>> SnapshotUnlockedUnits() const = 0;
    virtual void PresentNewLegendaryUnits(const std::set<std::string, std::less<>>& previouslyOwned,
                                          std::function<void()> completed) = 0;
    virtual void ShowMonthlyAgreement() = 0;
    virtual PurchaseRoad PurchaseRoadOf(std::string_view playerId) = 0;
    virtual void InstallPurchaseHandlers(PlayerRuntime& runtime) = 0;
    virtual void ConfigureSandboxStore() = 0;
    // The bundles the server read at sign-in: another player's are forgotten first.
    virtual void KeepVerifiedBundles(std::string_view playerId, const std::vector<std::string>& bundles) = 0;

protected:
    ~IStoreArea() = default;
};

// How other areas reach the summon hub and its pulls.
class ISummonArea {
public:
    using PoolViews = std::function<Platform::Canvas::Node*(int32_t)>;
    virtual void ShowGacha() = 0;
    virtual bool PullInProgress() const = 0;
    virtual PoolViews BuildGachaContent(Platform::Canvas::Node& root) = 0;
    virtual void PullGacha(int32_t count) = 0;
    virtual void PullGacha(int32_t count, std::function<void()> returnAction) = 0;
    // The module draws hold the same flag as the hero pulls: one summon at a time.
    virtual void SetPullInProgress(bool pulling) = 0;
    // The hub's pool shown (0 the hero summon, 1 and 2 the module pools), where it opens next.
    virtual int32_t SelectedPool() const = 0;
    virtual void SelectPool(int32_t pool) = 0;
    // The confirmation text of a draw, the module pools' too.
    virtual std::string DrawReceiptText(int32_t count, int32_t diamondCost, bool tickets,
                                        std::optional<std::string_view> category) const = 0;

protected:
    ~ISummonArea() = default;
};

// How other areas reach the overclock modules: owned, drawn, equipped and their pending operations.
class IModuleArea {
public:
    using ModuleSession = Core::Online::OnlineSessionSnapshot;
    virtual void ShowOwnedModules() = 0;
    virtual Platform::Canvas::Node* BuildOwnedModuleContent(Platform::Canvas::Node& root) = 0;
    virtual void PreviewOwnedModules() = 0;
    virtual std::optional<ModuleSession> CurrentModuleSession() const = 0;
    virtual bool OwnsModuleSession(const std::optional<ModuleSession>& session) const = 0;
    virtual Platform::Task<void> RecoverPendingModuleBeforeImport(ModuleSession session,
                                                                  Platform::CancellationToken cancellation) = 0;
    virtual std::shared_ptr<Screens::Modules::OverclockEquipmentContext>
    BuildOverclockEquipmentContext(std::string_view unitId) = 0;
    virtual std::optional<Core::Overclock::PendingOverclockOperation> ReadPendingModule(std::string_view ownerId) = 0;
    virtual void RequestModuleDraw(std::string_view poolId, int32_t count) = 0;
    virtual void ShowModuleRecovery(const Core::Overclock::PendingOverclockOperation& record) = 0;
    virtual bool TakeSetAsideModuleNotice() = 0;
    // A module transaction is under way: other purchases wait.
    virtual bool OverclockTransactionPending() const = 0;

protected:
    ~IModuleArea() = default;
};

// How other areas reach the battle pass and the trophy road.
class IPassArea {
public:
    virtual void ShowBattlePass() = 0;
    virtual void RefreshBattlePass() = 0;
    virtual void ClaimPassRewards(std::function<void()> returnTo) = 0;
    virtual bool IsFreshPassSeal(int32_t level, bool premium) const = 0;
    virtual void ShowTrophyRoad() = 0;
    virtual void RefreshTrophyRoad() = 0;

protected:
    ~IPassArea() = default;
};

// How other areas reach missions, lessons, the first run and the reward claims.
class IMissionArea {
public:
    virtual void ShowDailyMissions() = 0;
    virtual void ShowNewPlayerMissions() = 0;
    virtual void PresentMissionIntro() = 0;
    virtual void OpenLesson(Core::Missions::TutorialLesson lesson, std::function<void()> back) = 0;
    virtual void OpenRelayLesson() = 0;
    virtual void OpenRelayLessonWithReturn(std::function<void()> back) = 0;
    virtual void ShowRecharge(bool missionsOnly) = 0;
    virtual void ShowAncientChest() = 0;
    virtual void CompleteAncientChest(int32_t count, std::optional<std::string> choice) = 0;
    virtual std::vector<Core::Rewards::RewardDefinition> TableRewards(std::string_view tableId) const = 0;
    virtual void PresentClaimOutcome(const Core::Profile::TransactionResult& result,
                                     std::vector<Core::Rewards::RewardDefinition> rewards,
                                     const std::set<std::string, std::less<>>& owned, std::function<void()> back) = 0;
    // Whether the first-run story was offered in this run; a sign-out offers it again.
    virtual bool MissionIntroPresentedThisSession() const = 0;
    virtual void SetMissionIntroPresentedThisSession(bool presented) = 0;

protected:
    ~IMissionArea() = default;
};

// How other areas reach the growth journey and the trial landing.
class IGrowthArea {
public:
    virtual void ShowGrowthJourney() = 0;
    virtual void ShowGrowthJourneyAt(std::string_view tab) = 0;
    virtual Screens::Voyage::GrowthJourneyView* GrowthJourneyShown() const = 0;
    virtual void ShowChallengeLanding() = 0;

protected:
    ~IGrowthArea() = default;
};

// How other areas reach the star chart, the day's expedition and the battle advice.
class IChartArea {
public:
    virtual void AttachBattleAdvice(Screens::Battle::BattleResultModalView* result,
                                    const Core::Records::MatchSnapshot* final, std::string_view localId,
                                    Core::Records::MatchOutcome outcome, bool fixedTeam,
                                    const Core::Profile::FieldReport* recorded) = 0;
    virtual void OpenChart(Screens::Chart::ChartTab tab, int32_t page) = 0;
    virtual void OpenStarChart() = 0;
    virtual void GoToGuide() = 0;
    virtual std::string ExpeditionHeading() const = 0;
    virtual void ShowExpeditionSummary(Core::Records::MatchOutcome outcome, std::string_view playerId) = 0;
    virtual std::optional<Core::Battle::StarExpedition> TakePendingExpedition() = 0;
    // The route handed to the next battle screen (the day's expedition or an exhibition's battle).
    virtual bool HasPendingExpedition() const = 0;
    virtual void SetPendingExpedition(Core::Battle::StarExpedition route) = 0;

protected:
    ~IChartArea() = default;
};

// How other areas reach the events list and the fate exhibition.
class IEventArea {
public:
    virtual void OpenExhibition(std::optional<std::string> hero, std::optional<std::string> origin, bool timed,
                                bool awakened, int32_t witnessed) = 0;
    virtual void ExhibitionOpening(Platform::Canvas::Node& root) = 0;
    virtual void StartExhibitionBoard() = 0;
    virtual void ReturnToExhibition() = 0;
    virtual void ShowExhibitionResult(Core::Records::MatchOutcome outcome, std::string_view playerId) = 0;
    virtual void ShowEvents() = 0;
    virtual void ShowTimedMissions() = 0;
    virtual void BuildEventScreen(bool missionsOnly) = 0;

protected:
    ~IEventArea() = default;
};

// How other areas reach the harbor festival, the wish voyage and the seven-day chart.
class IFestivalArea {
public:
    virtual void OpenHeroRoutes(std::string_view unitId, bool fromTeams) = 0;
    virtual bool HasVoyageStep(int32_t day) = 0;
    virtual void VisitVoyageStep(int32_t day) = 0;
    virtual void OpenHarbor(bool timed, int32_t tab, int32_t selected) = 0;
    virtual void VisitHarborIfNeeded() = 0;
    virtual void ResetHarbor() = 0;
    virtual void OpenWishVoyage(bool timed) = 0;

protected:
    ~IFestivalArea() = default;
};

// How other areas reach the community page, public profiles, online results and the star album.
class ICommunityArea {
public:
    virtual void QueueOnlineResult(std::string_view matchId, std::optional<std::string> winnerPlayerId) = 0;
    virtual Platform::Task<void> FlushCommunityResults(std::optional<Core::Online::OnlineSessionSnapshot> session) = 0;
    virtual void SetTrophyResultView(Screens::Battle::BattleResultModalView* view, std::string matchId,
                                     std::string ownerId) = 0;
    virtual void ApplyCommunityProfile(const Core::Online::PublicPlayerData* player, std::string_view owner) = 0;
    virtual void ShowSocialLanding() = 0;
    virtual void PrefetchFriends() = 0;
    virtual void BuildFriendsContent(Platform::Canvas::Node& root) = 0;
    virtual void ClearCommunityLists() = 0;
    virtual void CancelFriendsWarmup() = 0;
    virtual bool IsFriendsLanding() const = 0;
    virtual Platform::Task<void> SyncProfileAfterSignIn(Core::Online::OnlineSessionSnapshot session,
                                                        Platform::CancellationToken cancellation) = 0;
    virtual void ShowPlayerProfile() = 0;
    virtual void ShowLeaderboard() = 0;
    virtual void OpenPlayerProfile(std::string target, std::optional<Core::Online::PublicPlayerData> seed) = 0;
    virtual void WatchAlbum(const std::shared_ptr<Core::Profile::PlayerService>& owner) = 0;

protected:
    ~ICommunityArea() = default;
};

// How other areas reach the style wardrobe.
class IWardrobeArea {
public:
    virtual void ShowWardrobe(bool fromShop, bool fund) = 0;
    virtual bool KeepCloset(std::string_view playerId, const Core::Online::HarborWardrobe* offered) = 0;
    virtual void ShowCosmetics() = 0;
    // The visible style code of the current player's wardrobe; 0 when it shows none.
    virtual int32_t CurrentStyle() const = 0;

protected:
    ~IWardrobeArea() = default;
};

// How other areas reach the hero hub and the formation.
class IFormationArea {
public:
    virtual void ShowCollection() = 0;
    // The hero hub on its units tab, opened as the team page ("TeamUpgradeScreen").
    virtual void ShowTeamUpgrade() = 0;
    virtual void ShowFormationPage(Screens::Lobby::LobbyPage page, std::string_view initialTabId,
                                   std::string_view unitCosmeticId = {}) = 0;
    virtual std::optional<Screens::Collection::TeamFormationBuildSteps>
    BuildFormationHub(Platform::Canvas::Node& root, std::string_view initialTabId, bool stepByStep = false) = 0;
    virtual void ShowCrewChart(Core::Records::MatchMode mode) = 0;
    // The backpack shows this copy of the profile in place of the player's (a capture's stocked one).
    virtual void UseStockedBackpack(std::shared_ptr<Core::Profile::PlayerProfile> profile) = 0;
    // The lobby page the hero hub was opened as, where the hero screens return to.
    virtual Screens::Lobby::LobbyPage FormationReturnPage() const = 0;
    virtual void SetFormationReturnPage(Screens::Lobby::LobbyPage page) = 0;
    virtual Screens::Collection::PersonalizationContext
    BuildPersonalizationContext(Core::Cosmetics::CosmeticType initialType) = 0;

protected:
    ~IFormationArea() = default;
};

// How other areas reach the hero detail screen.
class IHeroDetailArea {
public:
    virtual void ShowUnitDetail(std::string_view unitId, std::string_view tabId) = 0;
    virtual void OpenStarFolio(std::string_view unitId, std::string_view initialTabId, int32_t unlockedRank) = 0;
    // The detail screen's pages for a hero (the capture's showcase opens one of them alone).
    virtual Screens::Heroes::UnitDetailTabsContext
    BuildUnitDetailTabs(const Screens::Heroes::UnitDetailViewModel& model, std::string_view initialTabId) = 0;
    // The hero the detail screen was opened for, whose looks the hub's cosmetics offer; the hub sets it.
    virtual const std::string& SelectedDetailUnitId() const = 0;
    virtual void SetSelectedDetailUnitId(std::string_view unitId) = 0;

protected:
    ~IHeroDetailArea() = default;
};

// How other areas reach the guild, the cloud fleet, films and the match history.
class IGuildArea {
public:
    virtual void BindGuild(Platform::Canvas::Node& body) = 0;
    virtual void OpenFleet(Screens::Fleet::CloudFleetView::Tab first, std::string friendId = {},
                           std::optional<Core::Online::PublicPlayerData> person = std::nullopt) = 0;
    virtual void ShowFilm(std::string matchId, int32_t page, bool season) = 0;
    virtual void ShowMatchHistory() = 0;
    virtual void LoadMatchHistory(int32_t page, bool season) = 0;
    // The history page over a made-up player's matches, since a capture is offline.
    virtual void ShowMatchHistoryPreview() = 0;

protected:
    ~IGuildArea() = default;
};

// Where one area reaches another: each slot is bound by the composition root to the area's owner.
struct AreaDirectory {
    IStoreArea* store = nullptr;
    ISummonArea* summons = nullptr;
    IModuleArea* modules = nullptr;
    IPassArea* pass = nullptr;
    IMissionArea* missions = nullptr;
    IGrowthArea* growth = nullptr;
    IChartArea* chart = nullptr;
    IEventArea* events = nullptr;
    IFestivalArea* festival = nullptr;
    ICommunityArea* community = nullptr;
    IWardrobeArea* wardrobe = nullptr;
    IFormationArea* formation = nullptr;
    IHeroDetailArea* heroDetail = nullptr;
    IGuildArea* guild = nullptr;

    IStoreArea& Store() const { return *store; }
    ISummonArea& Summons() const { return *summons; }
    IModuleArea& Modules() const { return *modules; }
    IPassArea& Pass() const { return *pass; }
    IMissionArea& Missions() const { return *missions; }
    IGrowthArea& Growth() const { return *growth; }
    IChartArea& Chart() const { return *chart; }
    IEventArea& Events() const { return *events; }
    IFestivalArea& Festival() const { return *festival; }
    ICommunityArea& Community() const { return *community; }
    IWardrobeArea& Wardrobe() const { return *wardrobe; }
    IFormationArea& Formation() const { return *formation; }
    IHeroDetailArea& HeroDetail() const { return *heroDetail; }
    IGuildArea& Guild() const { return *guild; }
};

} // namespace Pelloran::Shell
