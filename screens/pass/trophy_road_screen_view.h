#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/base/color.h"
#include "platform/canvas/node.h"

namespace Pelloran::Core::Profile {
struct PlayerProfile;
class TrophyRoadService;
} // namespace Pelloran::Core::Profile
namespace Pelloran::Core::Iap {
class IIapService;
}

namespace Pelloran::Screens::Pass {

// What the shell gives the trophy road; the page reports intent only through the callbacks.
struct TrophyRoadScreenContext {
    std::function<void()> BuyLifetime;
    std::function<void()> BuyCollector;
    Core::Iap::IIapService* Iap = nullptr;
    const Core::Profile::PlayerProfile* Profile = nullptr;
    Core::Profile::TrophyRoadService* Service = nullptr;
    std::function<void(const std::string& milestoneId)> Claim;
    std::function<void()> ClaimAll;
    std::function<void()> Back;
    std::function<void()> Help;
};

// The trophy road ("里程碑"): one row per trophy count with its node and lane cards, the progress
// ribbon, the next milestone, claim-all and the two card offers.
class TrophyRoadScreenView {
public:
    static constexpr Platform::Color Ink{0.17f, 0.14f, 0.43f, 1};

    // Answers the refresh that re-reads the milestones and updates every card in place.
    static std::function<void()> Build(Platform::Ui::Node& root, const TrophyRoadScreenContext* context);
    // The rules modal on the canvas; answers its root.
    static Platform::Ui::Node& ShowRewardHelp(Platform::Ui::Node& parent, std::function<void()> close);
};

} // namespace Pelloran::Screens::Pass
