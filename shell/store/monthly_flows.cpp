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
#include "shell/store/store_controller.h"

namespace Pelloran::Shell {

using Core::Iap::MobileStoreIapService;

// Builds the page from whatever is available: without a runtime the profile, service and store
// pointers are null, and the screen is still opened. The purchase and claim callbacks lead back
// here when their messages close, so the page is rebuilt with the new state.
void StoreController::ShowMonthlyAgreement() {
    context_.BeginScreen(MonthlyAgreementScreenName);
    Platform::Canvas::Node& content =
        CommercePageContent("MonthlyAgreementContent", "超值月卡", [this] { context_.ShowLobby(); });
    Screens::Commerce::MonthlyAgreementScreenContext context;
    context.Profile = context_.Runtime() ? &context_.Runtime()->playerService->Profile() : nullptr;
    context.Catalog = context_.Definitions().storeCatalog.get();
    context.Service = context_.Runtime() ? context_.Runtime()->monthlyAgreementService.get() : nullptr;
    context.Iap = context_.Runtime() ? context_.Runtime()->iapService.get() : nullptr;
    context.Purchase = [this](const std::string& productId) { PurchaseMonthlyAgreement(productId); };
    context.ClaimDaily = [this](const std::string& agreementId) { ClaimMonthlyAgreement(agreementId); };
    // The context is a local variable, so the pointer given to Build is valid just until this
    // method returns.
    Screens::Commerce::MonthlyAgreementScreenView::Build(&content, &context);
    // The cast gives null for another kind of service or for none. The retry comes after Build, so
    // the page already stands when the service starts again, and it is limited to a store that is
    // not configured.
    if (auto* mobile = dynamic_cast<MobileStoreIapService*>(context.Iap))
        if (mobile->State() == Core::Iap::IapServiceState::NotConfigured) mobile->RetryPending();
}

void StoreController::PurchaseMonthlyAgreement(std::string_view productId) {
    if (!context_.Runtime() || !context_.Runtime()->storeService) return;
    // With the mobile store the shared purchase road takes over, including its busy and
    // purchase-limit checks, and the result arrives later through PurchaseCompleted.
    if (dynamic_cast<MobileStoreIapService*>(context_.Runtime()->iapService.get())) {
        PurchaseIap(productId);
        return;
    }
    // Without the mobile store the agreement starts at once.
    const auto owned = SnapshotUnlockedUnits();
    // The unlocked units were copied before this call; a copy taken afterwards would already
    // contain the granted ones and nothing would count as new.
    const Core::Store::StorePurchaseResult result = context_.Runtime()->storeService->PurchaseIapProduct(productId);
    // Success and message are copied into the callback, since it may run after this method has
    // returned, once the legendary presentation is over.
    PresentNewLegendaryUnits(owned, [this, success = result.Success, message = result.Message] {
        context_.Screens().ShowMessage(success ? "月卡已啟用" : "目前無法購買",
                                       message.empty() ? "商品尚未開放購買。" : message,
                                       [this] { ShowMonthlyAgreement(); });
    });
}

void StoreController::ClaimMonthlyAgreement(std::string_view agreementId) {
    if (!context_.Runtime() || !context_.Runtime()->monthlyAgreementService) return;
    const auto owned = SnapshotUnlockedUnits();
    // A new transaction id is made for each claim, so two taps reach the service as two separate
    // requests.
    Core::Store::MonthlyAgreementResult result = context_.Runtime()->monthlyAgreementService->ClaimDaily(
        agreementId, Core::Profile::TransactionService::NewId("monthly-daily"));
    std::vector<Core::Rewards::RewardDefinition> rewards;
    // The rewards are looked up for display alone; the claim has already been made. A missing
    // agreement, catalogue, reward service or table leaves the list empty and does not change the
    // result.
    const Core::Store::MonthlyAgreementDefinition* agreement =
        result.Agreement && context_.Definitions().storeCatalog
            ? context_.Definitions().storeCatalog->MonthlyAgreement(agreementId)
            : nullptr;
    if (agreement && context_.Runtime()->rewardService)
        if (const Core::Rewards::RewardTableEntry* table =
                context_.Runtime()->rewardService->FindTable(agreement->DailyRewardTableId))
            rewards = table->Rewards;
    PresentNewLegendaryUnits(owned, [this, result = std::move(result), rewards = std::move(rewards)] {
        const std::string text =
            result.Success ? Core::Rewards::RewardReceiptFormatter::Format(rewards) : result.Message;
        // The tray receives a pointer to the list inside this closure, not to the method's local,
        // which was moved from.
        context_.Screens().PresentPrizeTray(
            result.Success, "領取成功", "目前無法領取", text, [this] { ShowMonthlyAgreement(); }, &rewards, nullptr);
    });
}

} // namespace Pelloran::Shell
