#include "platform/device/platform_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/async/main_thread.h"
#include "platform/base/base64.h"
#include "platform/base/guid.h"
#include "platform/base/log.h"
#include "platform/base/number_format.h"
#include "platform/base/time.h"
#include "platform/crypto/crypto_error.h"
#include "platform/crypto/ecdsa_p256.h"
#include "platform/crypto/sha256.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/file_system.h"
#include "platform/storage/persistent_data_folder.h"
#include "platform/storage/stored_settings.h"

namespace Pelloran::Platform::Device {

namespace {

namespace EcdsaP256 = Crypto::EcdsaP256;
using Storage::PosixFileSystem;

enum class KeyRead { Missing, Refused, Read };

// Only a regular file of this user that nobody else may read or write.
KeyRead ReadPrivateFile(const std::filesystem::path& path, std::string& text) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? KeyRead::Missing : KeyRead::Refused;
    struct stat info {};
    KeyRead outcome = KeyRead::Refused;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0 &&
        info.st_size > 0 && info.st_size < 16384) {
        text.resize(static_cast<size_t>(info.st_size));
        size_t got = 0;
        while (got < text.size()) {
            const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        if (got == text.size()) outcome = KeyRead::Read;
    }
    ::close(fd);
    return outcome;
}

// Writes the key whole beside its place and links it in, so a reader never sees half a key and two
// makers agree on the one that landed first.
void MakeKeyFile(const std::filesystem::path& folder, const std::filesystem::path& path) {
    auto& files = PosixFileSystem::Instance();
    const auto temporary = Storage::AtomicFile::TemporaryPathFor(path);
    try {
        files.CreateDirectories(folder);
        files.WriteNewFile(temporary, EcdsaP256::SigningKey::Generate().ToPem());
        files.SyncFile(temporary);
        try {
            files.Link(temporary, path);
        } catch (const Storage::StorageError&) {
            // Another maker won; its key is read instead.
        }
        files.Remove(temporary);
        files.SyncDirectory(folder);
    } catch (const Storage::StorageError&) {
        files.Remove(temporary);
    }
}

std::optional<EcdsaP256::SigningKey> LoadKey(const std::filesystem::path& folder) {
    const auto path = folder / std::string(SandboxStore::KeyFileName);
    std::string pem;
    KeyRead read = ReadPrivateFile(path, pem);
    if (read == KeyRead::Missing) {
        MakeKeyFile(folder, path);
        read = ReadPrivateFile(path, pem);
    }
    if (read == KeyRead::Refused) {
        Log::Warning("The sandbox store's key file is not a private file of this user; no order is paid.");
        return std::nullopt;
    }
    if (read != KeyRead::Read) return std::nullopt;
    try {
        auto key = EcdsaP256::SigningKey::FromPem(pem);
        std::fill(pem.begin(), pem.end(), '\0');
        // The public half beside it, for the game server's option.
        const auto publicPath = folder / std::string(SandboxStore::PublicKeyFileName);
        if (!PosixFileSystem::Instance().Exists(publicPath)) {
            try {
                Storage::AtomicFile::Replace(PosixFileSystem::Instance(), publicPath, key.PublicKeyPem());
            } catch (const Storage::StorageError& error) {
                Log::Warning(std::string("The sandbox store's public key could not be written: ") + error.what());
            }
        }
        return key;
    } catch (const Crypto::CryptographicError&) {
        std::fill(pem.begin(), pem.end(), '\0');
        Log::Warning("The sandbox store's key file does not hold a P-256 key; no order is paid.");
        return std::nullopt;
    }
}

std::string PriceText(int32_t twd) { return "NT$" + NumberFormat::Format(twd, "N0"); }

template <class T>
Task<T> Done(T value) {
    return FromResult<T>(std::move(value));
}

} // namespace

struct SandboxStore::Order {
    std::string OrderId;
    std::string ProductId;
    std::string AccountId;
    // "deferred" until paid, then "paid" until confirmed (confirmed orders leave the file).
    std::string State;
    std::string Receipt;
    std::string Signature;

    PlatformPurchase Purchase() const { return {OrderId, ProductId, AccountId, Receipt, Signature}; }
};

std::optional<SandboxOutcome> ParseSandboxOutcome(std::string_view text) {
    if (text == "success") return SandboxOutcome::Success;
    if (text == "failure") return SandboxOutcome::Failure;
    if (text == "cancel") return SandboxOutcome::Cancel;
    if (text == "deferred") return SandboxOutcome::Deferred;
    if (text == "pending") return SandboxOutcome::Pending;
    return std::nullopt;
}

std::shared_ptr<SandboxStore> SandboxStore::Shared() {
    static const auto store = std::make_shared<SandboxStore>();
    return store;
}

SandboxStore::SandboxStore(std::filesystem::path folder, Storage::IStoredSettings* settings)
    : folder_(std::move(folder)) {
    auto& stored = settings ? *settings : Storage::FileStoredSettings::Default();
    if (const auto text = stored.GetString(OutcomeSettingKey)) {
        if (const auto parsed = ParseSandboxOutcome(*text)) outcome_ = *parsed;
    }
}

SandboxStore::~SandboxStore() = default;

void SandboxStore::SetOutcome(SandboxOutcome outcome) { outcome_ = outcome; }

void SandboxStore::SetProducts(std::vector<SandboxProduct> products) { products_ = std::move(products); }

const std::filesystem::path& SandboxStore::Folder() {
    if (folder_.empty()) folder_ = Storage::PersistentDataFolder::Path();
    return folder_;
}

std::string SandboxStore::PublicKeyPem() {
    const auto key = LoadKey(Folder());
    return key ? key->PublicKeyPem() : std::string();
}

std::optional<std::vector<SandboxStore::Order>> SandboxStore::LoadOrders() {
    std::vector<Order> orders;
    const auto path = Folder() / std::string(OrdersFileName);
    auto& files = PosixFileSystem::Instance();
    if (!files.Exists(path)) return orders;
    try {
        const auto document = nlohmann::json::parse(files.ReadAllText(path), nullptr, false);
        if (!document.is_object() || !document.contains("Orders") || !document["Orders"].is_array()) {
            // Paid orders may be in it: it is never written over, so nothing more is sold meanwhile.
            Log::Warning("The sandbox store's order file is not readable; it is left as it is.");
            return std::nullopt;
        }
        for (const auto& item : document["Orders"]) {
            if (!item.is_object()) continue;
            Order order;
            order.OrderId = item.value("OrderId", "");
            order.ProductId = item.value("ProductId", "");
            order.AccountId = item.value("AccountId", "");
            order.State = item.value("State", "");
            order.Receipt = item.value("Receipt", "");
            order.Signature = item.value("Signature", "");
            if (!order.OrderId.empty()) orders.push_back(std::move(order));
        }
    } catch (const Storage::StorageError& error) {
        Log::Warning(std::string("The sandbox store's orders could not be read: ") + error.what());
        return std::nullopt;
    }
    return orders;
}

bool SandboxStore::SaveOrders(const std::vector<Order>& orders) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& order : orders) {
        list.push_back({{"OrderId", order.OrderId},
                        {"ProductId", order.ProductId},
                        {"AccountId", order.AccountId},
                        {"State", order.State},
                        {"Receipt", order.Receipt},
                        {"Signature", order.Signature}});
    }
    try {
        Storage::AtomicFile::Replace(PosixFileSystem::Instance(), Folder() / std::string(OrdersFileName),
                                     nlohmann::json{{"Orders", list}}.dump(2));
        return true;
    } catch (const Storage::StorageError& error) {
        Log::Warning(std::string("The sandbox store's orders could not be written: ") + error.what());
        return false;
    }
}

bool SandboxStore::Pay(Order& order) {
    const auto key = LoadKey(Folder());
    if (!key) return false;
    const nlohmann::json receipt = {{"OrderId", order.OrderId},
                                    {"PlatformProductId", order.ProductId},
                                    {"PurchaseTime", Time::ToUnixMilliseconds(Time::Now())},
                                    {"Account", order.AccountId},
                                    {"PurchaseToken", Guid::NewGuid() + Guid::NewGuid()}};
    order.Receipt = receipt.dump();
    const auto digest = Crypto::Sha256::Hash(std::string_view(order.Receipt));
    order.Signature = Base64::Encode(key->SignDigestP1363(digest));
    order.State = "paid";
    return true;
}

Task<PlatformConnection> SandboxStore::ConnectAsync() { return Done(PlatformConnection::Connected); }

Task<std::vector<PlatformProduct>> SandboxStore::QueryProductsAsync() {
    std::vector<PlatformProduct> products;
    for (const auto& product : products_) {
        if (product.PlatformProductId.empty()) continue;
        products.push_back({product.PlatformProductId, PriceText(product.PriceTwd), true});
    }
    return Done(std::move(products));
}

PlatformLaunch SandboxStore::LaunchPurchase(std::string_view productId, std::string_view accountId) {
    const bool listed = std::any_of(products_.begin(), products_.end(),
                                    [&](const SandboxProduct& p) { return p.PlatformProductId == productId; });
    if (!listed || accountId.empty()) return PlatformLaunch::Unavailable;
    const std::string product(productId);
    auto& queue = MainThreadQueue::Default();
    const auto fail = [&](PlatformPurchaseFailureReason reason) {
        queue.Post([weak = weak_from_this(), failure = PlatformPurchaseFailure{product, reason}] {
            if (const auto self = weak.lock()) self->PurchaseFailed.Raise(failure);
        });
    };
    if (outcome_ == SandboxOutcome::Failure) {
        fail(PlatformPurchaseFailureReason::Failed);
        return PlatformLaunch::Opened;
    }
    if (outcome_ == SandboxOutcome::Cancel) {
        fail(PlatformPurchaseFailureReason::Cancelled);
        return PlatformLaunch::Opened;
    }
    Order order{"SANDBOX." + Guid::NewGuid(), product, std::string(accountId), "deferred", {}, {}};
    if (outcome_ != SandboxOutcome::Deferred && !Pay(order)) {
        fail(PlatformPurchaseFailureReason::Failed);
        return PlatformLaunch::Opened;
    }
    auto orders = LoadOrders();
    // An order the file does not keep was never taken.
    if (orders) orders->push_back(order);
    if (!orders || !SaveOrders(*orders)) {
        fail(PlatformPurchaseFailureReason::Failed);
        return PlatformLaunch::Opened;
    }
    if (outcome_ == SandboxOutcome::Deferred) {
        queue.Post([weak = weak_from_this(), deferral = PlatformPurchaseDeferral{product, order.OrderId}] {
            if (const auto self = weak.lock()) self->PurchaseDeferred.Raise(deferral);
        });
    } else if (outcome_ == SandboxOutcome::Success) {
        queue.Post([weak = weak_from_this(), purchase = order.Purchase()] {
            if (const auto self = weak.lock()) self->Purchased.Raise(purchase);
        });
    }
    // Pending: paid, but the sheet's answer is lost on its way to the game.
    return PlatformLaunch::Opened;
}

std::vector<PlatformPurchase> SandboxStore::SettleAndList(std::string_view accountId,
                                                          std::vector<PlatformPurchase>* settled) {
    auto loaded = LoadOrders();
    if (!loaded) return {};
    auto& orders = *loaded;
    bool changed = false;
    std::vector<PlatformPurchase> paid;
    for (auto& order : orders) {
        if (order.State == "deferred" && (accountId.empty() || order.AccountId == accountId) && Pay(order)) {
            changed = true;
            if (settled) settled->push_back(order.Purchase());
        }
    }
    if (changed && !SaveOrders(orders)) {
        if (settled) settled->clear();
        return {};
    }
    for (const auto& order : orders) {
        if (order.State == "paid" && (accountId.empty() || order.AccountId == accountId))
            paid.push_back(order.Purchase());
    }
    return paid;
}

void SandboxStore::SettleDeferred() {
    std::vector<PlatformPurchase> settled;
    SettleAndList({}, &settled);
    for (auto& purchase : settled) {
        MainThreadQueue::Default().Post([weak = weak_from_this(), purchase = std::move(purchase)] {
            if (const auto self = weak.lock()) self->Purchased.Raise(purchase);
        });
    }
}

Task<std::vector<PlatformPurchase>> SandboxStore::QueryPendingAsync(std::string_view accountId) {
    if (accountId.empty()) return Done(std::vector<PlatformPurchase>{});
    return Done(SettleAndList(accountId, nullptr));
}

Task<bool> SandboxStore::ConfirmAsync(const PlatformPurchase& purchase) {
    auto loaded = LoadOrders();
    if (!loaded) return Done(false);
    auto& orders = *loaded;
    const auto found = std::find_if(orders.begin(), orders.end(), [&](const Order& order) {
        return order.OrderId == purchase.OrderId && order.State == "paid";
    });
    if (found == orders.end()) return Done(false);
    orders.erase(found);
    return Done(SaveOrders(orders));
}

Task<std::vector<PlatformPurchase>> SandboxStore::RestoreAsync(std::string_view accountId) {
    // Confirmed orders of the sandbox are consumed, so what it still owns are the unconfirmed ones.
    if (accountId.empty()) return Done(std::vector<PlatformPurchase>{});
    std::vector<PlatformPurchase> owned;
    for (const auto& order : LoadOrders().value_or(std::vector<Order>{}))
        if (order.State == "paid" && order.AccountId == accountId) owned.push_back(order.Purchase());
    return Done(std::move(owned));
}

} // namespace Pelloran::Platform::Device
