#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/json_fwd.h"

namespace Pelloran::Platform {
class AssetDatabase;
}

namespace Pelloran::Core::Store {

enum class StoreProductKind : int32_t {
    DiamondPack = 0,
    Bundle = 1,
    PremiumBattlePass = 2,
    MonthlyAgreement = 3,
    LifetimeRoadCard = 4,
};

struct StoreProductDefinition {
    std::string ProductId;
    std::string PlatformProductId;
    StoreProductKind Kind = StoreProductKind::DiamondPack;
    std::string Title;
    std::string Description;
    int32_t SortOrder = 0;
    bool Enabled = true;
    int32_t DiamondAmount = 0;
    // 0 for no limit.
    int32_t PurchaseLimit = 0;
    std::string FeaturedUnitId;
    int32_t SuggestedPriceTwd = 0;
    // The authored price a preview shows before the store answers ("NT$330"); empty without one.
    std::string PriceLabel;

    // The catalogue's own price as the store writes it ("NT$1,490"); empty without one.
    std::string SuggestedPriceText() const;
};

struct CurrencyExchangeDefinition {
    std::string ExchangeId;
    int32_t DiamondCost = 0;
    int32_t GoldAmount = 0;
    bool Enabled = true;
};

// What the monthly agreements grant besides their rewards.
enum class MonthlyAgreementBenefit : int32_t { None = 0, TrialDoubleSpeed = 1, CoopDoubleSpeed = 2 };

struct MonthlyAgreementDefinition {
    std::string AgreementId;
    std::string ProductId;
    std::string Title;
    std::string PriceLabel;
    std::string Description;
    int32_t DurationDays = 30;
    std::string ImmediateRewardTableId;
    std::string DailyRewardTableId;
    std::vector<MonthlyAgreementBenefit> Benefits;
    int32_t SortOrder = 0;
    bool Enabled = true;
};

// The authored store catalogue.
class StoreCatalog {
public:
    static constexpr std::string_view AssetType = "StoreCatalog";
    static constexpr std::string_view ResourcePath = "Definitions/Live/StoreCatalog_Default";

    std::vector<StoreProductDefinition> Products;
    std::vector<CurrencyExchangeDefinition> Exchanges;
    std::vector<MonthlyAgreementDefinition> MonthlyAgreements;

    // The first record of that id, or none.
    const StoreProductDefinition* Product(std::string_view productId) const;
    const CurrencyExchangeDefinition* Exchange(std::string_view exchangeId) const;
    const MonthlyAgreementDefinition* MonthlyAgreement(std::string_view agreementId) const;

    // What is wrong with the catalogue; empty when it is sound.
    std::string Validate() const;

    // Asset loading, as the other authored definitions do it. Parse reads the document; none, with
    // the reason, when a field has the wrong kind or the catalogue fails Validate.
    static std::shared_ptr<const StoreCatalog> Parse(const Platform::Json::json& j, std::string& error);
    // Parse, after checking that the document is a store catalogue by its "$type".
    static std::shared_ptr<const StoreCatalog> FromAsset(const Platform::Json::json& j, std::string& error);
    // For the asset database: a bad file is logged with its reason and reads as missing.
    static std::shared_ptr<const StoreCatalog> FromAsset(const Platform::Json::json& j, Platform::AssetDatabase& db,
                                                         std::string_view path);
};

} // namespace Pelloran::Core::Store
