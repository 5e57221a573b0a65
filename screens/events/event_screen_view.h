#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/canvas/node.h"

namespace Pelloran::Core::Profile {
struct PlayerProfile;
}
namespace Pelloran::Core::Online {
class ILiveOpsService;
}
namespace Pelloran::Core::Rewards {
class RewardService;
}
namespace Pelloran::Core::Missions {
class MissionService;
}

namespace Pelloran::Screens::Events {

// What the events flow gives the events screen for one build.
struct EventScreenContext {
    const Core::Profile::PlayerProfile* Profile = nullptr;
    // May be absent.
    const Core::Online::ILiveOpsService* LiveOps = nullptr;
    const Core::Rewards::RewardService* Rewards = nullptr;
    // May be absent: no claim button is interactable.
    std::function<void(const std::string& eventId)> Claim;
    // The timed-missions form lists only mission events.
    bool MissionsOnly = false;
    // A banner is shown only when its action is given (the recharge one also needs its window).
    std::function<void()> OpenExhibition, OpenHarbor, OpenVoyage, OpenRecharge;
    const Core::Missions::MissionService* Missions = nullptr;
};

// The events list: feature banners, the recharge banner, then one card per running event.
class EventScreenView {
public:
    static void Build(Platform::Ui::Node& root, const EventScreenContext* context);
    // A banner card with its story art; answers the card.
    static Platform::Ui::Node& Banner(Platform::Ui::Node& content, std::string id, float height,
                                      std::string_view texture, float floor);
};

} // namespace Pelloran::Screens::Events
