#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/iap/mobile_store_iap_service.h"

namespace Pelloran::Platform::Device {
class IPlatformStore;
}

namespace Pelloran::Core::Iap {

// The mobile store road bound to the platform store of this device (on the desktop, the sandbox
// store) and to the game server's "/billing/google-play" calls.
class GooglePlayIapService final : public MobileStoreIapService {
public:
    // The access token is none while no remote session of this player is signed in. Without a store,
    // the device's own (Platform::Device::SandboxStore::Shared()).
    GooglePlayIapService(std::string apiBaseUrl, std::string playerId,
                         std::function<std::optional<std::string>()> accessToken,
                         std::shared_ptr<Platform::Device::IPlatformStore> store = nullptr);
    ~GooglePlayIapService() override;
};

} // namespace Pelloran::Core::Iap
