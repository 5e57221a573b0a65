#pragma once

#include <cstdint>

#include "core/units/unit_definition.h"
#include "platform/base/color.h"
#include "visuals/effects/projectile_shape.h"

namespace Pelloran::Visuals {

// The look of one hero shot: body and accent colours, the painted sprite, a size, a sideways bulge for
// curved flights, trail and impact counts and four switches for special impacts. A value, copied.
class ProjectileVisualProfile {
public:
    // All zero: what a failed table lookup hands back.
    constexpr ProjectileVisualProfile() = default;
    constexpr ProjectileVisualProfile(Platform::Color color, Platform::Color accent, ProjectileShape shape, float size,
                                      float speedScale, float arc, int32_t trailCount, int32_t impactCount,
                                      bool inwardImpact, bool jitter, bool lunarImpact, bool flareImpact)
        : color_(color), accent_(accent), shape_(shape), size_(size), speedScale_(speedScale), arc_(arc),
          trailCount_(trailCount), impactCount_(impactCount), inwardImpact_(inwardImpact), jitter_(jitter),
          lunarImpact_(lunarImpact), flareImpact_(flareImpact) {}

    constexpr Platform::Color Color() const { return color_; }
    constexpr Platform::Color Accent() const { return accent_; }
    constexpr ProjectileShape Shape() const { return shape_; }
    constexpr float Size() const { return size_; }
    // Carried for the table's sake; flight time is always the caller's seconds.
    constexpr float SpeedScale() const { return speedScale_; }
    constexpr float Arc() const { return arc_; }
    constexpr int32_t TrailCount() const { return trailCount_; }
    constexpr int32_t ImpactCount() const { return impactCount_; }
    constexpr bool InwardImpact() const { return inwardImpact_; }
    constexpr bool Jitter() const { return jitter_; }
    constexpr bool LunarImpact() const { return lunarImpact_; }
    constexpr bool FlareImpact() const { return flareImpact_; }

    constexpr bool operator==(const ProjectileVisualProfile&) const = default;

private:
    Platform::Color color_{0, 0, 0, 0};
    Platform::Color accent_{0, 0, 0, 0};
    ProjectileShape shape_ = ProjectileShape::Orb;
    float size_ = 0.0f;
    float speedScale_ = 0.0f;
    float arc_ = 0.0f;
    int32_t trailCount_ = 0;
    int32_t impactCount_ = 0;
    bool inwardImpact_ = false;
    bool jitter_ = false;
    bool lunarImpact_ = false;
    bool flareImpact_ = false;
};

// Chooses a hero's shot look: the hand-tuned table first, then keyword fallbacks, then a default.
struct ProjectileVisualProfiles {
    // The table look of the unit's id (exact, case-sensitive); false and an all-zero look otherwise.
    // Never allocates.
    static bool Painted(const Core::Units::UnitDefinition& unit, ProjectileVisualProfile& profile);
    // The look of a hero; an absent definition gives the default look.
    static ProjectileVisualProfile Resolve(const Core::Units::UnitDefinition* definition);
    // The two Taiji looks, by the parity of the shot's runtime id (the layer's static operations
    // answer the same).
    static ProjectileVisualProfile TaijiBalanced(int32_t runtimeId);
    static ProjectileVisualProfile TaijiCloudHands(int32_t runtimeId);
};

} // namespace Pelloran::Visuals
