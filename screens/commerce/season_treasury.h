#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "platform/base/time.h"
#include "platform/canvas/handles.h"
#include "platform/canvas/node.h"

namespace Pelloran::Screens::Commerce {

// The cumulative top-up page: the campaign header and one card per threshold with its prize,
// progress and claim.
struct SeasonTreasury {
    using Tier = std::pair<int64_t, std::string_view>;
    static const std::array<Tier, 5> RechargeTiers;
    // "recharge-" and the threshold.
    static std::string ClaimKey(int64_t threshold);
    // Without a total and a claimed list the page is a preview with no buttons.
    static void Show(Platform::Canvas::Node& root, const std::array<Tier, 5>& tiers, std::optional<int64_t> total,
                     const std::set<std::string, std::less<>>* claimed,
                     std::function<void(const std::string& key)> claim, std::function<void()> retry,
                     Platform::Time::UtcNow clock = {});
    // The header's night-market sky: the authored picture when it ships, else painted in code.
    static Platform::Canvas::TextureHandle SkyTexture();
};

// On a ready claim button: once a second, from a second after it is enabled, turns the button into
// "已結束" when the campaign has closed.
class TreasuryExpiry final : public Platform::Canvas::Component {
public:
    void CheckWindow();
    void Update(float unscaledDeltaTime) override;
    Platform::Time::UtcNow Clock;

protected:
    void Awake() override { ReceiveUpdates(true, false); }
    void OnEnable() override { untilCheck_ = 1; }

private:
    float untilCheck_ = 1;
};

} // namespace Pelloran::Screens::Commerce
