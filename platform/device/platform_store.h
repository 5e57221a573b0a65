#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/async/task.h"
#include "platform/base/event.h"

namespace Pelloran::Platform::Storage {
class IStoredSettings;
}

namespace Pelloran::Platform::Device {

// How the sandbox store answers the next payment sheet.
enum class SandboxOutcome { Success, Failure, Cancel, Deferred, Pending };

// "success", "failure", "cancel", "deferred" or "pending"; none for anything else.
std::optional<SandboxOutcome> ParseSandboxOutcome(std::string_view text);

// A product as the platform store lists it.
struct PlatformProduct {
    std::string ProductId;
    // The price as the store shows it ("NT$170").
    std::string LocalizedPrice;
    bool Available = false;
};

// A paid order the game has not confirmed yet. The receipt is the store's signed text; the game
// server checks it before anything is granted.
struct PlatformPurchase {
    std::string OrderId;
    std::string ProductId;
    // The account the order was bought for (the player id handed to the payment sheet).
    std::string AccountId;
    std::string Receipt;
    // Base64 of the store's signature of the receipt's bytes.
    std::string Signature;
};

enum class PlatformPurchaseFailureReason { Cancelled, Failed };

struct PlatformPurchaseFailure {
    std::string ProductId;
    PlatformPurchaseFailureReason Reason = PlatformPurchaseFailureReason::Failed;
};

// An order that waits for someone else's approval (a parent's, say); it is paid, or not, later.
struct PlatformPurchaseDeferral {
    std::string ProductId;
    std::string OrderId;
};

enum class PlatformConnection { Connected, Unsupported, Failed };

enum class PlatformLaunch { Opened, Restricted, Unavailable };

// The platform's store as the purchase service sees it: connect, products, the payment sheet, pending
// orders, confirmation and restore, with its callbacks. Every task completes and every callback is
// raised on the main thread.
class IPlatformStore {
public:
    virtual ~IPlatformStore() = default;

    virtual Task<PlatformConnection> ConnectAsync() = 0;
    // Every product the store lists for the game.
    virtual Task<std::vector<PlatformProduct>> QueryProductsAsync() = 0;
    // Opens the payment sheet for the account; its answer comes through the callbacks below.
    virtual PlatformLaunch LaunchPurchase(std::string_view productId, std::string_view accountId) = 0;
    // The account's paid orders not yet confirmed.
    virtual Task<std::vector<PlatformPurchase>> QueryPendingAsync(std::string_view accountId) = 0;
    // The order is delivered: the store never hands it out again. False when it could not be recorded.
    virtual Task<bool> ConfirmAsync(const PlatformPurchase& purchase) = 0;
    // The account's owned orders the store still holds, for a new install or device.
    virtual Task<std::vector<PlatformPurchase>> RestoreAsync(std::string_view accountId) = 0;

    Event<const PlatformPurchase&> Purchased;
    Event<const PlatformPurchaseFailure&> PurchaseFailed;
    Event<const PlatformPurchaseDeferral&> PurchaseDeferred;
    // The store's signed-in account changed: products and orders should be asked again.
    Event<> AccountChanged;
};

// A product of the catalogue as the sandbox store lists it.
struct SandboxProduct {
    std::string PlatformProductId;
    // Shown as "NT$" and the amount.
    int32_t PriceTwd = 0;
};

// The desktop's stand-in for the platform store: it lists the catalogue's products with prices and
// signs each paid order's receipt with the sandbox key; the outcome of each payment sheet is chosen by
// a setting or the command line. Callbacks reach the game only while the store is held by a
// shared_ptr (Shared(), or make_shared in tests). Its orders live in a file of the data folder, so paid orders that
// were never confirmed survive a restart.
class SandboxStore final : public IPlatformStore, public std::enable_shared_from_this<SandboxStore> {
public:
    // The stored setting that chooses the outcome of payment sheets ("success", "failure", "cancel",
    // "deferred" or "pending"); SetOutcome overrides it.
    static constexpr std::string_view OutcomeSettingKey = "Vexmoor.SandboxPurchaseOutcome";
    static constexpr std::string_view OrdersFileName = "sandbox-store-orders.json";
    // The signing key, made on first use and readable by its user only.
    static constexpr std::string_view KeyFileName = "sandbox-store-key.pem";
    // Its public half, written beside it, for the game server's "--billing-sandbox-key".
    static constexpr std::string_view PublicKeyFileName = "sandbox-store-public-key.pem";

    // The device's one store: its files in the persistent data folder, the outcome setting from the
    // device's stored settings.
    static std::shared_ptr<SandboxStore> Shared();

    // No folder: the persistent data folder at first use. No settings: the device's stored settings.
    explicit SandboxStore(std::filesystem::path folder = {}, Storage::IStoredSettings* settings = nullptr);
    ~SandboxStore() override;

    void SetOutcome(SandboxOutcome outcome);
    SandboxOutcome Outcome() const { return outcome_; }

    // The products the store lists from now on (the catalogue's platform ids and prices).
    void SetProducts(std::vector<SandboxProduct> products);

    // Pays every deferred order (as an approval would) and hands each to the game through Purchased.
    void SettleDeferred();
    // The public key receipts are signed with, as a PEM (the key is made when missing).
    std::string PublicKeyPem();
    const std::filesystem::path& Folder();

    Task<PlatformConnection> ConnectAsync() override;
    Task<std::vector<PlatformProduct>> QueryProductsAsync() override;
    PlatformLaunch LaunchPurchase(std::string_view productId, std::string_view accountId) override;
    // Deferred orders are settled first: a later check finds them paid.
    Task<std::vector<PlatformPurchase>> QueryPendingAsync(std::string_view accountId) override;
    Task<bool> ConfirmAsync(const PlatformPurchase& purchase) override;
    Task<std::vector<PlatformPurchase>> RestoreAsync(std::string_view accountId) override;

private:
    struct Order;
    // None when the file is there but cannot be read.
    std::optional<std::vector<Order>> LoadOrders();
    bool SaveOrders(const std::vector<Order>& orders);
    bool Pay(Order& order);
    std::vector<PlatformPurchase> SettleAndList(std::string_view accountId, std::vector<PlatformPurchase>* settled);

    SandboxOutcome outcome_ = SandboxOutcome::Success;
    std::filesystem::path folder_;
    std::vector<SandboxProduct> products_;
};

} // namespace Pelloran::Platform::Device
