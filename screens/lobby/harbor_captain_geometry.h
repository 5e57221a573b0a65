#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/profile/player_profile.h"
#include "platform/base/vector2.h"

namespace Pelloran::Screens::Lobby {

// The captain medallion's choice of leader and the sizes, positions and timing of its drawing, for a
// medallion W wide; offsets are from the medallion's centre.
struct HarborCaptainGeometry {
    static constexpr double StepSeconds = 0.032333337;
    // While motion is reduced the medallion only looks again this often.
    static constexpr double SleepSeconds = 0.5;
    static constexpr float TintTowardsLight = 0.15f;

    // The active preset's first hero, else the team's first; empty when neither names one.
    static std::string CandidateId(const Core::Profile::PlayerProfile& profile);
    // The candidate when `known` has a definition for it, else the avatar hero when known, else none.
    static std::optional<std::string> LeaderId(const Core::Profile::PlayerProfile& profile,
                                               const std::function<bool(std::string_view)>& known);

    struct Disc {
        float CentreY;
        float RadiusX;
        float RadiusY;
    };
    // Pedestal disc k = 0, 1, 2, back to front.
    static Disc PedestalDisc(int k, float width);
    static float PortraitY(float width, float time);
    static float PortraitScale(float time, bool sleeping);
    static float OrbitRadius(float width, float time);
    static float CometHeadAngle(int comet, float time);
    // Sparkle k of a comet's side: offset from the pedestal base and star radius.
    struct Sparkle {
        Platform::Vector2 Offset;
        float Radius;
    };
    static Sparkle SparkleAt(int comet, int k, float time, float width);
};

} // namespace Pelloran::Screens::Lobby
