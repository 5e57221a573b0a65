// The battle pass and the trophy road: opening, claims, the collector purchase and the fresh seals.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/iap/mobile_store_iap_service.h"
#include "core/profile/transaction_service.h"
#include "core/progression/trophy_road_service.h"
#include "core/rewards/reward_receipt_formatter.h"
#include "platform/base/text.h"
#include "screens/pass/battle_pass_screen_view.h"
#include "screens/pass/trophy_road_screen_view.h"
#include "shell/host/pelloran_app.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_transition.h"

namespace Pelloran::Shell {

namespace Ui = Platform::Ui;
using Core::Iap::IapServiceState;
using Core::Iap::MobileStoreIapService;
using Core::Rewards::RewardDefinition;
using Screens::Pass::BattlePassScreenContext;
using Screens::Pass::BattlePassScreenView;
using Screens::Pass::TrophyRoadScreenContext;
using Screens::Pass::TrophyRoadScreenView;

namespace {

// Shown when claiming everything fails; the single claim shows the message of its own result
// instead.
constexpr std::string_view NothingToClaimText = "目前沒有可領取的獎勵，請確認賽季與階級。";

std::string Receipt(const std::vector<RewardDefinition>& rewards) {
    return Core::Rewards::RewardReceiptFormatter::Format(rewards);
}

// Until the store is configured no price or unfinished order arrives; asking again lets them come.
void RetryPendingWhenUnconfigured(Core::Iap::IIapService* service) {
    // A null service and a store of another kind both fail the cast, so callers can pass the
    // pointer unchecked.
    if (auto* mobile = dynamic_cast<MobileStoreIapService*>(service))
        if (mobile->State() == IapServiceState::NotConfigured) mobile->RetryPending();
}

} // namespace

// ---- The battle pass ----

void PelloranApp::ShowBattlePass() {
    // The season is brought up to date before the page reads the profile, so the page is built
    // from the progress that holds after any season change.
    if (runtime_ && runtime_->battlePassService) runtime_->battlePassService->RefreshSeason();
    Ui::Node& root = BeginScreen(BattlePassScreenName);
    const Core::Store::StoreCatalog* catalog = definitions_.storeCatalog.get();
    const Core::Store::StoreProductDefinition* product = catalog ? catalog->Product(CollectorPassProduct) : nullptr;
    Ui::Node& page = UI::UiFactory::Rect("BattlePassContent", root, {0, 0}, {1, 1});
    BattlePassScreenContext context;
    if (runtime_) {
        context.Profile = &runtime_->playerService->Profile();
        context.Service = runtime_->battlePassService.get();
        context.Rewards = runtime_->rewardService.get();
        context.Clock = runtime_->clock;
    }
    // Answers true only during a rebuild started through ShowPassSeals; on any other build the set
    // of fresh seals is empty.
    context.StampNewClaim = [this](int32_t level, bool premium) { return IsFreshPassSeal(level, premium); };
    context.Claim = [this](int32_t level, bool premium) { ClaimBattlePass(level, premium); };
    context.ClaimAll = [this] { ClaimAllBattlePass(); };
    context.PurchasePremium = [this] { PurchasePremiumPass(); };
    // Passed as a function, not a value, because the store may become ready after the page is
    // built. The reference price below comes from the catalogue and is fixed at build time.
    context.CurrentPrice = [this] { return CollectorPassPrice(); };
    // The catalogue's fixed price, written as the store pages write a suggested price.
    if (product && product->SuggestedPriceTwd > 0) context.ReferencePrice = product->SuggestedPriceText();
    context.Back = [this] { ShowLobby(); };
    // The returned refresher is kept for RefreshBattlePass. A page builder set from outside takes
    // the place of the standard view and has to return the same kind of refresher.
    refreshPassOffer_ =
        buildBattlePassPage ? buildBattlePassPage(page, context) : BattlePassScreenView::Build(page, context);
    // Comes last, so that refreshPassOffer_ already belongs to this page if the retry leads to a
    // refresh.
    if (runtime_) RetryPendingWhenUnconfigured(runtime_->iapService.get());
}

// Gives the store's localized price only when the product is enabled, the store is ready and the
// product is available there. Anything short of that gives no value, and so does a price of blanks
// only, so the page never has to show an empty price.
std::optional<std::string> PelloranApp::CollectorPassPrice() const {
    const Core::Store::StoreCatalog* catalog = definitions_.storeCatalog.get();
    const Core::Store::StoreProductDefinition* product = catalog ? catalog->Product(CollectorPassProduct) : nullptr;
    if (!product || !product->Enabled || !runtime_ || !runtime_->storeService) return std::nullopt;
    const Core::Iap::IIapService* service = runtime_->storeService->Iap();
    if (!service || service->State() != IapServiceState::Ready) return std::nullopt;
    const std::optional<Core::Iap::IapProductInfo> info = service->Product(product->PlatformProductId);
    if (!info || !info->Available || Platform::Text::IsBlank(info->LocalizedPrice)) return std::nullopt;
    return info->LocalizedPrice;
}

// Does nothing unless the pass is the current screen, so a late refresh cannot pull the player
// away from another one. An empty refresher is treated like one that answers false: the page is
// built anew.
void PelloranApp::RefreshBattlePass() {
    if (!screens_.Screen() || CurrentScreenName() != BattlePassScreenName) return;
    // The refresher answers false when the season or the ownership moved and the page must be rebuilt.
    if (!refreshPassOffer_ || !refreshPassOffer_()) ShowBattlePass();
}

void PelloranApp::PurchasePremiumPass() {
    if (!runtime_) return;
    // Has to precede the ownership check, which should read the profile as it stands after any
    // season change.
    if (runtime_->battlePassService) runtime_->battlePassService->RefreshSeason();
    if (runtime_->playerService->Profile().BattlePass.PremiumOwned) {
        ShowMessage("本季典藏已啟用", "下個月新賽季開始後可再次購買。", [this] { ShowBattlePass(); });
        return;
    }
    if (auto* mobile = dynamic_cast<MobileStoreIapService*>(runtime_->iapService.get())) {
        // The outcome arrives through the store's purchase-completed event.
        if (mobile->IsPurchaseBusy()) return;
        const Core::Store::StoreCatalog* catalog = definitions_.storeCatalog.get();
        const Core::Store::StoreProductDefinition* product = catalog ? catalog->Product(CollectorPassProduct) : nullptr;
        // Without a catalogue product the call is made with an empty id, which avoids reading
        // through a null product.
        mobile->BeginPurchase(product ? std::string_view(product->PlatformProductId) : std::string_view());
        return;
    }
    if (!runtime_->storeService) return;
    const Core::Store::StorePurchaseResult result =
        runtime_->storeService->PurchaseIapProduct(std::string(CollectorPassProduct));
    ShowMessage(result.Success ? "典藏已啟用" : "目前無法購買",
                result.Message.empty() ? "商品尚未開放購買。" : result.Message, [this] { ShowBattlePass(); });
}

// Claims one level on one track. The rewards are looked up beforehand for the receipt; whether the
// claim goes through is decided by the service alone, so an unknown level just leaves the list
// empty.
void PelloranApp::ClaimBattlePass(int32_t level, bool premium) {
    if (!runtime_ || !runtime_->battlePassService) return;
    Core::BattlePass::BattlePassService& service = *runtime_->battlePassService;
    const auto owned = Areas().Store().SnapshotUnlockedUnits();
    std::vector<RewardDefinition> rewards;
    const Core::BattlePass::BattlePassDefinition* definition = service.Definition();
    if (const Core::BattlePass::BattlePassTierDefinition* tier = definition ? definition->Tier(level) : nullptr) {
        // The flag picks the track: level 7 with premium set reads the premium table of tier 7,
        // without it the free table of the same tier.
        const std::string& tableId = premium ? tier->PremiumRewardTableId : tier->FreeRewardTableId;
        if (const Core::Rewards::RewardTableEntry* table = runtime_->rewardService->FindTable(tableId))
            rewards = table->Rewards;
    }
    const Core::Economy::TransactionResult result =
        service.Claim(level, premium, Core::Economy::TransactionService::NewId("pass-claim"));
    std::function<void()> close = [this] { ShowBattlePass(); };
    // Only a successful claim wraps the closing step. When the dialog closes, the pass is rebuilt
    // with just this seal marked as fresh; after a failure it is rebuilt without a stamp.
    if (result.Success) close = ShowPassSeals(std::move(close), {{level, premium}});
    std::string message = result.Success ? Receipt(rewards) : result.Message;
    Areas().Store().PresentNewLegendaryUnits(owned, [this, success = result.Success, message = std::move(message),
                                     close = std::move(close), rewards = std::move(rewards)] {
        ShowRewardResult(success, "領取成功", "無法領取", message, close, &rewards);
    });
}

void PelloranApp::ClaimAllBattlePass() {
    ClaimPassRewards([this] { ShowBattlePass(); });
}

// Claims everything open on both tracks, then continues with returnTo. Without a service returnTo
// runs at once, so the caller's flow goes on instead of stopping here.
void PelloranApp::ClaimPassRewards(std::function<void()> returnTo) {
    if (!runtime_ || !runtime_->battlePassService) {
        if (returnTo) returnTo();
        return;
    }
    Core::BattlePass::BattlePassService& service = *runtime_->battlePassService;
    const auto owned = Areas().Store().SnapshotUnlockedUnits();
    const Core::Profile::BattlePassProgressData& pass = runtime_->playerService->Profile().BattlePass;
    // Copies, because pass refers to the live profile, which the claim changes. Comparing through
    // the reference afterwards would find no difference.
    const std::set<int32_t> freeBefore(pass.ClaimedFreeLevels.begin(), pass.ClaimedFreeLevels.end());
    const std::set<int32_t> premiumBefore(pass.ClaimedPremiumLevels.begin(), pass.ClaimedPremiumLevels.end());
    Core::Rewards::RewardGrantResult result =
        service.ClaimAll(Core::Economy::TransactionService::NewId("pass-claim-all"));
    const bool success = result.Success();
    if (success) {
        const Core::Profile::BattlePassProgressData& after = runtime_->playerService->Profile().BattlePass;
        // The new claims are the levels present now but not before. With free levels 1 and 2
        // claimed earlier and 1 to 4 now, the list holds 3 and 4, each with premium false.
        std::vector<PassClaim> claims;
        for (int32_t level : after.ClaimedFreeLevels)
            if (!freeBefore.contains(level)) claims.emplace_back(level, false);
        for (int32_t level : after.ClaimedPremiumLevels)
            if (!premiumBefore.contains(level)) claims.emplace_back(level, true);
        returnTo = ShowPassSeals(std::move(returnTo), claims);
    }
    // The receipt is written before the rewards are moved into the callback below; afterwards the
    // result's list could no longer be relied on.
    std::string message = success ? Receipt(result.Rewards) : std::string(NothingToClaimText);
    Areas().Store().PresentNewLegendaryUnits(owned, [this, success, message = std::move(message), returnTo = std::move(returnTo),
                                     rewards = std::move(result.Rewards)] {
        ShowRewardResult(success, "全部領取成功", "無法領取", message, returnTo, &rewards);
    });
}

// Returns a wrapped version of show and marks nothing yet. The seals become fresh only when the
// wrapper runs, normally as the reward dialog closes, so a page built in the meantime does not use
// up the stamp.
std::function<void()> PelloranApp::ShowPassSeals(std::function<void()> show, const std::vector<PassClaim>& claims) {
    return [this, show = std::move(show), seals = claims] {
        freshPassSeals_.insert(seals.begin(), seals.end());
        // Emptied however the rebuild ends: a stamp must never play on a later build.
        struct Clear {
            std::set<PassClaim>& seals;
            ~Clear() { seals.clear(); }
        } clear{freshPassSeals_};
        // The page must ask for its fresh seals while it is being built. Once show returns, the
        // set is emptied and every later question is answered with false.
        if (show) show();
    };
}

// Level and track must both match: a fresh premium seal on level 5 does not stamp the free seal of
// level 5.
bool PelloranApp::IsFreshPassSeal(int32_t level, bool premium) const {
    return freshPassSeals_.contains({level, premium});
}

// ---- The trophy road ----

void PelloranApp::ShowTrophyRoad() {
    Ui::Node& root = BeginScreen(TrophyRoadScreenName);
    // Ends the screen's entrance at once if it has one, so the road appears without the animation.
    if (auto* transition = root.GetComponent<UI::UiTransition>()) transition->CompleteImmediately();
    auto context = std::make_shared<TrophyRoadScreenContext>();
    if (runtime_) {
        context->Profile = &runtime_->playerService->Profile();
        context->Service = runtime_->trophyRoadService.get();
        context->Iap = runtime_->iapService.get();
    }
    context->Claim = [this](const std::string& milestoneId) { ClaimTrophyRoad(milestoneId); };
    // The lifetime product goes straight to the shop's purchase, while the collector offer uses
    // PurchasePremiumPass and so shares its season refresh and ownership check.
    context->BuyLifetime = [this] { Areas().Store().PurchaseIap(Core::Profile::TrophyRoadService::LifetimeProductId); };
    context->BuyCollector = [this] { PurchasePremiumPass(); };
    context->ClaimAll = [this] { ClaimAllTrophyRoad(); };
    context->Back = [this] { ShowLobby(); };
    context->Help = [this] {
        // Any open modal is closed before the help is registered, as the shell keeps track of one
        // transient modal here and closes it through the same call.
        CloseTransientModal();
        Ui::Node* canvas = canvas_.Get();
        if (!canvas) return;
        screens_.SetTransientModal(&TrophyRoadScreenView::ShowRewardHelp(*canvas, [this] { CloseTransientModal(); }));
    };
    // The refresh keeps the context alive for as long as the shell keeps the refresh.
    std::function<void()> refresh = buildTrophyRoadPage ? buildTrophyRoadPage(root, context.get())
                                                        : TrophyRoadScreenView::Build(root, context.get());
    refreshTrophyRoad_ = [context = std::move(context), refresh = std::move(refresh)] {
        if (refresh) refresh();
    };
    if (runtime_) RetryPendingWhenUnconfigured(runtime_->iapService.get());
}

// The milestone's rewards are copied before the claim, for the receipt only. An unknown id leaves
// them empty, and the service still decides the outcome and supplies the message.
void PelloranApp::ClaimTrophyRoad(std::string_view milestoneId) {
    if (!runtime_ || !runtime_->trophyRoadService) return;
    Core::Profile::TrophyRoadService& service = *runtime_->trophyRoadService;
    std::vector<RewardDefinition> rewards;
    for (const Core::Profile::TrophyRoadMilestoneState& state : service.States(true))
        if (state.Definition.Id == milestoneId) {
            rewards = state.Definition.Rewards;
            break;
        }
    const auto owned = Areas().Store().SnapshotUnlockedUnits();
    const Core::Economy::TransactionResult result =
        service.Claim(milestoneId, Core::Economy::TransactionService::NewId("trophy-road"));
    std::string message = result.Success ? Receipt(rewards) : result.Message;
    Areas().Store().PresentNewLegendaryUnits(
        owned, [this, success = result.Success, message = std::move(message), rewards = std::move(rewards)] {
            ShowRewardResult(
                success, "領取成功", "目前無法領取", message, [this] { RefreshTrophyRoad(); }, &rewards);
        });
}

void PelloranApp::ClaimAllTrophyRoad() {
    if (!runtime_ || !runtime_->trophyRoadService) return;
    Core::Profile::TrophyRoadService& service = *runtime_->trophyRoadService;
    // Collected before the claim, because afterwards the same milestones would count as claimed
    // and be skipped. With one milestone claimed, one claimable and one not yet reached, only the
    // second adds its rewards.
    std::vector<RewardDefinition> rewards;
    for (const Core::Profile::TrophyRoadMilestoneState& state : service.States(true))
        if (!state.Claimed && state.Claimable)
            rewards.insert(rewards.end(), state.Definition.Rewards.begin(), state.Definition.Rewards.end());
    const auto owned = Areas().Store().SnapshotUnlockedUnits();
    const Core::Economy::TransactionResult result =
        service.ClaimAll(Core::Economy::TransactionService::NewId("trophy-road-all"));
    // The road is brought up to date behind the dialog straight away and once more when the dialog
    // closes. The single claim refreshes only on closing.
    RefreshTrophyRoad();
    std::string message = result.Success ? Receipt(rewards) : result.Message;
    Areas().Store().PresentNewLegendaryUnits(
        owned, [this, success = result.Success, message = std::move(message), rewards = std::move(rewards)] {
            ShowRewardResult(
                success, "獎勵已領取", "目前無法領取", message, [this] { RefreshTrophyRoad(); }, &rewards);
        });
}

// Does nothing until ShowTrophyRoad has stored a refresher.
void PelloranApp::RefreshTrophyRoad() {
    if (refreshTrophyRoad_) refreshTrophyRoad_();
}

} // namespace Pelloran::Shell
