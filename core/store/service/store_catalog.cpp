/*
 * Reads the store catalogue from JSON and hands it out as a shared constant object, so a caller
 * gets either a fully checked catalogue or null with an error text. FromAsset checks the document
 * type, Parse fills the three lists, and Validate then tests the rules between fields and between
 * lists. The lookups return pointers into those lists, valid as long as the catalogue lives.
 */
#include "core/store/service/store_catalog.h"

#include <set>

#include "platform/base/json_strict.h"
#include "platform/base/log.h"
#include "platform/base/number_format.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Store {

// A price of zero or less counts as not set and gives an empty text, not "NT$0".
std::string StoreProductDefinition::SuggestedPriceText() const {
    if (SuggestedPriceTwd <= 0) return {};
    return "NT$" + Platform::NumberFormat::Format(SuggestedPriceTwd, "N0");
}

namespace Text = Platform::Text;
using Platform::Json::json;
using namespace Platform::Json::Strict;

namespace {

constexpr int32_t MaxDurationDays = 3650;

// Searches from the front and returns the first match, or null. Validate refuses repeated ids, so
// in a parsed catalogue the first match is the sole one. `idOf` should return a reference, as the
// lambdas below do, to avoid copying a string per item.
template <class T, class Id>
const T* First(const std::vector<T>& list, std::string_view id, Id idOf) {
    for (const T& item : list)
        if (idOf(item) == id) return &item;
    return nullptr;
}

// LifetimeRoadCard is taken as the highest kind, with the values below it unbroken from 0. A kind
// numbered above it is refused until this bound moves.
bool IsKnownKind(StoreProductKind kind) {
    const auto v = static_cast<int32_t>(kind);
    return v >= 0 && v <= static_cast<int32_t>(StoreProductKind::LifetimeRoadCard);
}

// Works as IsKnownKind does, with CoopDoubleSpeed as the upper bound to move when a benefit is
// added.
bool IsKnownBenefit(MonthlyAgreementBenefit benefit) {
    const auto v = static_cast<int32_t>(benefit);
    return v >= 0 && v <= static_cast<int32_t>(MonthlyAgreementBenefit::CoopDoubleSpeed);
}

void ReadProduct(const json& item, StoreProductDefinition& p) {
    ReadText(item, "ProductId", p.ProductId);
    ReadText(item, "PlatformProductId", p.PlatformProductId);
    // Starts from the product's default, so a read that leaves `kind` untouched keeps it. The cast
    // below takes any number; it is Validate that refuses an unknown kind.
    int32_t kind = static_cast<int32_t>(p.Kind);
    ReadInt(item, "Kind", kind);
    p.Kind = static_cast<StoreProductKind>(kind);
    ReadText(item, "Title", p.Title);
    ReadText(item, "Description", p.Description);
    ReadInt(item, "SortOrder", p.SortOrder);
    ReadBool(item, "Enabled", p.Enabled);
    ReadInt(item, "DiamondAmount", p.DiamondAmount);
    ReadInt(item, "PurchaseLimit", p.PurchaseLimit);
    ReadText(item, "FeaturedUnitId", p.FeaturedUnitId);
    ReadInt(item, "SuggestedPriceTwd", p.SuggestedPriceTwd);
    ReadText(item, "PriceLabel", p.PriceLabel);
}

void ReadExchange(const json& item, CurrencyExchangeDefinition& e) {
    ReadText(item, "ExchangeId", e.ExchangeId);
    ReadInt(item, "DiamondCost", e.DiamondCost);
    ReadInt(item, "GoldAmount", e.GoldAmount);
    ReadBool(item, "Enabled", e.Enabled);
}

void ReadAgreement(const json& item, MonthlyAgreementDefinition& a) {
    ReadText(item, "AgreementId", a.AgreementId);
    ReadText(item, "ProductId", a.ProductId);
    ReadText(item, "Title", a.Title);
    ReadText(item, "PriceLabel", a.PriceLabel);
    ReadText(item, "Description", a.Description);
    ReadInt(item, "DurationDays", a.DurationDays);
    ReadText(item, "ImmediateRewardTableId", a.ImmediateRewardTableId);
    ReadText(item, "DailyRewardTableId", a.DailyRewardTableId);
    // Benefits are read as plain numbers and converted without a check here, so an unknown one
    // gets as far as Validate.
    std::vector<int32_t> benefits;
    ReadIntList(item, "Benefits", benefits);
    for (int32_t b : benefits) a.Benefits.push_back(static_cast<MonthlyAgreementBenefit>(b));
    ReadInt(item, "SortOrder", a.SortOrder);
    ReadBool(item, "Enabled", a.Enabled);
}

} // namespace

const StoreProductDefinition* StoreCatalog::Product(std::string_view productId) const {
    return First(Products, productId,
                 [](const StoreProductDefinition& p) -> const std::string& { return p.ProductId; });
}

const CurrencyExchangeDefinition* StoreCatalog::Exchange(std::string_view exchangeId) const {
    return First(Exchanges, exchangeId,
                 [](const CurrencyExchangeDefinition& e) -> const std::string& { return e.ExchangeId; });
}

const MonthlyAgreementDefinition* StoreCatalog::MonthlyAgreement(std::string_view agreementId) const {
    return First(MonthlyAgreements, agreementId,
                 [](const MonthlyAgreementDefinition& a) -> const std::string& { return a.AgreementId; });
}

// Returns the first problem found, or an empty text when there is none. The index in the message
// counts from 0, so "products[2]" is the third entry. Products are checked before agreements
// because each agreement is then looked up among them.
std::string StoreCatalog::Validate() const {
    std::set<std::string, std::less<>> ids;
    for (size_t i = 0; i < Products.size(); ++i) {
        const StoreProductDefinition& p = Products[i];
        const std::string where = "products[" + std::to_string(i) + "]: ";
        if (Text::IsBlank(p.ProductId)) return where + "'ProductId' is missing";
        if (!ids.insert(p.ProductId).second) return where + "the product '" + p.ProductId + "' is listed twice";
        if (!IsKnownKind(p.Kind)) return where + "'Kind' is unknown";
        if (Text::IsBlank(p.PlatformProductId)) return where + "'PlatformProductId' is missing";
        if (p.DiamondAmount < 0 || p.PurchaseLimit < 0 || p.SuggestedPriceTwd < 0)
            return where + "'DiamondAmount', 'PurchaseLimit' and 'SuggestedPriceTwd' must not be negative";
        // Other kinds may leave the amount at 0; a pack of diamonds with none would sell nothing.
        if (p.Kind == StoreProductKind::DiamondPack && p.DiamondAmount < 1)
            return where + "a diamond pack needs a 'DiamondAmount' of at least 1";
    }
    // Ids have to be unique within their own list only, so the set is emptied between lists and an
    // agreement may share its id with a product.
    ids.clear();
    for (size_t i = 0; i < Exchanges.size(); ++i) {
        const CurrencyExchangeDefinition& e = Exchanges[i];
        const std::string where = "exchanges[" + std::to_string(i) + "]: ";
        if (Text::IsBlank(e.ExchangeId)) return where + "'ExchangeId' is missing";
        if (!ids.insert(e.ExchangeId).second) return where + "the exchange '" + e.ExchangeId + "' is listed twice";
        // Both sides must be positive, so an exchange can neither be free nor give nothing.
        if (e.DiamondCost < 1 || e.GoldAmount < 1) return where + "'DiamondCost' and 'GoldAmount' must be at least 1";
    }
    ids.clear();
    for (size_t i = 0; i < MonthlyAgreements.size(); ++i) {
        const MonthlyAgreementDefinition& a = MonthlyAgreements[i];
        const std::string where = "monthlyAgreements[" + std::to_string(i) + "]: ";
        if (Text::IsBlank(a.AgreementId)) return where + "'AgreementId' is missing";
        if (!ids.insert(a.AgreementId).second) return where + "the agreement '" + a.AgreementId + "' is listed twice";
        // The product must exist and also be of the agreement kind, so an agreement cannot hang on
        // a diamond pack.
        const StoreProductDefinition* product = Product(a.ProductId);
        if (!product || product->Kind != StoreProductKind::MonthlyAgreement)
            return where + "'ProductId' names no monthly agreement product";
        // The lower bound matters to MonthlyAgreementService::Activate, which uses the value both
        // as the length and as the number of daily claims; 0 would start an agreement that has
        // already ended.
        if (a.DurationDays < 1 || a.DurationDays > MaxDurationDays)
            return where + "'DurationDays' must lie between 1 and " + std::to_string(MaxDurationDays);
        for (MonthlyAgreementBenefit b : a.Benefits)
            if (!IsKnownBenefit(b)) return where + "'Benefits' holds an unknown benefit";
    }
    return {};
}

// `error` is empty exactly when a catalogue is returned. Reading goes into a local object, so a
// failure halfway leaves nothing partly filled with the caller.
std::shared_ptr<const StoreCatalog> StoreCatalog::Parse(const json& j, std::string& error) {
    error.clear();
    if (!j.is_object()) {
        error = "the catalogue must be an object";
        return nullptr;
    }
    auto catalog = std::make_shared<StoreCatalog>();
    try {
        ReadList(j, "products", catalog->Products, ReadProduct);
        ReadList(j, "exchanges", catalog->Exchanges, ReadExchange);
        ReadList(j, "monthlyAgreements", catalog->MonthlyAgreements, ReadAgreement);
    } catch (const FieldError& e) {
        error = e.message;
        return nullptr;
    }
    // Validate runs after all three lists are read, since its agreement checks need the products.
    error = catalog->Validate();
    if (!error.empty()) return nullptr;
    return catalog;
}

std::shared_ptr<const StoreCatalog> StoreCatalog::FromAsset(const json& j, std::string& error) {
    error.clear();
    if (j.is_object()) {
        // A missing "$type" is accepted, but one that is present must be the right string. The
        // is_string test comes first because get<std::string>() throws on another type. A document
        // that is no object skips this block and is refused by Parse.
        const json* type = Field(j, "$type");
        if (type && (!type->is_string() || type->get<std::string>() != AssetType)) {
            error = "the document is not a store catalogue";
            return nullptr;
        }
    }
    return Parse(j, error);
}

// The form with a path has no error parameter, so it logs the reason as a warning and returns
// null; callers have to cope without a catalogue.
std::shared_ptr<const StoreCatalog> StoreCatalog::FromAsset(const json& j, Platform::AssetDatabase&,
                                                            std::string_view path) {
    std::string error;
    auto catalog = FromAsset(j, error);
    if (!catalog) Platform::Log::Warning("Store catalogue '" + std::string(path) + "' was not loaded: " + error);
    return catalog;
}

} // namespace Pelloran::Core::Store
