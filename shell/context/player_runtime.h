#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/accounts/development_google_identity_adapter.h"
#include "core/accounts/google_account_link_service.h"
#include "core/backend/runtime/backend_service.h"
#include "core/battlepass/service/battle_pass_service.h"
#include "core/bridges/challenge_progression_service.h"
#include "core/bridges/periodic_trial_progression_service.h"
#include "core/cosmetics/cosmetic_service.h"
#include "core/gacha/gacha_service.h"
#include "core/iap/iap_service.h"
#include "core/liveops/live_ops_reward_service.h"
#include "core/missions/game_event_hub.h"
#include "core/missions/service/mission_service.h"
#include "core/profile/player_cosmetic_profile_store.h"
#include "core/profile/player_identity_service.h"
#include "core/profile/player_service.h"
#include "core/profile/team_preset_service.h"
#include "core/profile/team_preset_writer_adapter.h"
#include "core/profile/unit_progression_service.h"
#include "core/profile/unit_upgrade_stat_preview_service.h"
#include "core/progression/growth_journey_service.h"
#include "core/progression/trophy_road_service.h"
#include "core/recommendations/team_recommendation_service.h"
#include "core/rewards/service/reward_service.h"
#include "core/settings/game_settings_service.h"
#include "core/store/service/flash_sale_store_service.h"
#include "core/store/service/monthly_agreement_service.h"
#include "core/store/service/store_service.h"
#include "platform/base/event.h"
#include "platform/base/time.h"
#include "screens/collection/unit_collection_presenter.h"
#include "screens/heroes/unit_detail_presenter.h"
#include "shell/context/game_definitions.h"

namespace Pelloran::Platform {
class IFramePacing;
}

namespace Pelloran::Shell {

// How a player's purchases reach a store: the game server that verifies the mobile store's receipts
// and the token of this player's signed-in session there (none while there is none), or, behind the
// development switch, the development service that grants at once.
struct PurchaseRoad {
    std::string apiBaseUrl;
    std::function<std::optional<std::string>()> accessToken;
    bool immediatePurchases = false;
};

// The services of one player id, built by the composition root and replaced wholesale for another
// player. Members are declared in build order, so they go in the reverse order, the player service
// (and the data folder it holds) and the backend last.
struct PlayerRuntime {
    std::string playerId;
    // The time every service of the runtime reads.
    Platform::Time::UtcNow clock;
    std::shared_ptr<Core::Backend::IBackendService> backend;
    std::shared_ptr<Core::Profile::PlayerService> playerService;
    std::unique_ptr<Core::Missions::GameEventHub> gameEvents;
    std::unique_ptr<Core::Rewards::RewardService> rewardService;
    std::unique_ptr<Core::Progression::GrowthJourneyService> growthJourney;
    std::unique_ptr<Core::Bridges::ChallengeProgressionService> challengeProgression;
    std::unique_ptr<Core::Bridges::PeriodicTrialProgressionService> periodicTrialProgression;
    // The mobile store road (or the development service) and the store over it.
    std::unique_ptr<Core::Iap::IIapService> iapService;
    std::unique_ptr<Core::Store::MonthlyAgreementService> monthlyAgreementService;
    std::unique_ptr<Core::Store::StoreService> storeService;
    // The host's handlers of the purchase events; they go before the services they listen to.
    std::vector<Platform::Subscription> purchaseSubscriptions;
    std::unique_ptr<Core::Store::FlashSaleStoreService> flashSaleStore;
    std::unique_ptr<Core::Gacha::GachaService> gachaService;
    std::unique_ptr<Core::Missions::MissionService> missionService;
    std::unique_ptr<Core::BattlePass::BattlePassService> battlePassService;
    std::unique_ptr<Core::Progression::TrophyRoadService> trophyRoadService;
    std::unique_ptr<Core::LiveOps::LiveOpsRewardService> liveOpsRewardService;
    std::unique_ptr<Core::Profile::TeamPresetService> teamPresets;
    // A hero's stat rows between two levels, for the upgrade preview, the detail pages and the receipt.
    std::shared_ptr<const Core::Profile::UnitUpgradeStatPreviewService> unitUpgradeStats;
    std::unique_ptr<Core::Profile::UnitProgressionService> unitProgression;
    std::unique_ptr<Screens::Heroes::UnitDetailPresenter> unitDetails;
    // The owned-hero grid's source, for the whole runtime.
    std::unique_ptr<Screens::Collection::UnitCollectionPresenter> collectionPresenter;
    std::unique_ptr<Core::Profile::PlayerCosmeticProfileStore> cosmeticProfileStore;
    std::unique_ptr<Core::Cosmetics::CosmeticService> cosmeticService;
    std::unique_ptr<Core::Recommendations::TeamRecommendationService> recommendationService;
    // Built by ApplyPlayerSettings.
    std::unique_ptr<Core::Settings::GameSettingsService> gameSettings;
    std::unique_ptr<Core::Profile::PlayerIdentityService> playerIdentity;
    std::unique_ptr<Core::Accounts::DevelopmentGoogleIdentityAdapter> developmentGoogle;
    std::unique_ptr<Core::Accounts::GoogleAccountLinkService> googleAccountLinks;

    // The composition root for one player: the local backend with the profile (loaded or created under
    // the root folder, the persistent data folder when it is empty) and every service over it. Every
    // service clock reads the backend's server time at call time; `clock` is the time the local
    // backend serves.
    // ProfileInUseError when another game process holds the data folder.
    static std::unique_ptr<PlayerRuntime> Create(const GameDefinitions& definitions, std::string_view playerId,
                                                 const std::filesystem::path& profileRoot, Platform::Time::UtcNow clock,
                                                 PurchaseRoad purchases = {});
    // Another purchase service (a stand-in store) with the store services over it and the catalogue;
    // the host installs its handlers again.
    void UseStore(std::shared_ptr<const Core::Store::StoreCatalog> catalog,
                  std::unique_ptr<Core::Iap::IIapService> service);
    // The purchase service is told to stop (its pending work ends quietly) before anything goes.
    ~PlayerRuntime();
    // The products of the catalogue as a store offers them: each enabled product's platform id at
    // its suggested price ("NT$170").
    static std::vector<Core::Iap::IapProductInfo> CatalogueProducts(const Core::Store::StoreCatalog* catalog);
    // The settings, Google link and identity services, then the stored settings put into force.
    void ApplyPlayerSettings(Platform::IFramePacing& framePacing);
    // Moves the pass (and with it the trophy road) to the season the calendar is in now; true when the
    // season changed, so an open pass or road screen is built again.
    bool RollSeasons();
};

} // namespace Pelloran::Shell
