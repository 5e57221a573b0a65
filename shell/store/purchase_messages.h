#pragma once

#include <string>
#include <string_view>

#include "core/battlepass/service/battle_pass_service.h"
#include "core/progression/trophy_road_service.h"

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
    static constexpr std::string_view TrophyLifetime = Core::Progression::TrophyRoadService::LifetimeProductId;
    static constexpr std::string_view CollectorPass = Core::BattlePass::BattlePassService::CollectorProductId;
    static constexpr std::string_view TaijiOffer = "taiji_special_offer";

    // `premiumOwned`: the profile's battle pass is premium; `onTrophyRoad`: the current screen is
    // "TrophyRoadScreen".
    static PurchaseMessage For(const PurchaseReceiptView& receipt, bool premiumOwned, bool onTrophyRoad);
};

} // namespace Pelloran::Shell
