/*
 * Builds the services of one player over a local backend and keeps them wired together. The
 * services borrow raw pointers to one another, so the build order in Create and the teardown order
 * in UseStore and the destructor both matter. Time flows from the backend through one shared clock
 * function. Purchases pass through a replaceable service with the store services rebuilt over it,
 * while the settings and account services are added by a later, separate call.
 */
#include "shell/context/player_runtime.h"

#include "core/backend/runtime/backend_bootstrap.h"
#include "core/iap/development_iap_service.h"
#include "core/iap/google_play_iap_service.h"
#include "core/store/service/google_store_rewarded_ad.h"
#include "platform/engine/engine.h"

namespace Pelloran::Shell {

// Each service is built after those it borrows: players and rewards are raw pointers into objects
// the runtime owns. The clock passed in is moved into the backend, and the same variable is then
// given a function that asks the backend, so everything below receives the second one.
std::unique_ptr<PlayerRuntime> PlayerRuntime::Create(const GameDefinitions& definitions, std::string_view playerId,
                                                     const std::filesystem::path& profileRoot,
                                                     Platform::Time::UtcNow clock, PurchaseRoad purchases) {
    auto runtime = std::make_unique<PlayerRuntime>();
    runtime->playerId = std::string(playerId);
    // The profile repository turns the id into its sanitised folder name: nothing of the id reaches a
    // path unencoded, wherever it came from (the command line, a server).
    Core::Backend::DevelopmentBackend local = Core::Backend::BackendBootstrap::CreateDevelopment(
        definitions.allUnits, profileRoot, definitions.liveOpsCatalog, playerId, true, std::move(clock));
    runtime->backend = std::move(local.Backend);
    runtime->playerService = std::move(local.PlayerService);
    Core::Profile::PlayerService* players = runtime->playerService.get();
    // Read at call time, so every service follows the backend's clock.
    clock = [backend = runtime->backend] {
        // Without a live-ops service the platform's own time stands in. The function holds a share
        // of the backend, so a copy of it kept by a service stays callable.
        const Core::Online::ILiveOpsService* liveOps = backend->LiveOps();
        return liveOps ? liveOps->ServerUtcNow() : Platform::Time::Now();
    };
    runtime->gameEvents = std::make_unique<Core::Missions::GameEventHub>();
    runtime->rewardService = std::make_unique<Core::Rewards::RewardService>(players, definitions.rewardCatalog);
    Core::Rewards::RewardService* rewards = runtime->rewardService.get();
    runtime->growthJourney =
        std::make_unique<Core::Progression::GrowthJourneyService>(players, rewards, definitions.allUnits, clock);
    runtime->challengeProgression = std::make_unique<Core::Bridges::ChallengeProgressionService>(players, rewards);
    runtime->periodicTrialProgression =
        std::make_unique<Core::Bridges::PeriodicTrialProgressionService>(players, rewards, clock);
    // Has to be set before UseStore, which takes the clock, the player service and the reward
    // service from the runtime's members and not from the local variables here.
    runtime->clock = clock;
    std::unique_ptr<Core::Iap::IIapService> purchaseService;
    if (purchases.immediatePurchases)
        purchaseService =
            std::make_unique<Core::Iap::DevelopmentIapService>(CatalogueProducts(definitions.storeCatalog.get()));
    else
        purchaseService = std::make_unique<Core::Iap::GooglePlayIapService>(purchases.apiBaseUrl, runtime->playerId,
                                                                            std::move(purchases.accessToken));
    runtime->UseStore(definitions.storeCatalog, std::move(purchaseService));
    runtime->flashSaleStore = std::make_unique<Core::Store::FlashSaleStoreService>(
        players, rewards, definitions.allUnits, Core::Store::GoogleStoreRewardedAd::Create(), clock);
    runtime->gachaService =
        std::make_unique<Core::Gacha::GachaService>(players, rewards, Core::Gacha::GachaDraw{}, clock);
    runtime->missionService = std::make_unique<Core::Missions::MissionService>(
        players, definitions.missionCatalog, rewards, runtime->gameEvents.get(), clock);
    runtime->battlePassService = std::make_unique<Core::BattlePass::BattlePassService>(
        players, definitions.battlePassDefinition, rewards, runtime->gameEvents.get(), clock);
    runtime->trophyRoadService = std::make_unique<Core::Progression::TrophyRoadService>(players, rewards, std::nullopt,
                                                                                        definitions.allUnits, clock);
    runtime->trophyRoadService->RefreshSeason();
    // The season a profile starts in is no roll-over: opened here, the first frame rebuilds no screen.
    runtime->battlePassService->RefreshSeason();
    runtime->liveOpsRewardService = std::make_unique<Core::LiveOps::LiveOpsRewardService>(
        players, runtime->backend->LiveOps(), rewards, runtime->missionService.get());
    // The unit list goes in by address here, so the definitions must stay in place for as long as
    // the preset service reads them.
    runtime->teamPresets = std::make_unique<Core::Profile::TeamPresetService>(players, &definitions.allUnits);
    runtime->unitUpgradeStats = std::make_shared<Core::Profile::UnitUpgradeStatPreviewService>(definitions.allUnits);
    // The lookup ignores the unit id it is asked for: every unit gets the same presentation, read
    // from the pointer the lambda copied.
    runtime->unitProgression = std::make_unique<Core::Profile::UnitProgressionService>(
        players, runtime->unitUpgradeStats,
        [presentation = definitions.unitStatPresentation](std::string_view) { return presentation.get(); });
    runtime->unitDetails = std::make_unique<Screens::Heroes::UnitDetailPresenter>(
        players, runtime->unitProgression.get(), definitions.rules);
    runtime->collectionPresenter = std::make_unique<Screens::Collection::UnitCollectionPresenter>(
        players, runtime->teamPresets.get(), definitions.allUnits, runtime->unitProgression.get());
    runtime->cosmeticProfileStore = std::make_unique<Core::Profile::PlayerCosmeticProfileStore>(players);
    runtime->cosmeticService = std::make_unique<Core::Cosmetics::CosmeticService>(
        definitions.cosmeticCatalog, runtime->cosmeticProfileStore.get(), runtime->cosmeticProfileStore.get());
    runtime->recommendationService = std::make_unique<Core::Recommendations::TeamRecommendationService>(
        definitions.recommendationCatalog,
        std::make_shared<Core::Profile::TeamPresetWriterAdapter>(runtime->teamPresets.get()));
    return runtime;
}

// Takes the old store apart from the outside in, then builds the new one from the inside out.
// Handlers go first, then the store service, which borrows the agreement service and the purchase
// service, and last the purchase service itself. On the first call, from Create, these members are
// still empty and the same steps do nothing.
void PlayerRuntime::UseStore(std::shared_ptr<const Core::Store::StoreCatalog> catalog,
                             std::unique_ptr<Core::Iap::IIapService> service) {
    purchaseSubscriptions.clear();
    storeService.reset();
    monthlyAgreementService.reset();
    // The cast gives null for an empty pointer and for a service that is not a mobile store one,
    // so just the mobile kind is disposed, before the assignment below destroys it.
    if (auto* mobile = dynamic_cast<Core::Iap::MobileStoreIapService*>(iapService.get())) mobile->Dispose();
    iapService = std::move(service);
    Core::Profile::PlayerService* players = playerService.get();
    // Built before the store service, which takes its pointer. The catalogue is copied here and
    // moved in the next statement; the other way round, this service would get an empty pointer.
    monthlyAgreementService =
        std::make_unique<Core::Store::MonthlyAgreementService>(players, catalog, rewardService.get(), clock);
    storeService = std::make_unique<Core::Store::StoreService>(players, std::move(catalog), rewardService.get(),
                                                               iapService.get(), monthlyAgreementService.get(), clock);
}

PlayerRuntime::~PlayerRuntime() {
    // The handlers are dropped before Dispose, so that ending pending work does not reach the host
    // through them.
    purchaseSubscriptions.clear();
    if (auto* mobile = dynamic_cast<Core::Iap::MobileStoreIapService*>(iapService.get())) mobile->Dispose();
}

// A null catalogue gives an empty list, and so does one without an enabled product that has a
// platform id.
std::vector<Core::Iap::IapProductInfo> PlayerRuntime::CatalogueProducts(const Core::Store::StoreCatalog* catalog) {
    std::vector<Core::Iap::IapProductInfo> products;
    if (!catalog) return products;
    for (const Core::Store::StoreProductDefinition& product : catalog->Products) {
        if (!product.Enabled || product.PlatformProductId.empty()) continue;
        Core::Iap::IapProductInfo info;
        info.ProductId = product.PlatformProductId;
        info.LocalizedPrice = product.SuggestedPriceText();
        // A product without a price text stays in the list but is marked unavailable: "NT$170"
        // gives true, an empty text gives false.
        info.Available = !info.LocalizedPrice.empty();
        products.push_back(std::move(info));
    }
    return products;
}

// May be called again on the same runtime, since it replaces each service it builds. It needs the
// player service and the backend, so it comes after Create.
void PlayerRuntime::ApplyPlayerSettings(Platform::IFramePacing& framePacing) {
    gameSettings = std::make_unique<Core::Settings::GameSettingsService>(playerService.get(), &framePacing);
    // The link service holds the identity adapter by reference, so it goes before the next line
    // replaces that adapter.
    googleAccountLinks.reset();
    developmentGoogle = std::make_unique<Core::Accounts::DevelopmentGoogleIdentityAdapter>(backend->Authentication());
    googleAccountLinks = std::make_unique<Core::Accounts::GoogleAccountLinkService>(*playerService, *developmentGoogle);
    playerIdentity = std::make_unique<Core::Profile::PlayerIdentityService>(playerService.get());
    gameSettings->Apply();
}

// The pass decides: its season id is compared before and after a refresh, and the trophy road is
// refreshed only if the id changed. With "a" before and "b" after the answer is true; with "a"
// both times it is false and the road is left alone.
bool PlayerRuntime::RollSeasons() {
    if (!battlePassService) return false;
    // A copy, not a reference, because the refresh may rewrite this very string in the profile.
    const std::string before = playerService->Profile().BattlePass.SeasonId;
    battlePassService->RefreshSeason();
    if (playerService->Profile().BattlePass.SeasonId == before) return false;
    if (trophyRoadService) trophyRoadService->RefreshSeason();
    return true;
}

} // namespace Pelloran::Shell
