/*
 * Chooses the hero for the medallion and turns its width and a time in seconds into positions,
 * sizes and angles. Nothing is stored, so equal inputs give an equal frame; HarborCaptain supplies
 * the clock and applies the results. The portrait's bob, its scale and the orbit radius share one
 * rate, so they pulse at the same pace.
 */
#include "screens/lobby/harbor_captain_geometry.h"

#include <cmath>
#include <numbers>

namespace Pelloran::Screens::Lobby {

namespace {
constexpr float Pi = std::numbers::pi_v<float>;
constexpr float Bob = 2.1f;
} // namespace

std::string HarborCaptainGeometry::CandidateId(const Core::Profile::PlayerProfile& profile) {
    for (const auto& preset : profile.Teams)
        if (preset.PresetId == profile.ActiveTeamPresetId) {
            // An active preset without units ends the search, and the team's first hero is taken
            // instead.
            if (!preset.UnitIds.empty()) return preset.UnitIds.front();
            break;
        }
    return profile.Team.empty() ? std::string() : profile.Team.front();
}

std::optional<std::string> HarborCaptainGeometry::LeaderId(const Core::Profile::PlayerProfile& profile,
                                                           const std::function<bool(std::string_view)>& known) {
    if (!known) return std::nullopt;
    const std::string candidate = CandidateId(profile);
    if (!candidate.empty() && known(candidate)) return candidate;
    if (!profile.AvatarUnitId.empty() && known(profile.AvatarUnitId)) return profile.AvatarUnitId;
    return std::nullopt;
}

HarborCaptainGeometry::Disc HarborCaptainGeometry::PedestalDisc(int k, float width) {
    // At width 100, disc 0 has its centre at -39.8 and radius 29.2, disc 2 at -35.6 and 34.2.
    const float rho = (0.292f + 0.025f * static_cast<float>(k)) * width;
    return {-0.377f * width + static_cast<float>(k - 1) * 0.021f * width, rho, 0.215f * rho};
}

float HarborCaptainGeometry::PortraitY(float width, float time) { return width * 0.037f * std::sin(Bob * time); }

float HarborCaptainGeometry::PortraitScale(float time, bool sleeping) {
    return sleeping ? 1.0f : 1 + 0.026f * std::sin(Bob * time + 0.38f);
}

float HarborCaptainGeometry::OrbitRadius(float width, float time) {
    return width * (0.4f + 0.014f * std::sin(Bob * time));
}

float HarborCaptainGeometry::CometHeadAngle(int comet, float time) {
    return static_cast<float>(comet) * Pi + 1.27f * time + 0.34f;
}

HarborCaptainGeometry::Sparkle HarborCaptainGeometry::SparkleAt(int comet, int k, float time, float width) {
    const float fk = static_cast<float>(k);
    float s = 0.2f * static_cast<float>(comet) + 0.32f * fk + 0.54f * time;
    // Keeps the fraction: 1.38 becomes 0.38. The radius is zero at both ends, which hides the jump
    // from top to base.
    s -= std::floor(s);
    const float side = comet == 0 ? -1.0f : 1.0f;
    return {{side * width * (0.32f + 0.11f * std::sin(3 * s + fk)), 0.75f * width * s},
            0.04f * width * std::sin(Pi * s)};
}

} // namespace Pelloran::Screens::Lobby
