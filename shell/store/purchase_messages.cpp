/*
 * Chooses the title, text and return screen for a finished purchase from the receipt and two facts
 * about the player's situation. For takes the special products first and lets the diamond text
 * stand for the rest, while CloseRule supplies the return screen where a case does not fix its
 * own.
 */
#include "shell/store/purchase_messages.h"

#include "core/store/billing_identity.h"

namespace Pelloran::Shell {

namespace {

// The order matters: a collector pass bought on the trophy road returns to the road, because that
// test comes before the pass.
PurchaseReturn CloseRule(std::string_view product, bool onTrophyRoad) {
    if (product == PurchaseMessages::TrophyLifetime || onTrophyRoad) return PurchaseReturn::TrophyRoad;
    if (product == PurchaseMessages::CollectorPass) return PurchaseReturn::BattlePass;
    if (product == PurchaseMessages::TaijiOffer) return PurchaseReturn::Lobby;
    return PurchaseReturn::Store;
}

bool LegendaryStarter(std::string_view product) {
    for (std::string_view p : Core::Store::BillingIdentity::LegendaryStarterProducts)
        if (p == product) return true;
    return false;
}

} // namespace

PurchaseMessage PurchaseMessages::For(const PurchaseReceiptView& receipt, bool premiumOwned, bool onTrophyRoad) {
    const std::string_view product = receipt.ProductId;
    // Handled before the general failure case, so that a failed monthly purchase also returns to
    // the monthly page and not to the store.
    if (Core::Store::BillingIdentity::IsMonthlyPack(product)) {
        if (receipt.Success)
            return {"月卡已啟用", "每日獎勵可在月卡頁領取，期滿不會自動續費。", PurchaseReturn::MonthlyAgreement};
        return {"付款狀態", receipt.Message, PurchaseReturn::MonthlyAgreement};
    }
    if (!receipt.Success) return {"付款狀態", receipt.Message, CloseRule(product, onTrophyRoad)};
    if (product == TrophyLifetime) return {"購買完成", "里程碑永久卡已啟用。", PurchaseReturn::TrophyRoad};
    // A successful receipt without premium means the order was processed for a season that is
    // over, so the text does not claim an active pass.
    if (product == CollectorPass)
        return {"購買完成", premiumOwned ? "本季典藏已啟用。" : "訂單已處理，購買的賽季已結束。",
                onTrophyRoad ? PurchaseReturn::TrophyRoad : PurchaseReturn::BattlePass};
    std::string text = "鑽石已送達。";
    if (product == TaijiOffer)
        text = "太極獎勵已送達；已擁有時轉為 20 個太極星命碎片。";
    else if (LegendaryStarter(product))
        text = "傳奇啟航禮已入帳，可至角色與錢包查看。";
    return {"購買完成", std::move(text), CloseRule(product, onTrophyRoad)};
}

} // namespace Pelloran::Shell
