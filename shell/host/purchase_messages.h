#pragma once

#include <string>
#include <string_view>

namespace Pelloran::Shell {

// Where a purchase message returns when it closes.
enum class PurchaseReturn { MonthlyAgreement, TrophyRoad, BattlePass, Lobby, Store };

struct PurchaseReceiptView {
    std::string ProductId;
    bool Success = false;
    // The store's own text for a failure.
    std::string Message;
};

struct PurchaseMessage {
    std::string Title;
    std::string Text;
    PurchaseReturn Return = PurchaseReturn::Store;
};

// The message a completed purchase shows, and the screen it returns to.
struct PurchaseMessages {
    static constexpr std::string_view TrophyLifetime = "trophy_road_lifetime_990";
    static constexpr std::string_view CollectorPass = "collector_pass_monthly_330";
    static constexpr std::string_view TaijiOffer = "taiji_special_offer";

    // `premiumOwned`: the profile's battle pass is premium; `onTrophyRoad`: the current screen is
    // "TrophyRoadScreen".
    static PurchaseMessage For(const PurchaseReceiptView& receipt, bool premiumOwned, bool onTrophyRoad);
};

} // namespace Pelloran::Shell
