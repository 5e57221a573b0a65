#include "core/iap/development_iap_service.h"

namespace Pelloran::Core::Iap {

DevelopmentIapService::DevelopmentIapService(std::vector<IapProductInfo> products) : products_(std::move(products)) {}
IapServiceState DevelopmentIapService::State() const { return IapServiceState::MockDisabled; }
std::optional<IapProductInfo> DevelopmentIapService::Product(std::string_view) const { return std::nullopt; }

} // namespace Pelloran::Core::Iap
