#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/base/color.h"
#include "platform/base/vector2.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/node.h"
#include "visuals/effects/combat_particle_system.h"
#include "visuals/effects/projectile_visual_profile.h"

namespace Pelloran::Visuals {

// The fire hero's ignition flash at its ball: a halo, an expanding shockwave and a small upturned blade
// with a ring and six shards. At most 18 play at once; an ignition beyond that is dropped whole.
class SwordCasts final : public ICombatEffectPool {
public:
    static constexpr float CastSeconds = 0.65f;

    struct SwordCastView {
        Platform::Canvas::Node* Root = nullptr;
        Platform::Canvas::Image* Shadow = nullptr;
        Platform::Canvas::Image* Edge = nullptr;
        Platform::Canvas::Image* Core = nullptr;
        Platform::Canvas::CanvasGroup* Group = nullptr;
        float Elapsed = 0.0f;
        float Duration = CastSeconds;
        float Phase = 0.0f;
        bool Active = false;
    };

    // The layer's sword casts, installed on first use.
    static SwordCasts& Of(CombatParticleSystem& layer);
    explicit SwordCasts(CombatParticleSystem& layer);

    void PlayRuzezireIgnition(Platform::Vector2 sourcePosition);
    void PlayRuzezireSwordCast(Platform::Vector2 sourcePosition) { PlayRuzezireIgnition(sourcePosition); }
    void UpdateSwordCasts(float dt);

    void Advance(CombatParticleSystem& layer, const CombatFrame& frame) override;

    int32_t ActiveSwordCastCount() const;
    int32_t CreatedSwordCastCount() const { return static_cast<int32_t>(swordCastPool_.size()); }
    const std::vector<SwordCastView>& Views() const { return swordCastPool_; }

private:
    SwordCastView* Acquire();
    void Release(SwordCastView& view);

    CombatParticleSystem& layer_;
    std::vector<SwordCastView> swordCastPool_;
};

// The fire sword of a confirmed hit: a burst of shards and stars at the target, then a blade that drops
// onto it, rides it, wobbles as it lands and dissolves into sparks. At most 24 at once; the 25th takes
// the place of the oldest, which vanishes without its sparks.
class ImpactSwords final : public ICombatEffectPool {
public:
    static constexpr float Width = 57.0f * CombatParticleSystem::RuzezireImpactScale;
    static constexpr float Height = 112.0f * CombatParticleSystem::RuzezireImpactScale;

    using TargetResolver = CombatParticleSystem::TargetResolver;

    struct ImpactSwordView {
        Platform::Canvas::Node* Root = nullptr;
        Platform::Canvas::Image* Sword = nullptr;
        Platform::Canvas::CanvasGroup* Group = nullptr;
        TargetResolver ResolveTarget;
        Platform::Vector2 LastTarget;
        float Elapsed = 0.0f;
        float Duration = 0.0f;
        float Phase = 0.0f;
        bool Critical = false;
        bool DissolvePlayed = false;
        bool Active = false;
    };

    // The layer's impact swords, installed on first use.
    static ImpactSwords& Of(CombatParticleSystem& layer);
    explicit ImpactSwords(CombatParticleSystem& layer);

    // True when a hit point was known (the live target, else the confirmed point) and the hit played; the
    // sword itself only follows a live target.
    bool PlayConfirmedSword(TargetResolver resolveTarget, bool critical, std::optional<Platform::Color> impactColor,
                            std::optional<Platform::Vector2> confirmedPoint, bool audible);
    void PlayRuzezireImpact(Platform::Vector2 position, bool critical);
    bool PlayRuzezireImpactTracked(TargetResolver resolveTarget, bool critical,
                                   std::optional<Platform::Color> impactColor);
    void SpawnRuzezireImpactBurst(Platform::Vector2 position, const ProjectileVisualProfile& profile, int32_t count,
                                  bool critical);
    void SpawnImpactSword(TargetResolver resolveTarget, Platform::Vector2 target, bool critical);
    void PlayImpactSwordDissolve(ImpactSwordView& view);
    void UpdateImpactSwords(float dt);

    // The colour with its alpha replaced by the alpha clamped to 0..1.
    static Platform::Color WithAlpha(Platform::Color color, float alpha);
    // The look of the burst of a confirmed hit.
    static ProjectileVisualProfile ImpactProfile(bool critical, std::optional<Platform::Color> impactColor);

    void Advance(CombatParticleSystem& layer, const CombatFrame& frame) override;

    int32_t ActiveImpactSwordCount() const;
    int32_t CreatedImpactSwordCount() const { return static_cast<int32_t>(impactSwordPool_.size()); }
    const std::vector<ImpactSwordView>& Views() const { return impactSwordPool_; }

private:
    ImpactSwordView& Acquire();
    void Release(ImpactSwordView& view);

    CombatParticleSystem& layer_;
    std::vector<ImpactSwordView> impactSwordPool_;
};

} // namespace Pelloran::Visuals
