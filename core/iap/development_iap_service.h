#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/iap/iap_service.h"

namespace Pelloran::Core::Iap {

// The purchase service of the development switch: every listed product is offered as available, and
// the store grants a purchase at once without any receipt. Off unless a developer turns it on.
class DevelopmentIapService final : public IIapService {
public:
    explicit DevelopmentIapService(std::vector<IapProductInfo> products);

    IapServiceState State() const override;
    std::optional<IapProductInfo> Product(std::string_view platformProductId) const override;

private:
    std::vector<IapProductInfo> products_;
};

} // namespace Pelloran::Core::Iap
