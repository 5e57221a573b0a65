#include "core/iap/google_play_iap_service.h"

namespace Pelloran::Core::Iap {

GooglePlayIapService::GooglePlayIapService(std::string, std::string, std::function<std::optional<std::string>()>,
                                           std::shared_ptr<Platform::Device::IPlatformStore>) {}
GooglePlayIapService::~GooglePlayIapService() = default;

} // namespace Pelloran::Core::Iap
