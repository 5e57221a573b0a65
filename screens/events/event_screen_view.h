#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/base/time.h"
#include "platform/canvas/handles.h"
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
    // Paints the harbor festival's activity picture into the harbor card's art box.
    std::function<void(Platform::Canvas::Node& art)> PaintHarbor;
    // The device's UTC clock (the platform's when empty): the recharge window and the countdowns.
    Platform::Time::UtcNow Clock;
};

// The events list: feature banners, the recharge banner, then one card per running event.
class EventScreenView {
public:
    static constexpr float EventCardHeight = 530;
    static constexpr float MissionLineHeight = 51;
    static constexpr float EventArtFloor = 0.431f;

    static void Build(Platform::Canvas::Node& root, const EventScreenContext* context);
    // A banner card with its story art; answers the card.
    static Platform::Canvas::Node& Banner(Platform::Canvas::Node& content, std::string id, float height,
                                          std::string_view texture, float floor);
    // The picture of a banner key ("WishFlight", "FateArena", "WishMarket", "WishRift", "WishLedger"):
    // the authored "UI/LobbyRefresh/" one when it ships, else painted in code.
    static Platform::Canvas::TextureHandle Picture(std::string_view texture);
};

} // namespace Pelloran::Screens::Events
