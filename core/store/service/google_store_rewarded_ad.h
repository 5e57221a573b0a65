#pragma once

#include <functional>
#include <memory>

namespace Pelloran::Core::Store {

// The rewarded-advert adapter. The desktop has no adverts: its adapter is unavailable and asks for
// no privacy options.
class GoogleStoreRewardedAd {
public:
    virtual ~GoogleStoreRewardedAd() = default;
    static std::shared_ptr<GoogleStoreRewardedAd> Create();
    // The consent update has started and the consent service asks for privacy options.
    static bool PrivacyOptionsRequired();
    // Shows the privacy options form, then runs finished.
    static void OpenPrivacyOptions(std::function<void()> finished);
    virtual bool Available() const { return false; }
};

} // namespace Pelloran::Core::Store
