/*
 * Only picks the store and the billing path; connecting, buying and delivering run in the base
 * class. A null store is swapped for the shared sandbox before the base constructor subscribes to
 * it and connects.
 */
#include "core/iap/google_play_iap_service.h"

#include "platform/device/platform_store.h"

namespace Pelloran::Core::Iap {

GooglePlayIapService::GooglePlayIapService(std::string apiBaseUrl, std::string playerId,
                                           std::function<std::optional<std::string>()> accessToken,
                                           std::shared_ptr<Platform::Device::IPlatformStore> store)
    : MobileStoreIapService(store ? std::move(store) : Platform::Device::SandboxStore::Shared(), std::move(apiBaseUrl),
                            "/billing/google-play", std::move(playerId), std::move(accessToken)) {}

GooglePlayIapService::~GooglePlayIapService() = default;

} // namespace Pelloran::Core::Iap
