#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/records/hit_resolution.h"
#include "platform/base/color.h"
#include "platform/base/vector2.h"
#include "platform/canvas/graphic.h"
#include "visuals/balls/battle_unit_presentation_policy.h"
#include "visuals/effects/combat_particle_system.h"
#include "visuals/effects/projectile_visual_profile.h"
#include "visuals/effects/tracked_effects.h"

namespace Pelloran::Visuals {

struct ProjectileView;

// The bursts that end a shot and the board's merge and borrow-force effects, all drawn from the layer's
// particle and ring pools. A point that is not a number plays nothing.
struct CombatImpacts {
    // The standard impact, or the moon impact for a lunar look.
    static void SpawnImpact(CombatParticleSystem& layer, Platform::Vector2 position,
                            const ProjectileVisualProfile& look, int32_t rank, bool critical,
                            std::optional<Platform::Color> impactColor);
    static void SpawnFlareImpact(CombatParticleSystem& layer, const ProjectileView& view);
    static void SpawnTaijiImpact(CombatParticleSystem& layer, Platform::Vector2 position, TaijiProjectileMode mode,
                                 int32_t rank, bool critical);
    static void PlayBoardMerge(CombatParticleSystem& layer, Platform::Vector2 source, Platform::Vector2 target,
                               Platform::Color color, int32_t stars, bool taiji, bool audible);
    static void PlayMerge(CombatParticleSystem& layer, Platform::Vector2 source, Platform::Vector2 target,
                          Platform::Color color, int32_t rank, bool audible);
    static void PlayTaijiMerge(CombatParticleSystem& layer, Platform::Vector2 source, Platform::Vector2 target,
                               int32_t rank, bool audible);
    // An upper half circle of rank diamonds; nothing below rank 1.
    static void SpawnMergeCrown(CombatParticleSystem& layer, Platform::Vector2 point, Platform::Color tint,
                                int32_t rank, float size);
    static void PlayBorrowForceStrike(CombatParticleSystem& layer, Platform::Vector2 position);
};

// The ranger arrows of one effects layer: each falls onto a moving target, lands when the simulation
// confirms the hit and squashes away. A falling arrow is tracked by (lane key, id); one whose verdict
// never comes is let go by the tracked set's cap and age-out and vanishes.
class RangerRain final : public ICombatEffectPool, public ITrackedEffectOwner {
public:
    static constexpr float FallSeconds = 0.52f;
    static constexpr float LandSeconds = 0.66f;
    static constexpr int32_t ArrowWidth = 15;
    static constexpr int32_t ArrowHeight = 23;

    using Follower = CombatParticleSystem::TargetResolver;

    struct RangerStrikeView {
        Platform::Canvas::Image* Image = nullptr;
        Platform::Vector2 Target;
        Follower Follow;
        float Age = 0.0f;
        bool Landed = false;
        Platform::Color ImpactColor;
        bool Critical = false;
        int32_t Lane = 0;
        int32_t Id = 0;
        bool Falling = false;
    };

    // The layer's ranger rain, installed on first use.
    static RangerRain& Of(CombatParticleSystem& layer);
    explicit RangerRain(CombatParticleSystem& layer);
    ~RangerRain() override;

    // The arrow sprite, painted once and shared.
    static Platform::Canvas::SpriteRef RangerArrow();
    // The rows of the arrow from the top, and the colour of a pixel character (clear for any other).
    static const char* const* ArrowRows();
    static Platform::Color PixelColor(char c);

    // False when the key is already tracked (or refused) or the target is not a point.
    bool PlayRangerRain(int32_t laneKey, int32_t id, Platform::Vector2 target, Follower follow, float elapsed,
                        std::optional<Platform::Color> impactColor, bool critical);
    // False when no arrow falls for the key.
    bool ResolveRangerRain(int32_t laneKey, int32_t id, Core::Records::HitResolutionKind kind,
                           std::optional<Platform::Vector2> impactPoint);
    static void PositionFallingRanger(RangerStrikeView& arrow);
    void UpdateRangerRain(float dt);

    const std::vector<RangerStrikeView>& Arrows() const { return rangerRain_; }
    const RangerStrikeView* Find(int32_t laneKey, int32_t id) const;

    void Advance(CombatParticleSystem& layer, const CombatFrame& frame) override;
    void EndUnresolved(int32_t laneKey, int32_t id) override;

private:
    RangerStrikeView* FindMutable(int32_t laneKey, int32_t id) {
        return const_cast<RangerStrikeView*>(Find(laneKey, id));
    }
    static void Hide(RangerStrikeView& arrow);

    CombatParticleSystem& layer_;
    std::vector<RangerStrikeView> rangerRain_;
};

} // namespace Pelloran::Visuals
