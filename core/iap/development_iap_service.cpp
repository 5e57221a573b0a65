/*
 * Serves a fixed product list from memory: construction overwrites the Available flag of every
 * entry, the state is Ready from the start, and a lookup returns a copy or none.
 */
#include "core/iap/development_iap_service.h"

namespace Pelloran::Core::Iap {

DevelopmentIapService::DevelopmentIapService(std::vector<IapProductInfo> products) : products_(std::move(products)) {
    for (auto& product : products_) product.Available = true;
}

IapServiceState DevelopmentIapService::State() const { return IapServiceState::Ready; }

std::optional<IapProductInfo> DevelopmentIapService::Product(std::string_view platformProductId) const {
    for (const auto& product : products_)
        if (product.ProductId == platformProductId) return product;
    return std::nullopt;
}

} // namespace Pelloran::Core::Iap
