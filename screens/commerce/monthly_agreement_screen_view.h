#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/base/color.h"
#include "platform/canvas/node.h"

namespace Pelloran::Core::Profile {
struct PlayerProfile;
}
namespace Pelloran::Core::Store {
class StoreCatalog;
class MonthlyAgreementService;
} // namespace Pelloran::Core::Store
namespace Pelloran::Core::Iap {
class IIapService;
}

namespace Pelloran::Screens::Commerce {

struct MonthlyAgreementScreenContext {
    const Core::Profile::PlayerProfile* Profile = nullptr;
    const Core::Store::StoreCatalog* Catalog = nullptr;
    const Core::Store::MonthlyAgreementService* Service = nullptr;
    Core::Iap::IIapService* Iap = nullptr;
    std::function<void(const std::string& productId)> Purchase;
    std::function<void(const std::string& agreementId)> ClaimDaily;
};

// The monthly agreements: the wallet line and one card per enabled agreement with its state, price
// and today's claim.
struct MonthlyAgreementScreenView {
    static void Build(Platform::Canvas::Node* root, const MonthlyAgreementScreenContext* context);
    // A card's accent: copper and silver by their ids, gold for any other.
    static Platform::Color Accent(std::string_view agreementId);
};

} // namespace Pelloran::Screens::Commerce
