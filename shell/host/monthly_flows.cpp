// The monthly agreements: the screen, the purchase and today's claim.
#include <string>
#include <vector>

#include "core/iap/mobile_store_iap_service.h"
#include "core/profile/transaction_service.h"
#include "core/rewards/reward_receipt_formatter.h"
#include "core/rewards/service/reward_service.h"
#include "core/store/service/monthly_agreement_service.h"
#include "core/store/service/store_service.h"
#include "screens/commerce/monthly_agreement_screen_view.h"
#include "shell/host/pelloran_app.h"

namespace Pelloran::Shell {

using Core::Iap::MobileStoreIapService;

// Opens the page even without a runtime; profile, service and store are then null in the context,
// while the catalogue still comes from the definitions.
void PelloranApp::ShowMonthlyAgreement() {
    BeginScreen(MonthlyAgreementScreenName);
    Platform::Ui::Node& content = CommercePageContent("MonthlyAgreementContent", "超值月卡", [this] { ShowLobby(); });
    Screens::Commerce::MonthlyAgreementScreenContext context;
    context.Profile = runtime_ ? &runtime_->playerService->Profile() : nullptr;
    context.Catalog = definitions_.storeCatalog.get();
    context.Service = runtime_ ? runtime_->monthlyAgreementService.get() : nullptr;
    context.Iap = runtime_ ? runtime_->iapService.get() : nullptr;
    context.Purchase = [this](const std::string& productId) { PurchaseMonthlyAgreement(productId); };
    context.ClaimDaily = [this](const std::string& agreementId) { ClaimMonthlyAgreement(agreementId); };
    Screens::Commerce::MonthlyAgreementScreenView::Build(&content, &context);
    // The cast gives null for a missing store as well as for another kind of store, so only an
    // unconfigured mobile store is asked again. The page is already built by then.
    if (auto* mobile = dynamic_cast<MobileStoreIapService*>(context.Iap))
        if (mobile->State() == Core::Iap::IapServiceState::NotConfigured) mobile->RetryPending();
}

// With the mobile store present the purchase is handed to PurchaseIap and nothing is shown from
// here. Only the direct route below presents its own result.
void PelloranApp::PurchaseMonthlyAgreement(std::string_view productId) {
    if (!runtime_ || !runtime_->storeService) return;
    if (dynamic_cast<MobileStoreIapService*>(runtime_->iapService.get())) {
        PurchaseIap(productId);
        return;
    }
    // Without the mobile store the agreement starts at once.
    const auto owned = SnapshotUnlockedUnits();
    const Core::Store::StorePurchaseResult result = runtime_->storeService->PurchaseIapProduct(productId);
    PresentNewLegendaryUnits(owned, [this, success = result.Success, message = result.Message] {
        ShowMessage(success ? "月卡已啟用" : "目前無法購買", message.empty() ? "商品尚未開放購買。" : message,
                    [this] { ShowMonthlyAgreement(); });
    });
}

// Claims first and looks up the rewards afterwards, only to describe them. If the agreement or its
// table is not found, the list stays empty and the claim result still stands.
void PelloranApp::ClaimMonthlyAgreement(std::string_view agreementId) {
    if (!runtime_ || !runtime_->monthlyAgreementService) return;
    // Taken before the claim, so that units unlocked by it can be told apart from those already
    // owned.
    const auto owned = SnapshotUnlockedUnits();
    Core::Store::MonthlyAgreementResult result = runtime_->monthlyAgreementService->ClaimDaily(
        agreementId, Core::Economy::TransactionService::NewId("monthly-daily"));
    std::vector<Core::Rewards::RewardDefinition> rewards;
    const Core::Store::MonthlyAgreementDefinition* agreement =
        result.Agreement && definitions_.storeCatalog ? definitions_.storeCatalog->MonthlyAgreement(agreementId)
                                                      : nullptr;
    if (agreement && runtime_->rewardService)
        if (const Core::Rewards::RewardTableEntry* table =
                runtime_->rewardService->FindTable(agreement->DailyRewardTableId))
            rewards = table->Rewards;
    // New units are presented first and the result dialog follows. A success lists the rewards, a
    // failure shows the service's message, and both return to a freshly built agreement page.
    PresentNewLegendaryUnits(owned, [this, result = std::move(result), rewards = std::move(rewards)] {
        const std::string text =
            result.Success ? Core::Rewards::RewardReceiptFormatter::Format(rewards) : result.Message;
        ShowRewardResult(
            result.Success, "領取成功", "目前無法領取", text, [this] { ShowMonthlyAgreement(); }, &rewards);
    });
}

} // namespace Pelloran::Shell
