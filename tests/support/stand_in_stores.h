#pragma once

// Purchase services standing in for the plain store and the mobile store in screen tests: products
// known by id, and every state and query of the mobile store set by the test.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/iap/mobile_store_iap_service.h"

namespace Pelloran::Testing {

using Core::Iap::IapProductInfo;
using Core::Iap::IapServiceState;

// A store that knows products by platform id, the way the development store does.
class PlainStore final : public Core::Iap::IIapService {
public:
    IapServiceState State() const override { return IapServiceState::Ready; }
    std::optional<IapProductInfo> Product(std::string_view id) const override {
        const auto it = products.find(std::string(id));
        if (it == products.end()) return std::nullopt;
        return it->second;
    }
    void Sell(const std::string& id, std::string price, bool available = true) {
        products[id] = {id, std::move(price), available};
    }
    std::map<std::string, IapProductInfo> products;
};

// The mobile store as the screens see it, every query set by the test.
class FakeMobileStore final : public Core::Iap::MobileStoreIapService {
public:
    IapServiceState State() const override { return state; }
    std::optional<IapProductInfo> Product(std::string_view id) const override {
        const auto it = products.find(std::string(id));
        if (it == products.end()) return std::nullopt;
        return it->second;
    }
    bool IsPurchaseBusy() const override { return busy; }
    bool IsRestoring() const override { return restoring; }
    bool CanRetryProducts() const override { return canRetry; }
    bool CanOfferProduct(std::string_view id) const override {
        return offerable.empty() || offerable.contains(std::string(id));
    }
    void BeginPurchase(std::string_view id) override { begun.emplace_back(id); }
    void RetryPending() override {}
    void RetryProductLoad() override { ++retries; }
    void RestoreOwnedPurchases() override { ++restores; }
    void Sell(const std::string& id, std::string price, bool available = true) {
        products[id] = {id, std::move(price), available};
    }

    IapServiceState state = IapServiceState::Ready;
    std::map<std::string, IapProductInfo> products;
    // Empty: every product may be offered.
    std::set<std::string> offerable;
    bool busy = false, restoring = false, canRetry = false;
    int retries = 0, restores = 0;
    std::vector<std::string> begun;
};

} // namespace Pelloran::Testing
