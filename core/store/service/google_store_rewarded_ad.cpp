/*
 * Hands out the base adapter itself, which reports no adverts; with no form to show,
 * OpenPrivacyOptions runs a non-empty callback at once.
 */
#include "core/store/service/google_store_rewarded_ad.h"

namespace Pelloran::Core::Store {

std::shared_ptr<GoogleStoreRewardedAd> GoogleStoreRewardedAd::Create() {
    return std::make_shared<GoogleStoreRewardedAd>();
}
bool GoogleStoreRewardedAd::PrivacyOptionsRequired() { return false; }
void GoogleStoreRewardedAd::OpenPrivacyOptions(std::function<void()> finished) {
    if (finished) finished();
}

} // namespace Pelloran::Core::Store
