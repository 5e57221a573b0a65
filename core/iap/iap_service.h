#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Pelloran::Core::Iap {

enum class IapServiceState : int32_t { Ready = 0, MockDisabled = 1, NotConfigured = 2, Error = 3, Loading = 4 };

// A product as the store reports it.
struct IapProductInfo {
    std::string ProductId;
    std::string LocalizedPrice;
    bool Available = false;
};

// The outcome of one purchase, failed or granted.
struct IapPurchaseResult {
    bool Success = false;
    // The game server accepted the store's receipt.
    bool ReceiptValidated = false;
    // The catalogue's product id.
    std::string ProductId;
    std::string TransactionId;
    std::string Receipt;
    // The billing season the order was paid in ("monthly-yyyy-MM").
    std::string PurchaseSeasonId;
    std::string ErrorCode;
    // The text shown to the player on failure.
    std::string Message;
};

// What the store and the commerce screens ask of a purchase service.
class IIapService {
public:
    virtual ~IIapService() = default;
    virtual IapServiceState State() const = 0;
    // Unknown products answer none, or a placeholder that is not available.
    virtual std::optional<IapProductInfo> Product(std::string_view platformProductId) const = 0;
};

} // namespace Pelloran::Core::Iap
