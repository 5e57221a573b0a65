#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "core/battlepass/battle_pass_definition.h"
#include "core/gacha/gacha_pool_definition.h"
#include "core/iap/iap_service.h"
#include "core/profile/player_profile.h"
#include "core/profile/player_service.h"
#include "core/store/service/flash_sale.h"
#include "core/store/service/store_catalog.h"

namespace Pelloran::Screens::Commerce {

// What every store and summon page is built from; the shell fills it, and every field may be absent.
// The pages report the player's intent only through its callbacks.
struct StoreScreenContext {
    const Core::Profile::PlayerProfile* Profile = nullptr;
    // The bundles the game server says this player owns; absent when the set is another player's.
    std::optional<std::set<std::string, std::less<>>> VerifiedBundles;
    const Core::Profile::UnitDefinitionList* Units = nullptr;
    std::shared_ptr<const Core::Store::StoreCatalog> Catalog;
    std::shared_ptr<const Core::Gacha::GachaPoolDefinition> GachaPool;
    std::shared_ptr<const Core::BattlePass::BattlePassDefinition> BattlePass;
    // The real one is a Core::Iap::MobileStoreIapService.
    Core::Iap::IIapService* Iap = nullptr;
    std::function<void(const std::string& productId)> PurchaseIap;
    std::function<void(const std::string& exchangeId)> Exchange;
    std::function<void(int32_t count)> PullGacha;
    std::function<void(const std::string& title, const std::string& text)> ShowInformation;
    std::function<void()> OpenWardrobe;
    std::function<void()> OpenMonthly;
    std::function<void()> OpenRoad;
    std::function<void()> OpenBattlePass;
    std::function<void()> Retry;
    std::optional<Core::Store::FlashSaleSnapshot> FlashSale;
    std::function<void(const std::string& offerId)> PurchaseFlashSale;
    // Present only while the consent service asks for privacy options.
    std::function<void()> AdPrivacyOptions;
    std::function<void()> RefreshFlashSaleWithGold;
};

} // namespace Pelloran::Screens::Commerce
