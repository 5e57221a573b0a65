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
#include "shell/pass/pass_controller.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_transition.h"

namespace Pelloran::Shell {

namespace Ui = Platform::Canvas;
using Core::Iap::IapServiceState;
using Core::Iap::MobileStoreIapService;
using Core::Rewards::RewardDefinition;
using Screens::Pass::BattlePassScreenContext;
using Screens::Pass::BattlePassScreenView;
using Screens::Pass::TrophyRoadScreenContext;
using Screens::Pass::TrophyRoadScreenView;

namespace {

// Shown for a ClaimAll that does not succeed, whatever the reason.
constexpr std::string_view NothingToClaimText = "目前沒有可領取的獎勵，請確認賽季與階級。";

std::string Receipt(const std::vector<RewardDefinition>& rewards) {
    return Core::Rewards::RewardReceiptFormatter::Format(rewards);
}

// Until the store is configured no price or unfinished order arrives; asking again lets them come.
void RetryPendingWhenUnconfigured(Core::Iap::IIapService* service) {
    // The cast gives null both for a null service and for another kind of service, so either one
    // is simply passed over.
    if (auto* mobile = dynamic_cast<MobileStoreIapService*>(service))
        if (mobile->State() == IapServiceState::NotConfigured) mobile->RetryPending();
}

} // namespace

// ---- The battle pass ----

void PassController::ShowBattlePass() {
    // Comes before the page is built, so that the page reads the profile and the service after any
    // change of season.
    if (context_.Runtime() && context_.Runtime()->battlePassService)
        context_.Runtime()->battlePassService->RefreshSeason();
    Ui::Node& root = context_.BeginScreen(BattlePassScreenName);
    const Core::Store::StoreCatalog* catalog = context_.Definitions().storeCatalog.get();
    const Core::Store::StoreProductDefinition* product = catalog ? catalog->Product(CollectorPassProduct) : nullptr;
    Ui::Node& page = UI::UiFactory::Rect("BattlePassContent", root, {0, 0}, {1, 1});
    BattlePassScreenContext context;
    // Without a runtime the page is still built, with these four fields left at their defaults.
    if (context_.Runtime()) {
        context.Profile = &context_.Runtime()->playerService->Profile();
        context.Service = context_.Runtime()->battlePassService.get();
        context.Rewards = context_.Runtime()->rewardService.get();
        context.Clock = context_.Runtime()->clock;
    }
    // The answer depends on when the page asks: freshPassSeals_ is filled just while the function
    // from ShowPassSeals rebuilds the page, so a later question gets false.
    context.StampNewClaim = [this](int32_t level, bool premium) { return IsFreshPassSeal(level, premium); };
    context.Claim = [this](int32_t level, bool premium) { ClaimBattlePass(level, premium); };
    context.ClaimAll = [this] { ClaimAllBattlePass(); };
    context.PurchasePremium = [this] { PurchasePremiumPass(); };
    context.CurrentPrice = [this] { return CollectorPassPrice(); };
    // The catalog's label is kept apart from CurrentPrice, which asks the store. A blank label
    // leaves the reference price unset.
    if (product && !Platform::Text::IsBlank(product->PriceLabel)) context.ReferencePrice = product->PriceLabel;
    context.Back = [this] { context_.ShowLobby(); };
    // OnBeginScreen drops the refresher of the page being replaced, so the new one is stored after
    // BeginScreen.
    refreshPassOffer_ =
        buildBattlePassPage ? buildBattlePassPage(page, context) : BattlePassScreenView::Build(page, context);
    if (context_.Runtime()) RetryPendingWhenUnconfigured(context_.Runtime()->iapService.get());
}

// The price has to pass every gate in turn: an enabled catalog product, a store service in the
// Ready state, and a store entry that is available with a price that is not blank. The catalog's
// PriceLabel is never used in its place, so a product with a label but a store that is not Ready
// still gives none.
std::optional<std::string> PassController::CollectorPassPrice() const {
    const Core::Store::StoreCatalog* catalog = context_.Definitions().storeCatalog.get();
    const Core::Store::StoreProductDefinition* product = catalog ? catalog->Product(CollectorPassProduct) : nullptr;
    if (!product || !product->Enabled || !context_.Runtime() || !context_.Runtime()->storeService) return std::nullopt;
    const Core::Iap::IIapService* service = context_.Runtime()->storeService->Iap();
    if (!service || service->State() != IapServiceState::Ready) return std::nullopt;
    // The store is asked by the platform's product id from the catalog, not by
    // CollectorPassProduct, which is the catalog's own key.
    const std::optional<Core::Iap::IapProductInfo> info = service->Product(product->PlatformProductId);
    if (!info || !info->Available || Platform::Text::IsBlank(info->LocalizedPrice)) return std::nullopt;
    return info->LocalizedPrice;
}

void PassController::RefreshBattlePass() {
    // ShowBattlePass begins a new screen, so without this test a refresh arriving while another
    // screen is open would pull the player to the pass. Past it, a missing refresher is treated
    // like one that answers false: the page is rebuilt.
    if (!context_.Screens().Screen() || context_.Screens().CurrentScreenName() != BattlePassScreenName) return;
    // The refresher answers false when the season or the ownership moved and the page must be rebuilt.
    if (!refreshPassOffer_ || !refreshPassOffer_()) ShowBattlePass();
}

void PassController::PurchasePremiumPass() {
    if (!context_.Runtime()) return;
    // The season is refreshed before PremiumOwned is read, so that the ownership test below sees
    // the profile after any season change.
    if (context_.Runtime()->battlePassService) context_.Runtime()->battlePassService->RefreshSeason();
    if (context_.Runtime()->playerService->Profile().BattlePass.PremiumOwned) {
        context_.Screens().ShowMessage("本季典藏已啟用", "下個月新賽季開始後可再次購買。",
                                       [this] { ShowBattlePass(); });
        return;
    }
    // With the mobile store the purchase is only begun here and no result is shown. Any other
    // service goes through PurchaseIapProduct below, which returns its result at once for the
    // message.
    if (auto* mobile = dynamic_cast<MobileStoreIapService*>(context_.Runtime()->iapService.get())) {
        // The outcome arrives through the store's purchase-completed event.
        if (mobile->IsPurchaseBusy()) return;
        const Core::Store::StoreCatalog* catalog = context_.Definitions().storeCatalog.get();
        const Core::Store::StoreProductDefinition* product = catalog ? catalog->Product(CollectorPassProduct) : nullptr;
        mobile->BeginPurchase(product ? std::string_view(product->PlatformProductId) : std::string_view());
        return;
    }
    if (!context_.Runtime()->storeService) return;
    const Core::Store::StorePurchaseResult result =
        context_.Runtime()->storeService->PurchaseIapProduct(std::string(CollectorPassProduct));
    context_.Screens().ShowMessage(result.Success ? "典藏已啟用" : "目前無法購買",
                                   result.Message.empty() ? "商品尚未開放購買。" : result.Message,
                                   [this] { ShowBattlePass(); });
}

void PassController::ClaimBattlePass(int32_t level, bool premium) {
    if (!context_.Runtime() || !context_.Runtime()->battlePassService) return;
    Core::BattlePass::BattlePassService& service = *context_.Runtime()->battlePassService;
    // Must be taken before the claim: PresentNewLegendaryUnits needs the units owned beforehand,
    // and a later snapshot would already hold the ones just granted.
    const auto owned = context_.Areas().Store().SnapshotUnlockedUnits();
    std::vector<RewardDefinition> rewards;
    const Core::BattlePass::BattlePassDefinition* definition = service.Definition();
    // The rewards for the receipt are looked up here from the tier's table, since only the success
    // flag and the message are read from the claim's result. A missing definition, tier or table
    // leaves the list empty, and Claim is still called and decides the outcome.
    if (const Core::BattlePass::BattlePassTierDefinition* tier = definition ? definition->Tier(level) : nullptr) {
        const std::string& tableId = premium ? tier->PremiumRewardTableId : tier->FreeRewardTableId;
        if (const Core::Rewards::RewardTableEntry* table = context_.Runtime()->rewardService->FindTable(tableId))
            rewards = table->Rewards;
    }
    const Core::Profile::TransactionResult result =
        service.Claim(level, premium, Core::Profile::TransactionService::NewId("pass-claim"));
    std::function<void()> close = [this] { ShowBattlePass(); };
    // Claiming level 5 on the premium track marks {5, true} as fresh for the rebuild after the
    // tray. A failed claim keeps the plain rebuild, without a stamp.
    if (result.Success) close = ShowPassSeals(std::move(close), {{level, premium}});
    // The receipt is formatted before the rewards are moved into the callback below; afterwards
    // the list here would be empty.
    std::string message = result.Success ? Receipt(rewards) : result.Message;
    // The callback owns the message, the close action and the rewards, so it does not depend on
    // this function's locals if it runs later. The tray's &rewards points at the callback's own
    // list.
    context_.Areas().Store().PresentNewLegendaryUnits(owned, [this, success = result.Success,
                                                              message = std::move(message), close = std::move(close),
                                                              rewards = std::move(rewards)] {
        context_.Screens().PresentPrizeTray(success, "領取成功", "無法領取", message, close, &rewards, nullptr);
    });
}

void PassController::ClaimAllBattlePass() {
    ClaimPassRewards([this] { ShowBattlePass(); });
}

// Claims whatever ClaimAll grants on both tracks, then shows the tray and goes on to returnTo. An
// empty returnTo is accepted: it is tested here and again inside ShowPassSeals.
void PassController::ClaimPassRewards(std::function<void()> returnTo) {
    if (!context_.Runtime() || !context_.Runtime()->battlePassService) {
        // The caller's next step still runs when there is nothing to claim from, so the player is
        // not left waiting for a tray.
        if (returnTo) returnTo();
        return;
    }
    Core::BattlePass::BattlePassService& service = *context_.Runtime()->battlePassService;
    const auto owned = context_.Areas().Store().SnapshotUnlockedUnits();
    const Core::Profile::BattlePassProgressData& pass = context_.Runtime()->playerService->Profile().BattlePass;
    // These are copies because pass refers to the profile itself, whose claimed levels ClaimAll
    // changes; a reference would show no difference afterwards.
    const std::set<int32_t> freeBefore(pass.ClaimedFreeLevels.begin(), pass.ClaimedFreeLevels.end());
    const std::set<int32_t> premiumBefore(pass.ClaimedPremiumLevels.begin(), pass.ClaimedPremiumLevels.end());
    Core::Rewards::RewardGrantResult result =
        service.ClaimAll(Core::Profile::TransactionService::NewId("pass-claim-all"));
    const bool success = result.Success();
    if (success) {
        const Core::Profile::BattlePassProgressData& after = context_.Runtime()->playerService->Profile().BattlePass;
        // The new claims are found by comparing before and after. With free levels {1, 2} becoming
        // {1, 2, 3} and premium levels {} becoming {1}, the list is (3, false), (1, true).
        std::vector<PassClaim> claims;
        for (int32_t level : after.ClaimedFreeLevels)
            if (!freeBefore.contains(level)) claims.emplace_back(level, false);
        for (int32_t level : after.ClaimedPremiumLevels)
            if (!premiumBefore.contains(level)) claims.emplace_back(level, true);
        returnTo = ShowPassSeals(std::move(returnTo), claims);
    }
    // Unlike a single claim, the receipt here lists the rewards the result reports, not ones
    // looked up beforehand.
    std::string message = success ? Receipt(result.Rewards) : std::string(NothingToClaimText);
    context_.Areas().Store().PresentNewLegendaryUnits(owned, [this, success, message = std::move(message),
                                                              returnTo = std::move(returnTo),
                                                              rewards = std::move(result.Rewards)] {
        context_.Screens().PresentPrizeTray(success, "全部領取成功", "無法領取", message, returnTo, &rewards, nullptr);
    });
}

std::function<void()> PassController::ShowPassSeals(std::function<void()> show, const std::vector<PassClaim>& claims) {
    // Nothing is marked yet: the seals become fresh when the returned function runs, which for a
    // claim is when the tray closes. It holds its own copy of the claims but refers to this
    // controller, which must outlive it.
    return [this, show = std::move(show), seals = claims] {
        // Filled before show runs, because the page asks IsFreshPassSeal as it is rebuilt.
        freshPassSeals_.insert(seals.begin(), seals.end());
        // Emptied however the rebuild ends: a stamp must never play on a later build.
        struct Clear {
            std::set<PassClaim>& seals;
            ~Clear() { seals.clear(); }
        } clear{freshPassSeals_};
        if (show) show();
    };
}

// The track is part of the key: a fresh free seal at level 3 does not mark the premium one at
// level 3.
bool PassController::IsFreshPassSeal(int32_t level, bool premium) const {
    return freshPassSeals_.contains({level, premium});
}

// ---- The trophy road ----

void PassController::ShowTrophyRoad() {
    Ui::Node& root = context_.BeginScreen(TrophyRoadScreenName);
    // Any transition on the root is ended at once, so the page stands in its final state from the
    // start.
    if (auto* transition = root.GetComponent<UI::UiTransition>()) transition->CompleteImmediately();
    // Shared, because the builder receives just the address and the refresh stored below needs the
    // context after this function has returned.
    auto context = std::make_shared<TrophyRoadScreenContext>();
    if (context_.Runtime()) {
        context->Profile = &context_.Runtime()->playerService->Profile();
        context->Service = context_.Runtime()->trophyRoadService.get();
        context->Iap = context_.Runtime()->iapService.get();
    }
    context->Claim = [this](const std::string& milestoneId) { ClaimTrophyRoad(milestoneId); };
    context->BuyLifetime = [this] {
        context_.Areas().Store().PurchaseIap(Core::Progression::TrophyRoadService::LifetimeProductId);
    };
    // This is the pass page's own purchase flow, so a message it shows leads on to the battle
    // pass, not back to the trophy road.
    context->BuyCollector = [this] { PurchasePremiumPass(); };
    context->ClaimAll = [this] { ClaimAllTrophyRoad(); };
    context->Back = [this] { context_.ShowLobby(); };
    context->Help = [this] {
        // An open modal is closed before the help takes its place. That happens even when there is
        // no canvas and no help can be shown.
        context_.Screens().CloseTransientModal();
        Ui::Node* canvas = context_.Screens().Canvas();
        if (!canvas) return;
        context_.Screens().SetTransientModal(
            &TrophyRoadScreenView::ShowRewardHelp(*canvas, [this] { context_.Screens().CloseTransientModal(); }));
    };
    // The refresh keeps the context alive for as long as the shell keeps the refresh.
    std::function<void()> refresh = buildTrophyRoadPage ? buildTrophyRoadPage(root, context.get())
                                                        : TrophyRoadScreenView::Build(root, context.get());
    // The context is moved only after the builder has taken its address; moving the shared pointer
    // leaves the object where it is. Storing the new refresh also lets go of the previous page's
    // context.
    refreshTrophyRoad_ = [context = std::move(context), refresh = std::move(refresh)] {
        if (refresh) refresh();
    };
    if (context_.Runtime()) RetryPendingWhenUnconfigured(context_.Runtime()->iapService.get());
}

// The milestone id is a view, so it is used up before the callback is made and is not captured
// there.
void PassController::ClaimTrophyRoad(std::string_view milestoneId) {
    if (!context_.Runtime() || !context_.Runtime()->trophyRoadService) return;
    Core::Progression::TrophyRoadService& service = *context_.Runtime()->trophyRoadService;
    std::vector<RewardDefinition> rewards;
    for (const Core::Progression::TrophyRoadMilestoneState& state : service.States(true))
        if (state.Definition.Id == milestoneId) {
            // Copied from the state before the claim. An unknown id leaves the list empty, and
            // Claim still gives the answer.
            rewards = state.Definition.Rewards;
            break;
        }
    const auto owned = context_.Areas().Store().SnapshotUnlockedUnits();
    const Core::Profile::TransactionResult result =
        service.Claim(milestoneId, Core::Profile::TransactionService::NewId("trophy-road"));
    std::string message = result.Success ? Receipt(rewards) : result.Message;
    context_.Areas().Store().PresentNewLegendaryUnits(
        owned, [this, success = result.Success, message = std::move(message), rewards = std::move(rewards)] {
            // Closing the tray refreshes the standing page in place, where a battle pass claim
            // rebuilds its page.
            context_.Screens().PresentPrizeTray(
                success, "領取成功", "目前無法領取", message, [this] { RefreshTrophyRoad(); }, &rewards, nullptr);
        });
}

void PassController::ClaimAllTrophyRoad() {
    if (!context_.Runtime() || !context_.Runtime()->trophyRoadService) return;
    Core::Progression::TrophyRoadService& service = *context_.Runtime()->trophyRoadService;
    std::vector<RewardDefinition> rewards;
    // Gathered before ClaimAll, since milestones it claims would fail the Claimed test afterwards.
    // Two claimable milestones with one and two rewards give a list of three; one already claimed
    // adds nothing.
    for (const Core::Progression::TrophyRoadMilestoneState& state : service.States(true))
        if (!state.Claimed && state.Claimable)
            rewards.insert(rewards.end(), state.Definition.Rewards.begin(), state.Definition.Rewards.end());
    const auto owned = context_.Areas().Store().SnapshotUnlockedUnits();
    const Core::Profile::TransactionResult result =
        service.ClaimAll(Core::Profile::TransactionService::NewId("trophy-road-all"));
    // Updates the page under the reveal and the tray straight away, whether or not the claim
    // succeeded; closing the tray refreshes it once more.
    RefreshTrophyRoad();
    std::string message = result.Success ? Receipt(rewards) : result.Message;
    context_.Areas().Store().PresentNewLegendaryUnits(
        owned, [this, success = result.Success, message = std::move(message), rewards = std::move(rewards)] {
            context_.Screens().PresentPrizeTray(
                success, "獎勵已領取", "目前無法領取", message, [this] { RefreshTrophyRoad(); }, &rewards, nullptr);
        });
}

void PassController::RefreshTrophyRoad() {
    // Empty until ShowTrophyRoad has run once, so a refresh before that does nothing.
    if (refreshTrophyRoad_) refreshTrophyRoad_();
}

} // namespace Pelloran::Shell
