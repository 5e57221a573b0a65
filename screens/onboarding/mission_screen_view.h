#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/missions/mission_definition.h"
#include "platform/base/color.h"
#include "platform/canvas/node.h"

namespace Pelloran::Core::Profile {
struct PlayerProfile;
}
namespace Pelloran::Core::Missions {
class MissionService;
}
namespace Pelloran::Core::Rewards {
class RewardService;
}

namespace Pelloran::Screens::Onboarding {

// What the missions flow gives the missions screen; every intent goes back through the actions.
struct MissionScreenContext {
    const Core::Profile::PlayerProfile* Profile = nullptr;
    // May be absent: the list is then empty.
    const Core::Missions::MissionService* Service = nullptr;
    // May be absent: every card then reads "獎勵準備中".
    const Core::Rewards::RewardService* Rewards = nullptr;
    Core::Missions::MissionCategory Category = Core::Missions::MissionCategory::NewPlayer;
    // Absent actions hide their buttons.
    std::function<void()> StartTutorial;
    std::function<void()> OpenLobbyGuide;
    std::function<void()> OpenChart;
    std::function<void(const std::string& missionId)> Claim;
    std::function<void()> Close;
};

// Builds the missions screen; the screen never changes the profile, the shell rebuilds it on change.
class MissionPresentationView {
public:
    static void Build(Platform::Canvas::Node& root, const MissionScreenContext& context);

    // The kit's readable ink as it stood when the screen was first used: every label's colour unless
    // another is named.
    static Platform::Color ReadableInk();

    // The bar of a claimed mission.
    static constexpr Platform::Color ClaimedFill{0.42f, 0.74f, 0.69f, 1};
    static constexpr Platform::Color TrackColor{0.01f, 0.025f, 0.07f, 0.95f};
    static constexpr std::string_view BackdropResource = "UI/LobbyBackgrounds/CelestialPlaza";
    static constexpr float CardBaseHeight = 232;
    static constexpr float RewardRowHeight = 68;
};

class MissionScreenView {
public:
    static void Build(Platform::Canvas::Node& root, const MissionScreenContext& context) {
        MissionPresentationView::Build(root, context);
    }
};

} // namespace Pelloran::Screens::Onboarding
