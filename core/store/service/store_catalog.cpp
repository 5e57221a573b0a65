#include "core/store/service/store_catalog.h"

namespace Pelloran::Core::Store {

const StoreProductDefinition* StoreCatalog::Product(std::string_view) const { return nullptr; }
const CurrencyExchangeDefinition* StoreCatalog::Exchange(std::string_view) const { return nullptr; }
const MonthlyAgreementDefinition* StoreCatalog::MonthlyAgreement(std::string_view) const { return nullptr; }
std::shared_ptr<const StoreCatalog> StoreCatalog::Parse(const Platform::Json::json&, std::string&) { return nullptr; }
std::shared_ptr<const StoreCatalog> StoreCatalog::FromAsset(const Platform::Json::json&, std::string&) {
    return nullptr;
}

} // namespace Pelloran::Core::Store
